/*
 * Shows the results of a period grouped by site, as a list window assembled from three
 * declarations: the grid, the search and print texts, and the statement with its kana column and
 * entry window. The base class gets them all in the constructor and calls back through the
 * function pointers they hold. Rows live in CDS_Q_JISSEKI_GENBA of the shared data module, which
 * the destructor closes. F_jisseki_genba points to the registered window.
 */
#include "TF_jisseki_genba.h"
#include "TF_jisseki_genba_sub.h"

#include "TDM_db_jisseki.h"
#include "TF_ap_jisseki.h"
#include "TF_jisseki_genba_sql.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

QPointer<QWidget> F_jisseki_genba;

namespace {

// Falls back to a fixed word when the data module does not exist, so captions can still be built.
QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

GridColumn column(const char *field, const QString &title, int width, Qt::Alignment alignment = {})
{
    return {.fieldName = QString::fromLatin1(field), .title = title, .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = alignment};
}

// Takes string literals as UTF-8; without this overload they would depend on an implicit
// conversion to QString. Titles made at run time, such as the site word, use the other one.
GridColumn column(const char *field, const char *title, int width, Qt::Alignment alignment = {})
{
    return column(field, QString::fromUtf8(title), width, alignment);
}

// DM_db_jisseki is dereferenced here, so the data module must exist before the window is
// constructed. MI_S_SU, MI_K_SU, S_GOKEI_KIN and K_GOKEI_KIN are not selected by the statement, so
// the dataset itself has to supply them.
ListWindowDeclaration jissekiGenbaList()
{
    const QString word = siteWord();
    const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .formName = u"F_jisseki_genba"_s,
        .word = word + u"別実績"_s,
        .list = &DM_db_jisseki->CDS_Q_JISSEKI_GENBA,
        .keyField = u"GENBA_ID"_s,
        .codeField = u"GENBA_CD"_s,
        .nameField = u"GENBA_NAME"_s,
        .columns = {column("GENBA_CD", "コードNo", 80, centre), column("GENBA_NAME", word, 180, left)},
        .scrollingColumns = {column("CUST_NAME", "契約先", 140, left), column("G_SYOZOKU_NAME", "業務区分", 90, centre),
                             column("SHIMEBI", "締め日", 45, centre), column("NISSU", "稼働日数", 55),
                             column("HAICHI_SU", "配置人数", 55), column("MI_S_SU", "未請求数", 55),
                             column("MI_K_SU", "未給与数", 55), column("S_TSUKI_TANKA", "月極請求", 70),
                             column("S_KIHON_KIN", "時間内請求", 70), column("S_HAYADE_KIN", "早出請求", 70),
                             column("S_ZANGYO_KIN", "残業請求", 70), column("S_GOKEI_KIN", "請求合計", 70),
                             column("K_KIN_TOTAL", "給与", 70), column("TEATE_KIN", "業務別手当", 70),
                             column("K_GOKEI_KIN", "給与合計", 70)},
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .firstRowAfterSearch = true,
        .drawCell = &ResultsListWindow::drawMissingCount,
    };
}

SearchListDeclaration jissekiGenbaSearch()
{
    return {
        .sqlHint = u"表示する"_s + siteWord() + u"を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] { TF_ap_jisseki::Run({.printName = u"実績入力チェックリスト"_s, .action = &TF_ap_jisseki::A_JISSEKI_GENBAExecute}); },
    };
}

ResultsListDeclaration jissekiGenbaResults()
{
    return {
        .statement = &TF_jisseki_genba::statement,
        .kanaColumn = QStringLiteral("G.GENBA_NAME_KANA"),
        .kanaHint = u"ふりがなで一覧を絞り込みます。"_s,
        .openEntry = &TF_jisseki_genba::OpenSiteEntry,
    };
}

}

