// Controls: one widget per `RectControl`.

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/PasteBound.h"
#include "ui/Peers.h"

namespace qtui {

namespace {

class ControlPeerBase;
class TextPeer;

// What a control's widget knows of its control: the peer (cleared when the peer goes, which
// may happen inside the widget's own event, when a handler closes the window) and the object.
struct PeerLink {
    ControlPeerBase* peer = nullptr;
    std::weak_ptr<RectControl> control;
};

int ToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -1000000, 1000000));
}

Qt::Alignment HorizontalAlignment(TextAlignments a) {
    switch (a) {
    case TextAlignments::Center:
        return Qt::AlignHCenter;
    case TextAlignments::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// ---- Coalesced text --------------------------------------------------------------------------

std::vector<TextPeer*> gPendingTexts;
bool gFlushQueued = false;

// ---- The part every control shares ----------------------------------------------------------

class ControlPeerBase : public ControlPeer, public QtOwner {
public:
    ControlPeerBase(RectControl& control, QWidget* widget, PeerLink& link)
        : control_(control), widget_(widget), link_(&link) {
        link.peer = this;
        link.control = control.Self<RectControl>();
        widget->hide(); // shown once it sits in its window
    }

    ~ControlPeerBase() override {
        if (!widget_) return;
        link_->peer = nullptr;
        if (QtAlive()) widget_->hide();
        Dispose(widget_);
    }

    void ReleaseQt() override {
        if (widget_) link_->peer = nullptr;
        delete widget_;
    }

    QWidget* Widget() const override { return widget_; }

    // A widget's content is about to be read, painted or typed into.
    virtual void FlushNow() {}
    virtual bool Applying() const { return false; }
    // The user changed the selection (by mouse or key), not the program.
    virtual void UserSelected() {}

    void Changed(Prop p) override {
        if (!widget_) return;
        if (IsFontProperty(p)) {
            ApplyFont();
            return;
        }
        switch (p) {
        case Prop::Left:
        case Prop::Top:
        case Prop::Width:
        case Prop::Height:
        case Prop::LockLeft:
        case Prop::LockTop:
        case Prop::LockRight:
        case Prop::LockBottom:
            CaptureReference();
            ApplyGeometry();
            break;
        case Prop::Enabled:
            widget_->setEnabled(control_.Enabled());
            break;
        case Prop::Visible:
            ApplyVisible();
            break;
        case Prop::Name:
            widget_->setObjectName(QString::fromUtf8(control_.Name()));
            Attach();
            break;
        case Prop::InitialParent:
            Attach();
            break;
        case Prop::TabIndex:
        case Prop::TabStop:
            ApplyFocusPolicy();
            TabOrderChanged();
            break;
        case Prop::Focus:
            FlushPendingTexts();
            widget_->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break; // stored only
        }
    }

    void ApplyGeometry() override {
        if (!widget_) return;
        QRect r(ToInt(control_.Left()), ToInt(control_.Top()), std::max(0, ToInt(control_.Width())),
                std::max(0, ToInt(control_.Height())));
        if (QWidget* content = Content()) {
            const int dw = content->width() - reference_.width();
            const int dh = content->height() - reference_.height();
            if (control_.LockLeft() && control_.LockRight())
                r.setWidth(std::max(0, r.width() + dw));
            else if (control_.LockRight())
                r.translate(dw, 0);
            if (control_.LockTop() && control_.LockBottom())
                r.setHeight(std::max(0, r.height() + dh));
            else if (control_.LockBottom())
                r.translate(0, dh);
            // Coordinates stay window-content coordinates inside a parent control.
            QWidget* parent = widget_->parentWidget();
            if (parent && parent != content && content->isAncestorOf(parent))
                r.translate(-parent->mapTo(content, QPoint(0, 0)));
        }
        widget_->setGeometry(r);
    }

protected:
    // Every property as it stands; derived peers call it at the end of their constructor.
    // Tooltip is stored only: no control of the program has one.
    void ApplyCommon() {
        widget_->setObjectName(QString::fromUtf8(control_.Name()));
        widget_->setEnabled(control_.Enabled());
        ApplyFocusPolicy();
        Attach();
    }

    // The font properties as they stand, on a control that has them.
    virtual void ApplyFont() {}

    virtual Qt::FocusPolicy FocusPolicyFor(bool tabStop) const {
        return tabStop ? Qt::StrongFocus : Qt::ClickFocus;
    }
    void ApplyFocusPolicy() { widget_->setFocusPolicy(FocusPolicyFor(control_.TabStop())); }

    QWidget* Content() const {
        Ref<Window> w = control_.OwnerWindow();
        return w ? ContentOf(*w) : nullptr;
    }

    RectControl& control_;
    QPointer<QWidget> widget_;

private:
    // Puts the widget in its window's content area, or in the control named by InitialParent.
    void Attach() {
        QWidget* content = Content();
        if (!content) return;
        QWidget* parent = content;
        if (!control_.InitialParent().empty())
            if (Ref<Control> named =
                    control_.OwnerWindow()->_ControlByName(control_.InitialParent());
                named && named.get() != &control_)
                if (QWidget* w = WidgetOf(*named);
                    w && content->isAncestorOf(w) && !widget_->isAncestorOf(w))
                    parent = w;
        if (widget_->parentWidget() != parent) widget_->setParent(parent); // on top of its siblings
        if (reference_.width() < 0) CaptureReference();
        ApplyGeometry();
        ApplyVisible();
        TabOrderChanged();
    }

    void ApplyVisible() {
        if (widget_->parentWidget()) widget_->setVisible(control_.Visible());
    }

    // Locks move and stretch a control by how much the content area changed since its
    // rectangle was set.
    void CaptureReference() {
        if (QWidget* content = Content()) reference_ = content->size();
    }

    void TabOrderChanged() {
        if (Ref<Window> w = control_.OwnerWindow())
            if (auto* wp = dynamic_cast<WindowPeer*>(w->GetPeer())) wp->ScheduleTabOrder();
    }

    PeerLink* link_;
    QSize reference_{-1, -1};
};

// Program code behind a key: the control's KeyDown; true drops the key.
bool RaiseKeyDown(PeerLink& link, QKeyEvent& key) {
    std::optional<std::string> text = ClassicKeyText(key);
    Ref<RectControl> control = link.control.lock();
    if (!text || !control) return false;
    bool drop = false;
    RunHandler([&] { drop = control->RaiseKeyDown(*text); });
    return drop;
}

// A text control that would keep a menu's shortcut for itself lets the menu have it.
bool LeaveToMenu(QEvent& e) {
    if (e.type() != QEvent::ShortcutOverride || !IsMenuShortcut(static_cast<QKeyEvent&>(e)))
        return false;
    e.ignore();
    return true;
}

bool IsInputEvent(QEvent::Type t) {
    return t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::FocusIn ||
           t == QEvent::InputMethod || t == QEvent::ShortcutOverride || t == QEvent::Paint;
}

// What a text widget does first with an event: the pending text reaches it before input or
// painting, a menu's shortcut goes to the menu, and a key to KeyDown. True when it is taken.
bool TakeTextEvent(PeerLink& link, QEvent* e) {
    if (link.peer && IsInputEvent(e->type())) link.peer->FlushNow();
    if (LeaveToMenu(*e)) return true;
    if (!link.peer || e->type() != QEvent::KeyPress ||
        !RaiseKeyDown(link, *static_cast<QKeyEvent*>(e)))
        return false;
    e->accept();
    return true;
}

// What the user typed goes to the control; the peer's own sets do not come back. `text` is
// asked only then: a text area's whole text is long.
template <class GetText>
void StoreTyped(const PeerLink& link, GetText text) {
    if (!link.peer || link.peer->Applying()) return;
    if (auto edit = std::dynamic_pointer_cast<TextEdit>(link.control.lock()))
        edit->StoreTypedText(text().toStdString());
}

// ---- Text fields and areas ------------------------------------------------------------------

enum Pending : unsigned { kText = 1, kStyle = 2, kSelection = 4 };

class TextPeer : public ControlPeerBase {
public:
    using ControlPeerBase::ControlPeerBase;
    ~TextPeer() override {
        if (listed_)
            gPendingTexts.erase(std::remove(gPendingTexts.begin(), gPendingTexts.end(), this),
                                gPendingTexts.end());
    }

    bool Applying() const override { return applying_; }

    void FlushNow() override {
        if (listed_) FlushPendingTexts();
    }

    void Flush() {
        listed_ = false;
        const unsigned what = std::exchange(pending_, 0u);
        if (widget_ && what) ApplyNow(what);
    }

protected:
    // A text set costs a flag here; the widget is updated once, on the next turn of the loop
    // (or earlier, when someone is about to look at it).
    void MarkPending(unsigned what) {
        pending_ |= what;
        if (!listed_) {
            listed_ = true;
            gPendingTexts.push_back(this);
        }
        if (!gFlushQueued && QtAlive()) {
            gFlushQueued = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { FlushPendingTexts(); }, Qt::QueuedConnection);
        }
    }
    virtual void Apply(unsigned what) = 0;

    // What the widget shows now, not typed by the user.
    void ApplyNow(unsigned what) {
        applying_ = true;
        Apply(what);
        applying_ = false;
    }

    // The end of a derived peer's constructor: `props` and the text as they stand, then what
    // every control has.
    void ApplyInitial(std::initializer_list<Prop> props, unsigned what) {
        for (Prop p : props) Changed(p);
        ApplyNow(what);
        ApplyCommon();
    }

    void Changed(Prop p) override {
        if (p == Prop::Text)
            MarkPending(kText);
        else
            ControlPeerBase::Changed(p);
    }

    // hideSelection: a control without the focus draws its selection as plain text.
    // `hideSelection` hides the selection while the control has no focus; `hideAlways` hides it
    // in every state.
    void ApplyColours(QWidget& w, const TextEdit& edit, bool hideSelection = false,
                      bool hideAlways = false) {
        QPalette palette = w.palette();
        const QColor base = ToQColor(edit.BackgroundColor()), text = ToQColor(edit.TextColor());
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        const QPalette standard = QApplication::palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const bool hidden = hideAlways || (hideSelection && group == QPalette::Inactive);
            palette.setColor(group, QPalette::Highlight,
                             hidden ? base : standard.color(group, QPalette::Highlight));
            palette.setColor(group, QPalette::HighlightedText,
                             hidden ? text : standard.color(group, QPalette::HighlightedText));
        }
        w.setPalette(palette);
    }

    bool applying_ = false;

private:
    unsigned pending_ = 0;
    bool listed_ = false;
};

