// The calculator window on real widgets: its records, the window as created, the key filters
// typed into the real fields, Calculate, Clear and Print clicked, Print to PDF, activation of the
// real window and the report flag, the picture, and closing. Message boxes, beeps and the print
// dialog go through the recorder installed as the services.
#include "windows/ControlWnd.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "calculator/CalculateReport.h"
#include "resources/ExplanationText.h"
#include "shell/App.h"
#include "shell/Pictures.h"
#include "ui/Framework.h"
#include "windows/AboutWnd.h"
#include "windows/DescriptionWnd.h"

namespace {

namespace fs = std::filesystem;

using apptest::Click;
using apptest::OnScreen;
using apptest::OpenOf;
using apptest::Output;
using apptest::ShowAndActivate;
using apptest::Type;
using apptest::WidgetOf;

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

// What a text control's widget shows, and a runtime text as a widget would show it.
std::string Shown(const TextEdit& control) {
    if (auto* line = WidgetOf<QLineEdit>(control)) return line->text().toStdString();
    if (auto* area = WidgetOf<QTextEdit>(control)) return area->toPlainText().toStdString();
    return "(no text widget)";
}
std::string Displayed(std::string_view text) { return qtui::ToDisplayText(text).toStdString(); }

class ControlWndTest : public apptest::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        pdf = (fs::path(::testing::TempDir()) /
               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ".pdf"))
                  .string();
        fs::remove(pdf);
    }

    void TearDown() override {
        WindowsTest::TearDown();
        fs::remove(pdf);
    }

    // The window as the user first meets it: on screen and active. Its activation made an About
    // window, hidden; that one's timer is held so that it does not bring this window forward
    // again in the middle of a test.
    static Ref<ControlWnd> Opened() {
        Ref<ControlWnd> w = ControlWnd_ControlWnd();
        EXPECT_TRUE(ShowAndActivate(w));
        apptest::HoldAboutTimers();
        return w;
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
                WidgetOf(*w->PrintBtn())->isEnabled()};
    }

    std::string pdf;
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
           Rule + "              Simple          Holm\r" +
           "p value     Bonferroni     Bonferroni     FDR\r" + Rule +
           " .0010        .0125*         .0125*      .0125*\r"
           " .0300        .0125          .0167       .0250*\r"
           " .0350        .0125          .0250       .0375*\r"
           " .0400        .0125          .0500       .0500*\r" +
           Rule + "* significant at experimentwise error rate.";
}

// ---- Records -----------------------------------------------------------------------------------

TEST(ControlWndRecords, HaveTheDesignedEntriesAndLengthsAndApplyToTheirClasses) {
    apptest::ExpectRecords({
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
    });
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
    EXPECT_EQ(ControlWnd_ControlWnd(), w); // one implicit instance

    const char* design[] = {"Nvariables",   "ErrorFld",    "InputFld1",   "ClearBtn",
                            "CalculateBtn", "StaticText1", "StaticText3", "StaticText2",
                            "Canvas1",      "PrintBtn",    "Canvas4",     "copytext"};
    ASSERT_EQ(w->Controls().size(), std::size(design));
    for (std::size_t i = 0; i < std::size(design); ++i)
        EXPECT_EQ(w->Controls()[i]->Name(), design[i]);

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
    EXPECT_TRUE(QFontInfo(WidgetOf(*w->InputFld1())->font()).fixedPitch());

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

// Every key is typed into each field while it holds "12" with the cursor between the digits, so
// that what a key does to the text shows: a refused key leaves "12" and beeps once.
TEST_F(ControlWndTest, KeyFiltersLetDigitsAndControlKeysIntoTheFieldsAndBeepAtTheRest) {
    Ref<ControlWnd> w = Opened();
    constexpr const char* Refused = nullptr;
    struct Case {
        const char* name;
        Qt::Key code;
        const char* text;                   // what the keyboard gives, UTF-8
        const char *count, *rate, *pValues; // what Nvariables, ErrorFld, InputFld1 show afterwards
    };
    const Case cases[] = {
        {"digit 0", Qt::Key_0, "0", "102", "102", "102"},
        {"digit 7", Qt::Key_7, "7", "172", "172", "172"},
        {"digit 9", Qt::Key_9, "9", "192", "192", "192"},
        {"full stop", Qt::Key_Period, ".", Refused, "1.2", "1.2"},
        {"space", Qt::Key_Space, " ", Refused, Refused, Refused},
        {"minus", Qt::Key_Minus, "-", Refused, Refused, Refused},
        {"comma", Qt::Key_Comma, ",", Refused, Refused, Refused},
        {"plus", Qt::Key_Plus, "+", Refused, Refused, Refused},
        {"letter e", Qt::Key_E, "e", Refused, Refused, Refused},
        {"slash", Qt::Key_Slash, "/", Refused, Refused, Refused},
        {"en dash", Qt::Key(0x2013), "\u2013", Refused, Refused, Refused},
        {"backspace", Qt::Key_Backspace, "\b", "2", "2", "2"},
        {"delete", Qt::Key_Delete, "\x7f", "1", "1", "1"},
        // Through the filters; then Tab moves on along the tab order, Return breaks a line in
        // the text area and does nothing in a one-line field.
        {"tab", Qt::Key_Tab, "\t", "12", "12", "12"},
        {"return", Qt::Key_Return, "\r", "12", "12", "1\n2"},
    };
    const Ref<TextEdit> fields[] = {w->Nvariables(), w->ErrorFld(), w->InputFld1()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* expected[] = {c.count, c.rate, c.pValues};
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            const Ref<TextEdit>& field = fields[i];
            SCOPED_TRACE(field->Name());
            field->Text("12");
            qtui::FlushPendingTexts();
            QWidget* widget = WidgetOf(*field);
            widget->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                line->setCursorPosition(1);
            } else if (auto* area = qobject_cast<QTextEdit*>(widget)) {
                QTextCursor cursor = area->textCursor();
                cursor.setPosition(1);
                area->setTextCursor(cursor);
            }
            const int beeps = services.beeps;

            QTest::sendKeyEvent(QTest::Click, widget, c.code, QString::fromUtf8(c.text),
                                Qt::NoModifier);

            const std::string shown = expected[i] ? expected[i] : "12";
            EXPECT_EQ(Shown(*field), shown);
            EXPECT_EQ(Displayed(field->Text()), shown);
            EXPECT_EQ(services.beeps - beeps, expected[i] ? 0 : 1);
            // Tab takes the focus to the next field, from the last back to the first.
            QWidget* next = WidgetOf(*fields[(i + 1) % std::size(fields)]);
            EXPECT_EQ(WidgetOf(*w)->focusWidget(), c.code == Qt::Key_Tab ? next : widget);
        }
    }
    EXPECT_TRUE(services.messages.empty());
}

