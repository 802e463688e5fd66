/*
 * Writes the German text that explains a lesson's OpenGL calls with the values they were given.
 * SelectionCallFor, PressAccountFor, FeedbackAccountFor and DragAccountFor copy what a press, a
 * feedback pass or a drag worked with into accounts, and the functions ending in Lines turn those
 * accounts into text, which therefore still fits that moment after the model has changed.
 * ExplanationText enters through the chosen lesson's card, and the explanation it calls takes from
 * the ExplanationRecord the accounts that belong to its lesson. The code issues no GL calls of its
 * own: it works the matrices out again, through gluUnProject for a drag and FeedbackVertexWalk for
 * a feedback pass.
 */
#include "logic/Explanation.h"

#include "logic/LessonFacts.h"
#include "logic/NumberText.h"
#include "logic/Projection.h"
#include "logic/Readouts.h"

#include <GL/glu.h>
#include <QLocale>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

// A number as C source writes it: no locale, integers without a point.
QString c(double value)
{
    // Negative zero compares equal to 0.0, so this assignment replaces it by positive zero;
    // without it the text would read "-0".
    if (value == 0.0)
        value = 0.0;
    // The 'g' format with ten significant digits drops trailing zeros and the point: 5.0 becomes
    // "5" and 0.25 stays "0.25". QString::number takes no notice of the locale.
    return QString::number(value, 'g', 10);
}

// A number in a sentence: the locale's separator, `decimals` places.
QString n(double value, const QLocale& locale, int decimals = 2)
{
    // Builds the printf format for the wanted places: decimals = 3 gives "%.3f".
    const QByteArray format = "%." + QByteArray::number(decimals) + "f";
    return LocaleFixed(format.constData(), value, locale);
}

// A float argument as C source writes it: the fewest digits that give the
// float back, not the digits of its double.
QString cf(float value)
{
    // Tries 6, 7 and then 8 significant digits and stops at the first text that reads back as the
    // same float. For 0.1f, whose double is 0.10000000149..., six digits give "0.1", which already
    // reads back as 0.1f.
    for (int digits = 6; digits < 9; ++digits) {
        const QString text = c(QString::number(double(value), 'g', digits).toDouble());
        if (text.toFloat() == value)
            return text;
    }
    // Nine significant digits are enough to tell any two floats apart, so the ten that c writes
    // give the float back where eight did not.
    return c(double(value));
}

QString tuple(std::initializer_list<QString> values, const QLocale& locale)
{
    // The values arrive already formatted; TupleText only chooses the separator and adds the
    // parentheses.
    return TupleText(QStringList(values), locale);
}

QString viewportText(const std::array<GLint, 4>& v)
{
    return QStringLiteral("{%1, %2, %3, %4}").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

// Writes the projection as the call that set it. The empty optional stands for a view without
// area, for which there is no projection to name.
QString projectionCallText(const std::optional<ProjectionCall>& p)
{
    if (!p)
        return QStringLiteral("(keine Projektion: die Ansicht ist leer)");
    const auto& a = p->arguments;
    // gluPerspective uses the first four entries of the arguments, glOrtho all six, so the flag
    // has to be looked at before the entries are read.
    if (p->perspective)
        return QStringLiteral("gluPerspective(%1, %2, %3, %4);")
            .arg(c(a[0]), c(a[1]), c(a[2]), c(a[3]));
    return QStringLiteral("glOrtho(%1, %2, %3, %4, %5, %6);")
        .arg(c(a[0]), c(a[1]), c(a[2]), c(a[3]), c(a[4]), c(a[5]));
}

// The feedback buffer holds its tokens as floats. The comparison turns each GL constant into a
// float too, and these are small integers that a float holds exactly, so == is reliable here.
QString tokenName(GLfloat token)
{
    if (token == GL_PASS_THROUGH_TOKEN)
        return QStringLiteral("GL_PASS_THROUGH_TOKEN");
    if (token == GL_POINT_TOKEN)
        return QStringLiteral("GL_POINT_TOKEN");
    if (token == GL_LINE_TOKEN)
        return QStringLiteral("GL_LINE_TOKEN");
    if (token == GL_LINE_RESET_TOKEN)
        return QStringLiteral("GL_LINE_RESET_TOKEN");
    if (token == GL_POLYGON_TOKEN)
        return QStringLiteral("GL_POLYGON_TOKEN");
    if (token == GL_BITMAP_TOKEN)
        return QStringLiteral("GL_BITMAP_TOKEN");
    if (token == GL_DRAW_PIXEL_TOKEN)
        return QStringLiteral("GL_DRAW_PIXEL_TOKEN");
    if (token == GL_COPY_PIXEL_TOKEN)
        return QStringLiteral("GL_COPY_PIXEL_TOKEN");
    // The empty string tells FeedbackGroupLines that the value is no token at all, as opposed to a
    // token the listing leaves out.
    return {};
}

// "Wert 4" or "Werte 4–10".
QString valuesAt(long long first, long long last)
{
    // A range of one value is written in the singular: (4, 4) gives "Wert 4", (4, 10) gives "Werte
    // 4–10". Both ends are included.
    if (first == last)
        return QStringLiteral("Wert %1").arg(first);
    return QStringLiteral("Werte %1–%2").arg(first).arg(last);
}

// A header as the program's own listing beside the view shows it.
QString inListing(const QString& header)
{
    return QStringLiteral("    im Listing: „") + header + QStringLiteral("“");
}

// "Kugel (rot)": what the hit report calls a solid.
QString solidMeaning(const SolidFacts& solid)
{
    return QString::fromUtf8(solid.noun) + QStringLiteral(" (") +
        QString::fromUtf8(solid.colourWord) + QLatin1Char(')');
}

// "(-2.5, -2.5, 0), (2.5, -2.5, 0)": a figure's corners as the C source
// writes them.
template <std::size_t N>
QString cornersText(const float (&corners)[N][3])
{
    // N is deduced from the array, so the triangle and the line share this code and a corner added
    // to either figure shows up in the text.
    QStringList points;
    for (const auto& p : corners)
        points << QStringLiteral("(%1, %2, %3)").arg(c(p[0]), c(p[1]), c(p[2]));
    return points.join(QStringLiteral(", "));
}

QString colourText(const float (&rgb)[3])
{
    return QStringLiteral("%1, %2, %3").arg(c(rgb[0]), c(rgb[1]), c(rgb[2]));
}

// Each value of a vertex by its short name, in the buffer's order. The
// texture's r is not the colour's.
QStringList vertexValueNames(const FeedbackLayout& layout)
{
    // The order is the one in which GL writes a vertex: x, y, depth, w, colour, texture.
    // FeedbackGroupLines pairs names with values by index alone, so a name in the wrong place
    // would mislabel the values after it.
    QStringList names = {QStringLiteral("Fenster-x"), QStringLiteral("Fenster-y")};
    if (layout.depth)
        names << QStringLiteral("Tiefe");
    if (layout.w)
        names << QStringLiteral("w");
    if (layout.colour)
        names << QStringLiteral("r") << QStringLiteral("g") << QStringLiteral("b")
              << QStringLiteral("a");
    if (layout.texture)
        names << QStringLiteral("Tex-s") << QStringLiteral("Tex-t") << QStringLiteral("Tex-r")
              << QStringLiteral("Tex-q");
    return names;
}

} // namespace

