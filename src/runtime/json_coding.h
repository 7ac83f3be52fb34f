#pragma once
// Strict JSON coding of stored values, in the form of the platform's standard JSON encoder and
// decoder with default settings:
// - a struct is an object keyed by its field names. It lists its fields once, in a static member
//   template that serves reading (Self is T) and writing (Self is const T); being a member, it
//   reaches private fields, and reading puts only decoded values there (never a non-finite one):
//
//       class Swatch {
//       public:
//           template <class Self, class V>
//           static void fields(Self& self, V&& visit) {
//               visit("red", self.red_);           // required: missing, null or wrong fails
//               visit("note", self.note_);         // std::optional: absent reads as none, and
//                                                  // none is left out
//               visit("scale", self.scale_, 1.0);  // 1 when absent or null; always written
//           }
//           // When present: checks, once every field is read, what no single field can tell;
//           // r.fail(...) makes the whole value unreadable.
//           void validate(JsonReader& r) const;
//           ...
//       };
//
// - a value that no field list expresses (an enumeration with payloads, an object keyed by its
//   case with "_0", "_1") brings readJson(JsonReader&, T&) and writeJson(JsonWriter&, const T&)
//   instead, found by argument-dependent lookup (json_reader.h, json_writer.h);
// - Booleans are true/false only; integers accept only whole numbers in their type's range;
//   doubles any finite number, and a number that is not finite cannot be written;
// - texts, UUIDs (upper-case hyphenated text; any case reads), addresses (absolute URL text),
//   data (Base64), text-stored enumerations (their Norwegian raw value, enum_text.h);
// - std::optional (null inside arrays, left out as a field), sequences and ordered sets as arrays,
//   maps keyed by text as objects, maps keyed by a text-stored enumeration as a flat array
//   [key, value, ...].
// Reading is all or nothing: the first failure makes the whole value unreadable.
//
//     std::optional<QByteArray> bytes = encodeJson(style);     // none: store nothing
//     std::optional<GalleryStyle> style = decodeJson<GalleryStyle>(bytes);
#include "runtime/enum_text.h"
#include "runtime/json_context.h"
#include "runtime/json_reader.h"
#include "runtime/json_writer.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace ovinta {

template <typename T>
concept JsonCodable = requires(const T& value, const QJsonValue& json, T& out, JsonContext& c) {
    { JsonCoding<T>::encode(value, c) } -> std::convertible_to<QJsonValue>;
    { JsonCoding<T>::decode(json, out, c) } -> std::same_as<bool>;
};

namespace detail {
// Stands in for the visitors when asking whether a type lists its fields.
struct JsonFieldProbe {
    template <typename F>
    void operator()(QAnyStringView, F&) const;
    template <typename F, typename D>
    void operator()(QAnyStringView, F&, D&&) const;
};
}  // namespace detail

// A struct that lists its fields once: static void fields(Self& self, V&& visit).
template <typename T>
concept JsonFieldList = std::is_class_v<T> && std::default_initializable<T> &&
                        requires(T& t, const T& ct, detail::JsonFieldProbe visit) {
                            T::fields(t, visit);
                            T::fields(ct, visit);
                        };

// An irregular value that brings its own readJson and writeJson.
template <typename T>
concept JsonHandWritten = std::is_class_v<T> && std::default_initializable<T> &&
                          requires(JsonReader& r, JsonWriter& w, T& t, const T& ct) {
                              readJson(r, t);
                              writeJson(w, ct);
                          };

// --- Single values (json_coding.cpp) ----------------------------------------------------------

template <>
struct JsonCoding<bool> {
    static QJsonValue encode(bool value, JsonContext&) { return value; }
    static bool decode(const QJsonValue& json, bool& out, JsonContext& c);
};

namespace detail {
// Whole numbers: true with the value, or false after recording why.
bool decodeWholeNumber(const QJsonValue& json, qint64& out, JsonContext& c);
bool decodeUnsignedWholeNumber(const QJsonValue& json, quint64& out, JsonContext& c);
bool decodeFiniteNumber(const QJsonValue& json, double& out, JsonContext& c);
bool checkFinite(double value, JsonContext& c);
void failRange(JsonContext& c);
}  // namespace detail

template <typename T>
    requires std::integral<T> && (!std::same_as<T, bool>)
