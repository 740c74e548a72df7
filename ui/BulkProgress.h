#pragma once
#include "ProgressRun.h"

#include <QPointer>
#include <QString>
#include <optional>

class QWidget;
struct SaveFailure;

// The frame of a long run over many items on the user-interface thread (the
// batch runs of the lists): the main window and the window that started the
// run are disabled, the progress window shows the caption, a bar over the
// items and "中止". finish() (also run by the destructor) closes the progress
// window and enables both windows again.
//     BulkProgress run(&list, u"給与集計中"_s, int(items.size()));
//     for (...) { work(); if (!run.step()) break; }
//     run.closeProgress();  ...  run.finish();
class BulkProgress {
public:
    BulkProgress(QWidget *starter, const QString &caption, int total);
    ~BulkProgress();
    BulkProgress(const BulkProgress &) = delete;
    BulkProgress &operator=(const BulkProgress &) = delete;

    // One item done: the counter and the bar advanced, the progress window
    // repainted and pending events let through. False when "中止" was pressed
    // (the progress window is then closed) or the progress window is gone.
    bool step();
    // The same for many quick items: repainted and events let through at most
    // every ProgressRun::RefreshMs.
    bool tick();
    void closeProgress();
    void finish();

    // The end message: n + " 件 集計しました。".
    static QString doneText(int n);
    // The message of an item whose save failed, before its name: "登録が競合
    // しました。…このデータは集計されません。\r\n\r\n" + what + "：　".
    static QString failedText(const QString &what);
    // The parent of a message shown during the run: the progress window
    // while it is open (it stays on top and would hide a box below it),
    // else the window that started the run.
    QWidget *messageParent() const;
    // What to show for an item whose save failed: failedText(what) and the
    // name for a conflict (or when nothing is known); for an error of the
    // database its lead line, "このデータは集計されません。", the name and the
    // database's text; for a number past the amount range its refusal,
    // "このデータは集計されません。" and the name; nothing when the refusal has
    // shown its own message.
    static QString notSavedText(const QString &what, const QString &name, const SaveFailure &why);

private:
    QPointer<QWidget> m_main, m_starter;
    std::optional<ProgressRun> m_run;
    bool m_finished = false;
};
