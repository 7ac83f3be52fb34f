#pragma once
// The system's log: messages tagged with a subsystem (the bundle identifier) and a category.
// Writing may happen on any thread.
#include <QString>

namespace ovinta {

class SystemLog {
public:
    virtual ~SystemLog() = default;
    // One message at the default level.
    virtual void write(const QString& subsystem, const QString& category, const QString& message) = 0;
};

// A subsystem and category bound to a log:
//     Logger logger(log, bundleIdentifier, "Switcher");
//     logger.log("Shortcut filter stopped, timeout: true");
// The log must outlive the logger.
class Logger {
public:
    Logger(SystemLog& log, QString subsystem, QString category)
        : log_(&log), subsystem_(std::move(subsystem)), category_(std::move(category)) {}

    void log(const QString& message) const { log_->write(subsystem_, category_, message); }

    const QString& subsystem() const { return subsystem_; }
    const QString& category() const { return category_; }

private:
    SystemLog* log_;
    QString subsystem_;
    QString category_;
};

}  // namespace ovinta
