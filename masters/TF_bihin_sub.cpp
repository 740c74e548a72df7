/*
 * Edits one equipment item together with its purchase and lending rows. The constructor binds the
 * fields and both grids to data sets owned by DM_db_m, so that object must exist before the dialog
 * is built. Showing the dialog refreshes the suggestion lists and returns to the purchase tab. The
 * check box has no binding, so afterDataSetOpen reads it from the record and beforeStore writes it
 * back. Deleting and F4 act on the grid that has the focus, Excel on the visible tab, and printing
 * posts both grids first.
 */
#include "TF_bihin_sub.h"
#include "ui/GridPress.h"
#include "TF_syain_list.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "reports/TF_ap_m.h"
#include "platform/Registry.h"
#include "ui/Attempt.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

// Each new dialog overwrites this pointer, and QPointer turns it null once the dialog it points to
// is destroyed.
QPointer<TF_bihin_sub> F_bihin_sub;

namespace {

// Wraps an action in a flat text button. The button never takes the focus, so a click on 行削除
// leaves it in the grid, where focusedGrid() looks for it.
QToolButton *toolButton(QAction *a, const QString &caption)
{
    auto *b = new QToolButton;
    b->setDefaultAction(a);
    // Must follow setDefaultAction, which copies the action's own text to the button and would
    // replace the longer caption with the key name.
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

}

// ownLayout goes with the QVBoxLayout created on the dialog at the end of this constructor; a
// widget can hold only one layout. The two detail sets listed here are the ones the grids below
// show.
TF_bihin_sub::TF_bihin_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_BIHIN,
                  .keyField = QStringLiteral("BIHIN_ID"),
                  .details = {&DM_db_m->CDS_BIHIN_SUB, &DM_db_m->CDS_BIHIN_TAIYO},
                  .save = [] { return DM_db_m->BIHIN_COMMIT(); },
                  .failureText = saveErrorText(),
                  .ownLayout = true},
                 parent)
{
    F_bihin_sub = this;
    setObjectName(QStringLiteral("F_bihin_sub"));
    setWindowTitle(u"被服・装備品登録"_s);
    ds::ClientDataSet &item = DM_db_m->CDS_BIHIN;

    // Actions of the tool bar.
    auto action = [this](const char *name, const QString &text, QKeySequence key, const QString &hint) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(hint);
        // A shortcut works only while its action belongs to a widget, so the dialog itself takes
        // the action.
        addAction(a);
        return a;
    };
    A_DELETE = action("A_DELETE", u"行削除"_s, QKeySequence(Qt::Key_F3), u"選択している行を削除します。"_s);
    GridPress::keepsCell(A_DELETE);
    A_EXCEL = action("A_EXCEL", u"Excel"_s, QKeySequence(Qt::Key_F8), u"表示している一覧をExcelに書き出します。"_s);
    A_PRINT = action("A_PRINT", u"印刷"_s, QKeySequence(Qt::Key_F10), u"受払帳を印刷します。"_s);
    // Has no shortcut of its own: onF4 ties it to each grid below, and its handler does nothing
    // when neither grid has the focus.
    A_CELL_BUTTON = new QAction(this);
    connect(A_DELETE, &QAction::triggered, this, &TF_bihin_sub::A_DELETEExecute);
    connect(A_EXCEL, &QAction::triggered, this, &TF_bihin_sub::A_EXCELExecute);
    connect(A_PRINT, &QAction::triggered, this, &TF_bihin_sub::A_PRINTExecute);
    connect(A_CELL_BUTTON, &QAction::triggered, this, [this] {
        if (DetailGrid *g = focusedGrid()) CellButton(g);
    });

    // Fields.
    DBE_BIHIN_CD = codeEdit(QStringLiteral("BIHIN_CD"), u"コードNoを入力します。　[F4]キーで自動採番します。"_s);
    DBE_BIHIN_CD->setObjectName(QStringLiteral("DBE_BIHIN_CD"));
    DBE_BIHIN_CD->setFixedWidth(100);
    DBE_NAME = edit(QStringLiteral("HINMEI"), ImeMode::Open, u"品名を入力します。"_s);
    DBE_NAME->setObjectName(QStringLiteral("DBE_NAME"));
    DBE_KANA = edit(QStringLiteral("HINMEI_KANA"), ImeMode::Open, u"品名のふりがなを入力します。"_s);
    DBE_KANA->setObjectName(QStringLiteral("DBE_KANA"));
    // Both word boxes start without words; fillSuggestions() loads them whenever the dialog is
    // shown.
    DBCB_HINMOKU = new DBWordComboBox(item, QStringLiteral("HINMOKU"), {});
    DBCB_HINMOKU->setObjectName(QStringLiteral("DBCB_HINMOKU"));
    DBCB_HINMOKU->setToolTip(u"分類を入力または選択します。"_s);
    Ime::setMode(DBCB_HINMOKU, ImeMode::Open);
    DBCB_TANI = new DBWordComboBox(item, QStringLiteral("TANI"), {});
    DBCB_TANI->setObjectName(QStringLiteral("DBCB_TANI"));
    DBCB_TANI->setToolTip(u"単位を入力または選択します。"_s);
    DBCB_TANI->setFixedWidth(120);
    Ime::setMode(DBCB_TANI, ImeMode::Open);
    DBE_SYUBETSU = edit(QStringLiteral("SYUBETSU"), ImeMode::Open, u"種別・サイズを入力します。"_s);
    DBE_SYUBETSU->setObjectName(QStringLiteral("DBE_SYUBETSU"));
    DBE_SYUBETSU->setFixedWidth(160);
    DBE_BIKOU = new DBMemo(item, QStringLiteral("BIKOU"));
    DBE_BIKOU->setObjectName(QStringLiteral("DBE_BIKOU"));
    DBE_BIKOU->setToolTip(u"備考を入力します。"_s);
    DBE_BIKOU->setFixedHeight(48);
    Ime::setMode(DBE_BIKOU, ImeMode::Open);
    // A plain check box, not a data-bound one: the field holds "●" or null, which is translated in
    // afterDataSetOpen() and beforeStore().
    CB_TODOKEDE_FLG = new QCheckBox(u"公安員会に届け出(&K)"_s);
    CB_TODOKEDE_FLG->setObjectName(QStringLiteral("CB_TODOKEDE_FLG"));
    CB_TODOKEDE_FLG->setToolTip(u"公安委員会に届け出ている品目の場合にチェックします。"_s);

    const QColor readOnly = MainLink::readOnlyColour();
    // Makes a display-only box for a calculated quantity. The object name is built from the field,
    // so SU gives DBE_SU, the same as the member's name.
    auto quantity = [&](const QString &field) {
        auto *e = new DBEdit(item, field);
        e->setObjectName(QStringLiteral("DBE_") + field);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(70);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, readOnly);
        e->setPalette(p);
        return e;
    };
    DBE_SU = quantity(QStringLiteral("SU"));
    DBE_KASHI_SU = quantity(QStringLiteral("KASHI_SU"));
    DBE_ZAIKO_SU = quantity(QStringLiteral("ZAIKO_SU"));
    auto *quantities = new QWidget;
    auto *ql = new QHBoxLayout(quantities);
    ql->setContentsMargins(0, 0, 0, 0);
    for (auto [caption, e] : {std::pair{u"仕入 ①"_s, DBE_SU}, std::pair{u"貸与 ②"_s, DBE_KASHI_SU},
                              std::pair{u"在庫 ①-②"_s, DBE_ZAIKO_SU}}) {
        ql->addWidget(new QLabel(caption));
        ql->addWidget(e);
        ql->addSpacing(8);
    }
    ql->addStretch(1);

    auto *fields = new QWidget;
    FieldRows rows(fields, 100);
    rows.layout()->setContentsMargins(0, 0, 0, 0);
    rows.add(u"コードNo"_s, DBE_BIHIN_CD);
    rows.add(u"品名"_s, DBE_NAME);
    rows.add(u"ふりがな"_s, DBE_KANA);
    rows.add(u"分類"_s, DBCB_HINMOKU);
    rows.add(u"単位"_s, DBCB_TANI);
    rows.add(u"種別・サイズ"_s, DBE_SYUBETSU);
    rows.add(u"備考"_s, DBE_BIKOU);
    rows.addWide(CB_TODOKEDE_FLG);
    rows.add(u"数量"_s, quantities);
    setNumbering(DBE_BIHIN_CD, QStringLiteral("T_BIHIN"), QStringLiteral("BIHIN_CD"));
    checkRequired(QStringLiteral("BIHIN_CD"), u"コードNoを入力して下さい。"_s, DBE_BIHIN_CD);
    checkRequired(QStringLiteral("HINMEI"), u"品名を入力してください。"_s, DBE_NAME);
    // The code is read through Cd() when the check runs, not now, since nothing has been typed
    // yet.
    checkUnique({QStringLiteral("T_BIHIN"), QStringLiteral("BIHIN_CD"), QStringLiteral("BIHIN_CD"), QStringLiteral("BIHIN_CD"),
                 [this] { return Cd(); },
                 [](const QString &v) { return u"No： "_s + v + u" はすでに登録されています。"_s; }, DBE_BIHIN_CD});
    trimOnSave({QStringLiteral("BIHIN_CD"), QStringLiteral("BIKOU")});

    // Grids: purchases (3) and lendings (1).
    const auto center = Qt::AlignCenter;
    RxDBGrid3 = new DetailGrid(DM_db_m->CDS_BIHIN_SUB);
    RxDBGrid3->setObjectName(QStringLiteral("RxDBGrid3"));
    RxDBGrid3->SetColumns({{QStringLiteral("SHIIRE_DATE"), u"仕入日"_s, 90, true, Qt::AlignLeft, center, ImeMode::Close},
                           {QStringLiteral("SHIIRESAKI"), u"仕入先"_s, 160, true, Qt::AlignLeft, {}, ImeMode::Open},
                           {QStringLiteral("SU"), u"仕入数量"_s, 70, true, Qt::AlignLeft, {}, ImeMode::Close},
                           {QStringLiteral("TANKA"), u"単価"_s, 80, true, Qt::AlignLeft, {}, ImeMode::Close},
                           {QStringLiteral("BIKOU"), u"備考"_s, 160, true, Qt::AlignLeft, {}, ImeMode::Open}});
    RxDBGrid3->setKeyColumns({QStringLiteral("SHIIRE_DATE")});
    RxDBGrid1 = new DetailGrid(DM_db_m->CDS_BIHIN_TAIYO);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->SetColumns({{QStringLiteral("SYAIN_ID"), u"コードNo"_s, 80, true, Qt::AlignLeft, center, ImeMode::Close},
                           {QStringLiteral("SYAIN_NAME"), u"隊員"_s, 110},
                           {QStringLiteral("OUT_DATE"), u"貸与日"_s, 90, true, Qt::AlignLeft, center, ImeMode::Close},
                           {QStringLiteral("OUT_SU"), u"貸与数"_s, 55, true, Qt::AlignLeft, {}, ImeMode::Close},
                           {QStringLiteral("IN_DATE"), u"返却日"_s, 90, true, Qt::AlignLeft, center, ImeMode::Close},
                           {QStringLiteral("IN_SU"), u"返却数"_s, 55, true, Qt::AlignLeft, {}, ImeMode::Close},
                           {QStringLiteral("BIKOU"), u"備考"_s, 110, true, Qt::AlignLeft, {}, ImeMode::Open}});
    RxDBGrid1->setReadOnlyColumns({QStringLiteral("SYAIN_NAME")});
    RxDBGrid1->setKeyColumns({QStringLiteral("SYAIN_ID"), QStringLiteral("OUT_DATE"), QStringLiteral("IN_DATE")});
    for (DetailGrid *g : {RxDBGrid3, RxDBGrid1}) {
        // The last character of the object name tells the two grids apart: RxDBGrid3 gives the key
        // F_bihin_sub3 and RxDBGrid1 gives F_bihin_sub1. Renaming a grid changes its key.
        MainLink::gridSetup(g, QStringLiteral("F_bihin_sub") + g->objectName().right(1));
        // A cell's button passes its own grid, while F4 goes through A_CELL_BUTTON and finds the
        // grid by focus; both end in CellButton().
        connect(g, &DetailGrid::pickRequested, this, [this, g] { CellButton(g); });
        onF4(g, A_CELL_BUTTON);
    }

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TS_SHIIRE = new QWidget;
    TS_TAIYO = new QWidget;
    for (auto [page, grid] : {std::pair{TS_SHIIRE, RxDBGrid3}, std::pair{TS_TAIYO, RxDBGrid1}}) {
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(grid);
    }
    // The order matters: tabChanged() and m_tab take index 0 for purchases and any other for
    // lendings.
    PageControl1->addTab(TS_SHIIRE, u"仕入(&S)"_s);
    PageControl1->addTab(TS_TAIYO, u"貸与(&K)"_s);
    // Connected only after the pages are added, because the first addTab already emits
    // currentChanged and would run tabChanged() during construction.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_bihin_sub::tabChanged);

    // Layout: mode bar with the tools, fields, tabs, buttons.
    QFrame *bar = modeBar({toolButton(A_DELETE, u"行削除 ［F3］"_s), toolButton(A_EXCEL, u"Excel [F8]"_s),
                           toolButton(A_PRINT, u"印刷 [F10]"_s)});
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        b->setFixedSize(104, 28);
        buttons->addWidget(b);
    }
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(5);
    main->addWidget(bar);
    main->addWidget(fields);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    setMinimumSize(630, 660);
    Registry reg(MainLink::settingsKey(QStringLiteral("F_bihin_sub")));
    // A stored size below the minimum is raised to it: a width of 500 opens as 630, a stored 800
    // stays 800.
    resize(qMax(630, reg.ReadInteger(QStringLiteral("Width"), 630)),
           qMax(660, reg.ReadInteger(QStringLiteral("Height"), 660)));
}

