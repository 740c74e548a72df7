/*
 * Holds the header and line behaviour that the training record and training plan editors have in
 * common. The functions keep no state of their own: they work on the widgets and datasets passed
 * in, and firstColumn alone reaches for the training module's connection. KUBUN_ID is handled
 * throughout as a position in the category list sorted by name, so fillCategories and
 * categoryChosen must agree on that order. Changes to a record go through editRow, which makes it
 * writable first.
 */
#include "KyoikuForms.h"

#include "TDM_db_kyoiku.h"
#include "TF_kosyu_list.h"
#include "TF_kyoiku_naiyo.h"
#include "TF_kyoiku_syain_list.h"

#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syozoku_list.h"
#include "ui/DbControls.h"

#include "core/text/Cp932.h"
#include "ui/DetailGrid.h"
#include "ui/FramedGridDelegate.h"
#include "ui/Messages.h"

#include "core/fb/FbQuery.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace kyoikuform {

QString basicCategory() { return u"基本教育"_s; }

QStringList firstColumn(const QString &sql)
{
    QStringList out;
    try {
        fb::Query q(DM_db_kyoiku->connection(), sql);
        q.exec();
        while (q.next())
            if (!q.value(0).isNull() && !q.value(0).toString().isEmpty()) out << q.value(0).toString();
    } catch (const fb::FbError &) {
        // An unreadable list stays empty.
    }
    return out;
}

void editRow(ds::ClientDataSet &d)
{
    if (d.state() != ds::DataSetState::Browse) return;
    // An empty set has no row to edit, so a first one is appended.
    if (d.isEmpty()) d.append();
    else d.edit();
}

void fillCategories(QComboBox *categories, const QVariant &kubunId)
{
    // Clearing and refilling the box moves its current index. Without the blocker a handler that
    // calls categoryChosen would store those passing positions in KUBUN_ID.
    const QSignalBlocker block(categories);
    categories->clear();
    categories->addItems(firstColumn(u"SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY 1 "_s));
    const int position = kubunId.isNull() ? 0 : kubunId.toInt();
    // A position outside the list selects nothing: with three categories, 2 picks the last and 3
    // gives -1.
    categories->setCurrentIndex(position >= 0 && position < categories->count() ? position : -1);
}

void categoryChosen(ds::ClientDataSet &header, QComboBox *categories, QWidget *workField)
{
    if (!header.isActive()) return;
    editRow(header);
    const int position = categories->currentIndex();
    // No selection is stored as null, not as -1.
    header.fieldByName(u"KUBUN_ID"_s).setValue(position >= 0 ? QVariant(position) : QVariant());
    const bool basic = categories->currentText() == basicCategory();
    workField->setEnabled(!basic);
    QPalette p = workField->palette();
    // The window's colours: the category box, focused, wears the entry colour.
    p.setColor(QPalette::Base, categories->window()->palette().color(basic ? QPalette::Button : QPalette::Base));
    workField->setPalette(p);
    // Cleared before the post, so that the basic category and a work category are never posted
    // together from here.
    if (basic) header.fieldByName(u"G_SYOZOKU_ID"_s).clear();
    header.post();
}

void showHalf(QComboBox *halves, const QVariant &hanki)
{
    if (hanki.isNull()) return;
    if (hanki.toInt() == 1) halves->setCurrentIndex(0);
    if (hanki.toInt() == 2) halves->setCurrentIndex(1);
}

void restrictCourses(TF_kosyu_list &picker, const ds::ClientDataSet &header)
{
    const ds::Field &kubun = header.fieldByName(u"KUBUN_ID"_s);
    // A null KUBUN_ID does not count as basic here, although fillCategories shows it as position
    // 0; the picker then gets category "1".
    const bool basic = !kubun.isNull() && kubun.asInteger() == 0;
    picker.SetKubunId(basic ? u"0"_s : u"1"_s);
    const QString work = header.fieldByName(u"G_SYOZOKU_ID"_s).asString();
    if (!basic && !work.isEmpty()) picker.SetGSyozokuId(work);
}

