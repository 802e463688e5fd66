/*
 * Runs the GL tests against one real main window and gives them helpers to set its state, draw
 * frames and read the results back. main builds the window, publishes it through a file-local
 * pointer, stops the paint timer and then runs the tests, so the helpers work only from that point
 * on. The usual path is resetScene, a change to the model, renderFrame, and then a pixel read, a
 * projected point or a selection pass. resetScene also makes the GL context current, which the
 * direct GL calls need. Window points count y from the bottom and pointer positions from the top;
 * logicalAt and pickAt convert between them.
 */
#include "gl/Support.h"

#include "app/ExplanationPanel.h"
#include "app/GLBinding.h"
#include "app/GLView.h"
#include "app/Startup.h"
#include "logic/Handlers.h"
#include "logic/Readouts.h"
#include "render/DrawingAids.h"

#include <GL/gl.h>
// Framebuffer objects are OpenGL 3.0; Windows' gl.h stops at 1.1.
#include <GL/glext.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QByteArray>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Not owned: it points at the window on main's stack and is null until main sets it. form()
// dereferences it unchecked, so no helper may run from a static initialiser.
TForm1* g_form = nullptr;
StartState g_start;
} // namespace

TForm1& form()
{
    return *g_form;
}

DemoModel& model()
{
    return form().Model();
}

ViewFrames& frames()
{
    return form().Frames();
}

const FrameMeasure& lastFrame()
{
    return frames().lastFrame();
}

GLResources& resources()
{
    return frames().resources();
}

GLView* view()
{
    return ViewOf(form());
}

QButtonGroup* items(const char* group)
{
    return ItemsOf(form(), group);
}

const ViewInteraction& interaction()
{
    return form().Interaction();
}

ExplanationPanel* explaining()
{
    return form().Explanation().shown();
}

QMenu* lessonPullDown(Example example)
{
    return LessonPullDownOf(form(), example);
}

QAction* lessonItem(Example example)
{
    return LessonItemOf(form(), example);
}

const StartState& atStart()
{
    return g_start;
}

