/*
 * Asks for the conditions of a bulk input: which parts to fill in, and whether times come from the
 * guards or are typed. The billing and pay halves are built by one lambda and differ only in their
 * texts and members. Locks and the site word are set from outside, showEvent applies the locks and
 * resets the result, and A_COMMITExecute checks typed times before it sets OkFlg and closes. The
 * caller then reads the widgets directly, so the dialog must still exist at that point.
 */
#include "TF_jisseki_syain_ikkatsu.h"

#include "core/TDM_db_m.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The validator lets the user type only digits, slashes and colons, and leaving the field rewrites
// the text in the form GetTimeStr returns. The field has no parent here; the layout it is added to
// gives it one.
QLineEdit *timeField(const char *name, const char *hint, QWidget *owner)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setToolTip(QString::fromUtf8(hint));
    e->setAlignment(Qt::AlignCenter);
    e->setMaxLength(10);
    e->setFixedWidth(70);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/:]*")), e));
    // The owner is the context object, so the connection ends with the dialog. Calling setText
    // does not emit editingFinished, so the rewrite cannot call itself again.
    QObject::connect(e, &QLineEdit::editingFinished, owner, [e] {
        const QString t = MainHelpers::GetTimeStr(e->text());
        if (t != e->text()) e->setText(t);
    });
    return e;
}

}

QString TF_jisseki_syain_ikkatsu::noTimeText() { return u"時間として認識できません。"_s; }

// Tries hours and minutes first, then the form with seconds, since QTime::fromString must match
// the whole text: "8:00:30" fails the first format and passes the second. Text that fits neither,
// or an hour above 23, gives an invalid QTime, which callers test with isValid().
QTime TF_jisseki_syain_ikkatsu::timeOf(const QString &text)
{
    const QString t = MainHelpers::GetTimeStr(text.trimmed());
    QTime time = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!time.isValid()) time = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    return time;
}

