#pragma once
// The tile inspector row, painted because it sits in scaled content: the leading element by the
// selection ("Midtraden er låst", the window tile's label, or "Tilpass kort"), the four nudge
// arrows, the tile tools (steppers, on Fokus the content-size control, the duplicate menu and
// "Skjul modul") or the Galleri hint, the full-grid notice and "Tilbakestill plassering", whose
// title drops when it does not fit. It draws EditorInspectorState again after every change of
// the edit (not while its content-size slider is dragged) and calls the editor's operations.
#include "editor/editor_inspector_state.h"
#include "model/color_scheme.h"

#include <QGraphicsObject>
#include <QPointer>

#include <vector>

namespace ovinta {

class EditorButtonItem;
class EditorStepperItem;
class FocusContentSlider;
class GalleryEditor;

class GalleryEditInspector final : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double controlHeight = 22;

    GalleryEditInspector(GalleryEditor& editor, QSizeF size, double padding, ColorScheme scheme,
                         QGraphicsItem* parent = nullptr);

    const EditorInspectorState& state() const { return state_; }
    // Built now; null where the state shows none.
    EditorButtonItem* configureButton() const { return configure_; }
    const std::vector<EditorButtonItem*>& arrows() const { return arrows_; }
    EditorStepperItem* widthStepper() const { return widthStepper_; }
    EditorStepperItem* heightStepper() const { return heightStepper_; }
    FocusContentSlider* contentSlider() const { return slider_; }
    EditorButtonItem* duplicateButton() const { return duplicate_; }
    EditorButtonItem* hideButton() const { return hide_; }
    EditorButtonItem* resetButton() const { return reset_; }
    // The texts drawn: the leading label, the hint and the notice (empty when not shown).
    QString leadingText() const;
    QString hintText() const;
    QString noticeText() const;

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Text {
        QString text;
        QString symbol;
        QRectF rect;
        bool secondary = false;
        bool headline = false;
    };
    void rebuild();

    QPointer<GalleryEditor> editor_;
    QSizeF size_;
    double padding_;
    ColorScheme scheme_;
    EditorInspectorState state_;
    std::vector<QGraphicsObject*> items_;
    std::vector<Text> texts_;
    std::vector<double> dividers_;
    EditorButtonItem* configure_ = nullptr;
    std::vector<EditorButtonItem*> arrows_;
    EditorStepperItem* widthStepper_ = nullptr;
    EditorStepperItem* heightStepper_ = nullptr;
    FocusContentSlider* slider_ = nullptr;
    EditorButtonItem* duplicate_ = nullptr;
    EditorButtonItem* hide_ = nullptr;
    EditorButtonItem* reset_ = nullptr;
    bool sliding_ = false;
};

}  // namespace ovinta
