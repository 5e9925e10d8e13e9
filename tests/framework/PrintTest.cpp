// Printing to PDF through the recording toolkit: blocks that continue where the last one stopped,
// and the throwaway window built, typed into, clicked, printed and closed.

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "Support.h"

namespace fwtest {
namespace {

using PrintTest = GuiTest;

// What a PDF says, as poppler's tools read it.
std::string Poppler(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return "<" + tool.toStdString() + " failed>";
    return p.readAllStandardOutput().toStdString();
}
std::string PdfText(const QString& pdf) {
    return Poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}
int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Prints the area's text at `width` one block per page, as the calculator window prints its
// report; gives the number of blocks, or -1 when Eof had not come after `maxBlocks`.
int PrintInBlocks(TextArea& area, const QString& pdf, std::int64_t width, double top, double height,
                  int maxBlocks) {
    Ref<Graphics> page = NewPdfGraphics(pdf.toStdString());
    Ref<StyledTextPrinter> printer = area.styledTextPrinter(page, width);
    int blocks = 0;
    while (!printer->Eof()) {
        if (blocks == maxBlocks) return -1;
        if (blocks > 0) page->NextPage();
        printer->DrawBlock(0, top, height);
        ++blocks;
    }
    return blocks;
} // the last reference to the page gone, the file is complete

// Numbered rows laid out one a line in two ways: each its own paragraph, or all in one
// paragraph that wraps one row a line (a row is 22 characters, 132 pt of Courier 10).
struct RowShape {
    const char* name;
    const char* separator;
    std::int64_t width;
};
const RowShape kRowShapes[] = {{"one paragraph a row", "\r", 540},
                               {"one paragraph wrapped a row a line", " ", 150}};

std::string NumberedRows(int count, const RowShape& shape) {
    std::string text;
    char row[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(row, sizeof row, "Row %04d of the report", i);
        text += (i > 1 ? shape.separator : "") + std::string(row);
    }
    return text;
}

// The row numbers on each page, in the order the PDF's text gives them.
std::vector<std::vector<int>> RowsByPage(const std::string& text) {
    std::vector<std::vector<int>> pages(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\f')
            pages.emplace_back();
        else if (text.compare(at, 4, "Row ") == 0)
            pages.back().push_back(std::atoi(text.c_str() + at + 4));
    }
    if (pages.back().empty()) pages.pop_back(); // after the last page's form feed
    return pages;
}
std::vector<int> AllRows(const std::vector<std::vector<int>>& pages) {
    std::vector<int> rows;
    for (const auto& page : pages) rows.insert(rows.end(), page.begin(), page.end());
    return rows;
}
std::vector<int> OneTo(int count) {
    std::vector<int> rows(static_cast<std::size_t>(count));
    std::iota(rows.begin(), rows.end(), 1);
    return rows;
}

// The top and bottom of every word on every page, in points from the page's top edge.
struct WordBox {
    int page;
    double xMin, xMax, yMin, yMax;
};
std::vector<WordBox> WordBoxes(const QString& pdf) {
    const std::string html =
        Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<WordBox> boxes;
    int page = 0;
    for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
        if (html.compare(at, 6, "<page ") == 0) ++page;
        if (html.compare(at, 6, "<word ") != 0) continue;
        const auto attribute = [&](const char* name) {
            const std::size_t a = html.find(name, at);
            return a == std::string::npos ? -1.0 : std::atof(html.c_str() + a + std::strlen(name));
        };
        boxes.push_back({page, attribute("xMin=\""), attribute("xMax=\""), attribute("yMin=\""),
                         attribute("yMax=\"")});
    }
    return boxes;
}
// The distance from one line to the next, from the first page's first and last line.
double LinePitch(const std::vector<WordBox>& words) {
    std::vector<double> tops;
    for (const WordBox& w : words)
        if (w.page == 1 && (tops.empty() || w.yMin > tops.back() + 0.1)) tops.push_back(w.yMin);
    return tops.size() < 2 ? 0 : (tops.back() - tops.front()) / double(tops.size() - 1);
}

// Clipping hides a line on paper but leaves its text in the PDF, where extraction, search and
// screen readers find it: each block draws the whole lines that fit in it, and nothing else.
TEST_F(PrintTest, EachBlockPrintsTheWholeLinesThatFitAndEveryLineOnce) {
    const struct {
        const char* name;
        double top, height;
    } blocks[] = {
        {"a full page, as the calculator prints", 0, 720}, // first: it gives the line pitch
        {"a block lower on the page", 100, 300},
        {"a height that is no multiple of a line", 0, 97.3},
        {"room for one line and a half", 50, 17},
    };
    const int rows = 300;
    for (const RowShape& shape : kRowShapes) {
        SCOPED_TRACE(shape.name);
        Ref<SampleWnd> w = NewSampleWnd();
        w->Area()->Text(NumberedRows(rows, shape));
        double pitch = 0;
        for (const auto& block : blocks) {
            SCOPED_TRACE(block.name);
            QTemporaryDir dir;
            const QString pdf = dir.filePath("rows.pdf");
            const int count =
                PrintInBlocks(*w->Area(), pdf, shape.width, block.top, block.height, 10 * rows);
            ASSERT_GT(count, 0) << "no Eof";
            const std::vector<WordBox> words = WordBoxes(pdf);
            if (pitch == 0) pitch = LinePitch(words);
            ASSERT_GT(pitch, 8.0);

            const auto pages = RowsByPage(PdfText(pdf));
            EXPECT_EQ(AllRows(pages), OneTo(rows));
            const auto plain =
                RowsByPage(Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
            EXPECT_EQ(AllRows(plain), OneTo(rows));
            // Every block but the last is full: as many lines as fit, never a part of one.
            const std::size_t fit = std::max(1, static_cast<int>(block.height / pitch));
            ASSERT_EQ(pages.size(), static_cast<std::size_t>(count));
            std::vector<std::size_t> full;
            for (std::size_t p = 0; p + 1 < pages.size(); ++p) full.push_back(pages[p].size());
            EXPECT_EQ(full, std::vector<std::size_t>(pages.size() - 1, fit));
            EXPECT_LE(pages.back().size(), fit);
            // No word lies outside its block (the printable area begins 36 pt down the page).
            const double blockTop = 36 + block.top, blockBottom = blockTop + block.height;
            const auto outside = std::count_if(words.begin(), words.end(), [&](const WordBox& w) {
                return w.yMin < blockTop - 1 || w.yMax > blockBottom + 1;
            });
            EXPECT_EQ(outside, 0);
        }
    }
}

// A block lower than one line holds no whole line: each prints the next line whole, so that
// printing advances and ends, and no line is printed twice or lost.
TEST_F(PrintTest, BlocksLowerThanALinePrintOneLineEachAndEnd) {
    const int rows = 40;
    for (const RowShape& shape : kRowShapes) {
        SCOPED_TRACE(shape.name);
        Ref<SampleWnd> w = NewSampleWnd();
        w->Area()->Text(NumberedRows(rows, shape));
        for (double height : {5.0, 0.0, -10.0}) {
            SCOPED_TRACE(height);
            QTemporaryDir dir;
            const QString pdf = dir.filePath("tiny.pdf");
            EXPECT_EQ(PrintInBlocks(*w->Area(), pdf, shape.width, 0, height, 10 * rows), rows);
            EXPECT_EQ(AllRows(RowsByPage(PdfText(pdf))), OneTo(rows));
        }
    }
}

// A word wider than the printing width is broken over lines rather than run past the edge.
TEST_F(PrintTest, AWordWiderThanTheWidthIsBrokenOverLinesWithinIt) {
    std::string word;
    for (int i = 0; i < 30; ++i) word += "0123456789";
    Ref<SampleWnd> w = NewSampleWnd();
    w->Area()->Text(word);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("word.pdf");
    EXPECT_EQ(PrintInBlocks(*w->Area(), pdf, 150, 0, 720, 10), 1);
    std::string printed = Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    std::erase_if(printed, [](char c) { return c < '0' || c > '9'; });
    EXPECT_EQ(printed, word);
    const std::vector<WordBox> words = WordBoxes(pdf);
    EXPECT_GT(words.size(), 5u);
    for (const WordBox& box : words) EXPECT_LE(box.xMax, 36 + 150 + 1);
}

TEST_F(PrintTest, BlocksContinueWhereTheLastStoppedUntilEof) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("blocks.pdf");
    Ref<SampleWnd> w = NewSampleWnd();
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "Row " + std::to_string(100 + i) + "\r";
    w->Area()->Text(text);
    int blocks = 0;
    {
        Ref<Graphics> page = NewPdfGraphics(pdf.toStdString());
        EXPECT_NEAR(page->PageWidth(), 612 - 72, 1.0); // US Letter inside half-inch margins
        Ref<StyledTextPrinter> printer = w->Area()->styledTextPrinter(page, 540);
        EXPECT_FALSE(printer->Eof());
        while (!printer->Eof() && blocks < 100) {
            if (blocks > 0) page->NextPage();
            printer->DrawBlock(0, 0, 200); // Courier 10: some 16 rows a block
            ++blocks;
        }
    } // the last reference gone, the file is complete
    EXPECT_GE(blocks, 3);
    EXPECT_LE(blocks, 6);
    const std::string printed = PdfText(pdf);
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(Occurrences(printed, "Row " + std::to_string(100 + i)), 1) << i;
    EXPECT_LT(printed.find("Row 101"), printed.find("Row 160"));
    EXPECT_EQ(Occurrences(printed, "\f"), blocks); // one page per block
}

TEST_F(PrintTest, BoldRunsAndTheAreasFontReachThePage) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("bold.pdf");
    Ref<SampleWnd> w = NewSampleWnd();
    Ref<TextArea> area = w->Area();
    area->Text("Heading\rplain body");
    area->SelStart(0);
    area->SelLength(7);
    area->SelBold(true);
    {
        Ref<Graphics> page = NewPdfGraphics(pdf.toStdString());
        area->styledTextPrinter(page, 540)->DrawBlock(0, 0, 720);
    }
    const std::string fonts = Poppler(QStringLiteral("pdffonts"), {pdf});
    EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
    EXPECT_NE(PdfText(pdf).find("plain body"), std::string::npos);
}

