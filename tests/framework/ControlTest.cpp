// Controls created from records: what they show, keys, limits, focus order, clicks, timers,
// coalesced texts, styles, and the main-thread check.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <thread>

#include "Support.h"

namespace fwtest {
namespace {

using ControlTest = GuiTest;

// Keeps the log entries that start with prefix (rfind at position 0 matches only at the start) and
// returns each with the prefix cut off, in log order; for a log {"Go", "Area.KeyDown:7"} and the
// prefix "Area.KeyDown:" it gives {"7"}, while the prefix "Go" would give {""}.
std::vector<std::string> Entries(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : log)
        if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
    return out;
}

TEST_F(ControlTest, ControlsShowTheirRecordValues) {
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    auto* field = qobject_cast<QLineEdit*>(WidgetNamed(*w, "Field"));
    auto* area = qobject_cast<QTextEdit*>(WidgetNamed(*w, "Area"));
    auto* button = qobject_cast<QPushButton*>(WidgetNamed(*w, "Go"));
    auto* label = qobject_cast<QLabel*>(WidgetNamed(*w, "Caption"));
    // The casts above give null for a widget that is missing or of another class, so all four must
    // succeed before any expectation below dereferences them; ASSERT_TRUE ends the test on
    // failure.
    ASSERT_TRUE(field && area && button && label);

    EXPECT_EQ(field->geometry(), QRect(10, 10, 100, 22));
    EXPECT_EQ(field->font().family(), QApplication::font().family()); // "System"
    EXPECT_EQ(field->font().pixelSize(), 12); // a design point is a pixel on screen
    EXPECT_TRUE(field->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(QFontInfo(area->font()).fixedPitch())
        << area->font().toString().toStdString(); // "Courier"
    EXPECT_EQ(area->font().pixelSize(), 10);
    EXPECT_EQ(area->lineWrapMode(), QTextEdit::NoWrap); // it has a horizontal scroll bar
    EXPECT_EQ(button->text(), QString("Go"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(label->text(), QString("Fish & chips")); // no mnemonic eats the ampersand
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x00, 0x64, 0x00));
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(qtui::ContentOf(*w)->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(ControlTest, AOneLineLabelAFewPixelsTooNarrowStillShowsItsWholeText) {
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    auto* label = qobject_cast<QLabel*>(WidgetNamed(*w, "Caption"));
    ASSERT_TRUE(label);
    // The advance is measured again on each call, so after every Width change it reflects the
    // label's current font, and it is compared with natural, the advance before any change.
    const auto advance = [&] {
        return QFontMetricsF(label->font()).horizontalAdvance(label->text());
    };
    const qreal natural = advance();

    w->Caption()->Width(static_cast<std::int64_t>(natural) - 3); // tightened to fit
    // Three pixels short of the natural advance, the whole text's advance is still expected to fit
    // the label's contents rect.
    EXPECT_LE(advance(), label->contentsRect().width());
    w->Caption()->Width(static_cast<std::int64_t>(natural) + 10); // room enough: as designed
    // Equality with natural means the text is measured in the font as designed, so with room
    // enough nothing about it is changed.
    EXPECT_EQ(advance(), natural);
    w->Caption()->Width(
        static_cast<std::int64_t>(natural / 2)); // far too narrow: cut, not squeezed
    EXPECT_EQ(advance(), natural);
}

TEST_F(ControlTest, KeyDownGetsEachKeyAsOneClassicCharacter) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> expected; // empty: nothing raised
        const char* text = nullptr; // what the keyboard layout makes of it, where QTest cannot tell
    };
    // Each expected list holds what is logged after "Area.KeyDown:", one entry per KeyDown raised
    // for the press and release together.
    const Case cases[] = {
        {"digit", Qt::Key_7, {}, {"7"}},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, {"A"}, "A"},
        {"non-ASCII letter", Qt::Key_Eacute, {}, {"\xc3\xa9"}, "\xc3\xa9"},
        {"return", Qt::Key_Return, {}, {"\r"}},
        {"enter", Qt::Key_Enter, Qt::KeypadModifier, {"\r"}},
        {"tab", Qt::Key_Tab, {}, {"\t"}},
        {"backspace", Qt::Key_Backspace, {}, {"\b"}},
        {"delete", Qt::Key_Delete, {}, {"\x7f"}},
        {"escape", Qt::Key_Escape, {}, {"\x1b"}},
        {"left", Qt::Key_Left, {}, {"\x1c"}},
        {"right", Qt::Key_Right, {}, {"\x1d"}},
        {"up", Qt::Key_Up, {}, {"\x1e"}},
        {"down", Qt::Key_Down, {}, {"\x1f"}},
        {"shift alone", Qt::Key_Shift, Qt::ShiftModifier, {}},
        {"control alone", Qt::Key_Control, Qt::ControlModifier, {}},
        {"command combination", Qt::Key_C, Qt::ControlModifier, {}},
    };
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    QWidget* area = WidgetNamed(*w, "Area");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log per case lets Entries see only this key; focus is set again so every
        // case starts in the area, even after the tab case.
        w->log.clear();
        area->setFocus();
        // Cases with a text go through sendKeyEvent so the key carries that text; the others leave
        // it to QTest.
        if (c.text) {
            QTest::sendKeyEvent(QTest::Press, area, c.key, QString::fromUtf8(c.text), c.modifiers);
            QTest::sendKeyEvent(QTest::Release, area, c.key, QString::fromUtf8(c.text),
                                c.modifiers);
        } else {
            QTest::keyPress(area, c.key, c.modifiers);
            QTest::keyRelease(area, c.key, c.modifiers);
        }
        // Press and release are both sent, so a key that logs twice or the modifier keys raising
        // anything would show as a mismatch here.
        EXPECT_EQ(Entries(w->log, "Area.KeyDown:"), c.expected);
    }
}

