/*
 * Aggregates payroll for a whole group of guards: a dialog gathers the conditions, a query picks
 * the guards, and their statements are opened, computed and saved one after another. Run drives
 * this, copying the dialog's answers into an Options value that selectGuards and runGuard read.
 * They share the datasets of DM_db_kyuyo: CDS_TMP holds the picked guards, and the statement
 * datasets are left open by runGuard until Run closes them. The pay day travels outside Options,
 * through SetHakkoDate, so the dialog must be committed before the first statement is opened.
 */
#include "TF_kyuyo_ikkatsu.h"

#include "PayDialogParts.h"
#include "PayPeriods.h"
#include "TDM_db_kyuyo.h"
#include "TF_kyuyo.h"
#include "TF_kyuyo_insert.h"
#include "TF_kyuyo_sql.h"

#include "core/Periods.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/StatementReuse.h"
#include "ui/BulkProgress.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A date box whose text stays as typed when it is left.
class IkkatsuDateBox : public DateBox {
public:
    using DateBox::DateBox;

protected:
    // Goes straight to QLineEdit and so skips DateBox's own handling of lost focus; the QLineEdit
    // part must still run for the cursor and the editing signals.
    void focusOutEvent(QFocusEvent *e) override { QLineEdit::focusOutEvent(e); }
};

// The box starts ticked, so an untouched dialog aggregates all six kinds of data and re-lists
// afterwards.
QCheckBox *ikkatsuCheck(const QString &name, const QString &text)
{
    auto *c = new QCheckBox(text);
    c->setObjectName(name);
    c->setChecked(true);
    return c;
}

QRadioButton *ikkatsuRadio(const QString &name, const QString &text)
{
    auto *r = new QRadioButton(text);
    r->setObjectName(name);
    return r;
}

// Adding the items to the grid makes the group box their parent. Radio buttons exclude each other
// within one parent, so the two radio groups stay independent.
QGroupBox *ikkatsuGroup(const QString &title, const QList<QWidget *> &items, int columns)
{
    auto *g = new QGroupBox(title);
    auto *grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    // Fills row by row: with 2 columns, item 3 lands in row 1, column 1. columns must not be 0.
    for (int i = 0; i < items.size(); ++i) grid->addWidget(items.at(i), i / columns, i % columns);
    return g;
}

}

QString TF_kyuyo_ikkatsu::noDataText() { return u"集計するデータを選択してください。"_s; }

