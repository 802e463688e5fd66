// The heap settings of a process that draws with software GL. Kept apart from
// the rest of start-up so that a program without the toolkit can share them.
#pragma once

// __GLIBC__ comes from the C library's own headers, not from the compiler:
// it is tested after one of them, or the tuning would silently go away.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// glibc would hand the freed top of the heap back to the kernel after every
// frame, and Mesa would fault it in again in the next: half the frame cost on
// software GL.
// mallopt is glibc's; other C libraries keep their own heaps, untuned here.
inline void TuneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}
