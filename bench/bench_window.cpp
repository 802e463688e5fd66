// The program's side of the benchmark: the real main window of quelvorn, built
// from the same library and started as main() starts it, shown maximised. The
// benchmark then does what a user would: opens the example's pull-down and
// chooses its item, and turns on the rotation about x (speed 1, the start
// value). The window's own timer draws the frames; this file only watches.
//
// Frames are counted, and the first one timed, where every frame is handed to
// the window system. On X11 that is glXSwapBuffers, which the view's context
// calls at the end of FormPaint: this executable exports a glXSwapBuffers of
// its own, which the dynamic linker finds before libGLX's, and which passes
// every call on. On Wayland the view paints the frame it read back and Qt
// commits it to the compositor before FormPaint returns: the view says so
// with frameShown().
#include "app/GLBinding.h"
#include "app/GLView.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/ViewFrames.h"
#include "bench/Measure.h"
#include "gl/Parts.h"
#include "lessons/Selection.h"
#include "logic/DemoModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <dlfcn.h>

// After Qt: Xlib's macros (Bool, Status) break Qt's headers.
#include <GL/glx.h>

namespace {
long g_swaps = 0;
double g_firstSwapWall = 0.0;

void frameHandedOn()
{
    if (g_swaps++ == 0)
        g_firstSwapWall = bench::wallNow();
}
} // namespace

extern "C" void glXSwapBuffers(Display* dpy, GLXDrawable drawable)
{
    using Swap = void (*)(Display*, GLXDrawable);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(dpy, drawable);
    frameHandedOn();
}

namespace {

// The pull-down opens (its handler runs), then its item is chosen.
void chooseFromMenu(QMenu* pullDown, QAction* item)
{
    emit pullDown->aboutToShow();
    item->trigger();
}

unsigned long currentConfigId()
{
    Display* dpy = glXGetCurrentDisplay();
    GLXContext context = glXGetCurrentContext();
    int id = 0;
    if (dpy && context)
        glXQueryContext(dpy, context, GLX_FBCONFIG_ID, &id);
    return static_cast<unsigned long>(id);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Options opt = bench::parseOptions(argc, argv);
    const double start = bench::processStartWall(opt.t0);

    // From here on exactly as app/main.cpp.
    PrepareProcess();
    static char name[] = "quelvorn";
    char* qtArgv[] = {name, nullptr};
    int qtArgc = 1;
    const auto app = StartApplication("bench_window", qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("quelvorn"));
    TForm1 form;
    if (ViewOf(form)->presentedAs() == FramePresenter::Kind::Image)
        QObject::connect(ViewOf(form), &GLView::frameShown, &form, frameHandedOn);
    form.ShowMaximisedOnWorkArea();

    if (!opt.rest)
        ItemsOf(form, "RadioGroup1")->button(1)->click();
    if (opt.example == "10.1")
        chooseFromMenu(LessonPullDownOf(form, Example::Picking),
                       LessonItemOf(form, Example::Picking));
    else if (opt.example == "10.2")
        chooseFromMenu(LessonPullDownOf(form, Example::NurbsCurves),
                       LessonItemOf(form, Example::NurbsCurves));
    else if (opt.example == "10.3")
        chooseFromMenu(LessonPullDownOf(form, Example::Feedback),
                       LessonItemOf(form, Example::Feedback));
    // F1: the panel docked beside the view, which is narrower by its width.
    if (opt.explain)
        PartOf<QAction>(form, "Erklaerung1")->trigger();

    bench::Result r;
    r.program = "quelvorn";
    r.example = opt.example;
    bench::Stretch stretch(opt.warmupFrames, opt.frames, opt.seconds);

    const auto finish = [&] {
        r.rssKb = bench::statusKb("VmRSS");
        r.hwmKb = bench::statusKb("VmHWM");
        PartOf<QTimer>(form, "Timer1")->stop();
        if (form.Frames().context()) {
            // FormMouseDown's selection pass, for a press at the centre of the
            // view, after a warm-up (llvmpipe compiles its shaders lazily). In
            // example 10.3 it refills the memo from the pick's feedback pass.
            form.Frames().makeCurrent();
            r.fbconfig = currentConfigId();
            const QSize client = form.Frames().clientPixels();
            r.viewWidth = client.width();
            r.viewHeight = client.height();
            const double x = client.width() / 2.0, y = client.height() / 2.0;
            if (!opt.probe)
                r.picksMs = bench::timePicks(
                    opt.picks,
                    [&] {
                        // A tick of the timer and what it leaves to the event
                        // loop (the memo's repaint) between two presses.
                        form.Timer1Timer();
                        QCoreApplication::processEvents();
                    },
                    [&] { form.RunSelectionPass({x, y}); });
        }
        bench::printResult(r);
        QCoreApplication::quit();
    };

    // Runs right after each tick's frame: the timer's own handler was
    // connected first.
    QObject::connect(PartOf<QTimer>(form, "Timer1"), &QTimer::timeout, &form, [&] {
        if (g_swaps == 0)
            return;
        if (r.startupMs == 0.0) {
            r.startupMs = (g_firstSwapWall - start) * 1000.0;
            if (opt.probe) {
                finish();
                return;
            }
        }
        if (opt.rest) {
            // At rest frames need not come: the stretch is wall time, counted
            // from the first frame on.
            static double firstFrame = bench::monoNow();
            const double now = bench::monoNow();
            if (r.from.wall == 0.0) {
                if (now - firstFrame >= opt.warmupFrames * 0.1) {
                    r.from = bench::snap(g_swaps);
                    BENCH_COUNT_START();
                }
            } else if (now - r.from.wall >= opt.seconds) {
                BENCH_COUNT_STOP();
                r.to = bench::snap(g_swaps);
                finish();
            }
            return;
        }
        if (stretch.afterFrame(g_swaps)) {
            r.from = stretch.from;
            r.to = stretch.to;
            finish();
        }
    });
    const int code = QApplication::exec();
    CheckLeaksWhileDriverIsLoaded();
    return code;
}
