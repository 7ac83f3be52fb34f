/*
 * Turns numbers into text, typed text into numbers, and values into slider positions and back.
 * Typed text runs through parseFixed() and then adjusted(), which snaps to the step and holds the
 * result to the range. The slider's stops are computed on demand from range and step, so
 * positionCount(), positionValue() and position() must agree on the same first and last multiples.
 */
#include "settings/measure.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ovinta {

namespace {

// Past this many stops the slider spreads its positions evenly; adjusted() still snaps them.
constexpr double maxStops = 100000;

// Reads the whole text as one number, independent of locale. Words such as "inf" can pass here;
// commit() turns them away.
std::optional<double> parseFixed(QStringView text) {
    const QByteArray bytes = text.toUtf8();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // One sign only; from_chars would take a second minus.
    if (p == end || *p == '+' || *p == '-') return std::nullopt;
    double v = 0;
    std::from_chars_result r{};
    // from_chars takes hexadecimal digits without their prefix, so it is skipped by hand: "0x10"
    // gives 16. A bare "0x" goes the other way, stops at the x and is refused below.
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        if (*p == '+' || *p == '-') return std::nullopt;
        r = std::from_chars(p, end, v, std::chars_format::hex);
    } else {
        r = std::from_chars(p, end, v, std::chars_format::general);
    }
    // Leftover characters or a number out of double's range give none.
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace

bool Measure::stepUsable() const {
    return std::isfinite(step) && step > 0;
}

double Measure::multiple(double k) const {
    // k ÷ (1 ÷ step) when that is whole: 95 × 0.01 is 0.9500000000000001, 95 ÷ 100 is 0.95.
    const double inverse = 1 / step;
    if (std::isfinite(inverse) && inverse == std::round(inverse)) return k / inverse;
    return k * step;
}

std::optional<double> Measure::adjusted(double v) const {
    if (!std::isfinite(v)) return std::nullopt;
    double snapped = stepUsable() ? multiple(std::round(v / step)) : v;
    // The ends need not be multiples: with step 10 and upper end 98, 97 snaps to 100 and is held
    // to 98.
    if (snapped < lower) snapped = lower;
    if (snapped > upper) snapped = upper;
    return snapped;
}

std::optional<double> Measure::commit(QStringView text) const {
    QString dotted = text.toString();
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto parsed = parseFixed(dotted);
    if (!parsed || !std::isfinite(*parsed)) return std::nullopt;
    // With a percentage and step 0.01, "12,5" becomes 0.125, which snaps to 0.13.
    return adjusted(percentage ? *parsed / 100 : *parsed);
}

QString Measure::display() const {
    double shown = percentage ? value * 100 : value;
    if (!std::isfinite(shown)) return locale.toString(shown);
    QString s = locale.toString(shown, 'f', 2);
    const QString point = locale.decimalPoint();
    // Cuts trailing zeros, and the decimal point when nothing is left after it: 12.50 becomes 12.5
    // and 12.00 becomes 12.
    if (qsizetype at = s.lastIndexOf(point); at >= 0) {
        qsizetype cut = s.size();
        while (cut > at + point.size() && s[cut - 1] == locale.zeroDigit().front()) --cut;
        if (cut == at + point.size()) cut = at;
        s.truncate(cut);
    }
    // A tiny negative rounds to "-0".
    if (s == locale.negativeSign() + locale.zeroDigit()) s = locale.zeroDigit();
    return s;
}

QString Measure::unitText() const {
    return percentage ? QStringLiteral("%") : unit;
}

QString Measure::accessibilityValue() const {
    return display() + QLatin1Char(' ') + unitText();
}

double Measure::firstMultiple() const {
    // The small tolerance absorbs division error: 0.07 / 0.01 comes out just above 7, and a plain
    // ceil would skip to 8.
    return multiple(std::ceil(lower / step - 1e-9));
}

double Measure::lastMultiple() const {
    return multiple(std::floor(upper / step + 1e-9));
}

int Measure::positionCount() const {
    // An empty or reversed range has a single stop, the lower end; an unusable step leaves just
    // the two ends.
    if (!(upper > lower)) return 1;
    if (!stepUsable()) return 2;
    const double first = std::ceil(lower / step - 1e-9);
    const double last = std::floor(upper / step + 1e-9);
    double count = last >= first ? last - first + 1 : 0;
    if (count > maxStops) return int(maxStops);
    // An end that is no multiple adds a stop of its own. From 5 to 98 by 10 there are nine
    // multiples, 10 to 90, and both ends make eleven.
    if (count == 0 || firstMultiple() > lower) count += 1;
    if (count == 0 || lastMultiple() < upper) count += 1;
    return int(std::max(count, 2.0));
}

double Measure::positionValue(int index) const {
    const int count = positionCount();
    index = std::clamp(index, 0, count - 1);
    // These returns also cover an unusable step, which has at most two stops, so the divisions by
    // step below are not reached with one.
    if (count == 1 || index == 0) return lower;
    if (index == count - 1) return upper;
    const double first = std::ceil(lower / step - 1e-9);
    const double last = std::floor(upper / step + 1e-9);
    if (last - first + 1 > maxStops)
        return adjusted(lower + (upper - lower) * index / (count - 1)).value_or(lower);
    // Index 0 is the lower end; it is the first multiple itself when that lies on the end.
    const double offset = firstMultiple() > lower ? 1 : 0;
    // In the range 5 to 98 by 10, index 1 gives multiple 1 + 1 - 1, which is 10.
    return std::clamp(multiple(first + index - offset), lower, upper);
}

int Measure::position() const {
    const int count = positionCount();
    int best = 0;
    double distance = std::numeric_limits<double>::infinity();
    // Stops are in order: a binary search finds the neighbours of the value.
    int lo = 0;
    int hi = count - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (positionValue(mid) <= value)
            lo = mid;
        else
            hi = mid;
    }
    // On a tie the lower stop wins, since only a strictly smaller distance replaces it.
    for (int i : {lo, hi}) {
        const double d = std::abs(positionValue(i) - value);
        if (d < distance) {
            distance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace ovinta
