/*
 * Edits the single company record together with its billing and pay pattern rows, which are the
 * detail datasets of the same save. Most boxes are bound straight to a field, while check boxes,
 * radio buttons and the password are not: afterDataSetOpen loads those from the record and
 * beforeStore collects them again. The constructor creates the actions first, since the page
 * builders connect their buttons to them, and declares the save checks last, since these need the
 * finished fields and pages. Two bulk commands copy company settings to customers and guards, and
 * two card views show the pattern rows in their own dialogs.
 */
#include "TF_kaisya_sub.h"
#include "PatternCards.h"
#include "PatternGrids.h"

#include "ui/Attempt.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "core/PasswordHash.h"
#include "core/TDM_db_m.h"
#include "maintenance/TF_zip.h"
#include "platform/ImeMode.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/FieldBehaviour.h"
#include "ui/FieldRows.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/Theme.h"
#include "ui/DialogParts.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

ds::ClientDataSet &company() { return DM_db_m->CDS_KAISYA; }
ds::ClientDataSet &billing() { return DM_db_m->CDS_S_PATTERN_M; }
ds::ClientDataSet &pay() { return DM_db_m->CDS_K_PATTERN_M; }

// Reads a company field as text and gives an empty string when the dataset is closed or has no
// row, so the loading code needs no checks of its own.
QString value(const char *field)
{
    ds::ClientDataSet &c = company();
    if (!c.isActive() || c.isEmpty()) return {};
    return c.fieldByName(QString::fromLatin1(field)).asString();
}

// Has no guard like value(): the dataset must already be in an edit state, which is why callers
// test for Browse and call edit() first.
void setValue(const char *field, const QVariant &v)
{
    company().fieldByName(QString::fromLatin1(field)).setValue(v);
}

// Gives 32 entries, "1" to "31" followed by 末日 for the end of the month.
QStringList days()
{
    QStringList out;
    for (int d = 1; d <= 31; ++d) out << QString::number(d);
    return out << u"末日"_s;
}

// The literals are read as UTF-8, so this source must stay in that encoding for the Japanese items
// to come out right.
QStringList words(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *w : list) out << QString::fromUtf8(w);
    return out;
}

QColor settingColor(int MainSettings::*member, const QColor &fallback)
{
    return MainLink::window() ? MainLink::settings().Color(member) : fallback;
}

