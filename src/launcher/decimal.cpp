/*
 * Decimal arithmetic on a sign, an integer mantissa below 10^38 and a power of ten. The operators
 * work on Big integers, where intermediate results cannot overflow, and pass the outcome to
 * DecimalBuilder::finish(), which fits it into a Decimal again. Not a number passes through every
 * operator. formatted() does its own, coarser rounding for display.
 */
#include "launcher/decimal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ovinta {

namespace {

using U128 = unsigned __int128;

// n may be at most 38; 10^39 no longer fits 128 bits.
constexpr U128 pow10(int n) {
    U128 v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}
constexpr U128 mantissaLimit = pow10(Decimal::digits);  // 10^38 < 2^127

// An unsigned integer of any size, for the exact intermediate results; little-endian limbs.
struct Big {
    // The last limb is never 0 and zero has no limbs at all; isZero() and compare() rely on this,
    // so operations that can leave zeros on top call trim().
    std::vector<std::uint32_t> limbs;

    static Big of(U128 v) {
        Big b;
        while (v) {
            b.limbs.push_back(std::uint32_t(v));
            v >>= 32;
        }
        return b;
    }
    bool isZero() const { return limbs.empty(); }
    void trim() {
        while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    }
    // The factor must not be 0, which would leave zero limbs behind. A limb times the factor plus
    // the carry always fits 64 bits.
    void mulSmall(std::uint32_t f) {
        std::uint64_t carry = 0;
        for (auto& l : limbs) {
            const std::uint64_t v = std::uint64_t(l) * f + carry;
            l = std::uint32_t(v);
            carry = v >> 32;
        }
        if (carry) limbs.push_back(std::uint32_t(carry));
    }
    // Multiplies by 10^n in steps of 10^9, the largest power of ten in 32 bits: n = 20 takes 9, 9
    // and 2.
    void shiftDecimal(int n) {
        for (; n >= 9; n -= 9) mulSmall(1000000000u);
        if (n > 0) mulSmall(std::uint32_t(pow10(n)));
    }
    // Divides in place and returns the remainder. The rest stays below d, so each partial quotient
    // fits one limb.
    std::uint32_t divSmall(std::uint32_t d) {
        std::uint64_t rest = 0;
        for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
            const std::uint64_t v = (rest << 32) | *it;
            *it = std::uint32_t(v / d);
            rest = v % d;
        }
        trim();
        return std::uint32_t(rest);
    }
    static int compare(const Big& a, const Big& b) {
        // More limbs means a larger number only because both are trimmed.
        if (a.limbs.size() != b.limbs.size()) return a.limbs.size() < b.limbs.size() ? -1 : 1;
        for (size_t i = a.limbs.size(); i-- > 0;)
            if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
        return 0;
    }
    static Big add(const Big& a, const Big& b) {
        Big r;
        std::uint64_t carry = 0;
        for (size_t i = 0; i < std::max(a.limbs.size(), b.limbs.size()); ++i) {
            const std::uint64_t v = carry + (i < a.limbs.size() ? a.limbs[i] : 0) + (i < b.limbs.size() ? b.limbs[i] : 0);
            r.limbs.push_back(std::uint32_t(v));
            carry = v >> 32;
        }
        if (carry) r.limbs.push_back(std::uint32_t(carry));
        return r;
    }
    // a − b with a ≥ b.
    static Big subtract(const Big& a, const Big& b) {
        Big r;
        std::int64_t borrow = 0;
        for (size_t i = 0; i < a.limbs.size(); ++i) {
            std::int64_t v = std::int64_t(a.limbs[i]) - borrow - (i < b.limbs.size() ? std::int64_t(b.limbs[i]) : 0);
            borrow = v < 0;
            if (v < 0) v += std::int64_t(1) << 32;
            r.limbs.push_back(std::uint32_t(v));
        }
        r.trim();
        return r;
    }
    static Big multiply(const Big& a, const Big& b) {
        Big r;
        r.limbs.assign(a.limbs.size() + b.limbs.size(), 0);
        for (size_t i = 0; i < a.limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (size_t j = 0; j < b.limbs.size(); ++j) {
                // Cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
                const std::uint64_t v = std::uint64_t(a.limbs[i]) * b.limbs[j] + r.limbs[i + j] + carry;
                r.limbs[i + j] = std::uint32_t(v);
                carry = v >> 32;
            }
            // No earlier row has reached this limb, so it is still 0 and the addition cannot
            // carry.
            r.limbs[i + b.limbs.size()] += std::uint32_t(carry);
        }
        r.trim();
        return r;
    }
    // The quotient, bit by bit: the divisor is below 2^127, so the running rest fits 128 bits.
    static Big divide(const Big& a, U128 d) {
        Big q;
        q.limbs.assign(a.limbs.size(), 0);
        U128 rest = 0;
        for (size_t i = a.limbs.size(); i-- > 0;)
            for (int bit = 31; bit >= 0; --bit) {
                rest = (rest << 1) | ((a.limbs[i] >> bit) & 1u);
                if (rest >= d) {
                    rest -= d;
                    q.limbs[i] |= 1u << bit;
                }
            }
        q.trim();
        return q;
    }
    // Most significant digit first; "" for zero.
    std::string decimalDigits() const {
        Big copy = *this;
        std::string out;
        // Takes nine digits at a time, lowest first, then strips the padding of the top chunk. For
        // 1000000007 the chunks are 7 and 1, written "700000000" and "100000000"; without the last
        // eight zeros and reversed, that is the number again.
        while (!copy.isZero()) {
            std::uint32_t chunk = copy.divSmall(1000000000u);
            for (int i = 0; i < 9; ++i) {
                out.push_back(char('0' + chunk % 10));
                chunk /= 10;
            }
        }
        while (!out.empty() && out.back() == '0') out.pop_back();
        std::reverse(out.begin(), out.end());
        return out;
    }
};

