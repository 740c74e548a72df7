/*
 * Edits the results of one guard over a period on three pages (summary, billing, pay) that show
 * the same placement rows. JissekiEntryDialog supplies the frame, the common actions and the
 * column sets; this class adds the guard header, the queries and the placing of the cursor. The
 * setters store the guard and the wanted row, bindQueries turns guard and period into parameters,
 * and afterDataSetOpen completes the loaded data and moves to that row. The datasets belong to the
 * shared DM_db_jisseki, so the module must exist before the window does.
 */
#include "TF_jisseki_syain_sub.h"

#include "TF_ap_jisseki.h"

#include "JissekiGrid.h"
#include "TF_k_kihon_kyu.h"
#include "TF_jisseki_syain_teate.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "platform/Registry.h"
#include "ui/DbControls.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/Theme.h"
#include "ui/DialogParts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_jisseki_syain_sub> F_jisseki_syain_sub;

namespace {

const QString kFormName = QStringLiteral("F_jisseki_syain_sub");

// The second column of the placement pages: the site of the row.
const GridColumn kSite = JissekiEntryDialog::column("GENBA_NAME", "業務", 90);

// Drops the time of day, so that 14:30 becomes 0:00 of the same date, for comparing with
// MEISAI_DATE.
QDateTime dayStart(const QDateTime &d) { return QDateTime(d.date(), QTime(0, 0)); }

}

TF_jisseki_syain_sub::TF_jisseki_syain_sub(QWidget *parent)
    : JissekiEntryDialog(kFormName, entryDeclaration(&DM_db_jisseki->CDS_KANSEI_SYAIN), parent)
{
    if (!F_jisseki_syain_sub) F_jisseki_syain_sub = this;
    // Unlike the global pointer above, this one is taken over by the newest window. The destructor
    // therefore clears it only if it still points to the window being destroyed.
    DM_db_jisseki->syainEntry = this;
    setWindowTitle(u"隊員別実績入力"_s);
    A_TO_ZANGYO60 = entryAction("A_TO_ZANGYO60", u"残業60H超に変更"_s, QKeySequence(Qt::CTRL | Qt::Key_D), {});
    // The allowance window and bulk input come with their own commands.
    A_PRINT->setEnabled(true);
    // Prints from the placement dataset the window has loaded, not from a query of its own.
    connect(A_PRINT, &QAction::triggered, this, [] {
        TF_ap_jisseki::RunOnRows(DM_db_jisseki->CDS_KANSEI_MEISAI, QStringLiteral("隊員別実績入力明細表"),
                                 &TF_ap_jisseki::A_JISSEKI_SYAIN_MEISAIExecute);
    });
    connect(A_IKKATSU, &QAction::triggered, this, &TF_jisseki_syain_sub::A_IKKATSUExecute);
    connect(A_TO_ZANGYO60, &QAction::triggered, this, &TF_jisseki_syain_sub::A_TO_ZANGYO60Execute);

    // Toolbar and context menus share the same QAction objects, so enabling or disabling one shows
    // in both places.
    for (QAction *a : {A_DEL_LINE, A_S_COPY, A_IKKATSU, A_TEATE, A_TEATE_READ, A_COPY}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction *a : {A_GENBA_INFO, A_SYAIN_INFO, A_CONFIG}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_PRINT);

    // Header: the guard, read-only.
    ds::ClientDataSet &g = DM_db_jisseki->CDS_KANSEI_SYAIN;
    DBE_SYAIN_NAME = headerField(g, "SYAIN_NAME", 170);
    DBE_SYOZOKU_NAME = headerField(g, "SYOZOKU_NAME", 120);
    DBE_KIHON_HOU = headerField(g, "KIHON_HOU", 60);
    DBE_SHIKYU_KUBUN = headerField(g, "SHIKYU_KUBUN", 70);
    DBE_BIKOU = headerField(g, "BIKOU", 0);
    DBE_TAISYA = headerField(g, "TAISYA", 90);
    QPalette red = DBE_TAISYA->palette();
    red.setColor(QPalette::Text, QColor(0xFF, 0x00, 0x00));
    DBE_TAISYA->setPalette(red);
    QFont redFont = DBE_TAISYA->font();
    redFont.setBold(true);
    DBE_TAISYA->setFont(redFont);
    L_TAISYA = new QLabel(u"退職"_s);
    L_TAISYA->setObjectName(QStringLiteral("L_TAISYA"));
    L_TAISYA->setFont(redFont);
    QPalette lr = L_TAISYA->palette();
    // A label draws its text with the WindowText role, while the field above is coloured through
    // Text; both need their own palette to come out red.
    lr.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    L_TAISYA->setPalette(lr);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("P_HEADER"));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(4);
    const QList<std::pair<const char *, QWidget *>> fields{{"隊員", DBE_SYAIN_NAME},
                                                           {"所属", DBE_SYOZOKU_NAME},
                                                           {"計算方法", DBE_KIHON_HOU},
                                                           {"支給区分", DBE_SHIKYU_KUBUN},
                                                           {"備考", DBE_BIKOU}};
    // Only the remarks field gets a stretch factor, so it takes up the width the other fields
    // leave.
    for (const auto &[text, field] : fields) {
        hl->addWidget(headerCaption(QString::fromUtf8(text)));
        hl->addWidget(field, field == DBE_BIKOU ? 1 : 0);
    }
    hl->addWidget(L_TAISYA);
    hl->addWidget(DBE_TAISYA);
    // The retirement mark depends on the current guard row, so it is refreshed when the row
    // changes and also when the dataset is reset.
    connect(&g, &ds::ClientDataSet::rowChanged, this, &TF_jisseki_syain_sub::showHeader);
    connect(&g, &ds::ClientDataSet::reset, this, &TF_jisseki_syain_sub::showHeader);

    buildGrids();
    buildPanel();
    buildRowActions();

    layOut(header);

    // The allowance window lives with the window.
    attachTeateWindow(new TF_jisseki_syain_teate(m_direction, this));
    // The default size comes before readSettings, so that sizes kept from an earlier session can
    // replace it.
    resize(1024, 736);
    readSettings();
    // No row is asked for yet. The caller's setters run after construction and fill these in for
    // A_DATA_OPENExecute.
    m_kanseiId.clear();
    m_focusCol = 0;
    PageControl1Change();
}

