#include "TF_custmor_sub.h"

#include "TF_c_syozoku_list.h"
#include "TF_tanto_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "core/LabelSettings.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_zip.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/AddressLabels.h"
#include "ui/DbTextControls.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/TF_label.h"
#include "ui/Theme.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

QPointer<TF_custmor_sub> F_custmor_sub;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

constexpr int kRowHeight = 22;

QWidget *fit(QWidget *w, int width)
{
    w->setFixedSize(width, kRowHeight);
    return w;
}

QStringList days()
{
    QStringList out;
    for (int d = 1; d <= 31; ++d) out << QString::number(d);
    out << S("末日");
    return out;
}

}

bool TF_custmor_sub::mayOpen(QWidget *parent)
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_CUSTMOR"))) {
        Msg::Warning(PickerDialog::noRightText(), parent);
        return false;
    }
    if (F_custmor_sub) {
        Msg::Warning(PickerDialog::editorOpenText(), parent);
        return false;
    }
    return true;
}

bool TF_custmor_sub::open(const QString &custId, const QString &custCd, QWidget *parent)
{
    if (!mayOpen(parent)) return false;
    std::unique_ptr<TF_custmor_sub> d(new TF_custmor_sub(MainLink::window()));
    d->SetCustId(custId);
    d->SetCustCd(custCd);
    d->SetMode(custId.isEmpty() ? Mode::New : Mode::Edit);
    Msg::Exec(d.get());
    return d->CommitFlg();
}

