#include "TF_account_sub.h"
#include "TF_main.h"

#include "core/PasswordHash.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/DataSetModel.h"
#include "core/fb/FbQuery.h"
#include "platform/ImeMode.h"
#include "platform/Registry.h"
#include "platform/WinColor.h"
#include "ui/FieldBehaviour.h"
#include "ui/FieldRows.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kAllowed = QStringLiteral("許可");
const QString kRefused = QStringLiteral("不許可");

QString registryKey()
{
    return (F_main ? F_main->RegistryRoot : Registry::Root) + QStringLiteral("\\TF_account_sub");
}

// The rights grid: a check in the first column, refused rows in red.
class RightsModel : public QIdentityProxyModel {
public:
    RightsModel(ds::DataSetModel *source, std::function<void(int)> toggle, QObject *parent)
        : QIdentityProxyModel(parent), m_toggle(std::move(toggle))
    {
        setSourceModel(source);
    }
    bool allowed(int row) const
    {
        return QIdentityProxyModel::data(index(row, 0), Qt::DisplayRole).toString() == kAllowed;
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (i.column() == 0 && role == Qt::DisplayRole) return QVariant();
        if (i.column() == 0 && role == Qt::CheckStateRole) return allowed(i.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ForegroundRole)
            return allowed(i.row()) ? QVariant() : QVariant(QColor(Qt::red));
        if (role == Qt::EditRole) return QVariant();
        return QIdentityProxyModel::data(i, role);
    }
    bool setData(const QModelIndex &i, const QVariant &, int role) override
    {
        if (i.column() != 0 || role != Qt::CheckStateRole) return false;
        m_toggle(i.row());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (i.column() == 0) f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char *titles[] = {"許可", "区分", "機能", "説明"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString::fromUtf8(titles[section]);
        return QIdentityProxyModel::headerData(section, o, role);
    }

private:
    std::function<void(int)> m_toggle;
};

}

