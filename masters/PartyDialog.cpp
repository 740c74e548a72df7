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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }


}

QStringList PartyDialog::dayWords()
{
    QStringList out;
    for (int d = 1; d <= 31; ++d) out << QString::number(d);
    out << S("末日");
    return out;
}

QStringList PartyDialog::monthWords()
{
    return {S("当月"), S("翌月"), S("翌々月"), S("3ヶ月後"), S("4ヶ月後"), S("5ヶ月後"), S("6ヶ月後")};
}

PartyDialog::PartyDialog(PartyDeclaration declaration, QWidget *parent)
    : EditDialog(declaration.record, parent), m_party(std::move(declaration))
{
    A_MAIL = dialogAction("A_MAIL", "メール ［F5］", Qt::Key_F5, "連絡先のE-mailアドレスにメールを送信します。");
    A_MAP = dialogAction("A_MAP", "地図 ［F6］", Qt::Key_F6, "住所の地図を表示します。");
    A_P_LABEL = dialogAction("A_P_LABEL", " ラベル ［F9］ ", Qt::Key_F9, "宛名ラベルを印刷します。");
    A_CB_READ = dialogAction("A_CB_READ", "");
    A_YUBIN = dialogAction("A_YUBIN", "");
    A_TANTO_LIST = dialogAction("A_TANTO_LIST", "");
    connect(A_CB_READ, &QAction::triggered, this, &PartyDialog::A_CB_READExecute);
    connect(A_YUBIN, &QAction::triggered, this, &PartyDialog::A_YUBINExecute);
    connect(A_TANTO_LIST, &QAction::triggered, this, &PartyDialog::A_TANTO_LISTExecute);
    connect(A_MAIL, &QAction::triggered, this, &PartyDialog::A_MAILExecute);
    connect(A_MAP, &QAction::triggered, this, &PartyDialog::A_MAPExecute);
    connect(A_P_LABEL, &QAction::triggered, this, &PartyDialog::A_P_LABELExecute);
    A_COMMIT->setText(S("登録 ［F11］"));
    A_CANCEL->setText(S("中止 [F12]"));
}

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

QAction *PartyDialog::dialogAction(const char *name, const char *caption, QKeySequence key, const char *hint)
{
    auto *a = new QAction(S(caption), this);
    a->setObjectName(L(name));
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(S(hint));
    addAction(a);
    return a;
}

QComboBox *PartyDialog::suggestions(const QString &field, ImeMode ime, const QString &hint, const QStringList &items)
{
    return suggestionBox(edit(field, ime, hint), items);
}

DBComboEdit *PartyDialog::buttonEdit(const QString &field, ImeMode ime, const QString &hint, QAction *action)
{
    DBComboEdit *e = EditDialog::buttonEdit(field, action, hint);
    e->setUpperCase(false);
    Ime::setMode(e, ime);
    return e;
}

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
    m_prefix = prefix;
    const QString codeField = prefix + QStringLiteral("_CD");
    DBE_CD = codeEdit(codeField, S("この") + noun + S("のコード番号を入力します。　[F4]キーで自動採番します。"));
    rows.add(S("コードNo"), fit(DBE_CD, 100));
    setNumbering(DBE_CD, m_party.table, codeField);
    NameFields f;
    f.kana = edit(prefix + QStringLiteral("_NAME_KANA"), ImeMode::Open, noun + S("名のふりがなを入力します。"));
    rows.add(S("ふりがな"), fit(f.kana, FieldWidth));
    f.name = edit(prefix + QStringLiteral("_NAME"), ImeMode::Open, noun + S("名を入力します。"));
    DBCB_KEISYO = suggestions(L("KEISYO"), ImeMode::Open, S("敬称を入力します。"), {S("御中"), S("様")});
    rows.add(noun + S("名"), {fit(f.name, FieldWidth - 74), fit(DBCB_KEISYO, 70)});
    setFirstField(DBE_CD);
    return f;
}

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
    connect(&d, &ds::ClientDataSet::reset, this, showName);
    connect(&d, &ds::ClientDataSet::rowChanged, this, showName);
    connect(&d, &ds::ClientDataSet::currentChanged, this, showName);
    return r;
}