// A one-line field holds no line break, and at most its limit of characters (code points, 0 for
// no limit). Typing, paste, drop, the selection's middle click, an input method and setText all
// end in the line edit's validation, which may mend the text: what arrived, which ends at the
// cursor, keeps what stands before its first line break and as many whole characters as the
// limit leaves, and the text after the cursor stays.
class OneLine final : public QValidator {
public:
    using QValidator::QValidator;

    void SetLimit(qsizetype characters) { limit_ = characters; }

    State validate(QString& text, int& cursor) const override {
        for (;;) {
            const qsizetype cut = std::find_if(text.cbegin(), text.cend(),
                                               [](QChar c) { return IsLineBreak(c.unicode()); }) -
                                  text.cbegin();
            if (cut == text.size()) break;
            text.remove(cut, (cursor > cut ? cursor : text.size()) - cut);
            cursor = static_cast<int>(std::min<qsizetype>(cursor, cut));
        }
        // The line edit's own limit counts UTF-16 units and may have cut a character in half.
        const auto halfBefore = [&](qsizetype at) {
            return at > 0 && text[at - 1].isHighSurrogate() &&
                   (at == text.size() || !text[at].isLowSurrogate());
        };
        if (halfBefore(cursor)) text.remove(--cursor, 1);
        if (limit_ <= 0) return Acceptable;
        qsizetype over = Characters(text) - limit_;
        while (over-- > 0 && cursor > 0) {
            const int width = cursor > 1 && text[cursor - 1].isLowSurrogate() &&
                                      text[cursor - 2].isHighSurrogate()
                                  ? 2
                                  : 1;
            cursor -= width;
            text.remove(cursor, width);
        }
        return Acceptable;
    }

private:
    qsizetype limit_ = 0;
};

