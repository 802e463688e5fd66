// The explanation panel: F1 shows it and hides it from anywhere in the
// program, it explains the press, the drag and the feedback pass with the
// values they really had, the view outlines the last press's pick region
// while it is shown, and hidden it costs nothing and shows nothing.
#include "gl/ReadBack.h"
#include "gl/Support.h"

#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "logic/NumberText.h"
#include "render/PickCursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void closeExplanation()
{
    hideExplanation();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
}

QString explanation()
{
    return part<ExplanationPanel>("Erklaerung")->Text->toPlainText();
}

// F1 as the window system gives it: to the widget that has the keyboard, in
// the window that is active.
void pressF1(QWidget* at)
{
    at->activateWindow();
    at->setFocus(Qt::OtherFocusReason);
    pump(30);
    QTest::keyClick(at, Qt::Key_F1);
    pump(30);
}

std::vector<GLubyte> framePixels()
{
    EXPECT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    return ReadViewPixels(GL_BACK, frames().clientPixels());
}

bool magenta(const std::array<GLubyte, 3>& p)
{
    return isColour(p, 255, 0, 255, 40);
}

QString c(double v)
{
    return QString::number(v, 'g', 10);
}

// What keeps the values of a point in a sentence apart: where the decimal
// separator is a comma, a semicolon.
QString between(const QLocale& locale)
{
    return locale.decimalPoint() == QStringLiteral(",") ? QStringLiteral("; ")
                                                        : QStringLiteral(", ");
}

// The numbers of a listing line.
std::vector<double> listedNumbers(QString line, const QLocale& locale)
{
    line.replace(locale.decimalPoint(), QStringLiteral("."));
    std::vector<double> values;
    for (const QString& field : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values.push_back(field.toDouble());
    return values;
}

} // namespace

TEST(Explanation, F1OpensAndClosesItWhereverTheKeyboardIs)
{
    resetScene();
    TForm1& f = form();
    QStringList bar;
    for (QAction* a : part<QMenuBar>("MainMenu1")->actions())
        bar << a->text();

    for (QWidget* at : std::initializer_list<QWidget*>{view(), part<QSpinBox>("SpinEdit1"),
                                                       part<QSpinBox>("Wert1")}) {
        SCOPED_TRACE(at->objectName().toStdString());
        pressF1(at);
        ExplanationPanel* panel = explaining();
        ASSERT_NE(panel, nullptr);
        // A panel of the main window, on its right edge, with the keyboard.
        EXPECT_FALSE(panel->isFloating());
        EXPECT_EQ(f.dockWidgetArea(panel), Qt::RightDockWidgetArea);
        EXPECT_EQ(panel->windowTitle(), QStringLiteral("Erklärung – Projekt QUELVORN"));
        EXPECT_TRUE(panel->Text->hasFocus());
        // In the panel itself, F1 hides it again, and the keyboard goes
        // back where it was.
        QTest::keyClick(panel->Text, Qt::Key_F1);
        pump(30);
        EXPECT_EQ(explaining(), nullptr);
        EXPECT_TRUE(at->hasFocus());
        // Escape does the same.
        pressF1(at);
        ASSERT_NE(explaining(), nullptr);
        QTest::keyClick(panel->Text, Qt::Key_Escape);
        pump(30);
        EXPECT_EQ(explaining(), nullptr);
        EXPECT_TRUE(at->hasFocus());
    }
    // The menu bar has exactly the items it had.
    QStringList after;
    for (QAction* a : part<QMenuBar>("MainMenu1")->actions())
        after << a->text();
    EXPECT_EQ(after, bar);
    EXPECT_EQ(bar.size(), 5);

    // Its own close button, and the main window closing ("Ende", the close
    // button, the system menu all come as this event).
    showExplanation();
    part<ExplanationPanel>("Erklaerung")->close();
    EXPECT_EQ(explaining(), nullptr);
    showExplanation();
    QCloseEvent closing;
    QCoreApplication::sendEvent(&f, &closing);
    EXPECT_EQ(explaining(), nullptr);
    resetScene();
}