// Where the decimal sign is a comma, a comma between the values could not be told from it, so a
// semicolon separates them: "(1,5; 2,5)" against "(1.5, 2.5)".
QString TupleText(const QStringList& values, const QLocale& locale)
{
    const QString between =
        locale.decimalPoint() == QStringLiteral(",") ? QStringLiteral("; ") : QStringLiteral(", ");
    return QLatin1Char('(') + values.join(between) + QLatin1Char(')');
}

// Gathers the arguments of a selection pass without running one. The viewport comes from the last
// frame, since that is the picture the user clicked on; the client size goes to FrameProjection
// along with it. The pointer is kept with y down and also turned into pickY with y up: in a
// viewport 300 pixels high, a pointer at y = 100 gives pickY = 200.
SelectionCall SelectionCallFor(const DemoModel& s, const FrameMeasure& frame, double pointerX,
                               double pointerY, int clientWidth, int clientHeight,
                               GLsizei bufferSize, double width, double height, GLuint captionName)
{
    SelectionCall call;
    call.pointerX = pointerX;
    call.pointerY = pointerY;
    call.bufferSize = bufferSize;
    call.pickX = pointerX;
    // GL counts rows from the bottom of the viewport of the last frame.
    call.pickY = static_cast<double>(frame.Viewport[3]) - pointerY;
    call.width = width;
    call.height = height;
    // The viewport and the eye point are copied rather than referred to, because
    // SameViewAsThePress later compares them with the view of that moment.
    std::copy_n(frame.Viewport, 4, call.viewport.begin());
    call.projection = FrameProjection(s.PerspectiveOn, frame.Viewport[2], frame.Viewport[3],
                                      clientWidth, clientHeight);
    std::copy_n(s.Eye, 3, call.eye.begin());
    call.captionName = captionName;
    return call;
}

// Joins the call of a press with the hit records it brought. It has to run before a drag changes
// EditCtrlPoints, since pickedAt is read from there and is meant to be the place of the point at
// the press.
PressAccount PressAccountFor(const DemoModel& s, const FrameMeasure& frame, double pointerX,
                             double pointerY, int clientWidth, int clientHeight, GLsizei bufferSize,
                             double width, double height, GLuint captionName,
                             const HitRecords& hits)
{
    PressAccount press;
    press.example = s.ExampleCase;
    press.call = SelectionCallFor(s, frame, pointerX, pointerY, clientWidth, clientHeight,
                                  bufferSize, width, height, captionName);
    press.records = hits;
    // The press picks the first record's name; a drag then moves that point
    // away from where it was picked.
    const auto first = hits.hits > 0 ? hits.firstName() : std::nullopt;
    // The order of the tests matters: the name is used as an index into EditCtrlPoints only after
    // it is known to exist and to be a control point. In the other lessons the same numbers name
    // other things, so pickedAt stays empty there.
    if (s.ExampleCase == Example::NurbsCurves && first && IsControlPoint(*first))
        press.pickedAt = PlanePoint{s.EditCtrlPoints[*first][0], s.EditCtrlPoints[*first][1]};
    return press;
}

// Keeps the tokens of a feedback pass together with every value that shaped them: angle, axis,
// eye, projection, viewport and Value1. FeedbackVertexWalk needs all of these from the same
// moment, or its result would not match the listing.
FeedbackAccount FeedbackAccountFor(const DemoModel& s, const std::array<GLint, 4>& viewport,
                                   int clientWidth, int clientHeight, std::size_t bufferSize,
                                   FeedbackTokens tokens, std::optional<PickRegion> press)
{
    FeedbackAccount f;
    f.bufferSize = bufferSize;
    f.value1 = s.Value1;
    // The tokens were taken by value and are moved on, which spares a second copy of the list.
    f.tokens = std::move(tokens);
    f.angle = s.Angle;
    std::copy_n(s.RotAxis, 3, f.axis.begin());
    std::copy_n(s.Eye, 3, f.eye.begin());
    f.perspective = s.PerspectiveOn;
    f.projection =
        FrameProjection(s.PerspectiveOn, viewport[2], viewport[3], clientWidth, clientHeight);
    f.viewport = viewport;
    // Set when the pass ran inside the selection pass of a click; the pick matrix then belongs to
    // the projection, and both the walk and the text have to include it.
    f.press = press;
    return f;
}

// Follows the first corner of the triangle through the transformations GL applies: object, eye,
// clip, normalised device and window coordinates. Returns nothing when the account has no
// projection, because the view was empty.
std::optional<VertexWalk> FeedbackVertexWalk(const FeedbackAccount& f)
{
    if (!f.projection)
        return std::nullopt;
    const auto& v = f.viewport;
    Matrix4 projection = ProjectionMatrix(*f.projection);
    // gluPickMatrix is called before the projection call, so it stands to the left of the
    // projection and acts on a vertex after it. The press is stored with y down, while the pick
    // matrix wants y from the bottom, hence the height minus y.
    if (f.press)
        projection = Multiplied(PickMatrix(f.press->x, double(v[3]) - f.press->y, f.press->width,
                                           f.press->height, {v[0], v[1], v[2], v[3]}),
                                projection);
    // The factors stand in the order of the GL calls: camera, timer rotation, turn by Value1. A
    // vertex is multiplied from the right, so the turn by Value1 reaches it first and the camera
    // last; swapping two factors would give another picture.
    const Matrix4 modelview =
        Multiplied(Multiplied(LookAtOriginMatrix(f.eye.data()),
                              RotationMatrix(f.angle, f.axis[0], f.axis[1], f.axis[2])),
                   RotationMatrix(FeedbackTurnDegrees(f.value1), 1.0, 0.0, 0.0));
    VertexWalk w;
    const float* corner = FeedbackTriangle[0];
    // A vertex given by three coordinates gets w = 1, as glVertex3f does it.
    w.object = {corner[0], corner[1], corner[2], 1.0};
    w.eye = Transformed(modelview, w.object);
    w.clip = Transformed(projection, w.eye);
    const double cw = w.clip[3];
    // A vertex lies in the view volume when x, y and z are each between -w and w, which needs a
    // positive w. With w = 5, an x of 4 is inside and an x of 6 is outside. The limits are tested
    // before the division, as GL clips.
    w.inside = cw > 0.0;
    for (int k = 0; k < 3; ++k)
        w.inside = w.inside && -cw <= w.clip[std::size_t(k)] && w.clip[std::size_t(k)] <= cw;
    // With w = 0 there is nothing to divide by, so the step is skipped. A negative w is still
    // divided, but inside is false then and VertexWalkLines stops before it shows the quotient.
    if (cw != 0.0)
        for (std::size_t k = 0; k < 3; ++k)
            w.normalised[k] = w.clip[k] / cw;
    // The viewport transformation, into the default depth range 0 to 1.
    w.window[0] = v[0] + (w.normalised[0] + 1.0) * v[2] / 2.0;
    // Maps -1 to 1 onto the viewport's height: with v[1] = 0 and v[3] = 300, a normalised y of 0.5
    // becomes 0 + 1.5 * 300 / 2 = 225, counted from the bottom.
    w.window[1] = v[1] + (w.normalised[1] + 1.0) * v[3] / 2.0;
    // Depth -1 at the near plane becomes 0, and 1 at the far plane becomes 1.
    w.window[2] = (w.normalised[2] + 1.0) / 2.0;
    return w;
}

