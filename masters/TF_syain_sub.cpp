#include "TF_syain_sub.h"

#include "masters/CodeTableFields.h"
#include "masters/TF_jikyu_tanka_calc.h"
#include "masters/TF_nikkyu_tanka_calc.h"
#include "masters/GuardPhoto.h"
#include "masters/TF_syozoku_list.h"
#include "maintenance/TF_zip.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/DateBox.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/Theme.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

#define S QStringLiteral


using DialogParts::inRow;
using DialogParts::note;
using DialogParts::sized;

QLabel *heading(const QString &text)
{
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

const QString kMonthly = S("月給");
const QString kDaily = S("日給");
const QString kHourly = S("時給");

}

TF_syain_sub::TF_syain_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_SYAIN,
                  .keyField = S("SYAIN_ID"),
                  // Posted before the guard in this order; the save applies its own order.
                  .details = {&DM_db_m->CDS_TAIYOBO, &DM_db_m->CDS_SYAIN_TEATE, &DM_db_m->CDS_SYAIN_KOJO,
                              &DM_db_m->CDS_SHIKAKU, &DM_db_m->CDS_SYAIN_G_SYOZOKU},
                  .save =
                      [this] {
                          if (isNew()) return DM_db_m->SYAIN_COMMIT();
                          return DM_trigger->SYAIN_TRIGER(guardText(S("SYAIN_ID")), guardText(S("SYOZOKU_ID")));
                      },
                  .failureText = conflictText(),
                  .ownLayout = true},
                 parent)
{
    setObjectName(S("F_syain_sub"));
    setWindowTitle(S("隊員登録"));
    setMinimumSize(1024, 740);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    ds::ClientDataSet &d = dataSet();

    auto action = [this](const char *name, const QString &text, QKeySequence key, const QString &hint) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(hint);
        addAction(a);
        return a;
    };
    A_DELETE = action("A_DELETE", S("行削除 ［F3］"), Qt::Key_F3, S("選択している行を削除します。"));
    A_MAIL = action("A_MAIL", S("E-mail ［F5］"), Qt::Key_F5, S("この隊員にメールを送信します。"));
    A_MAP = action("A_MAP", S("地図 ［F6］"), Qt::Key_F6, S("現住所の地図を表示します。"));
    A_PHOTO_POPUP = action("A_PHOTO_POPUP", S("写真 ［F7］"), Qt::Key_F7, S("写真の読込・保存を行います。"));
    A_EXCEL = action("A_EXCEL", S("Excel [F8]"), Qt::Key_F8, S("選択している一覧をExcelに出力します。"));
    A_PRINT = action("A_PRINT", S("印刷 ［F10］"), Qt::Key_F10, S("警備員名簿・労働者名簿・被服・装備品貸与簿を印刷します。"));
    A_SYOZOKU_LIST = action("A_SYOZOKU_LIST", {}, {}, {});
    A_ZIP = action("A_ZIP", {}, {}, {});
    A_H_ZIP = action("A_H_ZIP", {}, {}, {});
    A_GRID_LIST = action("A_GRID_LIST", {}, {}, {});
    connect(A_DELETE, &QAction::triggered, this, &TF_syain_sub::A_DELETEExecute);
    connect(A_MAIL, &QAction::triggered, this, &TF_syain_sub::A_MAILExecute);
    connect(A_MAP, &QAction::triggered, this, &TF_syain_sub::A_MAPExecute);
    connect(A_EXCEL, &QAction::triggered, this, &TF_syain_sub::A_EXCELExecute);
    connect(A_SYOZOKU_LIST, &QAction::triggered, this, &TF_syain_sub::A_SYOZOKU_LISTExecute);
    connect(A_GRID_LIST, &QAction::triggered, this, &TF_syain_sub::A_GRID_LISTExecute);
    connect(A_ZIP, &QAction::triggered, this, [this] { TF_zip::PickAddress(this, dataSet(), DBE_YUBIN); });
    connect(A_H_ZIP, &QAction::triggered, this, [this] {
        TF_zip::PickAddress(this, dataSet(), DBE_H_YUBIN, TF_zip::AddressFields::prefixed(S("H_")));
    });

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(S("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_DELETE, A_MAIL, A_MAP, A_PHOTO_POPUP, A_EXCEL, A_PRINT}) ToolBar1->addAction(a);

    // The guard's identity on the left.
    auto *left = new QWidget;
    left->setFixedWidth(330);
    FieldRows id(left, 86);
    DBE_CD = codeEdit(S("SYAIN_CD"), S("この隊員のコード番号を入力します。　[F4]キーで自動採番します。"));
    id.add(S("コードNo"), sized(DBE_CD, 110));
    setNumbering(DBE_CD, S("T_SYAIN"), S("SYAIN_CD"));

    DBE_SYOZOKU_CD = new DBComboEdit(d, S("SYOZOKU_ID"));
    DBE_SYOZOKU_CD->setObjectName(S("DBE_SYOZOKU_CD"));
    DBE_SYOZOKU_CD->setUpperCase(true);
    Ime::setMode(DBE_SYOZOKU_CD, ImeMode::Close);
    DBE_SYOZOKU_CD->setToolTip(S("所属のコード番号を入力します。　[F4]キーでリストを表示します。"));
    connect(DBE_SYOZOKU_CD, &DBComboEdit::buttonClicked, A_SYOZOKU_LIST, &QAction::trigger);
    onF4(DBE_SYOZOKU_CD, A_SYOZOKU_LIST);
    E_SYOZOKU_NAME = new QLineEdit;
    E_SYOZOKU_NAME->setObjectName(S("E_SYOZOKU_NAME"));
    E_SYOZOKU_NAME->setReadOnly(true);
    E_SYOZOKU_NAME->setFocusPolicy(Qt::NoFocus);
    QPalette ro = E_SYOZOKU_NAME->palette();
    ro.setColor(QPalette::Base, MainLink::window() ? MainLink::settings().Color(&MainSettings::ReadOnlyColor)
                                                   : ui::Theme::current().readOnly);
    E_SYOZOKU_NAME->setPalette(ro);
    id.add(S("所属"), inRow({sized(DBE_SYOZOKU_CD, 80), sized(E_SYOZOKU_NAME, 146)}));

    DBE_SYAIN_NAME = edit(S("SYAIN_NAME"), ImeMode::Open, S("氏名を入力します。"));
    id.add(S("氏名"), sized(DBE_SYAIN_NAME, 230));
    DBE_SYAIN_NAME_KANA = edit(S("SYAIN_NAME_KANA"), ImeMode::Open, S("ふりがなを入力します。"));
    id.add(S("ふりがな"), sized(DBE_SYAIN_NAME_KANA, 230));
    DBC_SEX = wordList(S("SEX"), {S("男"), S("女")}, S("性別を選択します。"));
    id.add(S("性別"), sized(DBC_SEX, 60));

    auto dateField = [this](const char *column, const QString &caption) { return dateEdit(column, caption); };
    DBE_BIRTH = dateField("BIRTH", S("生年月日"));
    L_AGE = note({});
    L_AGE->setObjectName(S("L_AGE"));
    id.add(S("生年月日"), inRow({sized(DBE_BIRTH, 110), L_AGE}));
    DBC_BLOOD = wordList(S("BLOOD"), {S("A"), S("B"), S("O"), S("AB")}, S("血液型を選択します。"));
    id.add(S("血液型"), sized(DBC_BLOOD, 60));
    DBE_NYUSYA = dateField("NYUSYA", S("入社日"));
    id.add(S("入社日"), sized(DBE_NYUSYA, 110));
    DBE_TAISYA = dateField("TAISYA", S("退職日"));
    L_TAISYA = note(S("退　職"));
    L_TAISYA->setObjectName(S("L_TAISYA"));
    QPalette red = L_TAISYA->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    L_TAISYA->setPalette(red);
    QFont bold = L_TAISYA->font();
    bold.setBold(true);
    L_TAISYA->setFont(bold);
    L_TAISYA->hide();
    id.add(S("退職日"), inRow({sized(DBE_TAISYA, 110), L_TAISYA}));
    L_KINZOKU = note({});
    L_KINZOKU->setObjectName(S("L_KINZOKU"));
    id.add(S("勤続"), L_KINZOKU);
    DBC_TAISYOKU_JIYU1 = wordList(S("TAISYOKU_JIYU1"), {QString(), S("解雇"), S("退職"), S("死亡")},
                                  S("退職理由を選択します。"));
    id.add(S("退職理由"), sized(DBC_TAISYOKU_JIYU1, 80));
    DBE_TAISYOKU_JIYU2 = edit(S("TAISYOKU_JIYU2"), ImeMode::Open, S("退職理由を入力します。"));
    id.add(QString(), sized(DBE_TAISYOKU_JIYU2, 230));
    IMG_PHOTO = new GuardPhoto;
    IMG_PHOTO->setToolTip(S("右クリックで画像の読込・保存・削除を行います。"));
    id.add(S("写真"), IMG_PHOTO);
    id.layout()->setRowStretch(id.layout()->rowCount(), 1);

    // The pages.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(S("PageControl1"));
    TS_KIHON = new QWidget;
    TS_KYUYO = new QWidget;
    TS_TAIYO = new QWidget;
    TS_KYOIKU = new QWidget;
    TS_GYOMU = new QWidget;
    PageControl1->addTab(TS_KIHON, S("基本情報(&J) "));
    PageControl1->addTab(TS_KYUYO, S("給与・手当・資格(&K) "));
    PageControl1->addTab(TS_TAIYO, S("被服・装備品(&S) "));
    PageControl1->addTab(TS_KYOIKU, S("教育実施状況(&E)"));
    PageControl1->addTab(TS_GYOMU, S("従事業務(&G)"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_syain_sub::ActionsForTab);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_syain_sub::PageShown);
    buildBasicPage();
    buildPayPage();
    buildLendingPage();
    buildTrainingPage();
    buildHistoryPage();
    buildMenus();
    onF4(RxDBGrid2, A_GRID_LIST);
    onF4(RxDBGrid1, A_GRID_LIST);
    onF4(RxDBGrid3, A_GRID_LIST);
    onF4(RxDBGrid6, A_GRID_LIST);
    onF4(RxDBGrid7, A_GRID_LIST);

    DialogParts::frame(this, {ToolBar1, modeBar()}, left, PageControl1, {BB_COMMIT, BB_CANCEL});

    connect(&d, &ds::ClientDataSet::reset, this, &TF_syain_sub::showComputed);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_syain_sub::showComputed);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_syain_sub::showComputed);

    // The calculators follow a change of the monthly or daily pay.
    d.fieldByName(S("GEKKYU")).setOnChange([this](ds::Field &) { NikkyuCalc(); });
    d.fieldByName(S("NIKKYU")).setOnChange([this](ds::Field &) { JikyuCalc(); });

    // Grid layouts: loaded when their files exist, saved on close when GridSave says so.
    const QList<QPair<TMultiTitleRxDBGrid *, int>> grids{{RxDBGrid1, 1}, {RxDBGrid2, 2}, {RxDBGrid3, 3}, {RxDBGrid4, 4},
                                                         {RxDBGrid5, 5}, {RxDBGrid6, 6}, {RxDBGrid7, 7}};
    for (const auto &[g, n] : grids) MainLink::gridSetup(g, S("F_syain_sub%1").arg(n));

    declareChecks();
}

