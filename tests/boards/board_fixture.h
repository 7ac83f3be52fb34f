/*
 * Sets up boards to run against simulated system services, with user commands logged as text
 * instead of carried out. BoardTest loads the scenario, builds the library and catalog on top of
 * it and gives both to a RecordingBoardHost, whose `calls` the tests compare line by line. Windows
 * and tabs are not read until loadWindows() is called. TileSceneTest adds a graphics scene in
 * which single tiles are shown, clicked and searched for labels and buttons. Everything shares the
 * runtime's virtual time, so pending work finishes when the runtime is run until idle.
 */
#pragma once
// The boards' tests: a recording stand-in for the coordinator (BoardHost) over a real gallery
// library and window catalog on the simulated Mac's default scenario, and a plain running
// application for the rules' tables.
#include "boards/board_host.h"
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/scripted_file_chooser.h"
#include "platform/sim/sim_mac.h"
#include "support/fake_running_application.h"
#include "support/null_board_host.h"
#include "support/virtual_runtime.h"
#include "windows/window_catalog.h"
#include "windows/window_thumbnails.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace ovinta::test {

using FakeApp = FakeRunningApplication;

// Holds a layout that the test replaces through change(). Undo, redo, nudging and closing the
// inspector do nothing; configure() is the one command that leaves a trace.
class RecordingEditor final : public BoardEditor {
public:
    // The dimming is constantly 0, so the change callback can be dropped: there is nothing to
    // report.
    class NoDimming final : public PanelDimming {
    public:
        double alpha() const override { return 0; }
        void setOnChange(std::function<void(double)>) override {}
    };

    GalleryArrangement current;
    // Borrowed from the host, which sets it in editGallery and owns the list. While it is null,
    // configure() leaves no trace.
    QStringList* calls = nullptr;
    NoDimming noDimming;
    Listeners<int> listeners;

    // A new layout, told to the observers.
    void change(const GalleryArrangement& layout) {
        // Stored before the observers are told, so one that calls layout() from its callback sees
        // the new tiles.
        current = layout;
        listeners.notify(0);
    }

    bool focus() const override { return false; }
    bool isConfiguring() const override { return false; }
    void closeInspector() override {}
    void undo() override {}
    void redo() override {}
    void nudge(int, int) override {}
    PanelDimming& dimming() override { return noDimming; }
    Subscription observe(std::function<void()> changed) override {
        // The listeners carry an int that means nothing here; the wrapper drops it to fit a
        // callback without arguments.
        return listeners.add([changed](const int&) { changed(); });
    }
    const GalleryArrangement& layout() const override { return current; }
    void configure(const GalleryArrangement::Block& block) override {
        if (calls) *calls << QStringLiteral("configure %1").arg(block.title());
    }
};

// Every command it receives becomes one line of `calls`.
class RecordingBoardHost final : public NullBoardHost {
public:
    using NullBoardHost::NullBoardHost;

    // Null until editGallery creates it, unless a test puts one in itself; galleryEditor() hands
    // out the bare pointer, and the host keeps ownership.
    std::unique_ptr<RecordingEditor> editor;
    // editGallery opens an editor over this layout.
    std::optional<GalleryArrangement> editorLayout;
    QStringList calls;
    std::function<void()> onShowSettings;