// Describes one step of a drag. The point has to be moved in the model before this is called,
// because the moved position is read back from EditCtrlPoints and not worked out from the pointer.
DragAccount DragAccountFor(const DemoModel& s, const FrameMeasure& frame, double pointerX,
                           double pointerY)
{
    DragAccount d;
    d.point = s.PickedPoint;
    d.pointerX = pointerX;
    d.pointerY = pointerY;
    // Records which of the two ways PointerOnPlane takes for this view, so that DragLines explains
    // the scale only where it was used.
    d.byScale = ParallelFromTheFront(s);
    std::copy_n(frame.Viewport, 4, d.viewport.begin());
    d.viewWidth = frame.ViewWidth;
    d.viewHeight = frame.ViewHeight;
    d.view = PickablePointsView(s, frame);
    // PickedPoint may hold a name that is no control point, such as NoControlPoint; used as an
    // index it would read beyond the array.
    if (IsControlPoint(s.PickedPoint))
        d.moved =
            PlanePoint{s.EditCtrlPoints[s.PickedPoint][0], s.EditCtrlPoints[s.PickedPoint][1]};
    return d;
}

QString NurbsNameMeaning(GLuint name)
{
    // In this lesson 0 is a real control point, unlike in the other two, where captionOrNone takes
    // it for the captions.
    if (name == 0)
        return QStringLiteral("Kontrollpunkt 0");
    if (IsControlPoint(name))
        return QStringLiteral("Kontrollpunkt %1").arg(name);
    if (name == NoControlPoint)
        return QStringLiteral("Kurven, Kontrollpolygone und die Rasterpositionen von Titel "
                              "und Untertitel (glLoadName(%1)), kein Kontrollpunkt")
            .arg(NoControlPoint);
    return QStringLiteral("kein Name dieser Szene");
}

namespace {
// Where the captions keep the name a selection pass starts with.
QString captionOrNone(GLuint name)
{
    // A selection pass begins with glPushName(0), and what is drawn before the first glLoadName is
    // recorded under that name. Any other number that reaches this function belongs to nothing in
    // the scene.
    if (name == 0)
        return QStringLiteral("Rasterposition des Titels oder Untertitels (Name 0 von "
                              "glPushName(0), vor dem ersten glLoadName)");
    return QStringLiteral("kein Name dieser Szene");
}
} // namespace

QString PickingNameMeaning(GLuint name)
{
    // The solids are looked up first; a name that none of them has falls through to the captions
    // or to "kein Name dieser Szene".
    for (const SolidFacts& solid : PickingSolids)
        if (name == solid.name)
            return solidMeaning(solid);
    return captionOrNone(name);
}

// The feedback scene's figures have no entry here, so 0 is the one name with a meaning.
QString FeedbackNameMeaning(GLuint name)
{
    return captionOrNone(name);
}

// Prints the selection buffer word by word with the meaning of each word. Overflow and an empty
// result return early, so the code below can count on a hit count that is neither. The lesson card
// supplies the meaning of a name, which lets several lessons share this function.
QStringList HitRecordLines(const HitRecords& hits, const LessonCard& lesson, const QLocale& locale)
{
    QStringList lines;
    if (hits.overflow) {
        lines << QStringLiteral("glRenderMode(GL_RENDER) gab -1 zurück: der Selektionspuffer war "
                                "zu klein (Überlauf). Sein Inhalt ist unvollständig; es wird "
                                "kein Datensatz gelesen.");
        return lines;
    }
    if (hits.hits == 0) {
        lines << QStringLiteral("Kein Treffer: in der Pick-Region wurde nichts gezeichnet, der "
                                "Puffer bleibt leer.");
        return lines;
    }

    const auto& records = hits.records;
    // Starts at the largest 32-bit value, so the first record's zmin can only equal or lower it.
    // The depths are unsigned integers, with 0 at the near plane and 0xFFFFFFFF at the far one.
    GLuint nearest = 0xFFFFFFFFu;
    for (const HitRecord& r : records)
        nearest = std::min(nearest, r.zmin);
    // Counts the records that share the smallest zmin. With more than one, each of them is marked
    // as nearest and the text says that it ties.
    const auto tied = std::count_if(records.begin(), records.end(),
                                    [&](const HitRecord& r) { return r.zmin == nearest; });

    lines << (hits.hits == 1 ? QStringLiteral("Der Selektionspuffer Wort für Wort (1 Datensatz):")
                             : QStringLiteral("Der Selektionspuffer Wort für Wort (%1 Datensätze):")
                                   .arg(hits.hits));
    // Shows the raw word beside the fraction it stands for: 2147483648 / 4294967295 appears as
    // 0.500, with the locale's decimal sign.
    const auto depth = [&](GLuint value, double fraction) {
        return QStringLiteral("%1 / 4294967295 = %2").arg(value).arg(n(fraction, locale, 3));
    };
    // Index and value are padded so that the columns line up: a positive width aligns to the
    // right, the negative one to the left.
    const auto word = [](std::size_t index, GLuint value) {
        return QStringLiteral("  [%1] %2").arg(index, 3).arg(value, -10);
    };
    int number = 0;
    for (const HitRecord& r : records) {
        ++number;
        QString head = QStringLiteral("Datensatz %1").arg(number);
        if (r.zmin == nearest)
            head += tied > 1 ? QStringLiteral(" – am nächsten (kleinstes zmin, gleichauf mit "
                                              "einem anderen)")
                             : QStringLiteral(" – am nächsten (kleinstes zmin)");
        lines << head + QLatin1Char(':');
        // A record is laid out as name count, zmin, zmax and then the names, from the bottom of
        // the stack up. With one name it fills four words, so a record at 0 has its name at 3 and
        // the next record starts at 4.
        lines << word(r.at, r.nameCount) +
                QStringLiteral("  Anzahl der Namen auf dem Namensstapel (im Bericht „Anzahl der "
                               "Treffer“)");
        lines << word(r.at + 1, r.zmin) + QStringLiteral("  zmin = ") + depth(r.zmin, r.zminDepth);
        lines << word(r.at + 2, r.zmax) + QStringLiteral("  zmax = ") + depth(r.zmax, r.zmaxDepth);
        for (std::size_t k = 0; k < r.names.size(); ++k) {
            const GLuint name = r.names[k];
            lines << word(r.at + 3 + k, name) + QStringLiteral("  Name %1: ").arg(name) +
                    lesson.nameMeaning(name);
        }
    }
    // The buffer ended before all the records were read; the first one that could not be read has
    // the number after those that were.
    if (hits.recordsMissing)
        lines
            << QStringLiteral("(Der Puffer endet vor dem %1. Datensatz.)").arg(records.size() + 1);
    lines << QString();
    lines << QStringLiteral("GL schreibt einen Datensatz, wenn nach einem Treffer der Name "
                            "wechselt (glLoadName) oder die Selektion endet; darum stehen die "
                            "Datensätze in der Reihenfolge, in der gezeichnet wurde, nicht nach "
                            "der Tiefe: den nächsten zeigt das kleinste zmin.");
    return lines;
}

