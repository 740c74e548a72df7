// The billing and pay pages of the site dialog: the pattern grids and their
// card views, the equipment and allowance grids with their pickers, the
// billing panel, the break boxes and the premium rates.
#include "TF_genba_sub.h"

#include "CodeTableFields.h"
#include "PatternCards.h"
#include "PatternGrids.h"

#include "core/ClientRecords.h"
#include "core/CodeTables.h"
#include "core/TDM_db_m.h"
#include "ui/Attempt.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds the billing and pay tabs of the site dialog and runs their pickers, card dialogs and
// break boxes. The builders bind grids and fields to the datasets in DM_db_m and to the dialog's
// own dataSet(), so a typed value, a picked code and a card view all work on the same records.
// buildBillingPage() has to run before buildPayPage(), which also hangs the delete menu on the two
// equipment grids made there. The actions and both card dialogs must exist before either builder,
// because the grids are connected to them here. Picks go through pickItem(), which writes the
// chosen key into the grid's current row.
constexpr int kRowHeight = DialogParts::RowHeight;

GridColumn col(const char *field, const char *title, int width, ImeMode ime = ImeMode::DontCare)
{
    GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    // The titles are Japanese literals and need decoding as UTF-8, while the field names are plain
    // ASCII, for which Latin-1 is enough.
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.imeMode = ime;
    return c;
}

QLabel *note(const QString &text, int width = 0)
{
    QLabel *l = DialogParts::note(text);
    // A width of 0 leaves the label at its natural size. A given width also makes an empty note a
    // fixed gap, as note({}, 16) does between the groups of the billing panel.
    if (width) l->setFixedWidth(width);
    return l;
}

QWidget *page(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Installs the page's layout and returns it. A widget takes one layout in Qt, so call this once
// per page and add later widgets through the returned pointer or w->layout().
QVBoxLayout *column(QWidget *w)
{
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    return v;
}

}

// ---------------------------------------------------------------------------
// Building

