#include "TF_seikyu_print.h"

#include "TDM_db_seikyu.h"

#include "core/dataset/ClientDataSet.h"
#include "platform/FontMap.h"
#include "ui/CheckMark.h"
#include "ui/DialogParts.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_seikyu_print> F_seikyu_print;

namespace {

const QString Mark = QStringLiteral("●");

QString thousands(double n) { return QLocale(QLocale::C).toString(qint64(n)); }

}

QString TF_seikyu_print::nothingMarkedText() { return u"印刷する請求書を選択してください。"_s; }

TF_seikyu_print::TF_seikyu_print(std::function<void(ds::ClientDataSet &)> prepare, QWidget *parent)
    : QDialog(parent), m_prepare(std::move(prepare))
{
    if (!F_seikyu_print) F_seikyu_print = this;
    setObjectName(u"F_seikyu_print"_s);
    setWindowTitle(u"一括印刷"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(611, 296);

    A_SELECT = new QAction(u"選択(&S)"_s, this);
    A_ALL_ON = new QAction(u"すべて選択(&A)"_s, this);
    A_ALL_OFF = new QAction(u"すべて非選択(&C)"_s, this);
    A_SELECT->setObjectName(u"A_SELECT"_s);
    A_ALL_ON->setObjectName(u"A_ALL_ON"_s);
    A_ALL_OFF->setObjectName(u"A_ALL_OFF"_s);
    connect(A_SELECT, &QAction::triggered, this, &TF_seikyu_print::Toggle);
    connect(A_ALL_ON, &QAction::triggered, this, &TF_seikyu_print::AllOn);
    connect(A_ALL_OFF, &QAction::triggered, this, &TF_seikyu_print::AllOff);

    const Qt::Alignment centre = Qt::AlignCenter;
    RxDBGrid1 = makeGrid("RxDBGrid1", {{.fieldName = u"CHOICE"_s, .title = u"選択"_s, .width = 35, .alignment = centre},
                                       {.fieldName = u"SUMI_FLG"_s, .title = u"発行"_s, .width = 35, .alignment = centre},
                                       {.fieldName = u"SEIKYU_NO"_s, .title = u"No"_s, .width = 60, .alignment = centre},
                                       {.fieldName = u"HAKKO_DATE"_s, .title = u"発行日"_s, .width = 80, .alignment = centre},
                                       {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 180}});
    RxDBGrid2 = makeGrid("RxDBGrid2", {{.fieldName = u"BASYO_NAME"_s, .title = u"請求先"_s, .width = 180},
                                       {.fieldName = u"SEIKYUSAKI"_s, .title = u"宛先"_s, .width = 180},
                                       {.fieldName = u"S_DATE"_s, .title = u"自"_s, .width = 50, .alignment = centre},
                                       {.fieldName = u"E_DATE"_s, .title = u"至"_s, .width = 50, .alignment = centre},
                                       {.fieldName = u"S_GOKEI"_s, .title = u"請求金額"_s, .width = 80}});
    m_gridPanel = new QWidget;
    m_gridPanel->setObjectName(u"P_GRID"_s);
    RxDBGrid1->setParent(m_gridPanel);
    RxDBGrid2->setParent(m_gridPanel);
    RxDBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RxDBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar *v1 = RxDBGrid1->verticalScrollBar(), *v2 = RxDBGrid2->verticalScrollBar();
    connect(v2, &QScrollBar::valueChanged, v1, &QScrollBar::setValue);
    connect(v1, &QScrollBar::valueChanged, v2, &QScrollBar::setValue);
    connect(RxDBGrid2->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { LayOutGrids(); });
    connect(RxDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { LayOutGrids(); });
    m_gridPanel->installEventFilter(this);

    L_SU = new QLabel(u"0 / 0"_s);
    L_SU->setObjectName(u"L_SU"_s);
    BB_ALL_OFF = new QPushButton(A_ALL_OFF->text());
    BB_ALL_ON = new QPushButton(A_ALL_ON->text());
    BB_ALL_OFF->setObjectName(u"BB_ALL_OFF"_s);
    BB_ALL_ON->setObjectName(u"BB_ALL_ON"_s);
    connect(BB_ALL_OFF, &QPushButton::clicked, A_ALL_OFF, &QAction::trigger);
    connect(BB_ALL_ON, &QPushButton::clicked, A_ALL_ON, &QAction::trigger);
    BB_OK = new QPushButton(u"OK"_s);
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_OK->setObjectName(u"BB_OK"_s);
    BB_CANCEL->setObjectName(u"BB_CANCEL"_s);
    BB_OK->setAutoDefault(false);
    BB_CANCEL->setAutoDefault(false);
    connect(BB_OK, &QPushButton::clicked, this, &TF_seikyu_print::A_OKExecute);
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
    v->addWidget(m_gridPanel, 1);
    v->addLayout(DialogParts::buttonRow({BB_OK, BB_CANCEL}));
    DialogParts::restoreSize(this, QSize(760, 420));
}

TF_seikyu_print::~TF_seikyu_print()
{
    DialogParts::storeSize(this);
    if (DM_db_seikyu) DM_db_seikyu->CDS_SEIKYU_PRINT.close();
    if (F_seikyu_print == this) F_seikyu_print = nullptr;
}

ds::ClientDataSet &TF_seikyu_print::List() const { return DM_db_seikyu->CDS_SEIKYU_PRINT; }

TMultiTitleRxDBGrid *TF_seikyu_print::makeGrid(const char *name, const QList<GridColumn> &columns)
{
    auto *grid = new TMultiTitleRxDBGrid;
    grid->setObjectName(QString::fromLatin1(name));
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
    grid->SetDataSet(&List());
    MainLink::gridSetup(grid, u"F_seikyu_print"_s + (grid->objectName().endsWith(u'1') ? u"1"_s : u"2"_s));
    auto *delegate = new FramedGridDelegate(grid);
    ds::ClientDataSet *list = &List();
    delegate->cellColors = [this, grid, list](const QModelIndex &index, bool, GridCellColors &c) {
        const bool focused = focusWidget() == RxDBGrid1 || focusWidget() == RxDBGrid2;
        const bool current = grid->currentIndex().isValid() && grid->currentIndex().row() == index.row();
        const bool marked = list->valueAt(index.row(), list->fieldByName(u"CHOICE"_s)).toString() == Mark;
        c.background = focused && current ? grid->SelectGridColor() : marked ? grid->GridColor() : palette().color(QPalette::Base);
        c.text = palette().color(QPalette::WindowText);
    };
    delegate->borderColor = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    delegate->framed = [this] { return focusWidget() == RxDBGrid1 || focusWidget() == RxDBGrid2; };
    delegate->drawCell = [grid, list](QPainter *p, const QRect &r, const QModelIndex &index) {
        const ds::Field *f = grid->FieldOf(index.column());
        if (!f || f->name() != QLatin1String("CHOICE")) return false;
        if (list->valueAt(index.row(), *f).toString() != Mark) return true;
        CheckMark::draw(p, r);
        return true;
    };
    grid->setItemDelegate(delegate);
    connect(grid, &QAbstractItemView::doubleClicked, this, &TF_seikyu_print::Toggle);
    grid->installEventFilter(this);
    return grid;
}

void TF_seikyu_print::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    OkFlg = false;
    Load();
    ShowCount();
    LayOutGrids();
}

