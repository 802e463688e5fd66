// Every number the explanation panel shows, held against GL itself rather
// than against the program's own idea of it: the viewport, projection and
// modelview GL holds after the frame, the sizes of the selection and
// feedback buffers GL was given, and the words of those buffers as a pass
// of GL's own fills them. A table of presses, drags and views, with the
// panel open while they happen and opened only afterwards.
#include "gl/Support.h"

#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "lessons/Feedback.h"
#include "lessons/Selection.h"
#include "logic/LessonFacts.h"
#include "logic/Readouts.h"
#include "render/PickCursor.h"

#include <GL/glu.h>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QString panelText()
{
    return part<ExplanationPanel>("Erklaerung")->Text->toPlainText();
}

// A number of a sentence, in the window's locale, or of a call, in C.
double number(QString text)
{
    text.replace(QLocale::system().decimalPoint(), QStringLiteral("."));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << "not a number: " << text.toStdString();
    return value;
}

// The arguments of the first call `name(...)` in the text, each a number
// or, for a braced viewport, its four numbers.
std::vector<double> callArguments(const QString& text, const QString& name)
{
    const qsizetype at = text.indexOf(name + QLatin1Char('('));
    if (at < 0)
        return {};
    const qsizetype from = at + name.size() + 1;
    QString inner = text.mid(from, text.indexOf(QLatin1Char(')'), from) - from);
    inner.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    std::vector<double> values;
    for (const QString& field : inner.split(QLatin1Char(','))) {
        bool ok = false;
        const double v = field.trimmed().toDouble(&ok);
        if (ok)
            values.push_back(v);
    }
    return values;
}

// GL's projection matrix after the explanation's call, made by GL.
std::array<GLdouble, 16> matrixOfCall(const QString& text)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    if (const auto p = callArguments(text, QStringLiteral("gluPerspective")); p.size() == 4)
        gluPerspective(p[0], p[1], p[2], p[3]);
    else if (const auto o = callArguments(text, QStringLiteral("glOrtho")); o.size() == 6)
        glOrtho(o[0], o[1], o[2], o[3], o[4], o[5]);
    else
        ADD_FAILURE() << "no projection call in the explanation";
    std::array<GLdouble, 16> m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    glPopMatrix();
    return m;
}

void expectSameMatrix(const std::array<GLdouble, 16>& explained, const std::array<GLdouble, 16>& gl,
                      const char* what)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(explained[k], gl[k], 1e-5 * std::max(1.0, std::abs(gl[k])))
            << what << " element " << k;
}

// What GL holds once a frame is drawn: its viewport and projection, and the
// modelview the lesson left.
struct GLState {
    std::array<GLint, 4> viewport{};
    std::array<GLdouble, 16> projection{}, modelview{};
};
GLState stateAfterFrame()
{
    EXPECT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    GLState s;
    glGetIntegerv(GL_VIEWPORT, s.viewport.data());
    glGetDoublev(GL_PROJECTION_MATRIX, s.projection.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, s.modelview.data());
    return s;
}

