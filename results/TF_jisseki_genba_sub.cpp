/*
 * Runs the result entry of one site over a period: bindQueries ties six datasets of DM_db_jisseki
 * to the site and the days, the grids edit those shared datasets, and afterDataSetOpen sets the
 * cursor, the guard list and the scroll bars once the rows are there. DM_db_jisseki must exist
 * before the window is made, and the window stays registered there until it is destroyed. The
 * guard filter keeps its state in m_syainShown, and the list box is set back from it, so the two
 * agree even after a refused change. The first activation can start a bulk run of allowances.
 */
#include "TF_jisseki_genba_sub.h"
#include "TF_ap_jisseki.h"

#include "JissekiGrid.h"
#include "TF_jisseki_genba_teate.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "ui/DbControls.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/Later.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

using namespace Qt::StringLiterals;

QPointer<TF_jisseki_genba_sub> F_jisseki_genba_sub;

namespace {

const QString kFormName = QStringLiteral("F_jisseki_genba_sub");

ds::ClientDataSet &meisai() { return DM_db_jisseki->CDS_KANSEI_MEISAI; }

// The second column of the placement pages: the guard of the row.
const GridColumn kGuard = JissekiEntryDialog::column("SYAIN_NAME", "隊員", 80);

QList<GridColumn> itemColumns()
{
    const Qt::Alignment c = Qt::AlignCenter;
    using D = JissekiEntryDialog;
    QList<GridColumn> columns{D::column("KANSEI_DATE", "日付", 40, c), D::column("BETTO_ID", "コードNo", 60, c),
                              D::column("BETTO_NAME", "資機材", 160), D::column("SU", "数量", 50),
                              D::column("TANKA", "単価", 70),        D::column("KINGAKU", "金額", 80),
                              D::column("G_TANKA", "原価単価", 70),  D::column("G_KINGAKU", "原価", 80),
                              D::column("BIKOU", "備考", 200)};
    return columns;
}

}

QString TF_jisseki_genba_sub::allEntry() { return u"<すべて>"_s; }

