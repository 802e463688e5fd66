// What the process needs before and right after the application object exists.
#pragma once

// Heap settings, the GL surface format and the platform choice; must run first
// in main(). Returns false, after one line on stderr, when there is no X
// display to open: Qt and freeglut would otherwise abort or exit on their own.
bool PrepareProcess(const char* programName);

// freeglut draws the solids of example 10.1 in our context, but refuses to
// before glutInit. Runs once, once a GL context exists (freeglut needs GLX
// and exits without it); later calls do nothing.
void InitGlut();

// In a build with LeakSanitizer: looks for leaks now, while the GL driver is
// still loaded, so that a report can name the library it comes from (the
// driver is unloaded before the check at exit would run). Elsewhere nothing.
void CheckLeaksWhileDriverIsLoaded();
