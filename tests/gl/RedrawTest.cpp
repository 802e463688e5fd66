// A tick draws a frame exactly when the frame would differ from the one on
// the screen: after every change below the screen shows what a frame drawn
// without skipping shows, and with nothing changed no frame is drawn.
#include "gl/ReadBack.h"
#include "gl/Support.h"

#include "app/ListingMemo.h"
#include "logic/Readouts.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the screen shows, read where the window system shows it: on X11 and
// on Wayland (tests/gl/ReadBack.h). A read that gave no pixels compares
// nothing, and fails.
ShownScreen shown()
{
    ShownScreen screen = ReadShownScreen(form());
    const QSize client = frames().clientPixels();
    EXPECT_EQ(screen.pixels.size(), size_t(client.width()) * size_t(client.height()) * 3)
        << "no picture of the view as the screen shows it";
    return screen;
}

// A quiet scene on the screen, then `setUp`, shown by the next tick.
void settle(const std::function<void()>& setUp)
{
    resetScene();
    pump(50);
    if (setUp)
        setUp();
    form().Timer1Timer();
    form().Timer1Timer();
}

void pressOnView(Qt::MouseButton button, QPoint at)
{
    QTest::mousePress(view(), button, {}, at);
    QTest::mouseRelease(view(), button, {}, at);
}

} // namespace

TEST(Redraw, EveryChangeReachesTheScreenWithTheNextTick)
{
    TForm1& f = form();
    const auto rotating = [] { items("RadioGroup1")->button(1)->click(); };
    struct Case {
        std::string what;
        std::function<void()> setUp, change;
    };
    const std::vector<Case> cases = {
        {"example 10.1", {}, [] { lessonItem(Example::Picking)->trigger(); }},
        {"example 10.2", {}, [] { lessonItem(Example::NurbsCurves)->trigger(); }},
        {"example 10.3", {}, [] { lessonItem(Example::Feedback)->trigger(); }},
        {"rotation chosen", [] { lessonItem(Example::Picking)->trigger(); }, rotating},
        {"rotation going on",
         [rotating] {
             lessonItem(Example::Picking)->trigger();
             rotating();
         },
         {}},
        {"rotation back to none",
         [&f, rotating] {
             lessonItem(Example::Picking)->trigger();
             rotating();
             f.Timer1Timer();
         },
         [] { items("RadioGroup1")->button(0)->click(); }},
        {"movement on again",
         [rotating] {
             lessonItem(Example::Picking)->trigger();
             rotating();
             QTest::mouseClick(part<QCheckBox>("CheckBox2"), Qt::LeftButton);
         },
         [] { QTest::mouseClick(part<QCheckBox>("CheckBox2"), Qt::LeftButton); }},
        // Only the axis changes: the angle stands still, away from 0, where
        // a turn about another axis is another picture.
        {"axis while the rotation is paused at an angle",
         [&f, rotating] {
             lessonItem(Example::Picking)->trigger();
             rotating();
             f.Timer1Timer();
             QTest::mouseClick(part<QCheckBox>("CheckBox2"), Qt::LeftButton);
         },
         [] {
             ASSERT_FALSE(model().MovementOn);
             ASSERT_NE(model().Angle, 0.0f);
             const float angle = model().Angle;
             items("RadioGroup1")->button(2)->click();
             ASSERT_EQ(model().Angle, angle);
         }},
        {"speed",
         [rotating] {
             lessonItem(Example::Picking)->trigger();
             rotating();
         },
         [] { part<QSpinBox>("SpinEdit1")->setValue(7); }},
        {"perspective", [] { lessonItem(Example::Picking)->trigger(); },
         [] { QTest::mouseClick(items("RadioGroup2")->button(0), Qt::LeftButton); }},
        {"viewpoint", [] { lessonItem(Example::NurbsCurves)->trigger(); },
         [] { QTest::mouseClick(items("RadioGroup3")->button(3), Qt::LeftButton); }},
        {"axes", [] { lessonItem(Example::Picking)->trigger(); },
         [] { QTest::mouseClick(part<QCheckBox>("CheckBox1"), Qt::LeftButton); }},
        {"value 1 in 10.3", [] { lessonItem(Example::Feedback)->trigger(); },
         [] { part<QSpinBox>("Wert1")->setValue(4); }},
        {"a drag step in 10.2",
         [] {
             lessonItem(Example::NurbsCurves)->trigger();
             InitCurveData(model());
         },
         [] {
             QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(7)));
             QTest::mouseMove(view(), toPointer(pointOnScreen(7)) + QPoint(40, -30));
             QTest::mouseRelease(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(7)));
         }},
        {"a press in 10.3", [] { lessonItem(Example::Feedback)->trigger(); },
         [] { pressOnView(Qt::RightButton, QPoint(400, 300)); }},
        {"a resize", [] { lessonItem(Example::Picking)->trigger(); },
         [&f] {
             showNormalWindow();
             f.resize(900, 700);
             pump(150);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settle(c.setUp);
        const long before = frames().framesShown();
        if (c.change)
            c.change();
        f.Timer1Timer();
        // A resize may reach the screen through the window system's paint
        // before the tick; either way a frame came.
        EXPECT_GT(frames().framesShown(), before);
        const ShownScreen afterTick = shown();
        f.FormPaint();
        EXPECT_TRUE(shown() == afterTick) << "the tick showed another frame than a full one";
    }
    resetScene();
    renderFrame();
}

TEST(Redraw, NothingChangedDrawsNothing)
{
    TForm1& f = form();
    struct Case {
        std::string what;
        std::function<void()> setUp, change;
        // Whether the change itself is nothing a frame shows, so that the
        // tick after it must draw nothing either.
        bool changeShowsNothing = false;
    };
    const std::vector<Case> cases = {
        {"no example", {}, {}},
        {"10.1 at rest", [] { lessonItem(Example::Picking)->trigger(); }, {}},
        {"10.2 at rest", [] { lessonItem(Example::NurbsCurves)->trigger(); }, {}},
        {"10.3 at rest", [] { lessonItem(Example::Feedback)->trigger(); }, {}},
        {"rotation paused",
         [] {
             lessonItem(Example::Picking)->trigger();
             items("RadioGroup1")->button(1)->click();
         },
         [] { QTest::mouseClick(part<QCheckBox>("CheckBox2"), Qt::LeftButton); }},
        {"rotation at speed 0",
         [] {
             lessonItem(Example::Picking)->trigger();
             part<QSpinBox>("SpinEdit1")->setValue(0);
         },
         [] { items("RadioGroup1")->button(3)->click(); }},
        {"value 2 and 3, which no frame shows", [] { lessonItem(Example::Feedback)->trigger(); },
         [] {
             part<QSpinBox>("Wert2")->setValue(5);
             part<QSpinBox>("Wert3")->setValue(-5);
         },
         true},
        {"a pointer move without a button in 10.2",
         [] { lessonItem(Example::NurbsCurves)->trigger(); },
         [] { QTest::mouseMove(view(), QPoint(30, 300)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settle(c.setUp);
        if (c.change) {
            c.change();
            // A change that a frame shows is shown by its tick; the tick
            // after one that no frame shows is counted with the rest.
            if (!c.changeShowsNothing)
                f.Timer1Timer();
        }
        const long before = frames().framesShown();
        const ShownScreen onScreen = shown();
        for (int tick = 0; tick < 5; ++tick)
            f.Timer1Timer();
        EXPECT_EQ(frames().framesShown(), before);
        // And what stays on the screen is what a frame would draw now.
        f.FormPaint();
        EXPECT_TRUE(shown() == onScreen);
    }
    resetScene();
    renderFrame();
}
