#pragma once
// User defaults held in memory, for tests and the simulated Mac. Counts every set and remove so a
// test can tell that a constructor wrote nothing or that an assignment wrote once.
#include "platform/user_defaults.h"

namespace ovinta {

class MemoryDefaults : public UserDefaults {
    Q_OBJECT

public:
    // The initial values are not counted as writes.
    explicit MemoryDefaults(DefaultsDictionary initial = {}, QObject* parent = nullptr);

    std::optional<DefaultsValue> value(const QString& key) const override;
    void set(const QString& key, DefaultsValue value) override;
    void remove(const QString& key) override;
    QStringList keys() const override;

    int writeCount() const { return writes_; }
    void resetWriteCount() { writes_ = 0; }
    // Every key and value, as stored.
    const DefaultsDictionary& contents() const { return values_; }

private:
    DefaultsDictionary values_;
    int writes_ = 0;
};

}  // namespace ovinta
