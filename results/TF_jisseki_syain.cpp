/*
 * Declares the list window of results by guard: its columns, its search and print texts, and the
 * SQL that gives one row per guard. The constructor hands three declarations and a condition
 * dialog to ResultsListWindow, which drives the window from them. Rows live in CDS_Q_JISSEKI_SYAIN
 * of the shared data module, so DM_db_jisseki has to exist before a window is built; the
 * destructor closes that dataset again.
 */
#include "TF_jisseki_syain.h"

#include "TDM_db_jisseki.h"
#include "TF_ap_jisseki.h"
#include "TF_jisseki_syain_sql.h"
#include "TF_jisseki_syain_sub.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

QPointer<QWidget> F_jisseki_syain;

namespace {

// Field names go through Latin-1 and titles through UTF-8, so a Japanese text is fit for the title
// only.
GridColumn centred(const char *field, const char *title, int width)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = Qt::AlignCenter};
}

// MI_S_SU and MI_K_SU are no columns of the SELECT in statement(), which yields HAICHI_SU, S_SU
// and K_SU; the dataset has to supply those two fields itself.
ListWindowDeclaration jissekiSyainList()
{
    GridColumn name = centred("SYAIN_NAME", "隊員", 180);
    name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .formName = u"F_jisseki_syain"_s,
        .word = u"隊員別実績"_s,
        .list = &DM_db_jisseki->CDS_Q_JISSEKI_SYAIN,
        .keyField = u"SYAIN_ID"_s,
        .codeField = u"SYAIN_CD"_s,
        .nameField = u"SYAIN_NAME"_s,
        .columns = {centred("SYAIN_CD", "コードNo", 80), name},
        .scrollingColumns = {centred("SYOZOKU_NAME", "所属", 100), centred("KOYO_KUBUN", "雇用区分", 100),
                             centred("KIHON_HOU", "基本計算", 70), centred("SHIKYU_KUBUN", "支給区分", 70),
                             centred("NISSU", "稼働日数", 55), centred("HAICHI_SU", "配置人数", 55),
                             centred("MI_S_SU", "未請求数", 55), centred("MI_K_SU", "未給与数", 55)},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .firstRowAfterSearch = true,
        .drawCell = &ResultsListWindow::drawMissingCount,
    };
}

SearchListDeclaration jissekiSyainSearch()
{
    return {
        .sqlHint = u"表示する隊員別実績を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] { TF_ap_jisseki::Run({.printName = u"隊員別実績入力チェックリスト"_s, .action = &TF_ap_jisseki::A_JISSEKI_SYAINExecute}); },
    };
}

ResultsListDeclaration jissekiSyainResults()
{
    return {
        .statement = &TF_jisseki_syain::statement,
        .kanaColumn = QStringLiteral("S.SYAIN_NAME_KANA"),
        .kanaHint = u"ふりがなで一覧を絞り込みます。"_s,
        .openEntry =
            [](const QString &syainId, const QDate &from, const QDate &to) {
                // The entry window binds its queries to the guard and the period, so all three
                // setters come before Msg::Exec. Both dates are passed as midnight of their day.
                TF_jisseki_syain_sub d(MainLink::window());
                d.SetSyainId(syainId);
                d.SetStartDate(QDateTime(from, QTime(0, 0)));
                d.SetEndDate(QDateTime(to, QTime(0, 0)));
                Msg::Exec(&d);
            },
    };
}

}

QString TF_jisseki_syain::statement(const QString &terms, bool byKey)
{
    // Only SYAIN_ID is grouped, so the other texts need MAX to give one value per guard. COUNT of
    // a column skips nulls: 10 placements of which 7 have an S_PATTERN_ID give HAICHI_SU 10 and
    // S_SU 7, and two placements on one day add 1 to NISSU. ORDER BY uses positions (1, 4 are the
    // ids, 2, 5 the codes), so moving a column changes the sort. A non-empty terms starts with AND
    // and ends in a space, because GROUP BY follows it directly.
    return u"SELECT MAX(K.SYOZOKU_ID) AS SYOZOKU_ID, MAX(SS.SYOZOKU_CD) AS SYOZOKU_CD,"
             " MAX(SS.SYOZOKU_NAME) AS SYOZOKU_NAME, K.SYAIN_ID, MAX(S.SYAIN_CD) AS SYAIN_CD,"
             " MAX(S.SYAIN_NAME) AS SYAIN_NAME, MAX(S.SYAIN_NAME_KANA) AS SYAIN_NAME_KANA,"
             " MAX(S.KOYO_KUBUN) AS KOYO_KUBUN, MAX(S.SHIKYU_KUBUN) AS SHIKYU_KUBUN, MAX(S.KIHON_HOU) AS KIHON_HOU,"
             " COUNT(DISTINCT K.MEISAI_DATE) AS NISSU, COUNT(K.MEISAI_ID) AS HAICHI_SU,"
             " COUNT(K.S_PATTERN_ID) AS S_SU, COUNT(K.K_PATTERN_ID) AS K_SU"
             " FROM T_KANSEI_MEISAI K, T_SYAIN S, T_SYOZOKU SS"
             " WHERE K.SYAIN_ID = S.SYAIN_ID AND K.SYOZOKU_ID = SS.SYOZOKU_ID"
             " AND K.MEISAI_DATE >= :S_DATE AND K.MEISAI_DATE <= :E_DATE "_s
           + terms + u"GROUP BY K.SYAIN_ID "_s + (byKey ? u"ORDER BY 1, 4"_s : u"ORDER BY 2, 5"_s);
}

TF_jisseki_syain::TF_jisseki_syain(QWidget *parent)
    : ResultsListWindow(jissekiSyainList(), jissekiSyainSearch(), new TF_jisseki_syain_sql, jissekiSyainResults(),
                        parent)
{
    // The first window keeps the global pointer; a later one leaves it alone, and the destructor
    // clears it only for its owner.
    if (!F_jisseki_syain) F_jisseki_syain = this;
}

TF_jisseki_syain::~TF_jisseki_syain()
{
    if (DM_db_jisseki) DM_db_jisseki->CDS_Q_JISSEKI_SYAIN.close();
    if (F_jisseki_syain == this) F_jisseki_syain = nullptr;
}

TF_jisseki_syain_sql *TF_jisseki_syain::Conditions() const
{
    // The unchecked cast holds because the constructor passes a TF_jisseki_syain_sql to the base.
    return static_cast<TF_jisseki_syain_sql *>(SearchListWindow::Conditions());
}

#include "moc_TF_jisseki_syain.cpp"