// Lists the GL calls of a selection pass in the order in which they run, with the numbers of this
// press filled in.
QStringList SelectionCallLines(const SelectionCall& call, GLint hits, const QLocale& locale)
{
    const auto& v = call.viewport;
    QStringList lines;
    // The call of arg with two strings fills %1 and both places of %2 at once; the calls after it
    // each take the lowest number left, first %3 and then %4. With a height of 300 and y = 100 the
    // end reads 300 − 100.0 = 200.0 in a locale with a decimal point.
    lines << QStringLiteral("Klick bei x = %1, y = %2 (Pixel der Ansicht, y von oben); GL zählt "
                            "y von unten: %3 − %2 = %4.")
                 .arg(n(call.pointerX, locale, 1), n(call.pointerY, locale, 1))
                 .arg(v[3])
                 .arg(n(call.pickY, locale, 1));
    lines << QStringLiteral("  glSelectBuffer(%1, SelectBuffer);").arg(call.bufferSize);
    lines << QStringLiteral("  glRenderMode(GL_SELECT);");
    lines << QStringLiteral("  glInitNames();");
    lines << QStringLiteral("  glPushName(0);");
    lines << QStringLiteral("  glMatrixMode(GL_PROJECTION);");
    lines << QStringLiteral("  glPushMatrix();");
    lines << QStringLiteral("  glLoadIdentity();");
    // The pick matrix comes after glLoadIdentity and before the projection, because GL multiplies
    // each new matrix on the right. The other way round it would not narrow the finished picture
    // to the region around the pointer.
    lines << QStringLiteral("  gluPickMatrix(%1, %2, %3, %4, %5);")
                 .arg(c(call.pickX), c(call.pickY), c(call.width), c(call.height), viewportText(v));
    lines << QStringLiteral("  ") + projectionCallText(call.projection);
    lines << QStringLiteral("  … die ganze Szene, Titel und Untertitel unter dem Namen %1, "
                            "dann die Objekte unter ihren Namen …")
                 .arg(call.captionName);
    lines << QStringLiteral("  glMatrixMode(GL_PROJECTION);");
    lines << QStringLiteral("  glPopMatrix();");
    lines << QStringLiteral("  glPopName();");
    lines << QStringLiteral("  glRenderMode(GL_RENDER);  → %1").arg(hits);
    lines << QStringLiteral("gluPickMatrix beschränkt das Bild auf %1 × %2 Pixel um %3; "
                            "alles, was dort unter einem Namen gezeichnet wird, ist ein Treffer.")
                 .arg(c(call.width), c(call.height),
                      tuple({n(call.pickX, locale, 1), n(call.pickY, locale, 1)}, locale));
    return lines;
}

// Writes the feedback buffer token by token, each with the index of its values in the buffer. The
// layout follows the type the pass was run with, kept in the tokens, and not what is chosen in the
// model now.
QStringList FeedbackGroupLines(const FeedbackTokens& tokens, const QLocale& locale)
{
    const FeedbackLayout& layout = FeedbackLayoutOf(tokens.type);
    const QStringList valueNames = vertexValueNames(layout);
    QStringList lines;
    // The counter lives inside the lambda, so the corners of each token are numbered from 1 again.
    const auto vertexLines = [&](const FeedbackToken& token) {
        int number = 0;
        for (const FeedbackVertex& vertex : token.vertices) {
            // The last index is included, hence the minus one: a vertex of 7 values starting at 5
            // covers "Werte 5–11".
            const auto values = static_cast<qsizetype>(vertex.values.size());
            QString line = QStringLiteral("    Ecke %1 (%2):")
                               .arg(++number)
                               .arg(valuesAt(vertex.at, vertex.at + values - 1));
            // Both limits are needed: one keeps k within the values of the vertex, the other
            // within the names of the layout.
            for (qsizetype k = 0; k < values && k < valueNames.size(); ++k)
                line += QStringLiteral(" %1 %2").arg(valueNames[k],
                                                     n(vertex.values[std::size_t(k)], locale));
            lines << line;
        }
        // The number now stands at the last complete corner: after two of them, the buffer ended
        // before the third.
        if (token.cut)
            lines << QStringLiteral("    (der Puffer endet vor der %1. Ecke)").arg(number + 1);
    };

    for (const FeedbackToken& token : tokens.tokens) {
        const QString name = tokenName(token.value);
        // The header the listing beside the view writes for the token, quoted
        // below where it has one.
        const QString listed =
            inListing(FeedbackListingHeader(token, layout, locale).value_or(QString()));
        const QString head =
            QStringLiteral("%1: %2").arg(valuesAt(token.at, token.at)).arg(c(token.value));
        // The operand of a pass-through or polygon token, its marker or its count of corners,
        // follows directly behind the token.
        const GLint operandAt = token.at + 1;
        switch (token.kind) {
        case FeedbackKind::PassThrough:
            // A buffer that ends right behind the token leaves no marker. The break comes before
            // the optional is dereferenced further down.
            if (!token.marker) {
                lines << head + QStringLiteral(" = ") + name + QStringLiteral(", ohne Marke");
                break;
            }
            lines << head + QStringLiteral(" = ") + name +
                    QStringLiteral(", %1: Marke %2")
                        .arg(valuesAt(operandAt, operandAt))
                        .arg(n(*token.marker, locale));
            lines << listed;
            break;
        case FeedbackKind::Polygon:
            // Without a count there are no corners to list either, so the case ends here.
            if (!token.vertexCount) {
                lines << head + QStringLiteral(" = ") + name + QStringLiteral(", ohne Eckenzahl");
                break;
            }
            lines << head + QStringLiteral(" = ") + name +
                    QStringLiteral(", %1: %2 Ecken")
                        .arg(valuesAt(operandAt, operandAt))
                        .arg(*token.vertexCount);
            lines << listed;
            vertexLines(token);
            break;
        case FeedbackKind::Point:
            lines << head + QStringLiteral(" = ") + name + QStringLiteral(", ein Punkt");
            lines << listed;
            vertexLines(token);
            break;
        // GL_LINE_RESET_TOKEN carries the same two vertices as GL_LINE_TOKEN; it differs in that
        // the stipple pattern starts anew.
        case FeedbackKind::Line:
        case FeedbackKind::LineReset:
            lines << head + QStringLiteral(" = ") + name +
                    (token.kind == FeedbackKind::LineReset
                         ? QStringLiteral(", eine Linie, mit der das Strichmuster neu beginnt")
                         : QStringLiteral(", eine Linie"));
            lines << listed;
            vertexLines(token);
            break;
        // An empty name means that the value is no token; a name means a token that GL defines but
        // the listing passes over.
        case FeedbackKind::Skipped:
            lines << head +
                    (name.isEmpty() ? QStringLiteral(": kein Token, übersprungen")
                                    : QStringLiteral(" = ") + name +
                             QStringLiteral(", im Listing übersprungen"));
            break;
        }
    }
    return lines;
}

