// Pictures read by file name from the resources folder, and canvases showing them.

#include "Support.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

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

TEST_F(PictureTest, MissingOrUndecodableFilesGiveNil) {
    QTemporaryDir dir;
    QFile bad(dir.filePath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is no picture");
    bad.close();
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