// A copied spreadsheet cell is a number and a line end: the count field keeps the number, so the
// report carries no empty line after its count.
TEST_F(ControlWndTest, TheCountFieldKeepsAPastedOrSetTextUpToItsFirstLineBreak) {
    Ref<ControlWnd> w = Opened();
    auto* count = WidgetOf<QLineEdit>(*w->Nvariables());
    auto paste = [&](const char* text) {
        count->setFocus();
        count->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(count, Qt::Key_V, Qt::ControlModifier);
    };
    for (const char* pasted : {"12\n3", "12\r\n3", "12\r3"}) {
        SCOPED_TRACE(Displayed(pasted));
        paste(pasted);
        EXPECT_EQ(w->Nvariables()->Text(), "12");
        EXPECT_EQ(Shown(*w->Nvariables()), "12");
    }
    w->Nvariables()->Text("12\r\n3");
    EXPECT_EQ(w->Nvariables()->Text(), "12");
    apptest::Settle();
    EXPECT_EQ(Shown(*w->Nvariables()), "12");

    paste("4\r\n");
    Type(w->ErrorFld(), ".05");
    Type(w->InputFld1(), ".04\r.001\r.035\r.03");
    Click(w->CalculateBtn());
    EXPECT_EQ(w->InputFld1()->Text(), WorkedExampleReport());
    EXPECT_TRUE(services.messages.empty());
}

// ---- Calculate ---------------------------------------------------------------------------------

TEST_F(ControlWndTest, TypedWorkedExampleAndAClickOnCalculateShowTheReportAndTurnPrintOn) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    Type(w->Nvariables(), "-"); // refused on the way, as a user's slip would be
    EXPECT_EQ(services.beeps, 1);

    Click(w->CalculateBtn());

    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(w->InputFld1()->Text(), WorkedExampleReport());
    EXPECT_EQ(Shown(*w->InputFld1()), Displayed(WorkedExampleReport()));
    EXPECT_EQ(Shown(*w->Nvariables()), "4");
    EXPECT_EQ(Shown(*w->ErrorFld()), ".05");
    EXPECT_EQ(w->dirty, "yes");
    EXPECT_TRUE(w->PrintBtn()->Enabled());
    EXPECT_TRUE(WidgetOf(*w->PrintBtn())->isEnabled());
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
         {"All data as read was zero. Data input may be in error.",
          "Invalid data: a probability value = 0."}},
        {"one and a zero", "3", ".05", "1\r0\r.5", {"Invalid data: a probability value > .9999."}},
        {"fewer lines than tests", "3", ".05", ".01\r.02", {tooFew}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<ControlWnd> w = Opened();
        Enter(w, c.count, c.rate, c.pValues);
        const State before = StateOf(w);
        services.messages.clear();

        Click(w->CalculateBtn());

        EXPECT_EQ(services.messages, c.messages);
        EXPECT_EQ(StateOf(w), before);
        w->Close();
    }
}

