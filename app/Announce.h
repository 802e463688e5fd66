// Spoken results: a short text that a screen reader says at once, wherever
// the keyboard is, without moving its focus and without anything to see.
//
// Qt 6.8 has an announcement event for this, which AT-SPI hands on as such.
// Qt 6.4 has none, and what it offers instead does not reach Orca 43: a
// changed name or description of the focused view comes to Orca as the
// object, not the text, and Orca passes over name changes of a canvas; text
// changes it speaks only as typing echo. What Orca 43 does speak, whatever
// has the focus, is a notification that shows: the window keeps one that no
// one sees, outside the tree of controls, and shows it again for each text.
#pragma once

#include <QString>

class QWidget;

// Has `text` spoken by the screen reader, on behalf of `from` (a widget of
// the window). Without a screen reader listening Qt drops the event at once.
void Announce(QWidget* from, const QString& text);

// The text last announced from the window of `from`, for tests.
QString LastAnnounced(QWidget* from);