// The size is stored whenever the dialog is destroyed, whether or not the edits were saved.
TF_bihin_sub::~TF_bihin_sub()
{
    Registry reg(MainLink::settingsKey(QStringLiteral("F_bihin_sub")));
    reg.WriteInteger(QStringLiteral("Width"), width());
    reg.WriteInteger(QStringLiteral("Height"), height());
}

// The signals of PageControl1 are blocked while the first tab is selected, so tabChanged() neither
// posts a row nor moves the focus. For that reason m_tab has to be reset by hand. The block ends
// before the base class handles the event.
void TF_bihin_sub::showEvent(QShowEvent *e)
{
    fillSuggestions();
    {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentWidget(TS_SHIIRE);
        m_tab = 0;
    }
    EditDialog::showEvent(e);
}

// Table and column become part of the SQL text, so they must be identifiers from the code, never
// input. For T_BIHIN and TANI the query reads SELECT DISTINCT TANI FROM T_BIHIN WHERE TANI IS NOT
// NULL ORDER BY TANI. A closed database gives an empty list, and an error while reading gives the
// values collected so far.
QStringList TF_bihin_sub::distinctValues(const QString &table, const QString &column)
{
    QStringList out;
    if (!DM_db_m || !DM_db_m->SQLC_DB.isOpen()) return out;
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1")
                                          .arg(column, table));
        q.exec();
        while (q.next()) {
            const QString v = q.value(0).toString();
            // Trimming serves only the test for blanks; the value is added as stored, with any
            // spaces around it.
            if (!v.trimmed().isEmpty()) out << v;
        }
    } catch (const fb::FbError &) {
        // Without suggestions the boxes stay free to type in.
    }
    return out;
}

