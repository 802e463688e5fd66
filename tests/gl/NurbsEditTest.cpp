// Example 10.2: picking control points through the real press and dragging
// them with the real mouse handlers.
#include "gl/ReadBack.h"
#include "gl/Support.h"

#include "app/Announce.h"
#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "app/GLView.h"
#include "app/LessonArguments.h"
#include "lessons/NurbsCurves.h"
#include "lessons/Scene.h"
#include "logic/ControlPointView.h"
#include "logic/Readouts.h"
#include "logic/Spoken.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

const auto green = [](const std::array<GLubyte, 3>& p) { return isColour(p, 0, 255, 0, 60); };

// Pixels of two frames (as ReadViewPixels gives them) that are red in one and
// not in the other, where neither shows a control point (black) over them.
int redChanges(const std::vector<GLubyte>& before, const std::vector<GLubyte>& after)
{
    const auto pixel = [](const std::vector<GLubyte>& rgb, size_t i) {
        return std::array<GLubyte, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
    };
    const auto red = [](const std::array<GLubyte, 3>& p) { return isColour(p, 255, 0, 0, 60); };
    const auto black = [](const std::array<GLubyte, 3>& p) { return isColour(p, 0, 0, 0, 60); };
    int changes = 0;
    for (size_t i = 0; i + 2 < std::min(before.size(), after.size()); i += 3) {
        const auto b = pixel(before, i), a = pixel(after, i);
        changes += red(b) != red(a) && !black(b) && !black(a);
    }
    return changes + int(before.size() != after.size());
}

int redPixels(const std::vector<GLubyte>& rgb)
{
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        count += isColour({rgb[i], rgb[i + 1], rgb[i + 2]}, 255, 0, 0, 60);
    return count;
}

struct Segment {
    QPointF a, b;
    std::array<GLfloat, 4> rgba;
};

// The line segments a frame of the current scene draws, in window
// coordinates, from GL's feedback mode.
std::vector<Segment> linesOfFrame()
{
    TForm1& f = form();
    frames().makeCurrent();
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The scene as a frame draws it; a listing of 10.3 would go nowhere.
    FrameMeasure frame = lastFrame();
    DrawFrame(resources(), f.NextFrame(), frame, {});
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    const GLint count = glRenderMode(GL_RENDER);
    EXPECT_GT(count, 0) << "the feedback buffer overflowed";

    std::vector<Segment> lines;
    // A vertex is window x, y, depth and RGBA.
    const auto vertexAt = [&buffer](GLint at) { return QPointF(buffer[at], buffer[at + 1]); };
    GLint at = 0;
    while (at < count) {
        const GLint token = GLint(buffer[at++]);
        switch (token) {
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            lines.push_back({vertexAt(at),
                             vertexAt(at + 7),
                             {buffer[at + 3], buffer[at + 4], buffer[at + 5], buffer[at + 6]}});
            at += 14;
            break;
        case GL_POLYGON_TOKEN: at += 1 + 7 * GLint(buffer[at]); break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN: at += 7; break;
        case GL_PASS_THROUGH_TOKEN: at += 1; break;
        default: ADD_FAILURE() << "unknown feedback token " << token; return lines;
        }
    }
    return lines;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The green lines of a frame are the curve and its control polygon: an edge
// of the polygon joins two neighbouring points as they lie on the screen,
// while a piece of the curve is a few pixels long.
struct ControlPolygon {
    std::array<QPointF, ControlPointCount> points;
    ControlPolygon()
    {
        for (int i = 0; i < ControlPointCount; ++i)
            points[size_t(i)] = pointOnScreen(i);
    }
    bool hasEdge(const Segment& s) const
    {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (distance(s.a, points[i]) < 0.25 && distance(s.b, points[i + 1]) < 0.25)
                return true;
        return false;
    }
};

} // namespace

