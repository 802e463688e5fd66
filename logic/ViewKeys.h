// The view worked by keyboard: a pick cursor that the arrow keys move and at
// which Space or Enter presses, Page Down and Page Up stepping through the
// control points of 10.2, and what a screen reader says the view is. Positions
// are logical pixels of the view, y down, as a pointer gives them.
#pragma once

#include "logic/DemoModel.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// Logical pixels an arrow key moves the cursor; with Shift, one.
inline constexpr int CursorStep = 8;

// The cursor's move for an arrow key (Left, Right, Up, Down, with or without
// Shift); none for any other key or modifier.
std::optional<QPoint> ArrowMove(int key, Qt::KeyboardModifiers modifiers);

// A place inside the view: the nearest pixel of it, or the origin of an empty
// view.
QPoint InsideView(QPoint at, QSize view);

// Where the cursor stands the first time the view takes the keyboard.
QPoint ViewCentre(QSize view);

// The control point Page Down (`forward`) or Page Up puts the cursor on: the
// next or previous of the 16, going round, and from no point the first or the
// last.
std::uint32_t NextControlPoint(std::optional<std::uint32_t> from, bool forward);

// The view's accessible description: the keys of the lesson shown, or that
// none is chosen (null), in the window's German.
QString ViewDescription(const LessonCard* lesson);
