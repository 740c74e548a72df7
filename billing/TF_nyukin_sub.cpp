/*
 * Edits one payment slip: a header of client, billing month and payment date above a grid of lines
 * held in the module's shared dataset. Showing the dialog fixes the slip number first, the lines
 * open by it, and afterDataSetOpen then fills the header from the first line or from today's date.
 * A change of the client code looks up the name and proposes a billing month. On commit, validate
 * checks the header and applyChanges passes it to the module with the client's ids. Dataset, slip
 * number and customer are module state, so the destructor closes the lines and clears the
 * customer.
 */
#include "TF_nyukin_sub.h"
#include "ui/GridPress.h"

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
#include "ui/NumberFit.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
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

// The one word that means a new slip; the constructor takes anything else as an edit.
const QString NewMode = QStringLiteral("新規");

TDM_db_seikyu &module() { return *DM_db_seikyu; }
// Dereferences the module pointer unchecked, and the constructor already uses it for the base's
// settings, so the module must exist before the dialog does.
ds::ClientDataSet &lines() { return DM_db_seikyu->CDS_NYUKIN; }

QLineEdit *shownBox(const char *name, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    e->setPalette(p);
    e->setFixedSize(width, 22);
    return e;
}

bool editing(const ds::ClientDataSet &d)
{
    return d.isEditing();
}

}

QString TF_nyukin_sub::noClientText() { return u"契約先を選択してください。"_s; }
QString TF_nyukin_sub::noYearText() { return u"請求年を入力してください。"_s; }
QString TF_nyukin_sub::noMonthText() { return u"請求月を入力してください。"_s; }
QString TF_nyukin_sub::badYearText() { return u"請求年が正しくありません。（1900～2100）"_s; }
QString TF_nyukin_sub::badMonthText() { return u"請求月が正しくありません。（1～12）"_s; }
QString TF_nyukin_sub::deleteLineText() { return u"選択している行を削除してよろしいですか？"_s; }

// The word's place in the list is the number of months to go back. A payment on 2024-05-31 with
// "翌々月" has index 1, so 2 months: 2024-03-31, returned as 2024-03-01. An unknown word has index
// -1, which makes 0 months and so today's month; an invalid payment date ends there too. addMonths
// shortens the day where a month has fewer, so the 31st does not spill into the next month.
QDate TF_nyukin_sub::billingMonth(const QString &word, const QDate &paymentDate, const QDate &today)
{
    static const QStringList back{u"翌月"_s, u"翌々月"_s, u"3ヶ月後"_s, u"4ヶ月後"_s, u"5ヶ月後"_s, u"6ヶ月後"_s};
    const int months = int(back.indexOf(word)) + 1;
    const QDate d = months > 0 && paymentDate.isValid() ? paymentDate.addMonths(-months) : today;
    return QDate(d.year(), d.month(), 1);
}