class LineEdit final : public QLineEdit, public PeerLink {
public:
    explicit LineEdit(QWidget* parent) : QLineEdit(parent), oneLine(new OneLine(this)) {
        setValidator(oneLine);
        connect(this, &QLineEdit::textChanged, this,
                [this](const QString& text) { StoreTyped(*this, [&] { return text; }); });
    }

    OneLine* const oneLine;

protected:
    bool event(QEvent* e) override { return TakeTextEvent(*this, e) || QLineEdit::event(e); }
};

// Password and Hint are stored only: no text field of the program hides its text or shows a
// hint.
class TextFieldPeer final : public TextPeer {
public:
    TextFieldPeer(TextField& field, LineEdit* edit)
        : TextPeer(field, edit, *edit), field_(field), edit_(edit) {
        ApplyInitial({Prop::FontName, Prop::BackgroundColor, Prop::HasBorder, Prop::TextAlignment,
                      Prop::ReadOnly, Prop::MaximumCharactersAllowed},
                     kText);
    }

    void Changed(Prop p) override {
        if (!edit_) return;
        switch (p) {
        case Prop::BackgroundColor:
        case Prop::TextColor:
            ApplyColours(*edit_, field_);
            break;
        case Prop::HasBorder:
            edit_->setFrame(field_.HasBorder());
            break;
        case Prop::TextAlignment:
            edit_->setAlignment(HorizontalAlignment(field_.TextAlignment()) | Qt::AlignVCenter);
            break;
        case Prop::ReadOnly:
            edit_->setReadOnly(field_.ReadOnly());
            break;
        case Prop::MaximumCharactersAllowed: {
            // The limit holds for typing and pasting alike. Qt's own counts UTF-16 units, two
            // to a character beyond the BMP: it only keeps a long paste short, and the
            // validator keeps whole characters. ValidationMask is stored only: an input mask
            // would show placeholder characters, and key filters do its work.
            constexpr std::int64_t QtMost = 32767;
            const std::int64_t max =
                std::clamp<std::int64_t>(field_.MaximumCharactersAllowed(), 0, QtMost);
            edit_->oneLine->SetLimit(static_cast<qsizetype>(max));
            edit_->setMaxLength(static_cast<int>(max > 0 ? std::min(2 * max, QtMost) : QtMost));
            break;
        }
        default:
            TextPeer::Changed(p);
        }
    }

private:
    void ApplyFont() override { edit_->setFont(FontOf(field_)); }
    void Apply(unsigned what) override {
        if (what & kText) edit_->setText(QString::fromUtf8(field_.Text()));
    }

