#pragma once
// The Finder's order of names: case ignored, runs of digits compared by their value, in a locale
// (the current one unless given), so "App 2" comes before "App 10".
#include <QCollator>
#include <QLocale>
#include <QString>

namespace ovinta {

class FinderOrder {
public:
    explicit FinderOrder(const QLocale& locale = QLocale());
    // Whether `a` sorts before `b`.
    bool operator()(const QString& a, const QString& b) const { return collator_.compare(a, b) < 0; }

private:
    QCollator collator_;
};

}  // namespace ovinta