TF_account_sub::TF_account_sub(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_account_sub"));
    setWindowTitle(QStringLiteral("ユーザー登録"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(590, 350);
    resize(582, 626);

    P_KUBUN = new QLabel;
    P_KUBUN->setObjectName(QStringLiteral("P_KUBUN"));
    P_KUBUN->setAlignment(Qt::AlignCenter);
    P_KUBUN->setFixedSize(60, 22);

    DBE_CD = new QLineEdit;
    DBE_CD->setObjectName(QStringLiteral("DBE_CD"));
    DBE_CD->setMaxLength(10);
    DBE_CD->setFixedWidth(100);
    DBE_CD->setToolTip(QStringLiteral("このユーザーのコード番号を入力します。　[F4]キーで自動採番します。"));
    Ime::setMode(DBE_CD, ImeMode::Close);
    connect(DBE_CD, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = DBE_CD->cursorPosition();
        DBE_CD->setText(t.toUpper());
        DBE_CD->setCursorPosition(pos);
    });
    B_MAX_CODENO = new QToolButton;
    B_MAX_CODENO->setObjectName(QStringLiteral("B_MAX_CODENO"));
    B_MAX_CODENO->setText(QStringLiteral("採番"));
    B_MAX_CODENO->setToolTip(DBE_CD->toolTip());
    B_MAX_CODENO->setFocusPolicy(Qt::NoFocus);
    connect(B_MAX_CODENO, &QToolButton::clicked, this, &TF_account_sub::A_MAX_CODENO);

    DBE_NAME = new QLineEdit;
    DBE_NAME->setObjectName(QStringLiteral("DBE_NAME"));
    DBE_NAME->setMaxLength(40);
    DBE_NAME->setFixedWidth(260);
    DBE_NAME->setToolTip(QStringLiteral("ユーザー名を入力します。"));
    Ime::setMode(DBE_NAME, ImeMode::Open);
    DBE_PASS_WORD = new QLineEdit;
    DBE_PASS_WORD->setObjectName(QStringLiteral("DBE_PASS_WORD"));
    DBE_PASS_WORD->setEchoMode(QLineEdit::Password);
    DBE_PASS_WORD->setFixedWidth(260);
    DBE_PASS_WORD->setToolTip(QStringLiteral("ログオン用パスワードを入力します。"));
    Ime::setMode(DBE_PASS_WORD, ImeMode::Close);
    DBE_BIKOU = new QLineEdit;
    DBE_BIKOU->setObjectName(QStringLiteral("DBE_BIKOU"));
    DBE_BIKOU->setMaxLength(100);
    DBE_BIKOU->setToolTip(QStringLiteral("備考欄です。"));
    Ime::setMode(DBE_BIKOU, ImeMode::Open);

    auto *fields = new QWidget;
    FieldRows rows(fields, 90);
    rows.add(QStringLiteral("コードNo"), {DBE_CD, B_MAX_CODENO});
    rows.add(QStringLiteral("ユーザー名"), DBE_NAME);
    rows.add(QStringLiteral("パスワード"), DBE_PASS_WORD);
    rows.add(QStringLiteral("備考"), DBE_BIKOU, true);

    m_model = new ds::DataSetModel(&DM_db_m->CDS_ACC_ACTION, this);
    m_model->setColumns({QStringLiteral("KYOKA"), QStringLiteral("KUBUN"), QStringLiteral("KINOU"),
                         QStringLiteral("BIKOU")});
    auto *rights = new RightsModel(m_model, [this](int row) { ToggleRight(row); }, this);
    RxDBGrid1 = new QTableView;
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setModel(rights);
    RxDBGrid1->setToolTip(QStringLiteral("許可する機能にチェックマークを付けます。"));
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->setAlternatingRowColors(true);
    RxDBGrid1->verticalHeader()->hide();
    RxDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    RxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {30, 70, 150, 300};
    for (int c = 0; c < 4; ++c) RxDBGrid1->setColumnWidth(c, widths[c]);
    if (F_main) {
        QPalette p = RxDBGrid1->palette();
        p.setColor(QPalette::AlternateBase, WinColor::toQColor(F_main->GridColor));
        p.setColor(QPalette::Highlight, WinColor::toQColor(F_main->SelectGridColor));
        p.setColor(QPalette::HighlightedText, p.color(QPalette::WindowText));
        RxDBGrid1->setPalette(p);
    }
    m_model->setSelectionModel(RxDBGrid1->selectionModel());
    RxDBGrid1->installEventFilter(this);
    DBE_CD->installEventFilter(this);

    B_COMMIT = new QPushButton(QStringLiteral("登録 ［F11］"));
    B_COMMIT->setObjectName(QStringLiteral("B_COMMIT"));
    B_COMMIT->setToolTip(QStringLiteral("内容を登録して画面を閉じます。"));
    B_CANCEL = new QPushButton(QStringLiteral("中止 ［F12］"));
    B_CANCEL->setObjectName(QStringLiteral("B_CANCEL"));
    B_CANCEL->setToolTip(QStringLiteral("編集を中止して画面を閉じます。"));
    for (QPushButton *b : {B_COMMIT, B_CANCEL}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 28);
    }
    connect(B_COMMIT, &QPushButton::clicked, this, &TF_account_sub::A_COMMIT);
    connect(B_CANCEL, &QPushButton::clicked, this, &TF_account_sub::A_CANCEL);
    auto shortcut = [this](QKeySequence key, void (TF_account_sub::*run)()) {
        auto *a = new QAction(this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, run);
        addAction(a);
    };
    shortcut(Qt::Key_F11, &TF_account_sub::A_COMMIT);
    shortcut(Qt::Key_F12, &TF_account_sub::A_CANCEL);

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(P_KUBUN);
    auto *gridPanel = new QWidget;
    gridPanel->setObjectName(QStringLiteral("P_GRID"));
    gridPanel->setAutoFillBackground(true);
    if (F_main) {
        QPalette p = gridPanel->palette();
        p.setColor(QPalette::Window, WinColor::toQColor(F_main->SelectGridColor));
        gridPanel->setPalette(p);
    }
    auto *gl = new QVBoxLayout(gridPanel);
    gl->setContentsMargins(4, 4, 4, 4);
    gl->addWidget(RxDBGrid1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(B_COMMIT);
    buttons->addWidget(B_CANCEL);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(fields);
    lay->addWidget(gridPanel, 1);
    lay->addLayout(buttons);

    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves
                                      | FieldBehaviour::ArrowsMove);
    if (F_main) Hints::setShowHint(this, F_main->ShowHints());
    if (const auto h = Registry(registryKey()).TryReadInteger(QStringLiteral("Height")); h && *h > 0)
        resize(width(), *h);
}

TF_account_sub::~TF_account_sub()
{
    Registry(registryKey()).WriteInteger(QStringLiteral("Height"), height());
}

void TF_account_sub::SetKubun(const QString &kubun)
{
    P_KUBUN->setText(kubun);
    const bool isNew = kubun == QStringLiteral("新規");
    P_KUBUN->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: %1;")
                               .arg(isNew ? QStringLiteral("#008000") : QStringLiteral("#FF0000")));
}

QString TF_account_sub::AccountId() const
{
    ds::ClientDataSet &a = DM_db_m->CDS_ACCOUNT;
    if (!a.isActive() || (a.isEmpty() && a.state() != ds::DataSetState::Insert)) return m_id;
    return a.fieldByName(QStringLiteral("ACCOUNT_ID")).asString();
}

