#pragma once
// The system log on the host: one line on standard error per message, through Qt's message
// handler: "<subsystem> [<category>] <message>".
#include "platform/system_log.h"

namespace ovinta {

class HostLog : public SystemLog {
public:
    void write(const QString& subsystem, const QString& category, const QString& message) override;
};

}  // namespace ovinta
