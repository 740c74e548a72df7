/*
 * Builds the form that the client and the billing-destination dialogs share, and runs its commands
 * on the one record behind it. The constructor makes the actions first, because the row builders
 * hand some of them to field buttons. leftColumn() comes next, then the row builders, which create
 * the bound fields and keep them in members, and layOut() puts the column into the window.
 * addNameRows() also sets the field prefix and the code field that the save checks use, so it has
 * to run before them. Commands first write typed text into the dataset, then read or change the
 * record there and reload the control concerned.
 */
#include "PartyDialog.h"

#include "TF_tanto_list.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_zip.h"
#include "platform/Shell.h"
#include "ui/AddressLabels.h"
#include "ui/DbTextControls.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/TF_label.h"
#include "ui/Theme.h"
#include "ui/DialogParts.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

}

// Gives 32 words: index 0 to 30 are the days 1 to 31, and index 31 is the month end, which stays
// an entry of its own beside day 31.
QStringList PartyDialog::dayWords()
{
    QStringList out;
    for (int d = 1; d <= 31; ++d) out << QString::number(d);
    out << u"末日"_s;
    return out;
}

// The index is the number of months after the current one: 0 is 当月, 2 is 翌々月 and 6 is 6ヶ月後.
// Inserting a word in the middle would break that relation.
QStringList PartyDialog::monthWords()
{
    return {u"当月"_s, u"翌月"_s, u"翌々月"_s, u"3ヶ月後"_s, u"4ヶ月後"_s, u"5ヶ月後"_s, u"6ヶ月後"_s};
}

// The base class is initialised first and copies declaration.record; only then is the whole
// declaration moved into m_party. The table name and label title are read from m_party from then
// on.
PartyDialog::PartyDialog(PartyDeclaration declaration, QWidget *parent)
    : EditDialog(declaration.record, parent), m_party(std::move(declaration))
{
    A_MAIL = dialogAction("A_MAIL", "メール ［F5］", Qt::Key_F5, "連絡先のE-mailアドレスにメールを送信します。");
    A_MAP = dialogAction("A_MAP", "地図 ［F6］", Qt::Key_F6, "住所の地図を表示します。");
    A_P_LABEL = dialogAction("A_P_LABEL", " ラベル ［F9］ ", Qt::Key_F9, "宛名ラベルを印刷します。");
    // These three have no caption and no key. A_YUBIN and A_TANTO_LIST are handed to field buttons
    // by addAddressRows() and addTantoRow().
    A_CB_READ = dialogAction("A_CB_READ", "");
    A_YUBIN = dialogAction("A_YUBIN", "");
    A_TANTO_LIST = dialogAction("A_TANTO_LIST", "");
    connect(A_CB_READ, &QAction::triggered, this, &PartyDialog::A_CB_READExecute);
    connect(A_YUBIN, &QAction::triggered, this, &PartyDialog::A_YUBINExecute);
    connect(A_TANTO_LIST, &QAction::triggered, this, &PartyDialog::A_TANTO_LISTExecute);
    connect(A_MAIL, &QAction::triggered, this, &PartyDialog::A_MAILExecute);
    connect(A_MAP, &QAction::triggered, this, &PartyDialog::A_MAPExecute);
    connect(A_P_LABEL, &QAction::triggered, this, &PartyDialog::A_P_LABELExecute);
    // Only the captions change here; the keys they mention are not bound by these lines.
    A_COMMIT->setText(u"登録 ［F11］"_s);
    A_CANCEL->setText(u"中止 [F12]"_s);
}

// Static, so it can be asked before a dialog exists. The right is tested first: a user without it
// gets that warning even when an editor is already open.
bool PartyDialog::mayOpenWith(const QString &rightAction, bool alreadyOpen, QWidget *parent)
{
    if (!MainLink::mayOpen(rightAction)) {
        Msg::Warning(PickerDialog::noRightText(), parent);
        return false;
    }
    if (alreadyOpen) {
        Msg::Warning(PickerDialog::editorOpenText(), parent);
        return false;
    }
    return true;
}

// The dialog owns the action. addAction() attaches it to the window, which makes the shortcut work
// even for an action that no button or tool bar shows, and the window context keeps the key from
// firing in other windows.
QAction *PartyDialog::dialogAction(const char *name, const char *caption, QKeySequence key, const char *hint)
{
    auto *a = new QAction(QString::fromUtf8(caption), this);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(QString::fromUtf8(hint));
    addAction(a);
    return a;
}

QComboBox *PartyDialog::suggestions(const QString &field, ImeMode ime, const QString &hint, const QStringList &items)
{
    return suggestionBox(edit(field, ime, hint), items);
}

