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
    result.replace(QLatin1Char('.'), locale.decimalPoint());
    return result;
}
