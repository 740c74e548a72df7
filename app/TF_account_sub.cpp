/*
 * Builds the dialog for one account and the grid of its rights, and moves the data between them
 * and the data sets. The base class drives the order: afterDataSetOpen() fills the rights of a new
 * account and the password field, the user edits, and beforeStore() writes the password back. The
 * rights grid shows CDS_ACC_ACTION through RightsModel, whose check boxes call ToggleRight(), as
 * does the Enter key. The dialog works on the shared data sets of DM_db_m, not on copies of its
 * own.
 */
#include "TF_account_sub.h"
#include "TF_main.h"

#include "core/PasswordHash.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/DataSetModel.h"
#include "platform/ImeMode.h"
#include "platform/Registry.h"
#include "platform/WinColor.h"
#include "ui/FieldBehaviour.h"
#include "ui/FieldRows.h"

#include <QAction>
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

// These words are the stored values of KYOKA, not just display text. With a different wording
// here, rows saved before would no longer compare equal and would read as refused.
const QString kAllowed = QStringLiteral("許可");
const QString kRefused = QStringLiteral("不許可");

// Used by the constructor to read the height and by the destructor to write it. The fallback root
// lets the dialog work without a main window.
QString registryKey()
{
    return (F_main ? F_main->RegistryRoot : Registry::Root) + QStringLiteral("\\TF_account_sub");
}

// The rights grid: a check in the first column, refused rows in red.
class RightsModel : public QIdentityProxyModel {
public:
    // The model holds no rights itself. A click is reported through toggle with the row number,
    // and the owner changes the data set.
    RightsModel(ds::DataSetModel *source, std::function<void(int)> toggle, QObject *parent)
        : QIdentityProxyModel(parent), m_toggle(std::move(toggle))
    {
        setSourceModel(source);
    }
    bool allowed(int row) const
    {
        // Asks the base class on purpose: the data() below returns nothing for the display text of
        // column 0, so going through it would make each row look refused. Any text other than the
        // allowed word, an empty one included, counts as refused.
        return QIdentityProxyModel::data(index(row, 0), Qt::DisplayRole).toString() == kAllowed;
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // The stored word is hidden because the check box already stands for it.
        if (i.column() == 0 && role == Qt::DisplayRole) return QVariant();
        if (i.column() == 0 && role == Qt::CheckStateRole) return allowed(i.row()) ? Qt::Checked : Qt::Unchecked;
        // The test uses the row and not the column, so a refused row is red across its whole
        // width. An empty QVariant leaves an allowed row in the normal text colour.
        if (role == Qt::ForegroundRole)
            return allowed(i.row()) ? QVariant() : QVariant(QColor(Qt::red));
        if (role == Qt::EditRole) return QVariant();
        return QIdentityProxyModel::data(i, role);
    }
    // The requested state is ignored and the stored one flipped. This comes to the same, since a
    // click on an unchecked box asks for checked and the flip gives exactly that.
    bool setData(const QModelIndex &i, const QVariant &, int role) override
    {
        if (i.column() != 0 || role != Qt::CheckStateRole) return false;
        m_toggle(i.row());
        return true;
    }
    // No cell is flagged editable, so no text editor can open. The check box still reacts, because
    // the delegate handles it apart from the edit triggers.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (i.column() == 0) f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // The titles follow the column order given to setColumns(): KYOKA, KUBUN, KINOU, BIKOU. A
        // change to one list needs the same change in the other, in the widths and in the bound of
        // 4.
        static const char *titles[] = {"許可", "区分", "機能", "説明"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString::fromUtf8(titles[section]);
        return QIdentityProxyModel::headerData(section, o, role);
    }

private:
    std::function<void(int)> m_toggle;
};

}

