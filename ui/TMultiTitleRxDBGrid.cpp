#include "TMultiTitleRxDBGrid.h"
#include "ListCells.h"
#include "TimeEditor.h"
#include "core/dataset/AmountRange.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DisplayFormat.h"
#include "GridPress.h"
#include "GridRoles.h"
#include "Messages.h"

#include "platform/WinColor.h"

#include <QApplication>
#include <climits>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

const QColor kTitleFrame(0xC0, 0xC0, 0xC0);
// clGradientActiveCaption of the Windows palette.
const QColor kGradientActiveCaption(0xB9, 0xD1, 0xEA);

// Data cells in the grid's colours; the cell editor in the entry colour and
// the column's input-method mode.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TMultiTitleRxDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        GridCellColors colors;
        colors.background = index.row() % 2 == 0 ? m_grid->palette().color(QPalette::Base)
                                                  : m_grid->GridColor();
        colors.text = m_grid->palette().color(QPalette::Text);
        if (selected) {
            colors.background = m_grid->SelectGridColor();
            colors.text = m_grid->palette().color(QPalette::WindowText);
        }
        if (m_grid->OnDrawColumnCell) m_grid->OnDrawColumnCell(index, selected, colors);
        p->fillRect(opt.rect, colors.background);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.backgroundBrush = Qt::NoBrush;
        opt.palette.setColor(QPalette::Text, colors.text);
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (!editor) return editor;
        TimeEditor::setUpCell(editor, index);
        QPalette pal = editor->palette();
        if (pal.color(QPalette::Base) != m_grid->EnterColor()) {
            pal.setColor(QPalette::Base, m_grid->EnterColor());
            editor->setPalette(pal);
            editor->setAutoFillBackground(true);
        }
        const ImeMode mode = m_grid->ColumnImeMode(index.column());
        Ime::setMode(editor, mode);
        Ime::apply(editor, mode);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (!TimeEditor::setEditorData(editor, index)) QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (TimeEditor::setModelData(editor, model, index)) return;
        if (auto *le = qobject_cast<QLineEdit *>(editor); le && le->text() == index.data(Qt::EditRole).toString())
            return;   // untouched
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject *object, QEvent *e) override
    {
        if (const std::optional<bool> taken = GridPress::editorEvent(m_grid, this, qobject_cast<QWidget *>(object), e))
            return *taken;
        return QStyledItemDelegate::eventFilter(object, e);
    }

private:
    TMultiTitleRxDBGrid *m_grid;
};

QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignRight) return QStringLiteral("right");
    if (a & Qt::AlignHCenter) return QStringLiteral("center");
    if (a & Qt::AlignLeft) return QStringLiteral("left");
    return {};
}

Qt::Alignment alignOf(const QString &name)
{
    if (name == QLatin1String("right")) return Qt::AlignRight;
    if (name == QLatin1String("center")) return Qt::AlignHCenter;
    if (name == QLatin1String("left")) return Qt::AlignLeft;
    return {};
}

// The window a grid belongs to: its top-level widget, or the form inside an
// MDI child frame.
QWidget *formOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<QMdiSubWindow *>(p->parentWidget())) return p;
    }
    return nullptr;
}

}

// ---------------------------------------------------------------- header

MultiTitleHeader::MultiTitleHeader(TMultiTitleRxDBGrid *grid)
    : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setMinimumHeight(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QSize MultiTitleHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(std::max(0, m_grid->TitleHeight()));
    return s;
}

QString MultiTitleHeader::TitleText(const QString &caption)
{
    const int semi = int(caption.indexOf(u';'));
    if (semi < 0) return caption;
    return caption.left(semi) + QStringLiteral("\r\n") + caption.mid(semi + 1);
}

