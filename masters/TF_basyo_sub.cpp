#include "TF_basyo_sub.h"

#include "TF_cust_list.h"

#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "ui/DbTextControls.h"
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
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

QPointer<TF_basyo_sub> F_basyo_sub;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

// Character i of a flag text is "1".
bool flagAt(const QString &flags, int i) { return flags.mid(i, 1) == QLatin1String("1"); }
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

QString TF_basyo_sub::copyQuestionText() { return S("契約先データを転記しますか？"); }

QStringList TF_basyo_sub::summaryLayouts()
{
    return {S("A4横"), S("A4横　人数"), S("A4横　単価"), S("A4縦"), S("A4縦　人数"), S("A4縦　単価"),
            S("A4縦・幅太"), S("A4縦・幅太　人数"), S("A4縦・幅太　単価")};
}

QStringList TF_basyo_sub::detailLayouts()
{
    return {S("A4横"), S("A4横　時間内"), S("A4縦"), S("A4縦　時間内"), S("A4縦　時間内・休憩"),
            S("A4縦　時間外合計"), S("A4縦　時間2段")};
}

bool TF_basyo_sub::mayOpen(QWidget *parent)
{
    return mayOpenWith(QStringLiteral("A_M_BASYO"), !F_basyo_sub.isNull(), parent);
}

TF_basyo_sub::TF_basyo_sub(QWidget *parent)
    : PartyDialog({.record = {.master = &DM_db_m->CDS_BASYO,
                              .keyField = QStringLiteral("BASYO_ID"),
                              .save = [this] {
                                  if (isNew()) return DM_db_m->BASYO_COMMIT();
                                  return DM_trigger->BASYO_TRIGER(text("CUST_ID"), text("SYOZOKU_ID"),
                                                                  text("BASYO_ID"));
                              },
                              .failureText = conflictText(),
                              .ownLayout = true},
                   .table = QStringLiteral("T_BASYO"),
                   .labelTitle = S("請求先登録")},
                  parent)
{
    if (!F_basyo_sub) F_basyo_sub = this;
    setObjectName(QStringLiteral("F_basyo_sub"));
    setWindowTitle(S("請求先登録"));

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
    const NameFields names = addNameRows(rows, L("BASYO"), S("請求先"));
    DBE_BASYO_NAME_KANA = names.kana;
    DBE_BASYO_NAME = names.name;
    const CodeRow client = addCodeRow(rows, S("契約先"), L("CUST_ID"),
                                      S("契約先のコード番号を入力します。　[F4]キーでリストを表示します。"), A_CUST_LIST,
                                      L("DBE_CUST_NAME"), [this] { showCustName(); });
    DBE_CUST_ID = client.code;
    DBE_CUST_NAME = client.name;
    addContactRows(rows);
    addAddressRows(rows);
    DBC_HASU_SYORI = wordList(L("HASU_SYORI"), {S("四捨五入"), S("切上げ"), S("切捨て")}, S("端数処理を選択します。"));
    rows.add(S("端数処理"), fit(DBC_HASU_SYORI, 90));
    addTermRows(rows);
    addTantoRow(rows);
    addMemoRow(rows);

    // Checks, in order.
    checkCodeAndName(S("請求先名を入力してください。"), DBE_BASYO_NAME);
    addCheck({.passes = [this] { return !text("CUST_ID").isEmpty() && !text("CUST_NAME").isEmpty(); },
              .message = S("契約先を選択して下さい。"),
              .field = DBE_CUST_ID});
    QWidget *group = invoiceGroup();
    addCheck({.passes = [this] { return !text("SEIKYUSAKI").isEmpty(); },
              .message = S("請求書の宛先を入力して下さい。"),
              .field = DBM_SEIKYUSAKI});
    checkCodeUnique();
    addCheck({.passes = [this] { return !text("SEIKYU_FORMAT").isEmpty(); },
              .message = S("請求書の書式（合計）を選択して下さい。"),
              .field = DBC_SEIKYU_FORMAT});
    addCheck({.passes = [this] { return !text("SEIKYU_MEISAI_FORMAT").isEmpty(); },
              .message = S("請求書の書式（明細）を選択して下さい。"),
              .field = DBC_SEIKYU_MEISAI_FORMAT});
    trimOnSave({L("SEIKYU_BIKOU")});

    // Layout: mode bar, tool bar, the column and the group, the buttons.
    layOut(ToolBar1, group);
    setFixedSize(930, 720);
    m_firstActivation = true;
}