// The year and month shown come from the search dialog's boxes, while y and m, kept in m_y and
// m_m, feed the pay period rule.
TF_kyuyo_ikkatsu::TF_kyuyo_ikkatsu(int y, int m, const TF_kyuyo_sql &sql, QWidget *parent)
    : QDialog(parent), Today(TF_kyuyo_sql::workingDate()), m_y(y), m_m(m)
{
    setObjectName(u"F_kyuyo_ikkatsu"_s);
    setWindowTitle(u"給与一括集計"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    E_Y = DialogParts::shownBox(u"E_Y"_s, 60);
    E_M = DialogParts::shownBox(u"E_M"_s, 40);
    E_Y->setText(QString::number(sql.E_Y->value()));
    E_M->setText(QString::number(sql.E_M->value()));
    E_SYOZOKU_NAME = DialogParts::shownBox(u"E_SYOZOKU_NAME"_s, 180);
    E_KIHON_HOU = DialogParts::shownBox(u"E_KIHON_HOU"_s, 180);
    E_KOYO_KUBUN = DialogParts::shownBox(u"E_KOYO_KUBUN"_s, 180);
    E1 = DialogParts::shownBox(u"E1"_s, 60);
    E2 = DialogParts::shownBox(u"E2"_s, 60);
    E4 = DialogParts::shownBox(u"E4"_s, 60);
    // The conditions ticked in the search dialog, by name or item and operator.
    const auto copy = [&sql](int row, QLineEdit *value, QLineEdit *op) {
        // An unticked row leaves both boxes empty. Run later takes the empty operator box as "no
        // such condition", so nothing else may be written there.
        if (!sql.isUsed(row)) return;
        const ConditionDialog::Row &r = sql.row(row);
        // Rows with a name label show that name instead of the typed code, which is why Run
        // fetches the affiliation code from the search dialog again.
        value->setText(r.name ? r.name->text() : r.choice->currentText());
        op->setText(r.op->currentText());
    };
    copy(TF_kyuyo_sql::SyozokuRow, E_SYOZOKU_NAME, E1);
    copy(TF_kyuyo_sql::KihonHouRow, E_KIHON_HOU, E2);
    copy(TF_kyuyo_sql::KoyoKubunRow, E_KOYO_KUBUN, E4);

    CB_SHIKYU_KUBUN = new QComboBox;
    CB_SHIKYU_KUBUN->setObjectName(u"CB_SHIKYU_KUBUN"_s);
    CB_SHIKYU_KUBUN->addItems({kyuyo::Monthly, kyuyo::Weekly, kyuyo::Daily});
    CB_SHIKYU_KUBUN->setFixedSize(100, DialogParts::RowHeight);
    E_S_DATE = new IkkatsuDateBox(u"開始日"_s);
    E_S_DATE->setObjectName(u"E_S_DATE"_s);
    E_E_DATE = new IkkatsuDateBox(u"終了日"_s);
    E_E_DATE->setObjectName(u"E_E_DATE"_s);
    E_SHIKYUBI = new IkkatsuDateBox(u"給与支給日"_s);
    E_SHIKYUBI->setObjectName(u"E_SHIKYUBI"_s);
    for (DateBox *d : {E_S_DATE, E_E_DATE, E_SHIKYUBI}) d->setFixedSize(110, DialogParts::RowHeight);

    RB_OVER_WRITE = ikkatsuRadio(u"RB_OVER_WRITE"_s, u"未発行のみ再集計する(&L)"_s);
    RB_NOT_CALC = ikkatsuRadio(u"RB_NOT_CALC"_s, u"再集計しない(&M)"_s);
    RB_NOT_CALC->setChecked(true);
    RB_JISSEKI = ikkatsuRadio(u"RB_JISSEKI"_s, u"抽出条件に一致するすべての隊員(&N)"_s);
    RB_JISSEKI_NOT = ikkatsuRadio(u"RB_JISSEKI_NOT"_s, u"給与実績入力済みの隊員(&O)"_s);
    RB_JISSEKI_TEATE = ikkatsuRadio(u"RB_JISSEKI_TEATE"_s, u"給与実績入力済み又は手当のみの隊員(&A)"_s);
    RB_JISSEKI_TEATE->setChecked(true);
    CB_KANSEI = ikkatsuCheck(u"CB_KANSEI"_s, u"実績データ(&P)"_s);
    CB_HI_TEATE = ikkatsuCheck(u"CB_HI_TEATE"_s, u"日別・業務別手当データ(&Q)"_s);
    CB_KARI = ikkatsuCheck(u"CB_KARI"_s, u"前払金データ(&R)"_s);
    CB_YUKYU = ikkatsuCheck(u"CB_YUKYU"_s, u"有休日数データ(&S)"_s);
    CB_TSUKI_TEATE = ikkatsuCheck(u"CB_TSUKI_TEATE"_s, u"月別手当データ(&T)"_s);
    CB_KOJO = ikkatsuCheck(u"CB_KOJO"_s, u"控除データ(&J)"_s);
    CB_RE_SQL = ikkatsuCheck(u"CB_RE_SQL"_s, u"一括集計後、一覧表示条件を集計条件に合わせる(&U)"_s);

    const payroll::DialogCommands commands = payroll::dialogCommands(this, u"抽出実行(&E)"_s, Qt::Key_F8);
    A_COMMIT = commands.commit;
    A_LIST = commands.list;
    BB_COMMIT = commands.commitButton;
    BB_CANCEL = commands.cancelButton;
    connect(A_COMMIT, &QAction::triggered, this, &TF_kyuyo_ikkatsu::A_COMMITExecute);
    connect(A_LIST, &QAction::triggered, this, &TF_kyuyo_ikkatsu::A_LISTExecute);

    QGridLayout *g = payroll::captionRows({
        {u"給与年月"_s, DialogParts::inRow({E_Y, DialogParts::note(u"年"_s), E_M, DialogParts::note(u"月分"_s)})},
        {u"所属"_s, DialogParts::inRow({E_SYOZOKU_NAME, E1})},
        {u"基本計算"_s, DialogParts::inRow({E_KIHON_HOU, E2})},
        {u"雇用区分"_s, DialogParts::inRow({E_KOYO_KUBUN, E4})},
        {u"支給区分"_s, DialogParts::inRow({CB_SHIKYU_KUBUN})},
        {u"計算期間"_s, DialogParts::inRow({E_S_DATE, DialogParts::note(u"～"_s), E_E_DATE})},
        {u"給与支給日"_s, DialogParts::inRow({E_SHIKYUBI})},
    });
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"給与を一括集計する条件を指定してください。"_s));
    v->addLayout(g);
    v->addWidget(ikkatsuGroup(u" 対象期間で給与集計済みの隊員の処理 "_s, {RB_OVER_WRITE, RB_NOT_CALC}, 2));
    v->addWidget(ikkatsuGroup(u" 集計対象者 "_s, {RB_JISSEKI, RB_JISSEKI_NOT, RB_JISSEKI_TEATE}, 1));
    v->addWidget(ikkatsuGroup(u" 集計するデータ "_s, {CB_KANSEI, CB_HI_TEATE, CB_KARI, CB_YUKYU, CB_TSUKI_TEATE, CB_KOJO}, 2));
    v->addWidget(CB_RE_SQL);
    v->addSpacing(6);
    v->addLayout(DialogParts::buttonRow({BB_COMMIT, BB_CANCEL}));
    v->setSizeConstraint(QLayout::SetFixedSize);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);

    // The search dialog's pay type, ticked or not; its period and pay day when ticked.
    CB_SHIKYU_KUBUN->setCurrentText(sql.row(TF_kyuyo_sql::ShikyuKubunRow).choice->currentText());
    // Called by hand because the signal is not connected yet, and because setCurrentText emits
    // nothing when the text is already current. It must precede the ticked rows below, whose dates
    // replace the ones set here.
    CB_SHIKYU_KUBUNChange();
    if (sql.isUsed(TF_kyuyo_sql::PeriodRow)) {
        E_S_DATE->setText(sql.row(TF_kyuyo_sql::PeriodRow).edit->text());
        E_E_DATE->setText(sql.row(TF_kyuyo_sql::PeriodRow).edit2->text());
    }
    if (sql.isUsed(TF_kyuyo_sql::PayDayRow)) E_SHIKYUBI->setText(sql.row(TF_kyuyo_sql::PayDayRow).edit->text());
    // Connected last, so that filling the boxes above cannot set it off. From here on a change of
    // pay type overwrites all three dates, typed ones included.
    connect(CB_SHIKYU_KUBUN, &QComboBox::currentTextChanged, this, &TF_kyuyo_ikkatsu::CB_SHIKYU_KUBUNChange);
}

