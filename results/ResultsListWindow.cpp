/*
 * Presents a period's work results as a searchable list. A search runs through A_ALLExecute, which
 * has Load join the dialog's dates and filters with the chosen kana tab into one statement, then
 * refreshes the row count and the commands that need rows. Load remembers the dates it listed; the
 * entry window and the allowance check table are given those dates, so both match the rows on
 * screen whatever the dialog holds by then.
 */
#include "ResultsListWindow.h"

#include "ResultsConditionDialog.h"
#include "TF_teate_kakunin.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/DisplayFormat.h"
#include "ui/KanaTabBar.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QLabel>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

}

ResultsListWindow::ResultsListWindow(ListWindowDeclaration list, SearchListDeclaration search,
                                     ResultsConditionDialog *conditions, ResultsListDeclaration results,
                                     QWidget *parent)
    : SearchListWindow(std::move(list), std::move(search), conditions, parent), m_results(std::move(results))
{
    dropCommand(A_INSERT);
    dropCommand(A_DELETE);
    dropCommand(A_CD_FORMAT);
    const QString word = declaration().word;
    A_LOAD->setText(u"編集"_s);
    A_LOAD->setToolTip(u"選択している"_s + word + u"を編集します。"_s);
    A_LOAD->setStatusTip(A_LOAD->toolTip());
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2})
        g->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);
    A_EXCEL->setText(u"Excel出力"_s);
    A_EXCEL->setToolTip(u"表示している一覧をExcelに書き出します。"_s);
    A_CSV_OUT->setText(u"テキストファイル出力"_s);
    A_CLOSE->setToolTip(u"この画面を閉じます。"_s);

    // The allowance check table on the current row: all kinds, per-day or per-job.
    A_TEATE_KAKUNIN = addListAction(u"手当確認"_s, u"手当確認表を表示します。"_s, Qt::Key_F6);
    A_TEATE_KAKUNIN_A = addListAction(u"手当確認表（すべて）"_s, QString());
    A_TEATE_KAKUNIN_D = addListAction(u"手当確認表（日別手当）"_s, QString());
    A_TEATE_KAKUNIN_G = addListAction(u"手当確認表（業務別手当）"_s, QString());
    PM_TEATE_KAKUNIN = new QMenu(u"手当確認表"_s, this);
    PM_TEATE_KAKUNIN->addActions({A_TEATE_KAKUNIN_A, A_TEATE_KAKUNIN_D, A_TEATE_KAKUNIN_G});
    A_TEATE_KAKUNIN->setMenu(PM_TEATE_KAKUNIN);
    // Disabled until a list with rows is open; RecordCountCheck then switches all four together.
    for (QAction *a : {A_TEATE_KAKUNIN, A_TEATE_KAKUNIN_A, A_TEATE_KAKUNIN_D, A_TEATE_KAKUNIN_G}) a->setEnabled(false);
    connect(A_TEATE_KAKUNIN_A, &QAction::triggered, this, [this] { OpenAllowances(u"すべて"_s); });
    connect(A_TEATE_KAKUNIN_D, &QAction::triggered, this, [this] { OpenAllowances(u"日別"_s); });
    connect(A_TEATE_KAKUNIN_G, &QAction::triggered, this, [this] { OpenAllowances(u"業務別"_s); });
    QToolButton *tb = addToolButton(A_TEATE_KAKUNIN, u"手当 ［F6］"_s, style()->standardIcon(QStyle::SP_FileDialogListView),
                                    A_EXCEL);
    // The button can be missing, so the F6 handler below tests tb again before using its position.
    if (tb) {
        tb->setMenu(PM_TEATE_KAKUNIN);
        tb->setPopupMode(QToolButton::InstantPopup);
    }
    // F6 drops the three kinds down under the button.
    connect(A_TEATE_KAKUNIN, &QAction::triggered, this, [this, tb] {
        // The menu opens at the button's lower left corner, or at the mouse pointer when the
        // button is missing or hidden.
        const QPoint at = tb && tb->isVisible() ? tb->mapToGlobal(QPoint(0, tb->height())) : QCursor::pos();
        PM_TEATE_KAKUNIN->popup(at);
    });
    M_LIST->insertMenu(A_PRINT, PM_TEATE_KAKUNIN);
    // Both insertions go directly before A_PRINT, so the separator ends up between the allowance
    // menu and the print command.
    M_LIST->insertSeparator(A_PRINT);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2}) {
        auto *sep = new QAction(g);
        sep->setSeparator(true);
        g->addAction(sep);
        // The grids share these action objects with the menu, so enabling or disabling one shows
        // in every place at once.
        g->addActions({A_TEATE_KAKUNIN_A, A_TEATE_KAKUNIN_D, A_TEATE_KAKUNIN_G});
    }

    // The period shown and the kana tabs above the grids.
    auto *strip = new QWidget;
    auto *sl = new QVBoxLayout(strip);
    sl->setContentsMargins(4, 2, 4, 0);
    sl->setSpacing(2);
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(QStringLiteral("L_KIKAN"));
    QFont bold = L_KIKAN->font();
    bold.setBold(true);
    L_KIKAN->setFont(bold);
    TC_KANA = KanaTabBar::create(m_results.kanaHint);
    sl->addWidget(L_KIKAN);
    sl->addWidget(TC_KANA);
    addAboveGrid(strip);
    // A kana tab searches with the dialog's inputs as they stand.
    KanaTabBar::searchOnChange(TC_KANA, this);
    // Copied into the public member that OpenEditor calls, so replacing it leaves the declaration
    // in m_results unchanged.
    openEntry = m_results.openEntry;
}

ResultsListWindow::~ResultsListWindow() = default;

