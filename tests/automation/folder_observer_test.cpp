// A folder observer on real files in a folder under the build tree (its file system keeps birth
// times and user attributes), on virtual time: inotify has queued a file call's events when the
// call returns, so each step drains the watch and then advances the clock.
#include "automation/folder_observer.h"

#include "automation/store_fixture.h"
#include "platform/host/host_folder_watch.h"
#include "support/binary_plist.h"
#include "support/recording_folder_watch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/xattr.h>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// A real encoded image is needed because the observer decodes images before it reports them;
// arbitrary bytes with a .png name would be held back.
QByteArray png(int width = 40, int height = 30) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Ties a real folder to virtual time. Writes go to disk at once, but the observer learns of them
// only when host is drained, and its timers move only with the runtime, so a test decides exactly
// when each event and each reading takes place.
class FolderObserverTest : public RuntimeTest {
protected:
    FolderObserverTest() : dir(QStringLiteral(OVINTA_BUILD_DIR "/folder-observer-XXXXXX")) {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(QDir(dir.path()).mkdir("Mappe"));
    }
    ~FolderObserverTest() override {
        // The callbacks write to received and failures, which are destroyed before observer is.
        // Stopping here makes sure that none of them runs after that.
        if (observer) observer->stop();
    }

    QString folderPath() const { return dir.filePath("Mappe"); }
    QString path(const QString& name) const { return folderPath() + '/' + name; }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(path(name)); }

    // A relative name is written into the observed folder, an absolute path is taken as it is, for
    // files prepared outside. The file is closed on return, so its bytes are on disk before the
    // next step.
    void write(const QString& file, const QByteArray& bytes = "x", QIODevice::OpenMode mode = QIODevice::Truncate) {
        QFile f(file.startsWith('/') ? file : path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | mode));
        f.write(bytes);
    }
    // Sets the screenshot mark as an extended attribute. On Linux, ordinary files take such
    // attributes in the "user." namespace, hence the prefix before the macOS name.
    void mark(const QString& name, const QByteArray& value = binaryPlist("\x09")) {
        ASSERT_EQ(::setxattr(QFile::encodeName(path(name)).constData(), "user.com.apple.metadata:kMDItemIsScreenCapture",
                             value.constData(), size_t(value.size()), 0),
                  0);
    }

    // Replaces any earlier observer and returns false if the folder cannot be watched. Leaving
    // known empty means a fresh start, in which the age of the files decides what is new.
    bool start(bool awaitScreenshot = false, std::optional<FolderObserver::Known> known = std::nullopt) {
        FolderObserver::Request request;
        request.folder = QUrl::fromLocalFile(folderPath());
        request.awaitScreenshot = awaitScreenshot;
        request.known = std::move(known);
        request.receive = [this](const ArrivingFile& file) { received.push_back(file); };
        request.failure = [this] { ++failures; };
        observer = FolderObserver::start(files, std::move(request));
        return bool(observer);
    }
    // The kernel's events so far, then time.
    void step(Duration by) {
        // Events first, then time: drained after the advance, a change would reach the observer
        // too late and its delays would count from the wrong moment.
        host.drain();
        runtime.advance(by);
    }
    QStringList receivedNames() const {
        QStringList names;
        for (const auto& f : received) names << f.url.fileName();
        return names;
    }

    QTemporaryDir dir;
    HostFolderWatch host;
    // Wraps host to count listings and to simulate failures. host must be declared before it, and
    // observer after both, so that the observer is destroyed while its watch still exists.
    RecordingFolderWatch files{host};
    std::unique_ptr<FolderObserver> observer;
    std::vector<ArrivingFile> received;
    int failures = 0;
};

TEST_F(FolderObserverTest, FilesThatWereThereAreNeverReportedNewOnesOnce) {
    write("gammel.txt");
    ASSERT_TRUE(start());
    write("ny.txt");
    // The listing comes at 40 ms and the first reading 65 ms later. It agrees with the listing, so
    // the file is reported at 105 ms and not at 104.
    step(40ms);
    EXPECT_TRUE(received.empty());
    step(64ms);
    EXPECT_TRUE(received.empty());
    step(1ms);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (ArrivingFile{url("ny.txt"), false, false, false}));
    // Later events bring neither back.
    write("gammel.txt", "y");
    write("ny.txt", "y");
    step(5s);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(failures, 0);
}

TEST_F(FolderObserverTest, AFileMovedInAfterTheFirstListingIsNewThoughItIsOld) {
    write(dir.filePath("utenfor.txt"));
    ASSERT_TRUE(start());
    // Lets the first listing pass. Up to then age tells old files from new ones; afterwards a file
    // that was not listed before is new, however old it is.
    step(40ms);
    ASSERT_TRUE(QFile::rename(dir.filePath("utenfor.txt"), path("inn.txt")));
    step(1s);
    EXPECT_EQ(receivedNames(), QStringList{"inn.txt"});
}