// Reads the database and not the open data sets, so a word typed in the dialog is offered only
// once it has been stored and the dialog is shown again.
void TF_bihin_sub::fillSuggestions()
{
    DBCB_HINMOKU->setWords(distinctValues(QStringLiteral("T_BIHIN"), QStringLiteral("HINMOKU")));
    DBCB_TANI->setWords(distinctValues(QStringLiteral("T_BIHIN"), QStringLiteral("TANI")));
    const QStringList suppliers = distinctValues(QStringLiteral("T_BIHIN_SUB"), QStringLiteral("SHIIRESAKI"));
    RxDBGrid3->setSuggestions(QStringLiteral("SHIIRESAKI"), suppliers);
}

// Sets the check box in both cases, so no tick is left over from a former record. A new item
// starts unticked and skips the calculation of the totals; for an existing one, only exactly "●"
// counts as reported.
void TF_bihin_sub::afterDataSetOpen()
{
    const bool reported = !isNew() && DM_db_m->CDS_BIHIN.fieldByName(QStringLiteral("TODOKEDE_FLG")).asString() == u"●"_s;
    CB_TODOKEDE_FLG->setChecked(reported);
    if (!isNew()) DM_db_m->CALC_BIHIN_TOTAL();
}

// A field can be written only in an edit or insert state, so a record in Browse is put into edit
// first; a record already being edited or inserted keeps its state. An unticked box stores null,
// not an empty mark.
void TF_bihin_sub::beforeStore()
{
    ds::ClientDataSet &item = DM_db_m->CDS_BIHIN;
    if (item.state() == ds::DataSetState::Browse) item.edit();
    ds::Field &flag = item.fieldByName(QStringLiteral("TODOKEDE_FLG"));
    if (CB_TODOKEDE_FLG->isChecked()) flag.setValue(u"●"_s);
    else flag.clear();
}

