// The window as it comes up: places, texts, visibility, and the GL state and
// fonts that every frame relies on.
#include "gl/Support.h"

#include "app/ListingMemo.h"
#include "logic/Layout.h"
#include "render/DrawingAids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

TEST(Startup, WindowIsMaximisedWithItsCaptionAndMenu)
{
    TForm1& f = form();
    EXPECT_EQ(f.windowTitle(), "Projekt QUELVORN");
    EXPECT_TRUE(f.isMaximized());
    if (view()->presentedAs() == FramePresenter::Kind::NativeWindow) {
        EXPECT_EQ(f.frameGeometry().size(), f.screen()->availableGeometry().size());
    } else {
        // A Wayland compositor has no work area to tell: it gives the
        // maximised window the output's width, less its panel's height.
        EXPECT_EQ(f.frameGeometry().width(), f.screen()->geometry().width());
        EXPECT_LE(f.frameGeometry().height(), f.screen()->geometry().height());
        EXPECT_GT(f.frameGeometry().height(), f.screen()->geometry().height() - 100);
    }
    QStringList bar;
    for (QAction* a : part<QMenuBar>("MainMenu1")->actions())
        bar << a->text();
    EXPECT_EQ(
        bar,
        (QStringList{"Beispiel 10.1  ||", "Beispiel 10.2  ||", "Beispiel 10.3  ||", "", "Ende"}));
    EXPECT_EQ(lessonPullDown(Example::Picking)->actions().value(0)->text(),
              "Beispiel 10.1 (Selektion Kugel,Quader,Torus)");
    EXPECT_EQ(lessonPullDown(Example::NurbsCurves)->actions().value(0)->text(),
              "Beispiel 10.2 (Verschiebung Punkte NURBS-Kurve)");
    EXPECT_EQ(lessonPullDown(Example::Feedback)->actions().value(0)->text(),
              "Beispiel 10.3 Feedback-Modus) ");
    EXPECT_EQ(part<QAction>("Fall51bis")->menu(), nullptr);
}

TEST(Startup, ControlsLieWhereTheLayoutPutsThemAndShowAsTheyShould)
{
    TForm1& f = form();
    // On X11 the start's own size, the work area; a Wayland compositor tells
    // the size once the window is shown, and the window follows it.
    const bool native = view()->presentedAs() == FramePresenter::Kind::NativeWindow;
    const QSize outer = native ? f.screen()->availableGeometry().size() : f.frameGeometry().size();
    const ControlLayout l = LayoutForOuterSize(outer.width(), outer.height());
    for (const auto& [widget, rect] : controlPlaces(l)) {
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_EQ(widget->parentWidget(), view());
        EXPECT_EQ(widget->geometry(), rect);
        // Over a native view native, so GL drawing is clipped around them;
        // over a view shown as an image plain, painted over it by Qt.
        EXPECT_EQ(widget->internalWinId() != 0, native);
        EXPECT_TRUE(widget->autoFillBackground()) << "opaque";
    }
    EXPECT_FALSE(part<ListingMemo>("FBText")->isVisible());
    EXPECT_FALSE(part<QFrame>("Panel4")->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(part<QFrame>("Panel1")),
                       static_cast<QWidget*>(part<QFrame>("Panel2")),
                       static_cast<QWidget*>(part<QGroupBox>("RadioGroup1")),
                       static_cast<QWidget*>(part<QGroupBox>("RadioGroup2")),
                       static_cast<QWidget*>(part<QGroupBox>("RadioGroup3"))})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(frames().surface()->surfaceType(), QSurface::OpenGLSurface);
    EXPECT_EQ(frames().surface()->surfaceClass(), native ? QSurface::Window : QSurface::Offscreen);
}