GLint glInteger(GLenum what)
{
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

// The words of the selection buffer the explanation lists, "[  i] value",
// against the buffer a pass of GL's own left for the same press.
void expectTheSelectBuffer(const QString& text, const SelectionResult& pass)
{
    static const QRegularExpression word(QStringLiteral("^  \\[ *(\\d+)\\] (\\d+) "),
                                         QRegularExpression::MultilineOption);
    int words = 0;
    for (auto m = word.globalMatch(text); m.hasNext(); ++words) {
        const auto w = m.next();
        const auto at = w.captured(1).toUInt();
        ASSERT_LT(at, pass.buffer.size());
        EXPECT_EQ(w.captured(2).toUInt(), pass.buffer[at]) << "word " << at;
    }
    // Every word of every record: 3 and a name each.
    GLint expected = 0;
    for (GLint r = 0, at = 0; r < pass.hits; ++r) {
        expected += 3 + GLint(pass.buffer[size_t(at)]);
        at += 3 + GLint(pass.buffer[size_t(at)]);
    }
    EXPECT_EQ(words, expected);
    static const QRegularExpression returned(
        QStringLiteral("glRenderMode\\(GL_RENDER\\);  → (-?\\d+)\\n"));
    const auto r = returned.match(text);
    ASSERT_TRUE(r.hasMatch());
    EXPECT_EQ(r.captured(1).toInt(), pass.hits);
    // The depths as fractions, three decimals.
    static const QRegularExpression depth(
        QStringLiteral("  (zmin|zmax) = (\\d+) / 4294967295 = (\\S+)"));
    for (auto m = depth.globalMatch(text); m.hasNext();) {
        const auto d = m.next();
        EXPECT_NEAR(number(d.captured(3)), d.captured(2).toDouble() / 4294967295.0, 0.0005);
    }
}

// GL's own selection pass at the pointer, in the view as it is: taken at
// once after the press, before the panel, opened later, narrows the view.
SelectionResult ownPass(QPoint pointer)
{
    const double ratio = view()->devicePixelRatioF();
    return form().RunSelectionPass({pointer.x() * ratio, pointer.y() * ratio});
}

// The selection pass a press made, checked against GL: the buffer size GL
// was given, the pick matrix around the press in GL's viewport, the
// projection GL drew the frame with, and the records GL's own pass left.
void expectThePress(const QString& text, const GLState& gl, QPoint pointer,
                    const SelectionResult& own)
{
    EXPECT_TRUE(text.contains(QStringLiteral("  glSelectBuffer(%1, SelectBuffer);")
                                  .arg(glInteger(GL_SELECTION_BUFFER_SIZE))))
        << "GL's selection buffer holds " << glInteger(GL_SELECTION_BUFFER_SIZE);
    const double ratio = view()->devicePixelRatioF();
    const double x = pointer.x() * ratio, y = gl.viewport[3] - pointer.y() * ratio;
    const auto pick = callArguments(text, QStringLiteral("gluPickMatrix"));
    ASSERT_EQ(pick.size(), 8u);
    EXPECT_DOUBLE_EQ(pick[0], x);
    EXPECT_DOUBLE_EQ(pick[1], y);
    EXPECT_EQ(pick[2], PickRegionPixels(model().PickWidth, ratio));
    EXPECT_EQ(pick[3], PickRegionPixels(model().PickHeight, ratio));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pick[4 + k], gl.viewport[k]) << "viewport " << k;
    expectSameMatrix(matrixOfCall(text), gl.projection, "projection");
    expectTheSelectBuffer(text, own);
}

} // namespace

TEST(ExplanationFacts, APressIsExplainedWithGLsOwnNumbers)
{
    struct Case {
        std::string what;
        Example lesson;
        int projection; // item of RadioGroup2: 0 perspective, 1 parallel
        int viewpoint; // item of RadioGroup3
        // Where the press goes, a fraction of the view.
        QPointF at;
        // The panel is opened only after the press, and an earlier press
        // elsewhere was explained before it was closed.
        bool openedAfter = false;
    };
    const std::vector<Case> cases = {
        {"10.1, parallel, from the front, on the cube", Example::Picking, 1, 0, {0.5, 0.36}},
        {"10.1, perspective, from the front right", Example::Picking, 0, 1, {0.45, 0.4}},
        {"10.1, perspective, from above, on nothing", Example::Picking, 0, 2, {0.1, 0.9}},
        {"10.1, parallel, opened after the press", Example::Picking, 1, 3, {0.52, 0.4}, true},
        {"10.2, perspective, on a curve", Example::NurbsCurves, 0, 0, {0.5, 0.5}},
        {"10.2, parallel, from above, opened after", Example::NurbsCurves, 1, 2, {0.3, 0.45}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetScene();
        InitCurveData(model());
        model().ExampleCase = c.lesson;
        items("RadioGroup2")->button(c.projection)->click();
        items("RadioGroup3")->button(c.viewpoint)->click();
        const auto pressAt = [](QPoint at) {
            reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, at); });
        };
        showExplanation();
        GLState gl = stateAfterFrame();
        if (c.openedAfter) {
            pressAt(QPoint(view()->width() / 8, view()->height() / 8));
            hideExplanation();
            gl = stateAfterFrame();
        }
        const QPoint pointer(int(view()->width() * c.at.x()), int(view()->height() * c.at.y()));
        pressAt(pointer);
        const SelectionResult own = ownPass(pointer);
        showExplanation();
        const QString text = panelText();
        SCOPED_TRACE(text.toStdString());
        expectThePress(text, gl, pointer, own);
        hideExplanation();
    }
    resetScene();
}