void MultiTitleHeader::paintSection(QPainter *p, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid()) return;
    p->save();
    // The section's last column and row of pixels are its grid lines, framed
    // in grey; the cell is the rest. Without BorderLineFlg the gradient stops
    // one pixel short of the cell's right and bottom edges.
    p->setPen(kTitleFrame);
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QRect cell = rect.adjusted(0, 0, -1, -1);
    QRect fill = cell;
    if (!m_grid->BorderLineFlg()) {
        p->fillRect(cell, m_grid->palette().color(QPalette::Button));
        fill = cell.adjusted(0, 0, -1, -1);
    }
    const QModelIndex cur = m_grid->currentIndex();
    const bool active = m_grid->TitleHighlightFlg() && cur.isValid() && cur.column() == logicalIndex;
    QLinearGradient g(fill.topLeft(), fill.bottomLeft());
    g.setColorAt(0, active ? m_grid->TitleActiveColor() : m_grid->TitleBackColor());
    g.setColorAt(1, active ? m_grid->TitleActiveColorTo() : m_grid->TitleBackColorTo());
    p->fillRect(fill, g);

    const GridColumn *col = m_grid->columnOfSection(logicalIndex);
    const QString caption = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    QString text = TitleText(caption);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    p->setFont(m_grid->TitleFont());
    p->setPen(active ? m_grid->TitleActiveFontColor() : m_grid->TitleFontColor());
    const Qt::Alignment h = col ? col->titleAlignment : Qt::AlignLeft;
    // From 2 pixels below the top (the text starts at the top), 2 pixels in
    // from the sides so that it does not touch the grid lines.
    p->drawText(fill.adjusted(2, 2, -2, 0), int(h | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs), text);
    p->restore();
}

// ---------------------------------------------------------------- model

MultiTitleModel::MultiTitleModel(ds::ClientDataSet *dataSet, TMultiTitleRxDBGrid *grid)
    : ds::DataSetModel(dataSet, grid), m_grid(grid)
{
}

QVariant MultiTitleModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        if (const GridColumn *c = m_grid->columnOfSection(index.column()); c && c->alignment)
            return int(c->alignment | Qt::AlignVCenter);
    }
    return ds::DataSetModel::data(index, role);
}

QVariant MultiTitleModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal) {
        ds::Field *f = fieldAt(section);
        const GridColumn *c = m_grid->columnOfSection(section);
        switch (role) {
        case Qt::DisplayRole:
            if (c && !c->title.isEmpty()) return c->title;
            return f ? QVariant(f->displayLabel()) : QVariant();
        case Qt::TextAlignmentRole:
            return int((c ? c->titleAlignment : Qt::AlignLeft) | Qt::AlignTop);
        case GridRoles::FieldName:
            if (f) return f->name();
            return c ? QVariant(c->fieldName) : QVariant();
        case GridRoles::ImeMode:
            return int(m_grid->ColumnImeMode(section));
        default:
            break;
        }
    }
    return ds::DataSetModel::headerData(section, o, role);
}

bool MultiTitleModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    ds::Field *f = fieldAt(index.column());
    const GridColumn *c = m_grid->columnOfSection(index.column());
    if (!f || !c) return ds::DataSetModel::setData(index, value, role);
    QString title = c->title;
    if (role == Qt::EditRole) {
        const QString refusal = ListCells::refusal(m_grid, index, value.toString(),
                                                     title.isEmpty() ? f->displayLabel() : QString(title).remove(u';'));
        if (!refusal.isEmpty()) {
            emit error(refusal);
            return false;
        }
    }
    ds::CaptionScope caption(*f, title.replace(u';', u' '));
    return ds::DataSetModel::setData(index, value, role);
}

// ---------------------------------------------------------------- grid

