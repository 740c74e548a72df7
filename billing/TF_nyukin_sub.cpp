#include "TF_nyukin_sub.h"

#include "TDM_db_seikyu.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_basyo_list.h"
#include "platform/ImeMode.h"
#include "masters/TF_cust_list.h"
#include "ui/CaptionPanel.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_nyukin_sub> F_nyukin_sub;

namespace {

const QString NewMode = QStringLiteral("新規");

TDM_db_seikyu &module() { return *DM_db_seikyu; }
ds::ClientDataSet &lines() { return DM_db_seikyu->CDS_NYUKIN; }

QLineEdit *shownBox(const char *name, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::settings().Color(&MainSettings::ReadOnlyColor));
    e->setPalette(p);
    e->setFixedSize(width, 22);
    return e;
}

QDate today()
{
    const MainSettings &s = MainLink::settings();
    return s.SampleFlg && s.SampleDate.isValid() ? s.SampleDate : QDate::currentDate();
}

bool editing(const ds::ClientDataSet &d)
{
    return d.state() == ds::DataSetState::Edit || d.state() == ds::DataSetState::Insert;
}

}

QString TF_nyukin_sub::noClientText() { return u"契約先を選択してください。"_s; }
QString TF_nyukin_sub::noYearText() { return u"請求年を入力してください。"_s; }
QString TF_nyukin_sub::noMonthText() { return u"請求月を入力してください。"_s; }
QString TF_nyukin_sub::conflictText()
{
    return u"登録が競合しました。\r\n\r\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\r\n"
             "編集を中止して再度開き直してください。"_s;
}
QString TF_nyukin_sub::cancelQuestionText() { return u"中止してよろしいですか？\r\n\r\n※現在編集中の内容は破棄されます。"_s; }
QString TF_nyukin_sub::deleteLineText() { return u"選択している行を削除してよろしいですか？"_s; }

QDate TF_nyukin_sub::billingMonth(const QString &word, const QDate &paymentDate, const QDate &today)
{
    static const QStringList back{u"翌月"_s, u"翌々月"_s, u"3ヶ月後"_s, u"4ヶ月後"_s, u"5ヶ月後"_s, u"6ヶ月後"_s};
    const int months = int(back.indexOf(word)) + 1;
    const QDate d = months > 0 && paymentDate.isValid() ? paymentDate.addMonths(-months) : today;
    return QDate(d.year(), d.month(), 1);
}

