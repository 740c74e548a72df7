#include "TF_account.h"
#include "TF_account_sub.h"
#include "TF_main.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "ui/FieldBehaviour.h"
#include "ui/ListWindow.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

QPointer<QWidget> F_account;

namespace {
const QString kKey = QStringLiteral("ACCOUNT_ID");
}

TF_account::TF_account(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_account"));
    setWindowTitle(QStringLiteral("【ユーザー】"));
    resize(640, 480);

    auto action = [this](const char *text, const char *hint, QKeySequence key) {
        auto *a = new QAction(QString::fromUtf8(text), this);
        a->setToolTip(QString::fromUtf8(hint));
        a->setStatusTip(QString::fromUtf8(hint));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        return a;
    };
    A_INSERT = action("新規 ［F1］", "ユーザーを新規登録します。", Qt::Key_F1);
    A_LOAD = action("編集 ［F2］", "選択しているユーザーを編集します。", Qt::Key_F2);
    A_DELETE = action("削除 ［F3］", "選択しているユーザーを削除します。", Qt::Key_F3);
    A_EXCEL = action("Excel [F8]", "表示している一覧をExcelに書き出します。", Qt::Key_F8);
    A_CLOSE = action("閉じる ［F12］", "この画面を閉じます。", Qt::Key_F12);
    A_CSV_OUT = action("テキストファイル出力", "", {});
    A_CD_FORMAT = action("コードNoの桁数変更", "", {});
    connect(A_INSERT, &QAction::triggered, this, &TF_account::InsertExecute);
    connect(A_LOAD, &QAction::triggered, this, &TF_account::LoadExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_account::DeleteExecute);
    connect(A_EXCEL, &QAction::triggered, this, &TF_account::ExcelExecute);
    connect(A_CSV_OUT, &QAction::triggered, this, &TF_account::CsvOutExecute);
    connect(A_CD_FORMAT, &QAction::triggered, this, &TF_account::CdFormatExecute);
    connect(A_CLOSE, &QAction::triggered, this, [this] {
        if (auto *w = parentWidget()) w->close(); else close();
    });

    auto *menuBar = new QMenuBar;
    QMenu *menu = menuBar->addMenu(QStringLiteral("ユーザー(&A)"));
    menu->addActions({A_INSERT, A_LOAD, A_DELETE});
    menu->addSeparator();
    menu->addActions({A_EXCEL, A_CSV_OUT});
    menu->addSeparator();
    menu->addAction(A_CD_FORMAT);
    menu->addSeparator();
    menu->addAction(A_CLOSE);
    auto *toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({A_INSERT, A_LOAD, A_DELETE});
    toolBar->addSeparator();
    toolBar->addAction(A_EXCEL);
    toolBar->addSeparator();
    toolBar->addAction(A_CLOSE);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setToolTip(QStringLiteral("ダブルクリックで選択している行を編集します。"));
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    RxDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    RxDBGrid1->addActions({A_INSERT, A_LOAD, A_DELETE});
    RxDBGrid1->SetColumns({{QStringLiteral("ACCOUNT_CD"), QStringLiteral("コードNo"), 80, true, Qt::AlignLeft, Qt::AlignCenter},
                           {QStringLiteral("ACCOUNT_NAME"), QStringLiteral("ユーザー"), 160},
                           {QStringLiteral("BIKOU"), QStringLiteral("備考"), 250}});
    RxDBGrid1->SetDataSet(&DM_db_m->CDS_Q_ACCOUNT);
    // Colours, and the layout file: read now, written when the window closes.
    if (F_main) F_main->GridSetup(RxDBGrid1, objectName());
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this,
            [this](int, const QString &field) { TitleBtnClick(field); });
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (A_LOAD->isEnabled()) LoadExecute();
    });
    RxDBGrid1->installEventFilter(this);

    StatusBar1 = new QStatusBar;
    StatusBar1->setSizeGripEnabled(false);
    L_COUNT = new QLabel;
    L_COUNT->setObjectName(QStringLiteral("L_COUNT"));
    L_COUNT->setMinimumWidth(100);
    StatusBar1->addWidget(L_COUNT);
    StatusBar1->addWidget(new QLabel, 1);
    StatusBar1->addWidget(new QLabel(QStringLiteral("行ダブルクリックで編集")));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->setMenuBar(menuBar);
    lay->addWidget(toolBar);
    lay->addWidget(RxDBGrid1, 1);
    lay->addWidget(StatusBar1);
    if (F_main) Hints::setShowHint(this, F_main->ShowHints());
}

TF_account::~TF_account()
{
    if (DM_db_m) DM_db_m->CDS_Q_ACCOUNT.close();
}