TF_nyukin_sub::TF_nyukin_sub(const QString &mode, QWidget *parent)
    : EditDialog({.master = &lines(),
                  .keyField = u"N_GROUP_ID"_s,
                  .failureText = conflictText(),
                  .ownLayout = true,
                  .unboundControlsStartEdit = false},
                 parent),
      CommitFlg(commitFlag())
{
    F_nyukin_sub = this;
    setObjectName(u"F_nyukin_sub"_s);
    setWindowTitle(u"入金"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(597, 339);

    // The mode as plain coloured text, larger than the other dialogs' panel.
    SetMode(mode == NewMode ? Mode::New : Mode::Edit);
    P_KUBUN->setFrameStyle(QFrame::NoFrame);
    P_KUBUN->setMinimumSize(0, 0);
    P_KUBUN->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    P_KUBUN->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = P_KUBUN->font();
    // A font given in pixels has no point size (-1): "+ 2" made it a dot.
    if (bold.pointSizeF() > 0) bold.setPointSizeF(bold.pointSizeF() + 2);
    else bold.setPixelSize(bold.pixelSize() + 3);
    // Has to come before the sizing, because fontMetrics() measures with the font set at that
    // moment.
    P_KUBUN->setFont(bold);
    // Exactly as large as its word.
    P_KUBUN->setFixedSize(std::max(P_KUBUN->fontMetrics().horizontalAdvance(u"新規"_s),
                                   P_KUBUN->fontMetrics().horizontalAdvance(u"修正"_s)) + 16,
                          P_KUBUN->fontMetrics().height() + 8);

    // Only an action with a key is added to the dialog, which its shortcut needs in order to fire.
    // The context lets the key work from any child field, but not from a picker opened on top. The
    // keyless actions are reached through the signals and F4 links below.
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
    A_DELETE = action("A_DELETE", u"行削除 ［F3］"_s, Qt::Key_F3, u"選択している行を削除します。"_s);
    GridPress::keepsCell(A_DELETE);
    A_CUST_LIST = action("A_CUST_LIST", QString(), {});
    A_BASYO_LIST = action("A_BASYO_LIST", QString(), {});
    A_NYUKIN_DATE = action("A_NYUKIN_DATE", QString(), {});
    QAction *lineList = action("A_LINE_LIST", QString(), {});
    connect(A_DELETE, &QAction::triggered, this, &TF_nyukin_sub::A_DELETEExecute);
    connect(A_CUST_LIST, &QAction::triggered, this, &TF_nyukin_sub::A_CUST_LISTExecute);
    connect(A_BASYO_LIST, &QAction::triggered, this, &TF_nyukin_sub::A_BASYO_LISTExecute);
    // F4 in the grid arrives here whatever the column; only the destination code has a list to
    // open.
    connect(lineList, &QAction::triggered, this, [this] {
        if (RxDBGrid1->currentField() == QLatin1String("BASYO_ID")) A_BASYO_LIST->trigger();
    });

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
    // textEdited fires for user edits only, so the setText below does not call this handler again,
    // though it does emit textChanged and with it the client lookup. setText also moves the cursor
    // to the end, hence the saved position.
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
    // A_BASYO_LISTExecute relies on this: its Tab from BASYO_ID passes over the name and lands on
    // NYUKIN_KUBUN.
    RxDBGrid1->setTravelSkipsReadOnly(true);
    RxDBGrid1->setKeyColumns({u"BASYO_ID"_s});
    RxDBGrid1->setPickList(u"NYUKIN_KUBUN"_s, TDM_db_seikyu::NyukinKinds(), TDM_db_seikyu::badKindText());
    connect(RxDBGrid1, &DetailGrid::pickRequested, A_BASYO_LIST, &QAction::trigger);
    MainLink::gridSetup(RxDBGrid1, u"F_nyukin_sub"_s);
    E_SUM_NYUKIN_TOTAL = shownBox("E_SUM_NYUKIN_TOTAL", 120);
    E_SUM_NYUKIN_TOTAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NumberFit::keepWhole(E_SUM_NYUKIN_TOTAL);
    connect(&lines(), &ds::ClientDataSet::reset, this, &TF_nyukin_sub::showSum);
    connect(&lines(), &ds::ClientDataSet::rowChanged, this, &TF_nyukin_sub::showSum);

    // Plain buttons; F4 by the focused field.
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        b->setIcon(QIcon());
        b->setToolTip(QString());
    }
    onF4(E_CUST_CD, A_CUST_LIST);
    onF4(E_NYUKIN_DATE, A_NYUKIN_DATE);
    onF4(RxDBGrid1, lineList);
    setFirstField(E_NYUKIN_DATE);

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
    // The widgets above were made without a parent; adding their layouts here gives them to the
    // dialog, which then deletes them.
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(g);
    v->addWidget(RxDBGrid1, 1);
    v->addLayout(sum);
    v->addLayout(DialogParts::buttonRow({BB_COMMIT, BB_CANCEL}));
    DialogParts::restoreSize(this, QSize(640, 400));
}

TF_nyukin_sub::~TF_nyukin_sub()
{
    DialogParts::storeSize(this);
    // Closing may still signal showSum, which is harmless here: the child widgets are deleted
    // later, by the base destructor, and an inactive dataset just blanks the sum.
    if (DM_db_seikyu) {
        lines().close();
        module().SetNyukinCustomer(QString(), QString());
    }
    if (F_nyukin_sub == this) F_nyukin_sub = nullptr;
}

void TF_nyukin_sub::showEvent(QShowEvent *e)
{
    // Spontaneous show events come from the window system, for example on a restore from
    // minimised. They are passed over, so such a restore neither draws another slip number nor
    // moves the window. The number must be set before the base's showEvent.
    if (!e->spontaneous()) {
        // A new slip draws its number as it shows; the lines open by it.
        if (isNew()) module().SetNGroupId(module().newSlipNumber());
        SetId(module().NGroupId);
    }
    EditDialog::showEvent(e);
    if (e->spontaneous()) return;
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
}

void TF_nyukin_sub::afterDataSetOpen()
{
    // Setting the client code below fires E_CUST_CDChange, which would replace the slip's stored
    // year and month with a proposed one. The flag holds that back until the header is filled.
    m_filling = true;
    ds::ClientDataSet &l = lines();
    if (isNew()) {
        const QDate d = MainLink::today();
        E_Y->setText(QString::number(d.year()));
        E_M->setText(QString::number(d.month()));
        E_NYUKIN_DATE->setText(DateText::format(d));
    } else {
        l.first();
        if (!l.isEmpty()) {
            E_Y->setText(l.fieldByName(u"SEIKYU_Y"_s).asString());
            E_M->setText(l.fieldByName(u"SEIKYU_M"_s).asString());
            const QVariant day = l.fieldByName(u"NYUKIN_DATE"_s).value();
            E_NYUKIN_DATE->setText(day.isNull() ? QString() : DateText::format(day.toDateTime().date()));
            // The lines store the client's id while the box shows its code. If the lookup table is
            // closed the code stays empty, and validate then refuses the slip until a client is
            // chosen.
            const QString cust = l.fieldByName(u"CUST_ID"_s).asString();
            QString code;
            if (DM_db_lookup && DM_db_lookup->CDS_T_CUSTMOR.isActive() && !cust.isEmpty())
                code = DM_db_lookup->CDS_T_CUSTMOR.lookup(u"CUST_ID"_s, cust, u"CUST_CD"_s).toString();
            E_CUST_CD->setText(code);
        }
    }
    E_N_GROUP_ID->setText(QString::number(module().NGroupId.toLongLong()));
    // Called directly because setText emits nothing when the text stays the same, as with an empty
    // code on a new slip; the name and the module's customer must be set in that case too.
    E_CUST_CDChange();
    showSum();
    m_filling = false;
}