void TF_seikyu_print::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    LayOutGrids();
}

bool TF_seikyu_print::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_gridPanel && e->type() == QEvent::Resize) LayOutGrids();
    if ((o == RxDBGrid1 || o == RxDBGrid2) && e->type() == QEvent::MouseButtonRelease) LayOutGrids();
    if ((o == RxDBGrid1 || o == RxDBGrid2) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Toggle();
            return true;
        }
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void TF_seikyu_print::LayOutGrids()
{
    int fixed = 2 * RxDBGrid1->frameWidth();
    if (RxDBGrid1->model())
        for (int c = 0; c < RxDBGrid1->model()->columnCount(); ++c)
            if (!RxDBGrid1->isColumnHidden(c)) fixed += RxDBGrid1->columnWidth(c);
    const QSize size = m_gridPanel->size();
    QScrollBar *h = RxDBGrid2->horizontalScrollBar();
    const int margin = h->maximum() > 0 ? h->sizeHint().height() : 0;
    RxDBGrid1->setGeometry(0, 0, fixed, std::max(0, size.height() - margin));
    RxDBGrid2->setGeometry(fixed, 0, std::max(0, size.width() - fixed), size.height());
}

void TF_seikyu_print::Load()
{
    ds::ClientDataSet &l = List();
    l.close();
    if (m_prepare) m_prepare(l);
    l.open();
    l.first();
    AllCount = l.recordCount();
}

void TF_seikyu_print::ShowCount() { L_SU->setText(thousands(SelCount) + u" / "_s + thousands(AllCount)); }

void TF_seikyu_print::Toggle()
{
    ds::ClientDataSet &l = List();
    if (!l.isActive() || l.isEmpty()) return;
    ds::Field &choice = l.fieldByName(u"CHOICE"_s);
    l.edit();
    if (choice.asString() != Mark) {
        choice.setValue(Mark);
        SelCount += 1;
    } else {
        choice.clear();
        SelCount -= 1;
    }
    l.post();
    ShowCount();
    update();
}

void TF_seikyu_print::SetAll(bool on)
{
    ds::ClientDataSet &l = List();
    if (!l.isActive()) return;
    const QString key = l.isEmpty() ? QString() : l.fieldByName(u"SEIKYU_ID"_s).asString();
    l.disableControls();
    l.first();
    while (!l.eof()) {
        l.edit();
        l.fieldByName(u"CHOICE"_s).setValue(on ? QVariant(Mark) : QVariant());
        l.post();
        l.next();
    }
    SelCount = on ? AllCount : 0;
    if (!key.isEmpty()) l.locate(u"SEIKYU_ID"_s, key);
    ShowCount();
    l.enableControls();
}

void TF_seikyu_print::A_OKExecute()
{
    ds::ClientDataSet &l = List();
    bool any = false;
    if (l.isActive()) {
        l.setFilter([](ds::ClientDataSet &d) { return d.fieldByName(u"CHOICE"_s).asString() == Mark; });
        l.setFiltered(true);
        any = !l.isEmpty();
        l.setFiltered(false);
    }
    if (any) {
        OkFlg = true;
        accept();
        return;
    }
    Msg::Warning(nothingMarkedText(), this);
    RxDBGrid1->setFocus();
}

#include "moc_TF_seikyu_print.cpp"
