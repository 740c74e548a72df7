/*
 * Edits the program settings on three pages: display, backup and server. Each time the dialog is
 * opened, FormShow loads the current MainSettings into the controls; Button1Click checks the
 * input, fills a changed copy, writes it to the registry and applies it through SettingsLink.
 * Until OK, field and colour changes live only in the controls and m_customColors, so キャンセル drops
 * them. The two buttons that reset grids and form positions are different: they act at once after
 * a question. colourPanels() ties each colour panel to its setting and is shared by loading,
 * saving and resetting.
 */
#include "TF_kankyo.h"

#include "platform/Registry.h"
#include "ui/ColourChoice.h"
#include "platform/WinColor.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/SettingsLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A QPointer turns null by itself when the dialog is destroyed.
QPointer<TF_kankyo> F_kankyo;

namespace {

// Flags are kept in the settings as these exact texts. FormShow compares with "True", so any other
// text, "true" included, shows as off.
const QString kKankyoTrue = u"True"_s;
const QString kKankyoFalse = u"False"_s;

QString kankyoFlag(bool on) { return on ? kKankyoTrue : kKankyoFalse; }

// A colour panel that opens the colour dialog when clicked.
class KankyoColourPanel : public QFrame {
public:
    explicit KankyoColourPanel(const QString &name)
    {
        setObjectName(name);
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
        setFixedSize(48, 20);
        // Without this Qt would not paint the Window colour of the palette, and SetPanelColor
        // would have no visible effect.
        setAutoFillBackground(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The release must fall inside the panel, so a press can still be taken back by dragging off
    // it. The test of onClick matters because calling an empty std::function throws.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick();
    }

public:
    // A plain callback, since a class without Q_OBJECT cannot declare a signal. The constructor of
    // the dialog sets it.
    std::function<void()> onClick;
};

// The order of the items is fixed by the callers: FormShow selects by index and Button1Click reads
// some lists by index, so moving an item changes its meaning there.
QComboBox *kankyoList(const char *name, const QStringList &items, const QString &hint = {})
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setToolTip(hint);
    return c;
}

// The validator keeps out signs and letters but accepts an empty field and any number of digits,
// which is why Button1Click tests these fields again. It is a child of the field and is destroyed
// with it.
QLineEdit *kankyoDigits(const char *name, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(width);
    return e;
}

QCheckBox *kankyoCheck(const char *name, const QString &caption, const QString &hint)
{
    auto *c = new QCheckBox(caption);
    c->setObjectName(QString::fromLatin1(name));
    c->setToolTip(hint);
    return c;
}

// False for an empty text and for a number beyond int, such as "2147483648"; "007" is accepted.
bool kankyoIsInteger(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

}

TF_kankyo::TF_kankyo(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_kankyo"_s);
    setWindowTitle(u"環境設定"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(u"PageControl1"_s);

    // Page "表示".
    TS_DISPLAY = new QWidget;
    auto *colours = new QGroupBox(u" 色 "_s);
    auto *colourGrid = new QGridLayout(colours);
    // Holds the addresses of the member pointers, so that the loop below can create each panel and
    // store it in its member.
    const std::pair<QFrame **, const char *> panels[] = {
        {&P_C_TITLE_FROM, "タイトル（上端）"}, {&P_C_TITLE, "タイトル（下端）"}, {&P_C_TITLE_FONT, "タイトル（文字）"},
        {&P_C_119, "グリッド"},                {&P_C_LOCK, "ロック"},             {&P_C_MARK, "強調"},
        {&P_C_201, "入力欄"},                  {&P_C_READONLY, "編集不可欄"},     {&P_C_JISSEKI_SUMI, "実績入力済"},
    };
    // Matched to the table above by index; both must keep the same order, or a panel gets the
    // object name of another.
    const char *panelNames[] = {"P_C_TITLE_FROM", "P_C_TITLE", "P_C_TITLE_FONT", "P_C_119", "P_C_LOCK",
                                "P_C_MARK", "P_C_201", "P_C_READONLY", "P_C_JISSEKI_SUMI"};
    int i = 0;
    for (const auto &[member, caption] : panels) {
        auto *panel = new KankyoColourPanel(QString::fromLatin1(panelNames[i]));
        panel->onClick = [this, panel] { PanelClick(panel); };
        *member = panel;
        // Five rows to a block, a block being a caption column and a panel column. P_C_201 has
        // index 6: row 6 % 5 = 1, caption in column (6 / 5) * 2 = 2, panel in column 3.
        colourGrid->addWidget(new QLabel(QString::fromUtf8(caption)), i % 5, (i / 5) * 2);
        colourGrid->addWidget(panel, i % 5, (i / 5) * 2 + 1);
        ++i;
    }
    Button3 = new QPushButton(u"色の初期化(&I)"_s);
    Button3->setObjectName(u"Button3"_s);
    Button3->setToolTip(u"設定した色を初期化します。"_s);
    // Takes the cells left free after nine panels. A tenth panel (index 9) would land in row 4,
    // column 2, on top of this button.
    colourGrid->addWidget(Button3, 4, 2, 1, 2);

    auto *display = new QGroupBox(u" 表示 "_s);
    auto *displayLay = new QVBoxLayout(display);
    CB_HINT = kankyoCheck("CB_HINT", u"ヒントを表示する(&H)"_s, u"各画面でのヒントの表示を切り替えます。"_s);
    CB_GRID = kankyoCheck("CB_GRID", u"グリッドの状態を保存する(&G)"_s, u"グリッドの各列の位置や幅を保存します。"_s);
    CB_MENU = kankyoCheck("CB_MENU", u"メニュータブを表示する(&M)"_s,
                          u"メイン画面の上部のメニュータブの表示を切り替えます。"_s);
    CB_RVDATA = kankyoCheck("CB_RVDATA", u"起動時にデータ選択ダイアログを表示する(&U)"_s,
                            u"サンプルデータと入力用データを切り替える画面を表示するか選択します。"_s);
    CB_REFRESH = kankyoCheck("CB_REFRESH", u"画面表示時にデータを自動的に更新する(&R)"_s,
                             u"集計画面等で画面を切り替えた時、自動的に再集計するか選択します。"_s);
    CB_SECONDTRUNC = kankyoCheck("CB_SECONDTRUNC", u"時刻入力時に秒を切り捨てる(&T)"_s, u"時刻入力時に秒を切り捨てます"_s);
    for (QCheckBox *c : {CB_HINT, CB_GRID, CB_MENU, CB_RVDATA, CB_REFRESH, CB_SECONDTRUNC}) displayLay->addWidget(c);
    // The text of the chosen item is itself what gets saved, and FormShow compares with it.
    // Rewording an item breaks the match with settings already stored.
    CB_ORDER = kankyoList("CB_ORDER", {u"登録順"_s, u"コードNo順"_s}, u"リストの表示順を選択します。"_s);
    auto *order = new QHBoxLayout;
    auto *orderLabel = new QLabel(u"一覧の並び順(&O)"_s);
    orderLabel->setBuddy(CB_ORDER);
    order->addWidget(orderLabel);
    order->addWidget(CB_ORDER);
    order->addStretch();
    displayLay->addLayout(order);
    Button4 = new QPushButton(u"グリッドの初期化(&V)"_s);
    Button4->setObjectName(u"Button4"_s);
    Button4->setToolTip(u"グリッドの表示を初期化します。"_s);
    Button5 = new QPushButton(u"フォームの初期化(&F)"_s);
    Button5->setObjectName(u"Button5"_s);
    Button5->setToolTip(u"フォームの位置を初期化します。"_s);
    auto *resets = new QHBoxLayout;
    resets->addWidget(Button4);
    resets->addWidget(Button5);
    displayLay->addLayout(resets);
    auto *displayPage = new QVBoxLayout(TS_DISPLAY);
    displayPage->addWidget(colours);
    displayPage->addWidget(display);
    PageControl1->addTab(TS_DISPLAY, u"表示(&V)"_s);

    // Page "バックアップ".
    TS_BACKUP = new QWidget;
    auto *backup = new QGroupBox(u" バックアップ "_s);
    auto *backupGrid = new QGridLayout(backup);
    CB_BACKUP = kankyoCheck("CB_BACKUP", u"システム終了時に自動バックアップを行う(&A)"_s, QString());
    backupGrid->addWidget(CB_BACKUP, 0, 0, 1, 3);
    E_BACKUP_PASS = new QLineEdit;
    E_BACKUP_PASS->setObjectName(u"E_BACKUP_PASS"_s);
    E_BACKUP_PASS->setToolTip(u"バックアップファイルの保存先フォルダを選択します。"_s);
    E_BACKUP_PASS->setMinimumWidth(280);
    B_BACKUP_PASS = new QToolButton;
    B_BACKUP_PASS->setObjectName(u"B_BACKUP_PASS"_s);
    B_BACKUP_PASS->setText(u"…"_s);
    auto *folderLabel = new QLabel(u"保存先(&F)"_s);
    folderLabel->setBuddy(E_BACKUP_PASS);
    auto *folder = new QHBoxLayout;
    folder->addWidget(E_BACKUP_PASS);
    folder->addWidget(B_BACKUP_PASS);
    backupGrid->addWidget(folderLabel, 1, 0);
    backupGrid->addLayout(folder, 1, 1, 1, 2);
    VNE_MAX_SU = kankyoDigits("VNE_MAX_SU", 60);
    VNE_MAX_SU->setToolTip(u"自動バックアップで作成するバックアップ数を入力します。"_s);
    auto *countLabel = new QLabel(u"作成数(&C)"_s);
    countLabel->setBuddy(VNE_MAX_SU);
    auto *count = new QHBoxLayout;
    count->addWidget(VNE_MAX_SU);
    count->addWidget(new QLabel(u"個"_s));
    count->addStretch();
    backupGrid->addWidget(countLabel, 2, 0);
    backupGrid->addLayout(count, 2, 1, 1, 2);
    // Saved by its text as well; FormShow falls back to the third item for a text it does not
    // know.
    CB_AUTOBACKUPDISPLAY = kankyoList("CB_AUTOBACKUPDISPLAY", {u"表示"_s, u"最小化"_s, u"非表示"_s},
                                      u"バックアップ画面の表示・非表示を選択します。"_s);
    auto *shownLabel = new QLabel(u"画面(&D)"_s);
    shownLabel->setBuddy(CB_AUTOBACKUPDISPLAY);
    backupGrid->addWidget(shownLabel, 3, 0);
    backupGrid->addWidget(CB_AUTOBACKUPDISPLAY, 3, 1, Qt::AlignLeft);
    auto *backupPage = new QVBoxLayout(TS_BACKUP);
    backupPage->addWidget(backup);
    backupPage->addStretch();
    PageControl1->addTab(TS_BACKUP, u"バックアップ(&B)"_s);

    // Page "サーバ".
    TS_SERVER = new QWidget;
    auto *server = new QGroupBox(u" サーバ "_s);
    auto *serverGrid = new QGridLayout(server);
    VNE_IP1 = kankyoDigits("VNE_IP1", 40);
    VNE_IP2 = kankyoDigits("VNE_IP2", 40);
    VNE_IP3 = kankyoDigits("VNE_IP3", 40);
    VNE_IP4 = kankyoDigits("VNE_IP4", 40);
    auto *ip = new QHBoxLayout;
    for (QLineEdit *e : {VNE_IP1, VNE_IP2, VNE_IP3, VNE_IP4}) {
        if (e != VNE_IP1) ip->addWidget(new QLabel(u"．"_s));
        ip->addWidget(e);
    }
    ip->addStretch();
    auto *ipLabel = new QLabel(u"IPアドレス(&A)"_s);
    ipLabel->setBuddy(VNE_IP1);
    CB_SV_NAME = kankyoList("CB_SV_NAME", {u"localhost"_s});
    // In an editable list setCurrentText accepts any name; in a fixed list FormShow could show
    // only names that are among the items.
    CB_SV_NAME->setEditable(true);
    auto *nameLabel = new QLabel(u"コンピュータ名(&N)"_s);
    nameLabel->setBuddy(CB_SV_NAME);
    // Unlike the lists saved by caption, the choice here is stored as "NAME" or "IP", so the
    // captions may change freely.
    CB_CONNECT = kankyoList("CB_CONNECT", {u"コンピュータ名"_s, u"IPアドレス"_s});
    auto *connectLabel = new QLabel(u"指定(&M)"_s);
    connectLabel->setBuddy(CB_CONNECT);
    CB_SERVER = kankyoList("CB_SERVER", {u"ローカル接続"_s, u"ネットワーク接続"_s});
    L_SETSUZOKU = new QLabel(u"接続(&L)"_s);
    L_SETSUZOKU->setObjectName(u"L_SETSUZOKU"_s);
    L_SETSUZOKU->setBuddy(CB_SERVER);
    CB_PROTOCOL = kankyoList("CB_PROTOCOL", {u"TCP"_s, u"NamedPipe"_s});
    L_PROTOCOL = new QLabel(u"プロトコル(&P)"_s);
    L_PROTOCOL->setObjectName(u"L_PROTOCOL"_s);
    L_PROTOCOL->setBuddy(CB_PROTOCOL);
    CB_OS = kankyoList("CB_OS", {u"32bit"_s, u"64bit"_s});
    auto *osLabel = new QLabel(u"OS(&O)"_s);
    osLabel->setBuddy(CB_OS);
    serverGrid->addWidget(connectLabel, 0, 0);
    serverGrid->addWidget(CB_CONNECT, 0, 1, Qt::AlignLeft);
    serverGrid->addWidget(nameLabel, 1, 0);
    serverGrid->addWidget(CB_SV_NAME, 1, 1, Qt::AlignLeft);
    serverGrid->addWidget(ipLabel, 2, 0);
    serverGrid->addLayout(ip, 2, 1);
    serverGrid->addWidget(osLabel, 3, 0);
    serverGrid->addWidget(CB_OS, 3, 1, Qt::AlignLeft);
    serverGrid->addWidget(L_SETSUZOKU, 4, 0);
    serverGrid->addWidget(CB_SERVER, 4, 1, Qt::AlignLeft);
    serverGrid->addWidget(L_PROTOCOL, 5, 0);
    serverGrid->addWidget(CB_PROTOCOL, 5, 1, Qt::AlignLeft);
    // Hidden until F1 is pressed on this page (keyPressEvent). They are loaded and saved all the
    // same, so OK keeps their stored choice while they are out of sight.
    for (QWidget *w : std::initializer_list<QWidget *>{L_SETSUZOKU, CB_SERVER, L_PROTOCOL, CB_PROTOCOL}) w->hide();
    auto *serverPage = new QVBoxLayout(TS_SERVER);
    serverPage->addWidget(server);
    serverPage->addStretch();
    PageControl1->addTab(TS_SERVER, u"サーバ(&S)"_s);

    Button1 = new QPushButton(u"OK"_s);
    Button1->setObjectName(u"Button1"_s);
    Button2 = new QPushButton(u"キャンセル"_s);
    Button2->setObjectName(u"Button2"_s);
    // Keeps Qt from choosing OK or キャンセル by itself as the button that Enter presses.
    for (QPushButton *b : {Button1, Button2}) b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1);
    lay->addLayout(buttons);
    // Ties the window to the size its contents need; it also grows by itself when F1 brings up the
    // hidden rows.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TF_kankyo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TF_kankyo::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TF_kankyo::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TF_kankyo::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TF_kankyo::Button5Click);
    connect(B_BACKUP_PASS, &QToolButton::clicked, this, &TF_kankyo::E_BACKUP_PASSButtonClick);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

TF_kankyo::~TF_kankyo()
{
    // Clears the global pointer before the members and base classes are torn down. The comparison
    // keeps the deletion of one dialog from clearing the pointer to another.
    if (F_kankyo == this) F_kankyo = nullptr;
}

// Each row gives the panel, the setting it edits and the colour Button3Click puts back; nullopt
// means that the reset leaves the panel alone. Colours are integers in the order blue, green, red:
// 0x88FCFF is blue 88, green FC, red FF, a light yellow. A new colour needs a row here, a panel in
// the constructor and a registry name in Button1Click.
QList<TF_kankyo::ColourPanel> TF_kankyo::colourPanels()
{
    return {
        {&P_C_TITLE_FROM, &MainSettings::TitleFromColor, 0x808080},
        {&P_C_TITLE, &MainSettings::TitleColor, 0x4D4D4D},
        {&P_C_TITLE_FONT, &MainSettings::TitleFontColor, 0xFFFFFF},
        {&P_C_119, &MainSettings::GridColor, 0xE8E8E8},
        {&P_C_LOCK, &MainSettings::LockColor, 0xD7F7DD},
        {&P_C_MARK, &MainSettings::MarkColor, 0xBEB7FD},
        {&P_C_201, &MainSettings::EnterColor, 0x88FCFF},
        {&P_C_READONLY, &MainSettings::ReadOnlyColor, 0xE8E8E8},
        {&P_C_JISSEKI_SUMI, &MainSettings::JissekiSumiColor, std::nullopt},
    };
}

// The palette is the only place where a panel keeps its colour, so this reads back what
// SetPanelColor stored.
int TF_kankyo::PanelColor(const QFrame *panel) const
{
    return WinColor::fromQColor(panel->palette().color(QPalette::Window));
}

void TF_kankyo::SetPanelColor(QFrame *panel, int bgr)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, WinColor::toQColor(bgr));
    panel->setPalette(p);
}