TF_syain_sub::~TF_syain_sub()
{
    Registry(MainLink::settingsKey(S("F_syain_sub")))
        .WriteString(S("JYUJI_GYOMU"), CB_JYUJI_GYOMU->isChecked() ? S("True") : S("False"));
    if (!DM_db_m) return;
    for (const char *f : {"GEKKYU", "NIKKYU"})
        if (ds::Field *x = DM_db_m->CDS_SYAIN.findField(QString::fromLatin1(f))) x->setOnChange({});
    DM_db_m->CDS_SYAIN_KYOIKU.close();
    DM_db_m->CDS_SYAIN_GENBA.close();
}

void TF_syain_sub::buildBasicPage()
{
    ds::ClientDataSet &d = dataSet();
    auto *grid = new QGridLayout(TS_KIHON);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(12);
    auto *leftCol = new QWidget;
    auto *rightCol = new QWidget;
    grid->addWidget(leftCol, 0, 0, Qt::AlignTop);
    grid->addWidget(rightCol, 0, 1);
    FieldRows a(leftCol, 86);
    FieldRows b(rightCol, 86);

    auto text = [&](const char *field, ImeMode ime, const QString &hint, int width) {
        DBEdit *e = edit(QString::fromLatin1(field), ime, hint);
        return sized(e, width);
    };
    auto zip = [&](const char *field, QAction *search) {
        auto *e = new DBComboEdit(d, QString::fromLatin1(field));
        e->setObjectName(S("DBE_") + QString::fromLatin1(field));
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(S("郵便番号を入力します。　[F4]キーで住所検索を表示します。"));
        connect(e, &DBComboEdit::buttonClicked, search, &QAction::trigger);
        onF4(e, search);
        return e;
    };
    auto address = [&](FieldRows &rows, const QString &prefix) {
        const char *labels[] = {"都道府県", "市区町村", "町域", "番地", "ビル名等"};
        const int widths[] = {100, 200, 230, 230, 230};
        for (int i = 0; i < 5; ++i) {
            const QString field = prefix + S("ADDRESS%1").arg(i + 1);
            DBEdit *e = edit(field, i == 3 ? ImeMode::Close : ImeMode::Open, QString::fromUtf8(labels[i]) + S("を入力します。"));
            rows.add(QString::fromUtf8(labels[i]), sized(e, widths[i]));
        }
    };
    DBE_YUBIN = zip("YUBIN", A_ZIP);
    a.add(S("現住所　〒"), sized(DBE_YUBIN, 100));
    address(a, QString());
    a.add(S("TEL"), text("TEL1", ImeMode::Close, S("電話番号を入力します。"), 150));
    a.add(S("携帯電話"), text("TEL2", ImeMode::Close, S("携帯電話の番号を入力します。"), 150));
    DBE_EMAIL = edit(S("EMAIL"), ImeMode::Close, S("E-mailアドレスを入力します。"));
    a.add(S("E-mail"), sized(DBE_EMAIL, 230));
    DBE_H_YUBIN = zip("H_YUBIN", A_H_ZIP);
    a.add(S("本籍　〒"), sized(DBE_H_YUBIN, 100));
    address(a, S("H_"));
    DBC_KOYO_KUBUN = wordList(S("KOYO_KUBUN"),
                              {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("外注先"), S("その他")},
                              S("雇用区分を選択します。"));
    a.add(S("雇用区分"), sized(DBC_KOYO_KUBUN, 110));
    DBC_JYUJI_GYOMU = new DBWordComboBox(d, S("JYUJI_GYOMU"), {});
    DBC_JYUJI_GYOMU->setObjectName(S("DBC_JYUJI_GYOMU"));
    DBC_JYUJI_GYOMU->setToolTip(S("従事する業務を入力します。"));
    Ime::setMode(DBC_JYUJI_GYOMU, ImeMode::Open);
    a.add(S("従事する業務"), sized(DBC_JYUJI_GYOMU, 230));
    const char *days[] = {"日", "月", "火", "水", "木", "金", "土"};
    QList<QWidget *> dayBoxes;
    for (const char *day : days) {
        auto *c = new QCheckBox(QString::fromUtf8(day));
        c->setObjectName(S("CB_") + QString::fromUtf8(day));
        c->setToolTip(S("基本的に稼働する曜日をチェックします。"));
        CB_WEEK << c;
        dayBoxes << c;
    }
    a.add(S("基本稼働曜日"), inRow(dayBoxes));
    CB_MINARAI = new QCheckBox(S("見習(&M)"));
    CB_MINARAI->setObjectName(S("CB_MINARAI"));
    CB_MINARAI->setToolTip(S("見習の場合、チェックします。"));
    a.addWide(CB_MINARAI);

    // Health check, history, insurance, contact.
    auto *doctor = new DBMemo(d, S("DOCTOR_SYOKEN"));
    DBM_DOCTOR_SYOKEN = doctor;
    doctor->setObjectName(S("DBM_DOCTOR_SYOKEN"));
    Ime::setMode(doctor, ImeMode::Open);
    doctor->setFixedHeight(44);
    DBC_HOSPITAL_NAME = new DBWordComboBox(d, S("HOSPITAL_NAME"), {});
    DBC_HOSPITAL_NAME->setObjectName(S("DBC_HOSPITAL_NAME"));
    DBC_HOSPITAL_NAME->setToolTip(S("健康診断を受けた病院名を入力します。"));
    Ime::setMode(DBC_HOSPITAL_NAME, ImeMode::Open);
    b.add(S("受診日"), sized(dateEdit("SHINDAN_DATE", S("受診日")), 110));
    b.add(S("病院名"), sized(DBC_HOSPITAL_NAME, 230));
    b.add(S("血圧"), inRow({text("KETSUATSU_MAX", ImeMode::Close, S("血圧（上）を入力します。"), 50), note(S("－")),
                           text("KETSUATSU_MIN", ImeMode::Close, S("血圧（下）を入力します。"), 50)}));
    b.add(S("医師の所見"), doctor);
    auto memo = [&](const char *field, const char *name, int height) {
        auto *m = new DBMemo(d, QString::fromLatin1(field));
        m->setObjectName(QString::fromLatin1(name));
        Ime::setMode(m, ImeMode::Open);
        m->setFixedHeight(height);
        return m;
    };
    DBM_RIREKI = memo("RIREKI", "DBM_RIREKI", 60);
    b.add(S("履歴"), DBM_RIREKI);
    DBM_BIKOU = memo("BIKOU", "DBM_BIKOU", 44);
    b.add(S("備考"), DBM_BIKOU);
    auto pickerDate = [this](const char *column, const QString &caption) { return sized(dateEdit(column, caption), 96); };
    const char *insurance[][3] = {{"健康保険", "KENKO_NO", "KENKO_DATE"},
                                  {"基礎年金", "KISO_NO", "KISO_DATE"},
                                  {"厚生年金基金", "KOSEI_NO", "KOSEI_DATE"},
                                  {"雇用保険", "KOYO_NO", "KOYO_DATE"}};
    for (const auto &row : insurance) {
        const QString label = QString::fromUtf8(row[0]);
        b.add(label, inRow({text(row[1], ImeMode::Close, label + S("の番号を入力します。"), 76), note(S("資格取得日")),
                            pickerDate(row[2], S("資格取得日"))}));
    }
    b.add(S("給与ソフトNo"), text("KYUYO_CODE", ImeMode::Close, S("給与ソフトの番号を入力します。"), 130));
    b.add(S("緊急連絡先"), inRow({text("K_R_NAME", ImeMode::Open, S("緊急連絡先の氏名を入力します。"), 120),
                                  note(S("続柄")),
                                  text("K_R_TSUZUKIGARA", ImeMode::Open, S("続柄を入力します。"), 50)}));
    b.add(S("TEL"), text("K_R_TEL", ImeMode::Close, S("緊急連絡先の電話番号を入力します。"), 150));
    b.add(S("写真撮影日"), pickerDate("PHOTO_DATE", S("写真撮影日")));

    RxDBGrid7 = new DetailGrid(DM_db_m->CDS_SYAIN_G_SYOZOKU);
    RxDBGrid7->setObjectName(S("RxDBGrid7"));
    RxDBGrid7->SetColumns({{S("SYOZOKU_ID"), S("コードNo"), 60}, {S("SYOZOKU_NAME"), S("業務区分"), 150}});
    RxDBGrid7->setReadOnlyColumns({S("SYOZOKU_NAME")});
    RxDBGrid7->setKeyColumns({S("SYOZOKU_ID")});
    connect(RxDBGrid7, &DetailGrid::pickRequested, A_GRID_LIST, &QAction::trigger);
    b.add(S("業務区分"), RxDBGrid7, true);
}

