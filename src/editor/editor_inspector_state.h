#pragma once
// What the tile inspector shows, enables and aims at for the edit as it stands: the leading
// element by the selection, the four nudge arrows with their target layouts, the width and height
// steppers with their reach, the duplicate menu, "Skjul modul", the notices and the reset target.
// Every target is computed from the layout of this moment; sizes are points.
#include "model/gallery_arrangement.h"

#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class GalleryEditor;

struct EditorInspectorState {
    static constexpr double height = 42;
    static constexpr double inset = 7;
    static constexpr double dividerHeight = 21;
    static double spacing(bool focus) { return focus ? 11 : 16; }

    enum class Leading { lockedRow, windows, configure };

    struct Nudge {
        QString title;
        QString symbol;
        qint64 x = 0;
        qint64 y = 0;
        GalleryArrangement target;
        bool enabled = false;
    };
    struct Stepper {
        GalleryArrangement::Edit edit = GalleryArrangement::Edit::width;
        qint64 value = 1;
        qint64 upper = 1;
        QString label;
        bool canDecrease() const { return value > 1; }
        bool canIncrease() const { return value < upper; }
    };
    enum class Duplicate { plain, sideBySide, stacked };
    struct DuplicateEntry {
        Duplicate kind = Duplicate::plain;
        QString title;
        QString symbol;
        bool enabled = true;
    };

    Leading leading = Leading::configure;
    QString leadingTitle;
    QString leadingSymbol;
    std::vector<Nudge> nudges;
    // The selection is a module or instance tile of the layout: steppers, duplicate menu, hide.
    bool tools = false;
    Stepper widthStepper;
    Stepper heightStepper;
    // Fokus: the content-size slider of this module follows the steppers.
    std::optional<GalleryModule> contentModule;
    std::vector<DuplicateEntry> duplicates;
    // "Skjul modul" shows its title as well as its icon (Galleri).
    bool hideShowsTitle = false;
    // Galleri: "Vinduer kan flyttes som en hel rad." in place of the tools.
    bool windowsHint = false;
    // Galleri: "Rutenettet er fullt".
    bool fullNotice = false;
    GalleryArrangement resetTarget;
    bool resetEnabled = false;

    static EditorInspectorState of(const GalleryEditor& editor);
    // The stepped layout for a new stepper value; for the caller to commit.
    static GalleryArrangement stepped(const GalleryEditor& editor, const Stepper& stepper, qint64 to);
    // The reset button keeps its title only when title and icon fit the width left.
    static bool resetShowsTitle(double available, double withTitle) { return withTitle <= available; }

    static QString configureTitle();
    static QString windowsHintText();
    static QString fullText();
    static QString resetTitle();
    static QString hideTitle();
    static QString duplicateMenuTitle();
};

}  // namespace ovinta
