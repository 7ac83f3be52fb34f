#pragma once
// What the settings window and its pages are given: the window's navigation, the switcher's
// stored preferences and access state, and the stores of the subsystems that the pages edit. The
// coordinator owns all of them and they outlive the window; the window never sees the coordinator.
// Presenting the window activates the program through `activateApplication`; every way back into
// the settings goes through `showSettings`, as everywhere else.
//
// Every page follows one pattern:
// - settings/<page>_page.h is a plain model of what the page shows, enables and writes, built on
//   this context and tested without widgets;
// - settings/views/<page>_page_view.cpp builds the page from the shared rows of the settings
//   form kit, each row bound to one property of that model.

#include "automation/automation_error.h"
#include "model/gallery_arrangement.h"
#include "runtime/task.h"
#include "settings/settings_page.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <variant>

namespace ovinta {

class AppLauncher;
class AppUpdates;
class AudioTapService;
class AutomationStore;
class Bundle;
class DisplayOptions;
class FileChooser;
class GalleryLibrary;
class LidController;
class LoginItem;
class MediaPlayerService;
class MusicController;
class Screens;
class SettingsNavigation;
class StyleBook;
class SwitcherAccess;
class SwitcherPreferences;
class UserDefaults;
class Workspace;

// What the general pages show of the product, read once from the bundle by the coordinator.
struct SettingsBrand {
    // "CFBundleShortVersionString"; empty when missing.
    QString version;
    // The word mark for dark grounds.
    std::optional<QImage> signature;
    // The still artwork.
    std::optional<QImage> ember;
    // The brand movie's file.
    std::optional<QString> motion;
};

struct SettingsContext {
    SettingsNavigation& navigation;
    SwitcherPreferences& preferences;
    SwitcherAccess& access;
    StyleBook& looks;
    GalleryLibrary& library;
    MusicController& music;
    AutomationStore& automations;
    AppLauncher& launcher;
    LidController& lid;
    LoginItem& login;
    AppUpdates& updates;
    UserDefaults& defaults;
    // "--report" is on the command line: the About page leaves the introduction unseen.
    bool reporting = false;
    // Un-hides this application and makes it the active one; empty: nothing to activate.
    std::function<void()> activateApplication;
    // Ends the application (Command-Q in the window); empty: nothing happens.
    std::function<void()> terminateApplication;
    // Sets the page and presents the window, clearing the search; empty: only the page is set.
    std::function<void(SettingsPage)> showSettings;
    // Opens the switcher at once, as from a button; empty: nothing happens.
    std::function<void()> showNow = {};
    // Opens the board editor from the settings (the Fokus layout when `focus`) and, once it is
    // open, selects the given tile; empty: nothing happens.
    std::function<void(bool focus, std::optional<GalleryArrangement::Block> select)> editGallery = {};
    SettingsBrand brand = {};
    // Resources ("Changes.txt"); none: the pages find none.
    const Bundle* bundle = nullptr;
    // Reduce Motion; none: off.
    DisplayOptions* displayOptions = nullptr;
    // Movie playback; none: the still artwork shows.
    MediaPlayerService* media = nullptr;
    // Opens a web address through the workspace; empty: nothing opens.
    std::function<void(const QUrl&)> openURL = {};
    // The rule editor's open panel, the screen it fits on, and the user's Apple Shortcuts; absent
    // where there are none.
    FileChooser* chooser = nullptr;
    const Screens* screens = nullptr;
    std::function<Task<std::variant<QStringList, StepError>>()> shortcutNames = {};
    // The music page: installed applications by bundle identifier, and the
    // system-audio taps of the preview's waveform; absent where there are none.
    std::function<std::optional<QUrl>(const QString& bundleID)> applicationURL = {};
    AudioTapService* audioTaps = nullptr;
    // A key recorder opens (true) and closes (false): the tap and the launcher's hot key stand
    // aside meanwhile. Empty: nobody is told.
    std::function<void(bool)> recordingShortcut = {};
    // Opens or closes the launcher's panel; empty: nothing happens.
    std::function<void()> toggleLauncher = {};
    // Its notifications tell when this application becomes or stops being the active one, and it
    // gives the gallery page's file icons; none: never, and a neutral glyph.
    Workspace* workspace = nullptr;
};

}  // namespace ovinta
