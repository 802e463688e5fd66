#include "gl/Support.h"

#include "app/Startup.h"
#include "examples/Picking.h"
#include "render/GLBinding.h"
#include "render/GLView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
TForm1* g_form = nullptr;
}

TForm1& form()
{
    return *g_form;
}

void pump(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

void resetScene()
{
    TForm1& f = form();
    f.RadioGroup1Items->button(0)->setChecked(true);
    f.RadioGroup2Items->button(1)->setChecked(true);
    f.RadioGroup3Items->button(0)->setChecked(true);
    f.SpinEdit1->setValue(1);
    f.Wert1->setValue(0);
    f.Wert2->setValue(0);
    f.Wert3->setValue(0);
    Demo.ExampleCase = 0;
    Demo.AxesOn = false;
    f.CheckBox1->setChecked(false);
    Demo.Dragging = false;
    Demo.Angle = 0.0f;
    if (f.geometry() != f.screen()->availableGeometry()) {
        f.ShowMaximisedOnWorkArea();
        pump(100);
    }
    f.RC->makeCurrent(f.DC);
    while (glGetError() != GL_NO_ERROR) {
    }
}

ListingMemo& showListing()
{
    resetScene();
    Demo.ExampleCase = 21;
    form().FormPaint();
    pump(50);
    return *form().FBText;
}

GLenum renderFrame()
{
    form().RenderFrame();
    return glGetError();
}

std::array<GLubyte, 3> pixelAt(int x, int y)
{
    std::array<GLubyte, 4> p{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2]};
}

bool anyPixelNear(int x, int y, int radius,
                  const std::function<bool(const std::array<GLubyte, 3>&)>& pred)
{
    const int side = 2 * radius + 1;
    std::vector<GLubyte> block(static_cast<size_t>(side * side * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x - radius, y - radius, side, side, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    for (int i = 0; i < side * side; ++i)
        if (pred({block[i * 4], block[i * 4 + 1], block[i * 4 + 2]}))
            return true;
    return false;
}

QPointF project(const float world[3], const std::function<void()>& model)
{
    GLdouble projection[16], modelview[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(Demo.Eye[0], Demo.Eye[1], Demo.Eye[2], 0, 0, 0, 0, 1, 0);
    if (model)
        model();
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(world[0], world[1], world[2], modelview, projection, viewport, &wx, &wy, &wz);
    return {wx, wy};
}

QPoint toPointer(QPointF window)
{
    const qreal ratio = form().View->devicePixelRatioF();
    return QPoint(qRound(window.x() / ratio), qRound((Demo.Viewport[3] - window.y()) / ratio));
}

Hits pickAt(QPointF window)
{
    TForm1& f = form();
    f.RC->makeCurrent(f.DC);
    const SelectionResult pass =
        RunSelectionPass(Demo.Viewport, window.x(), Demo.Viewport[3] - window.y(),
                         PickRegionSide(Demo.PixelRatio), [&f] { f.DrawScene(); });
    Hits hits;
    hits.count = pass.hits;
    size_t at = 0;
    for (GLint i = 0; i < pass.hits; ++i) {
        const GLuint n = pass.buffer[at];
        hits.depths.emplace_back(pass.buffer[at + 1] / 4294967295.0, pass.buffer[at + 2] / 4294967295.0);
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
    TForm1 window;
    g_form = &window;
    window.ShowMaximisedOnWorkArea();
    // The timer would paint between our own frames; the tests draw them.
    window.Timer1->stop();
    pump(200);
    if (!window.RC) {
        fprintf(stderr, "no GL context: %s\n", qPrintable(window.ContextError));
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    CheckLeaksWhileDriverIsLoaded();
    return result;
}
