#pragma once
// Text as search compares it: case folded, with the combining marks that canonical decomposition
// splits off removed. So "Å" and "é" match "a" and "e", while "ø" and "æ" (which do not decompose)
// stay letters of their own.
#include <QString>
#include <QStringView>

namespace ovinta {

QString foldForSearch(QStringView text);

}  // namespace ovinta