TMultiTitleRxDBGrid::TMultiTitleRxDBGrid(QWidget *parent) : QTableView(parent)
{
    m_header = new MultiTitleHeader(this);
    setHorizontalHeader(m_header);
    // A title click is a title button, not a column selection.
    disconnect(m_header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(m_header, &QHeaderView::sectionEntered, this, nullptr);
    m_header->setSectionsMovable(true);
    connect(m_header, &QHeaderView::sectionResized, this, &TMultiTitleRxDBGrid::sectionResized);
    connect(m_header, &QHeaderView::sectionMoved, this, &TMultiTitleRxDBGrid::sectionMoved);
    connect(m_header, &QHeaderView::sectionClicked, this, &TMultiTitleRxDBGrid::sectionClicked);
    verticalHeader()->hide();   // no row indicator
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setItemDelegate(new GridDelegate(this));
    GridPress::install(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);

    m_titleHeight = -1;
    m_titleHighlight = false;
    m_enterColor = WinColor::toQColor(0x88FCFF);
    m_titleActive = WinColor::toQColor(0x9FEBFD);
    m_titleActiveTo = WinColor::toQColor(0x56B4FE);
    m_titleBack = palette().color(QPalette::Button);
    m_titleBackTo = kGradientActiveCaption;
    m_borderLine = false;
    m_oldSelected = -1;
    m_titleVertMargin = 4;
    m_titleHorzMargin = 4;
    m_titleActiveFont = palette().color(QPalette::WindowText);
    m_onPopUp = false;
    m_titleFont = font();
    m_titleFontColor = palette().color(QPalette::WindowText);
    m_gridColor = WinColor::toQColor(0xE8E8E8);
    m_selectColor = WinColor::toQColor(0xFFE8D1);
}

TMultiTitleRxDBGrid::~TMultiTitleRxDBGrid()
{
    // Before the editors go with the children: their last events find no cycle.
    GridPress::uninstall(this);
}

void TMultiTitleRxDBGrid::SetDataSet(ds::ClientDataSet *dataSet)
{
    if (m_model) m_model->deleteLater();
    m_model = new MultiTitleModel(dataSet, this);
    if (m_explicitColumns) {
        QStringList names;
        for (const GridColumn &c : m_columns) names << c.fieldName;
        m_model->setColumns(names);
    }
    setModel(m_model);
    m_model->setSelectionModel(selectionModel());
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_applying = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) { fitNumbers(from.row(), to.row()); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { fitNumbers(first, last); });
    connect(m_model, &ds::DataSetModel::error, this, [this](const QString &message) {
        if (!GridPress::holdRefusal(this, message)) Msg::Error(message, this);
    });
    applyColumns();
}

QString TMultiTitleRxDBGrid::OneLine(QString text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r\u2028|[\r\n\u2028]"));
    return text.replace(breaks, QStringLiteral(" "));
}

// The widest of a column's texts in its first rows (the lines of a text
// read as one, as the cells show them), at most a third of the grid and
// never less than 320 pixels: a long memo stays cut rather than push every
// other column away.
int TMultiTitleRxDBGrid::TextWidth(const QTableView *grid, int section)
{
    constexpr int rowsLooked = 200;
    const QAbstractItemModel *model = grid->model();
    const int widest = std::max(320, grid->width() / 3);
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFontMetrics fm = grid->fontMetrics();
    int w = 0;
    for (int r = 0, n = std::min(model->rowCount(), rowsLooked); r < n; ++r) {
        const QString text = model->index(r, section).data(Qt::DisplayRole).toString();
        w = std::max(w, fm.horizontalAdvance(OneLine(text)));
    }
    // The words of a word-list column, chosen or not yet.
    if (const auto *own = qobject_cast<const TMultiTitleRxDBGrid *>(grid))
        if (const ds::Field *f = own->FieldOf(section))
            for (const QString &word : own->m_columnWords.value(f->name())) w = std::max(w, fm.horizontalAdvance(word));
    return w ? std::min(widest, w + 2 * margin + 4) : 0;
}

ds::ClientDataSet *TMultiTitleRxDBGrid::DataSet() const
{
    return m_model ? m_model->dataSet() : nullptr;
}

void TMultiTitleRxDBGrid::SetColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    m_explicitColumns = true;
    if (m_model) {
        QStringList names;
        for (const GridColumn &c : m_columns) names << c.fieldName;
        m_model->setColumns(names);   // resets: applyColumns follows
    }
}

int TMultiTitleRxDBGrid::ColumnOf(const QString &fieldName) const
{
    return m_model ? m_model->columnOf(fieldName) : -1;
}

ds::Field *TMultiTitleRxDBGrid::FieldOf(int column) const
{
    return m_model ? m_model->fieldAt(column) : nullptr;
}

