/*
 * Turns selection and feedback results into text and carries out the picking and dragging of a
 * control point. PickControlPoint sets Dragging and PickedPoint in the model; DragTo relies on
 * both at each move and writes the new place into EditCtrlPoints. The feedback functions derive
 * their headers and descriptions from the flags of a FeedbackLayout. Numbers with decimals go
 * through LocaleFixed, which gives them the same form everywhere.
 */
#include "logic/Readouts.h"

#include "logic/ControlPointView.h"
#include "logic/DemoModel.h"
#include "logic/NumberText.h"

#include <QLocale>

QString HitReportText(const HitRecords& hits, const QLocale& locale)
{
    const QString crlf = QStringLiteral("\r\n");
    const auto depth = [&](double fraction) { return LocaleFixed("%.3f", fraction, locale); };

    QString text = QStringLiteral("Hits= ") + QString::number(hits.hits) + crlf;
    // A record begins and ends with a line break, so a blank line stands between the heading and
    // the first record and between one record and the next.
    for (const HitRecord& record : hits.records) {
        text += crlf + QStringLiteral("Anzahl der Treffer = ") +
            QString::number(static_cast<GLint>(record.nameCount));
        text += crlf + QStringLiteral("zmin = ") + depth(record.zminDepth);
        text += crlf + QStringLiteral("zmax = ") + depth(record.zmaxDepth);
        text += crlf + QStringLiteral("Name(s): ");
        for (GLuint name : record.names)
            text += QString::number(name) + QLatin1Char(' ');
        text += crlf;
    }
    return text;
}

std::optional<QString> PickControlPoint(DemoModel& s, const HitRecords& hits)
{
    const auto name = hits.firstName();
    // A press that fails here leaves Dragging and PickedPoint untouched. The count is compared
    // with <= 0 because an overflow reports -1.
    if (s.ExampleCase != Example::NurbsCurves || hits.hits <= 0 || !name)
        return std::nullopt;
    s.Dragging = true;
    // The name is stored without a range check: a curve or polygon also starts a drag and shows
    // its number, and DragTo then declines to move it.
    s.PickedPoint = *name;
    return QStringLiteral("  TrefferNr = ") + QString::number(s.PickedPoint);
}

QString CoordinateText(float value, const QLocale& locale)
{
    // Six significant digits first, then two decimals.
    const double six = QString::number(static_cast<double>(value), 'g', 6).toDouble();
    return LocaleFixed("%.2f", six, locale);
}

QString PositionText(float x, float y, const QLocale& locale)
{
    return QStringLiteral("x=") + CoordinateText(x, locale) + QStringLiteral("     y=") +
        CoordinateText(y, locale);
}

std::optional<QString> DragTo(DemoModel& s, const FrameMeasure& lastFrame, double X, double Y,
                              const QLocale& locale)
{
    // IsControlPoint has to hold before PickedPoint serves as an index below, since a pick may
    // have stored the name of a curve or polygon.
    if (!s.Dragging || s.ExampleCase != Example::NurbsCurves || !IsControlPoint(s.PickedPoint))
        return std::nullopt;
    // Where the pointer yields no point on the plane, the control point stays put and there is no
    // new text for Edit2.
    const auto p = PointerOnPlane(s, lastFrame, X, Y);
    if (!p)
        return std::nullopt;
    // Just x and y follow the pointer; the point's remaining coordinates keep their values.
    s.EditCtrlPoints[s.PickedPoint][0] = p->x;
    s.EditCtrlPoints[s.PickedPoint][1] = p->y;
    return PositionText(p->x, p->y, locale);
}

