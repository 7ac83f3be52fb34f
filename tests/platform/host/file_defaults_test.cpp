#include "platform/host/file_defaults.h"
#include "platform/sim/captured_log.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovinta {
namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class FileDefaultsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("Ovinta/defaults.json");
};

// Every kind reads back as exactly that kind and value after a reload.
TEST_F(FileDefaultsTest, EveryKindSurvivesAReload) {
    const QByteArray bytes("\x00\x01\xfe\xff{\"}", 7);
    const DefaultsDictionary values = {
        {"bool.true", true},
        {"bool.false", false},
        {"text.true", "true"},
        {"text.one", "1"},
        {"text.empty", ""},
        {"text.unicode", QString::fromUtf8("Blåbær – ⌘ 🎹 \"sitat\" \\ \n")},
        {"int.one", 1},
        {"int.zero", 0},
        {"int.max", std::numeric_limits<qint64>::max()},
        {"int.min", std::numeric_limits<qint64>::min()},
        {"int.beyondDouble", (qint64(1) << 53) + 1},
        {"real.one", 1.0},
        {"real.tenth", 0.1},
        {"real.zero", 0.0},
        {"real.negativeZero", -0.0},
        {"real.large", 1.7976931348623157e308},
        {"real.tiny", 5e-324},
        {"real.power", std::ldexp(1.0, 60)},
        {"real.inf", std::numeric_limits<double>::infinity()},
        {"real.-inf", -std::numeric_limits<double>::infinity()},
        {"real.nan", std::nan("")},
        {"data", bytes},
        {"data.empty", QByteArray()},
        {"data.json", QByteArray(R"({"returnEnabled":true})")},
        {"array", DefaultsArray{true, 1, 1.0, "1", bytes, DefaultsArray{}, DefaultsDictionary{}}},
        {"dict", DefaultsDictionary{{"inner", DefaultsDictionary{{"x", -2}, {"y", 2.5}}},
                                    {"list", DefaultsArray{false}}}},
    };
    {
        FileDefaults d(path);
        for (const auto& [key, value] : values) d.set(key, value);
        EXPECT_TRUE(d.lastWriteSucceeded());
    }
    FileDefaults reloaded(path);
    EXPECT_EQ(reloaded.keys().size(), qsizetype(values.size()));
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key.toStdString());
        auto read = reloaded.value(key);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->type(), value.type());
        EXPECT_EQ(*read, value);
    }
    EXPECT_TRUE(std::signbit(*reloaded.value("real.negativeZero")->real()));
    EXPECT_EQ(reloaded.boolean("text.true"), std::nullopt);
    EXPECT_EQ(reloaded.text("text.true"), "true");
    EXPECT_EQ(reloaded.boolean("int.one"), std::nullopt);
    EXPECT_EQ(reloaded.integer("real.one"), std::nullopt);
    EXPECT_EQ(reloaded.number("int.one"), 1.0);
    EXPECT_EQ(reloaded.data("data"), bytes);
    // The file is the encoding of exactly what was set.
    EXPECT_EQ(FileDefaults::decode(readFile(path)), values);
}

TEST_F(FileDefaultsTest, RemovedKeysStayRemoved) {
    {
        FileDefaults d(path);
        d.set("a", 1);
        d.set("b", 2);
        d.remove("a");
    }
    FileDefaults reloaded(path);
    EXPECT_EQ(reloaded.keys(), QStringList{"b"});
}

// Bytes that are not exactly the file's encoding make the whole file unreadable.
TEST_F(FileDefaultsTest, DecodeRefusesAnythingElse) {
    const char* cases[] = {
        "",
        "{",
        "[]",
        "null",
        R"({"k": true})",
        R"({"k": {}})",
        R"({"k": {"boolean": 1}})",
        R"({"k": {"boolean": "true"}})",
        R"({"k": {"integer": 1.5}})",
        R"({"k": {"integer": 1e30}})",
        R"({"k": {"integer": "1"}})",
        R"({"k": {"real": "1.5"}})",
        R"({"k": {"text": 5}})",
        R"({"k": {"data": "not base64!"}})",
        R"({"k": {"text": "a", "boolean": true}})",
        R"({"k": {"colour": "red"}})",
        R"({"k": {"array": [1]}})",
        R"({"k": {"dictionary": {"x": 1}}})",
        R"({"ok": {"boolean": true}, "bad": {"boolean": null}})",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(FileDefaults::decode(c), std::nullopt);
    }
    EXPECT_EQ(FileDefaults::decode("{}"), DefaultsDictionary{});
    // Integral numbers are whole numbers however they are written; a real stays a real.
    EXPECT_EQ(FileDefaults::decode(R"({"k": {"integer": 1e3}})"), (DefaultsDictionary{{"k", 1000}}));
    EXPECT_EQ(FileDefaults::decode(R"({"k": {"real": 3}})"), (DefaultsDictionary{{"k", 3.0}}));
}