// A spontaneous show event comes from the window system, for example when a minimised window is
// restored. Loading the settings again then would wipe out changes not yet saved.
void TF_kankyo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

// Loads the settings into the controls. In the two-item lists whatever is not the text of the
// first item selects the second, so an unknown or empty setting still gives a valid choice.
void TF_kankyo::FormShow()
{
    const MainSettings &s = MainLink::settings();
    Hints::setShowHint(this, s.ShowHints());
    // Reset at each opening, so closing with the title bar or Escape reports no change even after
    // an earlier OK.
    OkFlg = false;
    CB_HINT->setChecked(s.ShowHintFlg == kKankyoTrue);
    CB_GRID->setChecked(s.GridSave == kKankyoTrue);
    CB_MENU->setChecked(s.MenuTab == kKankyoTrue);
    CB_RVDATA->setChecked(s.DataSelectFlg == kKankyoTrue);
    CB_REFRESH->setChecked(s.AutoRefresh == kKankyoTrue);
    CB_SECONDTRUNC->setChecked(s.SecondTruncFlg == kKankyoTrue);
    CB_BACKUP->setChecked(s.AutoBackUp == kKankyoTrue);
    CB_ORDER->setCurrentIndex(s.SortOrder == u"登録順"_s ? 0 : 1);
    // "True" stands for the local connection, the first item; Button1Click writes it back by the
    // same rule.
    CB_SERVER->setCurrentIndex(s.Server == kKankyoTrue ? 0 : 1);
    CB_PROTOCOL->setCurrentIndex(s.SV_PROTOCOL == u"TCP"_s ? 0 : 1);
    CB_CONNECT->setCurrentIndex(s.SV_CONNECT == u"NAME"_s ? 0 : 1);
    CB_OS->setCurrentIndex(s.OS_BIT == u"32bit"_s ? 0 : 1);
    CB_AUTOBACKUPDISPLAY->setCurrentIndex(s.AutoBackUpDisplay == u"表示"_s ? 0
                                          : s.AutoBackUpDisplay == u"最小化"_s ? 1 : 2);
    E_BACKUP_PASS->setText(s.BACKUPPath);
    VNE_MAX_SU->setText(QString::number(s.BackUpCountMax));
    VNE_IP1->setText(s.SV_IP1);
    VNE_IP2->setText(s.SV_IP2);
    VNE_IP3->setText(s.SV_IP3);
    VNE_IP4->setText(s.SV_IP4);
    CB_SV_NAME->setCurrentText(s.SV_NAME);
    for (const ColourPanel &c : colourPanels()) SetPanelColor(*c.panel, s.*c.setting);
    // A working copy: the colour dialog may change it, and it goes back into the settings only
    // with OK.
    m_customColors = s.CustomColors;
    SettingsLink::apply(s);
}

