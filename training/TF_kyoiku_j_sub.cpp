/*
 * Edits one training record spread over three datasets of DM_db_kyoiku: a header row behind the
 * fields at the top, and course lines and attendees behind two grids. The constructor builds and
 * connects the controls; afterDataSetOpen then fills a new row and sets the controls that are not
 * bound to a field. Pickers write the chosen codes into the datasets, and dataset signals bring
 * the header's names back to the screen through showNames. Before a save, beforeStore hands over
 * the category and the half, which are read from their combo boxes.
 */
#include "TF_kyoiku_j_sub.h"

#include "KyoikuForms.h"
#include "TDM_db_kyoiku.h"
#include "TF_kosyu_list.h"
#include "TF_kyoiku_k_list.h"
#include "TF_kyoiku_naiyo.h"
#include "TF_kyoiku_syain_list.h"

#include "core/TDM_db_m.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbQuery.h"
#include "core/TDM_db_list.h"
#include "masters/TF_syain_list.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_kyoiku_j_sub> F_kyoiku_j_sub;

namespace {

// Dereferences the global data module on each call, so DM_db_kyoiku has to exist before an editor
// is constructed and for as long as it lives.
TDM_db_kyoiku &K() { return *DM_db_kyoiku; }
ds::ClientDataSet &header() { return K().CDS_KYOIKU_J; }
ds::ClientDataSet &lines() { return K().CDS_KYOIKU_J_SUB; }
ds::ClientDataSet &attendees() { return K().CDS_KYOIKU_J_SYAIN; }

using kyoikuform::editRow;
using kyoikuform::firstColumn;

GridColumn column(const char *field, const char *title, int width, ImeMode ime)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width,
            .titleAlignment = Qt::AlignCenter, .imeMode = ime};
}

// The guard picker offers the guards employed on the record's date.
void employedOnTheDate(TF_syain_list &p)
{
    // A record without a date sets no date on the picker, which then keeps its own setting.
    const QVariant date = header().fieldByName(u"JISSHI_DATE"_s).value();
    if (!date.isNull()) p.SetTaisyaDate(date.toDateTime().date().toString(u"yyyy/MM/dd"_s));
}

// A cell being edited puts the focus on a child of the grid, so descendants count as well as the
// grid itself. A null focus widget counts as outside.
bool within(const QWidget *outer, const QWidget *w) { return w && (w == outer || outer->isAncestorOf(w)); }

}

QString TF_kyoiku_j_sub::basicCategory() { return kyoikuform::basicCategory(); }

