// The defaults store's writer thread: what the main thread sees while a write is under way, what
// termination waits for, and two stores on one file standing in for two copies of the program.
#include "platform/host/file_defaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace ovinta {
namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::optional<DefaultsDictionary> onDisk(const QString& path) {
    return FileDefaults::decode(readFile(path));
}

// Holds the writer inside fsync until the test lets it through.
class Gate {
public:
    int pass(int fd) {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        return ::fsync(fd);
    }
    void waitUntilEntered(int times = 1) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= times; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int entered() const {
        std::lock_guard lock(mutex_);
        return entered_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

class FileDefaultsWriterTest : public ::testing::Test {
protected:
    FileSystemCalls gated() {
        FileSystemCalls calls;
        calls.fsync = [this](int fd) { return gate.pass(fd); };
        return calls;
    }

    QTemporaryDir dir;
    QString path = dir.filePath("Ovinta/defaults.json");
    Gate gate;
};

// The main thread never waits for the disk: a change answers from memory while its write is held
// up, and the changes made meanwhile go together in one more write.
TEST_F(FileDefaultsWriterTest, AChangeIsReadAtOnceWhileItsWriteIsUnderWay) {
    FileDefaults d(path, nullptr, gated());
    d.set("switcher.enabled", true);
    gate.waitUntilEntered();
    EXPECT_EQ(d.boolean("switcher.enabled"), true);
    EXPECT_FALSE(QFile::exists(path));
    d.set("switcher.enabled", false);
    d.set("switcher.showDelayMS", 120.0);
    d.remove("nothing");
    EXPECT_EQ(d.boolean("switcher.enabled"), false);
    EXPECT_EQ(d.keys(), (QStringList{"switcher.enabled", "switcher.showDelayMS"}));
    gate.open();
    d.flush();
    EXPECT_EQ(onDisk(path),
              (DefaultsDictionary{{"switcher.enabled", false}, {"switcher.showDelayMS", 120.0}}));
    EXPECT_EQ(gate.entered(), 2) << "the three changes made during the first write coalesce";
}

// Destruction waits for the write under way and for the changes queued behind it.
TEST_F(FileDefaultsWriterTest, DestructionWaitsForThePendingWrites) {
    auto d = std::make_unique<FileDefaults>(path, nullptr, gated());
    d->set("a", 1);
    gate.waitUntilEntered();
    d->set("b", 2);
    std::atomic<bool> destroying = false;
    // Lets the writer through only once the store is being destroyed.
    std::thread opener([&] {
        destroying.wait(false);
        gate.open();
    });
    destroying = true;
    destroying.notify_all();
    d.reset();
    EXPECT_EQ(onDisk(path), (DefaultsDictionary{{"a", 1}, {"b", 2}}));
    opener.join();
}

// Two stores on one file stand for two copies of the program: each change lands over the other's,
// and each takes in the other's keys, told through changed(key).
TEST_F(FileDefaultsWriterTest, TwoStoresOnOneFileKeepEachOthersChanges) {
    FileDefaults a(path);
    FileDefaults b(path);
    QStringList heardByA, heardByB;
    QObject::connect(&a, &UserDefaults::changed, [&](const QString& key) { heardByA << key; });
    QObject::connect(&b, &UserDefaults::changed, [&](const QString& key) { heardByB << key; });

    a.set("switcher.enabled", true);
    b.set("launcher.hotKey", 49);
    a.flush();
    b.flush();
    EXPECT_EQ(onDisk(path),
              (DefaultsDictionary{{"switcher.enabled", true}, {"launcher.hotKey", 49}}));
    a.flush();
    EXPECT_EQ(a.integer("launcher.hotKey"), 49);
    EXPECT_EQ(b.boolean("switcher.enabled"), true);
    EXPECT_EQ(heardByA, (QStringList{"switcher.enabled", "launcher.hotKey"}));
    EXPECT_EQ(heardByB, (QStringList{"launcher.hotKey", "switcher.enabled"}));

    // A removal elsewhere is a change too; the event loop takes it in without a flush.
    b.remove("switcher.enabled");
    b.flush();
    QCoreApplication::processEvents();
    EXPECT_FALSE(a.contains("switcher.enabled"));
    EXPECT_EQ(heardByA.last(), "switcher.enabled");
}

// Many changes from both at once, with writes crossing: none is lost, on disk or in either.
TEST_F(FileDefaultsWriterTest, CrossingWritesLoseNoChange) {
    FileDefaults a(path);
    FileDefaults b(path);
    DefaultsDictionary expected;
    for (int i = 0; i < 40; ++i) {
        a.set(QStringLiteral("a.%1").arg(i), i);
        b.set(QStringLiteral("b.%1").arg(i), QString::number(i));
        expected.emplace(QStringLiteral("a.%1").arg(i), i);
        expected.emplace(QStringLiteral("b.%1").arg(i), QString::number(i));
        if (i % 7 == 0) a.flush();
    }
    a.flush();
    b.flush();
    a.flush();
    EXPECT_EQ(onDisk(path), expected);
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(a.value(key), value);
        EXPECT_EQ(b.value(key), value);
    }
}

}  // namespace
}  // namespace ovinta
