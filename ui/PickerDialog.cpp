/*
 * Shows a searchable list in a modal dialog, returns the key of the chosen row and lets the user
 * add, edit or delete rows, all driven by a PickerDeclaration. PickForCode loads the list, runs
 * the dialog and reads OkFlg and SelectId, which Choose fills before it accepts. Search text,
 * column and kana tab changes meet in E_IDChange, which reloads through LIST_OPEN once the dialog
 * is shown. The maintenance commands also reload through LIST_OPEN after a commit, then look up
 * the row by key, as a reload loses the current row.
 */
#include "PickerDialog.h"

#include "WindowPlace.h"
#include "EditDialog.h"
#include "FieldBehaviour.h"
#include "KanaTabBar.h"
#include "MainLink.h"
#include "Messages.h"

#include "core/LikePattern.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "platform/ImeMode.h"
#include "platform/Registry.h"
#include "platform/WinColor.h"
#include "WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The picker's grid: the selected row framed while the grid has the focus.
class PickerGrid : public TMultiTitleRxDBGrid {
public:
    using TMultiTitleRxDBGrid::TMultiTitleRxDBGrid;
    QColor frame;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        // The cells are painted first, so the frame lies on top of them.
        TMultiTitleRxDBGrid::paintEvent(e);
        const QModelIndex cur = currentIndex();
        if (!hasFocus() || !cur.isValid() || !model()) return;
        int first = -1, last = -1;
        // Walks the columns in the order seen on screen, since they may have been moved. With
        // logical columns 2, 0, 1 from left to right and 1 hidden, first is 2 and last is 0.
        for (int v = 0; v < horizontalHeader()->count(); ++v) {
            const int logical = horizontalHeader()->logicalIndex(v);
            if (horizontalHeader()->isSectionHidden(logical)) continue;
            if (first < 0) first = logical;
            last = logical;
        }
        if (first < 0) return;
        const QRect r = visualRect(model()->index(cur.row(), first))
                            .united(visualRect(model()->index(cur.row(), last)));
        QPainter p(viewport());
        p.setPen(QPen(frame, 1));
        // A one pixel pen draws one pixel beyond the rectangle's width and height, so it is shrunk
        // by one to keep the right and bottom edges inside the row.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
};

// Key under which a form keeps its placement: the root from the settings, or Registry::Root when
// that is empty, then a backslash and the form name.
QString registryKey(const QString &formName)
{
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    return root + QLatin1Char('\\') + formName;
}

}

QString PickerDialog::noRightText() { return u"実行する権限がありません。"_s; }
QString PickerDialog::editorOpenText() { return u"すでに登録画面が開かれています。"_s; }
QString PickerDialog::deleteErrorText() { return u"削除エラーが発生しました。"_s; }

QString PickerDialog::countText(int n)
{
    // The English locale groups thousands with commas whatever the system's locale is: 1234 gives
    // "1,234 件".
    return QLocale(QLocale::English).toString(n) + u" 件"_s;
}