void breakLinesInContent(DetailGrid *lines)
{
    // A grid with another kind of delegate has no editorKey hook and is left unchanged.
    auto *cells = dynamic_cast<FramedGridDelegate *>(lines->itemDelegate());
    if (!cells) return;
    cells->editorKey = [lines](QWidget *editor, const QModelIndex &index, QKeyEvent *k) {
        const ds::Field *f = lines->FieldOf(index.column());
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line || !f || f->name() != u"NAIYO"_s) return false;
        // Enter without Alt returns false and so inserts nothing here; both the main and the
        // keypad Enter are accepted.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || !(k->modifiers() & Qt::AltModifier))
            return false;
        line->insert(u"\r\n"_s);
        return true;
    };
}

QPoint contentMemoPosition(const QWidget *editor, const DetailGrid *lines)
{
    const QRect cell = lines->visualRect(lines->currentIndex());
    // visualRect counts from the viewport, so the top is mapped to the grid to include what lies
    // above the viewport, such as a header. With the editor at y 100, the grid at 200 within it
    // and the cell at 50, the memo opens at 100 + 290 + 200 + 50 = 640.
    const int cellTop = cell.isValid() ? lines->viewport()->mapTo(lines, cell.topLeft()).y() : 0;
    return {editor->x() + 300, editor->y() + 290 + lines->mapTo(editor, QPoint(0, 0)).y() + cellTop};
}

void editContent(QWidget *editor, DetailGrid *lines, TF_kyoiku_naiyo *memo)
{
    ds::ClientDataSet *l = lines->DataSet();
    if (!l || !l->isActive()) return;
    const int column = lines->ColumnOf(u"NAIYO"_s);
    // Text still being typed is not in the field yet, so it is taken from the open cell editor;
    // otherwise the memo would start from the older stored value.
    const QString text = lines->currentField() == u"NAIYO"_s ? lines->takeEditingText()
                                                               : l->fieldByName(u"NAIYO"_s).asString();
    memo->move(contentMemoPosition(editor, lines));
    memo->M_NAIYO->setPlainText(text);
    // The memo is supplied by the caller and may have been used before; an OK left from an earlier
    // run must not count for this one.
    memo->SetOkFlg(false);
    memo->SetMaxBytes(l->fieldByName(u"NAIYO"_s).size());
    Msg::Exec(memo);
    if (memo->OkFlg()) {
        // The line may already be in edit, in which case editRow does nothing. The change is left
        // unposted.
        editRow(*l);
        l->fieldByName(u"NAIYO"_s).setValue(memo->StoredText());
    }
    lines->setFocus();
    // recNo counts from 1 and model rows from 0; the max keeps an empty set, where the difference
    // would be negative, at row 0. The NAIYO cell is made current first because moveToNextCell
    // starts from it.
    lines->setCurrentIndex(lines->model()->index(std::max(l->recNo() - 1, 0), column));
    lines->moveToNextCell();
}

QVariant halfOf(const QComboBox *halves)
{
    const QString text = halves->currentText();
    if (text.isEmpty()) return {};
    return text == u"前期"_s ? 1 : 2;
}

void connectHeaderPickers(QWidget *editor, const HeaderPickers &p,
                          const std::function<bool(DBEdit *, PickerDialog &)> &pick)
{
    // The handlers run after this function has returned, so p and pick are captured by copy. Using
    // the editor as context ends the connections when it is destroyed.
    QObject::connect(p.workCategory, &QAction::triggered, editor, [editor, p, pick] {
        if (!p.workCategoryField->isEnabled()) return;
        TF_g_syozoku_list picker(editor);
        pick(p.workCategoryField, picker);
    });
    QObject::connect(p.affiliation, &QAction::triggered, editor, [editor, p, pick] {
        TF_syozoku_list picker(editor);
        pick(p.affiliationField, picker);
    });
    QObject::connect(p.responsible, &QAction::triggered, editor, [editor, p, pick] {
        TF_kyoiku_syain_list picker(editor);
        pick(p.responsibleField, picker);
    });
}

}
