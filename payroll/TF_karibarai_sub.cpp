/*
 * Edits one advance in a form whose controls are bound to CDS_KARIBARAI, so the boxes, the two
 * entry checks and the save all work on the same current row. The constructor builds the controls,
 * registers the checks and lays out the form. Once the data set is open, afterDataSetOpen fills in
 * a default date or switches saving off for a settled row, and showGuardName keeps the unbound
 * name box in step with the row. EditDialog supplies the surrounding edit and save handling, and
 * the overrides here plug into it.
 */
#include "TF_karibarai_sub.h"

#include "TDM_db_kyuyo.h"

#include "core/dataset/ClientDataSet.h"
#include "masters/TF_bihin_sub.h"
#include "masters/TF_syain_list.h"
#include "ui/DbControls.h"
#include "ui/DbTextControls.h"
#include "ui/DialogParts.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_karibarai_sub> F_karibarai_sub;

QString TF_karibarai_sub::noDateText() { return u"日付を入力してください。"_s; }
QString TF_karibarai_sub::noGuardText() { return u"隊員を入力して下さい。"_s; }

TF_karibarai_sub::TF_karibarai_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_kyuyo->CDS_KARIBARAI,
                  .keyField = u"KARI_ID"_s,
                  .save = [] { return DM_db_kyuyo->KARIBARAI_COMMIT(); },
                  .failureText = saveErrorText(),
                  .ownLayout = true,
                  .yesClosesWhenSaveDisabled = true},
                 parent)
{
    // Each new dialog takes over the global pointer, even if another one still exists; the
    // destructor allows for this.
    F_karibarai_sub = this;
    setObjectName(u"F_karibarai_sub"_s);
    setWindowTitle(u"前払金"_s);
    ds::ClientDataSet &k = DM_db_kyuyo->CDS_KARIBARAI;

    A_CALENDAR = dialogAction(u"A_CALENDAR"_s);
    A_SYAIN_LIST = dialogAction(u"A_SYAIN_LIST"_s);
    connect(A_CALENDAR, &QAction::triggered, this, &TF_karibarai_sub::A_CALENDARExecute);
    connect(A_SYAIN_LIST, &QAction::triggered, this, &TF_karibarai_sub::A_SYAIN_LISTExecute);

    DBE_KARI_ID = edit(u"KARI_ID"_s, ImeMode::Close, QString());
    DBE_KARI_ID->setObjectName(u"DBE_KARI_ID"_s);
    // The number is the row's key field, so it is shown but cannot be typed over, and NoFocus
    // keeps it out of the tab order.
    DBE_KARI_ID->setReadOnly(true);
    DBE_KARI_ID->setFocusPolicy(Qt::NoFocus);
    QPalette ro = DBE_KARI_ID->palette();
    ro.setColor(QPalette::Base, MainLink::readOnlyColour());
    DBE_KARI_ID->setPalette(ro);
    DBE_KARI_DATE = buttonEdit(u"KARI_DATE"_s, A_CALENDAR, u"日付を入力します。　[F4]キーでカレンダーを表示します。"_s);
    DBE_KARI_DATE->setObjectName(u"DBE_KARI_DATE"_s);
    DBE_SYAIN_ID = buttonEdit(u"SYAIN_ID"_s, A_SYAIN_LIST, u"隊員のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_SYAIN_ID->setObjectName(u"DBE_SYAIN_ID"_s);
    E_SYAIN_NAME = nameBox(u"E_SYAIN_NAME"_s);
    // The word list is empty at first; showEvent fills it.
    DBCB_MEIMOKU = new DBWordComboBox(k, u"MEIMOKU"_s, {});
    DBCB_MEIMOKU->setObjectName(u"DBCB_MEIMOKU"_s);
    DBCB_MEIMOKU->setToolTip(u"名目を入力または選択します。"_s);
    Ime::setMode(DBCB_MEIMOKU, ImeMode::Open);
    DBE_KINGAKU = edit(u"KINGAKU"_s, ImeMode::Close, u"金額を入力します。"_s);
    DBE_KINGAKU->setObjectName(u"DBE_KINGAKU"_s);
    DBE_KINGAKU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBE_BIKOU = edit(u"BIKOU"_s, ImeMode::Open, u"備考を入力します。"_s);
    DBE_BIKOU->setObjectName(u"DBE_BIKOU"_s);
    L_SEISAN_FLG = new QLabel;
    L_SEISAN_FLG->setObjectName(u"L_SEISAN_FLG"_s);
    QFont bold = L_SEISAN_FLG->font();
    bold.setBold(true);
    L_SEISAN_FLG->setFont(bold);
    QPalette red = L_SEISAN_FLG->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    L_SEISAN_FLG->setPalette(red);

    auto *fields = new QWidget;
    FieldRows rows(fields, 70);
    rows.layout()->setContentsMargins(0, 0, 0, 0);
    rows.add(u"No"_s, fit(DBE_KARI_ID, 100));
    rows.add(u"日付"_s, fit(DBE_KARI_DATE, 110));
    rows.add(u"隊員"_s, DialogParts::inRow({fit(DBE_SYAIN_ID, 90), fit(E_SYAIN_NAME, 200)}));
    rows.add(u"名目"_s, fit(DBCB_MEIMOKU, 300));
    rows.add(u"金額"_s, fit(DBE_KINGAKU, 110));
    rows.add(u"備考"_s, fit(DBE_BIKOU, 300));
    setFirstField(DBE_KARI_DATE);

    // The check reads the data set, not the edit box, so a date that has not reached the field
    // counts as missing.
    addCheck({.passes = [] { return !DM_db_kyuyo->CDS_KARIBARAI.fieldByName(u"KARI_DATE"_s).isNull(); },
              .message = noDateText(),
              .field = DBE_KARI_DATE});
    // This tests the name rather than the code: a row with SYAIN_ID filled but SYAIN_NAME empty is
    // refused too, and the focus field is still the code.
    addCheck({.passes = [] { return !DM_db_kyuyo->CDS_KARIBARAI.fieldByName(u"SYAIN_NAME"_s).asString().isEmpty(); },
              .message = noGuardText(),
              .field = DBE_SYAIN_ID});

    // The mode at the left, the settled mark at the right.
    QFrame *bar = modeBar();
    bar->layout()->addWidget(L_SEISAN_FLG);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        b->setFixedSize(104, 28);
        buttons->addWidget(b);
    }
    // The base was told .ownLayout, so the form's layout is made here, after the controls and the
    // mode bar exist.
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(5);
    main->addWidget(bar);
    main->addWidget(fields);
    main->addStretch(1);
    main->addLayout(buttons);
    setClientSize({420, 250});

    // A change of guard shows the new name at once.
    connect(&k, &ds::ClientDataSet::rowChanged, this, &TF_karibarai_sub::showGuardName);
    // A reset replaces the rows without being a change to one of them, so the name box listens to
    // both signals.
    connect(&k, &ds::ClientDataSet::reset, this, &TF_karibarai_sub::showGuardName);
}

