#include "GuiTest.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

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
    return QTest::qWaitForWindowActive(w, 2000);
}

QMenuBar* ShownMenuBar(const Window& window) {
    QWidget* top = qtui::WidgetOf(window);
    auto* bar = top ? top->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return bar && !bar->isHidden() ? bar : nullptr;
}
