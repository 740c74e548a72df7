/*
 * Lists expected payments per client in a grid declared here, with a strip of totals beneath it.
 * A_ALLExecute reads the condition dialog, locks the windows and has expected::compute fill the
 * shared dataset, while a callback keeps the progress window alive and can stop the run. The
 * dataset's signals refresh the totals, and the titles are then set to the chosen month. Rows are
 * not edited: opening one leads to the sales ledger. Once a print has been started, the automatic
 * refresh on activation stays off for this window.
 */
#include "TF_nyukin_yotei.h"

#include "ExpectedPayments.h"
#include "TDM_db_seikyu.h"
#include "TF_ap_seikyu.h"
#include "TF_nyukin_yotei_sql.h"
#include "TF_uriagetyo.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "ui/CaptionPanel.h"
#include "ui/FieldBehaviour.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/NumberFit.h"
#include "ui/ProgressRun.h"
#include "ui/TF_progress.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_nyukin_yotei;

namespace {

// The amount columns in design order with their design titles and totals labels.
const struct Amount {
    // The field name ties the parts together: SEIKYU_1 is a grid column, the key in Totals and
    // TotalLabels, the box E_SUM_SEIKYU_1 and the dataset's sum field SUM_SEIKYU_1. The order
    // counts too, since printCommand passes on the first nine grid titles, which are these nine
    // rows.
    const char *field, *title, *label;
    int width;
} kAmounts[] = {{"SEIKYU_2", "前々月;請求", "前々月請求", 75}, {"SEIKYU_1", "前月;請求", "前月請求", 75},
                {"SEIKYU", "今月;請求", "今月請求", 75},       {"YOTEI", "今月;入金予定", "今月入金予定", 75},
                {"NYUKIN", "今月;入金", "今月入金", 75},       {"NEBIKI", "値引他", "値引他", 70},
                {"ZAN", "今月;残高", "今月残高", 75},          {"YOTEI1", "翌月;入金予定", "翌月入金予定", 80},
                {"YOTEI2", "翌々月;入金予定", "翌々入金予定", 80}};

ListWindowDeclaration yoteiList()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    QList<GridColumn> amounts;
    for (const Amount &a : kAmounts)
        amounts << GridColumn{.fieldName = QString::fromLatin1(a.field), .title = QString::fromUtf8(a.title), .width = a.width,
                              .alignment = Qt::AlignRight | Qt::AlignVCenter};
    // Appended after the amounts, so that those keep the first nine places.
    amounts << GridColumn{.fieldName = u"SHIMEBI"_s, .title = u"締め日"_s, .width = 50, .alignment = centre}
            << GridColumn{.fieldName = u"NYUKINBI_CAL"_s, .title = u"入金日"_s, .width = 80, .alignment = centre}
            << GridColumn{.fieldName = u"NYUKIN_HOU"_s, .title = u"入金方法"_s, .width = 60, .alignment = centre}
            << GridColumn{.fieldName = u"TANTO"_s, .title = u"担当者"_s, .width = 90, .alignment = centre};
    return {
        .formName = u"F_nyukin_yotei"_s,
        .word = u"入金予定"_s,
        .statusHint = u"行ダブルクリックで売上帳の表示"_s,
        .clientSize = {1100, 620},
        .list = &DM_db_seikyu->CDS_NYUKIN_YOTEI,
        .keyField = u"CUST_ID"_s,
        .codeField = u"CUST_CD"_s,
        .nameField = u"CUST_NAME"_s,
        .columns = {{.fieldName = u"CUST_CD"_s, .title = u"コードNo"_s, .width = 89, .alignment = centre},
                    {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 180},
                    {.fieldName = u"C_SYOZOKU_NAME"_s, .title = u"契約先区分"_s, .width = 80, .alignment = centre}},
        .scrollingColumns = amounts,
        .titleHeight = 32,
        .gridFontSize = 12,
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &c) {
            // Reads the value of the row being painted, which need not be the current one. Only
            // negative Float values turn red; null is ruled out before the comparison.
            const ds::Field &f = list.fieldByName(field);
            const QVariant v = list.valueAt(row, f);
            if (f.type() == ds::FieldType::Float && !v.isNull() && v.toDouble() < 0) c.text = QColor(0xFF, 0x00, 0x00);
        },
    };
}

SearchListDeclaration yoteiSearch()
{
    return {
        .sqlHint = u"入金予定を抽出する条件を指定します。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
    };
}

}

