#include "app/WindowControls.h"

#include "app/GLView.h"
#include "app/ListingMemo.h"
#include "app/TextZoom.h"
#include "lessons/Lessons.h"
#include "logic/Spoken.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>
#include <utility>
#include <vector>

namespace {

// A bare Alt takes the bar when it is let go. With a screen reader listening,
// Qt's accessibility bridge holds each key until the reader has seen it and
// then sends a copy (not spontaneous) to the widget that had the keyboard.
// The bar acts on the release the window system delivers, which its
// application-wide filter sees before the bridge holds it; when the reader
// answers late, the copy of the press arms the bar once more and the copy of
// the release would let go of the bar that Alt had just taken. So the copy of
// a release the bar has already acted on is passed by. A copy whose original
// the bar missed (it was disarmed in between) still counts, as before.
class MenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            if (key == Qt::Key_Alt || key == Qt::Key_Meta) {
                // Only an armed bar's filter sees the delivered keys; the copy
                // goes to the window, the focus and its parents, each time
                // through here, until the next press is delivered.
                if (event->spontaneous())
                    releaseTaken_ = type == QEvent::KeyRelease;
                else if (type == QEvent::KeyRelease && releaseTaken_)
                    return false;
            }
        }
        return QMenuBar::eventFilter(watched, event);
    }

private:
    bool releaseTaken_ = false;
};

// Controls over a native view are native windows of their own, so that the
// window system clips the GL drawing around them; over a view that paints its
// frame as an image they are plain widgets, painted over it by Qt (see
// app/FramePresenter.h). Opaque either way, as the scene never shows through.
void lieOverView(QWidget* control)
{
    const auto* view = qobject_cast<const GLView*>(control->parentWidget());
    if (!view || view->presentedAs() == FramePresenter::Kind::NativeWindow)
        control->setAttribute(Qt::WA_NativeWindow);
    control->setAutoFillBackground(true);
    control->setAttribute(Qt::WA_NoMousePropagation);
}

// Labels and the empty parts of a control hand a press on to their parent; it
// must never reach the view from there.
void keepMouse(QWidget* control)
{
    control->setAttribute(Qt::WA_NoMousePropagation);
}

// A group box of radio items, numbered from 0 in `group`, with the item
// `checked` selected.
QGroupBox* makeRadioGroup(QWidget* parent, const char* name, const QString& caption,
                          const QStringList& items, QButtonGroup*& group, int checked = 0)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    lieOverView(box);
    group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 0, 2, 0);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        keepMouse(button);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // The group is one stop on the keyboard's way through the window, at its
    // selected item; the arrow keys move within it. Qt moves the stop along
    // with the focus, not with the selection, and starts with every item a
    // stop.
    QObject::connect(group, &QButtonGroup::idToggled, box, [group](int, bool on) {
        if (!on)
            return;
        for (QAbstractButton* item : group->buttons())
            item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    });
    group->button(checked)->setChecked(true);
    return box;
}

QFrame* makePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    lieOverView(panel);
    return panel;
}

template <class W>
W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    keepMouse(widget);
    return widget;
}

QSpinBox* makeSpinEdit(QWidget* parent, const char* name, int left, int top, int value)
{
    // No bounds: the whole 32-bit range, step 1.
    auto* spin = place(new QSpinBox(parent), name, left, top, 65, 26);
    spin->setRange(INT_MIN, INT_MAX);
    spin->setSingleStep(1);
    spin->setValue(value);
    return spin;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = place(new QLabel(text, parent), name, left, top, 0, 0);
    label->adjustSize();
    return label;
}

} // namespace

void WindowControls::buildMenu(QMainWindow* window)
{
    window->setMenuBar(new MenuBar);
    MainMenu1 = window->menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    // Each lesson a pull-down of the bar with its one item.
    for (const Lesson& lesson : AllLessons()) {
        const LessonCard& card = lesson.card;
        QMenu* menu = MainMenu1->addMenu(
            QStringLiteral("Beispiel %1  ||").arg(QString::fromUtf8(card.number)));
        menu->setObjectName(QString::fromUtf8(card.pullDownName));
        QAction* item = menu->addAction(QString::fromUtf8(card.menuItem));
        item->setObjectName(QString::fromUtf8(card.itemName));
        LessonMenus << menu;
        LessonItems << item;
    }

    Fall51bis = MainMenu1->addAction(QString());
    Fall51bis->setObjectName(QStringLiteral("Fall51bis"));

    Ende1 = MainMenu1->addAction(QStringLiteral("Ende"));
    Ende1->setObjectName(QStringLiteral("Ende1"));
}

