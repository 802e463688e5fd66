// Example 10.3: the listing in the memo against where GL really puts the
// triangle and the line.
#include "gl/Support.h"

#include "app/GLView.h"
#include "app/ListingMemo.h"

#include <QLocale>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList memoLines()
{
    return form().FBText->toPlainText().split(QLatin1Char('\n'));
}

// The seven numbers of a vertex line.
std::vector<double> numbers(const QString& line)
{
    std::vector<double> values;
    const QChar point = QLocale::system().decimalPoint().at(0);
    for (QString field : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values.push_back(field.replace(point, QLatin1Char('.')).toDouble());
    return values;
}

void showFeedback(int value1)
{
    resetScene();
    form().Wert1->setValue(value1);
    Demo.ExampleCase = Example::Feedback;
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
}

void expectVertex(const QString& line, const float world[3], double turn,
                  std::array<double, 4> rgba)
{
    SCOPED_TRACE(line.toStdString());
    const QPointF at = project(world, [turn] { glRotatef(float(turn), 1, 0, 0); });
    const auto v = numbers(line);
    ASSERT_EQ(v.size(), 7u);
    EXPECT_NEAR(v[0], at.x(), 1.0);
    EXPECT_NEAR(v[1], at.y(), 1.0);
    EXPECT_GE(v[2], 0.0);
    EXPECT_LE(v[2], 1.0);
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(v[3 + k], rgba[k]);
    EXPECT_TRUE(line.startsWith("  ") && line.endsWith(' '));
}

const float kTriangle[3][3] = {{-2.5f, -2.5f, 0}, {2.5f, -2.5f, 0}, {2.5f, 2.5f, 0}};
const float kLine[2][3] = {{0, 0, 0}, {-5, 5, 0}};

} // namespace

TEST(Feedback, ListingMatchesTheProjectedFigures)
{
    struct Case {
        int value1;
    };
    for (Case c : {Case{0}, Case{9}, Case{2}}) {
        SCOPED_TRACE(c.value1);
        showFeedback(c.value1);
        EXPECT_TRUE(form().FBText->isVisible());
        const QStringList lines = memoLines();
        ASSERT_EQ(lines.size(), 11) << form().FBText->toPlainText().toStdString();
        const QString dp = QLocale::system().decimalPoint();
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], "Passthrough: 1" + dp + "00");
        EXPECT_EQ(lines[2], "Dreieck - 3 Vertices, xyz- und RGBA-Werte):");
        EXPECT_EQ(lines[6], "");
        EXPECT_EQ(lines[7], "Passthrough: 2" + dp + "00");
        EXPECT_EQ(lines[8], "Linie - 2 Vertices, xyz- und RGBA-Werte):");
        // The listed figure is turned twice as far about x as the drawn one.
        const double turn = 20.0 * c.value1;
        for (int i = 0; i < 3; ++i)
            expectVertex(lines[3 + i], kTriangle[i], turn, {1, 0, 0, 1});
        for (int i = 0; i < 2; ++i)
            expectVertex(lines[9 + i], kLine[i], turn, {0, 0, 1, 1});
    }
}

TEST(Feedback, APressListsWhatThePickRegionSees)
{
    showFeedback(0);
    TForm1& f = form();
    // Far from both figures: each keeps only its empty and pass-through line.
    const float empty[3] = {-15, -8, 0};
    QTest::mouseClick(f.View, Qt::LeftButton, {}, toPointer(project(empty)));
    QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 4) << f.FBText->toPlainText().toStdString();
    EXPECT_TRUE(lines[0].isEmpty() && lines[2].isEmpty());
    EXPECT_TRUE(lines[1].startsWith("Passthrough: 1"));
    EXPECT_TRUE(lines[3].startsWith("Passthrough: 2"));

    // Inside the triangle, away from the line: the pick region lies wholly
    // inside the triangle, so what is listed is the triangle clipped to the
    // region, which the pick matrix spreads over the whole viewport. GL may
    // hand the clipped polygon back in pieces; every piece is red, and the
    // line is gone.
    const float inside[3] = {1.5f, -1.5f, 0};
    QTest::mouseClick(f.View, Qt::LeftButton, {}, toPointer(project(inside)));
    lines = memoLines();
    ASSERT_GE(lines.size(), 7) << f.FBText->toPlainText().toStdString();
    EXPECT_TRUE(lines[2].startsWith("Dreieck - "));
    EXPECT_FALSE(f.FBText->toPlainText().contains("Linie"));
    int vertices = 0;
    for (const QString& line : lines) {
        if (!line.startsWith("  "))
            continue;
        const auto v = numbers(line);
        ASSERT_EQ(v.size(), 7u);
        EXPECT_EQ(std::vector<double>(v.begin() + 3, v.end()), (std::vector<double>{1, 0, 0, 1}));
        EXPECT_TRUE(v[0] == 0 || v[0] == Demo.Viewport[2]) << line.toStdString();
        EXPECT_TRUE(v[1] == 0 || v[1] == Demo.Viewport[3]) << line.toStdString();
        ++vertices;
    }
    EXPECT_GE(vertices, 4);

    // The next frame lists the whole figures again.
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(memoLines().size(), 11);
}