// DM_db_m must exist before the dialog is created, since the base class receives pointers to its
// data sets. Only widgets, checks and settings are set up here; no record is read until the data
// sets are opened.
TF_account_sub::TF_account_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_ACCOUNT,
                  .keyField = QStringLiteral("ACCOUNT_ID"),
                  .details = {&DM_db_m->CDS_ACC_ACTION},
                  .save = [] { return DM_db_m->ACCOUNT_COMMIT(); },
                  .failureText = conflictText(),
                  .modeLook = EditDialogDeclaration::ModeLook::Filled,
                  .ownLayout = true},
                 parent)
{
    setObjectName(QStringLiteral("F_account_sub"));
    setWindowTitle(QStringLiteral("ユーザー登録"));
    setMinimumSize(590, 350);
    resize(582, 626);

    P_KUBUN->setFrameStyle(QFrame::NoFrame);
    P_KUBUN->setFixedSize(60, 22);

    DBE_CD = edit(QStringLiteral("ACCOUNT_CD"), ImeMode::Close,
                  QStringLiteral("このユーザーのコード番号を入力します。　[F4]キーで自動採番します。"));
    DBE_CD->setObjectName(QStringLiteral("DBE_CD"));
    DBE_CD->setUpperCase(true);
    DBE_CD->setFixedWidth(100);
    B_MAX_CODENO = new QToolButton;
    B_MAX_CODENO->setObjectName(QStringLiteral("B_MAX_CODENO"));
    B_MAX_CODENO->setText(QStringLiteral("採番"));
    B_MAX_CODENO->setToolTip(DBE_CD->toolTip());
    // Without focus of its own the button leaves the cursor in the field where the user was
    // typing.
    B_MAX_CODENO->setFocusPolicy(Qt::NoFocus);
    connect(B_MAX_CODENO, &QToolButton::clicked, A_MAX_CODENO, &QAction::trigger);

    DBE_NAME = edit(QStringLiteral("ACCOUNT_NAME"), ImeMode::Open, QStringLiteral("ユーザー名を入力します。"));
    DBE_NAME->setObjectName(QStringLiteral("DBE_NAME"));
    DBE_NAME->setFixedWidth(260);
    DBE_PASS_WORD = new QLineEdit;
    DBE_PASS_WORD->setObjectName(QStringLiteral("DBE_PASS_WORD"));
    DBE_PASS_WORD->setEchoMode(QLineEdit::Password);
    DBE_PASS_WORD->setFixedWidth(260);
    DBE_PASS_WORD->setToolTip(QStringLiteral("ログオン用パスワードを入力します。"));
    Ime::setMode(DBE_PASS_WORD, ImeMode::Close);
    DBE_BIKOU = edit(QStringLiteral("BIKOU"), ImeMode::Open, QStringLiteral("備考欄です。"));
    DBE_BIKOU->setObjectName(QStringLiteral("DBE_BIKOU"));

    auto *fields = new QWidget;
    FieldRows rows(fields, 90);
    rows.add(QStringLiteral("コードNo"), {DBE_CD, B_MAX_CODENO});
    rows.add(QStringLiteral("ユーザー名"), DBE_NAME);
    rows.add(QStringLiteral("パスワード"), DBE_PASS_WORD);
    rows.add(QStringLiteral("備考"), DBE_BIKOU, true);

    m_model = new ds::DataSetModel(&DM_db_m->CDS_ACC_ACTION, this);
    // KYOKA has to stay first, because RightsModel treats column 0 as the check box and reads the
    // right from there.
    m_model->setColumns({QStringLiteral("KYOKA"), QStringLiteral("KUBUN"), QStringLiteral("KINOU"),
                         QStringLiteral("BIKOU")});
    // The proxy keeps the row order of its source, so the row reported by a click can be passed to
    // ToggleRight() unchanged.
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
    // The last column stretches to the edge of the grid, so its 300 is only a starting value.
    const int widths[] = {30, 70, 150, 300};
    for (int c = 0; c < 4; ++c) RxDBGrid1->setColumnWidth(c, widths[c]);
    if (F_main) {
        QPalette p = RxDBGrid1->palette();
        p.setColor(QPalette::AlternateBase, WinColor::toQColor(F_main->GridColor));
        p.setColor(QPalette::Highlight, WinColor::toQColor(F_main->SelectGridColor));
        // The highlight is a grid colour chosen in the settings, so selected text keeps the normal
        // window text colour instead of the style's own highlight text colour.
        p.setColor(QPalette::HighlightedText, p.color(QPalette::WindowText));
        RxDBGrid1->setPalette(p);
    }
    // Has to follow setModel(), which gives the view a new selection model; one fetched earlier
    // would no longer be the view's.
    m_model->setSelectionModel(RxDBGrid1->selectionModel());
    RxDBGrid1->installEventFilter(this);

    BB_COMMIT->setIcon(QIcon());
    BB_CANCEL->setIcon(QIcon());
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) b->setMinimumSize(110, 28);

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
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(fields);
    lay->addWidget(gridPanel, 1);
    lay->addLayout(buttons);

    const QString cd = QStringLiteral("ACCOUNT_CD"), name = QStringLiteral("ACCOUNT_NAME");
    checkRequired(cd, QStringLiteral("コードNoを入力して下さい。"), DBE_CD);
    checkRequired(name, QStringLiteral("ユーザー名を入力して下さい。"), DBE_NAME);
    // The code is fetched by a lambda when the check runs. It can't be passed as a value here,
    // because the opener sets it only after construction.
    checkUnique({QStringLiteral("T_ACCOUNT"), cd, cd, cd, [this] { return Cd(); },
                 [](const QString &v) { return QStringLiteral("No： ") + v + QStringLiteral(" はすでに登録されています。"); },
                 DBE_CD});
    checkUnique({QStringLiteral("T_ACCOUNT"), name, name, cd, [this] { return Cd(); },
                 [](const QString &v) { return v + QStringLiteral(" はすでに登録されています。"); }, DBE_NAME});
    trimOnSave({cd, name});
    setNumbering(DBE_CD, QStringLiteral("T_ACCOUNT"), cd);
    setFirstField(DBE_CD);

    if (F_main) Hints::setShowHint(this, F_main->ShowHints());
    // A missing, zero or negative height keeps the default size. The width is not stored.
    if (const auto h = Registry(registryKey()).TryReadInteger(QStringLiteral("Height")); h && *h > 0)
        resize(width(), *h);
}

