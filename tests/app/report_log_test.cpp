/*
 * Checks when the report log writes and, above all, when it must not. The tests use real files in
 * a temporary directory laid out like a build tree, while arguments, bundle path and wall clock
 * are supplied by the fixture. A line is due only if the flag names the exact report path and a
 * regular file already exists there. Most tests also watch whether the message function ran, as
 * building a message that nobody reads is to be avoided.
 */
#include "app/report_log.h"

#include "runtime/clock.h"
#include "runtime/virtual_executor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovinta {
namespace {

class ReportLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The bundle and the report lie in sibling folders under "work", which is the relation the
        // log derives its path from.
        bundle = dir.filePath("work/dist/Ovinta.app");
        QDir().mkpath(bundle);
        QDir().mkpath(dir.filePath("work/.build"));
        path = dir.filePath("work/.build/shortcut-check.log");
    }
    void createReport(const QByteArray& content = {}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray contents() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The arguments are copied into the function and so outlive the call. The bundle path and the
    // wall clock belong to the fixture, which outlives the log.
    ReportLog makeLog(QStringList args) {
        return ReportLog([args] { return args; }, [this] { return bundle; }, wall);
    }

    QTemporaryDir dir;
    QString bundle;
    QString path;
    VirtualClock clock;
    // Needs the clock above it to be constructed first. No test advances that clock, so the lines
    // written carry the same stamp, 14:03:22.
    VirtualWallClock wall{clock, QDateTime(QDate(2026, 3, 5), QTime(14, 3, 22), Qt::UTC)};
};

TEST_F(ReportLogTest, ReportPathIsTwoLevelsAboveTheBundle) {
    // Dropping "App.app" and then "dist" leaves "/Users/u/work", to which the fixed remainder is
    // added. A trailing slash must not count as a level of its own.
    EXPECT_EQ(ReportLog::reportPath("/Users/u/work/dist/App.app"), "/Users/u/work/.build/shortcut-check.log");
    EXPECT_EQ(ReportLog::reportPath("/Users/u/work/dist/App.app/"), "/Users/u/work/.build/shortcut-check.log");
}

TEST_F(ReportLogTest, TimeStampIsUtcWithoutFractions) {
    // One hour ahead of UTC, 15:03:22.999 becomes 14:03:22. The fraction is cut off; rounding
    // would give second 23.
    QDateTime local(QDate(2026, 3, 5), QTime(15, 3, 22, 999), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(ReportLog::timeStamp(local), "2026-03-05T14:03:22Z");
}

TEST_F(ReportLogTest, WritesOnlyForTheExactPathOfAnExistingFile) {
    struct Case {
        const char* name;
        QStringList args;  // "@" stands for the report path
        bool fileExists;
        bool writes;
    };
    // The path is compared as text, so a relative form or an added slash does not match. Only the
    // first flag counts: with "x" after it, a correct path after a second flag is ignored.
    const QList<Case> cases = {
        {"exact path", {"ovinta", "--report", "@"}, true, true},
        {"exact path among others", {"ovinta", "--verify", "--report", "@", "--probe"}, true, true},
        {"no flag", {"ovinta"}, true, false},
        {"flag last", {"ovinta", "--report"}, true, false},
        {"another path", {"ovinta", "--report", "/tmp/other.log"}, true, false},
        {"relative path", {"ovinta", "--report", "work/.build/shortcut-check.log"}, true, false},
        {"trailing slash", {"ovinta", "--report", "@/"}, true, false},
        {"second flag has the path", {"ovinta", "--report", "x", "--report", "@"}, true, false},
        {"missing file", {"ovinta", "--report", "@"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without a file, so lines from the previous case cannot be taken for new
        // ones.
        QFile::remove(path);
        if (c.fileExists) createReport("old\n");
        QStringList args;
        // Replaces only the leading sign and keeps what follows it, so "@/" becomes the report
        // path with a slash at its end.
        for (auto a : c.args) args << (a.startsWith('@') ? path + a.mid(1) : a);
        bool built = false;
        auto log = makeLog(args);
        log.log([&] {
            built = true;
            return QStringLiteral("command released");
        });
        EXPECT_EQ(built, c.writes);
        if (!c.fileExists) {
            EXPECT_FALSE(QFile::exists(path)) << "the file must never be created";
        } else {
            // The old line must survive in front of the new one: the log appends and does not
            // truncate.
            EXPECT_EQ(contents(), c.writes ? QByteArray("old\n2026-03-05T14:03:22Z command released\n")
                                           : QByteArray("old\n"));
        }
    }
}

TEST_F(ReportLogTest, WithoutTheFlagNoMessageIsEverBuilt) {
    // The file is there, so the missing flag alone has to keep the message from being built.
    createReport();
    auto log = makeLog({"ovinta"});
    EXPECT_FALSE(log.reporting());
    log.log([]() -> QString {
        ADD_FAILURE() << "message evaluated";
        return {};
    });
    EXPECT_EQ(contents(), QByteArray());
}

TEST_F(ReportLogTest, AFileCreatedLaterReceivesLinesFromThenOnInOrder) {
    // The same log object is used throughout, so it has to look for the file at each message and
    // not just once when it is made.
    auto log = makeLog({"ovinta", "--report", path});
    log.log([] { return QStringLiteral("launch pid=1 trusted=true"); });
    EXPECT_FALSE(QFile::exists(path));
    createReport();
    log.log([] { return QStringLiteral("first"); });
    log.log([] { return QStringLiteral("bundle name=Ovinta Beta"); });
    EXPECT_EQ(contents(), QByteArray("2026-03-05T14:03:22Z first\n2026-03-05T14:03:22Z bundle name=Ovinta Beta\n"));
    // Removing the file ends the report again; the next line is dropped and must not bring the
    // file back.
    QFile::remove(path);
    log.log([] { return QStringLiteral("dropped"); });
    EXPECT_FALSE(QFile::exists(path));
}

// A FIFO at the report path gets no line and never holds the caller, whether something reads it
// or not; it stays the FIFO it was.
TEST_F(ReportLogTest, AFifoAtTheReportPathIsLeftAlone) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    for (bool withReader : {true, false}) {
        SCOPED_TRACE(withReader ? "with a reader" : "without a reader");
        // The non-blocking flag lets this open return although nobody writes yet. With a reader
        // present, opening the FIFO for writing would succeed, so the log must recognize the file
        // type; without one, a plain blocking open would wait for a reader.
        int reader = withReader ? ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK) : -1;
        bool built = false;
        auto log = makeLog({"ovinta", "--report", path});
        log.log([&] {
            built = true;
            return QStringLiteral("command released");
        });
        EXPECT_FALSE(built);
        if (reader >= 0) {
            char byte;
            // Zero means that no writer has the FIFO open, and -1 that there is nothing to read
            // yet or the read failed; a result of 1 would be a byte from the log.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "a line reached the FIFO";
            ::close(reader);
        }
        struct stat info {};
        // Looks at the path itself without following links, so a link put in the FIFO's place
        // would be noticed as well.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

}  // namespace
}  // namespace ovinta
