#pragma once
// What the switcher panel reads of its coordinator and the commands it calls. The coordinator
// implements it (it must be a QObject: the panel holds it weakly through `lifetime()` and does
// nothing once it is gone); tests use a recording fake.
#include "model/gallery_style.h"
#include "panel/quit_hover.h"
#include "platform/running_application.h"
#include "runtime/clock.h"
#include "runtime/observation.h"
#include "shortcuts/shortcut_filter.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class GalleryInteraction;

// The dimming of the screen behind the panel while the gallery editor is open.
class PanelDimming {
public:
    virtual ~PanelDimming() = default;
    // The backdrop's alpha now, 0...1.
    virtual double alpha() const = 0;
    // Called with the new alpha after every change; replaces the previous callback.
    virtual void setOnChange(std::function<void(double alpha)> onChange) = 0;
};

// The open gallery editor, as far as the panel's keys and preparation use it.
class PanelEditor {
public:
    virtual ~PanelEditor() = default;
    // True when the "Fokus" layout is edited.
    virtual bool focus() const = 0;
    // The card inspector is open.
    virtual bool isConfiguring() const = 0;
    virtual void closeInspector() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // Commits the layout with the selected tile moved one cell by (x, y).
    virtual void nudge(int x, int y) = 0;
    // What the backdrop behind the panel shows while the edit is open.
    virtual PanelDimming& dimming() = 0;
};

class PanelHost {
public:
    // How a choice was committed.
    enum class Selection { click, enter, commandRelease, commandTap, customKey };

    virtual ~PanelHost() = default;

    // The object whose destruction ends the panel's use of this host.
    virtual QObject* lifetime() = 0;

    // --- State ---
    // The session's applications in tile order (most recently used first, this program excluded).
    virtual std::vector<RunningApplicationPtr> apps() const = 0;
    // The application that was frontmost when the session began; 0 for none.
    virtual qint32 origin() const = 0;
    // The current style of the style book.
    virtual GalleryStyle style() const = 0;
    virtual GalleryInteraction& interaction() = 0;
    virtual bool pointerSelects() const = 0;
    virtual bool selectOnRelease() const = 0;
    // The keyboard options' confirmation label ("↩ / ⌘", "Klikk", ...).
    virtual QString confirmationLabel() const = 0;
    // The open gallery editor; null when none is open.
    virtual PanelEditor* galleryEditor() = 0;
    // Calls `changed` after the published state above changed (other than the selection, which
    // GalleryInteraction publishes itself).
    virtual Subscription observe(std::function<void()> changed) = 0;

    // --- Commands ---
    virtual void handle(const ShortcutFilter::Action& action, bool fromButton, Instant pressedAt) = 0;
    virtual void choose(int index, Selection via) = 0;
    virtual void pointerChanged(int index, bool inside, QPointF location) = 0;
    // The hover quit button's target for the application at `index` of apps(); none when it may
    // not be quit. Without a coordinator that offers it, no tile shows the button.
    virtual std::optional<QuitHover::Target> quitControl(int index) {
        (void)index;
        return std::nullopt;
    }
    // The panel's settings control: the settings window on its layout page.
    virtual void showLayoutSettings() = 0;
    // Command-comma in the panel: ends the session, then opens the settings on the layout page.
    virtual void openPanelSettings() = 0;
    virtual void quitSelectedApp() = 0;
    virtual void finishGalleryEdit(bool save) = 0;
};

// A host that ignores every command: for a panel or board drawn where nothing can be chosen (a
// preview, the panel drawn out of sight ahead of a session).
template <typename Host>
class CommandlessHost : public Host {
public:
    void handle(const ShortcutFilter::Action&, bool, Instant) override {}
    void choose(int, PanelHost::Selection) override {}
    void pointerChanged(int, bool, QPointF) override {}
    void showLayoutSettings() override {}
    void openPanelSettings() override {}
    void quitSelectedApp() override {}
    void finishGalleryEdit(bool) override {}
};

}  // namespace ovinta