// Explains how a pointer position became a position in the plane z = 0. The way through the
// matrices is shown whenever there is a view, the direct scale in addition where the projection is
// parallel and seen from the front.
QStringList DragLines(const DragAccount& d, const QLocale& locale)
{
    QStringList lines;
    const auto& v = d.viewport;
    const double winX = d.pointerX;
    // Qt counts y from the top and GL from the bottom, starting at the viewport's lower edge: with
    // v[1] = 0, v[3] = 400 and a pointer at y = 100, winY is 300.
    const double winY = static_cast<double>(v[1]) + v[3] - d.pointerY;
    lines << QStringLiteral("Letzter Zug an Punkt %1: Zeiger bei x = %2, y = %3 (Pixel der "
                            "Ansicht, y von oben), in GL-Fensterkoordinaten %4.")
                 .arg(d.point)
                 .arg(n(d.pointerX, locale, 1), n(d.pointerY, locale, 1),
                      tuple({n(winX, locale, 1), n(winY, locale, 1)}, locale));
    if (d.view) {
        lines << QStringLiteral("Der Weg zurück vom Zeiger in die Szene, durch die Projektion und "
                                "Kamera, mit denen die Punkte gezeichnet sind:");
        // Set to zero, so that the lines below have defined numbers to print even if gluUnProject
        // fails.
        double ends[2][3] = {};
        bool ok = true;
        // Window depth 0 gives the point under the pointer on the near plane, depth 1 the one on
        // the far plane; the two fix the line of sight.
        for (int k = 0; k < 2; ++k) {
            const double depth = k;
            // The call stands before ok in the condition, so that it is made and its line printed
            // in the second turn even when the first one failed.
            ok = gluUnProject(winX, winY, depth, d.view->modelview.data(),
                              d.view->projection.data(), d.view->viewport.data(), &ends[k][0],
                              &ends[k][1], &ends[k][2]) == GL_TRUE &&
                ok;
            lines << QStringLiteral("  gluUnProject(%1, %2, %3, Modelview, Projektion, %4)  → "
                                    "%5  %6")
                         .arg(c(winX), c(winY), c(depth), viewportText(v))
                         .arg(tuple({n(ends[k][0], locale, 3), n(ends[k][1], locale, 3),
                                     n(ends[k][2], locale, 3)},
                                    locale))
                         .arg(k == 0 ? QStringLiteral("auf der nahen Ebene")
                                     : QStringLiteral("auf der fernen Ebene"));
        }
        const double dz = ends[1][2] - ends[0][2];
        // Equal z at both ends means that the line runs parallel to the plane, and the division
        // below would have no result.
        if (ok && dz != 0.0) {
            // Solves z0 + t * (z1 - z0) = 0. With z0 = 4 and z1 = -6, t is -4 / -10 = 0.4; if x
            // runs from 1 to 6 along the line, the plane is met at x = 1 + 0.4 * 5 = 3.
            const double t = -ends[0][2] / dz;
            lines << QStringLiteral("  Die Sichtlinie durch beide Punkte trifft z = 0 bei t = "
                                    "−z₀ / (z₁ − z₀) = %1: %2.")
                         .arg(n(t, locale, 4))
                         .arg(tuple({n(ends[0][0] + t * (ends[1][0] - ends[0][0]), locale, 3),
                                     n(ends[0][1] + t * (ends[1][1] - ends[0][1]), locale, 3),
                                     QStringLiteral("0")},
                                    locale));
        } else {
            lines << QStringLiteral("  Die Sichtlinie trifft die Ebene z = 0 nicht.");
        }
    }
    if (d.byScale) {
        const double W = v[2], H = v[3];
        lines << QStringLiteral("In der Parallelprojektion von vorn nimmt das Programm den Maßstab "
                                "der Projektion direkt zurück (dasselbe Ergebnis, ohne Rundung in "
                                "der letzten Stelle):");
        // The left side shows the calculation, the result comes from the moved point itself. With
        // W = 400, a ViewWidth of 8 and the pointer at X = 300, it is (300 − 200) · 8 / 400 = 2.
        lines << QStringLiteral("  x = (X − W/2) · ViewWidth / W = (%1 − %2) · %3 / %4 = %5")
                     .arg(n(d.pointerX, locale, 1), n(W / 2.0, locale, 1),
                          n(d.viewWidth, locale, 3))
                     .arg(v[2])
                     .arg(n(d.moved.x, locale, 3));
        // The negative height turns y round: with H = 400, a ViewHeight of 8 and Y = 100, above
        // the middle, (100 − 200) · (−8) / 400 gives +2.
        lines << QStringLiteral("  y = (Y − H/2) · (−ViewHeight) / H = (%1 − %2) · %3 / %4 = %5")
                     .arg(n(d.pointerY, locale, 1), n(H / 2.0, locale, 1),
                          n(-d.viewHeight, locale, 3))
                     .arg(v[3])
                     .arg(n(d.moved.y, locale, 3));
    }
    lines << QStringLiteral("Punkt %1 liegt danach bei x = %2, y = %3, z = 0 (Edit2).")
                 .arg(d.point)
                 .arg(n(d.moved.x, locale, 2), n(d.moved.y, locale, 2));
    return lines;
}

QStringList PickingExplanation(const DemoModel& s, const ExplanationRecord& record,
                               const QLocale& locale)
{
    QStringList lines;
    lines << QStringLiteral("Beispiel 10.1: Selektion (Picking)");
    lines << QString();
    lines << QStringLiteral("Die Kugel wird unter dem Namen 1 gezeichnet, der Quader unter 2, der "
                            "Torus unter 3 (glLoadName). Ein Klick zeichnet die ganze Szene noch "
                            "einmal im Selektionsmodus, durch eine kleine Region um den Zeiger.");
    // While both sides have the book's value, the text says so; %1 stands twice in it and one
    // argument fills both places.
    if (s.PickWidth == BookPickSide && s.PickHeight == BookPickSide)
        lines << QStringLiteral("Die Region ist %1 × %1 Pixel groß, wie im Buch: Breite und Höhe "
                                "von gluPickMatrix, im Feld oben zu ändern.")
                     .arg(BookPickSide);
    else
        lines << QStringLiteral("Die Region ist %1 × %2 Pixel groß, im Feld oben gewählt; das Buch "
                                "nimmt %3 × %3.")
                     .arg(s.PickWidth)
                     .arg(s.PickHeight)
                     .arg(BookPickSide);
    lines << QString();
    const auto& press = record.press;
    // The record may still hold a press from another lesson, whose names mean something else here,
    // so it counts as no press.
    if (!press || press->example != Example::Picking) {
        lines << QStringLiteral("Noch kein Klick in diesem Beispiel.");
        return lines;
    }
    // The account then describes a second selection at the same place with the changed region,
    // which the user did not click for; the line explains why the numbers differ from the report.
    if (press->reselected)
        lines << QStringLiteral("Nach dem Klick wurde die Region geändert: dieselbe Stelle ist mit "
                                "ihr noch einmal selektiert, ohne Bericht.");
    lines << SelectionCallLines(press->call, press->records.hits, locale);
    lines << QString();
    lines << QStringLiteral("Im Bericht: „Hits= %1“ ist die Zahl der Datensätze; „Anzahl der "
                            "Treffer“ darin ist die Zahl der Namen eines Datensatzes.")
                 .arg(press->records.hits);
    lines << QString();
    lines << HitRecordLines(press->records, PickingCard, locale);
    return lines;
}

