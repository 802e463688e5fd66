// Memory over presses and example switches. Mesa 22.3 loses a whole
// immediate-mode vertex buffer whenever one that a selection or feedback pass
// drew from is later replaced, which made every press in 10.2 cost some
// 64 KiB and every switch from 10.3 to 10.2 some 200 KiB. The passes draw
// from client arrays so that this cannot happen; this test notices when
// something goes back to glBegin/glEnd in them.
//
// It counts the bytes the heap has handed out and not had back, not resident
// memory: the process keeps freed memory (see app/HeapTuning.h), so resident
// memory moves by megabytes with where the allocator happens to place things
// (over the same 300 presses, 0.07 MiB in one run and 2.8 MiB in another),
// while the bytes in use grow by the same 145 KiB each run here, and by
// 3.7 MiB with the loss above.
#include "gl/Support.h"

#include "app/Startup.h"
#include "logic/Readouts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// KiB handed out by malloc and not freed, in every arena (the rasteriser's
// threads have their own) and in blocks mapped on their own; -1 where the C
// library does not tell.
long heapInUseKb()
{
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#else
    return -1;
#endif
}

// Ten frames of 10.3, then ten frames of 10.2 with a press after each, all
// while the figures turn.
void switchAndPress(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        for (Example example : {Example::Feedback, Example::NurbsCurves}) {
            model().ExampleCase = example;
            for (int frame = 0; frame < 10; ++frame) {
                model().Angle += 7.0f;
                // Whole frames, swap included: Mesa holds on to frames that
                // are drawn and never shown.
                form().FormPaint();
                if (example == Example::NurbsCurves)
                    pickAt(QPointF(lastFrame().Viewport[2] / 2.0 + 30 * (frame - 5),
                                   lastFrame().Viewport[3] / 2.0));
            }
        }
    }
}

} // namespace

TEST(Memory, PressesAndSwitchesLoseNoMemory)
{
#if defined(QUELVORN_ASAN)
    GTEST_SKIP() << "AddressSanitizer keeps its own heap, with freed blocks held back";
#endif
    if (heapInUseKb() < 0)
        GTEST_SKIP() << "counts the heap through glibc's mallinfo2";
    resetScene();
    InitCurveData(model());
    model().RotAxis[0] = 1.0f;
    model().RotAxis[1] = 1.0f;
    // The first rounds fill what is made once and kept: compiled shaders,
    // glyph lists, Qt's caches.
    switchAndPress(10);
    const long before = heapInUseKb();
    switchAndPress(30);
    const long grown = heapInUseKb() - before;
    model().RotAxis[0] = model().RotAxis[1] = 0.0f;
    // 300 presses and 30 switches.
    EXPECT_LT(grown, 1024) << grown << " KiB";
}