TF_basyo_sub::~TF_basyo_sub()
{
    if (F_basyo_sub == this) F_basyo_sub = nullptr;
}

QWidget *TF_basyo_sub::invoiceGroup()
{
    ds::ClientDataSet &d = dataSet();
    const QString site = DM_db_m->siteWord();
    GB_SEIKYU = new QGroupBox(S("請求書の設定"));
    GB_SEIKYU->setObjectName(QStringLiteral("GB_SEIKYU"));
    auto *lay = new QVBoxLayout(GB_SEIKYU);
    lay->setSpacing(4);
    auto box = [](QBoxLayout *into, const char *title, bool horizontal = false) {
        auto *g = new QGroupBox(S(title));
        QBoxLayout *l = horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(g)) : new QVBoxLayout(g);
        l->setContentsMargins(8, 2, 8, 4);
        l->setSpacing(1);
        into->addWidget(g);
        return l;
    };
    auto place = [](QAbstractButton *b, const char *name, QBoxLayout *l, bool on) {
        b->setObjectName(L(name));
        b->setChecked(on);
        l->addWidget(b);
        return b;
    };
    auto radio = [&place](const char *name, const QString &caption, QBoxLayout *l, bool on = false) {
        return static_cast<QRadioButton *>(place(new QRadioButton(caption), name, l, on));
    };
    auto check = [&place](const char *name, const QString &caption, QBoxLayout *l, bool on = false) {
        return static_cast<QCheckBox *>(place(new QCheckBox(caption), name, l, on));
    };
    auto *top = new QHBoxLayout;
    lay->addLayout(top);
    QBoxLayout *pages = box(top, " 印刷するページ ");
    RB1 = radio("RB1", S("合計のみ(&L)"), pages);
    RB2 = radio("RB2", S("合計 + 明細(&M)"), pages, true);
    RB3 = radio("RB3", S("明細のみ(&N)"), pages);
    QBoxLayout *breaks = box(top, " 明細の改ページ ");
    RB7 = radio("RB7", site + S("ごと(&P)"), breaks, true);
    RB8 = radio("RB8", S("改ページしない(&Q)"), breaks);
    breaks->addStretch(1);

    auto *items = new QHBoxLayout;
    lay->addLayout(items);
    QBoxLayout *name = box(items, " 明細品名欄への出力項目 ");
    CB6_2 = check("CB6_2", site + S("(&S)"), name, true);
    CB6_3 = check("CB6_3", S("警備内容(&T)"), name);
    CB5_1 = check("CB5_1", S("中止区分(&A)"), name);
    CB5_2 = check("CB5_2", S("就労区分(&B)"), name);
    CB5_3 = check("CB5_3", S("勤務区分(&C)"), name);
    QBoxLayout *remark = box(items, " 明細備考欄への出力項目 ");
    CB7_1 = check("CB7_1", S("中止区分(&U)"), remark, true);
    CB7_2 = check("CB7_2", S("就労区分(&V)"), remark, true);
    CB7_3 = check("CB7_3", S("勤務区分(&W)"), remark, true);
    CB7_4 = check("CB7_4", S("備考(&X)"), remark, true);
    remark->addStretch(1);

    QBoxLayout *amount = box(lay, " 請求金額 ", true);
    RB_KOMI = radio("RB_KOMI", S("税込み合計金額(&Y)"), amount, true);
    RB_NUKI = radio("RB_NUKI", S("税抜き合計金額(&Z)"), amount);
    amount->addStretch(1);

    QBoxLayout *format = box(lay, " 書式 ", true);
    DBC_SEIKYU_FORMAT = wordList(L("SEIKYU_FORMAT"), summaryLayouts(), S("請求書（合計）の書式を選択します。"));
    DBC_SEIKYU_MEISAI_FORMAT = wordList(L("SEIKYU_MEISAI_FORMAT"), detailLayouts(), S("請求書（明細）の書式を選択します。"));
    format->addWidget(new QLabel(S("合計：")));
    format->addWidget(fit(DBC_SEIKYU_FORMAT, 150));
    format->addSpacing(12);
    format->addWidget(new QLabel(S("明細：")));
    format->addWidget(fit(DBC_SEIKYU_MEISAI_FORMAT, 150));
    format->addStretch(1);

    auto memo = [&d](const char *field, const char *hint) {
        auto *m = new DBMemo(d, L(field));
        m->setObjectName(QStringLiteral("DBM_") + L(field));
        Ime::setMode(m, ImeMode::Open);
        m->setToolTip(S(hint));
        return m;
    };
    lay->addWidget(new QLabel(S("宛先")));
    DBM_SEIKYUSAKI = memo("SEIKYUSAKI", "請求書と宛名ラベルに印刷する宛先を入力します。");
    DBM_SEIKYUSAKI->setFixedHeight(54);
    lay->addWidget(DBM_SEIKYUSAKI);
    lay->addWidget(new QLabel(S("請求書の備考")));
    DBM_SEIKYU_BIKOU = memo("SEIKYU_BIKOU", "請求書に印刷する備考を入力します。");
    DBM_SEIKYU_BIKOU->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBM_SEIKYU_BIKOU->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBM_SEIKYU_BIKOU->setLineWrapMode(QPlainTextEdit::NoWrap);
    lay->addWidget(DBM_SEIKYU_BIKOU, 1);
    QBoxLayout *address = box(lay, " 請求先住所 ");
    CB_ADDRESS = check("CB_ADDRESS", S("請求書に住所を印刷する(&K)"), address, true);
    return GB_SEIKYU;
}