void TF_syain_sub::buildPayPage()
{
    ds::ClientDataSet &d = dataSet();
    auto *v = new QVBoxLayout(TS_KYUYO);
    v->setContentsMargins(6, 6, 6, 6);
    auto *top = new QWidget;
    FieldRows p(top, 100);
    DBC_SHIKYU_KUBUN = wordList(S("SHIKYU_KUBUN"), {S("月払い"), S("週払い"), S("日払い")}, S("給与の支給区分を選択します。"));
    p.add(S("支給区分"), sized(DBC_SHIKYU_KUBUN, 100));
    DBC_KIHON_HOU = wordList(S("KIHON_HOU"), {kMonthly, kDaily, kHourly}, S("給与の基本計算方法を選択します。"));
    p.add(S("基本計算方法"), sized(DBC_KIHON_HOU, 100));
    auto money = [&](const char *field, const QString &hint) {
        DBEdit *e = edit(QString::fromLatin1(field), ImeMode::Close, hint);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sized(e, 100);
        return e;
    };
    DBE_GEKKYU = money("GEKKYU", S("月給を入力します。　入力すると日給換算単価計算を表示します。"));
    DBE_NIKKYU = money("NIKKYU", S("日給を入力します。　入力すると時給換算単価計算を表示します。"));
    DBE_JIKYU = money("JIKYU", S("時給を入力します。"));
    p.add(S("基本給"), inRow({note(kMonthly), DBE_GEKKYU, note(S("円")), note(kDaily), DBE_NIKKYU, note(S("円")),
                             note(kHourly), DBE_JIKYU, note(S("円"))}));
    DBE_SYOTEI_JIKAN_HI = money("SYOTEI_JIKAN_HI", S("１日の所定労働時間を入力します。"));
    DBE_SYOTEI_JIKAN_TSUKI = money("SYOTEI_JIKAN_TSUKI", S("１ヶ月の所定労働時間を入力します。"));
    DBE_SYOTEI_JIKAN_HI->setFixedWidth(60);
    DBE_SYOTEI_JIKAN_TSUKI->setFixedWidth(60);
    p.add(S("所定労働時間"), inRow({note(S("1日")), DBE_SYOTEI_JIKAN_HI, note(S("時間")), note(S("1か月")),
                                   DBE_SYOTEI_JIKAN_TSUKI, note(S("時間"))}));
    CB_HENKEI = new QCheckBox(S("変形労働時間制(&H)"));
    CB_HENKEI->setObjectName(S("CB_HENKEI"));
    CB_HENKEI->setToolTip(S("変形労働時間制の場合、チェックします。　実績の労働時間チェックに使用します。"));
    p.addWide(CB_HENKEI);
    v->addWidget(top);
    (void)d;

    auto grid = [&](ds::ClientDataSet &data, const char *name, const QList<GridColumn> &cols,
                    const QStringList &readOnly, const QStringList &keys) {
        auto *g = new DetailGrid(data);
        g->setObjectName(QString::fromLatin1(name));
        g->SetColumns(cols);
        g->setReadOnlyColumns(readOnly);
        g->setKeyColumns(keys);
        g->SetTitleHeight(22);
        connect(g, &DetailGrid::pickRequested, A_GRID_LIST, &QAction::trigger);
        return g;
    };
    RxDBGrid3 = grid(DM_db_m->CDS_SYAIN_TEATE, "RxDBGrid3",
                     {{S("TEATE_ID"), S("コードNo"), 60}, {S("TEATE_NAME"), S("手当"), 150},
                      {S("KIKAN_KUBUN"), S("区分"), 70}, {S("KIN"), S("金額"), 80}},
                     {S("TEATE_NAME"), S("KIKAN_KUBUN")}, {S("TEATE_ID")});
    RxDBGrid6 = grid(DM_db_m->CDS_SYAIN_KOJO, "RxDBGrid6",
                     {{S("KOJO_ID"), S("コードNo"), 60}, {S("KOJO_NAME"), S("控除"), 150}, {S("KIN"), S("金額"), 80}},
                     {S("KOJO_NAME")}, {S("KOJO_ID")});
    RxDBGrid1 = grid(DM_db_m->CDS_SHIKAKU, "RxDBGrid1",
                     {{S("SYUBETSU_ID"), S("コードNo"), 60}, {S("SYUBETSU"), S("資格"), 150},
                      {S("IINKAI"), S("交付公安委員会"), 130, true, Qt::AlignLeft, {}, ImeMode::Open},
                      {S("KOFU_DATE"), S("交付年月日"), 90}, {S("KOFU_NO"), S("番号"), 100},
                      {S("G_SYOZOKU_ID"), S("コードNo"), 60}, {S("G_SYOZOKU_NAME"), S("業務区分"), 110}},
                     {S("SYUBETSU"), S("G_SYOZOKU_NAME")}, {S("SYUBETSU_ID"), S("G_SYOZOKU_ID"), S("KOFU_DATE")});

    auto *pair = new QHBoxLayout;
    auto *l3 = new QVBoxLayout;
    l3->addWidget(heading(S("【手当】")));
    l3->addWidget(RxDBGrid3);
    auto *l6 = new QVBoxLayout;
    l6->addWidget(heading(S("【控除】")));
    l6->addWidget(RxDBGrid6);
    pair->addLayout(l3, 3);
    pair->addLayout(l6, 2);
    v->addLayout(pair, 1);
    v->addWidget(heading(S("【取得した資格】")));
    v->addWidget(RxDBGrid1, 1);
}

