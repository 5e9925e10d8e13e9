// A window of the framework's tests on a real display, to look at: every kind of control, the
// menu bar with its Edit menu open. Not a test; build the target and run it under a display:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/framework/framework_look [milliseconds]
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>

#include "Support.h"

int main(int argc, char** argv, char** envp) {
    RuntimeInit(argc, argv, envp);
    RuntimePerformInitializers();
    RegisterClasses({&fwtest::SampleWnd::Class, &fwtest::SampleApp::Class});
    fwtest::InstallSampleApp();
    Ref<fwtest::SampleWnd> w = fwtest::NewSampleWnd();
    w->Field()->Text("12");
    w->Area()->Text(
        "Title in bold\r\rSome text in the area's own face, Courier 10:\r"
        "  k    p value    Bonferroni\r  1    .0010      .0167 *\r  2    .0400      .0167");
    w->Area()->SelStart(0);
    w->Area()->SelLength(13);
    w->Area()->SelBold(true);
    w->Picture()->Backdrop(Picture::_OpenFromApp("Neon?.png"));

    const int ms = argc > 1 ? std::atoi(argv[1]) : 3000;
    QTimer::singleShot(ms / 2, qtui::WidgetOf(*w), [w] {
        if (QMenuBar* bar = ShownMenuBar(*w))
            if (QMenu* edit = bar->findChild<QMenu*>("UntitledMenu0"))
                bar->setActiveAction(edit->menuAction());
    });
    QTimer::singleShot(ms, qtui::WidgetOf(*w), [] { _GetAppObject()->Quit(0); });
    _RuntimeRun();
    RuntimePerformFinalizers();
    return RuntimeExit();
}
