// The state the program starts with: what the handlers and the first frames
// find before the user has touched anything.
#include "logic/DemoModel.h"

#include <gtest/gtest.h>

TEST(DemoModel, StartsWithNoExampleAndNoMovementButMovementSwitchedOn)
{
    DemoModel s;
    SetStartView(s);

    EXPECT_EQ(s.ExampleCase, Example::None);
    EXPECT_TRUE(s.MovementOn);
    EXPECT_FALSE(s.RotationChosen);
    EXPECT_FALSE(s.AxesOn);
    // Parallel, as the projection group shows: the drag of example 10.2 needs
    // ViewWidth and ViewHeight from the first frames on.
    EXPECT_FALSE(s.PerspectiveOn);
    EXPECT_FALSE(s.Dragging);
}

TEST(DemoModel, StartViewLooksFromTheFrontUnturned)
{
    DemoModel s;
    // Whatever a previous run of the handlers left, the start view replaces it.
    s.Angle = 77.0f;
    s.RotAxis[0] = s.RotAxis[1] = s.RotAxis[2] = 1.0f;
    s.Eye[0] = s.Eye[1] = 10.0f;
    s.Eye[2] = 5.0f;

    SetStartView(s);

    EXPECT_EQ(s.Angle, 0.0f);
    EXPECT_EQ(s.RotAxis[0], 0.0f);
    EXPECT_EQ(s.RotAxis[1], 0.0f);
    EXPECT_EQ(s.RotAxis[2], 0.0f);
    EXPECT_EQ(s.Eye[0], 0.0f);
    EXPECT_EQ(s.Eye[1], 0.0f);
    EXPECT_EQ(s.Eye[2], 30.0f);
}
