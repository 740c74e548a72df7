/*
 * Runs a three-page wizard that writes pay statements to a CSV file: statements are marked on page
 * one, columns picked and ordered on page two, form and path set on page three. The pages work on
 * datasets of the shared module DM_db_kyuyo, which A_DATA_OPENExecute loads when the dialog is
 * shown. An available item carries a mark in CSV_FLG while a chosen column names it, and the
 * filter hides marked items, so both lists have to change together. WriteCsv saves the chosen
 * columns, then builds one line per marked statement from its own fields and from five queries
 * bound to its KYUYO_ID.
 */
#include "TF_kyuyo_csv.h"

#include "TDM_db_kyuyo.h"
#include "TF_kyuyo.h"
#include "TF_kyuyo_print.h"

#include "core/TDM_db_m.h"
#include "core/dataset/AmountRange.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "results/JissekiRules.h"
#include "ui/CaptionPanel.h"
#include "ui/DialogParts.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/MarkPickGrids.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

// The constructor sets this only when it is empty and the destructor clears it only when it points
// at itself, so a second window does not displace the first.
QPointer<TF_kyuyo_csv> F_kyuyo_csv;

// Gives the start of the export field names of a day kind; fillHours appends an hour field name to
// it and skips the row when it is empty.
QString kyuyoDayKindPrefix(const QString &NISSU_KUBUN, bool isNull);

namespace {

// These words are compared with the KUBUN values of both lists and form part of the column keys in
// WriteCsv, so they must stay equal to the stored values. Items of the first group are identified
// by FIELD_NAME, those of the other groups by type key.
const QString csvStatementGroup = u"給与データ"_s;
const QString csvPerDayGroup = u"日別手当データ"_s;
const QString csvMonthlyGroup = u"月別手当データ"_s;
const QString csvDeductionGroup = u"控除データ"_s;

// The constructor reads and the destructor writes through this one key, which falls back to
// Registry::Root when the settings name no root.
Registry csvSettingsKey()
{
    const QString root = MainLink::settings().RegistryRoot;
    return Registry((root.isEmpty() ? Registry::Root : root) + u"\\F_kyuyo_csv"_s);
}

// These accessors dereference the module pointer without a test, so the module has to exist while
// the wizard is in use.
TDM_db_kyuyo &csvModule() { return *DM_db_kyuyo; }
ds::ClientDataSet &csvPrint() { return DM_db_kyuyo->CDS_KYUYO_PRINT; }
ds::ClientDataSet &csvNames() { return DM_db_kyuyo->CDS_KYUYO_NAME_LIST; }
ds::ClientDataSet &csvList() { return DM_db_kyuyo->CDS_KYUYO_CSV_LIST; }

QString csvValue(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).asString(); }

// Changes the current row only. While the csvFilterChosen filter is on, a row that receives the
// mark no longer meets it, so code that walks the items turns the filter off first.
void csvSetFlag(ds::ClientDataSet &names, const QString &flag)
{
    names.edit();
    names.fieldByName(u"CSV_FLG"_s).setValue(flag);
    names.post();
}

void csvFilterChosen(ds::ClientDataSet &names, bool on)
{
    // Turning the filter off leaves the function in place and just disables it; turning it on sets
    // it again.
    if (on) names.setFilter([](ds::ClientDataSet &d) { return d.fieldByName(u"CSV_FLG"_s).asString() != MarkPickGrids::Mark(); });
    names.setFiltered(on);
}

// The current available item is the one a chosen column names.
bool csvMatches(const ds::ClientDataSet &names, const QString &fieldName, const QString &teateId, const QString &kubun)
{
    // A statement item with an empty field name matches nothing. The other groups compare the id
    // together with the group word, because id 5 among the daily allowances and id 5 among the
    // deductions are different items.
    if (kubun == csvStatementGroup)
        return !fieldName.isEmpty() && csvValue(names, "FIELD_NAME") == fieldName;
    return csvValue(names, "NAME_ID") == teateId && csvValue(names, "KUBUN") == kubun;
}

// Walks the unfiltered available items to the one a column names; false when none.
bool csvLocateItem(ds::ClientDataSet &names, const QString &fieldName, const QString &teateId, const QString &kubun)
{
    // Moves the cursor: it stays on the item found, or stands past the last row on a miss. The
    // filter must be off, since the items looked for are usually the marked ones it hides.
    for (names.first(); !names.eof(); names.next())
        if (csvMatches(names, fieldName, teateId, kubun)) return true;
    return false;
}

// Doubles inner quotes and wraps the cell, so a"b becomes "a""b" and a comma inside a cell does
// not split it.
QString csvQuoted(const QString &text) { return u'"' + QString(text).replace(u'"', u"\"\""_s) + u'"'; }

