#pragma once
// The stored gallery configuration ("workspace.gallery"): the modules of the "Galleri" board, the
// saved layouts of both boards, the switcher's window-list settings and the shared lists of
// files and folders, application shortcuts and local songs.
#include "model/gallery_arrangement.h"
#include "model/gallery_module.h"
#include "runtime/enum_text.h"
#include "runtime/json_coding.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace ovinta {

class GalleryConfiguration {
public:
    enum class WindowOrder { recentWindows, recentApps, grouped };
    enum class WindowLabel { title, app };
    enum class Retention { fresh, brief, prepared };

    GalleryConfiguration() = default;

    GalleryModuleSet modules = {GalleryModule::files, GalleryModule::shortcuts};
    std::optional<GalleryArrangement> arrangement;
    std::optional<GalleryArrangement> focusArrangement;
    bool thumbnails = false;
    std::optional<WindowOrder> savedOrder;
    std::optional<WindowLabel> savedLabel;
    std::optional<Retention> savedRetention;
    QList<QUrl> files;
    QList<QUrl> apps;
    QList<QUrl> songs;

    WindowOrder windowOrder() const { return savedOrder.value_or(WindowOrder::recentWindows); }
    void setWindowOrder(WindowOrder value) { savedOrder = value; }
    WindowLabel windowLabel() const { return savedLabel.value_or(WindowLabel::title); }
    void setWindowLabel(WindowLabel value) { savedLabel = value; }
    Retention retention() const { return savedRetention.value_or(Retention::fresh); }
    void setRetention(Retention value) { savedRetention = value; }

    // The file and application addresses offered to the launcher as gallery favourites: the
    // shared lists, then the own lists of the bookmark cards of both valid layouts; file
    // addresses only, each path once, in the form it first occurred.
    QList<QUrl> launcherItems() const;

    friend bool operator==(const GalleryConfiguration&, const GalleryConfiguration&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("modules", self.modules);
        visit("arrangement", self.arrangement);
        visit("focusArrangement", self.focusArrangement);
        visit("thumbnails", self.thumbnails);
        visit("savedOrder", self.savedOrder);
        visit("savedLabel", self.savedLabel);
        visit("savedRetention", self.savedRetention);
        visit("files", self.files);
        visit("apps", self.apps);
        visit("songs", self.songs);
    }
};

// The help sentence shown under a window order (localised).
QString explanation(GalleryConfiguration::WindowOrder order);

template <>
struct EnumText<GalleryConfiguration::WindowOrder> {
    static constexpr EnumCase<GalleryConfiguration::WindowOrder> cases[] = {
        {GalleryConfiguration::WindowOrder::recentWindows, u"Sist brukte vinduer"},
        {GalleryConfiguration::WindowOrder::recentApps, u"Sist brukte apper"},
        {GalleryConfiguration::WindowOrder::grouped, u"Gruppert per app"},
    };
};

template <>
struct EnumText<GalleryConfiguration::WindowLabel> {
    static constexpr EnumCase<GalleryConfiguration::WindowLabel> cases[] = {
        {GalleryConfiguration::WindowLabel::title, u"Vindustittel"},
        {GalleryConfiguration::WindowLabel::app, u"Kun appnavn"},
    };
};

template <>
struct EnumText<GalleryConfiguration::Retention> {
    static constexpr EnumCase<GalleryConfiguration::Retention> cases[] = {
        {GalleryConfiguration::Retention::fresh, u"Hent nye hver gang"},
        {GalleryConfiguration::Retention::brief, u"Gjenbruk i 30 sekunder"},
        {GalleryConfiguration::Retention::prepared, u"Klargjør ved appbytte"},
    };
};

}  // namespace ovinta