TF_jisseki_syain_sub::~TF_jisseki_syain_sub()
{
    // The module is tested first because it may already be gone when the window is destroyed at
    // program end.
    if (DM_db_jisseki && DM_db_jisseki->syainEntry == this) DM_db_jisseki->syainEntry = nullptr;
    if (F_jisseki_syain_sub == this) F_jisseki_syain_sub = nullptr;
}

// Builds the three pages and one context menu for each. The order of the tabs is fixed by
// A_DATA_OPENExecute, which opens the pay page as index 2; a tab added before it has to change
// that number.
void TF_jisseki_syain_sub::buildGrids()
{
    RxDBGrid1 = placementGrid(QStringLiteral("RxDBGrid1"), summaryColumns(kSite), readOnlyColumns());
    RxDBGrid2 = placementGrid(QStringLiteral("RxDBGrid2"), billingColumns(kSite), readOnlyColumns());
    RxDBGrid3 = placementGrid(QStringLiteral("RxDBGrid3"), payColumns(kSite), readOnlyColumns());
    PageControl1->addTab(RxDBGrid1, u"概要(&G)"_s);
    PageControl1->addTab(RxDBGrid2, u"請求(&S)"_s);
    PageControl1->addTab(RxDBGrid3, u"給与(&K)"_s);

    PM_GRID1 = new QMenu(this);
    PM_GRID1->addActions({A_DEL_LINE});
    PM_GRID1->addSeparator();
    PM_GRID1->addActions({A_S_COPY, A_TEATE, A_COPY});
    PM_GRID1->addSeparator();
    PM_GRID1->addAction(A_GENBA_INFO);
    PM_GRID1->addSeparator();
    // Each menu has its own recalculation: A_RECALC here, A_RECALC_S on the billing page and
    // A_RECALC_K on the pay page.
    PM_GRID1->addAction(A_RECALC);
    // The main window may not offer this action; then neither the entry nor its separator is
    // added.
    if (QAction *reconnect = MainLink::action(QStringLiteral("A_RE_CONNECT"))) {
        PM_GRID1->addSeparator();
        PM_GRID1->addAction(reconnect);
    }
    PM_GRID2 = new QMenu(this);
    PM_GRID2->addActions({A_DEL_LINE, A_S_COPY, A_COPY});
    PM_GRID2->addSeparator();
    PM_GRID2->addAction(A_GENBA_INFO);
    PM_GRID2->addSeparator();
    PM_GRID2->addAction(A_RECALC_S);
    PM_GRID3 = new QMenu(this);
    PM_GRID3->addAction(A_DEL_LINE);
    PM_GRID3->addSeparator();
    PM_GRID3->addActions({A_S_COPY, A_TEATE, A_COPY});
    PM_GRID3->addSeparator();
    PM_GRID3->addAction(A_GENBA_INFO);
    PM_GRID3->addSeparator();
    PM_GRID3->addAction(A_RECALC_K);
    PM_GRID3->addSeparator();
    // The change to over-60 overtime is offered in the pay page's menu only.
    PM_GRID3->addAction(A_TO_ZANGYO60);
    RxDBGrid1->popupMenu = PM_GRID1;
    RxDBGrid2->popupMenu = PM_GRID2;
    RxDBGrid3->popupMenu = PM_GRID3;
}