// The page is brought to the front first, because a field on a hidden page could not show the
// focus. A null field leaves the focus where it is. The result is always false, and Button1Click
// discards it.
bool TF_kankyo::Refuse(QWidget *page, QWidget *field, const QString &text)
{
    PageControl1->setCurrentWidget(page);
    if (field) field->setFocus();
    Msg::Warning(text, this);
    repaint();
    return false;
}

// All checks come before the first write, so refused input leaves both the registry and the
// running settings as they were. The backup folder and count are checked even when the automatic
// backup is switched off.
void TF_kankyo::Button1Click()
{
    const QString folder = E_BACKUP_PASS->text();
    if (folder.isEmpty())
        return void(Refuse(TS_BACKUP, E_BACKUP_PASS, u"自動バックアップファイルの保存先フォルダを入力してください。"_s));
    // Only an existing folder is accepted; it is not created here.
    if (!QFileInfo(folder).isDir())
        return void(Refuse(TS_BACKUP, E_BACKUP_PASS, u"自動バックアップファイルの保存先フォルダが存在しません。"_s));
    // Refuses an empty field, a number too large for int, and 0 in any spelling, "00" included.
    if (!kankyoIsInteger(VNE_MAX_SU->text()) || VNE_MAX_SU->text().toInt() == 0)
        return void(Refuse(TS_BACKUP, VNE_MAX_SU, u"自動バックアップファイルの作成数を入力してください。"_s));
    // Only the chosen way of addressing the server is checked; the fields of the other are saved
    // as they stand, even empty.
    const bool byName = CB_CONNECT->currentIndex() == 0;
    if (byName && CB_SV_NAME->currentText().isEmpty())
        return void(Refuse(TS_SERVER, CB_SV_NAME, u"コンピュータ名を入力してください。"_s));
    if (!byName) {
        for (QLineEdit *e : {VNE_IP1, VNE_IP2, VNE_IP3, VNE_IP4})
            if (!kankyoIsInteger(e->text())) return void(Refuse(TS_SERVER, nullptr, u"IPアドレスが不正です。"_s));
    }

    // Starting from a copy keeps the settings that have no control in this dialog.
    MainSettings s = MainLink::settings();
    s.ShowHintFlg = kankyoFlag(CB_HINT->isChecked());
    s.GridSave = kankyoFlag(CB_GRID->isChecked());
    s.MenuTab = kankyoFlag(CB_MENU->isChecked());
    s.DataSelectFlg = kankyoFlag(CB_RVDATA->isChecked());
    s.AutoRefresh = kankyoFlag(CB_REFRESH->isChecked());
    s.SecondTruncFlg = kankyoFlag(CB_SECONDTRUNC->isChecked());
    s.SortOrder = CB_ORDER->currentText();
    s.AutoBackUp = kankyoFlag(CB_BACKUP->isChecked());
    s.BACKUPPath = folder;
    s.BackUpCountMax = VNE_MAX_SU->text().toInt();
    s.AutoBackUpDisplay = CB_AUTOBACKUPDISPLAY->currentText();
    s.SV_IP1 = VNE_IP1->text();
    s.SV_IP2 = VNE_IP2->text();
    s.SV_IP3 = VNE_IP3->text();
    s.SV_IP4 = VNE_IP4->text();
    s.SV_NAME = CB_SV_NAME->currentText();
    s.SV_CONNECT = byName ? u"NAME"_s : u"IP"_s;
    s.Server = kankyoFlag(CB_SERVER->currentIndex() == 0);
    s.SV_PROTOCOL = CB_PROTOCOL->currentText();
    s.OS_BIT = CB_OS->currentText();
    // The same table as in FormShow, used in the other direction: the colour of the panel goes
    // into its setting.
    for (const ColourPanel &c : colourPanels()) s.*c.setting = PanelColor(*c.panel);
    s.CustomColors = m_customColors;

    Registry path(MainLink::settingsKey(u"Path"_s));
    path.WriteString(u"SV_PROTOCOL"_s, s.SV_PROTOCOL);
    path.WriteString(u"SV_CONNECT"_s, s.SV_CONNECT);
    path.WriteString(u"OS_BIT"_s, s.OS_BIT);
    // The stored program paths follow the chosen OS: each is read, its program folder converted
    // and the result written back under the same name. This relies on OS_BIT being already taken
    // from the list into s.
    for (const QString &name : {u"DBPath"_s, u"SAMPLEPath"_s, u"ZIPPath"_s})
        path.WriteString(name, PathForOsBit(path.ReadString(name), s.OS_BIT));
    path.WriteString(u"SV_NAME"_s, s.SV_NAME);
    path.WriteString(u"SV_IP1"_s, s.SV_IP1);
    path.WriteString(u"SV_IP2"_s, s.SV_IP2);
    path.WriteString(u"SV_IP3"_s, s.SV_IP3);
    path.WriteString(u"SV_IP4"_s, s.SV_IP4);
    path.WriteString(u"BACKUPPath"_s, s.BACKUPPath);

    Registry kankyo(MainLink::settingsKey(u"Kankyo"_s));
    kankyo.WriteString(u"Server"_s, s.Server);
    kankyo.WriteString(u"AutoRefresh"_s, s.AutoRefresh);
    kankyo.WriteString(u"AutoBackUp"_s, s.AutoBackUp);
    kankyo.WriteInteger(u"BackUpCountMax"_s, s.BackUpCountMax);
    kankyo.WriteString(u"AutoBackUpDisplay"_s, s.AutoBackUpDisplay);
    kankyo.WriteString(u"ShowHint"_s, s.ShowHintFlg);
    // Joins registry names to the colour members. It must cover the same settings as
    // colourPanels(); a colour left out here would be applied now but not stored.
    const std::pair<const char *, int MainSettings::*> colourValues[] = {
        {"TitleColor", &MainSettings::TitleColor},       {"TitleFromColor", &MainSettings::TitleFromColor},
        {"TitleFontColor", &MainSettings::TitleFontColor}, {"ReadOnlyColor", &MainSettings::ReadOnlyColor},
        {"GridColor", &MainSettings::GridColor},         {"EnterColor", &MainSettings::EnterColor},
        {"LockColor", &MainSettings::LockColor},         {"MarkColor", &MainSettings::MarkColor},
        {"JissekiSumiColor", &MainSettings::JissekiSumiColor},
    };
    for (const auto &[name, member] : colourValues) kankyo.WriteInteger(QString::fromLatin1(name), s.*member);
    kankyo.WriteString(u"DataSelectFlg"_s, s.DataSelectFlg);
    kankyo.WriteString(u"MenuTab"_s, s.MenuTab);
    kankyo.WriteString(u"GridSave"_s, s.GridSave);
    kankyo.WriteString(u"SortOrder"_s, s.SortOrder);
    kankyo.WriteString(u"SecondTruncFlg"_s, s.SecondTruncFlg);

    Registry pcolor(MainLink::settingsKey(u"PColor"_s));
    for (const QString &entry : s.CustomColors) {
        // Each entry has the form name=value and is split at the first "=": "ColorA=FFFFFF" writes
        // FFFFFF under ColorA. Entries without "=" or with nothing before it are skipped.
        const qsizetype eq = entry.indexOf(u'=');
        if (eq > 0) pcolor.WriteString(entry.left(eq), entry.mid(eq + 1));
    }

    SettingsLink::apply(s);
    // Set before accept(), so the flag is right by the time the dialog has closed.
    OkFlg = true;
    accept();
}

