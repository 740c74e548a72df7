/*
 * Asks for a cut-off date and records whether the user confirmed it; the deletion itself is not
 * done here. Each time the program shows the dialog, the confirmation is cleared and a date
 * proposed. A_COMMITExecute accepts once the date is valid, after which the caller can read OkFlg
 * and E_E_DATE.
 */
#include "TF_log_del.h"

#include "maintenance/DeleteDialogButtons.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_log_del> F_log_del;

TF_log_del::TF_log_del(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_log_del"_s);
    setWindowTitle(u"ログの削除"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    E_E_DATE = new DateBox(u"終了日"_s);
    E_E_DATE->setObjectName(u"E_E_DATE"_s);
    E_E_DATE->setAlignment(Qt::AlignCenter);
    E_E_DATE->setFixedSize(110, DialogParts::RowHeight);

    A_COMMIT = new QAction(u"実行(&E)"_s, this);
    A_COMMIT->setObjectName(u"A_COMMIT"_s);
    A_LIST = new QAction(this);
    A_LIST->setObjectName(u"A_LIST"_s);
    A_LIST->setShortcut(QKeySequence(Qt::Key_F4));
    A_LIST->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action attached to a widget; A_LIST has no button here, so F4
    // depends on this.
    addActions({A_COMMIT, A_LIST});
    connect(A_COMMIT, &QAction::triggered, this, &TF_log_del::A_COMMITExecute);
    connect(A_LIST, &QAction::triggered, E_E_DATE, &DateBox::OpenCalendar);

    const DeleteDialogButtons buttons = makeDeleteDialogButtons(this, A_COMMIT);
    BitBtn2 = buttons.commit;
    BitBtn1 = buttons.cancel;

    auto *warning = new QLabel(u"※一度削除すると元には戻せません。"_s);
    warning->setStyleSheet(u"color: red;"_s);
    auto *group = new QGroupBox(u"削除する期間"_s);
    auto *row = new QHBoxLayout(group);
    row->addWidget(E_E_DATE);
    row->addWidget(new QLabel(u"より以前のログ"_s));
    row->addStretch(1);

    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"指定期間のログを削除します。"_s));
    v->addWidget(warning);
    v->addWidget(group);
    v->addLayout(DialogParts::buttonRow({BitBtn2, BitBtn1}));
    v->setSizeConstraint(QLayout::SetFixedSize);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

QDate TF_log_del::Proposal(const QDate &today)
{
    // Stepping back from the first of the month handles month lengths and the year change: 15
    // March 2024 gives 29 February 2024, 10 January 2025 gives 31 December 2024.
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

void TF_log_del::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, such as restoring a minimized window, and
    // must not overwrite a date already typed.
    if (e->spontaneous()) return;
    // Without this, cancelling a reused dialog would still report the earlier confirmation.
    m_ok = false;
    E_E_DATE->setText(DateText::format(Proposal(QDate::currentDate())));
    E_E_DATE->setFocus();
}

void TF_log_del::A_COMMITExecute()
{
    // An invalid date leaves the dialog open with m_ok still false.
    if (!E_E_DATE->date().isValid()) {
        E_E_DATE->setFocus();
        Msg::Warning(u"日付として認識できません。"_s, this);
        return;
    }
    m_ok = true;
    accept();
}

#include "moc_TF_log_del.cpp"
