/*
 * Formats a date through ICU in two steps: a pattern generator turns a skeleton of wanted fields
 * into the locale's own pattern, and a formatter applies it in the date's own time zone. An
 * invalid date gives an empty string, and a failing ICU call falls back to Qt's ISO text.
 */
#include "settings/date_text.h"

#include <QTimeZone>

#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

namespace ovinta {

namespace {
// Both types are 16-bit code units, so nothing is copied; the pointer holds only while the string
// lives unchanged.
const UChar* utf16(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }
}  // namespace

QString abbreviatedDateTime(const QDateTime& date, const QLocale& locale) {
    // The j lets the locale choose between a 12-hour and a 24-hour clock.
    return formattedDateTime(date, QStringLiteral("yMMMdjms"), locale);
}

QString formattedDateTime(const QDateTime& date, const QString& skeleton, const QLocale& locale) {
    if (!date.isValid()) return {};
    const QByteArray name = locale.name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, void (*)(UDateTimePatternGenerator*)> generator(
        udatpg_open(name.constData(), &status), udatpg_close);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    std::vector<UChar> pattern(128);
    const int32_t length = udatpg_getBestPattern(generator.get(), utf16(skeleton), int32_t(skeleton.size()),
                                                 pattern.data(), int32_t(pattern.size()), &status);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    const QString zone = QString::fromLatin1(date.timeZone().id());
    std::unique_ptr<UDateFormat, void (*)(UDateFormat*)> format(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, name.constData(), utf16(zone), int32_t(zone.size()), pattern.data(),
                  length, &status),
        udat_close);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    std::vector<UChar> text(256);
    // A text longer than the 256 units sets an overflow error and so takes the ISO fallback.
    const int32_t written = udat_format(format.get(), UDate(date.toMSecsSinceEpoch()), text.data(),
                                        int32_t(text.size()), nullptr, &status);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    return QString(reinterpret_cast<const QChar*>(text.data()), written);
}

}  // namespace ovinta
