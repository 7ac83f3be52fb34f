#pragma once
// How the switcher panel looks: finish, presentation, icon size and spacing, corners, captions
// and the panel's extras. Stored as the JSON value "gallery.style".
//
// Fields that hold no number are plain members. Numbers go through setters that refuse values
// that are not finite (the old value stays): one NaN would make every later save fail silently.
// The derived properties read a stored field with its fallback; writing one always stores it.
#include "model/focus_options.h"
#include "model/panel_finish.h"
#include "model/stored_limits.h"
#include "runtime/enum_text.h"
#include "runtime/json_coding.h"

#include <optional>

namespace ovinta {

class GalleryStyle {
public:
    enum class Layout { row, grid, gallery, focus };
    enum class Names { selected, all, none };

    // A new style: the "Klar" finish, compact row, icon 76, gap 6, margins 12, radius 36,
    // automatic corners, captions of the selected application, text size 12.
    GalleryStyle();

    // --- Stored fields ---
    PanelFinish finish;
    Layout layout = Layout::row;
    std::optional<bool> centeredRow;
    std::optional<bool> savedAutomaticCorners = true;
    Names names = Names::selected;
    std::optional<bool> savedRowTitle;
    std::optional<Names> gridNames;
    std::optional<Names> galleryNames;
    std::optional<Names> focusNames;
    std::optional<FocusOptions> focusOptions;
    bool details = false;
    bool showCounter = false;
    bool showShortcuts = false;
    std::optional<bool> settingsButton;

    // Read held to StoredLimits (lengths 0...2000, text 0...500, zoom 0...10); stored as written.
    double iconSize() const { return StoredLimits::heldLength(iconSize_); }
    double gap() const { return StoredLimits::heldLength(gap_); }
    double inset() const { return StoredLimits::heldLength(inset_); }
    double radius() const { return StoredLimits::heldLength(radius_); }
    double textSize() const { return StoredLimits::heldTextSize(textSize_); }
    std::optional<double> storedIconInset() const { return held(storedIconInset_, StoredLimits::heldLength); }
    std::optional<double> savedMarkWidth() const { return held(savedMarkWidth_, StoredLimits::heldLength); }
    std::optional<double> separateVerticalInset() const {
        return held(separateVerticalInset_, StoredLimits::heldLength);
    }
    std::optional<double> savedCaptionGap() const { return held(savedCaptionGap_, StoredLimits::heldLength); }
    std::optional<double> savedIconZoom() const { return held(savedIconZoom_, StoredLimits::heldScale); }
    std::optional<double> savedMarkRadius() const { return held(savedMarkRadius_, StoredLimits::heldLength); }

    void setIconSize(double value);
    void setGap(double value);
    void setInset(double value);
    void setRadius(double value);
    void setTextSize(double value);
    // None clears the field; a number that is not finite keeps it as it was.
    void setStoredIconInset(std::optional<double> value);
    void setSavedMarkWidth(std::optional<double> value);
    void setSeparateVerticalInset(std::optional<double> value);
    void setSavedCaptionGap(std::optional<double> value);
    void setSavedIconZoom(std::optional<double> value);
    void setSavedMarkRadius(std::optional<double> value);

    // --- Derived properties ---
    double iconInset() const { return storedIconInset().value_or(6); }
    void setIconInset(double value) { setStoredIconInset(value); }
    bool centersIcons() const { return centeredRow.value_or(false); }
    void setCentersIcons(bool value) { centeredRow = value; }
    double markWidth() const { return savedMarkWidth().value_or(1.6); }
    void setMarkWidth(double value) { setSavedMarkWidth(value); }
    double verticalInset() const { return separateVerticalInset().value_or(inset()); }
    void setVerticalInset(double value) { setSeparateVerticalInset(value); }
    bool linkedMargins() const { return !separateVerticalInset_; }
    // False copies the current inset into the vertical one; true clears it.
    void setLinkedMargins(bool linked);
    double captionGap() const;
    void setCaptionGap(double value) { setSavedCaptionGap(value); }
    double iconZoom() const { return savedIconZoom().value_or(1); }
    void setIconZoom(double value) { setSavedIconZoom(value); }
    double markRadius() const;
    void setMarkRadius(double value) { setSavedMarkRadius(value); }
    bool automaticCorners() const { return savedAutomaticCorners.value_or(false); }
    void setAutomaticCorners(bool value) { savedAutomaticCorners = value; }
    bool showRowTitle() const { return savedRowTitle.value_or(false); }
    void setShowRowTitle(bool value) { savedRowTitle = value; }
    // The caption rule of the current layout; writing sets that layout's field.
    Names displayedNames() const;
    void setDisplayedNames(Names value);
    FocusOptions focus() const { return focusOptions.value_or(FocusOptions()); }
    void setFocus(FocusOptions value) { focusOptions = std::move(value); }
    bool showSettings() const { return settingsButton.value_or(true); }
    void setShowSettings(bool value) { settingsButton = value; }
    // Whether the switcher steps through windows instead of applications.
    bool switchesWindows() const;

