/*
 * Lists allowances of a period, both those tied to a job and those given per day, with their
 * total, and lets the user open the guard's results or delete an allowance. The condition dialog
 * supplies period and filters, statement() turns them into one SELECT or a union of two, and
 * Load() opens the list with it. The KUBUN column tells the two kinds apart afterwards and decides
 * which table a row belongs to. The listed period is remembered separately, so later commands work
 * on what is shown and not on what the dialog says now.
 */
#include "TF_teate_kakunin.h"

#include "ResultsListWindow.h"
#include "TDM_db_jisseki.h"
#include "TF_ap_jisseki.h"
#include "TF_teate_kakunin_sql.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/DisplayFormat.h"
#include "platform/WinColor.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/NumberFit.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_teate_kakunin;

namespace {

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

// Shortens the column declarations: titles are centred, and alignment stays empty unless given, as
// for the amount.
GridColumn column(const char *field, const QString &title, int width, Qt::Alignment alignment = {})
{
    return {.fieldName = QString::fromLatin1(field), .title = title, .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = alignment};
}

// Takes the address of a dataset inside DM_db_jisseki, so that module must exist before this
// window is constructed.
ListWindowDeclaration teateList()
{
    const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .formName = u"F_teate_kakunin"_s,
        .word = u"手当確認表"_s,
        .statusHint = u"行ダブルクリックで編集"_s,
        .list = &DM_db_jisseki->CDS_TEATE_KAKUNIN,
        .keyField = u"MEISAI_ID"_s,
        .nameField = u"TEATE_NAME"_s,
        .columns = {column("MEISAI_DATE", u"稼働日"_s, 80, centre), column("SYAIN_NAME", u"隊員"_s, 120, left)},
        .scrollingColumns = {column("SYOZOKU_NAME", u"所属"_s, 100, centre), column("CUST_NAME", u"契約先"_s, 120, left),
                             column("GENBA_NAME", siteWord(), 180, left), column("TEATE_NAME", u"手当"_s, 120, left),
                             column("KUBUN", u"区分"_s, 60, centre), column("KINGAKU", u"金額"_s, 70)},
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
    };
}

SearchListDeclaration teateSearch()
{
    return {
        .sqlHint = u"手当確認表の抽出条件を指定します。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] { TF_ap_jisseki::Run({.printName = u"手当確認表"_s, .action = &TF_ap_jisseki::A_T_KAKUNINExecute}); },
    };
}

// A field that the dataset lacks reads as an empty string instead of raising an error.
QString text(ds::ClientDataSet &d, const char *field)
{
    const ds::Field *f = d.findField(QString::fromLatin1(field));
    return f ? f->value().toString() : QString();
}

// The date can arrive as a plain date or as a date with time; both come out as the day.
QDate dayOf(const QVariant &v) { return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date(); }

// Both halves of the union must have the same 28 columns in the same order, because ORDER BY
// addresses them by position; a column added here needs a partner in kDayPart. Each half names its
// main table T and the guard table S, so the same filter terms can be appended to either. The
// outer joins keep an allowance in the list, and in the total, even when a master record is
// absent.
const char *kJobPart =
    "SELECT T.KANSEI_ID, T.MEISAI_ID, T.TEATE1_ID, T.MEISAI_DATE,"
    " T.CUST_ID, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA,"
    " T.BASYO_ID, B.BASYO_CD, B.BASYO_NAME,"
    " T.GENBA_ID, G.GENBA_CD, G.GENBA_NAME, G.GENBA_NAME_KANA,"
    " T.SYOZOKU_ID, Z.SYOZOKU_CD, Z.SYOZOKU_NAME,"
    " T.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA,"
    " CAST('業務別' AS VARCHAR(6) CHARACTER SET SJIS_0208) AS KUBUN,"
    " T.TEATE_ID, TE.TEATE_CD, TE.TEATE_NAME, T.KINGAKU, T.K_SUMI_FLG"
    " FROM T_KANSEI_TEATE T"
    " LEFT OUTER JOIN T_CUSTMOR C ON C.CUST_ID = T.CUST_ID"
    " LEFT OUTER JOIN T_BASYO B ON B.BASYO_ID = T.BASYO_ID"
    " LEFT OUTER JOIN T_GENBA G ON G.GENBA_ID = T.GENBA_ID"
    " LEFT OUTER JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = T.SYOZOKU_ID"
    " LEFT OUTER JOIN T_SYAIN S ON S.SYAIN_ID = T.SYAIN_ID"
    " LEFT OUTER JOIN T_TEATE TE ON TE.TEATE_ID = T.TEATE_ID"
    " WHERE T.MEISAI_DATE >= :S_DATE AND T.MEISAI_DATE <= :E_DATE ";

