// Example 10.3: the listing in the memo against where GL really puts the
// triangle and the line.
#include "gl/Support.h"

#include "app/Announce.h"
#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "app/GLView.h"
#include "app/LessonArguments.h"
#include "app/ListingMemo.h"
#include "logic/FeedbackTokens.h"
#include "logic/Spoken.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList memoLines()
{
    return part<ListingMemo>("FBText")->toPlainText().split(QLatin1Char('\n'));
}

// The numbers of a vertex line.
std::vector<double> numbers(const QString& line)
{
    std::vector<double> values;
    const QChar point = QLocale::system().decimalPoint().at(0);
    for (QString field : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values.push_back(field.replace(point, QLatin1Char('.')).toDouble());
    return values;
}

void showFeedback(int value1, int movementItem = 0, float angle = 0.0f)
{
    resetScene();
    part<QSpinBox>("Wert1")->setValue(value1);
    items("RadioGroup1")->button(movementItem)->click();
    model().Angle = angle;
    model().ExampleCase = Example::Feedback;
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
}

// The figure turned as the render pass turns it: the scene's rotation, then
// 10 x Value1 degrees about x.
std::function<void()> renderPassTurn(int value1)
{
    const float angle = model().Angle, x = model().RotAxis[0], y = model().RotAxis[1],
                z = model().RotAxis[2];
    return [=] {
        glRotatef(angle, x, y, z);
        glRotatef(float(10 * value1), 1, 0, 0);
    };
}

void expectVertex(const QString& line, const float world[3], const std::function<void()>& turn,
                  std::array<double, 4> rgba)
{
    SCOPED_TRACE(line.toStdString());
    const QPointF at = project(world, turn);
    const auto v = numbers(line);
    ASSERT_EQ(v.size(), 7u);
    // Two decimals are listed; GL works in floats.
    EXPECT_NEAR(v[0], at.x(), 0.02);
    EXPECT_NEAR(v[1], at.y(), 0.02);
    EXPECT_GE(v[2], 0.0);
    EXPECT_LE(v[2], 1.0);
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(v[3 + k], rgba[k]);
    EXPECT_TRUE(line.startsWith("  ") && line.endsWith(' '));
}

const float kTriangle[3][3] = {{-2.5f, -2.5f, 0}, {2.5f, -2.5f, 0}, {2.5f, 2.5f, 0}};
const float kLine[2][3] = {{0, 0, 0}, {-5, 5, 0}};

} // namespace

// The listing holds the window coordinates of the figure on the screen: the
// listed vertices are where the render pass's matrices put the triangle and
// the line, and the frame shows the blue line half way between the two
// listed ends of it.
TEST(Feedback, ListingMatchesTheProjectedFigures)
{
    struct Case {
        int value1;
        int movementItem;
        float angle;
    };
    const Case cases[] = {{0, 0, 0.0f}, {3, 0, 0.0f}, {-5, 0, 0.0f}, {3, 2, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Value1 " << c.value1 << ", turned " << c.angle);
        showFeedback(c.value1, c.movementItem, c.angle);
        EXPECT_TRUE(part<ListingMemo>("FBText")->isVisible());
        const QStringList lines = memoLines();
        ASSERT_EQ(lines.size(), 11) << part<ListingMemo>("FBText")->toPlainText().toStdString();
        const QString dp = QLocale::system().decimalPoint();
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], "Passthrough: 1" + dp + "00");
        EXPECT_EQ(lines[2], "Dreieck - 3 Vertices, xyz- und RGBA-Werte):");
        EXPECT_EQ(lines[6], "");
        EXPECT_EQ(lines[7], "Passthrough: 2" + dp + "00");
        EXPECT_EQ(lines[8], "Linie - 2 Vertices, xyz- und RGBA-Werte):");
        const auto turn = renderPassTurn(c.value1);
        for (int i = 0; i < 3; ++i)
            expectVertex(lines[3 + i], kTriangle[i], turn, {1, 0, 0, 1});
        for (int i = 0; i < 2; ++i)
            expectVertex(lines[9 + i], kLine[i], turn, {0, 0, 1, 1});
        const auto from = numbers(lines[9]), to = numbers(lines[10]);
        ASSERT_EQ(from.size(), 7u);
        ASSERT_EQ(to.size(), 7u);
        const auto blue = [](const std::array<GLubyte, 3>& p) {
            return isColour(p, 0, 0, 255, 60);
        };
        EXPECT_TRUE(anyPixelNear(int((from[0] + to[0]) / 2), int((from[1] + to[1]) / 2), 1, blue));
    }
    resetScene();
}