PickerDialog::PickerDialog(PickerDeclaration decl, QWidget *parent)
    : QDialog(parent), m_decl(std::move(decl))
{
    setObjectName(m_decl.formName);
    setWindowTitle(m_decl.caption);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const MainSettings &settings = MainLink::settings();

    auto makeAction = [this](const char *caption, Qt::Key key, const QString &hint, QStyle::StandardPixmap icon) {
        auto *a = new QAction(style()->standardIcon(icon), QString::fromUtf8(caption), this);
        a->setShortcut(QKeySequence(key));
        // The shortcut works while the focus is on the dialog or a widget in it, which also
        // requires the action to be added to the dialog below.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        addAction(a);
        return a;
    };
    A_INSERT = makeAction("新規", Qt::Key_F1, m_decl.hintNoun + u"を新規登録します。"_s, QStyle::SP_FileIcon);
    A_INSERT->setObjectName(QStringLiteral("A_INSERT"));
    A_LOAD = makeAction("編集", Qt::Key_F2, u"選択している"_s + m_decl.hintNoun + u"を編集します。"_s,
                        QStyle::SP_FileDialogDetailedView);
    A_LOAD->setObjectName(QStringLiteral("A_LOAD"));
    A_DELETE = makeAction("削除", Qt::Key_F3, u"選択している"_s + m_decl.hintNoun + u"を削除します。"_s,
                          QStyle::SP_TrashIcon);
    A_DELETE->setObjectName(QStringLiteral("A_DELETE"));
    // Both stay off until RecordCountCheck finds enough rows and the focus in the grid.
    A_LOAD->setEnabled(false);
    A_DELETE->setEnabled(false);
    connect(A_INSERT, &QAction::triggered, this, &PickerDialog::A_INSERTExecute);
    connect(A_LOAD, &QAction::triggered, this, &PickerDialog::A_LOADExecute);
    connect(A_DELETE, &QAction::triggered, this, [this] { deleteCommand(); });

    ToolBar1 = new QToolBar;
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE}) {
        ToolBar1->addAction(a);
        if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(a))) b->setMinimumWidth(51);
    }
    ToolBar1->addSeparator();

    CB_COL = new QComboBox;
    CB_COL->setObjectName(QStringLiteral("CB_COL"));
    // Filled before currentIndexChanged is connected, so adding the first item does not call
    // E_IDChange.
    for (const auto &c : m_decl.searchColumns) CB_COL->addItem(c.first);
    CB_COL->setFixedWidth(81);
    CB_COL->setToolTip(u"フィルタ項目を変更します。"_s);
    E_ID = new QLineEdit;
    E_ID->setObjectName(QStringLiteral("E_ID"));
    E_ID->setToolTip(u"条件に含まれる文字を入力してリストを絞り込みます。"_s);
    Ime::setMode(E_ID, ImeMode::Close);
    // Typed letters become capitals.
    connect(E_ID, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText emits textChanged but not textEdited, so this handler does not call itself. It
        // also moves the cursor to the end: after a "b" typed into "AC" behind the A, the cursor
        // would jump from 2 to 3 without being put back.
        const QString up = t.toUpper();
        if (up == t) return;
        const int pos = E_ID->cursorPosition();
        E_ID->setText(up);
        E_ID->setCursorPosition(pos);
    });
    connect(E_ID, &QLineEdit::textChanged, this, &PickerDialog::E_IDChange);
    connect(CB_COL, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);

    auto *grid = new PickerGrid;
    grid->frame = settings.Color(&MainSettings::SelectGridBorderColor);
    RxDBGrid1 = grid;
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setToolTip(u"行ダブルクリックで書き込みます。"_s);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->setShowGrid(false);
    RxDBGrid1->SetDataSet(m_decl.list);
    // Works on a copy, so centring the code column leaves the declaration as it was.
    QList<GridColumn> columns = m_decl.columns;
    for (GridColumn &c : columns)
        if (c.fieldName == m_decl.codeField) c.alignment = Qt::AlignCenter;
    RxDBGrid1->SetColumns(columns);
    MainLink::gridSetup(RxDBGrid1, m_decl.formName);
    const QColor selectColor = settings.Color(&MainSettings::SelectGridColor);
    // The selected row is coloured only while the grid has the focus; otherwise its background is
    // white like the others. An invalid colour from rowTextColor means black text.
    RxDBGrid1->OnDrawColumnCell = [this, selectColor](const QModelIndex &index, bool selected, GridCellColors &c) {
        const bool focused = RxDBGrid1->hasFocus();
        c.background = focused && selected ? selectColor : QColor(Qt::white);
        const QColor t = rowTextColor(index.row());
        c.text = t.isValid() ? t : QColor(Qt::black);
    };
    // The context menu consists of the grid's own actions, which are new and edit; delete is not
    // among them.
    RxDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    RxDBGrid1->addAction(A_INSERT);
    RxDBGrid1->addAction(A_LOAD);
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        // A title may sort by another field than the one it shows, as paired in titleSort. A field
        // without a pair sorts by itself.
        QString by = field;
        for (const auto &s : m_decl.titleSort)
            if (s.first == field) by = s.second;
        RxDBGrid1->SortBy(by, m_decl.keyField);
    });
    // Key presses arrive at the grid but mouse events at its viewport, so eventFilter has to watch
    // both.
    RxDBGrid1->installEventFilter(this);
    RxDBGrid1->viewport()->installEventFilter(this);

    auto *status = new QStatusBar;
    status->setSizeGripEnabled(false);
    status->setStyleSheet(QStringLiteral("QStatusBar::item { border: 1px solid palette(mid); }"));
    SB_COUNT = new QLabel;
    SB_COUNT->setObjectName(QStringLiteral("SB_COUNT"));
    SB_COUNT->setAlignment(Qt::AlignCenter);
    SB_COUNT->setFixedWidth(100);
    status->addWidget(SB_COUNT);
    auto *howTo = new QLabel(u"行ダブルクリックで書込み"_s);
    howTo->setMinimumWidth(0);
    status->addWidget(howTo, 1);

    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(0);
    if (hasColumnBox()) searchRow->addWidget(CB_COL);
    else CB_COL->hide();
    searchRow->addWidget(E_ID, 1);
    m_filterRows = new QVBoxLayout;
    m_filterRows->setContentsMargins(0, 0, 0, 0);
    m_filterRows->setSpacing(0);
    m_filterRows->addLayout(searchRow);
    // Without a kana field TC_KANA stays null, which addFilterRow and LIST_OPEN test for.
    if (!m_decl.kanaField.isEmpty()) {
        TC_KANA = KanaTabBar::create();
        m_filterRows->addWidget(TC_KANA);
        connect(TC_KANA, &QTabBar::currentChanged, this, &PickerDialog::E_IDChange);
    }

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(ToolBar1);
    lay->addLayout(m_filterRows);
    lay->addWidget(RxDBGrid1, 1);
    lay->addWidget(status);

    setMinimumSize(m_decl.minimumSize);
    resize(m_decl.clientSize);
    FieldBehaviour::install(this, FieldBehaviour::All);
    Hints::setShowHint(this, settings.ShowHints());
    // Comes after the column box is filled, because the stored column is checked against the
    // number of its items.
    readPlacement();
    // RecordCountCheck depends on whether the grid has the focus, so running it after loads alone
    // would leave the actions outdated when the focus moves.
    m_focusWatch.start(this, [this] { RecordCountCheck(); });
}

