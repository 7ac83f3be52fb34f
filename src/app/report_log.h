#pragma once
// The diagnostic report: one line per event, appended to ".build/shortcut-check.log" two levels
// above the bundle, only when the program was started with "--report" and exactly that path, and
// only while the file exists. The file is opened, appended to and closed for every line; it is
// never created or truncated. Anything there that is not a regular file (a FIFO, a device) gets
// no line, and one message on standard error says so.
#include "runtime/clock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace ovinta {

class ReportLog {
public:
    using Arguments = std::function<QStringList()>;
    using BundlePath = std::function<QString()>;

    // `arguments` and `bundlePath` are read anew for every line.
    ReportLog(Arguments arguments, BundlePath bundlePath, const WallClock& clock);

    // True when any argument is exactly "--report"; fixed for the life of the process.
    static bool reportingIn(const QStringList& arguments);
    // The bundle's folder with its last two components replaced by ".build/shortcut-check.log".
    static QString reportPath(const QString& bundlePath);
    // "2026-03-05T14:03:22Z".
    static QString timeStamp(const QDateTime& utc);

    bool reporting() const { return reporting_; }

    // The message is built only when a line is really written.
    template <typename Message>
    void log(Message&& message) {
        if (!reporting_) return;
        write(std::function<QString()>(std::forward<Message>(message)));
    }

private:
    void write(const std::function<QString()>& message);
    void refuse(const QString& path);

    Arguments arguments_;
    BundlePath bundlePath_;
    const WallClock& clock_;
    bool reporting_;
    bool refused_ = false;
};

}  // namespace ovinta