// Works on a copy of the widget's own palette and changes the Base role alone, so the text and
// frame colours stay as they were.
void paintBase(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

QCheckBox *check(const char *name, const char *text, QWidget *parent = nullptr)
{
    auto *c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QRadioButton *radio(const char *name, const char *text)
{
    auto *r = new QRadioButton(QString::fromUtf8(text));
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QGroupBox *group(const char *title)
{
    auto *g = new QGroupBox(QString::fromUtf8(title));
    return g;
}

// "1" for a checked box, "0" otherwise, in the order given.
QString ones(std::initializer_list<QCheckBox *> boxes)
{
    // Three boxes with the first and the last checked give "101". The order of the list is the
    // storage format, so loadOnes must get the same boxes in the same order.
    QString s;
    for (QCheckBox *b : boxes) s += b->isChecked() ? u'1' : u'0';
    return s;
}

// Checks box i when character i of text is "1"; anything else unchecks it.
void loadOnes(const QString &text, std::initializer_list<QCheckBox *> boxes, int from = 0)
{
    // from skips leading characters: text "010" with from 1 and two boxes checks the first and
    // clears the second. A text that is too short clears the boxes it does not reach.
    int i = from;
    for (QCheckBox *b : boxes) {
        b->setChecked(i < text.size() && text.at(i) == u'1');
        ++i;
    }
}

// An unchecked box is stored as NULL, not "0". The loading code compares with "1", so NULL and any
// other text read back as unchecked.
QVariant oneOrNull(const QCheckBox *b) { return b->isChecked() ? QVariant(QStringLiteral("1")) : QVariant(); }

}

// ---------------------------------------------------------------------------
// Creation

TF_kaisya_sub::TF_kaisya_sub(QWidget *parent)
    : EditDialog({.master = &company(),
                  .details = {&billing(), &pay()},
                  .save = [] { return DM_db_m->KAISYA_COMMIT(); },
                  .failureText = conflictText(),
                  .ownLayout = true,
                  .closeDataSetsOnClose = true},
                 parent)
{
    setObjectName(QStringLiteral("F_kaisya_sub"));
    setWindowTitle(u"会社情報"_s);

    // Creates an action owned by the dialog. addAction is needed for the shortcut to work, as an
    // action attached to no widget never receives its key; WindowShortcut then makes it answer
    // wherever the focus is in the window.
    auto action = [this](const char *name, const char *text, QKeySequence key = {}, const char *hint = "") {
        auto *a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(QString::fromUtf8(hint));
        addAction(a);
        return a;
    };
    // Actions with an empty text have no button showing them. They serve as named entry points
    // that other controls and methods trigger.
    A_PRINT_OPTION = action("A_PRINT_OPTION", "");
    A_KINGAKU_KUBUN = action("A_KINGAKU_KUBUN", "");
    A_KISYU = action("A_KISYU", "");
    A_YUBIN = action("A_YUBIN", "");
    A_SEIKYU_BIKOU_UPDATE = action("A_SEIKYU_BIKOU_UPDATE", "すべての請求先に適用(&U)", {},
                                   "入力した請求書備考欄をすべての請求先に適用する");
    A_SYOTEI_JIKAN_UPDATE = action("A_SYOTEI_JIKAN_UPDATE", "すべての隊員に適用(&M)", {},
                                   "１ヶ月の所定労働時間数と１日の所定労働時間数をすべての隊員に適用します。");
    A_SEIKYU_FORM = action("A_SEIKYU_FORM", "カード式表示", {}, "請求設定をカード式表示します。");
    A_KYUYO_FORM = action("A_KYUYO_FORM", "カード式表示", {}, "給与設定をカード式表示します。");
    A_IMEMODE = action("A_IMEMODE", "", QKeySequence(Qt::CTRL | Qt::Key_F1));
    A_IMEMODE_TRIGGER = action("A_IMEMODE_TRIGGER", "");
    connect(A_PRINT_OPTION, &QAction::triggered, this, &TF_kaisya_sub::A_PRINT_OPTIONExecute);
    connect(A_KINGAKU_KUBUN, &QAction::triggered, this, &TF_kaisya_sub::A_KINGAKU_KUBUNExecute);
    connect(A_KISYU, &QAction::triggered, this, &TF_kaisya_sub::A_KISYUExecute);
    connect(A_YUBIN, &QAction::triggered, this, &TF_kaisya_sub::A_YUBINExecute);
    connect(A_SEIKYU_BIKOU_UPDATE, &QAction::triggered, this, &TF_kaisya_sub::A_SEIKYU_BIKOU_UPDATEExecute);
    connect(A_SYOTEI_JIKAN_UPDATE, &QAction::triggered, this, &TF_kaisya_sub::A_SYOTEI_JIKAN_UPDATEExecute);
    connect(A_SEIKYU_FORM, &QAction::triggered, this, &TF_kaisya_sub::A_SEIKYU_FORMExecute);
    connect(A_KYUYO_FORM, &QAction::triggered, this, &TF_kaisya_sub::A_KYUYO_FORMExecute);
    // Ctrl+F1 applies the input mode that GetImeMode gives for the focused widget, and does
    // nothing when no widget has the focus.
    connect(A_IMEMODE, &QAction::triggered, this, [] {
        if (QWidget *w = QApplication::focusWidget()) Ime::apply(w, MainHelpers::GetImeMode(w));
    });
    connect(A_IMEMODE_TRIGGER, &QAction::triggered, A_IMEMODE, &QAction::trigger);

    // Mode panel and tool bar.
    setModeCaption(Mode::Edit, u"編集"_s, Qt::red);
    BB_SEIKYU_FORM = new QPushButton(u"請求設定(&O)"_s);
    BB_SEIKYU_FORM->setObjectName(QStringLiteral("BB_SEIKYU_FORM"));
    BB_SEIKYU_FORM->setToolTip(A_SEIKYU_FORM->toolTip());
    BB_KYUYO_FORM = new QPushButton(u"給与設定(&R)"_s);
    BB_KYUYO_FORM->setObjectName(QStringLiteral("BB_KYUYO_FORM"));
    BB_KYUYO_FORM->setToolTip(A_KYUYO_FORM->toolTip());
    // Buttons and grids go through the same two actions, so a card view is opened by one path
    // whatever asked for it.
    connect(BB_SEIKYU_FORM, &QPushButton::clicked, A_SEIKYU_FORM, &QAction::trigger);
    connect(BB_KYUYO_FORM, &QPushButton::clicked, A_KYUYO_FORM, &QAction::trigger);
    QFrame *bar = modeBar({BB_SEIKYU_FORM, BB_KYUYO_FORM});

    // Grids.
    RxDBGrid_S_PATTERN = new TPatternGrid(TPatternGrid::Kind::Billing, billing());
    // The four pay grids share the one pay() dataset and differ in their Kind, so they are views
    // of the same rows and not separate data.
    RxDBGrid_K_KIHON = new TPatternGrid(TPatternGrid::Kind::PayBase, pay());
    RxDBGrid_K_HI_TANKA = new TPatternGrid(TPatternGrid::Kind::PayDaily, pay());
    RxDBGrid_K_JIKAN_TANKA = new TPatternGrid(TPatternGrid::Kind::PayHourly, pay());
    RxDBGrid_K_NISSU = new TPatternGrid(TPatternGrid::Kind::PayDays, pay());
    connect(RxDBGrid_S_PATTERN, &TPatternGrid::CardRequested, A_SEIKYU_FORM, &QAction::trigger);
    for (TPatternGrid *g : {RxDBGrid_K_KIHON, RxDBGrid_K_HI_TANKA, RxDBGrid_K_JIKAN_TANKA, RxDBGrid_K_NISSU})
        connect(g, &TPatternGrid::CardRequested, A_KYUYO_FORM, &QAction::trigger);

    // Pages.
    auto gridPage = [](TPatternGrid *grid) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(grid);
        return w;
    };
    // The page builders read the text and tooltip of the update actions and connect to them, so
    // they can run only after the actions above have been created.
    PC_SEIKYU = new QTabWidget;
    PC_SEIKYU->setObjectName(QStringLiteral("PC_SEIKYU"));
    TS_S_TANKA = gridPage(RxDBGrid_S_PATTERN);
    TS_S_PRINT = buildBillingPrint();
    PC_SEIKYU->addTab(TS_S_TANKA, u"基本単価(&F)"_s);
    PC_SEIKYU->addTab(TS_S_PRINT, u"印刷設定(&P) "_s);

    PC_KYUYO = new QTabWidget;
    PC_KYUYO->setObjectName(QStringLiteral("PC_KYUYO"));
    TS_K_KIHON = buildPayBasic();
    TS_K_KIHONKYU = gridPage(RxDBGrid_K_KIHON);
    TS_K_HI_TANKA = gridPage(RxDBGrid_K_HI_TANKA);
    TS_K_JIKAN_TANKA = gridPage(RxDBGrid_K_JIKAN_TANKA);
    TS_K_NISSU = gridPage(RxDBGrid_K_NISSU);
    TS_K_PRINT = buildPayPrint();
    PC_KYUYO->addTab(TS_K_KIHON, u"基本設定(&B) "_s);
    PC_KYUYO->addTab(TS_K_KIHONKYU, u"基本給(&K) "_s);
    PC_KYUYO->addTab(TS_K_HI_TANKA, u"固定日額(&N) "_s);
    PC_KYUYO->addTab(TS_K_JIKAN_TANKA, u"固定時間額(&J) "_s);
    PC_KYUYO->addTab(TS_K_NISSU, u"日数(&D)"_s);
    PC_KYUYO->addTab(TS_K_PRINT, u"印刷設定(&P) "_s);
    connect(PC_KYUYO, &QTabWidget::currentChanged, this, [this](int) {
        if (PC_KYUYO->currentWidget() == TS_K_KIHON) SetGenbaCaption();
    });

    auto wrap = [](QWidget *inner) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(inner);
        return w;
    };
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TS_SEIKYU = wrap(PC_SEIKYU);
    TS_KYUYO = wrap(PC_KYUYO);
    TS_MAIL = buildMail();
    PageControl1->addTab(TS_SEIKYU, u"請求初期設定(&S) "_s);
    PageControl1->addTab(TS_KYUYO, u"給与初期設定(&K) "_s);
    PageControl1->addTab(TS_MAIL, u"管制メール設定(&M)"_s);

    // Buttons.
    for (QPushButton *b : {BB_SEIKYU_FORM, BB_KYUYO_FORM}) b->setAutoDefault(false);
    // BB_COMMIT and BB_CANCEL are not created here; they come from the base dialog and are merely
    // placed.
    QHBoxLayout *buttons = DialogParts::buttonRow({BB_COMMIT, BB_CANCEL});

    auto *middle = new QHBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(buildLeftPanel());
    // The left panel has a fixed width, so the stretch gives all the extra width of the dialog to
    // the tabs.
    middle->addWidget(PageControl1, 1);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(5);
    main->addWidget(bar);
    main->addLayout(middle, 1);
    main->addLayout(buttons);

    // The card views live as long as the dialog.
    F_kaisya_sub_seikyu = new TF_kaisya_sub_seikyu;
    // Both card views are created without a parent, so the destructor has to delete them. They are
    // handed to the grids afterwards, the one pay view to all four pay grids.
    F_kaisya_sub_kyuyo = new TF_kaisya_sub_kyuyo;
    RxDBGrid_S_PATTERN->SetCardView(F_kaisya_sub_seikyu);
    for (TPatternGrid *g : {RxDBGrid_K_KIHON, RxDBGrid_K_HI_TANKA, RxDBGrid_K_JIKAN_TANKA, RxDBGrid_K_NISSU})
        g->SetCardView(F_kaisya_sub_kyuyo);

    setFirstField(DBE_KAISYA_NAME);
    // F4 in these two fields does the same as a click on their button, because both end in the
    // same action.
    onF4(DBE_YUBIN, A_YUBIN);
    onF4(DBE_KISYU, A_KISYU);
    // Must follow the builders: the checks copy the pointers to fields and pages as they are at
    // this moment.
    declareChecks();
    resize(1000, 660);
}

// The card views have no Qt parent that would delete them. This body runs before the base class
// destroys the child widgets, so the grids outlive the card views they were given.
TF_kaisya_sub::~TF_kaisya_sub()
{
    delete F_kaisya_sub_seikyu;
    delete F_kaisya_sub_kyuyo;
}

