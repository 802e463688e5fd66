/*
 * Formats numbers in two ways: a printf conversion whose decimal point is then swapped for the
 * locale's separator, and German words for a few small counts.
 */
#include "logic/NumberText.h"

#include <QLocale>
#include <cstdio>

QString LocaleFixed(const char* format, double value, const QLocale& locale)
{
    // Negative zero is no negative value: printf would write "-0.00".
    if (value == 0.0)
        value = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    QString result = QString::fromLatin1(text);
    // Replaces each point in the text, including one that `format` itself might hold.
    result.replace(QLatin1Char('.'), locale.decimalPoint());
    return result;
}

QString NumberWord(int count)
{
    switch (count) {
    case 2: return QStringLiteral("zwei");
    case 3: return QStringLiteral("drei");
    case 7: return QStringLiteral("sieben");
    case 11: return QStringLiteral("elf");
    case 12: return QStringLiteral("zwölf");
    default: return QString::number(count);
    }
}
