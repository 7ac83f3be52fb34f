/*
 * Paints the desktop and then the program's other visible windows into one image, which can be
 * saved as a PNG. A failure to make the folder is answered before anything is rendered, and an
 * empty optional means the file was written.
 */
#include "platform/sim/views/sim_screenshot.h"

#include "platform/sim/views/sim_desktop_view.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

namespace ovinta {

QImage SimScreenshot::grab(SimDesktopView& desktop) {
    QImage image(desktop.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    desktop.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);

    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != desktop.window() && w->isVisible()) windows.push_back(w);
    // Later windows are painted over earlier ones, so the list has to come bottom first.
    for (QWidget* w : desktop.windowStack().bottomToTop(std::move(windows))) {
        // With the desktop's corner at global (100, 50), a window at (150, 90) is painted at (50,
        // 40).
        QPoint at = desktop.mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
        QWidget::RenderFlags flags = QWidget::DrawChildren;
        if (!w->testAttribute(Qt::WA_TranslucentBackground)) flags |= QWidget::DrawWindowBackground;
        p.setOpacity(w->windowOpacity());
        w->render(&p, at, QRegion(), flags);
    }
    p.end();
    return image;
}

std::optional<QString> SimScreenshot::write(SimDesktopView& desktop, const QString& folder,
                                            const QString& name) {
    if (!QDir().mkpath(folder)) return QStringLiteral("cannot make the folder %1").arg(folder);
    QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!grab(desktop).save(path, "PNG")) return QStringLiteral("cannot write %1").arg(path);
    return std::nullopt;
}

}  // namespace ovinta