TF_nyukin_sub::TF_nyukin_sub(const QString &mode, QWidget *parent) : QDialog(parent)
{
    F_nyukin_sub = this;
    setObjectName(u"F_nyukin_sub"_s);
    setWindowTitle(u"入金"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(597, 339);

    P_KUBUN = new QLabel(mode);
    P_KUBUN->setObjectName(u"P_KUBUN"_s);
    QFont bold = P_KUBUN->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    P_KUBUN->setFont(bold);
    QPalette kp = P_KUBUN->palette();
    kp.setColor(QPalette::WindowText, mode == NewMode ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
    P_KUBUN->setPalette(kp);

    auto action = [this](const char *name, const QString &text, const QKeySequence &key, const QString &hint = {}) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        if (!hint.isEmpty()) a->setToolTip(hint);
        return a;
    };
    A_COMMIT = action("A_COMMIT", u"登録"_s, Qt::Key_F11);
    A_CANCEL = action("A_CANCEL", u"中止"_s, Qt::Key_F12);
    A_DELETE = action("A_DELETE", u"行削除 ［F3］"_s, Qt::Key_F3, u"選択している行を削除します。"_s);
    A_LIST = action("A_LIST", QString(), Qt::Key_F4);
    A_CUST_LIST = action("A_CUST_LIST", QString(), {});
    A_BASYO_LIST = action("A_BASYO_LIST", QString(), {});
    A_NYUKIN_DATE = action("A_NYUKIN_DATE", QString(), {});
    A_DATA_OPEN = action("A_DATA_OPEN", QString(), {});
    connect(A_COMMIT, &QAction::triggered, this, &TF_nyukin_sub::A_COMMITExecute);
    connect(A_CANCEL, &QAction::triggered, this, &TF_nyukin_sub::A_CANCELExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_nyukin_sub::A_DELETEExecute);
    connect(A_LIST, &QAction::triggered, this, &TF_nyukin_sub::A_LISTExecute);
    connect(A_CUST_LIST, &QAction::triggered, this, &TF_nyukin_sub::A_CUST_LISTExecute);
    connect(A_BASYO_LIST, &QAction::triggered, this, &TF_nyukin_sub::A_BASYO_LISTExecute);
    connect(A_DATA_OPEN, &QAction::triggered, this, &TF_nyukin_sub::A_DATA_OPENExecute);

    E_N_GROUP_ID = shownBox("E_N_GROUP_ID", 80);
    E_N_GROUP_ID->setAlignment(Qt::AlignCenter);
    E_NYUKIN_DATE = new DateBox(u"入金日"_s);
    E_NYUKIN_DATE->setObjectName(u"E_NYUKIN_DATE"_s);
    E_NYUKIN_DATE->setMaxLength(10);
    E_NYUKIN_DATE->setFixedSize(110, 22);
    Ime::setMode(E_NYUKIN_DATE, ImeMode::Close);
    connect(A_NYUKIN_DATE, &QAction::triggered, E_NYUKIN_DATE, &DateBox::OpenCalendar);
    E_CUST_CD = new QLineEdit;
    E_CUST_CD->setObjectName(u"E_CUST_CD"_s);
    E_CUST_CD->setMaxLength(10);
    E_CUST_CD->setFixedSize(110, 22);
    Ime::setMode(E_CUST_CD, ImeMode::Close);
    E_CUST_CD->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    connect(E_CUST_CD->actions().constLast(), &QAction::triggered, A_CUST_LIST, &QAction::trigger);
    connect(E_CUST_CD, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t == t.toUpper()) return;
        const int at = E_CUST_CD->cursorPosition();
        E_CUST_CD->setText(t.toUpper());
        E_CUST_CD->setCursorPosition(at);
    });
    connect(E_CUST_CD, &QLineEdit::textChanged, this, &TF_nyukin_sub::E_CUST_CDChange);
    E_CUST_NAME = shownBox("E_CUST_NAME", 300);
    E_Y = new QLineEdit;
    E_Y->setObjectName(u"E_Y"_s);
    E_Y->setValidator(new QIntValidator(1900, 2100, E_Y));
    E_Y->setFixedSize(60, 22);
    E_M = new QLineEdit;
    E_M->setObjectName(u"E_M"_s);
    E_M->setValidator(new QIntValidator(1, 12, E_M));
    E_M->setFixedSize(40, 22);
    for (QLineEdit *e : {E_Y, E_M}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Ime::setMode(e, ImeMode::Close);
    }

    RxDBGrid1 = new DetailGrid(lines());
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->SetColumns({{.fieldName = u"BASYO_ID"_s, .title = u"コードNo"_s, .width = 70, .alignment = Qt::AlignCenter},
                           {.fieldName = u"BASYO_NAME"_s, .title = u"請求先"_s, .width = 200},
                           {.fieldName = u"NYUKIN_KUBUN"_s, .title = u"入金区分"_s, .width = 80, .alignment = Qt::AlignCenter},
                           {.fieldName = u"NYUKIN_TOTAL"_s, .title = u"入金額"_s, .width = 90},
                           {.fieldName = u"BIKOU2"_s, .title = u"備考"_s, .width = 200, .imeMode = ImeMode::Open}});
    RxDBGrid1->setReadOnlyColumns({u"BASYO_NAME"_s});
    RxDBGrid1->setKeyColumns({u"BASYO_ID"_s});
    RxDBGrid1->setPickList(u"NYUKIN_KUBUN"_s, TDM_db_seikyu::NyukinKinds());
    connect(RxDBGrid1, &DetailGrid::pickRequested, A_BASYO_LIST, &QAction::trigger);
    MainLink::gridSetup(RxDBGrid1, u"F_nyukin_sub"_s);
    E_SUM_NYUKIN_TOTAL = shownBox("E_SUM_NYUKIN_TOTAL", 120);
    E_SUM_NYUKIN_TOTAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(&lines(), &ds::ClientDataSet::reset, this, &TF_nyukin_sub::showSum);
    connect(&lines(), &ds::ClientDataSet::rowChanged, this, &TF_nyukin_sub::showSum);

    BB_COMMIT = new QPushButton(u"登録 ［F11］"_s);
    BB_COMMIT->setObjectName(u"BB_COMMIT"_s);
    BB_CANCEL = new QPushButton(u"中止 ［F12］"_s);
    BB_CANCEL->setObjectName(u"BB_CANCEL"_s);
    connect(BB_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    connect(BB_CANCEL, &QPushButton::clicked, A_CANCEL, &QAction::trigger);

    auto caption = [](const char *text) {
        auto *c = new CaptionPanel(QString::fromUtf8(text));
        c->setFixedSize(80, 22);
        return c;
    };
    auto *tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    A_DELETE->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    tools->addAction(A_DELETE);
    auto *top = new QHBoxLayout;
    top->addWidget(tools);
    top->addStretch(1);
    top->addWidget(P_KUBUN);
    auto *g = new QGridLayout;
    g->setSpacing(3);
    g->addWidget(caption("No"), 0, 0);
    g->addWidget(DialogParts::inRow({E_N_GROUP_ID}), 0, 1);
    g->addWidget(caption("入金日"), 1, 0);
    g->addWidget(DialogParts::inRow({E_NYUKIN_DATE}), 1, 1);
    g->addWidget(caption("契約先"), 2, 0);
    g->addWidget(DialogParts::inRow({E_CUST_CD, E_CUST_NAME}), 2, 1);
    g->addWidget(caption("請求年月"), 3, 0);
    g->addWidget(DialogParts::inRow({E_Y, new QLabel(u"年"_s), E_M, new QLabel(u"月"_s)}), 3, 1);
    auto *sum = new QHBoxLayout;
    sum->addStretch(1);
    sum->addWidget(caption("合計"));
    sum->addWidget(E_SUM_NYUKIN_TOTAL);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(g);
    v->addWidget(RxDBGrid1, 1);
    v->addLayout(sum);
    v->addLayout(DialogParts::buttonRow({BB_COMMIT, BB_CANCEL}));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
    DialogParts::restoreSize(this, QSize(640, 400));
}

