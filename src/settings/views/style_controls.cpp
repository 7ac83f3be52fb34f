/*
 * Turns the sections and rows that a StyleForm describes into widgets and keeps them up to date.
 * rebuild creates one widget per row and stores it in shown_ with a function that can update it in
 * place. When the model reports a change, follow compares the new description with the one on
 * screen: if the shape is equal, refresh runs those functions, otherwise the whole form is built
 * again. Updating in place keeps the widget the user is working with. Edits travel the other way,
 * from a control to the model with the row's field as the key.
 */
#include "settings/views/style_controls.h"

#include "panel/system_font.h"
#include "settings/settings_context.h"
#include "settings/views/form_page.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/measure_control.h"
#include "settings/views/pop_up_picker.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ovinta {

using F = StyleForm::Field;
using K = StyleForm::Kind;

ColorWell::ColorWell(const QString& title, QWidget* parent) : QAbstractButton(parent), title_(title) {
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &ColorWell::openDialog);
}

// Sets the swatch without emitting picked, so an update from the model does not return to it as an
// edit.
void ColorWell::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

// A cancelled dialog gives an invalid colour, which is dropped here. The swatch itself is not
// changed: the new colour goes out with picked and comes back through setColor when the form
// follows the model.
void ColorWell::pick(const QColor& color) {
    if (!color.isValid()) return;
    emit picked(color);
}

void ColorWell::openDialog() {
    // No opacity control: a swatch keeps only its red, green and blue.
    const QColor chosen = QColorDialog::getColor(color_, this, title_);
    pick(chosen);
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the one-wide outline falls on whole pixels. A button 40
    // wide gets a frame from 0.5 to 39.5, and its outline covers 0 to 40.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(SettingsLook::controlEdge, 1));
    p.setBrush(SettingsLook::control);
    p.drawRoundedRect(frame, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    // Inset from the frame, so in the same example the swatch runs from 4 to 36 and leaves a ring
    // of the control colour around it.
    p.drawRoundedRect(frame.adjusted(3.5, 3.5, -3.5, -3.5), 3.5, 3.5);
}

namespace {

// Word wrap lets a long note grow in height instead of widening the form.
QLabel* noteLabel(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    note->setFont(SettingsLook::font(12));
    note->setContentsMargins(12, 8, 12, 8);
    SettingsLook::setTextColor(note, SettingsLook::secondaryText);
    return note;
}

// Tells whether the widgets on screen can be kept. Headers, footers and the number of rows must
// match because refresh does not touch them; what may differ within a row is left to the row's own
// sameShape.
bool sameShape(const std::vector<StyleForm::Section>& a, const std::vector<StyleForm::Section>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The row counts are compared first, which keeps the index into b within range in the loop
        // below.
        if (a[i].header != b[i].header || a[i].footer != b[i].footer || a[i].rows.size() != b[i].rows.size())
            return false;
        for (std::size_t j = 0; j < a[i].rows.size(); ++j)
            if (!a[i].rows[j].sameShape(b[i].rows[j])) return false;
    }
    return true;
}

}  // namespace

// Takes ownership of the model. The layout must be in place before rebuild, which adds the form to
// it.
StyleControls::StyleControls(std::unique_ptr<StyleForm> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("styleControls"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(model_.get(), &StyleForm::changed, this, &StyleControls::follow);
    rebuild();
}

// Wires a form to the settings context. memory must not be null, since the hide callback
// dereferences it; it is shared by the model and that callback. The view is returned without a
// parent for the caller to place.
StyleControls* StyleControls::make(const SettingsContext& context, StyleForm::Page page,
                                   std::shared_ptr<StyleForm::Memory> memory) {
    auto model = std::make_unique<StyleForm>(context.looks, page, context.defaults, context.displayOptions, memory);
    // "Rediger Fokus …" opens the board editor on the Fokus layout.
    model->setEditFocus([edit = context.editGallery] {
        if (edit) edit(true, std::nullopt);
    });
    auto* view = new StyleControls(std::move(model));
    // Closing the window forgets the style before the first preset.
    view->onHidden_ = [memory] { memory->priorDimensions.reset(); };
    return view;
}

// A view is also hidden when another page takes its place. The window is still visible then, so
// the callback is left out and the memory kept. When the window itself is hidden, the callback
// runs.
void StyleControls::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (onHidden_ && !window()->isVisible()) onHidden_();
}

// Gives the control built for a field, or null when the form has no such row now. The pointer is
// good until the next rebuild, which replaces the widgets.
QWidget* StyleControls::control(StyleForm::Field field) const {
    for (const Shown& s : shown_)
        if (s.field == field) return s.control;
    return nullptr;
}

