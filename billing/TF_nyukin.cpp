/*
 * Lists payment lines from one query narrowed by the condition dialog, and opens, deletes and
 * prints them. A line belongs to a slip identified by N_GROUP_ID, and editing and deleting work on
 * the whole slip, not on the selected line. Load lets the base class read the rows and then writes
 * the period label from the dialog. The total box follows the dataset's signals, so reloads and
 * deletions need no call of their own to update it.
 */
#include "TF_nyukin.h"

#include "TDM_db_seikyu.h"
#include "TF_ap_seikyu.h"
#include "TF_nyukin_sql.h"
#include "TF_nyukin_sub.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DisplayFormat.h"
#include "ui/CaptionPanel.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"
#include "ui/NumberFit.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_nyukin;

namespace {

// Key and code are both the slip number, which several rows can share; this is the value
// OpenEditor receives. DM_db_seikyu must exist before the window, as the address of its dataset is
// taken here.
ListWindowDeclaration nyukinList()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        .formName = u"F_nyukin"_s,
        .word = u"入金"_s,
        .clientSize = {1000, 600},
        .list = &DM_db_seikyu->CDS_Q_NYUKIN,
        .keyField = u"N_GROUP_ID"_s,
        .codeField = u"N_GROUP_ID"_s,
        .nameField = u"CUST_NAME"_s,
        .columns = {{.fieldName = u"N_GROUP_ID"_s, .title = u"No"_s, .width = 60, .alignment = centre},
                    {.fieldName = u"NYUKIN_DATE"_s, .title = u"入金日"_s, .width = 80, .alignment = centre},
                    {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 180}},
        .scrollingColumns = {{.fieldName = u"BASYO_NAME"_s, .title = u"請求先"_s, .width = 180},
                             {.fieldName = u"C_SYOZOKU_NAME"_s, .title = u"契約先区分"_s, .width = 120, .alignment = centre},
                             {.fieldName = u"NYUKIN_KUBUN"_s, .title = u"入金区分"_s, .width = 100, .alignment = centre},
                             {.fieldName = u"NYUKIN_TOTAL"_s, .title = u"入金額"_s, .width = 80, .alignment = Qt::AlignRight | Qt::AlignVCenter},
                             {.fieldName = u"BIKOU2"_s, .title = u"備考"_s, .width = 150}},
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &c) {
            // Negative amounts are shown in red: -1000 is, 0 and null are not. The type test
            // leaves text columns out.
            const ds::Field &f = list.fieldByName(field);
            const QVariant v = list.valueAt(row, f);
            if (f.type() == ds::FieldType::Float && !v.isNull() && v.toDouble() < 0) c.text = QColor(0xFF, 0x00, 0x00);
        },
    };
}

SearchListDeclaration nyukinSearch()
{
    return {
        .select = TF_nyukin::baseQuery(),
        .orderBy = u"ORDER BY N.NYUKIN_DATE, N.N_GROUP_ID, N.NYUKIN_ID"_s,
        .sqlHint = u"表示する入金伝票を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] {
            // The position is remembered by NYUKIN_ID, not by the window's key: a slip number
            // could lead back to another line of the same slip.
            TF_ap_seikyu::Run({.printName = u"入金一覧表"_s,
                               .action = &TF_ap_seikyu::A_NYUKINExecute,
                               .dataset = &DM_db_seikyu->CDS_Q_NYUKIN,
                               .keyFields = {u"NYUKIN_ID"_s}});
        },
    };
}

// "2011/01/01(土)"
QString dayText(const QDate &d) { return ds::formatDateTime(QStringLiteral("yyyy/mm/dd(ddd)"), QDateTime(d, QTime(0, 0))); }

}

// The outer joins keep payments whose client, category or destination is not found; inner joins
// would drop them from the list and its total. The statement already has its WHERE clause and ends
// in a blank, so further text can follow directly.
QString TF_nyukin::baseQuery()
{
    return u"SELECT N.*, C.CUST_CD, C.CUST_NAME, CS.SYOZOKU_CD AS C_SYOZOKU_CD, CS.SYOZOKU_NAME AS C_SYOZOKU_NAME,"
             " B.BASYO_CD, B.BASYO_NAME FROM T_NYUKIN N LEFT OUTER JOIN T_CUSTMOR C ON C.CUST_ID = N.CUST_ID"
             " LEFT OUTER JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = N.C_SYOZOKU_ID"
             " LEFT OUTER JOIN T_BASYO B ON B.BASYO_ID = N.BASYO_ID WHERE N.NYUKIN_ID IS NOT NULL "_s;
}

// The number passes through toLongLong, which drops leading zeros: "00123" is shown as 123. Text
// that is not a number would appear as 0.
QString TF_nyukin::deleteQuestionText(const QString &slip)
{
    return u"No. "_s + QString::number(slip.toLongLong()) + u"　の入金伝票をすべて削除してよろしいですか？\r\n\r\n"_s
           + u"※この行のみを削除する場合は入金伝票を呼び出して、\r\n　行削除を行ってください。"_s;
}

QString TF_nyukin::deleteErrorText() { return u"入金伝票削除に失敗しました。"_s; }