void TF_genba_sub::buildBillingPage()
{
    ds::ClientDataSet &d = dataSet();
    PC_SEIKYU = new QTabWidget;
    PC_SEIKYU->setObjectName(QStringLiteral("PC_SEIKYU"));
    TS_S_PATTERN = page("TS_S_PATTERN");
    TS_S_BETTO = page("TS_S_BETTO");
    TS_S_BETTO_TSUKI = page("TS_S_BETTO_TSUKI");
    PC_SEIKYU->addTab(TS_S_PATTERN, u"請求金額(&E)"_s);
    PC_SEIKYU->addTab(TS_S_BETTO, u"資機材・日次(&F)"_s);
    PC_SEIKYU->addTab(TS_S_BETTO_TSUKI, u"資機材・月次(&G)"_s);
    column(TS_SEIKYU)->addWidget(PC_SEIKYU);

    // The billing patterns and the panel below them.
    RxDBGrid1 = new TPatternGrid(TPatternGrid::Kind::Billing, DM_db_m->CDS_S_PATTERN);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->SetCardView(F_genba_sub_seikyu);
    // The grid asks for its card by triggering the action, so a request from the grid and one from
    // the action itself both run A_SEIKYU_FORMExecute().
    connect(RxDBGrid1, &TPatternGrid::CardRequested, A_SEIKYU_FORM, &QAction::trigger);
    auto *panel = new QWidget;
    auto *p = new QHBoxLayout(panel);
    p->setContentsMargins(0, 0, 0, 0);
    DBE_S_TSUKI_TANKA = edit(u"S_TSUKI_TANKA"_s, ImeMode::Close, u"請求金額が月極めの場合、月極請求金額を入力します。"_s);
    DBE_S_TSUKI_TANKA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBE_S_TSUKI_TANKA->setFixedSize(110, kRowHeight);
    DBC_HASU_SYORI = wordList(u"HASU_SYORI"_s, {u"四捨五入"_s, u"切捨て"_s, u"切上げ"_s}, u"請求金額の端数処理方法を選択します。"_s);
    DBC_HASU_SYORI->setFixedSize(100, kRowHeight);
    CB_S_KYUKEI_CAL_FLG = new QCheckBox(u"休憩時間も請求する(&P)"_s);
    CB_S_KYUKEI_CAL_FLG->setObjectName(QStringLiteral("CB_S_KYUKEI_CAL_FLG"));
    CB_S_KYUKEI_CAL_FLG->setToolTip(u"休憩時間も請求時間に含める場合、チェックします。"_s);
    // Connected to clicked, which Qt emits for a user's click but not for setChecked(), so showing
    // another value in the box does not write to the record.
    connect(CB_S_KYUKEI_CAL_FLG, &QCheckBox::clicked, this,
            [this] { breakBoxClicked(CB_S_KYUKEI_CAL_FLG, "S_KYUKEI_CAL_FLG"); });
    for (QWidget *w : QList<QWidget *>{note(u"月極請求金額"_s), DBE_S_TSUKI_TANKA, note(u"円/月"_s), note({}, 16),
                                       note(u"端数処理"_s), DBC_HASU_SYORI, note({}, 16), CB_S_KYUKEI_CAL_FLG})
        p->addWidget(w);
    p->addStretch(1);
    QVBoxLayout *v = column(TS_S_PATTERN);
    v->addWidget(RxDBGrid1, 1);
    v->addWidget(panel);

    // Equipment billed per shift and per invoice.
    auto equipment = [this](ds::ClientDataSet &data, const char *name, const QString &hint) {
        auto *g = new DetailGrid(data);
        g->setObjectName(QString::fromLatin1(name));
        g->SetColumns({col("BETTO_ID", "コードNo", 70, ImeMode::Close), col("BETTO_NAME", "資機材", 160),
                       col("SU", "数量", 60), col("TANKA", "単価", 80), col("KIN", "請求金額", 90),
                       col("G_TANKA", "原価単価", 80), col("G_KIN", "原価", 90)});
        // The name and the two amounts cannot be typed. The columns left open to typing are the
        // code, the quantity and the two unit prices.
        g->setReadOnlyColumns({u"BETTO_NAME"_s, u"KIN"_s, u"G_KIN"_s});
        g->setKeyColumns({u"BETTO_ID"_s});
        g->setToolTip(hint);
        // Both equipment grids trigger the same action, which carries no sender, so
        // A_BETTO_LISTExecute() finds the grid from the keyboard focus.
        connect(g, &DetailGrid::pickRequested, A_BETTO_LIST, &QAction::trigger);
        onF4(g, A_BETTO_LIST);
        return g;
    };
    RxDBGrid2 = equipment(DM_db_m->CDS_G_S_BETTO, "RxDBGrid2", u"稼働するごとに請求する資機材の設定を行います。"_s);
    RxDBGrid10 = equipment(DM_db_m->CDS_G_S_BETTO_TSUKI, "RxDBGrid10", u"請求書ごとに計上する資機材の設定を行います。"_s);
    column(TS_S_BETTO)->addWidget(RxDBGrid2);
    column(TS_S_BETTO_TSUKI)->addWidget(RxDBGrid10);
    (void)d;
}

