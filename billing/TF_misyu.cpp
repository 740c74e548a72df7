/*
 * Fills CDS_MISYU group by group for a range of billing months, shows it with three totals and
 * prints it. A_ALLExecute takes the months and conditions from the dialog, writes the period
 * label, has receivables read the groups and then fill the rows under a progress window. The
 * totals follow the dataset's signals, not the build itself. m_building keeps an activation from
 * starting a second build, and m_printed ends the automatic rebuild once a print has been
 * requested. The label in L_KIKAN is also the period text of the report, so printing relies on an
 * earlier build.
 */
#include "TF_misyu.h"

#include "Receivables.h"
#include "TDM_db_seikyu.h"
#include "TF_ap_seikyu.h"
#include "TF_misyu_sql.h"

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

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_misyu;

namespace {

// Runs in the constructor's initialiser list and takes the address of a dataset in DM_db_seikyu,
// so the data module must exist before the window is created.
ListWindowDeclaration misyuList()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        .formName = u"F_misyu"_s,
        .word = u"請求入金一覧"_s,
        .statusHint = QStringLiteral(" "),
        .clientSize = {1000, 600},
        .list = &DM_db_seikyu->CDS_MISYU,
        .keyField = u"SEIKYU_ID"_s,
        .codeField = u"CUST_CD"_s,
        .nameField = u"CUST_NAME"_s,
        .columns = {{.fieldName = u"C_SYOZOKU_NAME"_s, .title = u"契約先区分"_s, .width = 120, .alignment = Qt::AlignCenter},
                    {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 200},
                    {.fieldName = u"BASYO_NAME"_s, .title = u"請求先"_s, .width = 200}},
        .scrollingColumns = {{.fieldName = u"S_SU"_s, .title = u"請求数"_s, .width = 60, .alignment = right},
                             {.fieldName = u"N_SU"_s, .title = u"入金数"_s, .width = 60, .alignment = right},
                             {.fieldName = u"S_GOKEI"_s, .title = u"請求金額"_s, .width = 100, .alignment = right},
                             {.fieldName = u"N_GOKEI"_s, .title = u"入金額"_s, .width = 100, .alignment = right},
                             {.fieldName = u"MISYU"_s, .title = u"差引残高"_s, .width = 100, .alignment = right}},
        .gridFontSize = 12,
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &c) {
            // Only Float fields can turn red, so text columns keep their colour. Null is tested
            // first; a value of -500 is red, while 0 is not.
            const ds::Field &f = list.fieldByName(field);
            const QVariant v = list.valueAt(row, f);
            if (f.type() == ds::FieldType::Float && !v.isNull() && v.toDouble() < 0) c.text = QColor(0xFF, 0x00, 0x00);
        },
    };
}

// No select and no print callback are given: the rows come from the A_ALLExecute override and F10
// is handled by the printCommand override.
SearchListDeclaration misyuSearch()
{
    return {
        .sqlHint = u"表示する請求入金一覧を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
    };
}

// The box is created without a parent; the layout it is added to gives it one, and with it an
// owner. NoFocus keeps it out of the tab order.
QLineEdit *totalBox(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedSize(110, 22);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    e->setPalette(p);
    NumberFit::keepWhole(e);
    return e;
}

}

QString TF_misyu::badYearText() { return u"集計期間が正しくありません。"_s; }

