// What the process needs before and right after the application object exists.
#pragma once

#include <memory>

class QApplication;

// Set in a build under AddressSanitizer. GCC says so with __SANITIZE_ADDRESS__;
// Clang before version 17 only through __has_feature, and a test of the first
// alone would drop every sanitizer-only path from a Clang build unseen.
#if defined(__SANITIZE_ADDRESS__)
#define QUELVORN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELVORN_ASAN 1
#endif
#endif

// Heap settings, the GL surface format and the widget attributes; must run
// first in main().
void PrepareProcess();

// Makes the application object. Where the window system cannot be reached
// (no display, a dead server, no usable platform plugin) Qt would abort the
// process after several lines of its own: instead one line, naming
// `programName`, goes to stderr and the process ends with status 1.
std::unique_ptr<QApplication> StartApplication(const char* programName, int& argc, char** argv);

// In a build with LeakSanitizer: looks for leaks now, while the GL driver is
// still loaded, so that a report can name the library it comes from (the
// driver is unloaded before the check at exit would run). Elsewhere nothing.
void CheckLeaksWhileDriverIsLoaded();