DetailGrid *TF_bihin_sub::focusedGrid() const
{
    QWidget *f = QApplication::focusWidget();
    for (DetailGrid *g : {RxDBGrid3, RxDBGrid1})
        if (f && (f == g || g->isAncestorOf(f))) return g;
    return nullptr;
}

// On entry m_tab still holds the tab being left. Going from 0 to 1 posts the open row of
// RxDBGrid3, sets m_tab to 1 and focuses RxDBGrid1. The result of attempt() is not used, so the
// new tab stays even if posting fails.
void TF_bihin_sub::tabChanged(int index)
{
    DetailGrid *left = m_tab == 0 ? RxDBGrid3 : RxDBGrid1;
    m_tab = index;
    attempt([&] {
        left->postPending();
    }, this);
    (index == 0 ? RxDBGrid3 : RxDBGrid1)->setFocus();
}

// Needs a focused grid with at least one visible row, otherwise it returns without asking. The
// question depends on the grid, and nothing is changed before the user agrees.
void TF_bihin_sub::A_DELETEExecute()
{
    DetailGrid *g = focusedGrid();
    if (!g) return;
    ds::ClientDataSet *d = g->DataSet();
    if (!d || !d->isActive() || d->visibleRowCount() == 0) return;
    if (!Msg::Question(g == RxDBGrid1 ? lendingDeleteQuestion() : purchaseDeleteQuestion(), this)) return;
    attempt([&] {
        // A row still being inserted was never posted, so cancelling is enough to remove it. That
        // neither posts nor deletes a row, hence the explicit recalculation of the totals.
        if (d->state() == ds::DataSetState::Insert) {
            d->cancel();
            DM_db_m->CALC_BIHIN_TOTAL();
        } else {
            // Drops half-typed changes first, so the delete starts from the row as last posted.
            if (d->state() == ds::DataSetState::Edit) d->cancel();
            d->deleteRecord();
        }
    }, this);
}