// What the press on a control point says of it: where it lay, which part of
// the curve it moves, and after a drag, where GL's matrices put the pointer.
TEST(ExplanationFacts, APickAndADragAreExplainedWithGLsOwnNumbers)
{
    const QLocale locale = QLocale::system();
    struct Case {
        int point;
        int projection, viewpoint;
        QPointF to;
    };
    const Case cases[] = {{0, 1, 0, {0.2, 0.3}},
                          {7, 1, 0, {0.4, 0.3}},
                          {15, 0, 3, {0.7, 0.6}},
                          {9, 1, 2, {0.6, 0.5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point << ", projection item "
                                        << c.projection << ", viewpoint " << c.viewpoint);
        showCurves();
        items("RadioGroup2")->button(c.projection)->click();
        items("RadioGroup3")->button(c.viewpoint)->click();
        showExplanation();
        const GLState gl = stateAfterFrame();
        const QPoint from = toPointer(pointOnScreen(c.point));
        const float lay[2] = {model().EditCtrlPoints[c.point][0],
                              model().EditCtrlPoints[c.point][1]};
        QTest::mousePress(view(), Qt::LeftButton, {}, from);
        ASSERT_EQ(model().PickedPoint, GLuint(c.point));
        expectThePress(panelText(), gl, from, ownPass(from));
        const QPoint to(int(view()->width() * c.to.x()), int(view()->height() * c.to.y()));
        QTest::mouseMove(view(), to);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
        const QString text = panelText();
        SCOPED_TRACE(text.toStdString());

        // Picked as the first record's name, which Edit1 shows.
        static const QRegularExpression chosen(
            QStringLiteral("SelectBuffer\\[3\\] = (\\d+) \\(Edit1: „TrefferNr = (\\d+)“\\)"));
        const auto k = chosen.match(text);
        ASSERT_TRUE(k.hasMatch());
        EXPECT_EQ(k.captured(1).toInt(), c.point);
        EXPECT_EQ(k.captured(2).toInt(), c.point);
        EXPECT_EQ(part<QLineEdit>("Edit1")->text().trimmed(),
                  QStringLiteral("TrefferNr = %1").arg(c.point));
        static const QRegularExpression layAt(
            QStringLiteral("Kontrollpunkt (\\d+) lag beim Klick bei x = (\\S+), y = (\\S+)\\.\\n"));
        const auto m = layAt.match(text);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1).toInt(), c.point);
        EXPECT_NEAR(number(m.captured(2)), lay[0], 0.005);
        EXPECT_NEAR(number(m.captured(3)), lay[1], 0.005);
        // A cubic point's basis is not zero over four knot spans from its own
        // knot: the parameter range it moves, in the knots GLU was given.
        static const QRegularExpression acts(QStringLiteral(
            "Kontrollpunkt (\\d+) wirkt auf die Knoten (\\d+) bis (\\d+), also auf den Parameter "
            "von (\\S+) bis (\\S+): "));
        const auto a = acts.match(text);
        ASSERT_TRUE(a.hasMatch());
        EXPECT_EQ(a.captured(1).toInt(), c.point);
        EXPECT_EQ(a.captured(2).toInt(), c.point);
        EXPECT_EQ(a.captured(3).toInt(), c.point + CurveOrder);
        EXPECT_EQ(number(a.captured(4)), model().Knots[c.point]);
        EXPECT_EQ(number(a.captured(5)), model().Knots[c.point + CurveOrder]);

        // The way back from the pointer, by GL's own matrices of the frame.
        const double ratio = view()->devicePixelRatioF();
        const double winX = to.x() * ratio, winY = gl.viewport[3] - to.y() * ratio;
        const std::array<GLdouble, 16> camera = cameraMatrix();
        for (int depth : {0, 1}) {
            const auto call =
                callArguments(text.mid(text.indexOf(QStringLiteral("gluUnProject(%1, %2, %3,")
                                                        .arg(winX, 0, 'g', 10)
                                                        .arg(winY, 0, 'g', 10)
                                                        .arg(depth))),
                              QStringLiteral("gluUnProject"));
            ASSERT_EQ(call.size(), 7u) << "depth " << depth;
            EXPECT_DOUBLE_EQ(call[0], winX);
            EXPECT_DOUBLE_EQ(call[1], winY);
            for (int v = 0; v < 4; ++v)
                EXPECT_EQ(call[3 + v], gl.viewport[v]);
        }
        GLdouble atNear[3], atFar[3];
        ASSERT_TRUE(gluUnProject(winX, winY, 0, camera.data(), gl.projection.data(),
                                 gl.viewport.data(), &atNear[0], &atNear[1], &atNear[2]));
        ASSERT_TRUE(gluUnProject(winX, winY, 1, camera.data(), gl.projection.data(),
                                 gl.viewport.data(), &atFar[0], &atFar[1], &atFar[2]));
        const double t = -atNear[2] / (atFar[2] - atNear[2]);
        const double hitX = atNear[0] + t * (atFar[0] - atNear[0]),
                     hitY = atNear[1] + t * (atFar[1] - atNear[1]);
        static const QRegularExpression after(QStringLiteral(
            "Punkt (\\d+) liegt danach bei x = (\\S+), y = (\\S+), z = 0 \\(Edit2\\)"));
        const auto p = after.match(text);
        ASSERT_TRUE(p.hasMatch());
        EXPECT_EQ(p.captured(1).toInt(), c.point);
        EXPECT_NEAR(number(p.captured(2)), hitX, 0.006);
        EXPECT_NEAR(number(p.captured(3)), hitY, 0.006);
        // The same two numbers Edit2 shows.
        static const QRegularExpression readout(QStringLiteral("x=\\s*(\\S+)\\s+y=\\s*(\\S+)"));
        const auto e = readout.match(part<QLineEdit>("Edit2")->text());
        ASSERT_TRUE(e.hasMatch()) << part<QLineEdit>("Edit2")->text().toStdString();
        EXPECT_EQ(e.captured(1), p.captured(2));
        EXPECT_EQ(e.captured(2), p.captured(3));
        if (c.projection == 1 && c.viewpoint == 0) {
            // Undone by the projection's scale: GL's viewport and the
            // extent of its orthographic projection, 2 / m00 and 2 / m11.
            static const QRegularExpression scale(
                QStringLiteral("  ([xy]) = \\([XY] − [WH]/2\\) · [^=]+ = \\((\\S+) − (\\S+)\\) · "
                               "(\\S+) / (\\d+) = (\\S+)\\n"));
            int lines = 0;
            for (auto s = scale.globalMatch(text); s.hasNext();) {
                const auto l = s.next();
                ++lines;
                const bool isX = l.captured(1) == QStringLiteral("x");
                const int axis = isX ? 0 : 1;
                EXPECT_EQ(l.captured(5).toInt(), gl.viewport[2 + axis]);
                EXPECT_NEAR(number(l.captured(3)), gl.viewport[2 + axis] / 2.0, 0.05);
                EXPECT_NEAR(std::abs(number(l.captured(4))), 2.0 / gl.projection[axis * 5], 0.0005);
                EXPECT_NEAR(number(l.captured(2)), isX ? winX : to.y() * ratio, 0.05);
                EXPECT_NEAR(number(l.captured(6)), model().EditCtrlPoints[c.point][axis], 0.0005);
            }
            EXPECT_EQ(lines, 2);
        }
        hideExplanation();
    }
    resetScene();
}