// Grouping by site alone forces the descriptive columns into MAX, so if a site's records differ
// the highest value shows. The placement join repeats each control record, hence DISTINCT for days
// and MAX, not SUM, for the monthly price. COUNT of a column skips nulls: three placements on one
// date, one without S_PATTERN_ID, give NISSU 1, HAICHI_SU 3 and S_SU 2. Non-empty terms must end
// with a space, as GROUP BY follows directly. Sorting goes by column position, so a column
// inserted before the thirteenth shifts the order.
QString TF_jisseki_genba::statement(const QString &terms, bool byKey)
{
    // Columns 1 client key, 2 client code, 8 destination key, 9 destination
    // code, 12 site key, 13 site code.
    return u"SELECT MAX(K.CUST_ID) AS CUST_ID, MAX(C.CUST_CD) AS CUST_CD, MAX(C.CUST_NAME) AS CUST_NAME,"
             " MAX(C.CUST_NAME_KANA) AS CUST_NAME_KANA, MAX(K.C_SYOZOKU_ID) AS C_SYOZOKU_ID,"
             " MAX(CS.SYOZOKU_CD) AS C_SYOZOKU_CD, MAX(CS.SYOZOKU_NAME) AS C_SYOZOKU_NAME,"
             " MAX(K.BASYO_ID) AS BASYO_ID, MAX(B.BASYO_CD) AS BASYO_CD, MAX(B.BASYO_NAME) AS BASYO_NAME,"
             " MAX(B.SHIMEBI) AS SHIMEBI, K.GENBA_ID, MAX(G.GENBA_CD) AS GENBA_CD, MAX(G.GENBA_NAME) AS GENBA_NAME,"
             " MAX(G.GENBA_NAME_KANA) AS GENBA_NAME_KANA, MAX(G.GENBA_WORK) AS GENBA_WORK,"
             " MAX(K.G_SYOZOKU_ID) AS G_SYOZOKU_ID, MAX(GS.SYOZOKU_CD) AS G_SYOZOKU_CD,"
             " MAX(GS.SYOZOKU_NAME) AS G_SYOZOKU_NAME,"
             " COUNT(DISTINCT K.KANSEI_DATE) AS NISSU, COUNT(M.MEISAI_ID) AS HAICHI_SU,"
             " COUNT(M.S_PATTERN_ID) AS S_SU, COUNT(M.K_PATTERN_ID) AS K_SU, MAX(G.S_TSUKI_TANKA) AS S_TSUKI_TANKA,"
             " SUM(M.S_KIHON_KIN) AS S_KIHON_KIN, SUM(M.S_HAYADE_KIN) AS S_HAYADE_KIN,"
             " SUM(M.S_ZANGYO_KIN) AS S_ZANGYO_KIN, SUM(M.K_KIN_TOTAL) AS K_KIN_TOTAL, SUM(M.TEATE_KIN) AS TEATE_KIN"
             " FROM T_KANSEI K"
             " INNER JOIN T_KANSEI_MEISAI M ON M.KANSEI_ID = K.KANSEI_ID"
             " INNER JOIN T_CUSTMOR C ON C.CUST_ID = K.CUST_ID"
             " INNER JOIN T_GENBA G ON G.GENBA_ID = K.GENBA_ID"
             " INNER JOIN T_BASYO B ON B.BASYO_ID = K.BASYO_ID"
             " INNER JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = K.C_SYOZOKU_ID"
             " INNER JOIN T_G_SYOZOKU GS ON GS.SYOZOKU_ID = K.G_SYOZOKU_ID"
             " WHERE K.KANSEI_DATE >= :S_DATE AND K.KANSEI_DATE <= :E_DATE "_s
           + terms + u"GROUP BY K.GENBA_ID "_s + (byKey ? u"ORDER BY 1, 8, 12"_s : u"ORDER BY 2, 9, 13"_s);
}

TF_jisseki_genba::TF_jisseki_genba(QWidget *parent)
    : ResultsListWindow(jissekiGenbaList(), jissekiGenbaSearch(), new TF_jisseki_genba_sql, jissekiGenbaResults(),
                        parent)
{
    // The first window keeps the registration; a further one does not replace it.
    if (!F_jisseki_genba) F_jisseki_genba = this;
}

TF_jisseki_genba::~TF_jisseki_genba()
{
    // The dataset belongs to the data module and outlives this window, so it is closed here; the
    // check covers a module that is already gone.
    if (DM_db_jisseki) DM_db_jisseki->CDS_Q_JISSEKI_GENBA.close();
    if (F_jisseki_genba == this) F_jisseki_genba = nullptr;
}

TF_jisseki_genba_sql *TF_jisseki_genba::Conditions() const
{
    // The cast is unchecked and holds because the constructor hands the base a
    // TF_jisseki_genba_sql. Change both together.
    return static_cast<TF_jisseki_genba_sql *>(SearchListWindow::Conditions());
}

void TF_jisseki_genba::OpenSiteEntry(const QString &genbaId, const QDate &from, const QDate &to)
{
    // The dialog lives on the stack, so it is destroyed when the modal call returns. Site and
    // period are set before that call. Both dates become midnight, so an end of the 31st is passed
    // as the 31st at 0:00, not as the end of that day.
    TF_jisseki_genba_sub d(MainLink::window());
    d.SetGenbaId(genbaId);
    d.SetStartDate(QDateTime(from, QTime(0, 0)));
    d.SetEndDate(QDateTime(to, QTime(0, 0)));
    Msg::Exec(&d);
}

#include "moc_TF_jisseki_genba.cpp"