// The hour fields of a day-kind row that name export items after their prefix.
const QStringList &csvHourFields()
{
    // FUTSU_ZANGYO_JIKAN and CHIKOKU_SOTAI_JIKAN are not columns of csvHourSums; fillHours adds
    // them up from two sums each. A name added here must be a column of that query or get its own
    // case there.
    static const QStringList fields{u"KIHON_JIKAN"_s,   u"HAYADE_JIKAN"_s,  u"ZANGYO_JIKAN"_s,        u"FUTSU_ZANGYO_JIKAN"_s,
                                    u"SHINYA_JIKAN"_s,  u"KYUJITSU_JIKAN"_s, u"CHIKOKU_JIKAN"_s,      u"SOTAI_JIKAN"_s,
                                    u"CHIKOKU_SOTAI_JIKAN"_s, u"JITSUDO_JIKAN"_s};
    return fields;
}

QString csvHourSums()
{
    // The tail of a SELECT: the caller puts the day-kind column in front and may append an AND or
    // a GROUP BY, so the text has to end in its WHERE condition. COALESCE is needed because a null
    // operand would make the whole sum null: 2 hours of ZANGYO_JIKAN with no ZANGYO60_JIKAN must
    // give 2.
    return u"SUM(HAYADE_JIKAN) AS HAYADE_JIKAN, SUM(KIHON_JIKAN) AS KIHON_JIKAN,"
           " COALESCE(SUM(ZANGYO_JIKAN), 0) + COALESCE(SUM(ZANGYO60_JIKAN), 0) AS ZANGYO_JIKAN,"
           " SUM(SHINYA_JIKAN) AS SHINYA_JIKAN, SUM(KYUJITSU_JIKAN) AS KYUJITSU_JIKAN,"
           " SUM(CHIKOKU_JIKAN) AS CHIKOKU_JIKAN, SUM(SOTAI_JIKAN) AS SOTAI_JIKAN,"
           " SUM(JITSUDO_JIKAN) AS JITSUDO_JIKAN FROM T_KYUYO_MEISAI WHERE KYUYO_ID = :KYUYO_ID"_s;
}

}

QString TF_kyuyo_csv::noStatementText() { return u"データを作成する隊員を選択してください。"_s; }
QString TF_kyuyo_csv::noItemText() { return u"データを作成する項目を選択してください。"_s; }
QString TF_kyuyo_csv::noPathText() { return u"出力先を指定してください。"_s; }
QString TF_kyuyo_csv::failedText() { return u"データ作成に失敗しました。"_s; }
QString TF_kyuyo_csv::existsQuestion(const QString &path) { return path + u"　は既に存在します。\r\n\r\n上書きしますか？"_s; }

QString TF_kyuyo_csv::plainNumberText(double value)
{
    if (value == 0) return u"0"_s;
    // The 'g' form turns to an exponent for very small or large values, which the branch below
    // undoes: 0.00001 comes out as 1e-05, is written again as 0.000010000000000 and trimmed to
    // 0.00001.
    QString t = QString::number(value, 'g', 15);
    if (t.contains(u'e')) {
        t = QString::number(value, 'f', 15);
        // Zeros are trimmed only behind a decimal point, and a point left bare goes too: 1e+15
        // becomes 1000000000000000 and keeps its own zeros.
        if (t.contains(u'.')) {
            while (t.endsWith(u'0')) t.chop(1);
            if (t.endsWith(u'.')) t.chop(1);
        }
    }
    return t;
}

QString TF_kyuyo_csv::currencyText(double value)
{
    // Works in whole ten-thousandths to avoid binary fractions. For -1234.5, f is -12345000, the
    // whole part is 1234, the rest 5000 is trimmed to 5, and the sign is put back for "-1234.5". A
    // value that cannot be converted counts as 0.
    const qint64 f = jisseki::fixed(QVariant(value)).value_or(0);
    const qint64 a = f < 0 ? -f : f;
    QString t = QString::number(a / 10000);
    if (const qint64 frac = a % 10000) {
        // The padding to four digits keeps the place of the fraction: 7.05 leaves 500, which must
        // read 0500 and then 05, not 5.
        QString digits = u"%1"_s.arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0')) digits.chop(1);
        t += u'.' + digits;
    }
    return f < 0 ? u'-' + t : t;
}

QString TF_kyuyo_csv::cellText(const ds::Field &f, bool gengaku)
{
    // Text returns here even when null, so the "0" for nulls applies to dates and the types below.
    // Removing CR LF pairs keeps a multi-line memo from breaking the record over several lines.
    switch (f.type()) {
    case ds::FieldType::String:
    case ds::FieldType::Memo:
        return f.asString().remove(u"\r\n"_s);
    case ds::FieldType::Date:
    case ds::FieldType::DateTime:
        return f.isNull() ? u"0"_s : f.value().toDateTime().date().toString(u"yyyy/MM/dd"_s);
    default:
        break;
    }
    if (f.isNull()) return u"0"_s;
    // Has to come before the numeric branches, which would otherwise print a held amount as an
    // ordinary number.
    if (ds::amount::isHeld(f)) return ds::amount::notFitting();
    static const QStringList reductions{u"CHIKOKU_KIN"_s, u"SOTAI_KIN"_s, u"KEKKIN_KIN"_s};
    // With the box off the sign of these three reductions is turned, so a stored -3000 is written
    // as 3000; with it on they take the ordinary path with their stored sign.
    if (!gengaku && reductions.contains(f.name())) return currencyText(-f.asFloat());
    // Integers go through qint64 rather than double, so that long values are not cut to 15
    // significant digits.
    if (f.type() == ds::FieldType::Integer) return QString::number(f.value().toLongLong());
    if (f.type() == ds::FieldType::Boolean) return f.value().toBool() ? u"True"_s : u"False"_s;
    return plainNumberText(f.asFloat());
}

