/*
 * Edits one guard in a dialog with the identity on the left and five tab pages on the right,
 * working directly on the shared datasets of DM_db_m. Bound controls write to the current row
 * themselves; the plain check boxes are filled by afterDataSetOpen and copied back by beforeStore.
 * F4 keys and field buttons meet in actions whose handlers open a picker or calendar and write the
 * choice into the dataset. Changes of pay start the calculators through field handlers, which the
 * destructor removes. Before saving, the rules from declareChecks apply.
 */
#include "TF_syain_sub.h"
#include "ui/GridPress.h"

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
#include "platform/Shell.h"
#include "reports/GuardWindowSettings.h"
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

using namespace Qt::StringLiterals;

namespace {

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

// These words are the stored values of KIHON_HOU as well as the items on screen. The checks and
// JikyuCalc compare against them, so changing one would stop rows already saved from matching.
const QString kMonthly = u"月給"_s;
const QString kDaily = u"日給"_s;
const QString kHourly = u"時給"_s;

}

// The order of construction matters. The actions come first because the pages connect to them, the
// pages come before the F4 hooks and grid layouts because they create the grids, and the checks
// come last because they keep pointers to the finished controls.
TF_syain_sub::TF_syain_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_SYAIN,
                  .keyField = u"SYAIN_ID"_s,
                  // Posted before the guard in this order; the save applies its own order.
                  .details = {&DM_db_m->CDS_TAIYOBO, &DM_db_m->CDS_SYAIN_TEATE, &DM_db_m->CDS_SYAIN_KOJO,
                              &DM_db_m->CDS_SHIKAKU, &DM_db_m->CDS_SYAIN_G_SYOZOKU},
                  .save =
                      [this] {
                          // A new guard is simply committed. An existing one goes through
                          // SYAIN_TRIGER with its key and affiliation, both read from the current
                          // row at the moment of saving, so an affiliation changed in this dialog
                          // is the one passed on.
                          if (isNew()) return DM_db_m->SYAIN_COMMIT();
                          return DM_trigger->SYAIN_TRIGER(guardText(u"SYAIN_ID"_s), guardText(u"SYOZOKU_ID"_s));
                      },
                  .failureText = conflictText(),
                  .ownLayout = true},
                 parent)
{
    setObjectName(u"F_syain_sub"_s);
    setWindowTitle(u"隊員登録"_s);
    setMinimumSize(1024, 740);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    ds::ClientDataSet &d = dataSet();

    // Adding the action to the dialog itself lets its shortcut work anywhere in the window,
    // whether or not the action is on the toolbar. An empty key leaves it without a shortcut.
    auto action = [this](const char *name, const QString &text, QKeySequence key, const QString &hint) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(hint);
        addAction(a);
        return a;
    };
    A_DELETE = action("A_DELETE", u"行削除 ［F3］"_s, Qt::Key_F3, u"選択している行を削除します。"_s);
    GridPress::keepsCell(A_DELETE);
    A_MAIL = action("A_MAIL", u"E-mail ［F5］"_s, Qt::Key_F5, u"この隊員にメールを送信します。"_s);
    A_MAP = action("A_MAP", u"地図 ［F6］"_s, Qt::Key_F6, u"現住所の地図を表示します。"_s);
    A_PHOTO_POPUP = action("A_PHOTO_POPUP", u"写真 ［F7］"_s, Qt::Key_F7, u"写真の読込・保存を行います。"_s);
    A_EXCEL = action("A_EXCEL", u"Excel [F8]"_s, Qt::Key_F8, u"選択している一覧をExcelに出力します。"_s);
    A_PRINT = action("A_PRINT", u"印刷 ［F10］"_s, Qt::Key_F10, u"警備員名簿・労働者名簿・被服・装備品貸与簿を印刷します。"_s);
    // These four have no text or key of their own. They are joints: a field's button and its F4
    // key both trigger the same action, so there is one handler for both ways.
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
    // Both postal code actions use the same address search. The second passes the field names with
    // the prefix H_, so that its result lands in the H_ address instead of the present one.
    connect(A_ZIP, &QAction::triggered, this, [this] { TF_zip::PickAddress(this, dataSet(), DBE_YUBIN); });
    connect(A_H_ZIP, &QAction::triggered, this, [this] {
        TF_zip::PickAddress(this, dataSet(), DBE_H_YUBIN, TF_zip::AddressFields::prefixed(u"H_"_s));
    });

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_DELETE, A_MAIL, A_MAP, A_PHOTO_POPUP, A_EXCEL, A_PRINT}) ToolBar1->addAction(a);

    // The guard's identity on the left.
    auto *left = new QWidget;
    left->setFixedWidth(330);
    FieldRows id(left, 86);
    DBE_CD = codeEdit(u"SYAIN_CD"_s, u"この隊員のコード番号を入力します。　[F4]キーで自動採番します。"_s);
    id.add(u"コードNo"_s, sized(DBE_CD, 110));
    setNumbering(DBE_CD, u"T_SYAIN"_s, u"SYAIN_CD"_s);

    DBE_SYOZOKU_CD = new DBComboEdit(d, u"SYOZOKU_ID"_s);
    DBE_SYOZOKU_CD->setObjectName(u"DBE_SYOZOKU_CD"_s);
    DBE_SYOZOKU_CD->setUpperCase(true);
    Ime::setMode(DBE_SYOZOKU_CD, ImeMode::Close);
    DBE_SYOZOKU_CD->setToolTip(u"所属のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    connect(DBE_SYOZOKU_CD, &DBComboEdit::buttonClicked, A_SYOZOKU_LIST, &QAction::trigger);
    onF4(DBE_SYOZOKU_CD, A_SYOZOKU_LIST);
    E_SYOZOKU_NAME = new QLineEdit;
    E_SYOZOKU_NAME->setObjectName(u"E_SYOZOKU_NAME"_s);
    E_SYOZOKU_NAME->setReadOnly(true);
    // The name is derived from the affiliation code and only shown, so the Tab key passes over it.
    E_SYOZOKU_NAME->setFocusPolicy(Qt::NoFocus);
    QPalette ro = E_SYOZOKU_NAME->palette();
    ro.setColor(QPalette::Base, MainLink::readOnlyColour());
    E_SYOZOKU_NAME->setPalette(ro);
    id.add(u"所属"_s, inRow({sized(DBE_SYOZOKU_CD, 80), sized(E_SYOZOKU_NAME, 146)}));

    DBE_SYAIN_NAME = edit(u"SYAIN_NAME"_s, ImeMode::Open, u"氏名を入力します。"_s);
    id.add(u"氏名"_s, sized(DBE_SYAIN_NAME, 230));
    DBE_SYAIN_NAME_KANA = edit(u"SYAIN_NAME_KANA"_s, ImeMode::Open, u"ふりがなを入力します。"_s);
    id.add(u"ふりがな"_s, sized(DBE_SYAIN_NAME_KANA, 230));
    DBC_SEX = wordList(u"SEX"_s, {u"男"_s, u"女"_s}, u"性別を選択します。"_s);
    id.add(u"性別"_s, sized(DBC_SEX, 60));

    auto dateField = [this](const char *column, const QString &caption) { return dateEdit(column, caption); };
    DBE_BIRTH = dateField("BIRTH", u"生年月日"_s);
    // Starts empty; showComputed fills it from the row, as it does the length of service further
    // down.
    L_AGE = note({});
    L_AGE->setObjectName(u"L_AGE"_s);
    id.add(u"生年月日"_s, inRow({sized(DBE_BIRTH, 110), L_AGE}));
    DBC_BLOOD = wordList(u"BLOOD"_s, {u"A"_s, u"B"_s, u"O"_s, u"AB"_s}, u"血液型を選択します。"_s);
    id.add(u"血液型"_s, sized(DBC_BLOOD, 60));
    DBE_NYUSYA = dateField("NYUSYA", u"入社日"_s);
    id.add(u"入社日"_s, sized(DBE_NYUSYA, 110));
    DBE_TAISYA = dateField("TAISYA", u"退職日"_s);
    L_TAISYA = note(u"退　職"_s);
    L_TAISYA->setObjectName(u"L_TAISYA"_s);
    QPalette red = L_TAISYA->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    L_TAISYA->setPalette(red);
    QFont bold = L_TAISYA->font();
    bold.setBold(true);
    L_TAISYA->setFont(bold);
    // Hidden until showComputed finds a leaving date in the row.
    L_TAISYA->hide();
    id.add(u"退職日"_s, inRow({sized(DBE_TAISYA, 110), L_TAISYA}));
    L_KINZOKU = note({});
    L_KINZOKU->setObjectName(u"L_KINZOKU"_s);
    id.add(u"勤続"_s, L_KINZOKU);
    // The empty first word makes it possible to take a chosen reason back.
    DBC_TAISYOKU_JIYU1 = wordList(u"TAISYOKU_JIYU1"_s, {QString(), u"解雇"_s, u"退職"_s, u"死亡"_s},
                                  u"退職理由を選択します。"_s);
    id.add(u"退職理由"_s, sized(DBC_TAISYOKU_JIYU1, 80));
    DBE_TAISYOKU_JIYU2 = edit(u"TAISYOKU_JIYU2"_s, ImeMode::Open, u"退職理由を入力します。"_s);
    id.add(QString(), sized(DBE_TAISYOKU_JIYU2, 230));
    IMG_PHOTO = new GuardPhoto;
    IMG_PHOTO->setToolTip(u"右クリックで画像の読込・保存・削除を行います。"_s);
    id.add(u"写真"_s, IMG_PHOTO);
    // The stretch goes to the row after the last one in use, which keeps the fields packed at the
    // top when the dialog is made taller.
    id.layout()->setRowStretch(id.layout()->rowCount(), 1);

    // The pages.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(u"PageControl1"_s);
    TS_KIHON = new QWidget;
    TS_KYUYO = new QWidget;
    TS_TAIYO = new QWidget;
    TS_KYOIKU = new QWidget;
    TS_GYOMU = new QWidget;
    PageControl1->addTab(TS_KIHON, u"基本情報(&J) "_s);
    PageControl1->addTab(TS_KYUYO, u"給与・手当・資格(&K) "_s);
    PageControl1->addTab(TS_TAIYO, u"被服・装備品(&S) "_s);
    PageControl1->addTab(TS_KYOIKU, u"教育実施状況(&E)"_s);
    PageControl1->addTab(TS_GYOMU, u"従事業務(&G)"_s);
    // Connected after the tabs are added, because adding the first tab already changes the current
    // page and would run these slots before the pages have any content.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_syain_sub::ActionsForTab);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_syain_sub::PageShown);
    buildBasicPage();
    buildPayPage();
    buildLendingPage();
    buildTrainingPage();
    buildHistoryPage();
    buildMenus();
    // F4 is hooked to the five grids that focusedGrid knows, since A_GRID_LISTExecute relies on it
    // to find the grid in use.
    onF4(RxDBGrid2, A_GRID_LIST);
    onF4(RxDBGrid1, A_GRID_LIST);
    onF4(RxDBGrid3, A_GRID_LIST);
    onF4(RxDBGrid6, A_GRID_LIST);
    onF4(RxDBGrid7, A_GRID_LIST);

    DialogParts::frame(this, {ToolBar1, modeBar()}, left, PageControl1, {BB_COMMIT, BB_CANCEL});
    // Never smaller than its pages need: squeezed, the fields ran past the
    // page's edge and the weekday boxes lost half their letters.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(1024, 740)));

    // The labels outside the data-bound controls do not follow the dataset by themselves. Opening
    // it, editing a field and moving to another row each need a refresh.
    connect(&d, &ds::ClientDataSet::reset, this, &TF_syain_sub::showComputed);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_syain_sub::showComputed);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_syain_sub::showComputed);

    // The calculators follow a change of the monthly or daily pay.
    d.fieldByName(u"GEKKYU"_s).setOnChange([this](ds::Field &) { NikkyuCalc(); });
    // The two handlers can chain. Entering a monthly pay opens the daily calculator; when its
    // result is written to NIKKYU, that change calls this handler, which can open the hourly
    // calculator in turn.
    d.fieldByName(u"NIKKYU"_s).setOnChange([this](ds::Field &) { JikyuCalc(); });

    // Grid layouts: loaded when their files exist, saved on close when GridSave says so.
    const QList<QPair<TMultiTitleRxDBGrid *, int>> grids{{RxDBGrid1, 1}, {RxDBGrid2, 2}, {RxDBGrid3, 3}, {RxDBGrid4, 4},
                                                         {RxDBGrid5, 5}, {RxDBGrid6, 6}, {RxDBGrid7, 7}};
    // The number in each pair becomes part of the layout name, for example F_syain_sub3 for
    // RxDBGrid3. Renumbering would separate the users' saved layouts from their grids.
    for (const auto &[g, n] : grids) MainLink::gridSetup(g, u"F_syain_sub%1"_s.arg(n));

    declareChecks();
}

