#pragma once
// A switcher panel that records what it was asked and when, on the virtual clock: the show
// delay's tests read the instants of preparation, reveal and dismissal from its timeline.
#include "panel/gallery_interaction.h"
#include "panel/panel_host.h"
#include "panel/switcher_panel.h"
#include "runtime/main_executor.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ovinta::test {

class RecordingPanel : public SwitcherPanel {
public:
    struct Event {
        QString what;  // "stage", "prepare", "reveal", "dismiss", "dismiss(animated)", "cancelTransition"
        Instant at;
    };

    void prepare(PanelHost&, bool stage, std::function<bool()> stillRequested) override {
        record(stage ? "stage" : "prepare");
        if (stillRequested && !stillRequested()) return;
        prepared = prepares;
    }
    void reveal() override {
        record("reveal");
        revealed = prepared;
    }
    bool dismiss(bool animated) override {
        record(animated ? "dismiss(animated)" : "dismiss");
        const bool fading = animated && revealed;
        prepared = revealed = false;
        return fading;
    }
    void cancelTransition() override { record("cancelTransition"); }
    // Kept apart from the timeline: a rehearsal is no part of a session.
    void rehearse(PanelHost& host) override {
        Rehearsal r{mainExecutor().now(), {}, host.interaction().value()};
        for (const auto& app : host.apps()) r.pids.push_back(app->processIdentifier());
        rehearsals.push_back(std::move(r));
    }
    std::vector<QRectF> clickAreas(int count) const override {
        std::vector<QRectF> areas;
        if (revealed && count > 0) areas.push_back(QRectF(100, 100, 80.0 * count, 120));
        return areas;
    }
    bool isPrepared() const override { return prepared; }
    bool isRevealed() const override { return revealed; }
    bool drawsWindowEntries(const GalleryStyle& style) const override {
        return boards && (style.layout == GalleryStyle::Layout::gallery || style.layout == GalleryStyle::Layout::focus);
    }

    // The first instant of `what` at or after `since`, if any.
    std::optional<Instant> first(const QString& what, Instant since = Instant{}) const {
        for (const auto& e : timeline)
            if (e.what == what && e.at >= since) return e.at;
        return std::nullopt;
    }
    int count(const QString& what) const {
        int n = 0;
        for (const auto& e : timeline) n += e.what == what;
        return n;
    }
    QStringList names() const {
        QStringList result;
        for (const auto& e : timeline) result << e.what;
        return result;
    }

    std::vector<Event> timeline;
    struct Rehearsal {
        Instant at;
        std::vector<qint32> pids;
        GallerySelection selection;
    };
    std::vector<Rehearsal> rehearsals;
    bool prepared = false;
    bool revealed = false;
    // False: preparing leaves the panel unprepared (a layout that could not be made).
    bool prepares = true;
    // False: no board draws "Galleri" or "Fokus", the panel shows the application row.
    bool boards = true;

private:
    void record(const char* what) { timeline.push_back({QString::fromLatin1(what), mainExecutor().now()}); }
};

}  // namespace ovinta::test
