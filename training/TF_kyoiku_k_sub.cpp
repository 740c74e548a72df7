/*
 * Edits one plan header and its course lines through two datasets of DM_db_kyoiku. The constructor
 * builds the controls, most of them bound to header fields, and gives EditDialog the datasets, the
 * save function and the checks. afterDataSetOpen() then fills in a copy if one was asked for and
 * brings CB_KUBUN, CB_HANKI and SE_NENDO, which are not bound, in line with the record. SE_NENDO
 * writes its year back at each change, while beforeStore() writes the category and the half.
 * Signals of the header dataset keep the name boxes and the red hour column current.
 */
#include "TF_kyoiku_k_sub.h"
#include "ui/GridPress.h"

#include "KyoikuForms.h"
#include "TDM_db_kyoiku.h"
#include "TF_kosyu_list.h"
#include "TF_kyoiku_k_option.h"
#include "TF_kyoiku_naiyo.h"
#include "TF_kyoiku_syain_list.h"

#include "core/TDM_db_lookup.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

QPointer<TF_kyoiku_k_sub> F_kyoiku_k_sub;

namespace {

// DM_db_kyoiku must exist before the dialog is built and as long as it is used. The helpers return
// references into it, so the free functions, lambdas and methods here work on the same two
// datasets.
TDM_db_kyoiku &K() { return *DM_db_kyoiku; }
ds::ClientDataSet &plan() { return K().CDS_KYOIKU_K; }
ds::ClientDataSet &planLines() { return K().CDS_KYOIKU_K_SUB; }

// Columns that are not centred align to the top left, which suits the long texts in the tall rows.
// Titles go through fromUtf8 because they are Japanese, while field names are plain ASCII.
GridColumn planColumn(const char *field, const char *title, int width, bool centred = true,
                      ImeMode ime = ImeMode::Close)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width,
            .titleAlignment = Qt::AlignCenter,
            .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignTop),
            .imeMode = ime};
}

// The hour column of a plan's kind.
QString hourColumnOfKind(const QString &kind)
{
    // The texts must match the choices of DBCB_SHINNIN exactly. For example "現任教育" gives JIKAN3;
    // an empty or other kind gives an empty name, and then no column is coloured.
    if (kind == u"新任教育（一般）"_s) return u"JIKAN1"_s;
    if (kind == u"新任教育（特例）"_s) return u"JIKAN2"_s;
    if (kind == u"現任教育"_s) return u"JIKAN3"_s;
    return {};
}

// The focus may sit on a child of the grid, such as an open cell editor, so descendants count as
// inside. A null widget, when nothing has the focus, counts as outside.
bool insideOf(const QWidget *outer, const QWidget *w) { return w && (w == outer || outer->isAncestorOf(w)); }

// Rows hold several lines of the course and its content.
constexpr int kTallRow = 73;

}

// Both texts are stored values of KYOIKU_K_FORMAT, not just captions. If the per-line text were
// changed, company records saved with the old one would read as the together mode.
QString TF_kyoiku_k_sub::perLineFormat() { return u"実施者を個別表記"_s; }
QString TF_kyoiku_k_sub::togetherFormat() { return u"実施者をまとめて表記"_s; }

bool TF_kyoiku_k_sub::implementersPerLine()
{
    const ds::ClientDataSet *company = DM_db_lookup ? &DM_db_lookup->CDS_T_KAISYA : nullptr;
    // The together mode is the fallback: a closed or empty company table, a missing field and any
    // text other than perLineFormat() all give false.
    if (!company || !company->isActive() || company->isEmpty()) return false;
    const ds::Field *f = company->findField(u"KYOIKU_K_FORMAT"_s);
    return f && f->asString() == perLineFormat();
}