// Touches no setting; the edited controls and custom colours are loaded afresh by FormShow at the
// next opening.
void TF_kankyo::Button2Click()
{
    OkFlg = false;
    reject();
}

// Changes only the panels on screen; OK is still needed to save the colours. P_C_JISSEKI_SUMI has
// no initial colour and keeps what it shows.
void TF_kankyo::Button3Click()
{
    for (const ColourPanel &c : colourPanels())
        if (c.initial) SetPanelColor(*c.panel, *c.initial);
}

// An empty path is turned away first because QDir would take it as the current directory. Hidden
// and system files are asked for explicitly, as a listing leaves them out otherwise. Subfolders
// are not searched.
QStringList TF_kankyo::GridLayoutFiles(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
    QStringList files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({u"*.grd"_s}, QDir::Files | QDir::Hidden | QDir::System))
        files << dir.filePath(name);
    return files;
}

// The files are deleted as soon as the question is answered; キャンセル does not bring them back.
void TF_kankyo::Button4Click()
{
    if (!Msg::Question(u"グリッドの設定を初期化してよろしいですか？"_s, this)) return;
    // Paints the area the question covered now, since no events are handled while the files are
    // being deleted.
    repaint();
    Hourglass wait;
    // Only the layout files: the folder may hold other files of the user.
    for (const QString &file : GridLayoutFiles(MainLink::settings().GRIDPass)) QFile::remove(file);
}

