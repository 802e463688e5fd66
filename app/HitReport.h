// The hit report of a press in 10.1: its hit records as text in a modal box,
// which waits for the user.
#pragma once

#include "logic/HitRecords.h"

class QAction;
class QLocale;
class QWidget;

// Shows the report over `window`, titled with its caption; `explainKey` (F1)
// works in the box too and explains the press it reports. Gives the window
// the keyboard back when the box closes.
void ShowHitReport(QWidget* window, const HitRecords& hits, QAction* explainKey,
                   const QLocale& locale);
