/*
 * Lists the deduction types by handing CodeListWindow a declaration built in member(), which
 * carries the columns, the editor factory and a cell painter that calls back into drawCheckMark.
 */
#include "TF_kojo.h"
#include "TF_kojo_sub.h"

#include "core/dataset/ClientDataSet.h"

#include <QPainter>

QPointer<QWidget> F_kojo;

namespace {
CodeListDeclaration member()
{
    CodeListDeclaration m;
    m.formName = QStringLiteral("F_kojo");
    m.word = QStringLiteral("控除");
    m.table = QStringLiteral("T_KOJO");
    m.columns = {
        {QStringLiteral("KOJO_CD"), QStringLiteral("コードNo"), 80},
        {QStringLiteral("KOJO_NAME"), QStringLiteral("控除名"), 160},
        {QStringLiteral("BIKOU"), QStringLiteral("備考"), 300},
    };
    m.editDialog = [](QWidget *parent) -> EditDialog * { return new TF_kojo_sub(parent); };
    // False leaves the cell to the normal drawing, true means it is done. Any non-null value gets
    // the mark, whatever its content.
    m.drawCell = [](QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row, const QString &field) {
        if (field != QLatin1String("SYOTOKU_KOJO")) return false;
        const ds::Field *f = list.findField(field);
        if (!f || list.valueAt(row, *f).isNull()) return false;   // the text, empty
        TF_kojo::drawCheckMark(p, rect);
        return true;
    };
    return m;
}
}

TF_kojo::TF_kojo(QWidget *parent) : CodeListWindow(member(), parent) {}

void TF_kojo::drawCheckMark(QPainter *p, const QRect &rect)
{
    // The mark is 10 wide, hence the 5: a cell with left 0 and width 80 gives c = 35 and strokes
    // from 35 over 38 to 45.
    const int c = rect.left() + rect.width() / 2 - 5;
    const int top = rect.top();
    p->save();
    p->setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
    p->drawLine(c, top + 9, c + 3, top + 12);
    p->drawLine(c + 3, top + 12, c + 10, top + 5);
    p->restore();
}

#include "moc_TF_kojo.cpp"
