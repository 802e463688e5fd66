#include "logic/Handlers.h"

#include <cmath>

namespace {
void setVec(float v[3], float x, float y, float z)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

// A rotation about (x, y, z), from the angle where the scene stands.
void turnAbout(DemoModel& state, float x, float y, float z)
{
    state.RotationChosen = true;
    setVec(state.RotAxis, x, y, z);
}
} // namespace

void RadioGroup1Select(DemoModel& state, int index)
{
    switch (index) {
    case 0:
        state.RotationChosen = false;
        setVec(state.RotAxis, 0, 0, 0);
        state.Angle = 0.0f;
        break;
    case 1: turnAbout(state, 1, 0, 0); break;
    case 2: turnAbout(state, 0, 1, 0); break;
    case 3: turnAbout(state, 0, 0, 1); break;
    case 4: turnAbout(state, 1, 1, 1); break;
    default: break;
    }
}

void RadioGroup2Select(DemoModel& state, int index)
{
    if (index == 0)
        state.PerspectiveOn = true;
    else if (index == 1)
        state.PerspectiveOn = false;
}

void RadioGroup3Select(DemoModel& state, int index)
{
    if (index >= 0 && index < ViewpointCount) {
        const float* eye = Viewpoints[index];
        setVec(state.Eye, eye[0], eye[1], eye[2]);
    }
}

bool ToggleAxes(DemoModel& state)
{
    state.AxesOn = !state.AxesOn;
    return state.AxesOn;
}

void ToggleMovement(DemoModel& state)
{
    state.MovementOn = !state.MovementOn;
}

void ChooseExample(DemoModel& state, Example example)
{
    state.ExampleCase = example;
    ResetLessonArguments(state);
}

void ResetLessonArguments(DemoModel& state)
{
    const DemoModel book;
    state.PickWidth = book.PickWidth;
    state.PickHeight = book.PickHeight;
    state.SamplingTolerance = book.SamplingTolerance;
    state.FeedbackType = book.FeedbackType;
}

float AdvanceAngle(float angle, std::int32_t speed)
{
    // |angle| <= 1e10 and |speed| < 2^31, so the double sum is exact and
    // already whole. The program never leaves round-to-nearest, so nearbyint
    // rounds halves to even and the narrowing picks the nearest float, ties
    // to even.
    const double sum = static_cast<double>(speed) + static_cast<double>(angle);
    return static_cast<float>(std::nearbyint(sum));
}

void TimerStep(DemoModel& state)
{
    if (state.MovementOn && state.RotationChosen)
        state.Angle = AdvanceAngle(state.Angle, state.Speed);
    if (std::fabs(static_cast<double>(state.Angle)) > 1e10)
        state.Angle = 0.0f;
}

std::int32_t SpinTextValue(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}
