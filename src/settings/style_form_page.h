#pragma once
// Which page of the appearance form a settings page shows: the four look pages have one, every
// other page none (an empty form).
#include "appearance/style_form.h"
#include "settings/settings_page.h"

#include <optional>

namespace ovinta {

constexpr std::optional<StyleForm::Page> styleFormPage(SettingsPage page) {
    switch (page) {
    case SettingsPage::layout: return StyleForm::Page::layout;
    case SettingsPage::theme: return StyleForm::Page::theme;
    case SettingsPage::edge: return StyleForm::Page::edge;
    case SettingsPage::labels: return StyleForm::Page::labels;
    default: return std::nullopt;
    }
}

}  // namespace ovinta