// The body runs before the time is checked, so pump(0) still makes one pass over the pending
// events. The 10 limits a single pass in milliseconds, so a busy queue can overrun `ms` a little.
void pump(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

std::vector<std::pair<QWidget*, QRect>> controlPlaces(const ControlLayout& l)
{
    return {{part<QFrame>("Panel1"), l.Panel1},
            {part<QFrame>("Panel2"), l.Panel2},
            {part<QFrame>("Panel4"), l.Panel4},
            {part<ListingMemo>("FBText"), l.FBText},
            {part<QGroupBox>("RadioGroup1"), l.RadioGroup1},
            {part<QGroupBox>("RadioGroup2"), l.RadioGroup2},
            {part<QGroupBox>("RadioGroup3"), l.RadioGroup3}};
}

std::vector<QWidget*> controlsOverView()
{
    std::vector<QWidget*> controls;
    // The default layout is there only to reuse the list of controls; its rectangles are dropped.
    for (const auto& [control, place] : controlPlaces(ControlLayout{}))
        controls.push_back(control);
    return controls;
}

void showNormalWindow()
{
    TForm1& f = form();
    const bool maximised = f.isMaximized();
    const QSize before = f.size();
    f.showNormal();
    // Qt takes the state at once; the compositor's answer, with the window's
    // size before it was maximised, comes later. Without a window manager
    // on X11 nothing answers, nor needs to.
    if (!maximised || QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    QElapsedTimer t;
    t.start();
    // The changed size is the sign that the compositor has answered. After three seconds the wait
    // ends without an error, so a caller can still find the old size.
    while (f.size() == before && t.elapsed() < 3000)
        pump(10);
}

void resetScene()
{
    TForm1& f = form();
    items("RadioGroup1")->button(0)->setChecked(true);
    items("RadioGroup2")->button(1)->setChecked(true);
    items("RadioGroup3")->button(0)->setChecked(true);
    // An item already checked raises nothing; the state follows it all the same.
    f.RadioGroup1Click();
    f.RadioGroup2Click();
    f.RadioGroup3Click();
    part<QSpinBox>("SpinEdit1")->setValue(1);
    part<QSpinBox>("Wert1")->setValue(0);
    part<QSpinBox>("Wert2")->setValue(0);
    part<QSpinBox>("Wert3")->setValue(0);
    model().ExampleCase = Example::None;
    model().AxesOn = false;
    part<QCheckBox>("CheckBox1")->setChecked(false);
    // The pause switch on, as at start: a test that paused must not leave
    // every later one paused.
    model().MovementOn = true;
    part<QCheckBox>("CheckBox2")->setChecked(true);
    model().Dragging = false;
    model().Angle = 0.0f;
    ResetLessonArguments(model());
    f.ShowArguments();
    // The explanation docked beside the view would leave it narrower.
    if (explaining()) {
        part<ExplanationPanel>("Erklaerung")->hide();
        QElapsedTimer waited;
        waited.start();
        // Hiding the panel widens the view only once the layout events have run, so they are
        // pumped until the view is as wide as the window, for two seconds at most.
        while (view()->width() < f.width() && waited.elapsed() < 2000)
            pump(20);
        // A frame drawn and shown at the width the view has again: Mesa
        // takes a window's new size for its back buffer when a frame is
        // shown, and the tests read frames they draw but never show.
        f.FormPaint();
    }
    // On Wayland the compositor chooses the maximised size: no work area.
    const bool placedByCompositor = QGuiApplication::platformName() == QLatin1String("wayland");
    if (!f.isMaximized() ||
        (!placedByCompositor && f.geometry() != f.screen()->availableGeometry())) {
        f.ShowMaximisedOnWorkArea();
        pump(100);
    }
    // A Wayland window counts as hidden while the compositor holds back its
    // frame callbacks (a slow headless compositor, another window shown over
    // it), and no frame is drawn for a hidden window.
    QElapsedTimer waited;
    waited.start();
    while (!view()->exposed() && waited.elapsed() < 3000)
        pump(10);
    // glGetError reads the current context, so that has to be set first. Emptying the error flags
    // here keeps an earlier test's error out of the next renderFrame result.
    frames().makeCurrent();
    while (glGetError() != GL_NO_ERROR) { }
}

ExplanationPanel* showExplanation(int settleMs)
{
    if (!explaining())
        part<QAction>("Erklaerung1")->trigger();
    pump(settleMs);
    return explaining();
}

void hideExplanation()
{
    if (explaining())
        part<ExplanationPanel>("Erklaerung")->hideAndGiveBack();
    QElapsedTimer waited;
    waited.start();
    while (view()->width() < form().width() && waited.elapsed() < 2000)
        pump(20);
}

ListingMemo& showListing()
{
    // The reset has to come first, as it sets the example back to none.
    resetScene();
    model().ExampleCase = Example::Feedback;
    form().FormPaint();
    pump(50);
    return *part<ListingMemo>("FBText");
}

double AskedRatio()
{
    // The first variable that is set and not empty wins: with 1.5 in the first and 2 in the second
    // the result is 1.5. Text that is not a number gives 0, not the default of 1.
    for (const char* name : {"QUELVORN_TEST_RATIO", "QT_SCALE_FACTOR"}) {
        if (const QByteArray asked = qgetenv(name); !asked.isEmpty())
            return asked.toDouble();
    }
    return 1.0;
}

GLenum frameBuffer()
{
    // Binding 0 is the window's own framebuffer, which has a back buffer but no colour
    // attachments; a framebuffer object is the reverse. Naming the wrong one to glReadBuffer is a
    // GL error.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK;
}

GLenum renderFrame()
{
    form().RenderFrame();
    return glGetError();
}

std::array<GLubyte, 3> pixelAt(int x, int y)
{
    std::array<GLubyte, 4> p{};
    glReadBuffer(frameBuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2]};
}

bool anyPixelNear(int x, int y, int radius,
                  const std::function<bool(const std::array<GLubyte, 3>&)>& pred)
{
    // The area is a square, not a circle: radius 2 reads 5 by 5 pixels, from x - 2 to x + 2.
    return !inkBox(QRect(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1), pred).isEmpty();
}

QRect inkBox(QRect area, const std::function<bool(const std::array<GLubyte, 3>&)>& pred)
{
    std::vector<GLubyte> pixels(size_t(area.width()) * area.height() * 4);
    glReadBuffer(frameBuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x(), area.y(), area.width(), area.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // A null rectangle united with another gives the other, so the first matching pixel starts the
    // box and later ones stretch it.
    QRect box;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            // Rows follow each other from the bottom up, four bytes a pixel. In an area 10 wide,
            // the pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
            const GLubyte* p = &pixels[(size_t(y) * area.width() + x) * 4];
            if (pred({p[0], p[1], p[2]}))
                box |= QRect(area.x() + x, area.y() + y, 1, 1);
        }
    return box;
}

GLfloat writeOnWhite(GLuint base, const char* text, QSize area, double x, double y)
{
    glViewport(0, 0, area.width(), area.height());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, area.width(), 0, area.height(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0, 0, 0);
    PrintGLText(base, text, x, y);
    GLfloat raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The raster position is kept in window pixels, and the projection above makes one unit a
    // pixel, so both values share a scale: text begun at x 10 that ends at 34 returns 24.
    return raster[0] - static_cast<GLfloat>(x);
}

std::array<GLdouble, 16> cameraMatrix()
{
    std::array<GLdouble, 16> camera{};
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Built on a pushed identity matrix, so GL does the arithmetic and the caller's modelview
    // comes back with the pop. The 16 values are in GL's column order.
    gluLookAt(model().Eye[0], model().Eye[1], model().Eye[2], 0, 0, 0, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, camera.data());
    glPopMatrix();
    glMatrixMode(GLenum(mode));
    return camera;
}

// The projection and viewport are read from GL, so a frame must have been drawn with the settings
// under test. The parameter `model` hides the function of that name, which is why the eye is
// fetched through form(). On return the matrix mode is GL_PROJECTION.
QPointF project(const float world[3], const std::function<void()>& model)
{
    GLdouble projection[16], modelview[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float* eye = form().Model().Eye;
    gluLookAt(eye[0], eye[1], eye[2], 0, 0, 0, 0, 1, 0);
    // Called after the camera is set, so its transforms act on the point before the camera does,
    // as when an object is drawn.
    if (model)
        model();
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(world[0], world[1], world[2], modelview, projection, viewport, &wx, &wy, &wz);
    return {wx, wy};
}

QPointF logicalAt(QPointF window)
{
    const qreal ratio = view()->devicePixelRatioF();
    // With a ratio of 2 and a viewport 800 high, window point (300, 200) becomes (150, 300).
    return {window.x() / ratio, (lastFrame().Viewport[3] - window.y()) / ratio};
}

QPoint toPointer(QPointF window)
{
    return logicalAt(window).toPoint();
}

void showCurves()
{
    resetScene();
    InitCurveData(model());
    part<QLineEdit>("Edit1")->clear();
    part<QLineEdit>("Edit2")->clear();
    model().ExampleCase = Example::NurbsCurves;
    // A failed ASSERT leaves only this function; the calling test carries on unless it checks for
    // the failure itself.
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
}

QPointF pointOnScreen(int index)
{
    // Takes the point from the model as it is now but the projection from the last frame, so
    // render again after changing the projection.
    return project(model().EditCtrlPoints[index]);
}

std::optional<QString> reportOf(const std::function<void()>& press,
                                const std::function<void(QMessageBox*)>& onBox)
{
    // The box runs a modal loop inside the press; a zero timer fires there.
    // Stopped afterwards, it cannot fire into a later test.
    std::optional<QString> report;
    QTimer catcher;
    catcher.setSingleShot(true);
    // Fires once, so only the first box is handled. The text is copied before `onBox` runs, and
    // accepting the box ends its modal loop so that `press` can return.
    QObject::connect(&catcher, &QTimer::timeout, [&report, &onBox] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            report = box->text();
            if (onBox)
                onBox(box);
            box->accept();
        }
    });
    catcher.start(0);
    press();
    catcher.stop();
    return report;
}

