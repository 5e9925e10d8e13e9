// The calculator window on real widgets: its records, the window as created, the key filters,
// Calculate, Clear, Print to PDF, activation and the report flag, its menu items and closing.
// Message boxes, beeps and the print dialog go through a recorder installed as the services.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/CalculateReport.h"
#include "calculator/ControlWnd.h"
#include "framework/ui/Framework.h"
#include "shell/App.h"
#include "shell/MenuItems.h"
#include "shell/Pictures.h"
#include "windows/AboutWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

namespace fs = std::filesystem;

// Answers every message box and records it, counts beeps, and answers the print dialog with a
// page of a PDF file, or with a cancel while no file is named.
class Recorder : public Services {
public:
    std::vector<std::string> messages;
    int beeps = 0;
    int dialogs = 0;
    std::string pdfPath;

    void MessageBox(std::string_view text) override { messages.emplace_back(text); }
    void Beep() override { ++beeps; }
    Ref<Graphics> PrinterDialog() override {
        ++dialogs;
        return pdfPath.empty() ? nullptr : NewPdfGraphics(pdfPath);
    }
};

template <class W>
std::vector<Ref<W>> OpenOf() {
    std::vector<Ref<W>> found;
    for (const Ref<Window>& w : Window::OpenWindows())
        if (w->ObjectClass().IsA(W::Class())) found.push_back(RuntimeCheckCast<W>(w));
    return found;
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The non-empty lines of a text with every run of blanks made one space: how the report's
// lines compare with the text read back from a PDF, whose spacing is the reader's guess.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\f') {
            lines.emplace_back();
        } else if (c == ' ') {
            if (!lines.back().empty() && lines.back().back() != ' ') lines.back() += ' ';
        } else {
            lines.back() += c;
        }
    }
    std::vector<std::string> kept;
    for (std::string& line : lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) kept.push_back(std::move(line));
    }
    return kept;
}

// The text printed inside the 540 x 720 block of every page (the PDF pages have half-inch
// margins), page after page; what a block clips away does not count as printed.
std::string PrintedText(const std::string& path) {
    return Output("pdftotext -layout -x 36 -y 36 -W 540 -H 720 '" + path + "' - 2>/dev/null");
}

int PdfPages(const std::string& path) {
    std::istringstream info(Output("pdfinfo '" + path + "' 2>/dev/null"));
    for (std::string line; std::getline(info, line);)
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return 0;
}

// The p-value text of k values .001, .002, ... one per line.
std::string PValues(int k) {
    std::string text;
    for (int i = 1; i <= k; ++i) text += Format(i / 1000.0, ".0000") + "\r";
    return text;
}

class ControlWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetServices(&recorder);
        if (!_GetAppObject()) _NewAppInstance();
        SetResourcesFolder((fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources").string());
        pdf = (fs::path(::testing::TempDir()) /
               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf"))
                  .string();
        fs::remove(pdf);
    }

    void TearDown() override {
        const std::vector<Ref<Window>> open = Window::OpenWindows();  // closing changes the list
        for (const Ref<Window>& w : open) w->Close();
        SetServices(previous_);
        fs::remove(pdf);
    }

    // The window as the user first meets it: created, then activated.
    static Ref<ControlWnd> Opened() {
        Ref<ControlWnd> w = ControlWnd_ControlWnd();
        w->Event_Activate();
        return w;
    }

    // Types text as the user would: every key goes through the control's key filter, and only
    // a key it lets through reaches the text.
    static void Type(const Ref<TextEdit>& control, std::string_view text) {
        for (char c : text) {
            const std::string key(1, c);
            if (!control->RaiseKeyDown(key)) control->Text(control->Text() + key);
        }
    }

    static void Enter(const Ref<ControlWnd>& w, std::string_view count, std::string_view rate,
                      std::string_view pValues) {
        Type(w->Nvariables(), count);
        Type(w->ErrorFld(), rate);
        Type(w->InputFld1(), pValues);
    }

    // What Calculate may change; a stopped run must leave all of it as it was.
    struct State {
        std::string count, rate, pValues, dirty;
        bool printOn;
        bool operator==(const State&) const = default;
    };
    static State StateOf(const Ref<ControlWnd>& w) {
        return {w->Nvariables()->Text(), w->ErrorFld()->Text(), w->InputFld1()->Text(), w->dirty,
                w->PrintBtn()->Enabled()};
    }

    Recorder recorder;
    std::string pdf;

private:
    Services* previous_ = nullptr;
};

// The worked example: 4 tests at .05, p values .04, .001, .035 and .03.
const std::string Rule = [] {
    std::string rule;
    for (int i = 0; i < 50; ++i) rule += "\u2013";
    return rule + "\r";
}();

std::string WorkedExampleReport() {
    return "Corvessa\r" + std::string(NoticeLine) + "\r\r\r\r" +
           "Number of tests conducted = 4\r"
           "Experimentwise error rate = .0500\r\r" +
           Rule + "              Simple          Holm\r" + "p value     Bonferroni     Bonferroni     FDR\r" + Rule +
           " .0010        .0125*         .0125*      .0125*\r"
           " .0300        .0125          .0167       .0250*\r"
           " .0350        .0125          .0250       .0375*\r"
           " .0400        .0125          .0500       .0500*\r" +
           Rule + "* significant at experimentwise error rate.";
}

// ---- Records -----------------------------------------------------------------------------------

TEST(ControlWndRecords, HaveTheDesignedEntriesAndLengthsAndApplyToTheirClasses) {
    struct Case {
        const char* name;
        const Record& record;
        std::size_t entries, bytes;
        const ClassInfo& cls;
    };
    const Case cases[] = {
        {"window", ControlWnd::WindowRecord(), 22, 375, ControlWnd::Class()},
        {"Nvariables", ControlWnd::NvariablesRecord(), 41, 574, TextField::Class()},
        {"ErrorFld", ControlWnd::ErrorFldRecord(), 41, 573, TextField::Class()},
        {"InputFld1", ControlWnd::InputFld1Record(), 46, 680, TextArea::Class()},
        {"ClearBtn", ControlWnd::ClearBtnRecord(), 29, 381, PushButton::Class()},
        {"CalculateBtn", ControlWnd::CalculateBtnRecord(), 29, 389, PushButton::Class()},
        {"StaticText1", ControlWnd::StaticText1Record(), 32, 451, Label::Class()},
        {"StaticText3", ControlWnd::StaticText3Record(), 32, 443, Label::Class()},
        {"StaticText2", ControlWnd::StaticText2Record(), 32, 451, Label::Class()},
        {"Canvas1", ControlWnd::Canvas1Record(), 24, 322, Canvas::Class()},
        {"PrintBtn", ControlWnd::PrintBtnRecord(), 29, 381, PushButton::Class()},
        {"Canvas4", ControlWnd::Canvas4Record(), 24, 322, Canvas::Class()},
        {"copytext", ControlWnd::copytextRecord(), 32, 422 + AuthorLine.size(), Label::Class()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.EntryCount(), c.entries);
        EXPECT_EQ(c.record.Bytes().size(), c.bytes);
        // Every name must be one the class declares, with the width of its declared type.
        Ref<Object> object = RuntimeNewObject(c.cls);
        EXPECT_NO_THROW(_SetProperties(*object, c.record));
    }
}

TEST(ControlWndRecords, AuthorLineIsOneLine) {
    EXPECT_FALSE(AuthorLine.empty());
    EXPECT_EQ(AuthorLine.find_first_of("\r\n"), std::string_view::npos);
}

// ---- The window as created ---------------------------------------------------------------------

TEST_F(ControlWndTest, NewWindowHasItsDesignedLayoutAndEmptyInput) {
    Ref<ControlWnd> w = ControlWnd_ControlWnd();

    EXPECT_EQ(w->dirty, "");
    EXPECT_EQ(ClassInfo::Find("ControlWnd.ControlWnd"), &ControlWnd::Class());
    EXPECT_EQ(w->Title(), "Corvessa");
    EXPECT_EQ(w->Width(), 575);
    EXPECT_EQ(w->Height(), 450);
    EXPECT_TRUE(w->Visible());
    EXPECT_TRUE(w->HasCloseButton());
    EXPECT_FALSE(w->HasMaximizeButton() || w->HasMinimizeButton() || w->HasFullScreenButton());
    EXPECT_FALSE(w->Resizeable());
    EXPECT_EQ(ControlWnd_ControlWnd(), w);  // one implicit instance

    const char* design[] = {"Nvariables",  "ErrorFld", "InputFld1", "ClearBtn", "CalculateBtn", "StaticText1",
                            "StaticText3", "StaticText2", "Canvas1", "PrintBtn", "Canvas4",      "copytext"};
    ASSERT_EQ(w->Controls().size(), std::size(design));
    for (std::size_t i = 0; i < std::size(design); ++i) EXPECT_EQ(w->Controls()[i]->Name(), design[i]);

    EXPECT_EQ(w->Nvariables()->Text(), "");
    EXPECT_EQ(w->ErrorFld()->Text(), "");
    EXPECT_EQ(w->InputFld1()->Text(), "");
    EXPECT_TRUE(w->CalculateBtn()->Enabled());
    EXPECT_TRUE(w->ClearBtn()->Enabled());
    EXPECT_FALSE(w->PrintBtn()->Enabled());
    EXPECT_EQ(w->CalculateBtn()->Caption(), "Calculate");

    // Tab order runs through the three inputs; the buttons are no tab stops.
    EXPECT_EQ(w->Nvariables()->TabIndex(), 0);
    EXPECT_EQ(w->ErrorFld()->TabIndex(), 1);
    EXPECT_EQ(w->InputFld1()->TabIndex(), 2);
    for (const Ref<PushButton>& button : {w->ClearBtn(), w->CalculateBtn(), w->PrintBtn()})
        EXPECT_FALSE(button->TabStop());

    EXPECT_EQ(w->Nvariables()->MaximumCharactersAllowed(), 3);
    EXPECT_EQ(w->ErrorFld()->MaximumCharactersAllowed(), 4);
    EXPECT_EQ(w->InputFld1()->MaximumCharactersAllowed(), 0);
    EXPECT_TRUE(w->InputFld1()->MultiLine());
    EXPECT_TRUE(w->InputFld1()->HasHorizontalScrollbar());
    EXPECT_EQ(w->InputFld1()->FontName(), "Courier");
    EXPECT_EQ(w->InputFld1()->FontSize(), 10.0f);
    EXPECT_EQ(w->InputFld1()->Width(), 425);
    EXPECT_EQ(w->InputFld1()->Height(), 218);

    struct LabelCase {
        Ref<Label> label;
        std::string text;
        Color colour;
        bool bold;
    };
    const LabelCase labels[] = {
        {w->StaticText1(), "Number of tests conducted:", {0x00, 0x64, 0x00, 0}, true},
        {w->StaticText2(), "Experimentwise error rate:", {0x00, 0x57, 0x00, 0}, true},
        {w->StaticText3(), "Probability Values", {0x06, 0x57, 0x00, 0}, false},
        {w->copytext(), std::string(AuthorLine), {0x00, 0x3c, 0x02, 0}, false},
    };
    for (const LabelCase& c : labels) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.label->Text(), c.text);
        EXPECT_EQ(c.label->TextColor(), c.colour);
        EXPECT_EQ(c.label->Bold(), c.bold);
    }
    EXPECT_EQ(w->copytext()->TextAlignment(), TextAlignments::Center);

    // The pictures are set before the canvases' records, which leave them be.
    ASSERT_NE(HiTitle(), nullptr);
    EXPECT_EQ(w->Canvas1()->Backdrop(), HiTitle());
    EXPECT_EQ(w->Canvas4()->Backdrop(), Neon1());
    EXPECT_TRUE(w->Canvas4()->Transparent());
}