TEST_F(PrintTest, PrinterNeedsAPageFromThePrintDialog) {
    Ref<SampleWnd> w = NewSampleWnd();
    EXPECT_THROW(w->Area()->styledTextPrinter(std::make_shared<Graphics>(), 540),
                 UnsupportedFormatException);
    EXPECT_THROW(w->Area()->styledTextPrinter(nullptr, 540), NilObjectException);
    EXPECT_EQ(OpenPrinterDialog(), nullptr); // the recorder's user cancels
    EXPECT_EQ(services.dialogs, 1);
}

TEST_F(PrintTest, ThrowawayWindowIsBuiltTypedIntoClickedPrintedAndClosed) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    services.answer = [&] { return NewPdfGraphics(pdf.toStdString()); };
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    w->onGo = [raw = w.get()] {
        if (raw->Field()->Text().empty()) {
            MsgBox("Type a number first.");
            Beep();
            return;
        }
        raw->Area()->Text(raw->Area()->Text() + "\rTotal: " + raw->Field()->Text());
        if (Ref<Graphics> page = OpenPrinterDialog())
            raw->Area()->styledTextPrinter(page, 540)->DrawBlock(0, 0, 720);
    };
    QWidget* go = WidgetNamed(*w, "Go");
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(services.messages, (std::vector<std::string>{"Type a number first."}));
    EXPECT_EQ(services.beeps, 1);

    QWidget* field = WidgetNamed(*w, "Field");
    field->setFocus();
    QTest::keyClicks(field, "4.2"); // the filter drops the full stop
    QWidget* area = WidgetNamed(*w, "Area");
    area->setFocus();
    QTest::keyClicks(area, "alpha");
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, "beta");
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(services.dialogs, 1);
    w->Close();
    Settle();

    const std::string printed = PdfText(pdf);
    EXPECT_NE(printed.find("alpha"), std::string::npos) << printed;
    EXPECT_NE(printed.find("beta"), std::string::npos);
    EXPECT_NE(printed.find("Total: 42"), std::string::npos);
    EXPECT_TRUE(Window::OpenWindows().empty());
}

} // namespace
} // namespace fwtest
