#pragma once
// What the settings window's benchmarks share: a window made by the coordinator, at a size when
// asked, and one paint of it into an image as the screen would get it.
#include "app/switcher.h"
#include "settings/views/panel_preview_view.h"
#include "settings/views/settings_window_view.h"

#include <QImage>
#include <QPainter>

#include <optional>

namespace ovinta::bench {

inline void paintOnce(QWidget& window) {
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    window.render(&p);
}

inline SwitcherEnvironment withWindow(SwitcherEnvironment env, SettingsWindowView** made,
                                      std::optional<QSize> size = std::nullopt) {
    env.makeSettingsWindow = [made, size](const SettingsContext& context) -> std::unique_ptr<SettingsWindow> {
        SettingsWindowView::Options options;
        options.parts.detail.preview = PanelPreviewView::factory(nullptr);
        auto w = std::make_unique<SettingsWindowView>(context, std::move(options));
        if (size) w->resize(*size);
        *made = w.get();
        return w;
    };
    return env;
}

}  // namespace ovinta::bench
