/*
 * Shows the automation rules and builds the whole page anew from its model after a change, not
 * widget by widget. Buttons call the model, and its changed signal posts one rebuild(), which
 * chooses the empty or the list layout. followAlerts() then opens the editor or the alert the
 * model asks for, and the signals of those windows go back to the model. Because content is
 * replaced so often, handlers keep a rule's id and not its row or position.
 */
#include "settings/views/automation_settings_view.h"

#include "automation/automation_store.h"
#include "panel/views/symbol_icon.h"
#include "runtime/localization.h"
#include "settings/settings_context.h"
#include "platform/screens.h"
#include "settings/switcher_access.h"
#include "settings/views/content_unavailable_view.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/after_input.h"
#include "settings/views/glass_button.h"
#include "settings/views/page_factory.h"
#include "settings/views/settings_alert.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace ovinta {

namespace {

// A system symbol in a fixed square, tinted.
class SymbolLabel final : public QWidget {
public:
    SymbolLabel(QString symbol, QSize size, double side, QColor colour, QWidget* parent)
        : QWidget(parent), symbol_(std::move(symbol)), side_(side), colour_(colour) {
        setFixedSize(size);
        // The name is built from the member, since the parameter has been moved from by now.
        setObjectName(QStringLiteral("symbol:") + symbol_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Centres the symbol: a side of 22 in a square of 30 leaves 4 on each edge.
        SymbolIcon::paint(p, symbol_, QRectF((width() - side_) / 2, (height() - side_) / 2, side_, side_), colour_);
    }

private:
    QString symbol_;
    double side_;
    QColor colour_;
};

// One line, shortened in the middle to the room it gets.
class MiddleElidedLabel final : public QLabel {
public:
    MiddleElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {
        setMinimumWidth(40);
        // Ignoring the width hint keeps a long title from widening the page. The label takes the
        // width it is given, and changing its text does not alter what it asks for.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(QString());
        // Assistive tools get the whole text even when the shown one is shortened.
        setAccessibleName(text);
    }
    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Shortened from full_ each time, not from the text on screen, so letters return when the
        // label grows.
        setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, width()));
    }

private:
    QString full_;
};

// A button that draws nothing of its own: its children are its label, its whole area clicks.
class PlainButton final : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton leaves this pure virtual, so the empty body is required. Clicks on the
    // labels inside reach the button because plain labels ignore mouse presses, which Qt then
    // offers to the parent.
    void paintEvent(QPaintEvent*) override {}
};

QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    SettingsLook::setTextColor(l, colour);
    return l;
}

}  // namespace

QWidget* AutomationSettingsView::make(const PageArguments& arguments) {
    const SettingsContext& context = arguments.context;
    // The callbacks below hold a pointer to the access object itself and not to the context, so
    // that object must live as long as the page, while the arguments need not.
    SwitcherAccess* access = &context.access;
    auto model = std::make_unique<AutomationSettings>(
        context.automations, context.defaults,
        AutomationSettings::Access{[access] { return access->isTrustedNow(); }, [access] { access->requestAccess(); },
                                   [access] { access->refreshAccess(); }});
    RuleEditorView::Services services;
    services.chooser = context.chooser;
    // Without screens or a main screen, visibleHeight keeps its default. It is read once, when the
    // page is made.
    if (context.screens)
        if (auto main = context.screens->mainScreen()) services.visibleHeight = main->visibleFrame.height();
    services.shortcutNames = context.shortcutNames;
    services.recordingShortcut = context.recordingShortcut;
    services.workspace = context.workspace;
    return new AutomationSettingsView(std::move(model), std::move(services));
}

