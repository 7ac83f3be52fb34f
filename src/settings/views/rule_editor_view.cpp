/*
 * Builds the rule editor's dialog and passes every edit on to the RuleEditor it owns, which holds
 * the rule being edited. The constructor lays out the header, scroll area and footer once, and
 * rebuild fills the scroll area with a fresh form from whenSection and stepsSection. An edit that
 * alters which rows exist updates the editor first and then hands rebuild to afterInput, while
 * other edits leave the form standing. The editor's changed signal runs follow, which refreshes
 * title, save button and problem line. Saving and cancelling both end by emitting finished and
 * closing.
 */
#include "settings/views/rule_editor_view.h"

#include "platform/file_chooser.h"
#include "runtime/localization.h"
#include "settings/views/apple_shortcut_field_view.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/after_input.h"
#include "settings/views/glass_button.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/rule_key_picker_view.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ovinta {

namespace {

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(0,0,0,22); border: none;"));
    return line;
}

QLabel* secondary(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(SettingsLook::caption());
    SettingsLook::setTextColor(l, SettingsLook::secondaryText);
    l->setWordWrap(true);
    return l;
}

// Fills a combo box with an enum's cases and stores each value's number as item data. Handlers
// read the value back with itemData, so the order of the entries need not match the numbers. A
// current value that is not among the cases gives index -1, which leaves the box with no
// selection.
template <typename E>
QComboBox* picker(E current, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const auto& c : EnumText<E>::cases) box->addItem(displayTitle(c.value), int(c.value));
    box->setCurrentIndex(box->findData(int(current)));
    return box;
}

}  // namespace

RuleEditorView::RuleEditorView(std::unique_ptr<RuleEditor> editor, Services services, QWidget* window)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint), editor_(std::move(editor)), services_(std::move(services)) {
    setObjectName(QStringLiteral("ruleEditor"));
    setWindowModality(Qt::WindowModal);
    setModal(true);
    setFixedSize(int(RuleEditor::width), int(RuleEditor::sheetHeight(services_.visibleHeight)));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* header = new QWidget(this);
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(20, 20, 20, 20);
    title_ = new QLabel(editor_->title(), header);
    title_->setObjectName(QStringLiteral("editorTitle"));
    title_->setFont(SettingsLook::font(17, true));
    auto* active = new SwitchControl(header);
    active->setObjectName(QStringLiteral("ruleActive"));
    active->setCheckable(true);
    // The initial state is set before toggled is connected, so opening the sheet does not call
    // setEnabled on the editor.
    active->setChecked(editor_->rule().enabled);
    active->setAccessibleName(L(QStringLiteral("Aktiv")));
    connect(active, &QAbstractButton::toggled, editor_.get(), &RuleEditor::setEnabled);
    h->addWidget(title_);
    h->addStretch(1);
    h->addWidget(new QLabel(L(QStringLiteral("Aktiv")), header));
    h->addWidget(active);
    v->addWidget(header);
    v->addWidget(divider(this));

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    v->addWidget(scroll_, 1);
    v->addWidget(divider(this));

    auto* footer = new QWidget(this);
    auto* f = new QHBoxLayout(footer);
    f->setContentsMargins(16, 16, 16, 16);
    f->setSpacing(12);
    problem_ = secondary(QString(), footer);
    problem_->setObjectName(QStringLiteral("editorProblem"));
    // Caps the problem line at three lines of its caption font, so a long message cannot take the
    // height the form needs.
    problem_->setMaximumHeight(problem_->fontMetrics().lineSpacing() * 3);
    cancel_ = new GlassButton(GlassButton::Kind::glass, footer);
    cancel_->setObjectName(QStringLiteral("editorCancel"));
    cancel_->setText(L(QStringLiteral("Avbryt")));
    save_ = new GlassButton(GlassButton::Kind::prominentGlass, footer);
    save_->setObjectName(QStringLiteral("editorSave"));
    f->addWidget(problem_, 1);
    f->addWidget(cancel_);
    f->addWidget(save_);
    v->addWidget(footer);
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        emit finished();
        close();
    });
    connect(save_, &QAbstractButton::clicked, this, &RuleEditorView::trySave);
    // Only follow is connected here, not rebuild: replacing the form on every keystroke would
    // destroy the field being typed in.
    connect(editor_.get(), &RuleEditor::changed, this, &RuleEditorView::follow);
    // Must come last, since rebuild puts the form into scroll_ and then calls follow, which uses
    // title_, save_ and problem_.
    rebuild();
}

