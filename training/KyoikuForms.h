#pragma once
#include <QPoint>
#include <QStringList>
#include <QVariant>

#include <functional>

class DetailGrid;
class QComboBox;
class TF_kyoiku_naiyo;
class TF_kosyu_list;
class QWidget;
class QAction;
class DBEdit;
class PickerDialog;
namespace ds { class ClientDataSet; }

// Header parts shared by the training record and training plan editors.
namespace kyoikuform {

// "基本教育": the category without work categories.
QString basicCategory();
// The first column of a statement's rows on the training module's
// connection, blanks left out; empty when it cannot be read.
QStringList firstColumn(const QString &sql);
// Puts the record into edit (appending to an empty set); nothing unless browsing.
void editRow(ds::ClientDataSet &d);
// The category list: every category by name, the item at KUBUN_ID chosen
// (an empty KUBUN_ID counts as 0).
void fillCategories(QComboBox *categories, const QVariant &kubunId);
// The category rule: KUBUN_ID takes the list's position; "基本教育" clears
// G_SYOZOKU_ID and disables the work-category field in the button-face
// colour, any other category enables it; the record is posted.
void categoryChosen(ds::ClientDataSet &header, QComboBox *categories, QWidget *workField);
// The half list on HANKI: "前期" for 1, "後期" for 2, left as it is otherwise.
void showHalf(QComboBox *halves, const QVariant &hanki);
// The course picker of a record's lines: courses of category "0" for a
// record of KUBUN_ID 0, else of category "1" and, when the record has one,
// of its work category.
void restrictCourses(TF_kosyu_list &picker, const ds::ClientDataSet &header);
// Alt+Enter in the cell editor of the lines' "具体的内容" (NAIYO) puts a line
// break (CR LF) at the caret, the caret behind it.
void breakLinesInContent(DetailGrid *lines);
// The content memo's place for the grid's focused cell: 300 pixels right of
// the editor's left edge, 290 pixels plus the grid's and the cell's tops below its top.
QPoint contentMemoPosition(const QWidget *editor, const DetailGrid *lines);
// The current line's content (the text being typed when its cell is open) in
// the memo at its place; OK stores the memo's text (lines ending in CR LF).
// Either way the cell editor is closed and the focus goes to the column after
// "具体的内容".
void editContent(QWidget *editor, DetailGrid *lines, TF_kyoiku_naiyo *memo);
// HANKI of the half list: 1 for "前期", 2 for any other text, null for the empty item.
QVariant halfOf(const QComboBox *halves);

// The header pickers of a training editor: the work category (only while its
// field is enabled), the affiliation and the person responsible; pick runs a
// picker for a field (the editor's pickCode).
struct HeaderPickers {
    QAction *workCategory;
    DBEdit *workCategoryField;
    QAction *affiliation;
    DBEdit *affiliationField;
    QAction *responsible;
    DBEdit *responsibleField;
};
void connectHeaderPickers(QWidget *editor, const HeaderPickers &p,
                          const std::function<bool(DBEdit *, PickerDialog &)> &pick);

}