// Builds the pages and restores the saved settings. The datasets are opened later, by showEvent,
// so the grids are bound here without their rows being loaded.
TF_kyuyo_csv::TF_kyuyo_csv(const TF_kyuyo &list, QWidget *parent) : QDialog(parent), m_list(list)
{
    if (!F_kyuyo_csv) F_kyuyo_csv = this;
    setObjectName(u"F_kyuyo_csv"_s);
    setWindowTitle(u"給与データの作成"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TDM_db_kyuyo &dm = csvModule();

    auto *band = new CaptionPanel(u"給与データ作成ウィザード"_s);
    band->setObjectName(u"P_TITLE"_s);
    band->setMinimumHeight(28);

    // Page 1: the statements.
    Statements = new MarkPickGrids(dm.CDS_KYUYO_PRINT, TF_kyuyo_print::columns(u"F_kyuyo_csv"_s));
    // The buttons of page one trigger the actions of Statements itself, so marking has one path
    // however it is started.
    A_SELECT = Statements->A_SELECT;
    A_ALL_ON = Statements->A_ALL_ON;
    A_ALL_OFF = Statements->A_ALL_OFF;
    auto *page1 = new QWidget;
    auto *v1 = new QVBoxLayout(page1);
    auto *top1 = new QHBoxLayout;
    top1->addWidget(new QLabel(u"CSVデータを作成する隊員を選択してください。"_s), 1);
    auto *allOff = new QPushButton(A_ALL_OFF->text());
    auto *allOn = new QPushButton(A_ALL_ON->text());
    allOff->setObjectName(u"BB_ALL_OFF"_s);
    allOn->setObjectName(u"BB_ALL_ON"_s);
    connect(allOff, &QPushButton::clicked, A_ALL_OFF, &QAction::trigger);
    connect(allOn, &QPushButton::clicked, A_ALL_ON, &QAction::trigger);
    top1->addWidget(allOff);
    top1->addWidget(allOn);
    v1->addLayout(top1);
    v1->addWidget(Statements, 1);

    // Page 2: the available items and the chosen columns.
    A_APPEND = new QAction(u">"_s, this);
    A_APPEND_ALL = new QAction(u">>"_s, this);
    A_DELETE = new QAction(u"<"_s, this);
    A_DELETE_ALL = new QAction(u"<<"_s, this);
    A_UP = new QAction(u"上へ移動"_s, this);
    A_DOWN = new QAction(u"下へ移動"_s, this);
    A_UP->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
    A_DOWN->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down));
    // A widget shortcut fires only while a widget holding the action has the focus. The two
    // actions are added to RxDBGrid4 alone, so the keys move chosen columns and do nothing in the
    // available list.
    A_UP->setShortcutContext(Qt::WidgetShortcut);
    A_DOWN->setShortcutContext(Qt::WidgetShortcut);
    connect(A_APPEND, &QAction::triggered, this, &TF_kyuyo_csv::A_APPENDExecute);
    connect(A_APPEND_ALL, &QAction::triggered, this, &TF_kyuyo_csv::A_APPEND_ALLExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_kyuyo_csv::A_DELETEExecute);
    connect(A_DELETE_ALL, &QAction::triggered, this, &TF_kyuyo_csv::A_DELETE_ALLExecute);
    connect(A_UP, &QAction::triggered, this, &TF_kyuyo_csv::A_UPExecute);
    connect(A_DOWN, &QAction::triggered, this, &TF_kyuyo_csv::A_DOWNExecute);
    RxDBGrid3 = makeListGrid(u"RxDBGrid3"_s, dm.CDS_KYUYO_NAME_LIST);
    RxDBGrid4 = makeListGrid(u"RxDBGrid4"_s, dm.CDS_KYUYO_CSV_LIST);
    connect(RxDBGrid3, &QAbstractItemView::doubleClicked, this, &TF_kyuyo_csv::A_APPENDExecute);
    connect(RxDBGrid4, &QAbstractItemView::doubleClicked, this, &TF_kyuyo_csv::A_DELETEExecute);
    // The menu is built from the grid's own actions, so adding them serves both the menu and the
    // shortcuts.
    RxDBGrid4->setContextMenuPolicy(Qt::ActionsContextMenu);
    RxDBGrid4->addActions({A_UP, A_DOWN});
    auto button = [](QAction *a, const char *name) {
        auto *b = new QPushButton(a->text());
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(40);
        // Push buttons in a QDialog are auto-default, so Enter could press one; this keeps a stray
        // Enter from moving items.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    BB_APPEND_ALL = button(A_APPEND_ALL, "BB_APPEND_ALL");
    BB_APPEND = button(A_APPEND, "BB_APPEND");
    BB_DELETE = button(A_DELETE, "BB_DELETE");
    BB_DELETE_ALL = button(A_DELETE_ALL, "BB_DELETE_ALL");
    auto *page2 = new QWidget;
    auto *g2 = new QGridLayout(page2);
    g2->addWidget(new QLabel(u"出力する項目を選択してください。"_s), 0, 0, 1, 3);
    g2->addWidget(new CaptionPanel(u"出力可能データ"_s), 1, 0);
    g2->addWidget(new CaptionPanel(u"出力データ"_s), 1, 2);
    g2->addWidget(RxDBGrid3, 2, 0);
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton *b : {BB_APPEND_ALL, BB_APPEND, BB_DELETE, BB_DELETE_ALL}) middle->addWidget(b);
    middle->addStretch(1);
    g2->addLayout(middle, 2, 1);
    g2->addWidget(RxDBGrid4, 2, 2);
    g2->setColumnStretch(0, 1);
    g2->setColumnStretch(2, 1);
    g2->setRowStretch(2, 1);

    // Page 3: the form of the file and its place.
    auto *page3 = new QWidget;
    auto *v3 = new QVBoxLayout(page3);
    v3->addWidget(new QLabel(u"給与データを作成します。"_s));
    auto *form = new QGroupBox(u" 出力様式 "_s);
    auto *fv = new QVBoxLayout(form);
    CB_HEADER = new QCheckBox(u"項目名（ヘッダ）を出力する(&H)"_s);
    CB_GENGAKU = new QCheckBox(u"遅刻・早退・欠勤減額はマイナスをつけて出力する(&M)"_s);
    CB_HEADER->setObjectName(u"CB_HEADER"_s);
    CB_GENGAKU->setObjectName(u"CB_GENGAKU"_s);
    fv->addWidget(CB_HEADER);
    fv->addWidget(CB_GENGAKU);
    v3->addWidget(form);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(u"保存先："_s));
    E_PATH = new QLineEdit;
    E_PATH->setObjectName(u"E_PATH"_s);
    BB_PATH = new QToolButton;
    BB_PATH->setObjectName(u"BB_PATH"_s);
    BB_PATH->setText(u"..."_s);
    connect(BB_PATH, &QToolButton::clicked, this, [this] {
        QFileDialog dialog(this);
        dialog.setObjectName(u"SaveDialog"_s);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Completes a name typed in the dialog without a suffix. A path typed straight into E_PATH
        // is used as it stands.
        dialog.setDefaultSuffix(u"csv"_s);
        dialog.setNameFilter(u"CSVファイル (*.csv)"_s);
        if (E_PATH->text().isEmpty()) dialog.setDirectory(u"C:"_s);
        else dialog.selectFile(E_PATH->text());
        if (Msg::Exec(&dialog) != QDialog::Accepted) return;
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty() && !files.first().isEmpty()) E_PATH->setText(files.first());
    });
    pathRow->addWidget(E_PATH, 1);
    pathRow->addWidget(BB_PATH);
    v3->addLayout(pathRow);
    v3->addStretch(1);

    PageControl = new QStackedWidget;
    PageControl->setObjectName(u"PageControl"_s);
    PageControl->addWidget(page1);
    PageControl->addWidget(page2);
    PageControl->addWidget(page3);

    BB_BACK = new QPushButton(u"< 戻る(&B)"_s);
    BB_NEXT = new QPushButton(u"次へ(&N) >"_s);
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_BACK->setObjectName(u"BB_BACK"_s);
    BB_NEXT->setObjectName(u"BB_NEXT"_s);
    BB_CANCEL->setObjectName(u"BB_CANCEL"_s);
    for (QPushButton *b : {BB_BACK, BB_NEXT, BB_CANCEL}) b->setAutoDefault(false);
    connect(BB_BACK, &QPushButton::clicked, this, &TF_kyuyo_csv::PreviousPage);
    connect(BB_NEXT, &QPushButton::clicked, this, &TF_kyuyo_csv::NextPage);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto *v = new QVBoxLayout(this);
    v->addWidget(band);
    v->addWidget(PageControl, 1);
    v->addLayout(DialogParts::buttonRow({BB_BACK, BB_NEXT, BB_CANCEL}));
    resize(720, 480);

    const Registry reg = csvSettingsKey();
    // Both boxes start checked when the registry holds no value for them.
    CB_HEADER->setChecked(reg.ReadBool(u"Header"_s, true));
    CB_GENGAKU->setChecked(reg.ReadBool(u"Gengaku"_s, true));
    E_PATH->setText(reg.ReadString(u"CSVPath"_s));
    ShowPage(1);
}