void TF_kyuyo_ikkatsu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not reset the flag.
    if (e->spontaneous()) return;
    CommitFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
}

void TF_kyuyo_ikkatsu::CB_SHIKYU_KUBUNChange()
{
    kyuyo::PayPeriod p;
    try {
        // The dates are written only after the whole period has been worked out, so a failure
        // cannot leave a mix of old and new ones.
        p = kyuyo::payPeriod(CB_SHIKYU_KUBUN->currentText(), kyuyo::companyPaySettings(), m_y, m_m, Today);
    } catch (const periods::ConversionError &) {
        // A closing or pay day that is no number leaves the dates as they were.
        return;
    }
    E_S_DATE->setText(DateText::format(p.first));
    E_E_DATE->setText(DateText::format(p.last));
    E_SHIKYUBI->setText(DateText::format(p.payDay));
}

void TF_kyuyo_ikkatsu::A_LISTExecute()
{
    for (DateBox *d : {E_S_DATE, E_E_DATE, E_SHIKYUBI})
        if (focusWidget() == d) d->OpenCalendar();
}

// The checks run in order: connection, dates, then at least one kind of data. Any that fails
// returns with the dialog still open and CommitFlg false.
void TF_kyuyo_ikkatsu::A_COMMITExecute()
{
    if (!DM_db_m->DB_CONNECT_CHK()) return;
    if (!TF_kyuyo_insert::DatesPass(E_S_DATE, E_E_DATE, E_SHIKYUBI, this)) return;
    bool any = false;
    for (QCheckBox *c : {CB_KANSEI, CB_HI_TEATE, CB_KARI, CB_YUKYU, CB_TSUKI_TEATE, CB_KOJO}) any = any || c->isChecked();
    if (!any) {
        Msg::Warning(noDataText(), this);
        return;
    }
    // KYUYO_OPEN is not given a pay day by runGuard, so this call is where the run's pay day is
    // handed over.
    DM_db_kyuyo->SetHakkoDate(QDateTime(E_SHIKYUBI->date(), QTime(0, 0)));
    // Run looks at this flag and not at the dialog's result code, so it has to be set before the
    // dialog closes.
    CommitFlg = true;
    accept();
}