TEST(Explanation, APressOnTheCubeListsItsPickMatrixAndTheCubeNearest)
{
    resetScene();
    model().ExampleCase = Example::Picking;
    // Turned 45 degrees about y, the cube stands in front of the torus's
    // left ring, and the sphere is away to the left.
    model().RotAxis[1] = 1.0f;
    model().Angle = 45.0f;
    // Open first: the scene is measured in the window as the press finds it.
    showExplanation();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const float overlap[3] = {6.0f, 3.0f, 0.0f};
    const QPointF window = project(overlap);
    const Hits hits = pickAt(window);
    ASSERT_EQ(hits.names, (std::vector<GLuint>{2, 3}));
    ASSERT_LT(hits.depths[0].first, hits.depths[1].first);

    const QPoint pointer = toPointer(window);
    const auto report = reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, pointer); });
    ASSERT_TRUE(report);
    const QString text = explanation();
    SCOPED_TRACE(text.toStdString());
    // The press's own window coordinates: device pixels, y counted from the
    // bottom of the last frame's viewport.
    const double ratio = view()->devicePixelRatioF();
    const double x = pointer.x() * ratio, y = lastFrame().Viewport[3] - pointer.y() * ratio;
    const double side = PickRegionPixels(BookPickSide, ratio);
    const QString pick = QStringLiteral("  gluPickMatrix(%1, %2, %3, %3, {%4, %5, %6, %7});")
                             .arg(c(x), c(y), c(side))
                             .arg(lastFrame().Viewport[0])
                             .arg(lastFrame().Viewport[1])
                             .arg(lastFrame().Viewport[2])
                             .arg(lastFrame().Viewport[3]);
    EXPECT_TRUE(text.contains(pick)) << pick.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  glRenderMode(GL_RENDER);  → 2")));
    // The cube's record is the first and the nearest, the torus's is not.
    const qsizetype first = text.indexOf(QStringLiteral("Datensatz 1 – am nächsten"));
    const qsizetype cube = text.indexOf(QStringLiteral("Name 2: Quader"));
    const qsizetype second = text.indexOf(QStringLiteral("Datensatz 2:"));
    const qsizetype torus = text.indexOf(QStringLiteral("Name 3: Torus"));
    EXPECT_GE(first, 0);
    EXPECT_LT(first, cube);
    EXPECT_LT(cube, second);
    EXPECT_LT(second, torus);

    // The view outlines the region around the press; inside it the scene
    // shows as it was.
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const int wx = int(std::lround(x)), wy = int(std::lround(y));
    const int reach = int(side) + 2 * int(std::max(1.0, std::round(ratio)));
    EXPECT_TRUE(anyPixelNear(wx, wy, reach, magenta));
    EXPECT_FALSE(anyPixelNear(wx, wy, int(side) / 2 - 1, magenta));
    closeExplanation();
    resetScene();
}

// The outline frames where the last press looked, in the view as it was
// then. In a window of another size, from another viewpoint or through the
// other projection the same pixels show something else: the outline goes.
TEST(Explanation, ThePickOutlineGoesWhenTheViewItWasMadeInChanges)
{
    TForm1& f = form();
    const auto outlined = [] {
        return !inkBox(QRect(QPoint(0, 0), frames().clientPixels()), magenta).isEmpty();
    };
    struct Case {
        const char* what;
        Example example;
        std::function<void()> change;
        bool stays;
    };
    const Case cases[] = {
        {"10.1, the next frame with nothing changed", Example::Picking, [] {}, true},
        {"10.1, seen from the front right", Example::Picking,
         [] { items("RadioGroup3")->button(1)->click(); }, false},
        {"10.1, seen from the front, above", Example::Picking,
         [] { items("RadioGroup3")->button(2)->click(); }, false},
        {"10.1, in perspective", Example::Picking, [] { items("RadioGroup2")->button(0)->click(); },
         false},
        {"10.1, a smaller window", Example::Picking,
         [&f] {
             showNormalWindow();
             f.resize(1100, 800);
             QElapsedTimer waited;
             waited.start();
             while (view()->width() > 1100 && waited.elapsed() < 3000)
                 pump(20);
             ASSERT_LE(view()->width(), 1100);
         },
         false},
        {"10.2, the next frame with nothing changed", Example::NurbsCurves, [] {}, true},
        {"10.2, seen from the front right, above", Example::NurbsCurves,
         [] { items("RadioGroup3")->button(3)->click(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetScene();
        InitCurveData(model());
        model().ExampleCase = c.example;
        showExplanation();
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const QPoint at(view()->width() / 2, view()->height() / 2);
        reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, at); });
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        ASSERT_TRUE(outlined()) << "the press left no outline";
        c.change();
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(outlined(), c.stays);
        EXPECT_EQ(f.NextFrame().pickRegion.has_value(), c.stays);
        closeExplanation();
    }
    resetScene();
}