TEST(NurbsEdit, PressOnAPointPicksItAndDragMovesOnlyItsXAndY)
{
    showCurves();
    EXPECT_TRUE(part<QFrame>("Panel4")->isVisible());
    const std::vector<GLubyte> frameBefore = ReadViewPixels(GL_BACK, frames().clientPixels());
    ASSERT_GT(redPixels(frameBefore), 100) << "the reference curve and polygon are red";
    float before[16][4];
    std::memcpy(before, model().EditCtrlPoints, sizeof before);

    QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(7)));
    EXPECT_TRUE(model().Dragging);
    EXPECT_EQ(model().PickedPoint, 7u);
    EXPECT_EQ(part<QLineEdit>("Edit1")->text(), "  TrefferNr = 7");
    EXPECT_EQ(std::memcmp(before, model().EditCtrlPoints, sizeof before), 0)
        << "no move before the first move";

    // A place well away from both curves, so that green there is new.
    const float target[3] = {0.0f, 8.0f, 0.0f};
    const QPointF goal = project(target);
    EXPECT_FALSE(anyPixelNear(int(goal.x()), int(goal.y()), 4, green));
    QTest::mouseMove(view(), toPointer(goal));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, toPointer(goal));
    EXPECT_FALSE(model().Dragging);

    EXPECT_NEAR(model().EditCtrlPoints[7][0], 0.0f, 0.1f);
    EXPECT_NEAR(model().EditCtrlPoints[7][1], 8.0f, 0.1f);
    EXPECT_EQ(model().EditCtrlPoints[7][2], 0.0f);
    EXPECT_EQ(model().EditCtrlPoints[7][3], 1.0f);
    for (int i = 0; i < 16; ++i) {
        if (i != 7) {
            EXPECT_EQ(std::memcmp(before[i], model().EditCtrlPoints[i], sizeof before[i]), 0) << i;
        }
    }
    EXPECT_EQ(part<QLineEdit>("Edit2")->text(),
              PositionText(model().EditCtrlPoints[7][0], model().EditCtrlPoints[7][1],
                           QLocale::system()));

    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(anyPixelNear(int(goal.x()), int(goal.y()), 6, green));
    // The red reference curve and its polygon stay as they were, pixel for
    // pixel; only where the moved point lay or now lies may red come or go.
    EXPECT_EQ(redChanges(frameBefore, ReadViewPixels(GL_BACK, frames().clientPixels())), 0);
}

namespace {

// The pointer as the view last received it, in window coordinates (device
// pixels, origin bottom left): what the drag worked from.
class PointerWatch : public QObject {
public:
    explicit PointerWatch(QWidget* view) : m_view(view) { view->installEventFilter(this); }
    ~PointerWatch() override { m_view->removeEventFilter(this); }
    QPointF window() const
    {
        const qreal ratio = m_view->devicePixelRatioF();
        return {m_last.x() * ratio, lastFrame().Viewport[3] - m_last.y() * ratio};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::MouseMove)
            m_last = static_cast<QMouseEvent*>(event)->position();
        return false;
    }

private:
    QWidget* m_view;
    QPointF m_last;
};

} // namespace

// Whatever the projection and the viewpoint, the point the user holds is drawn
// where the pointer is: GL's own projection of the stored point (the frame's
// projection read back, the camera made by GLU) lands within half a device
// pixel of the pointer, and the next frame shows the black point there.
TEST(NurbsEdit, ADraggedPointStaysUnderThePointerInEveryView)
{
    PointerWatch watch(view());
    // Places on the view as fractions of its size, clear of the controls; the
    // last one clear of the curves and texts too, where the frame is read.
    const QPointF targets[] = {{0.50, 0.50}, {0.40, 0.35}, {0.62, 0.30}, {0.55, 0.62}, {0.30, 0.10},
                               {0.80, 0.45}, {0.20, 0.45}, {0.45, 0.93}, {0.72, 0.12}};
    double largest = 0.0;
    for (int projection : {1, 0}) {
        for (int eye = 0; eye < 4; ++eye) {
            QAbstractButton* projectionItem = items("RadioGroup2")->button(projection);
            QAbstractButton* eyeItem = items("RadioGroup3")->button(eye);
            SCOPED_TRACE((projectionItem->text() + ", " + eyeItem->text()).toStdString());
            showCurves();
            projectionItem->click();
            eyeItem->click();
            ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
            QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(7)));
            ASSERT_TRUE(model().Dragging);
            ASSERT_EQ(model().PickedPoint, 7u);
            QPointF pointer;
            for (const QPointF& t : targets) {
                QTest::mouseMove(
                    view(),
                    QPoint(qRound(view()->width() * t.x()), qRound(view()->height() * t.y())));
                pointer = watch.window();
                const double d = distance(pointOnScreen(7), pointer);
                EXPECT_LE(d, 0.5) << "pointer at " << pointer.x() << "," << pointer.y();
                largest = std::max(largest, d);
            }
            QTest::mouseRelease(view(), Qt::LeftButton, {}, toPointer(pointer));
            ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
            const auto black = [](const std::array<GLubyte, 3>& p) {
                return isColour(p, 0, 0, 0, 60);
            };
            EXPECT_TRUE(anyPixelNear(int(pointer.x()), int(pointer.y()), 1, black));
        }
    }
    ::testing::Test::RecordProperty("largest_distance", testing::PrintToString(largest));
    resetScene();
}

