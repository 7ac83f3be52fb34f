#pragma once
// Localised texts. The Norwegian text is the key and the fallback: without a translation in the
// installed strings table (strings_table.h) a text shows as written.
//
// A text with a number has "%lld" in its key where the number goes, a text with a text argument
// "%@"; translations may use the same placeholders or positional ones ("%1$lld", "%2$@").
#include "runtime/enum_text.h"

#include <QString>

#include <concepts>
#include <initializer_list>
#include <variant>

namespace ovinta {

// One argument of a localised format: a whole number or a text.
class FormatArgument {
public:
    template <std::integral I>
    FormatArgument(I number) : value_(qint64(number)) {}
    FormatArgument(QString text) : value_(std::move(text)) {}
    FormatArgument(const char* text) : value_(QString::fromUtf8(text)) {}

    const std::variant<qint64, QString>& value() const { return value_; }

private:
    std::variant<qint64, QString> value_;
};

// Puts the arguments into a printf-style format: "%lld" (and "%ld", "%d", "%i", "%llu", "%lu",
// "%u") take a number, "%@" a text, "%n$..." names the argument, "%%" is a percent sign. A
// placeholder without a fitting argument stays as written.
QString formatLocalized(const QString& format, std::initializer_list<FormatArgument> arguments);

// The translation of `key`, or `key` itself.
QString L(const QString& key);
// A key written as a UTF-8 literal.
inline QString L(const char* key) { return L(QString::fromUtf8(key)); }
QString L(const QString& key, std::initializer_list<FormatArgument> arguments);
inline QString L(const QString& key, qint64 number) { return L(key, {FormatArgument(number)}); }
inline QString L(const QString& key, const QString& text) { return L(key, {FormatArgument(text)}); }

// The display text of a stored enumeration: its raw value, localised. Looked up on every call.
template <TextEnum E>
QString displayTitle(E value) {
    return L(rawValue(value));
}

}  // namespace ovinta