TF_nyukin_sub::~TF_nyukin_sub()
{
    DialogParts::storeSize(this);
    if (DM_db_seikyu) {
        lines().close();
        module().SetNyukinCustomer(QString(), QString());
    }
    if (F_nyukin_sub == this) F_nyukin_sub = nullptr;
}

bool TF_nyukin_sub::isNew() const { return P_KUBUN->text() == NewMode; }

void TF_nyukin_sub::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    CommitFlg = false;
    CloseChkFlg = true;
    A_DATA_OPENExecute();
    E_NYUKIN_DATE->setFocus();
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
}

void TF_nyukin_sub::A_DATA_OPENExecute()
{
    m_filling = true;
    ds::ClientDataSet &l = lines();
    if (isNew()) {
        module().SetNGroupId(module().newSlipNumber());
        l.close();
        l.setParam(u"N_GROUP_ID"_s, module().NGroupId);
        l.open();
        l.append();
        const QDate d = today();
        E_Y->setText(QString::number(d.year()));
        E_M->setText(QString::number(d.month()));
        E_NYUKIN_DATE->setText(DateText::format(d));
    } else {
        l.close();
        l.setParam(u"N_GROUP_ID"_s, module().NGroupId);
        l.open();
        l.first();
        if (!l.isEmpty()) {
            E_Y->setText(l.fieldByName(u"SEIKYU_Y"_s).asString());
            E_M->setText(l.fieldByName(u"SEIKYU_M"_s).asString());
            const QVariant day = l.fieldByName(u"NYUKIN_DATE"_s).value();
            E_NYUKIN_DATE->setText(day.isNull() ? QString() : DateText::format(day.toDateTime().date()));
            const QString cust = l.fieldByName(u"CUST_ID"_s).asString();
            QString code;
            if (DM_db_lookup && DM_db_lookup->CDS_T_CUSTMOR.isActive() && !cust.isEmpty())
                code = DM_db_lookup->CDS_T_CUSTMOR.lookup(u"CUST_ID"_s, cust, u"CUST_CD"_s).toString();
            E_CUST_CD->setText(code);
        }
    }
    E_N_GROUP_ID->setText(QString::number(module().NGroupId.toLongLong()));
    E_CUST_CDChange();
    showSum();
    m_filling = false;
}

