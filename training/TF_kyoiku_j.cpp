/*
 * Shows the training records in a list that can be filtered, edited, deleted and printed. Load
 * joins the fixed statement, the terms of the condition panel and the fixed order into one query
 * on CDS_Q_KYOIKU_J, and the batch reports read those same rows. Editing goes through a modal
 * TF_kyoiku_j_sub on the single record set CDS_KYOIKU_J, so one record editor can be open at a
 * time. The daily control window can preset the conditions before the list is loaded.
 */
#include "TF_kyoiku_j.h"
#include "TF_ap_kyoiku.h"

#include "TDM_db_kyoiku.h"
#include "TF_kyoiku_j_sql.h"
#include "TF_kyoiku_j_sub.h"

#include "control/TF_d_kansei.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>


using namespace Qt::StringLiterals;

QPointer<QWidget> F_kyoiku_j;

namespace {

// Built by a function rather than held as a constant, because it takes an address inside
// DM_db_kyoiku, which must exist by the time the window is constructed.
ListWindowDeclaration kyoikuJList()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        .formName = u"F_kyoiku_j"_s,
        .word = u"教育実施"_s,
        .clientSize = {1000, 600},
        .list = &DM_db_kyoiku->CDS_Q_KYOIKU_J,
        .keyField = u"JISSHI_ID"_s,
        .nameField = u"JISSHI_NAME"_s,
        .columns = {{.fieldName = u"JISSHI_DATE"_s, .title = u"実施日"_s, .width = 80, .alignment = centre},
                    {.fieldName = u"JISSHI_NAME"_s, .title = u"実施名"_s, .width = 180}},
        .scrollingColumns = {{.fieldName = u"SHINNIN"_s, .title = u"区分"_s, .width = 110, .alignment = centre},
                             {.fieldName = u"KUBUN_NAME"_s, .title = u"教育区分"_s, .width = 100, .alignment = centre},
                             {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 90, .alignment = centre},
                             {.fieldName = u"JIKAN"_s, .title = u"時間"_s, .width = 50, .alignment = centre},
                             {.fieldName = u"NINZU"_s, .title = u"人数"_s, .width = 50, .alignment = centre},
                             {.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 100, .alignment = centre},
                             {.fieldName = u"KYOIKUKI"_s, .title = u"教育期"_s, .width = 100, .alignment = centre},
                             {.fieldName = u"BIKOU"_s, .title = u"摘要"_s, .width = 300}},
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .deleteQuestion = &TF_kyoiku_j::deleteQuestionOf,
        .titleSortKept = true,
    };
}

SearchListDeclaration kyoikuJSearch()
{
    return {
        .select = TF_kyoiku_j::selectText(),
        .orderBy = TF_kyoiku_j::orderText(),
        .sqlHint = u"表示する教育実施簿を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷メニューを表示します。"_s,
    };
}

}

// The LEFT JOINs keep records whose department, work category or training category has no match;
// their names are then null. The always-true WHERE lets Load append terms that begin with AND, and
// the text must end in a blank for that. G.SYOZOKU_NAME needs its alias because S supplies a
// column of the same name.
QString TF_kyoiku_j::selectText()
{
    return u"SELECT J.*, S.SYOZOKU_NAME, G.SYOZOKU_NAME AS G_SYOZOKU_NAME, K.KUBUN_NAME FROM T_KYOIKU_J J"
           " LEFT JOIN T_SYOZOKU S ON S.SYOZOKU_ID = J.SYOZOKU_ID"
           " LEFT JOIN T_G_SYOZOKU G ON G.SYOZOKU_ID = J.G_SYOZOKU_ID"
           " LEFT JOIN T_KOSYU_KUBUN K ON K.KUBUN_ID = J.KUBUN_ID"
           " WHERE J.JISSHI_ID IS NOT NULL "_s;
}

QString TF_kyoiku_j::orderText()
{
    return u"ORDER BY J.JISSHI_DATE, J.SHINNIN, J.KUBUN_ID, J.G_SYOZOKU_ID, J.JISSHI_BASYO"_s;
}

// Reads the list's current row, so the list must stand on the record to be deleted. The text is
// the date, a blank, the name and then the question.
QString TF_kyoiku_j::deleteQuestionOf(ds::ClientDataSet &list)
{
    const QDate day = list.fieldByName(u"JISSHI_DATE"_s).asDateTime().date();
    return DateText::format(day) + u' ' + list.fieldByName(u"JISSHI_NAME"_s).asString()
           + u" を削除してよろしいですか？"_s;
}