namespace {
// The groups of a vertex's values: its coordinates, the colour, the texture
// coordinates.
QStringList columnGroups(const FeedbackLayout& layout)
{
    QStringList groups;
    // w is tested first, so a layout that has both w and depth is named xyzw.
    groups << (layout.w           ? QStringLiteral("xyzw")
                   : layout.depth ? QStringLiteral("xyz")
                                  : QStringLiteral("xy"));
    if (layout.colour)
        groups << QStringLiteral("RGBA");
    if (layout.texture)
        groups << QStringLiteral("strq");
    return groups;
}

// What a vertex line holds, after a polygon's or line's count: "xyz- und
// RGBA-Werte".
QString feedbackColumns(const FeedbackLayout& layout)
{
    const QStringList groups = columnGroups(layout);
    QString text;
    // The last of several groups is joined by "und", earlier ones by a comma: three groups give
    // "xyzw-, RGBA- und strq-Werte", a single one "xy-Werte".
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i > 0)
            text += i + 1 == groups.size() ? QStringLiteral(" und ") : QStringLiteral(", ");
        text += groups[i] + QLatin1Char('-');
    }
    return text + QStringLiteral("Werte");
}
} // namespace

std::optional<QString> FeedbackListingHeader(const FeedbackToken& token,
                                             const FeedbackLayout& layout, const QLocale& locale)
{
    switch (token.kind) {
    case FeedbackKind::PassThrough:
        // Without a marker the case falls out of the switch to the empty result, and a polygon
        // without a count does the same.
        if (token.marker)
            return QStringLiteral("Passthrough: ") + LocaleFixed("%.2f", *token.marker, locale);
        break;
    case FeedbackKind::Polygon:
        if (token.vertexCount)
            return QStringLiteral("Dreieck - %1 Vertices, %2):")
                .arg(*token.vertexCount)
                .arg(feedbackColumns(layout));
        break;
    case FeedbackKind::Point:
        // The groups are joined by spaces and put in capitals as a whole, so strq appears as STRQ.
        return QStringLiteral("Vertex - (%1):")
            .arg(columnGroups(layout).join(QLatin1Char(' ')).toUpper());
    // A line has two vertices by definition, so its header takes no count from the token, and a
    // line that resets the stipple reads the same.
    case FeedbackKind::Line:
    case FeedbackKind::LineReset:
        return QStringLiteral("Linie - 2 Vertices, %1):").arg(feedbackColumns(layout));
    case FeedbackKind::Skipped: break;
    }
    return std::nullopt;
}

QStringList FeedbackListing(const FeedbackTokens& tokens, const QLocale& locale)
{
    // One buffer is written with one feedback type, so a single layout serves all its tokens.
    const FeedbackLayout& layout = FeedbackLayoutOf(tokens.type);
    QStringList lines;
    // A token cut short before its marker or count shows nothing.
    for (const FeedbackToken& token : tokens.tokens) {
        const std::optional<QString> header = FeedbackListingHeader(token, layout, locale);
        if (!header)
            continue;
        // A marker starts a group of its own.
        if (token.kind == FeedbackKind::PassThrough)
            lines << QString();
        lines << *header;
        // Runs over the vertices the token really holds, which may be fewer than its header
        // announces when the buffer ended early.
        for (const FeedbackVertex& vertex : token.vertices) {
            QString line = QStringLiteral("  ");
            for (GLfloat value : vertex.values)
                line += LocaleFixed("%4.2f ", value, locale);
            lines << line;
        }
    }
    return lines;
}

QString FeedbackVertexText(const FeedbackLayout& layout, bool explained)
{
    // The clauses keep the order in which the values stand in a vertex and test the same flags as
    // columnGroups; a new group of values needs an entry in both.
    QString text = QStringLiteral("Fenster-x und Fenster-y in Pixeln von links unten");
    if (layout.depth)
        text += QStringLiteral(", Tiefe von 0 bis 1");
    if (layout.w)
        text += explained ? QStringLiteral(", w, die Clipkoordinate, durch die GL geteilt hat")
                          : QStringLiteral(", w");
    if (layout.colour)
        text += explained ? QStringLiteral(", dann Rot, Grün, Blau und Alpha von 0 bis 1")
                          : QStringLiteral(", dann Rot, Grün, Blau und Alpha");
    if (layout.texture)
        text += QStringLiteral(", dann die Texturkoordinaten s, t, r und q");
    return text;
}
