#include "app/HitReport.h"

#include "logic/Readouts.h"

#include <QMessageBox>

void ShowHitReport(QWidget* window, const HitRecords& hits, QAction* explainKey,
                   const QLocale& locale)
{
    const QString report = HitReportText(hits, locale);
    // Titled with the program's name as the user knows it, the main
    // window's caption, not the executable's: the title is what the
    // window system lists and what a screen reader announces.
    QMessageBox box(QMessageBox::NoIcon, window->windowTitle(), report, QMessageBox::Ok, window);
    box.addAction(explainKey);
    box.exec();
    // Without a window manager nobody gives the window the keyboard back
    // when the box closes; the view had it and has it again.
    window->activateWindow();
}
