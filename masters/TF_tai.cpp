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

QPointer<QWidget> F_tai;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

GridColumn column(const char *field, const QString &title, int width, bool centred = false)
{
    return {.fieldName = L(field), .title = title, .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)};
}

ListWindowDeclaration squadList()
{
    const QString word = DM_db_m ? DM_db_m->siteWord() : S("業務");
    return {
        .formName = L("F_tai"),
        .word = S("警備隊"),
        .list = &DM_db_m->CDS_Q_TAI,
        .keyField = L("TAI_ID"),
        .codeField = L("TAI_CD"),
        .nameField = L("TAI_NAME"),
        .columns = {column("TAI_CD", S("コードNo"), 80, true), column("TAI_NAME", S("警備隊名"), 180),
                    column("GENBA_NAME", word, 180), column("SYOZOKU_NAME", S("所属"), 100, true),
                    column("SU", S("隊員数"), 60), column("START_DATE", S("開始"), 90, true),
                    column("END_DATE", S("終了"), 90, true), column("END_FLG", S("契約区分"), 80, true),
                    column("BIKOU", S("備考"), 200)},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_tai_sub(parent); },
        .titleSort = {{L("TAI_NAME"), L("TAI_NAME_KANA")}, {L("GENBA_NAME"), L("GENBA_NAME_KANA")}},
        .fitField = L("BIKOU"),
        .codeTable = L("T_TAI"),
        // A site whose contract has ended.
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &colors) {
            if (field == L("END_FLG") && list.valueAt(row, list.fieldByName(L("END_FLG"))).toString() == S("契約終了"))
                colors.text = Qt::red;
        },
    };
}

SearchListDeclaration squadSearch()
{
    return {
        .sqlHint = S("表示する警備隊を絞り込みます。"),
        .printCaption = S("一覧 ［F10］"),
        .printHint = S("警備隊一覧表を印刷します。"),
        .print = [] { TF_ap_m::Run(S("警備隊一覧表"), &TF_ap_m::A_TAIExecute); },
    };
}

}

QString TF_tai::listQuery(const SqlConditions &conditions, const QString &kanaTerm, bool byKey)
{
    return L("SELECT T.TAI_ID, MAX(T.TAI_CD) AS TAI_CD, MAX(T.TAI_NAME) AS TAI_NAME,"
             " MAX(T.TAI_NAME_KANA) AS TAI_NAME_KANA, MAX(T.SYOZOKU_ID) AS SYOZOKU_ID, MAX(T.GENBA_ID) AS GENBA_ID,"
             " MAX(T.BIKOU) AS BIKOU, MAX(S.SYOZOKU_CD) AS SYOZOKU_CD, MAX(S.SYOZOKU_NAME) AS SYOZOKU_NAME,"
             " MAX(G.GENBA_CD) AS GENBA_CD, MAX(G.GENBA_NAME) AS GENBA_NAME, MAX(G.GENBA_NAME_KANA) AS GENBA_NAME_KANA,"
             " MAX(G.START_DATE) AS START_DATE, MAX(G.END_DATE) AS END_DATE, MAX(G.END_FLG) AS END_FLG,"
             " COUNT(TS.SYAIN_ID) AS SU"
             " FROM T_TAI T LEFT OUTER JOIN T_SYOZOKU S ON T.SYOZOKU_ID = S.SYOZOKU_ID"
             " LEFT OUTER JOIN T_GENBA G ON T.GENBA_ID = G.GENBA_ID"
             " LEFT OUTER JOIN T_TAI_SYAIN TS ON T.TAI_ID = TS.TAI_ID"
             " WHERE T.TAI_ID IS NOT NULL ")
           + conditions.andTerms() + (kanaTerm.isEmpty() ? QString() : L("AND ") + kanaTerm + L(" "))
           + L("GROUP BY T.TAI_ID ORDER BY ") + (byKey ? L("T.TAI_ID") : L("2"));
}

TF_tai::TF_tai(QWidget *parent) : SearchListWindow(squadList(), squadSearch(), new TF_tai_sql, parent)
{
    A_CD_FORMAT->setVisible(true);
    A_PRINT->setText(S("一覧表"));
    A_EXCEL->setText(S("Excel出力"));
    M_LIST->clear();
    M_LIST->addActions({A_INSERT, A_LOAD, A_DELETE});
    M_LIST->addSeparator();
    M_LIST->addActions({A_SQL, A_EXCEL, A_PRINT, A_CSV_OUT, A_CD_FORMAT});
    M_LIST->addSeparator();
    M_LIST->addAction(A_CLOSE);
    // Nothing to add to before the first search.
    A_INSERT->setEnabled(false);

    TC_KANA = KanaTabBar::create(S("ふりがなで一覧を絞り込みます。"));
    TC_KANA->setObjectName(L("TC_KANA"));
    addAboveGrid(TC_KANA);
    // A tab searches with the conditions as they stand, confirmed or not.
    connect(TC_KANA, &QTabBar::currentChanged, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            A_EXECSQLExecute();
        } catch (...) {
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
    KanaTabBar::addCondition(kana, kanaParams, L("T.TAI_NAME_KANA"), TC_KANA);
    const SqlConditions c = Conditions()->Conditions();
    ds::ClientDataSet &l = list();
    l.setCommandText(listQuery(c, kana.join(L(" AND ")), MainLink::settings().SortByKey()));
    c.bindTo(l);
    for (auto it = kanaParams.cbegin(); it != kanaParams.cend(); ++it) l.setParam(it.key(), it.value());
    l.open();
}

bool TF_tai::DeleteRow(const QString &key) { return DM_db_m->TAI_DELETE(key); }
