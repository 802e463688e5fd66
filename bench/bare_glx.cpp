// The floor the program is measured against: a bare Xlib + GLX client, no
// toolkit and no event loop but its own, that opens one window of a given size
// and draws the GL work of one example per frame at 10 frames a second: the
// same calls, through the program's own frame and scene routines, with the
// same tessellation, the same bitmap title and, for example 10.3, the feedback
// pass and a walk of its buffer into text lines.
//
// What the program adds on top of this (the toolkit, its widgets, the memo,
// the handlers' own bookkeeping) is what the comparison prices.
//
// Glyphs: the title is drawn from the program's display lists, made by the
// program's MakeFonts, which rasterises Arial with QtGui (QFont and QPainter
// into a QImage). We make them the same way here, with a QGuiApplication on the
// "offscreen" platform that exists only while the lists are built. The other
// road, glXUseXFont, would give different glyphs from the X server's core
// fonts (Xvfb has no Arial), so every frame would draw other bitmaps than the
// program does; the frames are the main figure, so they must match. The price
// is that the glyph making (QtGui, fontconfig, 768 rasterised glyphs) counts
// in this program's start-up too; it prints how long that took, so the start-up
// of the window system and toolkit part can still be told apart.
#include "app/HeapTuning.h"
#include "bench/Measure.h"
#include "lessons/Scene.h"
#include "lessons/Selection.h"
#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/FrameSnapshot.h"
#include "logic/Handlers.h"
#include "render/GLResources.h"
#include "render/GLSetup.h"

#include <QGuiApplication>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>

// Xlib defines Bool, Status and the like as macros, which Qt's headers must
// not meet.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

[[noreturn]] void die(const char* what)
{
    std::fprintf(stderr, "bare_glx: %s\n", what);
    std::exit(1);
}

// The config Qt's GLX integration picks for the program's surface format
// (RGB 8-8-8, no alpha, double buffered, depth 24, no stencil): the first one
// glXChooseFBConfig offers whose colour sizes match exactly.
GLXFBConfig chooseConfig(Display* dpy)
{
    // clang-format off: one attribute and its value to a line.
    const int attributes[] = {GLX_LEVEL,
                              0,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_ALPHA_SIZE,
                              0,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_DEPTH_SIZE,
                              24,
                              GLX_STENCIL_SIZE,
                              0,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              None};
    // clang-format on
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(dpy, DefaultScreen(dpy), attributes, &count);
    if (!configs || count == 0)
        die("no double-buffered RGB config with a 24-bit depth buffer");
    GLXFBConfig chosen = configs[0];
    for (int i = 0; i < count; ++i) {
        int r = 0, g = 0, b = 0, a = 0;
        glXGetFBConfigAttrib(dpy, configs[i], GLX_RED_SIZE, &r);
        glXGetFBConfigAttrib(dpy, configs[i], GLX_GREEN_SIZE, &g);
        glXGetFBConfigAttrib(dpy, configs[i], GLX_BLUE_SIZE, &b);
        glXGetFBConfigAttrib(dpy, configs[i], GLX_ALPHA_SIZE, &a);
        if (r == 8 && g == 8 && b == 8 && a == 0) {
            chosen = configs[i];
            break;
        }
    }
    XFree(configs);
    return chosen;
}

// The program's model, the GL objects of the context and what the last frame
// measured, as the window holds them.
DemoModel g_model;
GLResources g_gl;
FrameMeasure g_frame;

// The fonts come from the program's own routine; QtGui is needed only for the
// glyph bitmaps, so its application object lives just that long. The NURBS
// renderers are made with them, as the window makes them with its context.
double makeFonts()
{
    const double begin = bench::monoNow();
    static char name[] = "bare_glx";
    static char platformFlag[] = "-platform";
    static char platform[] = "offscreen";
    char* argv[] = {name, platformFlag, platform, nullptr};
    int argc = 3;
    {
        QGuiApplication glyphs(argc, argv);
        g_gl = MakeGLResources(1.0);
    }
    return (bench::monoNow() - begin) * 1000.0;
}

// Lesson 10.3's feedback buffer is walked into text lines as plain C would:
// what the program adds with its string lists and its memo is priced by the
// comparison.
char g_listing[8192];

void vertexLine(const GLfloat* v, char*& out, const char* end)
{
    out += std::snprintf(out, static_cast<size_t>(end - out), "  ");
    for (int k = 0; k < 7 && out < end; ++k)
        out += std::snprintf(out, static_cast<size_t>(end - out), "%4.2f ", v[k]);
    if (out < end)
        out += std::snprintf(out, static_cast<size_t>(end - out), "\n");
}

// What the frame hands the feedback buffer to after lesson 10.3's passes, written
// with the book's feedback type: the benchmark never changes it.
void walkFeedback(const GLfloat* b, GLint count, GLenum)
{
    char* out = g_listing;
    const char* end = g_listing + sizeof g_listing - 1;
    GLint at = 0;
    while (at < count && out < end) {
        const GLfloat token = b[at++];
        if (token == GL_PASS_THROUGH_TOKEN && at < count) {
            out += std::snprintf(out, static_cast<size_t>(end - out), "\nPassthrough: %.2f\n",
                                 b[at++]);
        } else if (token == GL_POLYGON_TOKEN && at < count) {
            const int n = static_cast<int>(b[at++] + 0.5f);
            out += std::snprintf(out, static_cast<size_t>(end - out),
                                 "Dreieck - %d Vertices, xyz- und RGBA-Werte):\n", n);
            for (int v = 0; v < n && count - at >= 7; ++v, at += 7)
                vertexLine(b + at, out, end);
        } else if (token == GL_POINT_TOKEN && count - at >= 7) {
            out += std::snprintf(out, static_cast<size_t>(end - out), "Vertex - (XYZ RGBA):\n");
            vertexLine(b + at, out, end);
            at += 7;
        } else if ((token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) && count - at >= 14) {
            out += std::snprintf(out, static_cast<size_t>(end - out),
                                 "Linie - 2 Vertices, xyz- und RGBA-Werte):\n");
            vertexLine(b + at, out, end);
            vertexLine(b + at + 7, out, end);
            at += 14;
        }
    }
}