TEST_F(ControlTest, KeyDownTrueDropsTheKeyAndFalseLetsItIn) {
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    auto* field = qobject_cast<QLineEdit*>(WidgetNamed(*w, "Field"));
    field->setFocus();
    QTest::keyClicks(field, "1.2");
    EXPECT_EQ(field->text(), QString("12"));
    EXPECT_EQ(w->Field()->Text(), "12"); // typing reaches the control's Text
    // The '.' that the field never shows is still logged, so KeyDown sees each key before the
    // field decides whether to keep it.
    EXPECT_EQ(Entries(w->log, "Field.KeyDown:"), (std::vector<std::string>{"1", ".", "2"}));
}

TEST_F(ControlTest, MaximumCharactersAllowedHoldsForTypingAndPasting) {
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    auto* field = qobject_cast<QLineEdit*>(WidgetNamed(*w, "Field")); // at most 3
    field->setFocus();
    QTest::keyClicks(field, "12345");
    EXPECT_EQ(w->Field()->Text(), "123");
    // Clearing first makes the paste start from an empty field, so the limit of 3 keeps the first
    // three of "98765".
    field->clear();
    QGuiApplication::clipboard()->setText("98765");
    field->paste();
    EXPECT_EQ(w->Field()->Text(), "987");

    // The limit counts characters, and keeps them whole: a character beyond the BMP is two
    // UTF-16 units, which Qt's own limit counts apart.
    const struct {
        const char* name;
        const char *held, *pasted, *kept;
    } cases[] = {
        {"two emoji after a digit", "1", "\U0001F600\U0001F601", "1\U0001F600\U0001F601"},
        {"two emoji after two digits", "12", "\U0001F600\U0001F601", "12\U0001F600"},
        {"four emoji", "", "\U0001F600\U0001F601\U0001F602\U0001F603",
         "\U0001F600\U0001F601\U0001F602"},
        {"an emoji across the limit", "", "12\U0001F600", "12\U0001F600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // end(false) moves the cursor after the held text without selecting it, so the paste adds
        // to the held text and replaces nothing.
        field->setText(QString::fromUtf8(c.held));
        field->end(false);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        field->paste();
        // With "12" held the limit leaves room for one character, so one emoji of the two is kept;
        // "12" and an emoji pasted into an empty field make exactly three characters and stay
        // whole.
        EXPECT_EQ(w->Field()->Text(), c.kept);
        // The control's Text and the widget's text must agree, so the widget does not keep
        // characters the control refused.
        EXPECT_EQ(field->text(), QString::fromUtf8(c.kept));
    }
    // Typing "3" after "12" fills the field to its limit, so the pasted emoji, one character, must
    // be refused whole.
    field->setText("12");
    field->end(false);
    QTest::keyClicks(field, "3");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\U0001F600"));
    field->paste();
    EXPECT_EQ(w->Field()->Text(), "123") << "a full field takes no more";
}

// "x", a line break of each kind, "y".
const std::pair<const char*, const char*> LineBreaks[] = {{"LF", "x\ny"},
                                                          {"CR LF", "x\r\ny"},
                                                          {"CR", "x\ry"},
                                                          {"line separator", "x\u2028y"},
                                                          {"paragraph separator", "x\u2029y"}};

// Text arrives in a one-line field at the cursor, between "a" and "b": whichever way it comes,
// it keeps what stands before its first line break, and what stood after the cursor stays.
TEST_F(ControlTest, AOneLineFieldTakesArrivingTextUpToItsFirstLineBreak) {
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    w->Field()->MaximumCharactersAllowed(0); // no limit to cut the text before the break does
    auto* field = qobject_cast<QLineEdit*>(WidgetNamed(*w, "Field"));
    struct Case {
        const char* name;
        // Each way delivers the text to the field as a user would; every run below calls it with
        // the cursor between "a" and "b".
        std::function<void(const QString&)> arrive;
    };
    const Case cases[] = {
        {"paste",
         [&](const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             // Ctrl+V is sent as a key click, so the paste goes through the field's key handling
             // rather than a direct paste() call.
             QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
         }},
        {"drop",
         [&](const QString& text) {
             QMimeData data;
             data.setText(text);
             // The drop is aimed at the centre of the cursor rectangle, so it lands at the cursor
             // position set before arrive is called.
             const QPointF at = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
             // Qt delivers a drop only to the widget that the drag entered.
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(field, &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(field, &drop);
         }},
        {"input method",
         [&](const QString& text) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             // A commit string with no preedit inserts the text at the cursor as an input method
             // would.
             QApplication::sendEvent(field, &commit);
         }},
    };
    for (const Case& c : cases) {
        // Each of the three ways is tried with each of the five line breaks, fifteen runs in all.
        for (const auto& [ending, arriving] : LineBreaks) {
            SCOPED_TRACE(std::string(c.name) + " with " + ending);
            field->setFocus();
            // Text and cursor are reset in each run: "x\ny" taken up to the break at position 1 of
            // "ab" gives "axb", with "y" dropped and "b" kept.
            field->setText("ab");
            field->setCursorPosition(1);
            c.arrive(QString::fromUtf8(arriving));
            EXPECT_EQ(field->text(), QString("axb"));
            EXPECT_EQ(w->Field()->Text(), "axb");
        }
    }

    // The program's own set: the control keeps the text up to the break, and so does the widget.
    for (const auto& [ending, arriving] : LineBreaks) {
        SCOPED_TRACE(std::string("set with ") + ending);
        // The control's Text reads back "x" at once, while the widget is checked only after
        // Settle.
        w->Field()->Text(arriving);
        EXPECT_EQ(w->Field()->Text(), "x");
        Settle();
        EXPECT_EQ(field->text(), QString("x"));
    }
}

TEST_F(ControlTest, TabMovesFocusInTabIndexOrder) {
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    QWidget* area = WidgetNamed(*w, "Area");   // TabIndex 0, created second
    QWidget* field = WidgetNamed(*w, "Field"); // TabIndex 1, created first
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), area); // the button is no tab stop
    EXPECT_EQ(WidgetNamed(*w, "Go")->focusPolicy(), Qt::NoFocus);
}