void TF_syain_sub::declareChecks()
{
    ds::ClientDataSet *d = &dataSet();
    auto isNull = [d](const char *field) { return d->fieldByName(QString::fromLatin1(field)).isNull(); };
    auto zeroOrNull = [d](const char *field) {
        const ds::Field &f = d->fieldByName(QString::fromLatin1(field));
        return f.isNull() || f.value().toDouble() == 0;
    };
    checkRequired(S("SYAIN_CD"), S("コードNoを入力して下さい。"), DBE_CD);
    checkRequired(S("SYAIN_NAME"), S("氏名を入力してください。"), DBE_SYAIN_NAME);
    checkUnique({S("T_SYAIN"), S("SYAIN_CD"), S("SYAIN_CD"), S("SYAIN_CD"), [this] { return Cd(); },
                 [](const QString &v) { return S("No： ") + v + S(" はすでに登録されています。"); }, DBE_CD});
    addCheck({.passes = [d] { return !d->fieldByName(S("SYAIN_NAME_KANA")).asString().isEmpty(); },
              .message = S("ふりがなを入力して下さい。"),
              .field = DBE_SYAIN_NAME_KANA});
    addCheck({.passes =
                  [d] {
                      const ds::Field &f = d->fieldByName(S("SYOZOKU_ID"));
                      if (f.isNull() || !DM_db_lookup) return false;
                      return !DM_db_lookup->CDS_T_SYOZOKU.lookup(S("SYOZOKU_ID"), f.asString(), S("SYOZOKU_NAME"))
                                  .isNull();
                  },
              .message = S("所属を選択して下さい。"),
              .field = DBE_SYOZOKU_CD});
    addCheck({.passes = [=] { return !isNull("KOYO_KUBUN"); },
              .message = S("雇用区分を選択して下さい。"),
              .field = DBC_KOYO_KUBUN,
              .page = TS_KIHON});
    addCheck({.passes = [=] { return !isNull("KIHON_HOU"); },
              .message = S("給与基本計算方法を選択して下さい。"),
              .field = DBC_KIHON_HOU,
              .page = TS_KYUYO});
    addCheck({.passes = [=] { return !isNull("SHIKYU_KUBUN"); },
              .message = S("給与支給区分を選択して下さい。"),
              .field = DBC_SHIKYU_KUBUN,
              .page = TS_KYUYO});
    auto kihon = [d] { return d->fieldByName(S("KIHON_HOU")).asString(); };
    auto pay = [&](const QStringList &methods, const char *field, const QString &message, QWidget *w) {
        addCheck({.passes = [=] { return !methods.contains(kihon()) || !isNull(field); },
                  .message = message,
                  .field = w,
                  .page = TS_KYUYO});
    };
    pay({kMonthly}, "GEKKYU", S("月給を入力して下さい。"), DBE_GEKKYU);
    pay({kMonthly}, "NIKKYU", S("日給を入力して下さい。"), DBE_NIKKYU);
    pay({kMonthly}, "JIKYU", S("時給を入力して下さい。"), DBE_JIKYU);
    addCheck({.passes = [=] { return kihon() != kMonthly || d->fieldByName(S("SHIKYU_KUBUN")).asString() == S("月払い"); },
              .message = S("給与支給区分が正しくありません。"),
              .field = DBC_SHIKYU_KUBUN,
              .page = TS_KYUYO});
    pay({kDaily}, "NIKKYU", S("日給を入力して下さい。"), DBE_NIKKYU);
    pay({kDaily, kHourly}, "JIKYU", S("時給を入力して下さい。"), DBE_JIKYU);
    addCheck({.passes = [=] { return !zeroOrNull("SYOTEI_JIKAN_TSUKI"); },
              .message = S("１ヶ月の所定労働時間を入力して下さい。"),
              .field = DBE_SYOTEI_JIKAN_TSUKI,
              .page = TS_KYUYO});
    addCheck({.passes = [=] { return !zeroOrNull("SYOTEI_JIKAN_HI"); },
              .message = S("１日の所定労働時間を入力して下さい。"),
              .field = DBE_SYOTEI_JIKAN_HI,
              .page = TS_KYUYO});
    // A new guard with the name of another: asked, not refused.
    addCheck([this, d]() {
        if (!isNew()) return true;
        const QString name = trimBlanks(d->fieldByName(S("SYAIN_NAME")).asString());
        qint64 n = 0;
        try {
            fb::Query q(DM_db_m->SQLC_DB, S("SELECT COUNT(*) FROM T_SYAIN WHERE SYAIN_NAME = :NAME AND SYAIN_CD <> :CD"));
            q.bind(S("NAME"), name);
            q.bind(S("CD"), Cd());
            q.exec();
            n = q.next() ? q.value(0).toLongLong() : 0;
        } catch (const fb::FbError &e) {
            Msg::Error(e.message(), this);
            return false;
        }
        if (n == 0) return true;
        if (Msg::Question(name + S(" はすでに登録されています。登録してよろしいですか？"), this)) return true;
        DBE_SYAIN_NAME->setFocus();
        return false;
    });
}