// Builds the text for the curve from three sources: the tolerance and the knots as the model holds
// them now, the press as it was recorded, and the last drag. Each return on the way ends the text
// where there is nothing further to tell.
QStringList NurbsExplanation(const DemoModel& s, const ExplanationRecord& record,
                             const QLocale& locale)
{
    QStringList lines;
    lines << QStringLiteral("Beispiel 10.2: NURBS-Kurve mit verschiebbaren Kontrollpunkten");
    lines << QString();
    // Comparing floats with == is meant here: the model starts from this very constant, so the
    // value is equal bit for bit until another is chosen.
    const bool bookTolerance = s.SamplingTolerance == BookSamplingTolerance;
    // The reference curve is described with the book's tolerance whatever the model says; the
    // chosen one belongs to Nurb2 in the next line.
    lines << QStringLiteral("  gluNurbsProperty(Nurb1, GLU_SAMPLING_TOLERANCE, %1);  rote "
                            "Referenzkurve, wie im Buch")
                 .arg(cf(BookSamplingTolerance));
    lines << QStringLiteral(
                 "  gluNurbsProperty(Nurb2, GLU_SAMPLING_TOLERANCE, %1);  grüne Kurve, %2")
                 .arg(cf(s.SamplingTolerance),
                      bookTolerance ? QStringLiteral("wie im Buch; im Feld oben zu ändern")
                                    : QStringLiteral("im Feld oben gewählt"));
    lines << QStringLiteral("  gluNurbsCurve(Nurb1, %1, Knots, 4, BaseCtrlPoints, %2, "
                            "GL_MAP1_VERTEX_4);  rote Referenzkurve")
                 .arg(KnotCount)
                 .arg(CurveOrder);
    lines << QStringLiteral("  gluNurbsCurve(Nurb2, %1, Knots, 4, EditCtrlPoints, %2, "
                            "GL_MAP1_VERTEX_4);  grüne Kurve")
                 .arg(KnotCount)
                 .arg(CurveOrder);
    lines << QStringLiteral("%1 Knoten; 4 Floats von einem Punkt zum nächsten; Ordnung %2 "
                            "(kubisch); jeder Punkt homogen (x, y, z, w).")
                 .arg(KnotCount)
                 .arg(CurveOrder);
    QString knots = QStringLiteral("Knotenvektor Knots:");
    for (float k : s.Knots)
        knots += QLatin1Char(' ') + c(k);
    lines << knots;
    // A curve of order k with n points needs n + k knots, and its parameter runs from knot k - 1
    // to knot n. For a cubic, order 4, it begins at Knots[3]; repeating the end knots four times
    // makes the curve touch its first and last point.
    lines << QStringLiteral("%1 Punkte + Ordnung %2 = %3 Knoten. Die ersten vier Knoten sind "
                            "gleich und die letzten vier (geklemmt): die Kurve beginnt genau in "
                            "Punkt 0 und endet genau in Punkt %4; ihr Parameter läuft von %5 bis "
                            "%6.")
                 .arg(ControlPointCount)
                 .arg(CurveOrder)
                 .arg(KnotCount)
                 .arg(ControlPointCount - 1)
                 .arg(c(s.Knots[CurveOrder - 1]), c(s.Knots[ControlPointCount]));
    QString sampling =
        QStringLiteral("GLU zeichnet eine Kurve als gerade Strecken, keine länger als "
                       "die Toleranz in Pixeln des Viewports (GLU_PATH_LENGTH, "
                       "GLUs Voreinstellung): je größer sie ist, desto eckiger die "
                       "Kurve.");
    // The numbers of segments are added where the record has them; the sentence is complete
    // without them.
    if (record.curves)
        sampling += QStringLiteral(" Im letzten Bild: die rote Kurve aus %1 Strecken, die grüne "
                                   "aus %2.")
                        .arg(record.curves->reference)
                        .arg(record.curves->edited);
    lines << sampling;
    lines << QString();

    const auto& press = record.press;
    if (!press || press->example != Example::NurbsCurves) {
        lines << QStringLiteral("Noch kein Klick in diesem Beispiel.");
        return lines;
    }
    lines << SelectionCallLines(press->call, press->records.hits, locale);
    lines << QString();
    lines << HitRecordLines(press->records, NurbsCard, locale);
    lines << QString();
    const auto firstName = press->records.firstName();
    // Without a picked name the text ends here, so an earlier drag is not shown under a press that
    // hit nothing.
    if (press->records.hits <= 0 || !firstName) {
        lines << QStringLiteral("Ohne Treffer wird kein Punkt gewählt; Edit1 bleibt, wie es war.");
        return lines;
    }
    // The first record counts, not the nearest one: the records stand in drawing order, and with
    // one name on the stack that name is word 3 of the buffer.
    const GLuint picked = *firstName;
    lines << QStringLiteral("Gewählt wird der Name des ersten Datensatzes, SelectBuffer[3] = %1 "
                            "(Edit1: „TrefferNr = %1“).")
                 .arg(picked);
    if (IsControlPoint(picked)) {
        // Where it lay when it was picked: a drag has moved it since.
        if (press->pickedAt)
            lines << QStringLiteral("Kontrollpunkt %1 lag beim Klick bei x = %2, y = %3.")
                         .arg(picked)
                         .arg(n(press->pickedAt->x, locale), n(press->pickedAt->y, locale));
        // In a cubic curve, point i acts on the span from knot i to knot i + 4: point 5 from
        // Knots[5] to Knots[9]. The index stays within the array, as there are four more knots
        // than points and IsControlPoint has been asked above.
        lines << QStringLiteral("Kontrollpunkt %1 wirkt auf die Knoten %1 bis %2, also auf den "
                                "Parameter von %3 bis %4: nur dieses Stück der Kurve folgt ihm.")
                     .arg(picked)
                     .arg(picked + 4)
                     .arg(c(s.Knots[picked]), c(s.Knots[picked + 4]));
    } else if (picked == NoControlPoint) {
        lines << QStringLiteral("%1 ist kein Kontrollpunkt: alles, was nach glLoadName(%1) "
                                "gezeichnet wird (die Kurven, die Kontrollpolygone, Titel und "
                                "Untertitel), trägt diesen Namen. Der Klick traf eine Kurve, ein "
                                "Polygon oder eine Beschriftung, keinen Punkt; "
                                "ein Ziehen verschiebt nichts.")
                     .arg(NoControlPoint);
    }
    // A drag after a press on a curve or a caption moves no point, so there is no calculation to
    // show for it.
    if (record.drag && IsControlPoint(record.drag->point)) {
        lines << QString();
        lines << DragLines(*record.drag, locale);
    }
    return lines;
}

