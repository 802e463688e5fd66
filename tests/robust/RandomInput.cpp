// Drives the real main window with a seeded stream of what a user can do —
// menus, controls, spin edit texts, presses, drags and releases of every
// button anywhere, resizes down to nothing, timer ticks, message boxes — and
// checks after every step that nothing the program promises has broken.
//
//   random_input --seed S --steps N     the random run; a failure names seed and step
//   random_input --soak FRAMES          frames through all examples, resident memory
#include "app/GLBinding.h"
#include "app/GLView.h"
#include "app/ListingMemo.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/ViewFrames.h"
#include "bench/Measure.h"
#include "gl/Parts.h"
#include "gl/ReadBack.h"
#include "logic/ControlPointView.h"
#include "logic/DemoModel.h"
#include "logic/Readouts.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointF>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Failure {
    std::string what;
};

// What the run got to do, so that a green run shows it did something.
struct {
    int boxesClosed = 0;
    int pointMoves = 0;
    int skippedTicks = 0;
} Seen;

class RandomUser {
public:
    RandomUser(TForm1& form, unsigned seed) : m_form(form), m_random(seed)
    {
        std::memcpy(m_points, m_form.Model().EditCtrlPoints, sizeof m_points);
    }

    void step(int index)
    {
        m_step = index;
        switch (pick(13)) {
        case 0: openPullDown(); break;
        case 1: chooseItem(); break;
        case 2: clickRadio(); break;
        case 3: clickCheckBox(); break;
        case 4: setSpinEdit(); break;
        case 5: press(); break;
        case 6: move(); break;
        case 7: release(); break;
        case 8: drag(); break;
        case 9: resize(); break;
        case 10: tick(); break;
        case 11: dragControlPoint(); break;
        default: pressOnControl(); break;
        }
        check();
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool coin() { return pick(2) == 0; }

    Qt::MouseButton button()
    {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
        return buttons[pick(3)];
    }

    Qt::KeyboardModifiers modifiers()
    {
        static const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                     Qt::ControlModifier, Qt::AltModifier};
        return mods[pick(4)];
    }

    // Anywhere on the view, a little beyond it now and then.
    QPoint point()
    {
        const QSize s = ViewOf(m_form)->size();
        const int margin = coin() ? 0 : 40;
        return {pick(std::max(1, s.width() + 2 * margin)) - margin,
                pick(std::max(1, s.height() + 2 * margin)) - margin};
    }

