/*
 * Puts a step into words and decides whether it can run. The rules build their own titles and
 * checks on these answers, and the runner takes the shortcut name from here, so the check and the
 * run agree on which names are usable.
 */
#include "automation/action_step.h"

#include "runtime/localization.h"

#include <QFileInfo>

namespace ovinta {

namespace {
const QString separator = QStringLiteral(" · ");
}

QString lastPathComponent(const QUrl& url) {
    QString path = url.path();
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    // Nothing follows the slash of the root, so the cut below would give an empty name.
    if (path == QStringLiteral("/")) return path;
    // Without a slash the search gives -1, and the cut from 0 keeps the whole path.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

std::optional<QString> ActionStep::runnableShortcutName() const {
    const QString name = shortcutName.trimmed();
    // A name such as "-x" would stand where the tool can read it as an option, so it counts as
    // unusable.
    if (name.isEmpty() || name.startsWith(u'-')) return std::nullopt;
    return name;
}

QString ActionStep::summary() const {
    const QString detail =
        kind == Kind::shortcut ? shortcutName : (target ? lastPathComponent(*target) : QString());
    QString text = displayTitle(kind);
    if (!detail.isEmpty()) text += separator + detail;
    if (kind == Kind::folder && savedFolderWindow && *savedFolderWindow != FolderWindow::system)
        text += separator + displayTitle(*savedFolderWindow);
    return text;
}

std::optional<QString> ActionStep::problem(bool newFile) const {
    if (kind == Kind::shortcut) {
        if (!runnableShortcutName()) return L(QStringLiteral("Velg eller skriv inn navnet på en Apple-snarvei."));
        return std::nullopt;
    }
    // The new file replaces the target at run time, so a missing or stale target does not matter.
    if (consumesFile(kind) && newFile) return std::nullopt;
    if (target && target->isLocalFile() && QFileInfo::exists(target->toLocalFile())) return std::nullopt;
    return L(QStringLiteral("Velg et eksisterende mål for «%@»."), displayTitle(kind));
}

}  // namespace ovinta
