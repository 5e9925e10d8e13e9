// A long column of p values pasted into the calculator window's p-value area with Ctrl+V through
// the real clipboard: a column within the area's bounds is kept whole and silently, a longer one
// is cut after a whole line with a message that says what was kept, and Calculate then gives the
// report of the whole column. The bounds are checked with texts just over them, so the test stays
// fast also under the sanitizers.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextEdit>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "calculator/CalculateReport.h"
#include "windows/ControlWnd.h"

namespace {

using apptest::WidgetOf;

constexpr int LineBound = 10000;
constexpr int LengthBound = 1000000;

// `count` lines of p values .0001, .0002, ... each ended by `end`.
std::string Column(int count, std::string_view end = "\n") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Format((i % 9999 + 1) / 10000.0, ".0000") + std::string(end);
    return text;
}

std::string LinesMessage(long long kept, long long pasted) {
    return "Only the first " + std::to_string(kept) + " of the " + std::to_string(pasted) +
           " pasted lines were kept: a text area takes at most 10000 lines or 1000000 characters "
           "from one paste, so that it stays responsive.";
}

class LargePasteTest : public apptest::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        window = ControlWnd_ControlWnd();
        ASSERT_TRUE(apptest::ShowAndActivate(window));
        apptest::HoldAboutTimers();
        area = WidgetOf<QTextEdit>(*window->InputFld1());
    }

    void Paste(std::string_view text) {
        QGuiApplication::clipboard()->setText(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        area->setFocus();
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        apptest::Settle();
    }

    Ref<ControlWnd> window;
    QTextEdit* area = nullptr;
};

TEST_F(LargePasteTest, APasteWithinTheBoundsIsKeptWholeWithoutAMessage) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"as many lines as the bound", Column(LineBound)},
        {"the bound's lines and a last one without its line end", Column(LineBound - 1) + ".5"},
        {"ordinary values", ".04\r\n.001\r\n.035\r\n.03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->InputFld1()->Text("");
        apptest::Settle();
        Paste(c.text);
        EXPECT_EQ(window->InputFld1()->Text(), qtui::ToDisplayText(c.text).toStdString());
        EXPECT_TRUE(services.messages.empty());
    }
}

TEST_F(LargePasteTest, ALongerPasteKeepsItsFirstWholeLinesAndSaysSo) {
    const std::string longLine(LengthBound, '7');
    const struct {
        const char* name;
        std::string text, kept, message;
    } cases[] = {
        {"one line over the line bound", Column(LineBound + 1), Column(LineBound),
         LinesMessage(LineBound, LineBound + 1)},
        {"CR LF line ends", Column(LineBound + 5, "\r\n"), Column(LineBound),
         LinesMessage(LineBound, LineBound + 5)},
        {"a line that crosses the length bound", ".5\n.25\n" + longLine, ".5\n.25\n",
         LinesMessage(2, 3)},
        {"no whole line within the length bound", longLine + "1", longLine,
         "Only the first 1000000 of the 1000001 pasted characters were kept: a text area takes at "
         "most 10000 lines "
         "or 1000000 characters from one paste, so that it stays responsive."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->InputFld1()->Text("");
        apptest::Settle();
        services.messages.clear();
        Paste(c.text);
        EXPECT_EQ(window->InputFld1()->Text(), c.kept);
        EXPECT_EQ(services.messages, std::vector<std::string>{c.message});
    }
}

TEST_F(LargePasteTest, CalculateAfterACutPasteReportsTheWholeColumnAndTypingStillReachesTheArea) {
    const std::string column = Column(LineBound + 1);
    Paste(column);
    ASSERT_EQ(services.messages.size(), 1u);

    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(area, ".5");
    EXPECT_EQ(window->InputFld1()->Text(), Column(LineBound) + ".5");

    apptest::Type(window->Nvariables(), "999");
    apptest::Type(window->ErrorFld(), ".05");
    apptest::Click(window->CalculateBtn());
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(window->InputFld1()->Text(),
              CalculateReport("999", ".05", column).report.value_or("(no report)"));
    EXPECT_EQ(window->dirty, "yes");
}

} // namespace