const GridColumn *TMultiTitleRxDBGrid::columnOfSection(int section) const
{
    ds::Field *f = FieldOf(section);
    // Declared columns keep their place, title and width before the dataset is opened.
    if (!f) return m_explicitColumns && section >= 0 && section < m_columns.size() ? &m_columns.at(section) : nullptr;
    for (const GridColumn &c : m_columns)
        if (c.fieldName.compare(f->name(), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

ImeMode TMultiTitleRxDBGrid::ColumnImeMode(int column) const
{
    const GridColumn *c = columnOfSection(column);
    return c && c->imeMode != ImeMode::DontCare ? c->imeMode : GridImeMode();
}

int TMultiTitleRxDBGrid::defaultWidth(const QString &fieldName) const
{
    ds::ClientDataSet *d = DataSet();
    ds::Field *f = d ? d->findField(fieldName) : nullptr;
    const int chars = f ? f->displayWidth() : 10;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return chars * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 2 * margin + 4;
}

// A date or time column is never narrower than the text of its format (the
// widths of the layouts were set for smaller fonts): no "2011/01…" or "20:…".
namespace {
int fittingWidth(const TMultiTitleRxDBGrid *grid, const QString &fieldName)
{
    ds::ClientDataSet *d = grid->DataSet();
    const ds::Field *f = d ? d->findField(fieldName) : nullptr;
    if (!f || f->def().onGetText) return 0;
    const ds::FieldType t = f->type();
    if (t != ds::FieldType::DateTime && t != ds::FieldType::Date && t != ds::FieldType::Time) return 0;
    QString format = f->displayFormat();
    if (format.isEmpty()) format = t == ds::FieldType::Time ? QStringLiteral("h:nn") : QStringLiteral("yyyy/mm/dd");
    const QString widest = ds::formatDateTime(format, QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)));
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return grid->fontMetrics().horizontalAdvance(widest) + 2 * margin + 4;
}

// The width a column needs for the widest of its words, as the date and
// time columns measure their texts (0: no words).
int wordsWidth(const TMultiTitleRxDBGrid *grid, const QStringList &words)
{
    const QFontMetrics fm = grid->fontMetrics();
    int w = 0;
    for (const QString &word : words) w = std::max(w, fm.horizontalAdvance(word));
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return w ? std::min(320, w + 2 * margin + 4) : 0;
}

// A layout file gave the widths: they stay as the user left them.
const char *const kLayoutLoaded = "layoutLoaded";
// The columns widened once to the texts of their first rows.
const char *const kContentFitted = "contentFitted";

// The widest line of a title (";" breaks it), drawn 2 pixels in from each side.
int titleWidth(const TMultiTitleRxDBGrid *grid, const QString &title)
{
    const QFontMetrics fm(grid->TitleFont());
    int widest = 0;
    for (const QString &line : MultiTitleHeader::TitleText(title).split(QStringLiteral("\r\n")))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest + 6;
}

// The width a number column needs to show the texts of rows first..last
// whole (the texts its owner draws, when it draws them), as the cell
// delegate measures them (its text rectangle less the focus margins, the
// grid line), with room for one more digit; 0 when none is wider than a
// third of a screen: such a value keeps its "###".
int numberWidth(const TMultiTitleRxDBGrid *grid, const QAbstractItemModel *model, int section, int first, int last)
{
    const ds::Field *f = grid->FieldOf(section);
    if (!f || (f->type() != ds::FieldType::Float && f->type() != ds::FieldType::Integer)) return 0;
    constexpr int rowsLooked = 200, widest = 320;
    const QFontMetrics fm = grid->fontMetrics();
    int w = 0;
    for (int r = std::max(0, first), n = std::min({model->rowCount(), last + 1, first + rowsLooked}); r < n; ++r) {
        const QModelIndex index = model->index(r, section);
        QStringList texts = grid->DrawnTexts ? grid->DrawnTexts(index) : QStringList();
        if (texts.isEmpty()) texts << index.data(Qt::DisplayRole).toString();
        for (const QString &t : texts)
            if (t != ds::amount::notFitting()) w = std::max(w, fm.horizontalAdvance(t));
    }
    if (!w) return 0;
    // The style's text rectangle lies a margin in from each side of the
    // cell, and the delegate keeps another margin each side free.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int need = w + fm.horizontalAdvance(u'0') + 4 * margin + (grid->showGrid() ? 1 : 0);
    return need <= widest ? need : 0;
}
}

// Number columns widen to show the values of those rows whole (computed
// values too, and past a width the user left in a layout).
void TMultiTitleRxDBGrid::fitNumbers(int first, int last)
{
    if (!m_model || m_model->rowCount() == 0) return;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        if (m_header->isSectionHidden(i)) continue;
        const int need = numberWidth(this, m_model, i, first, last);
        if (need > m_header->sectionSize(i)) m_header->resizeSection(i, need);
    }
}