void TF_account_sub::A_DATA_OPEN()
{
    ds::ClientDataSet &account = DM_db_m->CDS_ACCOUNT;
    ds::ClientDataSet &rights = DM_db_m->CDS_ACC_ACTION;
    account.close();
    account.setParam(QStringLiteral("ACCOUNT_ID"), m_id);
    account.open();
    rights.close();
    rights.setIndexFieldNames(QString());
    rights.setParam(QStringLiteral("ACCOUNT_ID"), m_id);
    rights.open();
    if (m_id.isEmpty()) {
        account.append();
        account.fieldByName(QStringLiteral("ACCOUNT_CD")).clear();
        const QString key = account.fieldByName(QStringLiteral("ACCOUNT_ID")).asString();
        // A new account starts with every right allowed.
        const ds::ClientDataSet &actions = DM_db_lookup->CDS_T_ACTION;
        const ds::Field &actionId = actions.fieldByName(QStringLiteral("ACTION_ID"));
        rights.disableControls();
        DM_db_m->SetAccActionAppendFlg(true);
        try {
            for (int i = 0; i < actions.visibleRowCount(); ++i) {
                rights.append();
                rights.fieldByName(QStringLiteral("ACCOUNT_ID")).setValue(key);
                rights.fieldByName(QStringLiteral("ACTION_ID")).setValue(actions.valueAt(i, actionId));
                rights.fieldByName(QStringLiteral("KYOKA")).setValue(kAllowed);
                rights.post();
            }
        } catch (...) {
            DM_db_m->SetAccActionAppendFlg(false);
            rights.enableControls();
            throw;
        }
        DM_db_m->SetAccActionAppendFlg(false);
        rights.enableControls();
    }
    rights.setIndexFieldNames(QStringLiteral("SORT_ID"));
    rights.first();
    auto text = [&account](const char *f) { return account.fieldByName(QString::fromLatin1(f)).asString(); };
    m_loadedCd = text("ACCOUNT_CD");
    m_loadedName = text("ACCOUNT_NAME");
    m_loadedPassword = text("PASS_WORD");
    m_loadedBikou = text("BIKOU");
    DBE_CD->setText(m_loadedCd);
    DBE_NAME->setText(m_loadedName);
    DBE_PASS_WORD->setText(m_loadedPassword);
    DBE_BIKOU->setText(m_loadedBikou);
    if (rights.visibleRowCount() > 0) RxDBGrid1->selectRow(0);
    CloseChkFlg = true;
    DBE_CD->setFocus();
}

void TF_account_sub::ToggleRight(int row)
{
    ds::ClientDataSet &rights = DM_db_m->CDS_ACC_ACTION;
    if (row < 0 || row >= rights.visibleRowCount()) return;
    rights.moveTo(row + 1);
    ds::Field &kyoka = rights.fieldByName(QStringLiteral("KYOKA"));
    const bool allowed = kyoka.asString() == kAllowed;
    rights.edit();
    kyoka.setValue(allowed ? kRefused : kAllowed);
    rights.post();
}

int TF_account_sub::CountOthers(const char *column, const QString &value)
{
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT COUNT(*) FROM T_ACCOUNT WHERE %1 = :V "
                                                 "AND ACCOUNT_CD IS DISTINCT FROM :OLD_CD")
                                      .arg(QString::fromLatin1(column)));
    q.bind(QStringLiteral("V"), value);
    q.bind(QStringLiteral("OLD_CD"), m_openingCd.isEmpty() ? QVariant() : QVariant(m_openingCd));
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

bool TF_account_sub::Error_Chk()
{
    const QString cd = DBE_CD->text().trimmed();
    const QString name = DBE_NAME->text().trimmed();
    if (cd.isEmpty()) {
        Msg::Warning(QStringLiteral("コードNoを入力して下さい。"), this);
        DBE_CD->setFocus();
        return false;
    }
    if (name.isEmpty()) {
        Msg::Warning(QStringLiteral("ユーザー名を入力して下さい。"), this);
        DBE_NAME->setFocus();
        return false;
    }
    if (CountOthers("ACCOUNT_CD", cd) > 0) {
        Msg::Warning(QStringLiteral("No： ") + cd + QStringLiteral(" はすでに登録されています。"), this);
        DBE_CD->setFocus();
        return false;
    }
    if (CountOthers("ACCOUNT_NAME", name) > 0) {
        Msg::Warning(name + QStringLiteral(" はすでに登録されています。"), this);
        DBE_NAME->setFocus();
        return false;
    }
    return true;
}

