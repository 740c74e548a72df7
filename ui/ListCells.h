#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QModelIndex;

// List cells: a grid's column whose cells take only the words of their list
// (a pick list of the program's words). The grid declares which of its cells
// are list cells and what they take; every write of a cell of a
// TMultiTitleRxDBGrid asks here first, and a refused text is said as any
// refusal of the write (the editor stays open with it).
namespace ListCells {

// The refusal of text typed into the cell at index ("" when taken); caption
// names the column.
using Check = std::function<QString(const QModelIndex &index, const QString &text, const QString &caption)>;
// The grid's list cells (one check per grid, gone with it).
void declare(QAbstractItemView *grid, Check check);
// Asked by the grid's write.
QString refusal(const QAbstractItemView *grid, const QModelIndex &index, const QString &text, const QString &caption);
// A list takes its words, or nothing (which clears the cell); the refusal of
// any other text: "「text」はcaptionのリストにありません。リストから選択してください。"
QString refusedText(const QStringList &words, const QString &text, const QString &caption);

}
