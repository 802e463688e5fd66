// The heap settings of a process that draws with software GL. Kept apart from
// the rest of start-up so that a program without the toolkit can share them.
#pragma once

#include <malloc.h>

// glibc would hand the freed top of the heap back to the kernel after every
// frame, and Mesa would fault it in again in the next: half the frame cost on
// software GL.
inline void TuneHeap()
{
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
}