TEST(Startup, Panel2StacksItsChildrenInCreationOrder)
{
    // A later child lies above an earlier one; the caption panel comes first.
    QList<QWidget*> children;
    for (QObject* child : part<QFrame>("Panel2")->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            children << w;
    const QList<QWidget*> expected = {part<QLabel>("Panel"),   part<QLabel>("Label2"),
                                      part<QSpinBox>("Wert1"), part<QLabel>("Label3"),
                                      part<QSpinBox>("Wert2"), part<QLabel>("Label4"),
                                      part<QSpinBox>("Wert3")};
    EXPECT_EQ(children, expected);
}

TEST(Startup, ControlTextsAndStartValues)
{
    EXPECT_EQ(part<QGroupBox>("RadioGroup1")->title(), "Bewegungen");
    EXPECT_EQ(part<QGroupBox>("RadioGroup2")->title(), "Projektionsart");
    EXPECT_EQ(part<QGroupBox>("RadioGroup3")->title(), "Blickpunkt");
    EXPECT_EQ(items("RadioGroup1")->button(4)->text(), "Bewegung, alle Achsen");
    EXPECT_EQ(items("RadioGroup3")->button(3)->text(), "Blick von vorn, rechts, oben");
    EXPECT_EQ(part<QCheckBox>("CheckBox1")->text(), "Koordinatenachsen ein / aus");
    EXPECT_EQ(part<QCheckBox>("CheckBox2")->text(), "Bewegung aus / ein");
    EXPECT_EQ(part<QLabel>("Label1")->text(), "Geschwindigkeit");
    EXPECT_EQ(part<QLabel>("Label2")->text(), "Value1= ");
    EXPECT_EQ(part<QLabel>("Label3")->text(), "Value2=");
    EXPECT_EQ(part<QLabel>("Label4")->text(), "Value3=");
    EXPECT_EQ(part<QLabel>("Panel")->text(), "Panel");
    EXPECT_EQ(part<QSpinBox>("SpinEdit1")->minimum(), INT_MIN);
    EXPECT_EQ(part<QSpinBox>("SpinEdit1")->maximum(), INT_MAX);
    EXPECT_EQ(part<ListingMemo>("FBText")->font().pixelSize(), 11);
}

TEST(Startup, ControlsInsideThePanelsLieAtTheirPlaces)
{
    // A label takes the size of its text in the font it finds (no size
    // below); its corner is fixed all the same.
    const QSize byText;
    struct Case {
        QWidget* control;
        QWidget* panel;
        QPoint corner;
        QSize size;
    };
    const Case cases[] = {
        {part<QCheckBox>("CheckBox1"), part<QFrame>("Panel1"), {8, 8}, {185, 17}},
        {part<QSpinBox>("SpinEdit1"), part<QFrame>("Panel1"), {8, 31}, {65, 26}},
        {part<QLabel>("Label1"), part<QFrame>("Panel1"), {80, 33}, byText},
        {part<QCheckBox>("CheckBox2"), part<QFrame>("Panel1"), {8, 64}, {169, 17}},
        {part<QLabel>("Panel"), part<QFrame>("Panel2"), {16, 16}, {169, 25}},
        {part<QLabel>("Label2"), part<QFrame>("Panel2"), {16, 48}, byText},
        {part<QSpinBox>("Wert1"), part<QFrame>("Panel2"), {120, 48}, {65, 26}},
        {part<QLabel>("Label3"), part<QFrame>("Panel2"), {16, 80}, byText},
        {part<QSpinBox>("Wert2"), part<QFrame>("Panel2"), {120, 80}, {65, 26}},
        {part<QLabel>("Label4"), part<QFrame>("Panel2"), {16, 112}, byText},
        {part<QSpinBox>("Wert3"), part<QFrame>("Panel2"), {120, 112}, {65, 26}},
        {part<QLineEdit>("Edit1"), part<QFrame>("Panel4"), {16, 17}, {121, 24}},
        {part<QLineEdit>("Edit2"), part<QFrame>("Panel4"), {16, 57}, {121, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->parentWidget(), c.panel);
        EXPECT_EQ(c.control->pos(), c.corner);
        if (c.size.isValid())
            EXPECT_EQ(c.control->size(), c.size);
        else
            EXPECT_TRUE(c.panel->rect().contains(c.control->geometry())) << "the whole text shows";
    }
    // Every child of the panels has its row.
    for (QWidget* panel : {static_cast<QWidget*>(part<QFrame>("Panel1")),
                           static_cast<QWidget*>(part<QFrame>("Panel2")),
                           static_cast<QWidget*>(part<QFrame>("Panel4"))})
        for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [child](const Case& c) {
                return c.control == child;
            })) << child->objectName().toStdString();
}