TF_kyuyo_csv::~TF_kyuyo_csv()
{
    // Saves the settings however the wizard was left, cancelling included. The widgets can still
    // be read here, because the base class deletes its children after this body.
    Registry reg = csvSettingsKey();
    reg.WriteBool(u"Header"_s, CB_HEADER->isChecked());
    reg.WriteBool(u"Gengaku"_s, CB_GENGAKU->isChecked());
    reg.WriteString(u"CSVPath"_s, E_PATH->text());
    // The module can be gone already when the application closes. Its datasets outlive the wizard,
    // so the filter and the sort order set for it are removed along with the rows.
    if (DM_db_kyuyo) {
        csvNames().setFiltered(false);
        csvNames().close();
        csvPrint().close();
        csvPrint().setIndexFieldNames(QString());
        // Changes no file write saved are dropped with the rows.
        csvList().close();
    }
    if (F_kyuyo_csv == this) F_kyuyo_csv = nullptr;
}

TMultiTitleRxDBGrid *TF_kyuyo_csv::makeListGrid(const QString &name, ds::ClientDataSet &d)
{
    auto *grid = new TMultiTitleRxDBGrid;
    grid->setObjectName(name);
    grid->setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->SetColumns({{.fieldName = u"DISP_NAME"_s, .title = u"項目"_s, .width = 200},
                      {.fieldName = u"KUBUN"_s, .title = u"区分"_s, .width = 90}});
    grid->SetDataSet(&d);
    // The last character of the grid name keeps the two layouts apart: RxDBGrid3 is set up as
    // F_kyuyo_csv3, RxDBGrid4 as F_kyuyo_csv4.
    MainLink::gridSetup(grid, u"F_kyuyo_csv"_s + name.right(1));
    auto *delegate = new FramedGridDelegate(grid);
    delegate->cellColors = [this, grid](const QModelIndex &index, bool, GridCellColors &c) {
        // The current row is coloured only while its grid has the focus, so the user sees which of
        // the two lists the keys act on.
        const bool current = grid->currentIndex().isValid() && grid->currentIndex().row() == index.row();
        c.background = grid->hasFocus() && current ? grid->SelectGridColor() : palette().color(QPalette::Base);
        c.text = palette().color(QPalette::WindowText);
    };
    delegate->borderColor = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    grid->setItemDelegate(delegate);
    grid->installEventFilter(this);
    return grid;
}