TF_nyukin_yotei::TF_nyukin_yotei(QWidget *parent)
    : SearchListWindow(yoteiList(), yoteiSearch(), new TF_nyukin_yotei_sql, parent)
{
    // The first window keeps the entry; the destructor clears it only if it is its own.
    if (!F_nyukin_yotei) F_nyukin_yotei = this;
    for (QAction *a : {A_INSERT, A_DELETE, A_CD_FORMAT}) dropCommand(a);
    A_LOAD->setText(u"売上帳"_s);
    A_LOAD->setToolTip(u"選択している契約先の売上帳を表示します。"_s);
    if (QToolButton *b = toolButtonOf(A_LOAD)) b->setText(u"売上帳 ［F2］"_s);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2})
        if (g) g->setToolTip(u"ダブルクリックで売上帳を表示します。"_s);

    auto *totals = new QWidget;
    auto *grid = new QGridLayout(totals);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(2);
    grid->setColumnStretch(0, 1);
    // Column 0 stays empty and takes all the stretch, which pushes the boxes to the right.
    int col = 1;
    for (const Amount &a : kAmounts) {
        auto *label = new QLabel(QString::fromUtf8(a.label));
        label->setObjectName(u"L_"_s + QString::fromLatin1(a.field));
        label->setAlignment(Qt::AlignCenter);
        auto *box = new QLineEdit;
        box->setObjectName(u"E_SUM_"_s + QString::fromLatin1(a.field));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFixedSize(96, 22);
        NumberFit::keepWhole(box);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, MainLink::readOnlyColour());
        box->setPalette(p);
        grid->addWidget(label, 0, col);
        grid->addWidget(box, 1, col);
        ++col;
        Totals.insert(QString::fromLatin1(a.field), box);
        TotalLabels.insert(QString::fromLatin1(a.field), label);
    }
    // Goes in before the last item of the base's layout: with 4 items it is inserted at index 3.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(v->count() - 1, totals);
    ds::ClientDataSet &l = list();
    auto showSums = [this] {
        const ds::ClientDataSet &d = list();
        for (auto it = Totals.begin(); it != Totals.end(); ++it)
            it.value()->setText(d.isActive() ? d.fieldByName(u"SUM_"_s + it.key()).displayText() : QString());
    };
    connect(&l, &ds::ClientDataSet::reset, this, showSums);
    connect(&l, &ds::ClientDataSet::rowChanged, this, showSums);
    RecordCountCheck();
}

TF_nyukin_yotei::~TF_nyukin_yotei()
{
    // The list closes after the totals are gone.
    disconnect(&list(), nullptr, this, nullptr);
    if (F_nyukin_yotei == this) F_nyukin_yotei = nullptr;
}

// The cast holds because the constructor gives the base exactly this dialog type.
TF_nyukin_yotei_sql *TF_nyukin_yotei::Sql() const { return static_cast<TF_nyukin_yotei_sql *>(Conditions()); }

void TF_nyukin_yotei::RecordCountCheck()
{
    A_LOAD->setEnabled(list().isActive() && !list().isEmpty());
}

// Opens the ledger of the current row in place of an editor. Nothing is saved, so it returns false
// and leaves savedKey alone.
bool TF_nyukin_yotei::OpenEditor(const QString &, const QString &, QString *)
{
    A_LOADExecute();
    return false;
}

void TF_nyukin_yotei::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // m_running is set before the delay and cleared after the recompute, so activations arriving
    // in between, even while compute lets messages through, do not queue a second run. Nothing in
    // this class resets m_printed.
    if (!list().isActive() || !MainLink::settings().RefreshAutomatically() || m_running || m_printed) return;
    m_running = true;
    Later::run(this, kRefreshDelayMs, [this] {
        attempt([this] { A_ALLExecute(); }, this);
        m_running = false;
    });
}

