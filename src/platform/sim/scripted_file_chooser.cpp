/*
 * Serves queued answers first in, first out, and logs a request even when none is left.
 */
#include "platform/sim/scripted_file_chooser.h"

namespace ovinta {

QList<QUrl> ScriptedFileChooser::choose(const FileChooserRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) return {};
    QList<QUrl> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

}  // namespace ovinta