void TF_account::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_loadOnShow) {
        m_loadOnShow = false;
        LoadList();
    }
}

void TF_account::closeEvent(QCloseEvent *e)
{
    DM_db_m->CDS_Q_ACCOUNT.close();
    m_loadOnShow = true;
    QWidget::closeEvent(e);
}

void TF_account::LoadList()
{
    setEnabled(false);
    ds::ClientDataSet &list = DM_db_m->CDS_Q_ACCOUNT;
    list.close();
    list.setIndexFieldNames(QString());
    list.open();
    list.last();
    m_descending = false;
    UpdateCountAndActions();
    setEnabled(true);
}

void TF_account::Reload(const QString &locateId)
{
    ds::ClientDataSet &list = DM_db_m->CDS_Q_ACCOUNT;
    list.close();
    list.open();
    if (locateId.isEmpty() || !list.locate(kKey, locateId)) list.last();
    UpdateCountAndActions();
}

void TF_account::UpdateCountAndActions()
{
    const ds::ClientDataSet &list = DM_db_m->CDS_Q_ACCOUNT;
    const int n = list.recordCount();
    L_COUNT->setText(QString::number(n) + QStringLiteral(" 件"));
    RxDBGrid1->setVerticalScrollBarPolicy(n > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    A_INSERT->setEnabled(true);
    A_LOAD->setEnabled(n > 0);
    A_DELETE->setEnabled(n > 0);
    if (n > 0) RxDBGrid1->selectRow(list.recNo() - 1);
}

void TF_account::TitleBtnClick(const QString &fieldName)
{
    // The first click shows descending order, then ascending, alternating.
    m_descending = !m_descending;
    if (fieldName.isEmpty()) return;
    RxDBGrid1->SortBy(fieldName, kKey, m_descending);
}

void TF_account::OpenEditor(const QString &id, const QString &cd)
{
    TF_account_sub dlg(F_main);
    dlg.SetAccountId(id);
    dlg.SetAccountCd(cd);
    dlg.SetKubun(id.isEmpty() ? QStringLiteral("新規") : QStringLiteral("修正"));
    dlg.A_DATA_OPEN();
    Msg::Exec(&dlg);
    if (!dlg.CommitFlg) return;
    DM_db_lookup->CDS_T_ACCOUNT.refresh();
    Reload(dlg.AccountId());
}

void TF_account::InsertExecute()
{
    OpenEditor(QString(), QString());
}

void TF_account::LoadExecute()
{
    const ds::ClientDataSet &list = DM_db_m->CDS_Q_ACCOUNT;
    if (list.isEmpty()) return;
    OpenEditor(list.fieldByName(kKey).asString(),
               list.fieldByName(QStringLiteral("ACCOUNT_CD")).asString());
}

void TF_account::DeleteExecute()
{
    ds::ClientDataSet &list = DM_db_m->CDS_Q_ACCOUNT;
    if (list.isEmpty()) return;
    const QString id = list.fieldByName(kKey).asString();
    const QString text = list.fieldByName(QStringLiteral("ACCOUNT_CD")).asString() + QStringLiteral(" ")
        + list.fieldByName(QStringLiteral("ACCOUNT_NAME")).asString() + QStringLiteral(" を削除してよろしいですか？");
    if (!Msg::Question(text, this)) return;
    bool ok;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = DM_db_m->ACCOUNT_DELETE(id);
        QApplication::restoreOverrideCursor();
    }
    if (ok) {
        Reload(QString());
        DM_db_lookup->CDS_T_ACCOUNT.refresh();
        if (F_main && F_main->ACCOUNT_ID == id) F_main->CurrentAccountDeleted();
    } else {
        Msg::Error(QStringLiteral("削除エラーが発生しました。"), this);
    }
    UpdateCountAndActions();
}

void TF_account::ExcelExecute()
{
    if (F_main) F_main->EXCEL_EXPORT(RxDBGrid1);
}

void TF_account::CsvOutExecute()
{
    if (F_main) F_main->CSV_EXPORT(windowTitle(), RxDBGrid1);
}

void TF_account::CdFormatExecute()
{
    if (!MainLink::window()) return;
    const bool changed = MainLink::codeWidthChange(QStringLiteral("T_ACCOUNT"), QStringLiteral("ACCOUNT_CD"), kKey);
    repaint();
    if (!changed) return;
    DM_db_m->CDS_Q_ACCOUNT.refresh();
    ds::ClientDataSet &lookup = DM_db_lookup->CDS_T_ACCOUNT;
    if (lookup.isActive()) lookup.refresh();
    else lookup.open();
}

bool TF_account::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (A_LOAD->isEnabled()) LoadExecute();
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
    }
    return QWidget::eventFilter(o, e);
}