TF_karibarai_sub::~TF_karibarai_sub()
{
    // Clears the pointer only if it still means this dialog. If dialog A is followed by B, the
    // pointer is B's, and destroying A must leave it alone.
    if (F_karibarai_sub == this) F_karibarai_sub = nullptr;
}

void TF_karibarai_sub::showEvent(QShowEvent *e)
{
    // Read at each showing and before the base handles the event, so purposes stored since the
    // dialog was built are offered as well.
    DBCB_MEIMOKU->setWords(TF_bihin_sub::distinctValues(u"T_KARIBARAI"_s, u"MEIMOKU"_s));
    EditDialog::showEvent(e);
}

void TF_karibarai_sub::afterDataSetOpen()
{
    ds::ClientDataSet &k = DM_db_kyuyo->CDS_KARIBARAI;
    // A new advance starts with today at midnight, which also satisfies the date check unless the
    // user clears it.
    if (isNew()) k.fieldByName(u"KARI_DATE"_s).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // A new row is never treated as settled, whatever its flag holds. An existing row counts as
    // settled only when SEISAN_FLG equals the text TDM_db_kyuyo::Settled, and that same text
    // becomes the red mark.
    const bool settled = !isNew() && k.fieldByName(u"SEISAN_FLG"_s).asString() == TDM_db_kyuyo::Settled;
    L_SEISAN_FLG->setText(settled ? TDM_db_kyuyo::Settled : QString());
    // A settled advance is looked at, not changed.
    A_COMMIT->setEnabled(!settled);
    BB_COMMIT->setEnabled(!settled);
    // Runs after the default date is set, so the bound controls pick it up from the field.
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    showGuardName();
}

void TF_karibarai_sub::showGuardName()
{
    const ds::ClientDataSet &k = DM_db_kyuyo->CDS_KARIBARAI;
    // While a new record is being inserted the data set can still count as empty, so the Insert
    // state is accepted too. Without a row the field is not read and the box is cleared.
    const bool row = k.isActive() && (!k.isEmpty() || k.state() == ds::DataSetState::Insert);
    E_SYAIN_NAME->setText(row ? k.fieldByName(u"SYAIN_NAME"_s).asString() : QString());
}

void TF_karibarai_sub::A_CALENDARExecute()
{
    pickDate(DBE_KARI_DATE, u"日付"_s);
}

void TF_karibarai_sub::A_SYAIN_LISTExecute()
{
    TF_syain_list picker(this);
    pickCode(DBE_SYAIN_ID, picker);
    // Called directly so that the name matches the code as soon as the picker closes, whether or
    // not a code was chosen.
    showGuardName();
}

#include "moc_TF_karibarai_sub.cpp"