// Undoes what the dialog attached to datasets that live on after it.
TF_syain_sub::~TF_syain_sub()
{
    guardsettings::perSite.write(CB_JYUJI_GYOMU->isChecked());
    // The data module may already be gone when the application shuts down, and then there is
    // nothing left to detach.
    if (!DM_db_m) return;
    // The handlers captured this dialog. Left in place, the next change of pay from anywhere else
    // would call into a destroyed object.
    for (const char *f : {"GEKKYU", "NIKKYU"})
        if (ds::Field *x = DM_db_m->CDS_SYAIN.findField(QString::fromLatin1(f))) x->setOnChange({});
    DM_db_m->CDS_SYAIN_KYOIKU.close();
    DM_db_m->CDS_SYAIN_GENBA.close();
}

// Lays the page out in two columns of captioned fields: address, employment and weekdays on the
// left, and health, insurance, contact and work categories on the right. The local functions keep
// repeated field types uniform; fields that other methods need are kept in members, the rest are
// reached through the dataset.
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
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(u"郵便番号を入力します。　[F4]キーで住所検索を表示します。"_s);
        connect(e, &DBComboEdit::buttonClicked, search, &QAction::trigger);
        onF4(e, search);
        return e;
    };
    // Adds the five address lines for one prefix. The field name is the prefix plus a number, so
    // "H_" with i = 0 gives H_ADDRESS1 and an empty prefix gives ADDRESS1. The fourth line, the
    // house number, starts with kana-kanji input closed because it is mostly digits.
    auto address = [&](FieldRows &rows, const QString &prefix) {
        const char *labels[] = {"都道府県", "市区町村", "町域", "番地", "ビル名等"};
        const int widths[] = {100, 200, 230, 230, 230};
        for (int i = 0; i < 5; ++i) {
            const QString field = prefix + u"ADDRESS%1"_s.arg(i + 1);
            DBEdit *e = edit(field, i == 3 ? ImeMode::Close : ImeMode::Open, QString::fromUtf8(labels[i]) + u"を入力します。"_s);
            rows.add(QString::fromUtf8(labels[i]), sized(e, widths[i]));
        }
    };
    DBE_YUBIN = zip("YUBIN", A_ZIP);
    a.add(u"現住所　〒"_s, sized(DBE_YUBIN, 100));
    address(a, QString());
    a.add(u"TEL"_s, text("TEL1", ImeMode::Close, u"電話番号を入力します。"_s, 150));
    a.add(u"携帯電話"_s, text("TEL2", ImeMode::Close, u"携帯電話の番号を入力します。"_s, 150));
    DBE_EMAIL = edit(u"EMAIL"_s, ImeMode::Close, u"E-mailアドレスを入力します。"_s);
    a.add(u"E-mail"_s, sized(DBE_EMAIL, 230));
    DBE_H_YUBIN = zip("H_YUBIN", A_H_ZIP);
    a.add(u"本籍　〒"_s, sized(DBE_H_YUBIN, 100));
    address(a, u"H_"_s);
    DBC_KOYO_KUBUN = wordList(u"KOYO_KUBUN"_s,
                              {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s},
                              u"雇用区分を選択します。"_s);
    a.add(u"雇用区分"_s, sized(DBC_KOYO_KUBUN, 110));
    // The word list is empty here; fillSuggestions loads it from the database when the dialog is
    // shown.
    DBC_JYUJI_GYOMU = new DBWordComboBox(d, u"JYUJI_GYOMU"_s, {});
    DBC_JYUJI_GYOMU->setObjectName(u"DBC_JYUJI_GYOMU"_s);
    DBC_JYUJI_GYOMU->setToolTip(u"従事する業務を入力します。"_s);
    Ime::setMode(DBC_JYUJI_GYOMU, ImeMode::Open);
    a.add(u"従事する業務"_s, sized(DBC_JYUJI_GYOMU, 230));
    // Sunday comes first. CB_WEEK is filled in this order and later read by index against SUN to
    // SAT, so the day names here and both field lists must keep the same sequence.
    const char *days[] = {"日", "月", "火", "水", "木", "金", "土"};
    QList<QWidget *> dayBoxes;
    for (const char *day : days) {
        auto *c = new QCheckBox(QString::fromUtf8(day));
        c->setObjectName(u"CB_"_s + QString::fromUtf8(day));
        c->setToolTip(u"基本的に稼働する曜日をチェックします。"_s);
        CB_WEEK << c;
        dayBoxes << c;
    }
    a.add(u"基本稼働曜日"_s, inRow(dayBoxes));
    CB_MINARAI = new QCheckBox(u"見習(&M)"_s);
    CB_MINARAI->setObjectName(u"CB_MINARAI"_s);
    CB_MINARAI->setToolTip(u"見習の場合、チェックします。"_s);
    a.addWide(CB_MINARAI);

    // Health check, history, insurance, contact.
    auto *doctor = new DBMemo(d, u"DOCTOR_SYOKEN"_s);
    DBM_DOCTOR_SYOKEN = doctor;
    doctor->setObjectName(u"DBM_DOCTOR_SYOKEN"_s);
    Ime::setMode(doctor, ImeMode::Open);
    doctor->setFixedHeight(44);
    DBC_HOSPITAL_NAME = new DBWordComboBox(d, u"HOSPITAL_NAME"_s, {});
    DBC_HOSPITAL_NAME->setObjectName(u"DBC_HOSPITAL_NAME"_s);
    DBC_HOSPITAL_NAME->setToolTip(u"健康診断を受けた病院名を入力します。"_s);
    Ime::setMode(DBC_HOSPITAL_NAME, ImeMode::Open);
    b.add(u"受診日"_s, sized(dateEdit("SHINDAN_DATE", u"受診日"_s), 110));
    b.add(u"病院名"_s, sized(DBC_HOSPITAL_NAME, 230));
    b.add(u"血圧"_s, inRow({text("KETSUATSU_MAX", ImeMode::Close, u"血圧（上）を入力します。"_s, 50), note(u"－"_s),
                           text("KETSUATSU_MIN", ImeMode::Close, u"血圧（下）を入力します。"_s, 50)}));
    b.add(u"医師の所見"_s, doctor);
    auto memo = [&](const char *field, const char *name, int height) {
        auto *m = new DBMemo(d, QString::fromLatin1(field));
        m->setObjectName(QString::fromLatin1(name));
        Ime::setMode(m, ImeMode::Open);
        m->setFixedHeight(height);
        return m;
    };
    DBM_RIREKI = memo("RIREKI", "DBM_RIREKI", 60);
    b.add(u"履歴"_s, DBM_RIREKI);
    DBM_BIKOU = memo("BIKOU", "DBM_BIKOU", 44);
    b.add(u"備考"_s, DBM_BIKOU);
    auto pickerDate = [this](const char *column, const QString &caption) { return sized(dateEdit(column, caption), 96); };
    // Each entry holds the caption, the number field and the date field of one insurance. A
    // further insurance with the same three parts needs only a new line here.
    const char *insurance[][3] = {{"健康保険", "KENKO_NO", "KENKO_DATE"},
                                  {"基礎年金", "KISO_NO", "KISO_DATE"},
                                  {"厚生年金基金", "KOSEI_NO", "KOSEI_DATE"},
                                  {"雇用保険", "KOYO_NO", "KOYO_DATE"}};
    for (const auto &row : insurance) {
        const QString label = QString::fromUtf8(row[0]);
        b.add(label, inRow({text(row[1], ImeMode::Close, label + u"の番号を入力します。"_s, 100), note(u"資格取得日"_s),
                            pickerDate(row[2], u"資格取得日"_s)}));
    }
    b.add(u"給与ソフトNo"_s, text("KYUYO_CODE", ImeMode::Close, u"給与ソフトの番号を入力します。"_s, 130));
    b.add(u"緊急連絡先"_s, inRow({text("K_R_NAME", ImeMode::Open, u"緊急連絡先の氏名を入力します。"_s, 120),
                                  note(u"続柄"_s),
                                  text("K_R_TSUZUKIGARA", ImeMode::Open, u"続柄を入力します。"_s, 50)}));
    b.add(u"TEL"_s, text("K_R_TEL", ImeMode::Close, u"緊急連絡先の電話番号を入力します。"_s, 150));
    b.add(u"写真撮影日"_s, pickerDate("PHOTO_DATE", u"写真撮影日"_s));

    RxDBGrid7 = new DetailGrid(DM_db_m->CDS_SYAIN_G_SYOZOKU);
    RxDBGrid7->setObjectName(u"RxDBGrid7"_s);
    RxDBGrid7->SetColumns({{u"SYOZOKU_ID"_s, u"コードNo"_s, 60}, {u"SYOZOKU_NAME"_s, u"業務区分"_s, 150}});
    // Only the code is typed or picked in this grid; the name beside it is for display.
    RxDBGrid7->setReadOnlyColumns({u"SYOZOKU_NAME"_s});
    RxDBGrid7->setKeyColumns({u"SYOZOKU_ID"_s});
    connect(RxDBGrid7, &DetailGrid::pickRequested, A_GRID_LIST, &QAction::trigger);
    b.add(u"業務区分"_s, RxDBGrid7, true);
}