// 10.3's pass: the calls with GL's viewport, projection and modelview, the
// feedback buffer's size GL was given, and each value of the buffer as a
// feedback pass of GL's own writes it, for a few views and turns.
TEST(ExplanationFacts, TheFeedbackPassIsExplainedWithGLsOwnNumbers)
{
    struct Case {
        int projection, viewpoint, movement;
        float angle;
        int value1;
    };
    const Case cases[] = {
        {1, 0, 0, 0.0f, 0}, {0, 1, 1, 30.0f, 2}, {0, 3, 4, 75.0f, -4}, {1, 2, 3, 10.0f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "projection item " << c.projection << ", viewpoint " << c.viewpoint
                     << ", angle " << c.angle << ", Value1 " << c.value1);
        showListing();
        items("RadioGroup2")->button(c.projection)->click();
        items("RadioGroup3")->button(c.viewpoint)->click();
        items("RadioGroup1")->button(c.movement)->click();
        part<QSpinBox>("Wert1")->setValue(c.value1);
        model().Angle = c.angle;
        showExplanation();
        const GLState gl = stateAfterFrame();
        const QString text = panelText();
        SCOPED_TRACE(text.toStdString());

        const auto viewport = callArguments(text, QStringLiteral("glViewport"));
        ASSERT_EQ(viewport.size(), 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(viewport[k], gl.viewport[k]) << "viewport " << k;
        expectSameMatrix(matrixOfCall(text), gl.projection, "projection");
        // The camera and the timer's turn, made by GL, are the modelview the
        // lesson left after its figures.
        const auto look = callArguments(text, QStringLiteral("gluLookAt"));
        const auto turn = callArguments(text, QStringLiteral("glRotatef"));
        ASSERT_EQ(look.size(), 9u);
        ASSERT_EQ(turn.size(), 4u);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        gluLookAt(look[0], look[1], look[2], look[3], look[4], look[5], look[6], look[7], look[8]);
        glRotated(turn[0], turn[1], turn[2], turn[3]);
        std::array<GLdouble, 16> explained{};
        glGetDoublev(GL_MODELVIEW_MATRIX, explained.data());
        glPopMatrix();
        expectSameMatrix(explained, gl.modelview, "modelview");
        const GLint size = glInteger(GL_FEEDBACK_BUFFER_SIZE);
        EXPECT_TRUE(text.contains(
            QStringLiteral("  glFeedbackBuffer(%1, GL_3D_COLOR, FeedbackBuffer);").arg(size)))
            << "GL's feedback buffer holds " << size;
        // The figures' own turn, as GL's feedback of the same pass shows it
        // below.
        EXPECT_TRUE(text.contains(QStringLiteral("  glRotatef(%1, 1, 0, 0);")
                                      .arg(double(FeedbackTurnDegrees(c.value1)), 0, 'g', 10)));

        // GL's own feedback pass from the camera, as the frame drew it.
        std::vector<GLfloat> buffer;
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        gluLookAt(model().Eye[0], model().Eye[1], model().Eye[2], 0, 0, 0, 0, 1, 0);
        DrawFeedbackScene(resources(), model(), lastFrame().PixelRatio,
                          {[&buffer](const GLfloat* values, GLint count, GLenum) {
                               buffer.assign(values, values + count);
                           },
                           {}});
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
        ASSERT_FALSE(buffer.empty());
        static const QRegularExpression values(QStringLiteral("→ (\\d+) Werte"));
        const auto count = values.match(text);
        ASSERT_TRUE(count.hasMatch());
        EXPECT_EQ(count.captured(1).toInt(), int(buffer.size()));
        // Each token's value and place, "Wert 5: 1793", a marker's,
        // "Wert 1: Marke 1,00", and each vertex's values, "Werte 6–12: ...".
        static const QRegularExpression one(
            QStringLiteral("Wert (\\d+): (?:Marke )?(-?\\d+(?:[.,]\\d+)?)"));
        int checked = 0;
        for (auto m = one.globalMatch(text); m.hasNext(); ++checked) {
            const auto w = m.next();
            const auto at = w.captured(1).toUInt();
            ASSERT_LT(at, buffer.size());
            EXPECT_NEAR(number(w.captured(2)), buffer[at], 0.005) << "value " << at;
        }
        const int perVertex = FeedbackLayoutOf(model().FeedbackType).values();
        const QRegularExpression vertex(
            QStringLiteral("Ecke \\d+ \\(Werte (\\d+)–(\\d+)\\):((?: \\S+ -?\\d+[.,]\\d+){%1})")
                .arg(perVertex));
        for (auto m = vertex.globalMatch(text); m.hasNext(); ++checked) {
            const auto v = m.next();
            const auto first = v.captured(1).toUInt(), last = v.captured(2).toUInt();
            ASSERT_EQ(last, first + perVertex - 1);
            ASSERT_LT(last, buffer.size());
            const QStringList fields = v.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int k = 0; k < perVertex; ++k)
                EXPECT_NEAR(number(fields[2 * k + 1]), buffer[first + k], 0.0051)
                    << "value " << first + k;
        }
        // Two markers, two figures and their five corners at the least.
        EXPECT_GE(checked, 6);
        hideExplanation();
    }
    resetScene();
}
