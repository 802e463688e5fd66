/*
 * Builds a group box of three argument rows, each with a button that brings the book's value back
 * and a mark that shows while the row's value differs from it. A user's change updates the mark
 * first and then leaves as a signal with the new value. Values come in through showValuesOf, which
 * sets the controls with their signals blocked, so that showing a model never looks like a user's
 * choice. The controls alone hold the current values, and the marks are worked out from them after
 * a change. The rows have to be built before they are marked, and the signals are connected last.
 */
#include "app/LessonArguments.h"

#include "logic/DemoModel.h"
#include "logic/FeedbackTokens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// "geändert" beside a row's caption; its place stays taken while it is
// hidden, so that the caption does not reflow when it comes.
QLabel* makeChangedMark(QWidget* parent)
{
    auto* mark = new QLabel(QStringLiteral("geändert"), parent);
    QFont bold = mark->font();
    bold.setBold(true);
    mark->setFont(bold);
    // sizePolicy() returns a copy, so the changed policy has to be set back on the label to take
    // effect.
    QSizePolicy policy = mark->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(policy);
    mark->hide();
    return mark;
}

// A row: its caption, wrapped, above its controls, which the caller adds,
// and under them the button that brings the book's value back with the mark
// beside it (addBookLine). Line by line, the widest row fits a panel beside
// the smallest view on a 1280-pixel screen.
QWidget* makeRow(QWidget* parent, const char* name, const QString& caption, QLabel*& changedMark,
                 QHBoxLayout*& controls)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* captionLabel = new QLabel(caption, row);
    captionLabel->setWordWrap(true);
    layout->addWidget(captionLabel);
    // The mark belongs to the row from here on but lies in no layout until fillRow puts it beside
    // the book button.
    changedMark = makeChangedMark(row);
    controls = new QHBoxLayout;
    layout->addLayout(controls);
    return row;
}

// The row's controls on their line, and the button that brings the book's
// value back with the row's mark on a line of their own under them.
void fillRow(QWidget* row, QHBoxLayout* controls, std::initializer_list<QWidget*> widgets,
             QPushButton* book, QLabel* changedMark)
{
    for (QWidget* widget : widgets)
        controls->addWidget(widget);
    // The stretch takes the spare width, so the controls stay together at the left.
    controls->addStretch();
    auto* line = new QHBoxLayout;
    line->addWidget(book);
    line->addWidget(changedMark);
    line->addStretch();
    // The cast relies on the row coming from makeRow, which gives it a QVBoxLayout; the new line
    // lands under the caption and the controls.
    static_cast<QVBoxLayout*>(row->layout())->addLayout(line);
}

// The range is set before the value, because a spin box clamps what it is given to the range it
// has at that moment, 0 to 99 by default. A value outside `from` to `to` ends up at the nearer
// limit.
QSpinBox* makeSpin(QWidget* parent, const char* name, const QString& accessibleName, int from,
                   int to, int value)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(from, to);
    spin->setValue(value);
    spin->setAccessibleName(accessibleName);
    return spin;
}

// The visible text gives only the value; the accessible name also says which argument the button
// resets, for a reader who cannot see the row around it.
QPushButton* makeBookButton(QWidget* parent, const char* name, const QString& value,
                            const QString& accessibleName)
{
    auto* button = new QPushButton(QStringLiteral("Buchwert ") + value, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessibleName);
    // Space and Enter only: a press of Enter in a field must not reset it.
    button->setAutoDefault(false);
    return button;
}

// A control's value in bold and the mark shown while it is not the book's,
// and its description says which it is.
void mark(const QList<QWidget*>& controls, QLabel* changedMark, bool changed,
          const QString& bookValue)
{
    // The controls of one row share one state: with only the width changed, the height turns bold
    // as well. The description carries for a screen reader what the bold font shows.
    for (QWidget* control : controls) {
        QFont font = control->font();
        font.setBold(changed);
        control->setFont(font);
        control->setAccessibleDescription(changed
                                              ? QStringLiteral("geändert; Buchwert ") + bookValue
                                              : QStringLiteral("Buchwert ") + bookValue);
    }
    changedMark->setVisible(changed);
}

} // namespace

LessonArguments::LessonArguments(QWidget* parent)
    : QGroupBox(QStringLiteral("Argumente zum Ausprobieren"), parent)
{
    setObjectName(QStringLiteral("Argumente"));
    // Installed on the group box itself; the build methods reach it through layout() and append
    // their rows to it, so it has to come first.
    new QVBoxLayout(this);
    buildPickRow();
    buildToleranceRow();
    buildFeedbackRow();
    markPick();
    markTolerance();
    markFeedback();
    wire();
}