// Without explicit columns the grid's columns follow the dataset's visible
// fields, keeping what was set for fields already known.
void TMultiTitleRxDBGrid::syncColumnsFromModel()
{
    if (m_explicitColumns || !m_model) return;
    QList<GridColumn> cols;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        ds::Field *f = m_model->fieldAt(i);
        GridColumn c;
        c.fieldName = f->name();
        for (const GridColumn &old : m_columns)
            if (old.fieldName == c.fieldName) c = old;
        cols << c;
    }
    m_columns = cols;
}

// Puts the columns' widths and visibility onto the header after every reset
// of the model (the header forgets them).
void TMultiTitleRxDBGrid::applyColumns()
{
    m_applying = true;
    syncColumnsFromModel();
    if (m_model) {
        for (int i = 0; i < m_model->columnCount(); ++i) {
            GridColumn *c = const_cast<GridColumn *>(columnOfSection(i));
            if (!c) continue;
            if (c->width <= 0) c->width = defaultWidth(c->fieldName);
            if (c->visible)
                c->width = std::max({c->width, fittingWidth(this, c->fieldName),
                                     wordsWidth(this, m_columnWords.value(c->fieldName))});
            // Without a layout of the user's own: the title whole, and once
            // the texts of the first rows whole (the widths were set for smaller fonts).
            if (c->visible && !property(kLayoutLoaded).toBool()) {
                c->width = std::max(c->width, titleWidth(this, c->title));
                QStringList fitted = property(kContentFitted).toStringList();
                if (m_model->rowCount() > 0 && !fitted.contains(c->fieldName)) {
                    setProperty(kContentFitted, fitted << c->fieldName);
                    c->width = std::max(c->width, TextWidth(this, i));
                }
            }
            if (c->visible) c->width = std::max(c->width, numberWidth(this, m_model, i, 0, m_model->rowCount() - 1));
            m_header->resizeSection(i, c->width);
            m_header->setSectionHidden(i, !c->visible);
        }
    }
    m_applying = false;
    updateGeometries();
}

void TMultiTitleRxDBGrid::SetColumnWords(const QString &fieldName, const QStringList &words)
{
    m_columnWords.insert(fieldName, words);
    const int section = ColumnOf(fieldName);
    auto *c = const_cast<GridColumn *>(columnOfSection(section));
    if (!m_model || !c || !c->visible) return;
    const int need = wordsWidth(this, words);
    if (need <= m_header->sectionSize(section)) return;
    c->width = need;
    m_applying = true;
    m_header->resizeSection(section, need);
    m_applying = false;
}

// Widths and visibility changed on the header go into the collection
// (hiding a section resizes it to 0 first; nobody drags a section to 0).
void TMultiTitleRxDBGrid::sectionResized(int logical, int, int newSize)
{
    if (m_applying) return;
    auto *c = const_cast<GridColumn *>(columnOfSection(logical));
    if (!c) return;
    c->visible = newSize > 0;
    if (c->visible) c->width = newSize;
}

// A column dragged to another place: the collection takes the new order and
// the model follows it (after the drag has finished).
void TMultiTitleRxDBGrid::sectionMoved(int, int, int)
{
    if (m_applying || !m_model) return;
    QList<GridColumn> ordered;
    for (int v = 0; v < m_header->count(); ++v)
        if (const GridColumn *c = columnOfSection(m_header->logicalIndex(v))) ordered << *c;
    for (const GridColumn &c : m_columns) {
        bool found = false;
        for (const GridColumn &o : ordered) found = found || o.fieldName == c.fieldName;
        if (!found) ordered << c;   // columns whose field is missing keep their place at the end
    }
    QTimer::singleShot(0, this, [this, ordered] {
        m_applying = true;
        const bool blocked = m_header->blockSignals(true);
        for (int l = 0; l < m_header->count(); ++l) m_header->moveSection(m_header->visualIndex(l), l);
        m_header->blockSignals(blocked);
        SetColumns(ordered);
    });
}

void TMultiTitleRxDBGrid::sectionClicked(int logical)
{
    ds::ClientDataSet *d = DataSet();
    if (!d || !d->isActive()) return;
    ds::Field *f = FieldOf(logical);
    emit TitleBtnClick(logical, f ? f->name() : QString());
}

