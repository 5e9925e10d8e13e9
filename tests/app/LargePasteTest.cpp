// A long column of p values, or a long line, pasted into the calculator window's p-value area with
// Ctrl+V through the real clipboard, or dropped there: what leaves the area within its bounds is
// kept whole and silently, anything longer is cut after a whole line with a message that says what
// was kept, and Calculate then gives the report of the whole column. The bounds are checked with
// texts just over them, so the test stays fast also under the sanitizers.
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "calculator/CalculateReport.h"
#include "windows/ControlWnd.h"

namespace {

using apptest::WidgetOf;

constexpr int LineBound = 10000;
constexpr int LengthBound = 70000;
constexpr int LineLengthBound = 1000;

// `count` lines of p values .0001, .0002, ... each ended by `end`.
std::string Column(int count, std::string_view end = "\n") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Format((i % 9999 + 1) / 10000.0, ".0000") + std::string(end);
    return text;
}

std::string Repeat(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// `count` lines of `width` sevens, each ended by LF.
std::string Block(int count, int width) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(static_cast<std::size_t>(width), '7') + '\n';
    return text;
}

std::string Why() {
    return " were kept: a text area holds at most 10000 lines of 1000 characters, and 70000 "
           "characters in all, so that it stays responsive.";
}

std::string LinesMessage(long long kept, long long pasted, std::string_view how = "pasted") {
    return "Only the first " + std::to_string(kept) + " of the " + std::to_string(pasted) + " " +
           std::string(how) + " lines" + Why();
}

std::string CharactersMessage(long long kept, long long pasted, std::string_view how = "pasted") {
    return "Only the first " + std::to_string(kept) + " of the " + std::to_string(pasted) + " " +
           std::string(how) + " characters" + Why();
}

std::string NoneMessage(long long pasted) {
    return "None of the " + std::to_string(pasted) + " pasted lines" + Why();
}