QWidget *TF_kaisya_sub::buildLeftPanel()
{
    ds::ClientDataSet &c = company();
    // Builds a bound edit named DBE_ plus the field name, so TEL becomes DBE_TEL. Code or style
    // sheets that find a control by name depend on this pattern. A width of 0 leaves the size to
    // the layout.
    auto bound = [&c](const char *field, ImeMode ime, int width = 0) {
        auto *e = new DBEdit(c, QString::fromLatin1(field));
        e->setObjectName(QStringLiteral("DBE_") + QString::fromLatin1(field));
        Ime::setMode(e, ime);
        if (width) e->setFixedWidth(width);
        return e;
    };
    DBE_KAISYA_NAME = bound("KAISYA_NAME", ImeMode::Open, 236);
    DBE_DAIHYO = bound("DAIHYO", ImeMode::Open, 236);
    // The postal code and the start of the fiscal year need a button inside the box, so they are
    // built by hand instead of through bound().
    DBE_YUBIN = new DBComboEdit(c, QStringLiteral("YUBIN"));
    DBE_YUBIN->setObjectName(QStringLiteral("DBE_YUBIN"));
    DBE_YUBIN->setFixedWidth(100);
    DBE_YUBIN->setToolTip(u"［F4］キーで郵便番号から住所を検索します。"_s);
    Ime::setMode(DBE_YUBIN, ImeMode::Close);
    connect(DBE_YUBIN, &DBComboEdit::buttonClicked, A_YUBIN, &QAction::trigger);
    DBE_ADDRESS1 = bound("ADDRESS1", ImeMode::Open, 100);
    DBE_ADDRESS2 = bound("ADDRESS2", ImeMode::Open, 236);
    DBE_ADDRESS3 = bound("ADDRESS3", ImeMode::Open, 236);
    DBE_ADDRESS4 = bound("ADDRESS4", ImeMode::Open, 236);
    DBE_ADDRESS5 = bound("ADDRESS5", ImeMode::Open, 236);
    DBE_TEL = bound("TEL", ImeMode::Close, 140);
    DBE_FAX = bound("FAX", ImeMode::Close, 140);
    DBE_KISYU = new DBComboEdit(c, QStringLiteral("KISYU"));
    DBE_KISYU->setObjectName(QStringLiteral("DBE_KISYU"));
    DBE_KISYU->setFixedWidth(112);
    DBE_KISYU->setToolTip(u"［F4］キーでカレンダーを表示します。"_s);
    Ime::setMode(DBE_KISYU, ImeMode::Close);
    connect(DBE_KISYU, &DBComboEdit::buttonClicked, A_KISYU, &QAction::trigger);
    DBE_KIMATSU = bound("KIMATSU", ImeMode::Close, 90);
    // The end of the fiscal year is shown but not typed: it is read-only, skipped by Tab and by
    // mouse clicks, and painted in the read-only colour.
    DBE_KIMATSU->setReadOnly(true);
    DBE_KIMATSU->setFocusPolicy(Qt::NoFocus);
    paintBase(DBE_KIMATSU, MainLink::readOnlyColour());
    DBE_S_JIGYOSYA_NO = bound("S_JIGYOSYA_NO", ImeMode::Close, 160);
    CB_PASSWORD = check("CB_PASSWORD", "ログオン時にパスワードを使用する(&L)");
    // A plain line edit, not bound to PASS_WORD, because the text must be compared with the loaded
    // value and hashed before it reaches the record. LoadCheckBoxes fills it and beforeStore
    // stores it. Its object name begins with DBE_, unlike the member.
    E_PASS_WORD = new QLineEdit;
    E_PASS_WORD->setObjectName(QStringLiteral("DBE_PASS_WORD"));
    E_PASS_WORD->setEchoMode(QLineEdit::Password);
    E_PASS_WORD->setFixedWidth(160);
    Ime::setMode(E_PASS_WORD, ImeMode::Close);
    DBE_GENBA_NAME = bound("GENBA_NAME", ImeMode::Open, 120);
    DBE_GENBA_NAME->setToolTip(u"全角５文字以内で入力します。"_s);
    DBE_NINKU_NAME = bound("NINKU_NAME", ImeMode::Open, 120);
    DBE_NINKU_NAME->setToolTip(u"全角５文字以内で入力します。"_s);
    CB_S_SUMI_FLG = check("CB_S_SUMI_FLG", "請求データ(&Q)");
    CB_K_SUMI_FLG = check("CB_K_SUMI_FLG", "給与データ(&A)");
    // clicked comes from the user and not from setChecked, so code that sets the box by itself has
    // to call PasswordRule afterwards.
    for (QCheckBox *b : {CB_PASSWORD}) connect(b, &QCheckBox::clicked, this, &TF_kaisya_sub::PasswordRule);

    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("P_LEFT"));
    w->setFixedWidth(330);
    FieldRows rows(w, 80);
    rows.layout()->setContentsMargins(0, 0, 0, 0);
    rows.add(u"会社名"_s, DBE_KAISYA_NAME);
    rows.add(u"代表者"_s, DBE_DAIHYO);
    rows.add(u"〒"_s, DBE_YUBIN);
    rows.add(u"都道府県"_s, DBE_ADDRESS1);
    rows.add(u"市区町村"_s, DBE_ADDRESS2);
    rows.add(u"町域"_s, DBE_ADDRESS3);
    rows.add(u"番地"_s, DBE_ADDRESS4);
    rows.add(u"ビル名等"_s, DBE_ADDRESS5);
    rows.add(u"TEL"_s, DBE_TEL);
    rows.add(u"FAX"_s, DBE_FAX);
    rows.add(u"会計期間"_s, {DBE_KISYU, new QLabel(u"～"_s), DBE_KIMATSU});
    rows.add(u"登録番号"_s, DBE_S_JIGYOSYA_NO);
    rows.addWide(CB_PASSWORD);
    rows.add(u"パスワード"_s, E_PASS_WORD);
    rows.add(u"業務の名称"_s, DBE_GENBA_NAME);
    rows.add(u"人工の名称"_s, DBE_NINKU_NAME);
    auto *lock = group("ロック機能 ");
    auto *ll = new QHBoxLayout(lock);
    ll->addWidget(CB_S_SUMI_FLG);
    ll->addWidget(CB_K_SUMI_FLG);
    ll->addStretch(1);
    rows.addWide(lock);
    // rowCount() is the index of the first unused row. Giving that row the stretch keeps the
    // fields packed at the top.
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    return w;
}

