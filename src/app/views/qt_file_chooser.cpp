/*
 * Turns a file chooser request into a modal Qt file dialog and returns the chosen URLs, or an
 * empty list when the dialog is not accepted.
 */
#include "app/views/qt_file_chooser.h"

#include <QFileDialog>

namespace ovinta {

QList<QUrl> QtFileChooser::choose(const FileChooserRequest& request) {
    // The parent is held by a guarded pointer, so one that has been destroyed reads as null and
    // the dialog opens without a parent.
    QFileDialog dialog(parent_);
    // Qt's own dialog is forced, so the settings below act on the same dialog whatever the desktop
    // offers.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!request.prompt.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.prompt);
    if (!request.startDirectory.isEmpty()) dialog.setDirectory(request.startDirectory);
    switch (request.kind) {
    case FileChooserRequest::Kind::audio:
        dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setMimeTypeFilters({QStringLiteral("audio/mpeg"), QStringLiteral("audio/mp4"),
                                   QStringLiteral("audio/aac"), QStringLiteral("audio/x-wav"),
                                   QStringLiteral("audio/x-aiff"), QStringLiteral("audio/flac"),
                                   QStringLiteral("audio/ogg")});
        break;
    case FileChooserRequest::Kind::applications:
        // An application is a bundle folder ending in ".app".
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setNameFilter(QStringLiteral("*.app"));
        break;
    case FileChooserRequest::Kind::filesAndFolders:
        dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        break;
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    QList<QUrl> urls = dialog.selectedUrls();
    // A request for one item gets at most one URL, even if the dialog hands back more: of two, the
    // first is kept.
    if (!request.multiple && urls.size() > 1) urls = urls.mid(0, 1);
    return urls;
}

}  // namespace ovinta
