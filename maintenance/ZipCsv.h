#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The national postal-code CSV file and the dictionary table T_ZIP it fills.
namespace zipcsv {

// The statements on the postal-code connection that replace the dictionary.
inline const QString SQLQ_ZIP_DELETE = QStringLiteral("DELETE FROM T_ZIP");
inline const QString SQLQ_ZIP_INSERT = QStringLiteral(
    "INSERT INTO T_ZIP ( ZIPCODE, TODOUHUKEN, SIKUTYOUSON, TYOUIKI) "
    "VALUES (:ZIPCODE, :TODOUHUKEN, :SIKUTYOUSON, :TYOUIKI)");

// Splits a line as comma text: fields end at a comma, an unquoted field also
// at a blank or control character; a quoted field keeps commas and blanks and
// loses its quotes ("" stands for one quote).
QStringList SplitCommaText(const QString &line);

// One dictionary row: field 3 as "123-4567", fields 7, 8 and 9.
struct ZipRow {
    QString ZIPCODE;
    QString TODOUHUKEN;
    QString SIKUTYOUSON;
    QString TYOUIKI;
};

// The row of a line's fields. Empty when it fits T_ZIP; otherwise the cause
// (too few fields, a local-government code not of five digits, a postal code
// not of seven digits, or the column and its byte length).
QString RowOf(const QStringList &fields, ZipRow &row);

// The row of one line of the file as read (its line break included or not):
// also refused when it is not Shift-JIS text or holds a control character.
QString RowOfLine(QByteArray bytes, ZipRow &row);

// A line with nothing but its line break (a stray one, say at the file's
// end): skipped, not refused.
bool IsEmptyLine(const QByteArray &bytes);

// The lines of a file: carriage returns counted in blocks of 1024 bytes, plus one.
int GetLineCount(const QString &fileName);

}
