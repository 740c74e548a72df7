/*
 * Lets the user pick one row of an already loaded placement list. The dialog loads nothing itself:
 * it shows CDS_SHIFT_MEISAI of DM_db_kansei, and the answer is that dataset's current row together
 * with OkFlg. Double-click and Enter both end in Choose, which sets the flag before it accepts.
 * The window size is read in the constructor and written back in the destructor.
 */
#include "TF_shift_select.h"

#include "PlacementCells.h"
#include "TDM_db_kansei.h"

#include "core/TDM_db_m.h"
#include "platform/Registry.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString FormName = QStringLiteral("F_shift_select");
// Dereferences DM_db_kansei, so callers here test that pointer before they call it.
ds::ClientDataSet &rows() { return DM_db_kansei->CDS_SHIFT_MEISAI; }
Registry windowKey() { return Registry(MainLink::settingsKey(FormName)); }
}

TF_shift_select::TF_shift_select(QWidget *parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowTitle(u"配置データの選択"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(u"配置データを選択してください。"_s);
    Label1->setContentsMargins(8, 6, 8, 6);

    const QString word = siteWordOrDefault();
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->setToolTip(u"行ダブルクリックで配置データを表示します。"_s);
    RxDBGrid1->SetTitleHeight(18);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->verticalHeader()->hide();
    const auto column = [](const QString &f, const QString &t, int w, bool centred) {
        return GridColumn{.fieldName = f, .title = t, .width = w, .titleAlignment = Qt::AlignCenter,
                          .alignment = centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter};
    };
    RxDBGrid1->SetColumns({column(u"GENBA_CD"_s, u"コードNo"_s, 80, true),
                           column(u"CUST_NAME"_s, u"契約先"_s, 160, false),
                           column(u"GENBA_NAME"_s, word, 220, false), column(u"JOBAN"_s, u"開始"_s, 45, true),
                           column(u"GEBAN"_s, u"終了"_s, 45, true), column(u"BIKOU"_s, u"備考"_s, 210, false)});
    if (DM_db_kansei) {
        RxDBGrid1->SetDataSet(&rows());
        drawPlacementCells(RxDBGrid1, {.lockColour = false});
    }
    MainLink::gridSetup(RxDBGrid1, FormName);
    // The clicked index is not passed on: Choose relies on the dataset's current row.
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Choose(); });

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
    setMinimumSize(790, 150);
    const Registry reg = windowKey();
    // The minimum size set above still bounds the stored one: a stored width of 600 opens at 790.
    resize(reg.ReadInteger(u"Width"_s, 790), reg.ReadInteger(u"Height"_s, 220));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor);
}

// Saves the size however the dialog was closed, so that a dialog created for the next choice opens
// just as large.
TF_shift_select::~TF_shift_select()
{
    Registry reg = windowKey();
    reg.WriteInteger(u"Width"_s, width());
    reg.WriteInteger(u"Height"_s, height());
}

void TF_shift_select::showEvent(QShowEvent *e)
{
    // Reset at each showing, so that closing without a choice never leaves the flag of an earlier
    // one.
    OkFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // The widths are adjusted here only while no layout file exists; with one, this step is
    // skipped.
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFile::exists(RxDBGrid1->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"BIKOU"_s);
    // A missing module or a closed dataset counts as 0 rows. The English locale groups the digits
    // whatever the system setting: 1234 gives "1,234 件".
    const int count = DM_db_kansei && rows().isActive() ? rows().recordCount() : 0;
    SB_COUNT->setText(QLocale(QLocale::English).toString(count) + u" 件"_s);
    QDialog::showEvent(e);
    // The grid needs the focus for keyPressEvent to take Enter as a choice.
    RxDBGrid1->setFocus();
}

void TF_shift_select::Choose()
{
    // Without a current row there is nothing to hand back, so the dialog stays open and OkFlg
    // stays false.
    if (!DM_db_kansei || !rows().isActive() || rows().isEmpty()) return;
    OkFlg = true;
    accept();
}

void TF_shift_select::keyPressEvent(QKeyEvent *e)
{
    // Returns before QDialog sees the key, whose own handling of Enter would press a default
    // button. With the focus elsewhere the key goes on to QDialog.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && RxDBGrid1->hasFocus()) {
        Choose();
        return;
    }
    QDialog::keyPressEvent(e);
}

#include "moc_TF_shift_select.cpp"