TEST(Feedback, APressListsWhatThePickRegionSees)
{
    showFeedback(0);
    // Far from both figures: each keeps only its empty and pass-through line.
    const float empty[3] = {-15, -8, 0};
    QTest::mouseClick(view(), Qt::LeftButton, {}, toPointer(project(empty)));
    QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 4) << part<ListingMemo>("FBText")->toPlainText().toStdString();
    EXPECT_TRUE(lines[0].isEmpty() && lines[2].isEmpty());
    EXPECT_TRUE(lines[1].startsWith("Passthrough: 1"));
    EXPECT_TRUE(lines[3].startsWith("Passthrough: 2"));

    // Inside the triangle, away from the line: the pick region lies wholly
    // inside the triangle, so what is listed is the triangle clipped to the
    // region, which the pick matrix spreads over the whole viewport. GL may
    // hand the clipped polygon back in pieces; every piece is red, and the
    // line is gone.
    const float inside[3] = {1.5f, -1.5f, 0};
    QTest::mouseClick(view(), Qt::LeftButton, {}, toPointer(project(inside)));
    lines = memoLines();
    ASSERT_GE(lines.size(), 7) << part<ListingMemo>("FBText")->toPlainText().toStdString();
    EXPECT_TRUE(lines[2].startsWith("Dreieck - "));
    EXPECT_FALSE(part<ListingMemo>("FBText")->toPlainText().contains("Linie"));
    int vertices = 0;
    for (const QString& line : lines) {
        if (!line.startsWith("  "))
            continue;
        const auto v = numbers(line);
        ASSERT_EQ(v.size(), 7u);
        EXPECT_EQ(std::vector<double>(v.begin() + 3, v.end()), (std::vector<double>{1, 0, 0, 1}));
        EXPECT_TRUE(v[0] == 0 || v[0] == lastFrame().Viewport[2]) << line.toStdString();
        EXPECT_TRUE(v[1] == 0 || v[1] == lastFrame().Viewport[3]) << line.toStdString();
        ++vertices;
    }
    EXPECT_GE(vertices, 4);

    // The next frame lists the whole figures again.
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(memoLines().size(), 11);
}