TEST_F(ControlTest, SetFocusPutsTheCaretInTheControl) {
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    w->Field()->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), WidgetNamed(*w, "Field"));
}

TEST_F(ControlTest, CanvasMouseDownGetsTheClickInCanvasCoordinates) {
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    QTest::mouseClick(WidgetNamed(*w, "Picture"), Qt::LeftButton, {}, QPoint(7, 9));
    EXPECT_EQ(Entries(w->log, "Picture.MouseDown:"), (std::vector<std::string>{"7,9"}));
    EXPECT_TRUE(Entries(w->log, "Window.MouseDown:").empty()); // the canvas took it
}

TEST_F(ControlTest, NestedControlKeepsWindowCoordinatesAndCreationOrderStacks) {
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    QWidget* picture = WidgetNamed(*w, "Picture");
    QWidget* inner = WidgetNamed(*w, "Inner");
    EXPECT_EQ(inner->parentWidget(), picture);
    // Inner's parent widget is Picture, yet its origin in the content widget's coordinates is
    // expected at 330,90: the nested control keeps its window position instead of being offset
    // again by Picture's.
    EXPECT_EQ(inner->mapTo(qtui::ContentOf(*w), QPoint(0, 0)), QPoint(330, 90));
    // The label (created later) lies over the text area where they overlap.
    EXPECT_EQ(qtui::ContentOf(*w)->childAt(QPoint(20, 155)), WidgetNamed(*w, "Caption"));
    EXPECT_EQ(w->Picture()->Backdrop()->Width(), 30); // the record left the backdrop alone
}