void WindowControls::build(GLView* view, bool perspectiveOn)
{
    // Creation order is stacking order: a later control lies above an earlier one.
    RadioGroup1 =
        makeRadioGroup(view, "RadioGroup1", QStringLiteral("Bewegungen"),
                       {QStringLiteral("keine Bewegung"), QStringLiteral("Bewegung, x-Achse"),
                        QStringLiteral("Bewegung, y-Achse"), QStringLiteral("Bewegung, z-Achse"),
                        QStringLiteral("Bewegung, alle Achsen")},
                       RadioGroup1Items);
    // The group shows the projection the view starts with, so that a click
    // on the other item switches at once.
    RadioGroup2 = makeRadioGroup(
        view, "RadioGroup2", QStringLiteral("Projektionsart"),
        {QStringLiteral("Perspektivprojektion"), QStringLiteral("Parallelprojektion")},
        RadioGroup2Items, perspectiveOn ? 0 : 1);
    buildPanels(view);
    RadioGroup3 = makeRadioGroup(
        view, "RadioGroup3", QStringLiteral("Blickpunkt"),
        {QStringLiteral("Blick von vorn"), QStringLiteral("Blick von vorn, rechts"),
         QStringLiteral("Blick von vorn, oben"), QStringLiteral("Blick von vorn, rechts, oben")},
        RadioGroup3Items);
    buildLessonControls(view);
    setKeyboardOrder(view);
}

void WindowControls::buildPanels(GLView* view)
{
    Panel1 = makePanel(view, "Panel1");
    CheckBox1 = place(new QCheckBox(QStringLiteral("Koordinatenachsen ein / aus"), Panel1),
                      "CheckBox1", 8, 8, 185, 17);
    SpinEdit1 = makeSpinEdit(Panel1, "SpinEdit1", 8, 31, 1);
    Label1 = makeLabel(Panel1, "Label1", QStringLiteral("Geschwindigkeit"), 80, 33);
    CheckBox2 = place(new QCheckBox(QStringLiteral("Bewegung aus / ein"), Panel1), "CheckBox2", 8,
                      64, 169, 17);
    CheckBox2->setChecked(true);
    // A screen reader names a spin edit after the label its buddy is; the
    // labels' texts end in "= " there, so each gets a name of its own.
    Label1->setBuddy(SpinEdit1);
    SpinEdit1->setAccessibleName(QStringLiteral("Geschwindigkeit"));

    Panel2 = makePanel(view, "Panel2");
    Panel = place(new QLabel(QStringLiteral("Panel"), Panel2), "Panel", 16, 16, 169, 25);
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel->setAlignment(Qt::AlignCenter);
    Label2 = makeLabel(Panel2, "Label2", QStringLiteral("Value1= "), 16, 48);
    Wert1 = makeSpinEdit(Panel2, "Wert1", 120, 48, 0);
    Label3 = makeLabel(Panel2, "Label3", QStringLiteral("Value2="), 16, 80);
    Wert2 = makeSpinEdit(Panel2, "Wert2", 120, 80, 0);
    Label4 = makeLabel(Panel2, "Label4", QStringLiteral("Value3="), 16, 112);
    Wert3 = makeSpinEdit(Panel2, "Wert3", 120, 112, 0);
    const std::pair<QLabel*, QSpinBox*> values[] = {
        {Label2, Wert1}, {Label3, Wert2}, {Label4, Wert3}};
    for (const auto& [label, spin] : values) {
        label->setBuddy(spin);
        spin->setAccessibleName(label->text().remove(QLatin1Char('=')).trimmed());
    }
}

void WindowControls::buildLessonControls(GLView* view)
{
    FBText = new ListingMemo(view);
    FBText->setObjectName(QStringLiteral("FBText"));
    lieOverView(FBText);
    FBText->setAccessibleName(QStringLiteral("Feedback-Puffer"));
    FBText->setAccessibleDescription(ListingDescription());
    new TextZoom(FBText, ListingMemo::ListingFont());

    Panel4 = makePanel(view, "Panel4");
    Edit1 = place(new QLineEdit(Panel4), "Edit1", 16, 17, 121, 24);
    Edit2 = place(new QLineEdit(Panel4), "Edit2", 16, 57, 121, 24);
    Edit1->setAccessibleName(QStringLiteral("Gewählter Kontrollpunkt"));
    Edit2->setAccessibleName(QStringLiteral("Neue Lage des Kontrollpunkts"));
    // The program writes these readouts and reads nothing back: typing would
    // only make them lie. Read-only, they still take the keyboard, let the
    // text be selected and copied, and a screen reader reads them as text.
    for (QLineEdit* readout : {Edit1, Edit2})
        readout->setReadOnly(true);
}

void WindowControls::setKeyboardOrder(GLView* view)
{
    // Keyboard order: the tab order of each container, containers in theirs.
    // Every item of a radio group has its place, since the stop moves to
    // whichever item is selected.
    std::vector<QWidget*> chain;
    const auto items = [&chain](QButtonGroup* group) {
        for (QAbstractButton* item : group->buttons())
            chain.push_back(item);
    };
    items(RadioGroup1Items);
    items(RadioGroup2Items);
    chain.insert(chain.end(), {SpinEdit1, CheckBox1, CheckBox2, Wert1, Wert2, Wert3});
    items(RadioGroup3Items);
    // The view last: it answers keys of its own, and Tab leaves it again.
    chain.insert(chain.end(), {FBText, Edit1, Edit2, view});
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // The window opens with the keyboard on the first control. The view,
    // created first as the controls' parent, would otherwise take it.
    RadioGroup1Items->checkedButton()->setFocus();
}