TF_custmor_sub::TF_custmor_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_CUSTMOR,
                  .keyField = QStringLiteral("CUST_ID"),
                  .save = [this] {
                      if (isNew()) return DM_db_m->CUST_COMMIT();
                      return DM_trigger->CUST_TRIGER(Id(), text("SYOZOKU_ID"));
                  },
                  .failureText = conflictText(),
                  .ownLayout = true},
                 parent)
{
    if (!F_custmor_sub) F_custmor_sub = this;
    setObjectName(QStringLiteral("F_custmor_sub"));
    setWindowTitle(S("契約先登録"));
    setMinimumSize(1024, 740);
    ds::ClientDataSet &d = dataSet();

    // Actions.
    auto action = [this](const char *name, const char *caption, QKeySequence key, const char *hint) {
        auto *a = new QAction(S(caption), this);
        a->setObjectName(L(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(S(hint));
        addAction(a);
        return a;
    };
    A_INSERT = action("A_INSERT", "新規 ［F1］", Qt::Key_F1, "");
    A_LOAD = action("A_LOAD", "編集 ［F2］", Qt::Key_F2, "");
    A_DELETE = action("A_DELETE", " 削除 ［F3］ ", Qt::Key_F3, "");
    A_LIST->setText(S("リスト"));
    A_MAIL = action("A_MAIL", "メール ［F5］", Qt::Key_F5, "連絡先のE-mailアドレスにメールを送信します。");
    A_MAP = action("A_MAP", "地図 ［F6］", Qt::Key_F6, "住所の地図を表示します。");
    A_EXCEL = action("A_EXCEL", "Excel [F8]", Qt::Key_F8, "");
    A_P_LABEL = action("A_P_LABEL", " ラベル ［F9］ ", Qt::Key_F9, "宛名ラベルを印刷します。");
    A_CB_READ = action("A_CB_READ", "", {}, "");
    A_SYOZOKU_LIST = action("A_SYOZOKU_LIST", "", {}, "");
    A_YUBIN = action("A_YUBIN", "", {}, "");
    A_TANTO_LIST = action("A_TANTO_LIST", "", {}, "");
    // The tabs' own actions come with the tabs.
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE, A_EXCEL}) a->setEnabled(false);
    connect(A_CB_READ, &QAction::triggered, this, &TF_custmor_sub::A_CB_READExecute);
    connect(A_SYOZOKU_LIST, &QAction::triggered, this, &TF_custmor_sub::A_SYOZOKU_LISTExecute);
    connect(A_YUBIN, &QAction::triggered, this, &TF_custmor_sub::A_YUBINExecute);
    connect(A_TANTO_LIST, &QAction::triggered, this, &TF_custmor_sub::A_TANTO_LISTExecute);
    connect(A_MAIL, &QAction::triggered, this, &TF_custmor_sub::A_MAILExecute);
    connect(A_MAP, &QAction::triggered, this, &TF_custmor_sub::A_MAPExecute);
    connect(A_P_LABEL, &QAction::triggered, this, &TF_custmor_sub::A_P_LABELExecute);
    A_COMMIT->setText(S("登録 ［F11］"));
    A_CANCEL->setText(S("中止 [F12]"));

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE, A_LIST, A_MAIL, A_MAP, A_EXCEL, A_P_LABEL, A_COMMIT, A_CANCEL})
        ToolBar1->addAction(a);

    // The left panel, in tab order.
    auto *left = new QWidget;
    left->setObjectName(QStringLiteral("P_LEFT"));
    left->setFixedWidth(470);
    auto *grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    FieldRows rows(grid, 100);
    const int wide = 470 - 100 - 8;

    DBE_CD = codeEdit(L("CUST_CD"), S("この契約先のコード番号を入力します。　[F4]キーで自動採番します。"));
    rows.add(S("コードNo"), fit(DBE_CD, 100));
    setNumbering(DBE_CD, L("T_CUSTMOR"), L("CUST_CD"));
    DBE_CUST_NAME_KANA = edit(L("CUST_NAME_KANA"), ImeMode::Open, S("契約先名のふりがなを入力します。"));
    rows.add(S("ふりがな"), fit(DBE_CUST_NAME_KANA, wide));
    DBE_CUST_NAME = edit(L("CUST_NAME"), ImeMode::Open, S("契約先名を入力します。"));
    DBCB_KEISYO = suggestionBox(edit(L("KEISYO"), ImeMode::Open, S("敬称を入力します。")), {S("御中"), S("様")});
    rows.add(S("契約先名"), {fit(DBE_CUST_NAME, wide - 74), fit(DBCB_KEISYO, 70)});

    DBE_SYOZOKU_ID = new DBComboEdit(d, L("SYOZOKU_ID"));
    DBE_SYOZOKU_ID->setObjectName(QStringLiteral("DBE_SYOZOKU_ID"));
    DBE_SYOZOKU_ID->setUpperCase(true);
    Ime::setMode(DBE_SYOZOKU_ID, ImeMode::Close);
    DBE_SYOZOKU_ID->setToolTip(S("契約先区分のコード番号を入力します。　[F4]キーでリストを表示します。"));
    connect(DBE_SYOZOKU_ID, &DBComboEdit::buttonClicked, A_SYOZOKU_LIST, &QAction::trigger);
    DBE_SYOZOKU_NAME = new QLineEdit;
    DBE_SYOZOKU_NAME->setObjectName(QStringLiteral("DBE_SYOZOKU_NAME"));
    DBE_SYOZOKU_NAME->setReadOnly(true);
    DBE_SYOZOKU_NAME->setFocusPolicy(Qt::NoFocus);
    QPalette pal = DBE_SYOZOKU_NAME->palette();
    pal.setColor(QPalette::Base, ui::Theme::current().readOnly);
    DBE_SYOZOKU_NAME->setPalette(pal);
    rows.add(S("契約先区分"), {fit(DBE_SYOZOKU_ID, 100), fit(DBE_SYOZOKU_NAME, wide - 104)});
    onF4(DBE_SYOZOKU_ID, A_SYOZOKU_LIST);
    connect(&d, &ds::ClientDataSet::reset, this, &TF_custmor_sub::showSyozokuName);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_custmor_sub::showSyozokuName);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_custmor_sub::showSyozokuName);

    DBCB_SENPO_KATAGAKI = suggestionBox(edit(L("SENPO_KATAGAKI"), ImeMode::Open, S("先方担当者の肩書を入力します。")));
    rows.add(S("連絡先　肩書"), fit(DBCB_SENPO_KATAGAKI, wide));
    DBE_SENPO_NAME = edit(L("SENPO_NAME"), ImeMode::Open, S("先方担当者の氏名を入力します。"));
    rows.add(S("氏名"), fit(DBE_SENPO_NAME, wide));
    DBE_SENPO_TEL = edit(L("SENPO_TEL"), ImeMode::Close, S("先方担当者の電話番号を入力します。"));
    rows.add(S("TEL"), fit(DBE_SENPO_TEL, 160));
    DBE_SENPO_MAIL = edit(L("SENPO_MAIL"), ImeMode::Close, S("先方担当者のE-mailアドレスを入力します。"));
    rows.add(S("E-mail"), fit(DBE_SENPO_MAIL, wide));

    DBE_YUBIN = new DBComboEdit(d, L("YUBIN"));
    DBE_YUBIN->setObjectName(QStringLiteral("DBE_YUBIN"));
    Ime::setMode(DBE_YUBIN, ImeMode::Close);
    DBE_YUBIN->setToolTip(S("郵便番号を入力します。　[F4]キーで住所検索を表示します。"));
    connect(DBE_YUBIN, &DBComboEdit::buttonClicked, A_YUBIN, &QAction::trigger);
    rows.add(S("〒"), fit(DBE_YUBIN, 100));
    onF4(DBE_YUBIN, A_YUBIN);
    DBE_ADDRESS1 = edit(L("ADDRESS1"), ImeMode::Open, S("都道府県を入力します。"));
    rows.add(S("都道府県"), fit(DBE_ADDRESS1, 120));
    DBE_ADDRESS2 = edit(L("ADDRESS2"), ImeMode::Open, S("市区町村を入力します。"));
    rows.add(S("市区町村"), fit(DBE_ADDRESS2, wide));
    DBE_ADDRESS3 = edit(L("ADDRESS3"), ImeMode::Open, S("町域を入力します。"));
    rows.add(S("町域"), fit(DBE_ADDRESS3, wide));
    DBE_ADDRESS4 = edit(L("ADDRESS4"), ImeMode::Close, S("番地を入力します。"));
    rows.add(S("番地"), fit(DBE_ADDRESS4, wide));
    DBE_ADDRESS5 = edit(L("ADDRESS5"), ImeMode::Open, S("ビル名等を入力します。"));
    rows.add(S("ビル名等"), fit(DBE_ADDRESS5, wide));
    DBE_TEL = edit(L("TEL"), ImeMode::Close, S("電話番号を入力します。"));
    rows.add(S("TEL"), fit(DBE_TEL, 160));
    DBE_FAX = edit(L("FAX"), ImeMode::Close, S("FAX番号を入力します。"));
    rows.add(S("FAX"), fit(DBE_FAX, 160));

    DBCB_SHIMEBI = wordList(L("SHIMEBI"), days(), S("締め日を選択します。"));
    rows.add(S("締め日"), fit(DBCB_SHIMEBI, 70));
    DBCB_NYUKIN_TSUKI = wordList(L("NYUKIN_TSUKI"),
                                 {S("当月"), S("翌月"), S("翌々月"), S("3ヶ月後"), S("4ヶ月後"), S("5ヶ月後"), S("6ヶ月後")},
                                 S("入金月を選択します。"));
    DBCB_NYUKINBI = wordList(L("NYUKINBI"), days(), S("入金日を選択します。"));
    rows.add(S("入金日"), {fit(DBCB_NYUKIN_TSUKI, 90), fit(DBCB_NYUKINBI, 70)});
    DBCB_NYUKIN_HOU = suggestionBox(edit(L("NYUKIN_HOU"), ImeMode::Open, S("入金方法を入力します。")),
                                  {S("振込"), S("集金")});
    rows.add(S("入金方法"), fit(DBCB_NYUKIN_HOU, wide));
    DBE_KAISHI_ZANDAKA = edit(L("KAISHI_ZANDAKA"), ImeMode::Close, S("システム導入時の売掛残高を入力します。"));
    DBE_KAISHI_ZANDAKA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows.add(S("開始売掛残高"), fit(DBE_KAISHI_ZANDAKA, 120));

    DBE_TANTO = new DBComboEdit(d, L("TANTO"));
    DBE_TANTO->setObjectName(QStringLiteral("DBE_TANTO"));
    Ime::setMode(DBE_TANTO, ImeMode::Open);
    DBE_TANTO->setToolTip(S("自社担当者を入力します。　[F4]キーでリストを表示します。"));
    connect(DBE_TANTO, &DBComboEdit::buttonClicked, A_TANTO_LIST, &QAction::trigger);
    rows.add(S("自社担当者"), fit(DBE_TANTO, 200));
    onF4(DBE_TANTO, A_TANTO_LIST);

    DBMemo1 = new DBMemo(d, L("BIKOU"));
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    Ime::setMode(DBMemo1, ImeMode::Open);
    DBMemo1->setToolTip(S("備考欄です。"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setMinimumHeight(80);
    rows.add(S("備考"), DBMemo1, true);
    setFirstField(DBE_CD);

    // The client's sites, billing destinations, contact history and complaints.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto page = [](const char *name) {
        auto *w = new QWidget;
        w->setObjectName(L(name));
        return w;
    };
    TS_GENBA = page("TS_GENBA");
    TS_BASYO = page("TS_BASYO");
    TS_RIREKI = page("TS_RIREKI");
    TS_KUJYO = page("TS_KUJYO");
    PageControl1->addTab(TS_GENBA, DM_db_m->siteWord() + S("(&G)"));
    PageControl1->addTab(TS_BASYO, S("請求先(&S)"));
    PageControl1->addTab(TS_RIREKI, S("対応履歴(&A) "));
    PageControl1->addTab(TS_KUJYO, S("苦情処理簿(&K)"));

    // Checks, in order.
    addCheck({.passes = [this] { return !trimBlanks(text("CUST_CD")).isEmpty(); },
              .message = S("コードNoを入力して下さい。"),
              .field = DBE_CD});
    addCheck({.passes = [this] { return !trimBlanks(text("CUST_NAME")).isEmpty(); },
              .message = S("契約先名を入力してください。"),
              .field = DBE_CUST_NAME});
    addCheck({.passes = [this] {
                  const QString key = text("SYOZOKU_ID");
                  if (key.isEmpty() || !DM_db_lookup) return false;
                  return !DM_db_lookup->CDS_T_C_SYOZOKU.lookup(L("SYOZOKU_ID"), key, L("SYOZOKU_NAME"))
                              .toString().isEmpty();
              },
              .message = S("契約先区分を選択して下さい。"),
              .field = DBE_SYOZOKU_ID});
    checkUnique({.table = L("T_CUSTMOR"),
                 .column = L("CUST_CD"),
                 .field = L("CUST_CD"),
                 .exceptColumn = L("CUST_CD"),
                 .exceptValue = [this] { return Cd(); },
                 .message = [](const QString &v) { return S("No： ") + v + S(" はすでに登録されています。"); },
                 .focus = DBE_CD});
    trimOnSave({L("CUST_CD"), L("CUST_NAME")});

    // Layout: mode bar, tool bar, the panel and the pages, the buttons.
    QFrame *bar = modeBar();
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) b->setFixedSize(110, 28);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(left);
    middle->addWidget(PageControl1, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(bar);
    main->addWidget(ToolBar1);
    main->addLayout(middle, 1);
    main->addLayout(buttons);

    // Size kept in the window's settings key.
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    Registry reg(root + QLatin1Char('\\') + objectName());
    const auto w = reg.TryReadInteger(QStringLiteral("Width"));
    const auto h = reg.TryReadInteger(QStringLiteral("Height"));
    resize(w ? *w : 1024, h ? *h : 740);
}