RuleEditorView::~RuleEditorView() {
    // The recorder's bindings point into the editor, which goes before the child widgets.
    if (keyPicker_) keyPicker_->finish();
}

RuleKeyPickerView* RuleEditorView::keyPicker() const { return keyPicker_; }

// Centres the sheet horizontally over its parent's window, 28 pixels below the top of that
// window's geometry. With a window at x 100 that is 900 wide and a sheet 500 wide, x becomes 100 +
// (900 - 500) / 2 = 300. Without a parent the position is left alone.
void RuleEditorView::place() {
    if (QWidget* w = parentWidget()) {
        const QRect frame = w->window()->geometry();
        move(frame.x() + (frame.width() - width()) / 2, frame.y() + 28);
    }
}

// Serves both the save button and the Return key. The key does not look at whether the button is
// enabled, so the result of save() decides: on false the sheet stays open with its edits and
// finished is not emitted.
void RuleEditorView::trySave() {
    if (!editor_->save()) return;
    emit finished();
    close();
}

void RuleEditorView::keyPressEvent(QKeyEvent* event) {
    if (editor_->recording()) return;  // the recorder takes every key
    // Escape goes through the cancel button because QDialog's own handling would reject the dialog
    // without emitting this class's finished signal.
    if (event->key() == Qt::Key_Escape) {
        cancel_->click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        trySave();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RuleEditorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The half-pixel inset puts the centre of a one-pixel edge in the middle of the outermost
    // pixels, so that it is neither clipped nor blurred.
    SettingsLook::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, SettingsLook::windowGround,
                           SettingsLook::windowEdge);
}

// Copies the editor's current state into the widgets outside the form. It leaves the form's fields
// alone, so focus and cursor position survive. No problem is shown as an empty text.
void RuleEditorView::follow() {
    title_->setText(editor_->title());
    save_->setText(editor_->saveTitle());
    save_->setEnabled(editor_->canSave());
    problem_->setText(editor_->problem().value_or(QString()));
}

// Replaces the whole form with one drawn from the editor's present state. It deletes the widgets
// of the old form, so handlers inside the form pass it to afterInput instead of calling it while
// their own widget is still emitting.
void RuleEditorView::rebuild() {
    // A new form: a running recording ends with the old one.
    if (keyPicker_) keyPicker_->finish();
    // These field models belong to the old form's steps. stepBlock creates new ones for the steps
    // that need them.
    shortcutFields_.clear();
    auto* form = new QWidget;
    auto* v = new QVBoxLayout(form);
    v->setContentsMargins(20, 16, 20, 16);
    v->setSpacing(18);
    auto* names = new FormSection(QString(), form);
    auto* name = new QLineEdit(editor_->rule().name);
    name->setObjectName(QStringLiteral("ruleName"));
    name->setPlaceholderText(L(QStringLiteral("Valgfritt")));
    name->setStyleSheet(SettingsLook::fieldStyle(QStringLiteral("white"), 6, 3, 6));
    name->setMinimumWidth(260);
    // textEdited fires for the user's typing only, not when the text is set from code.
    connect(name, &QLineEdit::textEdited, editor_.get(), &RuleEditor::setName);
    names->addRow(L(QStringLiteral("Navn")), name);
    v->addWidget(names);
    v->addWidget(whenSection());
    v->addWidget(stepsSection());
    v->addStretch(1);
    // The scroll area takes ownership of the new form and deletes the previous one, along with its
    // sections and the key recorder that belonged to them. If the rule has become a folder rule,
    // this is the moment when keyPicker_ turns null. For a keyboard rule, whenSection has already
    // pointed it at the new recorder.
    scroll_->setWidget(form);
    form_ = form;
    follow();
}

