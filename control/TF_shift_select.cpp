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

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
const QString FormName = QStringLiteral("F_shift_select");
ds::ClientDataSet &rows() { return DM_db_kansei->CDS_SHIFT_MEISAI; }
Registry windowKey() { return Registry(MainLink::settingsKey(FormName)); }
}

TF_shift_select::TF_shift_select(QWidget *parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowTitle(S("配置データの選択"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(S("配置データを選択してください。"));
    Label1->setContentsMargins(8, 6, 8, 6);

    QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    if (word.isEmpty()) word = S("業務");
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(L("RxDBGrid1"));
    RxDBGrid1->setToolTip(S("行ダブルクリックで配置データを表示します。"));
    RxDBGrid1->SetTitleHeight(18);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->verticalHeader()->hide();
    const auto column = [](const QString &f, const QString &t, int w, bool centred) {
        return GridColumn{.fieldName = f, .title = t, .width = w, .titleAlignment = Qt::AlignCenter,
                          .alignment = centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter};
    };
    RxDBGrid1->SetColumns({column(L("GENBA_CD"), S("コードNo"), 80, true),
                           column(L("CUST_NAME"), S("契約先"), 160, false),
                           column(L("GENBA_NAME"), word, 220, false), column(L("JOBAN"), S("開始"), 45, true),
                           column(L("GEBAN"), S("終了"), 45, true), column(L("BIKOU"), S("備考"), 210, false)});
    if (DM_db_kansei) {
        RxDBGrid1->SetDataSet(&rows());
        drawPlacementCells(RxDBGrid1, {.lockColour = false});
    }
    MainLink::gridSetup(RxDBGrid1, FormName);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Choose(); });

    StatusBar1 = new QStatusBar;
    StatusBar1->setSizeGripEnabled(true);
    SB_COUNT = new QLabel;
    SB_COUNT->setObjectName(L("SB_COUNT"));
    SB_COUNT->setAlignment(Qt::AlignCenter);
    SB_COUNT->setFixedWidth(80);
    StatusBar1->addWidget(SB_COUNT);
    StatusBar1->addWidget(new QLabel(S("行ダブルクリックで選択")), 1);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(Label1);
    lay->addWidget(RxDBGrid1, 1);
    lay->addWidget(StatusBar1);
    setMinimumSize(790, 150);
    const Registry reg = windowKey();
    resize(reg.ReadInteger(L("Width"), 790), reg.ReadInteger(L("Height"), 220));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor);
}

TF_shift_select::~TF_shift_select()
{
    Registry reg = windowKey();
    reg.WriteInteger(L("Width"), width());
    reg.WriteInteger(L("Height"), height());
}

void TF_shift_select::showEvent(QShowEvent *e)
{
    OkFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFile::exists(RxDBGrid1->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, L("BIKOU"));
    const int count = DM_db_kansei && rows().isActive() ? rows().recordCount() : 0;
    SB_COUNT->setText(QLocale(QLocale::English).toString(count) + S(" 件"));
    QDialog::showEvent(e);
    RxDBGrid1->setFocus();
}

void TF_shift_select::Choose()
{
    if (!DM_db_kansei || !rows().isActive() || rows().isEmpty()) return;
    OkFlg = true;
    accept();
}

void TF_shift_select::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && RxDBGrid1->hasFocus()) {
        Choose();
        return;
    }
    QDialog::keyPressEvent(e);
}
