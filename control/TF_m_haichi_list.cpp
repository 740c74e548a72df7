/*
 * Lists the placement patterns of one site and lets the user choose or delete one. The caller sets
 * the site with SetGenbaId, which opens the list; after the dialog closes it reads OkFlg,
 * GHaichiId and HaichiName. The records live in a data set of DM_db_list, not in the dialog, so
 * the destructor closes it.
 */
#include "TF_m_haichi_list.h"

#include "ui/WindowPlace.h"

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

using namespace Qt::StringLiterals;

namespace {
}

TF_m_haichi_list::TF_m_haichi_list(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_m_haichi_list"_s);
    setWindowTitle(u"配置パターンリスト"_s);
    setWindowFlag(Qt::Tool);
    setMinimumSize(100, 100);
    A_DELETE = new QAction(u"削除"_s, this);
    A_DELETE->setObjectName(u"A_DELETE"_s);
    A_DELETE->setShortcut(Qt::Key_F3);
    A_DELETE->setShortcutContext(Qt::WindowShortcut);
    A_DELETE->setToolTip(u"選択している配置パターンを削除します。"_s);
    // The action sits in no menu or tool bar, so it must be added to the dialog itself for F3 to
    // work.
    addAction(A_DELETE);
    connect(A_DELETE, &QAction::triggered, this, &TF_m_haichi_list::A_DELETEExecute);
    ToolBar1 = new QToolBar;
    auto *del = new QPushButton(u"削除"_s);
    del->setFlat(true);
    del->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a QDialog are autoDefault; this keeps "削除" from becoming the default button.
    del->setAutoDefault(false);
    connect(del, &QPushButton::clicked, A_DELETE, &QAction::trigger);
    connect(A_DELETE, &QAction::changed, del, [this, del] { del->setEnabled(A_DELETE->isEnabled()); });
    ToolBar1->addWidget(del);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->SetDataSet(&list());
    RxDBGrid1->SetColumns({{.fieldName = u"HAICHI_NAME"_s, .title = u"名称"_s, .width = 250}});
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setToolTip(u"行ダブルクリックで読み込みます。"_s);
    MainLink::gridSetup(RxDBGrid1, u"F_m_haichi_list"_s);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, &TF_m_haichi_list::Choose);
    connect(RxDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The id after the clicked column gives patterns of equal name a fixed order.
        if (ds::Field *f = RxDBGrid1->FieldOf(section))
            list().setIndexFieldNames(f->name() + QStringLiteral(";G_HAICHI_ID"));
    });

    StatusBar1 = new QStatusBar;
    StatusBar1->setSizeGripEnabled(false);
    SB_COUNT = new QLabel;
    SB_COUNT->setObjectName(u"SB_COUNT"_s);
    SB_HINT = new QLabel(u"行ダブルクリックで書込み"_s);
    StatusBar1->addWidget(SB_COUNT);
    StatusBar1->addWidget(SB_HINT, 1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(ToolBar1);
    lay->addWidget(RxDBGrid1, 1);
    lay->addWidget(StatusBar1);

    Registry reg(MainLink::settingsKey(objectName()));
    resize(reg.ReadInteger(u"Width"_s, 261), reg.ReadInteger(u"Height"_s, 406));
    // A stored Top means a position was saved earlier. Without one the dialog is centred on the
    // main window, if there is one.
    if (const auto top = reg.TryReadInteger(u"Top"_s); top)
        WindowPlace::placeAt(this, QPoint(reg.ReadInteger(u"Left"_s, x()), *top));
    else if (QWidget *main = MainLink::window())
        move(main->geometry().center() - rect().center());
}

TF_m_haichi_list::~TF_m_haichi_list()
{
    Registry reg(MainLink::settingsKey(objectName()));
    WindowPlace::write(reg, this);
    list().close();
}

ds::ClientDataSet &TF_m_haichi_list::list() const { return DM_db_list->CDS_G_HAICHI_LIST; }

void TF_m_haichi_list::SetGenbaId(const QString &v)
{
    m_genbaId = v;
    // Clears an earlier choice, so that leaving with Escape is not taken for one.
    OkFlg = false;
    A_DATASET_OPENExecute();
}

void TF_m_haichi_list::A_DATASET_OPENExecute()
{
    // The data set is closed first because the new GENBA_ID takes effect when it is opened again.
    // The count then drives the label, the delete action and the scroll bar, which stays off for
    // zero or one row.
    ds::ClientDataSet &d = list();
    d.close();
    d.setParam(u"GENBA_ID"_s, m_genbaId);
    d.open();
    const int n = d.recordCount();
    SB_COUNT->setText(QLocale(QLocale::English).toString(n) + u" 件"_s);
    A_DELETE->setEnabled(n > 0);
    RxDBGrid1->setVerticalScrollBarPolicy(n > 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TF_m_haichi_list::Choose()
{
    ds::ClientDataSet &d = list();
    if (!d.isActive()) return;
    // An empty list chooses nothing: the caller's guard list stays.
    if (d.isEmpty()) return;
    // Copied into the dialog's own strings, since the data set is closed with the dialog.
    GHaichiId = d.fieldByName(u"G_HAICHI_ID"_s).asString();
    HaichiName = d.fieldByName(u"HAICHI_NAME"_s).asString();
    OkFlg = true;
    accept();
}

void TF_m_haichi_list::A_DELETEExecute()
{
    ds::ClientDataSet &d = list();
    if (!d.isActive() || d.isEmpty()) return;
    RxDBGrid1->setFocus();
    // The key is taken before the question is shown, so the deletion applies to the pattern that
    // was current when it was asked for.
    const QString key = d.fieldByName(u"G_HAICHI_ID"_s).asString();
    if (!Msg::Question(d.fieldByName(u"HAICHI_NAME"_s).asString() + u" を削除してよろしいですか？"_s, this)) {
        update();
        return;
    }
    if (!DM_db_kansei->G_HAICHI_DELETE(key)) Msg::Error(SaveTexts::error(), this);
    // Reopened after a failed deletion too, so the list shows what the database holds.
    A_DATASET_OPENExecute();
}

void TF_m_haichi_list::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter is handled here and not passed on, so QDialog does not look for a default button to
    // press.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Choose();
        return;
    }
    QDialog::keyPressEvent(e);
}

#include "moc_TF_m_haichi_list.cpp"
