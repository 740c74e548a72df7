/*
 * Lists a guard's placements on the daily control's day and moves the daily control to the one
 * chosen. A change of the code field runs E_SYAIN_CDChange, which resolves the code to a guard and
 * reopens CDS_SYAIN_SERCH; the grid shows that dataset and Jump reads its current row. The dataset
 * belongs to DM_db_kansei and outlives the dialog, so the destructor closes it. Return and a
 * double click in the grid both lead to Jump, which closes the dialog only when the daily control
 * has found the row.
 */
#include "TF_d_kansei_syain_serch.h"

#include "ui/WindowPlace.h"

#include "DailyOutputs.h"
#include "PlacementCells.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/TF_syain_list.h"
#include "platform/ImeMode.h"
#include "platform/Registry.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/Theme.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Object name, settings key and grid setup name in one; another value would leave the stored size
// and position behind.
const QString FormName = QStringLiteral("F_d_kansei_syain_serch");

Registry windowKey() { return Registry(MainLink::settingsKey(FormName)); }

}

TF_d_kansei_syain_serch::TF_d_kansei_syain_serch(QWidget *parent) : QDialog(parent ? parent : MainLink::window())
{
    setObjectName(FormName);
    setWindowTitle(u"配置した隊員の検索"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    E_SYAIN_CD = new QLineEdit;
    E_SYAIN_CD->setObjectName(u"E_SYAIN_CD"_s);
    E_SYAIN_CD->setMaxLength(10);
    E_SYAIN_CD->setAlignment(Qt::AlignCenter);
    E_SYAIN_CD->setFixedSize(110, 22);
    Ime::setMode(E_SYAIN_CD, ImeMode::Close);
    A_SYAIN_LIST = new QAction(this);
    A_SYAIN_LIST->setObjectName(u"A_SYAIN_LIST"_s);
    A_SYAIN_LIST->setShortcut(Qt::Key_F4);
    A_SYAIN_LIST->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(A_SYAIN_LIST);
    QAction *button = E_SYAIN_CD->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                            QLineEdit::TrailingPosition);
    button->setObjectName(u"B_SYAIN_LIST"_s);
    connect(button, &QAction::triggered, A_SYAIN_LIST, &QAction::trigger);
    connect(A_SYAIN_LIST, &QAction::triggered, this, &TF_d_kansei_syain_serch::A_SYAIN_LISTExecute);
    // textEdited comes from typing only, so the setText below does not lead back here. setText
    // also puts the cursor at the end, hence the saved position: "ab1" with the cursor after "b"
    // becomes "AB1" with the cursor still at 2.
    connect(E_SYAIN_CD, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t == t.toUpper()) return;
        const int at = E_SYAIN_CD->cursorPosition();
        E_SYAIN_CD->setText(t.toUpper());
        E_SYAIN_CD->setCursorPosition(at);
    });
    // Unlike textEdited, textChanged also follows setText, so a code filled in by
    // A_SYAIN_LISTExecute starts the search without a call of its own.
    connect(E_SYAIN_CD, &QLineEdit::textChanged, this, &TF_d_kansei_syain_serch::E_SYAIN_CDChange);

    E_SYAIN_NAME = new QLineEdit;
    E_SYAIN_NAME->setObjectName(u"E_SYAIN_NAME"_s);
    E_SYAIN_NAME->setReadOnly(true);
    E_SYAIN_NAME->setFocusPolicy(Qt::NoFocus);
    QPalette p = E_SYAIN_NAME->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    E_SYAIN_NAME->setPalette(p);
    E_SYAIN_NAME->setFixedSize(200, 22);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    if (DM_db_kansei)
        setGuardPlacementColumns(RxDBGrid1, &DM_db_kansei->CDS_SYAIN_SERCH, DM_db_m ? DM_db_m->siteWord() : QString());
    MainLink::gridSetup(RxDBGrid1, FormName);
    // Lets eventFilter take Return in the grid before the dialog handles the key itself.
    RxDBGrid1->installEventFilter(this);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Jump(); });

    auto *head = new QHBoxLayout;
    head->setContentsMargins(8, 6, 8, 6);
    head->addWidget(new QLabel(u"隊員"_s));
    head->addWidget(E_SYAIN_CD);
    head->addWidget(E_SYAIN_NAME);
    head->addStretch(1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addLayout(head);
    lay->addWidget(RxDBGrid1, 1);

    setMinimumSize(569, 200);
    const Registry reg = windowKey();
    resize(reg.ReadInteger(u"Width"_s, 600), reg.ReadInteger(u"Height"_s, 260));
    if (MainLink::window()) WindowPlace::placeAt(this, QPoint(reg.ReadInteger(u"Left"_s, 120), reg.ReadInteger(u"Top"_s, 120)));
    FieldBehaviour::install(this, FieldBehaviour::All);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
}

