#pragma once
// Decimal floating point as the calculator needs it: a value m × 10^e with an unsigned mantissa
// of at most 38 digits, a sign and an exponent from −128 to 127. Every operation rounds its exact
// result half away from zero to 38 significant digits; a result too large for the exponent range
// is not a number, one too small to keep its digits becomes zero.
#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace ovinta {

class Decimal {
public:
    static constexpr int digits = 38;
    static constexpr int minExponent = -128;
    static constexpr int maxExponent = 127;

    Decimal() = default;
    Decimal(std::int64_t value);

    static Decimal notANumber();
    // Digits with at most one ".", at least one digit; none for anything else. Longer literals
    // round to 38 digits.
    static std::optional<Decimal> parse(QStringView text);

    bool isNaN() const { return nan_; }
    bool isZero() const { return !nan_ && mantissa_ == 0; }
    bool isNegative() const { return negative_ && !isZero(); }

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // A zero divisor gives not a number; callers that care test for it first.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // Equal values (not representations); not-a-number equals nothing.
    friend bool operator==(const Decimal& a, const Decimal& b);

    // In the locale: its decimal separator and minus sign, no grouping, no fraction digits for a
    // whole value and at most 12 otherwise (rounded half to even); zero is "0".
    QString formatted(const QLocale& locale = QLocale()) const;

private:
    using Mantissa = unsigned __int128;
    friend class DecimalBuilder;

    Mantissa mantissa_ = 0;
    int exponent_ = 0;
    bool negative_ = false;
    bool nan_ = false;
};

}  // namespace ovinta