TF_custmor_sub::~TF_custmor_sub()
{
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    Registry reg(root + QLatin1Char('\\') + objectName());
    reg.WriteInteger(QStringLiteral("Width"), width());
    reg.WriteInteger(QStringLiteral("Height"), height());
    if (F_custmor_sub == this) F_custmor_sub = nullptr;
}

QString TF_custmor_sub::text(const char *field) const
{
    const ds::Field *f = dataSet().isActive() ? dataSet().findField(L(field)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void TF_custmor_sub::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) A_CB_READExecute();
    EditDialog::showEvent(e);
}

void TF_custmor_sub::afterDataSetOpen() { showSyozokuName(); }

void TF_custmor_sub::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.fieldByName(L("TANTO")).isNull()) return;
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(L("TANTO")).setValue(QString());
}

void TF_custmor_sub::showSyozokuName()
{
    QString name;
    const QString key = text("SYOZOKU_ID");
    if (!key.isEmpty() && DM_db_lookup && DM_db_lookup->CDS_T_C_SYOZOKU.isActive())
        name = DM_db_lookup->CDS_T_C_SYOZOKU.lookup(L("SYOZOKU_ID"), key, L("SYOZOKU_NAME")).toString();
    DBE_SYOZOKU_NAME->setText(name);
}

