/*
 * Lets the user choose a period and up to eight kinds of data and deletes them in one run. The
 * constructor builds the fields and proposes a period; A_COMMITExecute then checks the connection,
 * the ticks and the dates, asks for confirmation and passes the period and a bit mask of areas to
 * PeriodDeletion::Run. The outcome it returns decides the message, and only a completed deletion
 * closes the dialog.
 */
#include "TF_data_del.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "maintenance/PeriodDeletion.h"
#include "maintenance/DeleteDialogButtons.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/FiscalPeriod.h"
#include "ui/Messages.h"
#include "ui/ProgressRun.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

QPointer<TF_data_del> F_data_del;

TF_data_del::TF_data_del(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_data_del"_s);
    setWindowTitle(u"データ削除"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto dateBox = [](const char *name, const QString &caption) {
        auto *box = new DateBox(caption);
        box->setObjectName(QString::fromLatin1(name));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedSize(110, DialogParts::RowHeight);
        box->setToolTip(u"日付を入力します。"_s);
        return box;
    };
    E_S_DATE = dateBox("E_S_DATE", u"開始日"_s);
    E_E_DATE = dateBox("E_E_DATE", u"終了日"_s);
    // These two actions are taken from the date boxes and not created here.
    A_S_DATE = E_S_DATE->button();
    A_E_DATE = E_E_DATE->button();

    A_COMMIT = new QAction(u"実行(&E)"_s, this);
    A_COMMIT->setObjectName(u"A_COMMIT"_s);
    A_LIST = new QAction(this);
    A_LIST->setObjectName(u"A_LIST"_s);
    A_LIST->setShortcut(QKeySequence(Qt::Key_F4));
    A_LIST->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action attached to a widget. A_LIST is on no button here, so
    // without this F4 would do nothing.
    addActions({A_COMMIT, A_LIST});
    connect(A_COMMIT, &QAction::triggered, this, &TF_data_del::A_COMMITExecute);
    connect(A_LIST, &QAction::triggered, this, [this] {
        // With the focus on any other field F4 does nothing.
        if (focusWidget() == E_S_DATE) E_S_DATE->OpenCalendar();
        else if (focusWidget() == E_E_DATE) E_E_DATE->OpenCalendar();
    });

    auto check = [](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    CB_KANSEI = check("CB_KANSEI", u"管制データ（勤務予定データ含む(&K)"_s);
    CB_SEIKYU = check("CB_SEIKYU", u"請求書データ（入金データ含む）(&S)"_s);
    CB_KYUYO = check("CB_KYUYO", u"給与データ（前払金データ含む）(&M)"_s);
    CB_KYOIKU = check("CB_KYOIKU", u"教育（計画・実施）データ(&N)"_s);
    CB_SHIDO = check("CB_SHIDO", u"指導（計画・実施）データ(&J)"_s);
    CB_KUJYO = check("CB_KUJYO", u"苦情処理簿データ(&P)"_s);
    CB_TAIO_RIREKI = check("CB_TAIO_RIREKI", u"対応履歴データ(&Q)"_s);
    CB_GENBA_RIREKI = check("CB_GENBA_RIREKI", u"従事業務履歴データ(&R)"_s);

    const DeleteDialogButtons buttons = makeDeleteDialogButtons(this, A_COMMIT);
    BitBtn2 = buttons.commit;
    BitBtn1 = buttons.cancel;

    auto *period = new QGroupBox(u"削除する期間"_s);
    auto *row = new QHBoxLayout(period);
    row->addWidget(E_S_DATE);
    row->addWidget(new QLabel(u"～"_s));
    row->addWidget(E_E_DATE);
    row->addStretch(1);

    auto *areas = new QGroupBox(u"削除するデータ"_s);
    auto *grid = new QGridLayout(areas);
    const QList<QCheckBox *> boxes{CB_KANSEI, CB_SEIKYU, CB_KYUYO, CB_KYOIKU,
                                   CB_SHIDO,  CB_KUJYO,  CB_TAIO_RIREKI, CB_GENBA_RIREKI};
    // Fills downwards, four to a column: CB_KUJYO has index 5 and goes to row 5 % 4 = 1, column 5
    // / 4 = 1.
    for (int i = 0; i < boxes.size(); ++i) grid->addWidget(boxes[i], i % 4, i / 4);

    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"指定期間のデータを削除します。"_s));
    for (const QString &text : {u"※１　データ削除を実行する前に必ずバックアップを取ってください。"_s,
                                u"　　　一度削除すると元には戻せません。"_s, u"※２　操作ログは記録されません。"_s}) {
        auto *warning = new QLabel(text);
        warning->setStyleSheet(u"color: red;"_s);
        v->addWidget(warning);
    }
    v->addWidget(period);
    v->addWidget(areas);
    v->addLayout(DialogParts::buttonRow({BitBtn2, BitBtn1}));
    v->setSizeConstraint(QLayout::SetFixedSize);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);

    // The previous fiscal year.
    E_S_DATE->setText(DateText::format(FiscalPeriod::start().addYears(-1)));
    E_E_DATE->setText(DateText::format(FiscalPeriod::end().addYears(-1)));
}