// The error rates that the explanation's Date Entry paragraph offers are what the field takes:
// each end, typed into the field, stays whole, and Calculate accepts it.
TEST_F(ControlWndTest, ErrorRatesTheExplanationOffersCanBeTypedAndAreAccepted) {
    std::string text(ExplanationText);
    for (std::size_t at; (at = text.find(WordJoiner)) != std::string::npos;)
        text.erase(at, WordJoiner.size());
    const std::string dateEntry = text.substr(text.find("Date Entry\r") + 11);
    std::smatch range;
    ASSERT_TRUE(std::regex_search(
        dateEntry, range, std::regex(R"(error rate you want[^.]*(\.[0-9]+) to (\.[0-9]+))")));
    for (const std::string& rate : {range[1].str(), range[2].str()}) {
        SCOPED_TRACE(rate);
        Ref<ControlWnd> w = Opened();
        services.messages.clear();
        Enter(w, "2", rate, ".5\r.6");
        EXPECT_EQ(w->ErrorFld()->Text(), rate);

        Click(w->CalculateBtn());

        EXPECT_EQ(services.messages, std::vector<std::string>{});
        EXPECT_EQ(w->dirty, "yes");
        w->Close();
    }
}

TEST_F(ControlWndTest, CalculateAgainOnAReportEndsWithAMessageAndLeavesTheReport) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    Click(w->CalculateBtn());
    const State report = StateOf(w);

    Click(w->CalculateBtn());

    EXPECT_FALSE(services.messages.empty());
    EXPECT_EQ(StateOf(w), report);
}

// ---- Clear -------------------------------------------------------------------------------------

TEST_F(ControlWndTest, ClearEmptiesTheWindowTurnsPrintOffAndPutsTheFocusInTheCount) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    Click(w->CalculateBtn());

    for (const char* pass : {"after a report", "on an empty window"}) {
        SCOPED_TRACE(pass);
        Click(w->ClearBtn());

        EXPECT_EQ(StateOf(w), (State{"", "", "", "no", false}));
        for (const Ref<TextEdit>& field :
             {Ref<TextEdit>(w->Nvariables()), Ref<TextEdit>(w->ErrorFld()),
              Ref<TextEdit>(w->InputFld1())})
            EXPECT_EQ(Shown(*field), "");
        EXPECT_EQ(WidgetOf(*w)->focusWidget(), WidgetOf(*w->Nvariables()));
        EXPECT_TRUE(services.messages.empty());
    }
}

// ---- Print -------------------------------------------------------------------------------------

TEST_F(ControlWndTest, PrintWithoutAReportIsOffAndItsHandlerAnswersWithTheMessage) {
    Ref<ControlWnd> w = Opened();
    services.answer = [path = pdf] { return NewPdfGraphics(path); };

    Click(w->PrintBtn()); // off: nothing happens
    EXPECT_FALSE(WidgetOf(*w->PrintBtn())->isEnabled());
    EXPECT_EQ(services.dialogs, 0);
    EXPECT_TRUE(services.messages.empty());

    // No click reaches the handler without a report (the button is off until the first report
    // and after Clear); called as it stands, it answers with the message.
    w->PrintBtn_Action(*w->PrintBtn());
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"No data. Calculate corvessa before printing."});
    EXPECT_EQ(services.dialogs, 0);
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(ControlWndTest, PrintPutsTheReportOnOnePageInAMonospacedFace) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    Click(w->CalculateBtn());
    services.answer = [path = pdf] { return NewPdfGraphics(path); };

    Click(w->PrintBtn());

    EXPECT_EQ(services.dialogs, 1);
    EXPECT_TRUE(services.messages.empty());
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(Words(PrintedText(pdf)), Words(WorkedExampleReport()));
    const std::string fonts = Output("pdffonts '" + pdf + "'");
    EXPECT_TRUE(fonts.find("Mono") != std::string::npos ||
                fonts.find("Courier") != std::string::npos)
        << fonts;
    EXPECT_EQ(w->dirty, "yes");
    EXPECT_TRUE(w->PrintBtn()->Enabled());
}

TEST_F(ControlWndTest, PrintGoesOnOverFurtherPagesUntilEveryRowOfALongReportIsPrinted) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "999", ".05", "");
    // Pasted rather than typed: a thousand lines key by key would test the typing, not the print.
    WidgetOf<QTextEdit>(*w->InputFld1())->insertPlainText(qtui::ToDisplayText(PValues(999)));
    Click(w->CalculateBtn());
    ASSERT_EQ(w->dirty, "yes");
    services.answer = [path = pdf] { return NewPdfGraphics(path); };

    Click(w->PrintBtn());

    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(PdfPages(pdf), 10);
    EXPECT_EQ(Words(PrintedText(pdf)), Words(w->InputFld1()->Text()));
}