void TF_account_sub::A_COMMIT()
{
    if (!DM_db_m->DB_CONNECT_CHK()) return;
    B_COMMIT->setFocus();
    if (!Error_Chk()) return;
    ds::ClientDataSet &account = DM_db_m->CDS_ACCOUNT;
    ds::ClientDataSet &rights = DM_db_m->CDS_ACC_ACTION;
    try {
        if (rights.state() == ds::DataSetState::Edit) rights.post();
        if (account.state() == ds::DataSetState::Browse) account.edit();
        account.fieldByName(QStringLiteral("ACCOUNT_CD")).setValue(DBE_CD->text().trimmed());
        account.fieldByName(QStringLiteral("ACCOUNT_NAME")).setValue(DBE_NAME->text().trimmed());
        account.fieldByName(QStringLiteral("BIKOU")).setValue(DBE_BIKOU->text());
        // A changed password, and an older clear one, are stored one-way.
        const QString typed = DBE_PASS_WORD->text();
        account.fieldByName(QStringLiteral("PASS_WORD"))
            .setValue(typed != m_loadedPassword ? PasswordHash::make(typed) : PasswordHash::toStored(typed));
        account.post();
    } catch (const ds::DataSetError &e) {
        Msg::Warning(e.message(), this);
        return;
    }
    if (DM_db_m->ACCOUNT_COMMIT()) {
        CommitFlg = true;
        CloseChkFlg = false;
        accept();
        return;
    }
    Msg::Error(QStringLiteral("登録が競合しました。\r\n\r\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\r\n"
                              "編集を中止して再度開き直してください。"), this);
}

bool TF_account_sub::HasChanges() const
{
    const ds::ClientDataSet &account = DM_db_m->CDS_ACCOUNT;
    return account.state() == ds::DataSetState::Insert || account.state() == ds::DataSetState::Edit
        || account.changeCount() > 0 || DM_db_m->CDS_ACC_ACTION.changeCount() > 0
        || DM_db_m->CDS_ACC_ACTION.state() == ds::DataSetState::Edit
        || DBE_CD->text() != m_loadedCd || DBE_NAME->text() != m_loadedName
        || DBE_PASS_WORD->text() != m_loadedPassword || DBE_BIKOU->text() != m_loadedBikou;
}

bool TF_account_sub::AskCancel()
{
    return Msg::Show({QStringLiteral("中止してよろしいですか？\r\n\r\n※現在編集中の内容は破棄されます。"),
                      Msg::IconWarning, Msg::ButtonsYesNo, Msg::No, {}, this})
        == Msg::Yes;
}

void TF_account_sub::Discard()
{
    for (ds::ClientDataSet *d : {&DM_db_m->CDS_ACCOUNT, &DM_db_m->CDS_ACC_ACTION}) {
        if (!d->isActive()) continue;
        if (d->state() == ds::DataSetState::Insert || d->state() == ds::DataSetState::Edit) d->cancel();
        d->cancelUpdates();
    }
    CloseChkFlg = false;
}

void TF_account_sub::A_CANCEL()
{
    if (HasChanges() && !AskCancel()) return;
    Discard();
    reject();
}

void TF_account_sub::A_MAX_CODENO()
{
    int largest = 0;
    QString lastText;
    const QString self = AccountId();
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT ACCOUNT_CD FROM T_ACCOUNT WHERE ACCOUNT_ID <> :ACCOUNT_ID"));
        q.bind(QStringLiteral("ACCOUNT_ID"), self);
        q.exec();
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        while (q.next()) {
            const QString cd = q.value(0).toString().trimmed();
            if (!digits.match(cd).hasMatch()) {
                Msg::Warning(QStringLiteral("コードNoが数字のみでないため、自動採番することができません。"), this);
                return;
            }
            largest = std::max(largest, cd.toInt());
            if (cd > lastText) lastText = cd;
        }
    } catch (const fb::FbError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    if (!Msg::Question(QStringLiteral("コードNoを採番します。よろしいですか？"), this)) return;
    DBE_CD->setText(QStringLiteral("%1").arg(largest + 1, int(lastText.size()), 10, QLatin1Char('0')));
    DBE_CD->setFocus();
}

void TF_account_sub::closeEvent(QCloseEvent *e)
{
    if (CloseChkFlg) {
        switch (Msg::CloseQuestion(this)) {
        case Msg::Yes:
            // A failed save keeps the editor open with the edits.
            if (Error_Chk()) A_COMMIT();
            if (!CommitFlg) { e->ignore(); return; }
            break;
        case Msg::No:
            if (!AskCancel()) { e->ignore(); return; }
            Discard();
            break;
        default:
            e->ignore();
            return;
        }
    }
    QDialog::closeEvent(e);
}

void TF_account_sub::keyPressEvent(QKeyEvent *e)
{
    // Esc does not close the editor (F12 does).
    if (e->key() == Qt::Key_Escape) { e->accept(); return; }
    QDialog::keyPressEvent(e);
}

bool TF_account_sub::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (o == DBE_CD && k->key() == Qt::Key_F4) {
            A_MAX_CODENO();
            return true;
        }
        if (o == RxDBGrid1) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                ToggleRight(RxDBGrid1->currentIndex().row());
                return true;
            }
            if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
                return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
