#pragma once
// Reads the fields of one JSON object into a value, strictly: a required field that is missing,
// null or of the wrong form fails the whole value; an optional one that is missing or null reads
// as none; keys nobody asks for are ignored.
//
// A stored struct never calls it: json_coding.h reads its field list through it. A hand-written
// coder of an irregular value (an enumeration with payloads) reads with it directly:
//
//     void readJson(JsonReader& r, Block& v) {
//         JsonCase c = r.enumCase({"windows", "module"});
//         if (c.index == 0) v = Block::windows();
//         if (c.index == 1) v = Block::module(c.payload.required<GalleryModule>("_0"));
//     }
#include "runtime/json_context.h"

#include <QAnyStringView>
#include <QJsonObject>
#include <QJsonValue>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

namespace ovinta {

namespace detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

class JsonReader;

// The case of an enumeration with payloads, as JsonReader::enumCase() found it.
struct JsonCase;

class JsonReader {
public:
    // `scope` names the object in failure paths (the case key of a payload object).
    JsonReader(QJsonObject object, JsonContext& context, QString scope = {})
        : object_(std::move(object)), context_(&context), scope_(std::move(scope)) {}

    template <typename T>
    T required(QAnyStringView key) {
        T value{};
        readRequired(key, value);
        return value;
    }

    template <typename T>
    std::optional<T> optional(QAnyStringView key) {
        std::optional<T> value;
        readOptional(key, value);
        return value;
    }

    // Reads into a field: optional when the field is a std::optional, required otherwise.
    template <typename T>
    void read(QAnyStringView key, T& field) {
        if constexpr (detail::IsOptional<T>::value)
            readOptional(key, field);
        else
            readRequired(key, field);
    }

    // Reads into a field that takes `absent` when the key is missing or null; a value that is
    // present is required to be readable.
    template <typename T, typename D>
    void read(QAnyStringView key, T& field, D&& absent) {
        if (failed()) return;
        if (contains(key))
            readRequired(key, field);
        else
            field = std::forward<D>(absent);
    }

    // Present and not null.
    bool contains(QAnyStringView key) const;

    // An enumeration with payloads is an object with exactly one key of `cases` (other keys are
    // ignored) whose value is an object of the payloads under "_0", "_1", ...; anything else fails.
    JsonCase enumCase(std::initializer_list<QAnyStringView> cases);

    // Fails the whole value for a reason of the caller's own (a rule the form cannot express).
    void fail(QString message) { context_->fail(std::move(message)); }
    bool failed() const { return context_->failed(); }
    const QJsonObject& object() const { return object_; }
    JsonContext& context() const { return *context_; }

private:
    template <typename T>
    void readRequired(QAnyStringView key, T& out);
    template <typename T>
    void readOptional(QAnyStringView key, std::optional<T>& out);
    void prefix(const QString& key) const;

    QJsonObject object_;
    JsonContext* context_;
    QString scope_;
};

struct JsonCase {
    int index = -1;       // position in the list given to enumCase(), -1 when unreadable
    JsonReader payload;   // the case's payload object
};

template <typename T>
void JsonReader::readRequired(QAnyStringView key, T& out) {
    if (failed()) return;
    const QString name = key.toString();
    const QJsonValue value = object_.value(name);
    if (value.isUndefined())
        context_->fail(QStringLiteral("required key is missing"));
    else if (value.isNull())
        context_->fail(QStringLiteral("required key is null"));
    else
        JsonCoding<std::remove_cv_t<T>>::decode(value, out, *context_);
    if (failed()) prefix(name);
}

template <typename T>
void JsonReader::readOptional(QAnyStringView key, std::optional<T>& out) {
    if (failed()) return;
    out.reset();
    const QString name = key.toString();
    const QJsonValue value = object_.value(name);
    if (value.isUndefined() || value.isNull()) return;
    T decoded{};
    if (JsonCoding<T>::decode(value, decoded, *context_))
        out = std::move(decoded);
    else
        prefix(name);
}

}  // namespace ovinta
