#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// The day cells of the monthly training calendar, without a screen.
namespace kyoikucal {

// A training record of a day, in the month query's order.
struct Record {
    QString SHINNIN;
    QString KUBUN_NAME;
    QVariant G_SYOZOKU_ID;
    QString G_SYOZOKU_NAME;
    QVariant JIKAN;
    QVariant NINZU;
};

// The work-category name cut to three bytes of its Shift-JIS text, or two
// when the third byte would split a character.
QString shortWorkCategory(const QString &name);
// The day number, then two lines for each of the first three records
// ("●" for "現任教育", "○" otherwise, and the category without "教育", the
// work category, the hours and the head count); " 他" at the end when more exist.
QString dayCell(int day, const QList<Record> &records);
// "【2011年1月度】"
QString periodText(int year, int month);

}
