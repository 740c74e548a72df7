/*
 * Edits one squad and its members in a single dialog. The fields work on CDS_TAI and the grid on
 * CDS_TAI_SYAIN, datasets of DM_db_m that are shared, so callers ask mayOpen() before building the
 * dialog and F_tai_sub marks the open one. Guards come from the guard picker or from the stored
 * members of another squad, and these paths look through the rows with rowHolding() first so that
 * a guard is not listed twice. TAI_COMMIT is the save step for both datasets.
 */
#include "TF_tai_sub.h"
#include "TF_genba_list.h"
#include "TF_syain_list.h"
#include "TF_syozoku_list.h"
#include "TF_tai_list.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/Attempt.h"
#include "ui/DbControls.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_tai_sub> F_tai_sub;

namespace {

QToolButton *toolButton(QAction *a, const QString &caption)
{
    auto *b = new QToolButton;
    b->setDefaultAction(a);
    // Set after the action, because setDefaultAction() puts the action's own text on the button.
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Without focus of its own, a click on the button leaves the focus in the grid or field where
    // the user was working.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

// Rows of the members holding the guard, other than the current one.
int rowHolding(ds::ClientDataSet &members, const QString &syainId, int except)
{
    // The result is a position counted from zero, or -1 if no row matches. recNo() and moveTo()
    // count from one, so callers convert: position 2 is reached by moveTo(3). With -1 for except,
    // no row is left out.
    const ds::Field &f = members.fieldByName(u"SYAIN_ID"_s);
    for (int pos = 0; pos < members.visibleRowCount(); ++pos)
        if (pos != except && members.valueAt(pos, f).toString() == syainId) return pos;
    return -1;
}

}

// To be called before construction, as the constructor registers itself without asking. The right
// is tested first, so a user who lacks it gets that message even while another dialog is open.
bool TF_tai_sub::mayOpen(QWidget *parent)
{
    if (!MainLink::mayOpen(u"A_M_TAI"_s)) {
        Msg::Warning(PickerDialog::noRightText(), parent);
        return false;
    }
    if (F_tai_sub) {
        Msg::Warning(PickerDialog::editorOpenText(), parent);
        return false;
    }
    return true;
}

TF_tai_sub::TF_tai_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_TAI,
                  .keyField = u"TAI_ID"_s,
                  .details = {&DM_db_m->CDS_TAI_SYAIN},
                  .save = [] { return DM_db_m->TAI_COMMIT(); },
                  .failureText = saveErrorText(),
                  .ownLayout = true},
                 parent)
{
    // Registered at the start, so that mayOpen() refuses a second dialog on the same datasets
    // while this one exists.
    F_tai_sub = this;
    setObjectName(u"F_tai_sub"_s);
    setWindowTitle(u"警備隊登録"_s);
    m_word = DM_db_m->siteWord();
    ds::ClientDataSet &members = DM_db_m->CDS_TAI_SYAIN;

    auto action = [this](const char *name, const QString &text, QKeySequence key, const QString &hint) {
        QAction *a = dialogAction(QString::fromLatin1(name), key);
        a->setText(text);
        a->setToolTip(hint);
        return a;
    };
    A_INSERT = action("A_INSERT", u"隊員追加"_s, QKeySequence(Qt::Key_F1), u"隊員を追加します。"_s);
    A_DELETE = action("A_DELETE", u"隊員削除"_s, QKeySequence(Qt::Key_F3), u"選択している隊員を削除します。"_s);
    A_SYAIN_READ = action("A_SYAIN_READ", u"隊員複写"_s, {}, u"他の警備隊の隊員を読み込みます。"_s);
    A_SYOZOKU_LIST = dialogAction(u"A_SYOZOKU_LIST"_s);
    A_GENBA_LIST = dialogAction(u"A_GENBA_LIST"_s);
    A_SYAIN_LIST = dialogAction(u"A_SYAIN_LIST"_s);
    connect(A_INSERT, &QAction::triggered, this, &TF_tai_sub::A_INSERTExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_tai_sub::A_DELETEExecute);
    connect(A_SYAIN_READ, &QAction::triggered, this, &TF_tai_sub::A_SYAIN_READExecute);
    connect(A_SYOZOKU_LIST, &QAction::triggered, this, &TF_tai_sub::A_SYOZOKU_LISTExecute);
    connect(A_GENBA_LIST, &QAction::triggered, this, &TF_tai_sub::A_GENBA_LISTExecute);
    connect(A_SYAIN_LIST, &QAction::triggered, this, &TF_tai_sub::A_SYAIN_LISTExecute);

    // Fields.
    DBE_CD = codeEdit(u"TAI_CD"_s, u"コードNoを入力します。　[F4]キーで自動採番します。"_s);
    DBE_CD->setObjectName(u"DBE_CD"_s);
    DBE_TAI_NAME = edit(u"TAI_NAME"_s, ImeMode::Open, u"警備隊名を入力します。"_s);
    DBE_TAI_NAME->setObjectName(u"DBE_TAI_NAME"_s);
    DBE_KANA = edit(u"TAI_NAME_KANA"_s, ImeMode::Open, u"警備隊名のふりがなを入力します。"_s);
    DBE_KANA->setObjectName(u"DBE_KANA"_s);
    DBE_SYOZOKU_ID = buttonEdit(u"SYOZOKU_ID"_s, A_SYOZOKU_LIST,
                                u"隊員所属のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    E_SYOZOKU_NAME = nameBox(u"E_SYOZOKU_NAME"_s);
    DBE_GENBA_ID = buttonEdit(u"GENBA_ID"_s, A_GENBA_LIST,
                              m_word + u"のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    E_GENBA_NAME = nameBox(u"E_GENBA_NAME"_s);
    DBM_BIKOU = new DBMemo(DM_db_m->CDS_TAI, u"BIKOU"_s);
    DBM_BIKOU->setObjectName(u"DBM_BIKOU"_s);
    DBM_BIKOU->setToolTip(u"備考を入力します。"_s);
    DBM_BIKOU->setFixedHeight(48);
    Ime::setMode(DBM_BIKOU, ImeMode::Open);

    auto *fields = new QWidget;
    FieldRows rows(fields, 90);
    rows.layout()->setContentsMargins(0, 0, 0, 0);
    rows.add(u"コードNo"_s, fit(DBE_CD, 100));
    rows.add(u"警備隊名"_s, fit(DBE_TAI_NAME, 300));
    rows.add(u"ふりがな"_s, fit(DBE_KANA, 300));
    rows.add(u"隊員所属"_s, DialogParts::inRow({fit(DBE_SYOZOKU_ID, 90), fit(E_SYOZOKU_NAME, 206)}));
    rows.add(m_word, DialogParts::inRow({fit(DBE_GENBA_ID, 90), fit(E_GENBA_NAME, 206)}));
    DBM_BIKOU->setFixedWidth(360);
    rows.add(u"備考"_s, DBM_BIKOU);
    setFirstField(DBE_CD);

    setNumbering(DBE_CD, u"T_TAI"_s, u"TAI_CD"_s);
    checkRequired(u"TAI_CD"_s, u"コードNoを入力して下さい。"_s, DBE_CD);
    checkRequired(u"TAI_NAME"_s, u"警備隊名を入力してください。"_s, DBE_TAI_NAME);
    checkUnique({u"T_TAI"_s, u"TAI_CD"_s, u"TAI_CD"_s, u"TAI_CD"_s, [this] { return Cd(); },
                 [](const QString &v) { return u"No： "_s + v + u" はすでに登録されています。"_s; }, DBE_CD});
    trimOnSave({u"TAI_CD"_s});

    // The members.
    const auto centre = Qt::AlignCenter;
    RxDBGrid1 = new DetailGrid(members);
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->SetColumns({{u"SYAIN_ID"_s, u"コードNo"_s, 80, true, Qt::AlignLeft, centre, ImeMode::Close},
                           {u"SYAIN_NAME"_s, u"隊員"_s, 130},
                           {u"SEX"_s, u"性別"_s, 40, true, Qt::AlignLeft, centre},
                           {u"AGE"_s, u"年齢"_s, 40, true, Qt::AlignLeft, centre},
                           {u"KOYO_KUBUN"_s, u"雇用区分"_s, 80, true, Qt::AlignLeft, centre}});
    // These four columns describe the guard and are shown, not typed; SYAIN_ID is the cell that
    // takes input.
    RxDBGrid1->setReadOnlyColumns({u"SYAIN_NAME"_s, u"SEX"_s, u"AGE"_s, u"KOYO_KUBUN"_s});
    RxDBGrid1->setKeyColumns({u"SYAIN_ID"_s});
    MainLink::gridSetup(RxDBGrid1, u"F_tai_sub"_s);
    // This signal and F4 trigger the same action, so a guard chosen either way passes the
    // duplicate check in takeGuard().
    connect(RxDBGrid1, &DetailGrid::pickRequested, A_SYAIN_LIST, &QAction::trigger);
    onF4(RxDBGrid1, A_SYAIN_LIST);
    RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RxDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(A_INSERT);
        menu.addAction(A_DELETE);
        // For a scroll area the position in the signal is relative to the viewport, not to the
        // whole widget with its headers, hence the mapping through viewport().
        menu.exec(RxDBGrid1->viewport()->mapToGlobal(at));
    });

    QFrame *bar = modeBar({toolButton(A_INSERT, u"追加 ［F1］"_s), toolButton(A_DELETE, u" 削除 ［F3］ "_s),
                           toolButton(A_SYAIN_READ, u"隊員読込(&R)"_s)});
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        b->setFixedSize(104, 28);
        buttons->addWidget(b);
    }
    // The widgets above were made without a parent; adding them to the dialog's layout makes the
    // dialog their parent and so their owner.
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(5);
    main->addWidget(bar);
    main->addWidget(fields);
    main->addWidget(RxDBGrid1, 1);
    main->addLayout(buttons);

    // The two name boxes are filled by showNames() rather than by a field of their own, so it has
    // to run whenever the squad dataset is reset, changes state or changes its row.
    ds::ClientDataSet &squad = DM_db_m->CDS_TAI;
    for (auto signal : {&ds::ClientDataSet::reset, &ds::ClientDataSet::stateChanged})
        connect(&squad, signal, this, &TF_tai_sub::showNames);
    connect(&squad, &ds::ClientDataSet::rowChanged, this, &TF_tai_sub::showNames);

    setMinimumSize(415, 415);
    keepSize(QSize(480, 520));
}