void TF_nyukin_sub::E_CUST_CDChange()
{
    const QString code = E_CUST_CD->text().trimmed();
    QString name, word;
    if (!code.isEmpty()) {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT CUST_NAME, NYUKIN_TSUKI FROM T_CUSTMOR WHERE CUST_CD = :CUST_CD"));
        q.bind(u"CUST_CD"_s, code);
        q.exec();
        if (q.next()) {
            name = q.value(0).toString();
            word = q.value(1).toString();
        }
    }
    E_CUST_NAME->setText(name);
    module().SetNyukinCustomer(code, name);
    if (m_filling || !isActiveWindow()) return;
    const QDate paid = DateText::parse(E_NYUKIN_DATE->text());
    const QDate month = billingMonth(word, paid, today());
    E_Y->setText(QString::number(month.year()));
    E_M->setText(QString::number(month.month()));
}

QString TF_nyukin_sub::custIdOf(const QString &code, QString *syozokuId) const
{
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT CUST_ID, SYOZOKU_ID FROM T_CUSTMOR WHERE CUST_CD = :CUST_CD"));
    q.bind(u"CUST_CD"_s, code);
    q.exec();
    if (!q.next()) return QString();
    if (syozokuId) *syozokuId = q.value(1).toString();
    return q.value(0).toString();
}

void TF_nyukin_sub::showSum()
{
    const ds::ClientDataSet &l = lines();
    E_SUM_NYUKIN_TOTAL->setText(l.isActive() ? l.fieldByName(u"SUM_NYUKIN_TOTAL"_s).displayText() : QString());
}

bool TF_nyukin_sub::headerPasses()
{
    auto refuse = [this](QWidget *field, const QString &text) {
        field->setFocus();
        Msg::Warning(text, this);
        return false;
    };
    if (E_CUST_NAME->text().isEmpty()) return refuse(E_CUST_CD, noClientText());
    if (E_Y->text().trimmed().isEmpty()) return refuse(E_Y, noYearText());
    if (E_M->text().trimmed().isEmpty()) return refuse(E_M, noMonthText());
    if (!DateText::parse(E_NYUKIN_DATE->text()).isValid()) return refuse(E_NYUKIN_DATE, u"日付として認識できません。"_s);
    return true;
}

