// Pictures read by file name from the resources folder, and canvases showing them.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Support.h"

namespace fwtest {
namespace {

class PictureTest : public GuiTest {
protected:
    void TearDown() override {
        SetResourcesFolder("");
        GuiTest::TearDown();
    }
};

TEST_F(PictureTest, OpenFromAppReadsTheNamedFileBesideTheExecutable) {
    // The build puts the program's pictures in <executable's folder>/resources.
    struct Case {
        const char* name;
        std::int64_t width, height; // 0: nil
    };
    const Case cases[] = {{"Neon?.png", 53, 64}, // a literal question mark
                          {"logo.png", 32, 32},
                          {"Neon1.png", 0, 0},
                          {"Neon*.png", 0, 0}, // no pattern matching
                          {"../resources/logo.png", 0, 0},
                          {"", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Picture> p = Picture::_OpenFromApp(c.name);
        if (c.width == 0) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Width(), c.width);
        EXPECT_EQ(p->Height(), c.height);
    }
}

// A file that is there but holds no picture.
bool WriteNoPicture(const QString& path, const char* bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) > 0;
}

TEST_F(PictureTest, MissingOrUndecodableFilesGiveNil) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteNoPicture(dir.filePath("bad.png"), "this is no picture"));
    QImage small(4, 3, QImage::Format_RGB32);
    small.fill(Qt::white); // a new image's pixels are uninitialised
    small.save(dir.filePath("small.png"));
    SetResourcesFolder(dir.path().toStdString());
    EXPECT_EQ(Picture::_OpenFromApp("bad.png"), nullptr);
    EXPECT_EQ(Picture::_OpenFromApp("none.png"), nullptr);
    ASSERT_NE(Picture::_OpenFromApp("small.png"), nullptr);
    EXPECT_EQ(Picture::_OpenFromApp("small.png")->Width(), 4);
    EXPECT_EQ(Picture::_OpenFromApp("logo.png"), nullptr); // only the folder set is searched
}

// What standard error gets while `body` runs, line by line.
std::vector<std::string> ErrorLines(const std::function<void()>& body) {
    std::ostringstream err;
    std::streambuf* previous = std::cerr.rdbuf(err.rdbuf());
    body();
    std::cerr.rdbuf(previous);
    std::vector<std::string> lines;
    std::istringstream in(err.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A broken installation must be seen: each picture that fails says so once, however often its
// accessor tries again, naming the file and where it was looked for.
TEST_F(PictureTest, EachPictureThatFailsIsReportedOnceWithTheFolderSearched) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteNoPicture(dir.filePath("torn.png"), "\x89PNG but no more"));
    const std::string folder = dir.path().toStdString();
    const std::string beside =
        (QCoreApplication::applicationDirPath() + "/resources").toStdString();

    std::vector<std::string> lines = ErrorLines([&] {
        SetResourcesFolder(folder);
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_EQ(Picture::_OpenFromApp("gone.png"), nullptr);
            EXPECT_EQ(Picture::_OpenFromApp("torn.png"), nullptr);
        }
        EXPECT_EQ(Picture::_OpenFromApp("late.png"), nullptr);
        QImage(4, 3, QImage::Format_RGB32).save(dir.filePath("late.png"));
        EXPECT_NE(Picture::_OpenFromApp("late.png"), nullptr); // a success says nothing
        SetResourcesFolder("");                                // the search beside the executable
        EXPECT_EQ(Picture::_OpenFromApp("elsewhere.png"), nullptr);
    });
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    struct Expected {
        const char* file;
        std::string folder;
    };
    const Expected expected[] = {{"\"gone.png\"", folder},
                                 {"\"torn.png\"", folder},
                                 {"\"late.png\"", folder},
                                 {"\"elsewhere.png\"", beside}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_NE(lines[i].find(expected[i].file), std::string::npos);
        EXPECT_NE(lines[i].find(expected[i].folder), std::string::npos);
    }
}

TEST_F(PictureTest, CanvasDrawsItsBackdropAtNaturalSizeFromTheTopLeft) {
    QTemporaryDir dir;
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    image.save(dir.filePath("block.png"));
    SetResourcesFolder(dir.path().toStdString());

    Ref<SampleWnd> w = NewSampleWnd();
    w->Picture()->Backdrop(Picture::_OpenFromApp("block.png"));
    Settle();
    QWidget* canvas = WidgetNamed(*w, "Picture"); // 60 x 60, on a white window
    const QImage shot = canvas->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    auto at = [&](int x, int y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
    EXPECT_EQ(at(0, 0), QColor(200, 30, 40));
    EXPECT_EQ(at(9, 5), QColor(200, 30, 40));
    EXPECT_NE(at(11, 5), QColor(200, 30, 40)); // not stretched to the canvas
    EXPECT_NE(at(5, 7), QColor(200, 30, 40));
}

} // namespace
} // namespace fwtest