    // A message box shown by the next press is closed with its OK button.
    void closeBoxesSoon()
    {
        QTimer::singleShot(pick(3) * 60, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                ++Seen.boxesClosed;
            }
        });
    }

    void openPullDown()
    {
        QMenu* menus[] = {LessonPullDownOf(m_form, Example::Picking),
                          LessonPullDownOf(m_form, Example::NurbsCurves),
                          LessonPullDownOf(m_form, Example::Feedback)};
        QMenu* menu = menus[pick(3)];
        menu->popup(m_form.mapToGlobal(QPoint(10, 20)));
        QTest::qWait(pick(3) * 20);
        if (coin() && !menu->actions().isEmpty())
            menu->actions().first()->trigger();
        menu->close();
    }

    void chooseItem()
    {
        QAction* items[] = {
            LessonItemOf(m_form, Example::Picking), LessonItemOf(m_form, Example::NurbsCurves),
            LessonItemOf(m_form, Example::Feedback), PartOf<QAction>(m_form, "Fall51bis")};
        items[pick(4)]->trigger();
    }

    void clickRadio()
    {
        QButtonGroup* groups[] = {ItemsOf(m_form, "RadioGroup1"), ItemsOf(m_form, "RadioGroup2"),
                                  ItemsOf(m_form, "RadioGroup3")};
        const auto buttons = groups[pick(3)]->buttons();
        QTest::mouseClick(buttons[pick(int(buttons.size()))], Qt::LeftButton);
    }

    void clickCheckBox()
    {
        QTest::mouseClick(coin() ? PartOf<QCheckBox>(m_form, "CheckBox1")
                                 : PartOf<QCheckBox>(m_form, "CheckBox2"),
                          Qt::LeftButton);
    }

    void setSpinEdit()
    {
        QSpinBox* edits[] = {PartOf<QSpinBox>(m_form, "SpinEdit1"),
                             PartOf<QSpinBox>(m_form, "Wert1"), PartOf<QSpinBox>(m_form, "Wert2"),
                             PartOf<QSpinBox>(m_form, "Wert3")};
        QSpinBox* edit = edits[pick(4)];
        static const char* texts[] = {
            "2147483647", "-2147483647", "-2147483648", "0",          "abc",        "-",
            "",           "12x",         "99999999999", "2000000000", "-2000000000"};
        if (coin()) {
            edit->findChild<QLineEdit*>()->setText(
                QString::fromLatin1(texts[pick(int(std::size(texts)))]));
        } else {
            edit->setValue(std::uniform_int_distribution<int>(-1000, 1000)(m_random));
        }
    }

    void press()
    {
        closeBoxesSoon();
        QTest::mousePress(ViewOf(m_form), button(), modifiers(), point());
    }

    // With no button held, Qt's test function moves the real pointer, and the
    // window system's motion event comes back later; on a loaded machine it
    // came during a later step's check and dragged a point there. A round
    // trip to the window system brings it within this step.
    void move()
    {
        QTest::mouseMove(ViewOf(m_form), point());
        QGuiApplication::sync();
    }

    void release() { QTest::mouseRelease(ViewOf(m_form), button(), modifiers(), point()); }

    void drag()
    {
        closeBoxesSoon();
        const Qt::MouseButton b = button();
        QTest::mousePress(ViewOf(m_form), b, {}, point());
        for (int i = pick(6); i >= 0; --i)
            QTest::mouseMove(ViewOf(m_form), point());
        QTest::mouseRelease(ViewOf(m_form), b, {}, point());
    }

    // Random points rarely meet a control point; aim at one now and then,
    // through the view the last frame drew the points in. Wherever the drag
    // takes the point, it lies under the pointer.
    void dragControlPoint()
    {
        if (m_form.Model().ExampleCase != Example::NurbsCurves)
            return;
        const auto aim = ControlPointOnView(m_form.Model(), m_form.Frames().lastFrame(),
                                            std::uint32_t(pick(16)));
        if (!aim)
            return;
        const double ratio = ViewOf(m_form)->devicePixelRatioF();
        const QPoint at(qRound(aim->x() / ratio), qRound(aim->y() / ratio));
        const Qt::MouseButton b = button();
        QTest::mousePress(ViewOf(m_form), b, {}, at);
        for (int i = pick(5); i >= 0; --i) {
            const QPoint to = point();
            const float before[2] = {
                m_form.Model().EditCtrlPoints[m_form.Model().PickedPoint % 16][0],
                m_form.Model().EditCtrlPoints[m_form.Model().PickedPoint % 16][1]};
            QTest::mouseMove(ViewOf(m_form), to);
            const float* now = m_form.Model().EditCtrlPoints[m_form.Model().PickedPoint % 16];
            if (m_form.Model().Dragging && IsControlPoint(m_form.Model().PickedPoint) &&
                (now[0] != before[0] || now[1] != before[1])) {
                const auto shown = ControlPointOnView(m_form.Model(), m_form.Frames().lastFrame(),
                                                      m_form.Model().PickedPoint);
                if (!shown)
                    fail("a dragged point has no place on the view");
                const double off =
                    std::hypot(shown->x() - to.x() * ratio, shown->y() - to.y() * ratio);
                if (!(off <= 0.5))
                    fail("a dragged point lies " + std::to_string(off) +
                         " device pixels from the pointer");
            }
        }
        QTest::mouseRelease(ViewOf(m_form), b, {}, point());
    }

    void pressOnControl()
    {
        QWidget* controls[] = {
            PartOf<QFrame>(m_form, "Panel1"),         PartOf<QFrame>(m_form, "Panel2"),
            PartOf<QGroupBox>(m_form, "RadioGroup1"), PartOf<QLabel>(m_form, "Label1"),
            PartOf<QLabel>(m_form, "Panel"),          PartOf<ListingMemo>(m_form, "FBText"),
            PartOf<QFrame>(m_form, "Panel4")};
        QWidget* control = controls[pick(int(std::size(controls)))];
        if (!control->isVisible())
            return;
        const QPoint at(pick(std::max(1, control->width())), pick(std::max(1, control->height())));
        const bool wasDragging = m_form.Model().Dragging;
        const auto hitsBefore = PartOf<QLineEdit>(m_form, "Edit1")->text();
        QTest::mouseClick(control, button(), {}, at);
        // A press on a control never reaches the view.
        if (m_form.Model().Dragging != wasDragging ||
            PartOf<QLineEdit>(m_form, "Edit1")->text() != hitsBefore)
            throw Failure{"a press on " + control->objectName().toStdString() +
                          " reached the view"};
    }

    void resize()
    {
        const QRect work = m_form.screen()->availableGeometry();
        switch (pick(3)) {
        case 0: m_form.ShowMaximisedOnWorkArea(); break;
        case 1:
            m_form.showNormal();
            m_form.setGeometry(work.x(), work.y(), 1 + pick(work.width()), 1 + pick(work.height()));
            break;
        default: {
            // The window keeps the view at its smallest size or larger, and
            // the layout never gives it zero: the view is squeezed as far as
            // it lets itself be, and a frame is handed a client area of the
            // size asked for, zero included, as one drawn just before the
            // view grew again would have had.
            const int width = pick(3) == 0 ? 0 : pick(work.width());
            const int height = pick(3) == 0 ? 0 : pick(work.height());
            GLView* view = ViewOf(m_form);
            view->resize(width, height);
            FrameSnapshot frame = m_form.NextFrame();
            frame.clientWidth = width;
            frame.clientHeight = height;
            view->renderNow([this, &frame] { m_form.RenderFrame(frame); });
            break;
        }
        }
        QTest::qWait(pick(2) * 30);
    }

    void tick()
    {
        for (int i = pick(4); i >= 0; --i) {
            const long before = m_form.Frames().framesShown();
            m_form.Timer1Timer();
            if (m_form.Frames().framesShown() == before)
                checkSkippedTick();
        }
    }

    // A tick drew nothing: a frame drawn now must show what is on the screen.
    void checkSkippedTick()
    {
        if (!ViewOf(m_form)->exposed())
            return;
        // What a closed menu or box uncovered is drawn again by the paint the
        // window system asks for, which the program gets from its event loop:
        // until then the screen still shows the menu's pixels there.
        QTest::qWait(30);
        const ShownScreen before = ReadShownScreen(m_form);
        m_form.FormPaint();
        const ShownScreen now = ReadShownScreen(m_form);
        if (now.pixels != before.pixels)
            fail("a tick drew nothing, but a frame shows another picture");
        if (now.listing != before.listing)
            fail("a tick drew nothing, but a frame shows another listing");
        ++Seen.skippedTicks;
    }

    void fail(const std::string& what) { throw Failure{what}; }

    void check()
    {
        // A frame of our own, then the GL state it must leave behind. It is
        // not shown, so the listing goes back to what the screen shows.
        const QString listing = PartOf<ListingMemo>(m_form, "FBText")->toPlainText();
        m_form.RenderFrame();
        if (PartOf<ListingMemo>(m_form, "FBText")->toPlainText() != listing)
            PartOf<ListingMemo>(m_form, "FBText")->setLines(listing.split(QLatin1Char('\n')));
        const QSize client = m_form.Frames().clientPixels();
        const GLenum error = glGetError();
        if (client.width() > 0 && client.height() > 0 && error != GL_NO_ERROR)
            fail("GL error " + std::to_string(error));
        GLint depth = -1;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
        if (depth != 0)
            fail("attribute stack depth " + std::to_string(depth));
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        if (depth != 1)
            fail("modelview stack depth " + std::to_string(depth));
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
        if (depth != 1)
            fail("projection stack depth " + std::to_string(depth));
        GLint mode = 0;
        glGetIntegerv(GL_RENDER_MODE, &mode);
        if (mode != GL_RENDER)
            fail("render mode left at " + std::to_string(mode));

        if (!(std::fabs(double(m_form.Model().Angle)) <= 1e10))
            fail("angle " + std::to_string(m_form.Model().Angle));
        if (PartOf<QFrame>(m_form, "Panel4")->isVisible() !=
            (m_form.Model().ExampleCase == Example::NurbsCurves))
            fail("Panel4 shown out of its example");
        if (PartOf<ListingMemo>(m_form, "FBText")->isVisible() !=
            (m_form.Model().ExampleCase == Example::Feedback))
            fail("FBText shown out of its example");

        for (int i = 0; i < 16; ++i) {
            const float* now = m_form.Model().EditCtrlPoints[i];
            if (now[2] != 0.0f || now[3] != 1.0f)
                fail("point " + std::to_string(i) + " left the plane z = 0 or w = 1");
            if (std::memcmp(now, m_points[i], 2 * sizeof(float)) != 0) {
                if (unsigned(i) != m_form.Model().PickedPoint)
                    fail("point " + std::to_string(i) + " moved though " +
                         std::to_string(m_form.Model().PickedPoint) + " was picked");
                if (!std::isfinite(now[0]) || !std::isfinite(now[1]))
                    fail("point " + std::to_string(i) + " is not finite");
                ++Seen.pointMoves;
            }
        }
        std::memcpy(m_points, m_form.Model().EditCtrlPoints, sizeof m_points);
    }

    TForm1& m_form;
    std::mt19937 m_random;
    float m_points[16][4];
    int m_step = 0;
};

