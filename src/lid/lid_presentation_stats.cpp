/*
 * Collects frame times until a burst spans a second, then reports once and stays silent until a
 * pause clears the collection.
 */
#include "lid/lid_presentation_stats.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

std::optional<QString> LidPresentationStats::presented(double x) {
    if (x - last_ > 0.25) {
        times_.clear();
        reported_ = false;
    }
    last_ = x;
    if (reported_) return std::nullopt;
    const bool enough = times_.size() >= 2;
    times_.push_back(x);
    if (!enough || x - times_.front() < 1) return std::nullopt;
    std::vector<long long> intervals;
    for (std::size_t i = 1; i < times_.size(); ++i)
        intervals.push_back(std::llround((times_[i] - times_[i - 1]) * 1000));
    std::sort(intervals.begin(), intervals.end());
    const std::size_t n = intervals.size();
    const long long fps = std::llround(double(n) / (x - times_.front()));
    reported_ = true;
    // With 60 sorted intervals the median is element 30 and the 95th percentile element 57;
    // integer division keeps both indices below n.
    return QStringLiteral("lid fps=%1 medianMs=%2 p95Ms=%3").arg(fps).arg(intervals[n / 2]).arg(intervals[95 * n / 100]);
}

}  // namespace ovinta
