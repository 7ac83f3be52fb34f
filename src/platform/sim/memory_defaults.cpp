/*
 * Stores defaults in a dictionary, counting and announcing every write.
 */
#include "platform/sim/memory_defaults.h"

namespace ovinta {

MemoryDefaults::MemoryDefaults(DefaultsDictionary initial, QObject* parent)
    : UserDefaults(parent), values_(std::move(initial)) {}

std::optional<DefaultsValue> MemoryDefaults::value(const QString& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryDefaults::set(const QString& key, DefaultsValue value) {
    values_.insert_or_assign(key, std::move(value));
    // Counted before the signal, so a listener already sees this write. Setting an equal value
    // counts and signals too.
    ++writes_;
    emit changed(key);
}

void MemoryDefaults::remove(const QString& key) {
    // A missing key is no error: the removal is still counted and announced.
    values_.erase(key);
    ++writes_;
    emit changed(key);
}

QStringList MemoryDefaults::keys() const {
    QStringList result;
    for (const auto& [key, value] : values_) result.append(key);
    return result;
}

}  // namespace ovinta
