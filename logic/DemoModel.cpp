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
    static constexpr float start[16][2] = {
        {-9.0f, 0.0f}, {-8.0f, -2.0f}, {-7.0f, -3.0f}, {-6.5f, 0.0f}, {-6.0f, 7.0f}, {-5.0f, 6.0f},
        {-4.0f, 0.0f}, {-3.0f, 2.0f},  {-2.0f, -2.0f}, {2.0f, 3.0f},  {2.0f, -7.0f}, {3.0f, -6.0f},
        {5.0f, -7.0f}, {6.0f, -6.0f},  {7.0f, -6.0f},  {9.0f, 0.0f}};
    for (int i = 0; i < 16; ++i) {
        s.BaseCtrlPoints[i][0] = start[i][0];
        s.BaseCtrlPoints[i][1] = start[i][1];
        s.BaseCtrlPoints[i][2] = 0.0f;
        s.BaseCtrlPoints[i][3] = 1.0f;
    }
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 4; ++k)
            s.EditCtrlPoints[i][k] = s.BaseCtrlPoints[i][k];
    // Clamped: four equal knots at each end, so the curves start at point 0
    // and end at point 15.
    for (int i = 0; i < 4; ++i)
        s.Knots[i] = 0.0f;
    for (int i = 4; i < 16; ++i)
        s.Knots[i] = static_cast<float>(i - 3);
    for (int i = 16; i < 20; ++i)
        s.Knots[i] = 13.0f;
}
