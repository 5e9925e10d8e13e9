// The description window on real widgets: its records, one instance at a time, the explanation
// text read-only with only its title line bold, and the Control and About commands it serves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calculator/ControlWnd.h"
#include "framework/ui/Framework.h"
#include "resources/ExplanationText.h"
#include "shell/Startup.h"
#include "tests/app/WindowsTestSupport.h"
#include "windows/AboutWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

using apptest::OpenOf;

class DescriptionWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!_GetAppObject()) _EarlyStartup();
    }

    void TearDown() override { apptest::CloseAllWindows(); }
};

// ---- Records ----------------------------------------------------------------------------------

TEST(DescriptionWndRecords, HaveTheDesignedEntriesAndLengthsAndApplyToTheirClasses) {
    apptest::ExpectRecords({
        {"window", DescriptionWnd::WindowRecord(), 22, 378, DescriptionWnd::Class()},
        {"DescribeFld", DescriptionWnd::DescribeFldRecord(), 46, 683, TextArea::Class()},
        {"DescribeFld2", DescriptionWnd::DescribeFld2Record(), 46, 682 + ExplanationText.size(), TextArea::Class()},
    });
}

// ---- One window at a time ---------------------------------------------------------------------

TEST_F(DescriptionWndTest, AskingAgainBringsTheSameWindowAndAfterACloseANewOne) {
    Ref<DescriptionWnd> first = DescriptionWnd_DescriptionWnd();
    EXPECT_EQ(DescriptionWnd_DescriptionWnd(), first);
    DescriptionWnd_DescriptionWnd()->Show();
    EXPECT_EQ(OpenOf<DescriptionWnd>().size(), 1u);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Title(), "Description");

    first->Close();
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
    Ref<TextArea> text = w->DescribeFld2();

    EXPECT_EQ(text->Text(), ExplanationText);
    EXPECT_EQ(w->DescribeFld()->Text(), "\r");
    ASSERT_EQ(text->BoldRuns().size(), 1u);
    EXPECT_EQ(text->BoldRuns()[0].start, 0);
    EXPECT_EQ(text->BoldRuns()[0].length, Len("Corvessa"));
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

TEST_F(DescriptionWndTest, BothTextAreasAreReadOnlyAndLockedToEveryEdge) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    for (const Ref<TextArea>& area : {w->DescribeFld(), w->DescribeFld2()}) {
        SCOPED_TRACE(area->Name());
        EXPECT_TRUE(area->ReadOnly());
        EXPECT_TRUE(area->LockLeft() && area->LockTop() && area->LockRight() && area->LockBottom());
        // Keys are not filtered by the program: a read-only area simply takes none.
        EXPECT_FALSE(area->RaiseKeyDown("x"));
    }
    EXPECT_EQ(w->DescribeFld2()->Text(), ExplanationText);
    EXPECT_TRUE(w->Resizeable());
    EXPECT_EQ(w->MinimumWidth(), 64);
    EXPECT_EQ(w->MaximumHeight(), 32000);
}

// ---- Its commands -------------------------------------------------------------------------------

TEST_F(DescriptionWndTest, ControlAndAboutCommandsBringTheirWindowsAndLeaveItOpen) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();

    EXPECT_FALSE(w->_ControlMenuItem_Action());
    ASSERT_EQ(OpenOf<ControlWnd>().size(), 1u);
    EXPECT_TRUE(OpenOf<ControlWnd>()[0]->Visible());

    EXPECT_FALSE(w->_AboutMenuItem_Action());
    ASSERT_EQ(OpenOf<AboutWnd>().size(), 1u);
    EXPECT_TRUE(OpenOf<AboutWnd>()[0]->Visible());

    EXPECT_TRUE(w->IsOpen());
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(OpenOf<ControlWnd>().size(), 1u);
    EXPECT_FALSE(w->_ControlMenuItem_Action());
    EXPECT_EQ(OpenOf<ControlWnd>().size(), 1u);
}

// Answers the print dialog with a page of a PDF file, or with a cancel while no file is named.
class PrintDialogAnswer : public Services {
public:
    std::string pdfPath;
    int dialogs = 0;
    void MessageBox(std::string_view) override {}
    void Beep() override {}
    Ref<Graphics> PrinterDialog() override {
        ++dialogs;
        return pdfPath.empty() ? nullptr : NewPdfGraphics(pdfPath);
    }
};

// Registered under a name that no menu item bears, so it never runs; were it reached, it would
// print the top of the text as one block of 540 by 540 points on one page.
TEST_F(DescriptionWndTest, PrintHandlerDrawsOneBlockOnOnePageOrNothingWhenCancelled) {
    Ref<DescriptionWnd> w = DescriptionWnd_DescriptionWnd();
    ASSERT_NE(w->MenuHandler("Print"), nullptr);
    PrintDialogAnswer answer;
    Services* previous = SetServices(&answer);
    const std::string pdf = (std::filesystem::path(::testing::TempDir()) / "description-print.pdf").string();
    std::filesystem::remove(pdf);

    EXPECT_FALSE(w->_Print_Action());  // cancelled
    EXPECT_FALSE(std::filesystem::exists(pdf));

    answer.pdfPath = pdf;
    EXPECT_FALSE(w->_Print_Action());
    SetServices(previous);
    EXPECT_EQ(answer.dialogs, 2);

    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(apptest::Output("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
    const std::string text = apptest::Output("pdftotext -layout '" + pdf + "' -");
    const std::size_t first = text.find_first_not_of(" \n\f");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.compare(first, 8, "Corvessa"), 0) << text;
    // One block: the references near the end of the text lie far below the first 540 points.
    EXPECT_EQ(text.find("References"), std::string::npos) << text;
    std::filesystem::remove(pdf);
}

}  // namespace
