/*
 * Checks which texts count as a calculation and how the answer is written. Each text goes through
 * Calculation::result, which gives a Decimal or nothing, and the Decimal is then formatted for a
 * locale; shown() joins the two steps and writes "-" for no value. Separate tests cover the length
 * limit, the locale's signs and the precision and range of Decimal itself. A table of expressions
 * with known answers, read from a file, closes the set.
 */
#include "launcher/calculation.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// Inline, so the same definition can stand in several test files linked into one program.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta {
namespace {

// Writes a decimal comma and U+2212 as the minus sign, which the expected texts rely on.
const QLocale bokmal(QLocale::NorwegianBokmal, QLocale::Norway);

// The shown text, or "-" for no value.
QString shown(const QString& text, const QLocale& locale = bokmal) {
    auto value = Calculation::result(text);
    return value ? value->formatted(locale) : QStringLiteral("-");
}

// A value needs at least one operator between two operands, so "(2+3)" counts but "5", "(5)" and
// "--5" do not. Input takes comma or point as the decimal mark whatever the locale, which is why
// "1,000.5" has two marks and is refused. Letters, digits of other scripts and combining accents
// are refused too, while tabs, line breaks and wide or no-break spaces are skipped. A tiny
// negative that rounds to zero loses its sign.
TEST(CalculationTest, Cases) {
    struct Case {
        QString text;
        const char* shown;
    } cases[] = {
        {QStringLiteral("(24 + 6) × 3"), "90"},
        {QStringLiteral("1/3"), "0,333333333333"},
        {QStringLiteral("2/3"), "0,666666666667"},
        {QStringLiteral("1,5 + 1"), "2,5"},
        {QStringLiteral("1.5 + 1"), "2,5"},
        {QStringLiteral("2 * -3"), "\u22126"},
        {QStringLiteral("2 - 5"), "\u22123"},
        {QStringLiteral("8 - 3 - 2"), "3"},
        {QStringLiteral("8 / 4 / 2"), "1"},
        {QStringLiteral("2 + 3 * 4"), "14"},
        {QStringLiteral("--3 + 1"), "4"},
        {QStringLiteral("(2+3)"), "5"},
        {QStringLiteral("2 \u2212 1"), "1"},
        {QStringLiteral("6 ÷ 3 - 1"), "1"},
        {QStringLiteral("2 × 3 - 5"), "1"},
        {QStringLiteral("12. + 1"), "13"},
        {QStringLiteral(",5 + 1"), "1,5"},
        {QStringLiteral("0.1 + 0.2"), "0,3"},
        {QStringLiteral("-1 + 1"), "0"},
        {QStringLiteral("-0.0000000000001 * 1"), "0"},
        {QStringLiteral("\r\n1\t+\u20032\u00A0"), "3"},
        {QStringLiteral("10 / 0"), "-"},
        {QStringLiteral("10 / (5 - 5)"), "-"},
        {QStringLiteral("5"), "-"},
        {QStringLiteral("-5"), "-"},
        {QStringLiteral("(5)"), "-"},
        {QStringLiteral("--5"), "-"},
        {QStringLiteral("2 +"), "-"},
        {QStringLiteral("(1+2"), "-"},
        {QStringLiteral("1e5 + 1"), "-"},
        {QStringLiteral("3 % 2"), "-"},
        {QStringLiteral("2 x 3"), "-"},
        {QStringLiteral("2 3"), "-"},
        {QStringLiteral("2x3"), "-"},
        {QStringLiteral("1.5.2 + 1"), "-"},
        {QStringLiteral("1,000.5 + 2"), "-"},
        {QStringLiteral(". + 1"), "-"},
        {QStringLiteral("\u0661 + \u0662"), "-"},
        {QStringLiteral("5\u0301 + 1"), "-"},
        {QStringLiteral(""), "-"},
        {QStringLiteral("   "), "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.text), QString::fromUtf8(c.shown)) << c.text.toStdString();
}

TEST(CalculationTest, LengthLimitCountsUtf8Bytes) {
    // "1+1" padded with blanks to 160 bytes, then one more.
    QString text = QStringLiteral("1+1") + QString(157, u' ');
    ASSERT_EQ(text.toUtf8().size(), 160);
    EXPECT_EQ(shown(text), QStringLiteral("2"));
    EXPECT_EQ(shown(text + u' '), QStringLiteral("-"));
    // × is two bytes: 79 of them with their operands make 160 bytes.
    QString products = QStringLiteral("1");
    while (products.toUtf8().size() + 3 <= 160) products += QStringLiteral("×1");
    // Each round adds three bytes, so 53 rounds reach 1 + 53 × 3 = 160 and the padding is empty.
    // Counted in characters the text is just 107 long.
    EXPECT_EQ(shown(products + QString(160 - products.toUtf8().size(), u' ')), QStringLiteral("1"));
}

TEST(CalculationTest, PresentationFollowsLocale) {
    EXPECT_EQ(shown(QStringLiteral("2 * -1.25"), QLocale::c()), QStringLiteral("-2.5"));
    EXPECT_EQ(shown(QStringLiteral("1000 * 1000"), QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("1000000"));
    // No thousands separators in either locale; the minus sign is the locale's own.
    EXPECT_EQ(shown(QStringLiteral("1000 * -1000")), QStringLiteral("\u22121000000"));
    // Half to even at the twelfth place.
    EXPECT_EQ(shown(QStringLiteral("0.0000000000025 + 0")), QStringLiteral("0,000000000002"));
    // 3.5 units of the twelfth place go up to 4, while 2.5 above goes down to 2. Rounding half
    // away from zero would give 3 there, so the pair tells the two rules apart. Adding 0 makes the
    // number a calculation.
    EXPECT_EQ(shown(QStringLiteral("0.0000000000035 + 0")), QStringLiteral("0,000000000004"));
}

TEST(DecimalTest, PrecisionAndRange) {
    // Dereferenced unchecked, so the text must be a valid number.
    auto parse = [](const char* text) { return *Decimal::parse(QString::fromLatin1(text)); };
    // 38 digits, the 39th rounded half away from zero.
    EXPECT_EQ(parse("123456789012345678901234567890123456785"), parse("123456789012345678901234567890123456790"));
    // 5/9 never ends, so its last kept digit is rounded up to 6; the sign does not change the
    // rounding.
    EXPECT_EQ(-parse("5") / parse("9"), -parse("0.55555555555555555555555555555555555556"));
    const Decimal huge = parse("9999999999999999999999999999999999999") * Decimal(1);
    Decimal big = parse("1");
    for (int i = 0; i < 16; ++i) big = big * parse("10000000000");
    EXPECT_FALSE(big.isNaN());  // 10^160
    EXPECT_FALSE((big * parse("10000")).isNaN());  // 10^164: 38 digits at the largest exponent
    // 10^165 is past the range and becomes NaN, not a clamped value. Too small a result becomes
    // zero instead, as the tiny products below show.
    EXPECT_TRUE((big * parse("100000")).isNaN());
    Decimal tiny = parse("1");
    for (int i = 0; i < 12; ++i) tiny = tiny / parse("10000000000");
    EXPECT_FALSE((tiny * parse("0.00000001")).isZero());  // 10^-128
    EXPECT_TRUE((tiny * parse("0.000000001")).isZero());          // below the range: zero
    EXPECT_TRUE((huge / Decimal(0)).isNaN());
    EXPECT_EQ(Decimal(-7).formatted(QLocale::c()), QStringLiteral("-7"));
}

TEST(CalculationTest, MatchesDecimalOracle) {
    // The source directory is compiled in, so the test does not depend on where it is run from.
    // Each line holds an expression, a tab and the expected text.
    QFile file(QStringLiteral(OVINTA_SOURCE_DIR "/tests/launcher/calculation_oracle.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int lines = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // A final line break leaves an empty last piece.
        if (line.isEmpty()) continue;
        const QList<QByteArray> parts = line.split('\t');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        EXPECT_EQ(shown(QString::fromUtf8(parts[0])), QString::fromUtf8(parts[1])) << parts[0].toStdString();
        ++lines;
    }
    // Without this an emptied or cut file would pass with few or no checks.
    EXPECT_GE(lines, 300);
}

}  // namespace
}  // namespace ovinta
