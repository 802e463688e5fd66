// Places of the seven free-standing controls, from the outer size of the
// maximised window.
#include "logic/Layout.h"

#include <gtest/gtest.h>

#include <cstddef>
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
