// Frames as the user sees them: background, title, projection, axes, and the
// GL state a frame must leave behind.
#include "gl/Support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {
// The tolerance of 60 per channel is wide because the title's pixels need only be near black,
// while the background is held to a tolerance of 2.
const auto black = [](const std::array<GLubyte, 3>& p) { return isColour(p, 0, 0, 0, 60); };
} // namespace

TEST(Frame, BackgroundTitleAndCleanState)
{
    resetScene();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const QSize px = frames().clientPixels();
    EXPECT_EQ(lastFrame().Viewport[2], px.width());
    EXPECT_EQ(lastFrame().Viewport[3], px.height());
    const auto bg = pixelAt(px.width() - 3, 3);
    EXPECT_TRUE(isColour(bg, 255, 255, 230, 2))
        << int(bg[0]) << "," << int(bg[1]) << "," << int(bg[2]);

    // The title starts at world (-4, 10) and runs to the right.
    const float title[3] = {-4.0f, 10.0f, 0.0f};
    // The projected anchor is in window pixels with y growing upwards, so the offset of 7 searches
    // just above the title's starting point.
    const QPointF at = project(title);
    // The hit about 40 pixels right of the anchor and the miss about 30 left of it belong
    // together: a title centred on the anchor would put black on both sides and fail the second
    // check.
    EXPECT_TRUE(anyPixelNear(int(at.x()) + 40, int(at.y()) + 7, 9, black));
    EXPECT_FALSE(anyPixelNear(int(at.x()) - 30, int(at.y()) + 7, 9, black));

    // Starting at -1 keeps a query that writes nothing from passing as an empty attribute stack.
    // That stack counts from 0, whereas the matrix stacks read 1 at rest because the current
    // matrix counts as an entry.
    GLint depth = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 0);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the frame restores what it changed";
}

TEST(Frame, NurbsRenderersAreMadeOnce)
{
    showCurves();
    // The pointers are kept from the first drawing of the curves and compared after one more
    // frame, so a renderer replaced between frames shows as a changed address.
    GLUnurbs* first = resources().Nurb1;
    GLUnurbs* second = resources().Nurb2;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    renderFrame();
    EXPECT_EQ(resources().Nurb1, first);
    EXPECT_EQ(resources().Nurb2, second);
}

TEST(FrameSize, ParallelBoundsFollowTheClientAreaAndSurvivePerspective)
{
    resetScene();
    TForm1& f = form();
    // Qt sizes windows in device-independent units while the checks are in device pixels. At a
    // ratio of 2, a client area of 1100 x 550 is asked for as 550 x 275, plus the menu bar's
    // height, which the form's geometry includes.
    const qreal ratio = view()->devicePixelRatioF();
    showNormalWindow();
    f.setGeometry(QRect(QPoint(0, 0),
                        QSize(qRound(1100 / ratio), qRound(550 / ratio) + f.menuBar()->height())));
    pump(100);
    ASSERT_EQ(frames().clientPixels(), QSize(1100, 550));
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    // The width stays 40 units and the height follows the client area's shape: 40 * 550 / 1100 =
    // 20.
    EXPECT_EQ(lastFrame().ViewWidth, 40.0f);
    EXPECT_EQ(lastFrame().ViewHeight, 20.0f);
    // glOrtho(-20, 20, -10, 10, 1, 100), entry by entry.
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    // GL hands matrices back column by column, so the scales sit at entries 0, 5 and 10 and the
    // depth shift, -(100 + 1) / (100 - 1), at entry 14.
    const GLdouble ortho[16] = {2.0 / 40.0, 0,           0, 0, 0, 2.0 / 20.0,    0, 0, 0,
                                0,          -2.0 / 99.0, 0, 0, 0, -101.0 / 99.0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], ortho[i], 1e-7) << "entry " << i;

    // Perspective leaves the parallel bounds of the last parallel frame alone.
    items("RadioGroup2")->button(0)->click();
    ASSERT_TRUE(model().PerspectiveOn);
    // The new shape matters: at 1200 x 900 a parallel frame would give a height of 30, so a height
    // still at 20 shows that the perspective frame did not recompute the bounds.
    f.setGeometry(QRect(QPoint(0, 0),
                        QSize(qRound(1200 / ratio), qRound(900 / ratio) + f.menuBar()->height())));
    pump(100);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(lastFrame().ViewWidth, 40.0f);
    EXPECT_EQ(lastFrame().ViewHeight, 20.0f);
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    // GL keeps the matrix in floats: tolerances of a few float steps.
    const double fovScale = 1.0 / std::tan(25.0 * std::numbers::pi / 180.0);
    EXPECT_NEAR(m[5], fovScale, 1e-6 * fovScale) << "a field of view of 50 degrees up and down";
    EXPECT_NEAR(m[0] * 1200.0 / 900.0, m[5], 1e-6 * fovScale) << "aspect from the viewport";
    resetScene();
}