TF_nyukin::TF_nyukin(QWidget *parent) : SearchListWindow(nyukinList(), nyukinSearch(), new TF_nyukin_sql, parent)
{
    // Only the first window registers itself; the destructor clears the pointer only if it still
    // names that window.
    if (!F_nyukin) F_nyukin = this;
    dropCommand(A_CD_FORMAT);
    // Sets the tooltip and the status bar text together, so that the two agree.
    const auto hint = [](QAction *a, const QString &text) {
        a->setToolTip(text);
        a->setStatusTip(text);
    };
    A_LOAD->setText(u"編集"_s);
    hint(A_INSERT, u"入金伝票を新規登録します。"_s);
    hint(A_LOAD, u"選択している入金伝票を編集します。"_s);
    hint(A_DELETE, u"選択している入金伝票を削除します。"_s);
    A_EXCEL->setText(u"Excel出力"_s);
    hint(A_EXCEL, u"表示している一覧をExcelに書き出します。"_s);
    A_CSV_OUT->setText(u"テキストファイル出力"_s);
    hint(A_CLOSE, u"この画面を閉じます。"_s);
    // Either grid pointer can be null, so each is tested.
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2})
        if (g) g->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);

    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(u"L_KIKAN"_s);
    QFont f = L_KIKAN->font();
    f.setBold(true);
    L_KIKAN->setFont(f);
    E_SUM_NYUKIN_TOTAL = new QLineEdit;
    E_SUM_NYUKIN_TOTAL->setObjectName(u"E_SUM_NYUKIN_TOTAL"_s);
    E_SUM_NYUKIN_TOTAL->setReadOnly(true);
    E_SUM_NYUKIN_TOTAL->setFocusPolicy(Qt::NoFocus);
    E_SUM_NYUKIN_TOTAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    E_SUM_NYUKIN_TOTAL->setFixedSize(120, 22);
    NumberFit::keepWhole(E_SUM_NYUKIN_TOTAL);
    QPalette p = E_SUM_NYUKIN_TOTAL->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    E_SUM_NYUKIN_TOTAL->setPalette(p);
    auto *strip = new QWidget;
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(4, 2, 4, 2);
    h->addStretch(1);
    h->addWidget(L_KIKAN);
    addAboveGrid(strip);
    auto *bottom = new QWidget;
    auto *b = new QHBoxLayout(bottom);
    b->setContentsMargins(4, 2, 4, 2);
    b->addStretch(1);
    auto *sum = new CaptionPanel(u"合計"_s);
    sum->setFixedSize(60, 22);
    b->addWidget(sum);
    b->addWidget(E_SUM_NYUKIN_TOTAL);
    // Puts the total strip just above the last item of the window's layout.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(v->count() - 1, bottom);
    ds::ClientDataSet &l = list();
    // The total is an aggregate field of the dataset, shown through displayText so that the
    // field's own format applies. A closed dataset gives an empty box.
    auto showSum = [this] {
        const ds::ClientDataSet &d = list();
        E_SUM_NYUKIN_TOTAL->setText(d.isActive() ? d.fieldByName(u"SUM_NYUKIN_TOTAL"_s).displayText() : QString());
    };
    // With this as the context the connections end with the window, although the dataset in the
    // data module is not owned by it.
    connect(&l, &ds::ClientDataSet::reset, this, showSum);
    connect(&l, &ds::ClientDataSet::rowChanged, this, showSum);
    RecordCountCheck();
}

TF_nyukin::~TF_nyukin()
{
    if (F_nyukin == this) F_nyukin = nullptr;
}

// Valid because the constructor passes a TF_nyukin_sql to the base class.
TF_nyukin_sql *TF_nyukin::Sql() const { return static_cast<TF_nyukin_sql *>(Conditions()); }

void TF_nyukin::Load()
{
    SearchListWindow::Load();
    TF_nyukin_sql *c = Sql();
    const QDate from = DateText::parse(c->E_S_DATE->text()), to = DateText::parse(c->E_E_DATE->text());
    // The label appears only if the period row is in use and both dates can be read; otherwise it
    // is emptied, so no earlier period remains. January 2011 gives "2011/01/01(土) ～
    // 2011/01/31(月)".
    L_KIKAN->setText(c->isUsed(TF_nyukin_sql::Period) && from.isValid() && to.isValid()
                         ? dayText(from) + u" ～ "_s + dayText(to)
                         : QString());
}

bool TF_nyukin::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    // An empty key means a new slip and changes only the caption here; the same key then goes to
    // SetNGroupId before the dialog is run.
    TF_nyukin_sub d(key.isEmpty() ? u"新規"_s : u"修正"_s, window());
    DM_db_seikyu->SetNGroupId(key);
    Msg::Exec(&d);
    // Read back after the dialog has closed, so that a slip number set during editing reaches the
    // caller in place of the empty key.
    if (savedKey) *savedKey = DM_db_seikyu->NGroupId;
    // The list is read again whether or not the slip was saved.
    return true;
}

void TF_nyukin::A_DELETEExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    // Copied before anything is deleted, since the refresh below can move the current row to
    // another slip.
    const QString slip = l.fieldByName(u"N_GROUP_ID"_s).asString();
    if (!Msg::Question(deleteQuestionText(slip), this)) return;
    // Paints over the area of the closed question box at once; the deletion that follows blocks
    // the event loop.
    repaint();
    bool ok;
    {
        // The inner block ends the hourglass before an error box can appear. The list is refreshed
        // after a failure too, so that it shows what the database holds.
        Hourglass wait;
        ok = DM_db_seikyu->NYUKIN_DELETE(slip, u"入金一覧"_s);
        l.refresh();
    }
    if (!ok) {
        Msg::Error(deleteErrorText(), this);
        return;
    }
    Record_Count();
    RecordCountCheck();
}

#include "moc_TF_nyukin.cpp"