TEST_F(ControlWndTest, CancellingThePrintDialogPrintsNothing) {
    Ref<ControlWnd> w = Opened();
    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    Click(w->CalculateBtn());
    const State report = StateOf(w);

    Click(w->PrintBtn()); // no file named: the dialog is cancelled

    EXPECT_EQ(services.dialogs, 1);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(StateOf(w), report);
}

// ---- Activation and the report flag -----------------------------------------------------------

TEST_F(ControlWndTest,
       ActivationHidesTheAboutWindowAndOnlyTheFirstSetsTheFlagSoAReportStaysPrintable) {
    Ref<AboutWnd> about = AboutWnd_AboutWnd(); // on screen, as at start-up
    ASSERT_TRUE(ShowAndActivate(about));
    apptest::HoldAboutTimers();
    Ref<ControlWnd> w = ControlWnd_ControlWnd();
    EXPECT_EQ(w->dirty, "");

    ASSERT_TRUE(ShowAndActivate(w));
    EXPECT_FALSE(about->Visible());
    EXPECT_FALSE(OnScreen(*about));
    EXPECT_EQ(w->dirty, "no");

    Enter(w, "4", ".05", ".04\r.001\r.035\r.03");
    Click(w->CalculateBtn());
    ASSERT_EQ(w->dirty, "yes");

    // Away to the description window and to the About window, and back each time.
    for (const Ref<Window>& other :
         {Ref<Window>(DescriptionWnd_DescriptionWnd()), Ref<Window>(about)}) {
        SCOPED_TRACE(other->ObjectClass().Name());
        ASSERT_TRUE(ShowAndActivate(other));
        ASSERT_TRUE(ShowAndActivate(w));
        EXPECT_EQ(w->dirty, "yes");
        EXPECT_FALSE(OnScreen(*about));
    }
    EXPECT_EQ(OpenOf<AboutWnd>(), std::vector<Ref<AboutWnd>>{about});

    services.answer = [path = pdf] { return NewPdfGraphics(path); };
    Click(w->PrintBtn());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(services.dialogs, 1);
    EXPECT_TRUE(fs::exists(pdf));

    // The user closed the About window: the next activation makes a new one, hidden at once.
    ASSERT_TRUE(ShowAndActivate(about));
    apptest::CloseByUser(*about);
    ASSERT_TRUE(OpenOf<AboutWnd>().empty());
    ASSERT_TRUE(ShowAndActivate(w));
    ASSERT_EQ(OpenOf<AboutWnd>().size(), 1u);
    EXPECT_NE(OpenOf<AboutWnd>()[0], about);
    EXPECT_FALSE(OpenOf<AboutWnd>()[0]->Visible());
    EXPECT_FALSE(OnScreen(*OpenOf<AboutWnd>()[0]));
    EXPECT_EQ(w->dirty, "yes");
    apptest::HoldAboutTimers();

    Click(w->ClearBtn());
    ASSERT_TRUE(ShowAndActivate(DescriptionWnd_DescriptionWnd()));
    ASSERT_TRUE(ShowAndActivate(w));
    EXPECT_EQ(w->dirty, "no");
}

// ---- The picture and closing -------------------------------------------------------------------

TEST_F(ControlWndTest, ClickOnThePictureShowsOneDescriptionWindowAndANewOneAfterItWasClosed) {
    Ref<ControlWnd> w = Opened();

    Click(w->Canvas4(), QPoint(10, 20));
    ASSERT_EQ(OpenOf<DescriptionWnd>().size(), 1u);
    const Ref<DescriptionWnd> first = OpenOf<DescriptionWnd>()[0];
    EXPECT_TRUE(OnScreen(*first));

    ASSERT_TRUE(ShowAndActivate(w));
    Click(w->Canvas4(), QPoint(40, 50));
    EXPECT_EQ(OpenOf<DescriptionWnd>(), std::vector<Ref<DescriptionWnd>>{first});

    apptest::CloseByUser(*first);
    Click(w->Canvas4());
    ASSERT_EQ(OpenOf<DescriptionWnd>().size(), 1u);
    EXPECT_NE(OpenOf<DescriptionWnd>()[0], first);
    EXPECT_TRUE(OnScreen(*OpenOf<DescriptionWnd>()[0]));
}

TEST_F(ControlWndTest, ClosingTheWindowEndsTheEventLoopWithStatusZero) {
    Ref<ControlWnd> w = Opened();

    const int status = apptest::RunEventLoop([w] { qtui::WidgetOf(*w)->close(); });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(App()->QuitCode(), 0); // asked by the window, not the framework's own end
    EXPECT_TRUE(OpenOf<ControlWnd>().empty());
}

} // namespace
