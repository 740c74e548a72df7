/*
 * Runs and shows a summary of training hours for the guards picked by the condition dialog. A run
 * writes the period and work category into labels, reads the guards into the list, then fills one
 * hours column after another behind a progress window and shows the totals below the grids. The
 * labels are read back for the printed condition line, so they describe the latest run. A flag
 * held for the length of the run keeps window activation from starting a second one. Saving a
 * guard from a row repeats the summary and returns to that guard.
 */
#include "TF_kyoiku_j_syukei.h"

#include "KyoikuSummary.h"
#include "TDM_db_kyoiku.h"
#include "TF_ap_kyoiku.h"
#include "TF_kyoiku_j_syukei_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "masters/TF_syain_sub.h"
#include "ui/CaptionPanel.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/ProgressRun.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Filled by the first window constructed and cleared by that same window's destructor; a further
// window leaves it alone.
QPointer<QWidget> F_kyoiku_j_syukei;

namespace {

// Takes the address of a dataset inside DM_db_kyoiku, so that module must exist before the window
// is constructed.
ListWindowDeclaration kyoikuJSyukeiList()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    // Titles go through fromUtf8 because they hold Japanese text in narrow literals; the field
    // names are plain ASCII, so fromLatin1 is enough.
    const auto hours = [centre](const char *field, const char *title) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = 50,
                          .titleAlignment = centre, .alignment = centre};
    };
    return {
        .formName = u"F_kyoiku_j_syukei"_s,
        .word = u"教育時間集計"_s,
        .clientSize = {1000, 600},
        .list = &DM_db_kyoiku->CDS_KYOIKU_J_SYUKEI,
        .keyField = u"SYAIN_ID"_s,
        .codeField = u"SYAIN_CD"_s,
        .nameField = u"SYAIN_NAME"_s,
        .columns = {{.fieldName = u"SYAIN_CD"_s, .title = u"コードNo"_s, .width = 80, .titleAlignment = centre, .alignment = centre},
                    {.fieldName = u"SYAIN_NAME"_s, .title = u"氏名"_s, .width = 110, .titleAlignment = centre}},
        .scrollingColumns = {{.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 100, .titleAlignment = centre, .alignment = centre},
                             {.fieldName = u"KOYO_KUBUN"_s, .title = u"雇用区分"_s, .width = 90, .titleAlignment = centre, .alignment = centre},
                             {.fieldName = u"NYUSYA"_s, .title = u"入社日"_s, .width = 90, .titleAlignment = centre, .alignment = centre},
                             {.fieldName = u"TAISYA"_s, .title = u"退職日"_s, .width = 90, .titleAlignment = centre, .alignment = centre},
                             hours("SHINNIN1", "新任;基本"), hours("SHINNIN2", "新任;業務別"),
                             hours("GENNIN1", "現任;基本"), hours("GENNIN2", "現任;業務別"),
                             hours("SUM_JIKAN", "合計")},
        .titleHeight = 32,
        .gridFontSize = 12,
        .firstRowAfterSearch = true,
    };
}

// Gives no select or order text, since Load() builds the whole command itself.
SearchListDeclaration kyoikuJSyukeiSearch()
{
    return {
        .sqlHint = u"集計する条件を指定します。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"教育時間集計表を印刷します。"_s,
        .print = [] { TF_ap_kyoiku::Run(TF_kyoiku_j_syukei::PrintName(), &TF_ap_kyoiku::A_KYOIKU_J_SYUKEI); },
    };
}

QLineEdit *syukeiTotalBox(const char *name)
{
    QLineEdit *e = DialogParts::shownBox(QString::fromLatin1(name), 70);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

}

