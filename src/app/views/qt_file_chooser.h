#pragma once
// The open panel as a Qt file dialog, run modally.
#include "platform/file_chooser.h"

#include <QPointer>
#include <QWidget>

namespace ovinta {

class QtFileChooser final : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    QList<QUrl> choose(const FileChooserRequest& request) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace ovinta
