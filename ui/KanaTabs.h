#pragma once
#include <QString>

class QTabBar;

// The kana-row tabs (TC_KANA) of the pickers and list windows: "全", "あ",
// ... "わ" in small tabs that take no focus.
namespace KanaTabs {

QTabBar *create(const QString &hint);
// The row chosen ("全" when none).
QString row(const QTabBar *tabs);

}
