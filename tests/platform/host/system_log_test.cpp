/*
 * Checks how a Logger labels its messages, first against a log that keeps entries in memory, then
 * against HostLog, whose output is caught through Qt's message handler. The host test points a
 * file-level pointer at its own list before it installs the handler, and clears it only after the
 * previous handler is back.
 */
#include "platform/host/host_log.h"
#include "platform/sim/captured_log.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace ovinta {
namespace {

QStringList* gMessages = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The list is null outside the host test. Other message types are dropped, so the exact
    // comparison there covers info output alone.
    if (gMessages && type == QtInfoMsg) gMessages->append(message);
}

TEST(SystemLog, LoggerTagsItsMessages) {
    CapturedLog log;
    Logger switcher(log, "no.ovinta.Ovinta", "Switcher");
    Logger other(log, "no.ovinta.Ovinta", "Lid");
    switcher.log("Shortcut filter stopped, timeout: true");
    other.log("Handed off current Command hold to Dock");
    EXPECT_EQ(log.entries(),
              (std::vector<CapturedLog::Entry>{
                  {"no.ovinta.Ovinta", "Switcher", "Shortcut filter stopped, timeout: true"},
                  {"no.ovinta.Ovinta", "Lid", "Handed off current Command hold to Dock"}}));
    EXPECT_EQ(log.lines().first(), "no.ovinta.Ovinta [Switcher] Shortcut filter stopped, timeout: true");
    log.clear();
    EXPECT_TRUE(log.entries().empty());
}

TEST(SystemLog, HostWritesOneInfoLinePerMessage) {
    QStringList messages;
    gMessages = &messages;
    auto previous = qInstallMessageHandler(keepMessage);
    HostLog log;
    Logger(log, "no.ovinta.Ovinta", "Switcher").log("Shortcut filter stopped, timeout: false");
    qInstallMessageHandler(previous);
    gMessages = nullptr;
    EXPECT_EQ(messages, QStringList{"no.ovinta.Ovinta [Switcher] Shortcut filter stopped, timeout: false"});
}

}  // namespace
}  // namespace ovinta