TF_jisseki_genba_sub::TF_jisseki_genba_sub(QWidget *parent)
    : JissekiEntryDialog(kFormName, entryDeclaration(&DM_db_jisseki->CDS_KANSEI_GENBA), parent)
{
    if (!F_jisseki_genba_sub) F_jisseki_genba_sub = this;
    DM_db_jisseki->genbaEntry = this;
    DM_db_jisseki->SetIkkatsuClearFlg(false);
    setWindowTitle(m_word + u"別実績入力"_s);

    A_TEATE_READ->setToolTip(u"選択している隊員の手当を読み込みます。"_s);
    A_TEATE_READ->setStatusTip(A_TEATE_READ->toolTip());
    A_RECALC->setText(u"再計算 （請求・給与）"_s);
    A_RECALC->setToolTip(u"請求金額と給与金額を再計算します。"_s);
    A_IKKATSU_CLEAR = entryAction("A_IKKATSU_CLEAR", u"一括クリア"_s, {}, u"実績データを一括クリアします。"_s);
    A_CALC_TANKA_NUKI = entryAction("A_CALC_TANKA_NUKI", u"税抜単価に変換"_s, {}, {});
    // The tool bar keeps the key in the caption, the menus the short name.
    const struct { QAction *action; const char *menu; } captions[] = {
        {A_DEL_LINE, "行削除"}, {A_S_COPY, "請求複写"}, {A_IKKATSU, "一括入力"}, {A_TEATE, "手当"},
        {A_TEATE_READ, "手当読込"}, {A_COPY, "複写"}, {A_SYAIN_INFO, "隊員情報(&T)"}, {A_PRINT, "印刷"}};
    for (const auto &c : captions) {
        // The caption has to be copied to the icon text before setText replaces it; a tool button
        // shows the icon text, a menu the text.
        c.action->setIconText(c.action->text());
        c.action->setText(QString::fromUtf8(c.menu));
    }
    A_PRINT->setEnabled(true);
    connect(A_PRINT, &QAction::triggered, this, [] {
        TF_ap_jisseki::RunOnRows(DM_db_jisseki->CDS_KANSEI_MEISAI, QStringLiteral("実績入力明細表"),
                                 &TF_ap_jisseki::A_JISSEKI_GENBA_MEISAIExecute);
    });
    connect(A_IKKATSU, &QAction::triggered, this, &TF_jisseki_genba_sub::A_IKKATSUExecute);
    connect(A_IKKATSU_CLEAR, &QAction::triggered, this, &TF_jisseki_genba_sub::A_IKKATSU_CLEARExecute);

    ToolBar1->addAction(A_DEL_LINE);
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_S_COPY);
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_IKKATSU);
    ToolBar1->addSeparator();
    ToolBar1->addActions({A_TEATE, A_TEATE_READ});
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_COPY);
    ToolBar1->addSeparator();
    ToolBar1->addActions({A_GENBA_INFO, A_SYAIN_INFO});
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_CONFIG);
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_PRINT);

    // Header: the site, read-only; the guard filter.
    ds::ClientDataSet &g = DM_db_jisseki->CDS_KANSEI_GENBA;
    DBE_CUST_NAME = headerField(g, "CUST_NAME", 0);
    DBE_BASYO_NAME = headerField(g, "BASYO_NAME", 0);
    DBE_GENBA_NAME = headerField(g, "GENBA_NAME", 0);
    DBE_START_DATE = headerField(g, "START_DATE", 85);
    DBE_END_DATE = headerField(g, "END_DATE", 85);
    DBE_START_TIME = headerField(g, "START_TIME", 50);
    DBE_END_TIME = headerField(g, "END_TIME", 50);
    DBE_KADO_JIKAN = headerField(g, "KADO_JIKAN", 60);
    DBE_HITSUYO_SU = headerField(g, "HITSUYO_SU", 40);
    DBE_SHIMEBI = headerField(g, "SHIMEBI", 50);
    DBE_BIKOU = headerField(g, "BIKOU", 0);
    CB_SYAIN1 = new QComboBox;
    CB_SYAIN1->setObjectName(QStringLiteral("CB_SYAIN1"));
    CB_SYAIN1->setMinimumWidth(160);
    // activated comes only from a choice by the user, so A_CB_READExecute and showSyainFilter can
    // refill the list and move its index without filtering the rows.
    connect(CB_SYAIN1, &QComboBox::activated, this, [this] { A_SYAIN_FILTERExecute(); });
    // A save that refused a row the filter hid took the filter off to show it.
    m_showFilterOnReset = connect(&meisai(), &ds::ClientDataSet::reset, CB_SYAIN1, [this] { showSyainFilter(); });
    L_GENBA = headerCaption(m_word);
    L_GENBA->setObjectName(QStringLiteral("L_GENBA"));

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("P_HEADER"));
    auto *hg = new QGridLayout(header);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->setHorizontalSpacing(4);
    hg->setVerticalSpacing(2);
    auto text = [](const char *t) {
        auto *l = new QLabel(QString::fromUtf8(t));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    auto row = [](std::initializer_list<QWidget *> widgets) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        for (QWidget *x : widgets) l->addWidget(x);
        l->addStretch(1);
        return w;
    };
    hg->addWidget(headerCaption(u"契約先"_s), 0, 0);
    hg->addWidget(DBE_CUST_NAME, 0, 1);
    hg->addWidget(headerCaption(u"契約期間"_s), 0, 2);
    hg->addWidget(row({DBE_START_DATE, text("～"), DBE_END_DATE}), 0, 3);
    hg->addWidget(headerCaption(u"締め日"_s), 0, 4);
    hg->addWidget(DBE_SHIMEBI, 0, 5, Qt::AlignLeft);
    hg->addWidget(headerCaption(u"請求先"_s), 1, 0);
    hg->addWidget(DBE_BASYO_NAME, 1, 1);
    hg->addWidget(headerCaption(u"勤務時間"_s), 1, 2);
    hg->addWidget(row({DBE_START_TIME, text("～"), DBE_END_TIME, text("（"), DBE_KADO_JIKAN, text("）")}), 1, 3);
    hg->addWidget(headerCaption(u"予定人数"_s), 1, 4);
    hg->addWidget(row({DBE_HITSUYO_SU, text("人/回")}), 1, 5);
    hg->addWidget(L_GENBA, 2, 0);
    hg->addWidget(DBE_GENBA_NAME, 2, 1);
    hg->addWidget(headerCaption(u"備考"_s), 2, 2);
    hg->addWidget(DBE_BIKOU, 2, 3);
    hg->addWidget(headerCaption(u"隊員"_s), 2, 4);
    hg->addWidget(CB_SYAIN1, 2, 5);
    hg->setColumnStretch(1, 2);
    hg->setColumnStretch(3, 2);
    hg->setColumnStretch(5, 1);

    // buildGrids puts A_IKKATSU_CLEAR and A_CALC_TANKA_NUKI into the menus and makes RxDBGrid1, so
    // it has to run after those actions exist and before setKeyColumns.
    buildGrids();
    buildPanel();
    buildRowActions();
    buildItemActions();
    RxDBGrid1->setKeyColumns({u"S_PATTERN_CD"_s, u"K_PATTERN_CD"_s, u"K_CAL_KUBUN"_s, u"BIKOU"_s, u"TEATE_KIN"_s});
    layOut(header);
    // The allowance window lives with the window.
    attachTeateWindow(new TF_jisseki_genba_teate(m_direction, this));
    resize(1024, 736);
    readSettings();
    // An empty id means no record was asked for, so A_DATA_OPENExecute stays on the first row; an
    // opener sets its id after the constructor.
    m_kanseiId.clear();
    PageControl1Change();
}