// The upper part holds the pay fields, the lower part the three grids for allowances, deductions
// and qualifications. The words offered for the pay method are the same constants that the checks
// use.
void TF_syain_sub::buildPayPage()
{
    ds::ClientDataSet &d = dataSet();
    auto *v = new QVBoxLayout(TS_KYUYO);
    v->setContentsMargins(6, 6, 6, 6);
    auto *top = new QWidget;
    FieldRows p(top, 100);
    DBC_SHIKYU_KUBUN = wordList(u"SHIKYU_KUBUN"_s, {u"月払い"_s, u"週払い"_s, u"日払い"_s}, u"給与の支給区分を選択します。"_s);
    p.add(u"支給区分"_s, sized(DBC_SHIKYU_KUBUN, 100));
    DBC_KIHON_HOU = wordList(u"KIHON_HOU"_s, {kMonthly, kDaily, kHourly}, u"給与の基本計算方法を選択します。"_s);
    p.add(u"基本計算方法"_s, sized(DBC_KIHON_HOU, 100));
    auto money = [&](const char *field, const QString &hint) {
        DBEdit *e = edit(QString::fromLatin1(field), ImeMode::Close, hint);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sized(e, 100);
        return e;
    };
    DBE_GEKKYU = money("GEKKYU", u"月給を入力します。　入力すると日給換算単価計算を表示します。"_s);
    DBE_NIKKYU = money("NIKKYU", u"日給を入力します。　入力すると時給換算単価計算を表示します。"_s);
    DBE_JIKYU = money("JIKYU", u"時給を入力します。"_s);
    p.add(u"基本給"_s, inRow({note(kMonthly), DBE_GEKKYU, note(u"円"_s), note(kDaily), DBE_NIKKYU, note(u"円"_s),
                             note(kHourly), DBE_JIKYU, note(u"円"_s)}));
    DBE_SYOTEI_JIKAN_HI = money("SYOTEI_JIKAN_HI", u"１日の所定労働時間を入力します。"_s);
    DBE_SYOTEI_JIKAN_TSUKI = money("SYOTEI_JIKAN_TSUKI", u"１ヶ月の所定労働時間を入力します。"_s);
    DBE_SYOTEI_JIKAN_HI->setFixedWidth(60);
    DBE_SYOTEI_JIKAN_TSUKI->setFixedWidth(60);
    p.add(u"所定労働時間"_s, inRow({note(u"1日"_s), DBE_SYOTEI_JIKAN_HI, note(u"時間"_s), note(u"1か月"_s),
                                   DBE_SYOTEI_JIKAN_TSUKI, note(u"時間"_s)}));
    CB_HENKEI = new QCheckBox(u"変形労働時間制(&H)"_s);
    CB_HENKEI->setObjectName(u"CB_HENKEI"_s);
    CB_HENKEI->setToolTip(u"変形労働時間制の場合、チェックします。　実績の労働時間チェックに使用します。"_s);
    p.addWide(CB_HENKEI);
    v->addWidget(top);
    (void)d;

    // Common setup for the three grids. A request from a cell's button is passed to A_GRID_LIST,
    // so it ends in the same handler as F4. The read-only columns are the descriptive ones next to
    // a code.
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
                     {{u"TEATE_ID"_s, u"コードNo"_s, 60}, {u"TEATE_NAME"_s, u"手当"_s, 150},
                      {u"KIKAN_KUBUN"_s, u"区分"_s, 70}, {u"KIN"_s, u"金額"_s, 80}},
                     {u"TEATE_NAME"_s, u"KIKAN_KUBUN"_s}, {u"TEATE_ID"_s});
    RxDBGrid6 = grid(DM_db_m->CDS_SYAIN_KOJO, "RxDBGrid6",
                     {{u"KOJO_ID"_s, u"コードNo"_s, 60}, {u"KOJO_NAME"_s, u"控除"_s, 150}, {u"KIN"_s, u"金額"_s, 80}},
                     {u"KOJO_NAME"_s}, {u"KOJO_ID"_s});
    RxDBGrid1 = grid(DM_db_m->CDS_SHIKAKU, "RxDBGrid1",
                     {{u"SYUBETSU_ID"_s, u"コードNo"_s, 60}, {u"SYUBETSU"_s, u"資格"_s, 150},
                      {u"IINKAI"_s, u"交付公安委員会"_s, 130, true, Qt::AlignLeft, {}, ImeMode::Open},
                      {u"KOFU_DATE"_s, u"交付年月日"_s, 90}, {u"KOFU_NO"_s, u"番号"_s, 100},
                      {u"G_SYOZOKU_ID"_s, u"コードNo"_s, 60}, {u"G_SYOZOKU_NAME"_s, u"業務区分"_s, 110}},
                     {u"SYUBETSU"_s, u"G_SYOZOKU_NAME"_s}, {u"SYUBETSU_ID"_s, u"G_SYOZOKU_ID"_s, u"KOFU_DATE"_s});

    auto *pair = new QHBoxLayout;
    auto *l3 = new QVBoxLayout;
    l3->addWidget(heading(u"【手当】"_s));
    l3->addWidget(RxDBGrid3);
    auto *l6 = new QVBoxLayout;
    l6->addWidget(heading(u"【控除】"_s));
    l6->addWidget(RxDBGrid6);
    // The stretch factors 3 and 2 share the width: allowances get about three fifths because they
    // have one column more than deductions.
    pair->addLayout(l3, 3);
    pair->addLayout(l6, 2);
    v->addLayout(pair, 1);
    v->addWidget(heading(u"【取得した資格】"_s));
    v->addWidget(RxDBGrid1, 1);
}

