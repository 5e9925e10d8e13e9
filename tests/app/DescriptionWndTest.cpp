// The description window on real widgets: its records, one instance at a time, the explanation
// text with only its title line bold, read-only under the keyboard, holding the keyboard from the
// start so the keys scroll it, growing with its window, the worked example's header over its
// columns, and the print handler that no menu item reaches. Its Control and About commands are in
// the menu items' test.
#include "windows/DescriptionWnd.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "resources/ExplanationText.h"
#include "ui/Framework.h"

namespace {

using apptest::OnScreen;
using apptest::OpenOf;
using apptest::WidgetOf;

using DescriptionWndTest = apptest::WindowsTest;

// The WORD JOINER that the text puts between a number's point and its digits.
constexpr QChar Joiner(0x2060);

// ---- Records ----------------------------------------------------------------------------------

TEST(DescriptionWndRecords, HaveTheDesignedEntriesAndLengthsAndApplyToTheirClasses) {
    apptest::ExpectRecords({
        {"window", DescriptionWnd::WindowRecord(), 22, 378, DescriptionWnd::Class()},
        {"DescribeFld", DescriptionWnd::DescribeFldRecord(), 46, 683, TextArea::Class()},
        {"DescribeFld2", DescriptionWnd::DescribeFld2Record(), 46, 682 + ExplanationText.size(),
         TextArea::Class()},
    });
}

// ---- One window at a time ---------------------------------------------------------------------

TEST_F(DescriptionWndTest, AskingAgainBringsTheSameWindowAndAfterACloseANewOne) {
    Ref<DescriptionWnd> first = DescriptionWnd_DescriptionWnd();
    EXPECT_EQ(DescriptionWnd_DescriptionWnd(), first);
    ASSERT_TRUE(apptest::ShowAndActivate(DescriptionWnd_DescriptionWnd()));
    EXPECT_EQ(OpenOf<DescriptionWnd>().size(), 1u);
    EXPECT_TRUE(OnScreen(*first));
    EXPECT_EQ(first->Title(), "Description");

    apptest::CloseByUser(*first);
    EXPECT_FALSE(first->IsOpen());
    Ref<DescriptionWnd> second = DescriptionWnd_DescriptionWnd();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->Visible());
    EXPECT_EQ(OpenOf<DescriptionWnd>().size(), 1u);
    // Filled anew from its design values, title bold again.
    EXPECT_EQ(second->DescribeFld2()->Text(), ExplanationText);
    ASSERT_EQ(second->DescribeFld2()->BoldRuns().size(), 1u);
}

// ---- The text -----------------------------------------------------------------------------------

TEST_F(DescriptionWndTest, ShowsTheExplanationWithOnlyTheTitleLineBold) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    ASSERT_TRUE(apptest::ShowAndActivate(w));
    Ref<TextArea> text = w->DescribeFld2();

    EXPECT_EQ(text->Text(), ExplanationText);
    EXPECT_EQ(w->DescribeFld()->Text(), "\r");
    ASSERT_EQ(text->BoldRuns().size(), 1u);
    EXPECT_EQ(text->BoldRuns()[0].start, 0);
    EXPECT_EQ(text->BoldRuns()[0].length, Len("Corvessa"));
    // As the widget shows it: the title line bold, the line after it not.
    QTextEdit* area = WidgetOf<QTextEdit>(*text);
    EXPECT_EQ(area->toPlainText(), qtui::ToDisplayText(ExplanationText));
    const auto boldAt = [&](int position) {
        QTextCursor cursor(area->document());
        cursor.setPosition(position);
        return cursor.charFormat().fontWeight() >= QFont::Bold;
    };
    EXPECT_TRUE(boldAt(1));
    EXPECT_TRUE(boldAt(8));
    EXPECT_FALSE(boldAt(8 + 2));
    // The selection is left on the title line, its line end outside it.
    EXPECT_EQ(text->SelStart(), 0);
    EXPECT_EQ(text->SelLength(), Len("Corvessa"));
    EXPECT_TRUE(text->SelBold());
    text->SelStart(Len("Corvessa"));
    text->SelLength(2);
    EXPECT_FALSE(text->SelBold());
    EXPECT_TRUE(text->AllowStyledText());
    EXPECT_EQ(text->FontName(), "System");
    EXPECT_EQ(text->FontSize(), 11.0f);
    EXPECT_FALSE(text->Bold());
}