// The feedback type is the student's to choose in the explanation panel. A
// vertex line holds what GL writes of a vertex of that type: GL_2D's window x
// and y alone, the depth from GL_3D on, GL_4D_COLOR_TEXTURE's w, the clip
// coordinate (1 in the parallel projection, the distance from the eye in the
// perspective), the colour, and the texture coordinates the figures leave at
// (0, 0, 0, 1). The headers, the listing's description and the explanation's
// worked corner follow, and what is said counts the values GL wrote.
TEST(Feedback, EachFeedbackTypeListsWhatGLWritesOfAVertex)
{
    // A lesson chosen by a test before is said this long after.
    pump(LessonSpeechDelayMs + 50);
    const QString listed = QStringLiteral("  Im Listing die erste Zeile unter „Dreieck“: „");
    struct Case {
        GLenum type;
        const char* columns;
        const char* description;
    };
    const Case cases[] = {
        {GL_2D, "xy-Werte", "zwei Zahlen"},
        {GL_3D, "xyz-Werte", "drei Zahlen"},
        {GL_3D_COLOR, "xyz- und RGBA-Werte", "sieben Zahlen"},
        {GL_3D_COLOR_TEXTURE, "xyz-, RGBA- und strq-Werte", "elf Zahlen"},
        {GL_4D_COLOR_TEXTURE, "xyzw-, RGBA- und strq-Werte", "zwölf Zahlen"},
    };
    for (int projection : {1, 0}) {
        for (const Case& c : cases) {
            const FeedbackLayout& layout = FeedbackLayoutOf(c.type);
            SCOPED_TRACE(testing::Message()
                         << layout.name << ", " << (projection == 0 ? "perspective" : "parallel"));
            showFeedback(0);
            items("RadioGroup2")->button(projection)->click();
            ExplanationPanel* panel = showExplanation(50);
            ASSERT_NE(panel, nullptr);
            LessonArguments* arguments = panel->Arguments;
            if (c.type == BookFeedbackType)
                arguments->FeedbackBook->click();
            else
                arguments->FeedbackType->setCurrentIndex(
                    arguments->FeedbackType->findData(QVariant::fromValue(c.type)));
            EXPECT_EQ(model().FeedbackType, c.type);
            ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
            pump(ArgumentSpeechIntervalMs + 150);

            const QStringList lines = memoLines();
            ASSERT_EQ(lines.size(), 11) << part<ListingMemo>("FBText")->toPlainText().toStdString();
            EXPECT_EQ(lines[2], QStringLiteral("Dreieck - 3 Vertices, %1):").arg(c.columns));
            EXPECT_EQ(lines[8], QStringLiteral("Linie - 2 Vertices, %1):").arg(c.columns));
            const int n = layout.values();
            const auto turn = renderPassTurn(0);
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(lines[3 + i].toStdString());
                const auto v = numbers(lines[3 + i]);
                ASSERT_EQ(int(v.size()), n);
                const QPointF at = project(kTriangle[i], turn);
                EXPECT_NEAR(v[0], at.x(), 0.02);
                EXPECT_NEAR(v[1], at.y(), 0.02);
                std::size_t k = 2;
                if (layout.depth) {
                    EXPECT_GE(v[k], 0.0);
                    EXPECT_LE(v[k], 1.0);
                    ++k;
                }
                // The triangle lies in the plane z = 0, 30 in front of the eye.
                if (layout.w) {
                    EXPECT_NEAR(v[k], projection == 0 ? 30.0 : 1.0, 0.01);
                    ++k;
                }
                if (layout.colour) {
                    EXPECT_EQ(std::vector<double>(v.begin() + k, v.begin() + k + 4),
                              (std::vector<double>{1, 0, 0, 1}));
                    k += 4;
                }
                if (layout.texture) {
                    EXPECT_EQ(std::vector<double>(v.begin() + k, v.begin() + k + 4),
                              (std::vector<double>{0, 0, 0, 1}));
                    k += 4;
                }
                EXPECT_EQ(int(k), n);
            }
            EXPECT_TRUE(
                part<ListingMemo>("FBText")->accessibleDescription().contains(c.description))
                << part<ListingMemo>("FBText")->accessibleDescription().toStdString();

            // The worked corner ends with this very line.
            const QString text = panel->Text->toPlainText();
            const qsizetype from = text.indexOf(listed) + listed.size();
            ASSERT_GE(from, listed.size()) << text.toStdString();
            const auto worked =
                numbers(text.mid(from, text.indexOf(QStringLiteral("“"), from) - from));
            const auto gl = numbers(lines[3]);
            ASSERT_EQ(worked.size(), gl.size());
            for (std::size_t k = 0; k < gl.size(); ++k)
                EXPECT_NEAR(worked[k], gl[k], 0.0101) << k;
            EXPECT_TRUE(text.contains(
                QStringLiteral("  glFeedbackBuffer(1024, %1, FeedbackBuffer);").arg(layout.name)));

            // Two markers of two values, the triangle's token, count and
            // corners, the line's token and ends.
            const int values = 2 * 2 + 2 + 3 * n + 1 + 2 * n;
            const QString said = LastAnnounced(panel);
            EXPECT_TRUE(said.startsWith(QString::fromLatin1(layout.name))) << said.toStdString();
            EXPECT_TRUE(said.contains(
                QStringLiteral(": %1 Werte je Ecke, %2 Werte im Puffer").arg(n).arg(values)))
                << said.toStdString();
        }
    }
    resetScene();
}