// Builds a row for picking a file or folder, used for the watched directory and for step targets.
// The kind shapes the chooser's request, and the chosen callback stores the answer in the right
// place in the editor. Without a url, only the choose button is shown.
QWidget* RuleEditorView::location(const QString& title, const std::optional<QUrl>& url, ActionStep::Kind kind,
                                  std::function<void(QUrl)> chosen) {
    auto* content = new QWidget;
    auto* h = new QHBoxLayout(content);
    h->setContentsMargins(0, 0, 0, 0);
    if (url) {
        const QString path = QDir::cleanPath(url->toLocalFile());
        auto* shown = secondary(QString(), content);
        // secondary() turns wrapping on. It is turned off here because the path is shortened in
        // the middle to fit 240 pixels on one line, with the full path in the tooltip.
        shown->setWordWrap(false);
        shown->setToolTip(path);
        shown->setObjectName(QStringLiteral("locationPath"));
        shown->setText(shown->fontMetrics().elidedText(path, Qt::ElideMiddle, 240));
        h->addWidget(shown);
    }
    auto* choose = new GlassButton(GlassButton::Kind::glass, content);
    choose->setObjectName(QStringLiteral("chooseLocation"));
    choose->setText(url ? L(QStringLiteral("Endre …")) : L(QStringLiteral("Velg …")));
    // The visible text does not say what is being chosen, so the accessible name adds the
    // lowercased title: "Mappe" gives "Velg mappe".
    choose->setAccessibleName(L(QStringLiteral("Velg ")) + title.toLower());
    // The url is captured as a copy, because the parameter refers into the editor's rule, which
    // can change before the click. The copy stays current, since each choice made here leads to a
    // rebuild.
    connect(choose, &QAbstractButton::clicked, this, [this, kind, url, chosen] {
        if (!services_.chooser) return;
        const QList<QUrl> answer = services_.chooser->choose(RuleEditor::chooserRequest(kind, url));
        // An empty answer means that nothing was chosen, so the earlier location stays. Of several
        // urls, only the first is used.
        if (answer.isEmpty()) return;
        chosen(answer.front());
        afterInput(this, [this] { rebuild(); });
    });
    h->addWidget(choose);
    auto* row = new FormRow(title, content);
    return row;
}

