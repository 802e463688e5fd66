// Spoken results: a short text that a screen reader says at once, wherever
// the keyboard is, without moving its focus and without anything to see.
//
// Newer Qt releases have an announcement event for this, which AT-SPI hands
// on as such. Where Qt has none, what it offers instead does not reach Orca:
// a changed name or description of the focused view comes to Orca as the
// object, not the text, and Orca passes over name changes of a canvas; text
// changes it speaks only as typing echo. What Orca does speak, whatever has
// the focus, is a notification that shows: the window keeps one that no one
// sees, outside the tree of controls, and shows it again for each text. The
// releases tried are in the README ("Measured facts behind the code").
#pragma once

#include <QString>

class QWidget;

// Has `text` spoken by the screen reader, on behalf of `from` (a widget of
// the window). Without a screen reader listening Qt drops the event at once.
void Announce(QWidget* from, const QString& text);

// The text last announced from the window of `from`, for tests.
QString LastAnnounced(QWidget* from);
