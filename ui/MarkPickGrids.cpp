/*
 * Shows one dataset in two side-by-side grids, lets the user mark rows, and wraps the pair in a
 * modal pick dialog whose marked rows can go on to label printing. The marks live in the dataset's
 * CHOICE field, so painting, toggling and filtering read the same values, while SelCount is a
 * separate tally that must be changed along with them. Showing the dialog closes, prepares and
 * reopens the list, and Loaded then resets the counts. Each later change of marks emits
 * marksChanged, which refreshes the counter label. OK checks the field itself through a temporary
 * filter before accepting.
 */
#include "MarkPickGrids.h"

#include "CheckMark.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "ui/AddressLabels.h"
#include "ui/DialogParts.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_label.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString markPickThousands(double n) { return QLocale(QLocale::C).toString(qint64(n)); }

}

const QString &MarkPickGrids::Mark()
{
    // One string for the program's lifetime, so returning a reference is sound. Writing and
    // testing a mark both use it, because a row counts as marked on exact equality with this text.
    static const QString mark = u"●"_s;
    return mark;
}

MarkPickGrids::MarkPickGrids(ds::ClientDataSet &list, Declaration declaration, QWidget *parent)
    : QWidget(parent), m_list(list), m_decl(std::move(declaration))
{
    setObjectName(u"P_GRID"_s);
    // The actions must exist before makeGrid runs, since it adds them to each grid's context menu.
    A_SELECT = new QAction(u"選択(&S)"_s, this);
    A_ALL_ON = new QAction(u"すべて選択(&A)"_s, this);
    A_ALL_OFF = new QAction(u"すべて非選択(&C)"_s, this);
    A_SELECT->setObjectName(u"A_SELECT"_s);
    A_ALL_ON->setObjectName(u"A_ALL_ON"_s);
    A_ALL_OFF->setObjectName(u"A_ALL_OFF"_s);
    connect(A_SELECT, &QAction::triggered, this, &MarkPickGrids::Toggle);
    connect(A_ALL_ON, &QAction::triggered, this, [this] { SetAll(true); });
    connect(A_ALL_OFF, &QAction::triggered, this, [this] { SetAll(false); });

    RxDBGrid1 = makeGrid(u"RxDBGrid1"_s, m_decl.fixed);
    RxDBGrid2 = makeGrid(u"RxDBGrid2"_s, m_decl.scrolling);
    RxDBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RxDBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar *v1 = RxDBGrid1->verticalScrollBar(), *v2 = RxDBGrid2->verticalScrollBar();
    // Each bar drives the other, so scrolling in either grid keeps the rows level. The loop ends
    // by itself because QScrollBar emits valueChanged only when the value really changes.
    connect(v2, &QScrollBar::valueChanged, v1, &QScrollBar::setValue);
    connect(v1, &QScrollBar::valueChanged, v2, &QScrollBar::setValue);
    // These are connected once both grids exist, because LayOutGrids dereferences both. A changed
    // range can show or hide the horizontal bar, which alters the height the left grid may use.
    connect(RxDBGrid2->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { LayOutGrids(); });
    connect(RxDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { LayOutGrids(); });
}

