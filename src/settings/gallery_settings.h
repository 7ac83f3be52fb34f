#pragma once
// The "Galleri" page as a plain model: the layout section chosen by the current style, the
// editor buttons, the window order, caption, thumbnails and retention with the permission hint
// and the five footers, the module rows, the shared lists of files and application shortcuts,
// the closing text and the full-grid alert. Every choice is written into the gallery
// configuration or the current style at once; the page keeps nothing of its own.
//
// Main thread only.
#include "model/gallery_configuration.h"
#include "model/gallery_module.h"
#include "model/gallery_style.h"
#include "settings/settings_context.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ovinta {

class GallerySettings final : public QObject {
    Q_OBJECT
public:
    using WindowOrder = GalleryConfiguration::WindowOrder;
    using WindowLabel = GalleryConfiguration::WindowLabel;
    using Retention = GalleryConfiguration::Retention;

    // Texts (Norwegian keys, localised when shown).
    static constexpr auto focusRowTitle = "Fokus";
    static constexpr auto editFocusButton = "Rediger Fokus …";
    static constexpr auto focusNote = "Kort i Fokus og Galleri kan følge felleslisten eller ha eget innhold.";
    static constexpr auto usesPrefix = "Appbytteren bruker ";
    static constexpr auto useGalleryButton = "Bruk Galleri";
    static constexpr auto editorTitle = "Plassering og størrelse";
    static constexpr auto editorSymbol = "rectangle.3.group";
    static constexpr auto editorNote = "Flytt og endre størrelsen på modulene direkte i Mitt galleri.";
    static constexpr auto editGalleryButton = "Rediger Galleri …";
    static constexpr auto navigationHeader = "Navigering";
    static constexpr auto orderTitle = "Rekkefølge";
    static constexpr auto orderSuffix = " ⌘Tab følger alle kortene.";
    static constexpr auto windowsHeader = "Vinduer";
    static constexpr auto labelTitle = "Navn under vinduer";
    static constexpr auto thumbnailsTitle = "Vis vindusbilder";
    static constexpr auto retentionTitle = "Ved gjenåpning";
    static constexpr auto permissionHint = "Gi Ovinta skjermopptakstilgang i Systeminnstillinger. Start Ovinta på nytt "
                                           "hvis macOS ber om det.";
    static constexpr auto checkAccessButton = "Kontroller tilgang";
    static constexpr auto freshFooter = "Henter bilder mens Galleriet er åpent. Bildene slettes ved lukking.";
    static constexpr auto briefFooter = "Viser forrige bilde mens nye hentes. Lagres bare i minnet i opptil 30 sekunder "
                                        "etter lukking.";
    static constexpr auto preparedFooter = "Klargjør vindusbilder når appbytteren aktiveres og når du bytter app, også "
                                           "med Galleriet lukket. Oppdaterer ved åpning. Bildene finnes bare i minnet og "
                                           "slettes når appbytteren deaktiveres.";
    static constexpr auto missingFooter = "Ovinta viser appikoner til du gir tilgang til skjermopptak.";
    static constexpr auto offFooter = "Med vindusbilder av vises appikoner. Bilder krever skjermopptakstilgang.";
    static constexpr auto contentHeader = "Innhold";
    static constexpr auto musicSourceButton = "Velg musikkilde …";
    static constexpr auto removePrefix = "Fjern snarveien til ";
    static constexpr auto removeSymbol = "minus.circle";
    static constexpr auto addButton = "Legg til …";
    static constexpr auto addSymbol = "plus";
    static constexpr auto addPrefix = "Legg til i ";
    static constexpr auto closingText = "Samtaler viser åpne vinduer i Claude, ChatGPT og Codex. Faner viser det "
                                        "nettleseren deler via Tilgjengelighet.";
    static constexpr auto fullTitle = "Rutenettet er fullt";
    static constexpr auto fullMessage = "Gjør en modul mindre eller skjul den før du legger til flere.";
    static constexpr auto fullButton = "OK";
    // The file icons of the lists, in points.
    static constexpr int iconSize = 24;
    static constexpr int rowSpacing = 10;

    explicit GallerySettings(const SettingsContext& context, QObject* parent = nullptr);

    // --- 1. The layout section ---
    enum class LayoutSection { none, focus, useGallery };
    LayoutSection layoutSection() const;
    // "Appbytteren bruker rutenett" (the layout's name in lower case).
    QString usesTitle() const;
    // "Bruk Galleri": the current style in the "Galleri" layout.
    void useGallery();
    // "Rediger Fokus …" and "Rediger Galleri …".
    void editFocus();
    void editGallery();

    // --- 3. "Navigering" ---
    static QStringList orderCaptions();
    WindowOrder windowOrder() const { return config().windowOrder(); }
    void setWindowOrder(WindowOrder order);
    // The order's explanation followed by " ⌘Tab følger alle kortene.".
    QString orderFooter() const;

    // --- 4. "Vinduer" ---
    static QStringList labelCaptions();
    WindowLabel windowLabel() const { return config().windowLabel(); }
    void setWindowLabel(WindowLabel label);
    bool thumbnails() const { return config().thumbnails; }
    // Stores the flag and, turning on, checks (and asks for) screen recording.
    void setThumbnails(bool on);
    static QStringList retentionCaptions();
    Retention retention() const { return config().retention(); }
    void setRetention(Retention retention);
    bool showsRetention() const;
    bool showsPermissionHint() const;
    // "Kontroller tilgang": checks again without asking.
    void checkAccess();
    QString windowsFooter() const;

    // --- 5. "Innhold" ---
    // "Velg musikkilde …", while music is on the Galleri board.
    bool showsMusicSource() const;
    // Opens the music page.
    void configureMusic();

    // --- 6. The shared lists of files and application shortcuts ---
    static constexpr GalleryModule listModules[] = {GalleryModule::files, GalleryModule::shortcuts};
    // While the module is on either board.
    bool showsList(GalleryModule module) const;
    // "Filer og mapper (3)".
    QString listTitle(GalleryModule module) const;
    QList<QUrl> items(GalleryModule module) const;
    // "Legg til i Filer og mapper".
    static QString addLabel(GalleryModule module);
    void add(GalleryModule module);
    void remove(const QUrl& item, GalleryModule module);
    // The item's last path component, and its folder's path.
    static QString itemName(const QUrl& item);
    static QString itemFolder(const QUrl& item);
    // "Fjern snarveien til Rapport.pdf".
    static QString removeLabel(const QUrl& item);

    // --- 7. The closing text, while conversations or tabs are on either board ---
    bool showsClosingText() const;

    // --- The "Rutenettet er fullt" alert ---
    bool showsFullAlert() const;
    // Closing the alert resets the flag.
    void dismissFullAlert();

    // On the Galleri board or in the Fokus layout.
    bool onABoard(GalleryModule module) const;

signals:
    // After the configuration, the permission, the layout problem or the style changed.
    void changed();

private:
    const GalleryConfiguration& config() const;
    void edit(const std::function<void(GalleryConfiguration&)>& change);

    SettingsContext context_;
};

}  // namespace ovinta