// Registers the rules a guard must meet before saving. The lambdas capture the dataset pointer,
// not field values, so each rule looks at the row as it is when the check runs. Where a page is
// given, the field in question sits on a tab that may be hidden at that time.
void TF_syain_sub::declareChecks()
{
    ds::ClientDataSet *d = &dataSet();
    auto isNull = [d](const char *field) { return d->fieldByName(QString::fromLatin1(field)).isNull(); };
    // Working hours count as missing both when empty and when zero.
    auto zeroOrNull = [d](const char *field) {
        const ds::Field &f = d->fieldByName(QString::fromLatin1(field));
        return f.isNull() || f.value().toDouble() == 0;
    };
    checkRequired(u"SYAIN_CD"_s, u"コードNoを入力して下さい。"_s, DBE_CD);
    checkRequired(u"SYAIN_NAME"_s, u"氏名を入力してください。"_s, DBE_SYAIN_NAME);
    checkUnique({u"T_SYAIN"_s, u"SYAIN_CD"_s, u"SYAIN_CD"_s, u"SYAIN_CD"_s, [this] { return Cd(); },
                 [](const QString &v) { return u"No： "_s + v + u" はすでに登録されています。"_s; }, DBE_CD});
    // Testing the text instead of null refuses an empty string as well.
    addCheck({.passes = [d] { return !d->fieldByName(u"SYAIN_NAME_KANA"_s).asString().isEmpty(); },
              .message = u"ふりがなを入力して下さい。"_s,
              .field = DBE_SYAIN_NAME_KANA});
    addCheck({.passes =
                  [d] {
                      const ds::Field &f = d->fieldByName(u"SYOZOKU_ID"_s);
                      // Having a value is not enough: the affiliation must also be found in the
                      // lookup table with a name. A key that is no longer there is refused, and
                      // without the lookup module the check cannot pass.
                      if (f.isNull() || !DM_db_lookup) return false;
                      return !DM_db_lookup->CDS_T_SYOZOKU.lookup(u"SYOZOKU_ID"_s, f.asString(), u"SYOZOKU_NAME"_s)
                                  .isNull();
                  },
              .message = u"所属を選択して下さい。"_s,
              .field = DBE_SYOZOKU_CD});
    addCheck({.passes = [=] { return !isNull("KOYO_KUBUN"); },
              .message = u"雇用区分を選択して下さい。"_s,
              .field = DBC_KOYO_KUBUN,
              .page = TS_KIHON});
    addCheck({.passes = [=] { return !isNull("KIHON_HOU"); },
              .message = u"給与基本計算方法を選択して下さい。"_s,
              .field = DBC_KIHON_HOU,
              .page = TS_KYUYO});
    addCheck({.passes = [=] { return !isNull("SHIKYU_KUBUN"); },
              .message = u"給与支給区分を選択して下さい。"_s,
              .field = DBC_SHIKYU_KUBUN,
              .page = TS_KYUYO});
    auto kihon = [d] { return d->fieldByName(u"KIHON_HOU"_s).asString(); };
    // A rule applies only when the chosen pay method is in its list. With 日給, the rule for GEKKYU
    // passes because it lists 月給 alone, while NIKKYU and JIKYU must be filled. With 時給, only JIKYU
    // is demanded. Captures are by value because the local helpers are gone when the check runs.
    auto pay = [&](const QStringList &methods, const char *field, const QString &message, QWidget *w) {
        addCheck({.passes = [=] { return !methods.contains(kihon()) || !isNull(field); },
                  .message = message,
                  .field = w,
                  .page = TS_KYUYO});
    };
    pay({kMonthly}, "GEKKYU", u"月給を入力して下さい。"_s, DBE_GEKKYU);
    pay({kMonthly}, "NIKKYU", u"日給を入力して下さい。"_s, DBE_NIKKYU);
    pay({kMonthly}, "JIKYU", u"時給を入力して下さい。"_s, DBE_JIKYU);
    // A monthly salary can only be paid monthly: 月給 with 週払い is refused, 日給 with 週払い is accepted.
    addCheck({.passes = [=] { return kihon() != kMonthly || d->fieldByName(u"SHIKYU_KUBUN"_s).asString() == u"月払い"_s; },
              .message = u"給与支給区分が正しくありません。"_s,
              .field = DBC_SHIKYU_KUBUN,
              .page = TS_KYUYO});
    pay({kDaily}, "NIKKYU", u"日給を入力して下さい。"_s, DBE_NIKKYU);
    pay({kDaily, kHourly}, "JIKYU", u"時給を入力して下さい。"_s, DBE_JIKYU);
    // The working hours are required under every pay method, unlike the pay fields above.
    addCheck({.passes = [=] { return !zeroOrNull("SYOTEI_JIKAN_TSUKI"); },
              .message = u"１ヶ月の所定労働時間を入力して下さい。"_s,
              .field = DBE_SYOTEI_JIKAN_TSUKI,
              .page = TS_KYUYO});
    addCheck({.passes = [=] { return !zeroOrNull("SYOTEI_JIKAN_HI"); },
              .message = u"１日の所定労働時間を入力して下さい。"_s,
              .field = DBE_SYOTEI_JIKAN_HI,
              .page = TS_KYUYO});
    // A new guard with the name of another: asked, not refused.
    addCheck([this, d]() {
        // An existing guard may keep a name shared with someone else without being asked at each
        // save.
        if (!isNew()) return true;
        const QString name = trimBlanks(d->fieldByName(u"SYAIN_NAME"_s).asString());
        qint64 n = 0;
        try {
            fb::Query q(DM_db_m->SQLC_DB, u"SELECT COUNT(*) FROM T_SYAIN WHERE SYAIN_NAME = :NAME AND SYAIN_CD <> :CD"_s);
            q.bind(u"NAME"_s, name);
            // Rows with the same code are left out of the count, so only other guards with this
            // name raise the question.
            q.bind(u"CD"_s, Cd());
            q.exec();
            n = q.next() ? q.value(0).toLongLong() : 0;
        } catch (const fb::FbError &e) {
            Msg::Error(e.message(), this);
            // If the count cannot be read, the save is stopped, because it is then unknown whether
            // the name is taken.
            return false;
        }
        if (n == 0) return true;
        if (Msg::Question(name + u" はすでに登録されています。登録してよろしいですか？"_s, this)) return true;
        // Answering no returns to the name, the field most likely to be changed next.
        DBE_SYAIN_NAME->setFocus();
        return false;
    });
}

