#include "app/Startup.h"

#include "app/GLBinding.h"
#include "app/HeapTuning.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QSurfaceFormat>
#include <cstdio>
#include <cstdlib>

#if defined(QUELVORN_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

void PrepareProcess()
{
    TuneHeap();
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // In a Wayland session the program runs on Wayland itself, sharp at any
    // scale (through XWayland a scaling desktop blurs it), and falls back to
    // X11 where the Wayland platform cannot start; the view shows its frames
    // the way each platform allows (app/FramePresenter.h). Older Qt releases
    // take X11 in some Wayland sessions (GNOME), so the order is said here,
    // for every release alike. A platform the user names is taken
    // as named: QT_QPA_PLATFORM=xcb goes through XWayland. Wayland is tried
    // only where a compositor is named: libwayland reports a failed
    // connection on stderr by itself, past Qt.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb" : "xcb");
    }
#endif
    QSurfaceFormat::setDefaultFormat(ViewSurfaceFormat());
    // Only the view and the panels over it are native windows (on X11; on
    // Wayland none is); without this the menu bar and every other sibling
    // would become one as well.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

namespace {

// What Qt says while the application object is made, held back until we know
// whether it came up.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
QList<HeldMessage>* g_held = nullptr;
const char* g_programName = "";

QString displayName()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x11 = qgetenv("DISPLAY");
    QStringList parts;
    if (!platform.isEmpty())
        parts << QStringLiteral("QT_QPA_PLATFORM=") + QString::fromLocal8Bit(platform);
    parts << QStringLiteral("WAYLAND_DISPLAY=\"") + QString::fromLocal8Bit(wayland) + '"';
    parts << QStringLiteral("DISPLAY=\"") + QString::fromLocal8Bit(x11) + '"';
    return parts.join(QStringLiteral(", "));
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt found no platform it could start; it would abort next.
        std::fprintf(stderr, "%s: cannot open a display (%s)\n", g_programName,
                     qPrintable(displayName()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_held->append({type, QByteArray(context.file), QByteArray(context.function),
                    QByteArray(context.category), context.line, text});
}

} // namespace

std::unique_ptr<QApplication> StartApplication(const char* programName, int& argc, char** argv)
{
    QList<HeldMessage> held;
    g_held = &held;
    g_programName = programName;
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    g_held = nullptr;
    // It came up: what Qt said on the way is worth seeing as usual.
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    return app;
}

void CheckLeaksWhileDriverIsLoaded()
{
#if defined(QUELVORN_ASAN)
    __lsan_do_leak_check();
#endif
}
