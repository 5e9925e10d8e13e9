// What a text area takes of a paste or drop, beside the text it keeps: the bound as a pure
// function, case by case, without a clipboard or a widget.

#include "ui/PasteBound.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace fwtest {
namespace {

using qtui::Arrival;
using qtui::BoundPaste;

QString Repeat(const QString& piece, qsizetype count) { return piece.repeated(count); }

// `count` lines of `width` sevens, each ended by LF: width + 1 characters a line.
QString Lines(qsizetype count, qsizetype width) {
    return Repeat(QString(width, u'7') + u'\n', count);
}

const QString Emoji = QString::fromUtf8("\U0001F600");

std::string Why() {
    return " were kept: a text area holds at most 10000 lines of 1000 characters, and 70000 "
           "characters in all, so that it stays responsive.";
}

TEST(PasteBoundTest, KeepsWhatFitsAfterItsLastWholeLineOrItsFirstLinesBeginningAndSaysSo) {
    const struct {
        const char* name;
        QString text, before, after;
        QString kept;
        std::string message; // what was kept; empty when the text is kept whole, silently
        Arrival how = Arrival::Pasted;
    } cases[] = {
        {"a few values", ".04\r\n.001\n.03", "", "", ".04\r\n.001\n.03", ""},
        {"nothing, beside an area over every bound", "", Lines(10001, 1000), "", "", ""},
        {"a line of the line bound", QString(1000, u'7'), "", "", QString(1000, u'7'), ""},
        {"a line over the line bound", QString(1001, u'7'), "", "", QString(1000, u'7'),
         "Only the first 1000 of the 1001 pasted characters"},
        {"a drop over the line bound", QString(1001, u'7'), "", "", QString(1000, u'7'),
         "Only the first 1000 of the 1001 dropped characters", Arrival::Dropped},
        {"a long line and the lines after it", "1\n" + QString(1001, u'7') + "\n2\n", "", "", "1\n",
         "Only the first 1 of the 3 pasted lines"},
        {"combining accents on one line", "a" + Repeat(QChar(0x0301), 149999), "", "",
         "a" + Repeat(QChar(0x0301), 999), "Only the first 1000 of the 150000 pasted characters"},
        {"the area's text before the cursor joins the first line", QString(500, u'y'),
         QString(600, u'x'), "", QString(400, u'y'),
         "Only the first 400 of the 500 pasted characters"},
        {"the area's text after the cursor joins the last line", "1\n" + QString(500, u'y'), "",
         QString(600, u'x'), "1\n", "Only the first 1 of the 2 pasted lines"},
        {"both joined to a line without a line end", QString(500, u'y'), QString(300, u'x'),
         QString(300, u'x'), QString(400, u'y'), "Only the first 400 of the 500 pasted characters"},
        {"a line end that splits a long line", "\n", QString(900, u'x'), QString(900, u'x'), "\n",
         ""},
        {"lines before the area's own lines", Lines(3, 999), "", Lines(1, 5000), Lines(3, 999), ""},
        // The length bound counts the text on both sides of the cursor.
        {"a paste before most of the area's characters", Lines(2, 499), "", Lines(139, 499),
         Lines(1, 499), "Only the first 1 of the 2 pasted lines"},
        {"a paste after most of the area's characters", Lines(2, 499), Lines(139, 499), "",
         Lines(1, 499), "Only the first 1 of the 2 pasted lines"},
        // A full area opens no line for the beginning of a long one.
        {"a long line into a full area", QString(1001, u'7'), Lines(10000, 1), "", "",
         "None of the 1 pasted lines"},
        // The beginning of the first line stops before its line end, CR LF as much as LF.
        {"a first line whose CR LF crosses the length bound", QString(999, u'7') + "\r\n8",
         Lines(69, 999), "", QString(999, u'7'),
         "Only the first 999 of the 1002 pasted characters"},
        // A character beyond the BMP is one character, and never split.
        {"a line of emoji of the line bound", Repeat(Emoji, 1000), "", "", Repeat(Emoji, 1000), ""},
        {"a line of emoji over the line bound", Repeat(Emoji, 1001), "", "", Repeat(Emoji, 1000),
         "Only the first 1000 of the 1001 pasted characters"},
        {"an area's worth of emoji", Repeat(Repeat(Emoji, 999) + u'\n', 70), "", "",
         Repeat(Repeat(Emoji, 999) + u'\n', 70), ""},
        {"an emoji over an area's worth", Repeat(Repeat(Emoji, 999) + u'\n', 70) + Emoji, "", "",
         Repeat(Repeat(Emoji, 999) + u'\n', 70), "Only the first 70 of the 71 pasted lines"},
        {"an emoji across the line bound", QString(999, u'7') + Emoji + Emoji, "", "",
         QString(999, u'7') + Emoji, "Only the first 1000 of the 1001 pasted characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qtui::BoundedPaste bounded = BoundPaste(c.text, c.before, c.after, c.how);
        EXPECT_EQ(bounded.text.size(), c.kept.size());
        EXPECT_TRUE(bounded.text == c.kept);
        EXPECT_EQ(bounded.message,
                  c.message.empty() ? std::nullopt : std::optional(c.message + Why()));
    }
}

} // namespace
} // namespace fwtest
