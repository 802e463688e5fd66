// What a screen reader finds in the window: every object that takes the
// keyboard has a name, and the view says what it is and which keys it takes
// in the example shown.
#include "gl/Support.h"

#include "logic/ViewKeys.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Walks depth first, a parent before its children, and appends to `all` without clearing it, so a
// caller that wants a single tree passes an empty vector. `node` is used at once and must not be
// null; a null child is skipped before the recursion for that reason.
void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& all)
{
    all.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            collect(child, all);
}

// The labels of an object: Qt's relation "the other is my label", which
// AT-SPI gives as "labelled by".
std::vector<QAccessibleInterface*> labelsOf(QAccessibleInterface* node)
{
    std::vector<QAccessibleInterface*> labels;
    // Each relation is a pair of the other object and the kind of relation; the filter already
    // limits the kind to Label, so only the object is kept.
    for (const auto& [other, relation] : node->relations(QAccessible::Label))
        labels.push_back(other);
    return labels;
}

} // namespace

TEST(Accessible, EveryObjectThatTakesTheKeyboardHasAName)
{
    TForm1& f = form();
    struct Named {
        QWidget* widget;
        QString name;
        // Null where the name stands without a label; the label relation is then not checked.
        QLabel* label;
    };
    const std::vector<Named> named = {
        {view(), QStringLiteral("Ansicht"), nullptr},
        {part<QSpinBox>("SpinEdit1"), QStringLiteral("Geschwindigkeit"), part<QLabel>("Label1")},
        {part<QSpinBox>("Wert1"), QStringLiteral("Value1"), part<QLabel>("Label2")},
        {part<QSpinBox>("Wert2"), QStringLiteral("Value2"), part<QLabel>("Label3")},
        {part<QSpinBox>("Wert3"), QStringLiteral("Value3"), part<QLabel>("Label4")},
        {part<QLineEdit>("Edit1"), QStringLiteral("Gewählter Kontrollpunkt"), nullptr},
        {part<QLineEdit>("Edit2"), QStringLiteral("Neue Lage des Kontrollpunkts"), nullptr},
        {part<ListingMemo>("FBText"), QStringLiteral("Feedback-Puffer"), nullptr},
    };
    for (QAction* example : {lessonItem(Example::Picking), lessonItem(Example::NurbsCurves),
                             lessonItem(Example::Feedback)}) {
        SCOPED_TRACE(example->text().toStdString());
        resetScene();
        example->trigger();
        f.FormPaint();
        std::vector<QAccessibleInterface*> tree;
        // Collected after the example is chosen and painted, into a fresh vector each round,
        // because the controls on show depend on the example.
        collect(QAccessible::queryAccessibleInterface(&f), tree);
        int focusable = 0;
        for (QAccessibleInterface* node : tree) {
            const QAccessible::State state = node->state();
            // Hidden controls stay in the tree, so they are left out here and do not count towards
            // `focusable`.
            if (!state.focusable || state.invisible)
                continue;
            ++focusable;
            const QString name = node->text(QAccessible::Name);
            const QObject* object = node->object();
            // For failure messages: the object name, else the class name, or "?" where the
            // interface has no QObject behind it.
            const std::string what = object ? object->objectName().isEmpty()
                    ? object->metaObject()->className()
                    : object->objectName().toStdString()
                                            : "?";
            EXPECT_TRUE(!name.isEmpty() || !labelsOf(node).empty()) << what << " has no name";
            // These two checks catch a caption taken over as the name: "Value1= " fails here by
            // its trailing space, and a trimmed "Value1=" fails the next check.
            EXPECT_EQ(name, name.trimmed()) << what;
            EXPECT_FALSE(name.endsWith(QLatin1Char('='))) << what;
        }
        // The radio items and check boxes, the four spin edits, the view, and
        // the lesson's own controls.
        EXPECT_GE(focusable, 11 + 4 + 1);
        for (const Named& n : named) {
            if (!n.widget->isVisible())
                continue;
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(n.widget);
            ASSERT_NE(node, nullptr);
            // Compares pointers, which works because Qt keeps one interface per object and hands
            // out the same one on each query.
            EXPECT_NE(std::find(tree.begin(), tree.end(), node), tree.end())
                << n.widget->objectName().toStdString() << " is not in the window's tree";
            EXPECT_EQ(node->text(QAccessible::Name), n.name);
            if (n.label) {
                const auto labels = labelsOf(node);
                EXPECT_EQ(labels.size(), 1u) << n.widget->objectName().toStdString();
                // EXPECT_EQ lets the test run on after a failure, so front() needs this guard
                // against an empty list.
                if (!labels.empty()) {
                    EXPECT_EQ(labels.front()->object(), n.label);
                }
            }
        }
    }
    // Nothing the user sees changed with the names.
    EXPECT_EQ(part<QLabel>("Label2")->text(), QStringLiteral("Value1= "));
    resetScene();
    f.FormPaint();
}

TEST(Accessible, TheViewIsACanvasThatNamesTheKeysOfTheExampleShown)
{
    resetScene();
    // The `::` is needed: the local `view` is already in scope in its own initialiser and hides
    // the function.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(::view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Canvas);
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Ansicht"));
    EXPECT_TRUE(view->state().focusable);
    struct Case {
        QAction* item;
        Example example;
        const char* said;
        // Whether the description must mention "Bild ab" and "Escape"; where false, it must not
        // mention them.
        bool pageKeys;
    };
    // Seeded with the description for no example, so that the first example's text must differ
    // from that one too.
    std::vector<QString> said{ViewDescription(nullptr)};
    for (const Case& c :
         {Case{lessonItem(Example::Picking), Example::Picking, "Beispiel 10.1", false},
          Case{lessonItem(Example::NurbsCurves), Example::NurbsCurves, "Beispiel 10.2", true},
          Case{lessonItem(Example::Feedback), Example::Feedback, "Beispiel 10.3", false}}) {
        c.item->trigger();
        // Read again through the same interface after each trigger, so the description has to
        // follow the example while the view stays the same object.
        const QString text = view->text(QAccessible::Description);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(text, ViewDescription(&LessonOf(c.example)->card));
        EXPECT_TRUE(text.startsWith(QLatin1String(c.said)));
        EXPECT_TRUE(text.contains(QStringLiteral("Pfeiltasten")));
        EXPECT_TRUE(text.contains(QStringLiteral("Leertaste oder Eingabetaste")));
        EXPECT_EQ(text.contains(QStringLiteral("Bild ab")), c.pageKeys);
        EXPECT_EQ(text.contains(QStringLiteral("Escape")), c.pageKeys);
        EXPECT_EQ(std::find(said.begin(), said.end(), text), said.end()) << "said before";
        said.push_back(text);
    }
    resetScene();
}
