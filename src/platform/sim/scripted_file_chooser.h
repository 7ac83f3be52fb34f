#pragma once
// An open panel that answers from a script: each choose() takes the next queued answer (none
// queued: the user cancelled) and records the request.
#include "platform/file_chooser.h"

#include <QList>
#include <QUrl>

#include <deque>
#include <vector>

namespace ovinta {

class ScriptedFileChooser final : public FileChooser {
public:
    void enqueue(QList<QUrl> answer) { answers_.push_back(std::move(answer)); }
    QList<QUrl> choose(const FileChooserRequest& request) override;

    const std::vector<FileChooserRequest>& requests() const { return requests_; }

private:
    std::deque<QList<QUrl>> answers_;
    std::vector<FileChooserRequest> requests_;
};

}  // namespace ovinta
