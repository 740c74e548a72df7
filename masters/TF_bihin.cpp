/*
 * Shows the equipment list with quantities summed from the lending table T_TAIYOBO. The statement
 * is kept in two parts so that Load can put the condition of the kana tabs between them. A tab
 * change goes through A_ALLExecute, and the two print actions both pass through PrintReport.
 */
#include "TF_bihin.h"
#include "TF_bihin_sub.h"
#include "TF_kojo.h"

#include "core/TDM_db_delete.h"
#include "reports/TF_ap_m.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "ui/KanaTabBar.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>

#include <memory>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_bihin;

namespace {
}

// The join repeats an item once per lending, and the grouping by BIHIN_ID folds the rows together
// again. MAX merely picks the value that the repeated rows share. An item with SU 10 and two
// lendings of OUT_SU 3 and 2 shows SU 10 and OUT_SU 5. The outer join keeps items that were never
// lent; their sums are null.
QString TF_bihin::selectItems()
{
    return QStringLiteral(
        "SELECT B.BIHIN_ID, MAX(B.BIHIN_CD) AS BIHIN_CD, MAX(B.HINMEI_KANA) AS HINMEI_KANA, MAX(B.HINMEI) AS HINMEI,"
        " MAX(B.HINMOKU) AS HINMOKU, MAX(B.SYUBETSU) AS SYUBETSU, MAX(B.TANI) AS TANI,"
        " MAX(B.TODOKEDE_FLG) AS TODOKEDE_FLG, MAX(B.SU) AS SU, MAX(B.BIKOU) AS BIKOU,"
        " SUM(T.OUT_SU) AS OUT_SU, SUM(T.IN_SU) AS IN_SU"
        " FROM T_BIHIN B LEFT OUTER JOIN T_TAIYOBO T ON B.BIHIN_ID = T.BIHIN_ID ");
}

// Ends in an open ORDER BY, so the caller must append a sort key.
QString TF_bihin::groupItems() { return QStringLiteral("GROUP BY B.BIHIN_ID ORDER BY "); }