TF_misyu::TF_misyu(QWidget *parent) : SearchListWindow(misyuList(), misyuSearch(), new TF_misyu_sql, parent)
{
    // The first window takes the global pointer; a further one leaves it alone, and the destructor
    // clears it only for the window it names.
    if (!F_misyu) F_misyu = this;
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE, A_CD_FORMAT}) dropCommand(a);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2})
        if (g) g->setToolTip(QString());

    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(u"L_KIKAN"_s);
    QFont f = L_KIKAN->font();
    f.setBold(true);
    L_KIKAN->setFont(f);
    auto *strip = new QWidget;
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(L_KIKAN);
    h->addStretch(1);
    addAboveGrid(strip);

    E_SUM_S_GOKEI = totalBox("E_SUM_S_GOKEI");
    E_SUM_N_GOKEI = totalBox("E_SUM_N_GOKEI");
    E_SUM_MISYU = totalBox("E_SUM_MISYU");
    auto *bottom = new QWidget;
    auto *b = new QHBoxLayout(bottom);
    b->setContentsMargins(4, 2, 4, 2);
    b->addStretch(1);
    const struct {
        const char *caption;
        QLineEdit *box;
    } totals[] = {{"請求金額", E_SUM_S_GOKEI}, {"入金額", E_SUM_N_GOKEI}, {"差引残高", E_SUM_MISYU}};
    for (const auto &t : totals) {
        auto *caption = new CaptionPanel(QString::fromUtf8(t.caption));
        caption->setFixedSize(70, 22);
        b->addWidget(caption);
        b->addWidget(t.box);
    }
    // Inserting at count - 1 puts the totals directly above the layout's last item: with four
    // items they take index 3 and the former last item moves to index 4.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(v->count() - 1, bottom);
    ds::ClientDataSet &l = list();
    // Fields are looked up only while the dataset is open; a closed one empties the three boxes.
    auto showSums = [this] {
        const ds::ClientDataSet &d = list();
        const struct {
            QLineEdit *box;
            const char *field;
        } sums[] = {{E_SUM_S_GOKEI, "SUM_S_GOKEI"}, {E_SUM_N_GOKEI, "SUM_N_GOKEI"}, {E_SUM_MISYU, "SUM_MISYU"}};
        for (const auto &s : sums) s.box->setText(d.isActive() ? d.fieldByName(QString::fromLatin1(s.field)).displayText() : QString());
    };
    // The dataset belongs to the data module, not to this window. Passing this as the context ends
    // both connections when the window is destroyed.
    connect(&l, &ds::ClientDataSet::reset, this, showSums);
    connect(&l, &ds::ClientDataSet::rowChanged, this, showSums);
    RecordCountCheck();
}

TF_misyu::~TF_misyu()
{
    if (F_misyu == this) F_misyu = nullptr;
}

// The cast holds because the constructor hands a TF_misyu_sql to the base class as its condition
// dialog.
TF_misyu_sql *TF_misyu::Sql() const { return static_cast<TF_misyu_sql *>(Conditions()); }

void TF_misyu::RecordCountCheck()
{
    // Read-only: no row commands.
}

void TF_misyu::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    if (!list().isActive() || !MainLink::settings().RefreshAutomatically() || m_building || m_printed) return;
    // Raised before the pause, so that several activations within the 200 ms lead to one rebuild
    // only.
    m_building = true;
    Later::run(this, kRefreshDelayMs, [this] {
        // Lowered here because A_ALLExecute raises the flag itself. The list may have been closed
        // or printed during the pause, hence the second test.
        m_building = false;
        if (!list().isActive() || m_printed) return;
        attempt([this] { A_ALLExecute(); }, this);
    });
}