TF_jisseki_genba_sub::~TF_jisseki_genba_sub()
{
    // The base drops the allowance lines after this part is gone: the rows
    // it reads again no longer reach the guard list.
    disconnect(m_showFilterOnReset);
    // Each pointer is cleared only while it still names this window, so a window registered since
    // keeps its place. The data module may already be gone, hence its test.
    if (DM_db_jisseki && DM_db_jisseki->genbaEntry == this) DM_db_jisseki->genbaEntry = nullptr;
    if (F_jisseki_genba_sub == this) F_jisseki_genba_sub = nullptr;
}

void TF_jisseki_genba_sub::buildGrids()
{
    RxDBGrid1 = placementGrid(QStringLiteral("RxDBGrid1"), summaryColumns(kGuard), readOnlyColumns());
    RxDBGrid2 = placementGrid(QStringLiteral("RxDBGrid2"), billingColumns(kGuard), readOnlyColumns());
    RxDBGrid3 = placementGrid(QStringLiteral("RxDBGrid3"), payColumns(kGuard), readOnlyColumns());
    // The two breaks of the summary page leave the input method as it is.
    QList<GridColumn> summary = RxDBGrid1->Columns();
    for (GridColumn &c : summary)
        if (c.fieldName == QLatin1String("K_KYUKEI_JIKAN_D") || c.fieldName == QLatin1String("K_KYUKEI_JIKAN_N"))
            c.imeMode = ImeMode::DontCare;
    // The loop changed a copy of the columns, so they have to be handed back to the grid.
    RxDBGrid1->SetColumns(summary);
    RxDBGrid2->setToolTip(u"請求の明細を入力します。"_s);
    RxDBGrid3->setToolTip(u"給与の明細を入力します。"_s);

    RxDBGrid4 = new JissekiGrid(DM_db_jisseki->CDS_KANSEI_BETTO, JissekiGrid::Kind::Items, m_direction);
    RxDBGrid4->setObjectName(QStringLiteral("RxDBGrid4"));
    RxDBGrid4->SetColumns(itemColumns());
    RxDBGrid4->SetTitleHeight(32);
    RxDBGrid4->setReadOnlyColumns({u"BETTO_NAME"_s, u"KINGAKU"_s, u"G_KINGAKU"_s});
    RxDBGrid4->setToolTip(u"資機材を入力します。"_s);
    MainLink::gridSetup(RxDBGrid4, kFormName + QLatin1Char('4'));

    PageControl1->addTab(RxDBGrid1, u"概要(&G)"_s);
    PageControl1->addTab(RxDBGrid2, u"請求(&S)"_s);
    PageControl1->addTab(RxDBGrid3, u"給与(&K)"_s);
    PageControl1->addTab(RxDBGrid4, u"資機材(&B)"_s);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1 || tab == 2) fitColumns();
    });

    QAction *reconnect = MainLink::action(QStringLiteral("A_RE_CONNECT"));
    // A nullptr in the list stands for a separator, so an action that may be missing must not be
    // passed in: reconnect is tested and added by hand below.
    auto menu = [this](std::initializer_list<QAction *> actions) {
        auto *m = new QMenu(this);
        for (QAction *a : actions) {
            if (a) m->addAction(a);
            else m->addSeparator();
        }
        return m;
    };
    PM_GRID1 = menu({A_DEL_LINE, nullptr, A_S_COPY, A_TEATE, A_TEATE_READ, A_COPY, nullptr, A_SYAIN_INFO, nullptr,
                     A_RECALC, nullptr, A_IKKATSU_CLEAR});
    if (reconnect) {
        PM_GRID1->addSeparator();
        PM_GRID1->addAction(reconnect);
    }
    PM_GRID2 = menu({A_DEL_LINE, A_S_COPY, A_COPY, nullptr, A_SYAIN_INFO, nullptr, A_RECALC_S, nullptr,
                     A_IKKATSU_CLEAR});
    PM_GRID3 = menu({A_DEL_LINE, nullptr, A_S_COPY, A_TEATE, A_COPY, nullptr, A_SYAIN_INFO, nullptr, A_RECALC_K,
                     nullptr, A_IKKATSU_CLEAR});
    PM_GRID4 = menu({A_DEL_LINE, A_COPY, A_CALC_TANKA_NUKI, nullptr, A_IKKATSU_CLEAR});
    RxDBGrid1->popupMenu = PM_GRID1;
    RxDBGrid2->popupMenu = PM_GRID2;
    RxDBGrid3->popupMenu = PM_GRID3;
    RxDBGrid4->popupMenu = PM_GRID4;
}

