// What the control handlers and the timer do to DemoState, without any widget.
// The main window reads its controls, calls these, and writes back.
#pragma once

#include "logic/DemoState.h"

#include <QString>
#include <cstdint>

void RadioGroup1Select(DemoState& state, int index); // movement axis
void RadioGroup2Select(DemoState& state, int index); // projection
void RadioGroup3Select(DemoState& state, int index); // viewpoint
// Returns the new AxesOn, which the check box is then set to.
bool ToggleAxes(DemoState& state);
void ToggleMovement(DemoState& state);
void ChooseExample(DemoState& state, Example example);

// Angle + speed, exact in double, rounded half to even and stored as the
// nearest float.
float AdvanceAngle(float angle, std::int32_t speed);
// The angle part of one timer tick (the paint follows in the window).
void TimerStep(DemoState& state);

// A spin edit's value: its text as a decimal 32-bit integer, 0 when it is none.
std::int32_t SpinTextValue(const QString& text);