void LessonArguments::buildPickRow()
{
    QHBoxLayout* controls = nullptr;
    // One arg() call fills both places of %1, so a side of 5 would read "5 × 5".
    const QString bookSides = QStringLiteral("%1 × %1").arg(BookPickSide);
    m_pickRow = makeRow(this, "Pickbereich",
                        QStringLiteral("Pickbereich in Pixeln, Breite und Höhe von gluPickMatrix:"),
                        m_pickChanged, controls);
    PickWidth = makeSpin(m_pickRow, "PickBreite", QStringLiteral("Breite des Pickbereichs"),
                         PickSideAtLeast, PickSideAtMost, BookPickSide);
    PickHeight = makeSpin(m_pickRow, "PickHoehe", QStringLiteral("Höhe des Pickbereichs"),
                          PickSideAtLeast, PickSideAtMost, BookPickSide);
    PickBook = makeBookButton(m_pickRow, "PickBuchwert", bookSides,
                              QStringLiteral("Pickbereich auf den Buchwert ") + bookSides);
    // No label here is a control's buddy: a screen reader would say the
    // label before the control's own name, which holds it already.
    auto* widthLabel = new QLabel(QStringLiteral("Breite"), m_pickRow);
    auto* heightLabel = new QLabel(QStringLiteral("Höhe"), m_pickRow);
    fillRow(m_pickRow, controls, {widthLabel, PickWidth, heightLabel, PickHeight}, PickBook,
            m_pickChanged);
    layout()->addWidget(m_pickRow);
}

void LessonArguments::buildToleranceRow()
{
    QHBoxLayout* controls = nullptr;
    // Formatted as a double, a whole tolerance has no decimals: 50.0 would give "50".
    const QString bookTolerance = QString::number(double(BookSamplingTolerance));
    m_toleranceRow = makeRow(this, "Abtasttoleranz",
                             QStringLiteral("Abtasttoleranz der grünen Kurve in Pixeln "
                                            "(GLU_SAMPLING_TOLERANCE):"),
                             m_toleranceChanged, controls);
    Tolerance =
        makeSpin(m_toleranceRow, "Toleranz", QStringLiteral("Abtasttoleranz der grünen Kurve"),
                 SamplingToleranceAtLeast, SamplingToleranceAtMost, int(BookSamplingTolerance));
    ToleranceBook =
        makeBookButton(m_toleranceRow, "ToleranzBuchwert", bookTolerance,
                       QStringLiteral("Abtasttoleranz auf den Buchwert ") + bookTolerance);
    fillRow(m_toleranceRow, controls, {Tolerance}, ToleranceBook, m_toleranceChanged);
    layout()->addWidget(m_toleranceRow);
}

void LessonArguments::buildFeedbackRow()
{
    QHBoxLayout* controls = nullptr;
    const QString bookType = QString::fromLatin1(FeedbackLayoutOf(BookFeedbackType).name);
    m_feedbackRow = makeRow(this, "FeedbackTyp",
                            QStringLiteral("Feedback-Typ, das zweite Argument von "
                                           "glFeedbackBuffer:"),
                            m_feedbackChanged, controls);
    FeedbackType = new QComboBox(m_feedbackRow);
    FeedbackType->setObjectName(QStringLiteral("Typ"));
    FeedbackType->setAccessibleName(QStringLiteral("Feedback-Typ"));
    // Each entry carries its GL type as data, so the code finds and reads a choice by type, and
    // the order of the entries does not matter.
    for (const FeedbackLayout& each : FeedbackLayouts)
        FeedbackType->addItem(QString::fromLatin1(each.name), QVariant::fromValue(each.type));
    FeedbackType->setCurrentIndex(FeedbackType->findData(QVariant::fromValue(BookFeedbackType)));
    FeedbackBook = makeBookButton(m_feedbackRow, "TypBuchwert", bookType,
                                  QStringLiteral("Feedback-Typ auf den Buchwert ") + bookType);
    fillRow(m_feedbackRow, controls, {FeedbackType}, FeedbackBook, m_feedbackChanged);
    layout()->addWidget(m_feedbackRow);
}

// Connects the controls to the signals. Each row has one handler that marks and then emits, shared
// by its controls and its book button, so a receiver finds the marks already up to date.
void LessonArguments::wire()
{
    const auto pickChosen = [this] {
        markPick();
        emit pickRegionChosen(PickWidth->value(), PickHeight->value());
    };
    connect(PickWidth, &QSpinBox::valueChanged, this, pickChosen);
    connect(PickHeight, &QSpinBox::valueChanged, this, pickChosen);
    connect(PickBook, &QPushButton::clicked, this, [this, pickChosen] {
        // Both spin boxes are silenced so that the reset is one change. Were the sides 7 and 9 and
        // the book's 5, the first setValue would otherwise report 5 by 9, a region nobody chose,
        // before 5 by 5. The blockers silence the spin boxes only: pickChosen still emits from
        // this object, and does so even when the values were the book's already.
        const QSignalBlocker width(PickWidth), height(PickHeight);
        PickWidth->setValue(BookPickSide);
        PickHeight->setValue(BookPickSide);
        pickChosen();
    });
    const auto toleranceChosen = [this] {
        markTolerance();
        emit samplingToleranceChosen(Tolerance->value());
    };
    connect(Tolerance, &QSpinBox::valueChanged, this, toleranceChosen);
    connect(ToleranceBook, &QPushButton::clicked, this, [this, toleranceChosen] {
        {
            // Without the blocker, valueChanged would run toleranceChosen and the call below would
            // run it a second time.
            const QSignalBlocker quiet(Tolerance);
            Tolerance->setValue(int(BookSamplingTolerance));
        }
        toleranceChosen();
    });
    const auto feedbackChosen = [this] {
        markFeedback();
        emit feedbackTypeChosen(FeedbackType->currentData().value<GLenum>());
    };
    connect(FeedbackType, &QComboBox::currentIndexChanged, this, feedbackChosen);
    connect(FeedbackBook, &QPushButton::clicked, this, [this, feedbackChosen] {
        {
            // Blocked for the same reason as the tolerance: the handler is to run once, by the
            // call after this block.
            const QSignalBlocker quiet(FeedbackType);
            FeedbackType->setCurrentIndex(
                FeedbackType->findData(QVariant::fromValue(BookFeedbackType)));
        }
        feedbackChosen();
    });
}

