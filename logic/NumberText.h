// Numbers as the three readouts show them: the hit report, Edit2 and the
// feedback listing.
#pragma once

#include <QString>

class QLocale;

// `value` through printf's `format` (one floating-point conversion, such as
// "%.2f" or "%4.2f "), with the decimal separator of `locale` in place of the
// point. Digits and the minus sign stay ASCII in every locale: full locale
// formatting would also bring other digits (Arabic, Persian) and, in some
// locales, the minus sign U+2212, and the readouts must agree with each other.
QString LocaleFixed(const char* format, double value, const QLocale& locale);

// A count a sentence writes as a German word ("sieben Werte"): those of a
// feedback vertex's values; any other count in digits.
QString NumberWord(int count);