TEST_F(FolderObserverTest, RenamesAreNoNewFilesButANewFileUnderAnOldNameIs) {
    write("a.txt");
    ASSERT_TRUE(start());
    step(1s);
    // The observer follows the file and not its name, so a known file remains known under the new
    // one.
    ASSERT_TRUE(QFile::rename(path("a.txt"), path("b.txt")));
    step(1s);
    EXPECT_TRUE(received.empty());
    // Saved anew: written beside the folder and moved over the old name.
    write(dir.filePath("lagret.txt"), "ny");
    // QFile::rename() refuses to replace an existing file, so the C function is used. The name is
    // known by now but the file behind it is not, and that makes it an arrival.
    ASSERT_EQ(std::rename(QFile::encodeName(dir.filePath("lagret.txt")).constData(), QFile::encodeName(path("b.txt")).constData()), 0);
    step(1s);
    EXPECT_EQ(receivedNames(), QStringList{"b.txt"});
}

// A growing file is reported once two readings in a row agree; the readings come 65, 130 and
// 195 ms after its listing and then every 250 ms.
TEST_F(FolderObserverTest, AGrowingFileIsReportedWhenItHasSettled) {
    ASSERT_TRUE(start());
    QFile download(path("nedlasting.zip"));
    ASSERT_TRUE(download.open(QIODevice::WriteOnly));
    // A write every 50 ms falls between any two readings, as these are at least 65 ms apart. The
    // flush matters, because the size on disk would not change while the data sits in QFile's
    // buffer. The last round adds no time, so the loop ends at 1000 ms. The reading at 1235 ms
    // still sees a change, and the one at 1485 ms is the first to agree.
    for (int ms = 0; ms <= 1000; ms += 50) {
        download.write("data");
        download.flush();
        step(ms == 1000 ? 0ms : 50ms);
    }
    // Listed at 40 ms; its last change came between the readings at 985 and 1235 ms.
    runtime.advance(1484ms - 1000ms);
    EXPECT_TRUE(received.empty());
    runtime.advance(1ms);
    EXPECT_EQ(receivedNames(), QStringList{"nedlasting.zip"});
}

TEST_F(FolderObserverTest, AFileThatNeverSettlesIsDroppedForGood) {
    ASSERT_TRUE(start());
    QFile log(path("logg.txt"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    for (int ms = 0; ms < 3000; ms += 50) {
        log.write("linje\n");
        log.flush();
        step(50ms);
    }
    log.close();
    // The log is quiet now and would settle within these five seconds if it were still being read.
    // That it is not reported shows that it was given up earlier.
    step(5s);
    EXPECT_TRUE(received.empty());
    const auto stamp = FileStamp::read(host, url("logg.txt"));
    ASSERT_TRUE(stamp);
    // A dropped file is handed over as known, so the next observer does not report it either.
    EXPECT_EQ(observer->handover(), FolderObserver::Known{stamp->id}) << "known, not settling";
}

TEST_F(FolderObserverTest, OnlyRegularFilesOfTheFolderItself) {
    ASSERT_TRUE(start());
    write(".skjult");
    ASSERT_TRUE(QDir(folderPath()).mkdir("Under"));
    ASSERT_TRUE(QDir(folderPath()).mkdir("Program.app"));
    write(dir.filePath("mål.txt"));
    ASSERT_TRUE(QFile::link(dir.filePath("mål.txt"), path("lenke.txt")));
    // Has the folder listed first, so the files written next land in directories the observer has
    // already seen and passed over.
    step(40ms);
    write("Under/inni.txt");
    write("Program.app/Info.plist");
    step(3s);
    EXPECT_TRUE(received.empty());
}

TEST_F(FolderObserverTest, KindsByExtension) {
    ASSERT_TRUE(start());
    // The content is a single letter, so it is the extension that makes this a movie. The PNG has
    // to be real, since images are decoded before they are reported.
    write("film.mov");
    write("bilde.png", png());
    write("notat.txt");
    step(3s);
    std::map<QString, ArrivingFile> byName;
    for (const auto& f : received) byName[f.url.fileName()] = f;
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName["film.mov"], (ArrivingFile{url("film.mov"), false, true, false}));
    EXPECT_EQ(byName["bilde.png"], (ArrivingFile{url("bilde.png"), true, false, false}));
    EXPECT_EQ(byName["notat.txt"], (ArrivingFile{url("notat.txt"), false, false, false}));
}

// Waiting for the mark: a screenshot marked within about 0.45 s is one; a plain image is
// reported unmarked at the fifth reading, 0.7 s after its listing.
TEST_F(FolderObserverTest, ScreenshotsAndPlainImages) {
    ASSERT_TRUE(start(true));
    write("Skjermbilde.png", png());
    write("vanlig.png", png());
    step(40ms);
    // The clock stands at 340 ms, between the third reading at 235 and the fourth at 485 ms. The
    // mark set now is therefore first seen at the fourth.
    step(300ms);
    mark("Skjermbilde.png");
    step(145ms);  // the fourth reading
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (ArrivingFile{url("Skjermbilde.png"), true, false, true}));
    // Ends at 734 ms. The fifth reading is due 695 ms after the listing, at 40 + 695 = 735 ms, and
    // there the unmarked image is let go.
    step(249ms);
    EXPECT_EQ(received.size(), 1u);
    step(1ms);  // the fifth reading
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], (ArrivingFile{url("vanlig.png"), true, false, false}));
}