TF_tai_sub::~TF_tai_sub()
{
    // The comparison leaves the pointer alone if it refers to another dialog by now. Clearing it
    // here makes it null before the base destructors run.
    if (F_tai_sub == this) F_tai_sub = nullptr;
}

void TF_tai_sub::afterDataSetOpen()
{
    ds::ClientDataSet &squad = DM_db_m->CDS_TAI;
    ds::Field &site = squad.fieldByName(u"GENBA_ID"_s);
    // GenbaId is a preset for a new squad alone; an existing squad keeps its stored site.
    if (isNew()) {
        if (!GenbaId.isEmpty()) site.setValue(GenbaId);
    } else if (!squad.isEmpty()) {
        // The site's code and name shown with the record, not an edit of it.
        squad.edit();
        DM_db_m->GENBA_IDChange(site);
        squad.post();
        // Folds the post into the base data. Without this the change log would hold an edit that
        // the user never made.
        squad.mergeChangeLog();
    }
    // Without a layout of its own the last column takes the rest of the grid.
    if (!QFileInfo::exists(RxDBGrid1->LayoutFile()))
        RxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Comes after the writes above, so that the controls show the final values.
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    showNames();
}

void TF_tai_sub::showNames()
{
    const ds::ClientDataSet &squad = DM_db_m->CDS_TAI;
    auto text = [&squad](const char *field) {
        // An insert row that is not yet posted counts as a row, so a new squad can show its names
        // before the first post. In the other cases, and for a missing or null field, the empty
        // string clears what the box showed for the former row.
        if (!squad.isActive() || (squad.isEmpty() && squad.state() != ds::DataSetState::Insert)) return QString();
        const ds::Field *f = squad.findField(QString::fromLatin1(field));
        return f && !f->isNull() ? f->asString() : QString();
    };
    E_SYOZOKU_NAME->setText(text("SYOZOKU_NAME"));
    E_GENBA_NAME->setText(text("GENBA_NAME"));
}

