#pragma once
// The board editor inside the switcher panel: the layout being edited, where the edit began and
// whether the Fokus board is edited. Grid, inspectors and undo come with the editor subsystem;
// this holds the edited snapshot and its commit rule.
#include "model/focus_options.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_configuration.h"
#include "boards/board_host.h"

namespace ovinta {

class GalleryEditor : public BoardEditor {
public:
    enum class Source { settings, gallery };
    struct Snapshot {
        GalleryArrangement layout;
        FocusContentSize content;
        bool operator==(const Snapshot&) const = default;
    };

    GalleryEditor(const GalleryConfiguration& config, Source source, bool focus, FocusContentSize contentSize);

    Source source() const { return source_; }
    bool focus() const override { return focus_; }
    const Snapshot& current() const { return current_; }
    const GalleryArrangement& layout() const override { return current_.layout; }

    // Keeps a valid layout that differs from the current one; on the Fokus board only with the
    // window tile on its row.
    void commit(const GalleryArrangement& layout);

    bool isConfiguring() const override { return false; }
    void closeInspector() override {}
    void undo() override {}
    void redo() override {}
    void nudge(int x, int y) override;
    // The card inspector arrives with the editor's inspectors; until then a card's customise
    // action opens the editor alone.
    void configure(const GalleryArrangement::Block&) override {}

private:
    Source source_;
    bool focus_;
    Snapshot current_;
};

}  // namespace ovinta
