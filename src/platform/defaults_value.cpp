/*
 * Reads a stored value back by kind and compares two values. Each reader asks the variant for
 * exactly one alternative and answers none or null for another kind; only number() accepts two.
 * Arrays and dictionaries sit behind shared pointers, which the readers look through and equality
 * compares by content.
 */
#include "platform/defaults_value.h"

namespace ovinta {

DefaultsValue::DefaultsValue(DefaultsArray value)
    : value_(std::make_shared<const DefaultsArray>(std::move(value))) {}

DefaultsValue::DefaultsValue(DefaultsDictionary value)
    : value_(std::make_shared<const DefaultsDictionary>(std::move(value))) {}

std::optional<bool> DefaultsValue::boolean() const {
    if (auto v = std::get_if<bool>(&value_)) return *v;
    return std::nullopt;
}

std::optional<qint64> DefaultsValue::integer() const {
    if (auto v = std::get_if<qint64>(&value_)) return *v;
    return std::nullopt;
}

std::optional<double> DefaultsValue::real() const {
    if (auto v = std::get_if<double>(&value_)) return *v;
    return std::nullopt;
}

// The whole number 3 answers 3.0; beyond 2^53 the double may be rounded.
std::optional<double> DefaultsValue::number() const {
    if (auto v = std::get_if<qint64>(&value_)) return double(*v);
    return real();
}

const QString* DefaultsValue::text() const { return std::get_if<QString>(&value_); }

const QByteArray* DefaultsValue::data() const { return std::get_if<QByteArray>(&value_); }

// The pointer is borrowed: it holds only while this value, or a copy sharing the array, keeps it
// alive.
const DefaultsArray* DefaultsValue::array() const {
    auto v = std::get_if<std::shared_ptr<const DefaultsArray>>(&value_);
    return v ? v->get() : nullptr;
}

const DefaultsDictionary* DefaultsValue::dictionary() const {
    auto v = std::get_if<std::shared_ptr<const DefaultsDictionary>>(&value_);
    return v ? v->get() : nullptr;
}

bool operator==(const DefaultsValue& a, const DefaultsValue& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    // Comparing the variants here would compare the shared pointers, so equal arrays built
    // separately would differ.
    case DefaultsValue::Type::array: return *a.array() == *b.array();
    case DefaultsValue::Type::dictionary: return *a.dictionary() == *b.dictionary();
    case DefaultsValue::Type::real: {
        // NaN is stored and read back like any number, so it equals itself here.
        double x = *a.real(), y = *b.real();
        return x == y || (x != x && y != y);
    }
    default: return a.value_ == b.value_;
    }
}

}  // namespace ovinta