// FormPaint of the program: the value fields are constant here, as nobody
// types into them during a run.
void paintFrame(Display* dpy, Window window, int width, int height)
{
    g_model.Speed = 1;
    g_model.Value1 = g_model.Value2 = g_model.Value3 = 0;
    g_frame = DrawWholeFrame(g_gl, SnapshotOf(g_model, width, height, 1.0, 0, std::nullopt),
                             g_frame, {walkFeedback, {}});
    glXSwapBuffers(dpy, window);
}

void sleepUntil(double monoSeconds)
{
    timespec t{};
    t.tv_sec = static_cast<time_t>(monoSeconds);
    t.tv_nsec = static_cast<long>((monoSeconds - static_cast<double>(t.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) { }
}

} // namespace

int main(int argc, char** argv)
{
    // The program tunes its heap first thing; the floor must run on the same
    // allocator settings, or the comparison would price them too.
    TuneHeap();
    const bench::Options opt = bench::parseOptions(argc, argv);
    const double start = bench::processStartWall(opt.t0);

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        die("cannot open the X display");
    const GLXFBConfig config = chooseConfig(dpy);
    XVisualInfo* visual = glXGetVisualFromFBConfig(dpy, config);
    if (!visual)
        die("the chosen config has no visual");
    const Window root = RootWindow(dpy, visual->screen);
    XSetWindowAttributes wa{};
    wa.colormap = XCreateColormap(dpy, root, visual->visual, AllocNone);
    wa.event_mask = ExposureMask | StructureNotifyMask;
    wa.background_pixmap = None;
    const Window window = XCreateWindow(
        dpy, root, 0, 0, static_cast<unsigned>(opt.width), static_cast<unsigned>(opt.height), 0,
        visual->depth, InputOutput, visual->visual, CWColormap | CWEventMask | CWBackPixmap, &wa);
    XStoreName(dpy, window, "bare_glx");
    XFree(visual);

    const GLXContext context = glXCreateNewContext(dpy, config, GLX_RGBA_TYPE, nullptr, True);
    if (!context)
        die("cannot create a GL context");
    XMapWindow(dpy, window);
    glXMakeCurrent(dpy, window, context);
    // As the program asks for: the timer sets the pace, not vertical blank.
    using SwapInterval = int (*)(unsigned);
    if (auto setInterval = reinterpret_cast<SwapInterval>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA"))))
        setInterval(0);

    // The program's start-up in the same order: fonts, start view, fixed
    // state, curve data.
    const double fontsMs = makeFonts();
    SetStartView(g_model);
    SetFixedGLState();
    InitCurveData(g_model);
    // What the benchmark chooses in the program's window: the example, and
    // (but at rest) the rotation about x at the start speed 1. At rest this
    // program still draws every tick.
    g_model.ExampleCase = bench::exampleCase(opt.example);
    if (!opt.rest)
        RadioGroup1Select(g_model, 1);
    g_model.Speed = 1;

    // The first frame answers the first expose, as the program's does.
    for (XEvent event; XNextEvent(dpy, &event) == 0;)
        if (event.type == Expose)
            break;

    bench::Result r;
    r.program = "bare";
    r.example = opt.example;
    int id = 0;
    glXGetFBConfigAttrib(dpy, config, GLX_FBCONFIG_ID, &id);
    r.fbconfig = static_cast<unsigned long>(id);
    r.viewWidth = opt.width;
    r.viewHeight = opt.height;

    long frames = 0;
    paintFrame(dpy, window, opt.width, opt.height);
    ++frames;
    r.startupMs = (bench::wallNow() - start) * 1000.0;
    std::fprintf(stderr, "bare_glx: glyph lists took %.1f ms of the start-up\n", fontsMs);

    bench::Stretch stretch(opt.warmupFrames, opt.rest ? 0 : opt.frames, opt.seconds);
    for (double next = bench::monoNow(); !opt.probe;) {
        next += 0.1;
        sleepUntil(next);
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
        }
        TimerStep(g_model);
        paintFrame(dpy, window, opt.width, opt.height);
        if (stretch.afterFrame(++frames))
            break;
    }
    r.from = stretch.from;
    r.to = stretch.to;
    r.rssKb = bench::statusKb("VmRSS");
    r.hwmKb = bench::statusKb("VmHWM");

    // The selection pass a press at the centre of the view would run.
    const double x = opt.width / 2.0, y = opt.height / 2.0;
    if (!opt.probe)
        r.picksMs = bench::timePicks(
            opt.picks,
            [&] {
                // A frame between two presses, as in use.
                TimerStep(g_model);
                paintFrame(dpy, window, opt.width, opt.height);
            },
            [&] {
                SelectAt(g_gl, g_model, g_frame, x, y, opt.width, opt.height, {walkFeedback, {}});
            });
    bench::printResult(r);

    glXMakeCurrent(dpy, None, nullptr);
    glXDestroyContext(dpy, context);
    XDestroyWindow(dpy, window);
    XCloseDisplay(dpy);
    return 0;
}