// The view worked out from the state is the one GL drew the pickable points
// with: the frame's projection as GL holds it, the camera as GLU makes it and
// the frame's viewport, in both projections and from every viewpoint.
TEST(NurbsEdit, ThePickablePointsViewIsTheFramesProjectionAndCamera)
{
    for (int projection : {1, 0}) {
        for (int eye = 0; eye < 4; ++eye) {
            SCOPED_TRACE((items("RadioGroup2")->button(projection)->text() + ", " +
                          items("RadioGroup3")->button(eye)->text())
                             .toStdString());
            showCurves();
            items("RadioGroup2")->button(projection)->click();
            items("RadioGroup3")->button(eye)->click();
            ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
            const auto view = PickablePointsView(model(), lastFrame());
            ASSERT_TRUE(view.has_value());
            GLdouble projectionMatrix[16];
            GLint viewport[4];
            glGetDoublev(GL_PROJECTION_MATRIX, projectionMatrix);
            glGetIntegerv(GL_VIEWPORT, viewport);
            const std::array<GLdouble, 16> camera = cameraMatrix();
            glMatrixMode(GL_PROJECTION);
            // GL keeps its matrices in floats.
            for (int i = 0; i < 16; ++i) {
                EXPECT_NEAR(view->projection[size_t(i)], projectionMatrix[i],
                            1e-6 * std::max(1.0, std::fabs(projectionMatrix[i])))
                    << i;
                EXPECT_NEAR(view->modelview[size_t(i)], camera[i],
                            1e-6 * std::max(1.0, std::fabs(camera[i])))
                    << i;
            }
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(view->viewport[size_t(i)], viewport[i]) << i;
        }
    }
    resetScene();
}

// The knots are clamped, so the green curve starts at control point 0 and
// ends at point 15, wherever the user has put them.
TEST(NurbsEdit, TheGreenCurveRunsFromPointZeroToPointFifteen)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"at start", {}},
        {"with both ends moved",
         [] {
             model().EditCtrlPoints[0][0] = -12.0f;
             model().EditCtrlPoints[0][1] = 6.0f;
             model().EditCtrlPoints[15][0] = 11.0f;
             model().EditCtrlPoints[15][1] = 7.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showCurves();
        if (c.edit)
            c.edit();
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const ControlPolygon polygon;
        const auto& points = polygon.points;
        const auto isGreen = [](const std::array<GLfloat, 4>& rgba) {
            return rgba[0] < 0.1f && rgba[1] > 0.9f && rgba[2] < 0.1f;
        };
        double fromFirst = HUGE_VAL, fromLast = HUGE_VAL;
        int curveSegments = 0;
        for (const Segment& s : linesOfFrame()) {
            if (!isGreen(s.rgba) || polygon.hasEdge(s))
                continue;
            ++curveSegments;
            for (QPointF end : {s.a, s.b}) {
                fromFirst = std::min(fromFirst, distance(end, points.front()));
                fromLast = std::min(fromLast, distance(end, points.back()));
            }
        }
        ASSERT_GT(curveSegments, 15);
        EXPECT_LT(fromFirst, 0.5) << "the curve starts where point 0 is";
        EXPECT_LT(fromLast, 0.5) << "the curve ends where point 15 is";
    }
    resetScene();
}

TEST(NurbsEdit, TwoPointsInTheRegionPickTheLowerIndex)
{
    showCurves();
    model().EditCtrlPoints[12][0] = model().EditCtrlPoints[11][0];
    model().EditCtrlPoints[12][1] = model().EditCtrlPoints[11][1];
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const Hits hits = pickAt(pointOnScreen(11));
    ASSERT_GE(hits.count, 2);
    EXPECT_EQ(hits.names[0], 11u);
    EXPECT_EQ(hits.names[1], 12u);
}

