// What the control handlers and the timer do to the model, without any widget.
// The main window reads its controls, calls these, and writes back.
#pragma once

#include "logic/DemoModel.h"

#include <QString>
#include <cstdint>

// Where the camera stands for each item of "Blickpunkt", in its order; it
// looks at the origin.
inline constexpr int ViewpointCount = 4;
inline constexpr float Viewpoints[ViewpointCount][3] = {
    {0, 0, 30}, {10, 0, 30}, {0, 10, 30}, {10, 10, 30}};

void RadioGroup1Select(DemoModel& state, int index); // movement axis
void RadioGroup2Select(DemoModel& state, int index); // projection
void RadioGroup3Select(DemoModel& state, int index); // viewpoint
// Returns the new AxesOn, which the check box is then set to.
bool ToggleAxes(DemoModel& state);
void ToggleMovement(DemoModel& state);
// A lesson chosen is shown with the book's arguments, whatever the student
// had tried in the lesson before.
void ChooseExample(DemoModel& state, Example example);
// The arguments of the explanation panel back at the book's values.
void ResetLessonArguments(DemoModel& state);

// Angle + speed, exact in double, rounded half to even and stored as the
// nearest float.
float AdvanceAngle(float angle, std::int32_t speed);
// The angle part of one timer tick (the paint follows in the window).
void TimerStep(DemoModel& state);

// A spin edit's value: its text as a decimal 32-bit integer, 0 when it is none.
std::int32_t SpinTextValue(const QString& text);