// Creates a date field together with its own small action, so that the button and F4 lead to the
// same PickDate call with this column and caption. The action belongs to the dialog and disappears
// with it.
DBComboEdit *TF_syain_sub::dateEdit(const char *column, const QString &caption)
{
    const QString col = QString::fromLatin1(column);
    auto *e = new DBComboEdit(dataSet(), col);
    e->setObjectName(u"DBE_"_s + col);
    Ime::setMode(e, ImeMode::Close);
    e->setToolTip(caption + u"を入力します。　[F4]キーでカレンダーを表示します。"_s);
    auto *pick = new QAction(this);
    connect(pick, &QAction::triggered, this, [this, col, caption] { PickDate(col, caption); });
    connect(e, &DBComboEdit::buttonClicked, pick, &QAction::trigger);
    onF4(e, pick);
    // Remembers which control shows the column; PickDate needs it to put the focus back after the
    // calendar closes.
    dateFields.insert(col, e);
    return e;
}

// Reads a field of the current row as text without requiring an open dataset. No row, an unknown
// field and a null value generally look alike to the caller, so code that must recognise null has
// to read the field itself.
QString TF_syain_sub::guardText(const QString &field) const
{
    const ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(field) : nullptr;
    return f ? f->asString() : QString();
}

void TF_syain_sub::showEvent(QShowEvent *e)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the user on the current page and avoids repeating the
    // suggestion queries.
    if (!e->spontaneous()) {
        // The word lists are in place before the base class handles the showing.
        fillSuggestions();
        PageControl1->setCurrentWidget(TS_KIHON);
    }
    EditDialog::showEvent(e);
    if (!e->spontaneous()) {
        // Columns fitted to the grid when no layout was loaded.
        const QList<QPair<TMultiTitleRxDBGrid *, const char *>> fits{
            {RxDBGrid1, "KOFU_NO"},     {RxDBGrid2, "BIKOU"},      {RxDBGrid3, "KIKAN_KUBUN"},
            {RxDBGrid4, "KOSYU_NAME"},  {RxDBGrid5, "GENBA_NAME"}, {RxDBGrid7, "SYOZOKU_NAME"}};
        // A saved layout has priority. The named column is adjusted to the grid only where there
        // is no layout file, so widths set by the user are not overwritten.
        for (const auto &[g, field] : fits)
            if (g->LayoutFile().isEmpty() || !QFileInfo::exists(g->LayoutFile()))
                MainHelpers::GRID_COLWIDTH_CONTROL(g, QString::fromLatin1(field));
        ActionsForTab();
    }
}

