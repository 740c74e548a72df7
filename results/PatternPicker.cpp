/*
 * Shows a site's patterns in a read-only grid and lets the user choose one row. The base class
 * does all the work, and the two classes at the end only supply captions, columns and the data
 * set. Set the site before showing, because each showing reloads the list for it and resets OkFlg.
 * The choice is simply the data set's current record, so the caller must read it before the picker
 * is destroyed, which closes the list.
 */
#include "PatternPicker.h"

#include "ui/WindowPlace.h"

#include "core/TDM_db_list.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetError.h"
#include "platform/Registry.h"
#include "ui/FieldBehaviour.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Headings are always centred; the flag affects the cells alone, and without it they keep the
// default alignment. Titles are decoded as UTF-8 because they hold Japanese text, while field
// names are plain Latin-1.
GridColumn column(const char *field, const char *title, int width, bool centred = false)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment()};
}

// Without a main window the settings are not touched and the fallback colour is used.
QColor setting(int MainSettings::*member, const QColor &fallback)
{
    return MainLink::window() ? MainLink::settings().Color(member) : fallback;
}

}

// Builds the grid, status bar and reload action but does not open the list; showEvent does that,
// once the caller has had the chance to set the site.
PatternPicker::PatternPicker(PatternPickerDeclaration decl, QWidget *parent) : QDialog(parent), m_decl(std::move(decl))
{
    setObjectName(m_decl.formName);
    setWindowTitle(m_decl.caption);
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint);
    setMinimumSize(m_decl.minimumSize);
    // First size only, for example 592 by 300 for a minimum width of 552; a stored placement read
    // at the end replaces it.
    resize(m_decl.minimumSize.width() + 40, 300);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setToolTip(u"行ダブルクリックで書き込みます。"_s);
    RxDBGrid1->setFrameShape(QFrame::NoFrame);
    RxDBGrid1->SetTitleHeight(18);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then moves on to the next control instead of walking through the cells.
    RxDBGrid1->setTabKeyNavigation(false);
    RxDBGrid1->SetColumns(m_decl.columns);
    RxDBGrid1->SetDataSet(m_decl.list);
    MainLink::gridSetup(RxDBGrid1, m_decl.formName);
    m_delegate = new FramedGridDelegate(RxDBGrid1);
    const QColor select = setting(&MainSettings::SelectGridColor, QColor(0xD1, 0xE8, 0xFF));
    m_delegate->borderColor = setting(&MainSettings::SelectGridBorderColor, QColor(0x66, 0xA7, 0xE8));
    m_delegate->framed = [this] { return RxDBGrid1->hasFocus(); };
    // Runs for each cell painted. The current row is coloured only while the grid has the focus.
    // The selection colour was captured at construction, so a changed setting shows in the next
    // picker built, whereas the palette colours are read afresh.
    m_delegate->cellColors = [this, select](const QModelIndex &index, bool, GridCellColors &colors) {
        colors.text = RxDBGrid1->palette().color(QPalette::Text);
        colors.background = RxDBGrid1->hasFocus() && RxDBGrid1->currentIndex().row() == index.row()
                                ? select
                                : RxDBGrid1->palette().color(QPalette::Base);
    };
    RxDBGrid1->setItemDelegate(m_delegate);
    RxDBGrid1->installEventFilter(this);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Choose(); });
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        // Sorting needs an open list and a column bound to a field; other title clicks do nothing.
        if (!list().isActive() || field.isEmpty()) return;
        {
            // The inner block limits the freeze to the sort; the controls are released at its
            // closing brace.
            const ds::ControlsFrozen frozen(list());
            RxDBGrid1->SortBy(field, QStringLiteral("PATTERN_ID"), false);
        }
    });

    auto *status = new QStatusBar;
    status->setSizeGripEnabled(false);
    auto *first = new QLabel;
    first->setFixedWidth(100);
    first->setAlignment(Qt::AlignCenter);
    status->addWidget(first);
    status->addWidget(new QLabel(u"行ダブルクリックで書込み"_s), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RxDBGrid1, 1);
    layout->addWidget(status);

    A_DATA_OPEN = new QAction(this);
    A_DATA_OPEN->setObjectName(QStringLiteral("A_DATA_OPEN"));
    connect(A_DATA_OPEN, &QAction::triggered, this, &PatternPicker::A_DATA_OPENExecute);
    // Must follow the resize above, or the stored size would be overwritten by the default one.
    readPlacement();
}

PatternPicker::~PatternPicker()
{
    // The data set belongs to the data module and outlives the picker, so it is closed here and
    // not deleted.
    if (m_decl.list) m_decl.list->close();
    writePlacement();
}

void PatternPicker::readPlacement()
{
    // Top, Left, Width, Height in this order; the first missing one ends the reading.
    Registry reg(MainLink::settingsKey(m_decl.formName));
    const auto top = reg.TryReadInteger(QStringLiteral("Top"));
    if (!top) return;
    const auto left = reg.TryReadInteger(QStringLiteral("Left"));
    // A stored Top without a Left still moves the window vertically and keeps its present x.
    WindowPlace::placeAt(this, QPoint(left ? *left : x(), *top));
    if (!left) return;
    const auto width = reg.TryReadInteger(QStringLiteral("Width"));
    if (!width) return;
    // Applied before Height is looked up, so a stored Width counts even when Height is missing.
    resize(*width, height());
    const auto h = reg.TryReadInteger(QStringLiteral("Height"));
    if (!h) return;
    resize(*width, *h);
}