struct JsonCoding<T> {
    static QJsonValue encode(T value, JsonContext&) {
        if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(qint64)) {
            return qint64(value);
        } else {
            // Beyond qint64 Qt's JSON keeps only a double.
            if (std::in_range<qint64>(value)) return qint64(value);
            return double(value);
        }
    }
    static bool decode(const QJsonValue& json, T& out, JsonContext& c) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(quint64)) {
            quint64 n = 0;
            if (!detail::decodeUnsignedWholeNumber(json, n, c)) return false;
            out = T(n);
            return true;
        } else {
            qint64 n = 0;
            if (!detail::decodeWholeNumber(json, n, c)) return false;
            if (!std::in_range<T>(n)) {
                detail::failRange(c);
                return false;
            }
            out = T(n);
            return true;
        }
    }
};

template <std::floating_point T>
struct JsonCoding<T> {
    static QJsonValue encode(T value, JsonContext& c) {
        if (!detail::checkFinite(double(value), c)) return {};
        return double(value);
    }
    static bool decode(const QJsonValue& json, T& out, JsonContext& c) {
        double d = 0;
        if (!detail::decodeFiniteNumber(json, d, c)) return false;
        if constexpr (!std::same_as<T, double>) {
            if (std::abs(d) > double(std::numeric_limits<T>::max())) {
                detail::failRange(c);
                return false;
            }
        }
        out = T(d);
        return true;
    }
};

template <>
struct JsonCoding<QString> {
    static QJsonValue encode(const QString& value, JsonContext&) { return value; }
    static bool decode(const QJsonValue& json, QString& out, JsonContext& c);
};

// Upper-case hyphenated text; reading takes either case but no braces.
template <>
struct JsonCoding<QUuid> {
    static QJsonValue encode(const QUuid& value, JsonContext&);
    static bool decode(const QJsonValue& json, QUuid& out, JsonContext& c);
};

// The absolute text of the address ("file:///Users/x/Docs"); reading refuses text that is no URL.
// An address read and written again unchanged keeps the text it was read from.
template <>
struct JsonCoding<QUrl> {
    static QJsonValue encode(const QUrl& value, JsonContext& c);
    static bool decode(const QJsonValue& json, QUrl& out, JsonContext& c);
};

// Base64 text with padding.
template <>
struct JsonCoding<QByteArray> {
    static QJsonValue encode(const QByteArray& value, JsonContext&);
    static bool decode(const QJsonValue& json, QByteArray& out, JsonContext& c);
};

namespace detail {
void failUnknownText(const QString& text, JsonContext& c);
void failType(const char* expected, JsonContext& c);
}  // namespace detail

template <TextEnum E>
struct JsonCoding<E> {
    static QJsonValue encode(E value, JsonContext& c) {
        QString text = rawValue(value);
        if (text.isEmpty()) c.fail(QStringLiteral("value outside its enumeration"));
        return text;
    }
    static bool decode(const QJsonValue& json, E& out, JsonContext& c) {
        if (!json.isString()) {
            detail::failType("a string", c);
            return false;
        }
        QString text = json.toString();
        auto value = fromRaw<E>(text);
        if (!value) {
            detail::failUnknownText(text, c);
            return false;
        }
        out = *value;
        return true;
    }
};

// An enumeration stored by its number: it declares its stored cases once, in order,
//     template <> struct EnumNumbers<LidEdge> { static constexpr LidEdge cases[] = {...}; };
// and a number that names none of them fails, as does writing a value outside them.
template <typename E>
struct EnumNumbers;

template <typename E>
concept NumberEnum = std::is_enum_v<E> && requires {
    { EnumNumbers<E>::cases[0] } -> std::convertible_to<E>;
};

template <NumberEnum E>
struct JsonCoding<E> {
    using Number = std::underlying_type_t<E>;
    static bool known(E value) {
        for (E c : EnumNumbers<E>::cases)
            if (c == value) return true;
        return false;
    }
    static QJsonValue encode(E value, JsonContext& c) {
        if (!known(value)) c.fail(QStringLiteral("value outside its enumeration"));
        return qint64(Number(value));
    }
    static bool decode(const QJsonValue& json, E& out, JsonContext& c) {
        Number raw = 0;
        if (!JsonCoding<Number>::decode(json, raw, c)) return false;
        if (!known(E(raw))) {
            c.fail(QStringLiteral("no case numbered %1").arg(qint64(raw)));
            return false;
        }
        out = E(raw);
        return true;
    }
};

// --- Composites -------------------------------------------------------------------------------

