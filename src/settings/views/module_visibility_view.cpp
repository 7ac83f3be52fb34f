/*
 * Puts a switch and an edit button in one right-aligned row and shows whichever the
 * ModuleVisibility state calls for. Clicks go to ModuleVisibility with the library or the context,
 * and refresh reads the state back after a switch click and on each configChanged.
 */
#include "settings/views/module_visibility_view.h"

#include "model/gallery_library.h"
#include "settings/views/glass_button.h"
#include "settings/views/switch_control.h"

#include <QHBoxLayout>

namespace ovinta {

ModuleVisibilityControl::ModuleVisibilityControl(const SettingsContext& context, GalleryModule module, bool focus,
                                                 QWidget* parent)
    : QWidget(parent), context_(context), visibility_{module, focus} {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    switch_ = new SwitchControl(this);
    edit_ = new GlassButton(GlassButton::Kind::glass, this);
    layout->addStretch(1);
    layout->addWidget(switch_);
    layout->addWidget(edit_);
    // The switch's reading is the library's: a refused change (a full grid) must snap back.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) {
        visibility_.setOn(context_.library, on);
        refresh();
    });
    connect(edit_, &QAbstractButton::clicked, this, [this] { visibility_.editCards(context_); });
    connect(&context_.library, &GalleryLibrary::configChanged, this, &ModuleVisibilityControl::refresh);
    refresh();
}

void ModuleVisibilityControl::refresh() {
    const ModuleVisibility::State state = visibility_.state(context_.library);
    // Both visibilities come from the same flag, which keeps exactly one control on show. The
    // hidden one keeps its old text or check mark until a refresh brings it back.
    switch_->setVisible(!state.editsCards);
    edit_->setVisible(state.editsCards);
    if (state.editsCards) {
        edit_->setText(state.title);
    } else {
        switch_->setChecked(state.on);
        switch_->setAccessibleName(state.title);
    }
}

}  // namespace ovinta
