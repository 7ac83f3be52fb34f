#pragma once
// The quick-choice sections of the launcher's page: "Når pekeren beveger seg" with the bar's
// live preview, the reveal style, hints, animation and its duration; "Hurtigvalg" with one row
// per quick choice, the add menu and the counter. The rows and the menu are built afresh from
// the model on every change.
#include "launcher/launcher_motion.h"
#include "launcher/views/launcher_bar.h"
#include "launcher/launcher_shortcut.h"
#include "settings/launcher_bar_preview.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;
class QMenu;
class QVBoxLayout;

namespace ovinta {

class FileChooser;
class FormSection;
class GlassButton;
class GraphicsHost;
class LauncherBarSettings;
class MeasureControl;
class SegmentedPicker;
class SwitchControl;

// The preview: the silk backdrop, the launcher's bar on it with a still field, and the replay
// button in its corner. The bar reads the live reveal settings through `motion`.
class LauncherBarPreviewView final : public QWidget {
    Q_OBJECT
public:
    explicit LauncherBarPreviewView(std::function<LauncherMotion()> motion, QWidget* parent = nullptr);
    ~LauncherBarPreviewView() override;

    LauncherBarPreview& model() { return model_; }
    GlassButton* replayButton() const { return replay_; }
    LauncherBar* bar() const { return bar_; }
    GraphicsHost* host() const { return host_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    LauncherBarPreview model_;
    std::function<LauncherMotion()> motion_;
    GraphicsHost* host_;
    QPointer<LauncherBar> bar_;
    GlassButton* replay_;
};

class LauncherBarSettingsView final : public QWidget {
    Q_OBJECT
public:
    LauncherBarSettingsView(LauncherBarSettings& model, FileChooser* chooser, QWidget* parent = nullptr);

    LauncherBarPreview& preview() { return previewView_->model(); }
    LauncherBarPreviewView* previewView() const { return previewView_; }
    FormSection* motionSection() const { return motion_; }
    FormSection* choicesSection() const { return choices_; }
    MeasureControl* duration() const { return duration_; }
    GlassButton* addButton() const { return add_; }
    QMenu* addMenu() const { return menu_; }
    QLabel* counter() const { return counter_; }
    // The quick-choice rows, in list order.
    std::vector<QWidget*> rows() const;

public slots:
    void refresh();

private:
    void rebuildRows();
    void rebuildMenu();

    LauncherBarSettings& model_;
    FileChooser* chooser_;
    LauncherBarPreviewView* previewView_;
    FormSection* motion_;
    SegmentedPicker* style_;
    SwitchControl* hints_;
    SwitchControl* animate_;
    MeasureControl* duration_;
    FormSection* choices_;
    QWidget* rowBox_;
    QVBoxLayout* rowLayout_;
    GlassButton* add_;
    QMenu* menu_;
    QLabel* counter_;
    // What the rows and the menu were last built from.
    QStringList rowsShape_;
    QStringList menuShape_;
};

}  // namespace ovinta
