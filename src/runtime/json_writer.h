#pragma once
// Writes the fields of one value as a JSON object; an absent optional is left out. A field that
// cannot be written (a number that is not finite) fails the whole value, and the caller stores
// nothing.
//
// A stored struct never calls it: json_coding.h writes its field list through it. A hand-written
// coder of an irregular value (an enumeration with payloads) writes with it directly:
//
//     void writeJson(JsonWriter& w, const Block& v) {
//         if (v.isWindows())
//             w.writeCase("windows");                  // {"windows":{}}
//         else
//             w.writeCase("module", *v.moduleKind());  // {"module":{"_0":"Musikk"}}
//     }
#include "runtime/json_context.h"
#include "runtime/json_reader.h"

#include <QAnyStringView>
#include <QJsonObject>
#include <QJsonValue>

#include <type_traits>
#include <utility>

namespace ovinta {

class JsonWriter {
public:
    explicit JsonWriter(JsonContext& context) : context_(&context) {}

    template <typename T>
    void write(QAnyStringView key, const T& value) {
        if (failed()) return;
        if constexpr (detail::IsOptional<T>::value) {
            if (value) write(key, *value);
        } else {
            QJsonValue json = JsonCoding<T>::encode(value, *context_);
            const QString name = key.toString();
            if (failed())
                context_->prefixKey(name);
            else
                object_.insert(name, json);
        }
    }

    // One case of an enumeration with payloads: {"case": {"_0": first, "_1": second, ...}}, and
    // {"case": {}} for a case without payloads.
    template <typename... Payloads>
    void writeCase(QAnyStringView caseKey, const Payloads&... payloads) {
        if (failed()) return;
        JsonWriter inner(*context_);
        int position = 0;
        (inner.write(QStringLiteral("_%1").arg(position++), payloads), ...);
        const QString name = caseKey.toString();
        if (failed())
            context_->prefixKey(name);
        else
            object_.insert(name, inner.object());
    }

    void fail(QString message) { context_->fail(std::move(message)); }
    bool failed() const { return context_->failed(); }
    const QJsonObject& object() const { return object_; }
    JsonContext& context() const { return *context_; }

private:
    QJsonObject object_;
    JsonContext* context_;
};

}  // namespace ovinta
