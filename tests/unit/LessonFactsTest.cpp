// The texts that name what a lesson draws say what logic/LessonFacts.h holds:
// the explanation's calls and figures word for word as the user reads them,
// and the sentences that stay written out (their German grammar follows the
// nouns) held to the solids' names, nouns and colours.
#include "logic/LessonFacts.h"
#include "States.h"
#include "logic/Explanation.h"
#include "logic/Spoken.h"
#include "logic/ViewKeys.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QLocale german(QLocale::German, QLocale::Germany);

// The explanation of `model` after `record`, with the lines `wanted` in it,
// in this order.
void expectLinesInOrder(const DemoModel& model, const ExplanationRecord& record,
                        const std::vector<const char*>& wanted)
{
    const QStringList lines =
        ExplanationText(CardOf(model.ExampleCase), model, record, german).split(QLatin1Char('\n'));
    qsizetype from = 0;
    for (const char* w : wanted) {
        const qsizetype at = lines.indexOf(QString::fromUtf8(w), from);
        ASSERT_GE(at, 0) << "missing or out of order: " << w << "\nin:\n"
                         << lines.join(QLatin1Char('\n')).toStdString();
        from = at + 1;
    }
}

} // namespace

TEST(LessonFacts, TheExplanationWritesTheLessonsCallsAsTheyAreDrawn)
{
    ModelOnView nurbs = NurbsOn800x600();
    // A press on a curve: one record under the curves' name.
    const GLuint onCurve[] = {1, 5, 9, NoControlPoint};
    ExplanationRecord pressOnCurve;
    pressOnCurve.press = PressAccount{Example::NurbsCurves,
                                      SelectionCallFor(nurbs.model, nurbs.frame, 400, 300, 800, 600,
                                                       512, 4, 4, NurbsCard.captionName),
                                      ParseHitRecords(1, onCurve, 4)};

    DemoModel feedback;
    feedback.ExampleCase = Example::Feedback;
    ExplanationRecord pass;
    pass.feedback = FeedbackAccount{};
    pass.feedback->bufferSize = 1024;
    pass.feedback->value1 = 3;

    struct Case {
        const char* name;
        const DemoModel* model;
        const ExplanationRecord* record;
        std::vector<const char*> lines;
    } cases[] = {
        {"10.2, a press on a curve",
         &nurbs.model,
         &pressOnCurve,
         {"  gluNurbsCurve(Nurb1, 20, Knots, 4, BaseCtrlPoints, 4, GL_MAP1_VERTEX_4);  rote "
          "Referenzkurve",
          "  gluNurbsCurve(Nurb2, 20, Knots, 4, EditCtrlPoints, 4, GL_MAP1_VERTEX_4);  grüne Kurve",
          "20 Knoten; 4 Floats von einem Punkt zum nächsten; Ordnung 4 (kubisch); jeder Punkt "
          "homogen (x, y, z, w).",
          "Knotenvektor Knots: 0 0 0 0 1 2 3 4 5 6 7 8 9 10 11 12 13 13 13 13",
          "16 Punkte + Ordnung 4 = 20 Knoten. Die ersten vier Knoten sind gleich und die letzten "
          "vier (geklemmt): die Kurve beginnt genau in Punkt 0 und endet genau in Punkt 15; ihr "
          "Parameter läuft von 0 bis 13.",
          "  … die ganze Szene, Titel und Untertitel unter dem Namen 1000, dann die Objekte unter "
          "ihren Namen …",
          "  [  3] 1000        Name 1000: Kurven, Kontrollpolygone und die Rasterpositionen von "
          "Titel und Untertitel (glLoadName(1000)), kein Kontrollpunkt",
          "1000 ist kein Kontrollpunkt: alles, was nach glLoadName(1000) gezeichnet wird (die "
          "Kurven, die Kontrollpolygone, Titel und Untertitel), trägt diesen Namen. Der Klick "
          "traf eine Kurve, ein Polygon oder eine Beschriftung, keinen Punkt; ein Ziehen "
          "verschiebt nichts."}},
        {"10.3, Value1 = 3",
         &feedback,
         &pass,
         {"  glFeedbackBuffer(1024, GL_3D_COLOR, FeedbackBuffer);", "  glRenderMode(GL_FEEDBACK);",
          "  glRotatef(30, 1, 0, 0);  10 × Value1", "  glPassThrough(1.0);",
          "  glColor3f(1, 0, 0); Dreieck (GL_TRIANGLES): (-2.5, -2.5, 0), (2.5, -2.5, 0), "
          "(2.5, 2.5, 0)",
          "  glPassThrough(2.0);",
          "  glColor3f(0, 0, 1); glLineWidth(3); Linie (GL_LINES): (0, 0, 0), (-5, 5, 0)",
          "  glRenderMode(GL_RENDER);  → 0 Werte"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectLinesInOrder(*c.model, *c.record, c.lines);
    }
}

TEST(LessonFacts, TheCaptionOf10_2IsDrawnUnderTheNameNoPointHas)
{
    EXPECT_EQ(NurbsCard.captionName, NoControlPoint);
    EXPECT_GE(NoControlPoint, std::uint32_t(ControlPointCount));
    for (std::uint32_t point = 0; point < std::uint32_t(ControlPointCount); ++point)
        EXPECT_EQ(NurbsCard.nameMeaning(point), QStringLiteral("Kontrollpunkt %1").arg(point));
    EXPECT_FALSE(NurbsCard.nameMeaning(NoControlPoint).startsWith("Kontrollpunkt"));
}

// The sentences that name the solids are written out for their grammar; each
// must still name every solid, left to right, under its own name, with the
// colour it is drawn in just before the noun where the sentence gives one.
TEST(LessonFacts, TheSentencesAboutTheSolidsNameThemAsTheyAreDrawn)
{
    DemoModel picking;
    picking.ExampleCase = Example::Picking;
    const QString explained = ExplanationText(&PickingCard, picking, {}, german);
    struct Case {
        const char* name;
        QString text;
        const char* namedAs; // %1 the noun, %2 the name
        bool colourBeforeNoun;
    } cases[] = {
        {"spoken", SolidsSpoken(), "%1 mit dem Namen %2", true},
        {"the view's description", ViewDescription(&PickingCard), "%1 mit dem Namen %2", true},
        {"explanation, the first", explained, "Die %1 wird unter dem Namen %2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qsizetype from = 0;
        for (const SolidFacts& solid : PickingSolids) {
            const QString noun = QString::fromUtf8(solid.noun);
            QString phrase = QString::fromUtf8(c.namedAs).arg(noun).arg(solid.name);
            // Only the first solid of the explanation's sentence carries the
            // article and "dem Namen"; the others follow as "der Quader unter 2".
            if (!c.colourBeforeNoun && &solid != &PickingSolids[0])
                phrase = QStringLiteral("der %1 unter %2").arg(noun).arg(solid.name);
            const qsizetype at = c.text.indexOf(phrase, from);
            ASSERT_GE(at, 0) << phrase.toStdString() << " in: " << c.text.toStdString();
            if (c.colourBeforeNoun) {
                const qsizetype wordEnd = at - 1;
                const qsizetype wordStart = c.text.lastIndexOf(QLatin1Char(' '), wordEnd - 1) + 1;
                EXPECT_TRUE(c.text.mid(wordStart, wordEnd - wordStart)
                                .startsWith(QString::fromUtf8(solid.colourWord)))
                    << noun.toStdString();
            }
            from = at + phrase.size();
        }
    }
}
