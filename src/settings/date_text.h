#pragma once
// Dates as the locale writes them, through ICU's pattern generator: the abbreviated date with the
// standard time ("14. mars 2026, 09:41:05" in Norwegian Bokmål).
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace ovinta {

// In the date's own time zone. Empty for an invalid date.
QString abbreviatedDateTime(const QDateTime& date, const QLocale& locale = QLocale());

}  // namespace ovinta
