/*
 * Helpers for GUI tests that run on the main thread while the framework is up: a drawing context
 * that writes a PDF, a loop that pumps queued events, a way to bring a window forward, and a
 * lookup of a window's visible menu bar. ShowAndActivate calls Settle between Show and the widget
 * lookup, so the queued showing happens first.
 */
#include "GuiTest.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "ui/Printing.h"

Ref<Graphics> NewPdfGraphics(std::string_view path) {
    CheckMainThread("NewPdfGraphics");
    if (!qtui::QtAlive()) throw RuntimeException("NewPdfGraphics needs the framework running");
    auto writer = std::make_unique<QPdfWriter>(
        QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    writer->setPageSize(QPageSize(QPageSize::Letter));
    writer->setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    writer->setCreator(QStringLiteral("Corvessa"));
    auto page = std::make_shared<qtui::PageGraphics>(std::move(writer));
    // An inactive painter is taken to mean the file could not be opened for writing, and the path
    // is put into the exception text.
    if (!page->Painter().isActive())
        throw RuntimeException("cannot write the PDF file \"" + std::string(path) + "\"");
    return page;
}

void Settle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
    }
}

bool ShowAndActivate(const Ref<Window>& window) {
    window->Show();
    Settle();
    QWidget* w = qtui::WidgetOf(*window);
    if (!w) return false;
    w->activateWindow();
    // Gives up after 2000 ms. The result is also false when the window has no widget.
    return QTest::qWaitForWindowActive(w, 2000);
}

QMenuBar* ShownMenuBar(const Window& window) {
    QWidget* top = qtui::WidgetOf(window);
    // Only a direct child of the window's widget counts, and a hidden bar reads as none.
    auto* bar = top ? top->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return bar && !bar->isHidden() ? bar : nullptr;
}