// A layout file of the grid wins: once it exists, the widths are left alone here. Without one,
// they are adjusted with BIKOU named as the column to work with.
void TF_jisseki_genba_sub::fitColumns()
{
    auto *grid = qobject_cast<TMultiTitleRxDBGrid *>(PageControl1->currentWidget());
    if (!grid) return;
    const QString file = grid->LayoutFile();
    if (!file.isEmpty() && QFile::exists(file)) return;
    MainHelpers::GRID_COLWIDTH_CONTROL(grid, QStringLiteral("BIKOU"));
}

// The date parts begin with a space and carry no AND, so the per-day allowances can put theirs
// straight after WHERE while the others join it to the site. Placements and allowances are dated
// by MEISAI_DATE, records and equipment by KANSEI_DATE.
void TF_jisseki_genba_sub::bindQueries()
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    // The six queries, bound to the site and the period (both days included).
    const QHash<QString, QVariant> values{{QStringLiteral("GENBA_ID"), m_genbaId},
                                          {QStringLiteral("S_DATE"), periodStart()},
                                          {QStringLiteral("E_DATE"), periodEnd()}};
    const QString site = QStringLiteral(" WHERE GENBA_ID = :GENBA_ID");
    const QString period = QStringLiteral(" MEISAI_DATE >= :S_DATE AND MEISAI_DATE <= :E_DATE");
    const QString days = QStringLiteral(" KANSEI_DATE >= :S_DATE AND KANSEI_DATE <= :E_DATE");
    bindQuery(dm.CDS_KANSEI_GENBA, QStringLiteral("SELECT * FROM T_GENBA") + site, values);
    bindQuery(dm.CDS_KANSEI_TEATE,
              QStringLiteral("SELECT * FROM T_KANSEI_TEATE") + site + QStringLiteral(" AND") + period
                  + QStringLiteral(" ORDER BY MEISAI_DATE, TEATE1_ID"),
              values);
    // The per-day allowances have no site: every guard's of the period.
    bindQuery(dm.CDS_KANSEI_TEATE_HI,
              QStringLiteral("SELECT * FROM T_KANSEI_TEATE_HI WHERE") + period
                  + QStringLiteral(" ORDER BY MEISAI_DATE, TEATE2_ID"),
              values);
    bindQuery(dm.CDS_KANSEI_BETTO,
              QStringLiteral("SELECT * FROM T_KANSEI_BETTO") + site + QStringLiteral(" AND") + days
                  + QStringLiteral(" ORDER BY KANSEI_DATE, BETTO1_ID"),
              values);
    bindQuery(dm.CDS_KANSEI,
              QStringLiteral("SELECT * FROM T_KANSEI") + site + QStringLiteral(" AND") + days
                  + QStringLiteral(" ORDER BY KANSEI_ID"),
              values);
    bindQuery(dm.CDS_KANSEI_MEISAI,
              QStringLiteral("SELECT * FROM T_KANSEI_MEISAI") + site + QStringLiteral(" AND") + period
                  + QStringLiteral(" ORDER BY MEISAI_DATE, KANSEI_ID, SORT_ID"),
              values);
}

