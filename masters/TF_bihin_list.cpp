/*
 * Lets the user pick an equipment item, with quantities summed from its lendings and a category
 * box as an additional filter. PickerDialog runs the search: it takes the base query from
 * itemsWithLendings and calls addConditions for the category. A change of the box goes to
 * E_IDChange, so the list follows the chosen category.
 */
#include "TF_bihin_list.h"
#include "TF_bihin_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "ui/CaptionPanel.h"

#include <QComboBox>
#include <QHBoxLayout>

QPointer<TF_bihin_list> F_bihin_list;

// The grouping sits in an inner query named L, so that conditions can be added after it as plain
// column tests, without touching the GROUP BY. The closing test on BIHIN_ID holds for every item
// and only provides a WHERE to which further conditions can be joined. BIHIN_ID determines the
// other grouped columns, so there is still one row per item, with null sums when nothing was lent.
QString TF_bihin_list::itemsWithLendings()
{
    return QStringLiteral("SELECT * FROM (SELECT B.BIHIN_ID, B.BIHIN_CD, B.HINMEI_KANA, B.HINMEI, B.HINMOKU,"
                          " B.SYUBETSU, B.TANI, B.SU, B.TODOKEDE_FLG, B.BIKOU,"
                          " SUM(T.OUT_SU) AS OUT_SU, SUM(T.IN_SU) AS IN_SU"
                          " FROM T_BIHIN B LEFT OUTER JOIN T_TAIYOBO T ON B.BIHIN_ID = T.BIHIN_ID"
                          " GROUP BY B.BIHIN_ID, B.BIHIN_CD, B.HINMEI_KANA, B.HINMEI, B.HINMOKU, B.SYUBETSU, B.TANI,"
                          " B.SU, B.TODOKEDE_FLG, B.BIKOU) L WHERE L.BIHIN_ID IS NOT NULL");
}

// The prefix "L." must match the name of the inner query in itemsWithLendings. KASHI_SU and
// ZAIKO_SU are not selected there, so the list data set has to supply them.
TF_bihin_list::TF_bihin_list(QWidget *parent)
    : PickerDialog({.formName = QStringLiteral("F_bihin_list"),
                    .caption = QStringLiteral("被服・装備品リスト"),
                    .clientSize = QSize(647, 430),
                    .minimumSize = QSize(631, 100),
                    .list = &DM_db_list->CDS_BIHIN_LIST,
                    .table = QStringLiteral("T_BIHIN"),
                    .keyField = QStringLiteral("BIHIN_ID"),
                    .codeField = QStringLiteral("BIHIN_CD"),
                    .nameField = QStringLiteral("HINMEI"),
                    .searchColumns = {{QStringLiteral("コードNo"), QStringLiteral("BIHIN_CD")},
                                      {QStringLiteral("品名"), QStringLiteral("HINMEI")},
                                      {QStringLiteral("ふりがな"), QStringLiteral("HINMEI_KANA")}},
                    .containsFields = {QStringLiteral("HINMEI")},
                    .rememberColumn = false,
                    .imeFollowsColumn = false,
                    .baseQuery = itemsWithLendings(),
                    .columnPrefix = QStringLiteral("L."),
                    .kanaField = QStringLiteral("HINMEI_KANA"),
                    .fitField = QStringLiteral("BIKOU"),
                    .columns = {{QStringLiteral("BIHIN_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
                                {QStringLiteral("HINMEI"), QStringLiteral("品名"), 150},
                                {QStringLiteral("SYUBETSU"), QStringLiteral("種別・サイズ"), 120, true, Qt::AlignLeft, Qt::AlignCenter},
                                {QStringLiteral("SU"), QStringLiteral("総数"), 50},
                                {QStringLiteral("KASHI_SU"), QStringLiteral("貸与数"), 50},
                                {QStringLiteral("ZAIKO_SU"), QStringLiteral("在庫数"), 50},
                                {QStringLiteral("BIKOU"), QStringLiteral("備考"), 100}},
                    .hintNoun = QStringLiteral("被服・装備品"),
                    .rightAction = QStringLiteral("A_M_BIHIN"),
                    .actions = PickerDeclaration::Actions::BothFromOne,
                    .newEditor = [](QWidget *p) -> EditDialog * { return new TF_bihin_sub(p); },
                    .oneRow = &DM_db_m->CDS_BIHIN,
                    .lookupCopy = &DM_db_lookup->CDS_T_BIHIN,
                    .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_BIHIN_DELETE(key); },
                    .deleteRow = [](const QString &key) { return DM_db_m->BIHIN_DELETE(key); }},
                   parent)
{
    // Created without a parent; addFilterRow places it in the dialog.
    auto *row = new QWidget;
    auto *rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    auto *caption = new CaptionPanel(QStringLiteral("品目"));
    caption->setFixedWidth(81);
    CB_HINMOKU = new QComboBox;
    CB_HINMOKU->setObjectName(QStringLiteral("CB_HINMOKU"));
    CB_HINMOKU->setMaxVisibleItems(20);
    CB_HINMOKU->setToolTip(QStringLiteral("品目を選択してリストを絞り込みます。"));
    rl->addWidget(caption);
    rl->addWidget(CB_HINMOKU, 1);
    addFilterRow(row);
    // Filled before the signal is connected, so building the dialog does not start a search
    // through the box.
    fillCategories();
    connect(CB_HINMOKU, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);
}

// "<すべて>" and every category that is not blank, in the database's order.
void TF_bihin_list::fillCategories()
{
    // Clearing and filling the box changes its current index. The blocker holds back those signals
    // until the function ends, so a refill after the connection is made does not start searches
    // either.
    const QSignalBlocker block(CB_HINMOKU);
    CB_HINMOKU->clear();
    CB_HINMOKU->addItem(allText());
    // The values are read from the table when the box is filled, so a category first used later
    // appears only after another fill.
    CB_HINMOKU->addItems(TF_bihin_sub::distinctValues(QStringLiteral("T_BIHIN"), QStringLiteral("HINMOKU")));
    // Entry 0 is the one for all items, and addConditions depends on it staying first.
    CB_HINMOKU->setCurrentIndex(0);
}

void TF_bihin_list::addConditions(QStringList &where, QVariantMap &params)
{
    // Index 0 stands for all items and -1 for no selection; both add no condition, so the list is
    // not narrowed. The test goes by position and not by the text shown.
    if (CB_HINMOKU->currentIndex() <= 0) return;
    where << QStringLiteral("L.HINMOKU = :HINMOKU");
    // The category is passed as a parameter and not written into the statement, so quotation marks
    // in its name cannot break the SQL. The key must equal the name after the colon in the
    // condition.
    params.insert(QStringLiteral("HINMOKU"), CB_HINMOKU->currentText());
}

#include "moc_TF_bihin_list.cpp"
