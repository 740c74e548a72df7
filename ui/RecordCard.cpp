/*
 * Steps through a dataset's rows in a modal form, posting the current row before it is left. The
 * tool bar and the function keys trigger the same actions; moves go through Move() and closing
 * through closeEvent(), and both depend on PostRow() succeeding. A_CONT then brings the move
 * buttons in line with the row reached. The dataset belongs to the owner and is held by a guarded
 * pointer.
 */
#include "RecordCard.h"

#include "Attempt.h"
#include "DbControls.h"
#include "FieldBehaviour.h"
#include "MainHelpers.h"
#include "MainLink.h"
#include "Messages.h"
#include "platform/ImeMode.h"

#include "core/dataset/ClientDataSet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RecordCard::RecordCard(ds::ClientDataSet &dataSet, const QString &hintNoun, QWidget *parent)
    : QDialog(parent), m_ds(&dataSet)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    A_FIRST = cardAction("A_FIRST", u"先頭 ［F5］"_s, Qt::Key_F5, u"先頭の%1へ移動します。"_s.arg(hintNoun));
    A_PRI = cardAction("A_PRI", u"前 ［F6］"_s, Qt::Key_F6, u"前の%1へ移動します。"_s.arg(hintNoun));
    A_NEXT = cardAction("A_NEXT", u"次 ［F7］"_s, Qt::Key_F7, u"次の%1へ移動します。"_s.arg(hintNoun));
    A_LAST = cardAction("A_LAST", u"最後 ［F8］"_s, Qt::Key_F8, u"最後の%1へ移動します。"_s.arg(hintNoun));
    A_CLOSE = cardAction("A_CLOSE", u"閉じる ［F12］"_s, Qt::Key_F12, u"この画面を閉じます。"_s);
    A_POST = cardAction("A_POST", {}, {}, {});
    A_CONT = cardAction("A_CONT", {}, {}, {});
    A_IMEMODE = cardAction("A_IMEMODE", {}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), {});
    A_IMEMODE_TRIGGER = cardAction("A_IMEMODE_TRIGGER", {}, {}, {});

    connect(A_FIRST, &QAction::triggered, this, [this] { Move([](ds::ClientDataSet &d) { d.first(); }); });
    connect(A_PRI, &QAction::triggered, this, [this] { Move([](ds::ClientDataSet &d) { d.prior(); }); });
    connect(A_NEXT, &QAction::triggered, this, [this] { Move([](ds::ClientDataSet &d) { d.next(); }); });
    connect(A_LAST, &QAction::triggered, this, [this] { Move([](ds::ClientDataSet &d) { d.last(); }); });
    connect(A_CLOSE, &QAction::triggered, this, &QWidget::close);
    connect(A_POST, &QAction::triggered, this, [this] { PostRow(); });
    connect(A_CONT, &QAction::triggered, this, &RecordCard::UpdateNavigation);
    connect(A_IMEMODE, &QAction::triggered, this, [] {
        // Acts on whichever widget has the focus at that moment; with none, nothing happens.
        if (QWidget *w = QApplication::focusWidget()) Ime::apply(w, MainHelpers::GetImeMode(w));
    });
    connect(A_IMEMODE_TRIGGER, &QAction::triggered, A_IMEMODE, &QAction::trigger);

    ToolBar = new QToolBar;
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_FIRST, A_PRI, A_NEXT, A_LAST}) ToolBar->addAction(a);
    ToolBar->addSeparator();
    ToolBar->addAction(A_CLOSE);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 6);
    lay->addWidget(ToolBar);
}

QAction *RecordCard::cardAction(const char *name, const QString &text, const QKeySequence &key, const QString &hint)
{
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(hint);
    // Registering the action on the window lets its shortcut work even when it has no tool button,
    // as with A_IMEMODE.
    addAction(a);
    return a;
}

void RecordCard::fieldsMoveWithKeys()
{
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

bool RecordCard::PostRow()
{
    ds::ClientDataSet &d = *m_ds;
    // A shortcut does not take the focus from a field, so text just typed may not have reached the
    // dataset. Each control therefore writes its value before the post, and the first one to
    // refuse stops everything.
    for (DataControl *c : DataControl::controlsIn(this))
        if (!c->updateRecord()) return false;
    // With nothing being edited there is nothing to post, which counts as success, so moves and
    // closing go ahead.
    if (!d.isEditing()) return true;
    return attempt([&] {
        d.post();
    }, this);
}

void RecordCard::UpdateNavigation()
{
    ds::ClientDataSet &d = *m_ds;
    // An inactive dataset counts as 0 rows and so takes the branch that disables all four moves.
    const int count = d.isActive() ? d.recordCount() : 0;
    const int at = d.isActive() ? d.recNo() : 0;
    const bool atFirst = at <= 1;
    const bool atLast = at >= count;
    if (count <= 1) {
        for (QAction *a : {A_FIRST, A_PRI, A_NEXT, A_LAST}) a->setEnabled(false);
        return;
    }
    // On row 1 of 3 the backward pair is off and the forward pair on; on row 3 the reverse.
    A_FIRST->setEnabled(!atFirst);
    A_PRI->setEnabled(!atFirst);
    A_NEXT->setEnabled(!atLast);
    A_LAST->setEnabled(!atLast);
}

void RecordCard::Move(void (*step)(ds::ClientDataSet &))
{
    if (!m_ds || !m_ds->isActive()) return;
    // Must come before the step, since a refused row has to stay current for the user to correct
    // it.
    if (!PostRow()) return;
    attempt([&] {
        step(*m_ds);
    }, this);
    // Triggered as an action, so that anything else connected to A_CONT also runs after each move.
    A_CONT->trigger();
}

void RecordCard::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; the card is already set up then.
    if (e->spontaneous()) return;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    A_CONT->trigger();
    ds::ClientDataSet &d = *m_ds;
    attempt([&] {
        // Just a row in Browse state is put in edit: an insert or edit already under way is left
        // as it is, and an empty dataset has no row to edit.
        if (d.isActive() && !d.isEmpty() && d.state() == ds::DataSetState::Browse) d.edit();
    }, this);
}

void RecordCard::closeEvent(QCloseEvent *e)
{
    if (m_ds && m_ds->isActive() && !PostRow()) {
        // Ignoring the event keeps the card open on the refused row.
        e->ignore();
        return;
    }
    e->accept();
    QDialog::closeEvent(e);
    // Ends the modal run with Accepted, whichever way the card was closed.
    done(QDialog::Accepted);
}

void RecordCard::keyPressEvent(QKeyEvent *e)
{
    // QDialog would answer Escape with reject(), which here closes the card.
    if (e->key() == Qt::Key_Escape) return;   // no function
    QDialog::keyPressEvent(e);
}

void RecordCard::reject()
{
    // Goes through close() so that closeEvent() posts the row; the inherited reject() would hide
    // the card without posting.
    close();
}

#include "moc_RecordCard.cpp"
