// Message box, beep and print dialog: the Qt toolkit's, or those of a toolkit a test installed.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <iostream>

#include "ui/Printing.h"

namespace {

// The window a modal box blocked gets the keyboard back when the box closes: without a window
// manager the focus would fall to the screen's root, and the window's shortcuts (Quit among
// them) would be dead until a click.
void ReactivateAfterModal(const QPointer<QWidget>& window) {
    if (window && window->isVisible()) window->activateWindow();
}

} // namespace

void QtToolkit::MessageBox(std::string_view text) {
    if (!qtui::HasDisplay()) {
        std::cerr << qtui::ToDisplayText(text).toStdString() << std::endl;
        return;
    }
    qtui::FlushPendingTexts();
    const QPointer<QWidget> window = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, qtui::ApplicationName(), qtui::ToDisplayText(text),
                    QMessageBox::Ok, window);
    box.exec();
    ReactivateAfterModal(window);
}

void QtToolkit::Beep() {
    if (qtui::QtAlive()) QApplication::beep();
}

Ref<Graphics> QtToolkit::PrinterDialog() {
    if (!qtui::HasDisplay()) return nullptr;
    qtui::FlushPendingTexts();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPointer<QWidget> window = QApplication::activeWindow();
    QPrintDialog dialog(printer.get(), window);
    const int answer = dialog.exec();
    ReactivateAfterModal(window);
    if (answer != QDialog::Accepted) return nullptr;
    return std::make_shared<qtui::PageGraphics>(std::move(printer));
}

namespace qtui {

Toolkit& CurrentToolkit() {
    Toolkit* installed = GetToolkit();
    return installed ? *installed : RealToolkit();
}

} // namespace qtui

void MsgBox(std::string_view text) {
    CheckMainThread("MsgBox");
    qtui::CurrentToolkit().MessageBox(text);
}

void Beep() {
    CheckMainThread("Beep");
    qtui::CurrentToolkit().Beep();
}

void CallLater(std::int64_t afterMs, std::function<void()> action) {
    CheckMainThread("CallLater");
    if (!action) throw NilObjectException("CallLater was given no action");
    qtui::CurrentToolkit().CallLater(afterMs, std::move(action));
}

Ref<Graphics> OpenPrinterDialog(const Ref<Object>& pageSetup, const Ref<Window>& parent) {
    (void)pageSetup; // the dialog has its own page settings
    (void)parent;    // it is modal to the whole application
    CheckMainThread("OpenPrinterDialog");
    return qtui::CurrentToolkit().PrinterDialog();
}
