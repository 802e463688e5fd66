// Images put straight into a native window arrive pixel for pixel, wherever
// the part lies in the image and however many requests it takes.
#include "gl/Support.h"

#include "app/X11ImageWriter.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window Qt never paints: what shows in it comes from the writer alone.
class UnpaintedWindow : public QWidget {
public:
    UnpaintedWindow()
    {
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

TEST(X11ImageWriter, PutsThePartOfTheImageAtItsPlace)
{
    // 16 KiB a request: a part 250 pixels wide goes out in bands of 16 rows.
    auto writer = X11ImageWriter::create(16 * 1024);
    ASSERT_TRUE(writer) << "a 24-bit Xvfb screen keeps pixels as QImage::Format_RGB32";
    UnpaintedWindow window;
    window.resize(320, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 255, y, (x * 7 + y * 13) & 255));

    struct Case {
        const char* what;
        QRect source;
        QPoint at;
        QRect shown; // where the image's pixels land in the window
    };
    const Case cases[] = {
        {"narrower than the image, so its rows are not contiguous", {10, 20, 250, 150}, {5, 7},
         {5, 7, 250, 150}},
        {"the whole image, one stretch of memory", {0, 0, 300, 200}, {20, 30}, {20, 30, 300, 200}},
        {"reaching out of the image: only the image's part, where it belongs", {-10, 190, 40, 30},
         {100, 100}, {110, 100, 30, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writer->put(window.winId(), image, c.source, c.at);
        writer->flush();
        const QImage shown = window.screen()
                                 ->grabWindow(window.winId(), c.shown.x(), c.shown.y(),
                                              c.shown.width(), c.shown.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QRect from = (c.source & image.rect());
        EXPECT_EQ(shown, image.copy(from));
    }
}
