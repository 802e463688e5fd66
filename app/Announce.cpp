/*
 * Hands a short text to the screen reader and keeps it on an invisible QObject child of the
 * window, made on the first announcement and reused after that. From Qt 6.8 the text travels
 * inside an announcement event. Before that, a factory gives the object a notification interface,
 * and a show event prompts the reader to ask it for its name. The text must therefore be stored
 * before the event is sent.
 */
#include "app/Announce.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>
#include <QtGlobal>

namespace {

// The notification the window shows once for each text, and what it says.
class Announcement : public QObject {
    Q_OBJECT
public:
    explicit Announcement(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("Announcement"));
    }
    QWidget* window() const { return m_window; }
    QString text;

private:
    QWidget* m_window;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcement* note) : QAccessibleObject(note) { }
    Announcement* note() const { return static_cast<Announcement*>(object()); }

    // Orca speaks a notification by its role, name and description. It is
    // nobody's child: the controls' tree, flat review and where-am-I stay as
    // they were.
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? note()->text : QString();
    }
    QAccessible::State state() const override
    {
        // An empty state set marks a dead object to Orca.
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(note()->window());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override { return {}; }
};

QAccessibleInterface* announcementAccessible(const QString& className, QObject* object)
{
    // Qt offers objects of other classes here too; null leaves them to other factories, and the
    // name match is what justifies the cast.
    if (className == QLatin1String("Announcement") && object)
        return new AnnouncementAccessible(static_cast<Announcement*>(object));
    return nullptr;
}
#endif

Announcement* announcementOf(QWidget* from, bool make)
{
    QWidget* window = from->window();
    // Direct children only: another top-level window parented to this one may keep an Announcement
    // of its own, which a recursive search could return instead.
    auto* note = window->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly);
    if (!note && make) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // A static initialiser runs once per process, and here before the first note exists, so no
        // query for its interface can miss the factory.
        static const bool installed = [] {
            QAccessible::installFactory(announcementAccessible);
            return true;
        }();
        (void)installed;
#endif
        note = new Announcement(window);
    }
    return note;
}

} // namespace

void Announce(QWidget* from, const QString& text)
{
    if (!from)
        return;
    Announcement* note = announcementOf(from, true);
    note->text = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The event carries the text itself and names the widget; the note then serves only
    // LastAnnounced.
    QAccessibleAnnouncementEvent event(from, text);
    QAccessible::updateAccessibility(&event);
#else
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(note)) {
        QAccessibleEvent event(iface, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

QString LastAnnounced(QWidget* from)
{
    // Looks without making a note, so asking leaves the window unchanged.
    const Announcement* note = from ? announcementOf(from, false) : nullptr;
    return note ? note->text : QString();
}

#include "Announce.moc"