// A per-day allowance belongs to no control record, placement row or site.
const char *kDayPart =
    "SELECT CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208) AS KANSEI_ID,"
    " CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208) AS MEISAI_ID, T.TEATE2_ID AS TEATE1_ID, T.MEISAI_DATE,"
    " CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208), CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208),"
    " CAST(NULL AS VARCHAR(100) CHARACTER SET SJIS_0208), CAST(NULL AS VARCHAR(100) CHARACTER SET SJIS_0208),"
    " CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208), CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208),"
    " CAST(NULL AS VARCHAR(100) CHARACTER SET SJIS_0208),"
    " CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208), CAST(NULL AS VARCHAR(5) CHARACTER SET SJIS_0208),"
    " CAST(NULL AS VARCHAR(100) CHARACTER SET SJIS_0208), CAST(NULL AS VARCHAR(100) CHARACTER SET SJIS_0208),"
    " T.SYOZOKU_ID, Z.SYOZOKU_CD, Z.SYOZOKU_NAME,"
    " T.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA,"
    " CAST('日別' AS VARCHAR(6) CHARACTER SET SJIS_0208) AS KUBUN,"
    " T.TEATE_ID, TE.TEATE_CD, TE.TEATE_NAME, T.KINGAKU, T.K_SUMI_FLG"
    " FROM T_KANSEI_TEATE_HI T"
    " LEFT OUTER JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = T.SYOZOKU_ID"
    " LEFT OUTER JOIN T_SYAIN S ON S.SYAIN_ID = T.SYAIN_ID"
    " LEFT OUTER JOIN T_TEATE TE ON TE.TEATE_ID = T.TEATE_ID"
    " WHERE T.MEISAI_DATE >= :S_DATE AND T.MEISAI_DATE <= :E_DATE ";

}

QString TF_teate_kakunin::lockedText() { return u"ロックされているので削除できません。"_s; }
QString TF_teate_kakunin::questionText() { return u"この手当を削除します。よろしいですか？"_s; }

TF_teate_kakunin::TF_teate_kakunin(QWidget *parent)
    : SearchListWindow(teateList(), teateSearch(), new TF_teate_kakunin_sql, parent)
{
    // The first instance becomes the registered one; the destructor undoes this only for itself.
    if (!F_teate_kakunin) F_teate_kakunin = this;
    dropCommand(A_INSERT);
    dropCommand(A_CD_FORMAT);
    A_LOAD->setText(u"編集"_s);
    A_LOAD->setToolTip(u"選択している隊員の実績を編集します。"_s);
    A_DELETE->setToolTip(u"選択している手当を削除します。"_s);
    A_EXCEL->setText(u"Excel出力"_s);
    A_CSV_OUT->setText(u"テキストファイル出力"_s);

    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(QStringLiteral("L_KIKAN"));
    QFont bold = L_KIKAN->font();
    bold.setBold(true);
    L_KIKAN->setFont(bold);
    L_KIKAN->setContentsMargins(4, 2, 4, 2);
    addAboveGrid(L_KIKAN);

    // The total of the listed amounts below the grids.
    auto *totals = new QWidget;
    auto *tl = new QHBoxLayout(totals);
    tl->setContentsMargins(4, 2, 4, 2);
    tl->addStretch(1);
    tl->addWidget(new QLabel(u"合計"_s));
    E_SUM_KINGAKU = new QLineEdit;
    E_SUM_KINGAKU->setObjectName(QStringLiteral("E_SUM_KINGAKU"));
    E_SUM_KINGAKU->setReadOnly(true);
    E_SUM_KINGAKU->setAlignment(Qt::AlignRight);
    E_SUM_KINGAKU->setFixedWidth(120);
    NumberFit::keepWhole(E_SUM_KINGAKU);
    E_SUM_KINGAKU->setFocusPolicy(Qt::NoFocus);
    E_SUM_KINGAKU->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }")
                                     .arg(MainLink::readOnlyColour().name()));
    tl->addWidget(E_SUM_KINGAKU);
    // Inserted before the last item of the base layout: with four items the total goes to index 3
    // and the former last one stays at the bottom.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(v->count() - 1, totals);
}

TF_teate_kakunin::~TF_teate_kakunin()
{
    if (DM_db_jisseki) DM_db_jisseki->CDS_TEATE_KAKUNIN.close();
    if (F_teate_kakunin == this) F_teate_kakunin = nullptr;
}

TF_teate_kakunin_sql *TF_teate_kakunin::Conditions() const
{
    // The cast holds because the constructor hands the base class a TF_teate_kakunin_sql.
    return static_cast<TF_teate_kakunin_sql *>(SearchListWindow::Conditions());
}

