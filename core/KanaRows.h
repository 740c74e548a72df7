#pragma once
#include <QString>
#include <QStringList>

// The kana-row tabs of the lists and pickers: "全", "あ", "か", ... "わ". A row
// other than "全" keeps the readings that start with one of its kana, voiced
// and semi-voiced forms included ("わ" also takes "を" and "ん").
namespace KanaRows {

// The tab captions in order, "全" first.
QStringList tabs();
// The first characters a reading of that row starts with; empty for "全"
// and for any other text.
QStringList kanaOf(const QString &row);
// "(<column> STARTING WITH :<param>0 OR ...)" with the kana of the row to
// bind as <param>0, <param>1, ...; empty for "全".
QString condition(const QString &column, const QString &param, const QString &row);

}