// ---- Key filters -------------------------------------------------------------------------------

TEST_F(ControlWndTest, KeyFiltersPassDigitsAndControlKeysAndBeepAtTheRest) {
    Ref<ControlWnd> w = Opened();
    struct Case {
        const char* name;
        std::string key;
        bool count, rate, pValues;  // whether Nvariables, ErrorFld, InputFld1 take it
    };
    const Case cases[] = {
        {"digit 0", "0", true, true, true},       {"digit 7", "7", true, true, true},
        {"digit 9", "9", true, true, true},       {"full stop", ".", false, true, true},
        {"space", " ", false, false, false},      {"minus", "-", false, false, false},
        {"comma", ",", false, false, false},      {"plus", "+", false, false, false},
        {"letter e", "e", false, false, false},   {"slash", "/", false, false, false},
        {"backspace", "\x08", true, true, true},  {"tab", "\t", true, true, true},
        {"return", "\r", true, true, true},       {"delete", "\x7f", true, true, true},
        {"en dash", "\u2013", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<Ref<RectControl>, bool> fields[] = {
            {w->Nvariables(), c.count}, {w->ErrorFld(), c.rate}, {w->InputFld1(), c.pValues}};
        for (const auto& [field, takes] : fields) {
            SCOPED_TRACE(field->Name());
            const int beeps = recorder.beeps;
            EXPECT_EQ(field->RaiseKeyDown(c.key), !takes);  // true drops the key
            EXPECT_EQ(recorder.beeps - beeps, takes ? 0 : 1);
        }
    }
    EXPECT_TRUE(recorder.messages.empty());
}

// ---- Calculate ---------------------------------------------------------------------------------

TEST_F(ControlWndTest, CalculateWritesTheReportOfTheTypedInputAndEnablesPrint) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    Type(w->Nvariables(), "-");  // refused on the way, as a user's slip would be
    EXPECT_EQ(recorder.beeps, 1);

    w->CalculateBtn()->Push();

    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(w->InputFld1()->Text(), WorkedExampleReport());
    EXPECT_EQ(w->Nvariables()->Text(), "4");
    EXPECT_EQ(w->ErrorFld()->Text(), ".05");
    EXPECT_EQ(w->dirty, "yes");
    EXPECT_TRUE(w->PrintBtn()->Enabled());
}