TEST(FrameSize, EmptyClientAreaStillDrawsAndLeavesNoNaN)
{
    resetScene();
    TForm1& f = form();
    const QSize full = view()->size();
    struct Case {
        bool perspective;
        QSize size;
    };
    const Case cases[] = {{false, {full.width(), 0}},
                          {false, {0, full.height()}},
                          {false, {0, 0}},
                          {true, {full.width(), 0}},
                          {true, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.perspective ? "perspective " : "parallel ")
                                        << c.size.width() << "x" << c.size.height());
        // The projection is chosen before NextFrame, so that the snapshot is taken with it already
        // in force.
        items("RadioGroup2")->button(c.perspective ? 0 : 1)->click();
        // The view keeps a smallest size, so the frame is handed a client
        // area of that size directly.
        FrameSnapshot frame = f.NextFrame();
        frame.clientWidth = c.size.width();
        frame.clientHeight = c.size.height();
        f.RenderFrame(frame);
        EXPECT_EQ(lastFrame().Viewport[2], c.size.width());
        EXPECT_EQ(lastFrame().Viewport[3], c.size.height());
        for (double v : {double(lastFrame().ViewWidth), double(lastFrame().ViewHeight)})
            EXPECT_TRUE(std::isfinite(v));
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        // A width over a zero height gives infinity and zero over zero gives NaN; isfinite rejects
        // both.
        for (double v : m)
            EXPECT_TRUE(std::isfinite(v));
        GLint depth = -1;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 0);
    }
    resetScene();
    // An ordinary frame afterwards must find its bounds again, so nothing from the empty sizes may
    // linger in the state carried between frames.
    EXPECT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(lastFrame().ViewWidth, 40.0f);
}

TEST(Frame, AxesShowOnlyWhenSwitchedOnAndNeverInSelection)
{
    resetScene();
    // From the right and above, all three axes have length on the screen.
    items("RadioGroup3")->button(3)->click();
    const float xTip[3] = {3.5f, 0, 0}, yTip[3] = {0, 3.5f, 0}, zTip[3] = {0, 0, 3.5f};
    const auto red = [](const std::array<GLubyte, 3>& p) { return isColour(p, 255, 0, 0); };
    const auto green = [](const std::array<GLubyte, 3>& p) { return isColour(p, 0, 255, 0); };
    const auto blue = [](const std::array<GLubyte, 3>& p) { return isColour(p, 0, 0, 255); };

    // This frame without axes is the control: if the three pixels already had the axis colours,
    // finding them after the click would prove nothing.
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    // The points are projected once and reused for all three frames, which holds only as long as
    // the view is not turned in between.
    QPointF x = project(xTip), y = project(yTip), z = project(zTip);
    EXPECT_FALSE(anyPixelNear(int(x.x()), int(x.y()), 2, red));
    EXPECT_FALSE(anyPixelNear(int(y.x()), int(y.y()), 2, green));
    EXPECT_FALSE(anyPixelNear(int(z.x()), int(z.y()), 2, blue));

    QTest::mouseClick(part<QCheckBox>("CheckBox1"), Qt::LeftButton);
    ASSERT_TRUE(model().AxesOn);
    EXPECT_TRUE(part<QCheckBox>("CheckBox1")->isChecked());
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(anyPixelNear(int(x.x()), int(x.y()), 2, red));
    EXPECT_TRUE(anyPixelNear(int(y.x()), int(y.y()), 2, green));
    EXPECT_TRUE(anyPixelNear(int(z.x()), int(z.y()), 2, blue));

    // The pick has to come while the axes are on and red has just been found at this pixel; with
    // the axes off, a count of 0 would say nothing about them.
    const Hits onAxis = pickAt(x);
    EXPECT_EQ(onAxis.count, 0) << "the axes are no pick target";

    QTest::mouseClick(part<QCheckBox>("CheckBox1"), Qt::LeftButton);
    EXPECT_FALSE(model().AxesOn);
    EXPECT_FALSE(part<QCheckBox>("CheckBox1")->isChecked());
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(anyPixelNear(int(x.x()), int(x.y()), 2, red));
    resetScene();
}
