#pragma once
// The settings window's detail column: the toolbar row (the page's title; on the look's pages the
// preview toggle, "Lagre oppsett …" and "Flere valg"; on the lid page its own control), the
// preview pane above the look's pages, the page view (built anew for every page), and the save
// and reset dialogs. It lays itself out by SettingsDetailLayout and draws what the detail model
// says.
#include "settings/settings_detail.h"
#include "settings/views/page_factory.h"
#include "settings/views/preview_factory.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QScrollArea;

namespace ovinta {

class GlassButton;
class SettingsAlert;

// The preview with its three controls over its lower trailing corner.
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    PreviewPane(SettingsDetail& model, const SettingsContext& context, PreviewFactory factory, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    GlassButton* actualSizeButton() const { return actualSize_; }
    GlassButton* expandButton() const { return expand_; }
    GlassButton* patternButton() const { return pattern_; }
    QMenu* patternMenu() const { return patternMenu_; }
    // Builds the preview again when what it shows changed.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    SettingsDetail& model_;
    const SettingsContext& context_;
    PreviewFactory factory_;
    std::optional<PreviewArguments> shown_;
    QPointer<QWidget> content_;
    GlassButton* actualSize_;
    GlassButton* expand_;
    GlassButton* pattern_;
    QMenu* patternMenu_;
};

// The lid page's own toolbar control.
QWidget* lidToolbarOf(const SettingsContext& context);

class SettingsDetailView : public QWidget {
    Q_OBJECT
public:
    struct Slots {
        PageFactory pages = PageFactory::standard();
        PreviewFactory preview;
        // The lid page's toolbar control; none: the toolbar holds only the title there.
        std::function<QWidget*(const SettingsContext&)> lidToolbar = lidToolbarOf;
    };

    SettingsDetailView(SettingsDetail& model, const SettingsContext& context, Slots parts, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    GlassButton* previewToggle() const { return previewToggle_; }
    GlassButton* saveButton() const { return save_; }
    GlassButton* moreButton() const { return more_; }
    QMenu* moreMenu() const { return moreMenu_; }
    QWidget* lidControl() const { return lidControl_; }
    PreviewPane* previewPane() const { return preview_; }
    // The page view shown now.
    QWidget* pageView() const { return page_; }
    QScrollArea* pageArea() const { return pageArea_; }
    // The open dialog (save or reset), none when closed.
    SettingsAlert* alert() const;
    // The room below the toolbar.
    QSizeF available() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void follow();
    void rebuildPage();
    void relayout();
    void followDialogs();
    void openAlert(bool saving);

    SettingsDetail& model_;
    const SettingsContext& context_;
    Slots parts_;
    QLabel* title_;
    GlassButton* previewToggle_;
    GlassButton* save_;
    GlassButton* more_;
    QMenu* moreMenu_;
    QWidget* lidControl_ = nullptr;
    PreviewPane* preview_;
    QScrollArea* pageArea_;
    QPointer<QWidget> page_;
    QPointer<SettingsAlert> alert_;
    bool alertSaving_ = false;
};

}  // namespace ovinta
