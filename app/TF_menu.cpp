/*
 * Builds the graphical main menu, a scrollable page of boxes whose buttons trigger the main
 * window's actions. The constructor walks a static table and binds each button to an action found
 * by name through F_main, so the main window and its actions have to exist first. From then on Qt
 * carries text, enabled state and clicks between action and button, which is how a change of
 * rights reaches the menu. The sample marker is set when the menu is shown, the user name when it
 * is activated.
 */
#include "TF_menu.h"
#include "TF_main.h"

#include "ui/FieldBehaviour.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Turns null by itself when the menu is deleted, which is how TF_main::A_MENU knows that it has to
// build a new one.
QPointer<TF_menu> F_menu;

namespace {

// The background: a vertical gradient from the button highlight to the 3D
// light colour of the palette.
class GradientPanel : public QWidget {
public:
    using QWidget::QWidget;
protected:
    void paintEvent(QPaintEvent *) override
    {
        // The gradient is rebuilt from the current height at each paint, so it spans the whole
        // panel at any size. darker(108) divides the brightness by 1.08.
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, palette().color(QPalette::Light));
        g.setColorAt(1, palette().color(QPalette::Midlight).darker(108));
        p.fillRect(rect(), g);
    }
};

// actions is one list of names separated by spaces. Where it is split over two literals, the first
// must end with a space, or the names at the seam would merge into one. The first box has 11
// actions in 4 button columns, so its rows hold 4, 4 and 3.
struct Group {
    const char *caption;
    int row, column, rowSpan, columnSpan, buttonColumns;
    const char *actions;
};

// Position of each area's box in the menu grid, and its buttons in order.
const Group kGroups[] = {
    {" 管制 ", 0, 0, 1, 2, 4, "A_KINMU_YOTEI A_M_KANSEI A_KINMUWARI A_KINMUWARI2 A_KANSEIHYO A_HAISYA "
                            "A_D_KANSEI A_HAISYA_ICHIRAN A_SHIFT A_KADO_KAKUNIN A_NINZUHYO"},
    {" 指導 ", 0, 2, 1, 1, 1, "A_M_SHIDO A_SHIDO_K A_SHIDO_J"},
    {" 教育 ", 0, 3, 1, 1, 2, "A_M_KOSYU A_KYOIKU_K A_KYOIKU_J A_M_KYOIKU_J A_KYOIKU_J_SYUKEI"},
    {" 実績 ", 1, 0, 1, 1, 2, "A_JISSEKI_GENBA A_JISSEKI_SYAIN A_KINMU_JISSEKI A_TEATE_KAKUNIN A_ZANGYO_KAKUNIN"},
    {" 請求 ", 1, 1, 1, 1, 2, "A_SEIKYU A_NYUKIN A_NYUKIN_YOTEI A_URIAGETYO A_MISYU A_SEIKYU_SEARCH"},
    {" 給与 ", 1, 2, 1, 1, 1, "A_KARIBARAI_ZANDAKA A_KARIBARAI A_KYUYO A_KYUYO_SEARCH"},
    {" 集計 ", 1, 3, 1, 1, 1, "A_GENBA_SYUKEI A_TANTO_SYUKEI A_GENBA_DAITYO"},
    {" 契約先 ", 2, 0, 1, 1, 2, "A_M_CUSTMOR A_M_GENBA A_M_TAI A_M_C_SYOZOKU A_M_G_SYOZOKU A_M_BETTO "
                              "A_KUJYO A_TAIO_RIREKI A_M_BASYO"},
    {" 隊員 ", 2, 1, 1, 1, 2, "A_M_SYAIN A_M_SYUBETSU A_M_TEATE A_M_KOJO A_SHIKAKUSYA A_SYAIN_TEATE "
                            "A_M_BIHIN A_M_SYOZOKU A_SYAIN_KOJO"},
    {" 自社情報 ", 2, 2, 1, 1, 1, "A_M_KAISYA A_M_SYARYO A_M_ACCOUNT"},
    {" 保守・環境 ", 2, 3, 1, 1, 2, "A_BACKUP A_LOG A_RESTORE A_DELETE A_YUBIN_UTIL A_SETSUZOKU_COUNT "
                                  "A_M_REFRESH A_KANKYO"},
};

QFont scaled(QFont f, double factor)
{
    // A font is sized in pixels or in points, and pixelSize() is -1 in the second case. Pixels are
    // rounded: 12 times 1.3 is 15.6 and becomes 16. Points keep their fraction.
    if (f.pixelSize() > 0) f.setPixelSize(int(f.pixelSize() * factor + 0.5));
    else f.setPointSizeF(f.pointSizeF() * factor);
    f.setBold(true);
    return f;
}

QStringList names(const char *list) { return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts); }

}

