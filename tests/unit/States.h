// States the logic tests start from, shared where two files test the same
// situation from different sides.
#pragma once

#include "logic/DemoState.h"

// Example 10.2 after start-up, its last frame parallel from the front on an
// 800 x 600 view.
inline DemoState NurbsOn800x600()
{
    DemoState s;
    SetStartView(s);
    InitCurveData(s);
    s.ExampleCase = Example::NurbsCurves;
    s.Viewport[2] = 800;
    s.Viewport[3] = 600;
    s.ViewWidth = 40.0f;
    s.ViewHeight = 30.0f;
    return s;
}