TF_kyoiku_j_syukei::TF_kyoiku_j_syukei(QWidget *parent)
    : SearchListWindow(kyoikuJSyukeiList(), kyoikuJSyukeiSearch(), new TF_kyoiku_j_syukei_sql, parent)
{
    if (!F_kyoiku_j_syukei) F_kyoiku_j_syukei = this;
    // The rows are sums per guard, not stored records, so there is nothing to add or delete. The
    // two action objects remain in use: RecordCountCheck() still switches them off.
    dropCommand(A_INSERT);
    dropCommand(A_DELETE);
    A_LOAD->setText(u"隊員情報"_s);
    A_LOAD->setToolTip(u"選択している隊員の情報を表示します。"_s);
    A_LOAD->setStatusTip(A_LOAD->toolTip());
    if (QToolButton *b = toolButtonOf(A_LOAD)) b->setText(u"隊員 ［F2］"_s);

    // The period and the work category above the grids.
    auto *strip = new QWidget;
    auto *top = new QHBoxLayout(strip);
    top->setContentsMargins(4, 2, 4, 2);
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(u"L_KIKAN"_s);
    L_G_SYOZOKU = new QLabel;
    L_G_SYOZOKU->setObjectName(u"L_G_SYOZOKU"_s);
    top->addWidget(L_KIKAN);
    top->addStretch(1);
    top->addWidget(L_G_SYOZOKU);
    addAboveGrid(strip);

    // The totals of every column below the grids.
    auto *totals = new QWidget;
    totals->setObjectName(u"P_GOKEI"_s);
    auto *grid = new QGridLayout(totals);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(1);
    const auto caption = [](const QString &text, int width) {
        auto *c = new CaptionPanel(text);
        c->setAlignment(Qt::AlignCenter);
        c->setFixedSize(width, 20);
        return c;
    };
    E_SUM_SHINNIN1 = syukeiTotalBox("E_SUM_SHINNIN1");
    E_SUM_SHINNIN2 = syukeiTotalBox("E_SUM_SHINNIN2");
    E_SUM_GENNIN1 = syukeiTotalBox("E_SUM_GENNIN1");
    E_SUM_GENNIN2 = syukeiTotalBox("E_SUM_GENNIN2");
    E_SUM_SUM_JIKAN = syukeiTotalBox("E_SUM_SUM_JIKAN");
    grid->addWidget(caption(u"新任教育"_s, 141), 0, 0, 1, 2);
    grid->addWidget(caption(u"現任教育"_s, 141), 0, 2, 1, 2);
    // Spans both caption rows: 20 + 1 spacing + 20 gives the height 41. In the same way 141 is two
    // 70 wide boxes and the spacing between them.
    CaptionPanel *all = caption(u"合計"_s, 70);
    all->setFixedHeight(41);
    grid->addWidget(all, 0, 4, 2, 1);
    int column = 0;
    for (const QString &t : {u"基本"_s, u"業務別"_s, u"基本"_s, u"業務別"_s}) grid->addWidget(caption(t, 70), 1, column++);
    // The order of the boxes must match the captions above: new-hire basic and duty-specific,
    // incumbent basic and duty-specific, then the sum.
    column = 0;
    for (QLineEdit *e : {E_SUM_SHINNIN1, E_SUM_SHINNIN2, E_SUM_GENNIN1, E_SUM_GENNIN2, E_SUM_SUM_JIKAN})
        grid->addWidget(e, 2, column++);
    // The empty sixth column takes the spare width, so the boxes stay together at the left.
    grid->setColumnStretch(5, 1);
    // Inserting at the index of SB_SHITA puts the totals directly above it.
    if (auto *frame = qobject_cast<QVBoxLayout *>(SB_SHITA->parentWidget()->layout()))
        frame->insertWidget(frame->indexOf(SB_SHITA), totals);

    RecordCountCheck();
}

TF_kyoiku_j_syukei::~TF_kyoiku_j_syukei()
{
    if (F_kyoiku_j_syukei == this) F_kyoiku_j_syukei = nullptr;
}

