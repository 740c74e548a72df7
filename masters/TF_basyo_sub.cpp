/*
 * Edits one billing destination together with its invoice settings. The constructor builds the
 * left column and the invoice group and registers the checks that guard a save. Text fields, lists
 * and memos are bound to the record, but the radio buttons and check boxes of the group are plain
 * widgets. They are therefore filled in afterDataSetOpen and written back in beforeStore, and a
 * setting missing from either side is lost. For a new destination, the first activation also
 * offers to copy the client's data over the record.
 */
#include "TF_basyo_sub.h"

#include "TF_cust_list.h"

#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "ui/DbTextControls.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_basyo_sub> F_basyo_sub;

namespace {

// Character i of a flag text is "1".
bool flagAt(const QString &flags, int i) { return flags.mid(i, 1) == QLatin1String("1"); }
// Builds the text that flagAt takes apart, one character per box in the order given: ticked,
// unticked, ticked becomes "101". The order in the caller's list is thus the stored format, and
// changing it changes the meaning of saved records.
QString flags(std::initializer_list<const QCheckBox *> boxes)
{
    QString out;
    for (const QCheckBox *b : boxes) out += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// The client's columns copied into a new destination (the same names).
const char *const kCopiedColumns[] = {"SENPO_KATAGAKI", "SENPO_NAME", "SENPO_TEL", "SENPO_MAIL", "YUBIN",
                                      "ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4", "ADDRESS5", "TEL", "FAX",
                                      "SHIMEBI", "NYUKIN_TSUKI", "NYUKINBI", "NYUKIN_HOU", "TANTO"};

}

QString TF_basyo_sub::copyQuestionText() { return u"契約先データを転記しますか？"_s; }

QStringList TF_basyo_sub::summaryLayouts()
{
    return {u"A4横"_s, u"A4横　人数"_s, u"A4横　単価"_s, u"A4縦"_s, u"A4縦　人数"_s, u"A4縦　単価"_s,
            u"A4縦・幅太"_s, u"A4縦・幅太　人数"_s, u"A4縦・幅太　単価"_s};
}

QStringList TF_basyo_sub::detailLayouts()
{
    return {u"A4横"_s, u"A4横　時間内"_s, u"A4縦"_s, u"A4縦　時間内"_s, u"A4縦　時間内・休憩"_s,
            u"A4縦　時間外合計"_s, u"A4縦　時間2段"_s};
}

bool TF_basyo_sub::mayOpen(QWidget *parent)
{
    return mayOpenWith(QStringLiteral("A_M_BASYO"), !F_basyo_sub.isNull(), parent);
}

TF_basyo_sub::TF_basyo_sub(QWidget *parent)
    : PartyDialog({.record = {.master = &DM_db_m->CDS_BASYO,
                              .keyField = QStringLiteral("BASYO_ID"),
                              .save = [this] {
                                  // The lambda captures this before PartyDialog has been
                                  // constructed, so it may only be called later, at a save. The
                                  // choice between the two saves and the three ids are read at
                                  // that moment, not when the dialog is built.
                                  if (isNew()) return DM_db_m->BASYO_COMMIT();
                                  return DM_trigger->BASYO_TRIGER(text("CUST_ID"), text("SYOZOKU_ID"),
                                                                  text("BASYO_ID"));
                              },
                              .failureText = conflictText(),
                              .ownLayout = true},
                   .table = QStringLiteral("T_BASYO"),
                   .labelTitle = u"請求先登録"_s},
                  parent)
{
    // Claims the pointer that mayOpen tests, so while this dialog lives mayOpen counts a
    // billing-destination dialog as open.
    if (!F_basyo_sub) F_basyo_sub = this;
    setObjectName(QStringLiteral("F_basyo_sub"));
    setWindowTitle(u"請求先登録"_s);

    // The actions have to exist before the left column is built, because addCodeRow takes
    // A_CUST_LIST for the client row.
    A_CUST_LIST = dialogAction("A_CUST_LIST", "");
    A_CUST_READ = dialogAction("A_CUST_READ", "");
    connect(A_CUST_LIST, &QAction::triggered, this, &TF_basyo_sub::A_CUST_LISTExecute);
    connect(A_CUST_READ, &QAction::triggered, this, &TF_basyo_sub::A_CUST_READExecute);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addActions({A_MAIL, A_MAP, A_P_LABEL});

    // The left column, in tab order.
    FieldRows rows = leftColumn();
    const NameFields names = addNameRows(rows, u"BASYO"_s, u"請求先"_s);
    DBE_BASYO_NAME_KANA = names.kana;
    DBE_BASYO_NAME = names.name;
    // The callback refreshes the name box, which is filled through setText in showCustName and not
    // by a reload of the data controls.
    const CodeRow client = addCodeRow(rows, u"契約先"_s, u"CUST_ID"_s,
                                      u"契約先のコード番号を入力します。　[F4]キーでリストを表示します。"_s, A_CUST_LIST,
                                      u"DBE_CUST_NAME"_s, [this] { showCustName(); });
    DBE_CUST_ID = client.code;
    DBE_CUST_NAME = client.name;
    addContactRows(rows);
    addAddressRows(rows);
    DBC_HASU_SYORI = wordList(u"HASU_SYORI"_s, {u"四捨五入"_s, u"切上げ"_s, u"切捨て"_s}, u"端数処理を選択します。"_s);
    rows.add(u"端数処理"_s, fit(DBC_HASU_SYORI, 90));
    addTermRows(rows);
    addTantoRow(rows);
    addMemoRow(rows);

    // Checks, in order.
    checkCodeAndName(u"請求先名を入力してください。"_s, DBE_BASYO_NAME);
    // An id alone does not pass: the record must also carry the client's name, so an id that
    // brought no name is stopped here too.
    addCheck({.passes = [this] { return !text("CUST_ID").isEmpty() && !text("CUST_NAME").isEmpty(); },
              .message = u"契約先を選択して下さい。"_s,
              .field = DBE_CUST_ID});
    // The group must be built before the next checks are added. It creates DBM_SEIKYUSAKI and both
    // format lists, and each check copies the pointer of the field it belongs to at the moment it
    // is added.
    QWidget *group = invoiceGroup();
    addCheck({.passes = [this] { return !text("SEIKYUSAKI").isEmpty(); },
              .message = u"請求書の宛先を入力して下さい。"_s,
              .field = DBM_SEIKYUSAKI});
    checkCodeUnique();
    addCheck({.passes = [this] { return !text("SEIKYU_FORMAT").isEmpty(); },
              .message = u"請求書の書式（合計）を選択して下さい。"_s,
              .field = DBC_SEIKYU_FORMAT});
    addCheck({.passes = [this] { return !text("SEIKYU_MEISAI_FORMAT").isEmpty(); },
              .message = u"請求書の書式（明細）を選択して下さい。"_s,
              .field = DBC_SEIKYU_MEISAI_FORMAT});
    trimOnSave({u"SEIKYU_BIKOU"_s});

    // Layout: mode bar, tool bar, the column and the group, the buttons.
    layOut(ToolBar1, group);
    setFixedSize(930, 720);
    // Armed as the last step of construction. event() disarms it at the first activation, so the
    // copy is offered by itself at most once per dialog.
    m_firstActivation = true;
}

TF_basyo_sub::~TF_basyo_sub()
{
    // Resets the global before the base destructors run, earlier than QPointer would do it. The
    // comparison keeps a second instance from clearing a pointer that belongs to the first.
    if (F_basyo_sub == this) F_basyo_sub = nullptr;
}

// Builds the group from top to bottom and returns it for layOut. The starting ticks given to the
// buttons are provisional, since LoadInvoiceSettings sets the check boxes from the record
// afterwards. They last only for radio buttons where the record names no choice.
QWidget *TF_basyo_sub::invoiceGroup()
{
    ds::ClientDataSet &d = dataSet();
    // The word for a site comes from DM_db_m and goes into the captions of RB7 and CB6_2, so
    // neither caption is fixed here.
    const QString site = DM_db_m->siteWord();
    GB_SEIKYU = new QGroupBox(u"請求書の設定"_s);
    GB_SEIKYU->setObjectName(QStringLiteral("GB_SEIKYU"));
    auto *lay = new QVBoxLayout(GB_SEIKYU);
    lay->setSpacing(4);
    // Adds a titled frame to a layout and returns the layout inside it. The separate frames matter
    // for the radio buttons: Qt makes them exclusive among children of the same parent, so
    // choosing RB1 does not release RB7 in the next frame.
    auto box = [](QBoxLayout *into, const char *title, bool horizontal = false) {
        auto *g = new QGroupBox(QString::fromUtf8(title));
        QBoxLayout *l = horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(g)) : new QVBoxLayout(g);
        l->setContentsMargins(8, 2, 8, 4);
        l->setSpacing(1);
        into->addWidget(g);
        return l;
    };
    // The object name is data here, not just a label. StoreInvoiceSettings writes the names of RB1
    // to RB3, RB7 and RB8 into the record and LoadInvoiceSettings searches for them, so renaming
    // one breaks the match with saved records.
    auto place = [](QAbstractButton *b, const char *name, QBoxLayout *l, bool on) {
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        l->addWidget(b);
        return b;
    };
    auto radio = [&place](const char *name, const QString &caption, QBoxLayout *l, bool on = false) {
        // place returns the pointer it was given, so the cast only restores the type that its
        // common parameter type dropped.
        return static_cast<QRadioButton *>(place(new QRadioButton(caption), name, l, on));
    };
    auto check = [&place](const char *name, const QString &caption, QBoxLayout *l, bool on = false) {
        return static_cast<QCheckBox *>(place(new QCheckBox(caption), name, l, on));
    };
    auto *top = new QHBoxLayout;
    lay->addLayout(top);
    QBoxLayout *pages = box(top, " 印刷するページ ");
    RB1 = radio("RB1", u"合計のみ(&L)"_s, pages);
    // Remains the choice when P_OPTION1 names none of the three buttons, as RB7 does for
    // P_OPTION3.
    RB2 = radio("RB2", u"合計 + 明細(&M)"_s, pages, true);
    RB3 = radio("RB3", u"明細のみ(&N)"_s, pages);
    QBoxLayout *breaks = box(top, " 明細の改ページ ");
    RB7 = radio("RB7", site + u"ごと(&P)"_s, breaks, true);
    RB8 = radio("RB8", u"改ページしない(&Q)"_s, breaks);
    breaks->addStretch(1);