AutomationSettingsView::AutomationSettingsView(std::unique_ptr<AutomationSettings> model,
                                               RuleEditorView::Services services, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), services_(std::move(services)), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("rulesPage"));
    layout_->setContentsMargins(20, 16, 20, 20);
    connect(model_.get(), &AutomationSettings::changed, this, [this] {
        // Rebuilt after the click that changed it has returned to its button.
        if (rebuilding_) return;
        // Several changes before the posted work runs give a single rebuild: the first one posts
        // it and the others return above.
        rebuilding_ = true;
        afterInput(this, [this] {
            // Cleared before rebuilding, so a change signalled during rebuild() posts another one
            // and is not lost.
            rebuilding_ = false;
            rebuild();
        });
    });
    rebuild();
}

AutomationSettingsView::~AutomationSettingsView() {
    // The alert and the sheet are children of the window and not of the page's content, so they
    // could outlive the page if they were not deleted here. Deferring it lets a handler of theirs
    // that is still running return first.
    if (alert_) alert_->deleteLater();
    if (sheet_) sheet_->deleteLater();
}

void AutomationSettingsView::rebuild() {
    // The old content goes when control is back in the event loop, so code of its widgets still on
    // the stack can finish. Its deletion also takes it out of layout_.
    if (content_) content_->deleteLater();
    content_ = model_->empty() ? emptyLayout() : listLayout();
    layout_->addWidget(content_);
    // Comes last on each rebuild, the first one included, so an editor or alert already asked for
    // when the page is made opens too.
    followAlerts();
}

QWidget* AutomationSettingsView::emptyLayout() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("rulesEmpty"));
    auto* v = new QVBoxLayout(box);
    v->addStretch(1);
    auto* unavailable = new ContentUnavailableView(QStringLiteral("bolt.circle"), L(QStringLiteral("Lag din første regel")),
                                                   L(QStringLiteral("Velg hva som starter regelen og hva Macen skal gjøre.")),
                                                   box);
    unavailable->setMinimumHeight(200);
    v->addWidget(unavailable);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* key = new GlassButton(GlassButton::Kind::prominentGlass, box);
    key->setText(L(QStringLiteral("Tastatursnarvei")));
    key->setSymbol(QStringLiteral("keyboard"));
    key->setObjectName(QStringLiteral("newKeyRule"));
    auto* file = new GlassButton(GlassButton::Kind::glass, box);
    file->setText(L(QStringLiteral("Ny fil i mappe")));
    file->setSymbol(QStringLiteral("folder.badge.plus"));
    file->setObjectName(QStringLiteral("newFileRule"));
    for (auto* b : {key, file}) b->setMinimumHeight(30);
    connect(key, &QAbstractButton::clicked, this, [this] { model_->newRule(AutomationRule::Trigger::key); });
    connect(file, &QAbstractButton::clicked, this, [this] { model_->newRule(AutomationRule::Trigger::file); });
    actions->addWidget(key);
    actions->addWidget(file);
    actions->addStretch(1);
    v->addLayout(actions);
    // Twice the stretch above, so the content sits higher than the middle: of 300 spare pixels 100
    // go above it and 200 below.
    v->addStretch(2);
    return box;
}