// ---------------------------------------------------------------------------
// Pickers of the fields

void TF_tai_sub::A_SYOZOKU_LISTExecute()
{
    TF_syozoku_list picker(this);
    pickCode(DBE_SYOZOKU_ID, picker);
    // Called directly after the pick, whatever its outcome, so the box matches the field in either
    // case.
    showNames();
}

void TF_tai_sub::A_GENBA_LISTExecute()
{
    TF_genba_list picker(this);
    pickCode(DBE_GENBA_ID, picker);
    showNames();
}

// ---------------------------------------------------------------------------
// Members

int TF_tai_sub::addMembers(const QStringList &syainIds)
{
    // Callers post the pending row first, because append() starts a new one. Empty ids and guards
    // already listed are skipped, and since a row is posted before the next id is tested, repeats
    // within the list are caught as well. With members A and B and the ids B, C, C, one row is
    // added for C and the result is 1.
    ds::ClientDataSet &members = DM_db_m->CDS_TAI_SYAIN;
    int added = 0;
    for (const QString &id : syainIds) {
        if (id.isEmpty() || rowHolding(members, id, -1) >= 0) continue;
        members.append();
        members.fieldByName(u"SYAIN_ID"_s).setValue(id);
        members.post();
        // A guard who cannot be looked up is dropped by the post.
        if (rowHolding(members, id, -1) >= 0) ++added;
    }
    return added;
}