void PartyDialog::addContactRows(FieldRows &rows)
{
    DBCB_SENPO_KATAGAKI = suggestions(L("SENPO_KATAGAKI"), ImeMode::Open, S("先方担当者の肩書を入力します。"));
    rows.add(S("連絡先　肩書"), fit(DBCB_SENPO_KATAGAKI, FieldWidth));
    DBE_SENPO_NAME = edit(L("SENPO_NAME"), ImeMode::Open, S("先方担当者の氏名を入力します。"));
    rows.add(S("氏名"), fit(DBE_SENPO_NAME, FieldWidth));
    DBE_SENPO_TEL = edit(L("SENPO_TEL"), ImeMode::Close, S("先方担当者の電話番号を入力します。"));
    rows.add(S("TEL"), fit(DBE_SENPO_TEL, 160));
    DBE_SENPO_MAIL = edit(L("SENPO_MAIL"), ImeMode::Close, S("先方担当者のE-mailアドレスを入力します。"));
    rows.add(S("E-mail"), fit(DBE_SENPO_MAIL, FieldWidth));
}

void PartyDialog::addAddressRows(FieldRows &rows)
{
    DBE_YUBIN = buttonEdit(L("YUBIN"), ImeMode::Close, S("郵便番号を入力します。　[F4]キーで住所検索を表示します。"), A_YUBIN);
    rows.add(S("〒"), fit(DBE_YUBIN, 100));
    DBE_ADDRESS1 = edit(L("ADDRESS1"), ImeMode::Open, S("都道府県を入力します。"));
    rows.add(S("都道府県"), fit(DBE_ADDRESS1, 120));
    DBE_ADDRESS2 = edit(L("ADDRESS2"), ImeMode::Open, S("市区町村を入力します。"));
    rows.add(S("市区町村"), fit(DBE_ADDRESS2, FieldWidth));
    DBE_ADDRESS3 = edit(L("ADDRESS3"), ImeMode::Open, S("町域を入力します。"));
    rows.add(S("町域"), fit(DBE_ADDRESS3, FieldWidth));
    DBE_ADDRESS4 = edit(L("ADDRESS4"), ImeMode::Close, S("番地を入力します。"));
    rows.add(S("番地"), fit(DBE_ADDRESS4, FieldWidth));
    DBE_ADDRESS5 = edit(L("ADDRESS5"), ImeMode::Open, S("ビル名等を入力します。"));
    rows.add(S("ビル名等"), fit(DBE_ADDRESS5, FieldWidth));
    DBE_TEL = edit(L("TEL"), ImeMode::Close, S("電話番号を入力します。"));
    rows.add(S("TEL"), fit(DBE_TEL, 160));
    DBE_FAX = edit(L("FAX"), ImeMode::Close, S("FAX番号を入力します。"));
    rows.add(S("FAX"), fit(DBE_FAX, 160));
}

void PartyDialog::addTermRows(FieldRows &rows)
{
    DBCB_SHIMEBI = wordList(L("SHIMEBI"), dayWords(), S("締め日を選択します。"));
    rows.add(S("締め日"), fit(DBCB_SHIMEBI, 70));
    DBCB_NYUKIN_TSUKI = wordList(L("NYUKIN_TSUKI"), monthWords(), S("入金月を選択します。"));
    DBCB_NYUKINBI = wordList(L("NYUKINBI"), dayWords(), S("入金日を選択します。"));
    rows.add(S("入金日"), {fit(DBCB_NYUKIN_TSUKI, 90), fit(DBCB_NYUKINBI, 70)});
    DBCB_NYUKIN_HOU = suggestions(L("NYUKIN_HOU"), ImeMode::Open, S("入金方法を入力します。"), {S("振込"), S("集金")});
    rows.add(S("入金方法"), fit(DBCB_NYUKIN_HOU, FieldWidth));
}

