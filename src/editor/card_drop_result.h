#pragma once
// What adding dropped or chosen files to a bookmark card came to: new items appended (the first
// one's name and how many), a single-icon card now showing the named item, nothing new, or
// nothing the tile could take.
#include "model/gallery_module.h"

#include <QString>

#include <optional>

namespace ovinta {

class CardDropResult {
public:
    enum class Kind { added, selected, duplicate, invalid };

    static CardDropResult added(QString name, qint64 count) { return {Kind::added, std::move(name), count}; }
    static CardDropResult selected(QString name) { return {Kind::selected, std::move(name), 0}; }
    static CardDropResult duplicate() { return {Kind::duplicate, {}, 0}; }
    static CardDropResult invalid() { return {Kind::invalid, {}, 0}; }

    Kind kind() const { return kind_; }
    // The item's name for added and selected; empty otherwise.
    const QString& name() const { return name_; }
    // How many were added; 0 for the other kinds.
    qint64 count() const { return count_; }

    // The badge's text for a tile of that module (none: the window strip).
    QString message(std::optional<GalleryModule> module) const;

    friend bool operator==(const CardDropResult&, const CardDropResult&) = default;

private:
    CardDropResult(Kind kind, QString name, qint64 count) : kind_(kind), name_(std::move(name)), count_(count) {}

    Kind kind_;
    QString name_;
    qint64 count_;
};

}  // namespace ovinta
