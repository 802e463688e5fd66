// Places of the seven free-standing controls, from the outer size of the
// maximised window, and the smallest view they work in.
#include "logic/Layout.h"
#include "logic/Handlers.h"
#include "logic/LessonFacts.h"
#include "logic/Projection.h"

#include <QRectF>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

// Edges as the user sees them: right and bottom are one past the last pixel,
// which is not what QRect::right()/bottom() return.
struct Edges {
    int left, top, right, bottom;
};

Edges edgesOf(const QRect& r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

struct Placed {
    std::string name;
    const QRect* rect;
};

std::vector<Placed> allOf(const ControlLayout& l)
{
    return {{"Panel1", &l.Panel1},           {"Panel2", &l.Panel2},
            {"Panel4", &l.Panel4},           {"FBText", &l.FBText},
            {"RadioGroup1", &l.RadioGroup1}, {"RadioGroup2", &l.RadioGroup2},
            {"RadioGroup3", &l.RadioGroup3}};
}

} // namespace

TEST(Layout, PlacesForA1032By746Window)
{
    const ControlLayout l = LayoutForOuterSize(1032, 746);
    struct Expected {
        const char* name;
        const QRect& rect;
        Edges edges;
    };
    const std::vector<Expected> cases = {
        {"Panel1", l.Panel1, {25, 405, 226, 494}},
        {"RadioGroup1", l.RadioGroup1, {25, 504, 226, 609}},
        {"RadioGroup2", l.RadioGroup2, {25, 619, 226, 676}},
        {"Panel2", l.Panel2, {814, 531, 1007, 676}},
        {"RadioGroup3", l.RadioGroup3, {814, 416, 1007, 521}},
        {"Panel4", l.Panel4, {854, 20, 1007, 109}},
        {"FBText", l.FBText, {25, 20, 354, 197}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Edges e = edgesOf(c.rect);
        EXPECT_EQ(e.left, c.edges.left);
        EXPECT_EQ(e.top, c.edges.top);
        EXPECT_EQ(e.right, c.edges.right);
        EXPECT_EQ(e.bottom, c.edges.bottom);
    }
}

// The columns hang from the bottom and right edges, so their places follow
// the window size while the sizes stay fixed.
TEST(Layout, ColumnsFollowTheOuterSize)
{
    const std::vector<QSize> sizes = {{1280, 1005}, {1920, 1080}, {800, 600}, {1031, 745}};
    const ControlLayout reference = LayoutForOuterSize(1032, 746);
    for (const QSize outer : sizes) {
        SCOPED_TRACE(std::to_string(outer.width()) + "x" + std::to_string(outer.height()));
        const int W = outer.width(), H = outer.height();
        const ControlLayout l = LayoutForOuterSize(W, H);

        const auto placed = allOf(l), fixed = allOf(reference);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(placed[i].name);
            EXPECT_EQ(placed[i].rect->size(), fixed[i].rect->size());
        }

        // Left column: left edges at 25, RadioGroup2 ends at H - 70, 10 px gaps.
        for (const QRect* r : {&l.Panel1, &l.RadioGroup1, &l.RadioGroup2, &l.FBText})
            EXPECT_EQ(edgesOf(*r).left, 25);
        EXPECT_EQ(edgesOf(l.RadioGroup2).bottom, H - 70);
        EXPECT_EQ(edgesOf(l.RadioGroup2).top - edgesOf(l.RadioGroup1).bottom, 10);
        EXPECT_EQ(edgesOf(l.RadioGroup1).top - edgesOf(l.Panel1).bottom, 10);

        // Right column: right edges at W - 25, Panel2 ends at H - 70.
        for (const QRect* r : {&l.Panel2, &l.RadioGroup3, &l.Panel4})
            EXPECT_EQ(edgesOf(*r).right, W - 25);
        EXPECT_EQ(edgesOf(l.Panel2).bottom, H - 70);
        EXPECT_EQ(edgesOf(l.Panel2).top - edgesOf(l.RadioGroup3).bottom, 10);

        // The two at the top do not depend on the height.
        EXPECT_EQ(edgesOf(l.FBText).top, 20);
        EXPECT_EQ(edgesOf(l.Panel4).top, 20);
    }
}