// A_DATA_OPENExecute readies the rows and the cursor before A_CB_READExecute collects the guards
// from them; the scroll bars come last, when the rows are in place.
void TF_jisseki_genba_sub::afterDataSetOpen()
{
    A_CALC_TANKA_NUKI_ONOFFExecute();
    A_DATA_OPENExecute();
    A_CB_READExecute();
    A_SCROLLBAR_CONTROLExecute();
    A_SCROLLBAR_CONTROL2Execute();
}

void TF_jisseki_genba_sub::A_DATA_OPENExecute()
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    dm.MAKE_CDS_TEATE_HI_TMP();
    A_SET_GENBA_NAMEExecute();
    ds::ClientDataSet &m = meisai();
    if (m.isActive() && !m.isEmpty()) {
        // first gives the cursor a fixed starting place; locate then moves it only when an opener
        // asked for a record. An empty dataset is left alone.
        m.first();
        if (!m_kanseiId.isEmpty()) m.locate(QStringLiteral("KANSEI_ID"), m_kanseiId);
    }
}

// Reads the rows by position and not with the cursor, so the current row stays where it is. The
// map drops repeats and sorts the ids as text: rows of guards 9, 10 and 9 give the entry for all,
// then 10, then 9. Each guard's entry shows the name from his first row and keeps his id as its
// data; rows without an id add nothing.
void TF_jisseki_genba_sub::A_CB_READExecute()
{
    const ds::ClientDataSet &m = meisai();
    QMap<QString, QString> guards;   // by SYAIN_ID
    if (m.isActive()) {
        const ds::Field *id = m.findField(QStringLiteral("SYAIN_ID"));
        const ds::Field *name = m.findField(QStringLiteral("SYAIN_NAME"));
        for (int pos = 0; id && pos < m.visibleRowCount(); ++pos) {
            const QString key = m.valueAt(pos, *id).toString();
            if (!key.isEmpty() && !guards.contains(key)) guards.insert(key, name ? m.valueAt(pos, *name).toString() : QString());
        }
    }
    CB_SYAIN1->clear();
    // Added without data, which is how filterSyainId comes to return an empty id for all guards.
    CB_SYAIN1->addItem(allEntry());
    for (auto it = guards.cbegin(); it != guards.cend(); ++it) CB_SYAIN1->addItem(it.value(), it.key());
    showSyainFilter();
}