int TF_kyuyo_csv::Page() const { return PageControl->currentIndex() + 1; }

// Takes pages counted from 1 while the stack counts from 0. It checks nothing: NextPage tests the
// page being left, and going back needs no test. The next button turns into the create button on
// page three.
void TF_kyuyo_csv::ShowPage(int page)
{
    PageControl->setCurrentIndex(page - 1);
    BB_BACK->setEnabled(page > 1);
    BB_NEXT->setText(page == 3 ? u"作成"_s : u"次へ(&N) >"_s);
    if (page == 1) Statements->LayOutGrids();
}

void TF_kyuyo_csv::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would drop the marks and the column changes not yet saved.
    if (e->spontaneous()) return;
    A_DATA_OPENExecute();
    // The name column fills the list unless a layout file says otherwise.
    for (TMultiTitleRxDBGrid *g : {RxDBGrid3, RxDBGrid4})
        if (g->LayoutFile().isEmpty() || !QFileInfo::exists(g->LayoutFile()))
            MainHelpers::GRID_COLWIDTH_CONTROL(g, u"DISP_NAME"_s);
}

void TF_kyuyo_csv::keyPressEvent(QKeyEvent *e)
{
    // Esc does not close the wizard.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void TF_kyuyo_csv::A_DATA_OPENExecute()
{
    ds::ClientDataSet &p = csvPrint(), &names = csvNames(), &list = csvList();
    // Closed before it takes the list's statement and values, so that opening it runs the query
    // the list last loaded with. Statements is told afterwards, once the rows exist.
    p.close();
    m_list.PrepareListQuery(p);
    p.open();
    Statements->Loaded();
    names.close();
    // The filter must be off until the marks are rebuilt: hidden items could be neither cleared
    // nor found.
    csvFilterChosen(names, false);
    names.open();
    list.close();
    list.open();
    {
        const ds::ControlsFrozen frozenNames(names);
        const ds::ControlsFrozen frozenList(list);
        // The marks are derived from the chosen list: all are cleared, then the item of each
        // chosen column is marked. A chosen column whose item no longer exists stays in the list
        // and marks nothing.
        for (names.first(); !names.eof(); names.next()) csvSetFlag(names, QString());
        for (list.first(); !list.eof(); list.next())
            if (csvLocateItem(names, csvValue(list, "FIELD_NAME"), csvValue(list, "TEATE_ID"), csvValue(list, "KUBUN")))
                csvSetFlag(names, MarkPickGrids::Mark());
        csvFilterChosen(names, true);
        names.first();
        list.first();
    }
    m_opened = true;
    ShowScrollBars();
}

// Copies the current available item into a new chosen row. The caller makes sure there is a
// current item and refreshes the scroll bars.
void TF_kyuyo_csv::Append()
{
    ds::ClientDataSet &names = csvNames(), &list = csvList();
    const QString kubun = csvValue(names, "KUBUN");
    list.append();
    list.fieldByName(u"FIELD_NAME"_s).setValue(names.fieldByName(u"FIELD_NAME"_s).value());
    list.fieldByName(u"DISP_NAME"_s).setValue(names.fieldByName(u"DISP_NAME"_s).value());
    list.fieldByName(u"KUBUN"_s).setValue(kubun);
    // Statement items are found again by FIELD_NAME, so their TEATE_ID is left unset; the other
    // groups need the id for csvMatches and for the column keys in WriteCsv.
    if (kubun != csvStatementGroup) list.fieldByName(u"TEATE_ID"_s).setValue(csvValue(names, "NAME_ID"));
    list.post();
    // Comes last because marking can take the item out of the filtered view, after which the
    // cursor would no longer be on the item being copied.
    csvSetFlag(names, MarkPickGrids::Mark());
}

void TF_kyuyo_csv::A_APPENDExecute()
{
    ds::ClientDataSet &names = csvNames();
    if (!names.isActive() || names.isEmpty()) return;
    Append();
    ShowScrollBars();
}

void TF_kyuyo_csv::A_APPEND_ALLExecute()
{
    ds::ClientDataSet &names = csvNames();
    if (!names.isActive() || names.isEmpty()) return;
    {
        const ds::ControlsFrozen frozenNames(names);
        const ds::ControlsFrozen frozenList(csvList());
        // The walk runs unfiltered, as each Append marks the current row and a filtered view would
        // shift under the cursor and skip items. The flag test in the loop takes the place of the
        // filter.
        csvFilterChosen(names, false);
        for (names.first(); !names.eof(); names.next())
            if (csvValue(names, "CSV_FLG") != MarkPickGrids::Mark()) Append();
        csvFilterChosen(names, true);
        names.first();
    }
    ShowScrollBars();
}

void TF_kyuyo_csv::MarkMatch(bool on)
{
    ds::ClientDataSet &names = csvNames(), &list = csvList();
    // Reads the current chosen row and moves the cursor of the available items. Needs the filter
    // off.
    if (csvLocateItem(names, csvValue(list, "FIELD_NAME"), csvValue(list, "TEATE_ID"), csvValue(list, "KUBUN")))
        csvSetFlag(names, on ? MarkPickGrids::Mark() : QString());
}

void TF_kyuyo_csv::A_DELETEExecute()
{
    ds::ClientDataSet &names = csvNames(), &list = csvList();
    if (!list.isActive() || list.isEmpty()) return;
    {
        const ds::ControlsFrozen frozen(names);
        csvFilterChosen(names, false);
        // Must run before deleteRecord below, because it identifies the item from the chosen row
        // about to go. The filter is off around it, since that item is marked and thus hidden.
        MarkMatch(false);
        csvFilterChosen(names, true);
    }
    list.deleteRecord();
    ShowScrollBars();
}

void TF_kyuyo_csv::A_DELETE_ALLExecute()
{
    ds::ClientDataSet &names = csvNames(), &list = csvList();
    if (!list.isActive() || list.isEmpty()) return;
    {
        const ds::ControlsFrozen frozenNames(names);
        const ds::ControlsFrozen frozenList(list);
        while (!list.isEmpty()) {
            list.first();
            list.deleteRecord();
        }
        csvFilterChosen(names, false);
        // With no chosen column left, all marks can be cleared without matching the items one by
        // one.
        for (names.first(); !names.eof(); names.next()) csvSetFlag(names, QString());
        csvFilterChosen(names, true);
        names.first();
    }
    ShowScrollBars();
}

namespace {
// Exchanges the four values of the current chosen column and the one at
// offset (-1 or 1), keeping the keys; the cursor follows the column.
void csvSwapWith(ds::ClientDataSet &list, int offset)
{
    static const QStringList moved{u"FIELD_NAME"_s, u"DISP_NAME"_s, u"KUBUN"_s, u"TEATE_ID"_s};
    // Record numbers start at 1, so moving the first row up gives 0 and moving the last one down
    // passes recordCount; both do nothing. Since the file's columns follow the key order,
    // exchanging the values under unchanged keys is what reorders them.
    const int here = list.recNo(), there = here + offset;
    if (there < 1 || there > list.recordCount()) return;
    QVariantList a, b;
    for (const QString &f : moved) a << list.fieldByName(f).value();
    list.moveTo(there);
    // The neighbour's values are read before a is written over them; otherwise the second half
    // would write a back and lose b.
    for (const QString &f : moved) b << list.fieldByName(f).value();
    list.edit();
    for (int i = 0; i < moved.size(); ++i) list.fieldByName(moved.at(i)).setValue(a.at(i));
    list.post();
    list.moveTo(here);
    list.edit();
    for (int i = 0; i < moved.size(); ++i) list.fieldByName(moved.at(i)).setValue(b.at(i));
    list.post();
    list.moveTo(there);
}
}

void TF_kyuyo_csv::A_UPExecute()
{
    if (csvList().isActive() && !csvList().isEmpty()) csvSwapWith(csvList(), -1);
}

void TF_kyuyo_csv::A_DOWNExecute()
{
    if (csvList().isActive() && !csvList().isEmpty()) csvSwapWith(csvList(), 1);
}

void TF_kyuyo_csv::ShowScrollBars()
{
    for (TMultiTitleRxDBGrid *g : {RxDBGrid3, RxDBGrid4}) {
        const ds::ClientDataSet *d = g == RxDBGrid3 ? &csvNames() : &csvList();
        // With one row or none there is nothing to scroll, so the bar is switched off. Every
        // action that changes the number of rows calls this afterwards.
        g->setVerticalScrollBarPolicy(d->isActive() && d->recordCount() > 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

void TF_kyuyo_csv::NextPage()
{
    const int page = Page();
    // Checks the page being left before moving on; page three falls through to the writing of the
    // file.
    if (page == 1) {
        if (!Statements->AnyMarked()) {
            Msg::Warning(noStatementText(), this);
            return;
        }
    } else if (page == 2) {
        if (!csvList().isActive() || csvList().isEmpty()) {
            Msg::Warning(noItemText(), this);
            return;
        }
    }
    if (page < 3) {
        ShowPage(page + 1);
        return;
    }
    const QString path = E_PATH->text();
    if (path.isEmpty()) {
        Msg::Warning(noPathText(), this);
        E_PATH->setFocus();
        return;
    }
    if (QFile::exists(path)) {
        Msg::Request q;
        q.text = existsQuestion(path);
        q.icon = Msg::IconQuestion;
        q.buttons = Msg::ButtonsYesNo;
        q.defaultAnswer = Msg::Yes;
        q.parent = this;
        // Any answer but yes goes back to page three with the path unchanged.
        if (Msg::Show(q) != Msg::Yes) return;
    }
    // On failure the wizard stays open, so another path can be tried with the same statements and
    // columns.
    if (!CSV_CREATE()) {
        Msg::Error(failedText(), this);
        return;
    }
    done(QDialog::Accepted);
}

void TF_kyuyo_csv::PreviousPage()
{
    ShowPage(std::max(1, Page() - 1));
}

bool TF_kyuyo_csv::CSV_CREATE()
{
    QString error;
    if (WriteCsv(E_PATH->text(), CB_HEADER->isChecked(), CB_GENGAKU->isChecked(), &error)) return true;
    // The detail is shown first and NextPage then adds its general message. A file that could not
    // be opened gives no detail, so only the general message appears.
    if (!error.isEmpty()) Msg::Plain(error, this);
    return false;
}

bool TF_kyuyo_csv::WriteCsv(const QString &path, bool header, bool gengaku, QString *error)
{
    Hourglass hourglass;
    ds::ClientDataSet &p = csvPrint(), &list = csvList();
    TDM_db_kyuyo &dm = csvModule();
    p.disableControls();
    list.disableControls();
    // Its destructor undoes the filter and the frozen controls on every way out, early returns and
    // exceptions included, so that page one shows all its statements again after a failure.
    struct Restore {
        ds::ClientDataSet &p, &list;
        ~Restore()
        {
            p.setFiltered(false);
            p.enableControls();
            list.enableControls();
        }
    } restore{p, list};

    QFile file(path);
    // Opened before the chosen columns are saved, so a path that cannot be written leaves their
    // changes pending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    try {
        // Saves the chosen columns for the next run of the wizard. A result above zero means rows
        // were refused, and the first error's text goes to the caller.
        if (list.applyUpdates(0) > 0) {
            if (error) *error = list.applyErrors().isEmpty() ? QString() : list.applyErrors().first().message;
            return false;
        }

        // The chosen columns in key order: by name, and by group word and type key.
        QStringList titles;
        // Both maps lead to a column position, and the first of two equal columns wins: a field
        // chosen at positions 0 and 3 fills 0, while 3 keeps its title and the default "0".
        QHash<QString, int> byName;
        QHash<QString, int> byType;
        int c = 0;
        for (list.first(); !list.eof(); list.next(), ++c) {
            titles << csvValue(list, "DISP_NAME");
            const QString kubun = csvValue(list, "KUBUN"), name = csvValue(list, "FIELD_NAME");
            if (kubun == csvStatementGroup) {
                if (!name.isEmpty() && !byName.contains(name)) byName.insert(name, c);
            } else {
                // The group word is part of the key so that equal type ids of two groups get
                // separate columns.
                const QString k = kubun + u'\t' + csvValue(list, "TEATE_ID");
                if (!byType.contains(k)) byType.insert(k, c);
            }
        }
        const int C = titles.size();

        p.setFilter([](ds::ClientDataSet &d) { return d.fieldByName(u"CHOICE"_s).asString() == MarkPickGrids::Mark(); });
        p.setFiltered(true);
        auto writeLine = [&file](const QStringList &cells) {
            QStringList quoted;
            for (const QString &cell : cells) quoted << csvQuoted(cell);
            const QByteArray bytes = cp932::encode(quoted.join(u',') + u"\r\n"_s);
            // A short write is thrown so that it ends in the handler below, which passes the
            // file's error text on.
            if (file.write(bytes) != bytes.size()) throw ds::DataSetError(file.errorString());
        };
        if (header) writeLine(titles);

        fb::Connection &db = dm.connection();
        // Prepared once here and bound again for each statement, which saves preparing five
        // queries per line.
        fb::Query perDay(db, TDM_db_kyuyo::SQLQ_TEATE_HI_CSV), monthly(db, TDM_db_kyuyo::SQLQ_TEATE_TSUKI_CSV),
            deductions(db, TDM_db_kyuyo::SQLQ_KOJO_CSV);
        // The day-kind sums, prepared once like the amount sums.
        const QString byKindSql = u"SELECT NISSU_KUBUN, "_s + csvHourSums() + u" GROUP BY NISSU_KUBUN"_s;
        // Has no GROUP BY, so it yields one row even when the statement has no detail lines. The
        // IS NULL test is needed because a comparison with null is not true in SQL, and lines
        // without a day kind would drop out of the sums.
        const QString notTrainingSql = u"SELECT CAST('研修以外' AS VARCHAR(20)) AS NISSU_KUBUN, "_s + csvHourSums()
                                       + u" AND (NISSU_KUBUN IS NULL OR NISSU_KUBUN <> '研修')"_s;
        fb::Query byKind(db, byKindSql), notTraining(db, notTrainingSql);
        auto fillHours = [&](QStringList &cells, fb::Query &q, const QString &key) {
            q.bind(u"KYUYO_ID"_s, key);
            q.exec();
            while (q.next()) {
                const QVariant kind = q.value(0);
                const QString prefix = kyuyoDayKindPrefix(kind.toString(), kind.isNull());
                if (prefix.isEmpty()) continue;
                const auto sumOf = [&q](const char *a, const char *b) {
                    // Adds in whole ten-thousandths with null as 0: 1.1 and 2.2 become 11000 +
                    // 22000 = 33000, which is 3.3 exactly as written, where adding doubles would
                    // leave a tiny remainder.
                    return QVariant(double(jisseki::fixed(q.value(QString::fromLatin1(a))).value_or(0)
                                           + jisseki::fixed(q.value(QString::fromLatin1(b))).value_or(0)) / 10000.0);
                };
                for (const QString &f : csvHourFields()) {
                    // Prefix and hour field together form the name of an export item; -1 means
                    // that it was not chosen.
                    const int col = byName.value(prefix + f, -1);
                    if (col < 0) continue;
                    const QVariant v = f == u"FUTSU_ZANGYO_JIKAN"_s    ? sumOf("HAYADE_JIKAN", "ZANGYO_JIKAN")
                                       : f == u"CHIKOKU_SOTAI_JIKAN"_s ? sumOf("CHIKOKU_JIKAN", "SOTAI_JIKAN")
                                                                         : q.value(f);
                    cells[col] = v.isNull() ? u"0"_s : currencyText(v.toDouble());
                }
            }
            q.close();
        };
        auto fillSums = [&](QStringList &cells, fb::Query &q, const QString &group, const QString &key) {
            q.bind(u"KYUYO_ID"_s, key);
            q.exec();
            while (q.next()) {
                // Reads the result by position: type key, sum, largest line. A type that was not
                // chosen, or a null sum, leaves the cell at "0".
                const int col = byType.value(group + u'\t' + q.value(0).toString(), -1);
                if (col < 0 || q.value(1).isNull()) continue;
                // Held when a held line is in it (its largest line is past the range).
                const bool held = !q.value(2).isNull() && ds::amount::isHeldLine(q.value(2).toDouble());
                cells[col] = ds::amount::fileText(held, plainNumberText(q.value(1).toDouble()));
            }
            q.close();
        };

        for (p.first(); !p.eof(); p.next()) {
            const QString key = csvValue(p, "KYUYO_ID");
            // Every cell starts at "0", so a chosen column that nothing below fills still holds
            // its place in the line.
            QStringList cells(C, u"0"_s);
            QSet<int> done;
            for (ds::Field *f : p.fields()) {
                const int col = byName.value(f->name(), -1);
                // Of two fields with the same name the first one counts, even when it is null.
                if (col < 0 || done.contains(col)) continue;
                done.insert(col);
                const bool text = f->type() == ds::FieldType::String || f->type() == ds::FieldType::Memo;
                // Null text still goes through cellText, so it does not become "0" as other nulls
                // do.
                if (text || !f->isNull()) cells[col] = cellText(*f, gengaku);
            }
            // Runs after the field loop, so where a statement field and an hour item share a name
            // the hour sum is the value written.
            fillHours(cells, byKind, key);
            fillHours(cells, notTraining, key);
            fillSums(cells, perDay, csvPerDayGroup, key);
            fillSums(cells, monthly, csvMonthlyGroup, key);
            fillSums(cells, deductions, csvDeductionGroup, key);
            writeLine(cells);
        }
        file.close();
        return true;
    } catch (...) {
        // Called inside the handler, where the exception is still the current one.
        if (error) *error = caughtErrorText();
    }
    return false;
}

#include "moc_TF_kyuyo_csv.cpp"