// Makes the five pay sub-pages: four pattern grids, then the allowances with the premium rates
// below them. It uses RxDBGrid2 and RxDBGrid10 for the shared delete menu, so they must already
// have been built.
void TF_genba_sub::buildPayPage()
{
    ds::ClientDataSet &d = dataSet();
    PC_KYUYO = new QTabWidget;
    PC_KYUYO->setObjectName(QStringLiteral("PC_KYUYO"));
    TS_K_KIHON = page("TS_K_KIHON");
    TS_K_HI_TANKA = page("TS_K_HI_TANKA");
    TS_K_JIKAN_TANKA = page("TS_K_JIKAN_TANKA");
    TS_K_NISSU = page("TS_K_NISSU");
    TS_K_TEATE = page("TS_K_TEATE");
    PC_KYUYO->addTab(TS_K_KIHON, u"基本給(&H)"_s);
    PC_KYUYO->addTab(TS_K_HI_TANKA, u"固定日額(&I)"_s);
    PC_KYUYO->addTab(TS_K_JIKAN_TANKA, u"固定時間額(&J)"_s);
    PC_KYUYO->addTab(TS_K_NISSU, u"日数(&G)"_s);
    PC_KYUYO->addTab(TS_K_TEATE, u"手当・割増率(&K)"_s);
    column(TS_KYUYO)->addWidget(PC_KYUYO);

    // The pay patterns: four views of CDS_K_PATTERN.
    auto pattern = [this](TPatternGrid::Kind kind, const char *name, QWidget *on) {
        // All four grids are given the same dataset and differ in their Kind, so they share one
        // current record: moving to another pattern on one sub-page moves the others too. They
        // also share one card dialog.
        auto *g = new TPatternGrid(kind, DM_db_m->CDS_K_PATTERN);
        g->setObjectName(QString::fromLatin1(name));
        g->SetRedRule(TPatternGrid::RedRule::Site);
        g->SetCardView(F_genba_sub_kyuyo);
        connect(g, &TPatternGrid::CardRequested, A_KYUYO_FORM, &QAction::trigger);
        column(on)->addWidget(g, 1);
        return g;
    };
    RxDBGrid3 = pattern(TPatternGrid::Kind::PayBase, "RxDBGrid3", TS_K_KIHON);
    CB_K_KYUKEI_CAL_FLG = new QCheckBox(u"休憩時間も給与を支給する(&Q)"_s);
    CB_K_KYUKEI_CAL_FLG->setObjectName(QStringLiteral("CB_K_KYUKEI_CAL_FLG"));
    CB_K_KYUKEI_CAL_FLG->setToolTip(u"休憩時間も給与の支給対象とする場合、チェックします。"_s);
    connect(CB_K_KYUKEI_CAL_FLG, &QCheckBox::clicked, this,
            [this] { breakBoxClicked(CB_K_KYUKEI_CAL_FLG, "K_KYUKEI_CAL_FLG"); });
    // pattern() has already given this page its layout, so the box is added to that one, below the
    // grid, which has the stretch.
    TS_K_KIHON->layout()->addWidget(CB_K_KYUKEI_CAL_FLG);
    RxDBGrid8 = pattern(TPatternGrid::Kind::PayDaily, "RxDBGrid8", TS_K_HI_TANKA);
    RxDBGrid9 = pattern(TPatternGrid::Kind::PayHourly, "RxDBGrid9", TS_K_JIKAN_TANKA);
    RxDBGrid7 = pattern(TPatternGrid::Kind::PayDays, "RxDBGrid7", TS_K_NISSU);

    // Allowances per job.
    RxDBGrid4 = new DetailGrid(DM_db_m->CDS_G_K_TEATE);
    RxDBGrid4->setObjectName(QStringLiteral("RxDBGrid4"));
    RxDBGrid4->SetTitleHeight(32);
    RxDBGrid4->SetColumns({col("TEATE_ID", "コードNo", 70, ImeMode::Close), col("TEATE_NAME", "手当", 150),
                           col("OUT_KUBUN", "計上区分", 100), col("KIN", "全員時の;金額", 90),
                           col("K_PATTERN_CD", "No", 50), col("K_WORK_KUBUN", "勤務区分", 110),
                           col("K_KYUJITSU_KUBUN", "就労", 50)});
    RxDBGrid4->setReadOnlyColumns({u"TEATE_NAME"_s, u"K_WORK_KUBUN"_s, u"K_KYUJITSU_KUBUN"_s});
    RxDBGrid4->setKeyColumns({u"TEATE_ID"_s});
    RxDBGrid4->setPickList(u"OUT_KUBUN"_s, {clients::BookAll, clients::BookConcerned});
    RxDBGrid4->setToolTip(u"従事した隊員に勤務ごとに付ける手当を設定します。"_s);
    connect(RxDBGrid4, &DetailGrid::pickRequested, A_TEATE_LIST, &QAction::trigger);
    onF4(RxDBGrid4, A_TEATE_LIST);

    // The equipment and allowance grids: "削除" on the right click.
    for (DetailGrid *g : {RxDBGrid2, RxDBGrid10, RxDBGrid4}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // g is captured by value because the loop variable changes with each turn, while the
        // lambda runs much later, on a right click.
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint &at) {
            QMenu menu(this);
            // This makes a new menu entry that triggers A_DELETE, not A_DELETE itself, so the
            // enabled state has to be copied each time the menu opens.
            menu.addAction(u"削除"_s, A_DELETE, &QAction::trigger)->setEnabled(A_DELETE->isEnabled());
            // For a scroll area Qt reports the click in viewport coordinates, so the viewport must
            // do the mapping. Mapping from g would shift the menu by the header and frame.
            menu.exec(g->viewport()->mapToGlobal(at));
        });
    }

    // Premium (reduction) rates and the night window.
    auto *rates = new QWidget;
    rates->setObjectName(QStringLiteral("P_RITSU"));
    auto *r = new QGridLayout(rates);
    r->setContentsMargins(0, 0, 0, 0);
    r->setHorizontalSpacing(4);
    r->setVerticalSpacing(2);
    r->addWidget(note(u"割増（減額）率"_s), 0, 0);
    const char *heads[] = {"早出", "残業", "残業\n60H超", "深夜", "休日", "遅刻", "早退"};
    for (int i = 0; i < 7; ++i) {
        auto *h = new QLabel(QString::fromUtf8(heads[i]));
        h->setAlignment(Qt::AlignCenter);
        r->addWidget(h, 0, i + 1);
    }
    // Same order as the headings above: entry i stands under heading i, in grid column i + 1, so a
    // change to one list must be made in the other.
    const char *rateFields[] = {"K_HAYADE_RITSU", "K_ZANGYO_RITSU", "K_ZANGYO60_RITSU", "K_SHINYA_RITSU",
                                "K_KYUJITSU_RITSU", "K_CHIKOKU_RITSU", "K_SOTAI_RITSU"};
    const QString rateHint = u"割増（減額）賃金を計算する場合の基本掛け率を入力します。"_s;
    for (int row = 0; row < 2; ++row) {
        r->addWidget(note(row == 0 ? u"隊員の時給単価"_s : u"時間額A～F"_s), row + 1, 0);
        for (int i = 0; i < 7; ++i) {
            // The second row edits the same seven names with "_F" added: K_HAYADE_RITSU in row 0
            // becomes K_HAYADE_RITSU_F in row 1.
            DBEdit *e = edit(QString::fromLatin1(rateFields[i]) + (row == 0 ? QString() : u"_F"_s), ImeMode::Close, rateHint);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setFixedSize(60, kRowHeight);
            // The index in the list is row * 7 + i, so K_SHINYA_RITSU is at 3 and K_SHINYA_RITSU_F
            // at 1 * 7 + 3 = 10. Code that picks a rate by index depends on this order.
            DBE_RITSU << e;
            r->addWidget(e, row + 1, i + 1);
        }
    }
    const QString nightHint = u"深夜手当を計算する時間を入力します。（必須）"_s;
    auto time = [&](const char *field) {
        auto *e = new DBTimeEdit(d, QString::fromLatin1(field));
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(nightHint);
        e->setFixedSize(60, kRowHeight);
        return e;
    };
    DBE_SHINYA_S_TIME = time("SHINYA_S_TIME");
    DBE_SHINYA_E_TIME = time("SHINYA_E_TIME");
    auto *night = new QWidget;
    auto *n = new QHBoxLayout(night);
    n->setContentsMargins(0, 0, 0, 0);
    n->addWidget(DBE_SHINYA_S_TIME);
    n->addWidget(note(u"～"_s));
    n->addWidget(DBE_SHINYA_E_TIME);
    n->addStretch(1);
    r->addWidget(note(u"深夜時間"_s), 3, 0);
    r->addWidget(night, 3, 1, 1, 4);
    r->addWidget(note(u"割増賃金 ＝ （基準１時間単価 ＋ 賃金内手当の時間単価） × 割増率 × 時間"_s), 4, 0, 1, 8);
    // Columns 0 to 7 hold the label and the seven rates. The empty column 8 takes the spare width
    // and keeps the fixed-size fields together on the left.
    r->setColumnStretch(8, 1);

    QVBoxLayout *v = column(TS_K_TEATE);
    v->addWidget(RxDBGrid4, 1);
    v->addWidget(rates);
}

