// A record of what the program shows, for a change that must show nothing new
// (a move of code, a cleanup). It drives the real main window only through
// what a user has (the menu, the controls, presses and drags on the view, the
// timer's tick) and prints, one per line:
//   frame <name> <hash>   the view's pixels of a frame (FNV-1a)
//   listing <name> ...    the 10.3 listing box, its lines joined with " | "
//   report <name> ...     the hit report a press in 10.1 opens
//   edit <name> ...       Edit1 and Edit2 after a press and a drag in 10.2
//
// Built on request (cmake --build --preset tests --target record_view), never
// run by ctest. Record before the change, again after each step, and compare;
// run it at the ratios 1 and 2:
//   rec() { xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build-tests/tests/record_view; }
//   { rec; QT_SCALE_FACTOR=2 rec; } > /tmp/before.txt
//   ... change ...
//   { rec; QT_SCALE_FACTOR=2 rec; } | diff /tmp/before.txt - && echo unchanged
#include "app/ListingMemo.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/ViewFrames.h"
#include "gl/ReadBack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdio>

namespace {

TForm1* g_form = nullptr;
QString g_ratio;

void out(const char* kind, const QString& name, const QString& value)
{
    std::printf("r%s %s %s: %s\n", qPrintable(g_ratio), kind, qPrintable(name), qPrintable(value));
}

// The GL view, reached as the window's central widget, which it is.
QWidget* view()
{
    return g_form->centralWidget();
}

void settle()
{
    QTest::qWait(30);
}

void showFrame(const QString& name)
{
    TForm1& f = *g_form;
    f.FormPaint();
    settle();
    // The same frame again, read where it was drawn: the front buffer of a
    // window on Xvfb need not hold what was swapped to it.
    f.RenderFrame();
    const std::vector<GLubyte> pixels = ReadViewPixels(GL_BACK, f.Frames().clientPixels());
    const QString listing = PartOf<ListingMemo>(f, "FBText")->toPlainText();
    std::uint64_t hash = 1469598103934665603ull;
    for (GLubyte b : pixels)
        hash = (hash ^ b) * 1099511628211ull;
    const QSize px = f.Frames().clientPixels();
    out("frame", name,
        QStringLiteral("%1x%2 %3")
            .arg(px.width())
            .arg(px.height())
            .arg(hash, 16, 16, QLatin1Char('0')));
    if (PartOf<ListingMemo>(f, "FBText")->isVisible())
        out("listing", name, listing.split(QLatin1Char('\n')).join(QStringLiteral(" | ")));
}

// The scene as the window starts it: front view, parallel, no movement, no axes.
void quiet()
{
    TForm1& f = *g_form;
    ItemsOf(f, "RadioGroup1")->button(0)->click();
    ItemsOf(f, "RadioGroup2")->button(1)->click();
    ItemsOf(f, "RadioGroup3")->button(0)->click();
    if (PartOf<QCheckBox>(f, "CheckBox1")->isChecked())
        PartOf<QCheckBox>(f, "CheckBox1")->click();
    PartOf<QSpinBox>(f, "SpinEdit1")->setValue(1);
    PartOf<QSpinBox>(f, "Wert1")->setValue(0);
    PartOf<QSpinBox>(f, "Wert2")->setValue(0);
    PartOf<QSpinBox>(f, "Wert3")->setValue(0);
}

void choose(QAction* item)
{
    item->trigger();
    settle();
}

// A press on the view at a logical place; the report box it opens, if any.
QString pressAt(QPoint at)
{
    QString report = QStringLiteral("(no box)");
    QTimer catcher;
    catcher.setSingleShot(true);
    QObject::connect(&catcher, &QTimer::timeout, [&report] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            report = box->text();
            report.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
            box->accept();
        }
    });
    catcher.start(0);
    QTest::mousePress(view(), Qt::LeftButton, {}, at);
    catcher.stop();
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at);
    settle();
    return report;
}

// Logical place on the view of a point of the plane z = 0 under the parallel
// front view (40 units across, the height in the view's aspect).
QPoint planeToView(double x, double y)
{
    const QSize v = view()->size();
    const double height = 40.0 * v.height() / v.width();
    return {qRound((x / 40.0 + 0.5) * v.width()), qRound((0.5 - y / height) * v.height())};
}

void ticks(int n)
{
    for (int i = 0; i < n; ++i)
        g_form->Timer1Timer();
    settle();
}

