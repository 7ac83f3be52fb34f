#pragma once
// The lid page's preview stage: the box over the softened silk ground with the edited effect's
// panel (and, while comparing, the reference panel before it), and the control row (play, the
// angle slider and its value, compare, enlarge). The enlarged sheet holds a second view of the
// same stage model. Drawn from LidStage; it decides nothing.
#include "settings/lid_stage.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;

namespace ovinta {

class GlassButton;
class LidPreview;
class LidStageSheet;

// One panel: the preview clipped to its rounded rectangle, the stroke and the title badge.
class LidStagePanel final : public QWidget {
    Q_OBJECT
public:
    explicit LidStagePanel(QWidget* parent = nullptr);
    void set(const LidEffect& effect, double amount, const QString& title, bool badge);
    LidPreview* preview() const { return preview_; }
    QString title() const { return title_; }
    bool showsBadge() const { return badge_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Overlay;
    LidPreview* preview_;
    Overlay* overlay_;
    QString title_;
    bool badge_ = false;
};

class LidStageView final : public QWidget {
    Q_OBJECT
public:
    // `inSheet`: the copy in the enlarged sheet, which opens no sheet of its own.
    LidStageView(LidStage& stage, bool inSheet = false, QWidget* parent = nullptr);
    ~LidStageView() override;

    void setStageHeight(double height);
    double stageHeight() const { return height_; }
    QSize sizeHint() const override;

    LidStagePanel* panel() const { return panel_; }
    LidStagePanel* referencePanel() const { return reference_; }
    GlassButton* playButton() const { return play_; }
    QSlider* slider() const { return slider_; }
    QLabel* angleLabel() const { return angle_; }
    GlassButton* compareButton() const { return compare_; }
    GlassButton* enlargeButton() const { return enlarge_; }
    LidStageSheet* sheet() const { return sheet_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void place();
    QRectF box() const;

    LidStage& stage_;
    bool inSheet_;
    double height_ = 130;
    LidStagePanel* reference_;
    LidStagePanel* panel_;
    GlassButton* play_;
    QSlider* slider_;
    QLabel* angle_;
    GlassButton* compare_;
    GlassButton* enlarge_;
    QPointer<LidStageSheet> sheet_;
    QImage ground_;
};

// The enlarged stage: "Forhåndsvisning", "Ferdig" (and Escape), and the stage at the sheet's
// height. Closing it sets the stage's `large` back; a running demonstration goes on.
class LidStageSheet final : public QDialog {
    Q_OBJECT
public:
    LidStageSheet(LidStage& stage, QWidget* window);
    LidStageView* stageView() const { return view_; }
    GlassButton* doneButton() const { return done_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LidStageView* view_;
    GlassButton* done_;
};

}  // namespace ovinta