    TextField& field_;
    QPointer<LineEdit> edit_;
};

// The style keeps what it draws of a scroll bar in the application's pixmap cache under the
// palette's key, and every area with colours of its own has a palette, and so a key, of its own:
// each new window's scroll bars would add pictures that nothing asks for again once it closes.
// Areas of the same colours draw their scroll bars from one shared palette instead.
const QPalette& SharedPalette(const QPalette& palette) {
    constexpr std::size_t Schemes = 16; // a program has a few colour schemes at most
    static auto* shared = [] {
        auto* palettes = new std::vector<QPalette>();
        palettes->reserve(Schemes); // what was handed out stays where it is
        return palettes;
    }();
    for (const QPalette& p : *shared)
        if (p == palette) return p;
    if (shared->size() >= Schemes) return palette;
    return shared->emplace_back(palette);
}

class AreaScrollBar final : public QScrollBar {
public:
    AreaScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

protected:
    void initStyleOption(QStyleOptionSlider* option) const override {
        QScrollBar::initStyleOption(option);
        option->palette = SharedPalette(option->palette);
    }
};

class TextAreaWidget final : public QTextEdit, public PeerLink {
public:
    explicit TextAreaWidget(QWidget* parent) : QTextEdit(parent) {
        setVerticalScrollBar(new AreaScrollBar(Qt::Vertical, this));
        setHorizontalScrollBar(new AreaScrollBar(Qt::Horizontal, this));
        setAcceptRichText(false); // styles come from the program (SelBold), not from pasting
        connect(this, &QTextEdit::textChanged, this,
                [this] { StoreTyped(*this, [this] { return toPlainText(); }); });
        connect(this, &QTextEdit::selectionChanged, this, [this] {
            if (peer && !peer->Applying()) peer->UserSelected();
        });
    }

protected:
    bool event(QEvent* e) override { return TakeTextEvent(*this, e) || QTextEdit::event(e); }

    bool viewportEvent(QEvent* e) override {
        if (peer && IsInputEvent(e->type())) peer->FlushNow();
        return QTextEdit::viewportEvent(e);
    }

