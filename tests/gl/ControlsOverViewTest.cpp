// Natively on Wayland the view paints each frame into the window's buffer
// and Qt paints the plain controls over it (app/ImagePresenter.h): a frame
// painted past the region it was given would overwrite them. The
// compositor's picture of each lesson, frames drawn and shown as the timer
// shows them, holds every control lying over the view as the control
// paints itself, not the frame below it.
#include "gl/ReadBack.h"
#include "gl/Support.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The share of the pixels of `part` that `picture` shows the same at `at`.
double sameShare(const QImage& picture, const QImage& part, QPoint at)
{
    long same = 0, all = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x, ++all)
            same += picture.valid(at.x() + x, at.y() + y) &&
                picture.pixel(at.x() + x, at.y() + y) == part.pixel(x, y);
    return all ? double(same) / double(all) : 0.0;
}

} // namespace

TEST(ControlsOverView, TheCompositorShowsEachLessonsControlsNotTheFrameBelow)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        GTEST_SKIP() << "on X11 the controls are native windows the X server clips the view "
                        "around; the frame is painted by the program on Wayland";
    TForm1& f = form();
    struct Case {
        std::string what;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"no lesson", [] {}},
        {"10.1", [] { lessonItem(Example::Picking)->trigger(); }},
        {"10.2, a point dragged",
         [] {
             showCurves();
             const QPoint from = toPointer(pointOnScreen(9));
             QTest::mousePress(view(), Qt::LeftButton, {}, from);
             QTest::mouseMove(view(), from + QPoint(30, -40));
             QTest::mouseRelease(view(), Qt::LeftButton, {}, from + QPoint(30, -40));
         }},
        {"10.3, turning",
         [] {
             lessonItem(Example::Feedback)->trigger();
             items("RadioGroup1")->button(1)->click();
             part<QSpinBox>("Wert1")->setValue(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetScene();
        c.setUp();
        // Frames as the timer shows them, each painted into the window.
        for (int tick = 0; tick < 4; ++tick) {
            f.Timer1Timer();
            pump(30);
        }
        const QImage picture = CompositorPicture();
        ASSERT_FALSE(picture.isNull()) << "weston-screenshooter gave no picture";
        const auto client = ClientAreaInPicture(picture, f);
        ASSERT_TRUE(client) << "the window is not in the compositor's picture";
        const qreal ratio = f.devicePixelRatioF();
        int shown = 0;
        for (QWidget* control : controlsOverView()) {
            if (!control->isVisible())
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            ++shown;
            const QImage own = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint in = control->mapTo(&f, QPoint(0, 0));
            const QPoint at = *client +
                QPoint(int(std::lround(in.x() * ratio)), int(std::lround(in.y() * ratio)));
            EXPECT_GE(sameShare(picture, own, at), 0.99)
                << "the compositor shows something else where the control lies";
        }
        EXPECT_GE(shown, 5);
    }
    resetScene();
}