TMultiTitleRxDBGrid *MarkPickGrids::makeGrid(const QString &name, const QList<GridColumn> &columns)
{
    auto *grid = new TMultiTitleRxDBGrid(this);
    grid->setObjectName(name);
    grid->setToolTip(u"行ダブルクリックで選択・非選択を切替えます。"_s);
    grid->setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    grid->SetTitleFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addActions({A_SELECT, A_ALL_ON, A_ALL_OFF});
    grid->SetColumns(columns);
    grid->SetDataSet(&m_list);
    // The last character of the object name picks the layout suffix, so a grid name ending in 1
    // gets layout "1" and any other gets "2".
    MainLink::gridSetup(grid, m_decl.layoutName + (name.endsWith(u'1') ? u"1"_s : u"2"_s));
    auto *delegate = new FramedGridDelegate(grid);
    ds::ClientDataSet *list = &m_list;
    const bool red = m_decl.redNegatives;
    // The two grids count as one control: focus in either highlights the current row in both. The
    // member pointers are read when the lambda runs, as neither is assigned yet while the first
    // grid is being built.
    auto focused = [this] { return RxDBGrid1->hasFocus() || RxDBGrid2->hasFocus(); };
    delegate->cellColors = [this, grid, list, red, focused](const QModelIndex &index, bool, GridCellColors &c) {
        const bool current = grid->currentIndex().isValid() && grid->currentIndex().row() == index.row();
        const bool marked = list->valueAt(index.row(), list->fieldByName(u"CHOICE"_s)).toString() == Mark();
        // The current row's colour wins over the mark's while the grids have the focus. A row that
        // is both current and marked gets SelectGridColor then, and GridColor once the focus goes
        // elsewhere.
        c.background = focused() && current ? grid->SelectGridColor() : marked ? grid->GridColor() : palette().color(QPalette::Base);
        c.text = palette().color(QPalette::WindowText);
        if (red)
            if (const ds::Field *f = grid->FieldOf(index.column()))
                if (f->type() == ds::FieldType::Float || f->type() == ds::FieldType::Integer) {
                    bool ok = false;
                    // The conversion has to stand left of the && because it sets ok. A value of -5
                    // turns red, while 0, an empty value or unreadable text keeps the normal
                    // colour.
                    if (list->valueAt(index.row(), *f).toDouble(&ok) < 0 && ok) c.text = Qt::red;
                }
    };
    delegate->borderColor = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    delegate->framed = focused;
    delegate->drawCell = [grid, list](QPainter *p, const QRect &r, const QModelIndex &index) {
        const ds::Field *f = grid->FieldOf(index.column());
        if (!f || f->name() != QLatin1String("CHOICE")) return false;
        // A marked cell gets the tick and an unmarked one gets nothing, but both return true;
        // columns other than CHOICE return false.
        if (list->valueAt(index.row(), *f).toString() == Mark()) CheckMark::draw(p, r);
        return true;
    };
    grid->setItemDelegate(delegate);
    connect(grid, &QAbstractItemView::doubleClicked, this, &MarkPickGrids::Toggle);
    grid->installEventFilter(this);
    return grid;
}

void MarkPickGrids::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    LayOutGrids();
}

bool MarkPickGrids::eventFilter(QObject *o, QEvent *e)
{
    if ((o == RxDBGrid1 || o == RxDBGrid2) && e->type() == QEvent::MouseButtonRelease) LayOutGrids();
    if ((o == RxDBGrid1 || o == RxDBGrid2) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Returning true ends the key here, so Enter does not travel on to press a dialog's
            // default button.
            Toggle();
            return true;
        }
        // Insert and Ctrl+Delete are swallowed before the grid sees them. Delete without Ctrl
        // passes through.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
            return true;
    }
    return QWidget::eventFilter(o, e);
}

void MarkPickGrids::LayOutGrids()
{
    // The left grid is exactly as wide as its frame and visible columns. With a frame of 1 and
    // columns of 30 and 120 it takes 2 + 150 = 152, so in a widget 600 wide the right grid starts
    // at 152 and gets 448.
    int fixed = 2 * RxDBGrid1->frameWidth();
    if (RxDBGrid1->model())
        for (int c = 0; c < RxDBGrid1->model()->columnCount(); ++c)
            if (!RxDBGrid1->isColumnHidden(c)) fixed += RxDBGrid1->columnWidth(c);
    QScrollBar *h = RxDBGrid2->horizontalScrollBar();
    // A maximum above 0 means the right grid has something to scroll sideways and loses the bar's
    // height. The left grid is shortened by as much, so both show the same rows: at height 300
    // with a bar of 17 it gets 283.
    const int margin = h->maximum() > 0 ? h->sizeHint().height() : 0;
    RxDBGrid1->setGeometry(0, 0, fixed, std::max(0, height() - margin));
    RxDBGrid2->setGeometry(fixed, 0, std::max(0, width() - fixed), height());
}

