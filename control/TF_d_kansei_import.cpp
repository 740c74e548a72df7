/*
 * Edits a list of site and guard codes in a grid and imports it into the daily control. The
 * constructor builds the actions, toolbar, grid and buttons, and the handlers all work on one
 * shared dataset in DM_db_kansei, whose cursor serves as the current row. The row commands first
 * post a half-typed cell, so that they see what the user sees, and rewrite several rows with the
 * grid's repainting held off. Showing the window opens the dataset and the destructor closes it.
 * Committing goes through Check, a question and the import, and just a successful import accepts
 * the dialog.
 */
#include "TF_d_kansei_import.h"
#include "ui/GridPress.h"

#include "PlacementGuards.h"
#include "TDM_db_kansei.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_syain_list.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "ui/SaveTexts.h"
#include "ui/DetailGrid.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Dereferences the data module on each call, so DM_db_kansei must exist before this window is
// built: the constructor already binds the grid to this dataset.
ds::ClientDataSet &rows() { return DM_db_kansei->CDS_KANSEI_IMPORT; }

// The grid frozen while its rows are rewritten.
struct Frozen {
    // Tied to a scope so that an early return or an exception cannot leave the grid's controls
    // disabled.
    Frozen() { rows().disableControls(); }
    ~Frozen() { rows().enableControls(); }
};

}

