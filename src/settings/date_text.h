#pragma once
// Dates as the locale writes them, through ICU's pattern generator: the abbreviated date with the
// standard time ("14. mars 2026, 09:41:05" in Norwegian Bokmål).
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace ovinta {

// The best pattern the locale has for an ICU skeleton ("dMMMjm"), in the date's own time zone.
// Empty for an invalid date; ISO 8601 where ICU cannot help.
QString formattedDateTime(const QDateTime& date, const QString& skeleton, const QLocale& locale = QLocale());
// Abbreviated month, day and year; hours in the locale's cycle with minutes and seconds.
QString abbreviatedDateTime(const QDateTime& date, const QLocale& locale = QLocale());

}  // namespace ovinta