// Puts the result of FeedbackVertexWalk into words, one line for each coordinate system. It ends
// early where GL would not carry the corner further, and it is empty when the account has no
// projection.
QStringList VertexWalkLines(const FeedbackAccount& f, const QLocale& locale)
{
    QStringList lines;
    const auto walk = FeedbackVertexWalk(f);
    if (!walk)
        return lines;
    const auto four = [&](const Vector4& p) {
        return tuple(
            {n(p[0], locale, 3), n(p[1], locale, 3), n(p[2], locale, 3), n(p[3], locale, 3)},
            locale);
    };
    const auto& v = f.viewport;
    lines << QStringLiteral("Die erste Ecke des Dreiecks auf ihrem Weg durch die Matrizen (GL "
                            "rechnet mit float, darum kann die letzte Stelle abweichen):");
    lines << QStringLiteral("  Objektkoordinaten %1: %2")
                 .arg(tuple({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                             QStringLiteral("w")},
                            locale),
                      tuple({n(walk->object[0], locale, 1), n(walk->object[1], locale, 1),
                             n(walk->object[2], locale, 1), n(walk->object[3], locale, 1)},
                            locale));
    lines << QStringLiteral("  Augenkoordinaten = Modelview · Objekt: %1  (Modelview = gluLookAt "
                            "· glRotatef(Angle) · glRotatef(%2 × Value1))")
                 .arg(four(walk->eye))
                 .arg(FeedbackTurnPerValue);
    const QString projection =
        f.projection->perspective ? QStringLiteral("gluPerspective") : QStringLiteral("glOrtho");
    // The pick matrix is named as a factor only if the pass ran inside a click, matching the
    // product FeedbackVertexWalk formed.
    lines << QStringLiteral("  Clipkoordinaten = Projektion · Auge: %1  (Projektion = %2)")
                 .arg(four(walk->clip),
                      f.press ? QStringLiteral("gluPickMatrix · ") + projection : projection);
    const double w = walk->clip[3];
    // Written as a negated test so that a w that is not a number ends here as well. For such a
    // corner the division and the window coordinates have no meaning to explain.
    if (!(w > 0.0)) {
        lines << QStringLiteral("  w = %1 ist nicht positiv: die Ecke liegt hinter dem Auge, GL "
                                "schneidet das Dreieck vor ihr ab.")
                     .arg(n(w, locale, 3));
        return lines;
    }
    lines << QStringLiteral("  Normierte Gerätekoordinaten = Clip ÷ w (w = %1): %2")
                 .arg(n(w, locale, 3),
                      tuple({n(walk->normalised[0], locale, 4), n(walk->normalised[1], locale, 4),
                             n(walk->normalised[2], locale, 4)},
                            locale));
    lines << QStringLiteral("  Fensterkoordinaten durch glViewport(%1, %2, %3, %4) und den "
                            "Tiefenbereich 0 bis 1:")
                 .arg(v[0])
                 .arg(v[1])
                 .arg(v[2])
                 .arg(v[3]);
    lines << QStringLiteral("    Fenster-x = %1 + (x_n + 1) · %2 / 2 = %3")
                 .arg(v[0])
                 .arg(v[2])
                 .arg(n(walk->window[0], locale));
    lines << QStringLiteral("    Fenster-y = %1 + (y_n + 1) · %2 / 2 = %3")
                 .arg(v[1])
                 .arg(v[3])
                 .arg(n(walk->window[1], locale));
    lines << QStringLiteral("    Tiefe = (z_n + 1) / 2 = %1").arg(n(walk->window[2], locale, 4));
    // A corner cut away does not appear in the listing, so the line that quotes it below is left
    // out.
    if (!walk->inside) {
        lines << QStringLiteral("  Die Ecke liegt außerhalb des Sichtvolumens (nicht −w ≤ x, y, "
                                "z ≤ w): GL schneidet das Dreieck an dessen Rand ab, und das "
                                "Listing zeigt an ihrer Stelle die Schnittpunkte.");
        return lines;
    }
    // The line exactly as the listing writes a vertex of the pass's type:
    // the window coordinates, w before the division, the colour the
    // triangle is drawn in, the texture coordinates the figures leave at
    // GL's (0, 0, 0, 1).
    const FeedbackLayout& layout = FeedbackLayoutOf(f.tokens.type);
    if (layout.w)
        lines << QStringLiteral("  %1 gibt auch w = %2 mit, die Clipkoordinate vor der Division.")
                     .arg(QString::fromLatin1(layout.name), n(w, locale, 3));
    // Puts together the text of a listing line value by value; the format in add ends with a
    // blank, which separates the values. The order of the blocks has to be that of the buffer: x,
    // y, depth, w, colour, texture.
    QString listed = QStringLiteral("  ");
    const auto add = [&](double value) { listed += LocaleFixed("%4.2f ", value, locale); };
    add(walk->window[0]);
    add(walk->window[1]);
    if (layout.depth)
        add(walk->window[2]);
    if (layout.w)
        add(w);
    // The colour is set with glColor3f, which gives three components; GL fills in an alpha of 1 as
    // the fourth.
    if (layout.colour) {
        for (float value : FeedbackTriangleColour)
            add(value);
        add(1.0);
    }
    if (layout.texture)
        for (double value : {0.0, 0.0, 0.0, 1.0})
            add(value);
    lines << QStringLiteral("  Im Listing die erste Zeile unter „Dreieck“: „%1“").arg(listed);
    return lines;
}