void record()
{
    TForm1& f = *g_form;
    quiet();
    showFrame(QStringLiteral("none"));
    PartOf<QCheckBox>(f, "CheckBox1")->click();
    showFrame(QStringLiteral("none-axes"));
    PartOf<QCheckBox>(f, "CheckBox1")->click();

    const struct {
        const char* name;
        QAction* item;
    } examples[] = {{"10.1", LessonItemOf(f, Example::Picking)},
                    {"10.2", LessonItemOf(f, Example::NurbsCurves)},
                    {"10.3", LessonItemOf(f, Example::Feedback)}};
    for (const auto& e : examples) {
        const QString ex = QString::fromLatin1(e.name);
        quiet();
        choose(e.item);
        showFrame(ex + QStringLiteral(" front"));
        for (int eye = 1; eye < 4; ++eye) {
            ItemsOf(f, "RadioGroup3")->button(eye)->click();
            showFrame(ex + QStringLiteral(" eye%1").arg(eye));
        }
        ItemsOf(f, "RadioGroup3")->button(3)->click();
        PartOf<QCheckBox>(f, "CheckBox1")->click();
        showFrame(ex + QStringLiteral(" eye3 axes"));
        PartOf<QCheckBox>(f, "CheckBox1")->click();
        ItemsOf(f, "RadioGroup3")->button(0)->click();
        ItemsOf(f, "RadioGroup2")->button(0)->click();
        showFrame(ex + QStringLiteral(" perspective"));
        ItemsOf(f, "RadioGroup2")->button(1)->click();
        for (int axis = 1; axis < 5; ++axis) {
            ItemsOf(f, "RadioGroup1")->button(axis)->click();
            PartOf<QSpinBox>(f, "SpinEdit1")->setValue(7 * axis);
            ticks(5);
            showFrame(ex + QStringLiteral(" axis%1 after 5 ticks").arg(axis));
        }
        quiet();
        for (int value : {3, 9, -4}) {
            PartOf<QSpinBox>(f, "Wert1")->setValue(value);
            showFrame(ex + QStringLiteral(" Wert1=%1").arg(value));
        }
        quiet();
        showFrame(ex + QStringLiteral(" quiet"));
    }

    // 10.1: the hit report at fixed places, in both projections and turned.
    quiet();
    choose(LessonItemOf(f, Example::Picking));
    const QPoint places[] = {planeToView(-4, 3),     planeToView(0, 3),    planeToView(5, 3),
                             planeToView(3, 3),      planeToView(-15, -8), planeToView(0, 10.3),
                             planeToView(-3.2, 2.4), planeToView(7, 3)};
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1)
            ItemsOf(f, "RadioGroup2")->button(0)->click();
        if (pass == 2) {
            ItemsOf(f, "RadioGroup2")->button(1)->click();
            ItemsOf(f, "RadioGroup1")->button(2)->click();
            PartOf<QSpinBox>(f, "SpinEdit1")->setValue(23);
            ticks(3);
        }
        showFrame(QStringLiteral("10.1 pass%1").arg(pass));
        for (const QPoint& at : places)
            out("report", QStringLiteral("10.1 pass%1 at %2,%3").arg(pass).arg(at.x()).arg(at.y()),
                pressAt(at));
    }

    // 10.2: presses and drags of control points, on the curve, on nothing.
    quiet();
    choose(LessonItemOf(f, Example::NurbsCurves));
    showFrame(QStringLiteral("10.2 start"));
    const struct {
        double fromX, fromY, toX, toY;
    } drags[] = {{-6, 7, -3, 9},  {2, 3, 6, 6},       {9, 0, 12, -5}, {-9, 0, -11, 2},
                 {0, -1.5, 4, 4}, {-15, -8, -12, -6}, {5, -7, 5, -2}};
    int n = 0;
    for (const auto& d : drags) {
        const QPoint from = planeToView(d.fromX, d.fromY), to = planeToView(d.toX, d.toY);
        QTest::mousePress(view(), Qt::LeftButton, {}, from);
        const QString edit1 = PartOf<QLineEdit>(f, "Edit1")->text();
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(view(), from + (to - from) * step / 4);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
        settle();
        out("edit", QStringLiteral("10.2 drag%1").arg(n),
            QStringLiteral("Edit1=[%1] Edit2=[%2]")
                .arg(edit1, PartOf<QLineEdit>(f, "Edit2")->text()));
        showFrame(QStringLiteral("10.2 after drag%1").arg(n));
        ++n;
    }
    ItemsOf(f, "RadioGroup1")->button(4)->click();
    PartOf<QSpinBox>(f, "SpinEdit1")->setValue(11);
    ticks(4);
    showFrame(QStringLiteral("10.2 dragged and turned"));

    // 10.3: the listing a press lists through the pick matrix, and after.
    quiet();
    choose(LessonItemOf(f, Example::Feedback));
    PartOf<QSpinBox>(f, "Wert1")->setValue(2);
    showFrame(QStringLiteral("10.3 Wert1=2"));
    for (const QPoint& at :
         {planeToView(1.5, -1.5), planeToView(-15, -8), planeToView(-2.5, 2.5)}) {
        pressAt(at);
        out("listing", QStringLiteral("10.3 press at %1,%2").arg(at.x()).arg(at.y()),
            PartOf<ListingMemo>(f, "FBText")
                ->toPlainText()
                .split(QLatin1Char('\n'))
                .join(QStringLiteral(" | ")));
        showFrame(QStringLiteral("10.3 after press at %1,%2").arg(at.x()).arg(at.y()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    PrepareProcess();
    const auto app = StartApplication("record_view", argc, argv);
    TForm1 form;
    g_form = &form;
    form.ShowMaximisedOnWorkArea();
    // The record's frames are its own, never the timer's.
    PartOf<QTimer>(form, "Timer1")->stop();
    QTest::qWait(300);
    if (!form.Frames().context()) {
        std::fprintf(stderr, "record_view: no GL context: %s\n",
                     qPrintable(form.Frames().contextError()));
        return 1;
    }
    g_ratio = QString::number(form.centralWidget()->devicePixelRatioF());
    record();
    std::fflush(stdout);
    CheckLeaksWhileDriverIsLoaded();
    return 0;
}
