#pragma once
// A collapsible group of a settings form: a title row with a turning arrow, and the content
// below it only while expanded. Collapsed when made.
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace ovinta {

class DisclosureGroup : public QWidget {
    Q_OBJECT
public:
    explicit DisclosureGroup(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    // The group takes the widget; it shows while expanded.
    void addContent(QWidget* content);
    QWidget* content() const { return content_; }
    QToolButton* toggle() const { return toggle_; }

signals:
    void expandedChanged(bool expanded);

private:
    QToolButton* toggle_;
    QWidget* content_;
    QVBoxLayout* contentLayout_;
    bool expanded_ = false;
};

}  // namespace ovinta