TEST(Startup, FixedLightingState)
{
    frames().makeCurrent();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
    GLboolean twoSided = GL_FALSE;
    glGetBooleanv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_TRUE(twoSided);
    // A native view's frame is drawn behind and swapped; off the screen it
    // goes to a framebuffer object, which has no second buffer.
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_EQ(bool(doubleBuffered), view()->presentedAs() == FramePresenter::Kind::NativeWindow);
    // The config is the one made for the window's visual: at least the depth
    // asked for, and no stencil.
    GLint depthBits = 0, stencilBits = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_GE(depthBits, 24);
    EXPECT_EQ(stencilBits, 0);

    struct Expect {
        GLenum light, what;
        std::array<float, 4> value;
    };
    const Expect cases[] = {
        {GL_LIGHT1, GL_AMBIENT, {1, 1, 1, 1}},  {GL_LIGHT1, GL_DIFFUSE, {1, 1, 1, 1}},
        {GL_LIGHT1, GL_SPECULAR, {1, 1, 1, 1}}, {GL_LIGHT1, GL_POSITION, {-10, 10, 30, 1}},
        {GL_LIGHT2, GL_AMBIENT, {1, 1, 1, 1}},  {GL_LIGHT2, GL_DIFFUSE, {1, 1, 1, 1}},
        {GL_LIGHT2, GL_SPECULAR, {1, 1, 1, 1}}, {GL_LIGHT2, GL_POSITION, {-10, 10, 30, 0}}};
    for (const Expect& c : cases) {
        std::array<float, 4> got{};
        glGetLightfv(c.light, c.what, got.data());
        EXPECT_EQ(got, c.value) << "light " << c.light - GL_LIGHT0 << " param " << c.what;
    }
}

namespace {
// Draws `text` at the window's lower left in black on white and returns how
// many pixels are black and where the raster position ended.
std::pair<int, float> drawText(GLuint base, const char* text)
{
    const GLfloat advance = writeOnWhite(base, text, frames().clientPixels(), 10.0, 10.0);
    std::vector<GLubyte> pixels(100 * 60 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 100, 60, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int black = 0;
    for (size_t i = 0; i < pixels.size(); i += 3)
        black += pixels[i] < 100;
    return {black, advance};
}
} // namespace

TEST(Startup, FontBlocksDrawGlyphsAndAdvance)
{
    frames().makeCurrent();
    struct Case {
        GLuint base;
        int pixels;
    };
    const Case fonts[] = {
        {resources().FontSmall, 15}, {resources().FontMedium, 20}, {resources().FontLarge, 30}};
    for (const Case& c : fonts) {
        SCOPED_TRACE(c.pixels);
        ASSERT_NE(c.base, 0u);
        const auto [inkA, advanceA] = drawText(c.base, "A");
        EXPECT_GT(inkA, c.pixels) << "an A leaves some ink";
        EXPECT_GT(advanceA, c.pixels / 3.0f);
        // A blank draws nothing but still moves on.
        const auto [inkBlank, advanceBlank] = drawText(c.base, " ");
        EXPECT_EQ(inkBlank, 0);
        EXPECT_GT(advanceBlank, 1.0f);
        const auto [inkTwo, advanceTwo] = drawText(c.base, "A A");
        EXPECT_EQ(inkTwo, 2 * inkA);
        EXPECT_FLOAT_EQ(advanceTwo, 2 * advanceA + advanceBlank);
        EXPECT_TRUE(glIsList(c.base + 255));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_LT(drawText(resources().FontSmall, "A").first,
              drawText(resources().FontLarge, "A").first);
}

// One context, Qt's, current on the view's window for the whole run, and
// desktop OpenGL with the fixed-function pipeline.
TEST(Startup, OneDesktopContextStaysCurrentOnTheView)
{
    TForm1& f = form();
    frames().makeCurrent();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->surface(), frames().surface());
    EXPECT_FALSE(context->isOpenGLES());
    f.Timer1Timer();
    f.RenderFrame();
    EXPECT_EQ(QOpenGLContext::currentContext(), context);
    EXPECT_EQ(context->surface(), frames().surface());
}