void TF_bihin_sub::A_PRINTExecute()
{
    // Both grids are posted, not just the visible one, and a failure in either stops the printing.
    if (!attempt([&] {
        for (DetailGrid *g : {RxDBGrid3, RxDBGrid1}) g->postPending();
    }, this)) return;
    TF_ap_m::Run({.printName = u"受払帳"_s, .action = &TF_ap_m::A_UKEBARAITYOExecute});
}

void TF_bihin_sub::A_EXCELExecute()
{
    // Goes by the visible tab and not by the focus, so it also works while the cursor is in one of
    // the item's fields.
    MainLink::excelExport(PageControl1->currentWidget() == TS_TAIYO ? RxDBGrid1 : RxDBGrid3);
}

// Serves SYAIN_ID with the guard picker and columns ending in _DATE with the calendar; for others
// it returns before touching the cell's editor.
void TF_bihin_sub::CellButton(DetailGrid *grid)
{
    ds::ClientDataSet *d = grid->DataSet();
    if (!d || !d->isActive()) return;
    const QString fieldName = grid->currentField();
    const bool guard = fieldName == QLatin1String("SYAIN_ID");
    if (!guard && !fieldName.endsWith(QLatin1String("_DATE"))) return;
    const QString cellText = grid->takeEditingText();
    // Puts the chosen value into the current row. In Browse an empty set gets a new row and a
    // filled one is opened for editing; a row already open is used as it is. After an error the
    // cursor stays where it was instead of moving on.
    auto write = [&](const QVariant &v) {
        try {
            if (d->state() == ds::DataSetState::Browse) {
                if (d->isEmpty()) d->append();
                else d->edit();
            }
            d->fieldByName(fieldName).setValue(v);
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
            return;
        }
        grid->setFocus();
        grid->moveToNextCell();
    };
    if (guard) {
        // The guard whose code the cell holds (typed or stored).
        TF_syain_list picker(this);
        // The code is looked up trimmed and in capitals, so " ab12 " is searched as "AB12".
        const PickerDialog::Pick pick = picker.PickForCode(cellText.trimmed().toUpper());
        // A choice with an empty key clears the field to null, whereas closing the picker without
        // choosing leaves it unchanged.
        if (pick.chosen) write(pick.key.isEmpty() ? QVariant() : QVariant(pick.key));
        return;
    }
    // The dates: the calendar captioned with the column's title.
    const int column = grid->ColumnOf(fieldName);
    TF_calendar calendar(this);
    calendar.setWindowTitle(column >= 0 ? grid->Columns().at(column).title : QString());
    const QVariant v = d->isEmpty() ? QVariant() : d->fieldByName(fieldName).value();
    // Starts from the stored date, or from today when the set is empty or the field is null. Text
    // typed in the cell is not used here.
    calendar.SetDate(v.isNull() ? QDate::currentDate() : v.toDateTime().date());
    Msg::Exec(&calendar);
    // Stored as a date with time 0:00.
    if (calendar.OkFlg()) write(QDateTime(calendar.CalendarDate(), QTime(0, 0)));
}

#include "moc_TF_bihin_sub.cpp"