TEST_F(ControlWndTest, CalculateOnBadInputShowsItsMessagesInOrderAndChangesNothing) {
    const std::string tooFew = CalculateReport("3", ".05", ".01\r.02").messages.at(0);
    struct Case {
        const char* name;
        std::string count, rate, pValues;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"no count", "", ".05", ".01\r.02", {"Tests must range from 2-999"}},
        {"one test", "1", ".05", ".01\r.02", {"Tests must range from 2-999"}},
        {"lone point", "2", ".", ".01\r.02", {"Error rate must range from .00001 to .9999"}},
        {"no data", "2", ".05", "", {"No test data."}},
        {"only a line end",
         "2",
         ".05",
         "\r",
         {"All data as read was zero. Data input may be in error.", "Invalid data: a probability value = 0."}},
        {"one and a zero", "3", ".05", "1\r0\r.5", {"Invalid data: a probability value > .9999."}},
        {"fewer lines than tests", "3", ".05", ".01\r.02", {tooFew}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<ControlWnd> w = Opened();
        Enter(w, c.count, c.rate, c.pValues);
        const State before = StateOf(w);
        recorder.messages.clear();

        w->CalculateBtn()->Push();

        EXPECT_EQ(recorder.messages, c.messages);
        EXPECT_EQ(StateOf(w), before);
        w->Close();
    }
}

TEST_F(ControlWndTest, CalculateAgainOnAReportEndsWithAMessageAndLeavesTheReport) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    w->CalculateBtn()->Push();
    const State report = StateOf(w);

    w->CalculateBtn()->Push();

    EXPECT_FALSE(recorder.messages.empty());
    EXPECT_EQ(StateOf(w), report);
}

// ---- Clear -------------------------------------------------------------------------------------

TEST_F(ControlWndTest, ClearEmptiesTheWindowAndTurnsPrintOff) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    w->CalculateBtn()->Push();

    w->ClearBtn()->Push();

    EXPECT_EQ(StateOf(w), (State{"", "", "", "no", false}));
    EXPECT_TRUE(recorder.messages.empty());
    w->ClearBtn()->Push();  // on an empty window: the same, without a word
    EXPECT_EQ(StateOf(w), (State{"", "", "", "no", false}));
    EXPECT_TRUE(recorder.messages.empty());
}

// ---- Print -------------------------------------------------------------------------------------

TEST_F(ControlWndTest, PrintWithoutAReportIsOffAndItsHandlerAnswersWithTheMessage) {
    Ref<ControlWnd> w = Opened();
    recorder.pdfPath = pdf;

    w->PrintBtn()->Push();  // off: nothing happens
    EXPECT_EQ(recorder.dialogs, 0);
    EXPECT_TRUE(recorder.messages.empty());

    w->PrintBtn_Action(*w->PrintBtn());
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"No data. Calculate corvessa before printing."});
    EXPECT_EQ(recorder.dialogs, 0);
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(ControlWndTest, PrintPutsTheReportOnOnePageInAMonospacedFace) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    w->CalculateBtn()->Push();
    recorder.pdfPath = pdf;

    w->PrintBtn()->Push();

    EXPECT_EQ(recorder.dialogs, 1);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(Words(PrintedText(pdf)), Words(WorkedExampleReport()));
    const std::string fonts = Output("pdffonts '" + pdf + "'");
    EXPECT_TRUE(fonts.find("Mono") != std::string::npos || fonts.find("Courier") != std::string::npos) << fonts;
    EXPECT_EQ(w->dirty, "yes");
    EXPECT_TRUE(w->PrintBtn()->Enabled());
}

