/*
 * Turns a plain line edit into a masked time editor and moves times between it and a dataset cell.
 * setUpCell decides by the field whether a cell gets the mask and marks the editor with a
 * property. setEditorData and setModelData go by that mark alone, returning false for an unmarked
 * editor so that the delegate handles it.
 */
#include "TimeEditor.h"

#include "core/dataset/DataSetModel.h"
#include "core/dataset/Field.h"
#include "NumberFit.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {
const char *kProperty = "timeEditor";

bool timeOfDay(const QString &format)
{
    return format.contains(u'h', Qt::CaseInsensitive) && !format.contains(u'y', Qt::CaseInsensitive)
        && !format.contains(u'd', Qt::CaseInsensitive);
}
}

namespace TimeEditor {

bool isTimeField(const ds::Field &field)
{
    if (field.type() != ds::FieldType::DateTime && field.type() != ds::FieldType::Time) return false;
    const QString edit = field.editFormat(), shown = field.displayFormat();
    // An edit format decides alone: "hh:nn" makes a time field, "yyyy/mm/dd hh:nn" does not, even
    // in a field of type Time. The display format counts only for a DateTime field without an edit
    // format.
    if (!edit.isEmpty()) return timeOfDay(edit);
    return field.type() == ds::FieldType::Time || timeOfDay(shown);
}

ds::Field *timeFieldOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const ds::DataSetModel *>(index.model());
    ds::Field *f = model ? model->fieldAt(index.column()) : nullptr;
    return f && isTimeField(*f) ? f : nullptr;
}

void setTime(QLineEdit *e, const QString &text)
{
    // The time at the end of the text (an edit text may carry the date before it).
    static const QRegularExpression shape(QStringLiteral("(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) {
        // Text without a time, the empty text included, leaves every place blank rather than
        // 00:00:00.
        e->setText(QString());
        return;
    }
    // "8:30" becomes "08:30:00": unpadded, the 8 would land in the tens place of the hours.
    auto two = [](const QString &s) { return s.isEmpty() ? QStringLiteral("00") : s.rightJustified(2, u'0'); };
    e->setText(two(m.captured(1)) + u':' + two(m.captured(2)) + u':' + two(m.captured(3)));
}

void setUp(QLineEdit *e, const QString &text)
{
    e->setProperty(kProperty, true);
    e->setInputMask(QString::fromLatin1(Mask));
    setTime(e, text);
}

QString typed(const QLineEdit *e)
{
    // Under a mask text() drops the blanks, so "08:3_:__" would lose its places; displayText()
    // keeps them.
    return e->inputMask() == QLatin1String(Mask) ? e->displayText() : e->text();
}

bool isTimeEditor(const QWidget *editor)
{
    return editor && editor->property(kProperty).toBool() && qobject_cast<const QLineEdit *>(editor);
}

void setUpCell(QWidget *editor, const QModelIndex &index)
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e || !timeFieldOf(index)) return;
    setUp(e, index.data(Qt::EditRole).toString());
    // The whole mask in a narrow cell, over the next one (not scrolled to
    // its end, where 18:00 and 08:00 both read "8:00:00"); the caret beside it.
    const int chrome = e->width() - NumberFit::textWidth(e);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + chrome + 2);
}

bool setEditorData(QWidget *editor, const QModelIndex &index)
{
    if (!isTimeEditor(editor)) return false;
    setTime(static_cast<QLineEdit *>(editor), index.data(Qt::EditRole).toString());
    return true;
}

bool setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index)
{
    if (!isTimeEditor(editor)) return false;
    auto *e = static_cast<QLineEdit *>(editor);
    // A scratch editor takes the cell's text through the same mask and padding, so like is
    // compared with like: a cell holding "8:30" and an untouched "08:30:00" are equal, and the
    // model is not written.
    QLineEdit before;
    setUp(&before, index.data(Qt::EditRole).toString());
    const QString now = typed(e);
    if (now != typed(&before)) model->setData(index, now, Qt::EditRole);
    return true;
}

}