std::string digitsOf(U128 v) {
    if (v == 0) return "0";
    std::string s;
    while (v) {
        s.push_back(char('0' + int(v % 10)));
        v /= 10;
    }
    std::reverse(s.begin(), s.end());
    return s;
}

// Zero has no digits here; division handles a zero operand before it counts.
int digitCount(U128 v) {
    int n = 0;
    for (; v; v /= 10) ++n;
    return n;
}

}  // namespace

// Rounds an exact result to the type's precision and range.
class DecimalBuilder {
public:
    // The exponent belongs to the last of the given digits. Leading zeros are allowed, since
    // parse() passes on what was typed.
    static Decimal finish(const std::string& exactDigits, int exponent, bool negative) {
        size_t start = exactDigits.find_first_not_of('0');
        if (start == std::string::npos) return {};
        std::string_view digits(exactDigits);
        digits.remove_prefix(start);
        U128 m = 0;
        const size_t kept = std::min<size_t>(digits.size(), Decimal::digits);
        for (size_t i = 0; i < kept; ++i) m = m * 10 + U128(digits[i] - '0');
        // Each digit left off raises the exponent by one.
        long long e = exponent + (long long)(digits.size() - kept);
        // Half away from zero: only the first dropped digit decides.
        if (digits.size() > kept && digits[kept] >= '5' && ++m == mantissaLimit) {
            // Only 38 nines rounded up get here: 10^38 becomes 10^37 with the exponent one higher.
            m /= 10;
            ++e;
        }
        // Trades spare mantissa digits for a smaller exponent without changing the value: 5 at two
        // above the maximum becomes 500 at the maximum. The bound on m keeps the product below the
        // limit.
        while (e > Decimal::maxExponent && m < mantissaLimit / 10) {
            m *= 10;
            --e;
        }
        if (e > Decimal::maxExponent) return Decimal::notANumber();
        // Only zeros are dropped here, so the value stays exact; if that does not reach the
        // minimum exponent, the result is zero.
        while (e < Decimal::minExponent && m % 10 == 0) {
            m /= 10;
            ++e;
        }
        if (e < Decimal::minExponent) return {};
        Decimal d;
        d.mantissa_ = m;
        d.exponent_ = int(e);
        d.negative_ = negative;
        return d;
    }
    static Decimal finish(const Big& exact, int exponent, bool negative) {
        return finish(exact.decimalDigits(), exponent, negative);
    }
    static Big mantissa(const Decimal& d) { return Big::of(d.mantissa_); }
    static int exponent(const Decimal& d) { return d.exponent_; }
    static bool negative(const Decimal& d) { return d.negative_; }
    static U128 rawMantissa(const Decimal& d) { return d.mantissa_; }

    // Brings both operands to the smaller exponent, so 1.5 + 0.25 is 150 + 25 = 175 with exponent
    // -2. Subtraction is addition with the sign of b turned round.
    static Decimal sum(const Decimal& a, const Decimal& b, bool subtract) {
        if (a.isNaN() || b.isNaN()) return Decimal::notANumber();
        const bool bNegative = b.negative_ != subtract;
        const int e = std::min(a.exponent_, b.exponent_);
        Big x = mantissa(a), y = mantissa(b);
        x.shiftDecimal(a.exponent_ - e);
        y.shiftDecimal(b.exponent_ - e);
        if (a.negative_ == bNegative) return finish(Big::add(x, y), e, a.negative_);
        const int order = Big::compare(x, y);
        if (order == 0) return {};
        // The smaller magnitude is taken from the larger, whose sign wins: 2 - 5 gives 5 - 2 = 3,
        // negative.
        return order > 0 ? finish(Big::subtract(x, y), e, a.negative_) : finish(Big::subtract(y, x), e, bNegative);
    }
};