TEST_F(FolderObserverTest, WithoutWaitingAMarkedImageIsReportedAtOnce) {
    ASSERT_TRUE(start(false));
    write("Skjermbilde.png", png());
    mark("Skjermbilde.png");
    // The mark's value may be the integer 1.
    write("tall.png", png());
    mark("tall.png", binaryPlist(QByteArray("\x10\x01", 2)));
    write("falsk.png", png());
    // An attribute that says false must not make a screenshot: the value counts, not its mere
    // presence. This one is also written as XML text instead of a binary property list.
    mark("falsk.png", QByteArray("<plist><false/></plist>"));
    // Exactly the time to the first reading, 40 + 65 ms, so none of the three is held back for the
    // mark.
    step(105ms);
    ASSERT_EQ(received.size(), 3u);
    for (const auto& f : received) EXPECT_EQ(f.screenshot, f.url.fileName() != "falsk.png") << f.url.fileName().toStdString();
}

TEST_F(FolderObserverTest, AnImageIsHeldBackUntilItDecodesWhole) {
    ASSERT_TRUE(start());
    const QByteArray whole = png(300, 200);
    write("halv.png", whole.left(whole.size() / 2));
    write("aldri.png", whole.left(whole.size() / 3));
    step(40ms);
    // Both sizes have been stable for long enough by now, so it is the failed decoding that keeps
    // the files back.
    step(500ms);
    EXPECT_TRUE(received.empty());
    write("halv.png", whole.mid(whole.size() / 2), QIODevice::Append);
    step(1s);
    EXPECT_EQ(receivedNames(), QStringList{"halv.png"});
    // The image cut to a third is never completed, and it is never reported as something else
    // instead.
    step(3s);
    EXPECT_EQ(receivedNames(), QStringList{"halv.png"});
}

TEST_F(FolderObserverTest, MovingOrDeletingTheFolderEndsItWithOneFailure) {
    for (bool move : {true, false}) {
        SCOPED_TRACE(move ? "moved" : "deleted");
        // Restores the folder for the second round; in the first it already exists and the call
        // changes nothing.
        QDir(dir.path()).mkdir("Mappe");
        failures = 0;
        ASSERT_TRUE(start());
        step(40ms);
        // This file is still on its way when the folder goes. It must not be reported, and the
        // several events that a removal causes must still give a single failure.
        write("a.txt");
        if (move)
            ASSERT_TRUE(QDir(dir.path()).rename("Mappe", "Flyttet"));
        else
            ASSERT_TRUE(QDir(folderPath()).removeRecursively());
        step(5s);
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(received.empty());
        QDir(dir.filePath("Flyttet")).removeRecursively();
    }
}

TEST_F(FolderObserverTest, AFailedListingEndsItUnlessANewerEventCameFirst) {
    ASSERT_TRUE(start());
    files.listingFails = true;
    step(39ms);
    // An event at 39 ms makes a new listing due 40 ms later, at 79 ms. Nothing is reported as
    // failed at 78 ms, although the first listing would have come at 40; the next millisecond
    // brings the failure.
    write("a.txt");
    step(39ms);
    EXPECT_EQ(failures, 0);
    step(1ms);
    EXPECT_EQ(failures, 1);
    files.listingFails = false;
    // After a failure the observer has ended. Listing works again, but the new file is neither
    // reported nor does it cause a second failure.
    write("b.txt");
    step(5s);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(received.empty());
}

TEST_F(FolderObserverTest, TenEventsMakeOneListing) {
    ASSERT_TRUE(start());
    for (int i = 0; i < 10; ++i) write(QStringLiteral("fil%1.txt").arg(i));
    host.drain();
    step(40ms);
    // The listing due after the start and the ten events are merged into this one.
    EXPECT_EQ(files.listings, 1);
    step(1s);
    EXPECT_EQ(received.size(), 10u);
}

