/*
 * Paints the cells of a grid, frames its current row and supplies the cell editors. Optional
 * callbacks such as cellColors, drawCell, pickList and editorKey change single steps; each is
 * tested before it is called, so an unset one leaves the default. createEditor makes a combo box
 * when pickList gives words and the standard editor otherwise, and setEditorData and setModelData
 * recognise the kind again by casting the editor. Key presses in an editor pass through
 * eventFilter, where editorKey and GridPress come before the base class.
 */
#include "FramedGridDelegate.h"
#include "GridPress.h"
#include "NumberFit.h"
#include "TimeEditor.h"

#include "core/dataset/ClientDataSet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>

FramedGridDelegate::FramedGridDelegate(TMultiTitleRxDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void FramedGridDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QModelIndex current = m_grid->currentIndex();
    // Selected here means the current cell only, whatever the selection model holds.
    const bool selected = current.isValid() && current == index;
    GridCellColors colors;
    colors.background = m_grid->palette().color(QPalette::Base);
    colors.text = m_grid->palette().color(QPalette::Text);
    if (cellColors) cellColors(index, selected, colors);
    p->fillRect(opt.rect, colors.background);
    // The style would paint its highlight and the model's own background over the fill, so both
    // are taken out first.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.backgroundBrush = Qt::NoBrush;
    opt.palette.setColor(QPalette::Text, colors.text);
    // A drawCell that returns true replaces the text drawing; the frame further down is still
    // drawn over it.
    if (!drawCell || !drawCell(p, opt.rect, index)) {
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        // The lines of a text in a row of one line read as one (an addressee
        // and its department), not as the first line cut short.
        if (opt.rect.height() < 2 * opt.fontMetrics.lineSpacing()) opt.text = TMultiTitleRxDBGrid::OneLine(opt.text);
        // A number wider than its cell shows as not fitting, not elided.
        const ds::Field *f = m_grid->FieldOf(index.column());
        if (f && (f->type() == ds::FieldType::Float || f->type() == ds::FieldType::Integer) && !opt.text.isEmpty()) {
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
            const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
            // The margin comes off both sides: a text area of 60 with a margin of 3 leaves 54 for
            // the number.
            opt.text = NumberFit::fitted(opt.text, opt.fontMetrics, text.width() - 2 * margin);
        }
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    }

    // Each cell of the current row draws its own piece of the frame: top and bottom in every
    // visible cell, the sides only in the outermost ones.
    if (!borderColor.isValid() || !current.isValid() || current.row() != index.row()) return;
    if (framed && !framed()) return;
    const QAbstractItemModel *m = index.model();
    int first = -1, last = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m_grid->isColumnHidden(c)) continue;
        if (first < 0) first = c;
        last = c;
    }
    const QRect r = opt.rect;
    p->save();
    p->setPen(QPen(borderColor, 1));
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.bottomLeft(), r.bottomRight());
    // Visual order may differ from the model's: compare through the header.
    const QHeaderView *h = m_grid->horizontalHeader();
    // With model columns 0, 1, 2 shown in the order 2, 0, 1, their visual indexes are 1, 2, 0:
    // column 2 draws the left side and column 1 the right.
    int firstVisual = INT_MAX, lastVisual = -1;
    for (int c = first; c >= 0 && c <= last; ++c) {
        if (m_grid->isColumnHidden(c)) continue;
        firstVisual = std::min(firstVisual, h->visualIndex(c));
        lastVisual = std::max(lastVisual, h->visualIndex(c));
    }
    const int here = h->visualIndex(index.column());
    if (here == firstVisual && leftEdge) p->drawLine(r.topLeft(), r.bottomLeft());
    if (here == lastVisual && rightEdge) p->drawLine(r.topRight(), r.bottomRight());
    if (doubleFrame && doubleFrame()) {
        const QRect in = r.adjusted(1, 1, -1, -1);
        // The inner lines run the full cell width, so they join between neighbouring cells.
        p->drawLine(QPoint(r.left(), in.top()), QPoint(r.right(), in.top()));
        p->drawLine(QPoint(r.left(), in.bottom()), QPoint(r.right(), in.bottom()));
        if (here == firstVisual && leftEdge) p->drawLine(QPoint(in.left(), r.top()), QPoint(in.left(), r.bottom()));
        if (here == lastVisual && rightEdge) p->drawLine(QPoint(in.right(), r.top()), QPoint(in.right(), r.bottom()));
    }
    p->restore();
}