// Offers values already used in other records as suggestions for free-text fields, so that the
// same hospital or authority is spelt alike.
void TF_syain_sub::fillSuggestions()
{
    auto distinct = [this](const QString &sql) {
        QStringList out;
        try {
            fb::Query q(DM_db_m->SQLC_DB, sql);
            q.exec();
            while (q.next()) {
                const QString v = q.value(0).toString();
                // DISTINCT also returns one row for null and may return blank text; neither makes
                // a useful suggestion.
                if (!v.trimmed().isEmpty()) out << v;
            }
        } catch (const fb::FbError &e) {
            // A failed query is reported but does not stop the dialog: the words read so far are
            // returned, and the field can still be filled by typing.
            Msg::Error(e.message(), this);
        }
        return out;
    };
    DBC_HOSPITAL_NAME->setWords(distinct(u"SELECT DISTINCT HOSPITAL_NAME FROM T_SYAIN ORDER BY 1 "_s));
    DBC_JYUJI_GYOMU->setWords(distinct(u"SELECT DISTINCT JYUJI_GYOMU FROM T_SYAIN ORDER BY 1 "_s));
    RxDBGrid1->setSuggestions(u"IINKAI"_s, distinct(u"SELECT DISTINCT IINKAI FROM T_SHIKAKU ORDER BY 1 "_s));
}