    auto *items = new QHBoxLayout;
    lay->addLayout(items);
    QBoxLayout *name = box(items, " 明細品名欄への出力項目 ");
    CB6_2 = check("CB6_2", site + u"(&S)"_s, name, true);
    CB6_3 = check("CB6_3", u"警備内容(&T)"_s, name);
    CB5_1 = check("CB5_1", u"中止区分(&A)"_s, name);
    CB5_2 = check("CB5_2", u"就労区分(&B)"_s, name);
    CB5_3 = check("CB5_3", u"勤務区分(&C)"_s, name);
    QBoxLayout *remark = box(items, " 明細備考欄への出力項目 ");
    CB7_1 = check("CB7_1", u"中止区分(&U)"_s, remark, true);
    CB7_2 = check("CB7_2", u"就労区分(&V)"_s, remark, true);
    CB7_3 = check("CB7_3", u"勤務区分(&W)"_s, remark, true);
    CB7_4 = check("CB7_4", u"備考(&X)"_s, remark, true);
    remark->addStretch(1);

    QBoxLayout *amount = box(lay, " 請求金額 ", true);
    RB_KOMI = radio("RB_KOMI", u"税込み合計金額(&Y)"_s, amount, true);
    RB_NUKI = radio("RB_NUKI", u"税抜き合計金額(&Z)"_s, amount);
    amount->addStretch(1);