// The base class gets the header as master and both grids' datasets as details, so the three
// belong to one edit and are saved by one KYOIKU_J_COMMIT. With ownLayout the arrangement is made
// at the end of this constructor.
TF_kyoiku_j_sub::TF_kyoiku_j_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_kyoiku->CDS_KYOIKU_J,
                  .keyField = u"JISSHI_ID"_s,
                  .details = {&DM_db_kyoiku->CDS_KYOIKU_J_SUB, &DM_db_kyoiku->CDS_KYOIKU_J_SYAIN},
                  .save = [] { return DM_db_kyoiku->KYOIKU_J_COMMIT(); },
                  .failureText = conflictText(),
                  .ownLayout = true},
                 parent)
{
    // Only the first editor alive registers itself, and the destructor clears the pointer only if
    // it still names that editor.
    if (!F_kyoiku_j_sub) F_kyoiku_j_sub = this;
    // The default for a new record is the data module's day at midnight. SetJisshiDate may replace
    // it after construction, because m_date is not read until afterDataSetOpen.
    m_date = QDateTime(K().today(), QTime(0, 0));
    setObjectName(u"F_kyoiku_j_sub"_s);
    setWindowTitle(u"教育実施"_s);
    setMinimumSize(1001, 349);
    A_COMMIT->setText(u"登録 ［F11］"_s);
    A_COMMIT->setToolTip(u"内容を登録して画面を閉じます。"_s);
    BB_COMMIT->setText(A_COMMIT->text());
    BB_COMMIT->setToolTip(A_COMMIT->toolTip());
    A_CANCEL->setText(u"中止 ［F12］"_s);
    BB_CANCEL->setText(A_CANCEL->text());

    const auto action = [this](const char *name, const QString &text, const QKeySequence &key, const QString &hint) {
        QAction *a = dialogAction(QString::fromLatin1(name), key);
        a->setText(text);
        a->setToolTip(hint);
        return a;
    };
    A_SYAIN_INSERT = action("A_SYAIN_INSERT", u"追加 ［F1］"_s, Qt::Key_F1, u"対象警備員を追加します。"_s);
    A_DELETE = action("A_DELETE", u"削除 ［F3］"_s, Qt::Key_F3, u"選択している行を削除します。"_s);
    A_KEIKAKU_READ = action("A_KEIKAKU_READ", u"計画書 ［F5］"_s, Qt::Key_F5, u"計画書を読み込みます。"_s);
    A_PRINT = action("A_PRINT", u"印刷 ［F9］"_s, Qt::Key_F9, u"教育実施簿を印刷します。"_s);
    A_NAIYO = dialogAction(u"A_NAIYO"_s);
    connect(A_KEIKAKU_READ, &QAction::triggered, this, &TF_kyoiku_j_sub::A_KEIKAKU_READExecute);
    // The lambda captures this and not the content editor, which is created only at the end of the
    // constructor; the member is read when the action fires. The date action below relies on the
    // same for DBE_JISSHI_DATE.
    connect(A_NAIYO, &QAction::triggered, this, [this] { kyoikuform::editContent(this, RxDBGrid1, F_kyoiku_naiyo); });
    // The list actions are made before the fields because buttonEdit takes each one as the action
    // of its field.
    A_DATE_LIST = dialogAction(u"A_DATE_LIST"_s);
    A_G_SYOZOKU_LIST = dialogAction(u"A_G_SYOZOKU_LIST"_s);
    A_SYOZOKU_LIST = dialogAction(u"A_SYOZOKU_LIST"_s);
    A_S_SYAIN_LIST = dialogAction(u"A_S_SYAIN_LIST"_s);
    connect(A_SYAIN_INSERT, &QAction::triggered, this, &TF_kyoiku_j_sub::A_SYAIN_INSERTExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_kyoiku_j_sub::A_DELETEExecute);
    connect(A_DATE_LIST, &QAction::triggered, this, [this] { pickDate(DBE_JISSHI_DATE, u"実施日"_s); });

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addActions({A_SYAIN_INSERT, A_DELETE, A_KEIKAKU_READ, A_PRINT});

    // Header fields.
    ds::ClientDataSet &d = header();
    // The word list starts empty here and for the place; A_CB_READExecute fills both from the
    // stored records once the dataset is open.
    DBCB_JISSHI_NAME = new DBWordComboBox(d, u"JISSHI_NAME"_s, {});
    DBCB_JISSHI_NAME->setObjectName(u"DBCB_JISSHI_NAME"_s);
    DBCB_JISSHI_NAME->setToolTip(u"実施名を入力または選択します。"_s);
    Ime::setMode(DBCB_JISSHI_NAME, ImeMode::Open);
    DBE_JISSHI_DATE = buttonEdit(u"JISSHI_DATE"_s, A_DATE_LIST, u"実施日を入力します。　[F4]キーでカレンダーを表示します。"_s);
    const auto time = [&d](const char *field, const char *hint) {
        auto *e = new DBTimeEdit(d, QString::fromLatin1(field));
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        e->setToolTip(QString::fromUtf8(hint));
        e->setAlignment(Qt::AlignCenter);
        Ime::setMode(e, ImeMode::Close);
        return e;
    };
    DBE_S_TIME = time("S_TIME", "開始時刻を入力します。");
    DBE_E_TIME = time("E_TIME", "終了時刻を入力します。");
    DBCB_SHINNIN = new DBWordComboBox(d, u"SHINNIN"_s, {u"新任教育（一般）"_s, u"新任教育（特例）"_s, u"現任教育"_s});
    DBCB_SHINNIN->setObjectName(u"DBCB_SHINNIN"_s);
    // Not editable, so the kind can only be one of the three words above, unlike the name and the
    // place, which accept free text.
    DBCB_SHINNIN->setEditable(false);
    DBCB_SHINNIN->setToolTip(u"種別を選択します。"_s);
    CB_KUBUN = new QComboBox;
    CB_KUBUN->setObjectName(u"CB_KUBUN"_s);
    CB_KUBUN->setToolTip(u"教育区分を選択します。"_s);
    // activated fires for a choice by the user and not for setCurrentIndex, so filling the list or
    // showing a record's category does not run categoryChosen. Code that needs its effect calls it
    // directly.
    connect(CB_KUBUN, &QComboBox::activated, this, &TF_kyoiku_j_sub::categoryChosen);
    DBE_G_SYOZOKU_ID = buttonEdit(u"G_SYOZOKU_ID"_s, A_G_SYOZOKU_LIST, u"業務区分のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    // The name boxes are plain edits without a field of their own; showNames writes their text.
    DBE_G_SYOZOKU_NAME = nameBox(u"DBE_G_SYOZOKU_NAME"_s);
    SE_NENDO = new QSpinBox;
    SE_NENDO->setObjectName(u"SE_NENDO"_s);
    // The minimum, 2000, is also what a record without a year displays, as a spin box has no empty
    // state. The range is set before the signal is connected, since raising the value from 0 to
    // 2000 would emit it.
    SE_NENDO->setRange(2000, 3000);
    SE_NENDO->setToolTip(u"教育期の年度を入力します。"_s);
    Ime::setMode(SE_NENDO, ImeMode::Close);
    connect(SE_NENDO, &QSpinBox::valueChanged, this, [this](int year) {
        ds::ClientDataSet &h = header();
        // Returning on an equal year keeps the row out of edit state when the box merely repeats
        // what the record holds. A closed dataset has no row to write to.
        if (!h.isActive() || h.fieldByName(u"NENDO"_s).value() == QVariant(year)) return;
        editRow(h);
        h.fieldByName(u"NENDO"_s).setValue(year);
    });
    CB_HANKI = new QComboBox;
    CB_HANKI->setObjectName(u"CB_HANKI"_s);
    // Index 2 is the blank entry, meaning no half is chosen. The position matters as well as the
    // text: it is copied to the plan picker's own half list.
    CB_HANKI->addItems({u"前期"_s, u"後期"_s, QString()});
    CB_HANKI->setCurrentIndex(2);
    CB_HANKI->setToolTip(u"教育期の前期・後期を選択します。"_s);
    DBE_SYOZOKU_ID = buttonEdit(u"SYOZOKU_ID"_s, A_SYOZOKU_LIST, u"所属のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_SYOZOKU_NAME = nameBox(u"DBE_SYOZOKU_NAME"_s);
    DBE_S_SYAIN_ID = buttonEdit(u"S_SYAIN_ID"_s, A_S_SYAIN_LIST, u"責任者のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    // The shared helper connects the three code fields to their pickers; the lambda lends it this
    // dialog's pickCode, so the chosen code is written the same way for all of them.
    kyoikuform::connectHeaderPickers(this,
                                     {A_G_SYOZOKU_LIST, DBE_G_SYOZOKU_ID, A_SYOZOKU_LIST, DBE_SYOZOKU_ID,
                                      A_S_SYAIN_LIST, DBE_S_SYAIN_ID},
                                     [this](DBEdit *field, PickerDialog &p) { return pickCode(field, p); });
    DBE_S_SYAIN_NAME = nameBox(u"DBE_S_SYAIN_NAME"_s);
    DBCB_JISSHI_BASYO = new DBWordComboBox(d, u"JISSHI_BASYO"_s, {});
    DBCB_JISSHI_BASYO->setObjectName(u"DBCB_JISSHI_BASYO"_s);
    DBCB_JISSHI_BASYO->setToolTip(u"実施場所を入力または選択します。"_s);
    Ime::setMode(DBCB_JISSHI_BASYO, ImeMode::Open);
    DBE_BIKOU = edit(u"BIKOU"_s, ImeMode::Open, u"備考を入力します。"_s);
    // The names follow their codes at once.
    for (auto signal : {&ds::ClientDataSet::rowChanged, &ds::ClientDataSet::currentChanged})
        connect(&d, signal, this, &TF_kyoiku_j_sub::showNames);
    // A reset replaces the rows as a whole, so the names are read again then too.
    connect(&d, &ds::ClientDataSet::reset, this, &TF_kyoiku_j_sub::showNames);

    // Lines and attendees.
    RxDBGrid1 = new DetailGrid(lines());
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->SetColumns({column("KOSYU_ID", "コードNo", 67, ImeMode::Close),
                           column("KOSYU_NAME", "教育事項", 150, ImeMode::Close),
                           column("NAIYO", "具体的内容", 160, ImeMode::Close),
                           column("HOUHOU", "教育方法", 90, ImeMode::Open),
                           column("S_TIME", "開始", 44, ImeMode::Close), column("E_TIME", "終了", 44, ImeMode::Close),
                           column("JIKAN", "時間", 40, ImeMode::Close),
                           column("J_SYAIN_ID", "コードNo", 67, ImeMode::Close),
                           column("J_SYAIN_NAME", "実施者", 110, ImeMode::DontCare)});
    RxDBGrid1->setReadOnlyColumns({u"KOSYU_NAME"_s});
    // The implementer's name is his own while a line names him.
    RxDBGrid1->setReadOnlyCells([](int row, const QString &field) {
        ds::ClientDataSet &l = lines();
        // The row test comes before valueAt, so a row past the last record is never read and its
        // name cell stays editable. A line with an empty J_SYAIN_ID also takes a typed name, which
        // allows an implementer who has no code.
        return field == u"J_SYAIN_NAME"_s && row < l.visibleRowCount()
               && !l.valueAt(row, l.fieldByName(u"J_SYAIN_ID"_s)).toString().isEmpty();
    });
    RxDBGrid1->setKeyColumns({u"KOSYU_ID"_s, u"NAIYO"_s, u"J_SYAIN_ID"_s});
    kyoikuform::breakLinesInContent(RxDBGrid1);
    // The course and its content wrap inside their cells; rows grow to hold them.
    RxDBGrid1->setWrappedColumns({u"KOSYU_NAME"_s, u"NAIYO"_s});
    connect(RxDBGrid1, &DetailGrid::pickRequested, this, &TF_kyoiku_j_sub::linePick);
    MainLink::gridSetup(RxDBGrid1, u"F_kyoiku_j_sub1"_s);
    RxDBGrid2 = new DetailGrid(attendees());
    RxDBGrid2->setObjectName(u"RxDBGrid2"_s);
    RxDBGrid2->SetColumns({column("SYAIN_ID", "コードNo", 67, ImeMode::Close),
                           column("SYAIN_NAME", "対象警備員", 110, ImeMode::DontCare)});
    RxDBGrid2->setReadOnlyColumns({u"SYAIN_NAME"_s});
    RxDBGrid2->setKeyColumns({u"SYAIN_ID"_s});
    connect(RxDBGrid2, &DetailGrid::pickRequested, this, &TF_kyoiku_j_sub::attendeePick);
    MainLink::gridSetup(RxDBGrid2, u"F_kyoiku_j_sub2"_s);
    QAction *lineList = dialogAction(u"A_LINE_LIST"_s);
    connect(lineList, &QAction::triggered, this, &TF_kyoiku_j_sub::linePick);
    // F4 in the grid ends in the same linePick as the grid's own pickRequested signal, so both
    // ways of asking for a list behave alike.
    onF4(RxDBGrid1, lineList);
    QAction *attendeeList = dialogAction(u"A_ATTENDEE_LIST"_s);
    connect(attendeeList, &QAction::triggered, this, &TF_kyoiku_j_sub::attendeePick);
    onF4(RxDBGrid2, attendeeList);
    for (DetailGrid *g : {RxDBGrid1, RxDBGrid2}) {
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *remove = new QAction(u"削除"_s, g);
        // The menu entry triggers A_DELETE instead of deleting by itself. Both grids share that
        // action, and A_DELETEExecute decides by the focus which of them loses a row.
        connect(remove, &QAction::triggered, A_DELETE, &QAction::trigger);
        g->addAction(remove);
        // The main window may not offer this action; the menu then ends with the delete entry and
        // gets no stray separator.
        if (QAction *reconnect = MainLink::action(u"A_RE_CONNECT"_s)) {
            auto *separator = new QAction(g);
            separator->setSeparator(true);
            g->addActions({separator, reconnect});
        }
    }

    // Layout: bars, header fields in three columns, the grids side by side, buttons.
    const auto caption = [](const char *text) {
        auto *c = new CaptionPanel(QString::fromUtf8(text));
        c->setFixedSize(80, DialogParts::RowHeight);
        return c;
    };
    using DialogParts::sized;
    auto *fields = new QGridLayout;
    fields->setSpacing(3);
    const auto place = [&](int row, int col, const char *text, QWidget *w) {
        // Each logical column takes two grid columns, caption then field: place(1, 2, ...) puts
        // the caption in column 4 and the field in column 5.
        fields->addWidget(caption(text), row, col * 2);
        fields->addWidget(w, row, col * 2 + 1);
    };
    place(0, 0, "実施名", sized(DBCB_JISSHI_NAME, 300));
    place(1, 0, "実施日", DialogParts::inRow({sized(DBE_JISSHI_DATE, 110), sized(DBE_S_TIME, 50),
                                            DialogParts::note(u"～"_s), sized(DBE_E_TIME, 50)}));
    place(2, 0, "種別", sized(DBCB_SHINNIN, 150));
    place(0, 1, "教育区分", sized(CB_KUBUN, 150));
    place(1, 1, "業務区分", DialogParts::inRow({sized(DBE_G_SYOZOKU_ID, 80), sized(DBE_G_SYOZOKU_NAME, 150)}));
    place(2, 1, "教育期", DialogParts::inRow({sized(SE_NENDO, 70), DialogParts::note(u"年度"_s), sized(CB_HANKI, 70)}));
    place(0, 2, "所属", DialogParts::inRow({sized(DBE_SYOZOKU_ID, 80), sized(DBE_SYOZOKU_NAME, 150)}));
    place(1, 2, "責任者", DialogParts::inRow({sized(DBE_S_SYAIN_ID, 80), sized(DBE_S_SYAIN_NAME, 150)}));
    place(2, 2, "実施場所", sized(DBCB_JISSHI_BASYO, 230));
    fields->addWidget(caption("備考"), 3, 0);
    // Spans grid columns 1 to 5, that is, from the first field to the end of the third logical
    // column.
    fields->addWidget(DBE_BIKOU, 3, 1, 1, 5);
    // Column 6 holds nothing and absorbs the spare width, so captions and fields stay together at
    // the left when the window grows.
    fields->setColumnStretch(6, 1);
    auto *grids = new QSplitter(Qt::Horizontal);
    grids->addWidget(RxDBGrid1);
    grids->addWidget(RxDBGrid2);
    // Extra width goes to the course lines, whose wrapped texts need it; the attendee grid has no
    // stretch of its own.
    grids->setStretchFactor(0, 1);
    grids->setSizes({780, 200});
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(modeBar({ToolBar1}));
    main->addLayout(fields);
    main->addWidget(grids, 1);
    main->addLayout(DialogParts::buttonRow({BB_COMMIT, BB_CANCEL}));
    setFirstField(DBCB_JISSHI_NAME);
    keepSize(QSize(1008, 641));

    addCheck([this] {
        const std::optional<KyoikuJCheck> failed = K().KYOIKU_J_CHECK();
        if (!failed) return true;
        // Turns the name of the failed field into the control to refuse on. Any name other than
        // the two tested leads to the work category code, so a new check on another field needs
        // its own branch here.
        QWidget *field = failed->field == u"JISSHI_NAME"_s ? static_cast<QWidget *>(DBCB_JISSHI_NAME)
                         : failed->field == u"SHINNIN"_s   ? static_cast<QWidget *>(DBCB_SHINNIN)
                                                           : static_cast<QWidget *>(DBE_G_SYOZOKU_ID);
        refuse(failed->message, field);
        return false;
    });
    F_kyoiku_naiyo = new TF_kyoiku_naiyo(this);
    createPrintMenu();
}

TF_kyoiku_j_sub::~TF_kyoiku_j_sub()
{
    if (F_kyoiku_j_sub == this) F_kyoiku_j_sub = nullptr;
}

// Needs the header open on its row, as the category list is filled around the row's KUBUN_ID. The
// suggestions are the distinct values found in stored records.
void TF_kyoiku_j_sub::A_CB_READExecute()
{
    kyoikuform::fillCategories(CB_KUBUN, header().fieldByName(u"KUBUN_ID"_s).value());
    DBCB_JISSHI_NAME->setWords(firstColumn(u"SELECT DISTINCT JISSHI_NAME FROM T_KYOIKU_J ORDER BY 1 "_s));
    DBCB_JISSHI_BASYO->setWords(firstColumn(u"SELECT DISTINCT JISSHI_BASYO FROM T_KYOIKU_J ORDER BY 1 "_s));
    RxDBGrid1->setSuggestions(u"HOUHOU"_s, firstColumn(u"SELECT DISTINCT HOUHOU FROM T_KYOIKU_J_SUB ORDER BY 1 "_s));
}

// The order matters: a new row gets its values first, then the plan if it is copied from one, and
// only then are the unbound controls set from the row. Reading the controls earlier would show the
// values from before the fill.
void TF_kyoiku_j_sub::afterDataSetOpen()
{
    if (isNew())
        K().KYOIKU_J_NEW({.jisshiDate = m_date, .kanseiId = m_kanseiId, .startTime = m_start, .endTime = m_end,
                          .copyFlg = m_copy, .copySource = m_copySource});
    // A copy taken from the plan list is recognised by the address of its dataset. A copy from
    // another list ends with KYOIKU_J_NEW, which receives the source as well.
    if (isNew() && m_copy && m_copySource == &K().CDS_Q_KYOIKU_K) K().KYOIKU_J_FROM_PLAN(*m_copySource);
    kyoikuform::showHalf(CB_HANKI, header().fieldByName(u"HANKI"_s).value());
    {
        // Without the blocker, showing a row whose NENDO is null would move the box to 2000 or
        // leave another change to be signalled, and the handler would write that year into the
        // record. The field stays null until the user changes the year.
        const QSignalBlocker block(SE_NENDO);
        const QVariant year = header().fieldByName(u"NENDO"_s).value();
        SE_NENDO->setValue(year.isNull() ? SE_NENDO->minimum() : year.toInt());
    }
    A_CB_READExecute();
    // Called by hand because setting the combo box from code does not emit activated.
    categoryChosen();
}

void TF_kyoiku_j_sub::showNames()
{
    ds::ClientDataSet &h = header();
    for (auto [box, field] : {std::pair{DBE_G_SYOZOKU_NAME, "G_SYOZOKU_NAME"}, std::pair{DBE_SYOZOKU_NAME, "SYOZOKU_NAME"},
                              std::pair{DBE_S_SYAIN_NAME, "S_SYAIN_NAME"}}) {
        // A closed dataset or a missing field gives an empty box, so this can run on any dataset
        // signal, including those sent while the data is not open.
        const ds::Field *f = h.isActive() ? h.findField(QString::fromLatin1(field)) : nullptr;
        box->setText(f ? f->asString() : QString());
    }
}

void TF_kyoiku_j_sub::categoryChosen() { kyoikuform::categoryChosen(header(), CB_KUBUN, DBE_G_SYOZOKU_ID); }

void TF_kyoiku_j_sub::beforeStore()
{
    // A combo box with nothing selected has index -1, which is passed as category 0, the first
    // entry. The half normally comes from CB_HANKI; while m_statusHalf is set, its number is used
    // instead.
    K().KYOIKU_J_TOTALS(std::max(CB_KUBUN->currentIndex(), 0),
                        m_statusHalf ? QVariant(*m_statusHalf) : kyoikuform::halfOf(CB_HANKI));
}

std::optional<QString> TF_kyoiku_j_sub::pickInGrid(DetailGrid *grid, PickerDialog &picker)
{
    const PickerDialog::Pick chosen = picker.PickForCode(grid->takeEditingText().toUpper());
    // No value means the picker was left without a choice, which differs from a chosen empty key:
    // linePick stores the latter as null, whereas attendeePick ignores both.
    if (!chosen.chosen) return std::nullopt;
    return chosen.key;
}

void TF_kyoiku_j_sub::linePick()
{
    // The column decides what opens: the content cell gets its text editor, the two code columns a
    // picker, and other columns nothing. The field name is kept because the chosen key is written
    // to that same column.
    const QString field = RxDBGrid1->currentField();
    if (field == u"NAIYO"_s) {
        A_NAIYO->trigger();
        return;
    }
    std::optional<QString> key;
    if (field == u"KOSYU_ID"_s) {
        // The courses of the record's category (and work category).
        TF_kosyu_list p(this);
        kyoikuform::restrictCourses(p, header());
        key = pickInGrid(RxDBGrid1, p);
    } else if (field == u"J_SYAIN_ID"_s) {
        TF_kyoiku_syain_list p(this);
        key = pickInGrid(RxDBGrid1, p);
    } else {
        return;
    }
    if (!key) return;
    editRow(lines());
    // An empty key clears the code to null. For J_SYAIN_ID this also unlocks the name cell, which
    // is read-only only while a code is present.
    lines().fieldByName(field).setValue(key->isEmpty() ? QVariant() : QVariant(*key));
    RxDBGrid1->moveToNextCell();
}

void TF_kyoiku_j_sub::attendeePick()
{
    TF_syain_list p(this);
    employedOnTheDate(p);
    const std::optional<QString> key = pickInGrid(RxDBGrid2, p);
    if (!key || key->isEmpty()) return;
    ds::ClientDataSet &a = attendees();
    // recNo counts from 1 while valueAt counts rows from 0, hence r + 1 in the loop. With the
    // cursor on record 3, a match at r = 0 gives holder 1, but one at r = 2 is the current row and
    // is skipped, so picking the same guard again is no duplicate.
    const int current = a.recNo();
    int holder = 0;
    for (int r = 0; r < a.visibleRowCount(); ++r)
        if (r + 1 != current && a.valueAt(r, a.fieldByName(u"SYAIN_ID"_s)).toString() == *key) holder = r + 1;
    if (holder) {
        // The guard is listed already: the row being entered goes, the cursor moves to his.
        if (a.state() == ds::DataSetState::Insert) a.cancel();
        else a.deleteRecord();
        // Comes after the removal, which acts on the current row; moving the cursor first would
        // remove the entry that is to be kept.
        a.locate(u"SYAIN_ID"_s, *key);
        return;
    }
    editRow(a);
    a.fieldByName(u"SYAIN_ID"_s).setValue(*key);
    RxDBGrid2->moveToNextCell();
}

void TF_kyoiku_j_sub::A_KEIKAKU_READExecute()
{
    TF_kyoiku_k_list p(this);
    const QVariant year = header().fieldByName(u"NENDO"_s).value();
    // A record without a year leaves the plan picker on its own year.
    if (!year.isNull()) p.SE_NENDO->setValue(year.toInt());
    // Copied by position, so the picker's half list must keep the same order as the one here.
    p.CB_HANKI->setCurrentIndex(CB_HANKI->currentIndex());
    Msg::Exec(&p);
    if (!p.OkFlg) return;
    // The picker hands over no key: the plan is whatever row is current in CDS_KYOIKU_K_LIST after
    // it closes with OK, so nothing may move that cursor in between.
    A_KEIKAKU_COPYExecute(DM_db_list->CDS_KYOIKU_K_LIST);
}

void TF_kyoiku_j_sub::A_KEIKAKU_COPYExecute(const ds::ClientDataSet &plan)
{
    // The returned text is dropped. An entry still open in a cell is taken out before the plan is
    // read, so that it cannot be written to a line afterwards.
    RxDBGrid1->takeEditingText();
    K().KYOIKU_J_FROM_PLAN(plan);
    // The category list follows; whether a work category may be typed is left as it was.
    const QVariant kubun = header().fieldByName(u"KUBUN_ID"_s).value();
    // KUBUN_ID doubles as the position in the list, and null counts as 0. With three entries, 2
    // selects the last one, while 3 lies outside and leaves the box without a selection.
    const int position = kubun.isNull() ? 0 : kubun.toInt();
    {
        const QSignalBlocker block(CB_KUBUN);
        CB_KUBUN->setCurrentIndex(position < CB_KUBUN->count() ? position : -1);
    }
    // Holds until the end of the function, so showing the plan's year, or 2000 for a null one,
    // does not write back to the record.
    const QSignalBlocker block(SE_NENDO);
    const QVariant year = header().fieldByName(u"NENDO"_s).value();
    SE_NENDO->setValue(year.isNull() ? SE_NENDO->minimum() : year.toInt());
}

void TF_kyoiku_j_sub::A_SYAIN_INSERTExecute()
{
    // Leaves the attendee grid focused, so a following F3 applies to attendees and not to the
    // course lines.
    RxDBGrid2->setFocus();
    TF_syain_list p(this);
    employedOnTheDate(p);
    p.SYAIN_LIST_OPEN(QString());
    Msg::Exec(&p);
    if (p.OkFlg) K().KYOIKU_J_SYAIN_ADD(p.SelectId);
}

void TF_kyoiku_j_sub::A_DELETEExecute()
{
    // This is the dialog's own focus child, not the application's, so it still names the grid's
    // widget while a menu has the keyboard. With the focus in a header field, or in a grid without
    // rows, neither branch applies and nothing is deleted.
    QWidget *focus = focusWidget();
    if (within(RxDBGrid1, focus) && !lines().isEmpty())
        DialogParts::deleteRow(lines(), u"選択している行を削除してよろしいですか？"_s, this);
    else if (within(RxDBGrid2, focus) && !attendees().isEmpty())
        DialogParts::deleteRow(attendees(), u"選択している隊員を削除してよろしいですか？"_s, this);
}

#include "moc_TF_kyoiku_j_sub.cpp"
