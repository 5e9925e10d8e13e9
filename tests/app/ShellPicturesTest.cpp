// The four picture accessors: one read per picture once it succeeds, a new read while reads
// fail, each picture on its own, and the files read by their exact names. A binary of its own:
// the accessors keep their pictures for the life of the process.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "shell/Pictures.h"
#include "ui/Framework.h"
#include "ui/TestSeam.h"

namespace {

namespace fs = std::filesystem;

// What the loader does with a file for now, and how often each name was asked for.
enum class Answer { Picture, Nil, Raise };
std::map<std::string, Answer, std::less<>> gAnswers;
std::map<std::string, int, std::less<>> gOpens;

// The real toolkit, but its pictures come from the script above.
class CountingToolkit : public QtToolkit {
public:
    Ref<Picture> LoadPicture(std::string_view fileName) override {
        ++gOpens[std::string(fileName)];
        const auto it = gAnswers.find(fileName);
        const Answer answer = it == gAnswers.end() ? Answer::Picture : it->second;
        if (answer == Answer::Raise)
            throw UnsupportedFormatException("cannot read " + std::string(fileName));
        return answer == Answer::Nil ? nullptr : std::make_shared<Picture>();
    }
};

TEST(Pictures, ReadOncePerPictureRetryWhileReadsFailAndStayIndependent) {
    enum class Expect { New, Same, Nil, Raises };
    struct Step {
        const char* what;
        Ref<Picture> (*accessor)();
        const char* file;
        Answer answer;
        Expect expect;
        int opensAfter;
    };
    const Step script[] = {
        {"HiTitle yields nothing", &HiTitle, "HiTitle.png", Answer::Nil, Expect::Nil, 1},
        {"HiTitle tries again", &HiTitle, "HiTitle.png", Answer::Nil, Expect::Nil, 2},
        {"logo1 unaffected", &logo1, "logo.png", Answer::Picture, Expect::New, 1},
        {"Neon1 by its exact name", &Neon1, "Neon?.png", Answer::Picture, Expect::New, 1},
        {"TitleSmall raises", &TitleSmall, "TitleSmall.png", Answer::Raise, Expect::Raises, 1},
        {"TitleSmall tries again", &TitleSmall, "TitleSmall.png", Answer::Picture, Expect::New, 2},
        {"HiTitle succeeds at last", &HiTitle, "HiTitle.png", Answer::Picture, Expect::New, 3},
        // Loaded pictures are kept, whatever the file would now give.
        {"HiTitle kept", &HiTitle, "HiTitle.png", Answer::Nil, Expect::Same, 3},
        {"logo1 kept", &logo1, "logo.png", Answer::Raise, Expect::Same, 1},
        {"Neon1 kept", &Neon1, "Neon?.png", Answer::Nil, Expect::Same, 1},
        {"TitleSmall kept", &TitleSmall, "TitleSmall.png", Answer::Raise, Expect::Same, 2},
    };

    CountingToolkit counting;
    Toolkit* const previous = GetToolkit();
    SetToolkit(&counting);
    std::map<std::string, Ref<Picture>> loaded;
    for (const Step& step : script) {
        SCOPED_TRACE(step.what);
        gAnswers[step.file] = step.answer;
        Ref<Picture> got;
        if (step.expect == Expect::Raises) {
            EXPECT_THROW(step.accessor(), UnsupportedFormatException);
        } else {
            got = step.accessor();
        }
        switch (step.expect) {
        case Expect::New:
            ASSERT_NE(got, nullptr);
            EXPECT_NE(got, loaded[step.file]);
            loaded[step.file] = got;
            break;
        case Expect::Same:
            EXPECT_EQ(got, loaded[step.file]);
            EXPECT_NE(got, nullptr);
            break;
        case Expect::Nil:
            EXPECT_EQ(got, nullptr);
            break;
        case Expect::Raises:
            break;
        }
        EXPECT_EQ(gOpens[step.file], step.opensAfter);
    }

    std::set<std::string> names;
    for (const auto& [name, count] : gOpens) names.insert(name);
    EXPECT_EQ(names,
              (std::set<std::string>{"HiTitle.png", "Neon?.png", "TitleSmall.png", "logo.png"}))
        << "no other name was asked for";
    SetToolkit(previous);
}

// The pictures drawn for the windows, read by the framework from the resources folder; in a
// fresh process, since the accessors keep whatever they read.
TEST(Pictures, TheShippedFilesAreReadWithTheirDrawnSizes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string folder =
        (fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources").string();
    auto check = [&] {
        SetResourcesFolder(folder);
        struct Case {
            const char* name;
            Ref<Picture> picture;
            std::int64_t width, height;
        };
        const Case cases[] = {{"logo1", logo1(), 32, 32},
                              {"Neon1", Neon1(), 53, 64},
                              {"HiTitle", HiTitle(), 465, 41},
                              {"TitleSmall", TitleSmall(), 270, 81}};
        int wrong = 0;
        for (const Case& c : cases) {
            if (c.picture && c.picture->Width() == c.width && c.picture->Height() == c.height)
                continue;
            std::cerr << c.name << ": "
                      << (c.picture ? std::to_string(c.picture->Width()) + " x " +
                                          std::to_string(c.picture->Height())
                                    : std::string("nil"))
                      << '\n';
            ++wrong;
        }
        std::_Exit(wrong);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

} // namespace