QStringList TF_tai_sub::savedMembers(const QString &taiId)
{
    // Uses a query of its own, since CDS_TAI_SYAIN holds the members being edited and loading
    // another squad into it would replace them.
    QStringList out;
    fb::Query q(DM_db_m->SQLC_DB, u"SELECT SYAIN_ID FROM T_TAI_SYAIN WHERE TAI_ID = :TAI_ID"_s);
    q.bind(u"TAI_ID"_s, taiId);
    q.exec();
    while (q.next()) out << q.value(0).toString();
    return out;
}

void TF_tai_sub::A_INSERTExecute()
{
    ds::ClientDataSet &members = DM_db_m->CDS_TAI_SYAIN;
    if (!members.isActive()) return;
    // A row still being typed has to be posted before another can be added; if that fails, the
    // command ends before the picker opens.
    if (!attempt([&] {
        RxDBGrid1->postPending();
    }, this)) return;
    RxDBGrid1->setFocus();
    QString key;
    {
        // The inner block ends the life of the picker before the members are touched, so just the
        // key is carried out of it.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TF_syain_list picker(this);
        picker.SYAIN_LIST_OPEN(QString());
        QApplication::restoreOverrideCursor();
        Msg::Exec(&picker);
        if (!picker.OkFlg || picker.SelectId.isEmpty()) return;
        key = picker.SelectId;
    }
    // A guard who is already a member gets no second row; the cursor moves to the row that holds
    // the guard.
    const int holder = rowHolding(members, key, -1);
    attempt([&] {
        if (holder >= 0) members.moveTo(holder + 1);
        else addMembers({key});
    }, this);
}

void TF_tai_sub::A_SYAIN_LISTExecute()
{
    ds::ClientDataSet &members = DM_db_m->CDS_TAI_SYAIN;
    if (!members.isActive()) return;
    // The code typed in the code cell, else the row's guard code.
    QString code;
    // Text in an open cell editor has not reached the dataset yet, so it is taken from the grid,
    // then trimmed and put in upper case. From any other column the search starts with the code
    // stored in the row.
    if (RxDBGrid1->currentField() == u"SYAIN_ID"_s) code = RxDBGrid1->takeEditingText().trimmed().toUpper();
    else if (!members.isEmpty() || members.state() == ds::DataSetState::Insert)
        code = members.fieldByName(u"SYAIN_CD"_s).asString();
    TF_syain_list picker(this);
    const PickerDialog::Pick pick = picker.PickForCode(code);
    if (!pick.chosen) return;
    takeGuard(pick.key);
}