TF_account_sub::~TF_account_sub()
{
    Registry(registryKey()).WriteInteger(QStringLiteral("Height"), height());
}

// Runs for new and existing accounts alike; only a new one gets its rights rows created here. The
// sort order, password and first row are set for both.
void TF_account_sub::afterDataSetOpen()
{
    ds::ClientDataSet &account = dataSet();
    ds::ClientDataSet &rights = DM_db_m->CDS_ACC_ACTION;
    if (isNew()) {
        account.fieldByName(QStringLiteral("ACCOUNT_CD")).clear();
        // The new record already carries its key at this point, and each rights row below needs it
        // to belong to this account.
        const QString key = account.fieldByName(QStringLiteral("ACCOUNT_ID")).asString();
        // A new account starts with every right allowed.
        const ds::ClientDataSet &actions = DM_db_lookup->CDS_T_ACTION;
        const ds::Field &actionId = actions.fieldByName(QStringLiteral("ACTION_ID"));
        // Sorting is off while rows are added, so a posted row is not moved to a sorted place in
        // the middle of the loop. The order by SORT_ID is set again below.
        rights.setIndexFieldNames(QString());
        rights.disableControls();
        // The flag must be on only during this loop. Both it and the disabled controls are undone
        // on the normal path and in the catch block, or a failed append would leave the shared
        // data module in append mode and the grid frozen.
        DM_db_m->SetAccActionAppendFlg(true);
        try {
            // Adds one row per visible action, so three actions give three rows with the same
            // ACCOUNT_ID, each allowed. An action hidden by a filter on the lookup table would get
            // no row.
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
    // Kept as the reference for beforeStore(), which can only tell an edited password from an
    // untouched one by comparing with this text.
    m_loadedPassword = account.fieldByName(QStringLiteral("PASS_WORD")).asString();
    DBE_PASS_WORD->setText(m_loadedPassword);
    if (rights.visibleRowCount() > 0) RxDBGrid1->selectRow(0);
}

void TF_account_sub::beforeStore()
{
    ds::ClientDataSet &account = dataSet();
    // A new or already edited record is in an editing state and must not be switched again; only a
    // browsed one needs edit() before a field can be set.
    if (account.state() == ds::DataSetState::Browse) account.edit();
    // A changed password, and an older clear one, are stored one-way.
    const QString typed = DBE_PASS_WORD->text();
    // The field shows the loaded text, which may already be in stored form. Sending that through
    // make() would turn the stored form itself into the new password and shut the user out, so
    // untouched text goes through toStored() instead.
    account.fieldByName(QStringLiteral("PASS_WORD"))
        .setValue(typed != m_loadedPassword ? PasswordHash::make(typed) : PasswordHash::toStored(typed));
}

void TF_account_sub::ToggleRight(int row)
{
    ds::ClientDataSet &rights = DM_db_m->CDS_ACC_ACTION;
    // The row is -1 when the grid has no current cell, for example when Enter is pressed in an
    // empty grid.
    if (row < 0 || row >= rights.visibleRowCount()) return;
    // Grid rows count from 0 and records from 1, so row 0 is record 1.
    rights.moveTo(row + 1);
    ds::Field &kyoka = rights.fieldByName(QStringLiteral("KYOKA"));
    // Read before edit() and setValue(), since the new value depends on the old one. The post()
    // below changes only the client data set; the database is written when the dialog is saved.
    const bool allowed = kyoka.asString() == kAllowed;
    rights.edit();
    kyoka.setValue(allowed ? kRefused : kAllowed);
    rights.post();
}

bool TF_account_sub::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ToggleRight(RxDBGrid1->currentIndex().row());
            // Swallowed here so that Enter on the grid flips a right and does not also act as
            // Enter for the dialog.
            return true;
        }
        // Insert and Ctrl+Delete stop here and do not reach the grid, so its rows stay one per
        // action. Delete without Ctrl goes on to the base class.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
            return true;
    }
    return EditDialog::eventFilter(o, e);
}

#include "moc_TF_account_sub.cpp"
