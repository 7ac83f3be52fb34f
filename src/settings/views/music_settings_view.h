#pragma once
// The "Musikk" page: the module's two toggles, the source and progress pickers, the live
// preview of the music widget with the message and footer under it, the players' rows and the
// local playlist, and the grid-full alert. It follows the page model and tells it whether its
// window is active.
#include "settings/music_settings.h"
#include "settings/settings_context.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace ovinta {

class FormSection;
class GraphicsHost;
class MusicWidget;
class PopUpPicker;
class SegmentedPicker;
class SettingsAlert;

class MusicSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit MusicSettingsView(const SettingsContext& context, QWidget* parent = nullptr);
    ~MusicSettingsView() override;

    MusicSettings& model() { return model_; }
    FormSection* pickersSection() const { return pickers_; }
    PopUpPicker* sourcePicker() const { return source_; }
    SegmentedPicker* progressPicker() const { return progress_; }
    FormSection* previewSection() const { return preview_; }
    GraphicsHost* previewHost() const { return previewHost_; }
    MusicWidget* previewWidget() const;
    QLabel* message() const { return message_; }
    FormSection* playersSection() const { return players_; }
    FormSection* playlistSection() const { return playlist_; }
    SettingsAlert* alert() const { return alert_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void rebuildLists();
    void rebuildPreview();
    void followWindow();

    SettingsContext context_;
    MusicSettings model_;
    QVBoxLayout* lists_ = nullptr;
    FormSection* pickers_ = nullptr;
    PopUpPicker* source_ = nullptr;
    SegmentedPicker* progress_ = nullptr;
    FormSection* preview_ = nullptr;
    GraphicsHost* previewHost_ = nullptr;
    QLabel* message_ = nullptr;
    FormSection* players_ = nullptr;
    FormSection* playlist_ = nullptr;
    SettingsAlert* alert_ = nullptr;
    QPointer<QWidget> watchedWindow_;
    bool previewActive_ = false;
};

}  // namespace ovinta