QWidget *FramedGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    // A null editor keeps the view from opening the cell for editing.
    if (readOnly && readOnly(index)) return nullptr;
    QWidget *editor = nullptr;
    const QStringList words = pickList ? pickList(index) : QStringList();
    if (!words.isEmpty()) {
        auto *cb = new QComboBox(parent);
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->addItems(words);
        cb->setFrame(false);
        // Its words whole, over the next cell when the column is narrower:
        // the widest word beside the line edit's margins and caret, the frame
        // and the arrow; the drop-down at least as wide as its widest line.
        QStyleOptionComboBox opt;
        opt.initFrom(cb);
        opt.editable = true;
        opt.rect = QRect(0, 0, 200, 24);
        const int field = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb).width();
        int widest = 0;
        for (const QString &w : words) widest = std::max(widest, cb->fontMetrics().horizontalAdvance(w));
        constexpr int lineEditMargins = 2 * 2 + 2;
        // With an edit field of 176 in the trial width of 200, frame and arrow take 24; a widest
        // word of 90 then needs 90 + 6 + 24 = 120, unless the size hint is larger.
        cb->setMinimumWidth(std::max(cb->sizeHint().width(), widest + lineEditMargins + opt.rect.width() - field));
        cb->view()->setMinimumWidth(cb->view()->sizeHintForColumn(0));
        editor = cb;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) TimeEditor::setUpCell(editor, index);
    }
    if (!editor) return editor;
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, m_grid->EnterColor());
    editor->setPalette(pal);
    editor->setAutoFillBackground(true);
    const ImeMode mode = m_grid->ColumnImeMode(index.column());
    Ime::setMode(editor, mode);
    Ime::apply(editor, mode);
    return editor;
}

void FramedGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        const QString t = index.data(Qt::EditRole).toString();
        // A text outside the list gives index -1, which empties the line, so setEditText has to
        // come afterwards to show it.
        cb->setCurrentIndex(cb->findText(t));
        cb->setEditText(t);
        return;
    }
    if (TimeEditor::setEditorData(editor, index)) return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void FramedGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        // Unchanged text is not written, so just opening and closing the editor leaves the model
        // alone.
        if (cb->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, cb->currentText(), Qt::EditRole);
        return;
    }
    // True means TimeEditor has dealt with this editor, and the standard path must not run as
    // well.
    if (TimeEditor::setModelData(editor, model, index)) return;
    if (auto *le = qobject_cast<QLineEdit *>(editor)) {
        if (le->text() == index.data(Qt::EditRole).toString()) return;   // untouched
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool FramedGridDelegate::eventFilter(QObject *object, QEvent *e)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The callback sees a key press first, and returning true ends its handling here.
        if (editorKey && editorKey(editor, m_grid->currentIndex(), k)) return true;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter while the drop-down is open belongs to the list, so it goes to the base class
        // without reaching GridPress.
        if (auto *cb = qobject_cast<QComboBox *>(editor); enter && cb && cb->view()->isVisible())
            return QStyledItemDelegate::eventFilter(object, e);
    }
    // An empty result means GridPress left the event alone; a value, even false, is final.
    if (const std::optional<bool> taken = GridPress::editorEvent(m_grid, this, editor, e)) return *taken;
    return QStyledItemDelegate::eventFilter(object, e);
}

#include "moc_FramedGridDelegate.cpp"