// The header is the master, keyed by KEIKAKU_ID, and the course lines are its detail. ownLayout is
// set because the body below arranges the whole window itself.
TF_kyoiku_k_sub::TF_kyoiku_k_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_kyoiku->CDS_KYOIKU_K,
                  .keyField = u"KEIKAKU_ID"_s,
                  .details = {&DM_db_kyoiku->CDS_KYOIKU_K_SUB},
                  .save = [] { return DM_db_kyoiku->KYOIKU_K_COMMIT(); },
                  .failureText = conflictText(),
                  .ownLayout = true},
                 parent)
{
    // The first editor alive takes the global pointer, and the destructor clears it only if it
    // still points to that editor.
    if (!F_kyoiku_k_sub) F_kyoiku_k_sub = this;
    setObjectName(u"F_kyoiku_k_sub"_s);
    setWindowTitle(u"教育計画"_s);
    setMinimumSize(974, 388);
    A_COMMIT->setText(u"登録 ［F11］"_s);
    BB_COMMIT->setText(A_COMMIT->text());
    A_CANCEL->setText(u"中止 ［F12］"_s);
    BB_CANCEL->setText(A_CANCEL->text());

    const auto action = [this](const char *name, const QString &text, const QKeySequence &key, const QString &hint) {
        QAction *a = dialogAction(QString::fromLatin1(name), key);
        a->setText(text);
        a->setToolTip(hint);
        return a;
    };
    A_DELETE = action("A_DELETE", u"行削除 ［F3］"_s, Qt::Key_F3, u"選択している行を削除します。"_s);
    GridPress::keepsCell(A_DELETE);
    A_SETTING = action("A_SETTING", u"設定(&C)"_s, {}, u"入力設定を行います。"_s);
    A_PRINT = action("A_PRINT", u"印刷 ［F9］"_s, Qt::Key_F9, u"教育計画書を印刷します。"_s);
    A_KEIKAKU_DATE = dialogAction(u"A_KEIKAKU_DATE"_s);
    A_G_SYOZOKU_LIST = dialogAction(u"A_G_SYOZOKU_LIST"_s);
    A_SYOZOKU_LIST = dialogAction(u"A_SYOZOKU_LIST"_s);
    A_S_SYAIN_LIST = dialogAction(u"A_S_SYAIN_LIST"_s);
    A_NAIYO = dialogAction(u"A_NAIYO"_s);
    connect(A_DELETE, &QAction::triggered, this, &TF_kyoiku_k_sub::A_DELETEExecute);
    connect(A_SETTING, &QAction::triggered, this, &TF_kyoiku_k_sub::A_SETTINGExecute);
    connect(A_PRINT, &QAction::triggered, this, &TF_kyoiku_k_sub::A_PRINTExecute);
    connect(A_NAIYO, &QAction::triggered, this, &TF_kyoiku_k_sub::A_NAIYOExecute);
    connect(A_KEIKAKU_DATE, &QAction::triggered, this, [this] { pickDate(DBE_KEIKAKU_DATE, u"作成日"_s); });

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addActions({A_DELETE, A_SETTING, A_PRINT});

    // Header fields.
    ds::ClientDataSet &d = plan();
    DBCB_KEIKAKU_NAME = new DBWordComboBox(d, u"KEIKAKU_NAME"_s, {});
    DBCB_KEIKAKU_NAME->setObjectName(u"DBCB_KEIKAKU_NAME"_s);
    DBCB_KEIKAKU_NAME->setToolTip(u"計画名を入力または選択します。"_s);
    Ime::setMode(DBCB_KEIKAKU_NAME, ImeMode::Open);
    DBE_KEIKAKU_DATE = buttonEdit(u"KEIKAKU_DATE"_s, A_KEIKAKU_DATE, u"作成日を入力します。　[F4]キーでカレンダーを表示します。"_s);
    DBCB_SHINNIN = new DBWordComboBox(d, u"SHINNIN"_s, {u"新任教育（一般）"_s, u"新任教育（特例）"_s, u"現任教育"_s});
    DBCB_SHINNIN->setObjectName(u"DBCB_SHINNIN"_s);
    // With typing off, the kind can only be picked from the three texts that hourColumnOfKind()
    // compares.
    DBCB_SHINNIN->setEditable(false);
    DBCB_SHINNIN->setToolTip(u"種別を選択します。"_s);
    CB_KUBUN = new QComboBox;
    CB_KUBUN->setObjectName(u"CB_KUBUN"_s);
    CB_KUBUN->setToolTip(u"教育区分を選択します。"_s);
    // activated is emitted for a choice by the user, not when code fills the box or sets its
    // index, so afterDataSetOpen() has to call categoryChosen() itself.
    connect(CB_KUBUN, &QComboBox::activated, this, &TF_kyoiku_k_sub::categoryChosen);
    DBE_G_SYOZOKU_ID = buttonEdit(u"G_SYOZOKU_ID"_s, A_G_SYOZOKU_LIST, u"業務区分のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_G_SYOZOKU_NAME = nameBox(u"DBE_G_SYOZOKU_NAME"_s);
    SE_NENDO = new QSpinBox;
    SE_NENDO->setObjectName(u"SE_NENDO"_s);
    SE_NENDO->setRange(2000, 3000);
    SE_NENDO->setToolTip(u"教育期の年度を入力します。"_s);
    Ime::setMode(SE_NENDO, ImeMode::Close);
    connect(SE_NENDO, &QSpinBox::valueChanged, this, [](int year) {
        ds::ClientDataSet &h = plan();
        // An unchanged year returns before the row is put into edit state. If NENDO is 2024 and
        // the box goes to 2025, the row is edited and 2025 is written; a null NENDO equals no
        // year, so the first change is written too.
        if (!h.isActive() || h.fieldByName(u"NENDO"_s).value() == QVariant(year)) return;
        kyoikuform::editRow(h);
        h.fieldByName(u"NENDO"_s).setValue(year);
    });
    CB_HANKI = new QComboBox;
    CB_HANKI->setObjectName(u"CB_HANKI"_s);
    CB_HANKI->addItems({u"前期"_s, u"後期"_s, QString()});
    // Index 2 is the empty half, which stands until afterDataSetOpen() shows the record's own.
    CB_HANKI->setCurrentIndex(2);
    CB_HANKI->setToolTip(u"教育期の前期・後期を選択します。"_s);
    DBE_SYOZOKU_ID = buttonEdit(u"SYOZOKU_ID"_s, A_SYOZOKU_LIST, u"所属のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_SYOZOKU_NAME = nameBox(u"DBE_SYOZOKU_NAME"_s);
    DBE_S_SYAIN_ID = buttonEdit(u"S_SYAIN_ID"_s, A_S_SYAIN_LIST, u"責任者のコード番号を入力します。"_s);
    kyoikuform::connectHeaderPickers(this,
                                     {A_G_SYOZOKU_LIST, DBE_G_SYOZOKU_ID, A_SYOZOKU_LIST, DBE_SYOZOKU_ID,
                                      A_S_SYAIN_LIST, DBE_S_SYAIN_ID},
                                     [this](DBEdit *field, PickerDialog &p) { return pickCode(field, p); });
    DBE_S_SYAIN_NAME = nameBox(u"DBE_S_SYAIN_NAME"_s);
    DBCB_JIKI = new DBWordComboBox(d, u"JIKI"_s, {});
    DBCB_JIKI->setObjectName(u"DBCB_JIKI"_s);
    DBCB_JIKI->setToolTip(u"実施時期を入力または選択します。"_s);
    Ime::setMode(DBCB_JIKI, ImeMode::Open);
    DBE_BIKOU = edit(u"BIKOU"_s, ImeMode::Open, u"備考を入力します。"_s);
    // The name boxes are not bound to fields. showNames() therefore has to copy their texts again
    // when a row changes, when the current row moves and, by the connection below, when the
    // dataset is reset.
    for (auto signal : {&ds::ClientDataSet::rowChanged, &ds::ClientDataSet::currentChanged})
        connect(&d, signal, this, &TF_kyoiku_k_sub::showNames);
    connect(&d, &ds::ClientDataSet::reset, this, &TF_kyoiku_k_sub::showNames);

    // Course lines: tall rows, the course and content wrapped.
    RxDBGrid1 = new DetailGrid(planLines());
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->setToolTip(u"教育計画の明細を入力します。"_s);
    RxDBGrid1->SetColumns({planColumn("KOSYU_ID", "コードNo", 87), planColumn("KOSYU_NAME", "教育事項", 200, false),
                           planColumn("NAIYO", "具体的内容", 220, false), planColumn("HOUHOU", "教育方法", 90),
                           planColumn("JIKAN1", "一般", 45), planColumn("JIKAN2", "特例", 45),
                           planColumn("JIKAN3", "現任", 45), planColumn("J_SYAIN_ID", "コードNo", 87),
                           planColumn("J_SYAIN_NAME", "実施者", 110, false, ImeMode::DontCare)});
    RxDBGrid1->setReadOnlyColumns({u"KOSYU_NAME"_s});
    // An implementer's name can be typed only while the line has no J_SYAIN_ID: a line with a code
    // locks the name cell, a line without one leaves it open. A row at or past visibleRowCount()
    // has no record to look up, so its cell stays open as well.
    RxDBGrid1->setReadOnlyCells([](int row, const QString &field) {
        ds::ClientDataSet &l = planLines();
        return field == u"J_SYAIN_NAME"_s && row < l.visibleRowCount()
               && !l.valueAt(row, l.fieldByName(u"J_SYAIN_ID"_s)).toString().isEmpty();
    });
    RxDBGrid1->setKeyColumns({u"KOSYU_ID"_s, u"NAIYO"_s, u"J_SYAIN_ID"_s});
    RxDBGrid1->setWrappedColumns({u"KOSYU_NAME"_s, u"NAIYO"_s}, kTallRow);
    // The hour column of the plan's kind in red (negative hours are red already).
    RxDBGrid1->OnDrawColumnCell = [this](const QModelIndex &index, bool, GridCellColors &colors) {
        // The kind is read from the header at each painting, so no copy of it has to be kept in
        // step. A closed header or a column without a field leaves the colours as they are.
        const ds::Field *f = RxDBGrid1->FieldOf(index.column());
        if (!f || !plan().isActive()) return;
        const QString kindColumn = hourColumnOfKind(plan().fieldByName(u"SHINNIN"_s).asString());
        if (!kindColumn.isEmpty() && f->name() == kindColumn) colors.text = Qt::red;
    };
    // The red column depends on the header, not on the lines, so a change in the header row must
    // repaint the grid; otherwise the old column would stay red after the kind is changed.
    connect(&d, &ds::ClientDataSet::rowChanged, RxDBGrid1->viewport(), qOverload<>(&QWidget::update));
    kyoikuform::breakLinesInContent(RxDBGrid1);
    connect(RxDBGrid1, &DetailGrid::pickRequested, this, &TF_kyoiku_k_sub::linePick);
    MainLink::gridSetup(RxDBGrid1, u"F_kyoiku_k_sub"_s);
    QAction *lineList = dialogAction(u"A_LINE_LIST"_s);
    connect(lineList, &QAction::triggered, this, &TF_kyoiku_k_sub::linePick);
    // F4 in the grid and the grid's own pickRequested both lead to linePick().
    onF4(RxDBGrid1, lineList);
    RxDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *remove = new QAction(u"行削除"_s, RxDBGrid1);
    GridPress::keepsCell(remove);
    // The menu entry only triggers A_DELETE, so it goes through the same focus test and the same
    // question as F3.
    connect(remove, &QAction::triggered, A_DELETE, &QAction::trigger);
    RxDBGrid1->addAction(remove);
    // The main window may have no such action; the menu then ends after the delete entry, without
    // a separator.
    if (QAction *reconnect = MainLink::action(u"A_RE_CONNECT"_s)) {
        auto *separator = new QAction(RxDBGrid1);
        separator->setSeparator(true);
        RxDBGrid1->addActions({separator, reconnect});
    }

    // "実施者の氏名" beside the grid (the together mode).
    P_J_SYAIN = new QWidget;
    P_J_SYAIN->setObjectName(u"P_J_SYAIN"_s);
    DBM_J_SYAIN_NAME = new DBMemo(d, u"J_SYAIN_NAME"_s);
    DBM_J_SYAIN_NAME->setObjectName(u"DBM_J_SYAIN_NAME"_s);
    DBM_J_SYAIN_NAME->setToolTip(u"実施者の氏名を入力します。"_s);
    Ime::setMode(DBM_J_SYAIN_NAME, ImeMode::Open);
    auto *panel = new QVBoxLayout(P_J_SYAIN);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(2);
    auto *panelCaption = new CaptionPanel(u"実施者の氏名"_s);
    panelCaption->setFixedHeight(DialogParts::RowHeight);
    panel->addWidget(panelCaption);
    panel->addWidget(DBM_J_SYAIN_NAME, 1);
    P_J_SYAIN->setFixedWidth(160);

    // Layout: bar, header fields in three columns, the grid and the panel, buttons.
    const auto caption = [](const char *text) {
        auto *c = new CaptionPanel(QString::fromUtf8(text));
        c->setFixedSize(80, DialogParts::RowHeight);
        return c;
    };
    using DialogParts::sized;
    auto *fields = new QGridLayout;
    fields->setSpacing(3);
    const auto place = [&](int row, int col, const char *text, QWidget *w) {
        // Each logical column takes two grid columns, one for the caption and one for the widget:
        // col 2 puts the caption in grid column 4 and the widget in 5.
        fields->addWidget(caption(text), row, col * 2);
        fields->addWidget(w, row, col * 2 + 1);
    };
    place(0, 0, "計画名", sized(DBCB_KEIKAKU_NAME, 300));
    place(1, 0, "作成日", sized(DBE_KEIKAKU_DATE, 110));
    place(2, 0, "種別", sized(DBCB_SHINNIN, 150));
    place(0, 1, "教育区分", sized(CB_KUBUN, 150));
    place(1, 1, "業務区分", DialogParts::inRow({sized(DBE_G_SYOZOKU_ID, 80), sized(DBE_G_SYOZOKU_NAME, 150)}));
    place(2, 1, "教育期", DialogParts::inRow({sized(SE_NENDO, 70), DialogParts::note(u"年度"_s), sized(CB_HANKI, 70)}));
    place(0, 2, "所属", DialogParts::inRow({sized(DBE_SYOZOKU_ID, 80), sized(DBE_SYOZOKU_NAME, 150)}));
    place(1, 2, "責任者", DialogParts::inRow({sized(DBE_S_SYAIN_ID, 80), sized(DBE_S_SYAIN_NAME, 150)}));
    place(2, 2, "実施時期", sized(DBCB_JIKI, 230));
    fields->addWidget(caption("備考"), 3, 0);
    // The remarks span grid columns 1 to 5, up to the right edge of the third field column. Column
    // 6 is empty and takes the spare width, so the fields do not spread when the window grows.
    fields->addWidget(DBE_BIKOU, 3, 1, 1, 5);
    fields->setColumnStretch(6, 1);
    auto *body = new QHBoxLayout;
    body->setSpacing(4);
    body->addWidget(RxDBGrid1, 1);
    body->addWidget(P_J_SYAIN);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(modeBar({ToolBar1}));
    main->addLayout(fields);
    main->addLayout(body, 1);
    main->addLayout(DialogParts::buttonRow({BB_COMMIT, BB_CANCEL}));
    setFirstField(DBCB_KEIKAKU_NAME);
    keepSize(QSize(1000, 600));

    const auto blank = [](const char *field) {
        // A null field and an empty text both count as not filled in.
        const ds::Field &f = plan().fieldByName(QString::fromLatin1(field));
        return f.isNull() || f.asString().isEmpty();
    };
    addCheck({.passes = [blank] { return !blank("KEIKAKU_NAME"); },
              .message = u"計画名を入力して下さい。"_s,
              .field = DBCB_KEIKAKU_NAME});
    addCheck({.passes = [blank] { return !blank("SHINNIN"); }, .message = u"種別を選択して下さい。"_s, .field = DBCB_SHINNIN});
    // KUBUN_ID holds a position in CB_KUBUN, so 1 is its second entry, and only that category
    // needs a work category code. A null KUBUN_ID, or 0 for the first entry, passes even with
    // G_SYOZOKU_ID empty.
    addCheck({.passes = [blank] {
                  const ds::Field &kubun = plan().fieldByName(u"KUBUN_ID"_s);
                  return kubun.isNull() || kubun.asInteger() != 1 || !blank("G_SYOZOKU_ID");
              },
              .message = u"業務別教育の業務区分を選択して下さい。"_s,
              .field = DBE_G_SYOZOKU_ID});
    // One memo window, owned by the editor, serves all course lines; A_NAIYOExecute() passes it on
    // for the line being edited.
    F_kyoiku_naiyo = new TF_kyoiku_naiyo(this);
}

TF_kyoiku_k_sub::~TF_kyoiku_k_sub()
{
    if (F_kyoiku_k_sub == this) F_kyoiku_k_sub = nullptr;
}

void TF_kyoiku_k_sub::A_CB_READExecute()
{
    // The record's category is handed over with the refill, because new entries in the box would
    // otherwise lose the selection.
    kyoikuform::fillCategories(CB_KUBUN, plan().fieldByName(u"KUBUN_ID"_s).value());
    // The suggestions are the distinct values already stored in the tables, so a name typed in
    // this plan is offered only after the plan is saved and the lists are read again.
    DBCB_KEIKAKU_NAME->setWords(kyoikuform::firstColumn(u"SELECT DISTINCT KEIKAKU_NAME FROM T_KYOIKU_K ORDER BY 1 "_s));
    DBCB_JIKI->setWords(kyoikuform::firstColumn(u"SELECT DISTINCT JIKI FROM T_KYOIKU_K ORDER BY 1 "_s));
    RxDBGrid1->setSuggestions(u"HOUHOU"_s, kyoikuform::firstColumn(u"SELECT DISTINCT HOUHOU FROM T_KYOIKU_K_SUB ORDER BY 1 "_s));
}

void TF_kyoiku_k_sub::A_MODEExecute()
{
    // Exactly one place for implementers is shown: the two grid columns in the per-line mode, the
    // panel in the together mode. This only shows and hides, so what was entered in the other mode
    // stays in the records. A field without a grid column is skipped.
    const bool perLine = implementersPerLine();
    for (const QString &field : {u"J_SYAIN_ID"_s, u"J_SYAIN_NAME"_s}) {
        const int c = RxDBGrid1->ColumnOf(field);
        if (c >= 0) RxDBGrid1->setColumnHidden(c, !perLine);
    }
    P_J_SYAIN->setVisible(!perLine);
}

void TF_kyoiku_k_sub::afterDataSetOpen()
{
    // A copy needs a new plan, the copy flag and a source that still exists; the QPointer turns
    // null if the source dataset is destroyed. It has to come before the controls below are set,
    // so that they show the copied values.
    if (isNew() && m_copy && m_copySource) K().KYOIKU_K_COPY(*m_copySource);
    // A new or copied header can still be in insert or edit state. Posting it first means the
    // steps below start from a settled row.
    if (plan().state() != ds::DataSetState::Browse) plan().post();
    kyoikuform::showHalf(CB_HANKI, plan().fieldByName(u"HANKI"_s).value());
    {
        // Without the blocker, showing the year could run the valueChanged handler, which edits
        // the record. A null year is shown as the minimum, 2000, while NENDO itself stays null.
        const QSignalBlocker block(SE_NENDO);
        const QVariant year = plan().fieldByName(u"NENDO"_s).value();
        SE_NENDO->setValue(year.isNull() ? SE_NENDO->minimum() : year.toInt());
    }
    A_MODEExecute();
    A_CB_READExecute();
    // This reads the selection of CB_KUBUN, so it must come after A_CB_READExecute() has filled
    // the box.
    categoryChosen();
}

void TF_kyoiku_k_sub::showNames()
{
    ds::ClientDataSet &h = plan();
    for (auto [box, field] : {std::pair{DBE_G_SYOZOKU_NAME, "G_SYOZOKU_NAME"}, std::pair{DBE_SYOZOKU_NAME, "SYOZOKU_NAME"},
                              std::pair{DBE_S_SYAIN_NAME, "S_SYAIN_NAME"}}) {
        // A closed dataset or a missing field clears the box, so no name of an earlier row is left
        // standing.
        const ds::Field *f = h.isActive() ? h.findField(QString::fromLatin1(field)) : nullptr;
        box->setText(f ? f->asString() : QString());
    }
}

void TF_kyoiku_k_sub::categoryChosen() { kyoikuform::categoryChosen(plan(), CB_KUBUN, DBE_G_SYOZOKU_ID); }

void TF_kyoiku_k_sub::A_CB_TO_DBExecute()
{
    ds::ClientDataSet &h = plan();
    kyoikuform::editRow(h);
    // currentIndex() is -1 when nothing is selected, and max() turns that into 0, the first
    // category. The third entry is stored as 2.
    h.fieldByName(u"KUBUN_ID"_s).setValue(std::max(CB_KUBUN->currentIndex(), 0));
    h.fieldByName(u"HANKI"_s).setValue(kyoikuform::halfOf(CB_HANKI));
    // The row is posted here so that the save that follows finds both values in the dataset rather
    // than in an open edit.
    h.post();
}

void TF_kyoiku_k_sub::beforeStore() { A_CB_TO_DBExecute(); }

// Acts on the current cell's column: the content opens the memo, the two code columns open their
// picker, and any other column does nothing.
void TF_kyoiku_k_sub::linePick()
{
    const QString field = RxDBGrid1->currentField();
    if (field == u"NAIYO"_s) {
        A_NAIYOExecute();
        return;
    }
    std::optional<QString> key;
    const auto pick = [this](PickerDialog &picker) -> std::optional<QString> {
        // The picker starts from the text still in the cell editor, in upper case, so a typed
        // "ab1" is looked up as "AB1". A cancelled picker gives nullopt, which is kept apart from
        // an empty key: the first leaves the line alone, the second clears the code.
        const PickerDialog::Pick chosen = picker.PickForCode(RxDBGrid1->takeEditingText().toUpper());
        if (!chosen.chosen) return std::nullopt;
        return chosen.key;
    };
    if (field == u"KOSYU_ID"_s) {
        TF_kosyu_list p(this);
        // The course list is narrowed by the plan's header before it is shown, so the restriction
        // has to come before pick().
        kyoikuform::restrictCourses(p, plan());
        key = pick(p);
    } else if (field == u"J_SYAIN_ID"_s) {
        TF_kyoiku_syain_list p(this);
        key = pick(p);
    } else {
        return;
    }
    if (!key) return;
    kyoikuform::editRow(planLines());
    // An empty key is stored as null rather than as an empty text.
    planLines().fieldByName(field).setValue(key->isEmpty() ? QVariant() : QVariant(*key));
    RxDBGrid1->moveToNextCell();
}

QPoint TF_kyoiku_k_sub::naiyoPosition() const { return kyoikuform::contentMemoPosition(this, RxDBGrid1); }

void TF_kyoiku_k_sub::A_NAIYOExecute() { kyoikuform::editContent(this, RxDBGrid1, F_kyoiku_naiyo); }

void TF_kyoiku_k_sub::A_DELETEExecute()
{
    // F3 deletes a line only while the focus is in the grid, so pressing it in a header field does
    // nothing. Without a current line there is also no question.
    if (insideOf(RxDBGrid1, focusWidget()) && planLines().isActive() && !planLines().isEmpty())
        DialogParts::deleteRow(planLines(), u"選択している行を削除してよろしいですか？"_s, this);
}

void TF_kyoiku_k_sub::A_SETTINGExecute()
{
    TF_kyoiku_k_option option(this);
    Msg::Exec(&option);
    // OkFlg is set only after the mode was stored, so a cancelled dialog leaves the grid and the
    // panel as they are.
    if (option.OkFlg) A_MODEExecute();
}

#include "moc_TF_kyoiku_k_sub.cpp"
