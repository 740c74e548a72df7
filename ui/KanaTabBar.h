#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QTabBar;
class SearchListWindow;

// The kana-row tabs TC_KANA of the lists and pickers ("全", "あ", ... "わ";
// the rows in core/KanaRows) and the bound condition of the tab chosen.
//
//     TC_KANA = KanaTabBar::create();
//     connect(TC_KANA, &QTabBar::currentChanged, this, ...reload...);
//     KanaTabBar::addCondition(where, params, "B.HINMEI_KANA", TC_KANA);
namespace KanaTabBar {

// The hint defaults to "ふりがなでリストを絞り込みます。".
QTabBar *create(const QString &hint = {});
// The row chosen ("全" when none or without tabs).
QString row(const QTabBar *tabs);
// Adds "(<column> STARTING WITH :KANA0 OR ...)" with its parameters; nothing for "全".
void addCondition(QStringList &where, QVariantMap &params, const QString &column, const QTabBar *tabs);
// Every change of the tab runs the list's search (A_EXECSQL) under the
// hourglass while when() holds (always without it); a refused search is
// shown and leaves the list as it was (ListWindow::Search).
void searchOnChange(QTabBar *tabs, SearchListWindow *list, std::function<bool()> when = {});

}
