// The Qt toolkit: which peer each runtime class gets, and the conversions all peers share.

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/Peers.h"
#include "ui/QtBridge.h"

// The first class that matches chooses the peer, so the order of these tests decides for an object
// that is more than one of them; an object of none of these classes gets no peer (nullptr).
std::unique_ptr<Peer> QtToolkit::CreatePeer(Object& object) {
    using namespace qtui;
    if (auto* w = dynamic_cast<Window*>(&object)) return MakeWindowPeer(*w);
    if (auto* t = dynamic_cast<Timer*>(&object)) return MakeTimerPeer(*t);
    if (auto* c = dynamic_cast<RectControl*>(&object)) return MakeControlPeer(*c);
    if (auto* m = dynamic_cast<MenuItem*>(&object)) return MakeMenuItemPeer(*m);
    if (auto* a = dynamic_cast<Application*>(&object)) return MakeApplicationPeer(*a);
    return nullptr;
}

namespace qtui {

namespace {

// An empty name, or "System" or "SmallSystem" in any letter case, keeps the application font's
// family.
bool IsSystemFontName(const QString& family) {
    return family.isEmpty() || family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
           family.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0;
}

// Names a design may give for a monospaced face; what stands behind them must be monospaced,
// since reports are laid out in columns.
bool IsMonospacedName(const QString& family) {
    static const char* const names[] = {"Courier",  "Courier New",    "Monaco",     "Menlo",
                                        "Consolas", "Lucida Console", "Andale Mono"};
    for (const char* n : names)
        if (family.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    // Any family that contains "mono" in any case also counts, for example "DejaVu Sans Mono".
    return family.contains(QLatin1String("mono"), Qt::CaseInsensitive);
}

} // namespace

Toolkit& RealToolkit() {
    // Built on the first call; every caller shares this one toolkit.
    static QtToolkit toolkit;
    return toolkit;
}

QWidget* WidgetOf(const UIObject& object) {
    auto* peer = dynamic_cast<WidgetPeer*>(object.GetPeer());
    return peer ? peer->Widget() : nullptr;
}

// Starts from the application font, so whatever the design leaves unset keeps the application's
// values.
QFont ResolveFont(const std::string& name, float size, FontUnits unit, bool bold, bool italic,
                  bool underline, FontMedium medium) {
    QFont font = QApplication::font();
    const QString family = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (!IsSystemFontName(family)) {
        font.setFamilies({family});
        if (IsMonospacedName(family)) {
            font.setStyleHint(QFont::TypeWriter);
            font.setFixedPitch(true);
            // If the named face is not fixed-pitch on this system, the system's fixed font
            // replaces it. Its family list may be empty, so its single family stands in for the
            // list.
            if (!QFontInfo(font).fixedPitch()) {
                const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
                font.setFamilies(fixed.families().isEmpty() ? QStringList{fixed.family()}
                                                            : fixed.families());
            }
        }
    }
    // A size of 0 or less keeps the application font's size.
    if (size > 0) {
        double points = size; // a pixel of the design is one of its points
        if (unit == FontUnits::Inch) points = size * 72.0;
        // For example, 0.25 inch gives 18 points, and 10 mm gives about 28.35 points.
        if (unit == FontUnits::Millimeter) points = size * 72.0 / 25.4;
        if (medium == FontMedium::Paper)
            font.setPointSizeF(points);
        else
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(points))));
    }
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// Only red, green and blue are carried, so the colour is always opaque.
QColor ToQColor(const Color& color) { return QColor(color.red, color.green, color.blue); }