void TMultiTitleRxDBGrid::SortBy(const QString &fieldName, const QString &keyField, bool descending)
{
    ds::ClientDataSet *d = DataSet();
    if (!d || !d->isActive()) return;
    QString names = fieldName;
    if (!keyField.isEmpty() && keyField.compare(fieldName, Qt::CaseInsensitive) != 0)
        names += u';' + keyField;
    const ds::ControlsFrozen frozen(*d);
    d->setIndexFieldNames(names, descending ? names : QString());
    d->first();
}

GridExport::DataGrid TMultiTitleRxDBGrid::ExportSource() const
{
    GridExport::DataGrid g;
    g.dataSet = DataSet();
    for (const GridColumn &c : m_columns) {
        QString title = c.title;
        if (title.isEmpty() && g.dataSet)
            if (ds::Field *f = g.dataSet->findField(c.fieldName)) title = f->displayLabel();
        g.columns << GridExport::Column{title, c.fieldName, c.visible};
    }
    return g;
}

void TMultiTitleRxDBGrid::SetTitleHeight(int height)
{
    if (height < 0) height = 0;
    if (height == m_titleHeight) return;
    m_titleHeight = height;
    updateGeometries();
}

void TMultiTitleRxDBGrid::SetTitleFont(const QFont &f)
{
    m_titleFont = f;
    m_header->viewport()->update();
}

void TMultiTitleRxDBGrid::updateGeometries()
{
    // -1 becomes the default row height at the first layout.
    if (m_titleHeight < 0) m_titleHeight = verticalHeader()->defaultSectionSize();
    QTableView::updateGeometries();
}

void TMultiTitleRxDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Delegates paint the whole current row: the row left and the row come
    // need more than their current cells drawn again.
    if (current.row() != previous.row()) viewport()->update();
    ds::ClientDataSet *d = DataSet();
    if (!d || !d->isActive() || !current.isValid()) return;
    ds::Field *f = FieldOf(current.column());
    const int idx = f ? f->index() : -1;
    if (idx != m_oldSelected) {
        m_oldSelected = idx;
        viewport()->update();
        m_header->viewport()->update();
    }
}

void TMultiTitleRxDBGrid::settleLayout()
{
    executeDelayedItemsLayout();
    verticalHeader()->length();   // its posted section layout and sizes
    horizontalHeader()->length();
}

void TMultiTitleRxDBGrid::keyPressEvent(QKeyEvent *e)
{
    // A press on the current cell opens its editor only once a double click
    // can no longer come, and the view takes a key typed meanwhile as a
    // search of the lines (the frame jumps to another line). The key opens
    // the editor of the cell framed, with itself, as on a cell left alone:
    // the view's own notice of a current cell ends the wait.
    const bool typed = !e->text().isEmpty() && e->text().at(0).isPrint()
                       && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && !isEditingCell() && currentIndex().isValid()) edit(currentIndex(), CurrentChanged, nullptr);
    QTableView::keyPressEvent(e);
}

void TMultiTitleRxDBGrid::commitData(QWidget *editor)
{
    // Every write of a cell, the view's own included, is the edit cycle's.
    if (GridPress::writing(this)) QTableView::commitData(editor);
    else GridPress::writeCell(this, editor);
}

bool TMultiTitleRxDBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A cell is typed only where the frame stands. The view opens the cell
    // it moved to after the move (Enter and Tab to the next line); when the
    // dataset refused to leave its line, the frame stayed and so does the
    // editor: none opens on the line not entered.
    if (index.isValid() && currentIndex().isValid() && trigger != NoEditTriggers && index != currentIndex())
        return false;
    // A click on the current cell opens it a moment later (the view's timer,
    // with no event): by then the keys may have gone to another page, grid
    // or window, and the cell stays closed rather than take them back.
    if (trigger == AllEditTriggers && !event) {
        const QWidget *keys = QApplication::focusWidget();
        if (!isVisible() || !keys || (keys != this && !isAncestorOf(keys))) return false;
    }
    return QTableView::edit(index, trigger, event);
}

void TMultiTitleRxDBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A refused text stays in its open editor until it is changed or given up.
    if (hint != QAbstractItemDelegate::RevertModelCache && GridPress::holdsRefused(this, editor)) return;
    GridPress::editorClosed(this, editor, hint);
    QTableView::closeEditor(editor, hint);
}

void TMultiTitleRxDBGrid::contextMenuEvent(QContextMenuEvent *e)
{
    m_onPopUp = true;
    QTableView::contextMenuEvent(e);
    m_onPopUp = false;
}

void TMultiTitleRxDBGrid::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange) {
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        fitNumbers(0, INT_MAX - 1);
    }
    QTableView::changeEvent(e);
}

// ---------------------------------------------------------------- layout files

bool TMultiTitleRxDBGrid::SaveToFile(const QString &path) const
{
    QJsonArray cols;
    for (const GridColumn &c : m_columns) {
        QJsonObject o;
        o.insert(QStringLiteral("field"), c.fieldName);
        o.insert(QStringLiteral("title"), c.title);
        o.insert(QStringLiteral("titleAlignment"), alignName(c.titleAlignment));
        o.insert(QStringLiteral("alignment"), alignName(c.alignment));
        o.insert(QStringLiteral("width"), c.width);
        o.insert(QStringLiteral("visible"), c.visible);
        cols.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("columns"), cols);
    root.insert(QStringLiteral("font"), font().toString());
    root.insert(QStringLiteral("titleFont"), m_titleFont.toString());
    // The folder and the folders above it are made as needed (a fresh account has none).
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = QJsonDocument(root).toJson();
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

bool TMultiTitleRxDBGrid::LoadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject root = doc.object();
    QList<GridColumn> cols;
    for (const QJsonValue v : root.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject o = v.toObject();
        GridColumn c;
        c.fieldName = o.value(QStringLiteral("field")).toString();
        if (c.fieldName.isEmpty()) continue;
        c.title = o.value(QStringLiteral("title")).toString();
        c.titleAlignment = alignOf(o.value(QStringLiteral("titleAlignment")).toString());
        if (!c.titleAlignment) c.titleAlignment = Qt::AlignLeft;
        c.alignment = alignOf(o.value(QStringLiteral("alignment")).toString());
        c.width = o.value(QStringLiteral("width")).toInt();
        c.visible = o.value(QStringLiteral("visible")).toBool(true);
        // The input-method mode is the window's design, not the layout's.
        for (const GridColumn &old : m_columns)
            if (old.fieldName.compare(c.fieldName, Qt::CaseInsensitive) == 0) c.imeMode = old.imeMode;
        cols << c;
    }
    QFont fnt;
    if (fnt.fromString(root.value(QStringLiteral("font")).toString())) setFont(fnt);
    QFont title;
    if (title.fromString(root.value(QStringLiteral("titleFont")).toString())) SetTitleFont(title);
    setProperty(kLayoutLoaded, true);
    SetColumns(cols);
    return true;
}

void TMultiTitleRxDBGrid::SetLayoutFile(const QString &path, std::function<bool()> saveWhen)
{
    m_layoutFile = path;
    m_saveWhen = std::move(saveWhen);
    if (QFileInfo::exists(path)) LoadFromFile(path);
    watchWindow();
}

void TMultiTitleRxDBGrid::SaveLayout()
{
    if (m_layoutFile.isEmpty() || (m_saveWhen && !m_saveWhen())) return;
    SaveToFile(m_layoutFile);
}

void TMultiTitleRxDBGrid::showEvent(QShowEvent *e)
{
    QTableView::showEvent(e);
    watchWindow();
}

// The window closing: a close request followed by hiding (a refused close
// does not hide it).
void TMultiTitleRxDBGrid::watchWindow()
{
    if (m_layoutFile.isEmpty()) return;
    QWidget *form = formOf(this);
    if (form == m_watched) return;
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = form;
    if (form) form->installEventFilter(this);
}

bool TMultiTitleRxDBGrid::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_watched) {
        if (e->type() == QEvent::Close) {
            m_closing = true;
            QTimer::singleShot(0, this, [this] { m_closing = false; });
        } else if (e->type() == QEvent::Hide && m_closing) {
            m_closing = false;
            SaveLayout();
        }
    }
    return QTableView::eventFilter(watched, e);
}

#include "moc_TMultiTitleRxDBGrid.cpp"
