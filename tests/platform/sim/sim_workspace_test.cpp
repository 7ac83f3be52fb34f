#include "platform/host/file_type_icons.h"
#include "sim_scenario_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace ovinta::test {
namespace {

// Records the workspace's notifications as "name:pid".
class NotificationLog {
public:
    explicit NotificationLog(Workspace& ws) {
        QObject::connect(&ws, &Workspace::notified, [this](const WorkspaceNotification& n) {
            lines.push_back(n.name + QLatin1Char(':') +
                            QString::number(n.application ? n.application->processIdentifier() : 0));
        });
        QObject::connect(&ws, &Workspace::distributedNotified, [this](const QString& n) { lines.push_back(n); });
    }
    QStringList lines;
};

QString line(const char* name, std::int32_t pid = 0) { return QString::fromLatin1(name) + ':' + QString::number(pid); }

using WorkspaceTest = SimMacTest;

TEST_F(WorkspaceTest, ActivationDeactivatesTheOldApplicationFirst) {
    auto& ws = mac.workspace();
    NotificationLog log(ws);
    auto safari = pidOf("com.apple.Safari"), mail = pidOf("com.apple.mail");
    ASSERT_EQ(ws.frontmostApplication()->processIdentifier(), safari);

    auto handle = ws.application(mail);
    ASSERT_TRUE(handle->activate());
    EXPECT_TRUE(log.lines.isEmpty()) << "notifications arrive on the main loop, later";
    runtime.runUntilIdle();
    EXPECT_EQ(log.lines, (QStringList{line(WorkspaceNotification::didDeactivateApplication, safari),
                                      line(WorkspaceNotification::didActivateApplication, mail)}));
    EXPECT_TRUE(handle->isActive());
    EXPECT_FALSE(ws.application(safari)->isActive());
    auto windows = mac.desktop().windows();
    auto firstNormal = std::find_if(windows.begin(), windows.end(), [](auto& w) { return w.layer == 0; });
    EXPECT_EQ(firstNormal->pid, mail) << "its window comes forward";

    // Activating the active application again posts nothing.
    log.lines.clear();
    handle->activate();
    runtime.runUntilIdle();
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(WorkspaceTest, ActivatingAHiddenApplicationUnhidesItFirst) {
    auto& ws = mac.workspace();
    auto notes = ws.application(pidOf("com.apple.Notes"));
    ASSERT_TRUE(notes->hide());
    runtime.runUntilIdle();
    EXPECT_TRUE(notes->isHidden());
    NotificationLog log(ws);
    notes->activate();
    runtime.runUntilIdle();
    ASSERT_EQ(log.lines.size(), 3);
    EXPECT_EQ(log.lines[0], line(WorkspaceNotification::didUnhideApplication, notes->processIdentifier()));
    EXPECT_EQ(log.lines[2], line(WorkspaceNotification::didActivateApplication, notes->processIdentifier()));
    EXPECT_FALSE(notes->isHidden());
}

TEST_F(WorkspaceTest, TerminationAnswers) {
    struct Case {
        SimDesktop::Answer answer;
        bool force;
        bool forceRefused;
        bool accepted;
        bool ends;
    };
    const Case cases[] = {
        {SimDesktop::Answer::accept, false, false, true, true},
        {SimDesktop::Answer::refuse, false, false, false, false},
        {SimDesktop::Answer::ignore, false, false, true, false},   // the user cancelled the app's own dialog
        {SimDesktop::Answer::ignore, true, false, true, true},     // force quit does not ask
        {SimDesktop::Answer::accept, true, true, false, false},
    };
    for (const auto& c : cases) {
        mac.loadFile(defaultScenario());
        runtime.runUntilIdle();
        auto pid = pidOf("com.apple.Terminal");
        mac.desktop().setQuitAnswer(pid, c.answer);
        mac.desktop().setForceQuitRefused(pid, c.forceRefused);
        auto app = mac.workspace().application(pid);
        NotificationLog log(mac.workspace());
        EXPECT_EQ(c.force ? app->forceTerminate() : app->terminate(), c.accepted);
        EXPECT_FALSE(app->isTerminated()) << "a process ends after the request returns";
        runtime.runUntilIdle();
        EXPECT_EQ(app->isTerminated(), c.ends);
        EXPECT_EQ(log.lines.contains(line(WorkspaceNotification::didTerminateApplication, pid)), c.ends);
        EXPECT_EQ(mac.workspace().application(pid) == nullptr, c.ends);
        EXPECT_EQ(mac.desktop().windows(pid).empty(), c.ends);
    }
}

TEST_F(WorkspaceTest, TerminatingTheFrontApplicationBringsTheNextForward) {
    auto& ws = mac.workspace();
    auto safari = ws.frontmostApplication();
    NotificationLog log(ws);
    ASSERT_TRUE(safari->terminate());
    runtime.runUntilIdle();
    auto next = ws.frontmostApplication();
    ASSERT_TRUE(next);
    EXPECT_NE(next, safari);
    EXPECT_EQ(log.lines, (QStringList{line(WorkspaceNotification::didDeactivateApplication, safari->processIdentifier()),
                                      line(WorkspaceNotification::didTerminateApplication, safari->processIdentifier()),
                                      line(WorkspaceNotification::didActivateApplication, next->processIdentifier())}));
    EXPECT_FALSE(safari->activate()) << "a terminated application cannot come forward";
    EXPECT_FALSE(safari->terminate());
}

TEST_F(WorkspaceTest, HandlesAreSharedPerProcess) {
    auto& ws = mac.workspace();
    auto apps = ws.runningApplications();
    auto mail = ws.application(pidOf("com.apple.mail"));
    EXPECT_EQ(std::count(apps.begin(), apps.end(), mail), 1);
    EXPECT_EQ(ws.runningApplications(QStringLiteral("com.apple.mail")), std::vector{mail});
    EXPECT_EQ(mail->localizedName(), QStringLiteral("Mail"));
    EXPECT_EQ(mail->bundlePath(), QStringLiteral("/Applications/Mail.app"));
    EXPECT_FALSE(mail->icon().isNull());
    EXPECT_EQ(ws.application(ws.processIdentifier())->activationPolicy(), ActivationPolicy::accessory);
    EXPECT_EQ(ws.application(pidOf("com.apple.controlcenter"))->activationPolicy(), ActivationPolicy::prohibited);
    EXPECT_FALSE(ws.application(pidOf("com.spotify.client"))) << "installed, not running";
}

TEST_F(WorkspaceTest, SystemNotificationsInMacOSOrder) {
    NotificationLog log(mac.workspace());
    mac.desktop().lockScreen();
    mac.desktop().sleepSystem();
    mac.desktop().wakeSystem();
    mac.desktop().unlockScreen();
    mac.desktop().resignSession();
    mac.desktop().activateSession();
    mac.desktop().switchSpace();
    runtime.runUntilIdle();
    EXPECT_EQ(log.lines, (QStringList{QString::fromLatin1(WorkspaceNotification::screenIsLocked),
                                      line(WorkspaceNotification::screensDidSleep),
                                      line(WorkspaceNotification::willSleep),
                                      line(WorkspaceNotification::didWake),
                                      line(WorkspaceNotification::screensDidWake),
                                      QString::fromLatin1(WorkspaceNotification::screenIsUnlocked),
                                      line(WorkspaceNotification::sessionDidResignActive),
                                      line(WorkspaceNotification::sessionDidBecomeActive),
                                      line(WorkspaceNotification::activeSpaceDidChange)}));
}

TEST_F(WorkspaceTest, OpeningAnApplicationLaunchesAndActivatesIt) {
    auto& ws = mac.workspace();
    NotificationLog log(ws);
    RunningApplicationPtr opened;
    std::optional<QString> error = QStringLiteral("not called");
    ws.openApplication(QUrl::fromLocalFile(QStringLiteral("/Applications/Spotify.app")), {},
                       [&](RunningApplicationPtr app, std::optional<QString> e) {
                           opened = app;
                           error = e;
                       });
    EXPECT_FALSE(opened) << "the completion comes later";
    runtime.runUntilIdle();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(error);
    EXPECT_EQ(opened->bundleIdentifier(), QStringLiteral("com.spotify.client"));
    EXPECT_TRUE(opened->isActive());
    EXPECT_EQ(log.lines.first(), line(WorkspaceNotification::didLaunchApplication, opened->processIdentifier()));
    EXPECT_EQ(log.lines.last(), line(WorkspaceNotification::didActivateApplication, opened->processIdentifier()));

    ws.openApplication(QUrl::fromLocalFile(QStringLiteral("/Applications/Finnes ikke.app")), {},
                       [&](RunningApplicationPtr app, std::optional<QString> e) {
                           opened = app;
                           error = e;
                       });
    runtime.runUntilIdle();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(error);
}

TEST_F(WorkspaceTest, OpeningURLs) {
    auto& ws = mac.workspace();
    mac.desktop().activate(pidOf("com.apple.Notes"));
    EXPECT_TRUE(ws.open(QUrl(QStringLiteral("https://www.yr.no/"))));
    EXPECT_EQ(mac.desktop().frontPid(), pidOf("com.apple.Safari")) << "the browser opens web addresses";
    EXPECT_FALSE(ws.open(QUrl::fromLocalFile(QStringLiteral("/finnes/ikke/fil.txt"))));
    mac.desktop().setOpenFails(true);
    EXPECT_FALSE(ws.open(QUrl(QStringLiteral("https://www.nrk.no/"))));
    EXPECT_EQ(mac.desktop().openedURLs().size(), 1u);
}

TEST_F(WorkspaceTest, RevealingFilesBringsFinderForward) {
    auto& ws = mac.workspace();
    const std::vector<QUrl> files{QUrl::fromLocalFile("/Users/bruker/Downloads/a.png")};
    ws.activateFileViewerSelecting(files);
    EXPECT_EQ(mac.desktop().frontPid(), pidOf("com.apple.finder"));
    EXPECT_EQ(mac.desktop().revealedURLs(), files);
    // Without a running Finder the request is still taken.
    mac.desktop().activate(pidOf("com.apple.Safari"));
    mac.desktop().terminate(pidOf("com.apple.finder"));
    runtime.runUntilIdle();
    ws.activateFileViewerSelecting(files);
    EXPECT_EQ(mac.desktop().frontPid(), pidOf("com.apple.Safari"));
    EXPECT_EQ(mac.desktop().revealedURLs().size(), 2u);
}

TEST_F(WorkspaceTest, ProcessServices) {
    auto& ws = mac.workspace();
    mac.desktop().setArguments({QStringLiteral("ovinta"), QStringLiteral("--probe")});
    mac.desktop().setLaunchEvent(WorkspaceLaunchEvent::atLogin());
    EXPECT_TRUE(ws.arguments().contains(QStringLiteral("--probe")));
    auto event = ws.launchEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->eventID, WorkspaceLaunchEvent::openApplication);
    ASSERT_TRUE(event->parameter(WorkspaceLaunchEvent::propertyData));
    EXPECT_EQ(event->parameter(WorkspaceLaunchEvent::propertyData)->enumCode, WorkspaceLaunchEvent::loginItem);
    ws.beep();
    EXPECT_EQ(mac.desktop().beepCount(), 1);
}

TEST_F(WorkspaceTest, ChangedIsCoalescedOnTheMainLoop) {
    QSignalSpy changed(&mac, &SimMac::changed);
    mac.desktop().setBadge(pidOf("com.apple.mail"), QStringLiteral("4"));
    mac.desktop().setWindowTitle(1301, QStringLiteral("Innboks – 4 uleste"));
    EXPECT_EQ(changed.count(), 0);
    runtime.runUntilIdle();
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace
}  // namespace ovinta::test

namespace ovinta::test {
namespace {

// Applications' bundles give their own icons; other paths are the host's files, with their
// kind's icon from the icon theme; a missing path a generic document. Never an empty image.
TEST_F(WorkspaceTest, IconsForFiles) {
    auto& ws = mac.workspace();
    const auto calendar = ws.application(pidOf("com.apple.iCal"));
    ASSERT_TRUE(calendar);
    EXPECT_EQ(ws.iconForFile(QStringLiteral("/System/Applications/Calendar.app/")), calendar->icon());
    EXPECT_FALSE(ws.iconForFile(QStringLiteral("/Applications/Spotify.app")).isNull()) << "installed, not running";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("rapport.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    file.close();
    const QString missing = dir.filePath(QStringLiteral("borte.pdf"));

    EXPECT_EQ(FileTypeIcons::themeNames(pdf).mid(0, 2),
              (QStringList{QStringLiteral("application-pdf"), QStringLiteral("x-office-document")}));
    EXPECT_EQ(FileTypeIcons::themeNames(dir.path()).front(), QStringLiteral("folder"));
    EXPECT_EQ(FileTypeIcons::themeNames(missing), QStringList{QStringLiteral("text-x-generic")});
    EXPECT_EQ(FileTypeIcons::themeNames(QString()), QStringList{QStringLiteral("text-x-generic")});

    const QImage document = ws.iconForFile(pdf);
    const QImage folder = ws.iconForFile(dir.path());
    const QImage generic = ws.iconForFile(missing);
    for (const QImage& icon : {document, folder, generic}) {
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(FileTypeIcons::side, FileTypeIcons::side));
    }
    EXPECT_NE(document, generic);
    EXPECT_NE(folder, generic);
    EXPECT_EQ(ws.iconForFile(missing), generic);
}

}  // namespace
}  // namespace ovinta::test