    QBoxLayout *format = box(lay, " 書式 ", true);
    DBC_SEIKYU_FORMAT = wordList(u"SEIKYU_FORMAT"_s, summaryLayouts(), u"請求書（合計）の書式を選択します。"_s);
    DBC_SEIKYU_MEISAI_FORMAT = wordList(u"SEIKYU_MEISAI_FORMAT"_s, detailLayouts(), u"請求書（明細）の書式を選択します。"_s);
    format->addWidget(new QLabel(u"合計："_s));
    format->addWidget(fit(DBC_SEIKYU_FORMAT, 150));
    format->addSpacing(12);
    format->addWidget(new QLabel(u"明細："_s));
    format->addWidget(fit(DBC_SEIKYU_MEISAI_FORMAT, 150));
    format->addStretch(1);

    // These memos are bound to their field by name, which is why the load and store of the invoice
    // settings leave them out.
    auto memo = [&d](const char *field, const char *hint) {
        auto *m = new DBMemo(d, QString::fromLatin1(field));
        m->setObjectName(QStringLiteral("DBM_") + QString::fromLatin1(field));
        Ime::setMode(m, ImeMode::Open);
        m->setToolTip(QString::fromUtf8(hint));
        return m;
    };
    lay->addWidget(new QLabel(u"宛先"_s));
    DBM_SEIKYUSAKI = memo("SEIKYUSAKI", "請求書と宛名ラベルに印刷する宛先を入力します。");
    DBM_SEIKYUSAKI->setFixedHeight(54);
    lay->addWidget(DBM_SEIKYUSAKI);
    lay->addWidget(new QLabel(u"請求書の備考"_s));
    DBM_SEIKYU_BIKOU = memo("SEIKYU_BIKOU", "請求書に印刷する備考を入力します。");
    DBM_SEIKYU_BIKOU->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBM_SEIKYU_BIKOU->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, a line on the screen ends only where the text itself has a line break.
    // Longer lines are reached with the horizontal bar.
    DBM_SEIKYU_BIKOU->setLineWrapMode(QPlainTextEdit::NoWrap);
    lay->addWidget(DBM_SEIKYU_BIKOU, 1);
    QBoxLayout *address = box(lay, " 請求先住所 ");
    CB_ADDRESS = check("CB_ADDRESS", u"請求書に住所を印刷する(&K)"_s, address, true);
    return GB_SEIKYU;
}