// Shows the retirement label and date only when TAISYA has a value. A closed or empty dataset, or
// one without that field, counts as not retired, so the function can be called before the data is
// loaded.
void TF_jisseki_syain_sub::showHeader()
{
    ds::ClientDataSet &g = DM_db_jisseki->CDS_KANSEI_SYAIN;
    const ds::Field *f = g.isActive() && !g.isEmpty() ? g.findField(QStringLiteral("TAISYA")) : nullptr;
    const bool retired = f && !f->isNull();
    L_TAISYA->setVisible(retired);
    DBE_TAISYA->setVisible(retired);
}

void TF_jisseki_syain_sub::bindQueries()
{
    // The six queries, bound to the guard and the period.
    TDM_db_jisseki &dm = *DM_db_jisseki;
    // Both ends are included, so a period from the 1st to the 31st takes in the rows of both days.
    // The fragment starts with a space and AND, so it can only follow an existing WHERE condition.
    const QString period = QStringLiteral(" AND MEISAI_DATE >= :S_DATE AND MEISAI_DATE <= :E_DATE");
    // The values are copied when this runs; changing the guard afterwards has no effect until the
    // queries are bound again.
    const QHash<QString, QVariant> values{{QStringLiteral("SYAIN_ID"), m_syainId},
                                          {QStringLiteral("S_DATE"), periodStart()},
                                          {QStringLiteral("E_DATE"), periodEnd()}};
    auto bind = [&](ds::ClientDataSet &d, const QString &sql) { bindQuery(d, sql, values); };
    bind(dm.CDS_KANSEI_SYAIN, QStringLiteral("SELECT * FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"));
    bind(dm.CDS_KANSEI_TEATE, QStringLiteral("SELECT * FROM T_KANSEI_TEATE WHERE SYAIN_ID = :SYAIN_ID") + period
                                  + QStringLiteral(" ORDER BY MEISAI_DATE, TEATE1_ID"));
    bind(dm.CDS_KANSEI_TEATE_HI, QStringLiteral("SELECT * FROM T_KANSEI_TEATE_HI WHERE SYAIN_ID = :SYAIN_ID") + period
                                     + QStringLiteral(" ORDER BY MEISAI_DATE, TEATE2_ID"));
    // This table is filtered by KANSEI_DATE and by rows without a site, not by guard, so the same
    // rows come back whichever guard is open.
    bind(dm.CDS_KANSEI_BETTO, QStringLiteral("SELECT * FROM T_KANSEI_BETTO WHERE GENBA_ID IS NULL AND KANSEI_DATE"
                                             " >= :S_DATE AND KANSEI_DATE <= :E_DATE ORDER BY KANSEI_DATE, BETTO1_ID"));
    // Fetches the parent records of the guard's placements. The IN subquery returns each one once,
    // even if he has three placement rows under it; a join would repeat it.
    bind(dm.CDS_KANSEI, QStringLiteral("SELECT * FROM T_KANSEI WHERE KANSEI_ID IN (SELECT M.KANSEI_ID FROM"
                                       " T_KANSEI_MEISAI M WHERE M.SYAIN_ID = :SYAIN_ID AND M.MEISAI_DATE >= :S_DATE"
                                       " AND M.MEISAI_DATE <= :E_DATE) ORDER BY KANSEI_ID"));
    // Sorted by day first, so the placements of one day stand together whatever their KANSEI_ID.
    bind(dm.CDS_KANSEI_MEISAI, QStringLiteral("SELECT * FROM T_KANSEI_MEISAI WHERE SYAIN_ID = :SYAIN_ID") + period
                                   + QStringLiteral(" ORDER BY MEISAI_DATE, KANSEI_ID, SORT_ID"));
}