// Builds the trigger part of the form. A file trigger gets a folder row and a file kind picker,
// and any other trigger gets the key recorder.
QWidget* RuleEditorView::whenSection() {
    const AutomationRule& rule = editor_->rule();
    auto* section = new FormSection(L(QStringLiteral("Når")));
    section->setObjectName(QStringLiteral("whenSection"));
    QStringList triggers;
    for (const auto& c : EnumText<AutomationRule::Trigger>::cases) triggers << displayTitle(c.value);
    auto* trigger = new SegmentedPicker(triggers);
    trigger->setObjectName(QStringLiteral("trigger"));
    // Segment index and enum value are treated as the same number, here and in the handler below.
    // The cases of Trigger must therefore be listed in the order of their values, starting at 0.
    trigger->setCurrentIndex(int(rule.trigger));
    connect(trigger, &SegmentedPicker::activated, this, [this](int index) {
        editor_->setTrigger(AutomationRule::Trigger(index));
        afterInput(this, [this] { rebuild(); });
    });
    section->addRow(L(QStringLiteral("Utløser")), trigger);
    if (rule.trigger == AutomationRule::Trigger::file) {
        section->addRow(location(L(QStringLiteral("Mappe")), rule.directory, ActionStep::Kind::folder,
                                 [this](QUrl url) { editor_->setDirectory(url); }));
        auto* kind = picker(rule.fileKind, nullptr);
        kind->setObjectName(QStringLiteral("fileKind"));
        // Changing the file kind adds or removes no rows, so the form is not rebuilt.
        connect(kind, &QComboBox::activated, this, [this, kind](int index) {
            editor_->setFileKind(AutomationRule::FileKind(kind->itemData(index).toInt()));
        });
        section->addRow(L(QStringLiteral("Filtype")), kind);
    } else {
        // The recorder reads and writes the binding and the recording flag through these
        // callbacks, which hold a plain pointer to the editor. That is why finish() has to be
        // called on the recorder before the editor is destroyed.
        RuleEditor* editor = editor_.get();
        keyPicker_ = new RuleKeyPickerView({[editor] { return editor->rule().binding; },
                                            [editor](const KeyBinding& b) { editor->setBinding(b); },
                                            [editor] { return editor->recording(); },
                                            [editor](bool on) { editor->setRecording(on); }, services_.recordingShortcut},
                                           false, services_.workspace, *section);
        // Keeps the recorder's rows in step when the editor changes, without rebuilding the form
        // around a running recording.
        connect(editor, &RuleEditor::changed, keyPicker_, &RuleKeyPickerView::refresh);
    }
    section->setFooter(editor_->whenFooter());
    return section;
}

QWidget* RuleEditorView::stepsSection() {
    auto* section = new FormSection(L(QStringLiteral("Gjør dette")));
    section->setObjectName(QStringLiteral("stepsSection"));
    // Each step becomes one row, in the order in which the rule holds the steps.
    for (const auto& step : editor_->rule().steps) section->addRow(stepBlock(step));
    auto* add = new GlassButton(GlassButton::Kind::borderless);
    add->setObjectName(QStringLiteral("addStep"));
    add->setText(L(QStringLiteral("Legg til handling")));
    add->setSymbol(QStringLiteral("plus"));
    connect(add, &QAbstractButton::clicked, this, [this] {
        editor_->addStep();
        afterInput(this, [this] { rebuild(); });
    });
    auto* addRow = new QWidget;
    auto* h = new QHBoxLayout(addRow);
    h->setContentsMargins(10, 4, 10, 4);
    h->addWidget(add);
    h->addStretch(1);
    section->addRow(addRow);
    if (auto footer = editor_->clipboardFooter()) section->setFooter(*footer);
    return section;
}