DBComboEdit *TF_syain_sub::dateEdit(const char *column, const QString &caption)
{
    const QString col = QString::fromLatin1(column);
    auto *e = new DBComboEdit(dataSet(), col);
    e->setObjectName(S("DBE_") + col);
    Ime::setMode(e, ImeMode::Close);
    e->setToolTip(caption + S("を入力します。　[F4]キーでカレンダーを表示します。"));
    // Room for "yyyy/mm/dd", the frame and the calendar button.
    e->setProperty("leastWidth", e->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 40);
    auto *pick = new QAction(this);
    connect(pick, &QAction::triggered, this, [this, col, caption] { PickDate(col, caption); });
    connect(e, &DBComboEdit::buttonClicked, pick, &QAction::trigger);
    onF4(e, pick);
    dateFields.insert(col, e);
    return e;
}

QString TF_syain_sub::guardText(const QString &field) const
{
    const ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(field) : nullptr;
    return f ? f->asString() : QString();
}

void TF_syain_sub::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        fillSuggestions();
        PageControl1->setCurrentWidget(TS_KIHON);
    }
    EditDialog::showEvent(e);
    if (!e->spontaneous()) {
        // Columns fitted to the grid when no layout was loaded.
        const QList<QPair<TMultiTitleRxDBGrid *, const char *>> fits{
            {RxDBGrid1, "KOFU_NO"},     {RxDBGrid2, "BIKOU"},      {RxDBGrid3, "KIKAN_KUBUN"},
            {RxDBGrid4, "KOSYU_NAME"},  {RxDBGrid5, "GENBA_NAME"}, {RxDBGrid7, "SYOZOKU_NAME"}};
        for (const auto &[g, field] : fits)
            if (g->LayoutFile().isEmpty() || !QFileInfo::exists(g->LayoutFile()))
                MainHelpers::GRID_COLWIDTH_CONTROL(g, QString::fromLatin1(field));
        ActionsForTab();
    }
}

