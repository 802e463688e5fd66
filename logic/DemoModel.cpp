/*
 * Gives a model its start values: the eye 30 units out on the z axis with no rotation, and the
 * data of both curves.
 */
#include "logic/DemoModel.h"

void SetStartView(DemoModel& state)
{
    state.Angle = 0.0f;
    state.RotAxis[0] = state.RotAxis[1] = state.RotAxis[2] = 0.0f;
    state.Eye[0] = 0.0f;
    state.Eye[1] = 0.0f;
    state.Eye[2] = 30.0f;
}

void InitCurveData(DemoModel& s)
{
    for (int i = 0; i < ControlPointCount; ++i) {
        s.BaseCtrlPoints[i][0] = StartControlPoints[i][0];
        s.BaseCtrlPoints[i][1] = StartControlPoints[i][1];
        s.BaseCtrlPoints[i][2] = 0.0f;
        s.BaseCtrlPoints[i][3] = 1.0f;
    }
    // Runs after the base points are filled, so both curves start with the same points.
    for (int i = 0; i < ControlPointCount; ++i)
        for (int k = 0; k < 4; ++k)
            s.EditCtrlPoints[i][k] = s.BaseCtrlPoints[i][k];
    for (int i = 0; i < KnotCount; ++i)
        s.Knots[i] = CurveKnots[i];
}