// Carries the row's values into the parts that are not bound to fields. It is the counterpart of
// beforeStore, and the two must agree on the marks they use.
void TF_syain_sub::afterDataSetOpen()
{
    ds::ClientDataSet &d = dataSet();
    const char *days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    // A day is ticked only for the mark "○"; "×", null and the absence of a row all leave it
    // clear.
    for (int i = 0; i < 7; ++i) CB_WEEK[i]->setChecked(guardText(QString::fromLatin1(days[i])) == u"○"_s);
    CB_MINARAI->setChecked(guardText(u"MINARAI_FLG"_s) == u"＊"_s);
    const ds::Field *henkei = d.isActive() && d.visibleRowCount() > 0 ? d.findField(u"HENKEI_JIKAN_FLG"_s) : nullptr;
    // Here any value that is not null counts as ticked, whatever the mark, so the field is read
    // directly instead of through guardText.
    CB_HENKEI->setChecked(henkei && !henkei->isNull());
    showComputed();
    showPhoto();
    // The training and history data belong to one guard, so both are marked as not loaded for the
    // record just opened.
    m_kyoikuLoaded = m_genbaLoaded = false;
}

// Writes the plain check boxes into the row. It has to run before the row is posted, or changed
// ticks would be lost.
void TF_syain_sub::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    // Fields can be set only in an editing state. A row already being edited or newly inserted is
    // left in its state.
    if (d.state() == ds::DataSetState::Browse) d.edit();
    const char *days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    // An unticked day is stored as "×", not as null, so both states are explicit in the table.
    for (int i = 0; i < 7; ++i)
        d.fieldByName(QString::fromLatin1(days[i])).setValue(CB_WEEK[i]->isChecked() ? u"○"_s : u"×"_s);
    // The two flags work differently from the weekdays: unticked is stored as null. For the
    // working-hours flag this is essential, since reading it back only asks whether it is null.
    d.fieldByName(u"MINARAI_FLG"_s).setValue(CB_MINARAI->isChecked() ? QVariant(u"＊"_s) : QVariant());
    d.fieldByName(u"HENKEI_JIKAN_FLG"_s).setValue(CB_HENKEI->isChecked() ? QVariant(u"○"_s) : QVariant());
}

// Refreshes the texts that are derived from the row. It can be called at any time, because without
// a row all values are null and the labels become empty.
void TF_syain_sub::showComputed()
{
    ds::ClientDataSet &d = dataSet();
    const bool has = d.isActive() && d.visibleRowCount() > 0;   // a new guard's row too
    auto value = [&](const char *f) -> QVariant {
        const ds::Field *x = has ? d.findField(QString::fromLatin1(f)) : nullptr;
        return x ? x->value() : QVariant();
    };
    const QVariant age = value("AGE");
    L_AGE->setText(age.isNull() ? QString() : age.toString() + u"歳"_s);
    const QVariant y = value("KINZOKU_Y"), m = value("KINZOKU_M");
    // The years decide whether anything is shown: 3 and 4 give 3年4か月, and null years give an empty
    // label.
    L_KINZOKU->setText(y.isNull() ? QString() : y.toString() + u"年"_s + m.toString() + u"か月"_s);
    L_TAISYA->setVisible(!value("TAISYA").isNull());
    QString name;
    const QVariant syozoku = value("SYOZOKU_ID");
    // The lookup table may be closed or the module missing while the dialog is opening or closing;
    // the name then stays empty.
    if (!syozoku.isNull() && DM_db_lookup && DM_db_lookup->CDS_T_SYOZOKU.isActive())
        name = DM_db_lookup->CDS_T_SYOZOKU.lookup(u"SYOZOKU_ID"_s, syozoku, u"SYOZOKU_NAME"_s).toString();
    E_SYOZOKU_NAME->setText(name);
}

// Switches the actions to suit the page. Row deletion is off on the basic page and the training
// page, Excel export is off on the basic page, which has only the work categories grid, and the
// photo menu works only on the basic page.
void TF_syain_sub::ActionsForTab()
{
    QWidget *page = PageControl1->currentWidget();
    const bool basic = page == TS_KIHON;
    A_DELETE->setEnabled(!basic && page != TS_KYOIKU);
    A_EXCEL->setEnabled(!basic);
    A_PHOTO_POPUP->setEnabled(basic);
}

// Finds the grid being worked in. While a cell is edited the focus is on an editor inside the
// grid, not on the grid itself, hence the test for an ancestor. The grids of the training and
// history pages are not searched, so their commands go by the page.
DetailGrid *TF_syain_sub::focusedGrid() const
{
    QWidget *f = QApplication::focusWidget();
    for (DetailGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3, RxDBGrid6, RxDBGrid7})
        if (f && (f == g || g->isAncestorOf(f))) return g;
    return nullptr;
}

// On the history page the whole page stands for one list, so the focus does not matter. Elsewhere
// the grid with the focus decides what is deleted and which word the question uses.
void TF_syain_sub::A_DELETEExecute()
{
    if (PageControl1->currentWidget() == TS_GYOMU) {
        // The history row leaves the list shown only.
        ds::ClientDataSet &h = DM_db_m->CDS_SYAIN_GENBA;
        if (!h.isActive() || h.isEmpty()) return;
        if (!Msg::Question(u"選択している履歴を一時的に削除します。よろしいですか？"_s, this)) return;
        h.deleteRecord();
        return;
    }
    DetailGrid *g = focusedGrid();
    // Without a focused grid there is no telling which row is meant, and nothing happens. The work
    // categories are excluded too.
    if (!g || g == RxDBGrid7) return;
    ds::ClientDataSet *d = g->DataSet();
    if (!d || !d->isActive() || d->visibleRowCount() == 0) return;
    // The final case needs no test: with the other grids handled, only RxDBGrid1 with the
    // qualifications remains.
    const QString what = g == RxDBGrid3   ? u"手当"_s
                         : g == RxDBGrid6 ? u"控除"_s
                         : g == RxDBGrid2 ? u"被服・装備品"_s
                                          : u"資格"_s;
    DialogParts::deleteRow(*d, u"選択している%1を削除してよろしいですか？"_s.arg(what), this);
}

// Pages with a single exported grid need no focus. The pay page has three grids, so there the one
// with the focus is exported, and none if the focus is in a pay field.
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
        // Returning true consumes the double-click, so the grid does not also treat it as a click
        // on a cell.
        return true;
    }
    return EditDialog::eventFilter(o, e);
}

QUrl TF_syain_sub::mailLink() const { return Shell::MailLink(guardText(u"EMAIL"_s), u"無題"_s); }

// Joins the first four address lines without separators, as Japanese addresses are written: 東京都,
// 千代田区 and 丸の内 become 東京都千代田区丸の内. The building name in ADDRESS5 is left out.
QUrl TF_syain_sub::mapLink() const
{
    QString place;
    for (const char *f : {"ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4"}) place += guardText(QString::fromLatin1(f));
    return Shell::PlaceLink(MainLink::settings().MapUrl, place);
}