PickerDialog::~PickerDialog()
{
    // The dataset comes from the declaration; it is closed here but not deleted.
    if (m_decl.list) m_decl.list->close();
    writePlacement();
}

// With kana tabs the layout starts with two entries, so the first added row goes to index 0 and
// the next, with three entries, to index 1.
void PickerDialog::addFilterRow(QWidget *w)
{
    // Above the search row (and the kana tabs below it), below the rows added before.
    m_filterRows->insertWidget(m_filterRows->count() - (TC_KANA ? 2 : 1), w);
}

QString PickerDialog::searchField() const
{
    // An empty column box has index -1, which is raised to 0; with no search columns declared the
    // code field is searched.
    const int i = qMax(0, CB_COL->currentIndex());
    return i < m_decl.searchColumns.size() ? m_decl.searchColumns[i].second : m_decl.codeField;
}

// Top, Left, Width and Height in that order; from the first that cannot be
// read on, the window stays at 120, 120 with the sizes read so far.
void PickerDialog::readPlacement()
{
    Registry reg(registryKey(m_decl.formName));
    const auto top = reg.TryReadInteger(QStringLiteral("Top"));
    const auto left = top ? reg.TryReadInteger(QStringLiteral("Left")) : std::nullopt;
    const auto width = left ? reg.TryReadInteger(QStringLiteral("Width")) : std::nullopt;
    const auto height = width ? reg.TryReadInteger(QStringLiteral("Height")) : std::nullopt;
    if (top && left && width && height) {
        WindowPlace::place(this, QRect(*left, *top, *width, *height));
    } else {
        // Width is known here only when Height alone could not be read, since each value is read
        // only after the one before it succeeded.
        if (width) resize(*width, size().height());
        move(120, 120);
    }
    if (!hasColumnBox() || !m_decl.rememberColumn) return;
    const auto col = reg.TryReadInteger(QStringLiteral("CB_COL"));
    // The blocked signal would have called E_IDChange, so the input mode for the restored column
    // is set by hand below. A stored index out of range falls back to 0: with three columns, a
    // stored 5 gives the first.
    const QSignalBlocker block(CB_COL);
    CB_COL->setCurrentIndex(col && *col >= 0 && *col < CB_COL->count() ? *col : 0);
    Ime::setMode(E_ID, searchIme());
}