// ---------------------------------------------------------------------------
// Behaviour

void TF_genba_sub::breakBoxClicked(QCheckBox *box, const char *field)
{
    // Only the user's click in the active dialog writes the flag.
    ds::ClientDataSet &d = dataSet();
    if (!isActiveWindow() || !d.isActive()) return;
    try {
        // A record already in edit or insert is used as it stands, so changes begun in other
        // fields are kept and are posted together with the flag.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(box->isChecked() ? 1 : 0);
        d.post();
    } catch (const ds::DataSetError &) {
        // A record not yet complete stays in edit with the flag.
    } catch (const ds::Abort &) {
    }
}

void TF_genba_sub::A_SEIKYU_FORMExecute()
{
    // The outer tab and then the inner one are brought to the front, so the pattern grid is what
    // the user sees behind the card dialog.
    JvPageControl1->setCurrentWidget(TS_SEIKYU);
    PC_SEIKYU->setCurrentWidget(TS_S_PATTERN);
    // Lets the tab change be painted now, before the modal dialog opens over it.
    QApplication::processEvents();
    QThread::msleep(1);
    repaint();
    Msg::Exec(F_genba_sub_seikyu);
    RxDBGrid1->viewport()->update();
}

void TF_genba_sub::A_KYUYO_FORMExecute()
{
    JvPageControl1->setCurrentWidget(TS_KYUYO);
    // The allowance sub-page has no pattern grid, so the basic pay page is shown instead. The
    // other sub-pages stay as they are, so the card opens over the view the user was working in.
    if (PC_KYUYO->currentWidget() == TS_K_TEATE) PC_KYUYO->setCurrentWidget(TS_K_KIHON);
    QApplication::processEvents();
    QThread::msleep(1);
    Msg::Exec(F_genba_sub_kyuyo);
    repaint();
    if (TMultiTitleRxDBGrid *g = gridShowing()) g->viewport()->update();
}