TEST_F(DescriptionWndTest, TypingIntoTheTextAreasChangesNothing) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    ASSERT_TRUE(apptest::ShowAndActivate(w));
    QGuiApplication::clipboard()->setText("pasted");
    for (const Ref<TextArea>& area : {w->DescribeFld(), w->DescribeFld2()}) {
        SCOPED_TRACE(area->Name());
        const std::string before = area->Text();
        QTextEdit* edit = WidgetOf<QTextEdit>(*area);
        edit->setFocus();
        edit->selectAll();

        QTest::keyClicks(edit, "x1. ");
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab})
            QTest::keyClick(edit, key);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        apptest::Settle();

        EXPECT_EQ(area->Text(), before);
        EXPECT_EQ(edit->toPlainText(), qtui::ToDisplayText(before));
        EXPECT_TRUE(area->ReadOnly());
        // Read-only to the widget itself, not only to its keys: no input method composes here.
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    }
    EXPECT_EQ(w->DescribeFld2()->Text(), ExplanationText);
    EXPECT_EQ(services.beeps, 0);
    EXPECT_TRUE(services.messages.empty());
}

// Keys reach the window as the user's would, through its platform window to the focus widget.
TEST_F(DescriptionWndTest, OnOpeningTheExplanationHasTheKeyboardAndTheKeysScrollItAtOnce) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    ASSERT_TRUE(apptest::ShowAndActivate(w));
    QTextEdit* area = WidgetOf<QTextEdit>(*w->DescribeFld2());
    EXPECT_EQ(QApplication::focusWidget(), area);
    QWindow* window = WidgetOf(*w)->windowHandle();
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);

    const auto press = [&](Qt::Key key) {
        QTest::keyClick(window, key);
        apptest::Settle();
        return bar->value();
    };
    const int afterDown = press(Qt::Key_Down);
    EXPECT_GT(afterDown, 0);
    EXPECT_GT(press(Qt::Key_PageDown), afterDown);
    EXPECT_EQ(press(Qt::Key_End), bar->maximum());
    EXPECT_LT(press(Qt::Key_Up), bar->maximum());
    EXPECT_LT(press(Qt::Key_PageUp), bar->maximum() - afterDown);
    EXPECT_EQ(press(Qt::Key_Home), 0);

    // The selection that made the title bold is not drawn, though the area has the focus; one
    // the user makes is.
    const auto highlighted = [&] {
        const QImage shown = area->viewport()->grab().toImage();
        const QRgb highlight =
            QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb();
        for (int y = 0; y < std::min(shown.height(), 20); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == highlight) return true;
        return false;
    };
    EXPECT_FALSE(highlighted());

    // Still selectable and copied from the keyboard, as plain text: without the word joiners
    // that keep numbers whole on screen, so that a number pasted elsewhere reads as one.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    apptest::Settle();
    QString plain = qtui::ToDisplayText(ExplanationText);
    ASSERT_TRUE(plain.contains(Joiner));
    plain.remove(Joiner);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), plain.toStdString());
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasHtml());
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->html().contains(Joiner));
    EXPECT_TRUE(highlighted());

    EXPECT_EQ(w->DescribeFld2()->Text(), ExplanationText);
    EXPECT_TRUE(w->DescribeFld2()->ReadOnly());
    EXPECT_EQ(services.beeps, 0);
}

