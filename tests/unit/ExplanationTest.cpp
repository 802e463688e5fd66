// The explanation window's account of the buffers GL hands back: the hit
// records word by word with their meaning and the nearest marked, and the
// feedback buffer grouped by token, from synthetic buffers; the press and
// the drag of 10.2 as they happened, and a vertex of 10.3 worked through the
// matrices of its pass.
#include "logic/Explanation.h"
#include "States.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Passed to the line builders explicitly, so the expected decimal point or comma does not depend
// on the locale of the machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

constexpr GLuint kFar = 4294967295u; // depth 1.0
constexpr GLuint kHalf = 2147483648u; // depth just over 0.5
// Placed after the end of a case's hit buffer. No case holds this number itself, so its digits in
// a line can come only from a read past the stated size.
constexpr GLuint kGuard = 777777u;

using Lines = std::vector<std::string>;

// The expected texts are plain string literals with umlauts and typographic quotes. toStdString
// gives UTF-8, so the comparison works when the literals are compiled as UTF-8 too, and a failed
// check prints readable text.
Lines toLines(const QStringList& list)
{
    Lines lines;
    for (const QString& l : list)
        lines.push_back(l.toStdString());
    return lines;
}

// Whether `wanted` stand in `lines` in this order (others may lie between).
testing::AssertionResult inOrder(const Lines& lines, const Lines& wanted)
{
    // This position only moves forward, which is what enforces the order: a wanted line that
    // stands before the previous match is not found any more.
    auto at = lines.begin();
    for (const std::string& w : wanted) {
        // Compares whole lines, so a wanted text has to match to the last space and digit; part of
        // a line is not enough.
        at = std::find(at, lines.end(), w);
        if (at == lines.end()) {
            // The failure message carries the whole output, since a missing line and one in the
            // wrong place look the same from the wanted text alone.
            std::string all;
            for (const std::string& l : lines)
                all += "\n  " + l;
            return testing::AssertionFailure()
                << "missing or out of order: \"" << w << "\" in:" << all;
        }
        // Steps past the match, so a line wanted twice has to stand there twice. The end was ruled
        // out just above, so the step stays within the range.
        ++at;
    }
    return testing::AssertionSuccess();
}

// Counts lines, not occurrences: a line that holds the part twice adds one. An expected count of 0
// proves that the part appears nowhere.
int countContaining(const Lines& lines, const std::string& part)
{
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(part) != std::string::npos;
    }));
}

} // namespace

