// inotify and the file readings, in a folder under the build tree (its file system keeps birth
// times and user attributes). The kernel has queued a file call's events when the call returns.
#include "platform/host/host_folder_watch.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/xattr.h>

namespace ovinta {
namespace {

using Kind = FolderWatch::Event::Kind;

// Gives an event as text such as "arrived a.png", or the kind alone when it has no name, so tests
// can compare whole lists.
QString describe(const FolderWatch::Event& e) {
    const char* kind = e.kind == Kind::arrived ? "arrived" : e.kind == Kind::changed ? "changed" : "gone";
    return e.name.isEmpty() ? QString::fromLatin1(kind) : QStringLiteral("%1 %2").arg(QLatin1String(kind), e.name);
}

class HostFolderWatchTest : public ::testing::Test {
protected:
    // The watched folder is a subfolder of the temporary one. That lets tests rename or delete it
    // and put files beside it, outside the watch.
    HostFolderWatchTest() : dir(QStringLiteral(OVINTA_BUILD_DIR "/folder-watch-XXXXXX")) {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(QDir(dir.path()).mkdir("Mappe"));
    }
    QString path(const QString& name) const { return dir.filePath("Mappe/" + name); }
    // The file is closed when `f` goes out of scope, so both its creation and its finished write
    // lie behind a caller that drains next.
    void write(const QString& name, const QByteArray& bytes = "x") {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The watch lasts as long as the returned handle, and `told` must outlive it because the
    // callback holds a reference. An empty `folder` stands for Mappe; the result is null when the
    // folder cannot be watched.
    std::unique_ptr<FolderWatch::Watch> watchInto(QStringList& told, const QString& folder = {}) {
        return watch.watch(folder.isEmpty() ? dir.filePath("Mappe") : folder,
                           [&told](const FolderWatch::Event& e) { told << describe(e); });
    }
    // Delivers the queued events, then returns the list and leaves it empty, so each expectation
    // sees only what happened since the previous call.
    QStringList drained(QStringList& told) {
        watch.drain();
        return std::exchange(told, {});
    }

    // Declared before `watch`, so the watch is destroyed first and the folder is removed after it.
    QTemporaryDir dir;
    HostFolderWatch watch;
};

TEST_F(HostFolderWatchTest, EntriesArriveChangeAndTheFolderGoes) {
    QStringList told;
    auto w = watchInto(told);
    ASSERT_TRUE(w);
    write("a.png");
    EXPECT_EQ(drained(told), (QStringList{"arrived a.png", "changed a.png"}));
    ASSERT_TRUE(QFile::rename(path("a.png"), path("b.png")));
    // A name that disappears has no kind of its own: the old name is told as changed, the new one
    // as arrived. Removing a file below likewise gives "changed b.png".
    EXPECT_EQ(drained(told), (QStringList{"changed a.png", "arrived b.png"}));
    // Moved in from elsewhere on the volume.
    QFile outside(dir.filePath("utenfor.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    ASSERT_TRUE(QFile::rename(outside.fileName(), path("inn.txt")));
    // Nothing was written inside the watched folder, so no change follows the arrival.
    EXPECT_EQ(drained(told), (QStringList{"arrived inn.txt"}));
    ASSERT_TRUE(QFile::remove(path("b.png")));
    EXPECT_EQ(drained(told), (QStringList{"changed b.png"}));
    // Subfolders' entries are not watched.
    ASSERT_TRUE(QDir(dir.filePath("Mappe")).mkdir("Under"));
    EXPECT_EQ(drained(told), (QStringList{"arrived Under"}));
    QFile inner(path("Under/c.txt"));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();
    EXPECT_EQ(drained(told), QStringList{});

    ASSERT_TRUE(QDir(dir.filePath("Mappe")).removeRecursively());
    const QStringList last = drained(told);
    // Deleting the tree may give several events. The test fixes only that "gone" comes last and
    // that the subfolder is told as changed.
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last.last(), "gone");
    EXPECT_TRUE(last.contains("changed Under"));
}

TEST_F(HostFolderWatchTest, MovingTheFolderEndsItsWatch) {
    QStringList told;
    auto w = watchInto(told);
    ASSERT_TRUE(QDir(dir.path()).rename("Mappe", "Flyttet"));
    // value(0) gives an empty string for an empty list, so a missing event fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(drained(told).value(0), "gone");
}

TEST_F(HostFolderWatchTest, WhatCannotBeWatched) {
    QStringList told;
    write("fil.txt");
    EXPECT_FALSE(watchInto(told, dir.filePath("borte")));
    EXPECT_FALSE(watchInto(told, path("fil.txt")));
}

TEST_F(HostFolderWatchTest, EachWatchTillItGoes) {
    QStringList first, second;
    auto a = watchInto(first);
    auto b = watchInto(second);
    write("a.txt");
    // One drain serves both watches of the folder, and each gets the full list of events.
    watch.drain();
    EXPECT_EQ(first, (QStringList{"arrived a.txt", "changed a.txt"}));
    EXPECT_EQ(second, first);
    first.clear();
    second.clear();
    // inotify answers with the same watch descriptor when one instance adds a folder twice, so
    // ending one watch must not silence the other.
    a.reset();
    write("b.txt");
    watch.drain();
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, (QStringList{"arrived b.txt", "changed b.txt"}));
    second.clear();
    b.reset();
    write("c.txt");
    watch.drain();
    EXPECT_TRUE(second.isEmpty());
    // A new watch of the same folder after the last one ended.
    auto c = watchInto(first);
    write("d.txt");
    EXPECT_EQ(drained(first), (QStringList{"arrived d.txt", "changed d.txt"}));
}

TEST_F(HostFolderWatchTest, EntriesLeaveHiddenNamesOut) {
    write("b.txt");
    write(".skjult");
    ASSERT_TRUE(QDir(dir.filePath("Mappe")).mkdir("Under"));
    auto names = watch.entries(dir.filePath("Mappe"));
    ASSERT_TRUE(names);
    // Sorted so that the order of the listing does not matter; capitals come before small letters,
    // hence "Under" first.
    names->sort();
    EXPECT_EQ(*names, (QStringList{"Under", "b.txt"}));
    // A missing folder and a plain file give no list at all, which differs from the empty list of
    // an empty folder.
    EXPECT_FALSE(watch.entries(dir.filePath("borte")));
    EXPECT_FALSE(watch.entries(path("b.txt")));
}

TEST_F(HostFolderWatchTest, StatusOfAnEntryWithoutFollowingLinks) {
    write("a.txt", "hei");
    auto a = watch.status(path("a.txt"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->regular);
    EXPECT_EQ(a->size, 3);
    EXPECT_NE(a->inode, 0u);
    ASSERT_TRUE(a->birth);
    EXPECT_GT(a->birth->seconds, 0);

    ASSERT_TRUE(QFile::link(path("a.txt"), path("lenke")));
    auto link = watch.status(path("lenke"));
    ASSERT_TRUE(link);
    EXPECT_FALSE(link->regular);
    // The link's own inode is reported, not that of the file it points to.
    EXPECT_NE(link->inode, a->inode);
    auto folder = watch.status(dir.filePath("Mappe"));
    ASSERT_TRUE(folder);
    EXPECT_FALSE(folder->regular);
    EXPECT_FALSE(watch.status(path("borte")));

    // Written anew under its name (a new file moved over it): another inode.
    write("ny.txt", "x");
    // ny.txt was created while a.txt still existed, so the two cannot share an inode. Writing a
    // new file after the removal could have been given the freed number again.
    ASSERT_TRUE(QFile::remove(path("a.txt")));
    ASSERT_TRUE(QFile::rename(path("ny.txt"), path("a.txt")));
    EXPECT_NE(watch.status(path("a.txt"))->inode, a->inode);
}

TEST_F(HostFolderWatchTest, AttributesInTheUserNamespace) {
    write("a.png");
    const QByteArray file = QFile::encodeName(path("a.png"));
    const QString name = "com.apple.metadata:kMDItemIsScreenCapture";
    EXPECT_FALSE(watch.attribute(path("a.png"), name, 512));
    // Eight letters and digits and one byte 0x09 make 9 bytes, which fit in the room of 512 but
    // not in the 4 asked for below.
    const QByteArray value("bplist00\x09", 9);
    // The attribute is stored with the prefix "user.", while the name passed to attribute() has
    // none; the lookup has to add it.
    ASSERT_EQ(::setxattr(file.constData(), "user.com.apple.metadata:kMDItemIsScreenCapture", value.constData(),
                         size_t(value.size()), 0),
              0);
    EXPECT_EQ(watch.attribute(path("a.png"), name, 512), value);
    // A value longer than the room given reads as none.
    EXPECT_FALSE(watch.attribute(path("a.png"), name, 4));
    EXPECT_FALSE(watch.attribute(path("borte"), name, 512));
}

TEST_F(HostFolderWatchTest, ImagesCompleteOnlyWhenTheyDecodeWhole) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path("hel.png")));
    QFile whole(path("hel.png"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // The first half still begins with a valid PNG header, so a check of the header alone would
    // accept it. Only decoding all of the image shows that the rest is missing.
    write("halv.png", bytes.left(bytes.size() / 2));
    write("tekst.png", "ikke et bilde");
    EXPECT_TRUE(watch.imageComplete(path("hel.png")));
    EXPECT_FALSE(watch.imageComplete(path("halv.png")));
    EXPECT_FALSE(watch.imageComplete(path("tekst.png")));
    EXPECT_FALSE(watch.imageComplete(path("borte.png")));
}

}  // namespace
}  // namespace ovinta