// Inside arrays and maps an absent value is null.
template <JsonCodable T>
struct JsonCoding<std::optional<T>> {
    static QJsonValue encode(const std::optional<T>& value, JsonContext& c) {
        return value ? JsonCoding<T>::encode(*value, c) : QJsonValue(QJsonValue::Null);
    }
    static bool decode(const QJsonValue& json, std::optional<T>& out, JsonContext& c) {
        out.reset();
        if (json.isNull()) return true;
        T value{};
        if (!JsonCoding<T>::decode(json, value, c)) return false;
        out = std::move(value);
        return true;
    }
};

template <typename S>
concept JsonSequence = requires(S& s, const S& cs, typename S::value_type v) {
    s.push_back(std::move(v));
    cs.begin();
    cs.end();
} && !std::same_as<S, QString> && !std::same_as<S, QByteArray> &&
                       JsonCodable<typename S::value_type>;

// Ordered sets (std::set) are arrays in their order too; duplicates read as one element.
template <typename S>
concept JsonOrderedSet = requires(S& s, typename S::value_type v) {
    s.insert(std::move(v));
    typename S::key_compare;
} && std::same_as<typename S::key_type, typename S::value_type> &&
                         JsonCodable<typename S::value_type>;

template <typename S>
    requires JsonSequence<S> || JsonOrderedSet<S>
struct JsonCoding<S> {
    using Element = typename S::value_type;
    static QJsonValue encode(const S& values, JsonContext& c) {
        QJsonArray array;
        qsizetype index = 0;
        for (const Element& value : values) {
            QJsonValue json = JsonCoding<Element>::encode(value, c);
            if (c.failed()) {
                c.prefixIndex(index);
                return {};
            }
            array.append(json);
            ++index;
        }
        return array;
    }
    static bool decode(const QJsonValue& json, S& out, JsonContext& c) {
        if (!json.isArray()) {
            detail::failType("an array", c);
            return false;
        }
        const QJsonArray array = json.toArray();
        S result;
        for (qsizetype i = 0; i < array.size(); ++i) {
            Element value{};
            if (!JsonCoding<Element>::decode(array.at(i), value, c)) {
                c.prefixIndex(i);
                return false;
            }
            if constexpr (JsonSequence<S>)
                result.push_back(std::move(value));
            else
                result.insert(std::move(value));
        }
        out = std::move(result);
        return true;
    }
};

namespace detail {
// Visits the (key, value) pairs of a std:: or a Qt map.
template <typename M, typename F>
void forEachPair(const M& map, F&& f) {
    if constexpr (requires { map.keyValueBegin(); }) {
        for (auto it = map.keyValueBegin(); it != map.keyValueEnd(); ++it) f(it->first, it->second);
    } else {
        for (const auto& [key, value] : map) f(key, value);
    }
}
}  // namespace detail

template <typename M>
concept JsonMap = requires(M& m, typename M::key_type k, typename M::mapped_type v) {
    m[k] = std::move(v);
} && !JsonSequence<M> && JsonCodable<typename M::mapped_type> &&
                  (std::same_as<typename M::key_type, QString> || TextEnum<typename M::key_type>);

template <JsonMap M>
struct JsonCoding<M> {
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;
    static constexpr bool byText = std::same_as<Key, QString>;

    static QJsonValue encode(const M& map, JsonContext& c) {
        QJsonObject object;
        QJsonArray pairs;
        qsizetype index = 0;
        detail::forEachPair(map, [&](const Key& key, const Value& value) {
            if (c.failed()) return;
            QJsonValue json = JsonCoding<Value>::encode(value, c);
            if constexpr (byText) {
                if (c.failed()) return c.prefixKey(key);
                object.insert(key, json);
            } else {
                QJsonValue keyJson = JsonCoding<Key>::encode(key, c);
                if (c.failed()) return c.prefixIndex(index);
                pairs.append(keyJson);
                pairs.append(json);
                index += 2;
            }
        });
        if constexpr (byText)
            return object;
        else
            return pairs;
    }

