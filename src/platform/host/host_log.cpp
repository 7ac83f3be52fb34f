/*
 * Joins subsystem, category and message into one qInfo line, without the quotes QDebug puts around
 * strings.
 */
#include "platform/host/host_log.h"

#include <QDebug>

namespace ovinta {

void HostLog::write(const QString& subsystem, const QString& category, const QString& message) {
    qInfo().noquote() << subsystem + QStringLiteral(" [") + category + QStringLiteral("] ") + message;
}

}  // namespace ovinta
