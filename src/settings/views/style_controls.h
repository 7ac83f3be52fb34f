#pragma once
// The appearance form behind the four look pages: the rows of StyleForm drawn with the settings
// form kit. It rebuilds its rows when the model's row shapes change (a row appears, a title
// turns) and otherwise only refreshes their values, so a slider being dragged stays alive.
#include "appearance/style_form.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace ovinta {

class FormPage;
class GlassButton;
struct SettingsContext;

// A colour well: the swatch in a small rounded frame; clicking opens the colour picker without
// an opacity control.
class ColorWell : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorWell(const QString& title, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    QSize sizeHint() const override { return {44, 24}; }
    // What picking `color` in the dialog does.
    void pick(const QColor& color);

signals:
    void picked(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openDialog();
    QString title_;
    QColor color_;
};

class StyleControls : public QWidget {
    Q_OBJECT
public:
    // The form takes the model.
    explicit StyleControls(std::unique_ptr<StyleForm> model, QWidget* parent = nullptr);
    // The page for a settings context, sharing `memory` with the other look pages.
    static StyleControls* make(const SettingsContext& context, StyleForm::Page page,
                               std::shared_ptr<StyleForm::Memory> memory);

    StyleForm& model() const { return *model_; }
    FormPage* form() const { return form_; }
    // The control of a shown row (a MeasureControl, picker, switch, well, label or button), or none.
    QWidget* control(StyleForm::Field field) const;
    // The row widget holding it.
    QWidget* rowWidget(StyleForm::Field field) const;
    // The preset buttons and the undo button of "Ferdige avstander".
    const std::vector<GlassButton*>& presetButtons() const { return presets_; }
    GlassButton* undoButton() const { return undo_; }
    // Rebuilt rows so far (a refresh that keeps the rows counts nothing).
    int builds() const { return builds_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void follow();
    void rebuild();
    void refresh();

    struct Shown {
        StyleForm::Field field;
        QWidget* row;
        QWidget* control;
        std::function<void(const StyleForm::Row&)> refresh;
    };

    std::unique_ptr<StyleForm> model_;
    std::vector<StyleForm::Section> sections_;
    FormPage* form_ = nullptr;
    std::vector<Shown> shown_;
    std::vector<GlassButton*> presets_;
    GlassButton* undo_ = nullptr;
    std::function<void()> onHidden_;
    int builds_ = 0;
};

}  // namespace ovinta
