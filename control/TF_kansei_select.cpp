/*
 * Shows the placement records of one site and day and hands back the KANSEI_ID of the one picked.
 * The static Choose sets the site and day and runs the dialog; showEvent then loads the rows, and
 * a double click or Enter ends in the member Choose, which fills KanseiId and OkFlg. The rows live
 * in a dataset of DM_db_kansei, not in the dialog, so two of these dialogs open together would
 * work on the same rows. The destructor closes it.
 */
#include "TF_kansei_select.h"

#include "PlacementCells.h"
#include "TDM_db_kansei.h"

#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
ds::ClientDataSet &list() { return DM_db_kansei->CDS_KANSEI_SELECT; }
}

TF_kansei_select::TF_kansei_select(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_kansei_select"_s);
    setWindowTitle(u"配置データの選択"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(u"配置データを選択してください。"_s);
    Label1->setContentsMargins(8, 6, 8, 6);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->setToolTip(u"行ダブルクリックで配置データを表示します。"_s);
    RxDBGrid1->SetTitleHeight(18);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->verticalHeader()->hide();
    // centred also centres the cells, while plain leaves their alignment at the GridColumn
    // default. The titles are decoded as UTF-8 because they arrive as plain char strings.
    const auto centred = [](const char *f, const char *t, int w) {
        return GridColumn{.fieldName = QString::fromLatin1(f), .title = QString::fromUtf8(t), .width = w, .titleAlignment = Qt::AlignCenter,
                          .alignment = Qt::AlignCenter};
    };
    const auto plain = [](const char *f, const char *t, int w) {
        return GridColumn{.fieldName = QString::fromLatin1(f), .title = QString::fromUtf8(t), .width = w, .titleAlignment = Qt::AlignCenter};
    };
    RxDBGrid1->SetColumns({centred("K_KAKUTEI_FLG", "確定", 40), centred("TYUSHI_FLG", "中止", 45),
                           centred("JOBAN", "開始", 50), centred("GEBAN", "終了", 50), plain("YOTEI_SU", "予定", 40),
                           plain("HAICHI_SU", "配置", 40), plain("FUSOKU_SU", "不足", 40), plain("BIKOU", "備考", 200)});
    RxDBGrid1->SetDataSet(&list());
    drawPlacementCells(RxDBGrid1, {.lockColour = false});
    MainLink::gridSetup(RxDBGrid1, QStringLiteral("F_kansei_select"));
    // The lambda drops the index the signal carries and calls the member Choose, which shares its
    // name with the static one. What gets chosen is the dataset's current record, not that index.
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Choose(); });
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this,
            [this](int, const QString &field) { TitleBtnClick(field); });

    StatusBar1 = new QStatusBar;
    StatusBar1->setSizeGripEnabled(true);
    SB_COUNT = new QLabel;
    SB_COUNT->setObjectName(u"SB_COUNT"_s);
    SB_COUNT->setAlignment(Qt::AlignCenter);
    SB_COUNT->setFixedWidth(80);
    StatusBar1->addWidget(SB_COUNT);
    StatusBar1->addWidget(new QLabel(u"行ダブルクリックで選択"_s), 1);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(Label1);
    lay->addWidget(RxDBGrid1, 1);
    lay->addWidget(StatusBar1);
    setMinimumSize(536, 200);
    resize(520, 280);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor);
}

TF_kansei_select::~TF_kansei_select()
{
    // The data module may already be gone when the dialog is destroyed, and list() would then
    // dereference null.
    if (DM_db_kansei) list().close();
}

// Site and day have to be set before Msg::Exec, because showing the dialog is what loads the rows.
// Closing it without a choice gives nullopt, which a caller can tell apart from an id.
std::optional<QString> TF_kansei_select::Choose(const QString &genbaId, const QDate &day, QWidget *parent)
{
    TF_kansei_select d(parent ? parent : MainLink::window());
    d.SetGenbaId(genbaId);
    d.SetKanseiDate(QDateTime(day, QTime(0, 0)));
    Msg::Exec(&d);
    if (!d.OkFlg) return std::nullopt;
    return d.KanseiId;
}

void TF_kansei_select::showEvent(QShowEvent *e)
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"BIKOU"_s);
    // Cleared at each show, so a choice from an earlier run is not taken for a new one.
    OkFlg = false;
    A_DATASET_OPENExecute();
    QDialog::showEvent(e);
    RxDBGrid1->setFocus();
}

void TF_kansei_select::A_DATASET_OPENExecute()
{
    ds::ClientDataSet &d = list();
    // The dataset outlives the dialog, so a sort order from an earlier use is cleared along with
    // the rows. The parameters are set while it is closed, so that open() runs with them.
    d.close();
    d.setIndexFieldNames(QString());
    d.setParam(u"GENBA_ID"_s, GenbaId);
    // Cuts the time of day off: 14:30 on a day is asked for as 00:00 of that day.
    d.setParam(u"KANSEI_DATE"_s, QDateTime(KanseiDate.date(), QTime(0, 0)));
    d.open();
    RxDBGrid1->verticalScrollBar()->update();
    // The English locale groups the digits with commas, so 1234 records read "1,234 件".
    SB_COUNT->setText(QLocale(QLocale::English).toString(d.recordCount()) + u" 件"_s);
}

void TF_kansei_select::Choose()
{
    ds::ClientDataSet &d = list();
    // With no rows there is nothing to choose, and the dialog stays open.
    if (!d.isActive() || d.isEmpty()) return;
    KanseiId = d.fieldByName(u"KANSEI_ID"_s).asString();
    OkFlg = true;
    accept();
}

void TF_kansei_select::TitleBtnClick(const QString &fieldName)
{
    if (fieldName.isEmpty() || !list().isActive()) return;
    // KANSEI_ID as second key gives rows with equal values a settled order. A click on the JOBAN
    // title sorts by "JOBAN;KANSEI_ID", and the next load drops that order again.
    list().setIndexFieldNames(fieldName + QStringLiteral(";KANSEI_ID"));
}

void TF_kansei_select::keyPressEvent(QKeyEvent *e)
{
    // Enter picks the current row only while the grid has the focus; elsewhere it goes to QDialog
    // as usual.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && RxDBGrid1->hasFocus()) {
        Choose();
        return;
    }
    QDialog::keyPressEvent(e);
}

#include "moc_TF_kansei_select.cpp"
