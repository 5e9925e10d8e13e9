// Message box, beep and print dialog behind the replaceable `Services` seam.

#include "ui/Printing.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <iostream>

namespace qtui {

namespace {

QString Title() {
    Ref<Application> app = _GetAppObject();
    if (app && !app->PackageInfo.empty()) return QString::fromUtf8(app->PackageInfo);
    return QCoreApplication::applicationName();
}

class QtServices final : public Services {
public:
    void MessageBox(std::string_view text) override {
        // A modal box nobody can see would hang the program: without a display the message
        // goes to standard error.
        if (!HasDisplay()) {
            std::cerr << ToDisplayText(text).toStdString() << std::endl;
            return;
        }
        FlushPendingTexts();
        QMessageBox box(QMessageBox::NoIcon, Title(), ToDisplayText(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    void Beep() override {
        if (QtAlive()) QApplication::beep();
    }

    Ref<Graphics> PrinterDialog() override {
        if (!HasDisplay()) return nullptr; // nobody could answer it: as if cancelled
        FlushPendingTexts();
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return nullptr;
        return std::make_shared<PageGraphics>(std::move(printer));
    }
};

QtServices gRealServices;
Services* gServices = &gRealServices;

} // namespace

Services& CurrentServices() {
    return *gServices;
}
bool UsingRealServices() {
    return gServices == &gRealServices;
}

} // namespace qtui

Services* SetServices(Services* services) {
    Services* previous = qtui::gServices;
    qtui::gServices = services ? services : &qtui::gRealServices;
    return previous;
}

void MsgBox(std::string_view text) {
    CheckMainThread("MsgBox");
    qtui::CurrentServices().MessageBox(text);
}

void Beep() {
    CheckMainThread("Beep");
    qtui::CurrentServices().Beep();
}

Ref<Graphics> OpenPrinterDialog(const Ref<Object>& pageSetup, const Ref<Window>& parent) {
    (void)pageSetup; // the dialog has its own page settings
    (void)parent;    // it is modal to the whole application
    CheckMainThread("OpenPrinterDialog");
    return qtui::CurrentServices().PrinterDialog();
}