QString TF_data_del::ErrorText()
{
    return u"削除エラーが発生しました。データは削除できませんでした。"_s;
}

// The checks run from the state of the connection to the input, and the question comes last, so
// the user confirms only a request that can be run. Each early return leaves the dialog open with
// its input.
void TF_data_del::A_COMMITExecute()
{
    // Another operation of this workstation holds a transaction: nothing, and
    // before the connection check, which would re-open the connection under it.
    if (DM_db_m->SQLC_DB.inTransaction()) return;
    if (!DM_db_m->DB_CONNECT_CHK()) return;
    // Each box stands for one bit of the mask. A new area needs an entry here as well as its box
    // in the constructor; a box missing from this table could be ticked without effect.
    const std::pair<QCheckBox *, PeriodDeletion::Area> choices[] = {
        {CB_KANSEI, PeriodDeletion::Control},       {CB_SEIKYU, PeriodDeletion::Invoices},
        {CB_KYUYO, PeriodDeletion::Payroll},        {CB_KYOIKU, PeriodDeletion::Training},
        {CB_SHIDO, PeriodDeletion::Guidance},       {CB_KUJYO, PeriodDeletion::Complaints},
        {CB_TAIO_RIREKI, PeriodDeletion::Contacts}, {CB_GENBA_RIREKI, PeriodDeletion::WorkHistory},
    };
    unsigned areas = 0;
    for (const auto &[box, area] : choices)
        if (box->isChecked()) areas |= area;
    // A mask of 0 means that no box is ticked.
    if (!areas) {
        Msg::Warning(u"削除するデータを選択して下さい。"_s, this);
        return;
    }
    // The start date is tested first and only the first bad field is reported. The focus is set
    // before the message, so the cursor is in that field when the message closes.
    for (DateBox *box : {E_S_DATE, E_E_DATE}) {
        if (!box->date().isValid()) {
            box->setFocus();
            Msg::Warning(u"日付として認識できません。"_s, this);
            return;
        }
    }
    const QDate from = E_S_DATE->date(), to = E_E_DATE->date();
    // Equal dates pass, so a single day can be given.
    if (to < from) {
        E_S_DATE->setFocus();
        Msg::Warning(u"期間として正しくありません。"_s, this);
        return;
    }
    if (!Msg::Question(u"データを削除します。よろしいですか？"_s, this)) return;

    // Declared outside the block because the messages below need it after the wait cursor and the
    // progress window are gone.
    PeriodDeletion::Result result;
    {
        Hourglass wait;
        // Events are handled while the question is open, so a transaction may have begun since the
        // first test.
        if (DM_db_m->SQLC_DB.inTransaction()) return;
        // The step count comes from the same mask that Run receives; a different mask would put
        // the progress out of step with the work.
        ProgressRun progress(this, u"削除中..."_s, PeriodDeletion::StepCount(areas));
        // The lambda hands the answer of step() back to Run, which is how the progress window can
        // influence a deletion under way.
        result = PeriodDeletion::Run(DM_db_m->SQLC_DB, from, to, areas, [&progress] { return progress.step(); });
        progress.close();
        // The lookup data is refreshed only after a successful run; a cancelled or failed one
        // leaves it as it was.
        if (result.ok() && DM_db_lookup) DM_db_lookup->Master_Refresh();
    }
    switch (result.outcome) {
    case PeriodDeletion::Outcome::Busy: return;
    case PeriodDeletion::Outcome::Done:
        Msg::Information(u"データの削除が完了しました。"_s, this);
        accept();
        return;
    case PeriodDeletion::Outcome::Cancelled:
        Msg::Information(u"データの削除を中止しました。データは削除されていません。"_s, this);
        return;
    case PeriodDeletion::Outcome::Failed:
        // The detailed text of the error comes first, then the general statement that nothing was
        // deleted. The dialog stays open for another try.
        Msg::Plain(result.error, this);
        Msg::Error(ErrorText(), this);
        return;
    }
}

#include "moc_TF_data_del.cpp"
