// The three readouts (hit report, Edit2, feedback listing) spell a number the
// same way in every locale: ASCII digits, the ASCII minus, and only the
// decimal separator taken from the locale.
#include "logic/Readouts.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct LocaleCase {
    QLocale locale;
    QString separator;
};

// Swedish CLDR data writes a minus as U+2212, Arabic (Egypt) writes its own
// digits and U+066B as the separator.
std::vector<LocaleCase> localeCases()
{
    return {
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral(",")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral(".")},
        {QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral(",")},
        {QLocale(QLocale::Arabic, QLocale::Egypt), QString(QChar(0x066B))},
    };
}

QString spelled(const char* ascii, const QString& separator)
{
    return QString::fromLatin1(ascii).replace(QLatin1Char('.'), separator);
}

} // namespace

TEST(Readouts, AgreeInEveryLocale)
{
    for (const LocaleCase& c : localeCases()) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // The fixture leans on the locale data being what the comment says.
        ASSERT_EQ(c.locale.decimalPoint(), c.separator);

        const QString position = PositionText(-12.5f, 0.25f, c.locale);
        EXPECT_EQ(position.toStdString(),
                  (QStringLiteral("x=") + spelled("-12.50", c.separator) +
                   QStringLiteral("     y=") + spelled("0.25", c.separator))
                      .toStdString());

        const std::vector<GLuint> record = {1, 0u, 2147483648u, 2};
        const QString report =
            HitReportText(ParseHitRecords(1, record.data(), record.size()), c.locale);
        EXPECT_TRUE(report.contains(QStringLiteral("zmin = ") + spelled("0.000", c.separator)))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("zmax = ") + spelled("0.500", c.separator)))
            << report.toStdString();

        const std::vector<GLfloat> feedback = {1792.0f, -12.5f, 1793.0f, -12.5f, 0.25f,
                                               0.5f,    1.0f,   0.0f,    0.0f,   1.0f};
        const QStringList lines = FeedbackListing(
            ParseFeedbackTokens(feedback.data(), GLint(feedback.size()), GL_3D_COLOR), c.locale);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[1].toStdString(),
                  (QStringLiteral("Passthrough: ") + spelled("-12.50", c.separator)).toStdString());
        EXPECT_TRUE(
            lines[3].startsWith(QStringLiteral("  ") + spelled("-12.50 0.25 0.50 ", c.separator)))
            << lines[3].toStdString();

        // Nothing but ASCII digits, blanks, letters, signs and the separator.
        static const QRegularExpression foreign(QStringLiteral("[^\\x20-\\x7e\\r\\n]"));
        for (const QString& text : {position, report, lines.join(QLatin1Char('\n'))}) {
            QString rest = text;
            rest.remove(c.separator);
            EXPECT_FALSE(rest.contains(foreign)) << text.toStdString();
        }
    }
}
