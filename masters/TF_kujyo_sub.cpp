/*
 * Builds and runs the entry dialog for one complaint over CDS_KUJYO of DM_db_m. The constructor
 * lays out the data-bound controls, registers the checks and the key rule, and ties the dataset's
 * signals to showNames, which keeps the client and site names in step with the row. Once the
 * dataset is open, afterDataSetOpen fills in a new row or completes an existing one; showEvent
 * loads the suggested persons. The caller's client and site must be set before that opening,
 * because they are read nowhere else.
 */
#include "TF_kujyo_sub.h"

#include "TF_cust_list.h"
#include "TF_genba_list.h"

#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"
#include "ui/DbTextControls.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A QPointer turns null by itself when the dialog is destroyed, so the next dialog made can take
// its place.
QPointer<TF_kujyo_sub> F_kujyo_sub;

namespace {

constexpr int kRowHeight = 22;

}

TF_kujyo_sub::TF_kujyo_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_KUJYO, .keyField = QStringLiteral("KUJYO_ID"), .ownLayout = true}, parent)
{
    // A second dialog made while the first still lives leaves the pointer on the first.
    if (!F_kujyo_sub) F_kujyo_sub = this;
    setObjectName(QStringLiteral("F_kujyo_sub"));
    setWindowTitle(u"苦情処理簿登録"_s);
    ds::ClientDataSet &d = dataSet();
    const QString word = DM_db_m->siteWord();

    // Makes a named action and wires it to the member function given. Without a key argument the
    // action gets an empty key sequence from here.
    auto action = [this](const char *name, void (TF_kujyo_sub::*run)(), QKeySequence key = {}) {
        QAction *a = dialogAction(QString::fromLatin1(name), key);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    A_PRINT = action("A_PRINT", &TF_kujyo_sub::A_PRINTExecute, QKeySequence(Qt::Key_F9));
    A_PRINT->setText(u" 印刷 ［F9］ "_s);
    A_PRINT->setToolTip(u"苦情処理簿を印刷します。"_s);
    A_CB_READ = action("A_CB_READ", &TF_kujyo_sub::A_CB_READExecute);
    A_U_DATE = action("A_U_DATE", &TF_kujyo_sub::A_U_DATEExecute);
    A_CUST_LIST = action("A_CUST_LIST", &TF_kujyo_sub::A_CUST_LISTExecute);
    A_GENBA_LIST = action("A_GENBA_LIST", &TF_kujyo_sub::A_GENBA_LISTExecute);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addAction(A_PRINT);

    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(2);
    grid->setColumnStretch(1, 1);
    FieldRows rows(grid, 100);

    // The four long texts share one shape. The height is fixed because the dialog's height is
    // fixed too, and the scroll bar that is always on keeps the text width the same however long
    // the text grows.
    auto memo = [&](const char *field) {
        auto *m = new DBMemo(d, QString::fromLatin1(field));
        m->setObjectName(QStringLiteral("DBM_") + QString::fromLatin1(field));
        Ime::setMode(m, ImeMode::Open);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setFixedHeight(84);
        return m;
    };

    DBE_U_DATE = buttonEdit(u"U_DATE"_s, A_U_DATE, u"受付日を入力します。　[F4]キーでカレンダーを表示します。"_s);
    rows.add(u"受付日"_s, fit(DBE_U_DATE, 110));
    DBE_U_TIME = new DBTimeEdit(d, u"U_TIME"_s);
    DBE_U_TIME->setObjectName(QStringLiteral("DBE_U_TIME"));
    Ime::setMode(DBE_U_TIME, ImeMode::Close);
    DBE_U_TIME->setToolTip(u"受付時刻を入力します。"_s);
    rows.add(u"受付時刻"_s, {fit(DBE_U_TIME, 70), new QLabel(u"頃"_s)});
    DBE_CUST_ID = buttonEdit(u"CUST_ID"_s, A_CUST_LIST, u"契約先のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    // Both name boxes are plain line edits that get their text from showNames, unlike the code
    // boxes beside them, which are made for a dataset field.
    DBE_CUST_NAME = nameBox(QStringLiteral("DBE_CUST_NAME"));
    rows.add(u"契約先"_s, {fit(DBE_CUST_ID, 110), DBE_CUST_NAME}, true);
    DBE_GENBA_ID = buttonEdit(u"GENBA_ID"_s, A_GENBA_LIST, word + u"のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_GENBA_NAME = nameBox(QStringLiteral("DBE_GENBA_NAME"));
    rows.add(word, {fit(DBE_GENBA_ID, 110), DBE_GENBA_NAME}, true);
    DBE_SHINKOKUSYA_NAME = new DBEdit(d, u"SHINKOKUSYA_NAME"_s);
    DBE_SHINKOKUSYA_NAME->setObjectName(QStringLiteral("DBE_SHINKOKUSYA_NAME"));
    Ime::setMode(DBE_SHINKOKUSYA_NAME, ImeMode::Open);
    DBE_SHINKOKUSYA_NAME->setToolTip(u"申告者の氏名を入力します。"_s);
    DBE_SHINKOKUSYA_NAME->setFixedHeight(kRowHeight);
    rows.add(u"申告者氏名"_s, DBE_SHINKOKUSYA_NAME, true);
    DBE_TEL = new DBEdit(d, u"TEL"_s);
    DBE_TEL->setObjectName(QStringLiteral("DBE_TEL"));
    Ime::setMode(DBE_TEL, ImeMode::Close);
    DBE_TEL->setToolTip(u"申告者の連絡先を入力します。"_s);
    DBE_TEL->setFixedHeight(kRowHeight);
    rows.add(u"連絡先"_s, DBE_TEL, true);
    DBM_NAIYO = memo("NAIYO");
    DBM_NAIYO->setToolTip(u"苦情の内容を入力します。"_s);
    rows.add(u"苦情の内容"_s, DBM_NAIYO, true);
    DBM_GENIN = memo("GENIN");
    DBM_GENIN->setToolTip(u"原因究明の結果を入力します。"_s);
    rows.add(u"原因究明の\n結果"_s, DBM_GENIN, true);
    DBM_BENMEI = memo("BENMEI");
    DBM_BENMEI->setToolTip(u"苦情に対する弁明の内容を入力します。"_s);
    rows.add(u"苦情に対する\n弁明の内容"_s, DBM_BENMEI, true);
    DBM_KAIZEN = memo("KAIZEN");
    DBM_KAIZEN->setToolTip(u"改善措置を入力します。"_s);
    rows.add(u"改善措置"_s, DBM_KAIZEN, true);
    auto *person = new DBEdit(d, u"K_SYAIN"_s);
    Ime::setMode(person, ImeMode::Open);
    person->setToolTip(u"処理担当者を入力します。"_s);
    // The edit bound to K_SYAIN is handed to the combo box, so a person who is not in the list can
    // still be typed; the list itself comes from A_CB_READExecute.
    DBCB_K_SYAIN = suggestionBox(person);
    DBCB_K_SYAIN->setFixedHeight(kRowHeight);
    rows.add(u"処理担当者"_s, DBCB_K_SYAIN, true);
    setFirstField(DBE_U_DATE);

    // The name boxes hold copies of dataset values, so each of these signals has to refresh them;
    // otherwise they would keep the names of an earlier row or code.
    connect(&d, &ds::ClientDataSet::reset, this, &TF_kujyo_sub::showNames);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_kujyo_sub::showNames);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_kujyo_sub::showNames);

    addCheck({.passes = [this] { return !dataSet().fieldByName(u"U_DATE"_s).isNull(); },
              .message = u"受付日を入力してください。"_s,
              .field = DBE_U_DATE});
    // Tests the name, not the code: a code that brings no name fails in the same way as an empty
    // one. The site check below works alike.
    addCheck({.passes = [this] { return !text(u"CUST_NAME"_s).isEmpty(); },
              .message = u"契約先を入力して下さい。"_s,
              .field = DBE_CUST_ID});
    addCheck({.passes = [this] { return !text(u"GENBA_NAME"_s).isEmpty(); },
              .message = word + u"を入力して下さい。"_s,
              .field = DBE_GENBA_ID});
    setKeyRule([] { return DM_db_m->NEXT_MAX_KEY(QStringLiteral("STR_GET_KUJYO_ID")); }, KeyDrawn::AtEverySave);

    // Mode bar with the print, the fields, the buttons.
    QFrame *bar = modeBar({ToolBar1});
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) b->setFixedSize(104, 28);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    // Installs the top-level layout here, in line with ownLayout passed to EditDialog; a widget
    // can hold only one layout.
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(5);
    main->addWidget(bar);
    main->addWidget(body);
    main->addStretch(1);
    main->addLayout(buttons);

    setMinimumWidth(375);
    // Only the width can change, down to 375. The extra width goes to grid column 1 through its
    // stretch factor; a further row of fields would need a larger fixed height.
    setFixedHeight(617);
    keepSize(QSize(520, 617));
}