TF_d_kansei_import::TF_d_kansei_import(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_d_kansei_import"_s);
    setWindowTitle(u"一覧で編集して読み込み"_s);
    setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    // Read before the columns are built, because it is the title of the GENBA_NAME column; Check
    // puts the same word in its message.
    m_word = siteWordOrDefault();
    clipboardText = [] { return QGuiApplication::clipboard()->text(); };

    auto action = [this](const char *name, const QString &caption, const QKeySequence &key, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only once its action belongs to a widget. Adding it to the dialog makes
        // the keys work across the window, also for actions such as A_LIST that are in neither the
        // toolbar nor the context menu.
        addAction(a);
        return a;
    };
    A_APPEND = action("A_APPEND", u"行追加"_s, Qt::Key_F1, u"行を追加します。"_s);
    A_INSERT = action("A_INSERT", u"行挿入"_s, Qt::Key_F2, u"選択している行の直前に行を挿入します。"_s);
    A_DELETE = action("A_DELETE", u"行削除"_s, Qt::Key_F3, u"選択している行を削除します。"_s);
    A_LIST = action("A_LIST", QString(), Qt::Key_F4, QString());
    for (QAction *a : {A_LIST, A_DELETE}) GridPress::keepsCell(a);
    A_PASTE = action("A_PASTE", u"クリップボードから貼り付け"_s, Qt::Key_F5, u"クリップボードから貼り付けます。"_s);
    A_MOVE_UP = action("A_MOVE_UP", u"行を上へ"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), QString());
    A_MOVE_DOWM = action("A_MOVE_DOWM", u"行を下へ"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), QString());
    A_COMMIT = action("A_COMMIT", u"登録"_s, Qt::Key_F11, u"内容を登録して画面を閉じます。"_s);
    A_CANCEL = action("A_CANCEL", u"中止"_s, Qt::Key_F12, u"編集を中止して画面を閉じます。"_s);
    connect(A_APPEND, &QAction::triggered, this, &TF_d_kansei_import::A_APPENDExecute);
    connect(A_INSERT, &QAction::triggered, this, &TF_d_kansei_import::A_INSERTExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_d_kansei_import::A_DELETEExecute);
    connect(A_LIST, &QAction::triggered, this, &TF_d_kansei_import::A_LISTExecute);
    connect(A_PASTE, &QAction::triggered, this, &TF_d_kansei_import::A_PASTEExecute);
    connect(A_MOVE_UP, &QAction::triggered, this, &TF_d_kansei_import::A_MOVE_UPExecute);
    connect(A_MOVE_DOWM, &QAction::triggered, this, &TF_d_kansei_import::A_MOVE_DOWMExecute);
    connect(A_COMMIT, &QAction::triggered, this, &TF_d_kansei_import::A_COMMITExecute);
    connect(A_CANCEL, &QAction::triggered, this, &TF_d_kansei_import::A_CANCELExecute);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto button = [this](QAction *a, const QString &caption) {
        auto *b = new QPushButton(caption);
        b->setFlat(true);
        // Without focus of their own the buttons leave it in the grid. A_PASTEExecute returns at
        // once when the focus is elsewhere, so a focusable paste button would disable itself by
        // being clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(a->toolTip());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        ToolBar1->addWidget(b);
    };
    button(A_APPEND, u"追加 ［F1］"_s);
    button(A_INSERT, u"挿入 ［F2］"_s);
    button(A_DELETE, u"削除 ［F3］"_s);
    ToolBar1->addSeparator();
    button(A_PASTE, u"貼付け ［F5］"_s);

    L_DATE = new QLabel;
    L_DATE->setObjectName(u"L_DATE"_s);
    QFont bold = L_DATE->font();
    bold.setBold(true);
    L_DATE->setFont(bold);
    auto *hint = new QLabel(u"同じ配置は行を空けずに入力してください。"_s);

    RxDBGrid1 = new DetailGrid(rows());
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->SetColumns({{.fieldName = u"GENBA_ID"_s, .title = u"コードNo"_s, .width = 87, .imeMode = ImeMode::Close},
                          {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 170},
                          {.fieldName = u"GENBA_NAME"_s, .title = m_word, .width = 180},
                          {.fieldName = u"SYAIN_ID"_s, .title = u"コードNo"_s, .width = 87,
                           .alignment = Qt::AlignCenter, .imeMode = ImeMode::Close},
                          {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 125}});
    // Paste asks the grid for this read-only list too: a pasted cell that falls on one of these
    // columns is passed over but still uses up its place in the line.
    RxDBGrid1->setReadOnlyColumns({u"CUST_NAME"_s, u"GENBA_NAME"_s, u"SYAIN_NAME"_s});
    RxDBGrid1->setKeyColumns({u"GENBA_ID"_s, u"SYAIN_ID"_s});
    RxDBGrid1->setToolTip(u"同じ配置は行を空けずに入力してください。"_s);
    MainLink::gridSetup(RxDBGrid1, u"F_d_kansei_import"_s);
    connect(RxDBGrid1, &DetailGrid::pickRequested, this, &TF_d_kansei_import::A_LISTExecute);
    RxDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto separator = [this] {
        auto *s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    RxDBGrid1->addActions({A_APPEND, A_INSERT, separator(), A_DELETE, separator(), A_PASTE, separator(), A_MOVE_UP,
                           A_MOVE_DOWM});

    B_COMMIT = new QPushButton(u"登録 ［F11］"_s);
    B_COMMIT->setToolTip(A_COMMIT->toolTip());
    B_CANCEL = new QPushButton(u"中止 ［F12］"_s);
    B_CANCEL->setToolTip(A_CANCEL->toolTip());
    for (QPushButton *b : {B_COMMIT, B_CANCEL}) {
        // Push buttons in a QDialog are auto-default, so Enter pressed while filling in the grid
        // could otherwise trigger one of them.
        b->setAutoDefault(false);
        b->setFixedSize(110, 28);
    }
    connect(B_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    connect(B_CANCEL, &QPushButton::clicked, A_CANCEL, &QAction::trigger);

    auto *top = new QHBoxLayout;
    top->addWidget(L_DATE);
    top->addSpacing(16);
    top->addWidget(hint);
    top->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(B_COMMIT);
    bottom->addWidget(B_CANCEL);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 0, 4, 6);
    lay->addWidget(ToolBar1);
    lay->addLayout(top);
    lay->addWidget(RxDBGrid1, 1);
    lay->addLayout(bottom);

    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
    // The key is made from the object name, so setObjectName has to come earlier. The destructor
    // writes the size back under the same key; 720 by 480 applies while nothing is stored.
    Registry reg(MainLink::settingsKey(objectName()));
    resize(reg.ReadInteger(u"Width"_s, 720), reg.ReadInteger(u"Height"_s, 480));
}

TF_d_kansei_import::~TF_d_kansei_import()
{
    // The data module may already be gone when the window is destroyed, for instance at program
    // end, hence the test.
    if (DM_db_kansei) rows().close();
    Registry reg(MainLink::settingsKey(objectName()));
    reg.WriteInteger(u"Width"_s, width());
    reg.WriteInteger(u"Height"_s, height());
}

void TF_d_kansei_import::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not reset the flags or take the focus in the middle of editing.
    if (e->spontaneous()) return;
    m_closeQuestion = true;
    CommitFlg = false;
    if (!rows().isActive()) rows().open();
    RxDBGrid1->setFocus();
}

// Tests isActive first, so a closed dataset counts as having no rows.
bool TF_d_kansei_import::hasRows() const { return rows().isActive() && !rows().isEmpty(); }

