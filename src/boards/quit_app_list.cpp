/*
 * Builds the quit rows and the measures and labels that go with them. Live rows carry the target
 * that AppQuit::make() returned, while preview rows carry none and so have nothing to quit. Both
 * come in the order of their source list.
 */
#include "boards/quit_app_list.h"

#include "appearance/panel_preview.h"
#include "platform/workspace.h"
#include "runtime/localization.h"

#include <algorithm>

namespace ovinta {

std::vector<QuitAppList::Row> QuitAppList::rows(const std::vector<RunningApplicationPtr>& apps, qint32 ownPid) {
    std::vector<Row> out;
    for (const auto& app : apps) {
        // An application without a target is left out; its fields are read only after this test.
        auto quit = AppQuit::make(app, ownPid);
        if (!quit) continue;
        // The process identifier is the id, so two running instances with the same name remain
        // separate rows.
        out.push_back({QString::number(app->processIdentifier()), AppQuit::displayName(*app), app->icon(), quit});
    }
    return out;
}

std::vector<QuitAppList::Row> QuitAppList::previewRows(const Workspace* workspace) {
    std::vector<Row> out;
    const auto& examples = PanelPreview::examples();
    // Starting at 1 also gives no rows for a list with a single example or none.
    for (std::size_t i = 1; i < examples.size(); ++i) {
        const auto& e = examples[i];
        // Without a workspace the row gets a null image.
        out.push_back({e.name, e.name, workspace ? workspace->iconForFile(e.bundlePath) : QImage(), std::nullopt});
    }
    return out;
}

QString QuitAppList::emptyText() { return L(QStringLiteral("Ingen apper å avslutte")); }

double QuitAppList::iconSide(const WidgetSizing& sizing, double height) {
    const double side = sizing.icon().value_or(29);
    const double p = sizing.padding() ? 2 * *sizing.padding() : 6;
    // A height of 30 without overrides leaves 24, which is below 29 and is used. Under a height of
    // 18 the floor of 12 applies.
    return std::max(std::min(height - p, side), 12.0);
}

bool QuitAppList::wideFits(double nameWidth, double quitWidth, double available) {
    // A name of 100 and a button of 60 need 100 + 8 + 60 + 8 + 23 = 199; an exact fit counts as
    // fitting.
    return nameWidth + wideSpacing + quitWidth + wideSpacing + forceSide <= available;
}

QString QuitAppList::quitLabel(const QString& name) { return L(QStringLiteral("Avslutt %@"), name); }
QString QuitAppList::forceLabel(const QString& name) { return L(QStringLiteral("Tving avslutning av %@"), name); }
QString QuitAppList::optionsLabel(const QString& name) { return L(QStringLiteral("Avslutningsvalg for %@"), name); }

}  // namespace ovinta
