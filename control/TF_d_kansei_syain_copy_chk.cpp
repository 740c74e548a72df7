/*
 * Lists the placements a guard already has on the day and lets the user place him anyway or drop
 * him. The caller sets the guard, runs A_DATA_OPENExecute, shows the dialog only if isEmpty is
 * false, and then reads CommitFlg. The rows sit in the shared CDS_COPY_CHK, which the destructor
 * closes, so two of these dialogs must not be in use at once.
 */
#include "TF_d_kansei_syain_copy_chk.h"

#include "ui/WindowPlace.h"

#include "PlacementCells.h"
#include "TDM_db_kansei.h"

#include "core/TDM_db_m.h"
#include "platform/Registry.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString FormName = QStringLiteral("F_d_kansei_syain_copy_chk");
}

TF_d_kansei_syain_copy_chk::TF_d_kansei_syain_copy_chk(QWidget *parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowTitle(u"重複隊員の処理"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QString site = DM_db_m ? DM_db_m->siteWord() : QString();

    L_SYAIN_NAME = new QLabel;
    L_SYAIN_NAME->setObjectName(u"L_SYAIN_NAME"_s);
    QFont bold = L_SYAIN_NAME->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    L_SYAIN_NAME->setFont(bold);
    L_SYAIN_NAME->setStyleSheet(u"color: #0000FF;"_s);
    // The name comes from the row under the cursor of the other day's list, not from SyainId,
    // which is not set yet. The caller must therefore build the dialog while that cursor is on the
    // same guard.
    if (DM_db_kansei) {
        const ds::ClientDataSet &previous = DM_db_kansei->CDS_HAICHI_ZENKAI;
        if (previous.isActive() && !previous.isEmpty())
            if (const ds::Field *name = previous.findField(u"SYAIN_NAME"_s)) L_SYAIN_NAME->setText(name->asString());
    }
    L_MESSAGE = new QLabel(u"は既に以下の"_s + site + u"に配置されています。"_s);
    L_MESSAGE->setObjectName(u"L_MESSAGE"_s);

    A_COMMIT = new QAction(u"配置 ［F11］"_s, this);
    A_COMMIT->setObjectName(u"A_COMMIT"_s);
    A_COMMIT->setShortcut(QKeySequence(Qt::Key_F11));
    A_COMMIT->setToolTip(u"重複を承知で配置します。"_s);
    A_CANCEL = new QAction(u"中止 ［F12］"_s, this);
    A_CANCEL->setObjectName(u"A_CANCEL"_s);
    A_CANCEL->setShortcut(QKeySequence(Qt::Key_F12));
    A_CANCEL->setToolTip(u"この隊員の配置を中止します。"_s);
    A_DATA_OPEN = new QAction(this);
    A_DATA_OPEN->setObjectName(u"A_DATA_OPEN"_s);
    // Adding the actions to the dialog is what makes F11 and F12 work, and the context limits them
    // to a focus inside it. A_DATA_OPEN has no key and is left out.
    for (QAction *a : {A_COMMIT, A_CANCEL}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connect(A_COMMIT, &QAction::triggered, this, &TF_d_kansei_syain_copy_chk::A_COMMITExecute);
    connect(A_CANCEL, &QAction::triggered, this, &TF_d_kansei_syain_copy_chk::A_CANCELExecute);
    connect(A_DATA_OPEN, &QAction::triggered, this, &TF_d_kansei_syain_copy_chk::A_DATA_OPENExecute);
    B_COMMIT = new QPushButton(A_COMMIT->text());
    B_COMMIT->setObjectName(u"B_COMMIT"_s);
    B_COMMIT->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    B_COMMIT->setToolTip(A_COMMIT->toolTip());
    B_CANCEL = new QPushButton(A_CANCEL->text());
    B_CANCEL->setObjectName(u"B_CANCEL"_s);
    B_CANCEL->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    B_CANCEL->setToolTip(A_CANCEL->toolTip());
    for (QPushButton *b : {B_COMMIT, B_CANCEL}) {
        // Push buttons in a QDialog are auto-default; with that off, Enter in the grid does not
        // press one of them by accident.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    // The buttons trigger the actions, so a click and a function key end in the same slot.
    connect(B_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    connect(B_CANCEL, &QPushButton::clicked, A_CANCEL, &QAction::trigger);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    // The columns are bound to the dataset before it is opened; the rows follow with
    // A_DATA_OPENExecute.
    if (DM_db_kansei) setGuardPlacementColumns(RxDBGrid1, &DM_db_kansei->CDS_COPY_CHK, site);
    MainLink::gridSetup(RxDBGrid1, FormName);

    auto *head = new QVBoxLayout;
    head->setSpacing(2);
    head->addWidget(L_SYAIN_NAME);
    head->addWidget(L_MESSAGE);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 6, 8, 6);
    top->addLayout(head, 1);
    top->addWidget(B_COMMIT);
    top->addWidget(B_CANCEL);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addLayout(top);
    lay->addWidget(RxDBGrid1, 1);

    setMinimumSize(569, 200);
    const Registry reg(registryKey());
    // The numbers are the size and position used until values have been stored under the key.
    resize(reg.ReadInteger(u"Width"_s, 600), reg.ReadInteger(u"Height"_s, 240));
    WindowPlace::placeAt(this, QPoint(reg.ReadInteger(u"Left"_s, 120), reg.ReadInteger(u"Top"_s, 120)));
    FieldBehaviour::install(this, FieldBehaviour::All);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
}

TF_d_kansei_syain_copy_chk::~TF_d_kansei_syain_copy_chk()
{
    // Ends the use of the shared dataset, so the next check does not start with this guard's rows.
    if (DM_db_kansei) DM_db_kansei->CDS_COPY_CHK.close();
    Registry reg(registryKey());
    WindowPlace::write(reg, this);
}

// Used for reading in the constructor and writing in the destructor, so both reach the same key.
// An empty root in the settings falls back to the default one.
QString TF_d_kansei_syain_copy_chk::registryKey() const
{
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    return root + QLatin1Char('\\') + FormName;
}

// A missing data module or a closed dataset also counts as empty, so calling this before
// A_DATA_OPENExecute says nothing about duplicates.
bool TF_d_kansei_syain_copy_chk::isEmpty() const
{
    return !DM_db_kansei || !DM_db_kansei->CDS_COPY_CHK.isActive() || DM_db_kansei->CDS_COPY_CHK.isEmpty();
}

void TF_d_kansei_syain_copy_chk::A_DATA_OPENExecute()
{
    if (!DM_db_kansei) return;
    ds::ClientDataSet &list = DM_db_kansei->CDS_COPY_CHK;
    // Closed first, as the query text and its parameters are replaced before the dataset is opened
    // again.
    list.close();
    list.setCommandText(TDM_db_kansei::guardPlacementsQuery());
    const QDateTime day = DM_db_kansei->D_KANSEI_DATE;
    // The time of day is cut off: a value of 09:30 is passed as 00:00 of the same day. An invalid
    // day is passed on as an invalid value.
    list.setParam(u"KANSEI_DATE"_s, day.isValid() ? QDateTime(day.date(), QTime(0, 0)) : QDateTime());
    list.setParam(u"SYAIN_ID"_s, SyainId);
    list.open();
}

void TF_d_kansei_syain_copy_chk::A_COMMITExecute()
{
    // accept() only closes the dialog; this flag is the answer the caller reads.
    CommitFlg = true;
    accept();
}

void TF_d_kansei_syain_copy_chk::A_CANCELExecute()
{
    CommitFlg = false;
    reject();
}

void TF_d_kansei_syain_copy_chk::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Later show events must not reset the answer or the column widths, so the rest runs once per
    // dialog.
    if (m_shown) return;
    m_shown = true;
    // Closing by the title bar sets no flag, so this start value makes it count as not placing the
    // guard.
    CommitFlg = false;
    // Applied only while no layout file exists; otherwise it would override the widths stored
    // there.
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFile::exists(RxDBGrid1->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"GENBA_NAME"_s);
    RxDBGrid1->setFocus();
}

#include "moc_TF_d_kansei_syain_copy_chk.cpp"