// Chooses the halves to query. With no kind and no site line both are joined; with a site line
// only the job half remains, since per-day rows have no site columns to filter on. Kind 日別
// together with a site line leaves nothing, and the empty string tells Load() not to query. UNION
// ALL keeps equal rows, which a plain UNION would merge and so lower the total.
QString TF_teate_kakunin::statement(const TF_teate_kakunin_sql &c, const QString &andTerms, bool byKey)
{
    const QString kind = c.KindItem();
    const bool jobs = kind.isEmpty() || kind == u"業務別"_s;
    const bool days = (kind.isEmpty() || kind == u"日別"_s) && !c.SiteLineUsed();
    QStringList parts;
    if (jobs) parts << QString::fromUtf8(kJobPart) + andTerms;
    if (days) parts << QString::fromUtf8(kDayPart) + andTerms;
    if (parts.isEmpty()) return {};
    // Columns 4 date, 19 guard key, 20 guard code, 23 kind, 24 type key, 25 type code.
    return parts.join(QStringLiteral("UNION ALL "))
           + (byKey ? u"ORDER BY 4, 19, 23, 24"_s : u"ORDER BY 4, 20, 23, 25"_s);
}

// Closes the list and opens it again for the dialog's current conditions. It throws on an invalid
// date before the list is touched. With an empty statement the list stays closed, so callers have
// to check isActive().
void TF_teate_kakunin::Load()
{
    TF_teate_kakunin_sql *c = Conditions();
    const QDate from = c->StartDate(), to = c->EndDate();
    if (!from.isValid() || !to.isValid()) throw ds::DataSetError(ConditionDialog::dateErrorText());
    const SqlConditions filters = c->Filters();
    ds::ClientDataSet &l = list();
    l.close();
    const QString sql = statement(*c, filters.andTerms(), MainLink::settings().SortByKey());
    if (!sql.isEmpty()) {
        l.setCommandText(sql);
        // Both bounds are midnight and the comparison includes them, so a row dated on the last
        // day without a time part is found.
        l.setParam(u"S_DATE"_s, QDateTime(from, QTime(0, 0)));
        l.setParam(u"E_DATE"_s, QDateTime(to, QTime(0, 0)));
        filters.bindTo(l);
        l.open();
    }
    // Set only after the open has succeeded; if it throws, the remembered period and the label
    // keep their former values.
    m_listedStart = from;
    m_listedEnd = to;
    QString label = ResultsListWindow::dayText(from) + u"～"_s + ResultsListWindow::dayText(to);
    // Site, guard and kind are added to the label only when they restrict the list.
    if (c->isUsed(TF_teate_kakunin_sql::Genba)) label += u"　　"_s + c->NameOf(TF_teate_kakunin_sql::Genba);
    if (c->isUsed(TF_teate_kakunin_sql::Syain)) label += u"　　"_s + c->NameOf(TF_teate_kakunin_sql::Syain);
    if (!c->KindItem().isEmpty()) label += u"　　【"_s + c->KindItem() + u"手当】"_s;
    L_KIKAN->setText(label);
}

void TF_teate_kakunin::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    {
        // The controls stay frozen while the list is closed, reopened and set to its first row;
        // the block ends before the counting below.
        const ds::ControlsFrozen frozen(l);
        l.close();
        // Drops a sort order left on the dataset, so that the rows appear in the statement's ORDER
        // BY.
        l.setIndexFieldNames(QString());
        Load();
        if (l.isActive()) l.first();
    }
    Record_Count();
    RecordCountCheck();
}

// The base class runs first, so whatever it does to A_INSERT, the command ends up disabled. The
// total is renewed here because this runs after each load in A_ALLExecute.
void TF_teate_kakunin::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    A_INSERT->setEnabled(false);
    showTotal();
}

void TF_teate_kakunin::showTotal()
{
    ds::ClientDataSet &l = list();
    // SUM_KINGAKU is not among the selected columns but is looked up as a field of the dataset. A
    // closed list or an absent field gives an empty box, not 0.
    const ds::Field *f = l.isActive() ? l.findField(u"SUM_KINGAKU"_s) : nullptr;
    E_SUM_KINGAKU->setText(f ? f->displayText() : QString());
}

void TF_teate_kakunin::FormActivate()
{
    // The window takes no input while the base class handles the activation, during which the list
    // may be reloaded; the total is therefore read again afterwards.
    setEnabled(false);
    SearchListWindow::FormActivate();
    setEnabled(true);
    showTotal();
}

