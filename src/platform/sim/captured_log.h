#pragma once
// A system log that keeps its messages, for tests.
#include "platform/system_log.h"

#include <QStringList>

#include <mutex>
#include <vector>

namespace ovinta {

class CapturedLog : public SystemLog {
public:
    struct Entry {
        QString subsystem;
        QString category;
        QString message;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    void write(const QString& subsystem, const QString& category, const QString& message) override;

    std::vector<Entry> entries() const;
    // The entries as the host writes them: "<subsystem> [<category>] <message>".
    QStringList lines() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace ovinta