int runRandom(TForm1& form, unsigned seed, int steps)
{
    RandomUser user(form, seed);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < steps; ++i) {
        try {
            user.step(i);
        } catch (const Failure& failure) {
            std::printf("FAIL seed %u step %d: %s\n", seed, i, failure.what.c_str());
            return 1;
        }
        QCoreApplication::processEvents();
    }
    std::printf("random input: seed %u, %d steps, every invariant held after each (%.1f s); "
                "%d hit reports closed, %d control point moves, %d ticks without a frame\n",
                seed, steps, clock.elapsed() / 1000.0, Seen.boxesClosed, Seen.pointMoves,
                Seen.skippedTicks);
    return 0;
}

// Frames with the rotation running, switching examples every 50 frames in the
// order given, and with `pressEvery` > 0 a press and release at a wandering
// place of the view every so many frames (a hit report closed with its OK
// button); resident memory after the first 1000 frames and at the end.
long soakGrowthKiB(TForm1& form, int frames, const std::vector<QAction*>& examples, int pressEvery)
{
    ItemsOf(form, "RadioGroup1")->button(4)->click();
    PartOf<QSpinBox>(form, "SpinEdit1")->setValue(7);
    long afterWarmUp = 0;
    QElapsedTimer clock;
    clock.start();
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame % 50 == 1)
            examples[size_t(frame / 50) % examples.size()]->trigger();
        form.Timer1Timer();
        QCoreApplication::processEvents();
        if (pressEvery > 0 && frame % pressEvery == 0) {
            const QSize view = ViewOf(form)->size();
            const QPoint at(view.width() / 2 + (frame % 13 - 6) * 37,
                            view.height() / 2 + (frame % 11 - 5) * 41);
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
            QTest::mousePress(ViewOf(form), Qt::LeftButton, {}, at);
            QTest::mouseRelease(ViewOf(form), Qt::LeftButton, {}, at);
        }
        if (frame == 1000)
            afterWarmUp = bench::statusKb("VmRSS");
    }
    const long end = bench::statusKb("VmRSS");
    std::printf("  %d frames in %.1f s; resident %ld KiB after 1000 frames, %ld KiB at the end, "
                "growth %ld KiB\n",
                frames, clock.elapsed() / 1000.0, afterWarmUp, end, end - afterWarmUp);
    return end - afterWarmUp;
}

