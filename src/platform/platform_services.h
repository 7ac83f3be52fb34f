#pragma once
// Every platform service the program uses, filled once by the composition root (main.cpp) or by
// the tests' simulated platform. A subsystem takes the whole or its own slice of it (WindowServices,
// PanelServices, GalleryLibrary::Environment), made from it in one place; a slice holds pointers so
// that a test can build its model with some services missing. Every service outlives all users.
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace ovinta {

class Accessibility;
class AppleEventTransport;
class ApplicationFolders;
class AudioMetadataReader;
class AudioTapService;
class AudioPlayerService;
class Bundle;
class BundleResources;
class ChildProcesses;
class DisplayOptions;
class EventSystem;
class FileChooser;
class FolderWatch;
class HotKeyService;
class HttpFetcher;
class HidService;
class LoginItemService;
class MediaPlayerService;
class Pasteboard;
class PointerMonitors;
class ScreenCapture;
class Screens;
class StatusBar;
class SystemLog;
class UpdateService;
class UserDefaults;
class WallClock;
class WindowServer;
class Workspace;

struct PlatformServices {
    UserDefaults& defaults;
    const Bundle& bundle;
    Workspace& workspace;
    Accessibility& accessibility;
    WindowServer& windowServer;
    ScreenCapture& screenCapture;
    Screens& screens;
    DisplayOptions& displayOptions;
    EventSystem& events;
    StatusBar& statusBar;
    LoginItemService& loginItems;
    UpdateService& updates;
    SystemLog& log;
    const WallClock& wall;  // time stamps of report lines
    AudioPlayerService& audio;
    FileChooser& chooser;
    Pasteboard& pasteboard;    // the general pasteboard
    ChildProcesses& processes;
    FolderWatch& folders;      // watched folders and readings of their files
    // Look-ups the system answers, left empty where it has none: the address of the installed
    // application with that bundle identifier, and the user's Downloads and Documents folders.
    std::function<std::optional<QUrl>(const QString& bundleID)> applicationURL = {};
    std::function<std::optional<QUrl>()> downloadsFolder = {};
    std::function<std::optional<QUrl>()> documentsFolder = {};
    // Apple Events, HTTPS downloads, audio files' tags and system-audio capture; absent where
    // the platform has none.
    AppleEventTransport* appleEvents = nullptr;
    HttpFetcher* http = nullptr;
    const AudioMetadataReader* audioMetadata = nullptr;
    AudioTapService* audioTaps = nullptr;
    // Installed applications (folders, Spotlight index, bundle resources) and global hot keys;
    // null where a test leaves them out.
    const ApplicationFolders* applicationFolders = nullptr;
    const BundleResources* bundleResources = nullptr;
    HotKeyService* hotKeys = nullptr;
    // Movie playback (the About page's brand movie); none: movies show their still instead.
    MediaPlayerService* media = nullptr;
    // HID devices (the lid-angle sensor); none where the system offers no HID access.
    HidService* hid = nullptr;
    // Pointer-move monitors (the launcher's reveal); none where the system offers none.
    PointerMonitors* pointerMonitors = nullptr;
};

}  // namespace ovinta
