// The way back from the pointer to the plane z = 0 in lesson 10.2, without a
// GL context: the parallel front view keeps its formula to the last bit,
// every view gives the pointer back through its own projection, and lines of
// sight that miss the plane in front of the eye move nothing.
#include "logic/ControlPointView.h"
#include "States.h"
#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/Handlers.h"
#include "logic/Projection.h"
#include "logic/Readouts.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

ModelOnView viewOf(int width, int height, bool perspective, int eyeItem)
{
    ModelOnView s;
    SetStartView(s.model);
    RadioGroup2Select(s.model, perspective ? 0 : 1);
    RadioGroup3Select(s.model, eyeItem);
    s.frame.Viewport[2] = width;
    s.frame.Viewport[3] = height;
    if (const auto b = ParallelProjectionFor(width, height)) {
        s.frame.ViewWidth = b->viewWidth;
        s.frame.ViewHeight = b->viewHeight;
    }
    return s;
}

std::string name(int width, int height, bool perspective, int eyeItem)
{
    return std::to_string(width) + "x" + std::to_string(height) +
        (perspective ? " perspective" : " parallel") + ", eye item " + std::to_string(eyeItem);
}

} // namespace

// In the parallel front view the drag puts a point at
// x = (X - W/2) * ViewWidth / W, y = (Y - H/2) * -ViewHeight / H, and Edit2 shows
// those values. Unprojecting would agree on every Edit2 text but not on the
// last bit of every stored coordinate; nothing the user sees there changes,
// to the last bit, on the screen's view at the ratios 1 and 2 and on sizes
// where the two ways part most often.
TEST(PointerOnPlane, KeepsTheFormulaOfTheParallelFrontViewOverTheWholeView)
{
    struct Size {
        int width, height;
    };
    for (const Size& size :
         {Size{1280, 1004}, Size{2560, 2008}, Size{1600, 1256}, Size{1366, 705}}) {
        SCOPED_TRACE(name(size.width, size.height, false, 0));
        const auto [s, frame] = viewOf(size.width, size.height, false, 0);
        const double W = size.width, H = size.height;
        const double viewWidth = 40.0f, viewHeight = static_cast<float>(40.0 * H / W);
        long differing = 0;
        for (int Y = 0; Y <= size.height; ++Y) {
            for (int X = 0; X <= size.width; ++X) {
                const auto p = PointerOnPlane(s, frame, X, Y);
                const float x = static_cast<float>((X - W / 2.0) * viewWidth / W);
                const float y = static_cast<float>((Y - H / 2.0) * -viewHeight / H);
                differing += !p || p->x != x || p->y != y;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// Whichever view the frame showed, the point put under the pointer projects
// back onto the pointer through that view.
TEST(PointerOnPlane, BringsThePointerBackInEveryView)
{
    struct Size {
        int width, height;
    };
    for (const Size& size : {Size{800, 600}, Size{1280, 1004}, Size{601, 997}}) {
        for (bool perspective : {false, true}) {
            for (int eyeItem = 0; eyeItem < 4; ++eyeItem) {
                SCOPED_TRACE(name(size.width, size.height, perspective, eyeItem));
                const auto [s, frame] = viewOf(size.width, size.height, perspective, eyeItem);
                const auto view = PickablePointsView(s, frame);
                ASSERT_TRUE(view.has_value());
                for (int Y = 0; Y <= size.height; Y += 37) {
                    for (int X = 0; X <= size.width; X += 41) {
                        const auto p = PointerOnPlane(s, frame, X, Y + 0.5);
                        ASSERT_TRUE(p.has_value()) << X << "," << Y;
                        GLdouble wx = 0, wy = 0, wz = 0;
                        ASSERT_TRUE(gluProject(p->x, p->y, 0.0, view->modelview.data(),
                                               view->projection.data(), view->viewport.data(), &wx,
                                               &wy, &wz));
                        EXPECT_NEAR(wx, X, 1e-3) << X << "," << Y;
                        EXPECT_NEAR(wy, size.height - (Y + 0.5), 1e-3) << X << "," << Y;
                        EXPECT_GT(wz, 0.0);
                        EXPECT_LT(wz, 1.0);
                    }
                }
            }
        }
    }
}

TEST(PointerOnPlane, TheCentreOfEveryViewIsTheOrigin)
{
    for (bool perspective : {false, true}) {
        for (int eyeItem = 0; eyeItem < 4; ++eyeItem) {
            SCOPED_TRACE(name(800, 600, perspective, eyeItem));
            const auto [s, frame] = viewOf(800, 600, perspective, eyeItem);
            const auto p = PointerOnPlane(s, frame, 400, 300);
            ASSERT_TRUE(p.has_value());
            EXPECT_NEAR(p->x, 0.0f, 1e-5f);
            EXPECT_NEAR(p->y, 0.0f, 1e-5f);
        }
    }
}

// A drag captures the pointer, which can then leave the view by any distance.
// Seen from the right and above, the line of sight far enough to the left (in
// perspective) or to the right (in parallel) meets the plane only behind the
// eye, as does the one far below the view seen from above; seen from the
// front every line of sight meets it ahead.
TEST(PointerOnPlane, ALineMeetingThePlaneBehindTheEyePutsNothing)
{
    struct Case {
        bool perspective;
        int eyeItem;
        double x, y;
        bool meets;
    };
    const std::vector<Case> cases = {
        {true, 3, -3000, 300, false}, {true, 3, -1000, 300, true},  {true, 0, -3000, 300, true},
        {false, 3, 6000, 300, false}, {false, 3, 1000, 300, true},  {false, 0, 6000, 300, true},
        {true, 2, 400, 20000, false}, {true, 2, 400, -20000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(800, 600, c.perspective, c.eyeItem) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        const auto [s, frame] = viewOf(800, 600, c.perspective, c.eyeItem);
        const auto p = PointerOnPlane(s, frame, c.x, c.y);
        EXPECT_EQ(p.has_value(), c.meets);
        if (p) {
            // Ahead of the eye: the camera's z of the point is negative.
            const auto view = PickablePointsView(s, frame);
            const auto& m = view->modelview;
            EXPECT_LT(m[2] * p->x + m[6] * p->y + m[14], 0.0);
        }
    }
}

// A camera 5 units in front of the plane looking along it, tilted by a small
// angle: lines of sight that run in the plane or almost so meet nothing, and
// lines tilted away from it meet it only behind the eye.
TEST(WindowPointOnPlane, ALineAlongThePlaneOrAwayFromItMeetsNothing)
{
    ViewMatrices view;
    view.viewport = {0, 0, 800, 600};
    // Parallel, 40 by 30 units, depth 1 to 100.
    view.projection = {0.05, 0, 0, 0, 0, 2.0 / 30, 0, 0, 0, 0, -2.0 / 99, 0, 0, 0, -101.0 / 99, 1};
    struct Case {
        double tilt; // radians; the line of sight runs (0, -cos, sin)
        bool meets;
    };
    for (const Case& c : {Case{0.0, false}, Case{1e-5, false}, Case{-1e-5, false}, Case{-0.1, true},
                          Case{0.1, false}}) {
        SCOPED_TRACE(c.tilt);
        // The eye at (0, 30, 5), its z axis the world's y axis turned by
        // `tilt` towards z. The window's middle row looks from the eye's
        // height; rows above and below it start elsewhere.
        const double co = std::cos(c.tilt), si = std::sin(c.tilt);
        view.modelview = {
            1, 0, 0, 0, 0, -si, co, 0, 0, -co, -si, 0, 0, 30 * si + 5 * co, -30 * co + 5 * si, 1};
        for (const auto& [x, y] :
             std::vector<std::pair<double, double>>{{400, 300}, {0, 300}, {800, 300}}) {
            const auto p = WindowPointOnPlane(view, x, y);
            EXPECT_EQ(p.has_value(), c.meets) << x << "," << y;
        }
    }
}

TEST(WindowPointOnPlane, AMatrixWithoutInverseMeetsNothing)
{
    ViewMatrices view;
    view.viewport = {0, 0, 800, 600};
    view.modelview = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -30, 1};
    EXPECT_FALSE(WindowPointOnPlane(view, 400, 300).has_value());
}

TEST(PickablePointsView, NoneForAnEmptyViewport)
{
    for (bool perspective : {false, true}) {
        for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 600}, {800, 0}, {0, 0}}) {
            SCOPED_TRACE(name(w, h, perspective, 0));
            const auto [s, frame] = viewOf(w, h, perspective, 0);
            EXPECT_FALSE(PickablePointsView(s, frame).has_value());
            EXPECT_FALSE(PointerOnPlane(s, frame, 10, 10).has_value());
        }
    }
}