void TF_syain_sub::fillSuggestions()
{
    auto distinct = [this](const QString &sql) {
        QStringList out;
        try {
            fb::Query q(DM_db_m->SQLC_DB, sql);
            q.exec();
            while (q.next()) {
                const QString v = q.value(0).toString();
                if (!v.trimmed().isEmpty()) out << v;
            }
        } catch (const fb::FbError &e) {
            Msg::Error(e.message(), this);
        }
        return out;
    };
    DBC_HOSPITAL_NAME->setWords(distinct(S("SELECT DISTINCT HOSPITAL_NAME FROM T_SYAIN ORDER BY 1 ")));
    DBC_JYUJI_GYOMU->setWords(distinct(S("SELECT DISTINCT JYUJI_GYOMU FROM T_SYAIN ORDER BY 1 ")));
    RxDBGrid1->setPickList(S("IINKAI"), distinct(S("SELECT DISTINCT IINKAI FROM T_SHIKAKU ORDER BY 1 ")));
}

void TF_syain_sub::afterDataSetOpen()
{
    ds::ClientDataSet &d = dataSet();
    const char *days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int i = 0; i < 7; ++i) CB_WEEK[i]->setChecked(guardText(QString::fromLatin1(days[i])) == S("○"));
    CB_MINARAI->setChecked(guardText(S("MINARAI_FLG")) == S("＊"));
    const ds::Field *henkei = d.isActive() && d.visibleRowCount() > 0 ? d.findField(S("HENKEI_JIKAN_FLG")) : nullptr;
    CB_HENKEI->setChecked(henkei && !henkei->isNull());
    showComputed();
    showPhoto();
    m_kyoikuLoaded = m_genbaLoaded = false;
}