TF_kyoiku_j_syukei_sql *TF_kyoiku_j_syukei::Sql() const
{
    // The cast holds because the constructor hands the base class a TF_kyoiku_j_syukei_sql as its
    // condition dialog.
    return static_cast<TF_kyoiku_j_syukei_sql *>(Conditions());
}

QString TF_kyoiku_j_syukei::PrintName() { return u"教育時間集計表"_s; }

QString TF_kyoiku_j_syukei::ConditionLine() const
{
    // Reads the labels, not the dialog, so conditions changed since the last run do not appear on
    // the report.
    return L_KIKAN->text() + u"　"_s + L_G_SYOZOKU->text();
}

void TF_kyoiku_j_syukei::Load()
{
    // Reads the guards without their hours. Of the period just the start date is bound here, as
    // midnight of that day; the end date comes into play in fillHours().
    const SqlConditions c = Sql()->GuardConditions();
    ds::ClientDataSet &l = list();
    l.setCommandText(kyoikusum::guardSelect(c, MainLink::settings().SortByKey()));
    l.setParam(u"S_DATE"_s, QDateTime(Sql()->StartDate(), QTime(0, 0)));
    c.bindTo(l);
    l.open();
}

void TF_kyoiku_j_syukei::A_ALLExecute()
{
    // Clears the flag in its destructor, so a run that ends with an exception does not leave the
    // window marked as running and block later refreshes.
    struct RunFlag {
        bool &flag;
        explicit RunFlag(bool &f) : flag(f) { flag = true; }
        ~RunFlag() { flag = false; }
    } running(m_running);

    TF_kyoiku_j_syukei_sql *c = Sql();
    L_KIKAN->setText(u"【"_s + c->E_S_DATE->text() + u"～"_s + c->E_E_DATE->text() + u"】"_s);
    L_G_SYOZOKU->setText(c->WorkCategoryLabel());
    ds::ClientDataSet &l = list();
    {
        // Closing and reloading happen while the controls are frozen. The block ends before
        // fillHours(), which disables and enables the controls itself.
        const ds::ControlsFrozen frozen(l);
        l.close();   // drops the title sort
        Load();
    }
    fillHours();
    l.first();
    Record_Count();
    RecordCountCheck();
}

// Reads the hours one bucket at a time as a map from a guard key to hours, and writes that map
// into the bucket's column of the open list. The list must already hold the guards from Load().
void TF_kyoiku_j_syukei::fillHours()
{
    ds::ClientDataSet &l = list();
    TF_kyoiku_j_syukei_sql *c = Sql();
    const QDate from = c->StartDate(), to = c->EndDate();
    const SqlConditions workCategory = c->RecordWorkCategory();

    ProgressRun progress(MainLink::window(), {}, kyoikusum::kBucketCount);
    QWidget *main = MainLink::window();
    // Both windows are locked because the progress window lets events through during the loop. It
    // is enabled after them, as disabling a parent also disables its children and the cancel must
    // stay usable.
    setEnabled(false);
    if (main) main->setEnabled(false);
    progress.window()->setEnabled(true);
    l.disableControls();
    QString error;
    for (int b = 0; b < kyoikusum::kBucketCount; ++b) {
        // An error is kept as text instead of leaving the method, so that the lines after the loop
        // still enable the windows and the controls. Columns written before it stay.
        try {
            const QHash<QString, double> hours = kyoikusum::bucketHours(DM_db_kyoiku->connection(), b, from, to,
                                                                        workCategory);
            kyoikusum::writeHours(l, kyoikusum::bucketColumn(b), hours);
        } catch (...) {
            error = caughtErrorText();
            break;
        }
        // Bucket b is finished here, so b + 1 steps are done. A false result ends the loop and
        // keeps the columns written so far.
        if (!progress.advance(b + 1)) break;
    }
    // The windows are enabled before the progress window closes, so that an enabled window is
    // there to take the activation.
    if (main) main->setEnabled(true);
    setEnabled(true);
    progress.close();
    l.first();
    l.enableControls();
    showTotals();
    // The activation that the closing progress window causes comes while
    // the run is still under way, so that it starts no second run.
    QCoreApplication::processEvents();
    // The message waits until the windows work again and the totals are shown, since it opens a
    // modal dialog.
    if (!error.isEmpty()) {
        NormalCursorWhileModal plain;
        Msg::Error(error, this);
    }
}