void TF_custmor_sub::A_CB_READExecute()
{
    readSuggestions(DBCB_SENPO_KATAGAKI, DM_db_m->SQLC_DB, QStringLiteral("SELECT DISTINCT SENPO_KATAGAKI FROM T_CUSTMOR ORDER BY 1"));
    readSuggestions(DBCB_NYUKIN_HOU, DM_db_m->SQLC_DB, QStringLiteral("SELECT DISTINCT NYUKIN_HOU FROM T_CUSTMOR ORDER BY 1"));
}

void TF_custmor_sub::A_SYOZOKU_LISTExecute()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    DBE_SYOZOKU_ID->updateRecord();
    const ds::Field &field = d.fieldByName(L("SYOZOKU_ID"));
    const QString code = field.isNull() ? QString() : field.displayText().trimmed();
    QString key;
    {
        TF_c_syozoku_list picker(this);
        const PickerDialog::Pick pick = picker.PickForCode(code);
        if (!pick.chosen) return;
        key = pick.key;
    }
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(L("SYOZOKU_ID")).setValue(key.isEmpty() ? QVariant() : QVariant(key));
    DBE_SYOZOKU_ID->reload();
    DBE_SYOZOKU_ID->setCursorPosition(DBE_SYOZOKU_ID->text().size());
    showSyozokuName();
}

