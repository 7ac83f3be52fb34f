#pragma once
// The launcher's search field: a plain line edit, no frame, no ground, Inter at 22 points. It
// follows its input method's preedit (Qt has no public "marked text"), so that the panel can tell
// composing, and is never overwritten while composing. An edit writes the model's query only when
// it changed; a query the model changed reaches the field on show().
#include <QLineEdit>
#include <QPointer>

namespace ovinta {

class LauncherModel;

class LauncherInput : public QLineEdit {
    Q_OBJECT
public:
    explicit LauncherInput(LauncherModel& model, QWidget* parent = nullptr);

    // An input method is composing: the preedit text is not empty.
    bool composing() const { return !preedit_.isEmpty(); }
    const QString& preedit() const { return preedit_; }
    // The placeholder and the model's query, each written only when it differs; the text is left
    // alone while composing.
    void show(const QString& query, const QString& prompt);
    // Writes into the model's query.
    int queryWrites() const { return writes_; }

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void edited(const QString& text);

    QPointer<LauncherModel> model_;
    QString preedit_;
    int writes_ = 0;
};

}  // namespace ovinta