void MarkPickGrids::Loaded()
{
    m_list.first();
    AllCount = m_list.isActive() ? m_list.recordCount() : 0;
    // Set rather than counted, so this relies on freshly opened rows carrying no marks.
    SelCount = 0;
    emit marksChanged();
    LayOutGrids();
}

QString MarkPickGrids::CountText() const
{
    return markPickThousands(SelCount) + u" / "_s + markPickThousands(AllCount);
}

void MarkPickGrids::Toggle()
{
    ds::ClientDataSet &l = m_list;
    if (!l.isActive() || l.isEmpty()) return;
    ds::Field &choice = l.fieldByName(u"CHOICE"_s);
    l.edit();
    // Works on the dataset's current record, not on a grid index. Anything other than the exact
    // mark counts as unmarked and becomes marked.
    if (choice.asString() != Mark()) {
        choice.setValue(Mark());
        SelCount += 1;
    } else {
        choice.clear();
        SelCount -= 1;
    }
    l.post();
    emit marksChanged();
    // The mark colours the whole row across both grids, so repainting the CHOICE cell alone would
    // not be enough.
    RxDBGrid1->viewport()->update();
    RxDBGrid2->viewport()->update();
}

void MarkPickGrids::SetAll(bool on)
{
    ds::ClientDataSet &l = m_list;
    if (!l.isActive()) return;
    // The walk below moves the current record, so its key is taken first. With an empty key the
    // row is not sought again afterwards.
    const QString key = l.isEmpty() ? QString() : l.fieldByName(m_decl.keyField).asString();
    {
        // The inner block ends the freeze before marksChanged is emitted.
        const ds::ControlsFrozen frozen(l);
        l.first();
        while (!l.eof()) {
            l.edit();
            l.fieldByName(u"CHOICE"_s).setValue(on ? QVariant(Mark()) : QVariant());
            l.post();
            l.next();
        }
        // Uses the count taken in Loaded, so the walk must cover the same rows: no filter may be
        // on here.
        SelCount = on ? AllCount : 0;
        if (!key.isEmpty()) l.locate(m_decl.keyField, key);
    }
    emit marksChanged();
}

bool MarkPickGrids::AnyMarked()
{
    ds::ClientDataSet &l = m_list;
    if (!l.isActive()) return false;
    l.setFilter([](ds::ClientDataSet &d) { return d.fieldByName(u"CHOICE"_s).asString() == Mark(); });
    l.setFiltered(true);
    const bool any = !l.isEmpty();
    // Filtering must be off again on return, or the grids would go on showing marked rows only.
    // The filter function itself stays set.
    l.setFiltered(false);
    return any;
}

// ---------------------------------------------------------------------------