Hits pickAt(QPointF window)
{
    TForm1& f = form();
    // The selection pass takes y from the top, hence the flip.
    const SelectionResult pass =
        f.RunSelectionPass({window.x(), lastFrame().Viewport[3] - window.y()});
    Hits hits;
    hits.count = pass.hits;
    size_t at = 0;
    for (GLint i = 0; i < pass.hits; ++i) {
        // Each record holds its name count, its least and greatest depth, then the names. A record
        // with one name takes four entries, so the next starts at 4. Depths are scaled from the
        // full 32-bit range to 0 to 1.
        const GLuint n = pass.buffer[at];
        hits.depths.emplace_back(pass.buffer[at + 1] / 4294967295.0,
                                 pass.buffer[at + 2] / 4294967295.0);
        // Only the first name of a record is kept. A record without names adds a depth but no
        // name, so the two lists can differ in length.
        if (n > 0)
            hits.names.push_back(pass.buffer[at + 3]);
        at += 3 + n;
    }
    return hits;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    PrepareProcess();
    const auto app = StartApplication("gl_tests", argc, argv);
    // Declared after the application object and so destroyed before it, as widgets need a living
    // QApplication.
    TForm1 window;
    g_form = &window;
    window.ShowMaximisedOnWorkArea();
    // The timer would paint between our own frames; the tests draw them.
    PartOf<QTimer>(window, "Timer1")->stop();
    // Gives the window time to come up before its context is checked; without a context the run
    // ends with 1 and no test starts.
    pump(200);
    if (!window.Frames().context()) {
        fprintf(stderr, "no GL context: %s\n", qPrintable(window.Frames().contextError()));
        return 1;
    }
    // Has to be taken before any test runs, because resetScene changes the projection group.
    g_start = {ItemsOf(window, "RadioGroup2")->checkedId(), window.Model().PerspectiveOn};
    const int result = RUN_ALL_TESTS();
    // Runs while `window` still exists; the test result is kept so that it remains the exit code.
    CheckLeaksWhileDriverIsLoaded();
    return result;
}

