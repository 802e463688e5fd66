// Where no OpenGL context can be made, the window still comes up, says why the
// view stays empty, never calls GL, and closes normally.
#include "app/GLView.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/ViewFrames.h"
#include "gl/Parts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

TEST(NoGL, WindowExplainsAndStillWorks)
{
    const int destroyedBefore = TForm1::FormDestroyRuns();
    QString message;
    {
        TForm1 window;
        EXPECT_EQ(window.Frames().context(), nullptr);
        EXPECT_FALSE(window.Frames().contextError().isEmpty());
        window.ShowMaximisedOnWorkArea();
        QTimer::singleShot(200, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
            }
        });
        QTest::qWait(400);
        EXPECT_TRUE(message.startsWith("Es konnte kein OpenGL-Kontext erzeugt werden."))
            << message.toStdString();
        EXPECT_TRUE(window.isVisible());

        // Frames and presses must not reach GL, which has no context here.
        window.Timer1Timer();
        LessonItemOf(window, Example::Picking)->trigger();
        QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(200, 200));
        window.FormPaint();

        PartOf<QAction>(window, "Ende1")->trigger();
        QTest::qWait(50);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(TForm1::FormDestroyRuns(), destroyedBefore + 1);
}

// A window can end while still shown, as when the program is told to quit
// rather than closed. Qt's own destructor then hides it, after the window's,
// and the view loses the keyboard: that must call nothing of the window back.
// (A call into the half-destroyed window shows under the sanitizer build.)
TEST(NoGL, AWindowEndingWhileShownCallsNothingBack)
{
    auto window = std::make_unique<TForm1>();
    window->ShowMaximisedOnWorkArea();
    QTimer::singleShot(200, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    QTest::qWait(400);
    window->activateWindow();
    ViewOf(*window)->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    ASSERT_TRUE(ViewOf(*window)->hasFocus());
    const QPointer<QWidget> view = ViewOf(*window);
    window.reset();
    EXPECT_TRUE(view.isNull());
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    PrepareProcess();
    const auto app = StartApplication("nogl_tests", argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int result = RUN_ALL_TESTS();
    CheckLeaksWhileDriverIsLoaded();
    return result;
}