void TF_basyo_sub::afterDataSetOpen()
{
    if (isNew() && !m_custId.isEmpty()) {
        ds::ClientDataSet &d = dataSet();
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(L("CUST_ID")).setValue(m_custId);
        DBE_CUST_ID->reload();
    }
    LoadInvoiceSettings();
    showCustName();
}

void TF_basyo_sub::beforeStore()
{
    PartyDialog::beforeStore();
    StoreInvoiceSettings();
}

void TF_basyo_sub::showCustName()
{
    DBE_CUST_NAME->setText(text("CUST_NAME"));
}

void TF_basyo_sub::LoadInvoiceSettings()
{
    RB_NUKI->setChecked(text("TAX_OUT") == S("税抜き合計"));
    RB_KOMI->setChecked(!RB_NUKI->isChecked());
    const QString pages = text("P_OPTION1");
    for (QRadioButton *b : {RB1, RB2, RB3})
        if (pages == b->objectName()) b->setChecked(true);
    const QString breaks = text("P_OPTION3");
    for (QRadioButton *b : {RB7, RB8})
        if (breaks == b->objectName()) b->setChecked(true);
    CB_ADDRESS->setChecked(text("P_OPTION8") == QLatin1String("1"));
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

void TF_basyo_sub::StoreInvoiceSettings()
{
    ds::ClientDataSet &d = dataSet();
    if (d.state() == ds::DataSetState::Browse) d.edit();
    auto set = [&d](const char *field, const QVariant &v) { d.fieldByName(L(field)).setValue(v); };
    set("TAX_OUT", RB_KOMI->isChecked() ? S("税込み合計") : S("税抜き合計"));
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
        m_firstActivation = false;
        if (isNew()) QTimer::singleShot(250, this, &TF_basyo_sub::A_CUST_READExecute);
    }
    return PartyDialog::event(e);
}

void TF_basyo_sub::A_CUST_READExecute()
{
    const ds::ClientDataSet &client = DM_db_m->CDS_CUSTMOR;
    ds::ClientDataSet &d = dataSet();
    if (!client.isActive() || client.isEmpty() || !d.isActive()) return;
    if (!Msg::Question(copyQuestionText(), this)) return;
    auto value = [&client](const char *field) {
        const ds::Field *f = client.findField(L(field));
        return f ? f->value() : QVariant();
    };
    auto textOf = [&client](const char *field) {
        const ds::Field *f = client.findField(L(field));
        return f && !f->isNull() ? f->asString() : QString();
    };
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(L("BASYO_NAME_KANA")).setValue(value("CUST_NAME_KANA"));
    d.fieldByName(L("BASYO_NAME")).setValue(value("CUST_NAME"));
    d.fieldByName(L("KEISYO")).setValue(value("KEISYO"));
    d.fieldByName(L("SEIKYUSAKI")).setValue(QString(textOf("CUST_NAME") + S("　") + textOf("KEISYO")));
    for (const char *column : kCopiedColumns) d.fieldByName(L(column)).setValue(value(column));
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
}

void TF_basyo_sub::A_CUST_LISTExecute()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TF_cust_list picker(this);
    QGuiApplication::restoreOverrideCursor();
    if (pickCode(DBE_CUST_ID, picker)) showCustName();
}
