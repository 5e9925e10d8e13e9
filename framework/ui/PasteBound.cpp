#include "ui/PasteBound.h"

#include <algorithm>

#include "runtime/Text.h"

namespace qtui {
namespace {

// Where a text area's layout ends a line: a line break (CR LF is one end), and the frame marks,
// which a plain-text insert makes paragraph ends.
bool IsLineEnd(QChar c) {
    return IsLineBreak(c.unicode()) || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Whether a character begins at `i`: anything but the second half of a surrogate pair. A reader
// counts characters, not the UTF-16 units of the text.
bool Begins(QStringView text, qsizetype i) {
    return !(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate());
}

// Where the first `count` characters of `text` end.
qsizetype EndOfCharacters(QStringView text, qsizetype count) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (Begins(text, i) && count-- == 0) return i;
    return text.size();
}

// Calls `f(at, next)` for each line end of `text`: where it begins, and just after it.
template <class F>
void ForEachLineEnd(QStringView text, F f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsLineEnd(text[i])) continue;
        const qsizetype at = i;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        f(at, i + 1);
    }
}

// What the area keeps on one side of the paste: its line ends, whether a line that no line end
// closes follows the last one, its characters, and those on the line the paste joins (the last
// line before it, the first after it).
struct Side {
    qsizetype ends = 0;
    bool open = false;
    qsizetype characters = 0;
    qsizetype joined = 0;
};

Side Measure(QStringView text, bool before) {
    Side side;
    qsizetype first = text.size(), last = 0; // the first line end, and just after the last
    ForEachLineEnd(text, [&](qsizetype at, qsizetype next) {
        if (++side.ends == 1) first = at;
        last = next;
    });
    side.open = !text.isEmpty() && !IsLineEnd(text.back());
    side.characters = Characters(text);
    side.joined = Characters(before ? text.sliced(last) : text.first(first));
    return side;
}

std::string Number(qsizetype n) { return std::to_string(static_cast<long long>(n)); }

} // namespace

qsizetype Characters(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) count += Begins(text, i);
    return count;
}

BoundedPaste BoundPaste(QString text, QStringView before, QStringView after, Arrival how) {
    if (text.isEmpty()) return {std::move(text), std::nullopt};
    const Side held = Measure(before, true), following = Measure(after, false);
    const qsizetype lengthRoom = PasteLengthLimit - held.characters - following.characters;
    // The area's lines when the paste keeps `ends` line ends and ends open or closed.
    const auto areaLines = [&](qsizetype ends, bool open) {
        return held.ends + following.ends + ends + (after.isEmpty() ? open : following.open);
    };
    // Whether an arriving line of `characters` fits with the area's text it joins, as the first
    // and as the last line of the paste. An empty one makes no line longer than it was.
    const auto lineFits = [&](qsizetype characters, bool first, bool last) {
        return characters == 0 ||
               (first ? held.joined : 0) + characters + (last ? following.joined : 0) <=
                   PasteLineLengthLimit;
    };

    const qsizetype size = text.size();
    qsizetype ends = 0, characters = 0, lineStart = 0; // characters so far, and at the line's start
    qsizetype firstLine = -1, afterFirst = 0; // the first line's characters, and with its end
    qsizetype keep = 0, keptLines = 0;        // the last line end within the bounds
    bool linesFit = true;                     // every line so far
    for (qsizetype i = 0; i < size; ++i) {
        if (!IsLineEnd(text[i])) {
            characters += Begins(text, i);
            continue;
        }
        const qsizetype line = characters - lineStart;
        if (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
            ++i;
            ++characters;
        }
        ++characters;
        linesFit = linesFit && lineFits(line, ends == 0, false);
        if (++ends == 1) {
            firstLine = line;
            afterFirst = characters;
        }
        if (linesFit && characters <= lengthRoom && areaLines(ends, false) <= PasteLineLimit) {
            keep = i + 1;
            keptLines = ends;
        }
        lineStart = characters;
    }
    const qsizetype lastLine = characters - lineStart;
    const bool open = lastLine > 0;
    if (ends == 0) firstLine = afterFirst = characters;
    if (linesFit && lineFits(lastLine, ends == 0, true) && characters <= lengthRoom &&
        areaLines(ends, open) <= PasteLineLimit)
        return {std::move(text), std::nullopt};

    const std::string verb = how == Arrival::Dropped ? " dropped " : " pasted ";
    const std::string lines = Number(ends + open) + verb + "lines";
    std::string kept = "None of the " + lines;
    if (keep > 0) {
        kept = "Only the first " + Number(keptLines) + " of the " + lines;
    } else if (areaLines(0, true) <= PasteLineLimit &&
               !(afterFirst <= lengthRoom && lineFits(firstLine, true, ends == 0))) {
        // Not even the first line fits: its beginning, where the area has room for it, on the
        // line it joins.
        const qsizetype room = std::min(
            {firstLine, lengthRoom, PasteLineLengthLimit - held.joined - following.joined});
        if (room > 0) {
            keep = EndOfCharacters(text, room);
            kept = "Only the first " + Number(room) + " of the " + Number(characters) + verb +
                   "characters";
        }
    }
    text.truncate(keep);
    return {std::move(text),
            kept + " were kept: a text area holds at most " + Number(PasteLineLimit) +
                " lines of " + Number(PasteLineLengthLimit) + " characters, and " +
                Number(PasteLengthLimit) + " characters in all, so that it stays responsive."};
}

} // namespace qtui