ImeMode PickerDialog::searchIme() const
{
    // The first column is searched with the input method closed; later columns open it if the
    // declaration asks for that.
    return m_decl.imeFollowsColumn && CB_COL->currentIndex() > 0 ? ImeMode::Open : ImeMode::Close;
}

void PickerDialog::writePlacement()
{
    Registry reg(registryKey(m_decl.formName));
    WindowPlace::write(reg, this);
    if (hasColumnBox() && m_decl.rememberColumn) reg.WriteInteger(QStringLiteral("CB_COL"), CB_COL->currentIndex());
}

// Opens the list unfiltered by text and tries to stand on the row with the given code. If it is
// not found, or no code field is declared, the code becomes the search text and the list is opened
// again with it. Returns an empty Pick when the dialog was left without a choice.
PickerDialog::Pick PickerDialog::PickForCode(const QString &code)
{
    {
        // The block ends the wait cursor before the dialog runs.
        const Hourglass wait;
        LIST_OPEN(QString());
        if (!code.isEmpty() && !(m_decl.codeField.isEmpty() ? false : list().locate(m_decl.codeField, code))) {
            LIST_OPEN(code);
            // Does not reload, because E_IDChange ignores changes while the dialog is not visible;
            // that is why LIST_OPEN is called directly above.
            E_ID->setText(code);
        }
    }
    Msg::Exec(this);
    if (!OkFlg) return {};
    return {true, SelectId};
}

void PickerDialog::LIST_OPEN(const QString &text)
{
    // Before the first show the text is a code handed in by the caller, so it is searched in the
    // first column and not in the one remembered from last time. The signal is blocked to keep
    // E_IDChange out of it.
    if (!m_shown && !text.isEmpty() && CB_COL->currentIndex() != 0) {
        const QSignalBlocker block(CB_COL);
        CB_COL->setCurrentIndex(0);
        Ime::setMode(E_ID, searchIme());
    }
    const Hourglass wait;
    ds::ClientDataSet &l = list();
    l.close();
    // Clears the index fields so that the rows come in the order of the query built below.
    l.setIndexFieldNames(QString());
    const QString &pre = m_decl.columnPrefix;
    // This condition keeps the list from being empty, so the WHERE or AND in the command text has
    // something to follow it.
    QStringList where{pre + m_decl.keyField + QStringLiteral(" IS NOT NULL")};
    QVariantMap params;
    addConditions(where, params);
    if (!text.isEmpty()) {
        // A field that already contains a dot is taken as it is; others get the prefix. With
        // prefix "T.", NAME becomes T.NAME while U.NAME stays.
        const QString column = searchField().contains(QLatin1Char('.')) ? searchField() : pre + searchField();
        where << LikePattern::condition(column, QStringLiteral("SEARCH_TEXT"));
        // Matches anywhere if the whole picker is declared so or if this one field is listed in
        // containsFields; otherwise the text must start the value.
        const bool anywhere = m_decl.match == PickerDeclaration::Match::Anywhere
                              || m_decl.containsFields.contains(searchField());
        params.insert(QStringLiteral("SEARCH_TEXT"), anywhere ? LikePattern::contains(text) : LikePattern::startsWith(text));
    }
    if (TC_KANA) KanaTabBar::addCondition(where, params, pre + m_decl.kanaField, TC_KANA);
    // Orders by key if the declaration or the setting says so, else by code. leadingOrder holds
    // one leading term for each case: a lead of KIND with key ID gives "KIND, ID".
    const bool byKey = m_decl.keyOrder || MainLink::settings().SortOrder == u"登録順"_s;
    QString order = pre + (byKey ? m_decl.keyField : m_decl.codeField);
    const QString &lead = byKey ? m_decl.leadingOrder.first : m_decl.leadingOrder.second;
    if (!lead.isEmpty()) order.prepend(lead + QStringLiteral(", "));
    // A base query must already have its WHERE clause, since the conditions are joined to it with
    // AND. The three-argument form of arg replaces all places in one pass, so a percent sign in an
    // inserted part is not taken for another place.
    if (m_decl.baseQuery.isEmpty())
        l.setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                             .arg(m_decl.table, where.join(QStringLiteral(" AND ")), order));
    else
        l.setCommandText(QStringLiteral("%1 AND %2 ORDER BY %3")
                             .arg(m_decl.baseQuery, where.join(QStringLiteral(" AND ")), order));
    for (auto it = params.begin(); it != params.end(); ++it) l.setParam(it.key(), it.value());
    m_loading = true;
    try {
        l.open();
    } catch (...) {
        // Reset on failure too, or the flag would stay set after the exception. The count and the
        // actions are then not updated.
        m_loading = false;
        throw;
    }
    m_loading = false;
    Record_Count();
    RecordCountCheck();
}