    static bool decode(const QJsonValue& json, M& out, JsonContext& c) {
        M result;
        if constexpr (byText) {
            if (!json.isObject()) {
                detail::failType("an object", c);
                return false;
            }
            const QJsonObject object = json.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                Value value{};
                if (!JsonCoding<Value>::decode(it.value(), value, c)) {
                    c.prefixKey(it.key());
                    return false;
                }
                result[it.key()] = std::move(value);
            }
        } else {
            if (!json.isArray()) {
                detail::failType("an array of keys and values", c);
                return false;
            }
            const QJsonArray array = json.toArray();
            if (array.size() % 2 != 0) {
                c.fail(QStringLiteral("a key without a value"));
                return false;
            }
            for (qsizetype i = 0; i < array.size(); i += 2) {
                Key key{};
                Value value{};
                if (!JsonCoding<Key>::decode(array.at(i), key, c)) {
                    c.prefixIndex(i);
                    return false;
                }
                if (!JsonCoding<Value>::decode(array.at(i + 1), value, c)) {
                    c.prefixIndex(i + 1);
                    return false;
                }
                result[key] = std::move(value);
            }
        }
        out = std::move(result);
        return true;
    }
};

namespace detail {
struct JsonFieldReader {
    JsonReader& reader;
    template <typename F>
    void operator()(QAnyStringView key, F& field) const {
        reader.read(key, field);
    }
    template <typename F, typename D>
    void operator()(QAnyStringView key, F& field, D&& absent) const {
        reader.read(key, field, std::forward<D>(absent));
    }
};

struct JsonFieldWriter {
    JsonWriter& writer;
    template <typename F>
    void operator()(QAnyStringView key, const F& field) const {
        writer.write(key, field);
    }
    template <typename F, typename D>
    void operator()(QAnyStringView key, const F& field, D&&) const {
        writer.write(key, field);
    }
};
}  // namespace detail

// A struct through its field list, or an irregular value through its own readJson and writeJson.
template <typename T>
    requires JsonFieldList<T> || JsonHandWritten<T>
struct JsonCoding<T> {
    static QJsonValue encode(const T& value, JsonContext& c) {
        JsonWriter writer(c);
        if constexpr (JsonFieldList<T>)
            T::fields(value, detail::JsonFieldWriter{writer});
        else
            writeJson(writer, value);
        return writer.object();
    }
    static bool decode(const QJsonValue& json, T& out, JsonContext& c) {
        if (!json.isObject()) {
            detail::failType("an object", c);
            return false;
        }
        JsonReader reader(json.toObject(), c);
        T value{};
        if constexpr (JsonFieldList<T>) {
            T::fields(value, detail::JsonFieldReader{reader});
            if constexpr (requires(const T& t) { t.validate(reader); }) {
                if (!c.failed()) value.validate(reader);
            }
        } else {
            readJson(reader, value);
        }
        if (c.failed()) return false;
        out = std::move(value);
        return true;
    }
};

// --- Whole values -----------------------------------------------------------------------------

namespace detail {
// Compact UTF-8 text of any JSON value, scalars included.
QByteArray serializeJson(const QJsonValue& value);
// Parses any JSON text, scalars included; none (with the parser's message) when malformed.
std::optional<QJsonValue> parseJson(const QByteArray& bytes, JsonError* error);
}  // namespace detail

template <JsonCodable T>
std::optional<QJsonValue> toJsonValue(const T& value, JsonError* error = nullptr) {
    JsonContext context;
    QJsonValue json = JsonCoding<T>::encode(value, context);
    if (context.failed()) {
        if (error) *error = context.error();
        return std::nullopt;
    }
    return json;
}

template <JsonCodable T>
std::optional<T> fromJsonValue(const QJsonValue& json, JsonError* error = nullptr) {
    JsonContext context;
    T value{};
    if (!JsonCoding<T>::decode(json, value, context)) {
        if (error) *error = context.error();
        return std::nullopt;
    }
    return value;
}

// The stored bytes (compact UTF-8 JSON) of a value, or none when it cannot be written.
template <JsonCodable T>
std::optional<QByteArray> encodeJson(const T& value, JsonError* error = nullptr) {
    auto json = toJsonValue(value, error);
    if (!json) return std::nullopt;
    return detail::serializeJson(*json);
}

// The value stored in `bytes`, or none when they are unreadable in any part.
template <JsonCodable T>
std::optional<T> decodeJson(const QByteArray& bytes, JsonError* error = nullptr) {
    auto json = detail::parseJson(bytes, error);
    if (!json) return std::nullopt;
    return fromJsonValue<T>(*json, error);
}

// Where unreadable stored bytes are kept before a change overwrites them: the same key with
// ".unreadable" appended ("gallery.style" -> "gallery.style.unreadable").
QString unreadableKey(QStringView key);

}  // namespace ovinta