    void choose(int index, Selection) override { calls << QStringLiteral("choose %1").arg(index); }
    void handle(const ShortcutFilter::Action& action, bool, Instant) override {
        calls << QStringLiteral("handle %1").arg(action.step);
    }
    BoardEditor* galleryEditor() override { return editor.get(); }
    void open(const QUrl& url) override { calls << QStringLiteral("open %1").arg(url.toString()); }
    // A click on window 2 without a tab gives "chooseWindow 2 click none". Ways of choosing other
    // than a click are all written as "other".
    void chooseWindow(int index, Selection via, std::optional<TabRef> tab) override {
        calls << QStringLiteral("chooseWindow %1 %2 %3")
                     .arg(index)
                     .arg(via == Selection::click ? QStringLiteral("click") : QStringLiteral("other"))
                     .arg(tab ? tab->title : QStringLiteral("none"));
    }
    void editGallery(bool focus) override {
        calls << QStringLiteral("editGallery gallery focus=%1").arg(focus ? QStringLiteral("true") : QStringLiteral("false"));
        // Without a planned layout the call is logged and no editor opens. An editor that is
        // already open is kept with its current layout, though the call still adds a line.
        if (editorLayout && !editor) {
            editor = std::make_unique<RecordingEditor>();
            editor->current = *editorLayout;
            editor->calls = &calls;
        }
    }
    void showGallerySettings() override {
        calls << QStringLiteral("showSettings gallery");
        // Runs after the line is logged, so a callback that reads `calls` finds it there.
        if (onShowSettings) onShowSettings();
    }
    // The application is identified by its process number, as in "quit 501 force=false".
    void quitFromWidget(const AppQuit& app, bool force) override {
        calls << QStringLiteral("quit %1 force=%2")
                     .arg(app.application()->processIdentifier())
                     .arg(force ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void showQuitMenu(const AppQuit& app) override {
        calls << QStringLiteral("quitMenu %1").arg(app.application()->processIdentifier());
    }
};

// The default scenario's desktop with its session (the regular applications but this program),
// a library on memory defaults whose chooser answers from a script, and a window catalog whose
// windows and browser tabs are read.
class BoardTest : public RuntimeTest {
protected:
    // Built in order of dependence: the library takes the thumbnails and the music by reference,
    // and the host takes the catalog and the library. The scenario is loaded first because the
    // session list is read from its running applications. loadFile answers with a false value on
    // success, hence EXPECT_FALSE.
    BoardTest() {
        EXPECT_FALSE(mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json")));
        GalleryLibrary::Environment env;
        env.defaults = &defaults;
        env.chooser = &chooser;
        env.screenCapture = &mac.screenCapture();
        thumbnails = std::make_unique<WindowThumbnails>(windowServices());
        music = std::make_unique<MusicController>(defaults);
        library = std::make_unique<GalleryLibrary>(env, *thumbnails, *music);
        catalog = std::make_unique<WindowCatalog>(windowServices(), &defaults);
        host = std::make_unique<RecordingBoardHost>(*catalog, *library);
        for (const auto& app : mac.workspace().runningApplications())
            if (app->activationPolicy() == ActivationPolicy::regular && app->processIdentifier() != ownPid())
                host->sessionApps.push_back(app);
    }
    ~BoardTest() override {
        // The host goes before the catalog it refers to. Running until idle then lets the leftover
        // work end while the simulated Mac and the library still exist.
        host.reset();
        catalog.reset();
        runtime.runUntilIdle();
    }

    // The pointers lead into `mac`, so whatever receives them must not outlive it.
    WindowServices windowServices() {
        return {&mac.accessibility(), &mac.windowServer(), &mac.screenCapture(), &mac.workspace()};
    }
    qint32 ownPid() const { return mac.desktop().ownPid(); }

    // Reads the session's windows and the browsers' tabs.
    void loadWindows() {
        // Starting the catalog and asking for tabs leave work pending; the results can be relied
        // on after the run until idle below. Call this before a test looks at windows or tabs.
        catalog->start(host->sessionApps, *library, *thumbnails, WindowSnapshot::Ordering{}, false,
                       {GalleryModule::conversations, GalleryModule::tabs}, false, nullptr, nullptr);
        catalog->setTabs(true, host->sessionApps);
        runtime.runUntilIdle();
    }

    void setFiles(QList<QUrl> files) {
        // Works on a copy of the current configuration and puts it back whole, so settings other
        // than the files keep their values.
        auto c = library->config();
        c.files = std::move(files);
        library->setConfig(c);
    }
    void setApps(QList<QUrl> apps) {
        auto c = library->config();
        c.apps = std::move(apps);
        library->setConfig(c);
    }

    static QString screenshotFolder() {
        QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
        // Creates the folder when it is absent, so a test can save an image there at once.
        dir.mkpath(QStringLiteral("screenshots/boards"));
        return dir.absoluteFilePath(QStringLiteral("screenshots/boards"));
    }

    // Declared first and so destroyed last, after the members that were given pointers into its
    // services.
    SimMac mac;
    MemoryDefaults defaults;
    ScriptedFileChooser chooser;
    std::unique_ptr<WindowThumbnails> thumbnails;
    std::unique_ptr<MusicController> music;
    std::unique_ptr<GalleryLibrary> library;
    std::unique_ptr<WindowCatalog> catalog;
    std::unique_ptr<RecordingBoardHost> host;
};

}  // namespace ovinta::test

#include "boards/views/tile_label_item.h"
#include "panel/system_font.h"
#include "panel/views/widget_button_item.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace ovinta::test {

// Tiles in a scene, with the widget environment a live board hands them (no tracker).
class TileSceneTest : public BoardTest {
protected:
    TileSceneTest() {
        SystemFont::ensureLoaded();
        environment.defaults = &defaults;
    }

    template <typename Item>
    Item* show(Item* item) {
        // The scene takes ownership, so the caller must not delete the item. The pointer is handed
        // back in its own type for use in the test.
        scene.addItem(item);
        return item;
    }

    // A press and release at the middle of the item (or at a point of its own).
    void click(QGraphicsItem* item, std::optional<QPointF> at = std::nullopt) {
        // A failed ASSERT leaves this helper but not the calling test, which carries on with the
        // failure recorded.
        ASSERT_TRUE(item);
        // The point is in the item's own coordinates: for an item with bounds 0, 0, 100, 40 the
        // default is 50, 20, then mapped to the scene. The item must already be in the scene to
        // receive the events.
        const QPointF point = item->mapToScene(at.value_or(item->boundingRect().center()));
        for (auto type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent e(type);
            e.setScenePos(point);
            e.setButtonDownScenePos(Qt::LeftButton, point);
            e.setButton(Qt::LeftButton);
            // The held buttons differ between the two events: left during the press, none at the
            // release, as with a real mouse.
            e.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            // Delivered synchronously, so the item's handlers have run by the time click()
            // returns.
            QCoreApplication::sendEvent(&scene, &e);
        }
    }

    // The texts of the labels under an item, in tree order; only visible ones.
    static QStringList texts(const QGraphicsItem* item) {
        QStringList out;
        // A hidden item ends the walk for its whole branch. Null gives an empty list, so a failed
        // lookup can be passed straight in.
        if (!item || !item->isVisible()) return out;
        if (auto* label = dynamic_cast<const TileLabelItem*>(item)) out << label->look().text;
        for (const QGraphicsItem* child : item->childItems()) out << texts(child);
        return out;
    }
    // Collects the visible items of type T, the starting item included, each parent before its
    // children. The match is by dynamic_cast, so subclasses of T count too.
    template <typename T>
    static std::vector<T*> all(QGraphicsItem* item) {
        std::vector<T*> out;
        if (!item || !item->isVisible()) return out;
        if (auto* t = dynamic_cast<T*>(item)) out.push_back(t);
        for (QGraphicsItem* child : item->childItems())
            for (T* t : all<T>(child)) out.push_back(t);
        return out;
    }
    // Returns the first match in tree order, or null when no visible button has exactly this
    // label; hidden buttons are not found.
    static WidgetButtonItem* buttonLabelled(QGraphicsItem* item, const QString& label) {
        for (auto* b : all<WidgetButtonItem>(item))
            if (b->accessibilityLabel() == label) return b;
        return nullptr;
    }

    QGraphicsScene scene;
    WidgetEnvironment environment;
};

}  // namespace ovinta::test