void TF_custmor_sub::A_YUBINExecute()
{
    if (!dataSet().isActive()) return;
    TF_zip::PickAddress(this, dataSet(), DBE_YUBIN);
}

void TF_custmor_sub::A_TANTO_LISTExecute()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    QString name;
    {
        TF_tanto_list picker(this);
        Msg::Exec(&picker);
        if (!picker.OkFlg) return;
        name = picker.SelectName;
    }
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(L("TANTO")).setValue(name);
    DBE_TANTO->reload();
    DBE_TANTO->setCursorPosition(DBE_TANTO->text().size());
}

void TF_custmor_sub::A_MAILExecute()
{
    ToolBar1->setFocus();
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
    Shell::OpenUrl(Shell::MailLink(text("SENPO_MAIL"), QString(), S("\r\n\r\n")));
}

void TF_custmor_sub::A_MAPExecute()
{
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
    Shell::OpenUrl(Shell::PlaceLink(MainLink::settings().MapUrl, text("ADDRESS1") + text("ADDRESS2") + text("ADDRESS3") + text("ADDRESS4")));
}

void TF_custmor_sub::A_P_LABELExecute()
{
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
    F_label = new TF_label(MainLink::window());
    F_label->RB_ALL->setEnabled(false);
    Msg::Exec(F_label);
    if (F_label->OkFlg()) AddressLabels::print(S("顧客登録"), F_label->CDS_LABEL(), false, this);
    delete F_label;
}