// ---------------------------------------------------------------------------
// The run

namespace kyuyo_ikkatsu {

QString noGuardText() { return u"集計対象となる隊員はいませんでした。"_s; }
QString failedText() { return BulkProgress::failedText(u"隊員"_s); }
QString doneText(int n) { return BulkProgress::doneText(n); }

// Builds the query from fixed pieces and passes the values as parameters. A parameter is added
// only along with the text that names it, so the two stay in step. The dataset is left open for
// the caller, and errors are left to it as well.
void selectGuards(const Options &o)
{
    QString sql = u"SELECT S.SYAIN_ID FROM T_SYAIN S WHERE S.SYAIN_ID IS NOT NULL AND S.SHIKYU_KUBUN = :SHIKYU_KUBUN"_s;
    QVariantMap params{{u"SHIKYU_KUBUN"_s, o.payType}};
    // Any operator word other than IsNot counts as "is".
    const auto is = [](const QString &op) { return op != ConditionOp::IsNot; };
    if (!o.syozokuOp.isEmpty()) {
        // A ticked affiliation with an empty code asks for guards without an affiliation, or with
        // one when the operator is "is not".
        if (o.syozokuCode.isEmpty()) {
            sql += is(o.syozokuOp) ? u" AND S.SYOZOKU_ID IS NULL"_s : u" AND S.SYOZOKU_ID IS NOT NULL"_s;
        } else {
            QString key;
            if (DM_db_lookup && DM_db_lookup->CDS_T_SYOZOKU.isActive())
                key = DM_db_lookup->CDS_T_SYOZOKU.lookup(u"SYOZOKU_CD"_s, o.syozokuCode, u"SYOZOKU_ID"_s).toString();
            sql += is(o.syozokuOp) ? u" AND S.SYOZOKU_ID = :SYOZOKU_ID"_s : u" AND S.SYOZOKU_ID <> :SYOZOKU_ID"_s;
            // A code that is not found, or a lookup table that is not open, is compared as "0";
            // the condition stays in the query and is not dropped.
            params.insert(u"SYOZOKU_ID"_s, key.isEmpty() ? u"0"_s : key);
        }
    }
    if (!o.kihonHouOp.isEmpty()) {
        // In SQL a null satisfies neither = nor <>, so a guard whose KIHON_HOU is null drops out
        // under both operators.
        sql += is(o.kihonHouOp) ? u" AND S.KIHON_HOU = :KIHON_HOU"_s : u" AND S.KIHON_HOU <> :KIHON_HOU"_s;
        params.insert(u"KIHON_HOU"_s, o.kihonHou);
    }
    if (!o.koyoKubunOp.isEmpty()) {
        sql += is(o.koyoKubunOp) ? u" AND S.KOYO_KUBUN = :KOYO_KUBUN"_s : u" AND S.KOYO_KUBUN <> :KOYO_KUBUN"_s;
        params.insert(u"KOYO_KUBUN"_s, o.koyoKubun);
    }
    // EXISTS keeps a guard to one row however many days match: 20 detail rows in the period still
    // give one SYAIN_ID. A join would repeat the guard, and the run would process it 20 times.
    const QString paid = u"EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.SYAIN_ID = S.SYAIN_ID"
                         " AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE AND M.K_PATTERN_ID IS NOT NULL)"_s;
    switch (o.target) {
    case Target::Everyone:
        // Not retired before the period's last day.
        sql += u" AND (S.TAISYA >= :E_DATE OR S.TAISYA IS NULL)"_s;
        // This text names no :S_DATE, so none is set. For a period ending on the 31st, a TAISYA of
        // the 31st is taken and one of the 30th is not.
        params.insert(u"E_DATE"_s, o.to);
        break;
    case Target::WithResults:
        sql += u" AND "_s + paid;
        params.insert(u"S_DATE"_s, o.from);
        params.insert(u"E_DATE"_s, o.to);
        break;
    case Target::WithResultsOrAllowances:
        // The outer brackets keep the OR parts together; without them, an allowance row alone
        // would let a guard past the pay type and the other conditions.
        sql += u" AND ("_s + paid
               + u" OR EXISTS (SELECT 1 FROM T_KANSEI_TEATE T WHERE T.SYAIN_ID = S.SYAIN_ID"
                 " AND T.MEISAI_DATE >= :S_DATE AND T.MEISAI_DATE <= :E_DATE)"
                 " OR EXISTS (SELECT 1 FROM T_KANSEI_TEATE_HI H WHERE H.SYAIN_ID = S.SYAIN_ID"
                 " AND H.MEISAI_DATE >= :S_DATE AND H.MEISAI_DATE <= :E_DATE))"_s;
        params.insert(u"S_DATE"_s, o.from);
        params.insert(u"E_DATE"_s, o.to);
        break;
    }
    sql += u" ORDER BY S.SYAIN_ID"_s;
    ds::ClientDataSet &t = DM_db_kyuyo->CDS_TMP;
    // CDS_TMP is reused, so it is closed before its command text and parameters are replaced.
    t.close();
    t.setCommandText(sql);
    for (auto it = params.begin(); it != params.end(); ++it) t.setParam(it.key(), it.value());
    t.open();
}

// Leaves CDS_KYUYO open on return, since Run reads the guard's name from it after a failed save.
// The aggregation switches are all bools and are passed in another order than Options declares
// them, so a swapped pair would still compile.
Outcome runGuard(const Options &o, const QString &SYAIN_ID)
{
    TDM_db_kyuyo &k = *DM_db_kyuyo;
    ds::ClientDataSet &a = k.SQLQ_ALREADY;
    a.close();
    a.setParam(u"SYAIN_ID"_s, SYAIN_ID);
    a.setParam(u"S_DATE"_s, QDateTime(o.from, QTime(0, 0)));
    a.setParam(u"E_DATE"_s, QDateTime(o.to, QTime(0, 0)));
    a.open();
    // The first statement returned decides.
    const bool found = !a.isEmpty();
    a.first();
    // The values are copied out before the query is closed, and read only when a row was found.
    const QString id = found ? a.fieldByName(u"KYUYO_ID"_s).asString() : QString();
    const bool locked = found && a.fieldByName(u"LOCK_FLG"_s).asString() == u"1"_s;
    // Any text in SUMI_FLG counts as issued, not just one particular value.
    const bool issued = found && !a.fieldByName(u"SUMI_FLG"_s).asString().isEmpty();
    a.close();
    if (found) {
        // The lock counts only while the company lock is on. With it off, a locked statement goes
        // on to the next test and may be aggregated again.
        if (locked && TF_kyuyo::companyLocked()) return Outcome::Skipped;
        // With re-aggregation chosen, an unissued statement goes on and an issued one is skipped;
        // without it, both are skipped.
        if (!o.reaggregate || issued) return Outcome::Skipped;
        // Its own period, year, month and pay day stay.
        k.KYUYO_OPEN(id, u"編集"_s, QString(), QDate(), QDate(), 0, 0);
    } else {
        k.KYUYO_OPEN(QString(), u"新規"_s, SYAIN_ID, o.from, o.to, o.y, o.m);
    }
    // A failed aggregation has shown its message: nothing of it is saved.
    if (!k.K_KANSEI_SYUKEI(o.results, o.advances, o.paidLeave, o.monthly, o.perJobDay, o.deductions))
        return Outcome::NotAggregated;
    // A number past the amount range is told by the run, with the guard's
    // name, above its progress window.
    if (const QString refusal = k.amountPastRangeText(); !refusal.isEmpty()) {
        // KYUYO_COMMIT is not reached on this path, so the failure is recorded by hand for Run to
        // report in the same way as a failed save.
        DM_db_m->LastSaveFailure = {SaveFailure::Refused, refusal};
        return Outcome::NotSaved;
    }
    return k.KYUYO_COMMIT() ? Outcome::Saved : Outcome::NotSaved;
}

namespace {

// The list loaded again with the search dialog as it stands; a failure is shown.
void reloadList(TF_kyuyo &list)
{
    try {
        list.A_EXECSQLExecute();
    } catch (const ds::Abort &) {
    } catch (...) {
        // An error closes the list before its message is shown, whereas an Abort passes silently
        // and leaves the list as it is. The record count is brought up to date in either case.
        list.list().close();
        showCaughtError(&list);
    }
    list.Record_Count();
    list.RecordCountCheck();
}

// The search dialog set to the run's pay type, period and pay day, those rows ticked.
void relist(TF_kyuyo_sql &sql, const QString &payType, const QString &from, const QString &to, const QString &payDay)
{
    // The other rows of the search dialog keep their values and ticks, so the new list is still
    // narrowed by them.
    sql.row(TF_kyuyo_sql::ShikyuKubunRow).choice->setCurrentText(payType);
    sql.row(TF_kyuyo_sql::PeriodRow).edit->setText(from);
    sql.row(TF_kyuyo_sql::PeriodRow).edit2->setText(to);
    sql.row(TF_kyuyo_sql::PayDayRow).edit->setText(payDay);
    for (int row : {TF_kyuyo_sql::ShikyuKubunRow, TF_kyuyo_sql::PeriodRow, TF_kyuyo_sql::PayDayRow})
        sql.SetUsed(row, true);
}

}

void Run(TF_kyuyo &list)
{
    if (!list.list().isActive()) return;
    {
        // Blocked signals keep the tab change from setting off its own handlers; the reload that
        // follows brings the list up to date.
        const QSignalBlocker quiet(list.TC_KANA);
        list.TC_KANA->setCurrentIndex(0);
    }
    reloadList(list);
    TF_kyuyo_sql &sql = *list.Sql();
    Options o;
    o.y = list.KyuyoY;
    o.m = list.KyuyoM;
    bool relistAfter = false;
    QString from, to, payDay;
    {
        // The dialog lives only in this block: all that the run needs is copied out, and the
        // dialog is gone before the first guard is processed.
        TF_kyuyo_ikkatsu d(list.KyuyoY, list.KyuyoM, sql, &list);
        Msg::Exec(&d);
        if (!d.CommitFlg) return;
        o.payType = d.CB_SHIKYU_KUBUN->currentText();
        o.from = d.E_S_DATE->date();
        o.to = d.E_E_DATE->date();
        from = d.E_S_DATE->text();
        to = d.E_E_DATE->text();
        payDay = d.E_SHIKYUBI->text();
        o.reaggregate = d.RB_OVER_WRITE->isChecked();
        o.target = d.RB_JISSEKI->isChecked()       ? Target::Everyone
                   : d.RB_JISSEKI_NOT->isChecked() ? Target::WithResults
                                                   : Target::WithResultsOrAllowances;
        o.results = d.CB_KANSEI->isChecked();
        o.perJobDay = d.CB_HI_TEATE->isChecked();
        o.advances = d.CB_KARI->isChecked();
        o.paidLeave = d.CB_YUKYU->isChecked();
        o.monthly = d.CB_TSUKI_TEATE->isChecked();
        o.deductions = d.CB_KOJO->isChecked();
        if (!d.E1->text().isEmpty()) {
            o.syozokuOp = d.E1->text();
            // The dialog shows the affiliation's name, but the query needs its code. " a01 "
            // becomes "A01" to match the lookup key.
            o.syozokuCode = sql.row(TF_kyuyo_sql::SyozokuRow).edit->text().trimmed().toUpper();
        }
        o.kihonHouOp = d.E2->text();
        o.kihonHou = d.E_KIHON_HOU->text();
        o.koyoKubunOp = d.E4->text();
        o.koyoKubun = d.E_KOYO_KUBUN->text();
        relistAfter = d.CB_RE_SQL->isChecked();
    }
    TDM_db_kyuyo &k = *DM_db_kyuyo;
    ds::ClientDataSet &t = k.CDS_TMP;
    QStringList guards;
    try {
        selectGuards(o);
        const ds::Field &id = t.fieldByName(u"SYAIN_ID"_s);
        // The keys are read by position and kept in a separate list, so the loop over the guards
        // does not depend on the cursor of CDS_TMP.
        for (int pos = 0; pos < t.visibleRowCount(); ++pos) guards << t.valueAt(pos, id).toString();
    } catch (...) {
        t.close();
        showCaughtError(&list);
        return;
    }
    if (guards.isEmpty()) {
        t.close();
        Msg::Information(noGuardText(), &list);
        return;
    }

    t.disableControls();
    t.first();
    int count = 0;
    bool cancelled = false, stopped = false;
    QString error;
    BulkProgress run(&list, u"給与集計中"_s, int(guards.size()));
    try {
        // Every guard runs the same statements, the overlap query first: each is prepared once.
        const fb::StatementReuse reuse(k.connection());
        for (const QString &guard : std::as_const(guards)) {
            // Skipped and NotAggregated fall to the default and are not counted. With 10 guards, 7
            // saved, 2 skipped and 1 refused, the closing message says 7.
            switch (runGuard(o, guard)) {
            case Outcome::Saved:
                ++count;
                break;
            case Outcome::NotSaved:
                if (const QString text = BulkProgress::notSavedText(
                        u"隊員"_s, k.CDS_KYUYO.fieldByName(u"SYAIN_NAME"_s).asString(), DM_db_m->LastSaveFailure);
                    !text.isEmpty())
                    Msg::Error(text, run.messageParent());
                break;
            default:
                break;
            }
            t.next();
            // A cancel takes effect between two guards, not in the middle of one, and the guards
            // saved so far stay in the count.
            if (!run.step()) {
                cancelled = true;
                break;
            }
        }
    } catch (...) {
        stopped = true;
        // An exception ends the whole run, not just one guard. Its text is kept until the cleanup
        // is done and shown then.
        error = caughtErrorText();
    }
    // Only a run that went through all guards reloads the list; after a cancel or an error the
    // list keeps the rows loaded at the start.
    if (!cancelled && !stopped) {
        run.closeProgress();
        if (relistAfter) {
            relist(sql, o.payType, from, to, payDay);
            reloadList(list);
        } else {
            list.RefreshList();
        }
    }
    // The end steps, in every case.
    run.finish();
    // Pairs with disableControls before the loop and must be reached on every way out of it, which
    // is why the loop's exceptions are caught and not passed on.
    t.enableControls();
    t.close();
    for (ds::ClientDataSet *d : {&k.CDS_KYUYO_KARIBARAI, &k.CDS_KYUYO_MEISAI, &k.CDS_K_TEATE_HI, &k.CDS_TEATE_MEISAI,
                                 &k.CDS_TSUKI_TEATE, &k.CDS_KYUYO_KOJO, &k.CDS_KYUYO})
        d->close();
    k.SQLQ_ALREADY.close();
    QCoreApplication::processEvents();
    if (!error.isEmpty()) Msg::Error(error, &list);
    // Shown even after a cancel or an error: if the fifth guard throws after four saves, the error
    // comes first and then the count of 4.
    Msg::Information(doneText(count), &list);
    list.repaint();
}

}

#include "moc_TF_kyuyo_ikkatsu.cpp"