// Reading writes nothing: no file, no folder, until the first change.
TEST_F(FileDefaultsTest, MissingFileStartsEmptyAndIsCreatedOnFirstWrite) {
    FileDefaults d(path);
    EXPECT_TRUE(d.keys().isEmpty());
    EXPECT_FALSE(d.unreadablePending());
    EXPECT_FALSE(QFile::exists(path));
    d.set("switcher.enabled", true);
    d.flush();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(d.keptAsidePath().isEmpty());
}

// An unreadable file starts empty, stays untouched while only read, and is moved aside, bytes
// intact, before the first write; an earlier kept file is never overwritten.
TEST_F(FileDefaultsTest, CorruptFileIsKeptAsideBeforeTheFirstWrite) {
    QDir().mkpath(dir.filePath("Ovinta"));
    const QByteArray first = "{\"switcher.enabled\": {\"boolean\": tr";
    writeFile(path, first);
    {
        FileDefaults d(path);
        EXPECT_TRUE(d.keys().isEmpty());
        EXPECT_TRUE(d.unreadablePending());
        EXPECT_EQ(readFile(path), first);
        d.set("a", 1);
        d.flush();
        EXPECT_EQ(d.keptAsidePath(), path + ".corrupt-1");
        EXPECT_FALSE(d.unreadablePending());
        d.set("b", 2);  // only the first write moves anything
    }
    EXPECT_EQ(readFile(path + ".corrupt-1"), first);
    EXPECT_EQ(FileDefaults::decode(readFile(path)), (DefaultsDictionary{{"a", 1}, {"b", 2}}));

    const QByteArray second = "\xff\xfe garbage";
    writeFile(path, second);
    {
        FileDefaults d(path);
        d.remove("nothing");
        d.flush();
        EXPECT_EQ(d.keptAsidePath(), path + ".corrupt-2");
    }
    EXPECT_EQ(readFile(path + ".corrupt-1"), first);
    EXPECT_EQ(readFile(path + ".corrupt-2"), second);
    EXPECT_EQ(FileDefaults::decode(readFile(path)), DefaultsDictionary{});
}

// A crash between writes leaves at most a temporary file beside the real one; the real file is
// the last complete write, and the next start reads it.
TEST_F(FileDefaultsTest, CrashDuringAWriteLeavesTheLastCompleteWrite) {
    {
        FileDefaults d(path);
        d.set("a", 1);
        d.set("b", "zwei");
    }
    const QByteArray complete = readFile(path);
    // A temporary file that a crash left behind, half written.
    writeFile(path + ".Xy12Ab", complete.left(complete.size() / 2));
    // A save that never committed.
    {
        QSaveFile half(path);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write("{\"a\": {\"integer\": 9");
    }
    EXPECT_EQ(readFile(path), complete);
    FileDefaults reloaded(path);
    EXPECT_FALSE(reloaded.unreadablePending());
    EXPECT_EQ(reloaded.integer("a"), 1);
    EXPECT_EQ(reloaded.text("b"), "zwei");
    reloaded.set("c", true);
    reloaded.flush();
    EXPECT_EQ(FileDefaults::decode(readFile(path)),
              (DefaultsDictionary{{"a", 1}, {"b", "zwei"}, {"c", true}}));
}

