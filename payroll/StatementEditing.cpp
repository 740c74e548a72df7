/*
 * Opens a statement into DM_db_kyuyo and then hands over to the edit window registered through
 * setStatementEditor. The editor receives no key, only the mode and the parent, so KYUYO_OPEN has
 * to run before showEditor. While no editor is registered, the statement is still opened but no
 * window appears.
 */
#include "StatementEditing.h"

#include "TDM_db_kyuyo.h"
#include "TF_kyuyo_insert.h"

#include "ui/DateBox.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace payroll {

namespace {

StatementEditor &editor()
{
    static StatementEditor e;
    return e;
}

void showEditor(bool isNew, QWidget *parent)
{
    if (!editor()) return;
    NormalCursorWhileModal plain;
    editor()(isNew, parent);
}


}

void setStatementEditor(StatementEditor e)
{
    editor() = std::move(e);
}

bool newStatement(int year, int month, QWidget *parent)
{
    QString code;
    QDate first, last;
    int y = 0, m = 0;
    {
        // The entries are copied out inside this scope, so the dialog is already destroyed when
        // the edit window opens.
        TF_kyuyo_insert d(year, month, parent);
        {
            NormalCursorWhileModal plain;
            Msg::Exec(&d);
        }
        if (!d.CommitFlg) return false;
        code = d.E_SYAIN_CD->text();
        first = d.E_S_DATE->date();
        last = d.E_E_DATE->date();
        y = d.E_Y->value();
        m = d.E_M->value();
    }
    const QString guard = TF_kyuyo_insert::GuardKey(code);
    if (guard.isEmpty()) return false;
    DM_db_kyuyo->KYUYO_OPEN(QString(), u"新規"_s, guard, first, last, y, m);
    showEditor(true, parent);
    return true;
}

void editStatement(const QString &KYUYO_ID, QWidget *parent)
{
    DM_db_kyuyo->KYUYO_OPEN(KYUYO_ID, u"編集"_s, QString(), QDate(), QDate(), 0, 0);
    showEditor(false, parent);
}

}
