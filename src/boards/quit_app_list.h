#pragma once
// The quit module's rows (QuitAppRows): the session's applications that may be quit, or the
// preview's examples without the first, and the geometry of a row: the icon's side and the first
// of its two layouts that fits (the name at full width with "Avslutt" and the force-quit button,
// or one options button with the name truncated in the middle).
#include "model/widget_sizing.h"
#include "platform/running_application.h"
#include "windows/app_quit.h"

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class Workspace;

struct QuitAppList {
    struct Row {
        QString id;  // the process identifier, or the example's name
        QString name;
        QImage icon;
        std::optional<AppQuit> target;  // none in previews
    };

    static constexpr double inset = 3;          // on either side of a row
    static constexpr double iconSpacing = 7;
    static constexpr double wideSpacing = 8;
    static constexpr double narrowSpacing = 6;
    static constexpr double forceSide = 23;
    static constexpr double optionsSide = 24;

    // The applications of the session that may be quit, in its order.
    static std::vector<Row> rows(const std::vector<RunningApplicationPtr>& apps, qint32 ownPid);
    // The preview's sample applications but the first, icons from the workspace when there is one.
    static std::vector<Row> previewRows(const Workspace* workspace);
    static QString emptyText();

    static double iconSide(const WidgetSizing& sizing, double height);
    // Whether the name at full width, "Avslutt" and the force-quit button fit in `available`.
    static bool wideFits(double nameWidth, double quitWidth, double available);

    static QString quitLabel(const QString& name);
    static QString forceLabel(const QString& name);
    static QString optionsLabel(const QString& name);
};

}  // namespace ovinta