    // A paste or drop that would leave the area more than it can lay out at once is cut to
    // what fits beside the text the area keeps (all but the selection it replaces), which a
    // message then says.
    void insertFromMimeData(const QMimeData* source) override {
        if (!source || !source->hasText()) return;
        const QTextCursor at = textCursor();
        const QString held = toPlainText();
        const BoundedPaste bounded =
            BoundPaste(source->text(), QStringView(held).first(at.selectionStart()),
                       QStringView(held).sliced(at.selectionEnd()),
                       dropping_ ? Arrival::Dropped : Arrival::Pasted);
        if (!bounded.text.isEmpty()) {
            QMimeData limited;
            limited.setText(bounded.text);
            QTextEdit::insertFromMimeData(&limited);
        }
        if (bounded.message) MsgBox(*bounded.message);
    }

    // A drop reaches the area's text through insertFromMimeData, as a paste does.
    void dropEvent(QDropEvent* e) override {
        const QScopedValueRollback dropping(dropping_, true);
        QTextEdit::dropEvent(e);
    }

    // A word joiner (U+2060) in a text only keeps a line from breaking where it stands; a copy
    // or drag leaves it out, so that a number copied from the text reads as a number where it
    // is pasted.
    QMimeData* createMimeDataFromSelection() const override {
        constexpr QChar WordJoiner(0x2060);
        QMimeData* data = QTextEdit::createMimeDataFromSelection();
        if (!data || !data->text().contains(WordJoiner)) return data;
        auto* copied = new QMimeData;
        copied->setText(data->text().remove(WordJoiner));
        if (data->hasHtml()) copied->setHtml(data->html().remove(WordJoiner));
        delete data;
        return copied;
    }

private:
    bool dropping_ = false;
};

// MultiLine and MaximumCharactersAllowed are stored only: every text area of the program holds
// many lines, without a limit.
class TextAreaPeer final : public TextPeer {
public:
    TextAreaPeer(TextArea& area, TextAreaWidget* edit)
        : TextPeer(area, edit, *edit), area_(area), edit_(edit) {
        ApplyInitial({Prop::FontName, Prop::BackgroundColor, Prop::HasBorder, Prop::TextAlignment,
                      Prop::ReadOnly, Prop::HasVerticalScrollbar, Prop::AllowTabs},
                     kText | kStyle);
    }