// A FIFO at the file's place is no file: start-up neither waits for a writer nor reads what one
// sends; the defaults start empty in memory, and the first write moves the FIFO aside.
TEST_F(FileDefaultsTest, AFifoAtThePathIsNotRead) {
    for (bool withWriter : {false, true}) {
        SCOPED_TRACE(withWriter ? "with a writer" : "without a writer");
        QDir(dir.filePath("Ovinta")).removeRecursively();
        QDir().mkpath(dir.filePath("Ovinta"));
        const QByteArray native = QFile::encodeName(path);
        ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
        int writer = -1;
        if (withWriter) {
            writer = ::open(native.constData(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(writer, 0);
            const QByteArray json = R"({"a": {"integer": 1}})";
            ASSERT_EQ(::write(writer, json.constData(), json.size()), json.size());
        }
        {
            FileDefaults d(path);
            EXPECT_TRUE(d.keys().isEmpty());
            EXPECT_TRUE(d.unreadablePending());
            d.set("b", 2);
            d.flush();
            EXPECT_EQ(d.keptAsidePath(), path + ".corrupt-1");
        }
        if (writer >= 0) ::close(writer);
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(path + ".corrupt-1").constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        EXPECT_EQ(FileDefaults::decode(readFile(path)), (DefaultsDictionary{{"b", 2}}));
    }
}

// Start-up removes the temporary files of writes that were killed before their rename, and only
// those: anything else beside the file stays.
TEST_F(FileDefaultsTest, StartUpRemovesTheTemporaryFilesOfKilledWrites) {
    const QString folder = dir.filePath("Ovinta");
    QDir().mkpath(folder);
    writeFile(path, R"({"a": {"integer": 1}})");
    const QStringList leftovers = {"defaults.json.Xy12Ab", "defaults.json.a1B2c3", "defaults.json.000000"};
    const QStringList others = {
        "defaults.json.corrupt-1", "defaults.json.Xy12A", "defaults.json.Xy12Abc",
        "defaults.json.Xy-2Ab",    "defaults.json.Xy12Å", "defaults.jsonXy12Ab",
        "other.json.Xy12Ab",       "defaults.json~",      ".defaults.json.Xy12Ab",
    };
    for (const auto& name : leftovers + others) writeFile(folder + "/" + name, "{\"a\": {\"integer\": 9");
    QDir().mkpath(folder + "/defaults.json.Qw12Er");  // a folder is never a leftover
    ASSERT_EQ(::symlink("defaults.json", QFile::encodeName(folder + "/defaults.json.Ln12Ks").constData()), 0);

    FileDefaults d(path);
    EXPECT_EQ(d.integer("a"), 1);
    QStringList expected = others + QStringList{"defaults.json", "defaults.json.Qw12Er", "defaults.json.Ln12Ks"};
    expected.sort();
    QStringList found = filesIn(folder);
    found.sort();
    EXPECT_EQ(found, expected);
}

// When the file cannot be written the value still holds for this run, and the failure shows.
TEST_F(FileDefaultsTest, FailedWriteKeepsTheValueInMemory) {
    writeFile(dir.filePath("blocker"), "a file where the folder should be");
    FileDefaults d(dir.filePath("blocker/defaults.json"));
    QSignalSpy spy(&d, &UserDefaults::changed);
    d.set("a", 1);
    EXPECT_EQ(d.integer("a"), 1);
    EXPECT_EQ(spy.count(), 1);
    d.flush();
    EXPECT_FALSE(d.lastWriteSucceeded());
    EXPECT_EQ(d.integer("a"), 1);
}

// The signal comes once per set or remove, with its key, when the store already answers the new
// value; the disk has it once the writer is through.
TEST_F(FileDefaultsTest, ChangedSignalFollowsEveryChange) {
    FileDefaults d(path);
    QStringList heard;
    QObject::connect(&d, &UserDefaults::changed, [&](const QString& key) {
        heard << key + (d.contains(key) ? "+" : "-");
    });
    d.set("pointerSelects", false);
    d.set("pointerSelects", false);
    d.set("selectOnRelease", true);
    d.remove("pointerSelects");
    EXPECT_EQ(heard, (QStringList{"pointerSelects+", "pointerSelects+", "selectOnRelease+",
                                  "pointerSelects-"}));
    d.flush();
    EXPECT_EQ(FileDefaults::decode(readFile(path)), (DefaultsDictionary{{"selectOnRelease", true}}));
    EXPECT_EQ(heard.size(), 4) << "its own write is no change from elsewhere";
}

// Each case fails one step of the write the way a real device does.
struct InjectedFault {
    const char* name;
    int error;
    const char* reason;
    bool failWrite = false;
    bool failSync = false;
    bool failRename = false;
};

// Whatever step of a write fails, the old file stays as it was, nothing is left beside it, the
// values hold in memory, the user is told once, and the next change after the fault writes them.
TEST_F(FileDefaultsTest, AFailedWriteKeepsTheOldFileAndIsToldOnce) {
    const InjectedFault faults[] = {
        {"full disk", ENOSPC, "disken er full", true},
        {"device error at sync", EIO, "inn- eller utdatafeil", false, true},
        {"read-only at rename", EROFS, "disken er skrivebeskyttet", false, false, true},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        QDir(dir.filePath("Ovinta")).removeRecursively();
        std::atomic<bool> failing = false;
        FileSystemCalls calls;
        calls.write = [&](int fd, const void* data, size_t size) -> ssize_t {
            // Room for a few bytes, then none: a partial write first, as on a real disk.
            if (failing && fault.failWrite) {
                if (size > 3) return ::write(fd, data, 3);
                errno = fault.error;
                return -1;
            }
            return ::write(fd, data, size);
        };
        calls.fsync = [&](int fd) {
            if (failing && fault.failSync) {
                errno = fault.error;
                return -1;
            }
            return ::fsync(fd);
        };
        calls.rename = [&](const char* from, const char* to) {
            if (failing && fault.failRename) {
                errno = fault.error;
                return -1;
            }
            return std::rename(from, to);
        };
        CapturedLog log;
        FileDefaults d(path, &log, calls);
        QSignalSpy problems(&d, &FileDefaults::problemChanged);
        d.set("kept", "før feilen");
        d.flush();
        const QByteArray before = readFile(path);
        ASSERT_FALSE(before.isEmpty());

        failing = true;
        d.set("lost.for.now", QByteArray(4096, 'x'));
        d.flush();
        d.set("also", 2);
        d.flush();
        EXPECT_FALSE(d.lastWriteSucceeded());
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(filesIn(dir.filePath("Ovinta")), QStringList{"defaults.json"});
        EXPECT_EQ(d.integer("also"), 2);
        const QString message = QString("Kunne ikke lagre innstillingene: ") + fault.reason;
        EXPECT_EQ(d.problem(), message);
        EXPECT_EQ(problems.count(), 1);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].message, message + " (" + path + ")");

        failing = false;
        d.set("after", true);
        d.flush();
        EXPECT_TRUE(d.lastWriteSucceeded());
        EXPECT_EQ(d.problem(), std::nullopt);
        EXPECT_EQ(problems.count(), 2);
        EXPECT_EQ(FileDefaults::decode(readFile(path)),
                  (DefaultsDictionary{{"kept", "før feilen"},
                                      {"lost.for.now", QByteArray(4096, 'x')},
                                      {"also", 2},
                                      {"after", true}}));
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

// The same on a real full disk: a tiny tmpfs filled to the last byte.
TEST_F(FileDefaultsTest, AFullDiskLeavesTheFileAsItWas) {
    const QString mountPoint = dir.filePath("Ovinta");
    QDir().mkpath(mountPoint);
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    struct Unmount {
        QByteArray point;
        ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mountPoint)};

    CapturedLog log;
    {
        FileDefaults d(path, &log);
        d.set("switcher.enabled", true);
        d.set("switcher.showDelayMS", 120.0);
        d.flush();
        const QByteArray before = readFile(path);
        ASSERT_FALSE(before.isEmpty());
        {
            QFile filler(mountPoint + "/filler");
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(1024, 'f');
            while (filler.write(block) > 0) {
            }
        }
        d.set("workspace.gallery", QByteArray(8 * 1024, 'g'));
        d.flush();
        EXPECT_FALSE(d.lastWriteSucceeded());
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(d.problem(), "Kunne ikke lagre innstillingene: disken er full");
        EXPECT_EQ(d.data("workspace.gallery"), QByteArray(8 * 1024, 'g'));

        QFile::remove(mountPoint + "/filler");
        d.set("switcher.enabled", false);
        d.flush();
        EXPECT_TRUE(d.lastWriteSucceeded());
        EXPECT_EQ(d.problem(), std::nullopt);
    }
    FileDefaults reloaded(path, &log);
    EXPECT_EQ(reloaded.data("workspace.gallery"), QByteArray(8 * 1024, 'g'));
    EXPECT_EQ(reloaded.boolean("switcher.enabled"), false);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(FileDefaultsPath, LivesInTheConfigurationFolder) {
    EXPECT_TRUE(FileDefaults::standardPath().endsWith("/Ovinta/defaults.json"));
}

}  // namespace
}  // namespace ovinta