TEST_F(ControlWndTest, PrintGoesOnOverFurtherPagesUntilEveryRowOfALongReportIsPrinted) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "999", ".05", PValues(999));
    w->CalculateBtn()->Push();
    ASSERT_EQ(w->dirty, "yes");
    recorder.pdfPath = pdf;

    w->PrintBtn()->Push();

    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(PdfPages(pdf), 10);
    EXPECT_EQ(Words(PrintedText(pdf)), Words(w->InputFld1()->Text()));
}

TEST_F(ControlWndTest, CancellingThePrintDialogPrintsNothing) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    w->CalculateBtn()->Push();
    const State report = StateOf(w);

    w->PrintBtn()->Push();  // no file named: the dialog is cancelled

    EXPECT_EQ(recorder.dialogs, 1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(StateOf(w), report);
}

// ---- Activation and the report flag -----------------------------------------------------------

TEST_F(ControlWndTest, EveryActivationHidesTheAboutWindow) {
    Ref<AboutWnd> about = AboutWnd_AboutWnd();
    Ref<ControlWnd> w = ControlWnd_ControlWnd();

    w->Event_Activate();
    EXPECT_FALSE(about->Visible());

    about->Show();
    w->Event_Activate();
    EXPECT_FALSE(about->Visible());
    EXPECT_EQ(OpenOf<AboutWnd>().size(), 1u);
}

TEST_F(ControlWndTest, OnlyTheFirstActivationSetsTheFlagSoAReportStaysPrintable) {
    Ref<ControlWnd> w = ControlWnd_ControlWnd();
    w->Event_Activate();
    EXPECT_EQ(w->dirty, "no");

    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    w->CalculateBtn()->Push();
    DescriptionWnd_DescriptionWnd()->Show();  // away to another window and back
    w->Event_Activate();
    EXPECT_EQ(w->dirty, "yes");

    recorder.pdfPath = pdf;
    w->PrintBtn()->Push();
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(recorder.dialogs, 1);
    EXPECT_TRUE(fs::exists(pdf));

    w->ClearBtn()->Push();
    w->Event_Activate();
    EXPECT_EQ(w->dirty, "no");
}

// ---- Menus, the picture and closing ------------------------------------------------------------

TEST_F(ControlWndTest, InFrontItEnablesDescriptionAndAboutButNotControl) {
    Ref<ControlWnd> w = Opened();
    ControlMenuItem()->Enabled(true);
    DescriptionMenuItem()->Enabled(false);
    AboutMenuItem()->Enabled(false);
    const bool aboutVexo = AboutVexo()->Enabled();

    w->Event_EnableMenuItems();

    EXPECT_FALSE(ControlMenuItem()->Enabled());
    EXPECT_TRUE(DescriptionMenuItem()->Enabled());
    EXPECT_TRUE(AboutMenuItem()->Enabled());
    EXPECT_EQ(AboutVexo()->Enabled(), aboutVexo);
}

TEST_F(ControlWndTest, DescriptionItemAndPictureShowOneDescriptionWindowAndAboutItemTheAboutWindow) {
    Ref<ControlWnd> w = Opened();
    const Ref<Delegate>* description = w->MenuHandler("DescriptionMenuItem");
    const Ref<Delegate>* about = w->MenuHandler("AboutVexo");
    ASSERT_NE(description, nullptr);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ((*description)->Signature(), "(  ) as Boolean");

    EXPECT_FALSE(Delegate::IM_Invoke<bool()>()(**description));
    EXPECT_FALSE(w->Canvas4()->RaiseMouseDown(10, 20));
    ASSERT_EQ(OpenOf<DescriptionWnd>().size(), 1u);
    EXPECT_TRUE(OpenOf<DescriptionWnd>()[0]->Visible());

    EXPECT_FALSE(Delegate::IM_Invoke<bool()>()(**about));
    ASSERT_EQ(OpenOf<AboutWnd>().size(), 1u);
    EXPECT_TRUE(OpenOf<AboutWnd>()[0]->Visible());
}

TEST_F(ControlWndTest, ClosingTheWindowQuitsWithStatusZero) {
    Ref<ControlWnd> w = Opened();
    _NewAppInstance();  // one that no earlier close has asked to quit
    ASSERT_FALSE(App()->QuitCode());
    w->Close();
    EXPECT_EQ(App()->QuitCode(), 0);
    EXPECT_TRUE(OpenOf<ControlWnd>().empty());
}

}  // namespace
