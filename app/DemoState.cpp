/*
 * Holds the one global demo state and resets its starting view.
 */
#include "app/DemoState.h"

DemoState Demo;

void SetStartView(DemoState& state)
{
    state.Angle = 0.0f;
    state.RotAxis[0] = state.RotAxis[1] = state.RotAxis[2] = 0.0f;
    state.Eye[0] = 0.0f;
    state.Eye[1] = 0.0f;
    state.Eye[2] = 30.0f;
}
