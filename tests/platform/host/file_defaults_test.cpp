#include "platform/host/file_defaults.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    EXPECT_EQ(FileDefaults::decode(readFile(path)),
              (DefaultsDictionary{{"a", 1}, {"b", "zwei"}, {"c", true}}));
}

// When the file cannot be written the value still holds for this run, and the failure shows.
TEST_F(FileDefaultsTest, FailedWriteKeepsTheValueInMemory) {
    writeFile(dir.filePath("blocker"), "a file where the folder should be");
    FileDefaults d(dir.filePath("blocker/defaults.json"));
    QSignalSpy spy(&d, &UserDefaults::changed);
    d.set("a", 1);
    EXPECT_FALSE(d.lastWriteSucceeded());
    EXPECT_EQ(d.integer("a"), 1);
    EXPECT_EQ(spy.count(), 1);
}

// The signal comes after the change is on disk, once per set or remove, with its key.
TEST_F(FileDefaultsTest, ChangedSignalFollowsTheWrite) {
    FileDefaults d(path);
    QStringList heard;
    QObject::connect(&d, &UserDefaults::changed, [&](const QString& key) {
        auto onDisk = FileDefaults::decode(readFile(path));
        ASSERT_TRUE(onDisk.has_value());
        heard << key + (onDisk->count(key) ? "+" : "-");
    });
    d.set("pointerSelects", false);
    d.set("pointerSelects", false);
    d.set("selectOnRelease", true);
    d.remove("pointerSelects");
    EXPECT_EQ(heard, (QStringList{"pointerSelects+", "pointerSelects+", "selectOnRelease+",
                                  "pointerSelects-"}));
}

TEST(FileDefaultsPath, LivesInTheConfigurationFolder) {
    EXPECT_TRUE(FileDefaults::standardPath().endsWith("/Ovinta/defaults.json"));
}

}  // namespace
}  // namespace ovinta