TF_d_kansei_syain_serch::~TF_d_kansei_syain_serch()
{
    if (DM_db_kansei) DM_db_kansei->CDS_SYAIN_SERCH.close();
    Registry reg = windowKey();
    WindowPlace::write(reg, this);
}

QString TF_d_kansei_syain_serch::jumpFailedText() { return u"ジャンプに失敗しました。"_s; }

void TF_d_kansei_syain_serch::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; only the first time may set the width and the focus,
    // or the user's own would be lost.
    if (m_shown) return;
    m_shown = true;
    // A stored layout already carries the column widths, so the automatic width runs only when no
    // layout file exists.
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFile::exists(RxDBGrid1->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"GENBA_NAME"_s);
    E_SYAIN_CD->setFocus();
}

// Goes from code to SYAIN_ID to name in the guards' lookup table. An empty or unknown code leaves
// both empty, yet the query still runs, so the rows of the guard typed before do not stay in the
// list.
void TF_d_kansei_syain_serch::E_SYAIN_CDChange()
{
    QString id, name;
    const QString code = E_SYAIN_CD->text();
    if (DM_db_lookup && !code.isEmpty()) {
        const ds::ClientDataSet &guards = DM_db_lookup->CDS_T_SYAIN;
        if (guards.isActive()) {
            id = guards.lookup(u"SYAIN_CD"_s, code, u"SYAIN_ID"_s).toString();
            if (!id.isEmpty()) name = guards.lookup(u"SYAIN_ID"_s, id, u"SYAIN_NAME"_s).toString();
        }
    }
    E_SYAIN_NAME->setText(name);
    if (!DM_db_kansei) return;
    Hourglass wait;
    ds::ClientDataSet &list = DM_db_kansei->CDS_SYAIN_SERCH;
    // Closed before the text and parameters change; the open below then runs the query anew for
    // this guard.
    list.close();
    list.setCommandText(TDM_db_kansei::guardPlacementsQuery());
    const QDateTime day = DM_db_kansei->D_KANSEI_DATE;
    // The time of day is cut off: a day held as 14:30 is passed as 0:00 of the same date. An
    // invalid day goes in as a null date.
    list.setParam(u"KANSEI_DATE"_s, day.isValid() ? QDateTime(day.date(), QTime(0, 0)) : QDateTime());
    list.setParam(u"SYAIN_ID"_s, id);
    list.open();
}

// Opens the picker at the typed code. The chosen code comes from the picker's current row, or by
// key from the lookup table when that gives nothing. Cancelling leaves the field and the list as
// they were.
void TF_d_kansei_syain_serch::A_SYAIN_LISTExecute()
{
    const QString code = E_SYAIN_CD->text().toUpper();
    TF_syain_list picker(this);
    const PickerDialog::Pick pick = picker.PickForCode(code);
    if (!pick.chosen) return;
    QString chosen;
    if (DM_db_list && DM_db_list->CDS_SYAIN_LIST.isActive() && !DM_db_list->CDS_SYAIN_LIST.isEmpty())
        chosen = DM_db_list->CDS_SYAIN_LIST.fieldByName(u"SYAIN_CD"_s).asString();
    if (chosen.isEmpty() && DM_db_lookup)
        chosen = DM_db_lookup->CDS_T_SYAIN.lookup(u"SYAIN_ID"_s, pick.key, u"SYAIN_CD"_s).toString();
    E_SYAIN_CD->setText(chosen);
    E_SYAIN_CD->setFocus();
    E_SYAIN_CD->setCursorPosition(E_SYAIN_CD->text().size());
}

bool TF_d_kansei_syain_serch::Jump()
{
    if (!DM_db_kansei) return false;
    TDM_db_kansei &k = *DM_db_kansei;
    ds::ClientDataSet &list = k.CDS_SYAIN_SERCH;
    if (!list.isActive() || list.isEmpty()) return false;
    const QString kanseiId = list.fieldByName(u"KANSEI_ID"_s).asString();
    const QString meisaiId = list.fieldByName(u"MEISAI_ID"_s).asString();
    // The daily control's timer is held off and the dialog disabled while the records move; both
    // are set back on each way out, the exception included.
    k.SetD_KANSEI_TIMER_FLG(false);
    setEnabled(false);
    bool found = false;
    try {
        found = kansei::locateDaily(k, kanseiId, meisaiId);
    } catch (...) {
        setEnabled(true);
        k.SetD_KANSEI_TIMER_FLG(true);
        throw;
    }
    setEnabled(true);
    k.SetD_KANSEI_TIMER_FLG(true);
    // The dialog stays open after a failed jump, so that another row can be tried.
    if (!found) {
        Msg::Error(jumpFailedText(), this);
        return false;
    }
    if (TF_d_kansei *daily = TF_d_kansei::instance()) daily->RxDBGrid2->setFocus();
    accept();
    return true;
}

bool TF_d_kansei_syain_serch::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Jump();
            // Returning true ends the key here; passed on, it would reach the dialog's own Return
            // handling as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

#include "moc_TF_d_kansei_syain_serch.cpp"