TF_kyoiku_j::TF_kyoiku_j(QWidget *parent)
    : DailyControlList(kyoikuJList(), kyoikuJSearch(), new TF_kyoiku_j_sql, &TF_d_kansei::KyoikuJFlg, parent)
{
    // The first window keeps the global pointer, and the destructor clears it only if it still
    // points to the window being destroyed.
    if (!F_kyoiku_j) F_kyoiku_j = this;

    A_P_ICHIRAN = addListAction(u"教育実施一覧表"_s, {});
    A_P_JISSHI = addListAction(u"教育実施簿"_s, {});
    A_P_JISSHI2 = addListAction(u"教育実施簿（明細時刻あり）"_s, {});
    PM_PRINT = new QMenu(this);
    PM_PRINT->setObjectName(u"PM_PRINT"_s);
    for (QAction *a : {A_P_ICHIRAN, A_P_JISSHI, A_P_JISSHI2}) PM_PRINT->addAction(a);
    // Does nothing while the list is closed, since the reports read its rows. Name and action are
    // captured by value, so the callback handed to PrintList does not depend on this call's
    // locals.
    const auto print = [this](const QString &name, QAction *TF_ap_kyoiku::*action) {
        if (!list().isActive()) return;
        PrintList([=] { TF_ap_kyoiku::Run(name, action); });
    };
    connect(A_P_ICHIRAN, &QAction::triggered, this, [print] { print(u"教育実施一覧表"_s, &TF_ap_kyoiku::A_KYOIKU_J_ICHIRAN); });
    connect(A_P_JISSHI, &QAction::triggered, this, [print] { print(u"教育実施簿"_s, &TF_ap_kyoiku::A_KYOIKU_J_IKKATSU); });
    // Same action as the plain book; the trailing 2 in the report name selects the second layout.
    connect(A_P_JISSHI2, &QAction::triggered, this, [print] { print(u"教育実施簿2"_s, &TF_ap_kyoiku::A_KYOIKU_J_IKKATSU); });
    if (QToolButton *print = toolButtonOf(A_PRINT)) {
        print->setMenu(PM_PRINT);
        // Triggering the print action opens the menu at its button, so the user picks one of the
        // three reports instead of printing directly.
        connect(A_PRINT, &QAction::triggered, print, &QToolButton::showMenu);
    }
    RecordCountCheck();
}

TF_kyoiku_j::~TF_kyoiku_j()
{
    if (F_kyoiku_j == this) F_kyoiku_j = nullptr;
}

// The cast relies on the constructor having passed a TF_kyoiku_j_sql to the base; another panel
// type there would make it invalid.
TF_kyoiku_j_sql *TF_kyoiku_j::Sql() const { return static_cast<TF_kyoiku_j_sql *>(Conditions()); }

void TF_kyoiku_j::Load()
{
    const SqlConditions c = Sql()->RecordConditions();
    ds::ClientDataSet &l = list();
    l.setCommandText(selectText() + c.andTerms() + orderText());
    // Values are bound after the text is set and before the opening, because the parameters belong
    // to the new statement.
    c.bindTo(l);
    l.open();
}

// An empty key means a new record, dated today at midnight; otherwise the record with that key is
// edited. With copy set, the editor also gets the list as its source. Returns true only after a
// commit.
bool TF_kyoiku_j::openRecord(const QString &key, bool copy, QString *savedKey)
{
    ds::ClientDataSet &record = DM_db_kyoiku->CDS_KYOIKU_J;
    // A second editor would share the same data set and disturb the record being edited, so the
    // call is refused with a message.
    if (EditDialog::isOpenFor(record)) {
        NormalCursorWhileModal plain;
        Msg::Warning(PickerDialog::editorOpenText(), this);
        return false;
    }
    TF_kyoiku_j_sub d(MainLink::window());
    d.SetJisshiId(key);
    if (key.isEmpty()) d.SetJisshiDate(QDateTime(DM_db_kyoiku->today(), QTime(0, 0)));
    if (copy) {
        d.SetCopyFlg(true);
        d.SetCopyDataSet(&list());
    }
    d.SetMode(key.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    {
        NormalCursorWhileModal plain;
        Msg::Exec(&d);
    }
    if (!d.CommitFlg()) return false;
    // The key is read while the dialog still exists, before its destructor runs. If the record set
    // is closed, savedKey stays as it was though the result is true.
    if (savedKey && record.isActive()) *savedKey = record.fieldByName(u"JISSHI_ID"_s).asString();
    return true;
}

bool TF_kyoiku_j::DeleteRow(const QString &key) { return DM_db_kyoiku->KYOIKU_J_DELETE(key); }

// Sets conditions without loading. An invalid day leaves the date condition alone. A missing code
// leaves the work category alone, whereas an empty string still switches that condition on, with
// empty text.
void TF_kyoiku_j::presetFromDailyControl(const QDate &day, const std::optional<QString> &workCategoryCode)
{
    TF_kyoiku_j_sql *c = Sql();
    if (day.isValid()) c->SetDay(day);
    if (!workCategoryCode) return;
    c->SetUsed(TF_kyoiku_j_sql::RowGSyozoku, true);
    c->E_G_SYOZOKU_CD->setText(*workCategoryCode);
}

#include "moc_TF_kyoiku_j.cpp"
