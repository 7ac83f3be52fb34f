#pragma once
// Work that must wait until the click or key that asked for it has returned (rebuilding the
// widget that is handling it), run on the main executor while its owner still exists.
#include "runtime/main_executor.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace ovinta {

inline void afterInput(QObject* owner, std::function<void()> work) {
    mainExecutor().post([guard = QPointer<QObject>(owner), work = std::move(work)] {
        if (guard) work();
    });
}

}  // namespace ovinta