// What a press picks, through the real press and a drag after it, in both
// projections and from every viewpoint. Only a control point is picked and
// moved. The title and the subtitle are no point: their raster positions are
// hits, but a press on their first letter does what a press on a curve does.
TEST(NurbsEdit, APressPicksAControlPointAndNothingElseInEveryView)
{
    struct Case {
        const char* what;
        float place[3];
        // The name picked, or none when the press hits nothing.
        std::optional<GLuint> picked;
    };
    const Case cases[] = {
        {"the start of the title", {-4.0f, 10.0f, 0.0f}, NoControlPoint},
        {"the start of the subtitle", {-9.5f, -10.0f, 0.0f}, NoControlPoint},
        {"empty space", {-15.0f, 10.0f, 0.0f}, std::nullopt},
        {"half way along the polygon edge 9-10", {2.0f, -2.0f, 0.0f}, NoControlPoint},
        {"control point 7", {-3.0f, 2.0f, 0.0f}, 7u},
    };
    // What the user sees of a press and a drag after it: Edit1, whether a
    // drag runs, Edit2 and which points moved.
    const auto outcome = [](const QString& edit1, bool dragging, const QString& edit2,
                            const std::vector<int>& moved) {
        std::string text = "Edit1 \"" + edit1.toStdString() + "\"" +
            (dragging ? ", dragging" : ", no drag") + ", Edit2 \"" + edit2.toStdString() +
            "\", moved:";
        for (int i : moved)
            text += " " + std::to_string(i);
        return text;
    };
    for (int projection : {1, 0}) {
        for (int eye = 0; eye < 4; ++eye) {
            for (const Case& c : cases) {
                SCOPED_TRACE((items("RadioGroup2")->button(projection)->text() + ", " +
                              items("RadioGroup3")->button(eye)->text() + ", " + c.what)
                                 .toStdString());
                showCurves();
                items("RadioGroup2")->button(projection)->click();
                items("RadioGroup3")->button(eye)->click();
                ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
                float before[16][4];
                std::memcpy(before, model().EditCtrlPoints, sizeof before);

                const QPoint pointer = toPointer(project(c.place));
                const QPoint away(view()->width() / 2, view()->height() * 2 / 5);
                QTest::mousePress(view(), Qt::LeftButton, {}, pointer);
                const QString edit1 = part<QLineEdit>("Edit1")->text();
                const bool dragging = model().Dragging;
                QTest::mouseMove(view(), away);
                QTest::mouseRelease(view(), Qt::LeftButton, {}, away);
                EXPECT_FALSE(model().Dragging);
                std::vector<int> moved;
                for (int i = 0; i < 16; ++i)
                    if (std::memcmp(before[i], model().EditCtrlPoints[i], sizeof before[i]) != 0)
                        moved.push_back(i);

                const QString expectedEdit1 = c.picked
                    ? QStringLiteral("  TrefferNr = ") + QString::number(*c.picked)
                    : QString();
                const bool isPoint = c.picked && IsControlPoint(*c.picked);
                const QString expectedEdit2 = isPoint
                    ? PositionText(model().EditCtrlPoints[*c.picked][0],
                                   model().EditCtrlPoints[*c.picked][1], QLocale::system())
                    : QString();
                EXPECT_EQ(outcome(edit1, dragging, part<QLineEdit>("Edit2")->text(), moved),
                          outcome(expectedEdit1, c.picked.has_value(), expectedEdit2,
                                  isPoint ? std::vector<int>{int(*c.picked)} : std::vector<int>{}));
            }
        }
    }
    resetScene();
}

// Edit1 and Edit2 are readouts: the program writes them and reads nothing
// back, so typing or pasting changes nothing there. They still take the
// keyboard, their text can be selected and copied, and a screen reader reads
// it as text.
TEST(NurbsEdit, TheReadoutsTakeNoTypingButTheKeyboardCopyAndAScreenReader)
{
    showCurves();
    TForm1& f = form();
    QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(7)));
    QTest::mouseMove(view(), QPoint(500, 200));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(500, 200));
    for (QLineEdit* readout : {part<QLineEdit>("Edit1"), part<QLineEdit>("Edit2")}) {
        SCOPED_TRACE(readout->objectName().toStdString());
        const QString text = readout->text();
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(readout->focusPolicy() & Qt::TabFocus);
        readout->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.focusWidget(), readout);

        QTest::keyClick(readout, Qt::Key_End);
        QTest::keyClicks(readout, "12");
        QTest::keyClick(readout, Qt::Key_Backspace);
        QTest::keyClick(readout, Qt::Key_Home);
        QTest::keyClick(readout, Qt::Key_Delete);
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        QTest::keyClick(readout, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(readout->text().toStdString(), text.toStdString())
            << "typing changed the readout";

        QTest::keyClick(readout, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(readout, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text.toStdString());

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(readout);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::EditableText);
        EXPECT_TRUE(node->state().readOnly);
        EXPECT_TRUE(node->state().focusable);
        QAccessibleTextInterface* read = node->textInterface();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(0, read->characterCount()).toStdString(), text.toStdString());
    }
    items("RadioGroup1")->checkedButton()->setFocus();
    resetScene();
}