// The model is not used: every value comes from the account of the pass, because the model may
// have moved on since, for instance by the timer's rotation.
QStringList FeedbackExplanation(const DemoModel&, const ExplanationRecord& record,
                                const QLocale& locale)
{
    QStringList lines;
    lines << QStringLiteral("Beispiel 10.3: Feedback-Modus");
    lines << QString();
    if (!record.feedback) {
        lines << QStringLiteral("Noch kein Feedback-Durchgang.");
        return lines;
    }
    const FeedbackAccount& f = *record.feedback;
    const GLint count = f.tokens.count;
    const auto& v = f.viewport;
    if (f.press)
        lines << QStringLiteral("Dieser Durchgang lief im Selektionsdurchgang eines Klicks: er "
                                "sieht nur die Pick-Region, die gluPickMatrix über den ganzen "
                                "Viewport spreizt.");
    lines
        << QStringLiteral("  glViewport(%1, %2, %3, %4);").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
    lines << QStringLiteral("  glMatrixMode(GL_PROJECTION);");
    lines << QStringLiteral("  glLoadIdentity();");
    // Stands between glLoadIdentity and the projection, as in the list of the selection calls, and
    // with the same change from y down to y up.
    if (f.press)
        lines << QStringLiteral("  gluPickMatrix(%1, %2, %3, %4, %5);")
                     .arg(c(f.press->x), c(double(v[3]) - f.press->y), c(f.press->width),
                          c(f.press->height), viewportText(v));
    lines << QStringLiteral("  ") + projectionCallText(f.projection);
    lines << QStringLiteral("  glMatrixMode(GL_MODELVIEW);");
    lines << QStringLiteral("  glLoadIdentity();");
    // The eye, angle and axis are floats, so cf writes them: c would show the digits of the
    // double, such as 0.1000000015 for 0.1f.
    lines << QStringLiteral("  gluLookAt(%1, %2, %3, 0, 0, 0, 0, 1, 0);  die Kamera")
                 .arg(cf(f.eye[0]), cf(f.eye[1]), cf(f.eye[2]));
    // The axis starts as (0, 0, 0) in the model. The text then says that the call turns nothing,
    // instead of naming a rotation.
    const bool noAxis = f.axis[0] == 0.0f && f.axis[1] == 0.0f && f.axis[2] == 0.0f;
    lines << QStringLiteral("  glRotatef(%1, %2, %3, %4);  %5")
                 .arg(cf(f.angle), cf(f.axis[0]), cf(f.axis[1]), cf(f.axis[2]),
                      noAxis ? QStringLiteral("die Drehung des Timers; ohne Achse dreht GL nicht")
                             : QStringLiteral("die Drehung des Timers (Angle um RotAxis)"));
    // The type is the one the tokens were made with, so the number of values per corner fits the
    // groups printed below.
    const FeedbackLayout& layout = FeedbackLayoutOf(f.tokens.type);
    const QString type = QString::fromLatin1(layout.name);
    const bool book = layout.type == BookFeedbackType;
    lines << QStringLiteral("  glFeedbackBuffer(%1, %2, FeedbackBuffer);%3")
                 .arg(f.bufferSize)
                 .arg(type, book ? QString() : QStringLiteral("  im Feld oben gewählt"));
    lines << QStringLiteral("  glRenderMode(GL_FEEDBACK);");
    lines << QStringLiteral("  glRotatef(%1, 1, 0, 0);  %2 × Value1")
                 .arg(cf(FeedbackTurnDegrees(f.value1)))
                 .arg(FeedbackTurnPerValue);
    const auto passThrough = [](float marker) {
        return QStringLiteral("  glPassThrough(%1);").arg(double(marker), 0, 'f', 1);
    };
    // Marker, triangle, marker, line is the order in which the pass draws; the markers come back
    // in the buffer as pass-through tokens and show which figure the values behind them belong to.
    lines << passThrough(FeedbackTriangleMarker);
    lines << QStringLiteral("  glColor3f(%1); Dreieck (GL_TRIANGLES): %2")
                 .arg(colourText(FeedbackTriangleColour), cornersText(FeedbackTriangle));
    lines << passThrough(FeedbackLineMarker);
    lines << QStringLiteral("  glColor3f(%1); glLineWidth(%2); Linie (GL_LINES): %3")
                 .arg(colourText(FeedbackLineColour), c(FeedbackLineWidth),
                      cornersText(FeedbackLine));
    lines << QStringLiteral("  glRenderMode(GL_RENDER);  → %1 Werte").arg(count);
    lines << QStringLiteral("%1: jede Ecke sind %2 Werte: %3. Nichts davon erscheint auf dem "
                            "Bildschirm.")
                 .arg(type, NumberWord(layout.values()), FeedbackVertexText(layout, true));
    if (!book) {
        const FeedbackLayout& bookLayout = FeedbackLayoutOf(BookFeedbackType);
        // The sign chooses the word and the amount is written without it: if the book's type had 7
        // values and the chosen one 3, the text would say 4 "mehr".
        const int more = bookLayout.values() - layout.values();
        lines << QStringLiteral("Das Buch nimmt %1 mit %2 Werten je Ecke: dieselben Tokens und "
                                "Ecken, jede Ecke mit %3 Werten %4.")
                     .arg(QString::fromLatin1(bookLayout.name), NumberWord(bookLayout.values()))
                     .arg(std::abs(more))
                     .arg(more > 0 ? QStringLiteral("mehr") : QStringLiteral("weniger"));
    }
    lines << QString();
    const QStringList walk = VertexWalkLines(f, locale);
    // The walk is empty without a projection; the test avoids two blank lines in a row.
    if (!walk.isEmpty()) {
        lines << walk;
        lines << QString();
    }
    lines << QStringLiteral("Der Puffer nach Token geordnet:");
    lines << FeedbackGroupLines(f.tokens, locale);
    lines << QString();
    lines << QStringLiteral("Das Listing links oben zeigt dieselben Gruppen: „Dreieck“ steht für "
                            "GL_POLYGON_TOKEN bei jeder Eckenzahl, „Linie“ für GL_LINE_TOKEN und "
                            "GL_LINE_RESET_TOKEN; je Ecke folgt eine Zeile mit den %1 Werten.")
                 .arg(NumberWord(layout.values()));
    return lines;
}

QString ExplanationText(const LessonCard* lesson, const DemoModel& s,
                        const ExplanationRecord& record, const QLocale& locale)
{
    // Until a lesson is chosen there is no card, and the pointer is null.
    if (!lesson)
        return QStringLiteral("Kein Beispiel gewählt. Im Menü eines der Beispiele 10.1 bis 10.3 "
                              "wählen; dieses Fenster erklärt dann seine OpenGL-Aufrufe mit den "
                              "Werten, die sie gerade bekommen.");
    // The card holds the function that explains its lesson, so a further lesson needs no case
    // here.
    return lesson->explanation(s, record, locale).join(QLatin1Char('\n'));
}

// Decides whether the pick region of the last press is drawn over the view. It needs a lesson in
// which a press does something, a press recorded in that same lesson, and a view unchanged since
// then.
std::optional<PickRegion> PickRegionToOutline(const LessonCard* lesson, const DemoModel& s,
                                              const FrameMeasure& frame,
                                              const ExplanationRecord& record, int clientWidth,
                                              int clientHeight)
{
    // A press in a lesson where it picks nothing outlines nothing either.
    if (!lesson || lesson->press == PressAction::Nothing || !record.press ||
        record.press->example != lesson->example)
        return std::nullopt;
    // The reference is taken only after the test above, which has made sure that the record holds
    // a press.
    const SelectionCall& call = record.press->call;
    // In another view an outline there would explain nothing.
    if (!SameViewAsThePress(call, s, frame, clientWidth, clientHeight))
        return std::nullopt;
    // Gives the pointer's own coordinates, y down, and not pickX and pickY, which are meant for
    // GL.
    return PickRegion{call.pointerX, call.pointerY, call.width, call.height};
}

// Compares what decides where a pixel looks into the scene: the size of the view, the projection
// and the eye point. The values are compared exactly, as both sides are worked out the same way
// from the same numbers. Angle and RotAxis take no part, so the rotation of the scene does not end
// the match.
bool SameViewAsThePress(const SelectionCall& call, const DemoModel& s, const FrameMeasure& frame,
                        int clientWidth, int clientHeight)
{
    return call.viewport[2] == clientWidth && call.viewport[3] == clientHeight &&
        call.projection ==
        FrameProjection(s.PerspectiveOn, frame.Viewport[2], frame.Viewport[3], clientWidth,
                        clientHeight) &&
        std::equal(call.eye.begin(), call.eye.end(), s.Eye);
}