// Builds the block for one step: the kind picker, the optional move and remove buttons, and then
// the controls that the editor lists for it. The handlers capture the step's id and not the
// reference, because adding, moving or removing steps can change where a step lies in the list.
// After a move up, the same id still finds the same step.
QWidget* RuleEditorView::stepBlock(const ActionStep& step) {
    const QUuid id = step.id;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("step:") + id.toString(QUuid::WithoutBraces));
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 4, 0, 4);
    v->setSpacing(12);
    auto* top = new QWidget(block);
    auto* h = new QHBoxLayout(top);
    h->setContentsMargins(0, 0, 0, 0);
    auto* kind = picker(step.kind, top);
    kind->setObjectName(QStringLiteral("stepKind"));
    connect(kind, &QComboBox::activated, this, [this, id, kind](int index) {
        editor_->setKind(id, ActionStep::Kind(kind->itemData(index).toInt()));
        // A different kind can call for different controls, so the form has to be drawn again.
        afterInput(this, [this] { rebuild(); });
    });
    auto* kindRow = new FormRow(L(QStringLiteral("Handling")), kind);
    h->addWidget(kindRow, 1);
    const auto buttons = editor_->buttons(id);
    // Both buttons appear or stay away together. Only the move button can also be shown disabled.
    if (buttons.shown) {
        auto* up = new GlassButton(GlassButton::Kind::borderless, top);
        up->setObjectName(QStringLiteral("moveUp"));
        up->setSymbol(QStringLiteral("arrow.up"));
        up->setShowsTitle(false);
        up->setText(L(QStringLiteral("Flytt opp")));
        up->setEnabled(buttons.moveUpEnabled);
        auto* remove = new GlassButton(GlassButton::Kind::borderless, top);
        remove->setObjectName(QStringLiteral("removeStep"));
        remove->setSymbol(QStringLiteral("minus.circle"));
        remove->setShowsTitle(false);
        remove->setText(L(QStringLiteral("Fjern handling")));
        connect(up, &QAbstractButton::clicked, this, [this, id] {
            editor_->moveUp(id);
            afterInput(this, [this] { rebuild(); });
        });
        connect(remove, &QAbstractButton::clicked, this, [this, id] {
            editor_->remove(id);
            afterInput(this, [this] { rebuild(); });
        });
        h->addWidget(up);
        h->addWidget(remove);
    }
    v->addWidget(top);

    // The editor decides which controls a step has and in which order they appear. The switch only
    // turns each one into widgets.
    for (RuleEditor::Control control : editor_->controls(step)) {
        switch (control) {
        case RuleEditor::Control::shortcutField: {
            auto field = std::make_unique<AppleShortcutField>(step.shortcutName, services_.shortcutNames);
            // The field is the sender, so the connection ends with it and the captured pointer f
            // cannot outlive it. A new name goes straight to the editor without a rebuild.
            connect(field.get(), &AppleShortcutField::nameChanged, this,
                    [this, id, f = field.get()] { editor_->setShortcutName(id, f->name()); });
            auto* view = new AppleShortcutFieldView(*field, block);
            // The view was given a reference to the field, so the field is kept alive in
            // shortcutFields_. Moving the unique_ptr does not move the object itself, and neither
            // does later growth of the vector.
            shortcutFields_.push_back(std::move(field));
            v->addWidget(new FormRow(L(QStringLiteral("Apple-snarvei")), view));
            break;
        }
        case RuleEditor::Control::passInputToggle: {
            auto* toggle = new SwitchControl;
            toggle->setObjectName(QStringLiteral("passInput"));
            toggle->setCheckable(true);
            toggle->setChecked(step.passInput);
            connect(toggle, &QAbstractButton::toggled, this, [this, id](bool on) { editor_->setPassInput(id, on); });
            v->addWidget(new FormRow(L(QStringLiteral("Send den nye filen som inndata")), toggle));
            break;
        }
        case RuleEditor::Control::location:
            v->addWidget(location(RuleEditor::locationTitle(step.kind), step.target, step.kind,
                                  [this, id](QUrl url) { editor_->setTarget(id, url); }));
            break;
        case RuleEditor::Control::usesNewFile: {
            auto* label = secondary(L(QStringLiteral("Bruk den nye filen")), block);
            label->setObjectName(QStringLiteral("usesNewFile"));
            v->addWidget(label);
            break;
        }
        case RuleEditor::Control::folderWindowPicker: {
            auto* mode = picker(step.folderWindow(), nullptr);
            mode->setObjectName(QStringLiteral("folderWindow"));
            connect(mode, &QComboBox::activated, this, [this, id, mode](int index) {
                editor_->setFolderWindow(id, ActionStep::FolderWindow(mode->itemData(index).toInt()));
                // The Finder note below depends on the chosen mode, so a new choice redraws the
                // form to add or remove it.
                afterInput(this, [this] { rebuild(); });
            });
            v->addWidget(new FormRow(L(QStringLiteral("Finder-vindu")), mode));
            if (RuleEditor::showsFinderNote(step)) {
                auto* note = secondary(L(QStringLiteral("macOS kan be om tillatelse til å styre Finder første gang "
                                                        "handlingen kjøres.")),
                                       block);
                note->setObjectName(QStringLiteral("finderNote"));
                v->addWidget(note);
            }
            break;
        }
        }
    }
    return block;
}

}  // namespace ovinta