void PatternPicker::writePlacement()
{
    Registry reg(MainLink::settingsKey(m_decl.formName));
    WindowPlace::write(reg, this);
}

// Reads the patterns of the current site again. The list is closed first so that the new GENBA_ID
// takes effect at the next open, and clearing the index fields drops the sort left by a title
// click. On failure the list stays closed and the error is shown; Choose and chosenCode both cope
// with a closed list.
void PatternPicker::A_DATA_OPENExecute()
{
    ds::ClientDataSet &l = list();
    try {
        l.close();
        l.setIndexFieldNames(QString());
        l.setParam(QStringLiteral("GENBA_ID"), m_genbaId);
        l.open();
    } catch (...) {
        l.close();
        showCaughtError(this);
    }
}

void PatternPicker::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. They must not reset the choice or reload the list.
    if (e->spontaneous()) return;
    // Cleared at each showing, so a picker used twice does not report the earlier choice.
    OkFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    A_DATA_OPENExecute();
    // Done only while no layout file exists, so that widths the user has saved are left alone.
    if (!QFileInfo::exists(RxDBGrid1->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, QStringLiteral("WORK_KUBUN"));
    RxDBGrid1->setFocus();
    // Record numbers start at 1 and model rows at 0, so record 1 selects row 0. A current cell the
    // grid already has is kept.
    if (list().isActive() && !list().isEmpty() && !RxDBGrid1->currentIndex().isValid())
        RxDBGrid1->setCurrentIndex(RxDBGrid1->model()->index(list().recNo() - 1, 0));
}

// Sets the flag before closing the dialog, since the caller tests it as soon as the modal run
// returns. An open but empty list is accepted too, and chosenCode then gives an empty string, so
// OkFlg alone does not prove that a code was chosen.
void PatternPicker::Choose()
{
    if (!list().isActive()) return;
    OkFlg = true;
    accept();
}

QString PatternPicker::chosenCode() const
{
    const ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return QString();
    const ds::Field *f = l.findField(QStringLiteral("PATTERN_CD"));
    return f ? f->asString() : QString();
}

// Sees the grid's keys before the grid does; returning true stops a key there, and everything else
// goes on to the base class.
bool PatternPicker::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Choose();
            return true;
        }
        // Swallowed so that these keys never reach the grid, which is here for choosing and not
        // for adding or deleting rows.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
            return true;
        // Up on the first row (or in an empty list) leaves the grid for the previous control.
        if (k->key() == Qt::Key_Up && (!list().isActive() || list().isEmpty() || list().recNo() <= 1)) {
            focusNextPrevChild(false);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Pay patterns. Three pairs of columns give the calculation kind and rate for monthly, daily and
// hourly paid guards; the rate columns share one title, so only the field name tells them apart.
// DM_db_list must exist before this is constructed, as its address is taken from there.
TF_k_pattern_list::TF_k_pattern_list(QWidget *parent)
    : PatternPicker({.formName = u"F_k_pattern_list"_s,
                     .caption = u"給与コードリスト"_s,
                     .minimumSize = QSize(552, 200),
                     .list = &DM_db_list->CDS_K_PATTERN_LIST,
                     .columns = {column("PATTERN_CD", "No", 30, true), column("WORK_KUBUN", "勤務区分", 130),
                                 column("KYUJITSU_KUBUN", "就労", 45, true), column("KIHON_JIKAN", "時間内", 45),
                                 column("KYUKEI_JIKAN", "休憩", 45), column("CAL_KUBUN_GEKKYU", "月給者", 80, true),
                                 column("GEKKYU_RITSU", "率", 30), column("CAL_KUBUN_NIKKYU", "日給者", 80, true),
                                 column("NIKKYU_RITSU", "率", 30), column("CAL_KUBUN_JIKYU", "時給者", 80, true),
                                 column("JIKYU_RITSU", "率", 30)}},
                    parent)
{
}

// Billing patterns, with unit prices in place of the pay kinds and rates. The data set is shared
// through DM_db_list, so two of these pickers open together would work on the same list and site
// parameter.
TF_s_pattern_list::TF_s_pattern_list(QWidget *parent)
    : PatternPicker({.formName = u"F_s_pattern_list"_s,
                     .caption = u"請求コードリスト"_s,
                     .minimumSize = QSize(607, 200),
                     .list = &DM_db_list->CDS_S_PATTERN_LIST,
                     .columns = {column("PATTERN_CD", "No", 30, true), column("WORK_KUBUN", "勤務区分", 130),
                                 column("KYUJITSU_KUBUN", "就労", 45, true), column("KIHON_JIKAN", "時間内", 45),
                                 column("KYUKEI_JIKAN", "休憩", 45), column("TANKA", "請求単価", 70),
                                 column("CAL_KUBUN", "単位", 75), column("HAYADE_TANKA", "早出単価", 70),
                                 column("ZANGYO_TANKA", "残業単価", 70)}},
                    parent)
{
}

#include "moc_PatternPicker.cpp"