TEST(NurbsEdit, EditsAndTextsSurviveAnotherExample)
{
    showCurves();
    QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(4)));
    QTest::mouseMove(view(), QPoint(500, 200));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(500, 200));
    float edited[16][4];
    std::memcpy(edited, model().EditCtrlPoints, sizeof edited);
    const QString edit1 = part<QLineEdit>("Edit1")->text(),
                  edit2 = part<QLineEdit>("Edit2")->text();
    ASSERT_FALSE(edit2.isEmpty());

    lessonItem(Example::Picking)->trigger();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(part<QFrame>("Panel4")->isVisible());
    lessonItem(Example::NurbsCurves)->trigger();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(part<QFrame>("Panel4")->isVisible());
    EXPECT_EQ(std::memcmp(edited, model().EditCtrlPoints, sizeof edited), 0);
    EXPECT_EQ(part<QLineEdit>("Edit1")->text(), edit1);
    EXPECT_EQ(part<QLineEdit>("Edit2")->text(), edit2);
}

// A left press in 10.1 opens the hit report inside the press; the release goes
// to the box. The capture must end there, or a later right-button drag in 10.2
// would follow the pointer under the panels, where only a left press reaches.
TEST(NurbsEdit, TheHitReportEndsTheLeftCaptureAndARightDragStopsAtThePanels)
{
    resetScene();
    lessonItem(Example::Picking)->trigger();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const auto report =
        reportOf([] { QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(400, 300)); },
                 [](QMessageBox* box) {
                     QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().center());
                 });
    ASSERT_TRUE(report.has_value());
    EXPECT_FALSE(view()->leftCaptured());

    showCurves();
    QTest::mousePress(view(), Qt::RightButton, {}, toPointer(pointOnScreen(7)));
    ASSERT_TRUE(model().Dragging);
    ASSERT_EQ(model().PickedPoint, 7u);
    // Up to the panel's left edge the point follows ...
    const QRect panel = part<QFrame>("Panel2")->geometry();
    const QPoint beside(panel.left() - 10, panel.center().y());
    QTest::mouseMove(view(), beside);
    const float reached[2] = {model().EditCtrlPoints[7][0], model().EditCtrlPoints[7][1]};
    const QString edit2 = part<QLineEdit>("Edit2")->text();
    // ... and over the panel, on its caption and on a label, it does not.
    for (QWidget* over : {static_cast<QWidget*>(part<QFrame>("Panel2")),
                          static_cast<QWidget*>(part<QLabel>("Panel")),
                          static_cast<QWidget*>(part<QLabel>("Label3"))}) {
        SCOPED_TRACE(over->objectName().toStdString());
        QTest::mouseMove(view(), over->mapTo(view(), over->rect().center()));
        EXPECT_EQ(model().EditCtrlPoints[7][0], reached[0]);
        EXPECT_EQ(model().EditCtrlPoints[7][1], reached[1]);
        EXPECT_EQ(part<QLineEdit>("Edit2")->text(), edit2);
    }
    QTest::mouseRelease(view(), Qt::RightButton, {}, beside);
    EXPECT_FALSE(model().Dragging);
}