    void Changed(Prop p) override {
        if (!edit_) return;
        switch (p) {
        case Prop::SelBold:
        case Prop::AllowStyledText:
            MarkPending(kStyle);
            break;
        case Prop::Selection:
            MarkPending(kSelection);
            break;
        case Prop::BackgroundColor:
        case Prop::TextColor:
        case Prop::HideSelection:
            ApplyAreaColours();
            break;
        case Prop::HasBorder:
            edit_->setFrameShape(area_.HasBorder() ? QFrame::StyledPanel : QFrame::NoFrame);
            break;
        case Prop::TextAlignment: {
            QTextOption option = edit_->document()->defaultTextOption();
            option.setAlignment(HorizontalAlignment(area_.TextAlignment()));
            edit_->document()->setDefaultTextOption(option);
            break;
        }
        case Prop::ReadOnly:
            edit_->setReadOnly(area_.ReadOnly());
            // A read-only area is read, not edited: no caret to move, so the arrows, the page
            // keys, Home and End scroll it at once.
            if (area_.ReadOnly()) edit_->setTextInteractionFlags(Qt::TextSelectableByMouse);
            break;
        case Prop::HasHorizontalScrollbar:
        case Prop::HasVerticalScrollbar:
            // A horizontal scroll bar means lines are not wrapped.
            edit_->setLineWrapMode(area_.HasHorizontalScrollbar() ? QTextEdit::NoWrap
                                                                  : QTextEdit::WidgetWidth);
            edit_->setHorizontalScrollBarPolicy(
                area_.HasHorizontalScrollbar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            edit_->setVerticalScrollBarPolicy(
                area_.HasVerticalScrollbar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            break;
        case Prop::AllowTabs:
            edit_->setTabChangesFocus(!area_.AllowTabs());
            break;
        default:
            TextPeer::Changed(p);
        }
    }

private:
    void ApplyFont() override {
        edit_->setFont(FontOf(area_));
        // Tab stops one space apart: a tab takes a text at most a space further, as on the
        // platform the texts were written for, so columns headed with spaces and tabs keep
        // over their values; Qt's stops, 80 pixels apart, would push a header off them.
        edit_->setTabStopDistance(QFontMetricsF(edit_->font()).horizontalAdvance(QLatin1Char(' ')));
        MarkPending(kStyle);
    }

    void Apply(unsigned what) override {
        QTextDocument* doc = edit_->document();
        const std::string& text = area_.Text();
        if (what & kText) {
            // Qt gives a new plain text the character format at the cursor, which may be that
            // of an old bold run; a plain one leaves the weight to the widget's font.
            QTextCursor plain = edit_->textCursor();
            plain.clearSelection();
            plain.setCharFormat(QTextCharFormat());
            edit_->setTextCursor(plain);
            edit_->setPlainText(ToDisplayText(text));
            if (area_.BoldRuns().empty())
                what &= ~kStyle; // plain already
            else
                what |= kStyle;
        }
        if (what & kStyle) {
            // Program styling is no user edit: it must not be undone by Undo.
            const bool undo = doc->isUndoRedoEnabled();
            doc->setUndoRedoEnabled(false);
            QTextCursor all(doc);
            all.select(QTextCursor::Document);
            QTextCharFormat plain;
            plain.setFontWeight(area_.Bold() ? QFont::Bold : QFont::Normal);
            all.mergeCharFormat(plain);
            ApplyBoldRuns(*doc, area_);
            doc->setUndoRedoEnabled(undo);
        }
        if (what & kSelection) {
            edit_->setTextCursor(TextRange(*doc, text, area_.SelStart(), area_.SelLength()));
            // In an area that is only read, a selection the program makes (to style a range)
            // is not the reader's: with HideSelection it stays undrawn until the user selects.
            programSelectionHidden_ = area_.ReadOnly() && area_.HideSelection();
            ApplyAreaColours();
        }
    }

    void UserSelected() override {
        if (!std::exchange(programSelectionHidden_, false)) return;
        ApplyAreaColours();
    }

    void ApplyAreaColours() {
        ApplyColours(*edit_, area_, area_.HideSelection(), programSelectionHidden_);
    }

    TextArea& area_;
    QPointer<TextAreaWidget> edit_;
    bool programSelectionHidden_ = false;
};

// ---- Buttons, labels, canvases, others --------------------------------------------------------

class Button final : public QPushButton, public PeerLink {
public:
    explicit Button(QWidget* parent) : QPushButton(parent) {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] {
            if (auto button =
                    std::dynamic_pointer_cast<PushButton>(peer ? control.lock() : nullptr))
                RunHandler([&] { button->RaiseAction(); });
        });
    }
};

class PushButtonPeer final : public ControlPeerBase {
public:
    PushButtonPeer(PushButton& button, Button* widget)
        : ControlPeerBase(button, widget, *widget), button_(button), buttonWidget_(widget) {
        Changed(Prop::Caption);
        Changed(Prop::FontName);
        ApplyCommon();
    }
    void Changed(Prop p) override {
        if (!buttonWidget_) return;
        switch (p) {
        case Prop::Caption:
            buttonWidget_->setText(PlainCaption(button_.Caption()));
            break;
        default:
            ControlPeerBase::Changed(p); // Default and Cancel are stored only
        }
    }

protected:
    // Buttons take no focus from a click; only full keyboard navigation reaches them.
    Qt::FocusPolicy FocusPolicyFor(bool tabStop) const override {
        return tabStop ? Qt::TabFocus : Qt::NoFocus;
    }

private:
    void ApplyFont() override { buttonWidget_->setFont(FontOf(button_)); }

    PushButton& button_;
    QPointer<Button> buttonWidget_;
};

class LabelWidget final : public QLabel, public PeerLink {
public:
    explicit LabelWidget(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::NoTextInteraction);
    }
};

