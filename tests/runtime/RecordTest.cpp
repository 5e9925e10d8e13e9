/*
 * Tests the reader that sets an object's properties from a design-time record, and the record
 * bytes the fixtures hold. A record is a run of entries, each a property name, one space and a
 * value whose width follows the property's type. Apply hands such bytes to _SetProperties from an
 * exact-size heap copy, and EntriesApplied counts the properties set through a counting peer. The
 * tests build records with the fixture helpers (Int, Bool, Str and the rest) and read values back.
 * They also check each fixture's byte and entry counts, and that malformed bytes throw
 * UnsupportedFormatException naming the property and the entry's byte offset.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"

namespace {

using namespace std::literals;
using fixtures::TestWnd;

// Reads `bytes` from a buffer of exactly their size, so that a read past the end is caught by
// the address sanitizer.
void Apply(Object& object, std::string_view bytes) {
    // The copy lives in a heap block that ends at the last byte, unlike a std::string, whose
    // storage has a terminating zero after it that a one-byte overread would hit unnoticed.
    const std::vector<char> exact(bytes.begin(), bytes.end());
    _SetProperties(object, std::string_view(exact.data(), exact.size()));
}

// Applies `bytes` as Apply does and gives back how many properties they set: one per entry, as
// every set tells the object's peer once.
std::size_t EntriesApplied(UIObject& object, std::string_view bytes) {
    // Counter keeps only a reference to the caller's count, so the total stays in `sets` once the
    // peer is detached.
    struct Counter : Peer {
        explicit Counter(std::size_t& sets) : sets(sets) {}
        void Changed(Prop) override { ++sets; }
        std::size_t& sets;
    };
    std::size_t sets = 0;
    object.SetPeer(std::make_unique<Counter>(sets));
    Apply(object, bytes);
    // Detached before returning because the Counter refers to the local `sets`, which ends with
    // this call; the object must not keep a peer pointing at it.
    object.SetPeer(nullptr);
    return sets;
}

// Gives v's four bytes low byte first, the layout the records use for a String's count: Le32(10)
// gives the same four bytes as the count before "Nvariables" in the writer test.
std::string Le32(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

template <class T>
Ref<Object> Make() {
    // A plain function template, so that Make<T> converts to the Ref<Object>(*)() pointers the
    // case tables hold.
    return RuntimeNewObject(T::Class());
}

TEST(RecordReaderTest, StoresEveryDeclaredTypeWithItsWidth) {
    // Each record puts the type under test before another entry, so a wrong width shows twice.
    struct Case {
        const char* name;
        Ref<Object> (*make)();
        Record record;
        std::function<void(Object&)> check;
    };
    // An Int of 1 << 40 does not fit in 32 bits, so it reads back only if the whole eight-byte
    // value is taken, and the Password entry after it lands right only if that width is right.
    const Case cases[] = {
        {"Integer",
         Make<TextField>,
         {Int("Left", -7), Int("MaximumCharactersAllowed", std::int64_t{1} << 40),
          Bool("Password", true)},
         [](Object& o) {
             auto& f = static_cast<TextField&>(o);
             EXPECT_EQ(f.Left(), -7);
             EXPECT_EQ(f.MaximumCharactersAllowed(), std::int64_t{1} << 40);
             EXPECT_TRUE(f.Password());
         }},
        {"Integer and enumeration of a timer",
         Make<Timer>,
         {Int("Period", 4000), Enum("RunMode", 1)},
         [](Object& o) {
             auto& t = static_cast<Timer&>(o);
             EXPECT_EQ(t.Period(), 4000);
             EXPECT_EQ(t.RunMode(), Timer::RunModes::Single);
         }},
        {"enumeration",
         Make<Label>,
         {Enum("TextAlignment", 2), Bool("Selectable", true)},
         [](Object& o) {
             auto& l = static_cast<Label&>(o);
             EXPECT_EQ(l.TextAlignment(), TextAlignments::Center);
             EXPECT_TRUE(l.Selectable());
         }},
        {"enumerations of a window",
         Make<TestWnd>,
         {Enum("Type", 3), Enum("DefaultLocation", 2), Int("MinimumWidth", 300)},
         [](Object& o) {
             auto& w = static_cast<Window&>(o);
             EXPECT_EQ(w.Type(), Window::Types::PlainBox);
             EXPECT_EQ(w.DefaultLocation(), Window::Locations::ParentWindow);
             EXPECT_EQ(w.MinimumWidth(), 300);
         }},
        {"FontUnits",
         Make<PushButton>,
         {Unit("FontUnit", 2), Bool("Default", true)},
         [](Object& o) {
             auto& b = static_cast<PushButton&>(o);
             EXPECT_EQ(b.FontUnit(), FontUnits::Point);
             EXPECT_TRUE(b.Default());
         }},
        {"Boolean",
         Make<Canvas>,
         {Bool("DoubleBuffer", true), Bool("Visible", false), Int("Width", 53)},
         [](Object& o) {
             auto& c = static_cast<Canvas&>(o);
             EXPECT_TRUE(c.DoubleBuffer());
             EXPECT_FALSE(c.Visible());
             EXPECT_EQ(c.Width(), 53);
         }},
        {"Single",
         Make<Label>,
         {Single("FontSize", 10.5f), Str("Value", "x")},
         [](Object& o) {
             // The "Value" entry sets what Text() returns.
             auto& l = static_cast<Label&>(o);
             // 10.5, like 1.25 and -0.5 below, is exact in binary, so comparing for equality is
             // sound.
             EXPECT_EQ(l.FontSize(), 10.5f);
             EXPECT_EQ(l.Text(), "x");
         }},
        {"Double",
         Make<TextArea>,
         {Dbl("LineHeight", 1.25), Dbl("LineSpacing", -0.5), Bool("ReadOnly", true)},
         [](Object& o) {
             auto& a = static_cast<TextArea&>(o);
             EXPECT_EQ(a.LineHeight(), 1.25);
             EXPECT_EQ(a.LineSpacing(), -0.5);
             EXPECT_TRUE(a.ReadOnly());
         }},
        {"Color",
         Make<TextField>,
         {Colour("BackgroundColor", 0x06, 0x57, 0x00, 0x7f), Colour("TextColor", 1, 2, 3),
          Bool("Bold", true)},
         [](Object& o) {
             auto& f = static_cast<TextField&>(o);
             EXPECT_EQ(f.BackgroundColor(), (Color{0x06, 0x57, 0x00, 0x7f}));
             // Colour given three components leaves the fourth at 0.
             EXPECT_EQ(f.TextColor(), (Color{1, 2, 3, 0}));
             EXPECT_TRUE(f.Bold());
         }},
        {"Color of a window",
         Make<TestWnd>,
         {Colour("BackgroundColor", 0x00, 0x3c, 0x02), Bool("HasBackgroundColor", true)},
         [](Object& o) {
             auto& w = static_cast<Window&>(o);
             EXPECT_EQ(w.BackgroundColor(), (Color{0x00, 0x3c, 0x02, 0}));
             EXPECT_TRUE(w.HasBackgroundColor());
         }},
        {"String",
         Make<PushButton>,
         {Str("Caption", "Calculate"), Str("Tooltip", "press"), Int("Top", 285)},
         [](Object& o) {
             auto& b = static_cast<PushButton&>(o);
             EXPECT_EQ(b.Caption(), "Calculate");
             EXPECT_EQ(b.Tooltip(), "press");
             EXPECT_EQ(b.Top(), 285);
         }},
        // The count is of bytes: the en dash takes three.
        {"String of several-byte characters",
         Make<TextArea>,
         {Str("Value", "p \u2013 values\r"), Str("InitialParent", "Canvas1")},
         [](Object& o) {
             auto& a = static_cast<TextArea&>(o);
             EXPECT_EQ(a.Text(), "p \u2013 values\r");
             EXPECT_EQ(a.InitialParent(), "Canvas1");
         }},
        {"String of a window",
         Make<TestWnd>,
         {Str("Title", "Corvessa"), Bool("Resizeable", false)},
         [](Object& o) {
             auto& w = static_cast<Window&>(o);
             EXPECT_EQ(w.Title(), "Corvessa");
             EXPECT_FALSE(w.Resizeable());
         }},
    };
    // SCOPED_TRACE puts the case's name in every failure below; ASSERT_NO_THROW returns from the
    // whole test, so a throwing case stops the later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Object> object = c.make();
        ASSERT_NO_THROW(Apply(*object, c.record));
        c.check(*object);
    }
}

// The record names use other capitalisations, such as "VALUE" and "wIDTH", and must still reach
// their properties.
TEST(RecordReaderTest, MatchesNamesWithoutRegardToCase) {
    auto area = RuntimeNewObject<TextArea>();
    auto label = RuntimeNewObject<Label>();
    auto window = RuntimeNewObject<TestWnd>();
    auto canvas = RuntimeNewObject<Canvas>();
    Apply(*area, Record{Bool("Multiline", false)});
    Apply(*label, Record{Bool("Multiline", true), Str("VALUE", "ok")});
    Apply(*window, Record{Int("MacProcID", 1234)});
    Apply(*canvas, Record{Int("wIDTH", 9)});
    EXPECT_FALSE(area->MultiLine());
    EXPECT_TRUE(label->MultiLine());
    EXPECT_EQ(label->Text(), "ok");
    EXPECT_EQ(window->MacProcId(), 1234);
    EXPECT_EQ(canvas->Width(), 9);
}

TEST(RecordWriterTest, WritesTheBytesOfNvariablesAndReadsThemBack) {
    // Each entry is the name, one space and the value: a String is a four-byte count then its
    // bytes, and Integers take eight bytes low byte first, so Left's 0xf1 reads back as 241 below.
    const std::string head = "Name \x0a\x00\x00\x00Nvariables"
                             "Index \x00\x00\x00\x80\xff\xff\xff\xff"
                             "Left \xf1\x00\x00\x00\x00\x00\x00\x00"
                             "Top \x76\x00\x00\x00\x00\x00\x00\x00"
                             "Width \x32\x00\x00\x00\x00\x00\x00\x00"
                             "Height \x14\x00\x00\x00\x00\x00\x00\x00"
                             "LockLeft \x01"s;
    // 97 = "Name " 5 + count 4 + "Nvariables" 10, "Index " 6 + 8, "Left " 5 + 8, "Top " 4 + 8,
    // "Width " 6 + 8, "Height " 7 + 8 and "LockLeft " 9 + 1.
    ASSERT_EQ(head.size(), 97u);
    const std::string_view bytes = fixtures::NvariablesRecord();
    ASSERT_EQ(bytes.size(), 574u);
    EXPECT_EQ(bytes.substr(0, 97), head);
    // These entries are looked for anywhere in the record, not at fixed offsets; the FontSize
    // bytes are the float 12 read back below, and the Color's fourth byte is the 0 alpha checked
    // there.
    for (std::string_view entry :
         {"BackgroundColor \xff\xff\xff\x00"sv, "FontName \x06\x00\x00\x00System"sv,
          "FontSize \x00\x00\x40\x41"sv, "FontUnit \x00"sv}) {
        SCOPED_TRACE(entry.substr(0, entry.find(' ')));
        EXPECT_NE(bytes.find(entry), std::string_view::npos);
    }
    // The final entry is an empty String: a zero count with no bytes after it.
    EXPECT_TRUE(bytes.ends_with("InitialParent \x00\x00\x00\x00"sv));

    auto field = RuntimeNewObject<TextField>();
    // 41 sets, one per entry, matches the entry count the next test gives this record.
    EXPECT_EQ(EntriesApplied(*field, bytes), 41u);
    EXPECT_EQ(field->Name(), "Nvariables");
    EXPECT_EQ(field->Index(), -2147483648LL);
    EXPECT_EQ(field->Left(), 241);
    EXPECT_EQ(field->Top(), 118);
    EXPECT_EQ(field->Width(), 50);
    EXPECT_EQ(field->Height(), 20);
    EXPECT_TRUE(field->LockLeft() && field->LockTop() && field->LockRight() && field->LockBottom());
    EXPECT_EQ(field->BackgroundColor(), (Color{0xff, 0xff, 0xff, 0}));
    EXPECT_EQ(field->FontName(), "System");
    EXPECT_EQ(field->FontSize(), 12.0f);
    EXPECT_EQ(field->FontUnit(), FontUnits::Default);
    EXPECT_EQ(field->TextAlignment(), TextAlignments::Left);
    EXPECT_EQ(field->MaximumCharactersAllowed(), 3);
    EXPECT_EQ(field->ValidationMask(), "###");
    EXPECT_TRUE(field->Transparent());
    EXPECT_EQ(field->Text(), "");
}

// Each fixture record is checked against its byte size and the number of properties it sets on a
// new object of its class.
TEST(RecordWriterTest, TheProgramsRecordsHaveTheirSizesAndReadIntoTheirClasses) {
    struct Case {
        const char* name;
        const Record& record;
        std::size_t entries, bytes;
        Ref<Object> (*make)();
    };
    const Case cases[] = {
        {"Nvariables", fixtures::NvariablesRecord(), 41, 574, Make<TextField>},
        {"InputFld1", fixtures::TextAreaRecord(), 46, 680, Make<TextArea>},
        {"CalculateBtn", fixtures::PushButtonRecord(), 29, 389, Make<PushButton>},
        {"StaticText1", fixtures::LabelRecord(), 32, 451, Make<Label>},
        {"Canvas4", fixtures::CanvasRecord(), 24, 322, Make<Canvas>},
        {"Timer1", fixtures::TimerRecord(), 2, 31, Make<Timer>},
        {"the window", fixtures::WindowRecord(), 22, 375, Make<TestWnd>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string_view(c.record).size(), c.bytes);
        // EntriesApplied needs a UIObject, for its SetPeer.
        Ref<UIObject> object = RuntimeCheckCast<UIObject>(c.make());
        std::size_t entries = 0;
        // Assigning inside EXPECT_NO_THROW leaves entries at 0 when reading throws, so the count
        // check fails as well.
        EXPECT_NO_THROW(entries = EntriesApplied(*object, c.record));
        EXPECT_EQ(entries, c.entries);
    }
}

TEST(RecordReaderTest, TransparentTwiceLeavesTheCanvasTransparent) {
    auto canvas = RuntimeNewObject<Canvas>();
    ASSERT_FALSE(canvas->Transparent());
    // A non-empty InitialParent first, so that the record's InitialParent entry is seen to
    // overwrite it.
    canvas->InitialParent("before");
    Apply(*canvas, fixtures::CanvasRecord());
    EXPECT_TRUE(canvas->Transparent());
    EXPECT_FALSE(canvas->DoubleBuffer());
    EXPECT_EQ(canvas->InitialParent(), ""); // the entry after the second one is read too
}

TEST(RecordReaderTest, ARecordMayEndWithAnEmptyString) {
    // An empty String writes only its four zero count bytes, so the record's last byte belongs to
    // the count and the reader must finish there with nothing left to read.
    const Record record{Int("Left", 5), Str("InitialParent", "")};
    EXPECT_TRUE(std::string_view(record).ends_with("InitialParent \x00\x00\x00\x00"sv));
    auto label = RuntimeNewObject<Label>();
    // The non-empty value shows the empty entry is applied rather than skipped.
    label->InitialParent("Canvas1");
    Apply(*label, record);
    EXPECT_EQ(label->Left(), 5);
    EXPECT_EQ(label->InitialParent(), "");

    Apply(*label, Record{}); // an empty record sets nothing
    // Left is still 5: an empty record leaves earlier values in place.
    EXPECT_EQ(label->Left(), 5);
}

TEST(RecordReaderTest, RefusesMalformedRecordsNamingThePropertyAndOffset) {
    // 13 = "Left" 4 + space 1 + an eight-byte value; the cases that start with it expect offset 13
    // because the offset named is where the bad entry starts, not where inside it the fault lies.
    const std::string left1(Record{Int("Left", 1)}); // 13 bytes
    struct Case {
        const char* name;
        Ref<Object> (*make)();
        std::string bytes;
        const char* property; // as the message quotes it; "" for none
        std::size_t offset;
    };
    // Cut-off values are one byte short of their width: 7 of an Integer's or Double's 8, 3 of a
    // Single's or Color's 4, 2 of a String count's 4, none of a Boolean's or font unit's 1; the
    // String cases refuse a count beyond the remaining bytes and text that is not well-formed
    // UTF-8 within its count.
    const Case cases[] = {
        {"an unknown name", Make<TextField>, left1 + std::string(Record{Int("Colour", 3)}),
         "Colour", 13},
        {"a name of another class", Make<Label>, std::string(Record{Str("Caption", "x")}),
         "Caption", 0},
        {"a name with no separator", Make<Canvas>, left1 + "Width", "Width", 13},
        {"an empty name", Make<Canvas>, " \x01"s, "", 0},
        {"an Integer cut off", Make<TextField>, left1 + "Top " + std::string(7, '\0'), "Top", 13},
        {"a Boolean cut off", Make<Canvas>, left1 + "Visible ", "Visible", 13},
        {"a Boolean that is neither 0 nor 1", Make<Canvas>, left1 + "Enabled \x02", "Enabled", 13},
        {"a font unit cut off", Make<Label>, "FontUnit ", "FontUnit", 0},
        {"a Single cut off", Make<PushButton>, "FontSize \x00\x00\x40"s, "FontSize", 0},
        {"a Double cut off", Make<TextArea>, "LineSpacing " + std::string(7, '\0'), "LineSpacing",
         0},
        {"a Color cut off", Make<TestWnd>, "BackgroundColor \xff\xff\xff", "BackgroundColor", 0},
        {"a String count cut off", Make<PushButton>, "Caption \x05\x00"s, "Caption", 0},
        {"a String count past the end", Make<PushButton>, left1 + "Caption " + Le32(10) + "Clear",
         "Caption", 13},
        {"a String count of 4 GiB", Make<TestWnd>, "Title " + Le32(0xffffffff) + "x", "Title", 0},
        {"a String that is not UTF-8", Make<TestWnd>, "Title " + Le32(2) + "\xc3\x28", "Title", 0},
        {"an overlong UTF-8 form", Make<Label>, "Value " + Le32(2) + "\xc0\xaf", "Value", 0},
        {"a UTF-16 surrogate in UTF-8", Make<TextArea>, "Value " + Le32(3) + "\xed\xa0\x80",
         "Value", 0},
        {"a character cut by the String's count", Make<TextField>,
         "Value " + Le32(2) + "\xe2\x80\x93" + "Left " + std::string(8, '\0'), "Value", 0},
        {"a code point above U+10FFFF", Make<Label>, "Value " + Le32(4) + "\xf4\x90\x80\x80",
         "Value", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Object> object = c.make();
        // Any exception other than UnsupportedFormatException leaves this loop and fails the test.
        try {
            Apply(*object, c.bytes);
            ADD_FAILURE() << "the record was read";
        } catch (const UnsupportedFormatException& e) {
            const std::string message = e.what();
            // An empty property, as for the empty name, skips the name check and tests only the
            // offset.
            if (*c.property) {
                EXPECT_NE(message.find("\""s + c.property + "\""), std::string::npos) << message;
            }
            // The message must end with the offset, so any text after it fails the case.
            EXPECT_TRUE(message.ends_with("at byte offset " + std::to_string(c.offset))) << message;
        }
    }
}

} // namespace