// Shared by the equipment and allowance pickers: it takes a code to start from, lets pick()
// choose, and writes the key into keyField. The code is read from codeField but the key is what
// gets stored, so the two names must belong to the same table.
void TF_genba_sub::pickItem(DetailGrid *g, const char *keyField, const char *codeField,
                            const std::function<QString(const QString &code, bool &chosen)> &pick)
{
    ds::ClientDataSet *d = g->DataSet();
    if (!d || !d->isActive()) return;
    // The text being typed, else the row's code.
    QString text;
    QWidget *f = QApplication::focusWidget();
    // The focus is in a child of the grid while a cell is being typed in. The text has to be taken
    // before the picker opens, since the dialog moves the focus away.
    if (f && f != g && g->isAncestorOf(f)) text = g->takeEditingText();
    else if (!d->isEmpty()) text = d->fieldByName(QString::fromLatin1(codeField)).asString();
    bool chosen = false;
    const QString key = pick(text.toUpper(), chosen);
    // Cancelling is told by chosen, not by an empty key: an empty key that was chosen goes on and
    // clears the field to null below.
    if (!chosen) return;
    if (!attempt([&] {
        if (d->state() == ds::DataSetState::Browse) {
            // An empty grid has no row to edit, so the pick starts one. A row already in edit or
            // insert skips this and receives the key directly.
            if (d->isEmpty()) d->append(); else d->edit();
        }
        d->fieldByName(QString::fromLatin1(keyField)).setValue(key.isEmpty() ? QVariant() : QVariant(key));
    }, this)) return;
    g->setFocus();
    g->moveToNextCell();
}

void TF_genba_sub::A_BETTO_LISTExecute()
{
    QWidget *f = QApplication::focusWidget();
    // Grid 2 is taken when it or one of its children has the focus; with the focus anywhere else
    // the pick goes to grid 10.
    DetailGrid *g = f && (f == RxDBGrid2 || RxDBGrid2->isAncestorOf(f)) ? RxDBGrid2 : RxDBGrid10;
    pickItem(g, "BETTO_ID", "BETTO_CD", [](const QString &code, bool &chosen) {
        const PickerDialog::Pick pick = codefields::codeTable(QStringLiteral("T_BETTO")).picker()->PickForCode(code);
        chosen = pick.chosen;
        return pick.key;
    });
}

void TF_genba_sub::A_TEATE_LISTExecute()
{
    pickItem(RxDBGrid4, "TEATE_ID", "TEATE_CD", [](const QString &code, bool &chosen) {
        // Only the allowances given per job.
        const PickerDialog::Pick pick =
            codefields::codeTable(QStringLiteral("T_TEATE"), codes::words::PerJob).picker()->PickForCode(code);
        chosen = pick.chosen;
        return pick.key;
    });
}

void TF_genba_sub::fillPatternNumbers()
{
    // The site's pay patterns by number, for the allowances' "No".
    QStringList numbers;
    const ds::ClientDataSet &k = DM_db_m->CDS_K_PATTERN;
    if (k.isActive()) {
        const ds::Field &cd = k.fieldByName(u"PATTERN_CD"_s);
        // Rows are read by index, so the current pattern does not move. Patterns 1, 2 and 5 give
        // the list "1", "2", "5"; a closed dataset gives an empty list, which replaces the earlier
        // one.
        for (int r = 0; r < k.visibleRowCount(); ++r) numbers << k.valueAt(r, cd).toString();
    }
    RxDBGrid4->setPickList(u"K_PATTERN_CD"_s, numbers);
}
