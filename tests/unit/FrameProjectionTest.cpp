// The frame's projection as one value: the perspective's aspect from the
// viewport, the parallel extent from the client area, none where the size it
// needs is empty.
#include "logic/Projection.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

void PrintTo(const ProjectionCall& p, std::ostream* out)
{
    *out << (p.perspective ? "gluPerspective(" : "glOrtho(");
    for (double a : p.arguments)
        *out << a << ' ';
    *out << ") view " << p.viewWidth << " x " << p.viewHeight;
}

TEST(FrameProjection, ByTheProjectionChosenAndTheSizeItNeeds)
{
    struct Case {
        const char* what;
        bool perspective;
        int viewportWidth, viewportHeight, clientWidth, clientHeight;
        std::optional<ProjectionCall> call;
    };
    const ProjectionCall perspective43{true, {50.0, 4.0 / 3.0, 1.0, 100.0, 0.0, 0.0}, 0.0f, 0.0f};
    const Case cases[] = {
        {"perspective", true, 800, 600, 800, 600, perspective43},
        // A selection pass after a resize: the last frame's viewport counts.
        {"perspective, the client resized since", true, 800, 600, 1000, 300, perspective43},
        {"perspective in a tall view", true, 500, 1000, 0, 0,
         ProjectionCall{true, {50.0, 0.5, 1.0, 100.0, 0.0, 0.0}, 0.0f, 0.0f}},
        {"perspective, no viewport height", true, 800, 0, 800, 600, std::nullopt},
        {"perspective, no viewport width", true, 0, 600, 800, 600, std::nullopt},
        {"perspective, a negative viewport", true, -800, 600, 800, 600, std::nullopt},
        {"parallel", false, 800, 600, 800, 600,
         ProjectionCall{false, {-20.0, 20.0, -15.0, 15.0, 1.0, 100.0}, 40.0f, 30.0f}},
        {"parallel, by the client area alone", false, 0, 0, 1000, 500,
         ProjectionCall{false, {-20.0, 20.0, -10.0, 10.0, 1.0, 100.0}, 40.0f, 20.0f}},
        {"parallel, an empty client area", false, 800, 600, 0, 600, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrameProjection(c.perspective, c.viewportWidth, c.viewportHeight, c.clientWidth,
                                  c.clientHeight),
                  c.call);
    }
}