    // Whether a tile's caption shows under the current caption rule.
    bool showsName(bool selected, bool hovered) const;

    // --- Corner rule ---
    double selectionRadius() const;
    double sectionRadius() const;
    double panelRadius() const;

    // The macOS-like style ("Bruk macOS-oppsett") built from this one.
    GalleryStyle macOSRow() const;

    friend bool operator==(const GalleryStyle&, const GalleryStyle&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("finish", self.finish);
        visit("layout", self.layout);
        visit("iconSize", self.iconSize_);
        visit("storedIconInset", self.storedIconInset_);
        visit("centeredRow", self.centeredRow);
        visit("savedMarkWidth", self.savedMarkWidth_);
        visit("gap", self.gap_);
        visit("inset", self.inset_);
        visit("separateVerticalInset", self.separateVerticalInset_);
        visit("savedCaptionGap", self.savedCaptionGap_);
        visit("savedIconZoom", self.savedIconZoom_);
        visit("savedMarkRadius", self.savedMarkRadius_);
        visit("radius", self.radius_);
        visit("savedAutomaticCorners", self.savedAutomaticCorners);
        visit("names", self.names);
        visit("savedRowTitle", self.savedRowTitle);
        visit("gridNames", self.gridNames);
        visit("galleryNames", self.galleryNames);
        visit("focusNames", self.focusNames);
        visit("focusOptions", self.focusOptions);
        visit("textSize", self.textSize_);
        visit("details", self.details);
        visit("showCounter", self.showCounter);
        visit("showShortcuts", self.showShortcuts);
        visit("settingsButton", self.settingsButton);
    }

private:
    double innerRadius() const;
    static std::optional<double> held(const std::optional<double>& v, double (*hold)(double)) {
        return v ? std::optional<double>(hold(*v)) : std::nullopt;
    }

    double iconSize_ = 76;
    std::optional<double> storedIconInset_;
    std::optional<double> savedMarkWidth_;
    double gap_ = 6;
    double inset_ = 12;
    std::optional<double> separateVerticalInset_;
    std::optional<double> savedCaptionGap_;
    std::optional<double> savedIconZoom_;
    std::optional<double> savedMarkRadius_;
    double radius_ = 36;
    double textSize_ = 12;
};

// The layouts that draw the applications as one row of icons.
constexpr bool usesRow(GalleryStyle::Layout l) {
    return l == GalleryStyle::Layout::row || l == GalleryStyle::Layout::focus;
}

template <>
struct EnumText<GalleryStyle::Layout> {
    static constexpr EnumCase<GalleryStyle::Layout> cases[] = {
        {GalleryStyle::Layout::row, u"Kompakt rad"},
        {GalleryStyle::Layout::grid, u"Rutenett"},
        {GalleryStyle::Layout::gallery, u"Galleri"},
        {GalleryStyle::Layout::focus, u"Fokus"},
    };
};

template <>
struct EnumText<GalleryStyle::Names> {
    static constexpr EnumCase<GalleryStyle::Names> cases[] = {
        {GalleryStyle::Names::selected, u"Kun valgt"},
        {GalleryStyle::Names::all, u"Alle"},
        {GalleryStyle::Names::none, u"Ingen"},
    };
};

}  // namespace ovinta