// KASHI_SU and ZAIKO_SU are shown as columns although the statement does not select them, so the
// list data set has to supply them. The sort key "2 " means the second selected column, BIHIN_CD.
TF_bihin::TF_bihin(QWidget *parent)
    : ListWindow({.formName = QStringLiteral("F_bihin"),
                  .word = u"被服・装備品"_s,
                  .list = &DM_db_m->CDS_Q_BIHIN,
                  .select = selectItems() + groupItems(),
                  .orderByKey = QStringLiteral("B.BIHIN_ID "),
                  .orderByCode = QStringLiteral("2 "),
                  .keyField = QStringLiteral("BIHIN_ID"),
                  .codeField = QStringLiteral("BIHIN_CD"),
                  .nameField = QStringLiteral("HINMEI"),
                  .columns = {{QStringLiteral("BIHIN_CD"), u"コードNo"_s, 80, true, Qt::AlignLeft, Qt::AlignCenter},
                              {QStringLiteral("HINMOKU"), u"分類"_s, 110},
                              {QStringLiteral("HINMEI"), u"品名"_s, 180},
                              {QStringLiteral("SYUBETSU"), u"種別・サイズ"_s, 100, true, Qt::AlignLeft, Qt::AlignCenter},
                              {QStringLiteral("TODOKEDE_FLG"), u"届出"_s, 40, true, Qt::AlignLeft, Qt::AlignCenter},
                              {QStringLiteral("SU"), u"総数"_s, 60},
                              {QStringLiteral("KASHI_SU"), u"貸与数"_s, 60},
                              {QStringLiteral("ZAIKO_SU"), u"在庫数"_s, 60},
                              {QStringLiteral("TANI"), u"単位"_s, 60, true, Qt::AlignLeft, Qt::AlignCenter},
                              {QStringLiteral("BIKOU"), u"備考"_s, 200}},
                  .editDialog = [](QWidget *p) -> EditDialog * { return new TF_bihin_sub(p); },
                  .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_BIHIN_DELETE(key); },
                  .titleSort = {{QStringLiteral("HINMEI"), QStringLiteral("HINMEI_KANA")}},
                  .lookup = &DM_db_lookup->CDS_T_BIHIN,
                  .codeTable = QStringLiteral("T_BIHIN"),
                  .drawCell = [](QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row, const QString &field) {
                      if (field != QLatin1String("TODOKEDE_FLG")) return false;
                      const ds::Field *f = list.findField(field);
                      if (!f || list.valueAt(row, *f).toString().isEmpty()) return false;
                      TF_kojo::drawCheckMark(p, rect);
                      return true;
                  }},
                 parent)
{
    TC_KANA = KanaTabBar::create();
    addAboveGrid(TC_KANA);
    // Connected after create() has returned, so the setting up of the tab bar does not reach
    // A_ALLExecute.
    connect(TC_KANA, &QTabBar::currentChanged, this, &ListWindow::A_ALLExecute);

    // The prints walk the list as it is shown.
    A_PRINT = addListAction(u"被服・装備品一覧表"_s, u"被服・装備品一覧表を印刷します。"_s, Qt::Key_F10);
    A_PRINT_GOSHIN = addListAction(u"護身用具一覧表"_s, u"護身用具一覧表を印刷します。"_s, Qt::Key_F11);
    connect(A_PRINT, &QAction::triggered, this, [this] { PrintReport(u"被服・装備品一覧表"_s, &TF_ap_m::A_BIHINExecute); });
    connect(A_PRINT_GOSHIN, &QAction::triggered, this,
            [this] { PrintReport(u"護身用具一覧表"_s, &TF_ap_m::A_GOSHIN_ICHIRANExecute); });
    QStyle *st = style();
    addToolButton(A_PRINT, u"一覧 [F10]"_s, st->standardIcon(QStyle::SP_FileDialogListView), closeSeparator());
    addToolButton(A_PRINT_GOSHIN, u"護身 [F11]"_s, st->standardIcon(QStyle::SP_FileDialogContentsView),
                  closeSeparator());
    // Menu: … テキストファイル出力, Excel出力, the two prints, コードNoの桁数変更, 閉じる.
    M_LIST->insertActions(A_CD_FORMAT, {A_PRINT, A_PRINT_GOSHIN});
    // Inserted before the same action as the prints but after them, so the separator falls between
    // the prints and A_CD_FORMAT.
    M_LIST->insertSeparator(A_CD_FORMAT);
}

void TF_bihin::Load()
{
    QStringList where;
    QVariantMap params;
    // Adds the condition of the chosen tab and its parameters together. If it adds none, the WHERE
    // is left out below and the whole table is listed.
    KanaTabBar::addCondition(where, params, QStringLiteral("B.HINMEI_KANA"), TC_KANA);
    const bool byKey = MainLink::settings().SortByKey();
    ds::ClientDataSet &l = list();
    // The order of the parts is fixed by SQL: select, WHERE, GROUP BY, ORDER BY. With a condition
    // and sorting by code, the text ends in "WHERE … GROUP BY B.BIHIN_ID ORDER BY 2 ". The spaces
    // at the ends of the parts keep them from running together.
    l.setCommandText(selectItems() + (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND ")) + QLatin1Char(' '))
                     + groupItems() + (byKey ? QStringLiteral("B.BIHIN_ID ") : QStringLiteral("2 ")));
    // The parameters belong to the new statement, so they are set after its text and before open()
    // runs it.
    for (auto it = params.begin(); it != params.end(); ++it) l.setParam(it.key(), it.value());
    l.open();
}

void TF_bihin::PrintReport(const QString &title, void (TF_ap_m::*action)())
{
    // The lambda holds title and action by reference, so PrintList must run it before it returns
    // and may not keep it for later.
    PrintList([&] { TF_ap_m::Run({.printName = title, .action = action}); });
}

bool TF_bihin::DeleteRow(const QString &key)
{
    // Uses the same BIHIN_DELETE as the picker in TF_bihin_list, so an item is deleted alike from
    // both places.
    return DM_db_m->BIHIN_DELETE(key);
}

#include "moc_TF_bihin.cpp"
