// Writes the record fuzzer's starting corpus and dictionary:
//   record_fuzz_seeds <corpus-dir> <dict-file>
// The corpus holds records as the writer makes them, one of each class; the dictionary every
// property name with its separator, taken from the lists the classes' property tables are built
// from.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "../Fixtures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <corpus-dir> <dict-file>\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::pair<const char*, const Record&> seeds[] = {
        {"textfield", fixtures::NvariablesRecord()},  {"textarea", fixtures::TextAreaRecord()},
        {"pushbutton", fixtures::PushButtonRecord()}, {"label", fixtures::LabelRecord()},
        {"canvas", fixtures::CanvasRecord()},         {"timer", fixtures::TimerRecord()},
        {"window", fixtures::WindowRecord()},
    };
    for (const auto& [name, record] : seeds) {
        std::ofstream out(dir + "/seed-" + name, std::ios::binary);
        out << std::string_view(record);
        if (!out) {
            std::cerr << "cannot write " << dir << "/seed-" << name << "\n";
            return 1;
        }
    }

    // The property lists the classes' tables are built from; the text of text controls and
    // labels is the one property a record names otherwise, "Value".
    std::set<std::string> names = {"Value"};
#define CORVESSA_NAME_OF(C, T, N, init, RecordType) names.insert(#N);
    CORVESSA_CONTROL_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_RECTCONTROL_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_TEXTEDIT_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_TEXTFIELD_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_TEXTAREA_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_PUSHBUTTON_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_LABEL_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_CANVAS_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_TIMER_PROPERTIES(CORVESSA_NAME_OF, _)
    CORVESSA_WINDOW_PROPERTIES(CORVESSA_NAME_OF, _)
#undef CORVESSA_NAME_OF
    std::ofstream dict(argv[2]);
    for (const std::string& name : names) dict << '"' << name << " \"\n";
    dict << "\"\\x00\\x00\\x00\\x80\\xff\\xff\\xff\\xff\"\n"; // Index -2147483648
    if (!dict) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