// A closed dataset, an unknown field and a null value all give an empty string, so showNames can
// run from a dataset signal in any of these states and the checks need no test of their own.
QString TF_kujyo_sub::text(const QString &field) const
{
    const ds::Field *f = dataSet().isActive() ? dataSet().findField(field) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

// A missing name empties its box, so the name of an earlier row does not stay visible.
void TF_kujyo_sub::showNames()
{
    DBE_CUST_NAME->setText(text(u"CUST_NAME"_s));
    DBE_GENBA_NAME->setText(text(u"GENBA_NAME"_s));
}

void TF_kujyo_sub::showEvent(QShowEvent *e)
{
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Only a show requested by the program reads the suggestions again.
    if (!e->spontaneous()) A_CB_READExecute();
    EditDialog::showEvent(e);
}

// Offers the persons already stored in T_KUJYO, so a name typed for the first time can be
// suggested only after its complaint is saved and the list is read again.
void TF_kujyo_sub::A_CB_READExecute()
{
    readSuggestions(DBCB_K_SYAIN, DM_db_m->SQLC_DB, QStringLiteral("SELECT DISTINCT K_SYAIN FROM T_KUJYO ORDER BY 1"));
}

void TF_kujyo_sub::afterDataSetOpen()
{
    ds::ClientDataSet &d = dataSet();
    if (isNew()) {
        // The defaults go only into a row that is still being inserted; in another state an
        // existing row would be overwritten.
        if (d.state() == ds::DataSetState::Insert) {
            if (!m_custId.isEmpty()) d.fieldByName(u"CUST_ID"_s).setValue(m_custId);
            if (!m_genbaId.isEmpty()) d.fieldByName(u"GENBA_ID"_s).setValue(m_genbaId);
            // The clock is read once so that both fields belong to the same moment, even around
            // midnight. At 14:35, U_DATE gets today at 00:00 and U_TIME gets today at 14:35.
            const QDateTime now = QDateTime::currentDateTime();
            d.fieldByName(u"U_DATE"_s).setValue(QDateTime(now.date(), QTime(0, 0)));
            d.fieldByName(u"U_TIME"_s).setValue(now);
        }
    } else if (!d.isEmpty()) {
        // The site's code and name are held by the dataset only: filled in
        // and taken as read, so that an untouched complaint holds no change.
        d.edit();
        // The order matters: the row must be in edit state to take the site's values, and must be
        // posted before the merge can make them part of the unchanged baseline.
        DM_db_m->GENBA_IDChange(d.fieldByName(u"GENBA_ID"_s));
        d.post();
        d.mergeChangeLog();
    }
    // Runs for new, existing and empty datasets alike, so that the controls and both name boxes
    // show what the steps above left in the row.
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    showNames();
}

void TF_kujyo_sub::A_U_DATEExecute() { pickDate(DBE_U_DATE, u"日付"_s); }

void TF_kujyo_sub::A_CUST_LISTExecute()
{
    // The wait cursor covers only the making of the picker. Override cursors stack, so it has to
    // be restored before pickCode takes over, or it would stay on during the choice.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TF_cust_list picker(this);
    QApplication::restoreOverrideCursor();
    pickCode(DBE_CUST_ID, picker);
    showNames();
}

void TF_kujyo_sub::A_GENBA_LISTExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TF_genba_list picker(this);
    // The picker must know the complaint's client before it is used; with no client entered it
    // gets an empty id.
    picker.SetCustId(text(u"CUST_ID"_s));
    QApplication::restoreOverrideCursor();
    pickCode(DBE_GENBA_ID, picker);
    showNames();
}

void TF_kujyo_sub::A_PRINTExecute()
{
    // Takes the focus away from the field being edited, then writes the content of each data
    // control into the dataset. Without these two steps the print could miss the text typed last.
    ToolBar1->setFocus();
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
    TF_ap_m::Run({.printName = u"苦情処理簿"_s, .action = &TF_ap_m::A_KUJYOSYORIBOExecute});
}

#include "moc_TF_kujyo_sub.cpp"
