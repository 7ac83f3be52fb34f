#pragma once
// The settings window's detail column as a plain model: the state of the preview pane, the
// toolbar's groups and the two dialogs (saving the look under a name, resetting it), what the
// preview and the page views are given, and the About page's way back. The layout of the column
// is a pure function of the page, that state and the room (SettingsDetailLayout).
//
// Main thread only.
#include "appearance/preview_pattern.h"
#include "model/gallery_style.h"
#include "settings/settings_context.h"
#include "settings/settings_page.h"

#include <QObject>
#include <QSizeF>
#include <QString>

#include <optional>

namespace ovinta {

struct SettingsDetailLayout {
    static constexpr double previewReserve = 368;  // the page keeps this much below the preview
    static constexpr double previewMinHeight = 120;
    static constexpr double previewMaxHeight = 212;
    static constexpr double previewMaxWidth = 850;
    static constexpr double previewMargin = 20;
    static constexpr double pageMaxWidth = 890;

    bool preview = false;
    // None: as high (or wide) as the column allows.
    std::optional<double> previewHeight;
    std::optional<double> previewWidth;
    double previewBottomMargin = 0;
    bool page = true;

    // `available`: the column's room below the toolbar.
    static SettingsDetailLayout make(SettingsPage page, bool showPreview, bool expandedPreview, QSizeF available);
    bool operator==(const SettingsDetailLayout&) const = default;
};

// What the preview of the look is given.
struct PreviewArguments {
    GalleryStyle style;
    bool focusOnWindows = true;
    bool autoSelect = true;
    QString confirmation;
    PreviewPattern pattern = PreviewPattern::silk;
    bool actualSize = false;
    std::optional<double> comparisonScale;
    bool operator==(const PreviewArguments&) const = default;
};

class SettingsDetail final : public QObject {
    Q_OBJECT
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto saveTitle = "Lagre oppsett";
    static constexpr auto saveButton = "Lagre oppsett …";
    static constexpr auto saveHelp = "Lagre tema og oppsett under et eget navn";
    static constexpr auto saveMessage = "Lagrer utseendet og plasseringen av ikonene med et eget navn.";
    static constexpr auto nameLabel = "Navn";
    static constexpr auto cancel = "Avbryt";
    static constexpr auto save = "Lagre";
    static constexpr auto moreLabel = "Flere valg";
    static constexpr auto resetItem = "Tilbakestill utseende og oppsett …";
    static constexpr auto resetTitle = "Tilbakestill utseende og oppsett?";
    static constexpr auto resetButton = "Tilbakestill";
    static constexpr auto resetMessage = "Lagrede oppsett, snarveier og innholdet i Galleriet beholdes.";
    static constexpr auto patternLabel = "Bakgrunn";
    static constexpr auto patternHelp = "Bytt bakgrunn i forhåndsvisningen";
    static constexpr auto introductionKey = "brand.ovinta.introduction.v1";

    // A control of the toolbar or the preview: its text (or accessibility label for icon-only
    // ones), symbol and help, all localised.
    struct Control {
        QString label;
        QString symbol;
        QString help;
        bool operator==(const Control&) const = default;
    };

    // The page views carry this as their identity: every change of it builds a fresh one. The
    // About page is keyed by its visit, so each visit builds it anew.
    struct PageIdentity {
        SettingsPage page;
        int visit = 0;
        bool operator==(const PageIdentity&) const = default;
    };

    explicit SettingsDetail(const SettingsContext& context, QObject* parent = nullptr);

    SettingsPage page() const;
    PageIdentity pageIdentity() const;
    // The toolbar's title: the page's localised title.
    QString title() const;
    // The look's group (preview toggle, "Lagre oppsett …", "Flere valg") on visual pages.
    bool showsLookActions() const;
    // The lid page shows its own control in the toolbar.
    bool showsLidControl() const;
    SettingsDetailLayout layout(QSizeF available) const;

    // --- Preview pane ---
    bool showPreview() const { return showPreview_; }
    bool expandedPreview() const { return expandedPreview_; }
    bool actualSize() const { return actualSize_; }
    PreviewPattern previewPattern() const { return pattern_; }
    // The toolbar's preview toggle: folds the preview back, then shows or hides it.
    void togglePreview();
    void toggleExpanded();
    void toggleActualSize();
    void setPreviewPattern(PreviewPattern pattern);
    Control previewToggle() const;
    // "1∶1" or "Tilpass"; its accessibility label is `help`'s sibling: see actualSizeAccessibility().
    Control actualSizeControl() const;
    QString actualSizeAccessibility() const;
    Control expandControl() const;
    PreviewArguments previewArguments() const;

    // --- Save dialog ---
    bool naming() const { return naming_; }
    const QString& name() const { return name_; }
    void beginSaving();
    void setName(const QString& name);
    // "Lagre" is enabled while the name, trimmed, is not empty.
    bool canSave() const;
    // Saves the current look under the name as typed (the style book trims it) and closes.
    void saveLook();
    void endSaving();

    // --- Reset dialog ---
    bool resetting() const { return reset_; }
    void beginReset();
    // Only the current style goes back to the default; saved layouts, keyboard options and the
    // gallery's content stay.
    void confirmReset();
    void endReset();

    // --- About page ---
    // Where "resume" goes: the last page shown when Accessibility is granted, else behaviour.
    SettingsPage aboutDestination() const;
    void resume();
    // The About view came on screen: the introduction counts as seen, except in report mode.
    void aboutShown();

signals:
    // After any state of this model changed.
    void changed();
    // A new page view is due (the identity changed).
    void pageIdentityChanged();

private:
    void pageChanged();

    SettingsContext context_;
    PageIdentity identity_;
    bool showPreview_ = true;
    bool expandedPreview_ = false;
    bool actualSize_ = false;
    PreviewPattern pattern_ = PreviewPattern::silk;
    bool naming_ = false;
    QString name_;
    bool reset_ = false;
};

}  // namespace ovinta