// The smallest view, worked out from the layout, judged here by placing each
// lesson's controls and captions afresh, caption by caption through the
// frame's own projection and camera, and seeing what covers what.
namespace {

const LessonCard* const lessons[] = {&PickingCard, &NurbsCard, &FeedbackCard};

// Ink reaches of the size the window's fonts have at ratios 1 and 2: the
// title's 20 pixels and the subtitles' 15, the long one of 10.2 included.
struct Reaches {
    const char* name;
    TextReach title, picking, nurbs, feedback;
};

std::function<TextReach(const CaptionFacts&)> reachesOf(const Reaches& r)
{
    return [r](const CaptionFacts& caption) {
        if (&caption == &TitleCaption)
            return r.title;
        if (&caption == &PickingSubtitle)
            return r.picking;
        if (&caption == &NurbsSubtitle)
            return r.nurbs;
        return r.feedback;
    };
}

enum class Fault { None, ControlOutside, ControlsMeet, CaptionCovered, CaptionCut };

const char* nameOf(Fault f)
{
    switch (f) {
    case Fault::None: return "none";
    case Fault::ControlOutside: return "a control outside the view";
    case Fault::ControlsMeet: return "two controls meet";
    case Fault::CaptionCovered: return "a control over a caption";
    case Fault::CaptionCut: return "a caption not whole in the view";
    }
    return "?";
}

constexpr double rounding = 1e-6;

// The first fault found in a view of w × h in a window `margins` larger, in
// each lesson, from each viewpoint, in the parallel projection.
Fault faultAt(int w, int h, QSize margins, const Reaches& r)
{
    const QRect view(0, 0, w, h);
    const ControlLayout layout = LayoutForOuterSize(w + margins.width(), h + margins.height());
    const auto call = FrameProjection(false, w, h, w, h);
    const auto reachOf = reachesOf(r);
    for (const LessonCard* lesson : lessons) {
        const std::vector<QRect> shown = ShownControls(layout, lesson);
        for (size_t i = 0; i < shown.size(); ++i) {
            if (!view.contains(shown[i]))
                return Fault::ControlOutside;
            for (size_t j = i + 1; j < shown.size(); ++j)
                if (shown[i].intersects(shown[j]))
                    return Fault::ControlsMeet;
        }
        for (const float* eye : Viewpoints) {
            const Matrix4 m = Multiplied(ProjectionMatrix(*call), LookAtOriginMatrix(eye));
            for (const CaptionFacts* caption : {&TitleCaption, lesson->subtitle}) {
                const Vector4 clip = Transformed(m, {caption->x, caption->y, 0.0, 1.0});
                const double x = (clip[0] / clip[3] + 1.0) / 2.0 * w;
                const double y = (1.0 - clip[1] / clip[3]) / 2.0 * h;
                const TextReach reach = reachOf(*caption);
                // Edges that meet exactly may come out a rounding error
                // apart either way.
                const QRectF ink = QRectF(QPointF(x + reach.left, y - reach.up),
                                          QPointF(x + reach.right, y + reach.down))
                                       .adjusted(rounding, rounding, -rounding, -rounding);
                for (const QRect& control : shown)
                    if (QRectF(control).intersects(ink))
                        return Fault::CaptionCovered;
                if (!QRectF(view).adjusted(1, 1, -1, -1).contains(ink))
                    return Fault::CaptionCut;
            }
        }
    }
    return Fault::None;
}

} // namespace

TEST(Layout, TheSmallestViewIsClearAndNoPixelLessIs)
{
    const Reaches ratio1{
        "fonts at ratio 1", {-1, 178, 18, 6}, {-1, 235, 14, 5}, {-1, 499, 14, 5}, {-1, 204, 14, 5}};
    const Reaches ratio2{"fonts at ratio 2",
                         {-0.5, 181, 18, 4.5},
                         {-0.5, 241, 14, 4},
                         {-0.5, 514, 14, 4},
                         {-0.5, 210, 14, 4}};
    struct Case {
        const char* window;
        QSize margins;
    };
    const Case windows[] = {{"a menu bar alone (X11, no window manager)", {0, 20}},
                            {"Qt's own frame and title bar (Wayland)", {6, 53}},
                            {"a window manager's thin frame", {2, 44}}};
    for (const Reaches& r : {ratio1, ratio2}) {
        for (const Case& c : windows) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.window);
            const QSize least = SmallestViewSize(c.margins, lessons, reachesOf(r));
            const int w = least.width(), h = least.height();
            EXPECT_EQ(faultAt(w, h, c.margins, r), Fault::None);
            EXPECT_NE(faultAt(w, h - 1, c.margins, r), Fault::None) << "one pixel lower";
            // One pixel narrower, a taller view has a caption under a control.
            bool covered = false;
            for (int taller = h; taller < 2000 && !covered; ++taller)
                covered = faultAt(w - 1, taller, c.margins, r) == Fault::CaptionCovered;
            EXPECT_TRUE(covered) << "one pixel narrower";
            // Every larger view keeps the controls apart and the captions
            // clear of them; a view much wider than high may push a caption
            // out of sight, but puts none under a control.
            for (int wider = w; wider < 2600; wider += 13)
                for (int taller = h; taller < 1700; taller += 11) {
                    const Fault f = faultAt(wider, taller, c.margins, r);
                    ASSERT_TRUE(f == Fault::None || f == Fault::CaptionCut)
                        << nameOf(f) << " at " << wider << "x" << taller;
                }
        }
    }
}
