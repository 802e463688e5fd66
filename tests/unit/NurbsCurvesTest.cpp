// Example 10.2 without GL: the curve data at start-up, the pick of a control
// point from the selection buffer, and the drag that moves it in z = 0.
#include "States.h"
#include "logic/ControlPointView.h"
#include "logic/DemoModel.h"
#include "logic/Readouts.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

std::string text(const std::optional<QString>& s)
{
    return s ? s->toStdString() : std::string("<none>");
}

// By value: the centre of the view maps to -0 for y, which is the same point.
bool samePoints(const float a[16][4], const float b[16][4])
{
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 4; ++k)
            if (a[i][k] != b[i][k])
                return false;
    return true;
}

} // namespace

TEST(CurveData, ControlPointsAtStart)
{
    DemoModel s;
    InitCurveData(s);

    struct Spot {
        int point;
        float x, y;
    };
    const std::vector<Spot> spots = {
        {0, -9.0f, 0.0f}, {3, -6.5f, 0.0f},  {4, -6.0f, 7.0f},  {8, -2.0f, -2.0f},
        {9, 2.0f, 3.0f},  {10, 2.0f, -7.0f}, {12, 5.0f, -7.0f}, {15, 9.0f, 0.0f},
    };
    for (const Spot& p : spots) {
        SCOPED_TRACE("point " + std::to_string(p.point));
        EXPECT_EQ(s.BaseCtrlPoints[p.point][0], p.x);
        EXPECT_EQ(s.BaseCtrlPoints[p.point][1], p.y);
    }
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_EQ(s.BaseCtrlPoints[i][2], 0.0f);
        EXPECT_EQ(s.BaseCtrlPoints[i][3], 1.0f);
    }
    // The editable curve starts on the reference curve, all four components.
    EXPECT_TRUE(samePoints(s.EditCtrlPoints, s.BaseCtrlPoints));
}

TEST(CurveData, KnotVectors)
{
    DemoModel s;
    InitCurveData(s);
    // Clamped: with 16 points and order 4 both curves start at point 0 and end
    // at point 15.
    const std::array<float, 20> clamped = {0, 0, 0, 0,  1,  2,  3,  4,  5,  6,
                                           7, 8, 9, 10, 11, 12, 13, 13, 13, 13};
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("knot " + std::to_string(i));
        EXPECT_EQ(s.Knots[i], clamped[i]);
    }
}

TEST(PointerToPlane, MapsThePointerByTheParallelScale)
{
    struct Case {
        double x, y;
        float planeX, planeY;
    };
    const std::vector<Case> cases = {
        {400, 300, 0.0f, 0.0f}, // centre of the view
        {0, 300, -20.0f, 0.0f}, // left edge
        {800, 0, 20.0f, 15.0f}, // top right corner
        {600, 150, 10.0f, 7.5f}, {200, 450, -10.0f, -7.5f},
    };
    // Only the size of the viewport counts, not its place.
    for (const std::array<GLint, 4> viewport :
         {std::array<GLint, 4>{0, 0, 800, 600}, std::array<GLint, 4>{50, 70, 800, 600}}) {
        SCOPED_TRACE("viewport at " + std::to_string(viewport[0]) + "," +
                     std::to_string(viewport[1]));
        for (const Case& c : cases) {
            SCOPED_TRACE("pointer " + std::to_string(c.x) + "," + std::to_string(c.y));
            const auto p = PointerToPlane(c.x, c.y, viewport.data(), 40.0f, 30.0f);
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(p->x, c.planeX);
            EXPECT_EQ(p->y, c.planeY);
        }
    }
}

TEST(PointerToPlane, HalvesAnOddViewportWithoutRounding)
{
    // W/2 and H/2 are 400.5 and 300.5 here; halved as integers the edges
    // would land short of -20 and 15.
    const GLint viewport[4] = {0, 0, 801, 601};
    const auto p = PointerToPlane(0, 0, viewport, 40.0f, 30.0f);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, -20.0f);
    EXPECT_EQ(p->y, 15.0f);
}

TEST(PointerToPlane, EmptyViewportHasNone)
{
    for (const std::array<GLint, 4> viewport :
         {std::array<GLint, 4>{0, 0, 0, 600}, std::array<GLint, 4>{0, 0, 800, 0},
          std::array<GLint, 4>{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]));
        EXPECT_FALSE(PointerToPlane(10, 10, viewport.data(), 40.0f, 30.0f).has_value());
    }
}