void PartyDialog::addTantoRow(FieldRows &rows)
{
    DBE_TANTO = buttonEdit(L("TANTO"), ImeMode::Open, S("自社担当者を入力します。　[F4]キーでリストを表示します。"), A_TANTO_LIST);
    rows.add(S("自社担当者"), fit(DBE_TANTO, 200));
}

void PartyDialog::addMemoRow(FieldRows &rows)
{
    DBMemo1 = new DBMemo(dataSet(), L("BIKOU"));
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    Ime::setMode(DBMemo1, ImeMode::Open);
    DBMemo1->setToolTip(S("備考欄です。"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setMinimumHeight(60);
    rows.add(S("備考"), DBMemo1, true);
}

void PartyDialog::checkCodeAndName(const QString &nameMessage, QWidget *nameField)
{
    addCheck({.passes = [this] { return !trimBlanks(dataSet().fieldByName(m_prefix + QStringLiteral("_CD")).asString()).isEmpty(); },
              .message = S("コードNoを入力して下さい。"),
              .field = DBE_CD});
    addCheck({.passes = [this] { return !trimBlanks(dataSet().fieldByName(m_prefix + QStringLiteral("_NAME")).asString()).isEmpty(); },
              .message = nameMessage,
              .field = nameField});
    trimOnSave({m_prefix + QStringLiteral("_CD"), m_prefix + QStringLiteral("_NAME")});
}

void PartyDialog::checkCodeUnique()
{
    const QString code = m_prefix + QStringLiteral("_CD");
    checkUnique({.table = m_party.table,
                 .column = code,
                 .field = code,
                 .exceptColumn = code,
                 .exceptValue = [this] { return Cd(); },
                 .message = [](const QString &v) { return S("No： ") + v + S(" はすでに登録されています。"); },
                 .focus = DBE_CD});
}

bool PartyDialog::pickCode(DBComboEdit *field, PickerDialog &picker)
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return false;
    field->updateRecord();
    const ds::Field &f = d.fieldByName(field->fieldName());
    const PickerDialog::Pick pick = picker.PickForCode(f.isNull() ? QString() : f.displayText().trimmed());
    if (!pick.chosen) return false;
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(field->fieldName()).setValue(pick.key.isEmpty() ? QVariant() : QVariant(pick.key));
    field->reload();
    field->setCursorPosition(int(field->text().size()));
    return true;
}

QString PartyDialog::text(const char *field) const
{
    const ds::Field *f = dataSet().isActive() ? dataSet().findField(L(field)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void PartyDialog::updateAll()
{
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
}

void PartyDialog::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) A_CB_READExecute();
    EditDialog::showEvent(e);
}

void PartyDialog::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.fieldByName(L("TANTO")).isNull()) return;
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(L("TANTO")).setValue(QString());
}

void PartyDialog::A_CB_READExecute()
{
    for (const auto &[box, column] : {std::pair{DBCB_SENPO_KATAGAKI, "SENPO_KATAGAKI"}, std::pair{DBCB_NYUKIN_HOU, "NYUKIN_HOU"}})
        readSuggestions(box, DM_db_m->SQLC_DB,
                        QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY 1").arg(L(column), m_party.table));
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
    d.fieldByName(L("TANTO")).setValue(name);
    DBE_TANTO->reload();
    DBE_TANTO->setCursorPosition(int(DBE_TANTO->text().size()));
}

void PartyDialog::A_MAILExecute()
{
    updateAll();
    Shell::OpenUrl(Shell::MailLink(text("SENPO_MAIL"), QString(), S("\r\n\r\n")));
}

void PartyDialog::A_MAPExecute()
{
    updateAll();
    Shell::OpenUrl(Shell::PlaceLink(MainLink::settings().MapUrl,
                                    text("ADDRESS1") + text("ADDRESS2") + text("ADDRESS3") + text("ADDRESS4")));
}

void PartyDialog::A_P_LABELExecute()
{
    updateAll();
    F_label = new TF_label(MainLink::window());
    F_label->RB_ALL->setEnabled(false);
    Msg::Exec(F_label);
    if (F_label->OkFlg()) AddressLabels::print(m_party.labelTitle, F_label->CDS_LABEL(), false, this);
    delete F_label;
}
