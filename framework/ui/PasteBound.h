#pragma once
// How much of a paste or drop a text area takes: a pure function of the arriving text and the
// text the area keeps beside it, so that its cases can be listed without a clipboard or a widget.

#include <QString>
#include <QStringView>
#include <optional>
#include <string>

namespace qtui {

// Qt lays out every line of a text area as soon as it arrives, at about half a kilobyte and a
// dozen microseconds a line, and shapes every character, at up to a few microseconds each where
// a mix of scripts calls on fallback fonts; and it lays a line out whole again at every key and
// every blink of the cursor in it. A pasted column of millions of values, a megabyte of junk or
// one line of a hundred thousand accents or ideographs would hold the program for seconds, at
// every key. A paste or drop leaves an area at most these many lines and characters (code
// points), which lay out within a second whatever they hold (ideographs, the slowest, take up to
// 10 microseconds each the first time), and every line it makes or lengthens at most this long,
// which a key lays out again in a few milliseconds. That is still a column of 10000 values of
// four decimals with CR LF line ends, far more than the 999 values a calculation reads, and far
// longer lines than a value or a report row.
inline constexpr qsizetype PasteLineLimit = 10000;
inline constexpr qsizetype PasteLengthLimit = 70000;
inline constexpr qsizetype PasteLineLengthLimit = 1000;

// The characters of `text` as a reader counts them: code points, a surrogate pair one.
qsizetype Characters(QStringView text);

enum class Arrival { Pasted, Dropped };

struct BoundedPaste {
    QString text;                       // what the area takes
    std::optional<std::string> message; // what was kept and why, when something was cut
};

// `text`, to be inserted between what the area keeps `before` and `after` it, cut so that the
// area holds no more than the bounds above: after its last whole line that fits or, when not
// even its first line fits the length bounds, its beginning. The area's own text joined to the
// first and last arriving lines counts toward their length. Nothing is cut without a message.
BoundedPaste BoundPaste(QString text, QStringView before, QStringView after,
                        Arrival how = Arrival::Pasted);

} // namespace qtui
