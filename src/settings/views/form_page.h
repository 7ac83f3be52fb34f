#pragma once
// A settings page's grouped form: its sections one below the other, inside the page's margins,
// with the room below them left empty.
#include <QWidget>

class QVBoxLayout;

namespace ovinta {

class FormSection;

class FormPage : public QWidget {
    Q_OBJECT
public:
    explicit FormPage(QWidget* parent = nullptr);

    // The page takes the section (or any block that fills the page's width).
    void add(QWidget* block);
    FormSection* addSection(const QString& header = {});

private:
    QVBoxLayout* layout_;
};

}  // namespace ovinta