int runSoak(TForm1& form, int frames)
{
    struct Run {
        const char* what;
        std::vector<QAction*> examples;
        int pressEvery;
    };
    const Run runs[] = {
        {"cycling 10.1, 10.2, 10.3 every 50 frames",
         {LessonItemOf(form, Example::Picking), LessonItemOf(form, Example::NurbsCurves),
          LessonItemOf(form, Example::Feedback)},
         0},
        {"cycling, a press every 10 frames",
         {LessonItemOf(form, Example::Picking), LessonItemOf(form, Example::NurbsCurves),
          LessonItemOf(form, Example::Feedback)},
         10},
        {"example 10.1 alone, a press every 10 frames", {LessonItemOf(form, Example::Picking)}, 10},
        {"example 10.2 alone, a press every 10 frames",
         {LessonItemOf(form, Example::NurbsCurves)},
         10},
        {"example 10.3 alone, a press every 10 frames",
         {LessonItemOf(form, Example::Feedback)},
         10},
    };
    int failures = 0;
    for (const Run& run : runs) {
        std::printf("soak, %s:\n", run.what);
        if (soakGrowthKiB(form, frames, run.examples, run.pressEvery) >= 1024) {
            std::printf("FAIL: resident memory grew by 1 MiB or more\n");
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned seed = 1;
    int steps = 1000;
    int soakFrames = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seed")
            seed = unsigned(std::stoul(argv[i + 1]));
        else if (flag == "--steps")
            steps = std::stoi(argv[i + 1]);
        else if (flag == "--soak")
            soakFrames = std::stoi(argv[i + 1]);
    }
    PrepareProcess();
    int qtArgc = 1;
    const auto app = StartApplication("random_input", qtArgc, argv);
    TForm1 form;
    form.ShowMaximisedOnWorkArea();
    // Ticks come from the run itself, so that a seed replays the same way.
    PartOf<QTimer>(form, "Timer1")->stop();
    QTest::qWait(200);
    if (!form.Frames().context()) {
        std::printf("FAIL: no GL context: %s\n", qPrintable(form.Frames().contextError()));
        return 1;
    }
    const int result = soakFrames > 0 ? runSoak(form, soakFrames) : runRandom(form, seed, steps);
    CheckLeaksWhileDriverIsLoaded();
    return result;
}