TF_d_kansei_import::Content TF_d_kansei_import::contentOf(int row) const
{
    ds::ClientDataSet &d = rows();
    return {d.valueAt(row, d.fieldByName(u"GENBA_ID"_s)), d.valueAt(row, d.fieldByName(u"SYAIN_ID"_s))};
}

void TF_d_kansei_import::setContent(int row, const Content &c)
{
    // Rows are counted from 0 here but records from 1, so row 0 is record 1. The cursor stays on
    // the written row, and a caller that writes several must place it itself afterwards. An empty
    // Content blanks both codes.
    ds::ClientDataSet &d = rows();
    d.moveTo(row + 1);
    d.edit();
    d.fieldByName(u"GENBA_ID"_s).setValue(c.site);
    d.fieldByName(u"SYAIN_ID"_s).setValue(c.guard);
    d.post();
}

void TF_d_kansei_import::selectCell(int row, const char *field)
{
    rows().moveTo(row + 1);
    RxDBGrid1->setCurrentIndex(RxDBGrid1->model()->index(row, RxDBGrid1->ColumnOf(QString::fromLatin1(field))));
    RxDBGrid1->setFocus();
}

void TF_d_kansei_import::A_APPENDExecute()
{
    RxDBGrid1->postPending();
    // The empty row is posted at once, so it is a real record that can be moved, filled by
    // A_LISTExecute or deleted even before anything is typed.
    rows().append();
    rows().post();
    RxDBGrid1->setFocus();
}

void TF_d_kansei_import::A_INSERTExecute()
{
    RxDBGrid1->postPending();
    // With no rows there is no current one to insert before, so inserting becomes appending.
    if (!hasRows()) {
        A_APPENDExecute();
        return;
    }
    Hourglass wait;
    const int current = rows().recNo() - 1;
    {
        Frozen frozen;
        // The contents move one row down; the rows keep their keys.
        const int last = rows().recordCount() - 1;
        rows().append();
        rows().post();
        // Runs from the bottom up so that each content is copied before it is overwritten. With
        // rows A, B, C and the cursor on B, current is 1 and last is 2: the new row 3 takes C, row
        // 2 takes B, and row 1 is then blanked, giving A, blank, B, C.
        for (int r = last + 1; r > current; --r) setContent(r, contentOf(r - 1));
        setContent(current, {});
        rows().moveTo(current + 1);
    }
    RxDBGrid1->setFocus();
}

void TF_d_kansei_import::A_DELETEExecute()
{
    RxDBGrid1->postPending();
    if (!hasRows()) return;
    RxDBGrid1->setFocus();
    if (!Msg::Question(u"選択している行を削除してよろしいですか？"_s, this)) return;
    rows().deleteRecord();
}

void TF_d_kansei_import::swapWith(int offset)
{
    RxDBGrid1->postPending();
    if (!hasRows() || rows().recordCount() < 2) return;
    const int current = rows().recNo() - 1, other = current + offset;
    // Stops at the ends of the list: on the first record, moving up gives other = -1, and on the
    // last of three, moving down gives 3, which equals the count.
    if (other < 0 || other >= rows().recordCount()) return;
    Hourglass wait;
    const QString field = RxDBGrid1->currentField();
    {
        Frozen frozen;
        // Both contents are read before either is written; otherwise the second write would copy
        // back what the first had just stored.
        const Content a = contentOf(current), b = contentOf(other);
        setContent(current, b);
        setContent(other, a);
        rows().moveTo(other + 1);
    }
    // The selection follows the moved content and stays in the column it was in, so repeated key
    // presses carry one entry further. The temporary from toLatin1 lives until the call returns,
    // so selectCell must not keep the pointer.
    selectCell(other, field.isEmpty() ? "GENBA_ID" : field.toLatin1().constData());
}

void TF_d_kansei_import::A_MOVE_UPExecute() { swapWith(-1); }
void TF_d_kansei_import::A_MOVE_DOWMExecute() { swapWith(1); }