// Runs on each change of the text, so a half-typed code is looked up as well. A code that is not
// found empties the name, and validate takes the empty name as "no client".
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
    // Beyond this point the year and month boxes are overwritten, so only a change made in the
    // active dialog may pass. With "翌月" and a payment on 2024-05-10 they become 2024 and 4; an
    // unknown client gives today's month.
    if (m_filling || !isActiveWindow()) return;
    const QDate paid = DateText::parse(E_NYUKIN_DATE->text());
    const QDate month = billingMonth(word, paid, MainLink::today());
    E_Y->setText(QString::number(month.year()));
    E_M->setText(QString::number(month.month()));
}

// Returns an empty id for an unknown code and then leaves *syozokuId as the caller set it.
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

bool TF_nyukin_sub::validate()
{
    // Moves the focus before the message, so that the user is back in the refused field when it
    // closes.
    auto refuse = [this](QWidget *field, const QString &text) {
        field->setFocus();
        Msg::Warning(text, this);
        return false;
    };
    // Tests the name rather than the code: the name is filled only when the code was found, so a
    // mistyped code is refused as well.
    if (E_CUST_NAME->text().isEmpty()) return refuse(E_CUST_CD, noClientText());
    if (E_Y->text().trimmed().isEmpty()) return refuse(E_Y, noYearText());
    if (E_M->text().trimmed().isEmpty()) return refuse(E_M, noMonthText());
    // A number its box accepts only as a start (a month of 99) is no month.
    if (!E_Y->hasAcceptableInput()) return refuse(E_Y, badYearText());
    if (!E_M->hasAcceptableInput()) return refuse(E_M, badMonthText());
    if (!DateText::parse(E_NYUKIN_DATE->text()).isValid()) return refuse(E_NYUKIN_DATE, u"日付として認識できません。"_s);
    return true;
}

bool TF_nyukin_sub::applyChanges()
{
    Hourglass wait;
    setEnabled(false);
    // Enables the dialog again on every way out, an exception from the commit included. It acts
    // after the return value has been computed, so the dialog stays disabled for the whole commit.
    struct Enable {
        QWidget *w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    QString syozoku;
    const QString cust = custIdOf(E_CUST_CD->text().trimmed(), &syozoku);
    const QDate paid = DateText::parse(E_NYUKIN_DATE->text());
    return module().NYUKIN_COMMIT(E_Y->text().toInt(), E_M->text().toInt(), QDateTime(paid, QTime(0, 0)), cust, syozoku);
}

void TF_nyukin_sub::A_DELETEExecute()
{
    ds::ClientDataSet &l = lines();
    // A first line still being typed is not yet counted as a row, so an empty dataset in Insert
    // state has something to delete.
    if (!l.isActive() || (l.isEmpty() && l.state() != ds::DataSetState::Insert)) return;
    DialogParts::deleteRow(l, deleteLineText(), this);
}

void TF_nyukin_sub::A_CUST_LISTExecute()
{
    TF_cust_list picker(this);
    const PickerDialog::Pick pick = picker.PickForCode(E_CUST_CD->text().trimmed());
    if (!pick.chosen) return;
    // A choice made on an empty list gives an empty code, which clears the client. Setting the box
    // runs E_CUST_CDChange, so name and month follow without further calls.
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
    // Hands the picker the client of the header; with no known client the id is empty.
    picker.SetCustId(custIdOf(E_CUST_CD->text().trimmed()));
    const PickerDialog::Pick pick = picker.PickForCode(text.toUpper());
    if (!pick.chosen) return;
    ds::ClientDataSet &l = lines();
    // The dataset has to be in an editing state before a field takes a value; a line already being
    // edited or inserted is left in its state.
    if (!editing(l)) l.edit();
    l.fieldByName(u"BASYO_ID"_s).setValue(pick.key);
    // On to the next column as by a Tab, over the destination's name.
    RxDBGrid1->setFocus();
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(RxDBGrid1, &tab);
}

#include "moc_TF_nyukin_sub.cpp"
