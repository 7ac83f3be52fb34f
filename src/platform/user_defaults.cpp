/*
 * Typed reading on top of value(), which looks up one key. The forms without a fallback answer
 * nothing both for a missing key and for a value that does not give the wanted type. The forms
 * with a fallback call them and replace either case.
 */
#include "platform/user_defaults.h"

namespace ovinta {

std::optional<bool> UserDefaults::boolean(const QString& key) const {
    auto v = value(key);
    return v ? v->boolean() : std::nullopt;
}

std::optional<qint64> UserDefaults::integer(const QString& key) const {
    auto v = value(key);
    return v ? v->integer() : std::nullopt;
}

std::optional<double> UserDefaults::number(const QString& key) const {
    auto v = value(key);
    return v ? v->number() : std::nullopt;
}

std::optional<QString> UserDefaults::text(const QString& key) const {
    auto v = value(key);
    // The text is copied out while the value it was read from is still in scope; the other
    // pointer-based getters do the same.
    if (auto t = v ? v->text() : nullptr) return *t;
    return std::nullopt;
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const {
    auto v = value(key);
    if (auto d = v ? v->data() : nullptr) return *d;
    return std::nullopt;
}

std::optional<DefaultsArray> UserDefaults::array(const QString& key) const {
    auto v = value(key);
    if (auto a = v ? v->array() : nullptr) return *a;
    return std::nullopt;
}

std::optional<DefaultsDictionary> UserDefaults::dictionary(const QString& key) const {
    auto v = value(key);
    if (auto d = v ? v->dictionary() : nullptr) return *d;
    return std::nullopt;
}

// A stored false is returned as false; the fallback only stands in for no result.
bool UserDefaults::boolean(const QString& key, bool fallback) const {
    return boolean(key).value_or(fallback);
}

qint64 UserDefaults::integer(const QString& key, qint64 fallback) const {
    return integer(key).value_or(fallback);
}

double UserDefaults::number(const QString& key, double fallback) const {
    return number(key).value_or(fallback);
}

QString UserDefaults::text(const QString& key, const QString& fallback) const {
    return text(key).value_or(fallback);
}

QByteArray UserDefaults::data(const QString& key, const QByteArray& fallback) const {
    return data(key).value_or(fallback);
}

// Copies the raw value of "name" to "name.unreadable" and leaves the original key alone. A missing
// key writes nothing.
void UserDefaults::keepUnreadable(const QString& key) {
    if (auto v = value(key)) set(key + QStringLiteral(".unreadable"), std::move(*v));
}

}  // namespace ovinta