// MultiLine and Selectable are stored only: every label of the program is one line of text
// that takes no focus.
class LabelPeer final : public ControlPeerBase {
public:
    LabelPeer(Label& label, LabelWidget* widget)
        : ControlPeerBase(label, widget, *widget), label_(label), labelWidget_(widget) {
        for (Prop p : {Prop::Text, Prop::FontName, Prop::TextColor, Prop::TextAlignment})
            Changed(p);
        ApplyCommon();
    }
    void Changed(Prop p) override {
        if (!labelWidget_) return;
        switch (p) {
        case Prop::Text:
            labelWidget_->setText(ToDisplayText(label_.Text()));
            ApplyFont();
            break;
        case Prop::Width:
            ControlPeerBase::Changed(p);
            ApplyFont();
            break;
        case Prop::TextColor: {
            QPalette palette = labelWidget_->palette();
            palette.setColor(QPalette::WindowText, ToQColor(label_.TextColor()));
            labelWidget_->setPalette(palette);
            break;
        }
        case Prop::TextAlignment:
            labelWidget_->setAlignment(HorizontalAlignment(label_.TextAlignment()) | Qt::AlignTop);
            break;
        default:
            ControlPeerBase::Changed(p);
        }
    }

protected:
    Qt::FocusPolicy FocusPolicyFor(bool) const override { return Qt::NoFocus; }

private:
    // Layouts are drawn for the home platform's narrower interface face: a one-line label a
    // few pixels too narrow for its text here gets its letters drawn slightly closer together,
    // rather than losing its last characters.
    void ApplyFont() override {
        QFont font = FontOf(label_);
        const QString text = labelWidget_->text();
        if (text.size() > 1) {
            const qreal excess =
                QFontMetricsF(font).horizontalAdvance(text) - labelWidget_->contentsRect().width();
            const qreal perGap = excess / qreal(text.size() - 1);
            constexpr qreal MostTightening = 0.5; // pixels between two letters
            if (excess > 0 && perGap <= MostTightening)
                font.setLetterSpacing(QFont::AbsoluteSpacing, -perGap);
        }
        labelWidget_->setFont(font);
    }

    Label& label_;
    QPointer<LabelWidget> labelWidget_;
};

class CanvasWidget final : public QWidget, public PeerLink {
public:
    explicit CanvasWidget(QWidget* parent) : QWidget(parent) {}

protected:
    // The backdrop at its natural size from the top left; what lies outside is cut off.
    void paintEvent(QPaintEvent*) override {
        auto canvas = std::dynamic_pointer_cast<Canvas>(control.lock());
        const auto* picture =
            canvas ? dynamic_cast<const QtPicture*>(canvas->Backdrop().get()) : nullptr;
        if (!picture) return;
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), picture->Image());
    }

    // A canvas without a MouseDown handler lets the click through to what lies below it.
    void mousePressEvent(QMouseEvent* e) override {
        Ref<RectControl> canvas = peer ? control.lock() : nullptr;
        if (!canvas || !canvas->Binding(ControlEvent::MouseDown)) {
            e->ignore();
            return;
        }
        e->accept();
        FlushPendingTexts();
        const QPoint at = e->position().toPoint();
        RunHandler([&] { canvas->RaiseMouseDown(at.x(), at.y()); });
    }
};

// AllowFocus is stored only: no canvas of the program takes the focus.
class CanvasPeer final : public ControlPeerBase {
public:
    CanvasPeer(Canvas& canvas, CanvasWidget* widget) : ControlPeerBase(canvas, widget, *widget) {
        ApplyCommon();
    }
    void Changed(Prop p) override {
        if (!widget_) return;
        if (p == Prop::Backdrop)
            widget_->update();
        else
            ControlPeerBase::Changed(p);
    }

protected:
    Qt::FocusPolicy FocusPolicyFor(bool) const override { return Qt::NoFocus; }
};

} // namespace

void FlushPendingTexts() {
    gFlushQueued = false;
    std::vector<TextPeer*> pending;
    pending.swap(gPendingTexts);
    for (TextPeer* p : pending) p->Flush();
}

std::unique_ptr<Peer> MakeControlPeer(RectControl& control) {
    Ref<Window> window = control.OwnerWindow();
    QWidget* parent = window ? ContentOf(*window) : nullptr;
    if (auto* f = dynamic_cast<TextField*>(&control))
        return std::make_unique<TextFieldPeer>(*f, new LineEdit(parent));
    if (auto* a = dynamic_cast<TextArea*>(&control))
        return std::make_unique<TextAreaPeer>(*a, new TextAreaWidget(parent));
    if (auto* b = dynamic_cast<PushButton*>(&control))
        return std::make_unique<PushButtonPeer>(*b, new Button(parent));
    if (auto* l = dynamic_cast<Label*>(&control))
        return std::make_unique<LabelPeer>(*l, new LabelWidget(parent));
    if (auto* c = dynamic_cast<Canvas*>(&control))
        return std::make_unique<CanvasPeer>(*c, new CanvasWidget(parent));
    return nullptr; // the program places no other control
}

} // namespace qtui