void TF_syain_sub::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    if (d.state() == ds::DataSetState::Browse) d.edit();
    const char *days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int i = 0; i < 7; ++i)
        d.fieldByName(QString::fromLatin1(days[i])).setValue(CB_WEEK[i]->isChecked() ? S("○") : S("×"));
    d.fieldByName(S("MINARAI_FLG")).setValue(CB_MINARAI->isChecked() ? QVariant(S("＊")) : QVariant());
    d.fieldByName(S("HENKEI_JIKAN_FLG")).setValue(CB_HENKEI->isChecked() ? QVariant(S("○")) : QVariant());
}

void TF_syain_sub::showComputed()
{
    ds::ClientDataSet &d = dataSet();
    const bool has = d.isActive() && d.visibleRowCount() > 0;   // a new guard's row too
    auto value = [&](const char *f) -> QVariant {
        const ds::Field *x = has ? d.findField(QString::fromLatin1(f)) : nullptr;
        return x ? x->value() : QVariant();
    };
    const QVariant age = value("AGE");
    L_AGE->setText(age.isNull() ? QString() : age.toString() + S("歳"));
    const QVariant y = value("KINZOKU_Y"), m = value("KINZOKU_M");
    L_KINZOKU->setText(y.isNull() ? QString() : y.toString() + S("年") + m.toString() + S("か月"));
    L_TAISYA->setVisible(!value("TAISYA").isNull());
    QString name;
    const QVariant syozoku = value("SYOZOKU_ID");
    if (!syozoku.isNull() && DM_db_lookup && DM_db_lookup->CDS_T_SYOZOKU.isActive())
        name = DM_db_lookup->CDS_T_SYOZOKU.lookup(S("SYOZOKU_ID"), syozoku, S("SYOZOKU_NAME")).toString();
    E_SYOZOKU_NAME->setText(name);
}

void TF_syain_sub::ActionsForTab()
{
    QWidget *page = PageControl1->currentWidget();
    const bool basic = page == TS_KIHON;
    A_DELETE->setEnabled(!basic && page != TS_KYOIKU);
    A_EXCEL->setEnabled(!basic);
    A_PHOTO_POPUP->setEnabled(basic);
}

DetailGrid *TF_syain_sub::focusedGrid() const
{
    QWidget *f = QApplication::focusWidget();
    for (DetailGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3, RxDBGrid6, RxDBGrid7})
        if (f && (f == g || g->isAncestorOf(f))) return g;
    return nullptr;
}

void TF_syain_sub::A_DELETEExecute()
{
    if (PageControl1->currentWidget() == TS_GYOMU) {
        // The history row leaves the list shown only.
        ds::ClientDataSet &h = DM_db_m->CDS_SYAIN_GENBA;
        if (!h.isActive() || h.isEmpty()) return;
        if (!Msg::Question(S("選択している履歴を一時的に削除します。よろしいですか？"), this)) return;
        h.deleteRecord();
        return;
    }
    DetailGrid *g = focusedGrid();
    if (!g || g == RxDBGrid7) return;
    ds::ClientDataSet *d = g->DataSet();
    if (!d || !d->isActive() || d->visibleRowCount() == 0) return;
    const QString what = g == RxDBGrid3   ? S("手当")
                         : g == RxDBGrid6 ? S("控除")
                         : g == RxDBGrid2 ? S("被服・装備品")
                                          : S("資格");
    DialogParts::deleteRow(*d, S("選択している%1を削除してよろしいですか？").arg(what), this);
}

void TF_syain_sub::A_EXCELExecute()
{
    QWidget *page = PageControl1->currentWidget();
    if (page == TS_TAIYO) MainLink::excelExport(RxDBGrid2);
    else if (page == TS_KYOIKU) MainLink::excelExport(RxDBGrid4);
    else if (page == TS_GYOMU) MainLink::excelExport(RxDBGrid5);
    else if (DetailGrid *g = focusedGrid()) MainLink::excelExport(g);
}

bool TF_syain_sub::eventFilter(QObject *o, QEvent *e)
{
    // A double-click on the work categories adds one.
    if (o == RxDBGrid7->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        A_G_SYOZOKU_ADDExecute();
        return true;
    }
    return EditDialog::eventFilter(o, e);
}

QUrl TF_syain_sub::mailLink() const { return Shell::MailLink(guardText(S("EMAIL")), S("無題")); }

QUrl TF_syain_sub::mapLink() const
{
    QString place;
    for (const char *f : {"ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4"}) place += guardText(QString::fromLatin1(f));
    return Shell::PlaceLink(MainLink::settings().MapUrl, place);
}

