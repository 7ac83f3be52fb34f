#pragma once
// The settings window's pages, in sidebar order. Each page's stored title and what else the
// sidebar and the search show of it are in the page catalogue (settings_catalog.h).
namespace ovinta {

enum class SettingsPage { behavior, keys, rules, launcher, gallery, music, lid, layout, themes, theme, edge, labels, updates, about };

}  // namespace ovinta
