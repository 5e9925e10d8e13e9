#pragma once
// What the tests of the program's windows share: finding the open windows of a class, leaving
// no window behind, the pictures of the source tree, a command's output, and the check of
// design-time records against their designed entry counts and byte lengths.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/ui/Framework.h"

namespace apptest {

// The open windows of class W (shown or hidden), oldest first.
template <class W>
std::vector<Ref<W>> OpenOf() {
    std::vector<Ref<W>> found;
    for (const Ref<Window>& w : Window::OpenWindows())
        if (w->ObjectClass().IsA(W::Class())) found.push_back(RuntimeCheckCast<W>(w));
    return found;
}

// Closes every open window as its close button would.
inline void CloseAllWindows() {
    const std::vector<Ref<Window>> open = Window::OpenWindows();  // closing changes the list
    for (const Ref<Window>& w : open) w->Close();
}

// The pictures as they stand in the source tree, wherever the test binary runs.
inline std::string SourceResources() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources").string();
}

inline std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

struct RecordCase {
    const char* name;
    const Record& record;
    std::size_t entries, bytes;
    const ClassInfo& cls;  // the class the record is applied to
};

// Each record has its designed entry count and byte length, and every name in it is one its
// class declares, read with the width of its declared type.
inline void ExpectRecords(std::initializer_list<RecordCase> cases) {
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.EntryCount(), c.entries);
        EXPECT_EQ(c.record.Bytes().size(), c.bytes);
        Ref<Object> object = RuntimeNewObject(c.cls);
        EXPECT_NO_THROW(_SetProperties(*object, c.record));
    }
}

}  // namespace apptest
