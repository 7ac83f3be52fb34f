/*
 * A recursive descent parser that computes while it reads. result() splits the text into
 * characters and calls sum(), which calls product(), which calls term(); a parenthesis leads from
 * term() back to sum(). They share the read position, and none from any level ends the whole
 * evaluation.
 */
#include "launcher/calculation.h"

#include "launcher/launch_item.h"

#include <QTextBoundaryFinder>

namespace ovinta {

namespace {

// A character is whitespace by its first code point ("\r\n" is one character).
bool isBlank(const QString& character) { return isWhiteSpace(character.toUcs4().value(0)); }

// A digit with a combining mark is one longer cluster and so not a number character.
bool isNumberCharacter(const QString& c) {
    if (c.size() != 1) return false;
    const QChar ch = c.front();
    return (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u',';
}

// Null, which is peek() at the end of the text, matches nothing, so callers need no check of their
// own.
bool is(const QString* c, std::initializer_list<char16_t> options) {
    if (!c || c->size() != 1) return false;
    for (char16_t o : options)
        if (c->front() == QChar(o)) return true;
    return false;
}

constexpr char16_t minusSign = u'\u2212';

}  // namespace

Calculation::Calculation(const QString& text) {
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (clusters.toNextBoundary() != -1) {
        const qsizetype end = clusters.position();
        characters.append(text.mid(start, end - start));
        start = end;
    }
}

std::optional<Decimal> Calculation::result(const QString& text) {
    // The limit also bounds the recursion, since each nested sign or parenthesis uses up a
    // character.
    if (text.isEmpty() || text.toUtf8().size() > maximumBytes) return std::nullopt;
    Calculation parser(text);
    const std::optional<Decimal> value = parser.sum();
    // Text left over, as in "2+3)", refuses the whole input; an overflow arrives here as not a
    // number.
    if (!value || parser.peek() || !parser.sawOperator || value->isNaN()) return std::nullopt;
    return value;
}

const QString* Calculation::peek() {
    while (position < characters.size() && isBlank(characters[position])) ++position;
    return position < characters.size() ? &characters[position] : nullptr;
}

// Groups from the left: "10-4-3" is (10-4)-3 = 3. Products are read whole first, so "2+3*4" is 14.
std::optional<Decimal> Calculation::sum() {
    auto value = product();
    if (!value) return std::nullopt;
    for (;;) {
        const QString* c = peek();
        if (!is(c, {u'+', u'-', minusSign})) return value;
        const bool add = c->front() == u'+';
        ++position;
        sawOperator = true;
        auto next = product();
        if (!next) return std::nullopt;
        value = add ? *value + *next : *value - *next;
    }
}

std::optional<Decimal> Calculation::product() {
    auto value = term();
    if (!value) return std::nullopt;
    for (;;) {
        const QString* c = peek();
        if (!is(c, {u'*', u'\u00D7', u'/', u'\u00F7'})) return value;
        const bool multiply = is(c, {u'*', u'\u00D7'});
        ++position;
        sawOperator = true;
        auto next = term();
        if (!next) return std::nullopt;
        if (!multiply && next->isZero()) return std::nullopt;
        value = multiply ? *value * *next : *value / *next;
    }
}

std::optional<Decimal> Calculation::term() {
    const QString* c = peek();
    if (!c) return std::nullopt;
    // A sign belongs to its operand, so "2*-3" and "--5" parse. It does not set sawOperator, which
    // leaves "-5" without a result.
    if (is(c, {u'+', u'-', minusSign})) {
        const bool negate = c->front() != u'+';
        ++position;
        auto value = term();
        if (!value) return std::nullopt;
        return negate ? -*value : *value;
    }
    if (is(c, {u'('})) {
        ++position;
        auto value = sum();
        if (!value || !is(peek(), {u')'})) return std::nullopt;
        ++position;
        return value;
    }
    QString number;
    bool separator = false, digit = false;
    // Reads without peek(), so a blank ends the number and "1 2" fails on the leftover 2. A comma
    // becomes a point: "1,5" is passed on as "1.5".
    while (position < characters.size() && isNumberCharacter(characters[position])) {
        const QChar ch = characters[position].front();
        if (ch == u'.' || ch == u',') {
            // A second separator: no operand, so no level above yields a value either.
            if (separator) return std::nullopt;
            separator = true;
            number += u'.';
        } else {
            digit = true;
            number += ch;
        }
        ++position;
    }
    // ".5" and "5." are numbers, a lone "." is not.
    if (!digit) return std::nullopt;
    return Decimal::parse(number);
}

}  // namespace ovinta