// Sets the list from m_syainShown, not the other way round. When the rows are closed or no longer
// filtered, the id is emptied first, which gives index 0, the entry for all. A guard no longer in
// the list gives -1 from findData and leaves the selection as it is.
void TF_jisseki_genba_sub::showSyainFilter()
{
    if (!meisai().isActive() || !meisai().isFiltered()) m_syainShown.clear();
    const int at = m_syainShown.isEmpty() ? 0 : CB_SYAIN1->findData(m_syainShown);
    const QSignalBlocker still(CB_SYAIN1);
    if (at >= 0) CB_SYAIN1->setCurrentIndex(at);
}

QString TF_jisseki_genba_sub::filterSyainId() const { return CB_SYAIN1->currentData().toString(); }

// Posts the row in hand, sets the filter and then records the guard in m_syainShown. If the post
// is refused, by Abort without a message here or by DataSetError with its own, the old filter and
// m_syainShown stay, and the list goes back to the old guard.
void TF_jisseki_genba_sub::A_SYAIN_FILTERExecute()
{
    ds::ClientDataSet &m = meisai();
    // Taken before the post and the filter change, because a reset during them runs
    // showSyainFilter, which puts the list back to the old guard.
    const QString id = filterSyainId();
    if (m.isActive()) {
        bool shown = false;
        try {
            if (m.state() != ds::DataSetState::Browse) m.post();
            if (id.isEmpty()) {
                m.setFiltered(false);
            } else {
                // id is captured by value because the dataset keeps the filter and can call it
                // after this function has returned. Ids are compared as text.
                m.setFilter([id](ds::ClientDataSet &d) {
                    return d.fieldByName(QStringLiteral("SYAIN_ID")).asString() == id;
                });
                m.setFiltered(true);
            }
            shown = true;
        } catch (const ds::Abort &) {
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
        }
        // Refused where the row was left (said), the rows shown stay.
        if (shown) m_syainShown = id;
        showSyainFilter();
        if (!shown) return;
    }
    A_SCROLLBAR_CONTROLExecute();
    activeGrid()->setFocus();
}

// A count of 0 or 1, or a closed dataset, turns the bar off; from 2 rows on it appears when the
// rows do not fit.
void TF_jisseki_genba_sub::A_SCROLLBAR_CONTROL2Execute()
{
    const ds::ClientDataSet &b = DM_db_jisseki->CDS_KANSEI_BETTO;
    const bool many = b.isActive() && b.recordCount() >= 2;
    RxDBGrid4->setVerticalScrollBarPolicy(many ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TF_jisseki_genba_sub::changeEvent(QEvent *e)
{
    EditDialog::changeEvent(e);
    // ActivationChange also comes when the window loses the activation, so that case is dropped
    // here.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Every activation: the panel of the page, the grid repainted.
    PageControl1Change(true);
    if (!m_firstActivation) return;
    // Cleared before the option is tested, so the question can come up only at the first
    // activation, even if the option is turned on later while the window is open.
    m_firstActivation = false;
    if (!m_options.TeateRead) return;
    // Once per opening: the allowances of every open row.
    Later::run(this, 100, [this] {
        // 100 ms later the window may have been closed, or may hold no rows to run over.
        if (!isVisible() || !hasRows()) return;
        if (!Msg::Question(m_word + bulkAllowanceQuestion(), this)) return;
        // The window takes no input while the run works through the rows; the question is asked
        // before, while it is still enabled.
        setEnabled(false);
        // Only the third flag is set: allowances are added, while billing, pay and equipment items
        // are left out of the run.
        IKKATSU_EXEC(false, false, true, false);
        setEnabled(true);
    });
}

#include "moc_TF_jisseki_genba_sub.cpp"
