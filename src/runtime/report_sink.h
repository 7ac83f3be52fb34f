#pragma once
// A report sink takes one complete report line. Components that measure themselves are handed
// one; it holds the coordinator weakly and forwards to the report log.
#include "runtime/clock.h"

#include <QString>

#include <chrono>
#include <functional>

namespace ovinta {

using ReportSink = std::function<void(const QString& line)>;

// A duration as report lines print it: whole milliseconds, truncated toward zero.
inline qint64 reportMs(Duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

inline QString reportBool(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace ovinta