void TF_basyo_sub::afterDataSetOpen()
{
    // The client preset through SetCustId is used for a new record only; an existing destination
    // keeps the client it was saved with.
    if (isNew() && !m_custId.isEmpty()) {
        ds::ClientDataSet &d = dataSet();
        // Editing is entered only from Browse. In any other state the field is written without
        // changing the state.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(u"CUST_ID"_s).setValue(m_custId);
        // The value was written past the control, so the control has to read its field again to
        // show it.
        DBE_CUST_ID->reload();
    }
    LoadInvoiceSettings();
    showCustName();
}

void TF_basyo_sub::beforeStore()
{
    // The base step runs first, then the plain buttons are written to the record. Without the
    // second call their changes would not reach it.
    PartyDialog::beforeStore();
    StoreInvoiceSettings();
}

void TF_basyo_sub::showCustName()
{
    DBE_CUST_NAME->setText(text("CUST_NAME"));
}

void TF_basyo_sub::LoadInvoiceSettings()
{
    // Only this exact text selects the amount without tax. In a freshly built dialog any other
    // text, null included, leaves the choice with RB_KOMI.
    RB_NUKI->setChecked(text("TAX_OUT") == u"税抜き合計"_s);
    RB_KOMI->setChecked(!RB_NUKI->isChecked());
    // The field holds the object name of a button, for example "RB2". A text that matches none
    // changes nothing, so the starting choice from invoiceGroup stands.
    const QString pages = text("P_OPTION1");
    for (QRadioButton *b : {RB1, RB2, RB3})
        if (pages == b->objectName()) b->setChecked(true);
    const QString breaks = text("P_OPTION3");
    for (QRadioButton *b : {RB7, RB8})
        if (breaks == b->objectName()) b->setChecked(true);
    CB_ADDRESS->setChecked(text("P_OPTION8") == QLatin1String("1"));
    // Each box reads one fixed position. A P_OPTION6 of "010" ticks CB6_2 at position 1 and clears
    // CB6_3 at position 2; position 0 is not read. A position past the end of the text yields an
    // empty string, so short or null texts clear the boxes.
    const QString o5 = text("P_OPTION5"), o6 = text("P_OPTION6"), o7 = text("P_OPTION7");
    CB5_1->setChecked(flagAt(o5, 0));
    CB5_2->setChecked(flagAt(o5, 1));
    CB5_3->setChecked(flagAt(o5, 2));
    CB6_2->setChecked(flagAt(o6, 1));
    CB6_3->setChecked(flagAt(o6, 2));
    CB7_1->setChecked(flagAt(o7, 0));
    CB7_2->setChecked(flagAt(o7, 1));
    CB7_3->setChecked(flagAt(o7, 2));
    CB7_4->setChecked(flagAt(o7, 3));
}

