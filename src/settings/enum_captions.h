#pragma once
// A settings picker over a stored enumeration lists its cases in declaration order, each by its
// display text.
#include "runtime/localization.h"

#include <QStringList>

namespace ovinta {

template <TextEnum E>
QStringList displayTitles() {
    QStringList titles;
    for (E value : allCases<E>()) titles << displayTitle(value);
    return titles;
}

}  // namespace ovinta