QString PickerDialog::kanaRow() const
{
    return KanaTabBar::row(TC_KANA);
}
void PickerDialog::E_IDChange()
{
    // The input mode depends on the chosen column, so it is set again on each change and applied
    // at once only if the box is being typed in.
    Ime::setMode(E_ID, searchIme());
    if (E_ID->hasFocus()) Ime::apply(E_ID, Ime::modeOf(E_ID));
    // Text set before the dialog appears must not load the list; PickForCode and showEvent do that
    // themselves.
    if (m_shown && isVisible()) LIST_OPEN(E_ID->text());
}

void PickerDialog::Record_Count()
{
    const int n = list().isActive() ? list().recordCount() : 0;
    // With no row or a single one there is nothing to scroll, so the bar is kept off.
    RxDBGrid1->setVerticalScrollBarPolicy(n > 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    SB_COUNT->setText(countText(n));
}

void PickerDialog::RecordCountCheck()
{
    // Both actions are off unless the list is open and the grid has the focus. With one row
    // listed, EditFromOneDeleteFromTwo allows editing but not deleting, and BothFromOne allows
    // both.
    bool load = false, del = false;
    if (list().isActive() && RxDBGrid1->hasFocus()) {
        const int n = list().recordCount();
        switch (m_decl.actions) {
        case PickerDeclaration::Actions::EditFromOneDeleteFromTwo:
            load = n >= 1;
            del = n >= 2;
            break;
        case PickerDeclaration::Actions::BothFromOne:
            load = del = n >= 1;
            break;
        case PickerDeclaration::Actions::EditOnly:
            load = n >= 1;
            break;
        }
    }
    A_LOAD->setEnabled(load);
    A_DELETE->setEnabled(del);
}

void PickerDialog::Choose()
{
    if (!list().isActive()) return;
    // Choosing in an empty list still counts as a choice: PickForCode then returns true with an
    // empty id, which callers must tell apart from a dialog that was left.
    const bool none = list().isEmpty();
    SelectId = none ? QString() : list().fieldByName(m_decl.keyField).asString();
    SelectName = none ? QString() : list().fieldByName(m_decl.nameField).asString();
    OkFlg = true;
    accept();
}

bool PickerDialog::mayMaintain()
{
    // No declared right means that no check is made.
    if (m_decl.rightAction.isEmpty() || MainLink::mayOpen(m_decl.rightAction)) return true;
    Msg::Warning(noRightText(), this);
    return false;
}

void PickerDialog::refreshCopy()
{
    if (!m_decl.lookupCopy) return;
    // Brings the second dataset that holds the same rows up to date; one that is not open yet is
    // opened instead.
    if (m_decl.lookupCopy->isActive()) m_decl.lookupCopy->refresh();
    else m_decl.lookupCopy->open();
}

void PickerDialog::locateKey(const QString &key)
{
    if (!key.isEmpty() && list().isActive()) list().locate(m_decl.keyField, key);
}

void PickerDialog::A_INSERTExecute()
{
    if (!list().isActive() || !m_decl.newEditor) return;
    if (!mayMaintain()) return;
    // The editors share the oneRow dataset, so a second one must not start while another is open
    // on it.
    if (m_decl.oneRow && EditDialog::isOpenFor(*m_decl.oneRow)) {
        Msg::Warning(editorOpenText(), this);
        return;
    }
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        std::unique_ptr<EditDialog> editor(m_decl.newEditor(this));
        editor->SetId(QString());
        editor->SetCd(QString());
        editor->SetMode(EditDialog::Mode::New);
        // Restored before Exec, otherwise the editor would run under the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        Msg::Exec(editor.get());
        update();
        // Keeps the search text. The new row may not match it, so the key of the row that was
        // current is kept as well, and the list returns there if the new key is not found. Both
        // keys are read before the reload.
        if (editor->CommitFlg() && m_decl.addKeepsSearch) {
            const QString key = m_decl.oneRow ? m_decl.oneRow->fieldByName(m_decl.keyField).asString() : QString();
            const QString before = list().isEmpty() ? QString() : list().fieldByName(m_decl.keyField).asString();
            refreshCopy();
            LIST_OPEN(E_ID->text());
            if (key.isEmpty() || !list().locate(m_decl.keyField, key)) locateKey(before);
        } else if (editor->CommitFlg()) {
            const QString key = m_decl.oneRow ? m_decl.oneRow->fieldByName(m_decl.keyField).asString() : QString();
            refreshCopy();
            // While the dialog is shown, clearing the text triggers E_IDChange and with it the
            // reload. In the other branch no signal does this, so LIST_OPEN is called directly.
            if (!E_ID->text().isEmpty() && m_shown) E_ID->clear();   // reloads the whole list
            else {
                if (!E_ID->text().isEmpty()) E_ID->clear();
                LIST_OPEN(QString());
            }
            locateKey(key);
        }
        Record_Count();
        RecordCountCheck();
    }
    RxDBGrid1->setFocus();
}