void ScreenReaderTest::SetUp()
{
    // Skipping here keeps the test body from running, but googletest still calls TearDown.
    if (!QAccessible::isActive())
        GTEST_SKIP() << "Qt's accessibility bridge is off: run under tests/with_a11y_bus.sh";
}

void ScreenReaderTest::TearDown()
{
    items("RadioGroup1")->checkedButton()->setFocus(Qt::TabFocusReason);
}

testing::AssertionResult tabIntoView()
{
    TForm1& f = form();
    f.activateWindow();
    // A widget has the focus in Qt's sense only while its window is active, so the hasFocus check
    // below would fail without this wait.
    if (!QTest::qWaitForWindowActive(f.windowHandle()))
        return testing::AssertionFailure() << "the window did not become active";
    items("RadioGroup1")->checkedButton()->setFocus(Qt::TabFocusReason);
    // Sent to the window, not to a widget, so that Qt's own focus chain decides where the keyboard
    // goes.
    QTest::keyClick(f.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    if (!view()->hasFocus()) {
        const QWidget* at = QApplication::focusWidget();
        return testing::AssertionFailure() << "Shift+Tab from the first control left the focus on "
                                           << (at ? qPrintable(at->objectName()) : "nothing");
    }
    return testing::AssertionSuccess();
}