TEST(Explanation, ADragInPerspectiveListsTheTwoUnprojectedPoints)
{
    showCurves();
    items("RadioGroup2")->button(0)->click();
    ASSERT_TRUE(model().PerspectiveOn);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    showExplanation();
    QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(7)));
    ASSERT_EQ(model().PickedPoint, 7u);
    const QPoint to(view()->width() * 2 / 5, view()->height() / 3);
    QTest::mouseMove(view(), to);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    const QString text = explanation();
    SCOPED_TRACE(text.toStdString());
    const QLocale locale = QLocale::system();
    // Where the point lay when the press picked it, before the drag.
    const QString picked = QStringLiteral("Kontrollpunkt 7 lag beim Klick bei x = %1, y = %2.")
                               .arg(LocaleFixed("%.2f", StartControlPoints[7][0], locale),
                                    LocaleFixed("%.2f", StartControlPoints[7][1], locale));
    EXPECT_TRUE(text.contains(picked)) << picked.toStdString();

    // The line of sight by GL's own matrices of the frame: the projection as
    // GL holds it and the camera, under which the points are drawn.
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const std::array<GLdouble, 16> camera = cameraMatrix();
    const double ratio = view()->devicePixelRatioF();
    const double winX = to.x() * ratio, winY = lastFrame().Viewport[3] - to.y() * ratio;
    for (int depth : {0, 1}) {
        SCOPED_TRACE(depth);
        GLdouble p[3];
        ASSERT_TRUE(gluUnProject(winX, winY, depth, camera.data(), projection, lastFrame().Viewport,
                                 &p[0], &p[1], &p[2]));
        // The call with this move's window point, and its result as GL's
        // own matrices give it, to the rounding of GL's float matrices.
        const QString call =
            QStringLiteral(
                "  gluUnProject(%1, %2, %3, Modelview, Projektion, {%4, %5, %6, %7})  → (")
                .arg(c(winX), c(winY))
                .arg(depth)
                .arg(lastFrame().Viewport[0])
                .arg(lastFrame().Viewport[1])
                .arg(lastFrame().Viewport[2])
                .arg(lastFrame().Viewport[3]);
        const qsizetype at = text.indexOf(call);
        ASSERT_GE(at, 0) << call.toStdString();
        const qsizetype from = at + call.size();
        const QStringList values =
            text.mid(from, text.indexOf(QLatin1Char(')'), from) - from).split(between(locale));
        ASSERT_EQ(values.size(), 3);
        for (int k = 0; k < 3; ++k) {
            QString v = values[k];
            v.replace(locale.decimalPoint(), QStringLiteral("."));
            EXPECT_NEAR(v.toDouble(), p[k], 0.002) << k;
        }
    }
    // Where the point went, as Edit2 says.
    const QString moved = QStringLiteral("Punkt 7 liegt danach bei x = %1, y = %2, z = 0 (Edit2).")
                              .arg(LocaleFixed("%.2f", model().EditCtrlPoints[7][0], locale),
                                   LocaleFixed("%.2f", model().EditCtrlPoints[7][1], locale));
    EXPECT_TRUE(text.contains(moved)) << moved.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Knoten 7 bis 11")));
    closeExplanation();
    resetScene();
}