TEST_F(DescriptionWndTest, ResizingTheWindowResizesItsTextAreasWithIt) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    ASSERT_TRUE(apptest::ShowAndActivate(w));
    EXPECT_TRUE(w->Resizeable());
    EXPECT_EQ(w->MinimumWidth(), 64);
    EXPECT_EQ(w->MaximumHeight(), 32000);
    QWidget* top = WidgetOf(*w);
    const std::int64_t width = w->Width(), height = w->Height();
    const QSize text = WidgetOf(*w->DescribeFld2())->size(),
                other = WidgetOf(*w->DescribeFld())->size();

    for (const QSize change : {QSize(120, 90), QSize(-200, -150)}) {
        SCOPED_TRACE(change.width());
        top->resize(top->size() + change);
        apptest::Settle();

        EXPECT_EQ(w->Width(), width + change.width());
        EXPECT_EQ(w->Height(), height + change.height());
        EXPECT_EQ(WidgetOf(*w->DescribeFld2())->size(), text + change);
        EXPECT_EQ(WidgetOf(*w->DescribeFld())->size(), other + change);
        top->resize(top->size() - change);
        apptest::Settle();
    }
    EXPECT_EQ(WidgetOf(*w->DescribeFld2())->size(), text);
}

// ---- The worked example's header ---------------------------------------------------------------

// A horizontal stretch of the laid-out text, in document coordinates.
struct Span {
    double left, right;
    double Centre() const { return (left + right) / 2; }
    bool Holds(double x) const { return left <= x && x <= right; }
};

// Where characters [from, from + count) of text line `line` (numbered from 1) are laid out.
Span SpanOf(QTextEdit& area, int line, int from, int count) {
    const QTextBlock block = area.document()->findBlockByNumber(line - 1);
    const QTextLayout* layout = block.layout();
    const double x = area.document()->documentLayout()->blockBoundingRect(block).x();
    return {x + layout->lineForTextPosition(from).cursorToX(from),
            x + layout->lineForTextPosition(from + count).cursorToX(from + count)};
}

// The first header line ("Simple", a tab, "Holm", after spaces and tabs) in a proportional
// font: each word stands over the values of its column, on one line, however wide the window.
TEST_F(DescriptionWndTest, HeaderWordsStandOverTheirColumnsAtTheDesignWidthAndWider) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    ASSERT_TRUE(apptest::ShowAndActivate(w));
    QTextEdit* area = WidgetOf<QTextEdit>(*w->DescribeFld2());
    QWidget* top = WidgetOf(*w);
    constexpr int HeaderLine = 23, FirstRow = 26, Rows = 10;
    const QString header = area->document()->findBlockByNumber(HeaderLine - 1).text();
    ASSERT_TRUE(header.contains("Simple") && header.contains("Holm"));

    for (const int width : {427, 547, 1027, 3000}) {
        SCOPED_TRACE(width);
        top->resize(QSize(width, top->height()));
        apptest::Settle();
        ASSERT_EQ(w->Width(), width);

        // Each column from the leftmost start to the rightmost end of its ten values.
        enum { PValue, SimpleColumn, HolmColumn, FdrColumn };
        Span columns[4] = {{1e9, -1e9}, {1e9, -1e9}, {1e9, -1e9}, {1e9, -1e9}};
        for (int row = 0; row < Rows; ++row) {
            const QString text = area->document()->findBlockByNumber(FirstRow - 1 + row).text();
            int at = 0;
            for (Span& column : columns) {
                at = text.indexOf('.', at);
                ASSERT_GE(at, 0) << text.toStdString();
                const int length = text[at + 1] == Joiner ? 6 : 5; // the point joined to its digits
                const Span value = SpanOf(*area, FirstRow + row, at, length);
                column = {std::min(column.left, value.left), std::max(column.right, value.right)};
                at += length;
            }
        }
        const Span simple = SpanOf(*area, HeaderLine, header.indexOf("Simple"), 6);
        const Span holm = SpanOf(*area, HeaderLine, header.indexOf("Holm"), 4);
        EXPECT_EQ(area->document()->findBlockByNumber(HeaderLine - 1).layout()->lineCount(), 1);
        EXPECT_TRUE(columns[SimpleColumn].Holds(simple.Centre()))
            << simple.left << "-" << simple.right;
        EXPECT_GT(simple.left, columns[PValue].right);
        EXPECT_LT(simple.right, columns[HolmColumn].left);
        EXPECT_TRUE(columns[HolmColumn].Holds(holm.Centre())) << holm.left << "-" << holm.right;
        EXPECT_LT(holm.right, columns[FdrColumn].left);
    }
}