// Ignores the key and name passed in and works from the current row, handing guard, control record
// and period to openEntry. It returns false on every path, even after openEntry returned true, as
// the reload has then been started here.
bool TF_teate_kakunin::OpenEditor(const QString &, const QString &, QString *)
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty() || !MainLink::mayOpen(u"A_JISSEKI_SYAIN"_s) || !openEntry) return false;
    results::GuardResults request;
    request.syainId = text(l, "SYAIN_ID");
    // Empty for a per-day allowance, whose KANSEI_ID is selected as NULL.
    request.kanseiId = text(l, "KANSEI_ID");
    // The listed period, not the dialog's texts, which may have changed since.
    request.start = m_listedStart;
    request.end = m_listedEnd;
    if (!openEntry(request)) return false;
    attempt([this] { A_EXECSQLExecute(); }, this);
    return false;
}

// Deletes the current row in stages: lock check on the listed value, lock check in the database,
// question, deletion, reload. Details of the row are read from the list before the reload replaces
// it.
void TF_teate_kakunin::A_DELETE_TEATEExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty() || !DM_db_jisseki) return;
    const QString kubun = text(l, "KUBUN"), id = text(l, "TEATE1_ID");
    // The lock as listed, and as it stands now (payroll may have locked it since).
    bool locked = text(l, "K_SUMI_FLG") == u"1"_s;
    if (!locked) {
        ds::ClientDataSet &q = DM_db_jisseki->SQLQ_TMP;
        q.close();
        // KUBUN picks the table. TEATE1_ID in the list is an alias that holds TEATE2_ID for
        // per-day rows, so the same id fits either query.
        q.setCommandText(kubun == u"業務別"_s ? u"SELECT K_SUMI_FLG FROM T_KANSEI_TEATE WHERE TEATE1_ID = :ID"_s
                                               : u"SELECT K_SUMI_FLG FROM T_KANSEI_TEATE_HI WHERE TEATE2_ID = :ID"_s);
        q.setParam(u"ID"_s, id);
        try {
            q.open();
            // A row that no longer exists counts as unlocked, and the command goes on to the
            // question.
            locked = !q.isEmpty() && q.fieldByName(u"K_SUMI_FLG"_s).value().toString() == u"1"_s;
        } catch (...) {
            // SQLQ_TMP belongs to the shared data module, so it is closed on the error path as
            // well.
            q.close();
            showCaughtError(this);
            return;
        }
        q.close();
    }
    if (locked) {
        Msg::Warning(lockedText(), this);
        return;
    }
    if (!Msg::Question(questionText(), this)) return;
    // Describes the deleted row in words: day, site for job allowances only, guard and allowance,
    // joined by full-width spaces.
    const QString day = ResultsListWindow::dayText(dayOf(l.fieldByName(u"MEISAI_DATE"_s).value()));
    QStringList words = {day};
    if (kubun == u"業務別"_s) words << text(l, "GENBA_NAME");
    words << text(l, "SYAIN_NAME") << text(l, "TEATE_NAME");
    bool ok;
    {
        Hourglass wait;
        setEnabled(false);
        ok = DM_db_jisseki->TEATE_DELETE(text(l, "KANSEI_ID"), text(l, "MEISAI_ID"), id, kubun, words.join(u"　"_s));
        setEnabled(true);
    }
    // A failure marked Shown has already been reported, so a second message is left out.
    if (!ok && DM_db_m->LastSaveFailure.kind != SaveFailure::Shown) Msg::Error(deleteErrorText(), this);
    // Reloads after a failure too, so that the list shows what the database holds now.
    attempt([this] { A_EXECSQLExecute(); }, this);
}

// Opens the list from outside without running the dialog: the period, one code line and the kind
// are written into its controls, then the normal execution reads them back. Any kind other than
// 業務別 or 日別 leaves the dialog's kind as it is.
void TF_teate_kakunin::FromResultsList(bool bySite, const QString &code, const QDate &from, const QDate &to,
                                       const QString &kind)
{
    m_fromList = true;
    TF_teate_kakunin_sql *c = Conditions();
    c->E_S_DATE->setText(ds::formatDateTime(u"yyyy/mm/dd"_s, QDateTime(from, QTime(0, 0))));
    c->E_E_DATE->setText(ds::formatDateTime(u"yyyy/mm/dd"_s, QDateTime(to, QTime(0, 0))));
    c->SetCode(bySite ? TF_teate_kakunin_sql::Genba : TF_teate_kakunin_sql::Syain, code);
    if (kind == u"業務別"_s || kind == u"日別"_s) c->SetKind(kind);
    try {
        Hourglass wait;
        A_EXECSQLExecute();
    } catch (...) {
        // Closing the list keeps rows from an earlier query from standing under the new
        // conditions; the count and total are then brought into line with the closed list.
        list().close();
        Record_Count();
        RecordCountCheck();
        showCaughtError(this);
        return;
    }
    A_PRINT->setEnabled(true);
    A_EXCEL->setEnabled(true);
}

#include "moc_TF_teate_kakunin.cpp"