void TF_syain_sub::A_MAILExecute()
{
    for (DataControl *c : DataControl::controlsIn(this))
        if (c->fieldName() == S("EMAIL")) c->updateRecord();
    Shell::OpenUrl(mailLink());
}

void TF_syain_sub::A_MAPExecute()
{
    for (DataControl *c : DataControl::controlsIn(this))
        if (c->fieldName().startsWith(S("ADDRESS"))) c->updateRecord();
    Shell::OpenUrl(mapLink());
}

void TF_syain_sub::A_SYOZOKU_LISTExecute()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    DBE_SYOZOKU_CD->updateRecord();
    const ds::Field &field = d.fieldByName(S("SYOZOKU_ID"));
    const QString code = field.isNull() ? QString() : field.displayText();
    TF_syozoku_list picker(this);
    const PickerDialog::Pick pick = picker.PickForCode(code);
    if (!pick.chosen) return;
    try {
        if (d.state() == ds::DataSetState::Browse) {
            if (d.isEmpty()) d.append(); else d.edit();
        }
        d.fieldByName(S("SYOZOKU_ID")).setValue(pick.key.isEmpty() ? QVariant() : QVariant(pick.key));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    DBE_SYOZOKU_CD->reload();
    DBE_SYOZOKU_CD->setCursorPosition(int(DBE_SYOZOKU_CD->text().size()));
}

void TF_syain_sub::A_GRID_LISTExecute()
{
    DetailGrid *g = focusedGrid();
    if (!g) {
        // The button of a cell editor: the grid that asked.
        g = qobject_cast<DetailGrid *>(sender() && sender() != A_GRID_LIST ? sender() : nullptr);
        if (!g) return;
    }
    ds::ClientDataSet *d = g->DataSet();
    if (!d || !d->isActive()) return;
    const QString field = g->currentField();
    QString table;
    if (field == QLatin1String("TEATE_ID")) table = S("T_TEATE");
    else if (field == QLatin1String("KOJO_ID")) table = S("T_KOJO");
    else if (field == QLatin1String("SYUBETSU_ID")) table = S("T_SYUBETSU");
    else if (field == QLatin1String("BIHIN_ID")) table = S("T_BIHIN");
    else if (field == QLatin1String("G_SYOZOKU_ID") || (g == RxDBGrid7 && field == QLatin1String("SYOZOKU_ID")))
        table = S("T_G_SYOZOKU");
    else if (field == QLatin1String("KOFU_DATE") || field == QLatin1String("OUT_DATE") || field == QLatin1String("IN_DATE")) {
        g->takeEditingText();
        TF_calendar cal(this);
        cal.setWindowTitle(field == QLatin1String("KOFU_DATE")  ? S("交付日")
                           : field == QLatin1String("OUT_DATE") ? S("貸与日")
                                                                : S("返却日"));
        const QDateTime current = d->isEmpty() ? QDateTime() : d->fieldByName(field).value().toDateTime();
        cal.SetDate(current.isValid() ? current.date() : QDate::currentDate());
        Msg::Exec(&cal);
        if (!cal.OkFlg()) return;
        try {
            if (d->state() == ds::DataSetState::Browse) {
                if (d->isEmpty()) d->append(); else d->edit();
            }
            d->fieldByName(field).setValue(QDateTime(cal.CalendarDate(), QTime(0, 0)));
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
            return;
        }
        g->moveToNextCell();
        return;
    }
    if (table.isEmpty()) return;
    const QString code = g->takeEditingText().toUpper();
    const CodeField::Source source = table == QLatin1String("T_BIHIN") ? codefields::equipmentField()
                                                                      : codefields::codeTable(table);
    const PickerDialog::Pick pick = source.picker()->PickForCode(code);
    if (!pick.chosen) return;
    try {
        if (d->state() == ds::DataSetState::Browse) {
            if (d->isEmpty()) d->append(); else d->edit();
        }
        d->fieldByName(field).setValue(pick.key.isEmpty() ? QVariant() : QVariant(pick.key));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    g->setFocus();
    g->moveToNextCell();
}

void TF_syain_sub::PickDate(const QString &column, const QString &caption)
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    for (DataControl *c : DataControl::controlsIn(this))
        if (c->fieldName() == column) c->updateRecord();
    TF_calendar cal(this);
    cal.setWindowTitle(caption);
    const QDateTime current = d.isEmpty() ? QDateTime() : d.fieldByName(column).value().toDateTime();
    cal.SetDate(current.isValid() ? current.date() : QDate::currentDate());
    Msg::Exec(&cal);
    if (!cal.OkFlg()) return;
    try {
        if (d.state() == ds::DataSetState::Browse) {
            if (d.isEmpty()) d.append(); else d.edit();
        }
        d.fieldByName(column).setValue(QDateTime(cal.CalendarDate(), QTime(0, 0)));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    if (QWidget *w = dateFields.value(column)) {
        w->setFocus();
        focusNextChild();
    }
}

void TF_syain_sub::NikkyuCalc()
{
    TF_nikkyu_tanka_calc calc(this);
    Msg::Exec(&calc);
    if (!calc.OkFlg) return;
    ds::ClientDataSet &d = dataSet();
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(S("NIKKYU")).setValue(calc.Tanka);
}

void TF_syain_sub::JikyuCalc()
{
    const QString kihon = guardText(S("KIHON_HOU"));
    if (kihon != kMonthly && kihon != kDaily) return;
    TF_jikyu_tanka_calc calc(this);
    calc.SetKihonHou(kihon);
    Msg::Exec(&calc);
    if (!calc.OkFlg) return;
    ds::ClientDataSet &d = dataSet();
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(S("JIKYU")).setValue(calc.Tanka);
}