void TF_misyu::A_ALLExecute()
{
    TF_misyu_sql *c = Sql();
    // The label takes the box texts unchanged: 2024, 4, 2025 and 3 give 【2024年4月～2025年3月分】.
    L_KIKAN->setText(u"【"_s + c->E_S_Y->text() + u"年"_s + c->E_S_M->text() + u"月～"_s + c->E_E_Y->text()
                     + u"年"_s + c->E_E_M->text() + u"月分】"_s);
    const std::optional<receivables::MonthBounds> bounds =
        receivables::monthBounds(c->E_S_Y->text(), c->E_S_M->text(), c->E_E_Y->text(), c->E_E_M->text());
    if (!bounds) {
        // The list keeps its rows.
        Msg::Error(badYearText(), this);
        return;
    }
    // Resets m_building on each way out: the return without groups, a cancel, the normal end and
    // an exception. A flag left set would block later activation rebuilds.
    struct Running {
        bool &flag;
        explicit Running(bool &f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_building);

    TDM_db_seikyu &dm = *DM_db_seikyu;
    ds::ClientDataSet &l = list();
    // The groups are read first because their count sets the length of the progress bar; fill then
    // works through them.
    receivables::readGroups(dm, *bounds, c->Conditions(), MainLink::settings().SortByKey());
    const int groups = receivables::groupCount(dm);
    if (groups == 0) {
        // Without groups fill still runs, with a step that never cancels and without a progress
        // window.
        receivables::fill(dm, [] { return true; });
        dm.CDS_TMP.close();
        dm.CDS_TMP2.close();
        Record_Count();
        return;
    }
    ProgressRun progress(MainLink::window(), u"一覧表作成中"_s, groups);
    QWidget *main = MainLink::window();
    // The step below processes events, so both windows are disabled to keep the user from starting
    // another command in the middle of the build. The progress window is enabled after them, since
    // disabling a parent also disables its children and the cancel button must stay usable.
    setEnabled(false);
    if (main) main->setEnabled(false);
    progress.window()->setEnabled(true);
    // No painting while the rows are rebuilt (the progress lets messages through).
    setUpdatesEnabled(false);
    l.disableControls();
    bool done = false;
    try {
        // One call per step; returning false stops the build. A progress window that no longer
        // exists counts as a cancel. processEvents lets a click on cancel arrive, and that click
        // is noticed at the start of the next step.
        done = receivables::fill(dm, [] {
            if (!F_progress || F_progress->CancelFlg()) return false;
            QCoreApplication::processEvents();
            F_progress->SetCount(F_progress->Count() + 1);
            F_progress->PB_NOW->setValue(F_progress->Count());
            return true;
        });
    } catch (...) {
        // An error must release the controls, painting and both windows before it passes on, or
        // the application would stay disabled behind the error message.
        l.enableControls();
        setUpdatesEnabled(true);
        if (main) main->setEnabled(true);
        if (F_progress) F_progress->close();
        setEnabled(true);
        throw;
    }
    dm.CDS_TMP.close();
    dm.CDS_TMP2.close();
    // Also after a cancel: the rows built so far, in the default order.
    if (main) main->setEnabled(true);
    // The main window is enabled before the progress window closes, so that it can take the
    // activation back.
    if (F_progress) F_progress->close();
    A_PRINT->setEnabled(true);
    // An order already set on the dataset is kept; the default applies only when there is none.
    // Sorting and moving to the first row happen while the controls are still frozen, so the grids
    // show the finished state at once.
    if (l.indexFieldNames().isEmpty()) l.setIndexFieldNames(u"C_SYOZOKU_CD;CUST_CD;BASYO_CD"_s);
    l.first();
    l.enableControls();
    setUpdatesEnabled(true);
    // Skipped after a cancel, when the list holds only part of the groups.
    if (done) Record_Count();
    setEnabled(true);
}

void TF_misyu::printCommand()
{
    if (!A_PRINT->isEnabled() || !list().isActive()) return;
    // Set before the preview opens: closing it activates this window again, and FormActivate would
    // otherwise schedule a rebuild. Nothing in this class resets the flag, so automatic rebuilds
    // stay off for the life of the window.
    m_printed = true;
    PrintList([this] {
        TF_ap_seikyu::Run({.printName = u"請求入金一覧表"_s,
                           .action = &TF_ap_seikyu::A_SEIKYU_NYUKINExecute,
                           .dataset = &DM_db_seikyu->CDS_MISYU,
                           .keyFields = {u"SEIKYU_ID"_s},
                           .periodText = L_KIKAN->text()});
    });
}

#include "moc_TF_misyu.cpp"