bool TF_nyukin_sub::save()
{
    Hourglass wait;
    BB_COMMIT->setFocus();
    setEnabled(false);
    struct Enable {
        QWidget *w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    QString syozoku;
    const QString cust = custIdOf(E_CUST_CD->text().trimmed(), &syozoku);
    ds::ClientDataSet &l = lines();
    try {
        if (editing(l)) l.post();
    } catch (const ds::Abort &) {
        return false;
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return false;
    }
    const QDate paid = DateText::parse(E_NYUKIN_DATE->text());
    if (!module().NYUKIN_COMMIT(E_Y->text().toInt(), E_M->text().toInt(), QDateTime(paid, QTime(0, 0)), cust, syozoku)) {
        Msg::Error(conflictText(), this);
        return false;
    }
    CloseChkFlg = false;
    CommitFlg = true;
    return true;
}

void TF_nyukin_sub::A_COMMITExecute()
{
    if (!DM_db_m->DB_CONNECT_CHK()) return;
    if (!headerPasses()) return;
    if (save()) done(QDialog::Accepted);
}

bool TF_nyukin_sub::cancelAsked()
{
    const ds::ClientDataSet &l = lines();
    const bool changed = l.isActive() && (editing(l) || l.changeCount() > 0);
    if (changed && Msg::Show({.text = cancelQuestionText(), .icon = Msg::IconWarning, .buttons = Msg::ButtonsYesNo,
                              .defaultAnswer = Msg::No, .parent = this}) != Msg::Yes)
        return false;
    discard();
    return true;
}

void TF_nyukin_sub::discard()
{
    ds::ClientDataSet &l = lines();
    if (l.isActive()) {
        if (editing(l)) l.cancel();
        l.cancelUpdates();
    }
    CloseChkFlg = false;
    CommitFlg = false;
}

void TF_nyukin_sub::A_CANCELExecute()
{
    if (cancelAsked()) done(QDialog::Rejected);
}

void TF_nyukin_sub::A_DELETEExecute()
{
    ds::ClientDataSet &l = lines();
    if (!l.isActive() || (l.isEmpty() && l.state() != ds::DataSetState::Insert)) return;
    DialogParts::deleteRow(l, deleteLineText(), this);
}

void TF_nyukin_sub::A_LISTExecute()
{
    QWidget *f = focusWidget();
    if (f == E_CUST_CD) A_CUST_LIST->trigger();
    else if (f == E_NYUKIN_DATE) E_NYUKIN_DATE->OpenCalendar();
    else if (RxDBGrid1->isAncestorOf(f) || f == RxDBGrid1) {
        if (RxDBGrid1->currentField() == QLatin1String("BASYO_ID")) A_BASYO_LIST->trigger();
    }
}

void TF_nyukin_sub::A_CUST_LISTExecute()
{
    TF_cust_list picker(this);
    const PickerDialog::Pick pick = picker.PickForCode(E_CUST_CD->text().trimmed());
    if (!pick.chosen) return;
    const QString code = picker.list().isActive() && !picker.list().isEmpty()
                             ? picker.list().fieldByName(u"CUST_CD"_s).asString()
                             : QString();
    E_CUST_CD->setText(code);
    E_CUST_CD->setFocus();
    E_CUST_CD->setCursorPosition(int(code.size()));
}

void TF_nyukin_sub::A_BASYO_LISTExecute()
{
    const QString text = RxDBGrid1->takeEditingText().trimmed();
    TF_basyo_list picker(this);
    picker.SetCustId(custIdOf(E_CUST_CD->text().trimmed()));
    const PickerDialog::Pick pick = picker.PickForCode(text.toUpper());
    if (!pick.chosen) return;
    ds::ClientDataSet &l = lines();
    if (!editing(l)) l.edit();
    l.fieldByName(u"BASYO_ID"_s).setValue(pick.key);
    RxDBGrid1->moveToNextCell();
}

void TF_nyukin_sub::reject()
{
    // Esc does nothing; "中止" and the close box close.
}

void TF_nyukin_sub::closeEvent(QCloseEvent *e)
{
    e->ignore();
    if (CloseChkFlg) {
        switch (Msg::CloseQuestion(this)) {
        case Msg::Yes:
            // A failed save keeps the slip open with its lines.
            if (!DM_db_m->DB_CONNECT_CHK() || !headerPasses() || !save()) return;
            break;
        case Msg::No:
            if (!cancelAsked()) return;
            break;
        default:
            return;
        }
    }
    e->accept();
    done(CommitFlg ? QDialog::Accepted : QDialog::Rejected);
}