void PickerDialog::A_LOADExecute()
{
    if (!list().isActive() || list().isEmpty() || !m_decl.newEditor) return;
    if (!mayMaintain()) return;
    if (m_decl.oneRow && EditDialog::isOpenFor(*m_decl.oneRow)) {
        Msg::Warning(editorOpenText(), this);
        return;
    }
    // Copied before the editor runs, because the reload after a commit moves the list off this
    // row.
    const QString key = list().fieldByName(m_decl.keyField).asString();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<EditDialog> editor(m_decl.newEditor(this));
    editor->SetId(key);
    if (!m_decl.codeField.isEmpty()) editor->SetCd(list().fieldByName(m_decl.codeField).asString());
    editor->SetMode(EditDialog::Mode::Edit);
    QGuiApplication::restoreOverrideCursor();
    Msg::Exec(editor.get());
    update();
    // The search text stays in force, and a cancelled editor leaves the list untouched.
    if (editor->CommitFlg()) {
        refreshCopy();
        LIST_OPEN(E_ID->text());
        locateKey(key);
    }
}

void PickerDialog::A_DELETEExecute()
{
    if (!list().isActive() || list().isEmpty()) return;
    if (!mayMaintain()) return;
    const QString key = list().fieldByName(m_decl.keyField).asString();
    QString row = list().fieldByName(m_decl.nameField).asString();
    if (!m_decl.codeField.isEmpty()) row.prepend(list().fieldByName(m_decl.codeField).asString() + QLatin1Char(' '));
    // The check can refuse the deletion before the user is asked.
    if (m_decl.deleteCheck && !m_decl.deleteCheck(key)) return;
    const QString question = m_decl.deleteQuestion ? m_decl.deleteQuestion(list()) : row + u" を削除してよろしいですか？"_s;
    if (!Msg::Question(question, this)) return;
    update();
    // A declared deleteRow does the whole deletion and reports success; without it the row is
    // deleted through oneRow below.
    if (m_decl.deleteRow) {
        bool ok;
        {
            const Hourglass wait;
            ok = m_decl.deleteRow(key);
            if (ok) {
                LIST_OPEN(E_ID->text());
                refreshCopy();
            }
        }
        if (!ok) Msg::Error(deleteErrorText(), this);
        Record_Count();
        RecordCountCheck();
        return;
    }
    if (!m_decl.oneRow) return;
    const Hourglass wait;
    ds::ClientDataSet &one = *m_decl.oneRow;
    bool ok = false;
    try {
        one.close();
        // The query of oneRow must have a parameter named like the key field.
        one.setParam(m_decl.keyField, key);
        one.open();
        // If the row no longer exists, ok stays false and the error is shown. Without a database
        // module the commit counts as failed too.
        if (!one.isEmpty()) {
            one.deleteRecord();
            ok = DM_db_m && DM_db_m->CDS_COMMIT(one);
        }
    } catch (const ds::DataSetError &) {
        ok = false;
    }
    if (ok) {
        LIST_OPEN(E_ID->text());
        refreshCopy();
    } else {
        // Drops the deletion still pending in the dataset after a failed commit.
        if (one.isActive()) one.cancelUpdates();
        Msg::Error(deleteErrorText(), this);
    }
    one.close();
    Record_Count();
    RecordCountCheck();
}

void PickerDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The setup below runs on the first show only; showing the dialog again keeps list, focus and
    // result.
    if (m_shown) return;
    // Set before the load below, since LIST_OPEN would otherwise switch a search text back to the
    // first column.
    m_shown = true;
    OkFlg = false;
    // A saved grid layout brings its own widths, so the name column is fitted only when there is
    // none.
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFile::exists(RxDBGrid1->LayoutFile())) fitNameColumn();
    if (m_decl.loadOnShow) LIST_OPEN(E_ID->text());
    if (!E_ID->text().isEmpty()) {
        E_ID->setFocus();
        // The cursor goes behind the text, so that typing continues it.
        E_ID->setCursorPosition(E_ID->text().size());
    } else if (m_decl.focusSearchWhenEmpty) {
        Ime::setMode(E_ID, searchIme());
        E_ID->setFocus();
    } else {
        RxDBGrid1->setFocus();
    }
}

// The name column takes the width the other columns leave.
void PickerDialog::fitNameColumn()
{
    const int column = RxDBGrid1->ColumnOf(m_decl.fitField.isEmpty() ? m_decl.nameField : m_decl.fitField);
    if (column < 0) return;
    QHeaderView *h = RxDBGrid1->horizontalHeader();
    int others = 0;
    for (int c = 0; c < h->count(); ++c)
        if (c != column && !h->isSectionHidden(c)) others += h->sectionSize(c);
    // Room for the scroll bar is kept even while it is hidden, so a longer list does not cover the
    // last column. A grid 400 wide with a frame of 1, a bar of 16 and 150 in other columns leaves
    // 232.
    const int scroll = RxDBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, RxDBGrid1);
    const int w = RxDBGrid1->width() - 2 * RxDBGrid1->frameWidth() - scroll - others;
    // With 20 pixels or less left, the column keeps its width.
    if (w > 20) h->resizeSection(column, w);
}

void PickerDialog::done(int r)
{
    // Accepting and rejecting both pass through done, so the column layout is saved either way.
    RxDBGrid1->SaveLayout();
    QDialog::done(r);
}

bool PickerDialog::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        Choose();
        return true;
    }
    if (o == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Taken here before the grid or the dialog's default button can use the key.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Choose();
            return true;
        }
        // Swallows Insert and Ctrl+Delete, so the grid does not act on them by itself.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
            return true;
        // Record numbers start at 1, so Up on the first row, or in a list that is not open, moves
        // to the search box.
        if (k->key() == Qt::Key_Up && (!list().isActive() || list().recNo() <= 1)) {
            E_ID->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

#include "moc_PickerDialog.cpp"