void TF_kyoiku_j_syukei::showTotals()
{
    ds::ClientDataSet &l = list();
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {E_SUM_SHINNIN1, "SUM_SHINNIN1"}, {E_SUM_SHINNIN2, "SUM_SHINNIN2"}, {E_SUM_GENNIN1, "SUM_GENNIN1"},
        {E_SUM_GENNIN2, "SUM_GENNIN2"}, {E_SUM_SUM_JIKAN, "SUM_SUM_JIKAN"}};
    for (const auto &[box, field] : boxes) {
        // A closed list or an absent field gives an empty box, so calling this after a failed run
        // also wipes the old totals.
        const ds::Field *f = l.isActive() ? l.findField(QString::fromLatin1(field)) : nullptr;
        box->setText(f ? f->displayText() : QString());
    }
}

void TF_kyoiku_j_syukei::RunSummary()
{
    try {
        A_ALLExecute();
    } catch (...) {
        // The list is closed first, so that the count, the commands and the totals refreshed next
        // show an empty result instead of a partly loaded one. Errors inside the hours loop do not
        // arrive here; fillHours() reports those and leaves the list open.
        list().close();
        Record_Count();
        RecordCountCheck();
        showTotals();
        NormalCursorWhileModal plain;
        showCaughtError(this);
    }
}

void TF_kyoiku_j_syukei::RecordCountCheck()
{
    // The base class sets the commands by the state of the list, so insert and delete must be
    // switched off after it.
    SearchListWindow::RecordCountCheck();
    A_INSERT->setEnabled(false);
    A_DELETE->setEnabled(false);
}

void TF_kyoiku_j_syukei::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // An inactive list means no summary is on show, so activation alone does not start the first
    // one.
    if (m_running || !list().isActive() || !MainLink::settings().RefreshAutomatically()) return;
    Later::run(this, kRefreshDelayMs, [this] {
        // Tested again because a run may have begun or the list may have been closed during the
        // 200 ms delay.
        if (m_running || !list().isActive()) return;
        Hourglass wait;
        RunSummary();
    });
}

bool TF_kyoiku_j_syukei::OpenEditor(const QString &key, const QString &code, QString *)
{
    if (!MainLink::mayOpen(u"A_M_SYAIN"_s)) {
        NormalCursorWhileModal plain;
        Msg::Warning(PickerDialog::noRightText(), this);
        return false;
    }
    bool saved = false;
    {
        // The inner block destroys the guard dialog before the summary runs, so its result is
        // copied to saved first.
        TF_syain_sub d(MainLink::window());
        d.SetSyainId(key);
        d.SetSyainCd(code);
        d.SetMode(EditDialog::Mode::Edit);
        {
            NormalCursorWhileModal plain;
            Msg::Exec(&d);
        }
        saved = d.CommitFlg();
    }
    if (!saved) return false;
    // The shared guard lookup is refreshed just when it is open; otherwise there are no loaded
    // rows to bring up to date.
    if (DM_db_lookup && DM_db_lookup->CDS_T_SYAIN.isActive()) DM_db_lookup->CDS_T_SYAIN.refresh();
    RunSummary();
    // The run ends on the first row, so the cursor is put back on the edited guard.
    if (list().isActive()) list().locate(u"SYAIN_ID"_s, key);
    // The summary is read anew here, not by the list's own refresh.
    return false;
}

#include "moc_TF_kyoiku_j_syukei.cpp"
