// Opening and closing the description window again and again keeps nothing: the window object
// and its controls are freed, the framework's widgets and the objects it hangs on the application
// are back to what they were, and the style draws the new window's scroll bars under the palette
// keys it already has, so the application's pixmap cache holds no pictures of closed windows.
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "windows/DescriptionWnd.h"

namespace {

class WindowMemoryTest : public apptest::WindowsTest {
protected:
    // One open, shown, painted and closed description window; what is left of it, weakly.
    static std::vector<std::weak_ptr<Object>> OpenAndClose() {
        Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
        EXPECT_TRUE(apptest::ShowAndActivate(w));
        qtui::WidgetOf(*w)->repaint();
        std::vector<std::weak_ptr<Object>> left{w};
        for (const Ref<Control>& c : w->Controls()) left.push_back(c);
        apptest::CloseByUser(*w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        apptest::Settle();
        return left;
    }

    struct Counts {
        qsizetype widgets, appChildren;
        std::size_t openWindows;
        bool operator==(const Counts&) const = default;
    };
    static Counts Now() {
        return {QApplication::allWidgets().size(), qApp->children().size(),
                Window::OpenWindows().size()};
    }
};

// Records the palette keys under which scroll bars are drawn: the style's cache keys its scroll
// bar pictures by them.
class ScrollBarKeys : public QProxyStyle {
public:
    ScrollBarKeys() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_ScrollBar) keys.insert(option->palette.cacheKey());
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    mutable std::set<qint64> keys;
};

TEST_F(WindowMemoryTest, AClosedDescriptionWindowLeavesNothingOfItsOwnBehind) {
    OpenAndClose(); // what the first window starts once (fonts, the application's bar) stays
    const Counts before = Now();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        for (const std::weak_ptr<Object>& left : OpenAndClose()) EXPECT_TRUE(left.expired());
        EXPECT_EQ(Now(), before);
    }
}

TEST_F(WindowMemoryTest, ANewDescriptionWindowDrawsItsScrollBarsUnderThePaletteKeysAlreadyCached) {
    auto* style = new ScrollBarKeys;
    QApplication::setStyle(style); // the application owns it from here
    OpenAndClose();
    const std::set<qint64> first = style->keys;
    ASSERT_FALSE(first.empty()); // the explanation text is longer than its area

    for (int i = 0; i < 3; ++i) OpenAndClose();

    EXPECT_EQ(style->keys, first);
}

} // namespace
