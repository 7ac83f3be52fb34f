/*
 * Collects log messages in memory under a mutex, so threads may write while another reads copies.
 */
#include "platform/sim/captured_log.h"

namespace ovinta {

void CapturedLog::write(const QString& subsystem, const QString& category, const QString& message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({subsystem, category, message});
}

std::vector<CapturedLog::Entry> CapturedLog::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

QStringList CapturedLog::lines() const {
    QStringList result;
    // Formats the copy from entries(), which takes the lock itself; locking here too would
    // deadlock.
    for (const auto& e : entries())
        result.append(e.subsystem + QStringLiteral(" [") + e.category + QStringLiteral("] ") + e.message);
    return result;
}

void CapturedLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace ovinta