// ---- Numbers kept whole where lines wrap --------------------------------------------------------

// Whether a laid-out line that begins at `at` of a paragraph cuts a number in two (".|05",
// "19|95", "0|.05"); a word joiner, drawn as nothing, counts as part of the number.
bool CutsNumber(const QString& text, int at) {
    int before = at, after = at;
    while (before > 0 && text[before - 1] == Joiner) --before;
    while (after < text.size() && text[after] == Joiner) ++after;
    if (before == 0 || after == text.size()) return false;
    const QChar left = text[before - 1], right = text[after];
    if (right.isDigit()) return left.isDigit() || left == u'.';
    if (right != u'.' || !left.isDigit()) return false;
    do ++after;
    while (after < text.size() && text[after] == Joiner);
    return after < text.size() && text[after].isDigit();
}

// The lines as the area lays them out, every paragraph wrapped to the window's width: from the
// design width to 3000 pixels, no line break falls inside a number.
TEST_F(DescriptionWndTest, NoNumberIsCutInTwoWhereALineWrapsFromTheDesignWidthUpTo3000) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    ASSERT_TRUE(apptest::ShowAndActivate(w));
    QTextEdit* area = WidgetOf<QTextEdit>(*w->DescribeFld2());
    QTextDocument* document = area->document();
    QWidget* top = WidgetOf(*w);
    ASSERT_EQ(w->Width(), 427); // the design width

    // Every 7 pixels where the long paragraphs wrap into many lines and each step moves many
    // breaks, every 61 beyond: 142 widths, nearly a thousand different line starts.
    std::vector<int> widths;
    for (int width = 427; width < 1200; width += 7) widths.push_back(width);
    for (int width = 1200; width < 3000; width += 61) widths.push_back(width);
    widths.push_back(3000);
    for (const int width : widths) {
        top->resize(QSize(width, top->height()));
        apptest::Settle(1);
        ASSERT_EQ(w->Width(), width);
        document->documentLayout()->documentSize(); // lays out every paragraph, not just the shown
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            ASSERT_GT(layout->lineCount(), 0) << "paragraph " << block.blockNumber() + 1;
            for (int i = 1; i < layout->lineCount(); ++i) {
                const int at = layout->lineAt(i).textStart();
                if (CutsNumber(block.text(), at))
                    ADD_FAILURE() << "at width " << width << ", line " << block.blockNumber() + 1
                                  << " breaks in a number: "
                                  << block.text().mid(std::max(0, at - 30), 30).toStdString() << "|"
                                  << block.text().mid(at, 10).toStdString();
            }
        }
    }
}

// ---- The print handler --------------------------------------------------------------------------

// Registered under a name that no menu item bears, so it never runs; were it reached, it would
// print the top of the text as one block of 540 by 540 points on one page.
TEST_F(DescriptionWndTest, PrintHandlerDrawsOneBlockOnOnePageOrNothingWhenCancelled) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    ASSERT_NE(w->MenuHandler("Print"), nullptr);
    const std::string pdf =
        (std::filesystem::path(::testing::TempDir()) / "description-print.pdf").string();
    std::filesystem::remove(pdf);

    EXPECT_FALSE(w->_Print_Action()); // cancelled
    EXPECT_FALSE(std::filesystem::exists(pdf));

    services.answer = [path = pdf] { return NewPdfGraphics(path); };
    EXPECT_FALSE(w->_Print_Action());
    EXPECT_EQ(services.dialogs, 2);

    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(apptest::Output("pdfinfo '" + pdf + "'").find("Pages:           1"),
              std::string::npos);
    const std::string text = apptest::Output("pdftotext -layout '" + pdf + "' -");
    const std::size_t first = text.find_first_not_of(" \n\f");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.compare(first, 8, "Corvessa"), 0) << text;
    // One block: the references near the end of the text lie far below the first 540 points.
    EXPECT_EQ(text.find("References"), std::string::npos) << text;
    std::filesystem::remove(pdf);
}

} // namespace