QWidget* AutomationSettingsView::listLayout() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("rulesList"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(18);

    auto* top = new FormSection(QString(), box);
    auto* bar = new QWidget(top);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(10, 6, 10, 6);
    auto* pause = new GlassButton(GlassButton::Kind::glass, bar);
    pause->setObjectName(QStringLiteral("pauseRules"));
    pause->setText(model_->pauseTitle());
    pause->setSymbol(model_->pauseSymbol());
    connect(pause, &QAbstractButton::clicked, this, [this] { model_->togglePause(); });
    auto* add = new GlassButton(GlassButton::Kind::prominentGlass, bar);
    add->setObjectName(QStringLiteral("newRule"));
    add->setText(L(QStringLiteral("Ny regel …")));
    add->setSymbol(QStringLiteral("plus"));
    connect(add, &QAbstractButton::clicked, this, [this] { model_->newRule(AutomationRule::Trigger::key); });
    h->addWidget(pause);
    h->addStretch(1);
    h->addWidget(add);
    top->addRow(bar);
    // The row exists only while the model reports an error. Once that is gone, the next rebuild
    // leaves it out.
    if (auto error = model_->keyboardError()) {
        auto* retry = new GlassButton(GlassButton::Kind::glass);
        retry->setObjectName(QStringLiteral("retryAccess"));
        retry->setText(L(QStringLiteral("Prøv igjen")));
        connect(retry, &QAbstractButton::clicked, this, [this] { model_->retry(); });
        FormRow* row = top->addRow(QString(), retry);
        row->setObjectName(QStringLiteral("keyboardError"));
        row->setSubtitle(*error);
    }
    v->addWidget(top);

    for (const auto& section : model_->sections()) {
        auto* s = new FormSection(section.header, box);
        s->setObjectName(section.trigger == AutomationRule::Trigger::key ? QStringLiteral("keySection")
                                                                         : QStringLiteral("fileSection"));
        for (const auto& row : section.rows) s->addRow(ruleRow(row));
        v->addWidget(s);
    }
    auto* note = label(L(QStringLiteral("Globale snarveier og mapper er aktive mens Ovinta kjører. Regler i appbytteren "
                                        "virker når Ovinta styrer ⌘Tab og panelet er åpent.")),
                       SettingsLook::caption(), SettingsLook::secondaryText, box);
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("rulesNote"));
    v->addWidget(note);
    v->addStretch(1);
    return box;
}

QWidget* AutomationSettingsView::ruleRow(const AutomationSettings::Row& row) {
    // Made without a parent, as the caller hands it to a section's addRow().
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("rule:") + row.id.toString(QUuid::WithoutBraces));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(10, 3 + 4, 10, 3 + 4);
    h->setSpacing(13);

    auto* label = new PlainButton(w);
    label->setObjectName(QStringLiteral("editRule"));
    label->setToolTip(row.editHelp);
    label->setCursor(Qt::PointingHandCursor);
    auto* lh = new QHBoxLayout(label);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->setSpacing(12);
    lh->addWidget(new SymbolLabel(row.symbol, QSize(30, 30), 22, SettingsLook::accent, label));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* title = new MiddleElidedLabel(row.title, label);
    title->setFont(SettingsLook::font(13, true));
    SettingsLook::setTextColor(title, SettingsLook::text);
    title->setObjectName(QStringLiteral("ruleTitle"));
    auto* summary = new MiddleElidedLabel(row.summary, label);
    summary->setFont(SettingsLook::body());
    SettingsLook::setTextColor(summary, SettingsLook::secondaryText);
    summary->setObjectName(QStringLiteral("ruleSummary"));
    lines->addWidget(title);
    lines->addWidget(summary);
    // A rule without a status gets no third line. A problem has a warning symbol and the main text
    // colour, other statuses the secondary colour alone.
    if (row.status) {
        auto* status = new QWidget(label);
        status->setObjectName(row.status->problem ? QStringLiteral("ruleProblem") : QStringLiteral("ruleLastRun"));
        auto* sh = new QHBoxLayout(status);
        sh->setContentsMargins(0, 0, 0, 0);
        sh->setSpacing(4);
        if (row.status->problem)
            sh->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle"), QSize(13, 13), 12,
                                          SettingsLook::text, status));
        // The qualified name is needed because the local button called label hides the function.
        auto* text = ovinta::label(row.status->text, SettingsLook::caption(),
                                   row.status->problem ? SettingsLook::text : SettingsLook::secondaryText, status);
        text->setObjectName(QStringLiteral("statusText"));
        sh->addWidget(text, 1);
        lines->addWidget(status);
    }
    lh->addLayout(lines, 1);
    h->addWidget(label, 1);
    // The handlers capture a copy of the id, since row belongs to the caller and may be gone by
    // the time of a click.
    const QUuid id = row.id;
    connect(label, &QAbstractButton::clicked, this, [this, id] { model_->edit(id); });

    auto* toggle = new SwitchControl(w);
    toggle->setObjectName(QStringLiteral("enableRule"));
    toggle->setCheckable(true);
    // Set before toggled is connected, so showing the stored state does not call setEnabled().
    toggle->setChecked(row.enabled);
    toggle->setAccessibleName(row.enableLabel);
    connect(toggle, &QAbstractButton::toggled, this, [this, id, toggle](bool on) {
        model_->setEnabled(id, on);
        // A refused switch-on returns to off.
        afterInput(toggle, [this, id, toggle] {
            // Reads the stored rule back. If on was refused, setChecked(false) fires toggled once
            // more and sends setEnabled(id, false); the check after that finds the switch already
            // off, and it ends there. A rule no longer in the store leaves the switch alone.
            for (const auto& rule : model_->store().rules())
                if (rule.id == id) toggle->setChecked(rule.enabled);
        });
    });
    h->addWidget(toggle);

    auto* more = new GlassButton(GlassButton::Kind::borderless, w);
    more->setObjectName(QStringLiteral("ruleOptions"));
    more->setSymbol(QStringLiteral("ellipsis.circle"));
    more->setShowsTitle(false);
    more->setText(row.menuLabel);
    more->setAccessibleName(row.menuLabel);
    auto* menu = new QMenu(more);
    menu->addAction(L(QStringLiteral("Rediger …")), this, [this, id] { model_->edit(id); });
    menu->addAction(L(QStringLiteral("Dupliser …")), this, [this, id] { model_->duplicate(id); });
    menu->addSeparator();
    // Deletes nothing yet: followAlerts() shows the question after the rebuild, and the alert's
    // confirmation calls confirmDeletion().
    menu->addAction(L(QStringLiteral("Slett …")), this, [this, id] { model_->askToDelete(id); });
    more->setPopupMenu(menu);
    h->addWidget(more);
    return w;
}

