#include "appearance/panel_preview.h"

namespace ovinta {

const std::vector<PanelPreview::Example>& PanelPreview::examples() {
    static const std::vector<Example> list = {
        {QStringLiteral("Finder"), QStringLiteral("/System/Library/CoreServices/Finder.app")},
        {QStringLiteral("Safari"), QStringLiteral("/Applications/Safari.app")},
        {QStringLiteral("Xcode"), QStringLiteral("/Applications/Xcode.app")},
        {QStringLiteral("Terminal"), QStringLiteral("/System/Applications/Utilities/Terminal.app")},
        {QStringLiteral("Musikk"), QStringLiteral("/System/Applications/Music.app")},
    };
    return list;
}

const QStringList& PanelPreview::titles() {
    static const QStringList list = {
        QStringLiteral("Dokumenter"),
        QStringLiteral("Yr – Været for Oslo"),
        QStringLiteral("Prosjekt — Oversikt"),
        QStringLiteral("bruker — -zsh — 80×24"),
        QStringLiteral("Biblioteket"),
    };
    return list;
}

}  // namespace ovinta