// The triangle's first corner worked through the frame's own matrices lands
// where GL's feedback buffer puts it: the explanation's line for it is the
// listing's, in each projection, from each viewpoint, turned by the timer and
// by Value1.
TEST(Explanation, TheWorkedCornerIsTheListingsFirstLine)
{
    const QLocale locale = QLocale::system();
    const QString listed = QStringLiteral("  Im Listing die erste Zeile unter „Dreieck“: „");
    struct Case {
        int movementItem;
        float angle;
        int value1;
    };
    const Case turns[] = {{0, 0.0f, 0}, {2, 25.0f, 2}, {4, 40.0f, -3}};
    for (int projection : {1, 0}) {
        for (int viewpoint = 0; viewpoint < 4; ++viewpoint) {
            for (const Case& turn : turns) {
                SCOPED_TRACE(testing::Message() << (projection == 0 ? "perspective" : "parallel")
                                                << ", viewpoint " << viewpoint << ", turned "
                                                << turn.angle << ", Value1 " << turn.value1);
                showListing();
                showExplanation();
                // Nothing runs the timer from here to the frame.
                items("RadioGroup2")->button(projection)->click();
                items("RadioGroup3")->button(viewpoint)->click();
                items("RadioGroup1")->button(turn.movementItem)->click();
                part<QSpinBox>("Wert1")->setValue(turn.value1);
                model().Angle = turn.angle;
                ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
                const QString text = explanation();
                const QStringList listing =
                    part<ListingMemo>("FBText")->toPlainText().split(QLatin1Char('\n'));
                const qsizetype triangle =
                    listing.indexOf(QStringLiteral("Dreieck - 3 Vertices, xyz- und RGBA-Werte):"));
                ASSERT_GE(triangle, 0);
                ASSERT_LT(triangle + 1, listing.size());
                const qsizetype at = text.indexOf(listed);
                ASSERT_GE(at, 0) << text.toStdString();
                const qsizetype from = at + listed.size();
                const QString worked =
                    text.mid(from, text.indexOf(QStringLiteral("“"), from) - from);
                const auto explained = listedNumbers(worked, locale);
                const auto gl = listedNumbers(listing[triangle + 1], locale);
                ASSERT_EQ(explained.size(), 7u) << worked.toStdString();
                ASSERT_EQ(gl.size(), 7u);
                // Two decimals are listed; GL works in floats, the
                // explanation in doubles.
                for (std::size_t k = 0; k < 3; ++k)
                    EXPECT_NEAR(explained[k], gl[k], 0.0101)
                        << k << ": " << worked.toStdString() << " against "
                        << listing[triangle + 1].toStdString();
                for (std::size_t k = 3; k < 7; ++k)
                    EXPECT_EQ(explained[k], gl[k]) << k;
                // The calls with the values the frame drew with.
                const GLint* v = lastFrame().Viewport;
                EXPECT_TRUE(text.contains(QStringLiteral("  glViewport(%1, %2, %3, %4);")
                                              .arg(v[0])
                                              .arg(v[1])
                                              .arg(v[2])
                                              .arg(v[3])));
                EXPECT_TRUE(
                    text.contains(QStringLiteral("  gluLookAt(%1, %2, 30, 0, 0, 0, 0, 1, 0);")
                                      .arg(c(model().Eye[0]), c(model().Eye[1]))));
                EXPECT_TRUE(text.contains(projection == 0 ? QStringLiteral("  gluPerspective(50, ")
                                                          : QStringLiteral("  glOrtho(-20, 20, ")));
                EXPECT_TRUE(text.contains(QStringLiteral("  glRotatef(%1, %2, %3, %4);")
                                              .arg(c(turn.angle), c(model().RotAxis[0]),
                                                   c(model().RotAxis[1]), c(model().RotAxis[2]))));
                EXPECT_TRUE(text.contains(
                    QStringLiteral("  glRotatef(%1, 1, 0, 0);").arg(10 * turn.value1)));
            }
        }
    }
    // A press runs the lesson through its pick region: the pass it lists
    // then is that one, and the next frame's is the frame's again.
    showListing();
    showExplanation();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const QPoint pointer(view()->width() / 3, view()->height() / 3);
    QTest::mouseClick(view(), Qt::LeftButton, {}, pointer);
    const double ratio = view()->devicePixelRatioF();
    const QString pick =
        QStringLiteral("  gluPickMatrix(%1, %2, %3, %3, {%4, %5, %6, %7});")
            .arg(c(pointer.x() * ratio), c(lastFrame().Viewport[3] - pointer.y() * ratio),
                 c(PickRegionPixels(BookPickSide, ratio)))
            .arg(lastFrame().Viewport[0])
            .arg(lastFrame().Viewport[1])
            .arg(lastFrame().Viewport[2])
            .arg(lastFrame().Viewport[3]);
    EXPECT_TRUE(explanation().contains(pick)) << explanation().toStdString();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(explanation().contains(QStringLiteral("gluPickMatrix")));
    closeExplanation();
    resetScene();
}

