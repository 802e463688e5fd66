// The main window's parts as the tests and the gate's record reach them: by
// the object names the user and the lessons' texts know them by, through
// Qt's findChild, besides the few functions the window offers them
// (TForm1::Model, Frames, Interaction, Explanation, NextFrame, RenderFrame,
// RunSelectionPass and the handlers).
#pragma once

#include "app/GLView.h"
#include "lessons/Lessons.h"
#include "logic/Lesson.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenu>
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

// The part of `window` named `name`; one the window lacks, or of another
// kind, is a fault of the test that names it.
template <class Part>
Part* PartOf(const QObject& window, const char* name)
{
    auto* part = window.findChild<Part*>(QString::fromUtf8(name));
    if (!part)
        throw std::logic_error(std::string("the main window has no part named ") + name);
    return part;
}

// The view, by its name.
inline GLView* ViewOf(const QObject& window)
{
    return PartOf<GLView>(window, "View");
}

// The items of the radio group `group`, numbered from 0.
inline QButtonGroup* ItemsOf(const QObject& window, const char* group)
{
    auto* items = PartOf<QGroupBox>(window, group)
                      ->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!items)
        throw std::logic_error(std::string("the group ") + group + " has no items");
    return items;
}

// A lesson's pull-down of the menu bar and the item in it that chooses it,
// by the names on the lesson's card.
inline QMenu* LessonPullDownOf(const QObject& window, Example example)
{
    return PartOf<QMenu>(window, LessonCardOf(example)->pullDownName);
}

inline QAction* LessonItemOf(const QObject& window, Example example)
{
    return PartOf<QAction>(window, LessonCardOf(example)->itemName);
}