bool ValidUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString() ==
           text;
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

    // Dropped at the top left of the area, scrolled to its beginning.
    void Drop(std::string_view text) {
        QMimeData data;
        data.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        area->verticalScrollBar()->setValue(0);
        area->horizontalScrollBar()->setValue(0);
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area->viewport(), &enter);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area->viewport(), &drop);
        apptest::Settle();
    }

    // The area holding `text`, with the cursor placed by `place`, and no message yet.
    void Hold(const std::string& text, const std::function<void(QTextCursor&)>& place) {
        window->InputFld1()->Text(text);
        apptest::Settle();
        QTextCursor cursor = area->textCursor();
        place(cursor);
        area->setTextCursor(cursor);
        services.messages.clear();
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
        {"lines that fill the length bound", Block(700, 99)},
        // Qt's layout ends no line at VT, FF or NEL: one line of the line bound.
        {"values separated by VT, FF and NEL", Column(LineLengthBound / 8, "\v\f\u0085")},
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
        // Every character that the area lays out as a line end counts as one.
        {"CR line ends", Column(LineBound + 1, "\r"), Column(LineBound),
         LinesMessage(LineBound, LineBound + 1)},
        {"line separators", Column(LineBound + 1, "\u2028"), Column(LineBound),
         LinesMessage(LineBound, LineBound + 1)},
        {"paragraph separators", Column(LineBound + 1, "\u2029"), Column(LineBound),
         LinesMessage(LineBound, LineBound + 1)},
        {"frame marks", Column(LineBound / 2 + 1, "\uFDD0") + Column(LineBound / 2, "\uFDD1"),
         Column(LineBound / 2 + 1) + Column(LineBound / 2 - 1),
         LinesMessage(LineBound, LineBound + 1)},
        {"paragraph separators alone", Repeat("\u2029", LineBound + 1),
         std::string(LineBound, '\n'), LinesMessage(LineBound, LineBound + 1)},
        {"a line that crosses the length bound", ".5\n.25\n" + longLine, ".5\n.25\n",
         LinesMessage(2, 3)},
        {"lines cut by the length bound", Block(1400, 99), Block(700, 99), LinesMessage(700, 1400)},
        {"no whole line within the bounds", longLine + "1", std::string(LineLengthBound, '7'),
         CharactersMessage(LineLengthBound, LengthBound + 1)},
        // A character beyond the BMP is one character, two UTF-16 units, and never split.
        {"a character outside the BMP across the line bound",
         std::string(LineLengthBound - 1, '7') + Repeat("\U0001F600", 2),
         std::string(LineLengthBound - 1, '7') + "\U0001F600",
         CharactersMessage(LineLengthBound, LineLengthBound + 1)},
        {"combining accents on one line", "a" + Repeat("\u0301", 149999),
         "a" + Repeat("\u0301", LineLengthBound - 1), CharactersMessage(LineLengthBound, 150000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->InputFld1()->Text("");
        apptest::Settle();
        services.messages.clear();
        Paste(c.text);
        EXPECT_EQ(window->InputFld1()->Text(), c.kept);
        EXPECT_TRUE(ValidUtf8(window->InputFld1()->Text()));
        EXPECT_EQ(services.messages, std::vector<std::string>{c.message});
    }
}

// The bounds hold for what the area holds after the paste: the lines and characters it keeps
// count, those of a selection that the paste replaces do not.
TEST_F(LargePasteTest, WhatTheAreaHoldsCountsAgainstTheBounds) {
    const auto atEnd = [](QTextCursor& c) { c.movePosition(QTextCursor::End); };
    const auto atStart = [](QTextCursor& c) { c.movePosition(QTextCursor::Start); };
    const auto lastTwoLines = [](QTextCursor& c) {
        c.movePosition(QTextCursor::End);
        c.movePosition(QTextCursor::Up, QTextCursor::KeepAnchor, 2);
    };
    const std::string full = Column(LineBound);
    const std::string nearlyFull = Column(LineBound - 1) + ".5";
    const struct {
        const char* name;
        std::string held;
        std::function<void(QTextCursor&)> place;
        std::string pasted, kept;
        std::vector<std::string> messages;
    } cases[] = {
        {"a second paste",
         Column(LineBound - 3),
         atEnd,
         Column(5),
         Column(LineBound - 3) + Column(3),
         {LinesMessage(3, 5)}},
        {"a paste into a full area", full, atEnd, ".5", full, {NoneMessage(1)}},
        {"a paste that replaces lines of a full area",
         full,
         lastTwoLines,
         Column(2, "\r\n"),
         Column(LineBound - 2) + Column(2),
         {}},
        {"a line end pasted before the last line",
         nearlyFull,
         atStart,
         "1\n",
         nearlyFull,
         {NoneMessage(1)}},
        {"characters joined to the first line", nearlyFull, atStart, "1", "1" + nearlyFull, {}},
        {"a paste beside long lines",
         Block(1, LengthBound - 10),
         atEnd,
         Column(3),
         Block(1, LengthBound - 10) + Column(1),
         {LinesMessage(1, 3)}},
        // The area's text beside the cursor lengthens the first and the last pasted line.
        {"a line pasted into the middle of a line",
         std::string(600, '7'),
         [](QTextCursor& c) { c.setPosition(300); },
         std::string(600, '8'),
         std::string(300, '7') + std::string(400, '8') + std::string(300, '7'),
         {CharactersMessage(400, 600)}},
        {"lines pasted before a line",
         std::string(600, '7'),
         atStart,
         ".5\n" + std::string(600, '8'),
         ".5\n" + std::string(600, '7'),
         {LinesMessage(1, 2)}},
        {"a paste into an area over the length bound",
         Block(1, LengthBound),
         atEnd,
         ".5",
         Block(1, LengthBound),
         {NoneMessage(1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.held, c.place);
        Paste(c.pasted);
        EXPECT_EQ(window->InputFld1()->Text(), c.kept);
        EXPECT_EQ(services.messages, c.messages);
    }

    SCOPED_TRACE("a drop");
    Hold(Column(LineBound - 1), atEnd);
    Drop(".5\n.25\n");
    EXPECT_EQ(window->InputFld1()->Text(), ".5\n" + Column(LineBound - 1));
    EXPECT_EQ(services.messages, std::vector<std::string>{LinesMessage(1, 2, "dropped")});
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
