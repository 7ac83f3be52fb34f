#pragma once
// The launcher's calculator: decides whether a search text is an arithmetic expression and
// computes it in decimal (sums, products, signs, parentheses; "," and "." both decimal
// separators). A lone number is no calculation; an infix operator must appear somewhere.
#include "launcher/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ovinta {

class Calculation {
public:
    // Longer inputs (UTF-8 bytes) are not evaluated.
    static constexpr int maximumBytes = 160;

    // The value, or none when the text is not an expression or cannot be evaluated (division by
    // zero, overflow).
    static std::optional<Decimal> result(const QString& text);

private:
    explicit Calculation(const QString& text);

    std::optional<Decimal> sum();
    std::optional<Decimal> product();
    std::optional<Decimal> term();
    // Skips whitespace; the character at `position`, or none at the end.
    const QString* peek();

    QStringList characters;  // extended grapheme clusters
    int position = 0;
    bool sawOperator = false;
};

}  // namespace ovinta
