#include "GridPress.h"

#include "Messages.h"
#include "TMultiTitleRxDBGrid.h"

#include "core/dataset/DataSetError.h"
#include "core/dataset/RecordMark.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <utility>

namespace GridPress {

namespace {

// The grid's state, a child of the grid watching its viewport.
class Presses : public QObject {
public:
    explicit Presses(TMultiTitleRxDBGrid *grid) : QObject(grid), m_grid(grid)
    {
        setObjectName(name());
        grid->viewport()->installEventFilter(this);
    }

    static Presses *of(const TMultiTitleRxDBGrid *grid)
    {
        if (!grid) return nullptr;
        for (QObject *child : grid->children())
            if (child->objectName() == name()) return dynamic_cast<Presses *>(child);
        return nullptr;
    }
    static QString name() { return QStringLiteral("GridPress"); }

    bool write(QWidget *editor)
    {
        QPointer<QWidget> alive(editor);
        QAbstractItemDelegate *delegate = m_grid->itemDelegate();
        if (!delegate) return true;
        bool refused = false;
        QMetaObject::Connection said;
        if (ds::DataSetModel *m = m_grid->Model())
            said = QObject::connect(m, &ds::DataSetModel::error, this, [&refused] { refused = true; });
        const bool outer = !writing;
        writing = true;
        emit delegate->commitData(editor);
        QObject::disconnect(said);
        if (outer) {
            const QStringList held = std::exchange(refusals, {});
            for (const QString &message : held) Msg::Error(message, m_grid);
            writing = false;
        }
        if (!refused) return true;
        if (alive) alive->setFocus();
        return false;
    }

    bool defer(QWidget *editor)
    {
        QWidget *to = QApplication::focusWidget();
        if (writing || !editor || (to != m_grid && to != m_grid->viewport())) return false;
        deferred = editor;
        // A press elsewhere on the grid (a title, a scroll bar) writes it as
        // any leaving does.
        QTimer::singleShot(0, this, [this] { writeDeferred(); });
        return true;
    }

    bool writing = false;     // a cell being written, its refusal said
    QStringList refusals;     // held until the view's write is over

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_grid->viewport() || m_passing) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: return press(static_cast<QMouseEvent *>(e));
        case QEvent::MouseButtonRelease:
            // A press that moved (the pointer is over another line now) is no click.
            return m_moved && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
        case QEvent::MouseButtonDblClick: return doubleClick(static_cast<QMouseEvent *>(e));
        default: return false;
        }
    }

private:
    // Writes and closes a deferred editor; false when refused.
    bool writeDeferred()
    {
        QPointer<QWidget> editor = std::exchange(deferred, nullptr);
        if (!editor) return true;
        if (!write(editor)) return false;
        if (editor && m_grid->itemDelegate())
            emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }

    // A refused leaving: the view stays on the row left, in the column pressed.
    void stayOnRowLeft(int column)
    {
        const int pos = m_grid->DataSet()->recNo() - 1;
        if (pos >= 0 && pos < m_grid->model()->rowCount()) m_grid->setCurrentIndex(m_grid->model()->index(pos, column));
    }

    bool press(QMouseEvent *e)
    {
        m_moved.reset();
        ds::ClientDataSet *d = m_grid->DataSet();
        const bool left = e->button() == Qt::LeftButton && d && d->isActive() && m_grid->Model();
        // The line under the pointer as the clerk sees it, before the cell
        // and the line being left are written.
        const QPoint pos = e->position().toPoint();
        const QModelIndex at = left ? m_grid->indexAt(pos) : QModelIndex();
        const ds::RecordMark mark = at.isValid() ? ds::markAt(*d, at.row()) : ds::RecordMark{};
        if (!writeDeferred()) return true;   // refused: the editor keeps the text
        if (!at.isValid()) return false;
        int row = -1;
        try {
            row = ds::leaveRowFor(*d, mark);
        } catch (const ds::Abort &) {
            stayOnRowLeft(at.column());
            return true;
        } catch (const ShownError &err) {
            Msg::Error(err.message(), m_grid);
            stayOnRowLeft(at.column());
            return true;
        }
        QAbstractItemModel *model = m_grid->model();
        if (row < 0) {
            // The line pressed went: the line that took its place, no editor.
            const int place = ds::placeOf(*d, mark);
            if (place >= 0) m_grid->setCurrentIndex(model->index(place, at.column()));
            m_moved = Moved{};
            return true;
        }
        const QModelIndex target = model->index(row, at.column());
        if (m_grid->visualRect(target).contains(pos)) return false;
        // The lines moved under the pointer: the press goes to the line pressed.
        m_grid->scrollTo(target);
        const QPoint moved = m_grid->visualRect(target).center();
        QMouseEvent again(e->type(), moved, m_grid->viewport()->mapToGlobal(moved), e->button(), e->buttons(),
                          e->modifiers(), e->pointingDevice());
        m_passing = true;
        QCoreApplication::sendEvent(m_grid->viewport(), &again);
        m_passing = false;
        m_moved = Moved{.cell = target};
        return true;
    }

    bool doubleClick(QMouseEvent *e)
    {
        if (!m_moved || e->button() != Qt::LeftButton) return false;
        // The first press moved the lines: the line it went to gets the
        // double click, none when the line pressed went.
        const QPersistentModelIndex cell = std::exchange(m_moved, std::nullopt)->cell;
        if (cell.isValid() && cell == m_grid->currentIndex()
            && (m_grid->editTriggers() & QAbstractItemView::DoubleClicked))
            m_grid->edit(cell);
        return true;
    }

    TMultiTitleRxDBGrid *m_grid;
    QPointer<QWidget> deferred;
    bool m_passing = false;
    struct Moved {
        QPersistentModelIndex cell;   // invalid: the line pressed went
    };
    std::optional<Moved> m_moved;
};

}

void install(TMultiTitleRxDBGrid *grid)
{
    if (!Presses::of(grid)) new Presses(grid);
}

bool writeCell(TMultiTitleRxDBGrid *grid, QWidget *editor)
{
    Presses *p = Presses::of(grid);
    return p ? p->write(editor) : true;
}

bool writing(const TMultiTitleRxDBGrid *grid)
{
    const Presses *p = Presses::of(grid);
    return p && p->writing;
}

bool deferWrite(TMultiTitleRxDBGrid *grid, QWidget *editor)
{
    Presses *p = Presses::of(grid);
    return p && p->defer(editor);
}

bool holdRefusal(TMultiTitleRxDBGrid *grid, const QString &message)
{
    Presses *p = Presses::of(grid);
    if (!p || !p->writing) return false;
    p->refusals << message;
    return true;
}

}
