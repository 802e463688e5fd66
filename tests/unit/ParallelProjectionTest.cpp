// The parallel projection of a frame: 40 units wide, as high as the client
// area's aspect asks.
#include "logic/Projection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The width stays at 40 and the height follows as 40 * height / width: 800 x 600 gives 30, so
// bottom is -15 and top 15, while the upright 500 x 1000 gives 80.
TEST(ParallelProjection, BoundsFollowTheClientAspect)
{
    struct Case {
        int width, height;
        double bottom; // top is -bottom, left/right always -20/20
        float viewHeight;
    };
    const std::vector<Case> cases = {
        {1000, 500, -10.0, 20.0f},
        {800, 600, -15.0, 30.0f},
        {500, 1000, -40.0, 80.0f},
        {1, 1, -20.0, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto b = ParallelProjectionFor(c.width, c.height);
        // Has to stop the test on failure, since the lines below dereference b and an empty
        // optional has no value to read.
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(b->left, -20.0);
        EXPECT_EQ(b->right, 20.0);
        EXPECT_EQ(b->bottom, c.bottom);
        EXPECT_EQ(b->top, -c.bottom);
        EXPECT_EQ(b->nearPlane, 1.0);
        EXPECT_EQ(b->farPlane, 100.0);
        EXPECT_EQ(b->viewWidth, 40.0f);
        EXPECT_EQ(b->viewHeight, c.viewHeight);
    }
}

TEST(ParallelProjection, EmptyClientAreaHasNone)
{
    // A zero on either side alone is enough for an empty result, so no aspect is formed from it.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 500}, {1000, 0}, {0, 0}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        EXPECT_FALSE(ParallelProjectionFor(w, h).has_value());
    }
}