// Puts the guard into the current row unless another row already holds that guard. Say row 3 is
// current and row 1 holds the guard: recNo() 3 gives self 2, rowHolding() returns 0, row 3 is
// deleted and row 1 becomes current. An empty key skips the duplicate test and sets the field to
// null. In an empty grid a row is appended first.
void TF_tai_sub::takeGuard(const QString &syainId)
{
    ds::ClientDataSet &members = DM_db_m->CDS_TAI_SYAIN;
    try {
        const bool hasRow = !members.isEmpty() || members.state() == ds::DataSetState::Insert;
        // Excluding the current row keeps it from being taken for a duplicate of itself when its
        // own guard is picked again.
        const int self = hasRow ? members.recNo() - 1 : -1;
        const int holder = syainId.isEmpty() ? -1 : rowHolding(members, syainId, self);
        if (holder >= 0) {
            // The row being entered goes; the one holding the guard becomes current.
            const QString holderKey = members.valueAt(holder, members.fieldByName(u"SYAIN_ID"_s)).toString();
            // Cancelling an insert removes the new row altogether, so nothing is left to delete. A
            // row that already exists first has its pending edit dropped and is then deleted.
            if (members.state() == ds::DataSetState::Insert) members.cancel();
            else if (hasRow) {
                if (members.state() == ds::DataSetState::Edit) members.cancel();
                members.deleteRecord();
            }
            // Found by the key read beforehand, since the deletion can shift positions: with row 2
            // gone, a holder in row 4 stands in row 3.
            members.locate(u"SYAIN_ID"_s, holderKey);
            RxDBGrid1->setFocus();
            return;
        }
        // The same guard again changes nothing, so the row is not put into edit state for it.
        if (hasRow && members.fieldByName(u"SYAIN_ID"_s).asString() == syainId) return;
        // A field can be written in edit or insert state only, so a browsing dataset is switched
        // first; a row already being entered is used as it is.
        if (members.state() == ds::DataSetState::Browse) {
            if (members.isEmpty()) members.append();
            else members.edit();
        }
        members.fieldByName(u"SYAIN_ID"_s).setValue(syainId.isEmpty() ? QVariant() : QVariant(syainId));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    RxDBGrid1->setFocus();
    RxDBGrid1->moveToNextCell();
}

// Adds the stored members of another squad to the ones present. Nobody is removed, and guards
// already listed keep their single row through addMembers(). The source is the database, so member
// changes not yet saved are not copied.
void TF_tai_sub::A_SYAIN_READExecute()
{
    ds::ClientDataSet &members = DM_db_m->CDS_TAI_SYAIN;
    if (!members.isActive()) return;
    if (!attempt([&] {
        RxDBGrid1->postPending();
    }, this)) return;
    QString taiId;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TF_tai_list picker(this);
        picker.TAI_LIST_OPEN(QString());
        QApplication::restoreOverrideCursor();
        Msg::Exec(&picker);
        // Leaving the picker without a choice ends the command with the members as they were.
        if (!picker.OkFlg || picker.SelectId.isEmpty()) return;
        taiId = picker.SelectId;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        addMembers(savedMembers(taiId));
    } catch (const ShownError &e) {
        // The wait cursor goes before the message, which needs the user's answer. Guards posted
        // before the error stay in the grid, as nothing here takes them back.
        QApplication::restoreOverrideCursor();
        Msg::Error(e.message(), this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void TF_tai_sub::A_DELETEExecute()
{
    ds::ClientDataSet &members = DM_db_m->CDS_TAI_SYAIN;
    // A new row not yet posted can be deleted even when the dataset counts as empty, hence the
    // test of the insert state.
    if (!members.isActive() || (members.isEmpty() && members.state() != ds::DataSetState::Insert)) return;
    RxDBGrid1->setFocus();
    DialogParts::deleteRow(members, deleteQuestion(), this);
}

#include "moc_TF_tai_sub.cpp"