// Hook of the base class; the work sits in a public method so that it can also be run on its own.
void TF_jisseki_syain_sub::afterDataSetOpen() { A_DATA_OPENExecute(); }

// Completes the freshly opened data: first the temporary per-day allowance set and the site names,
// then the cursor, the scroll bars and the header. The wanted row is optional, and each locate is
// skipped when its value was not set.
void TF_jisseki_syain_sub::A_DATA_OPENExecute()
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    dm.MAKE_CDS_TEATE_HI_TMP();
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    A_SET_GENBA_NAMEExecute();
    if (!m_kanseiId.isEmpty()) m.locate(QStringLiteral("KANSEI_ID"), m_kanseiId);
    // Both the QDateTime and its date are tested, so that an unset day never reaches locate.
    if (m_meisaiDate.isValid() && m_meisaiDate.date().isValid())
        m.locate(QStringLiteral("MEISAI_DATE"), dayStart(m_meisaiDate));
    A_SCROLLBAR_CONTROLExecute();
    showHeader();
    // Column 0 means that no column was asked for, and the window then stays on its current page.
    if (m_focusCol != 0 && m_meisaiDate.isValid()) {
        // The pay tab, on the column the caller asked for (by its designed
        // place, so a reordered layout keeps the field).
        PageControl1->setCurrentIndex(2);
        const QList<GridColumn> designed = payColumns(kSite);
        // The number counts in the designed order. With 16, the field name at place 16 of
        // payColumns is looked up, and ColumnOf returns where that field stands now, say 12 after
        // the user has moved columns. A number outside the list selects no cell.
        if (m_focusCol >= 0 && m_focusCol < designed.size()) {
            const int column = RxDBGrid3->ColumnOf(designed.at(m_focusCol).fieldName);
            // A record number counts from 1 and a model row from 0, so record 3 is row 2. An empty
            // dataset or a column that is not found leaves the selection as it is.
            if (column >= 0 && m.recNo() > 0) RxDBGrid3->setCurrentIndex(RxDBGrid3->model()->index(m.recNo() - 1, column));
        }
    }
}

#include "moc_TF_jisseki_syain_sub.cpp"