// A hit record is a count of names, zmin, zmax and then the names, so a record with one name takes
// four words. The cases vary the hit count, the buffer and the example separately, because damaged
// input comes from a count and a buffer that disagree.
TEST(Explanation, HitRecordsWordByWord)
{
    struct Case {
        const char* what;
        // Stands for what glRenderMode returned on leaving selection mode: the number of records,
        // or -1 when the buffer overflowed.
        GLint hits;
        // Its size is also the capacity given to the parser, so a case cuts a record short simply
        // by listing fewer words.
        std::vector<GLuint> buffer;
        // Chooses the card that words the names. The same name 0 is a caption's raster position in
        // Picking but control point 0 in NurbsCurves.
        Example example;
        // Lines that must appear in this order, not the full output; further lines between them do
        // not fail the case.
        Lines wanted;
        // How many records are marked nearest.
        int nearest;
    };
    // The number in brackets is the word's index in the whole buffer: with three one-name records
    // starting at words 0, 4 and 8, the names stand at 3, 7 and 11. In the cut-off case the second
    // record starts at word 4 and only two of its words exist, so it is reported but not listed. A
    // record with a complete header but too few names is still listed, with the names that fit.
    const Case cases[] = {
        {"a press on the cube alone",
         1,
         {1, kHalf, kFar, 2},
         Example::Picking,
         {"Der Selektionspuffer Wort für Wort (1 Datensatz):",
          "Datensatz 1 – am nächsten (kleinstes zmin):",
          "  [  0] 1           Anzahl der Namen auf dem Namensstapel (im Bericht „Anzahl der "
          "Treffer“)",
          "  [  1] 2147483648  zmin = 2147483648 / 4294967295 = 0.500",
          "  [  2] 4294967295  zmax = 4294967295 / 4294967295 = 1.000",
          "  [  3] 2           Name 2: Quader (grün)"},
         1},
        // Drawing order, not depth order: the torus behind the cube comes
        // last, the sphere in front first, and the middle one is nearest.
        {"three records, the nearest in the middle",
         3,
         {1, 3000000000u, 3100000000u, 1, 1, 1000000000u, 1200000000u, 2, 1, 2000000000u, kFar, 3},
         Example::Picking,
         {"Datensatz 1:", "  [  3] 1           Name 1: Kugel (rot)",
          "Datensatz 2 – am nächsten (kleinstes zmin):",
          "  [  7] 2           Name 2: Quader (grün)",
          "Datensatz 3:", "  [ 11] 3           Name 3: Torus (blau)"},
         1},
        {"a tie in zmin marks both",
         2,
         {1, 100, 200, 2, 1, 100, 300, 3},
         Example::Picking,
         {"Datensatz 1 – am nächsten (kleinstes zmin, gleichauf mit einem anderen):",
          "Datensatz 2 – am nächsten (kleinstes zmin, gleichauf mit einem anderen):"},
         2},
        {"the title's raster position under the name 0, first",
         2,
         {1, kHalf, kHalf, 0, 1, 0, kFar, 1},
         Example::Picking,
         {"Datensatz 1:",
          "  [  3] 0           Name 0: Rasterposition des Titels oder Untertitels (Name 0 von "
          "glPushName(0), vor dem ersten glLoadName)",
          "Datensatz 2 – am nächsten (kleinstes zmin):"},
         1},
        {"10.2: a control point, then the curves",
         2,
         {1, 5, 5, 7, 1, 4, 9, 1000},
         Example::NurbsCurves,
         {"  [  3] 7           Name 7: Kontrollpunkt 7",
          "  [  7] 1000        Name 1000: Kurven, Kontrollpolygone und die Rasterpositionen von "
          "Titel und Untertitel (glLoadName(1000)), kein Kontrollpunkt"},
         1},
        // In 10.2 the captions carry the curves' name: a 0 there is point 0.
        {"10.2: the first control point",
         1,
         {1, 5, 5, 0},
         Example::NurbsCurves,
         {"  [  3] 0           Name 0: Kontrollpunkt 0"},
         1},
        {"overflow",
         -1,
         {1, 5, 6, 7},
         Example::Picking,
         {"glRenderMode(GL_RENDER) gab -1 zurück: der Selektionspuffer war zu klein (Überlauf). "
          "Sein Inhalt ist unvollständig; es wird kein Datensatz gelesen."},
         0},
        {"no hits",
         0,
         {1, 5, 6, 7},
         Example::Picking,
         {"Kein Treffer: in der Pick-Region wurde nichts gezeichnet, der Puffer bleibt leer."},
         0},
        // A count that claims more than the buffer holds ends the walk.
        {"a record cut off by the end of the buffer",
         2,
         {1, 10, 20, 3, 5, 10},
         Example::Picking,
         {"Datensatz 1 – am nächsten (kleinstes zmin):",
          "(Der Puffer endet vor dem 2. Datensatz.)"},
         1},
        // Names that would run past the buffer are not read.
        {"a record whose names run past the buffer",
         1,
         {2, 10, 20, 3},
         Example::Picking,
         {"  [  3] 3           Name 3: Torus (blau)"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The guards lie in the same allocation as the case's words, so a parser that runs a few
        // words too far reads known values, which the check below finds, instead of foreign
        // memory.
        std::vector<GLuint> guarded = c.buffer;
        guarded.insert(guarded.end(), 8, kGuard);
        // The size passed is that of the case's own buffer, without the guards. The result of
        // CardOf is dereferenced unchecked, so a new case needs an example that has a card.
        const Lines lines = toLines(HitRecordLines(
            ParseHitRecords(c.hits, guarded.data(), c.buffer.size()), *CardOf(c.example), english));
        EXPECT_TRUE(inOrder(lines, c.wanted));
        // An exact count, because the wanted lines alone would not notice a second record wrongly
        // marked as nearest. In a tie both headings carry the words, which gives 2; overflow and
        // no hits give 0.
        EXPECT_EQ(countContaining(lines, "am nächsten"), c.nearest);
        EXPECT_EQ(countContaining(lines, std::to_string(kGuard)), 0);
        // Records come in drawing order; the sentence says so once records
        // were listed.
        EXPECT_EQ(countContaining(lines, "Reihenfolge, in der gezeichnet wurde"), c.hits > 0);
    }
}

// kHalf divided by the largest depth value is a hair over 0.5 and rounds to 0,500. The two
// integers must stay without group separators, which German number formatting would otherwise
// write as dots.
TEST(Explanation, DepthsTakeTheLocalesSeparator)
{
    const std::vector<GLuint> buffer = {1, kHalf, kFar, 3};
    const Lines lines =
        toLines(HitRecordLines(ParseHitRecords(1, buffer.data(), 4), PickingCard, german));
    EXPECT_TRUE(inOrder(lines, {"  [  1] 2147483648  zmin = 2147483648 / 4294967295 = 0,500"}));
}

namespace {

using Buffer = std::vector<GLfloat>;

// Lets a case write token headers and vertices as separate pieces, laid end to end in the order
// given, as feedback values follow each other in the buffer.
Buffer join(std::initializer_list<Buffer> parts)
{
    Buffer all;
    for (const Buffer& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Seven values per vertex, position then RGBA, is the layout of GL_3D_COLOR feedback. The value
// ranges expected below rest on this width: a corner that starts at value 4 ends at 10, and the
// next starts at 11.
Buffer vertex(float x, float y, float z, float r, float g, float b, float a)
{
    return {x, y, z, r, g, b, a};
}

} // namespace

TEST(Explanation, FeedbackGroupedByToken)
{
    const Buffer red = vertex(10, 20, 0.5f, 1, 0, 0, 1);
    const Buffer blue = vertex(30.25f, 40, 0.75f, 0, 0, 1, 1);
    struct Case {
        const char* what;
        Buffer buffer;
        Lines lines;
    };
    const Case cases[] = {
        {"a marker and a triangle",
         join({{1792, 1, 1795, 3}, red, red, red}),
         {"Wert 0: 1792 = GL_PASS_THROUGH_TOKEN, Wert 1: Marke 1.00",
          "    im Listing: „Passthrough: 1.00“", "Wert 2: 1795 = GL_POLYGON_TOKEN, Wert 3: 3 Ecken",
          "    im Listing: „Dreieck - 3 Vertices, xyz- und RGBA-Werte):“",
          "    Ecke 1 (Werte 4–10): Fenster-x 10.00 Fenster-y 20.00 Tiefe 0.50 r 1.00 g 0.00 b "
          "0.00 a 1.00",
          "    Ecke 2 (Werte 11–17): Fenster-x 10.00 Fenster-y 20.00 Tiefe 0.50 r 1.00 g 0.00 b "
          "0.00 a 1.00",
          "    Ecke 3 (Werte 18–24): Fenster-x 10.00 Fenster-y 20.00 Tiefe 0.50 r 1.00 g 0.00 b "
          "0.00 a 1.00"}},
        // Clipped by the view's edge, the triangle comes back with four
        // corners, under the same token.
        {"a polygon of four vertices",
         join({{1795, 4}, red, blue, red, blue}),
         {"Wert 0: 1795 = GL_POLYGON_TOKEN, Wert 1: 4 Ecken",
          "    im Listing: „Dreieck - 4 Vertices, xyz- und RGBA-Werte):“",
          "    Ecke 1 (Werte 2–8): Fenster-x 10.00 Fenster-y 20.00 Tiefe 0.50 r 1.00 g 0.00 b "
          "0.00 a 1.00",
          "    Ecke 2 (Werte 9–15): Fenster-x 30.25 Fenster-y 40.00 Tiefe 0.75 r 0.00 g 0.00 b "
          "1.00 a 1.00",
          "    Ecke 3 (Werte 16–22): Fenster-x 10.00 Fenster-y 20.00 Tiefe 0.50 r 1.00 g 0.00 b "
          "0.00 a 1.00",
          "    Ecke 4 (Werte 23–29): Fenster-x 30.25 Fenster-y 40.00 Tiefe 0.75 r 0.00 g 0.00 b "
          "1.00 a 1.00"}},
        {"a line that resets the stipple, then a plain line",
         join({{1799}, blue, blue, {1794}, red, blue}),
         {"Wert 0: 1799 = GL_LINE_RESET_TOKEN, eine Linie, mit der das Strichmuster neu beginnt",
          "    im Listing: „Linie - 2 Vertices, xyz- und RGBA-Werte):“",
          "    Ecke 1 (Werte 1–7): Fenster-x 30.25 Fenster-y 40.00 Tiefe 0.75 r 0.00 g 0.00 b "
          "1.00 a 1.00",
          "    Ecke 2 (Werte 8–14): Fenster-x 30.25 Fenster-y 40.00 Tiefe 0.75 r 0.00 g 0.00 b "
          "1.00 a 1.00",
          "Wert 15: 1794 = GL_LINE_TOKEN, eine Linie",
          "    im Listing: „Linie - 2 Vertices, xyz- und RGBA-Werte):“",
          "    Ecke 1 (Werte 16–22): Fenster-x 10.00 Fenster-y 20.00 Tiefe 0.50 r 1.00 g 0.00 b "
          "0.00 a 1.00",
          "    Ecke 2 (Werte 23–29): Fenster-x 30.25 Fenster-y 40.00 Tiefe 0.75 r 0.00 g 0.00 b "
          "1.00 a 1.00"}},
        {"a point, and a value that is no token",
         join({{1793}, red, {5}}),
         {"Wert 0: 1793 = GL_POINT_TOKEN, ein Punkt", "    im Listing: „Vertex - (XYZ RGBA):“",
          "    Ecke 1 (Werte 1–7): Fenster-x 10.00 Fenster-y 20.00 Tiefe 0.50 r 1.00 g 0.00 b "
          "0.00 a 1.00",
          "Wert 8: 5: kein Token, übersprungen"}},
        {"a polygon cut off by the count",
         join({{1795, 3}, red, {1, 2, 3}}),
         {"Wert 0: 1795 = GL_POLYGON_TOKEN, Wert 1: 3 Ecken",
          "    im Listing: „Dreieck - 3 Vertices, xyz- und RGBA-Werte):“",
          "    Ecke 1 (Werte 2–8): Fenster-x 10.00 Fenster-y 20.00 Tiefe 0.50 r 1.00 g 0.00 b "
          "0.00 a 1.00",
          "    (der Puffer endet vor der 2. Ecke)"}},
        {"a marker as the last value",
         {1792},
         {"Wert 0: 1792 = GL_PASS_THROUGH_TOKEN, ohne Marke"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Guard values past the count would show as tokens or numbers.
        Buffer guarded = c.buffer;
        guarded.insert(guarded.end(),
                       {1793, 777.0f, 777.0f, 777.0f, 777.0f, 777.0f, 777.0f, 777.0f});
        const Lines lines = toLines(FeedbackGroupLines(
            ParseFeedbackTokens(guarded.data(), GLint(c.buffer.size()), GL_3D_COLOR), english));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(Explanation, FeedbackValuesTakeTheLocalesSeparator)
{
    const Buffer buffer = join({{1792, 2}});
    EXPECT_EQ(
        toLines(FeedbackGroupLines(ParseFeedbackTokens(buffer.data(), 2, GL_3D_COLOR), german)),
        (Lines{"Wert 0: 1792 = GL_PASS_THROUGH_TOKEN, Wert 1: Marke 2,00",
               "    im Listing: „Passthrough: 2,00“"}));
}

// The way back from the pointer as the drag took it: seen square from the
// front in the parallel projection by the projection's scale, which the
// unprojected line of sight must agree with.
TEST(Explanation, TheDragFromTheFrontUndoesTheScaleAndAgreesWithTheLineOfSight)
{
    auto [s, frame] = NurbsOn800x600();
    s.PickedPoint = 7;
    s.EditCtrlPoints[7][0] = 10.0f;
    s.EditCtrlPoints[7][1] = 7.5f;
    const Lines lines = toLines(DragLines(DragAccountFor(s, frame, 600.0, 150.0), german));
    EXPECT_TRUE(inOrder(
        lines,
        {"  Die Sichtlinie durch beide Punkte trifft z = 0 bei t = −z₀ / (z₁ − z₀) = 0,2929: "
         "(10,000; 7,500; 0).",
         "  x = (X − W/2) · ViewWidth / W = (600,0 − 400,0) · 40,000 / 800 = 10,000",
         "  y = (Y − H/2) · (−ViewHeight) / H = (150,0 − 300,0) · -30,000 / 600 = 7,500",
         "Punkt 7 liegt danach bei x = 10,00, y = 7,50, z = 0 (Edit2)."}));
    // In perspective the drag unprojects alone.
    s.PerspectiveOn = true;
    const Lines perspective = toLines(DragLines(DragAccountFor(s, frame, 600.0, 150.0), german));
    EXPECT_EQ(countContaining(perspective, "gluUnProject("), 2);
    EXPECT_EQ(countContaining(perspective, "ViewWidth"), 0);
}

// A press keeps where the point it picked lay then: the drag that follows
// moves the point in the model, and the text must still say where the press
// found it.
TEST(Explanation, APressKeepsWhereThePointItPickedLay)
{
    const GLuint onPoint9[] = {1, 5, 9, 9};
    const GLuint onCurve[] = {1, 5, 9, NoControlPoint};
    const GLuint onCube[] = {1, 5, 9, 2};
    struct Case {
        const char* what;
        Example example;
        HitRecords hits;
        std::optional<PlanePoint> pickedAt;
    };
    const Case cases[] = {
        {"10.2, control point 9", Example::NurbsCurves, ParseHitRecords(1, onPoint9, 4),
         PlanePoint{2.0f, 3.0f}},
        {"10.2, the curves' name", Example::NurbsCurves, ParseHitRecords(1, onCurve, 4),
         std::nullopt},
        {"10.2, no hit", Example::NurbsCurves, ParseHitRecords(0, onPoint9, 4), std::nullopt},
        // Name 2 is the cube there, not a control point.
        {"10.1, the cube", Example::Picking, ParseHitRecords(1, onCube, 4), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [s, frame] = NurbsOn800x600();
        s.ExampleCase = c.example;
        const PressAccount press =
            PressAccountFor(s, frame, 400.0, 300.0, 800, 600, 512, 5.0, 5.0, 1000, c.hits);
        EXPECT_EQ(press.example, c.example);
        EXPECT_EQ(press.call,
                  SelectionCallFor(s, frame, 400.0, 300.0, 800, 600, 512, 5.0, 5.0, 1000));
        EXPECT_EQ(press.records, c.hits);
        ASSERT_EQ(press.pickedAt.has_value(), c.pickedAt.has_value());
        if (c.pickedAt) {
            EXPECT_EQ(press.pickedAt->x, c.pickedAt->x);
            EXPECT_EQ(press.pickedAt->y, c.pickedAt->y);
        }
    }

    // Picked at (2; 3), then dragged to (5; 5.41).
    auto [s, frame] = NurbsOn800x600();
    ExplanationRecord record;
    record.press = PressAccountFor(s, frame, 450.0, 220.0, 800, 600, 512, 5.0, 5.0, 1000,
                                   ParseHitRecords(1, onPoint9, 4));
    s.PickedPoint = 9;
    s.EditCtrlPoints[9][0] = 5.0f;
    s.EditCtrlPoints[9][1] = 5.41f;
    record.drag = DragAccountFor(s, frame, 500.0, 191.8);
    const Lines lines = toLines(NurbsExplanation(s, record, german));
    EXPECT_TRUE(inOrder(lines,
                        {"Kontrollpunkt 9 lag beim Klick bei x = 2,00, y = 3,00.",
                         "Punkt 9 liegt danach bei x = 5,00, y = 5,41, z = 0 (Edit2)."}));
    EXPECT_EQ(countContaining(lines, "bei x = 5,00, y = 5,41"), 1);

    // Before any press in the lesson.
    EXPECT_TRUE(
        inOrder(toLines(NurbsExplanation(s, {}, german)), {"Noch kein Klick in diesem Beispiel."}));
}

namespace {

// 10.3 on an 800 x 600 view, parallel, seen from the front, nothing turned.
FeedbackAccount feedbackOn800x600(const std::function<void(DemoModel&)>& change = {},
                                  std::optional<PickRegion> press = std::nullopt)
{
    DemoModel s;
    SetStartView(s);
    s.ExampleCase = Example::Feedback;
    if (change)
        change(s);
    return FeedbackAccountFor(s, {0, 0, 800, 600}, 800, 600, 1024, {}, press);
}

} // namespace

// The triangle's first corner, (-2.5, -2.5, 0), through the matrices of the
// pass, against window coordinates worked out by hand: the parallel
// projection maps x in [-20, 20] onto 800 pixels, y in [-15, 15] onto 600,
// and eye depths from -1 to -100 onto 0 to 1.
TEST(Explanation, TheTrianglesFirstCornerGoesThroughEveryMatrixOfThePass)
{
    struct Case {
        const char* what;
        FeedbackAccount pass;
        std::array<double, 3> window;
        bool inside;
    };
    const Case cases[] = {
        {"from the front", feedbackOn800x600(), {350.0, 250.0, 58.0 / 198.0}, true},
        // 90 degrees about x: the corner goes to (-2.5, 0, -2.5).
        {"Value1 = 9",
         feedbackOn800x600([](DemoModel& s) { s.Value1 = 9; }),
         {350.0, 300.0, 63.0 / 198.0},
         true},
        // The timer's 90 degrees about y: the corner goes to (0, -2.5, 2.5).
        {"turned by the timer",
         feedbackOn800x600([](DemoModel& s) {
             s.Angle = 90.0f;
             s.RotAxis[1] = 1.0f;
         }),
         {400.0, 250.0, 53.0 / 198.0},
         true},
        // No axis: GL leaves the matrix as it is.
        {"an angle without an axis",
         feedbackOn800x600([](DemoModel& s) { s.Angle = 90.0f; }),
         {350.0, 250.0, 58.0 / 198.0},
         true},
        // 50 degrees from bottom to top: cot 25° = 2.1445069; at 30 units
        // from the eye x_n = -2.5 · 2.1445069 / (4/3) / 30, y_n = -2.5 ·
        // 2.1445069 / 30, z_n = (101 - 200 / 30) / 99.
        {"in perspective",
         feedbackOn800x600([](DemoModel& s) { s.PerspectiveOn = true; }),
         {400.0 * (1.0 - 2.5 * 2.1445069 * 0.75 / 30.0), 300.0 * (1.0 - 2.5 * 2.1445069 / 30.0),
          (1.0 + (101.0 - 200.0 / 30.0) / 99.0) / 2.0},
         true},
        // A press on the corner (window (350, 250), pointer y down 350): the
        // pick matrix spreads its 5 pixels over the viewport, the corner into
        // its middle; 150 pixels beside it, 160 times as far out.
        {"through the pick region of a press on it",
         feedbackOn800x600({}, PickRegion{350, 350, 5, 5}),
         {400.0, 300.0, 58.0 / 198.0},
         true},
        {"through the pick region of a press beside it",
         feedbackOn800x600({}, PickRegion{500, 350, 5, 5}),
         {400.0 - 150.0 * 160.0, 300.0, 58.0 / 198.0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto walk = FeedbackVertexWalk(c.pass);
        ASSERT_TRUE(walk);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(walk->window[k], c.window[k], 1e-4) << k;
        EXPECT_EQ(walk->inside, c.inside);
        // Only a corner GL keeps stands in the listing as it is.
        const Lines lines = toLines(VertexWalkLines(c.pass, english));
        EXPECT_EQ(countContaining(lines, "Im Listing die erste Zeile"), c.inside);
        EXPECT_EQ(countContaining(lines, "außerhalb des Sichtvolumens"), !c.inside);
    }
    // The line the listing writes for it, in the listing's own format.
    EXPECT_TRUE(inOrder(toLines(VertexWalkLines(feedbackOn800x600(), german)),
                        {"    Fenster-x = 0 + (x_n + 1) · 800 / 2 = 350,00",
                         "    Fenster-y = 0 + (y_n + 1) · 600 / 2 = 250,00",
                         "  Im Listing die erste Zeile unter „Dreieck“: „  350,00 250,00 0,29 "
                         "1,00 0,00 0,00 1,00 “"}));
    // An empty view has no projection to work through.
    DemoModel s;
    SetStartView(s);
    EXPECT_FALSE(FeedbackVertexWalk(FeedbackAccountFor(s, {0, 0, 0, 0}, 0, 0, 1024, {})));
}

// The explanation lists the calls the pass went through with their real
// arguments: the timer's turn as well as Value1's.
TEST(Explanation, TheFeedbackPassListsTheViewportProjectionCameraAndBothTurns)
{
    ExplanationRecord record;
    record.feedback = feedbackOn800x600([](DemoModel& s) {
        s.Angle = 37.5f;
        s.RotAxis[0] = s.RotAxis[1] = s.RotAxis[2] = 1.0f;
        s.Eye[0] = 10.0f;
        s.Value1 = -3;
    });
    EXPECT_TRUE(inOrder(toLines(FeedbackExplanation({}, record, english)),
                        {"  glViewport(0, 0, 800, 600);", "  glOrtho(-20, 20, -15, 15, 1, 100);",
                         "  gluLookAt(10, 0, 30, 0, 0, 0, 0, 1, 0);  die Kamera",
                         "  glRotatef(37.5, 1, 1, 1);  die Drehung des Timers (Angle um RotAxis)",
                         "  glFeedbackBuffer(1024, GL_3D_COLOR, FeedbackBuffer);",
                         "  glRotatef(-30, 1, 0, 0);  10 × Value1"}));
    EXPECT_TRUE(
        inOrder(toLines(FeedbackExplanation({}, {}, english)), {"Noch kein Feedback-Durchgang."}));
}

// Where the decimal separator is a comma, the values of a point are kept
// apart by semicolons; the arguments of a call stay as C writes them.
TEST(Explanation, ThePointsOfASentenceKeepTheirValuesApartInEveryLocale)
{
    auto [s, frame] = NurbsOn800x600();
    s.PickedPoint = 7;
    s.EditCtrlPoints[7][0] = 10.0f;
    s.EditCtrlPoints[7][1] = 7.5f;
    const DragAccount drag = DragAccountFor(s, frame, 600.0, 150.0);
    struct Case {
        const char* what;
        const QLocale* locale;
        Lines wanted;
    };
    const Case cases[] = {
        {"German",
         &german,
         {"Letzter Zug an Punkt 7: Zeiger bei x = 600,0, y = 150,0 (Pixel der Ansicht, y von "
          "oben), in GL-Fensterkoordinaten (600,0; 450,0).",
          "  gluUnProject(600, 450, 0, Modelview, Projektion, {0, 0, 800, 600})  → (10,000; "
          "7,500; 29,000)  auf der nahen Ebene",
          "  Objektkoordinaten (x; y; z; w): (-2,5; -2,5; 0,0; 1,0)"}},
        {"English",
         &english,
         {"Letzter Zug an Punkt 7: Zeiger bei x = 600.0, y = 150.0 (Pixel der Ansicht, y von "
          "oben), in GL-Fensterkoordinaten (600.0, 450.0).",
          "  gluUnProject(600, 450, 0, Modelview, Projektion, {0, 0, 800, 600})  → (10.000, "
          "7.500, 29.000)  auf der nahen Ebene",
          "  Objektkoordinaten (x, y, z, w): (-2.5, -2.5, 0.0, 1.0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = toLines(DragLines(drag, *c.locale));
        const Lines walk = toLines(VertexWalkLines(feedbackOn800x600(), *c.locale));
        lines.insert(lines.end(), walk.begin(), walk.end());
        EXPECT_TRUE(inOrder(lines, c.wanted));
    }
}

// Under another feedback type than the book's the explanation names the
// type in its call, says what a vertex holds then and how it differs from
// the book's, and names every value of a vertex in the buffer.
TEST(Explanation, TheFeedbackTypeChosenIsCalledAndItsVertexNamedValueByValue)
{
    // A point of each type at window (1, 2), depth 0.5, w 30, red, and the
    // texture coordinates GL starts with.
    const auto pass = [](GLenum type) {
        const FeedbackLayout& layout = FeedbackLayoutOf(type);
        Buffer buffer = {1793, 1, 2};
        if (layout.depth)
            buffer.push_back(0.5f);
        if (layout.w)
            buffer.push_back(30);
        if (layout.colour)
            buffer.insert(buffer.end(), {1, 0, 0, 1});
        if (layout.texture)
            buffer.insert(buffer.end(), {0, 0, 0, 1});
        ExplanationRecord record;
        record.feedback = feedbackOn800x600();
        record.feedback->tokens = ParseFeedbackTokens(buffer.data(), GLint(buffer.size()), type);
        return toLines(FeedbackExplanation({}, record, english));
    };
    EXPECT_TRUE(inOrder(
        pass(GL_2D),
        {"  glFeedbackBuffer(1024, GL_2D, FeedbackBuffer);  im Feld oben gewählt",
         "GL_2D: jede Ecke sind zwei Werte: Fenster-x und Fenster-y in Pixeln von links unten. "
         "Nichts davon erscheint auf dem Bildschirm.",
         "Das Buch nimmt GL_3D_COLOR mit sieben Werten je Ecke: dieselben Tokens und Ecken, jede "
         "Ecke mit 5 Werten mehr.",
         "    im Listing: „Vertex - (XY):“",
         "    Ecke 1 (Werte 1–2): Fenster-x 1.00 Fenster-y 2.00"}));
    EXPECT_TRUE(inOrder(
        pass(GL_4D_COLOR_TEXTURE),
        {"  glFeedbackBuffer(1024, GL_4D_COLOR_TEXTURE, FeedbackBuffer);  im Feld oben gewählt",
         "GL_4D_COLOR_TEXTURE: jede Ecke sind zwölf Werte: Fenster-x und Fenster-y in Pixeln von "
         "links unten, Tiefe von 0 bis 1, w, die Clipkoordinate, durch die GL geteilt hat, dann "
         "Rot, Grün, Blau und Alpha von 0 bis 1, dann die Texturkoordinaten s, t, r und q. Nichts "
         "davon erscheint auf dem Bildschirm.",
         "Das Buch nimmt GL_3D_COLOR mit sieben Werten je Ecke: dieselben Tokens und Ecken, jede "
         "Ecke mit 5 Werten weniger.",
         "  GL_4D_COLOR_TEXTURE gibt auch w = 1.000 mit, die Clipkoordinate vor der Division.",
         "    im Listing: „Vertex - (XYZW RGBA STRQ):“",
         "    Ecke 1 (Werte 1–12): Fenster-x 1.00 Fenster-y 2.00 Tiefe 0.50 w 30.00 r 1.00 g 0.00 "
         "b 0.00 a 1.00 Tex-s 0.00 Tex-t 0.00 Tex-r 0.00 Tex-q 1.00"}));
    // The book's type says nothing of another.
    const Lines book = pass(GL_3D_COLOR);
    EXPECT_TRUE(inOrder(book, {"  glFeedbackBuffer(1024, GL_3D_COLOR, FeedbackBuffer);"}));
    EXPECT_EQ(countContaining(book, "Das Buch nimmt"), 0);
}