// Adding 1 before the negation keeps the smallest int64 in range, as its magnitude does not fit
// the type.
Decimal::Decimal(std::int64_t value)
    : mantissa_(value < 0 ? U128(-(value + 1)) + 1 : U128(value)), negative_(value < 0) {}

Decimal Decimal::notANumber() {
    Decimal d;
    d.nan_ = true;
    return d;
}

// Accepts digits and at most one point, no sign: "12.34" becomes the digits 1234 with exponent -2.
// Digits beyond the precision are rounded by finish().
std::optional<Decimal> Decimal::parse(QStringView text) {
    std::string digits;
    int fraction = 0;
    bool separator = false;
    for (QChar c : text) {
        if (c == u'.') {
            if (separator) return std::nullopt;
            separator = true;
        } else if (c >= u'0' && c <= u'9') {
            digits.push_back(char(c.unicode()));
            if (separator) ++fraction;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty()) return std::nullopt;
    return DecimalBuilder::finish(digits, -fraction, false);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    if (!nan_) d.negative_ = !negative_;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalBuilder::sum(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalBuilder::sum(a, b, true); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    if (a.isNaN() || b.isNaN()) return Decimal::notANumber();
    // The product is kept exact, up to 76 digits, and rounded just once.
    const Big product = Big::multiply(DecimalBuilder::mantissa(a), DecimalBuilder::mantissa(b));
    return DecimalBuilder::finish(product, a.exponent_ + b.exponent_, a.negative_ != b.negative_);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (a.isNaN() || b.isNaN() || b.isZero()) return Decimal::notANumber();
    if (a.isZero()) return {};
    // Scaled so that the quotient has at least 39 digits: the first dropped one is then exact.
    const int shift = Decimal::digits + 1 + digitCount(b.mantissa_) - digitCount(a.mantissa_);
    Big dividend = DecimalBuilder::mantissa(a);
    dividend.shiftDecimal(shift);
    const Big quotient = Big::divide(dividend, b.mantissa_);
    return DecimalBuilder::finish(quotient, a.exponent_ - b.exponent_ - shift, a.negative_ != b.negative_);
}

// Compares by value, so 10 with exponent -1 equals 1. Not a number equals nothing, itself
// included.
bool operator==(const Decimal& a, const Decimal& b) {
    if (a.isNaN() || b.isNaN()) return false;
    return (a - b).isZero();
}

// Shows at most 12 decimal places, without group separators; the locale supplies only the minus
// sign and the decimal point.
QString Decimal::formatted(const QLocale& locale) const {
    if (nan_) return QStringLiteral("NaN");
    constexpr int places = 12;
    U128 m = mantissa_;
    int e = exponent_;
    if (e < -places) {
        const int dropped = -places - e;
        // The limit also keeps pow10() within 128 bits.
        if (dropped > digits) {
            m = 0;  // below half a unit of the last place shown
        } else {
            const U128 unit = pow10(dropped);
            const U128 rest = m % unit, half = unit / 2;
            m /= unit;
            // Half goes to the even neighbour, unlike in finish(): with one digit dropped, 25
            // becomes 2 and 35 becomes 4.
            if (rest > half || (rest == half && (m & 1))) ++m;
        }
        e = -places;
    }
    // Tested before the sign is written, so a negated zero or a tiny negative value shows no
    // minus.
    if (m == 0) return QStringLiteral("0");
    std::string whole, fraction;
    std::string all = digitsOf(m);
    if (e >= 0) {
        whole = all + std::string(size_t(e), '0');
    } else {
        const size_t f = size_t(-e);
        // Pads so that at least one digit stands before the point: 5 with exponent -3 becomes
        // "0005", split into "0" and "005".
        if (all.size() <= f) all.insert(0, f - all.size() + 1, '0');
        whole = all.substr(0, all.size() - f);
        fraction = all.substr(all.size() - f);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    QString out = negative_ ? locale.negativeSign() : QString();
    out += QString::fromLatin1(whole);
    if (!fraction.empty()) out += locale.decimalPoint() + QString::fromLatin1(fraction);
    return out;
}

}  // namespace ovinta
