// A tick skips a frame whose snapshot equals that of the frame on the screen.
// The model takes part field by field, by its defaulted comparison: every
// field a frame draws, and every field added later, makes a new frame; only
// the few that no frame draws are left out, so that changing them alone draws
// nothing.
#include "logic/FrameSnapshot.h"
#include "logic/DemoModel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Every field of the model by name, in its order. A field added to the model
// or taken out of it stops this binding from compiling until it is named here
// and has its row in kFields.
auto fieldsOf(DemoModel& m)
{
    auto& [exampleCase, movementOn, rotationChosen, axesOn, perspectiveOn, dragging, speed, value1,
           value2, value3, angle, rotAxis, eye, baseCtrlPoints, editCtrlPoints, knots, pickedPoint,
           pickWidth, pickHeight, samplingTolerance, feedbackType] = m;
    return std::tie(exampleCase, movementOn, rotationChosen, axesOn, perspectiveOn, dragging, speed,
                    value1, value2, value3, angle, rotAxis, eye, baseCtrlPoints, editCtrlPoints,
                    knots, pickedPoint, pickWidth, pickHeight, samplingTolerance, feedbackType);
}

struct Field {
    const char* name;
    // Whether a frame draws it, so that a change of it alone is a new frame.
    bool drawn;
};
constexpr Field kFields[] = {
    {"ExampleCase", true},
    {"MovementOn", false},
    {"RotationChosen", false},
    {"AxesOn", true},
    {"PerspectiveOn", true},
    {"Dragging", false},
    {"Speed", false},
    {"Value1", true},
    {"Value2", false},
    {"Value3", false},
    {"Angle", true},
    {"RotAxis", true},
    {"Eye", true},
    {"BaseCtrlPoints", true},
    {"EditCtrlPoints", true},
    {"Knots", true},
    {"PickedPoint", false},
    // The arguments of the explanation panel: the region the crosshair
    // frames, the curve GLU samples, the listing the feedback pass fills.
    {"PickWidth", true},
    {"PickHeight", true},
    {"SamplingTolerance", true},
    {"FeedbackType", true},
};
constexpr std::size_t kFieldCount =
    std::tuple_size_v<decltype(fieldsOf(std::declval<DemoModel&>()))>;
static_assert(std::size(kFields) == kFieldCount, "a row for every field of the model");

// A change of any field, whatever its type. An array changes in its last
// value, so that a comparison stopping short of the end misses it.
void change(Example& e)
{
    e = e == Example::Feedback ? Example::Picking : Example::Feedback;
}
void change(bool& b)
{
    b = !b;
}
void change(std::int32_t& v)
{
    v += 1;
}
void change(std::uint32_t& v)
{
    v += 1;
}
void change(float& v)
{
    v += 1.5f;
}
template <typename T, std::size_t N>
void change(T (&values)[N])
{
    change(values[N - 1]);
}

FrameSnapshot snapshotOf(const DemoModel& model)
{
    return SnapshotOf(model, 800, 600, 1.0, 0, std::nullopt);
}

DemoModel started()
{
    DemoModel m;
    SetStartView(m);
    InitCurveData(m);
    m.ExampleCase = Example::NurbsCurves;
    return m;
}

template <std::size_t I>
void checkField(const DemoModel& base)
{
    SCOPED_TRACE(kFields[I].name);
    DemoModel changed = base;
    change(std::get<I>(fieldsOf(changed)));
    ASSERT_FALSE(changed == base) << "the model compares this field";
    EXPECT_EQ(snapshotOf(changed) == snapshotOf(base), !kFields[I].drawn)
        << (kFields[I].drawn ? "a change no frame would show" : "a frame for a change it hides");
}

template <std::size_t... I>
void checkFields(const DemoModel& base, std::index_sequence<I...>)
{
    (checkField<I>(base), ...);
}

} // namespace

TEST(FrameSnapshot, EveryFieldAFrameDrawsMakesANewFrameAndNoOtherDoes)
{
    checkFields(started(), std::make_index_sequence<kFieldCount>());
}

TEST(FrameSnapshot, WhatTheViewAddsMakesANewFrame)
{
    const DemoModel model = started();
    const QPoint at(30, 40);
    const PickRegion region{100.0, 200.0, 4.0};
    const FrameSnapshot base = SnapshotOf(model, 800, 600, 1.0, 3, at, true, region);
    struct Case {
        std::string what;
        FrameSnapshot other;
        bool sameFrame;
    };
    const std::vector<Case> cases = {
        {"the same", SnapshotOf(model, 800, 600, 1.0, 3, at, true, region), true},
        {"wider", SnapshotOf(model, 801, 600, 1.0, 3, at, true, region), false},
        {"higher", SnapshotOf(model, 800, 601, 1.0, 3, at, true, region), false},
        {"another ratio", SnapshotOf(model, 800, 600, 2.0, 3, at, true, region), false},
        {"a selection pass", SnapshotOf(model, 800, 600, 1.0, 4, at, true, region), false},
        {"the cursor moved", SnapshotOf(model, 800, 600, 1.0, 3, at + QPoint(1, 0), true, region),
         false},
        {"the cursor hidden", SnapshotOf(model, 800, 600, 1.0, 3, std::nullopt, true, region),
         false},
        {"no outline", SnapshotOf(model, 800, 600, 1.0, 3, at, true, std::nullopt), false},
        {"another outline",
         SnapshotOf(model, 800, 600, 1.0, 3, at, true, PickRegion{101.0, 200.0, 4.0}), false},
        {"not explaining", SnapshotOf(model, 800, 600, 1.0, 3, at, false, region), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.other == base, c.sameFrame);
    }
}