TEST(PositionText, TwoDecimalsAfterSixSignificantDigits)
{
    struct Case {
        float x, y;
        const char* inEnglish;
        const char* inGerman;
    };
    const std::vector<Case> cases = {
        {10.0f, 7.5f, "x=10.00     y=7.50", "x=10,00     y=7,50"},
        {-10.0f, -7.5f, "x=-10.00     y=-7.50", "x=-10,00     y=-7,50"},
        {0.0f, 0.25f, "x=0.00     y=0.25", "x=0,00     y=0,25"},
        // The mapping gives -0 for y at the centre; it reads as plain 0.
        {0.0f, -0.0f, "x=0.00     y=0.00", "x=0,00     y=0,00"},
        // Six significant digits first: the rounding happens there, not at the
        // second decimal, and large values carry no group separator.
        {1234567.0f, 1052.5f, "x=1234570.00     y=1052.50", "x=1234570,00     y=1052,50"},
        {12.34567f, -0.123456f, "x=12.35     y=-0.12", "x=12,35     y=-0,12"},
        {12345.678f, 99999.99f, "x=12345.70     y=100000.00", "x=12345,70     y=100000,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inEnglish);
        EXPECT_EQ(PositionText(c.x, c.y, english).toStdString(), c.inEnglish);
        EXPECT_EQ(PositionText(c.x, c.y, german).toStdString(), c.inGerman);
    }
}

TEST(PickControlPoint, FirstRecordsNameStartsADrag)
{
    // Two records: point 7 first, then the curve under name 1000.
    const GLuint buffer[8] = {1, 100, 200, 7, 1, 50, 60, 1000};
    auto [s, frame] = NurbsOn800x600();
    EXPECT_EQ(text(PickControlPoint(s, ParseHitRecords(2, buffer, 8))), "  TrefferNr = 7");
    EXPECT_TRUE(s.Dragging);
    EXPECT_EQ(s.PickedPoint, 7u);
    // The pick alone moves nothing.
    DemoModel fresh;
    InitCurveData(fresh);
    EXPECT_TRUE(samePoints(s.EditCtrlPoints, fresh.EditCtrlPoints));
}

TEST(PickControlPoint, NoHitOrAnotherExampleChangesNothing)
{
    const GLuint buffer[4] = {1, 100, 200, 7};
    struct Case {
        const char* what;
        int exampleCase;
        GLint hits;
    };
    const std::vector<Case> cases = {
        {"no hits", 11, 0},      {"overflow", 11, -1}, {"example 10.1", 1, 1},
        {"example 10.3", 21, 1}, {"no example", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [s, frame] = NurbsOn800x600();
        s.ExampleCase = static_cast<Example>(c.exampleCase);
        s.PickedPoint = 3;
        EXPECT_FALSE(PickControlPoint(s, ParseHitRecords(c.hits, buffer, 4)).has_value());
        EXPECT_FALSE(s.Dragging);
        EXPECT_EQ(s.PickedPoint, 3u);
    }
}

TEST(DragTo, MovesOnlyXAndYOfThePickedPoint)
{
    struct Case {
        double x, y;
        float planeX, planeY;
        const char* inEnglish;
        const char* inGerman;
    };
    const std::vector<Case> cases = {
        {600, 150, 10.0f, 7.5f, "x=10.00     y=7.50", "x=10,00     y=7,50"},
        {200, 450, -10.0f, -7.5f, "x=-10.00     y=-7.50", "x=-10,00     y=-7,50"},
        {400, 300, 0.0f, 0.0f, "x=0.00     y=0.00", "x=0,00     y=0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inEnglish);
        for (GLuint picked : {0u, 7u, 15u}) {
            SCOPED_TRACE("point " + std::to_string(picked));
            auto [s, frame] = NurbsOn800x600();
            s.Dragging = true;
            s.PickedPoint = picked;
            float expected[16][4];
            std::memcpy(expected, s.EditCtrlPoints, sizeof expected);
            expected[picked][0] = c.planeX;
            expected[picked][1] = c.planeY;

            EXPECT_EQ(text(DragTo(s, frame, c.x, c.y, english)), c.inEnglish);
            EXPECT_TRUE(samePoints(s.EditCtrlPoints, expected));
            // The reference curve never moves.
            DemoModel fresh;
            InitCurveData(fresh);
            EXPECT_TRUE(samePoints(s.BaseCtrlPoints, fresh.BaseCtrlPoints));
            EXPECT_TRUE(s.Dragging);

            EXPECT_EQ(text(DragTo(s, frame, c.x, c.y, german)), c.inGerman);
        }
    }
}

TEST(DragTo, DoesNothingWithoutADragOfAControlPoint)
{
    struct Case {
        const char* what;
        bool dragging;
        int exampleCase;
        GLuint picked;
        GLint viewportWidth;
    };
    const std::vector<Case> cases = {
        {"no drag", false, 11, 7, 800},
        {"another example", true, 1, 7, 800},
        // A press on a curve or a polygon picks the name 1000: no point behind it.
        {"name of the curves", true, 11, 1000, 800},
        {"first name past the points", true, 11, 16, 800},
        {"empty viewport", true, 11, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [s, frame] = NurbsOn800x600();
        s.Dragging = c.dragging;
        s.ExampleCase = static_cast<Example>(c.exampleCase);
        s.PickedPoint = c.picked;
        frame.Viewport[2] = c.viewportWidth;
        DemoModel before = s;
        EXPECT_FALSE(DragTo(s, frame, 600, 150, english).has_value());
        EXPECT_TRUE(samePoints(s.EditCtrlPoints, before.EditCtrlPoints));
        EXPECT_TRUE(samePoints(s.BaseCtrlPoints, before.BaseCtrlPoints));
    }
}