void AutomationSettingsView::followAlerts() {
    QWidget* window = this->window();
    // A rebuild can come while the sheet is open, and the test on sheet_ keeps it from opening a
    // second one over the user's edits.
    if (model_->editor() && !sheet_) {
        sheet_ = new RuleEditorView(std::make_unique<RuleEditor>(*model_->editor(), model_->store()), services_, window);
        sheet_->setAttribute(Qt::WA_DeleteOnClose);
        // The model has to learn that the editor is finished: while editor() is still set, a
        // rebuild without a sheet opens a new one.
        connect(sheet_, &RuleEditorView::finished, model_.get(), &AutomationSettings::closeEditor);
        sheet_->place();
        sheet_->show();
    }
    // One alert at a time. A deletion is looked at before a warning, so when both are set this
    // pass shows the deletion.
    if (alert_) return;
    if (model_->deletion()) {
        alert_ = new SettingsAlert(L(QStringLiteral("Slett regelen?")), model_->deletionMessage(),
                                   L(QStringLiteral("Avbryt")), L(QStringLiteral("Slett")),
                                   SettingsAlert::Role::destructive, window);
        connect(alert_, &SettingsAlert::confirmed, model_.get(), &AutomationSettings::confirmDeletion);
        connect(alert_, &SettingsAlert::cancelled, model_.get(), &AutomationSettings::closeDeletion);
    } else if (const auto& warning = model_->warning()) {
        alert_ = new SettingsAlert(L(QStringLiteral("Kan ikke aktivere regelen")), *warning, QString(),
                                   L(QStringLiteral("OK")), SettingsAlert::Role::normal, window);
        // There is nothing to decline, so OK is the only button. Both signals still lead to
        // closeWarning(), so the model hears of either ending; a warning left set would bring the
        // alert back on a later rebuild.
        alert_->cancelButton()->hide();
        connect(alert_, &SettingsAlert::confirmed, model_.get(), &AutomationSettings::closeWarning);
        connect(alert_, &SettingsAlert::cancelled, model_.get(), &AutomationSettings::closeWarning);
    } else {
        // alert_ is still null here, so the lines below must not be reached.
        return;
    }
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    // Placed before it is shown, so it does not appear elsewhere first.
    alert_->place();
    alert_->show();
}

}  // namespace ovinta
