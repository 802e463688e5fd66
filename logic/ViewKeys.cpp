/*
 * Works out crosshair moves and control point steps for the keyboard, and words the view's
 * description from the lesson's card. The functions keep no state: the caller holds the position
 * and the current point. ViewCentre goes through InsideView, so that both keep to the same edges.
 */
#include "logic/ViewKeys.h"

#include "logic/LessonFacts.h"

#include <algorithm>

std::optional<QPoint> ArrowMove(int key, Qt::KeyboardModifiers modifiers)
{
    // The arrows of the keypad come with the keypad modifier.
    const Qt::KeyboardModifiers rest = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Any modifier left over, such as Ctrl or Alt, makes the key no cursor move.
    if (rest != Qt::NoModifier)
        return std::nullopt;
    const int step = (modifiers & Qt::ShiftModifier) ? 1 : CursorStep;
    switch (key) {
    case Qt::Key_Left: return QPoint(-step, 0);
    case Qt::Key_Right: return QPoint(step, 0);
    case Qt::Key_Up: return QPoint(0, -step);
    case Qt::Key_Down: return QPoint(0, step);
    default: return std::nullopt;
    }
}

QPoint InsideView(QPoint at, QSize view)
{
    // The last pixel is size - 1, so a width of 100 allows x from 0 to 99. The inner max matters
    // for an empty view: std::clamp is undefined when its upper bound lies below the lower.
    return {std::clamp(at.x(), 0, std::max(0, view.width() - 1)),
            std::clamp(at.y(), 0, std::max(0, view.height() - 1))};
}

QPoint ViewCentre(QSize view)
{
    return InsideView({view.width() / 2, view.height() / 2}, view);
}

std::uint32_t NextControlPoint(std::optional<std::uint32_t> from, bool forward)
{
    constexpr std::uint32_t count = ControlPointCount;
    // Without a current point, or with a name such as NoControlPoint, stepping starts at 0 forward
    // and at 15 backward.
    if (!from || *from >= count)
        return forward ? 0 : count - 1;
    // Adding count first keeps the unsigned value from passing below 0: back from 0 is 15 % 16 =
    // 15, and forward from 15 is 16 % 16 = 0.
    return forward ? (*from + 1) % count : (*from + count - 1) % count;
}

QString ViewDescription(const LessonCard* lesson)
{
    const QString cursor =
        QStringLiteral("Die Pfeiltasten bewegen das Fadenkreuz, mit Umschalttaste in kleinen "
                       "Schritten. ");
    // Null means no lesson, so the card's texts and keys() are reached only in the first branch.
    const QString keys = lesson
        ? QStringLiteral("Beispiel %1, %2. ")
                .arg(QString::fromUtf8(lesson->number), QString::fromUtf8(lesson->spokenName)) +
            cursor + lesson->keys()
        : QStringLiteral("Kein Beispiel gewählt: Alt öffnet die Menüleiste, dort eines der "
                         "Beispiele 10.1 bis 10.3 wählen. ") +
            cursor + QStringLiteral("Leertaste oder Eingabetaste klickt am Fadenkreuz.");
    return keys +
        QStringLiteral(" F1 öffnet und schließt das Fenster „Erklärung“, das die OpenGL-Aufrufe "
                       "des Beispiels mit ihren Werten zeigt.");
}