void TF_nyukin_yotei::A_ALLExecute()
{
    TF_nyukin_yotei_sql *c = Sql();
    expected::Conditions k{.y = c->E_Y->value(), .m = c->E_M->value(), .closingDay = c->CB_SHIMEBI->currentText(),
                           .hideEmpty = c->CB_ZAN->isChecked(), .byKey = MainLink::settings().SortByKey()};
    // used and typed are kept apart so that a ticked row with an empty code differs from an
    // unticked one. The key stays empty if the lookup module is not there.
    if (c->isUsed(TF_nyukin_yotei_sql::CategoryRow)) {
        const QString code = c->row(TF_nyukin_yotei_sql::CategoryRow).edit->text();
        k.category.used = true;
        k.category.typed = !code.isEmpty();
        k.category.isNot = c->row(TF_nyukin_yotei_sql::CategoryRow).op->currentText() == ConditionOp::IsNot;
        if (k.category.typed && DM_db_lookup)
            k.category.key = DM_db_lookup->CDS_T_C_SYOZOKU.lookup(u"SYOZOKU_CD"_s, code, u"SYOZOKU_ID"_s).toString();
    }
    ds::ClientDataSet &l = list();
    QWidget *main = MainLink::window();
    setEnabled(false);
    if (main) main->setEnabled(false);
    ProgressRun progress(main, u"一覧表作成中"_s, 12);
    // The cancel flag is polled during the run, so this window has to stay usable while the others
    // are disabled.
    progress.window()->setEnabled(true);
    QCoreApplication::processEvents();
    // No painting while the rows are rebuilt (the progress lets messages through).
    setUpdatesEnabled(false);
    l.disableControls();
    // Restores everything on each way out: finished, cancelled or by exception. The main window is
    // enabled before the progress closes, since a disabled window cannot take the focus back. The
    // list goes to its first row while its controls are still off, so the grid does not follow the
    // move.
    struct Finally {
        TF_nyukin_yotei &w;
        QWidget *main;
        ~Finally()
        {
            w.setUpdatesEnabled(true);
            if (main) main->setEnabled(true);
            w.setEnabled(true);
            if (F_progress) F_progress->close();
            w.list().first();
            w.list().enableControls();
            DM_db_seikyu->SQLQ_TMP.close();
        }
    } finally{*this, main};
    int walked = 0;
    // Returning false stops the run, on cancel or when the progress window is gone. The bar moves
    // one step per ten calls and stays at its end: 35 calls give 3, 120 or more give 12.
    const bool done = expected::compute(*DM_db_seikyu, k, [&walked] {
        QCoreApplication::processEvents();
        if (!F_progress || F_progress->CancelFlg()) return false;
        F_progress->SetCount(++walked);
        F_progress->PB_NOW->setValue(qMin(12, walked / 10));
        return true;
    });
    // A cancelled run keeps the previous titles, captions and record count.
    if (!done) return;
    const expected::Titles t = expected::titles(k.y, k.m, k.closingDay);
    QList<GridColumn> cols = RxDBGrid2->Columns();
    for (GridColumn &col : cols)
        for (const auto &[field, title] : t.columns)
            if (col.fieldName == field) col.title = title;
    RxDBGrid2->SetColumns(cols);
    // mid(2) drops the "L_" of the label's object name: L_SEIKYU_2 becomes the key SEIKYU_2. A
    // name without a label is skipped.
    for (const auto &[name, text] : t.labels)
        if (QLabel *label = TotalLabels.value(name.mid(2))) label->setText(text);
    Record_Count();
    RecordCountCheck();
}

void TF_nyukin_yotei::A_LOADExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    const QString code = l.fieldByName(u"CUST_CD"_s).asString();
    TF_nyukin_yotei_sql *c = Sql();
    // The period follows what the condition dialog holds now, even if the list was computed with
    // other values. Code and range are read before the trigger, which brings another window
    // forward.
    const auto range = expected::ledgerRange(*DM_db_seikyu, c->E_Y->value(), c->E_M->value(), c->CB_SHIMEBI->currentText());
    // The main window's opener creates the ledger or brings it forward.
    if (QAction *a = MainLink::action(u"A_URIAGETYO"_s)) a->trigger();
    if (auto *ledger = qobject_cast<TF_uriagetyo *>(F_uriagetyo.data())) ledger->OpenFor(code, range.first, range.second);
}

void TF_nyukin_yotei::printCommand()
{
    if (!A_PRINT->isEnabled() || !list().isActive()) return;
    m_printed = true;
    QStringList titles;
    for (const GridColumn &c : RxDBGrid2->Columns()) titles << c.title;
    // The outer lambda owns a copy of the titles, while prepare only refers to that copy and so
    // must run before the outer call returns.
    PrintList([this, titles] {
        TF_ap_seikyu::Run({.printName = u"入金予定一覧表"_s,
                           .action = &TF_ap_seikyu::A_NYUKIN_YOTEIExecute,
                           .dataset = &DM_db_seikyu->CDS_NYUKIN_YOTEI,
                           .keyFields = {u"CUST_ID"_s},
                           .prepare = [&titles](TF_ap_seikyu &w) { w.PageTitles = titles.mid(0, 9); }});
    });
}

#include "moc_TF_nyukin_yotei.cpp"