// Wraps the base class's version, which has another parameter order. Upper-casing is turned off
// because names and postal codes are typed as they are; addCodeRow() turns it on again for codes.
DBComboEdit *PartyDialog::buttonEdit(const QString &field, ImeMode ime, const QString &hint, QAction *action)
{
    DBComboEdit *e = EditDialog::buttonEdit(field, action, hint);
    e->setUpperCase(false);
    Ime::setMode(e, ime);
    return e;
}

// m_left has no parent yet. layOut() adds it to the dialog's layout, which takes it over, so each
// call here needs a later layOut().
FieldRows PartyDialog::leftColumn()
{
    m_left = new QWidget;
    m_left->setObjectName(QStringLiteral("P_LEFT"));
    m_left->setFixedWidth(470);
    auto *grid = new QGridLayout(m_left);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    return FieldRows(grid, 100);
}

// The left column keeps its fixed width, so the stretch of 1 gives all spare width to the right
// part; the middle row likewise takes the spare height.
void PartyDialog::layOut(QToolBar *tools, QWidget *right)
{
    QFrame *bar = modeBar();
    QHBoxLayout *buttons = DialogParts::buttonRow({BB_COMMIT, BB_CANCEL});
    auto *middle = new QHBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(m_left);
    middle->addWidget(right, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(bar);
    main->addWidget(tools);
    main->addLayout(middle, 1);
    main->addLayout(buttons);
}

PartyDialog::NameFields PartyDialog::addNameRows(FieldRows &rows, const QString &prefix, const QString &noun)
{
    // Kept for checkCodeAndName() and checkCodeUnique(), which build the same field names: CUST
    // gives CUST_CD and CUST_NAME.
    m_prefix = prefix;
    const QString codeField = prefix + QStringLiteral("_CD");
    DBE_CD = codeEdit(codeField, u"この"_s + noun + u"のコード番号を入力します。　[F4]キーで自動採番します。"_s);
    rows.add(u"コードNo"_s, fit(DBE_CD, 100));
    setNumbering(DBE_CD, m_party.table, codeField);
    NameFields f;
    f.kana = edit(prefix + QStringLiteral("_NAME_KANA"), ImeMode::Open, noun + u"名のふりがなを入力します。"_s);
    rows.add(u"ふりがな"_s, fit(f.kana, FieldWidth));
    f.name = edit(prefix + QStringLiteral("_NAME"), ImeMode::Open, noun + u"名を入力します。"_s);
    DBCB_KEISYO = suggestions(u"KEISYO"_s, ImeMode::Open, u"敬称を入力します。"_s, {u"御中"_s, u"様"_s});
    // The two boxes share one wide field: 362 - 74 = 288 for the name and 70 for the honorific,
    // leaving 4 pixels between them.
    rows.add(noun + u"名"_s, {fit(f.name, FieldWidth - 74), fit(DBCB_KEISYO, 70)});
    setFirstField(DBE_CD);
    return f;
}

// The name box is not bound to a field, so showName has to fill it. It is not called here; the
// first dataset signal after this call brings the name in.
PartyDialog::CodeRow PartyDialog::addCodeRow(FieldRows &rows, const QString &caption, const QString &field,
                                             const QString &hint, QAction *picker, const QString &nameBoxName,
                                             std::function<void()> showName)
{
    CodeRow r;
    r.code = buttonEdit(field, ImeMode::Close, hint, picker);
    r.code->setUpperCase(true);
    r.name = nameBox(nameBoxName);
    rows.add(caption, {fit(r.code, 100), fit(r.name, FieldWidth - 104)});
    ds::ClientDataSet &d = dataSet();
    // Three signals cover the ways the shown code can change: the data is loaded anew, the row is
    // edited, or another row becomes current. Dropping one would leave the name of an earlier code
    // standing.
    connect(&d, &ds::ClientDataSet::reset, this, showName);
    connect(&d, &ds::ClientDataSet::rowChanged, this, showName);
    connect(&d, &ds::ClientDataSet::currentChanged, this, showName);
    return r;
}

void PartyDialog::addContactRows(FieldRows &rows)
{
    DBCB_SENPO_KATAGAKI = suggestions(u"SENPO_KATAGAKI"_s, ImeMode::Open, u"先方担当者の肩書を入力します。"_s);
    rows.add(u"連絡先　肩書"_s, fit(DBCB_SENPO_KATAGAKI, FieldWidth));
    DBE_SENPO_NAME = edit(u"SENPO_NAME"_s, ImeMode::Open, u"先方担当者の氏名を入力します。"_s);
    rows.add(u"氏名"_s, fit(DBE_SENPO_NAME, FieldWidth));
    DBE_SENPO_TEL = edit(u"SENPO_TEL"_s, ImeMode::Close, u"先方担当者の電話番号を入力します。"_s);
    rows.add(u"TEL"_s, fit(DBE_SENPO_TEL, 160));
    DBE_SENPO_MAIL = edit(u"SENPO_MAIL"_s, ImeMode::Close, u"先方担当者のE-mailアドレスを入力します。"_s);
    rows.add(u"E-mail"_s, fit(DBE_SENPO_MAIL, FieldWidth));
}

void PartyDialog::addAddressRows(FieldRows &rows)
{
    DBE_YUBIN = buttonEdit(u"YUBIN"_s, ImeMode::Close, u"郵便番号を入力します。　[F4]キーで住所検索を表示します。"_s, A_YUBIN);
    rows.add(u"〒"_s, fit(DBE_YUBIN, 100));
    DBE_ADDRESS1 = edit(u"ADDRESS1"_s, ImeMode::Open, u"都道府県を入力します。"_s);
    rows.add(u"都道府県"_s, fit(DBE_ADDRESS1, 120));
    DBE_ADDRESS2 = edit(u"ADDRESS2"_s, ImeMode::Open, u"市区町村を入力します。"_s);
    rows.add(u"市区町村"_s, fit(DBE_ADDRESS2, FieldWidth));
    DBE_ADDRESS3 = edit(u"ADDRESS3"_s, ImeMode::Open, u"町域を入力します。"_s);
    rows.add(u"町域"_s, fit(DBE_ADDRESS3, FieldWidth));
    DBE_ADDRESS4 = edit(u"ADDRESS4"_s, ImeMode::Close, u"番地を入力します。"_s);
    rows.add(u"番地"_s, fit(DBE_ADDRESS4, FieldWidth));
    DBE_ADDRESS5 = edit(u"ADDRESS5"_s, ImeMode::Open, u"ビル名等を入力します。"_s);
    rows.add(u"ビル名等"_s, fit(DBE_ADDRESS5, FieldWidth));
    DBE_TEL = edit(u"TEL"_s, ImeMode::Close, u"電話番号を入力します。"_s);
    rows.add(u"TEL"_s, fit(DBE_TEL, 160));
    DBE_FAX = edit(u"FAX"_s, ImeMode::Close, u"FAX番号を入力します。"_s);
    rows.add(u"FAX"_s, fit(DBE_FAX, 160));
}

void PartyDialog::addTermRows(FieldRows &rows)
{
    DBCB_SHIMEBI = wordList(u"SHIMEBI"_s, dayWords(), u"締め日を選択します。"_s);
    rows.add(u"締め日"_s, fit(DBCB_SHIMEBI, 70));
    DBCB_NYUKIN_TSUKI = wordList(u"NYUKIN_TSUKI"_s, monthWords(), u"入金月を選択します。"_s);
    DBCB_NYUKINBI = wordList(u"NYUKINBI"_s, dayWords(), u"入金日を選択します。"_s);
    rows.add(u"入金日"_s, {fit(DBCB_NYUKIN_TSUKI, 90), fit(DBCB_NYUKINBI, 70)});
    DBCB_NYUKIN_HOU = suggestions(u"NYUKIN_HOU"_s, ImeMode::Open, u"入金方法を入力します。"_s, {u"振込"_s, u"集金"_s});
    rows.add(u"入金方法"_s, fit(DBCB_NYUKIN_HOU, FieldWidth));
}

void PartyDialog::addTantoRow(FieldRows &rows)
{
    DBE_TANTO = buttonEdit(u"TANTO"_s, ImeMode::Open, u"自社担当者を入力します。　[F4]キーでリストを表示します。"_s, A_TANTO_LIST);
    rows.add(u"自社担当者"_s, fit(DBE_TANTO, 200));
}

void PartyDialog::addMemoRow(FieldRows &rows)
{
    DBMemo1 = new DBMemo(dataSet(), u"BIKOU"_s);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    Ime::setMode(DBMemo1, ImeMode::Open);
    DBMemo1->setToolTip(u"備考欄です。"_s);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setMinimumHeight(60);
    rows.add(u"備考"_s, DBMemo1, true);
}

// Needs addNameRows() first, because DBE_CD is copied into the check now while the prefix is read
// when the check runs. Values are trimmed before the test, so a code of blanks alone counts as
// missing.
void PartyDialog::checkCodeAndName(const QString &nameMessage, QWidget *nameField)
{
    addCheck({.passes = [this] { return !trimBlanks(dataSet().fieldByName(m_prefix + QStringLiteral("_CD")).asString()).isEmpty(); },
              .message = u"コードNoを入力して下さい。"_s,
              .field = DBE_CD});
    addCheck({.passes = [this] { return !trimBlanks(dataSet().fieldByName(m_prefix + QStringLiteral("_NAME")).asString()).isEmpty(); },
              .message = nameMessage,
              .field = nameField});
    trimOnSave({m_prefix + QStringLiteral("_CD"), m_prefix + QStringLiteral("_NAME")});
}

// The record's own stored code is excepted, so saving code 10 again as 10 passes, while changing
// it to 11 fails if another row has 11. Cd() is called inside the lambda, so the code is the one
// stored at the time of the check, not at the time of this call.
void PartyDialog::checkCodeUnique()
{
    const QString code = m_prefix + QStringLiteral("_CD");
    checkUnique({.table = m_party.table,
                 .column = code,
                 .field = code,
                 .exceptColumn = code,
                 .exceptValue = [this] { return Cd(); },
                 .message = [](const QString &v) { return u"No： "_s + v + u" はすでに登録されています。"_s; },
                 .focus = DBE_CD});
}

bool PartyDialog::pickCode(DBComboEdit *field, PickerDialog &picker)
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return false;
    // Text still being typed is written to the record first, so the picker starts from what the
    // user sees.
    field->updateRecord();
    const ds::Field &f = d.fieldByName(field->fieldName());
    const PickerDialog::Pick pick = picker.PickForCode(f.isNull() ? QString() : f.displayText().trimmed());
    if (!pick.chosen) return false;
    // edit() is called from Browse only; a record already being edited or inserted keeps its state
    // and its other changes.
    if (d.state() == ds::DataSetState::Browse) d.edit();
    // A chosen row with an empty key clears the field to null instead of storing empty text.
    d.fieldByName(field->fieldName()).setValue(pick.key.isEmpty() ? QVariant() : QVariant(pick.key));
    field->reload();
    field->setCursorPosition(int(field->text().size()));
    return true;
}