// The names are also the settings keys under which Button5Click looks for window positions. A form
// not listed here keeps its position when the positions are reset. The list is built once, at the
// first call, and shared afterwards.
const QStringList &TF_kankyo::FormNames()
{
    static const QStringList names = {
        u"F_basyo_list"_s, u"F_betto_list"_s, u"F_bihin_list"_s, u"F_c_syozoku_list"_s, u"F_calendar"_s,
        u"F_cust_list"_s, u"F_d_kansei_syain_serch"_s, u"F_g_syozoku_list"_s, u"F_genba_list"_s,
        u"F_jisseki_genba_teate"_s, u"F_jisseki_syain_teate"_s, u"F_k_bikou_list"_s, u"F_k_kihon_kyu"_s,
        u"F_k_pattern_list"_s, u"F_kansei_genba_list"_s, u"F_kansei_kyoiku_j_list"_s, u"F_kansei_old_list"_s,
        u"F_kansei_shido_j_list"_s, u"F_kansei_shido_k_list"_s, u"F_kansei_syain_list"_s, u"F_kanseikan_list"_s,
        u"F_km_bikou_list"_s, u"F_kojo_list"_s, u"F_kosyu_list"_s, u"F_kyoiku_k_list"_s, u"F_kyoiku_syain_list"_s,
        u"F_kyuyo_sub_edit"_s, u"F_m_haichi_list"_s, u"F_preview_vb"_s, u"F_r_kubun_list"_s,
        u"F_s_pattern_list"_s, u"F_shido_k_list"_s, u"F_shido_list"_s, u"F_syain_list"_s, u"F_syaryo_list"_s,
        u"F_syozoku_list"_s, u"F_syubetsu_list"_s, u"F_tai_list"_s, u"F_tanto_list"_s, u"F_teate_list"_s,
    };
    return names;
}