// Mirrors LoadInvoiceSettings and must keep its positions. The "0" put before the P_OPTION6 flags
// keeps CB6_2 and CB6_3 at positions 1 and 2, so only CB6_2 ticked gives "010". CB_ADDRESS stores
// "1" or null, unlike the flag texts, which write "0" for an unticked box.
void TF_basyo_sub::StoreInvoiceSettings()
{
    ds::ClientDataSet &d = dataSet();
    if (d.state() == ds::DataSetState::Browse) d.edit();
    auto set = [&d](const char *field, const QVariant &v) { d.fieldByName(QString::fromLatin1(field)).setValue(v); };
    set("TAX_OUT", RB_KOMI->isChecked() ? u"税込み合計"_s : u"税抜き合計"_s);
    for (QRadioButton *b : {RB1, RB2, RB3})
        if (b->isChecked()) set("P_OPTION1", b->objectName());
    for (QRadioButton *b : {RB7, RB8})
        if (b->isChecked()) set("P_OPTION3", b->objectName());
    set("P_OPTION5", flags({CB5_1, CB5_2, CB5_3}));
    set("P_OPTION6", QString(QStringLiteral("0") + flags({CB6_2, CB6_3})));
    set("P_OPTION7", flags({CB7_1, CB7_2, CB7_3, CB7_4}));
    set("P_OPTION8", CB_ADDRESS->isChecked() ? QVariant(QStringLiteral("1")) : QVariant());
}

bool TF_basyo_sub::event(QEvent *e)
{
    // The first activation of a new destination: once painted, after a
    // pause, the copy from the client held by the client dialog.
    if (e->type() == QEvent::WindowActivate && m_firstActivation) {
        // Disarmed before anything else, because closing the question box activates this dialog
        // again and would otherwise start another copy.
        m_firstActivation = false;
        // The delayed call lets this event finish before a modal question opens. Whether there is
        // a client to copy from is left to the tests in A_CUST_READExecute.
        if (isNew()) Later::run(this, 250, [this] { A_CUST_READExecute(); });
    }
    return PartyDialog::event(e);
}

void TF_basyo_sub::A_CUST_READExecute()
{
    const ds::ClientDataSet &client = DM_db_m->CDS_CUSTMOR;
    ds::ClientDataSet &d = dataSet();
    // Returns without asking when no client record is loaded or the destination is not open, so
    // the call after the first activation stays silent in those cases.
    if (!client.isActive() || client.isEmpty() || !d.isActive()) return;
    if (!Msg::Question(copyQuestionText(), this)) return;
    // A column that the client's data set does not have yields an empty QVariant, so the
    // destination's field receives no value instead of keeping its old one.
    auto value = [&client](const char *field) {
        const ds::Field *f = client.findField(QString::fromLatin1(field));
        return f ? f->value() : QVariant();
    };
    // Gives an empty string for a missing or null column, so the result can be joined to other
    // text.
    auto textOf = [&client](const char *field) {
        const ds::Field *f = client.findField(QString::fromLatin1(field));
        return f && !f->isNull() ? f->asString() : QString();
    };
    if (d.state() == ds::DataSetState::Browse) d.edit();
    // From here on the fields are overwritten, including what the user has already typed into
    // them. CUST_ID is not among them, so the chosen client stays.
    d.fieldByName(u"BASYO_NAME_KANA"_s).setValue(value("CUST_NAME_KANA"));
    d.fieldByName(u"BASYO_NAME"_s).setValue(value("CUST_NAME"));
    d.fieldByName(u"KEISYO"_s).setValue(value("KEISYO"));
    d.fieldByName(u"SEIKYUSAKI"_s).setValue(QString(textOf("CUST_NAME") + u"　"_s + textOf("KEISYO")));
    for (const char *column : kCopiedColumns) d.fieldByName(QString::fromLatin1(column)).setValue(value(column));
    // The fields were set directly in the data set, so each data control in the dialog must
    // reload, or it would go on showing the old values.
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
}

void TF_basyo_sub::A_CUST_LISTExecute()
{
    // The wait cursor covers only the building of the picker. It is taken back before pickCode, so
    // that the user does not choose under an hourglass.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TF_cust_list picker(this);
    QGuiApplication::restoreOverrideCursor();
    // The client's name is refreshed only when pickCode reports success; otherwise the old name
    // stays.
    if (pickCode(DBE_CUST_ID, picker)) showCustName();
}

#include "moc_TF_basyo_sub.cpp"