void TF_d_kansei_import::A_LISTExecute()
{
    // F4 works across the window, so the focus is checked first. During typing it sits on an
    // editor inside the grid, which is why descendants count too.
    if (!RxDBGrid1->hasFocus() && !RxDBGrid1->isAncestorOf(QApplication::focusWidget())) return;
    const QString field = RxDBGrid1->currentField();
    if (field != u"GENBA_ID"_s && field != u"SYAIN_ID"_s) return;
    if (!rows().isActive()) return;
    const QString text = RxDBGrid1->takeEditingText().toUpper();
    // A row must exist to receive the choice, so an empty list gets one before the picker opens.
    if (rows().isEmpty()) A_APPENDExecute();
    QString chosen;
    bool ok = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (field == u"GENBA_ID"_s) {
            TF_genba_list p(this);
            p.SetCustId(rows().fieldByName(u"CUST_ID"_s).asString());
            p.GENBA_LIST_OPEN(QString());
            // The full list is opened first, so that a typed code which exists is shown selected
            // among all the others. If it is empty or not found, the list is opened again with the
            // typed text as its argument, and the text is put in the search field.
            if (text.isEmpty() || !p.list().locate(u"GENBA_CD"_s, text)) {
                p.GENBA_LIST_OPEN(text);
                p.E_ID->setText(text);
            }
            // Undone before the picker runs, so that the user does not work in it under the wait
            // cursor. Each branch must restore exactly once, to match the single override above.
            QApplication::restoreOverrideCursor();
            Msg::Exec(&p);
            ok = p.OkFlg;
            chosen = p.SelectId;
        } else {
            TF_syain_list p(this);
            p.SYAIN_LIST_OPEN(QString());
            if (text.isEmpty() || !p.list().locate(u"SYAIN_CD"_s, text)) {
                p.SYAIN_LIST_OPEN(text);
                p.E_ID->setText(text);
            }
            QApplication::restoreOverrideCursor();
            Msg::Exec(&p);
            ok = p.OkFlg;
            chosen = p.SelectId;
        }
    }
    if (!ok) return;
    ds::ClientDataSet &d = rows();
    // Edit mode is entered only from browsing; a record already being edited or inserted is
    // continued as it is.
    if (d.state() == ds::DataSetState::Browse) d.edit();
    // An accepted but empty choice stores null and so clears the cell, whereas a cancelled picker
    // returned earlier and leaves it unchanged.
    d.fieldByName(field).setValue(chosen.isEmpty() ? QVariant() : QVariant(chosen));
    d.post();
    RxDBGrid1->moveToNextCell();
}

void TF_d_kansei_import::A_PASTEExecute()
{
    if (!RxDBGrid1->hasFocus() && !RxDBGrid1->isAncestorOf(QApplication::focusWidget())) return;
    const QString text = clipboardText ? clipboardText() : QString();
    if (text.isEmpty()) return;
    Paste(text);
}

void TF_d_kansei_import::Paste(const QString &text)
{
    RxDBGrid1->postPending();
    ds::ClientDataSet &d = rows();
    // Paste is public and may be called before the window was shown, so it opens the dataset
    // itself.
    if (!d.isActive()) d.open();
    // The columns in the grid's present order.
    QStringList fields;
    const QHeaderView *h = RxDBGrid1->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        // Cells are matched to the columns as displayed, so dragged columns count in their new
        // order and hidden ones take no cell. A column without a field gets an empty name, which
        // uses up a cell but stores nothing.
        if (RxDBGrid1->isColumnHidden(logical)) continue;
        const ds::Field *f = RxDBGrid1->FieldOf(logical);
        fields << (f ? f->name() : QString());
    }
    // Each pasted line starts at the column of the current cell, or at the leftmost one when the
    // current field is not among the visible columns.
    int first = fields.indexOf(RxDBGrid1->currentField());
    if (first < 0) first = 0;
    Hourglass wait;
    Frozen frozen;
    // -1 stands for an empty dataset: no row is created until a cell or line break needs one.
    int row = d.isEmpty() ? -1 : d.recNo() - 1;
    int column = first;
    QString cell;
    const auto ensureRow = [&] {
        // On an empty dataset row is -1: one record is appended, row becomes 0 and the loop ends.
        // When row equals the count, a single append is enough. The cursor then goes to the row to
        // be written.
        while (row < 0 || row >= d.recordCount()) {
            d.append();
            d.post();
            if (row < 0) row = d.recordCount() - 1;
        }
        d.moveTo(row + 1);
    };
    const auto store = [&] {
        // Cells past the last visible column are dropped, but the column still advances, so later
        // cells do not slip back into place.
        if (column < fields.size()) {
            const QString field = fields.at(column);
            if (!field.isEmpty() && !RxDBGrid1->isReadOnlyColumn(field)) {
                ensureRow();
                d.edit();
                // The same handlers as typing: exact codes, an empty cell clears.
                d.fieldByName(field).setText(cell);
                d.post();
            }
        }
        ++column;
        cell.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lf = c == QLatin1Char('\n');
        // CR LF counts as one line break: the CR has already stored the cell and moved on, and
        // handling the LF too would leave a blank row between lines.
        if (lf && i > 0 && text.at(i - 1) == QLatin1Char('\r')) continue;
        if (c == QLatin1Char('\t')) {
            store();
        } else if (c == QLatin1Char('\r') || lf) {
            store();
            // With the cursor on record 2, row is 1 and becomes 2, and ensureRow appends a third
            // record if there are just two. row is still -1 here if the first line touched no
            // writable column of an empty list; the count, 0, then starts it at the first record.
            row = row < 0 ? d.recordCount() : row + 1;
            column = first;
            ensureRow();
        } else {
            cell += c;
        }
    }
    if (row >= 0 && row < d.recordCount()) d.moveTo(row + 1);
}