TEST(Explanation, TheFeedbackListingIsRefilledOnlyWhenItChanges)
{
    showListing();
    ExplanationPanel* window = showExplanation();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const QString text = explanation();
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains(QStringLiteral("  glFeedbackBuffer(1024, GL_3D_COLOR, "
                                             "FeedbackBuffer);")));
    EXPECT_TRUE(text.contains(QStringLiteral("= GL_PASS_THROUGH_TOKEN, Wert 1: Marke ")));
    EXPECT_TRUE(text.contains(QStringLiteral("= GL_POLYGON_TOKEN, Wert 3: 3 Ecken")));
    EXPECT_TRUE(text.contains(QStringLiteral("GL_LINE_TOKEN")) ||
                text.contains(QStringLiteral("GL_LINE_RESET_TOKEN")));
    const long refills = window->Text->Refills();
    // The same frame again explains nothing new.
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(window->Text->Refills(), refills);
    part<QSpinBox>("Wert1")->setValue(2);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(window->Text->Refills(), refills + 1);
    EXPECT_TRUE(explanation().contains(QStringLiteral("glRotatef(20, 1, 0, 0)")));
    closeExplanation();
    resetScene();
}

TEST(Explanation, ClosedItIsNeitherDrawnNorWorkedOut)
{
    TForm1& f = form();
    resetScene();
    model().ExampleCase = Example::Picking;
    // Away from the view, which shows its pick cursor while it has the
    // keyboard.
    part<QSpinBox>("SpinEdit1")->setFocus();
    pump(20);
    const std::vector<GLubyte> before = framePixels();

    // Show, press, hide: the outline goes with the panel.
    showExplanation();
    const QPoint at(view()->width() / 2, view()->height() / 2);
    reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, at); });
    EXPECT_TRUE(f.NextFrame().pickRegion.has_value());
    closeExplanation();
    EXPECT_EQ(f.NextFrame().pickRegion, std::nullopt);
    EXPECT_FALSE(f.NextFrame().explaining);
    // Hiding gave the keyboard back to the view.
    part<QSpinBox>("SpinEdit1")->setFocus();
    pump(20);
    EXPECT_EQ(framePixels(), before);

    // Presses, drags and feedback frames while it is hidden make no text.
    const long made = form().Explanation().made();
    reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, at); });
    showCurves();
    QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(3)));
    QTest::mouseMove(view(), at);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at);
    lessonItem(Example::Feedback)->trigger();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(form().Explanation().made(), made);
    const FrameSnapshot now = f.NextFrame();
    EXPECT_FALSE(now.explaining);
    EXPECT_EQ(now.pickRegion, std::nullopt);
    resetScene();
}