TEST_F(ControlTest, TimerFiresAsItsRunModeSays) {
    struct Case {
        const char* name;
        Timer::RunModes mode;
        int minimum, maximum;
    };
    const Case cases[] = {{"off", Timer::RunModes::Off, 0, 0},
                          {"single", Timer::RunModes::Single, 1, 1},
                          {"multiple", Timer::RunModes::Multiple, 3, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // timerMode is set before the window is made so that window's timer starts in this mode;
        // after the loop it stays at the last case's mode.
        SampleWnd::timerMode = static_cast<std::int64_t>(c.mode);
        Ref<SampleWnd> w = NewSampleWnd(); // Period 20 ms
        w->Hide();                         // a hidden window's timer runs all the same
        // At a 20 ms period, 250 ms allows about 12 ticks; Multiple needs only 3 and allows up to
        // 1000, and Single must tick exactly once.
        QTest::qWait(250);
        const auto ticks = static_cast<int>(Entries(w->log, "Tick").size());
        EXPECT_GE(ticks, c.minimum);
        EXPECT_LE(ticks, c.maximum);
        if (c.mode == Timer::RunModes::Single) {
            // A Single timer is expected to put its own RunMode back to Off once it has fired.
            EXPECT_EQ(w->Tick()->RunMode(), Timer::RunModes::Off);
        }
        w->Close();
    }
}

TEST_F(ControlTest, ManyTextSetsInOneHandlerReachTheWidgetOnce) {
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    auto* area = qobject_cast<QTextEdit*>(WidgetNamed(*w, "Area"));
    auto* field = qobject_cast<QLineEdit*>(WidgetNamed(*w, "Field"));
    QSignalSpy areaUpdates(area, &QTextEdit::textChanged);
    QSignalSpy fieldUpdates(field, &QLineEdit::textChanged);
    w->onGo = [raw = w.get()] {
        for (int i = 0; i < 1000; ++i)
            raw->Area()->Text(raw->Area()->Text() + "row " + std::to_string(i) + "\r");
        for (int i = 0; i < 50; ++i) raw->Field()->Text(std::to_string(i));
    };
    QTest::mouseClick(WidgetNamed(*w, "Go"), Qt::LeftButton);
    EXPECT_EQ(areaUpdates.count(), 0); // nothing yet: the handler has only just returned
    Settle();
    // After Settle each widget raises textChanged once: the 1000 area sets and 50 field sets reach
    // it as one update each, carrying the last value.
    EXPECT_EQ(areaUpdates.count(), 1);
    EXPECT_EQ(fieldUpdates.count(), 1);
    EXPECT_EQ(area->toPlainText(), qtui::ToDisplayText(w->Area()->Text()));
    // 1000 rows each ending in CR give 1001 blocks, the last one empty after the final line end.
    EXPECT_EQ(area->document()->blockCount(), 1001);
    EXPECT_EQ(field->text(), QString("49"));
    EXPECT_EQ(w->Area()->Text().substr(0, 6), "row 0\r"); // the program's own line ends stay
}

TEST_F(ControlTest, PendingTextIsAppliedBeforeTheUserTypes) {
    Ref<SampleWnd> w = NewSampleWnd();
    ASSERT_TRUE(ShowAndActivate(w));
    auto* area = qobject_cast<QTextEdit*>(WidgetNamed(*w, "Area"));
    area->setFocus();
    // The set is still pending when the keys arrive, and the widget must apply it first, so End
    // and "1" act on "0.5" and Text reads "0.51".
    w->Area()->Text("0.5");
    QTest::keyClick(area, Qt::Key_End);
    QTest::keyClicks(area, "1");
    EXPECT_EQ(w->Area()->Text(), "0.51");
}

TEST_F(ControlTest, SelBoldMakesTheSelectedRangeBoldAlsoWhenReadOnly) {
    Ref<SampleWnd> w = NewSampleWnd();
    Ref<TextArea> a = w->Area();
    a->ReadOnly(true);
    // "Tïtle" has five characters, so SelStart 0 and SelLength 5 cover exactly the first line,
    // which CR ends.
    a->Text("Tïtle\rBody text");
    a->SelStart(0);
    a->SelLength(5);
    a->SelBold(true);
    Settle();
    auto* area = qobject_cast<QTextEdit*>(WidgetNamed(*w, "Area"));
    const QTextBlock title = area->document()->firstBlock();
    EXPECT_EQ(title.text(), QString::fromUtf8("Tïtle"));
    QTextCursor c(area->document());
    // Position 3 lies inside the title; position 8 lies inside "Body", after the five title
    // characters and the block break.
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(8); // inside "Body"
    EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
    // The selection made through the control is also the widget's selection.
    EXPECT_EQ(area->textCursor().selectedText(), QString::fromUtf8("Tïtle"));
    // HideSelection (true by default): without the focus the selection looks like plain text.
    EXPECT_EQ(area->palette().color(QPalette::Inactive, QPalette::Highlight),
              area->palette().color(QPalette::Base));
}

// Bold on a selection is the program's styling of one text: a new text shows without it, while
// the font's own Bold still holds for the whole text.
TEST_F(ControlTest, ANewTextShowsWithoutTheOldBoldRunsAndTheFontsBoldStays) {
    Ref<SampleWnd> w = NewSampleWnd();
    Ref<TextArea> a = w->Area();
    a->Text("Title\rBody text");
    a->SelStart(0);
    a->SelLength(5);
    a->SelBold(true);
    Settle();
    auto* area = qobject_cast<QTextEdit*>(WidgetNamed(*w, "Area"));
    const auto boldAt = [&](int position) {
        QTextCursor c(area->document());
        c.setPosition(position);
        return c.charFormat().fontWeight() == QFont::Bold;
    };
    // If the bold run were missing here, the checks below that it is gone would prove nothing, so
    // the test stops.
    ASSERT_TRUE(boldAt(3));

    a->Text("Fresh words");
    Settle();
    EXPECT_EQ(area->toPlainText(), QStringLiteral("Fresh words"));
    // Positions up to 11, the end of "Fresh words", must all have lost the earlier selection's
    // bold.
    for (int position : {1, 3, 5, 11}) EXPECT_FALSE(boldAt(position)) << position;

    // Bold on the control sets the whole font, so every position now reads bold, unlike the run
    // from the selection.
    a->Bold(true);
    Settle();
    EXPECT_TRUE(area->font().bold());
    for (int position : {1, 3, 5, 11}) EXPECT_TRUE(boldAt(position)) << position;
}

TEST_F(ControlTest, DisabledButtonRaisesNoAction) {
    Ref<SampleWnd> w = NewSampleWnd();
    Settle();
    w->Go()->Enabled(false);
    QTest::mouseClick(WidgetNamed(*w, "Go"), Qt::LeftButton);
    w->Go()->Enabled(true);
    QTest::mouseClick(WidgetNamed(*w, "Go"), Qt::LeftButton);
    // One click while disabled and one while enabled must leave exactly one "Go" entry.
    EXPECT_EQ(Entries(w->log, "Go").size(), 1u);
}

TEST_F(ControlTest, WindowControlAndMenuOperationsOffTheMainThreadRaise) {
    Ref<SampleApp> app = InstallSampleApp();
    Ref<SampleWnd> w = NewSampleWnd();
    Ref<MenuBar> bar = app->MenuBar();
    Ref<MenuItem> item = bar->_Lookup("EditCopy");
    // Each operation reaches the window, a control, the timer, the menus, a message box or a
    // lookup by name, and each must be refused off the main thread.
    const std::vector<std::pair<const char*, std::function<void()>>> operations{
        {"Show", [&] { w->Show(); }},
        {"Hide", [&] { w->Hide(); }},
        {"Close", [&] { w->Close(); }},
        {"_AddControl", [&] { w->_AddControl("More", RuntimeNewObject<Label>()); }},
        {"Text", [&] { w->Field()->Text("1"); }},
        {"SelBold", [&] { w->Area()->SelBold(true); }},
        {"Enabled", [&] { w->Go()->Enabled(false); }},
        {"SetFocus", [&] { w->Field()->SetFocus(); }},
        {"Period", [&] { w->Tick()->Period(5); }},
        {"MenuItem.Enabled", [&] { item->Enabled(false); }},
        {"AddMenu", [&] { app->MenuBar()->AddMenu(RuntimeNewObject<MenuItem>()); }},
        {"MsgBox", [] { MsgBox("hello"); }},
        // What looks things up by name refuses as well: the answer may be changing meanwhile.
        {"MenuItem._Lookup", [&] { (void)bar->_Lookup("EditCopy"); }},
        {"MenuItem.Child", [&] { (void)bar->Child("WindowMenu"); }},
        {"_GetAppObject", [] { (void)_GetAppObject(); }},
        {"Application.MenuBar", [&] { (void)app->MenuBar(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        bool raised = false;
        // Each operation runs on its own thread, joined at once, so raised is read only after that
        // thread ends; an exception other than ThreadAccessingUIException is not caught there and
        // would end the program through std::terminate.
        std::thread([&] {
            try {
                operation();
            } catch (const ThreadAccessingUIException&) {
                raised = true;
            }
        }).join();
        EXPECT_TRUE(raised);
    }
    // None of the refused calls took effect: the window is open despite Close, Field is still
    // empty despite Text("1"), and MsgBox recorded no message.
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(w->Field()->Text(), "");
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace fwtest