// Removes just the two position values; whatever else is stored under the key of a form stays.
// Like the grid reset it takes effect without OK.
void TF_kankyo::Button5Click()
{
    if (!Msg::Question(u"フォームの位置を初期化してよろしいですか？"_s, this)) return;
    repaint();
    for (const QString &name : FormNames()) {
        Registry key(MainLink::settingsKey(name));
        key.DeleteValue(u"Top"_s);
        key.DeleteValue(u"Left"_s);
    }
}

// The chosen folder goes only into the field; Button1Click checks and saves it.
void TF_kankyo::E_BACKUP_PASSButtonClick()
{
    QFileDialog chooser(this, u"フォルダの選択"_s);
    chooser.setObjectName(u"FolderDialog"_s);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly, true);
    // Opens at the folder now in the field if it exists; otherwise the dialog picks its own
    // starting place.
    if (QFileInfo(E_BACKUP_PASS->text()).isDir()) chooser.setDirectory(E_BACKUP_PASS->text());
    if (Msg::Exec(&chooser) != QDialog::Accepted) return;
    // value(0) gives an empty string when the list is empty, where indexing would fail; the next
    // test then leaves the field unchanged.
    const QString folder = chooser.selectedFiles().value(0);
    if (!folder.isEmpty()) E_BACKUP_PASS->setText(QDir::toNativeSeparators(folder));
}

