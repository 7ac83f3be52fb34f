#pragma once
// One stored value of the user defaults or of a property list: a Boolean, a whole number, a
// floating-point number, a text, bytes, an array or a dictionary. The kinds never blur into each
// other: true is not 1, 1 is not 1.0, the text "true" is not a Boolean.
#include <QByteArray>
#include <QString>

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace ovinta {

class DefaultsValue;
using DefaultsArray = std::vector<DefaultsValue>;
using DefaultsDictionary = std::map<QString, DefaultsValue>;

class DefaultsValue {
public:
    enum class Type { boolean, integer, real, text, data, array, dictionary };

    DefaultsValue(bool value) : value_(value) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    DefaultsValue(I value) : value_(qint64(value)) {}
    DefaultsValue(double value) : value_(value) {}
    DefaultsValue(QString value) : value_(std::move(value)) {}
    DefaultsValue(const char* value) : value_(QString::fromUtf8(value)) {}
    DefaultsValue(const char16_t* value) : value_(QString::fromUtf16(value)) {}
    // Any other pointer would silently become a Boolean.
    template <typename T>
    DefaultsValue(T*) = delete;
    DefaultsValue(QByteArray value) : value_(std::move(value)) {}
    DefaultsValue(DefaultsArray value);
    DefaultsValue(DefaultsDictionary value);

    Type type() const { return Type(value_.index()); }

    // Each answers the value only when it is of that kind.
    std::optional<bool> boolean() const;
    std::optional<qint64> integer() const;
    std::optional<double> real() const;
    // A whole or floating-point number as a double (never a Boolean).
    std::optional<double> number() const;
    const QString* text() const;
    const QByteArray* data() const;
    const DefaultsArray* array() const;
    const DefaultsDictionary* dictionary() const;

    friend bool operator==(const DefaultsValue& a, const DefaultsValue& b);

private:
    // Arrays and dictionaries are shared and never changed after construction, so copies stay
    // cheap and still behave as values.
    std::variant<bool, qint64, double, QString, QByteArray, std::shared_ptr<const DefaultsArray>,
                 std::shared_ptr<const DefaultsDictionary>>
        value_;
};

}  // namespace ovinta
