#include "TF_m_haichi_list.h"

#include "TDM_db_kansei.h"

#include "core/TDM_db_list.h"
#include "platform/Registry.h"
#include "ui/SaveTexts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QString S(const char *text) { return QString::fromUtf8(text); }
QString L(const char *name) { return QString::fromLatin1(name); }
}

TF_m_haichi_list::TF_m_haichi_list(QWidget *parent) : QDialog(parent)
{
    setObjectName(L("F_m_haichi_list"));
    setWindowTitle(S("配置パターンリスト"));
    setWindowFlag(Qt::Tool);
    setMinimumSize(100, 100);
    A_DELETE = new QAction(S("削除"), this);
    A_DELETE->setObjectName(L("A_DELETE"));
    A_DELETE->setShortcut(Qt::Key_F3);
    A_DELETE->setShortcutContext(Qt::WindowShortcut);
    A_DELETE->setToolTip(S("選択している配置パターンを削除します。"));
    addAction(A_DELETE);
    connect(A_DELETE, &QAction::triggered, this, &TF_m_haichi_list::A_DELETEExecute);
    ToolBar1 = new QToolBar;
    auto *del = new QPushButton(S("削除"));
    del->setFlat(true);
    del->setFocusPolicy(Qt::NoFocus);
    del->setAutoDefault(false);
    connect(del, &QPushButton::clicked, A_DELETE, &QAction::trigger);
    connect(A_DELETE, &QAction::changed, del, [this, del] { del->setEnabled(A_DELETE->isEnabled()); });
    ToolBar1->addWidget(del);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(L("RxDBGrid1"));
    RxDBGrid1->SetDataSet(&list());
    RxDBGrid1->SetColumns({{.fieldName = L("HAICHI_NAME"), .title = S("名称"), .width = 250}});
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setToolTip(S("行ダブルクリックで読み込みます。"));
    MainLink::gridSetup(RxDBGrid1, L("F_m_haichi_list"));
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, &TF_m_haichi_list::Choose);
    connect(RxDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (ds::Field *f = RxDBGrid1->FieldOf(section))
            list().setIndexFieldNames(f->name() + QStringLiteral(";G_HAICHI_ID"));
    });

    StatusBar1 = new QStatusBar;
    StatusBar1->setSizeGripEnabled(false);
    SB_COUNT = new QLabel;
    SB_COUNT->setObjectName(L("SB_COUNT"));
    SB_HINT = new QLabel(S("行ダブルクリックで書込み"));
    StatusBar1->addWidget(SB_COUNT);
    StatusBar1->addWidget(SB_HINT, 1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(ToolBar1);
    lay->addWidget(RxDBGrid1, 1);
    lay->addWidget(StatusBar1);

    Registry reg(MainLink::settingsKey(objectName()));
    resize(reg.ReadInteger(L("Width"), 261), reg.ReadInteger(L("Height"), 406));
    if (const auto top = reg.TryReadInteger(L("Top")); top)
        move(reg.ReadInteger(L("Left"), x()), *top);
    else if (QWidget *main = MainLink::window())
        move(main->geometry().center() - rect().center());
}

TF_m_haichi_list::~TF_m_haichi_list()
{
    Registry reg(MainLink::settingsKey(objectName()));
    reg.WriteInteger(L("Top"), y());
    reg.WriteInteger(L("Left"), x());
    reg.WriteInteger(L("Width"), width());
    reg.WriteInteger(L("Height"), height());
    list().close();
}

ds::ClientDataSet &TF_m_haichi_list::list() const { return DM_db_list->CDS_G_HAICHI_LIST; }

void TF_m_haichi_list::SetGenbaId(const QString &v)
{
    m_genbaId = v;
    OkFlg = false;
    A_DATASET_OPENExecute();
}

void TF_m_haichi_list::A_DATASET_OPENExecute()
{
    ds::ClientDataSet &d = list();
    d.close();
    d.setParam(L("GENBA_ID"), m_genbaId);
    d.open();
    const int n = d.recordCount();
    SB_COUNT->setText(QLocale(QLocale::English).toString(n) + S(" 件"));
    A_DELETE->setEnabled(n > 0);
    RxDBGrid1->setVerticalScrollBarPolicy(n > 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TF_m_haichi_list::Choose()
{
    ds::ClientDataSet &d = list();
    if (!d.isActive()) return;
    // An empty list chooses nothing: the caller's guard list stays.
    if (d.isEmpty()) return;
    GHaichiId = d.fieldByName(L("G_HAICHI_ID")).asString();
    HaichiName = d.fieldByName(L("HAICHI_NAME")).asString();
    OkFlg = true;
    accept();
}

void TF_m_haichi_list::A_DELETEExecute()
{
    ds::ClientDataSet &d = list();
    if (!d.isActive() || d.isEmpty()) return;
    RxDBGrid1->setFocus();
    const QString key = d.fieldByName(L("G_HAICHI_ID")).asString();
    if (!Msg::Question(d.fieldByName(L("HAICHI_NAME")).asString() + S(" を削除してよろしいですか？"), this)) {
        update();
        return;
    }
    if (!DM_db_kansei->G_HAICHI_DELETE(key)) Msg::Error(SaveTexts::error(), this);
    A_DATASET_OPENExecute();
}

void TF_m_haichi_list::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Choose();
        return;
    }
    QDialog::keyPressEvent(e);
}