// Without a choice the panel keeps its colour. The list of custom colours is handed over by
// pointer, so the dialog can change it in place.
void TF_kankyo::PanelClick(QFrame *panel)
{
    // The custom colours of the settings (\PColor ColorA .. ColorP, BGR hex).
    if (const auto bgr = ColourChoice::Choose(this, std::nullopt, &m_customColors)) SetPanelColor(panel, *bgr);
}

// For "64bit", "C:\Program Files\App" becomes "C:\Program Files (x86)\App"; "32bit" does the
// reverse, and any other value returns the path unchanged. The backslashes on both sides are part
// of the match, so a path already converted no longer fits and a second OK does not add "(x86)"
// again. The comparison is case-sensitive.
QString TF_kankyo::PathForOsBit(const QString &path, const QString &osBit)
{
    QString p = path;
    if (osBit == u"64bit"_s)
        p.replace(u"\\Program Files\\"_s, u"\\Program Files (x86)\\"_s, Qt::CaseSensitive);
    else if (osBit == u"32bit"_s)
        p.replace(u"\\Program Files (x86)\\"_s, u"\\Program Files\\"_s, Qt::CaseSensitive);
    return p;
}

// F1 is consumed on every page but has an effect only on the server page, where it reveals the
// connection and protocol rows. Nothing hides them again while this dialog object exists.
void TF_kankyo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        if (PageControl1->currentWidget() == TS_SERVER)
            for (QWidget *w : std::initializer_list<QWidget *>{L_SETSUZOKU, CB_SERVER, L_PROTOCOL, CB_PROTOCOL})
                w->show();
        return;
    }
    // QDialog answers Escape with reject() and does not pass through Button2Click; OkFlg is still
    // false from FormShow.
    if (e->key() == Qt::Key_Escape) return QDialog::keyPressEvent(e);
    QDialog::keyPressEvent(e);
}

#include "moc_TF_kankyo.cpp"