QString ToDisplayText(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // CR LF must be replaced before a lone CR, or each CR LF would become two line ends.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

int DisplayPosition(std::string_view text, std::int64_t character) {
    // Counts characters as the runtime does (a malformed byte is one) and positions as
    // ToDisplayText shows them (UTF-16 units; CR LF is one line end).
    int position = 0;
    // A character beyond the end of the text stops the count at the end.
    for (std::int64_t index = 0; !text.empty() && index < character; ++index) {
        const Utf8Char c = DecodeFirst(text);
        // The test runs before the prefix is removed, so the CR of a CR LF adds nothing and its LF
        // adds one. For "a\r\nb" and character 3, 'a' adds 1, CR adds 0 and LF adds 1, giving 2,
        // where "b" stands in "a\nb". A code point above U+FFFF adds 2.
        if (!text.starts_with("\r\n")) position += c.code > 0xFFFF ? 2 : 1;
        text.remove_prefix(c.length);
    }
    return position;
}

QTextCursor TextRange(QTextDocument& document, std::string_view text, std::int64_t start,
                      std::int64_t length) {
    // characterCount includes the document's final paragraph separator, so the last cursor
    // position is one less. Clamping keeps any out-of-range start or length inside the document,
    // and an empty document gives 0.
    const int last = std::max(0, document.characterCount() - 1);
    QTextCursor range(&document);
    range.setPosition(std::clamp(DisplayPosition(text, start), 0, last));
    range.setPosition(std::clamp(DisplayPosition(text, start + length), 0, last),
                      QTextCursor::KeepAnchor);
    return range;
}

void ApplyBoldRuns(QTextDocument& document, const TextArea& area) {
    // Bold runs are ignored unless the area allows styled text. Merging adds the weight and keeps
    // every other format already on the range.
    if (!area.AllowStyledText()) return;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const TextArea::StyleRun& run : area.BoldRuns())
        TextRange(document, area.Text(), run.start, run.length).mergeCharFormat(bold);
}

std::optional<std::string> ClassicKeyText(const QKeyEvent& event) {
    // A modifier alone, or a key Qt does not know, is no character.
    static constexpr int NoCharacter[] = {Qt::Key_Shift,   Qt::Key_Control,
                                          Qt::Key_Meta,    Qt::Key_Alt,
                                          Qt::Key_AltGr,   Qt::Key_CapsLock,
                                          Qt::Key_NumLock, Qt::Key_ScrollLock,
                                          Qt::Key_Super_L, Qt::Key_Super_R,
                                          Qt::Key_Hyper_L, Qt::Key_Hyper_R,
                                          Qt::Key_unknown, 0};
    // The named keys' characters in the classic convention.
    static constexpr std::pair<int, char> Named[] = {
        {Qt::Key_Return, '\r'},   {Qt::Key_Enter, '\r'},     {Qt::Key_Tab, '\t'},
        {Qt::Key_Backtab, '\t'},  {Qt::Key_Backspace, '\b'}, {Qt::Key_Delete, '\x7f'},
        {Qt::Key_Escape, '\x1b'}, {Qt::Key_Left, '\x1c'},    {Qt::Key_Right, '\x1d'},
        {Qt::Key_Up, '\x1e'},     {Qt::Key_Down, '\x1f'},    {Qt::Key_Home, '\x01'},
        {Qt::Key_End, '\x04'},    {Qt::Key_PageUp, '\x0b'},  {Qt::Key_PageDown, '\x0c'}};
    // Named keys are looked up before the event's text, so an arrow key still gives its classic
    // character although Qt reports no text for it.
    if (std::ranges::find(NoCharacter, event.key()) != std::end(NoCharacter)) return std::nullopt;
    // The command key's combinations are commands (menu shortcuts, copy and paste), not typing.
    if (event.modifiers() & Qt::ControlModifier) return std::nullopt;
    for (const auto& [key, character] : Named)
        if (event.key() == key) return std::string(1, character);
    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    // The first code point is taken whole, even when it is a surrogate pair.
    const char32_t first = text.toUcs4().value(0);
    if (first < 32 || first == 127) return std::nullopt; // a control character of no named key
    return text.toStdString();
}

QString PlainCaption(std::string_view caption) {
    QString s = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    // Qt reads '&' in a caption as a mnemonic marker, so each one is doubled to show a literal
    // ampersand: "Save & Quit" becomes "Save && Quit".
    s.replace(QLatin1Char('&'), QLatin1String("&&"));
    return s;
}

} // namespace qtui
