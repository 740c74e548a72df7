/*
 * Shows the squads in a searchable list, one row per squad. squadList() and squadSearch() describe
 * the window to SearchListWindow, and the constructor rebuilds the menu and adds the kana tabs.
 * Changing the tab runs the search again; Load() joins the dialog's conditions with the term of
 * the tab through listQuery(), binds both sets of parameters and opens the dataset.
 */
#include "TF_tai.h"
#include "TF_tai_sql.h"
#include "TF_tai_sub.h"

#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"
#include "ui/ConditionDialog.h"
#include "ui/KanaTabBar.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_tai;

namespace {

GridColumn column(const char *field, const QString &title, int width, bool centred = false)
{
    return {.fieldName = QString::fromLatin1(field), .title = title, .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)};
}

// titleSort pairs the squad and site names with their kana columns, since sorting the kanji
// themselves would not follow the reading. Both kana columns must therefore stay in listQuery(),
// although the grid does not show them.
ListWindowDeclaration squadList()
{
    const QString word = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    return {
        .formName = u"F_tai"_s,
        .word = u"警備隊"_s,
        .list = &DM_db_m->CDS_Q_TAI,
        .keyField = u"TAI_ID"_s,
        .codeField = u"TAI_CD"_s,
        .nameField = u"TAI_NAME"_s,
        .columns = {column("TAI_CD", u"コードNo"_s, 80, true), column("TAI_NAME", u"警備隊名"_s, 180),
                    column("GENBA_NAME", word, 180), column("SYOZOKU_NAME", u"所属"_s, 100, true),
                    column("SU", u"隊員数"_s, 60), column("START_DATE", u"開始"_s, 90, true),
                    column("END_DATE", u"終了"_s, 90, true), column("END_FLG", u"契約区分"_s, 80, true),
                    column("BIKOU", u"備考"_s, 200)},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_tai_sub(parent); },
        .titleSort = {{u"TAI_NAME"_s, u"TAI_NAME_KANA"_s}, {u"GENBA_NAME"_s, u"GENBA_NAME_KANA"_s}},
        .fitField = u"BIKOU"_s,
        .codeTable = u"T_TAI"_s,
        // A site whose contract has ended.
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &colors) {
            if (field == u"END_FLG"_s && list.valueAt(row, list.fieldByName(u"END_FLG"_s)).toString() == u"契約終了"_s)
                colors.text = Qt::red;
        },
    };
}

SearchListDeclaration squadSearch()
{
    return {
        .sqlHint = u"表示する警備隊を絞り込みます。"_s,
        .printCaption = u"一覧 ［F10］"_s,
        .printHint = u"警備隊一覧表を印刷します。"_s,
        .print = [] { TF_ap_m::Run({.printName = u"警備隊一覧表"_s, .action = &TF_ap_m::A_TAIExecute}); },
    };
}

}

// The join to T_TAI_SYAIN gives a row per member, so the rows are grouped by TAI_ID and the other
// columns pass through MAX, which picks the value they repeat. COUNT(TS.SYAIN_ID) skips nulls: a
// squad without members gets SU 0, where COUNT(*) would give 1. The first WHERE term lets further
// terms start with AND. ORDER BY 2 means the second selected column, TAI_CD, so moving that column
// changes the order.
QString TF_tai::listQuery(const SqlConditions &conditions, const QString &kanaTerm, bool byKey)
{
    return u"SELECT T.TAI_ID, MAX(T.TAI_CD) AS TAI_CD, MAX(T.TAI_NAME) AS TAI_NAME,"
             " MAX(T.TAI_NAME_KANA) AS TAI_NAME_KANA, MAX(T.SYOZOKU_ID) AS SYOZOKU_ID, MAX(T.GENBA_ID) AS GENBA_ID,"
             " MAX(T.BIKOU) AS BIKOU, MAX(S.SYOZOKU_CD) AS SYOZOKU_CD, MAX(S.SYOZOKU_NAME) AS SYOZOKU_NAME,"
             " MAX(G.GENBA_CD) AS GENBA_CD, MAX(G.GENBA_NAME) AS GENBA_NAME, MAX(G.GENBA_NAME_KANA) AS GENBA_NAME_KANA,"
             " MAX(G.START_DATE) AS START_DATE, MAX(G.END_DATE) AS END_DATE, MAX(G.END_FLG) AS END_FLG,"
             " COUNT(TS.SYAIN_ID) AS SU"
             " FROM T_TAI T LEFT OUTER JOIN T_SYOZOKU S ON T.SYOZOKU_ID = S.SYOZOKU_ID"
             " LEFT OUTER JOIN T_GENBA G ON T.GENBA_ID = G.GENBA_ID"
             " LEFT OUTER JOIN T_TAI_SYAIN TS ON T.TAI_ID = TS.TAI_ID"
             " WHERE T.TAI_ID IS NOT NULL "_s
           + conditions.andTerms() + (kanaTerm.isEmpty() ? QString() : u"AND "_s + kanaTerm + u" "_s)
           + u"GROUP BY T.TAI_ID ORDER BY "_s + (byKey ? u"T.TAI_ID"_s : u"2"_s);
}

TF_tai::TF_tai(QWidget *parent) : SearchListWindow(squadList(), squadSearch(), new TF_tai_sql, parent)
{
    A_CD_FORMAT->setVisible(true);
    A_PRINT->setText(u"一覧表"_s);
    A_EXCEL->setText(u"Excel出力"_s);
    // Emptied first, or the entries already there would stay in front of the ones added here.
    M_LIST->clear();
    M_LIST->addActions({A_INSERT, A_LOAD, A_DELETE});
    M_LIST->addSeparator();
    M_LIST->addActions({A_SQL, A_EXCEL, A_PRINT, A_CSV_OUT, A_CD_FORMAT});
    M_LIST->addSeparator();
    M_LIST->addAction(A_CLOSE);
    // Nothing to add to before the first search.
    A_INSERT->setEnabled(false);

    TC_KANA = KanaTabBar::create(u"ふりがなで一覧を絞り込みます。"_s);
    TC_KANA->setObjectName(u"TC_KANA"_s);
    addAboveGrid(TC_KANA);
    // A tab searches with the conditions as they stand, confirmed or not.
    connect(TC_KANA, &QTabBar::currentChanged, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            A_EXECSQLExecute();
        } catch (...) {
            // Override cursors stack, so the one set above needs its own restore on this path too.
            // The list is then closed and the count refreshed before the exception goes on;
            // otherwise rows of the former tab could remain under the new one.
            QApplication::restoreOverrideCursor();
            list().close();
            Record_Count();
            RecordCountCheck();
            throw;
        }
        QApplication::restoreOverrideCursor();
    });
}

void TF_tai::Load()
{
    QStringList kana;
    QVariantMap kanaParams;
    // If the tab adds no term, the joined string is empty and listQuery() writes no AND for it.
    KanaTabBar::addCondition(kana, kanaParams, u"T.TAI_NAME_KANA"_s, TC_KANA);
    const SqlConditions c = Conditions()->Conditions();
    ds::ClientDataSet &l = list();
    l.setCommandText(listQuery(c, kana.join(u" AND "_s), MainLink::settings().SortByKey()));
    // Both sets of parameters must be in place before open() runs the statement.
    c.bindTo(l);
    for (auto it = kanaParams.cbegin(); it != kanaParams.cend(); ++it) l.setParam(it.key(), it.value());
    l.open();
}

bool TF_tai::DeleteRow(const QString &key) { return DM_db_m->TAI_DELETE(key); }

#include "moc_TF_tai.cpp"
