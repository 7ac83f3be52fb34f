#pragma once
// The picture the settings previews draw every lid effect on instead of the live desktop: a
// lock-screen-like image (a wallpaper, a darkening at the top, a date, a large clock and the
// product's name), drawn once and uploaded with its mip chain. Main thread.
#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

class LidRenderer;
class LidTexture;

class LidSample {
public:
    // Drawn at scale 2 over a 1440 x 900 space.
    static constexpr QSize pixels{2880, 1800};

    // The picture over a wallpaper, stretched to fill it; none for a null wallpaper or when the
    // bitmap cannot be made.
    static std::optional<QImage> makeImage(const QImage& wallpaper);
    // The picture converted by the renderer; none without a wallpaper, without a renderer or when
    // the conversion fails.
    static std::shared_ptr<LidTexture> make(const std::optional<QImage>& wallpaper, LidRenderer* renderer);
    // The process's texture: made on the first call from the wallpaper source and the shared
    // renderer, kept afterwards, none included.
    static std::shared_ptr<LidTexture> texture(const std::function<std::optional<QImage>()>& wallpaper);
};

}  // namespace ovinta
