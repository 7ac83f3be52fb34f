#pragma once
// The lid page ("Skjermlokk") as a plain model over the lid controller: the tab and the edited
// direction, the edited profile and how it is read and written, the separate and reset buttons,
// the screen-access hint, the wide and narrow layouts, and the "Lokk" tab's rows and texts. Every
// change goes through the controller's properties, which store themselves. Main thread.
#include "lid/lid_direction.h"
#include "lid/lid_preferences.h"
#include "settings/lid_adjustments.h"
#include "settings/lid_stage.h"

#include <QObject>
#include <QSizeF>
#include <QString>

#include <vector>

namespace ovinta {

class DisplayOptions;
class LidController;
class Workspace;
struct WorkspaceNotification;

class LidSettings final : public QObject {
    Q_OBJECT
public:
    enum class Tab { effect, movement, setup };

    // Texts (Norwegian keys, localised when shown).
    static constexpr auto tabsLabel = "Kontroller";
    static constexpr auto directionLabel = "Rediger retning";
    static constexpr auto separateOffTitle = "Skill åpning og lukking";
    static constexpr auto separateOnTitle = "Koble sammen";
    static constexpr auto separateOffTooltip = "Gi åpning og lukking hver sin effekt";
    static constexpr auto separateOnTooltip = "Bruk lukkeeffekten begge veier. Innstillingene for åpning beholdes.";
    static constexpr auto resetTitle = "Tilbakestill stilen";
    static constexpr auto resetTooltip = "Tilbakestill bare den valgte stilen";
    static constexpr auto hintText = "Bare skygge vises på skjermen. Se tilgang under Lokk";
    static constexpr auto startTitle = "Startvinkel";
    static constexpr auto durationHeader = "Varighet";
    static constexpr auto holdTitle = "Når lokket står stille";
    static constexpr auto holdOffTitle = "Etter en pause";
    static constexpr auto holdOnTitle = "Til jeg åpner igjen";
    static constexpr auto pauseTitle = "Vis i";
    static constexpr auto holdOnFooter = "Effekten blir stående til du åpner forbi startvinkelen. Et eventuelt "
                                         "skjermbilde beholdes i minnet til da, eller til Macen låses eller går i hvile.";
    static constexpr auto holdOffFooter = "Tiden regnes fra siste bevegelse. Beveg lokket igjen for å fortsette.";
    static constexpr auto contentHeader = "Skjerminnhold";
    static constexpr auto accessButton = "Gi skjermopptakstilgang …";

    // `workspace` tells when this application becomes the active one; none: never.
    LidSettings(LidController& controller, DisplayOptions* displayOptions, Workspace* workspace = nullptr,
                QObject* parent = nullptr);

    LidController& controller() const { return controller_; }
    LidStage& stage() { return stage_; }

    Tab tab() const { return tab_; }
    void setTab(Tab tab);
    static std::vector<Tab> tabs() { return {Tab::effect, Tab::movement, Tab::setup}; }
    static QString title(Tab tab);
    LidDirection editing() const { return editing_; }
    void setEditing(LidDirection direction);

    // The edited profile: the opening one while separate, editing opening and present, else the
    // closing one. Writing replaces the opening profile while separate and editing opening, else
    // the closing one.
    LidProfile profile() const;
    void setProfile(const LidProfile& profile);
    // The style grid's tap and the adjustment rows' writes, through the edited profile.
    void choose(LidStyle style);
    void adjust(const LidAdjustmentRow& row, const LidAdjustments::Value& value);

    bool separate() const;
    // On: the opening profile is a copy of the closing one unless one exists; editing follows.
    void toggleSeparate();
    QString separateTitle() const;
    QString separateTooltip() const;
    // The separate button shows its symbol alone while separate.
    bool separateIconOnly() const { return separate(); }
    // Removes the edited style's entry; disabled at its defaults.
    void reset();
    bool resetEnabled() const;

    // The hint under the navigation row; following it opens the "Lokk" tab.
    bool hintShown() const;
    void followHint() { setTab(Tab::setup); }

    // Wide: at least 740 x 550; the style grid then stands above the form with 9 columns.
    static bool wide(QSizeF page);
    static int columns(QSizeF page) { return wide(page) ? 9 : 6; }
    // 0.34 of the page's height, held to 130 ... 294 pt.
    static double stageHeight(double pageHeight);

    // "Lokk".
    bool usesImage() const;
    bool reduceMotion() const;
    QString details() const;
    QString sensorStatus() const;
    QString startFooter() const;
    bool pauseShown() const;
    QString durationFooter() const;
    bool accessButtonShown() const;
    void requestAccess();

    // The page came on screen, and the application became active while it is: re-reads access,
    // availability and, while the effects are off, the lid's angle.
    void shown();
    void hidden();
    void activated();

signals:
    // Anything the page shows may have changed.
    void changed();

private:
    void stageInputs();
    void notified(const WorkspaceNotification& notification);

    LidController& controller_;
    DisplayOptions* displayOptions_;
    Workspace* workspace_;
    bool onScreen_ = false;
    Tab tab_ = Tab::effect;
    LidDirection editing_ = LidDirection::closing;
    LidStage stage_;
};

}  // namespace ovinta
