// Projekt QUELVORN: three fixed-function OpenGL interaction techniques to try
// by mouse (selection, NURBS control points, feedback mode).
#include "app/MainWindow.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepareProcess();
    const auto app = StartApplication("quelvorn", argc, argv);
    QApplication::setApplicationName(QStringLiteral("quelvorn"));

    TForm1 form;
    form.ShowMaximisedOnWorkArea();
    const int code = QApplication::exec();
    CheckLeaksWhileDriverIsLoaded();
    return code;
}