TF_jisseki_syain_ikkatsu::TF_jisseki_syain_ikkatsu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_jisseki_syain_ikkatsu"));
    setWindowTitle(u"実績一括入力条件"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The widget parameters are references to the member pointers, so each call creates one half
    // and fills in its members at once. Before the two calls these members point at nothing
    // usable.
    auto side = [this](const char *title, QCheckBox *&on, const char *onText, QRadioButton *&guards,
                       const char *guardsText, QRadioButton *&typed, const char *typedText, QLineEdit *&from,
                       const char *fromName, QLineEdit *&to, const char *toName, QLabel *&kinds) {
        auto *group = new QGroupBox(QString::fromUtf8(title));
        on = new QCheckBox(QString::fromUtf8(onText));
        on->setChecked(true);
        guards = new QRadioButton(QString::fromUtf8(guardsText));
        typed = new QRadioButton(QString::fromUtf8(typedText));
        guards->setChecked(true);
        // Each half has its own button group, so the choice of times for billing does not affect
        // the one for pay.
        auto *buttons = new QButtonGroup(group);
        buttons->addButton(guards);
        buttons->addButton(typed);
        from = timeField(fromName, "開始時刻を入力します。", this);
        to = timeField(toName, "終了時刻を入力します。", this);
        auto *times = new QGroupBox(u" 入力時刻 "_s);
        auto *tl = new QVBoxLayout(times);
        tl->addWidget(guards);
        auto *typedRow = new QHBoxLayout;
        typedRow->addWidget(typed);
        typedRow->addWidget(from);
        typedRow->addWidget(new QLabel(u"～"_s));
        typedRow->addWidget(to);
        typedRow->addStretch(1);
        tl->addLayout(typedRow);
        auto *kindBox = new QGroupBox(u" 勤務・就労区分 "_s);
        kinds = new QLabel;
        auto *kl = new QVBoxLayout(kindBox);
        kl->addWidget(kinds);
        auto *gl = new QVBoxLayout(group);
        gl->addWidget(on);
        gl->addWidget(times);
        gl->addWidget(kindBox);
        return group;
    };
    QGroupBox *billing = side(" ①請求データ ", CB_S_ON, "一括入力する(&A)", RB_S_SYAIN, "隊員の上番・下番時刻(&B)", RB_S_TIME,
                              "時刻指定(&C)", E_S_JOBAN, "E_S_JOBAN", E_S_GEBAN, "E_S_GEBAN", L_S_KUBUN);
    QGroupBox *pay = side(" ②給与データ ", CB_K_ON, "一括入力する(&D)", RB_K_SYAIN, "隊員の上番・下番時刻(&F)", RB_K_TIME,
                          "時刻指定(&G)", E_K_JOBAN, "E_K_JOBAN", E_K_GEBAN, "E_K_GEBAN", L_K_KUBUN);
    auto *allowances = new QGroupBox(u" ④手当データ "_s);
    CB_T_ON = new QCheckBox(u"一括入力する(&I)"_s);
    CB_T_ON->setChecked(true);
    (new QVBoxLayout(allowances))->addWidget(CB_T_ON);
    CB_S_ON->setObjectName(QStringLiteral("CB_S_ON"));
    CB_K_ON->setObjectName(QStringLiteral("CB_K_ON"));
    CB_T_ON->setObjectName(QStringLiteral("CB_T_ON"));
    // Writes to both kind labels, so it must follow the two calls of side that create them.
    SetSiteWord(u"現場"_s);

    A_COMMIT = new QAction(u"実行(&E)"_s, this);
    connect(A_COMMIT, &QAction::triggered, this, &TF_jisseki_syain_ikkatsu::A_COMMITExecute);
    BB_COMMIT = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), u"実行(&E)"_s);
    BB_CANCEL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), u"キャンセル"_s);
    BB_CANCEL->setToolTip(u"キャンセルして画面を閉じます。"_s);
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // would then press one of them instead of moving on.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }
    // The button goes through the action, so that both run the same checks in A_COMMITExecute.
    connect(BB_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    auto *main = new QVBoxLayout(this);
    auto *sides = new QHBoxLayout;
    sides->addWidget(billing);
    sides->addWidget(pay);
    main->addLayout(sides);
    main->addWidget(allowances);
    main->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    main->addLayout(buttons);
    resize(QSize(619, 399).expandedTo(sizeHint()));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

// The word is put in front of a fixed ending, so "現場" gives "現場ごとに異なるので指定できません。" on both halves.
void TF_jisseki_syain_ikkatsu::SetSiteWord(const QString &word)
{
    const QString text = word + u"ごとに異なるので指定できません。"_s;
    L_S_KUBUN->setText(text);
    L_K_KUBUN->setText(text);
}

// Only stores the flags. They take effect in showEvent, so call this before the dialog is shown;
// showEvent only turns boxes off, so clearing a lock later does not bring them back.
void TF_jisseki_syain_ikkatsu::SetLocks(bool billingLocked, bool payLocked)
{
    m_billingLocked = billingLocked;
    m_payLocked = payLocked;
}

void TF_jisseki_syain_ikkatsu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window. Going on would clear OkFlg and overwrite the pay times the user has typed.
    if (e->spontaneous()) return;
    OkFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // The pay times start as a copy of the billing times, so a caller presets only E_S_JOBAN and
    // E_S_GEBAN; text put into the pay fields before showing is replaced.
    E_K_JOBAN->setText(E_S_JOBAN->text());
    E_K_GEBAN->setText(E_S_GEBAN->text());
    if (m_billingLocked) {
        CB_S_ON->setChecked(false);
        CB_S_ON->setEnabled(false);
    }
    if (m_payLocked) {
        // The allowances have no lock of their own and follow the pay lock.
        for (QCheckBox *b : {CB_K_ON, CB_T_ON}) {
            b->setChecked(false);
            b->setEnabled(false);
        }
    }
}

void TF_jisseki_syain_ikkatsu::A_COMMITExecute()
{
    // Without the data module the connection check is skipped; with it, a failed check leaves the
    // dialog open.
    if (DM_db_m && !DM_db_m->DB_CONNECT_CHK()) return;
    // Passes at once when the guards' own times are chosen, whatever the fields hold. Otherwise
    // the first field that does not convert gets the focus and the message. Only the conversion is
    // tested, not the order, so 22:00 to 6:00 passes.
    const auto check = [this](QRadioButton *typed, QLineEdit *from, QLineEdit *to) {
        if (!typed->isChecked()) return true;
        for (QLineEdit *e : {from, to}) {
            if (timeOf(e->text()).isValid()) continue;
            e->setFocus(Qt::OtherFocusReason);
            Msg::Warning(noTimeText(), this);
            return false;
        }
        return true;
    };
    // The second half is checked only when the first passes, so the user sees one message at a
    // time.
    if (!check(RB_S_TIME, E_S_JOBAN, E_S_GEBAN) || !check(RB_K_TIME, E_K_JOBAN, E_K_GEBAN)) return;
    // A subclass's own checks run last, when any typed times in use are known to convert.
    if (!acceptsRun()) return;
    // Set before accept() so that the flag is already true when the caller's Msg::Exec returns.
    OkFlg = true;
    accept();
}

#include "moc_TF_jisseki_syain_ikkatsu.cpp"
