// Resident memory over presses and example switches. Mesa 22.3 loses a whole
// immediate-mode vertex buffer whenever one that a selection or feedback pass
// drew from is later replaced, which made every press in 10.2 cost some
// 64 KiB and every switch from 10.3 to 10.2 some 200 KiB. The passes draw
// from client arrays so that this cannot happen; this test notices when
// something goes back to glBegin/glEnd in them.
#include "gl/Support.h"

#include "app/Startup.h"
#include "bench/Measure.h"
#include "logic/Readouts.h"

#include <gtest/gtest.h>

namespace {

// Ten frames of 10.3, then ten frames of 10.2 with a press after each, all
// while the figures turn.
void switchAndPress(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        for (Example example : {Example::Feedback, Example::NurbsCurves}) {
            Demo.ExampleCase = example;
            for (int frame = 0; frame < 10; ++frame) {
                Demo.Angle += 7.0f;
                // Whole frames, swap included: Mesa holds on to frames that
                // are drawn and never shown.
                form().FormPaint();
                if (example == Example::NurbsCurves)
                    pickAt(
                        QPointF(Demo.Viewport[2] / 2.0 + 30 * (frame - 5), Demo.Viewport[3] / 2.0));
            }
        }
    }
}

} // namespace

TEST(Memory, PressesAndSwitchesKeepResidentMemory)
{
#if defined(QUELVORN_ASAN)
    GTEST_SKIP() << "AddressSanitizer's quarantine moves resident memory on its own";
#endif
    resetScene();
    InitCurveData(Demo);
    Demo.RotAxis[0] = 1.0f;
    Demo.RotAxis[1] = 1.0f;
    switchAndPress(10);
    const long before = bench::statusKb("VmRSS");
    ASSERT_GT(before, 0);
    switchAndPress(30);
    // 300 presses and 30 switches: with the loss above some 6 MiB, without it
    // under 1 MiB.
    const long grown = bench::statusKb("VmRSS") - before;
    EXPECT_LT(grown, 2048) << grown << " KiB";
    Demo.RotAxis[0] = Demo.RotAxis[1] = 0.0f;
}