QWidget *TF_kaisya_sub::buildBillingPrint()
{
    ds::ClientDataSet &c = company();
    // Same naming rule as in the left panel, with the prefix DBC_: the field TAX_OUT gives
    // DBC_TAX_OUT.
    auto list = [&c](const char *field, const QStringList &items, int width) {
        auto *b = new DBComboBox(c, QString::fromLatin1(field), items);
        b->setObjectName(QStringLiteral("DBC_") + QString::fromLatin1(field));
        b->setFixedWidth(width);
        return b;
    };
    DBC_SEIKYU_FORMAT = list("SEIKYU_FORMAT",
                             words({"A4横", "A4横　人数", "A4横　単価", "A4縦", "A4縦　人数", "A4縦　単価",
                                    "A4縦・幅太", "A4縦・幅太　人数", "A4縦・幅太　単価"}), 160);
    DBC_SEIKYU_MEISAI_FORMAT = list("SEIKYU_MEISAI_FORMAT",
                                    words({"A4横", "A4横　時間内", "A4縦", "A4縦　時間内", "A4縦　時間内・休憩",
                                           "A4縦　時間外合計", "A4縦　時間2段"}), 160);
    RB1 = radio("RB1", "合計のみ(&L)");
    RB2 = radio("RB2", "合計 + 明細(&M)");
    RB3 = radio("RB3", "明細のみ(&N)");
    RB7 = radio("RB7", "業務ごと(&P)");
    RB8 = radio("RB8", "改ページしない(&Q)");
    // RB2 and RB7 stay selected when the record holds no known name, since A_PRINT_OPTIONExecute
    // then leaves the buttons alone. beforeStore falls back to the same two names.
    RB2->setChecked(true);
    RB7->setChecked(true);
    CB_P6_GENBA = check("CB_P6_GENBA", "業務(&S)");
    CB_P6_GENBA->setChecked(true);
    CB_P6_NAIYO = check("CB_P6_NAIYO", "警備内容(&T)");
    CB_P5_TYUSHI = check("CB_P5_TYUSHI", "中止区分(&A)");
    CB_P5_KYUJITSU = check("CB_P5_KYUJITSU", "就労区分(&B)");
    CB_P5_WORK = check("CB_P5_WORK", "勤務区分(&C)");
    CB_P7_TYUSHI = check("CB_P7_TYUSHI", "中止区分(&U)");
    CB_P7_KYUJITSU = check("CB_P7_KYUJITSU", "就労区分(&V)");
    CB_P7_WORK = check("CB_P7_WORK", "勤務区分(&W)");
    CB_P7_BIKOU = check("CB_P7_BIKOU", "備考(&X)");
    // These ticks last until the record is loaded. After that a missing digit clears its box, so
    // they are no default for an empty option field.
    for (QCheckBox *b : {CB_P7_TYUSHI, CB_P7_KYUJITSU, CB_P7_WORK, CB_P7_BIKOU}) b->setChecked(true);
    // A_KINGAKU_KUBUNExecute compares the field with the literal text 税込み and writes 税込み合計 into
    // TAX_OUT. The items here and the texts there have to be changed together.
    DBC_TAX_KUBUN = list("TAX_KUBUN", words({"税抜き", "税込み"}), 100);
    DBE_TAX_RITSU = new DBEdit(c, QStringLiteral("TAX_RITSU"));
    DBE_TAX_RITSU->setObjectName(QStringLiteral("DBE_TAX_RITSU"));
    DBE_TAX_RITSU->setFixedWidth(60);
    DBE_TAX_RITSU->setAlignment(Qt::AlignRight);
    Ime::setMode(DBE_TAX_RITSU, ImeMode::Close);
    DBC_TAX_OUT = list("TAX_OUT", words({"税抜き合計", "税込み合計"}), 120);
    DBM_SEIKYU_BIKOU = new DBMemo(c, QStringLiteral("SEIKYU_BIKOU"));
    DBM_SEIKYU_BIKOU->setObjectName(QStringLiteral("DBM_SEIKYU_BIKOU"));
    Ime::setMode(DBM_SEIKYU_BIKOU, ImeMode::Open);
    BB_SEIKYU_BIKOU_UPDATE = new QPushButton(A_SEIKYU_BIKOU_UPDATE->text());
    BB_SEIKYU_BIKOU_UPDATE->setObjectName(QStringLiteral("BB_SEIKYU_BIKOU_UPDATE"));
    BB_SEIKYU_BIKOU_UPDATE->setToolTip(A_SEIKYU_BIKOU_UPDATE->toolTip());
    // Keeps Enter in another field from pressing this button, which would start a copy to every
    // customer.
    BB_SEIKYU_BIKOU_UPDATE->setAutoDefault(false);
    connect(BB_SEIKYU_BIKOU_UPDATE, &QPushButton::clicked, A_SEIKYU_BIKOU_UPDATE, &QAction::trigger);
    CB_P8 = check("CB_P8", "住所を印刷する(&E)");
    CB_P9 = check("CB_P9", "消費税率を印刷する(&F)");
    CB_P2 = check("CB_P2", "時間外金額を別行で集計(&G)");
    // Starting values as well; the load sets these three boxes from P_OPTION8, P_OPTION9 and
    // P_OPTION2.
    for (QCheckBox *b : {CB_P8, CB_P9, CB_P2}) b->setChecked(true);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);

    auto *formats = group(" 請求書の様式 ");
    FieldRows fr(formats, 50);
    fr.add(u"合計"_s, DBC_SEIKYU_FORMAT);
    fr.add(u"明細"_s, DBC_SEIKYU_MEISAI_FORMAT);
    grid->addWidget(formats, 0, 0);

    auto *pages = group(" 印刷するページ ");
    auto *pl = new QVBoxLayout(pages);
    for (QRadioButton *r : {RB1, RB2, RB3}) pl->addWidget(r);
    auto *breaks = group(" 明細の改ページ ");
    auto *bl = new QVBoxLayout(breaks);
    for (QRadioButton *r : {RB7, RB8}) bl->addWidget(r);
    bl->addStretch(1);
    auto *pagesRow = new QHBoxLayout;
    pagesRow->addWidget(pages);
    pagesRow->addWidget(breaks);
    grid->addLayout(pagesRow, 1, 0);
    // Each group its own set of radio buttons.
    auto *g1 = new QButtonGroup(this);
    for (QRadioButton *r : {RB1, RB2, RB3}) g1->addButton(r);
    // A second group is what lets one page choice and one page-break choice be selected at the
    // same time.
    auto *g2 = new QButtonGroup(this);
    for (QRadioButton *r : {RB7, RB8}) g2->addButton(r);

    auto *names = group(" 品名欄 ");
    auto *nl = new QGridLayout(names);
    nl->addWidget(CB_P6_GENBA, 0, 0);
    nl->addWidget(CB_P6_NAIYO, 0, 1);
    nl->addWidget(CB_P5_TYUSHI, 1, 0);
    nl->addWidget(CB_P5_KYUJITSU, 1, 1);
    nl->addWidget(CB_P5_WORK, 1, 2);
    grid->addWidget(names, 2, 0);

    auto *remarks = group(" 明細の備考欄 ");
    auto *rl = new QGridLayout(remarks);
    rl->addWidget(CB_P7_TYUSHI, 0, 0);
    rl->addWidget(CB_P7_KYUJITSU, 0, 1);
    rl->addWidget(CB_P7_WORK, 1, 0);
    rl->addWidget(CB_P7_BIKOU, 1, 1);
    grid->addWidget(remarks, 3, 0);

    auto *tax = group(" 消費税 ");
    FieldRows tr(tax, 70);
    tr.add(u"単価区分"_s, DBC_TAX_KUBUN);
    tr.add(u"消費税率"_s, {DBE_TAX_RITSU, new QLabel(u"%"_s)});
    tr.add(u"合計区分"_s, DBC_TAX_OUT);
    grid->addWidget(tax, 0, 1);

    auto *items = group(" 印刷する項目 ");
    auto *il = new QVBoxLayout(items);
    for (QCheckBox *b : {CB_P8, CB_P9, CB_P2}) il->addWidget(b);
    grid->addWidget(items, 1, 1);

    auto *remarkBox = new QWidget;
    FieldRows br(remarkBox, 80);
    br.layout()->setContentsMargins(0, 0, 0, 0);
    br.add(u"請求書備考"_s, DBM_SEIKYU_BIKOU, true);
    br.addWide(BB_SEIKYU_BIKOU_UPDATE);
    // Starts in row 2 and spans two rows, so the remark stands beside both the item-name group and
    // the detail-remark group on the left.
    grid->addWidget(remarkBox, 2, 1, 2, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *TF_kaisya_sub::buildPayBasic()
{
    ds::ClientDataSet &c = company();
    // The width is a parameter because the rate table below uses its own column width. Right
    // alignment and a closed input method suit digits.
    auto number = [&c](const char *field, int width = 60) {
        auto *e = new DBEdit(c, QString::fromLatin1(field));
        e->setObjectName(QStringLiteral("DBE_") + QString::fromLatin1(field));
        e->setFixedWidth(width);
        e->setAlignment(Qt::AlignRight);
        Ime::setMode(e, ImeMode::Close);
        return e;
    };
    auto list = [&c](const char *field, const QStringList &items, int width) {
        auto *b = new DBComboBox(c, QString::fromLatin1(field), items);
        b->setObjectName(QStringLiteral("DBC_") + QString::fromLatin1(field));
        b->setFixedWidth(width);
        // The day lists have 32 or 33 entries; sixteen are shown at once and the rest are reached
        // by scrolling.
        b->setMaxVisibleItems(16);
        return b;
    };
    DBE_KYUJITSUSU = number("KYUJITSUSU");
    DBE_SYOTEI_JIKAN_HI = number("SYOTEI_JIKAN_HI");
    DBE_SYOTEI_JIKAN_TSUKI = number("SYOTEI_JIKAN_TSUKI");
    BB_SYOTEI_JIKAN_UPDATE = new QPushButton(A_SYOTEI_JIKAN_UPDATE->text());
    BB_SYOTEI_JIKAN_UPDATE->setObjectName(QStringLiteral("BB_SYOTEI_JIKAN_UPDATE"));
    BB_SYOTEI_JIKAN_UPDATE->setToolTip(A_SYOTEI_JIKAN_UPDATE->toolTip());
    BB_SYOTEI_JIKAN_UPDATE->setAutoDefault(false);
    connect(BB_SYOTEI_JIKAN_UPDATE, &QPushButton::clicked, A_SYOTEI_JIKAN_UPDATE, &QAction::trigger);
    // Not bound to its field; the click handler below writes it. beforeStore does not touch
    // HENKEI_JIKAN_FLG.
    CB_HENKEI_JIKAN_FLG = check("CB_HENKEI_JIKAN_FLG", "変形労働時間制(&H)");
    DBC_K_SHIMEBI = list("K_SHIMEBI", days(), 60);
    // The empty last item lets the user take the setting away again. The weekly lists and the
    // payment day have one too, while the monthly closing day has none.
    DBC_SHIKYU_TSUKI = list("SHIKYU_TSUKI", words({"当月", "翌月", ""}), 60);
    DBC_SHIKYUBI = list("SHIKYUBI", days() << QString(), 60);
    const QStringList weekdays = words({"日", "月", "火", "水", "木", "金", "土", ""});
    DBC_K_SHIMEBI_SYU = list("K_SHIMEBI_SYU", weekdays, 50);
    DBC_SHIKYU_SYU = list("SHIKYU_SYU", words({"今週", "翌週", "翌々週", ""}), 70);
    DBC_SHIKYUBI_SYU = list("SHIKYUBI_SYU", weekdays, 50);
    DBC_K_HASU_TANKA = list("K_HASU_TANKA", words({"四捨五入", "切上げ", "端数処理しない"}), 130);
    CB_K_HASU_PRINT_FLG = check("CB_K_HASU_PRINT_FLG", "1日の賃金の端数を印刷する(&H)");
    DBC_K_HASU_KIN_TOTAL = list("K_HASU_KIN_TOTAL", words({"四捨五入", "切上げ", "切捨て"}), 130);
    CB_K_HASU_KIRIAGE_FLG = check("CB_K_HASU_KIRIAGE_FLG", "賃金の端数を日ごとに切上げる(&C)");
    DBC_K_GENGAKU_TEATE_FLG = list("K_GENGAKU_TEATE_FLG", words({"含める", "含めない"}), 100);
    DBE_SHINYA_S_TIME = new DBTimeEdit(c, QStringLiteral("SHINYA_S_TIME"));
    DBE_SHINYA_S_TIME->setObjectName(QStringLiteral("DBE_SHINYA_S_TIME"));
    DBE_SHINYA_E_TIME = new DBTimeEdit(c, QStringLiteral("SHINYA_E_TIME"));
    DBE_SHINYA_E_TIME->setObjectName(QStringLiteral("DBE_SHINYA_E_TIME"));
    for (DBTimeEdit *t : {DBE_SHINYA_S_TIME, DBE_SHINYA_E_TIME}) {
        t->setFixedWidth(70);
        Ime::setMode(t, ImeMode::Close);
    }
    DBC_K_KARI_SHIMEBI = list("K_KARI_SHIMEBI", words({"給与締日", "給与支給日"}), 110);

    connect(CB_K_HASU_PRINT_FLG, &QCheckBox::clicked, this, &TF_kaisya_sub::PasswordRule);
    // The flag goes into the record at the click, as ○ or NULL, the same mark that LoadCheckBoxes
    // compares with. setChecked emits no clicked, so loading does not come here, and m_loading is
    // a second guard against writing during a load.
    connect(CB_HENKEI_JIKAN_FLG, &QCheckBox::clicked, this, [this](bool on) {
        if (m_loading) return;
        attempt([&] {
            if (company().state() == ds::DataSetState::Browse) company().edit();
            setValue("HENKEI_JIKAN_FLG", on ? QVariant(u"○"_s) : QVariant());
        }, this);
    });
    // Written at the click like the flag above, but as "1" or NULL, and likewise not repeated in
    // beforeStore.
    connect(CB_K_HASU_KIRIAGE_FLG, &QCheckBox::clicked, this, [this](bool on) {
        if (m_loading) return;
        try {
            if (company().state() == ds::DataSetState::Browse) company().edit();
            setValue("K_HASU_KIRIAGE_FLG", on ? QVariant(QStringLiteral("1")) : QVariant());
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
        }
        // Runs even when the write failed, so that the two rounding lists agree with the tick the
        // user sees.
        KiriageRule(on);
    });

    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(6, 6, 6, 6);
    auto *box = group(" 基本設定 ");
    outer->addWidget(box);
    outer->addStretch(1);
    auto *g = new QGridLayout(box);
    g->setVerticalSpacing(3);
    // FieldRows continues on the grid of the group box itself, with a label column wide enough for
    // the long captions.
    FieldRows rows(g, 170);
    rows.add(u"年間総休日日数"_s, {DBE_KYUJITSUSU, new QLabel(u"日"_s)});
    rows.add(u"１日の所定労働時間数"_s, {DBE_SYOTEI_JIKAN_HI, new QLabel(u"時間"_s)});
    rows.add(u"１ヶ月の所定労働時間数"_s, {DBE_SYOTEI_JIKAN_TSUKI, new QLabel(u"時間"_s), BB_SYOTEI_JIKAN_UPDATE});
    rows.addWide(CB_HENKEI_JIKAN_FLG);
    rows.add(u"月払い　締め日"_s, DBC_K_SHIMEBI);
    rows.add(u"月払い　支給日"_s, {DBC_SHIKYU_TSUKI, DBC_SHIKYUBI});
    rows.add(u"週払い　締め日"_s, DBC_K_SHIMEBI_SYU);
    rows.add(u"週払い　支給日"_s, {DBC_SHIKYU_SYU, DBC_SHIKYUBI_SYU});
    rows.add(u"１時間単価の端数処理"_s, {DBC_K_HASU_TANKA, CB_K_HASU_PRINT_FLG});
    rows.add(u"賃金合計の端数処理"_s, {DBC_K_HASU_KIN_TOTAL, CB_K_HASU_KIRIAGE_FLG});
    rows.add(u"減額時の賃金内手当単価"_s, DBC_K_GENGAKU_TEATE_FLG);

    // Premium and reduction rates: one row per base of the hourly amount.
    auto *rates = new QWidget;
    // The table has two header rows and two value rows. Column 0 names the base amount, and
    // columns 1 to 7 hold one kind of premium or reduction each.
    auto *rg = new QGridLayout(rates);
    rg->setContentsMargins(0, 4, 0, 4);
    rg->setHorizontalSpacing(2);
    rg->setVerticalSpacing(2);
    auto panel = [](const char *text, int width, int height = 22) {
        auto *p = new CaptionPanel(QString::fromUtf8(text));
        p->setFixedSize(width, height);
        return p;
    };
    // The spanning header must cover seven columns and the six gaps between them: 7 * 72 + 6 * 2 =
    // 516. The 2 is the horizontal spacing set above, so both have to change together.
    const int rateWidth = 72;
    // Covers both header rows: two panels of 22 and the vertical gap of 2 give the height of 46.
    rg->addWidget(panel("基準１時間単価", 170, 46), 0, 0, 2, 1);
    rg->addWidget(panel("割増（減額）率", 7 * rateWidth + 6 * 2), 0, 1, 1, 7);
    const char *titles[] = {"早出", "残業", "残業 60H超", "深夜", "休日", "遅刻", "早退"};
    // Parallel to titles: entry i of both arrays belongs to column i + 1, so a new rate needs an
    // entry in each, and the counts of 7 need adjusting.
    const char *fields[] = {"HAYADE_RITSU", "ZANGYO_RITSU", "ZANGYO60_RITSU", "SHINYA_RITSU",
                            "KYUJITSU_RITSU", "CHIKOKU_RITSU", "SOTAI_RITSU"};
    for (int i = 0; i < 7; ++i) rg->addWidget(panel(titles[i], rateWidth), 1, i + 1);
    rg->addWidget(panel("隊員の時給単価", 170), 2, 0);
    rg->addWidget(panel("時間額A～F", 170), 3, 0);
    for (int i = 0; i < 7; ++i) {
        rg->addWidget(number(fields[i], rateWidth), 2, i + 1);
        // The second row uses the same field name with _F added, so HAYADE_RITSU stands above
        // HAYADE_RITSU_F. The byte array is a named variable so that its characters stay valid
        // while number() reads them.
        const QByteArray f = QByteArray(fields[i]) + "_F";
        rg->addWidget(number(f.constData(), rateWidth), 3, i + 1);
    }
    // The empty column 8 takes the spare width and keeps the seven rate columns tight together.
    rg->setColumnStretch(8, 1);
    rows.addWide(rates);
    rows.add(u"深夜時間"_s, {DBE_SHINYA_S_TIME, new QLabel(u"～"_s), DBE_SHINYA_E_TIME});
    rows.add(u"前払金の清算締日"_s, DBC_K_KARI_SHIMEBI);
    return page;
}

QWidget *TF_kaisya_sub::buildPayPrint()
{
    ds::ClientDataSet &c = company();
    // These four boxes are the characters of KYUYO_P_OPTION1, in this order. The caption of
    // CB_KP1_GENBA is a placeholder that SetGenbaCaption replaces with the company's own word.
    CB_KP1_CUST = check("CB_KP1_CUST", "契約先(&J)");
    CB_KP1_BASYO = check("CB_KP1_BASYO", "請求先(&K)");
    CB_KP1_GENBA = check("CB_KP1_GENBA", "業務・班(&L)");
    CB_KP1_NAIYO = check("CB_KP1_NAIYO", "警備内容(&M)");
    DBC_KYUYO_FORMAT = new DBComboBox(c, QStringLiteral("KYUYO_FORMAT"),
                                      words({"A4横", "A4横・休憩有", "A4横・労働時間有", "A4横・労働時間休憩有",
                                             "A4横・労働時間休憩深夜有", "A4縦", "A4縦・休憩有", "A4縦・手当別"}));
    DBC_KYUYO_FORMAT->setObjectName(QStringLiteral("DBC_KYUYO_FORMAT"));
    DBC_KYUYO_FORMAT->setFixedWidth(200);
    DBM_KYUYO_BIKOU = new DBMemo(c, QStringLiteral("KYUYO_BIKOU"));
    DBM_KYUYO_BIKOU->setObjectName(QStringLiteral("DBM_KYUYO_BIKOU"));
    Ime::setMode(DBM_KYUYO_BIKOU, ImeMode::Open);
    CB_KYUYO_SYAIN_CD_OUT_FLG = check("CB_KYUYO_SYAIN_CD_OUT_FLG", "隊員のコードNoを印刷");
    CB_KYOYO_HIKADO_OUT_FLG = check("CB_KYOYO_HIKADO_OUT_FLG", "非稼働日も給与明細に出力する(&X)");
    connect(CB_KYOYO_HIKADO_OUT_FLG, &QCheckBox::clicked, this, &TF_kaisya_sub::PasswordRule);

    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(6, 6, 6, 6);
    auto *items = group(" 実績明細書の明細印刷項目 ");
    auto *il = new QHBoxLayout(items);
    for (QCheckBox *b : {CB_KP1_CUST, CB_KP1_BASYO, CB_KP1_GENBA, CB_KP1_NAIYO}) il->addWidget(b);
    il->addStretch(1);
    l->addWidget(items);
    auto *print = group(" 実績明細書の印刷項目 ");
    FieldRows pr(print, 120);
    pr.add(u"実績明細書の書式"_s, DBC_KYUYO_FORMAT);
    pr.add(u"実績明細書の備考"_s, DBM_KYUYO_BIKOU, true);
    pr.addWide(CB_KYUYO_SYAIN_CD_OUT_FLG);
    // The stretch lets the group with the remark memo take the spare height of the page.
    l->addWidget(print, 1);
    l->addWidget(CB_KYOYO_HIKADO_OUT_FLG);
    return page;
}

QWidget *TF_kaisya_sub::buildMail()
{
    ds::ClientDataSet &c = company();
    DBM_MAIL_HEADER = new DBMemo(c, QStringLiteral("MAIL_HEADER"));
    DBM_MAIL_HEADER->setObjectName(QStringLiteral("DBM_MAIL_HEADER"));
    DBM_MAIL_FOOTER = new DBMemo(c, QStringLiteral("MAIL_FOOTER"));
    DBM_MAIL_FOOTER->setObjectName(QStringLiteral("DBM_MAIL_FOOTER"));
    // Both texts are usually written in Japanese, so the input method opens on entry.
    for (DBMemo *m : {DBM_MAIL_HEADER, DBM_MAIL_FOOTER}) Ime::setMode(m, ImeMode::Open);
    auto *page = new QWidget;
    FieldRows rows(page, 80);
    rows.layout()->setContentsMargins(6, 6, 6, 6);
    rows.add(u"ヘッダー"_s, DBM_MAIL_HEADER, true);
    rows.add(u"フッター"_s, DBM_MAIL_FOOTER, true);
    return page;
}

// ---------------------------------------------------------------------------
// Showing

void TF_kaisya_sub::afterDataSetOpen()
{
    // Runs on every opening, so the hint setting is applied anew and a change made in the main
    // window takes effect the next time.
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    for (TPatternGrid *g : {RxDBGrid_S_PATTERN, RxDBGrid_K_HI_TANKA, RxDBGrid_K_JIKAN_TANKA})
        MainHelpers::GRID_COLWIDTH_CONTROL(g, QStringLiteral("WORK_KUBUN"));
    // The boxes come first, because PasswordRule reads the tick of CB_PASSWORD that this call
    // sets.
    LoadCheckBoxes();
    PasswordRule();
    // trigger() runs the connected method before it returns, so the print options are loaded
    // before the tax rule is applied.
    A_PRINT_OPTION->trigger();
    A_KINGAKU_KUBUN->trigger();
    SetGenbaCaption();
}

// Copies the flags that have no bound control from the record to the boxes. Flags stored as "1" or
// NULL are compared with "1"; PASSWORD_FLG and HENKEI_JIKAN_FLG have their own texts.
void TF_kaisya_sub::LoadCheckBoxes()
{
    m_loading = true;
    // This flag is stored as the words True and False, and beforeStore writes the same words.
    // Anything but the exact text True leaves the box unchecked.
    CB_PASSWORD->setChecked(value("PASSWORD_FLG") == QStringLiteral("True"));
    // Kept so that beforeStore can tell a newly typed password from the stored value shown in the
    // box.
    m_loadedPassword = value("PASS_WORD");
    E_PASS_WORD->setText(m_loadedPassword);
    CB_S_SUMI_FLG->setChecked(value("S_SUMI_FLG") == QStringLiteral("1"));
    CB_K_SUMI_FLG->setChecked(value("K_SUMI_FLG") == QStringLiteral("1"));
    CB_K_HASU_PRINT_FLG->setChecked(value("K_HASU_PRINT_FLG") == QStringLiteral("1"));
    CB_KYUYO_SYAIN_CD_OUT_FLG->setChecked(value("KYUYO_SYAIN_CD_OUT_FLG") == QStringLiteral("1"));
    CB_KYOYO_HIKADO_OUT_FLG->setChecked(value("KYOYO_HIKADO_OUT_FLG") == QStringLiteral("1"));
    CB_HENKEI_JIKAN_FLG->setChecked(value("HENKEI_JIKAN_FLG") == u"○"_s);
    const bool kiriage = value("K_HASU_KIRIAGE_FLG") == QStringLiteral("1");
    CB_K_HASU_KIRIAGE_FLG->setChecked(kiriage);
    // setChecked does not emit clicked, so the rule has to be applied by hand here.
    KiriageRule(kiriage);
    m_loading = false;
}

// When wages are rounded up day by day, the lists for rounding the hourly rate and the total are
// disabled. Their stored values are kept and show again when the box is cleared.
void TF_kaisya_sub::KiriageRule(bool on)
{
    DBC_K_HASU_TANKA->setEnabled(!on);
    DBC_K_HASU_KIN_TOTAL->setEnabled(!on);
}

// Enables the password box with its check box and greys its background when it is off. The text
// stays in the disabled box, so switching the option off does not by itself change the stored
// password.
void TF_kaisya_sub::PasswordRule()
{
    const bool on = CB_PASSWORD->isChecked();
    E_PASS_WORD->setEnabled(on);
    paintBase(E_PASS_WORD, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
}

void TF_kaisya_sub::SetGenbaCaption()
{
    // The company chooses its own word for this item. The suffix keeps Alt+L working whatever the
    // word is; an empty name leaves the suffix alone as the caption.
    CB_KP1_GENBA->setText(value("GENBA_NAME") + QStringLiteral("(&L)"));
}

void TF_kaisya_sub::A_PRINT_OPTIONExecute()
{
    // Reverse of the print part of beforeStore. The lists of boxes and the start positions must
    // match the ones there.
    m_loading = true;
    loadOnes(value("KYUYO_P_OPTION1"), {CB_KP1_CUST, CB_KP1_BASYO, CB_KP1_GENBA, CB_KP1_NAIYO});
    const QString p1 = value("P_OPTION1");
    // The field holds the name of the selected button. Any other text matches no branch and leaves
    // the present selection as it is.
    if (p1 == QStringLiteral("RB1")) RB1->setChecked(true);
    else if (p1 == QStringLiteral("RB2")) RB2->setChecked(true);
    else if (p1 == QStringLiteral("RB3")) RB3->setChecked(true);
    const QString p3 = value("P_OPTION3");
    if (p3 == QStringLiteral("RB7")) RB7->setChecked(true);
    else if (p3 == QStringLiteral("RB8")) RB8->setChecked(true);
    loadOnes(value("P_OPTION5"), {CB_P5_TYUSHI, CB_P5_KYUJITSU, CB_P5_WORK});
    // Starts at character 1 because the stored text has a fixed leading "0": "010" means that
    // CB_P6_GENBA is checked and CB_P6_NAIYO is not.
    loadOnes(value("P_OPTION6"), {CB_P6_GENBA, CB_P6_NAIYO}, 1);
    loadOnes(value("P_OPTION7"), {CB_P7_TYUSHI, CB_P7_KYUJITSU, CB_P7_WORK, CB_P7_BIKOU});
    CB_P8->setChecked(value("P_OPTION8") == QStringLiteral("1"));
    CB_P9->setChecked(value("P_OPTION9") == QStringLiteral("1"));
    CB_P2->setChecked(value("P_OPTION2") == QStringLiteral("1"));
    m_loading = false;
}

// Prices that include tax allow just one kind of total, so TAX_OUT is set to match and its list is
// locked. Going back to 税抜き unlocks the list but leaves TAX_OUT at 税込み合計 until the user picks
// another.
void TF_kaisya_sub::A_KINGAKU_KUBUNExecute()
{
    const bool inclusive = value("TAX_KUBUN") == u"税込み"_s;
    if (inclusive) {
        try {
            // afterDataSetOpen comes through here too, so a record with 税込み enters edit mode as
            // soon as the dialog opens.
            if (company().state() == ds::DataSetState::Browse) company().edit();
            setValue("TAX_OUT", u"税込み合計"_s);
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
        }
    }
    // Applied after a failed write as well, so the lock follows TAX_KUBUN and not the outcome of
    // the write.
    DBC_TAX_OUT->setEnabled(!inclusive);
    paintBase(DBC_TAX_OUT, inclusive ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
}

// ---------------------------------------------------------------------------
// F4: the postal-code search and the calendar

void TF_kaisya_sub::A_KISYUExecute()
{
    auto *F_calendar = new TF_calendar;
    F_calendar->setWindowTitle(u"期首"_s);
    // The calendar opens on the stored date, or on today when the dataset is closed or the field
    // is NULL.
    const QVariant kisyu = company().isActive() ? company().fieldByName(QStringLiteral("KISYU")).value() : QVariant();
    F_calendar->SetDate(kisyu.isNull() ? QDate::currentDate() : kisyu.toDateTime().date());
    Msg::Exec(F_calendar);
    // Closing the calendar without OK leaves the record untouched and does not put it into edit
    // mode.
    if (F_calendar->OkFlg()) {
        try {
            if (company().state() == ds::DataSetState::Browse) company().edit();
            // Stored as a date with the time 0:00, because the field is read back as a date and
            // time above.
            setValue("KISYU", QDateTime(F_calendar->CalendarDate(), QTime(0, 0)));
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
        }
        // Shows what the record now holds, which after a failed write is still the old date. The
        // cursor then goes behind the last character.
        DBE_KISYU->reload();
        DBE_KISYU->setCursorPosition(int(DBE_KISYU->text().size()));
    }
    // The calendar was created without a parent, so it is released here after its result has been
    // read.
    delete F_calendar;
}

void TF_kaisya_sub::A_YUBINExecute()
{
    TF_zip::PickAddress(this, company(), DBE_YUBIN);
}

// ---------------------------------------------------------------------------
// Checks and saving

void TF_kaisya_sub::declareChecks()
{
    // Both helpers return a function that reads the record when the check runs, not now. They
    // capture the bare pointer to the field name, which is valid that late because string literals
    // live as long as the program.
    auto present = [](const char *f) { return [f] { return !company().fieldByName(QString::fromLatin1(f)).isNull(); }; };
    // Stricter than present: a name made up of spaces counts as missing.
    auto named = [](const char *f) { return [f] { return !value(f).trimmed().isEmpty(); }; };
    // The night hours are tested for NULL and not for zero, so a start at 0:00 passes.
    addCheck({.passes = present("SHINYA_S_TIME"), .message = u"深夜時間を入力して下さい。"_s,
              .field = DBE_SHINYA_S_TIME, .page = TS_KYUYO});
    addCheck({.passes = present("SHINYA_E_TIME"), .message = u"深夜時間を入力して下さい。"_s,
              .field = DBE_SHINYA_E_TIME, .page = TS_KYUYO});
    addCheck({.passes = named("GENBA_NAME"), .message = u"業務の名称を入力して下さい。"_s,
              .field = DBE_GENBA_NAME, .page = TS_SEIKYU});
    addCheck({.passes = named("NINKU_NAME"), .message = u"人工の名称を入力して下さい。"_s,
              .field = DBE_NINKU_NAME, .page = TS_SEIKYU});
    // These two remarks are the memo fields registered for trimming; the mail header and footer
    // are not among them.
    trimOnSave({QStringLiteral("KYUYO_BIKOU"), QStringLiteral("SEIKYU_BIKOU")});
}

// Collects the controls that are not bound to a field. A new unbound control needs a line here and
// its counterpart in LoadCheckBoxes or A_PRINT_OPTIONExecute, or its setting is lost on saving.
void TF_kaisya_sub::beforeStore()
{
    // Bound fields may be untouched and the record still in Browse, where setting a value would
    // fail.
    if (company().state() == ds::DataSetState::Browse) company().edit();
    setValue("PASSWORD_FLG", CB_PASSWORD->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    // A changed password is stored one-way; an unchanged value as it was read.
    const QString typed = E_PASS_WORD->text();
    // Without the comparison, each save would hash the stored hash again and the user's password
    // would no longer match.
    setValue("PASS_WORD", typed != m_loadedPassword ? PasswordHash::make(typed) : m_loadedPassword);
    setValue("S_SUMI_FLG", oneOrNull(CB_S_SUMI_FLG));
    setValue("K_SUMI_FLG", oneOrNull(CB_K_SUMI_FLG));
    setValue("K_HASU_PRINT_FLG", oneOrNull(CB_K_HASU_PRINT_FLG));
    setValue("KYUYO_P_OPTION1", ones({CB_KP1_CUST, CB_KP1_BASYO, CB_KP1_GENBA, CB_KP1_NAIYO}));
    // RB2 is the fallback, so a valid name is stored even if no button of the group is selected.
    setValue("P_OPTION1", RB1->isChecked() ? QStringLiteral("RB1")
                          : RB3->isChecked() ? QStringLiteral("RB3") : QStringLiteral("RB2"));
    setValue("P_OPTION3", RB8->isChecked() ? QStringLiteral("RB8") : QStringLiteral("RB7"));
    setValue("P_OPTION5", ones({CB_P5_TYUSHI, CB_P5_KYUJITSU, CB_P5_WORK}));
    // The leading "0" keeps the first position occupied, so two checked boxes give "011".
    // A_PRINT_OPTIONExecute skips that character when it loads.
    setValue("P_OPTION6", u'0' + ones({CB_P6_GENBA, CB_P6_NAIYO}));
    setValue("P_OPTION7", ones({CB_P7_TYUSHI, CB_P7_KYUJITSU, CB_P7_WORK, CB_P7_BIKOU}));
    // P_OPTION8, P_OPTION9 and P_OPTION2 carry a single flag each, hence "1" or NULL and not a row
    // of digits.
    setValue("P_OPTION8", oneOrNull(CB_P8));
    setValue("P_OPTION9", oneOrNull(CB_P9));
    setValue("P_OPTION2", oneOrNull(CB_P2));
    setValue("KYUYO_SYAIN_CD_OUT_FLG", oneOrNull(CB_KYUYO_SYAIN_CD_OUT_FLG));
    setValue("KYOYO_HIKADO_OUT_FLG", oneOrNull(CB_KYOYO_HIKADO_OUT_FLG));
}

// ---------------------------------------------------------------------------
// Bulk copies

void TF_kaisya_sub::A_SEIKYU_BIKOU_UPDATEExecute()
{
    // Asked before anything is written; a refusal leaves both the record and the customers as they
    // are.
    if (!Msg::Question(u"入力した請求書備考をすべての請求先に適用します。よろしいですか？\r\n\r\n"
                         "※作成済みの請求書の備考欄には適用されません。"_s, this))
        return;
    // Brings the text now in the memo into the record, so that the post below includes the latest
    // typing.
    DBM_SEIKYU_BIKOU->updateRecord();
    if (company().state() == ds::DataSetState::Edit) {
        // If the post fails, the method ends here and the customers do not receive a remark that
        // the company record did not accept.
        if (!attempt([&] {
            company().post();
        }, this)) return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = DM_db_m->SEIKYU_BIKOU_UPDATE();
    // Override cursors are stacked, so each set needs its restore. It comes before the message,
    // which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) Msg::Error(EditDialog::saveErrorText(), this);
}

void TF_kaisya_sub::A_SYOTEI_JIKAN_UPDATEExecute()
{
    if (!Msg::Question(u"１ヶ月の所定労働時間数と１日の所定労働時間数、変形労働時間制をすべての隊員に適用します。\r\n"
                         "よろしいですか？"_s, this))
        return;
    // The two hour boxes pass their text to the record first. The third setting named in the
    // question needs no such step, because its click handler writes it at once.
    DBE_SYOTEI_JIKAN_HI->updateRecord();
    DBE_SYOTEI_JIKAN_TSUKI->updateRecord();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = DM_db_m->SYOTEI_JIKAN_UPDATE();
    QApplication::restoreOverrideCursor();
    // A false result is reported with the same text as a failed save.
    if (!ok) Msg::Error(EditDialog::saveErrorText(), this);
}

// ---------------------------------------------------------------------------
// Card views

void TF_kaisya_sub::A_SEIKYU_FORMExecute()
{
    // Brings the price grid to the front, so the user finds it behind the card view and returns to
    // it afterwards.
    PageControl1->setCurrentWidget(TS_SEIKYU);
    PC_SEIKYU->setCurrentWidget(TS_S_TANKA);
    // Lets the tab change be painted before the modal dialog opens over it.
    QApplication::processEvents();
    QThread::msleep(1);
    Msg::Exec(F_kaisya_sub_seikyu);
    // Reached after the card view has been closed: the dialog is repainted and the keyboard goes
    // back to the grid.
    update();
    RxDBGrid_S_PATTERN->setFocus();
}

void TF_kaisya_sub::A_KYUYO_FORMExecute()
{
    PageControl1->setCurrentWidget(TS_KYUYO);
    // The basic and print pages have no grid, so the first grid page is shown instead. On the
    // other four pages the user stays where he is.
    if (PC_KYUYO->currentWidget() == TS_K_KIHON || PC_KYUYO->currentWidget() == TS_K_PRINT)
        PC_KYUYO->setCurrentWidget(TS_K_KIHONKYU);
    QApplication::processEvents();
    QThread::msleep(1);
    Msg::Exec(F_kaisya_sub_kyuyo);
    update();
    // Any of the four grid pages may be in front, so the grid is looked up in the current page.
    // findChild also searches nested children and gives null when there is none.
    if (auto *g = PC_KYUYO->currentWidget()->findChild<TPatternGrid *>()) g->setFocus();
}

#include "moc_TF_kaisya_sub.cpp"
