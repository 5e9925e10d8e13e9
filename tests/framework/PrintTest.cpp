// Printing to PDF through the Services seam: blocks that continue where the last one stopped,
// and the throwaway window built, typed into, clicked, printed and closed.

#include "Support.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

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

TEST_F(PrintTest, BlocksContinueWhereTheLastStoppedUntilEof) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("blocks.pdf");
    Ref<SampleWnd> w = NewSampleWnd();
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "Row " + std::to_string(100 + i) + "\r";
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