QWidget* StyleControls::rowWidget(StyleForm::Field field) const {
    for (const Shown& s : shown_)
        if (s.field == field) return s.row;
    return nullptr;
}

// sections_ still describes what is on screen here; refresh and rebuild both replace it with the
// model's current sections.
void StyleControls::follow() {
    if (sameShape(sections_, model_->sections()))
        refresh();
    else
        rebuild();
}

void StyleControls::refresh() {
    sections_ = model_->sections();
    // Counts rows across all sections, because shown_ is one flat list. With sections of 3 and 2
    // rows, the first row of the second section is number 3. This relies on rebuild adding exactly
    // one entry per row in the same order.
    std::size_t k = 0;
    for (const auto& section : sections_)
        for (const auto& row : section.rows) {
            // Notes and plain buttons have no update function and stay as they were built.
            if (k < shown_.size() && shown_[k].refresh) shown_[k].refresh(row);
            ++k;
        }
}

void StyleControls::rebuild() {
    // Counts full builds, as opposed to updates in place.
    ++builds_;
    sections_ = model_->sections();
    // The entries hold pointers to the old widgets, so they are dropped before those widgets go.
    // undo_ becomes null because the new form may have no presets row.
    shown_.clear();
    presets_.clear();
    undo_ = nullptr;
    // The old rows may be the sender of the change being followed: they go once it returns.
    if (form_) {
        // Deletion waits for the event loop, so the old form is hidden now to keep it from
        // standing beside the new one.
        form_->hide();
        form_->deleteLater();
    }
    form_ = new FormPage;
    layout()->addWidget(form_);
    // The handlers below capture this plain pointer and use the model as their context, so the
    // connections end with the model.
    StyleForm* model = model_.get();
    for (const auto& section : sections_) {
        FormSection* box = form_->addSection(section.header);
        if (!section.footer.isEmpty()) box->setFooter(section.footer);
        for (const auto& r : section.rows) {
            const F field = r.field;
            Shown shown{field, nullptr, nullptr, {}};
            switch (r.kind) {
            case K::popUp: {
                auto* picker = new PopUpPicker;
                std::vector<PopUpPicker::Item> items;
                for (const QString& c : r.choices) items.push_back({c});
                picker->setItems(items, r.choice);
                picker->setAccessibleName(r.title);
                connect(picker, &PopUpPicker::activated, model, [model, field](int i) { model->choose(field, i); });
                shown.row = box->addRow(r.title, picker);
                shown.control = picker;
                // The captions are those from the build, and just the choice is taken from the new
                // row.
                shown.refresh = [picker, items](const StyleForm::Row& row) { picker->setItems(items, row.choice); };
                break;
            }
            case K::segmented: {
                auto* picker = new SegmentedPicker(r.choices);
                picker->setCurrentIndex(r.choice);
                picker->setAccessibleName(r.title);
                connect(picker, &SegmentedPicker::activated, model, [model, field](int i) { model->choose(field, i); });
                FormRow* row = box->addRow(r.title, picker);
                if (!r.subtitle.isEmpty()) row->setSubtitle(r.subtitle);
                shown.row = row;
                shown.control = picker;
                shown.refresh = [picker, row](const StyleForm::Row& next) {
                    picker->setCurrentIndex(next.choice);
                    // Set even when empty, so that a subtitle which no longer applies is cleared.
                    row->setSubtitle(next.subtitle);
                };
                break;
            }
            case K::toggle: {
                auto* toggle = new SwitchControl;
                toggle->setChecked(r.on);
                toggle->setAccessibleName(r.title);
                // clicked follows the user's press; setChecked in the update function does not
                // emit it, so no loop arises.
                connect(toggle, &QAbstractButton::clicked, model, [model, field](bool on) { model->setOn(field, on); });
                FormRow* row = box->addRow(r.title, toggle);
                if (!r.subtitle.isEmpty()) row->setSubtitle(r.subtitle);
                shown.row = row;
                shown.control = toggle;
                shown.refresh = [toggle](const StyleForm::Row& next) { toggle->setChecked(next.on); };
                break;
            }
            case K::measure: {
                // The control gets functions for reading and writing instead of a value. That is
                // why its update below passes no number: measure->refresh can read the current one
                // from the model.
                auto* measure = new MeasureControl(
                    r.title, {[model, field] { return model->number(field); },
                              [model, field](double v) { model->setNumber(field, v); }},
                    r.lower, r.upper, r.step, r.percentage, r.unit);
                measure->setToolTip(r.tooltip);
                measure->setEnabled(r.enabled);
                box->addRow(measure);
                shown.row = measure;
                shown.control = measure;
                shown.refresh = [measure](const StyleForm::Row& next) {
                    measure->setEnabled(next.enabled);
                    measure->refresh();
                };
                break;
            }
            case K::color: {
                auto* well = new ColorWell(r.title);
                // The colour is asked from the model by field, both here and in the update
                // function, which therefore ignores the row it is given.
                well->setColor(model->color(field));
                connect(well, &ColorWell::picked, model, [model, field](const QColor& c) { model->setColor(field, c); });
                shown.row = box->addRow(r.title, well);
                shown.control = well;
                shown.refresh = [well, model, field](const StyleForm::Row&) { well->setColor(model->color(field)); };
                break;
            }
            case K::value: {
                QLabel* value = valueLabel(r.text);
                // Digits of one width, so the value does not jitter as it changes.
                value->setFont(SystemFont::monospaced(13));
                shown.row = box->addRow(r.title, value);
                shown.control = value;
                shown.refresh = [value](const StyleForm::Row& next) { value->setText(next.text); };
                break;
            }
            case K::note: {
                QLabel* note = noteLabel(r.text);
                box->addRow(note);
                shown.row = note;
                shown.control = note;
                break;
            }
            case K::button: {
                // This field alone gets the prominent look. In the handler all other button fields
                // lead to applyMacOS, so a new kind of button needs its own branch there.
                const bool prominent = field == F::editFocus;
                auto* button = new GlassButton(prominent ? GlassButton::Kind::prominentGlass : GlassButton::Kind::glass);
                button->setText(r.text);
                button->setAccessibleName(r.text);
                connect(button, &QAbstractButton::clicked, model, [model, field] {
                    if (field == F::editFocus)
                        model->editFocus();
                    else
                        model->applyMacOS();
                });
                FormRow* row = box->addRow(r.title, button);
                row->setSubtitle(r.subtitle);
                shown.row = row;
                shown.control = button;
                break;
            }
            case K::presets: {
                auto* row = new QWidget;
                auto* line = new QHBoxLayout(row);
                line->setContentsMargins(12, 8, 12, 8);
                line->setSpacing(8);
                const auto all = allCases<SpacingPreset>();
                for (std::size_t i = 0; i < all.size(); ++i) {
                    auto* b = new GlassButton(GlassButton::Kind::glass);
                    // Captions are matched to presets by position. If there are fewer captions
                    // than presets, value gives an empty text instead of reading past the end.
                    b->setText(r.choices.value(int(i)));
                    b->setAccessibleName(b->text());
                    // Copied for this turn of the loop, so each button applies its own preset.
                    const SpacingPreset preset = all[i];
                    connect(b, &QAbstractButton::clicked, model, [model, preset] { model->applyPreset(preset); });
                    line->addWidget(b, 0, Qt::AlignVCenter);
                    presets_.push_back(b);
                }
                line->addStretch(1);
                undo_ = new GlassButton(GlassButton::Kind::glass);
                undo_->setSymbol(QStringLiteral("arrow.uturn.backward"));
                undo_->setShowsTitle(false);
                undo_->setText(r.title);
                undo_->setAccessibleName(r.title);
                undo_->setToolTip(r.tooltip);
                connect(undo_, &QAbstractButton::clicked, model, &StyleForm::undo);
                line->addWidget(undo_, 0, Qt::AlignVCenter);
                box->addRow(row);
                shown.row = row;
                shown.control = row;
                // Local copies for the update function, which keep it tied to the widgets of this
                // build even though the members are reset by the next one.
                std::vector<GlassButton*> buttons = presets_;
                GlassButton* undo = undo_;
                shown.refresh = [buttons, undo](const StyleForm::Row& next) {
                    for (std::size_t i = 0; i < buttons.size(); ++i) {
                        // A missing entry counts as not tinted: with three buttons and the flags
                        // false, true, the second becomes prominent and the third stays plain.
                        const bool tinted = i < next.tinted.size() && next.tinted[i];
                        buttons[i]->setKind(tinted ? GlassButton::Kind::prominentGlass : GlassButton::Kind::glass);
                    }
                    undo->setEnabled(next.undoEnabled);
                };
                // The buttons were made without their tint and the undo button without its enabled
                // state, so the update runs once right away.
                shown.refresh(r);
                break;
            }
            }
            // The tooltip of a presets row describes undo and already sits on that button; on the
            // whole row it would also appear over the presets.
            if (shown.row && !r.tooltip.isEmpty() && r.kind != K::presets) shown.row->setToolTip(r.tooltip);
            // One entry per row, even for kinds without an update function, because refresh finds
            // entries by counting.
            shown_.push_back(std::move(shown));
        }
    }
}

}  // namespace ovinta