bool TF_d_kansei_import::Check()
{
    ds::ClientDataSet &d = rows();
    const ds::Field &site = d.fieldByName(u"GENBA_ID"_s), &guard = d.fieldByName(u"SYAIN_ID"_s);
    // The locks are tested for the day of the daily control, taken at midnight and the same for
    // every row.
    const QDateTime day = QDateTime(DM_db_kansei->D_KANSEI_DATE.date(), QTime(0, 0));
    for (int r = 0; r < d.visibleRowCount(); ++r) {
        const QVariant s = d.valueAt(r, site), g = d.valueAt(r, guard);
        QString refusal;
        // The first matching reason wins, and the missing site comes first because it needs no
        // database query. A row with a site and no guard is accepted if the site is not locked,
        // and a wholly blank row passes as well.
        if (!g.isNull() && s.isNull())
            refusal = u"隊員を配置する場合は"_s + m_word + u"を指定してください。"_s;
        else if (!s.isNull() && placement::S_LOCK_CHK(DM_db_m->SQLC_DB, s.toString(), day))
            refusal = u"このデータはロックされています。\r\nロックを解除しないと配置できません。"_s;
        else if (!g.isNull() && placement::K_LOCK_CHK(DM_db_m->SQLC_DB, g.toString(), day))
            refusal = u"給与ロックした隊員です。配置できません。"_s;
        if (refusal.isEmpty()) continue;
        Msg::Warning(refusal, this);
        // The first refused row ends the check and becomes the current one, always on the site
        // column, even if the guard is the cause.
        selectCell(r, "GENBA_ID");
        return false;
    }
    return true;
}

void TF_d_kansei_import::A_COMMITExecute()
{
    // A cell still being typed has to reach the dataset first, or neither Check nor the import
    // would see it.
    RxDBGrid1->postPending();
    if (!hasRows()) return;
    if (!Check()) return;
    if (!Msg::Question(u"編集したデータを日次管制にインポートします。よろしいですか？"_s, this, Msg::Yes)) return;
    // The import runs before the window goes: a failure keeps the rows for another try.
    bool ok;
    {
        Hourglass wait;
        ok = DM_db_kansei->D_KANSEI_IMPORT();
    }
    if (!ok) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    // Cleared before accept, so that a close event from here on does not ask about discarding rows
    // that were imported.
    m_closeQuestion = false;
    CommitFlg = true;
    accept();
}

void TF_d_kansei_import::A_CANCELExecute()
{
    RxDBGrid1->postPending();
    // An empty list is left without asking. The default answer is No, so a stray Enter keeps the
    // rows.
    if (hasRows()
        && Msg::Show({.text = u"中止してよろしいですか？\r\n\r\n※現在編集中の内容は破棄されます。"_s,
                      .icon = Msg::IconWarning, .buttons = Msg::ButtonsYesNo, .defaultAnswer = Msg::No,
                      .parent = this})
               != Msg::Yes)
        return;
    m_closeQuestion = false;
    reject();
}

void TF_d_kansei_import::closeEvent(QCloseEvent *e)
{
    // Covers closing by the window's own controls. Commit and cancel have cleared the flag by
    // then, having asked their own question; a refusal ignores the event and the window stays
    // open.
    if (m_closeQuestion && !Msg::Question(u"編集データは破棄されます。画面を閉じますか？"_s, this)) {
        e->ignore();
        return;
    }
    m_closeQuestion = false;
    QDialog::closeEvent(e);
}

// QDialog turns Esc into reject(), which would bypass the question in A_CANCELExecute. The key is
// therefore consumed here and the others go on to the base class.
void TF_d_kansei_import::keyPressEvent(QKeyEvent *e)
{
    // Esc does not close this window.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

#include "moc_TF_d_kansei_import.cpp"
