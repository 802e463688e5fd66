// Every number the window shows takes the decimal mark of the user's locale:
// the feedback listing as the readouts, the hit report and the explanation
// do. Run in a German and an English locale (gl_locale_de, gl_locale_en),
// which QUELVORN_TEST_DECIMAL_MARK names, so that the run cannot pass in the
// other one by mistake.
#include "gl/Support.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The marks between the digits of every number in `text` with a fraction.
QStringList marksIn(const QString& text)
{
    static const QRegularExpression fraction(QStringLiteral("\\d([.,])\\d{2,}"));
    QStringList marks;
    for (auto m = fraction.globalMatch(text); m.hasNext();)
        marks << m.next().captured(1);
    marks.removeDuplicates();
    return marks;
}

} // namespace

TEST(DecimalMark, TheListingTakesTheMarkOfTheReadoutsAndTheReport)
{
    const QString mark = QLocale::system().decimalPoint();
    if (const QByteArray asked = qgetenv("QUELVORN_TEST_DECIMAL_MARK"); !asked.isEmpty()) {
        ASSERT_EQ(mark, QString::fromUtf8(asked)) << "the run is not in the locale it asks for";
    }

    struct Shown {
        std::string what;
        QString text;
    };
    std::vector<Shown> shown;
    shown.push_back({"the listing", showListing().toPlainText()});
    // Turned and in perspective, where no number is whole.
    items("RadioGroup2")->button(0)->click();
    part<QSpinBox>("Wert1")->setValue(3);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    shown.push_back({"the listing turned", part<ListingMemo>("FBText")->toPlainText()});

    showCurves();
    const QPoint from = toPointer(pointOnScreen(7));
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view(), from + QPoint(37, -23));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, from + QPoint(37, -23));
    shown.push_back({"Edit2", part<QLineEdit>("Edit2")->text()});

    resetScene();
    model().ExampleCase = Example::Picking;
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const float cube[3] = {0, 3, 6};
    const auto report =
        reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, toPointer(project(cube))); });
    ASSERT_TRUE(report);
    shown.push_back({"the hit report", *report});

    for (const Shown& s : shown) {
        SCOPED_TRACE(s.what + ": " + s.text.toStdString());
        EXPECT_EQ(marksIn(s.text), QStringList{mark});
    }
    resetScene();
}