// findField() gives null for an unknown name, so a missing field reads as "" just like a null
// value or a closed dataset.
QString PartyDialog::text(const char *field) const
{
    const ds::Field *f = dataSet().isActive() ? dataSet().findField(QString::fromLatin1(field)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

// A shortcut such as F5 does not move the focus, so the field being typed in may not have written
// its text yet. The mail, map and label commands call this before they read the record.
void PartyDialog::updateAll()
{
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
}

void PartyDialog::showEvent(QShowEvent *e)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored, and does not need the queries again.
    if (!e->spontaneous()) A_CB_READExecute();
    EditDialog::showEvent(e);
}

// Only a null is replaced. Returning early for any other value avoids putting the record into edit
// state without need.
void PartyDialog::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.fieldByName(u"TANTO"_s).isNull()) return;
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(u"TANTO"_s).setValue(QString());
}

// Fills both boxes with the values already stored, for example SELECT DISTINCT NYUKIN_HOU FROM
// T_CUSTMOR ORDER BY 1, where 1 sorts by the selected column. Table and column names cannot be
// bound as parameters, so they are put into the text and must be fixed identifiers.
// addContactRows() and addTermRows() must have created the boxes before the dialog is shown.
void PartyDialog::A_CB_READExecute()
{
    for (const auto &[box, column] : {std::pair{DBCB_SENPO_KATAGAKI, "SENPO_KATAGAKI"}, std::pair{DBCB_NYUKIN_HOU, "NYUKIN_HOU"}})
        readSuggestions(box, DM_db_m->SQLC_DB,
                        QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY 1").arg(QString::fromLatin1(column), m_party.table));
}

void PartyDialog::A_YUBINExecute()
{
    if (!dataSet().isActive()) return;
    TF_zip::PickAddress(this, dataSet(), DBE_YUBIN);
}

void PartyDialog::A_TANTO_LISTExecute()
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
    d.fieldByName(u"TANTO"_s).setValue(name);
    DBE_TANTO->reload();
    DBE_TANTO->setCursorPosition(int(DBE_TANTO->text().size()));
}

void PartyDialog::A_MAILExecute()
{
    updateAll();
    Shell::OpenUrl(Shell::MailLink(text("SENPO_MAIL"), QString(), u"\r\n\r\n"_s));
}

// The four parts are joined without separators, from prefecture to block number. The building name
// in ADDRESS5 is left out, and null parts add nothing.
void PartyDialog::A_MAPExecute()
{
    updateAll();
    Shell::OpenUrl(Shell::PlaceLink(MainLink::settings().MapUrl,
                                    text("ADDRESS1") + text("ADDRESS2") + text("ADDRESS3") + text("ADDRESS4")));
}

// Prints for this record only, hence the disabled choice of all. The label data is read from the
// form itself, so the form is deleted only after printing.
void PartyDialog::A_P_LABELExecute()
{
    updateAll();
    F_label = new TF_label(MainLink::window());
    F_label->RB_ALL->setEnabled(false);
    Msg::Exec(F_label);
    if (F_label->OkFlg()) AddressLabels::print(m_party.labelTitle, F_label->CDS_LABEL(), false, this);
    delete F_label;
}

#include "moc_PartyDialog.cpp"