// The renderers cull the pieces of a curve outside the view volume, which
// keeps a press cheap; it must not change what a press picks or a frame shows.
TEST(NurbsEdit, CullingChangesNoHitRecordAndNoPixel)
{
    showCurves();
    const auto setCulling = [](bool on) {
        for (GLUnurbs* nurb : {resources().Nurb1, resources().Nurb2})
            gluNurbsProperty(nurb, GLU_CULLING, on ? GL_TRUE : GL_FALSE);
    };
    // Every control point, and the middle of each polygon edge, where the
    // curves and polygons carry the name 1000.
    std::vector<QPointF> places;
    for (int i = 0; i < 16; ++i) {
        places.push_back(pointOnScreen(i));
        if (i < 15) {
            const float mid[3] = {
                (model().EditCtrlPoints[i][0] + model().EditCtrlPoints[i + 1][0]) / 2,
                (model().EditCtrlPoints[i][1] + model().EditCtrlPoints[i + 1][1]) / 2, 0.0f};
            places.push_back(project(mid));
        }
    }
    for (const QPointF& at : places) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        setCulling(true);
        const Hits culled = pickAt(at);
        setCulling(false);
        const Hits whole = pickAt(at);
        EXPECT_EQ(culled.count, whole.count);
        EXPECT_EQ(culled.names, whole.names);
        EXPECT_EQ(culled.depths, whole.depths);
    }
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const std::vector<GLubyte> whole = ReadViewPixels(GL_BACK, frames().clientPixels());
    setCulling(true);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const std::vector<GLubyte> culled = ReadViewPixels(GL_BACK, frames().clientPixels());
    EXPECT_TRUE(whole == culled);
}

// The green curve's sampling tolerance is the student's to choose in the
// explanation panel. GLU draws the curve as straight pieces, none longer on
// the screen than the tolerance (GLU_PATH_LENGTH), so a larger one gives
// fewer and longer pieces; the red reference keeps the book's 5 pixels, and
// its pieces stay as they were. The count the explanation and the speech
// give is that of the pieces GL drew.
TEST(NurbsEdit, TheToleranceChosenInThePanelIsTheLongestPieceOfTheGreenCurve)
{
    showCurves();
    // A lesson chosen by a test before is said this long after.
    ExplanationPanel* panel = showExplanation(LessonSpeechDelayMs + 50);
    ASSERT_NE(panel, nullptr);
    LessonArguments* arguments = panel->Arguments;
    // The polygon's edges on the screen as the view beside the docked panel
    // draws them, in a frame of the narrower view.
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const ControlPolygon polygon;
    const auto coloured = [](const Segment& s, float r, float g) {
        return std::abs(s.rgba[0] - r) < 0.1f && std::abs(s.rgba[1] - g) < 0.1f && s.rgba[2] < 0.1f;
    };
    std::vector<int> green, red;
    for (int tolerance : {5, 40, 200}) {
        SCOPED_TRACE(tolerance);
        if (tolerance == int(BookSamplingTolerance))
            arguments->ToleranceBook->click();
        else
            arguments->Tolerance->setValue(tolerance);
        EXPECT_EQ(model().SamplingTolerance, float(tolerance));
        EXPECT_EQ(arguments->toleranceMarked(), tolerance != 5);
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        pump(ArgumentSpeechIntervalMs + 150);
        int greenPieces = 0, redPieces = 0;
        double longest = 0.0;
        for (const Segment& s : linesOfFrame()) {
            if (polygon.hasEdge(s))
                continue;
            if (coloured(s, 0, 1)) {
                ++greenPieces;
                longest = std::max(longest, distance(s.a, s.b));
            } else if (coloured(s, 1, 0)) {
                ++redPieces;
            }
        }
        EXPECT_LE(longest, tolerance + 0.5);
        green.push_back(greenPieces);
        red.push_back(redPieces);
        const QString said = LastAnnounced(panel);
        const QString pieces = QStringLiteral("grüne Kurve aus %1 Strecken, rote aus %2")
                                   .arg(greenPieces)
                                   .arg(redPieces);
        EXPECT_TRUE(said.startsWith(QStringLiteral("Abtasttoleranz %1 Pixel").arg(tolerance)))
            << said.toStdString();
        EXPECT_TRUE(said.contains(pieces)) << said.toStdString();
        const QString text = panel->Text->toPlainText();
        EXPECT_TRUE(
            text.contains(QStringLiteral("  gluNurbsProperty(Nurb2, GLU_SAMPLING_TOLERANCE, %1);")
                              .arg(tolerance)));
        EXPECT_TRUE(
            text.contains(QStringLiteral("die rote Kurve aus %1 Strecken, die grüne aus %2.")
                              .arg(redPieces)
                              .arg(greenPieces)))
            << text.toStdString();
    }
    EXPECT_GT(green[0], green[1]);
    EXPECT_GT(green[1], green[2]);
    EXPECT_EQ(red[0], green[0]) << "at the book's tolerance both curves are drawn alike";
    EXPECT_EQ(red[1], red[0]);
    EXPECT_EQ(red[2], red[0]);
    resetScene();
}
