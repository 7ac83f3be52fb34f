#pragma once
// The card inspector's form: a Qt Widgets panel drawn from GalleryCardInspector. It keeps no
// copy of the card: refresh() reads the editor again (after every change of the edit), updating
// the controls in place while the form's shape stays, and building it anew when sections come
// or go. Every control writes at once through the inspector.
#include "editor/gallery_card_inspector.h"

#include <QToolButton>
#include <QWidget>

#include <functional>

#include <vector>

class QAbstractButton;
class QToolButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace ovinta {

class FileChooser;
class FileIconCache;

// "Kolonner 2" with a minus and a plus button that stop at the range's ends.
class InspectorStepper : public QWidget {
    Q_OBJECT
public:
    InspectorStepper(std::function<QString(qint64)> title, qint64 low, qint64 high, QWidget* parent = nullptr);
    qint64 value() const { return value_; }
    void setValue(qint64 value);
    QAbstractButton* down() const { return down_; }
    QAbstractButton* up() const { return up_; }
    QString title() const;

signals:
    void stepped(qint64 value);

private:
    std::function<QString(qint64)> title_;
    qint64 low_;
    qint64 high_;
    qint64 value_ = 0;
    QLabel* label_;
    QToolButton* down_;
    QToolButton* up_;
};

class GalleryCardInspectorView : public QWidget {
    Q_OBJECT
public:
    struct Services {
        // The open panel of "Velg …"; none leaves the button off.
        FileChooser* chooser = nullptr;
        GalleryCardInspector::ApplicationURL applicationURL;
        // The rows' file icons; none draws none.
        FileIconCache* icons = nullptr;
    };

    GalleryCardInspectorView(GalleryCardInspector inspector, Services services, QWidget* parent = nullptr);

    const GalleryCardInspector& inspector() const { return inspector_; }
    // Reads the edit again.
    void refresh();

    // Built now (null where the section is left out).
    QPushButton* doneButton() const { return done_; }
    QButtonGroup* layoutPicker() const { return layouts_; }
    QCheckBox* headerSwitch() const { return header_; }
    QCheckBox* namesSwitch() const { return names_; }
    QCheckBox* artworkSwitch() const { return artwork_; }
    QCheckBox* progressSwitch() const { return progress_; }
    QComboBox* sourcePicker() const { return source_; }
    QCheckBox* automaticSwitch() const { return automatic_; }
    QPushButton* gridReset() const { return reset_; }
    InspectorStepper* columnsStepper() const { return columns_; }
    InspectorStepper* rowsStepper() const { return rows_; }
    struct SizingControls {
        GalleryCardInspector::Field field;
        QLabel* label;
        QSlider* slider;
        QLabel* readout;
    };
    const std::vector<SizingControls>& sizing() const { return sizing_; }
    QPushButton* automaticSizing() const { return useAutomatic_; }
    QCheckBox* sharedSwitch() const { return shared_; }
    QToolButton* sharedMenu() const { return sharedMenu_; }
    QPushButton* chooseButton() const { return choose_; }
    QListWidget* list() const { return list_; }
    QLabel* emptyText() const { return empty_; }
    QLabel* singleHint() const { return singleHint_; }
    QLabel* copyHint() const { return copyHint_; }
    // Per shown row: "Opp", "Ned", "Fjern fra kortet".
    struct RowButtons {
        QAbstractButton* up;
        QAbstractButton* down;
        QAbstractButton* remove;
    };
    const std::vector<RowButtons>& rowButtons() const { return rowButtons_; }

private:
    struct Shape {
        GalleryCardInspector::Sections sections;
        bool automatic = true;
        size_t sizingRows = 0;
        QList<QUrl> urls;
        bool single = false;
        bool shared = false;
        bool operator==(const Shape&) const = default;
    };
    Shape shape() const;
    void build();
    void fill();
    void buildSizing(QVBoxLayout* into);
    void buildBookmarks(QVBoxLayout* into);
    QWidget* row(const QUrl& url);
    void fillSharedMenu();

    GalleryCardInspector inspector_;
    Services services_;
    Shape built_;
    QWidget* body_ = nullptr;

    QPushButton* done_ = nullptr;
    QButtonGroup* layouts_ = nullptr;
    QCheckBox* header_ = nullptr;
    QCheckBox* names_ = nullptr;
    QCheckBox* artwork_ = nullptr;
    QCheckBox* progress_ = nullptr;
    QComboBox* source_ = nullptr;
    QCheckBox* automatic_ = nullptr;
    QPushButton* reset_ = nullptr;
    InspectorStepper* columns_ = nullptr;
    InspectorStepper* rows_ = nullptr;
    std::vector<SizingControls> sizing_;
    QPushButton* useAutomatic_ = nullptr;
    QCheckBox* shared_ = nullptr;
    QToolButton* sharedMenu_ = nullptr;
    QPushButton* choose_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* singleHint_ = nullptr;
    QLabel* copyHint_ = nullptr;
    std::vector<RowButtons> rowButtons_;
};

}  // namespace ovinta
