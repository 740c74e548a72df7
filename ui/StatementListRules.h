#pragma once
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;
struct GridCellColors;
namespace ds { class ClientDataSet; }

// What the lists of issued statements (invoices, pay statements) share:
// the company's data lock, the cell colours of unissued and locked rows,
// the lock switch and the issue mark of every listed row.
namespace StatementListRules {

// The company row's flag column holds "1".
bool companyFlagOn(const QString &column);

// Every cell of a statement not issued (SUMI_FLG other than "発行") and
// numbers below 0 in red; a locked row (LOCK_FLG "1") in LockColor while
// lockOn and not selected.
void cellColors(ds::ClientDataSet &list, int row, const QString &field, bool selected, GridCellColors &colors,
                bool lockOn);

// Asks the question; on Yes runs the write under the hourglass and shows
// "エラーが発生しました。" when it fails. False when the question was declined.
bool switchLock(const QString &question, const std::function<bool()> &write, QWidget *parent);

// Asks the question; on Yes marks every listed row (their keys, from the
// first to the last) with mark, all of them or none: a conflict shows
// "登録が競合しました。", a row the database refused its refusal. False when
// the question was declined.
bool markAllIssued(ds::ClientDataSet &list, const QString &keyField, const QString &question,
                   const std::function<bool(const QStringList &keys)> &mark, QWidget *parent);

// Opens the overlap probe of a new statement with its values: whether it
// finds a statement; nothing after a failure, which it has shown.
std::optional<bool> probeFinds(ds::ClientDataSet &probe, const QVariantMap &params, QWidget *parent);

// The menu drops down under the tool button, also when the action is
// triggered by its key (nothing without a button).
void dropDown(QToolButton *button, QMenu *menu, QAction *action);

// The list read again, back on the row of the same key; a failure is shown.
void refreshOnRow(ds::ClientDataSet &list, const QString &keyField, QWidget *parent);

QString lockErrorText();    // "エラーが発生しました。"
QString conflictText();     // "登録が競合しました。"

}