TEST_F(FolderObserverTest, StoppingWhileAFileSettlesReportsNothing) {
    ASSERT_TRUE(start());
    write("a.txt");
    // The file was listed at 40 ms and would be reported at 105, so the stop comes 5 ms before
    // that.
    step(100ms);
    observer->stop();
    step(5s);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(failures, 0);
}

TEST_F(FolderObserverTest, AFolderThatCannotBeWatched) {
    QDir(folderPath()).removeRecursively();
    EXPECT_FALSE(start());
    // A path that exists but is a plain file is refused like a missing folder. The request needs
    // no callbacks, since no observer comes into being.
    write(dir.filePath("fil"));
    FolderObserver::Request request;
    request.folder = QUrl::fromLocalFile(dir.filePath("fil"));
    EXPECT_FALSE(FolderObserver::start(files, request));
}

// Where the file system keeps no birth times, the status-change time stands in.
TEST_F(FolderObserverTest, WithoutBirthTimes) {
    // Has to be set before start(), because the first listing already compares these times to tell
    // the old file from the new one.
    files.noBirthTimes = true;
    write("gammel.txt");
    ASSERT_TRUE(start());
    write("ny.txt");
    step(1s);
    EXPECT_EQ(receivedNames(), QStringList{"ny.txt"});
}

// What an observer hands over: the files it listed, without those still settling, which the next
// observer then reports.
TEST_F(FolderObserverTest, TheNextObserverReportsWhatWasStillSettling) {
    write("gammel.txt");
    ASSERT_TRUE(start(true));
    // Before the first listing there is nothing to hand over. That differs from an empty set,
    // which would make the next observer take the old files for new.
    EXPECT_FALSE(observer->handover());
    write("vanlig.png", png());
    step(40ms);
    const auto handover = observer->handover();
    ASSERT_TRUE(handover);
    EXPECT_EQ(handover->size(), 1u) << "the old file only";
    observer->stop();
    // Written while nobody observes the folder. With the handover the next observer knows only the
    // old file, so this one and the unsettled image both count as new. The text file is reported
    // at the first reading and the image, which waits for the mark, at the fifth, hence the order
    // below.
    write("underveis.txt");
    ASSERT_TRUE(start(true, handover));
    step(1s);
    EXPECT_EQ(receivedNames(), (QStringList{"underveis.txt", "vanlig.png"}));
}

// Re-activating the rules while a screenshot still settles: the new observer of the folder
// reports it, and its rule runs.
TEST_F(FolderObserverTest, ReactivationKeepsAFileThatWasStillSettling) {
    // The locals that the store works with are declared before it, so they outlive it. The runner
    // is shared, which lets the test read its calls after the environment has been moved into the
    // store.
    MemoryDefaults defaults;
    SimPasteboard pasteboard;
    SimEventSystem events;
    auto runner = std::make_shared<FakeRunner>();
    AutomationEnvironment environment{defaults, pasteboard, events,
                                      [this](FolderObserver::Request request) { return FolderObserver::start(files, std::move(request)); },
                                      runner};
    AutomationStore store(std::move(environment));
    AutomationRule screenshots;
    screenshots.trigger = AutomationRule::Trigger::file;
    screenshots.directory = QUrl::fromLocalFile(folderPath());
    screenshots.fileKind = AutomationRule::FileKind::all;
    screenshots.steps[0].kind = ActionStep::Kind::path;
    AutomationRule waiting = screenshots;
    waiting.id = QUuid::createUuid();
    waiting.fileKind = AutomationRule::FileKind::screenshot;
    // Disabled for now, so that enabling it later is the change that rebuilds the observers while
    // the image is settling.
    waiting.enabled = false;
    store.save(screenshots);
    store.save(waiting);
    step(40ms);
    write("Skjermbilde.png", png());
    // The image is listed at 80 ms and could be reported at 145 ms at the earliest, so the save
    // below comes before that.
    step(40ms);
    // Waiting for a mark that never comes, it still settles when another rule's change rebuilds
    // the observers.
    waiting.enabled = true;
    store.save(waiting);
    step(2s);
    // One call means that the image was neither lost in the change of observers nor reported by
    // both. The screenshot rule is enabled by now but does not run, as the image has no mark.
    ASSERT_EQ(runner->calls.size(), 1u);
    EXPECT_EQ(runner->calls[0].input, url("Skjermbilde.png"));
    // Stops the store's observer while the watch and the callbacks it uses still exist.
    store.suspend();
}

}  // namespace
}  // namespace ovinta::test
