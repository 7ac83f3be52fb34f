#pragma once
// One JSON value under a user-defaults key, read strictly and written on every save. When the
// stored bytes could not be read, they are kept under key + ".unreadable" before the first save
// overwrites them, so one bad field never loses the user's whole value.
#include "platform/user_defaults.h"
#include "runtime/json_coding.h"

#include <QString>

#include <optional>

namespace ovinta {

template <JsonCodable T>
class StoredJson {
public:
    StoredJson(UserDefaults& defaults, QString key) : defaults_(&defaults), key_(std::move(key)) {}

    // The stored value; none when the key is missing or unreadable (which save() then remembers).
    std::optional<T> load() {
        unreadable_ = false;
        if (!defaults_->contains(key_)) return std::nullopt;
        std::optional<T> value;
        if (auto bytes = defaults_->data(key_)) value = decodeJson<T>(*bytes);
        unreadable_ = !value;
        return value;
    }

    // Stores the value; an encoding failure stores nothing.
    void save(const T& value) {
        auto bytes = encodeJson(value);
        if (!bytes) return;
        if (unreadable_) {
            defaults_->keepUnreadable(key_);
            unreadable_ = false;
        }
        defaults_->set(key_, std::move(*bytes));
    }

    bool unreadable() const { return unreadable_; }
    const QString& key() const { return key_; }

private:
    UserDefaults* defaults_;
    QString key_;
    bool unreadable_ = false;
};

}  // namespace ovinta