TF_menu::TF_menu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_menu"));
    setWindowTitle(QStringLiteral("メインメニュー"));
    resize(1022, 665);

    // Binding the default action gives the button its text, state and click. If the name is not
    // found, the button is still made and listed but does nothing, and ButtonFor passes over it.
    auto makeButton = [this](const QString &name, int width) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("B_") + name);
        if (QAction *a = F_main ? F_main->A(name) : nullptr) b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedSize(width, 28);
        b->setAutoRaise(false);
        m_buttons.append(b);
        return b;
    };

    auto *panel = new GradientPanel;
    panel->setObjectName(QStringLiteral("P_BACK"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(14, 8, 14, 8);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    QFont boxFont = font();
    boxFont.setBold(true);
    for (const Group &g : kGroups) {
        auto *box = new QGroupBox(QString::fromUtf8(g.caption));
        box->setFont(boxFont);
        auto *bl = new QGridLayout(box);
        bl->setContentsMargins(8, 6, 8, 8);
        bl->setSpacing(4);
        const QStringList list = names(g.actions);
        for (int i = 0; i < list.size(); ++i) {
            QToolButton *b = makeButton(list[i], 112);
            b->setFont(font());
            // Fills row by row: with 4 button columns, index 10 lands in row 2, column 2.
            bl->addWidget(b, i / g.buttonColumns, i % g.buttonColumns);
        }
        // rowCount() is the first row after the buttons; the stretch there takes the spare height
        // and keeps them at the top of the box.
        bl->setRowStretch(bl->rowCount(), 1);
        grid->addWidget(box, g.row, g.column, g.rowSpan, g.columnSpan);
    }

    // The user box, the switch and close buttons, the demonstration marker.
    auto *userBox = new QGroupBox(QStringLiteral(" 使用者 "));
    userBox->setFont(boxFont);
    auto *ul = new QGridLayout(userBox);
    ul->setContentsMargins(8, 6, 8, 8);
    L_USER = new QLabel;
    L_USER->setObjectName(QStringLiteral("L_USER"));
    L_USER->setMinimumWidth(160);
    // The text is filled in by FormActivate, and by TF_main::A_LOGON after a change of user.
    L_USER->setFont(scaled(font(), 1.3));
    ul->addWidget(L_USER, 0, 0, 1, 2);
    QToolButton *logon = makeButton(QStringLiteral("A_LOGON"), 112);
    QToolButton *close = makeButton(QStringLiteral("A_CLOSE"), 112);
    logon->setFont(font());
    close->setFont(font());
    ul->addWidget(logon, 1, 0);
    ul->addWidget(close, 1, 1);

    L_SAMPLE = new QLabel(QStringLiteral("【サンプルデータ】"));
    L_SAMPLE->setObjectName(QStringLiteral("L_SAMPLE"));
    L_SAMPLE->setFont(scaled(font(), 1.4));
    L_SAMPLE->setStyleSheet(QStringLiteral("color: #FF0000;"));
    B_SAMPLE = makeButton(QStringLiteral("A_SAMPLE"), 112);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(userBox);
    bottom->addSpacing(20);
    bottom->addWidget(L_SAMPLE);
    bottom->addWidget(B_SAMPLE);
    bottom->addStretch(1);
    // The table's boxes use rows 0 to 2 and columns 0 to 3, so this line goes below them across
    // the full width.
    grid->addLayout(bottom, 3, 0, 1, 4);
    // Row 4 and column 4 hold nothing and take the spare space, so the boxes stay together at the
    // top left when the window grows.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(4, 1);

    auto *scroll = new QScrollArea;
    scroll->setWidget(panel);
    // Lets the panel grow with the view, so the gradient fills it; scroll bars appear once the
    // view is smaller than the panel's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel;
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The first two panels are at least 200 wide; the third has no minimum and stretches over
        // the rest.
        l->setMinimumWidth(i == 2 ? 0 : 200);
        StatusBar1->addWidget(l, i == 2 ? 1 : 0);
    }

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(scroll, 1);
    lay->addWidget(StatusBar1);
}

// Compares the action's object name, not the button's. Returns null when no button carries the
// action, so callers have to check.
QToolButton *TF_menu::ButtonFor(const QString &actionName) const
{
    for (QToolButton *b : m_buttons)
        if (b->defaultAction() && b->defaultAction()->objectName() == actionName) return b;
    return nullptr;
}

void TF_menu::FormShow()
{
    // Without a main window the data counts as not being the sample, and both marker and button
    // are hidden.
    const bool sample = F_main && F_main->SampleFlg;
    L_SAMPLE->setVisible(sample);
    B_SAMPLE->setVisible(sample);
}

void TF_menu::FormActivate()
{
    if (F_main) Hints::setShowHint(this, F_main->ShowHints());
    // repaint() draws at once, so the menu is seen disabled while the user name is looked up and
    // is enabled again afterwards.
    setEnabled(false);
    repaint();
    L_USER->setText(F_main ? F_main->CurrentAccountName() : QString());
    setEnabled(true);
}

void TF_menu::showEvent(QShowEvent *e)
{
    // Comes before the base class call, so the marker is already right when the menu is first
    // painted.
    FormShow();
    QWidget::showEvent(e);
}

#include "moc_TF_menu.cpp"
