// What the radio groups, check boxes, menu items and spin edits do to the
// shared state, without any widget.
#include "logic/Handlers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Vec3 = std::array<float, 3>;

Vec3 vec(const float v[3])
{
    return {v[0], v[1], v[2]};
}

// A state well away from the start values, so that a handler that resets more
// than it should shows up.
DemoModel busyState()
{
    DemoModel s;
    s.ExampleCase = Example::NurbsCurves;
    s.MovementOn = false;
    s.RotationChosen = true;
    s.AxesOn = true;
    s.PerspectiveOn = true;
    s.Angle = 123.0f;
    // No item's axis, so that every item has to write all three components.
    s.RotAxis[0] = 0.5f;
    s.RotAxis[1] = 0.25f;
    s.RotAxis[2] = 2.0f;
    s.Eye[0] = 10.0f;
    s.Eye[1] = 10.0f;
    s.Eye[2] = 30.0f;
    s.EditCtrlPoints[7][0] = 4.5f;
    // The arguments of the explanation panel, none at the book's value.
    s.PickWidth = 9;
    s.PickHeight = 200;
    s.SamplingTolerance = 40.0f;
    s.FeedbackType = GL_4D_COLOR_TEXTURE;
    return s;
}

} // namespace

TEST(RadioGroup1, ChoosingAnAxisKeepsTheAngleAndNoMovementResetsIt)
{
    struct Case {
        int index;
        bool rotationChosen;
        Vec3 axis;
        float angle;
    };
    const std::vector<Case> cases = {
        {0, false, {0, 0, 0}, 0.0f}, // back to the unturned pose
        {1, true, {1, 0, 0}, 123.0f}, // the scene turns at once to the same angle
        {2, true, {0, 1, 0}, 123.0f}, {3, true, {0, 0, 1}, 123.0f}, {4, true, {1, 1, 1}, 123.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        DemoModel s = busyState();
        s.RotationChosen = !c.rotationChosen;
        RadioGroup1Select(s, c.index);
        EXPECT_EQ(s.RotationChosen, c.rotationChosen);
        EXPECT_EQ(vec(s.RotAxis), c.axis);
        EXPECT_EQ(s.Angle, c.angle);
        EXPECT_FALSE(s.MovementOn) << "the pause switch belongs to CheckBox2";
    }
}

TEST(RadioGroup1, IndexOutsideTheItemsChangesNothing)
{
    for (int index : {-1, 5, 100}) {
        SCOPED_TRACE("index " + std::to_string(index));
        DemoModel s = busyState();
        RadioGroup1Select(s, index);
        EXPECT_TRUE(s.RotationChosen);
        EXPECT_EQ(vec(s.RotAxis), (Vec3{0.5f, 0.25f, 2.0f}));
        EXPECT_EQ(s.Angle, 123.0f);
    }
}

TEST(RadioGroup2, SwitchesProjectionAndIgnoresOtherIndices)
{
    struct Case {
        int index;
        bool before, after;
    };
    const std::vector<Case> cases = {
        {0, false, true}, {0, true, true},   {1, true, false}, {1, false, false},
        {2, true, true},  {2, false, false}, {-1, true, true}, {-1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index) + " from " +
                     (c.before ? "perspective" : "parallel"));
        DemoModel s;
        s.PerspectiveOn = c.before;
        RadioGroup2Select(s, c.index);
        EXPECT_EQ(s.PerspectiveOn, c.after);
    }
}

TEST(RadioGroup3, SetsTheEyeOfEachViewpoint)
{
    struct Case {
        int index;
        Vec3 eye;
    };
    const Vec3 unchanged{-1, -2, -3};
    const std::vector<Case> cases = {
        {0, {0, 0, 30}},   {1, {10, 0, 30}}, {2, {0, 10, 30}},
        {3, {10, 10, 30}}, {4, unchanged},   {-1, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        DemoModel s;
        s.Eye[0] = unchanged[0];
        s.Eye[1] = unchanged[1];
        s.Eye[2] = unchanged[2];
        RadioGroup3Select(s, c.index);
        EXPECT_EQ(vec(s.Eye), c.eye);
    }
}

TEST(CheckBoxes, EachClickTogglesItsOwnSwitchOnly)
{
    DemoModel s;
    // The check box is set to what ToggleAxes returns, so the two must agree.
    EXPECT_TRUE(ToggleAxes(s));
    EXPECT_TRUE(s.AxesOn);
    EXPECT_TRUE(s.MovementOn);
    EXPECT_FALSE(ToggleAxes(s));
    EXPECT_FALSE(s.AxesOn);

    ToggleMovement(s);
    EXPECT_FALSE(s.MovementOn);
    EXPECT_FALSE(s.AxesOn);
    ToggleMovement(s);
    EXPECT_TRUE(s.MovementOn);
}

// Choosing a lesson, the one shown too, shows it with the book's arguments,
// whatever the student tried before; everything else stays.
TEST(ExampleMenu, ChoosingAnExampleSetsTheCaseAndTheBooksArgumentsOnly)
{
    struct Case {
        Example item;
        int exampleCase;
    };
    // The numbers are those of the menu items, Fall1, Fall11 and Fall21.
    const std::vector<Case> cases = {
        {Example::Picking, 1}, {Example::NurbsCurves, 11}, {Example::Feedback, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(c.exampleCase));
        DemoModel s = busyState();
        ChooseExample(s, c.item);
        EXPECT_EQ(int(s.ExampleCase), c.exampleCase);
        // Angle, axis, viewpoint and the edited curve stay as the user left them.
        EXPECT_EQ(s.Angle, 123.0f);
        EXPECT_EQ(vec(s.RotAxis), (Vec3{0.5f, 0.25f, 2.0f}));
        EXPECT_EQ(vec(s.Eye), (Vec3{10, 10, 30}));
        EXPECT_EQ(s.EditCtrlPoints[7][0], 4.5f);
        EXPECT_TRUE(s.RotationChosen);
        EXPECT_TRUE(s.PerspectiveOn);
        EXPECT_TRUE(s.AxesOn);
        EXPECT_EQ(s.PickWidth, 4);
        EXPECT_EQ(s.PickHeight, 4);
        EXPECT_EQ(s.SamplingTolerance, 5.0f);
        EXPECT_EQ(s.FeedbackType, GLenum(GL_3D_COLOR));

        // Choosing the current example again brings them back again.
        s.PickWidth = 1;
        s.FeedbackType = GL_2D;
        ChooseExample(s, c.item);
        EXPECT_EQ(int(s.ExampleCase), c.exampleCase);
        EXPECT_EQ(s.PickWidth, 4);
        EXPECT_EQ(s.FeedbackType, GLenum(GL_3D_COLOR));
    }
}

TEST(SpinTextValue, ReadsADecimal32BitIntegerOrZero)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const std::vector<Case> cases = {
        {"12", 12},
        {"-7", -7},
        {" 5 ", 5},
        {"0", 0},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        // Not an integer, or not one of 32 bits: the speed reads as 0 and the
        // scene stops.
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"12abc", 0},
        {"1.5", 0},
        {"0x10", 0},
        {"2147483648", 0},
        {"-2147483649", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(SpinTextValue(QString::fromLatin1(c.text)), c.value);
    }
}