MarkPickDialog::MarkPickDialog(const QString &formName, ds::ClientDataSet &list, MarkPickGrids::Declaration declaration,
                               std::function<void(ds::ClientDataSet &)> prepare, QString nothingMarked, QWidget *parent)
    : QDialog(parent), Grids(new MarkPickGrids(list, std::move(declaration))), AllCount(Grids->AllCount),
      SelCount(Grids->SelCount), m_prepare(std::move(prepare)), m_nothingMarked(std::move(nothingMarked))
{
    setObjectName(formName);
    setWindowTitle(u"一括印刷"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(611, 296);
    // Plain aliases for callers; the objects belong to Grids. AllCount and SelCount are likewise
    // references into it, which works because Grids is declared, and so initialised, before them.
    RxDBGrid1 = Grids->RxDBGrid1;
    RxDBGrid2 = Grids->RxDBGrid2;
    A_SELECT = Grids->A_SELECT;
    A_ALL_ON = Grids->A_ALL_ON;
    A_ALL_OFF = Grids->A_ALL_OFF;

    L_SU = new QLabel(u"0 / 0"_s);
    L_SU->setObjectName(u"L_SU"_s);
    connect(Grids, &MarkPickGrids::marksChanged, this, [this] { L_SU->setText(Grids->CountText()); });
    BB_ALL_OFF = new QPushButton(A_ALL_OFF->text());
    BB_ALL_ON = new QPushButton(A_ALL_ON->text());
    BB_ALL_OFF->setObjectName(u"BB_ALL_OFF"_s);
    BB_ALL_ON->setObjectName(u"BB_ALL_ON"_s);
    // The buttons trigger the same actions as the context menu, so both routes end in SetAll.
    connect(BB_ALL_OFF, &QPushButton::clicked, A_ALL_OFF, &QAction::trigger);
    connect(BB_ALL_ON, &QPushButton::clicked, A_ALL_ON, &QAction::trigger);
    BB_OK = new QPushButton(u"OK"_s);
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_OK->setObjectName(u"BB_OK"_s);
    BB_CANCEL->setObjectName(u"BB_CANCEL"_s);
    // Push buttons in a QDialog are auto-default; turning that off keeps a stray Enter from
    // pressing OK or Cancel.
    BB_OK->setAutoDefault(false);
    BB_CANCEL->setAutoDefault(false);
    connect(BB_OK, &QPushButton::clicked, this, &MarkPickDialog::A_OKExecute);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(u"選択"_s));
    header->addWidget(L_SU);
    header->addStretch(1);
    header->addWidget(BB_ALL_OFF);
    header->addWidget(BB_ALL_ON);
    auto *v = new QVBoxLayout(this);
    v->addLayout(header);
    // Grids was created without a parent; adding it to the layout makes it a child of the dialog,
    // which then frees it.
    v->addWidget(Grids, 1);
    m_below = new QVBoxLayout;
    v->addLayout(m_below);
    v->addLayout(DialogParts::buttonRow({BB_OK, BB_CANCEL}));
    DialogParts::restoreSize(this, QSize(760, 420));
}

MarkPickDialog::~MarkPickDialog()
{
    DialogParts::storeSize(this);
    // List() goes through Grids, which is still alive here because child widgets are deleted
    // later, in the base destructor. The dataset is held by reference and must outlive the dialog.
    List().close();
}

void MarkPickDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as a restore after minimising.
    // Reloading on those would throw away the user's marks.
    if (e->spontaneous()) return;
    OkFlg = false;
    Load();
}

void MarkPickDialog::Load()
{
    ds::ClientDataSet &l = List();
    l.close();
    // Runs while the list is closed. The test is needed because calling an empty std::function
    // throws.
    if (m_prepare) m_prepare(l);
    l.open();
    Grids->Loaded();
}

Registry MarkPickDialog::SettingsKey() const
{
    // The object name is the formName given to the constructor: root "A" and form "B" give "A\B".
    // An empty setting falls back to Registry::Root.
    const QString root = MainLink::settings().RegistryRoot;
    return Registry((root.isEmpty() ? Registry::Root : root) + u'\\' + objectName());
}

void MarkPickDialog::PrintMarkedLabels(const QString &title, QWidget *parent)
{
    // Freed, and the pick list unfiltered, also when the print fails.
    const std::unique_ptr<TF_label> label(new TF_label(MainLink::window()));
    F_label = label.get();
    F_label->RB_ALL->setChecked(true);
    F_label->RB_SELECT->setEnabled(false);
    Msg::Exec(F_label);
    // Leaving here happens before the filter is touched, so a cancelled label sheet does not
    // affect the pick list.
    if (!F_label->OkFlg()) return;
    ds::ClientDataSet &marked = List();
    marked.setFilter([](ds::ClientDataSet &d) { return d.fieldByName(u"CHOICE"_s).asString() == MarkPickGrids::Mark(); });
    marked.setFiltered(true);
    struct Unfilter {
        ds::ClientDataSet &d;
        ~Unfilter() { d.setFiltered(false); }
    } unfilter{marked};
    AddressLabels::print(title, F_label->CDS_LABEL(), true, parent);
}

void MarkPickDialog::A_OKExecute()
{
    if (Grids->AnyMarked()) {
        // Set before accept() so that the flag is already true when the modal call returns to the
        // caller.
        OkFlg = true;
        accept();
        return;
    }
    Msg::Warning(m_nothingMarked, this);
    // The dialog stays open, and with the focus in the left grid Enter can mark a row at once.
    RxDBGrid1->setFocus();
}

#include "moc_MarkPickGrids.cpp"