ResultsConditionDialog *ResultsListWindow::Conditions() const
{
    // The unchecked cast holds because the constructor accepts only a ResultsConditionDialog and
    // passes that same object to the base class.
    return static_cast<ResultsConditionDialog *>(SearchListWindow::Conditions());
}

QString ResultsListWindow::dayText(const QDate &d)
{
    // The formatter works on a date with a time, so midnight is added; the pattern shows only the
    // date and weekday.
    return ds::formatDateTime(QStringLiteral("yyyy/mm/dd(ddd)"), QDateTime(d, QTime(0, 0)));
}

bool ResultsListWindow::drawMissingCount(QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row,
                                         const QString &field)
{
    // A false result means nothing was painted, and the painter is still as the caller left it.
    if (field != QLatin1String("MI_S_SU") && field != QLatin1String("MI_K_SU")) return false;
    const QVariant v = list.valueAt(row, list.fieldByName(field));
    // Null, zero and negative counts are not painted here: a count of 3 is drawn as a bold red 3,
    // while 0 returns false.
    if (v.isNull() || v.toLongLong() <= 0) return false;
    // The bold font and red pen must not carry over to the cells painted next, hence the save and
    // the matching restore.
    p->save();
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->setPen(QColor(0xFF, 0x00, 0x00));
    p->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter, QString::number(v.toLongLong()));
    p->restore();
    return true;
}

void ResultsListWindow::Load()
{
    ResultsConditionDialog *c = Conditions();
    const QDate from = c->StartDate(), to = c->EndDate();
    // Checked before the statement is built or the listed period changes, so the error leaves
    // m_listedStart and m_listedEnd alone.
    if (!from.isValid() || !to.isValid()) throw ds::DataSetError(ConditionDialog::dateErrorText());
    const SqlConditions filters = c->Filters();
    QStringList kana;
    QVariantMap kanaParams;
    KanaTabBar::addCondition(kana, kanaParams, m_results.kanaColumn, TC_KANA);
    QString terms = filters.andTerms();
    // Gives the kana conditions the same leading AND as the dialog's terms: conditions a and b
    // become "AND a AND b ", with a space at the end so that more SQL can follow.
    if (!kana.isEmpty()) terms += QStringLiteral("AND ") + kana.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    ds::ClientDataSet &l = list();
    l.setCommandText(m_results.statement(terms, MainLink::settings().SortByKey()));
    l.setParam(QStringLiteral("S_DATE"), QDateTime(from, QTime(0, 0)));
    l.setParam(QStringLiteral("E_DATE"), QDateTime(to, QTime(0, 0)));
    // The same filters object supplied the terms above, so the values bound here belong to the
    // parameters in that text.
    filters.bindTo(l);
    for (auto it = kanaParams.cbegin(); it != kanaParams.cend(); ++it) l.setParam(it.key(), it.value());
    l.open();
    // Recorded only once the open has succeeded; a statement that fails leaves the former period
    // in place for ListedStart and ListedEnd.
    m_listedStart = from;
    m_listedEnd = to;
    L_KIKAN->setText(dayText(from) + u" ～ "_s + dayText(to));
}

void ResultsListWindow::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    {
        // The freeze lasts to the end of this block, also when Load throws, so the grids don't
        // follow the closing and reopening step by step. The counts are taken after it has ended.
        const ds::ControlsFrozen frozen(l);
        l.close();
        l.setIndexFieldNames(QString());
        Load();
        l.first();
    }
    Record_Count();
    RecordCountCheck();
}

void ResultsListWindow::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    // Follows the base class's check so that the insert command ends up disabled whatever that
    // check decided.
    A_INSERT->setEnabled(false);
    const bool rows = list().isActive() && !list().isEmpty();
    for (QAction *a : {A_TEATE_KAKUNIN, A_TEATE_KAKUNIN_A, A_TEATE_KAKUNIN_D, A_TEATE_KAKUNIN_G}) a->setEnabled(rows);
}

void ResultsListWindow::OpenAllowances(const QString &kind)
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    const QString code = l.fieldByName(declaration().codeField).asString();
    // The list's key column tells which kind of row is current: GENBA_ID means a site, anything
    // else is passed on as a guard.
    const bool bySite = declaration().keyField == QLatin1String("GENBA_ID");
    // The flag and the kind must be set before the window is opened, because the check table can
    // read them while it is taking the row. The flag is lowered again at the end.
    m_teateKakuninFlg = true;
    m_teateKakuninKubun = kind;
    // The main window's command creates the window (or brings it to the front).
    if (QAction *open = MainLink::action(QStringLiteral("A_TEATE_KAKUNIN"))) {
        // A disabled command opens nothing, but a check table that already exists is still given
        // the new row below.
        if (open->isEnabled()) open->trigger();
    } else if (!F_teate_kakunin) {
        (new TF_teate_kakunin)->show();
    }
    // Without a window of the expected type the cast gives null and the row is simply not passed
    // on.
    if (auto *w = qobject_cast<TF_teate_kakunin *>(F_teate_kakunin.data()))
        w->FromResultsList(bySite, code, ListedStart(), ListedEnd(), kind);
    m_teateKakuninFlg = false;
}

bool ResultsListWindow::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    // The listed period, not the dialog's texts, which may have changed
    // since (a cancelled dialog) or may not be dates at all.
    if (key.isEmpty() || !openEntry) return false;
    openEntry(key, ListedStart(), ListedEnd());
    // The entry works on the listed row itself, so the key handed back is the one received; the
    // caller may pass null when it has no use for it.
    if (savedKey) *savedKey = key;
    return true;   // the list is read again in any case
}

#include "moc_ResultsListWindow.cpp"