// Takes the model's values into the controls and shows the row of its example, hiding the whole
// box when there is none. No signal of a choice is emitted, so a receiver of those signals may
// call this without starting a loop.
void LessonArguments::showValuesOf(const DemoModel& model)
{
    {
        const QSignalBlocker width(PickWidth), height(PickHeight), tolerance(Tolerance),
            type(FeedbackType);
        PickWidth->setValue(model.PickWidth);
        PickHeight->setValue(model.PickHeight);
        // The spin box holds whole pixels, so the tolerance is rounded: 49.6 shows as 50, where a
        // plain cast would cut it to 49. The model itself keeps its value.
        Tolerance->setValue(int(std::lround(model.SamplingTolerance)));
        FeedbackType->setCurrentIndex(
            FeedbackType->findData(QVariant::fromValue(model.FeedbackType)));
    }
    // The blocked signals did not run the handlers, so the marks are brought up to date by hand.
    markPick();
    markTolerance();
    markFeedback();
    m_pickRow->setVisible(model.ExampleCase == Example::Picking);
    m_toleranceRow->setVisible(model.ExampleCase == Example::NurbsCurves);
    m_feedbackRow->setVisible(model.ExampleCase == Example::Feedback);
    setVisible(model.ExampleCase != Example::None);
}

// Measures the rows with their controls set to bold for the moment, then puts the fonts back.
// Hidden rows count too, so the width holds whichever example is shown, and the marks count even
// while hidden because they keep their place.
int LessonArguments::widestRowWidth()
{
    // Every row as it is when its values are changed: in bold.
    const QList<QWidget*> controls = {PickWidth, PickHeight, Tolerance, FeedbackType};
    QList<QFont> fonts;
    for (QWidget* control : controls) {
        fonts.append(control->font());
        QFont bold = control->font();
        bold.setBold(true);
        control->setFont(bold);
    }
    int widest = 0;
    for (QWidget* row : {m_pickRow, m_toleranceRow, m_feedbackRow}) {
        // A layout caches its size hints; dropping them makes the next call measure with the bold
        // fonts.
        row->layout()->invalidate();
        widest = std::max(widest, row->minimumSizeHint().width());
    }
    // Each control gets back the font it had, which is bold already where its value is changed.
    for (qsizetype i = 0; i < controls.size(); ++i)
        controls[i]->setFont(fonts[i]);
    // The rows lie inside both the group box's own margins and its layout's, so both are added at
    // either side.
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    return widest + margins.left() + margins.right();
}

// Asks whether the mark would show if its row did. Plain isVisible() would be false whenever the
// row or the window is hidden, whatever the value.
bool LessonArguments::pickMarked() const
{
    return m_pickChanged->isVisibleTo(m_pickRow);
}

bool LessonArguments::toleranceMarked() const
{
    return m_toleranceChanged->isVisibleTo(m_toleranceRow);
}

bool LessonArguments::feedbackMarked() const
{
    return m_feedbackChanged->isVisibleTo(m_feedbackRow);
}

// The book's region is square, so both sides are compared with one constant, and either one being
// off marks the pair.
void LessonArguments::markPick()
{
    const bool changed = PickWidth->value() != BookPickSide || PickHeight->value() != BookPickSide;
    mark({PickWidth, PickHeight}, m_pickChanged, changed, QString::number(BookPickSide));
}

// Compared as whole numbers, since that is what the spin box holds; the reset sets the same
// converted value, so it clears the mark.
void LessonArguments::markTolerance()
{
    mark({Tolerance}, m_toleranceChanged, Tolerance->value() != int(BookSamplingTolerance),
         QString::number(double(BookSamplingTolerance)));
}

// With no entry selected the data is empty and reads as type 0, which is then compared with the
// book's type like any other.
void LessonArguments::markFeedback()
{
    mark({FeedbackType}, m_feedbackChanged,
         FeedbackType->currentData().value<GLenum>() != BookFeedbackType,
         QString::fromLatin1(FeedbackLayoutOf(BookFeedbackType).name));
}
