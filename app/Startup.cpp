#include "app/Startup.h"

#include "app/HeapTuning.h"
#include "render/GLBinding.h"

#include <GL/freeglut.h>
#include <QApplication>
#include <QByteArray>
#include <QSurfaceFormat>
#include <X11/Xlib.h>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

bool PrepareProcess(const char* programName)
{
    TuneHeap();

    // The view draws through GLX, so the program is an X client, through
    // XWayland on a Wayland desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            const char* name = std::getenv("DISPLAY");
            std::fprintf(stderr, "%s: cannot open the X display \"%s\"\n", programName,
                         name ? name : "");
            return false;
        }
        XCloseDisplay(display);
    }

    QSurfaceFormat::setDefaultFormat(ViewSurfaceFormat());
    // Only the view and the panels over it are native windows; without this the
    // menu bar and every other sibling would become one as well.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    return true;
}

void InitGlut()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // An argument list of our own: glutInit parses and rewrites it.
    static char name[] = "quelvorn";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
}

void CheckLeaksWhileDriverIsLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}
