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
    // Qt 6.4 on Wayland shows the GL view but none of the native controls
    // that lie over it, so on a Wayland desktop the program goes through
    // XWayland where there is one, and natively only where there is not.
    // A platform the user names is taken as named. Wayland is tried only
    // where a compositor is named: libwayland reports a failed connection on
    // stderr by itself, past Qt.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
        const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", x11 && wayland ? "xcb;wayland" : wayland ? "wayland" : "xcb");
    }
#endif
    QSurfaceFormat::setDefaultFormat(ViewSurfaceFormat());
    // Only the view and the panels over it are native windows; without this the
    // menu bar and every other sibling would become one as well.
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