void TF_syain_sub::A_MAILExecute()
{
    // Text still being typed has not reached the row yet. Writing it there first makes the link
    // use the address seen on the screen.
    for (DataControl *c : DataControl::controlsIn(this))
        if (c->fieldName() == u"EMAIL"_s) c->updateRecord();
    Shell::OpenUrl(mailLink());
}

void TF_syain_sub::A_MAPExecute()
{
    // The test is for names that begin with ADDRESS, so H_ADDRESS1 and its neighbours are not
    // touched.
    for (DataControl *c : DataControl::controlsIn(this))
        if (c->fieldName().startsWith(u"ADDRESS"_s)) c->updateRecord();
    Shell::OpenUrl(mapLink());
}

// Opens the affiliation list at the code now in the field and stores the key of the chosen row.
// The field holds the key while the control shows the code, which is why both forms appear below.
void TF_syain_sub::A_SYOZOKU_LISTExecute()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    // Makes a code typed just before F4 count as the starting point of the list.
    DBE_SYOZOKU_CD->updateRecord();
    const ds::Field &field = d.fieldByName(u"SYOZOKU_ID"_s);
    const QString code = field.isNull() ? QString() : field.displayText();
    TF_syozoku_list picker(this);
    const PickerDialog::Pick pick = picker.PickForCode(code);
    if (!pick.chosen) return;
    try {
        if (d.state() == ds::DataSetState::Browse) {
            if (d.isEmpty()) d.append(); else d.edit();
        }
        // An empty key means that no affiliation was picked and is stored as null, not as an empty
        // text.
        d.fieldByName(u"SYOZOKU_ID"_s).setValue(pick.key.isEmpty() ? QVariant() : QVariant(pick.key));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    // The control is told to show the new value, and the cursor is put at the end so that typing
    // can go on from there.
    DBE_SYOZOKU_CD->reload();
    DBE_SYOZOKU_CD->setCursorPosition(int(DBE_SYOZOKU_CD->text().size()));
}

// Serves all pick columns of the detail grids. The current column decides what opens: a date
// column brings up the calendar and ends there, a code column selects a table for the picker, and
// any other column leaves the table name empty, so nothing opens.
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
    if (field == QLatin1String("TEATE_ID")) table = u"T_TEATE"_s;
    else if (field == QLatin1String("KOJO_ID")) table = u"T_KOJO"_s;
    else if (field == QLatin1String("SYUBETSU_ID")) table = u"T_SYUBETSU"_s;
    else if (field == QLatin1String("BIHIN_ID")) table = u"T_BIHIN"_s;
    else if (field == QLatin1String("G_SYOZOKU_ID") || (g == RxDBGrid7 && field == QLatin1String("SYOZOKU_ID")))
        table = u"T_G_SYOZOKU"_s;
    else if (field == QLatin1String("KOFU_DATE") || field == QLatin1String("OUT_DATE") || field == QLatin1String("IN_DATE")) {
        // Called before the calendar opens, so that the text in the cell editor does not compete
        // with the date chosen.
        g->takeEditingText();
        TF_calendar cal(this);
        cal.setWindowTitle(field == QLatin1String("KOFU_DATE")  ? u"交付日"_s
                           : field == QLatin1String("OUT_DATE") ? u"貸与日"_s
                                                                : u"返却日"_s);
        const QDateTime current = d->isEmpty() ? QDateTime() : d->fieldByName(field).value().toDateTime();
        cal.SetDate(current.isValid() ? current.date() : QDate::currentDate());
        Msg::Exec(&cal);
        if (!cal.OkFlg()) return;
        try {
            if (d->state() == ds::DataSetState::Browse) {
                // An empty grid has no row to edit, so choosing a date creates the first one.
                if (d->isEmpty()) d->append(); else d->edit();
            }
            // Stored as a date with the time 0:00, as are the guard's own dates.
            d->fieldByName(field).setValue(QDateTime(cal.CalendarDate(), QTime(0, 0)));
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
            return;
        }
        g->moveToNextCell();
        return;
    }
    if (table.isEmpty()) return;
    // Takes what has been typed in the cell, even if not yet stored, and uses it in capitals as
    // the search code.
    const QString code = g->takeEditingText().toUpper();
    // Equipment has a field definition of its own; the other tables share the general one for code
    // tables and differ only by name.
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
    // Moving on lets several cells be filled in a row without reaching for the mouse.
    g->moveToNextCell();
}

// Calendar for the guard's own dates; it follows the same steps as the date columns of the grids.
// Cancelling leaves the field as it was, apart from typed text that has already been taken over.
void TF_syain_sub::PickDate(const QString &column, const QString &caption)
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    // Typed text is written to the row first, so the calendar opens on the date just entered
    // instead of the older one.
    for (DataControl *c : DataControl::controlsIn(this))
        if (c->fieldName() == column) c->updateRecord();
    TF_calendar cal(this);
    cal.setWindowTitle(caption);
    const QDateTime current = d.isEmpty() ? QDateTime() : d.fieldByName(column).value().toDateTime();
    // An empty or invalid date starts the calendar at today.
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
        // The focus is put on the field before moving on, because the step to the next control is
        // counted from the one that has the focus.
        w->setFocus();
        focusNextChild();
    }
}

// Runs when the monthly pay changes. Cancelling keeps the daily pay as it is; accepting replaces
// it with the calculated rate.
void TF_syain_sub::NikkyuCalc()
{
    TF_nikkyu_tanka_calc calc(this);
    Msg::Exec(&calc);
    if (!calc.OkFlg) return;
    ds::ClientDataSet &d = dataSet();
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(u"NIKKYU"_s).setValue(calc.Tanka);
}

// Runs when the daily pay changes, whether typed or written by NikkyuCalc.
void TF_syain_sub::JikyuCalc()
{
    const QString kihon = guardText(u"KIHON_HOU"_s);
    // Under 時給 or with no method chosen, the hourly pay is entered directly, and the calculator
    // stays closed.
    if (kihon != kMonthly && kihon != kDaily) return;
    TF_jikyu_tanka_calc calc(this);
    // The calculator is told the pay method before it is shown, since it is opened for both
    // monthly and daily pay.
    calc.SetKihonHou(kihon);
    Msg::Exec(&calc);
    if (!calc.OkFlg) return;
    ds::ClientDataSet &d = dataSet();
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(u"JIKYU"_s).setValue(calc.Tanka);
}

#include "moc_TF_syain_sub.cpp"
