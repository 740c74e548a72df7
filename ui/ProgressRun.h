#pragma once
#include "TF_progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

// The progress window of a long run on the user-interface thread: opened
// with its caption (empty: "集計中...") and a bar over total items, shown at
// once; F_progress points at it while it is open. The destructor closes it
// when its caller has not.
//     ProgressRun progress(MainLink::window(), u"計算中"_s, int(rows.size()));
//     for (...) { work(); if (!progress.step()) break; }
class ProgressRun {
public:
    ProgressRun(QWidget *parent, const QString &caption, int total);
    ~ProgressRun();
    ProgressRun(const ProgressRun &) = delete;
    ProgressRun &operator=(const ProgressRun &) = delete;

    // The counter at count and the bar as far (at most full), the window repainted and pending
    // events let through. False when "中止" was pressed or the window is gone.
    bool advance(int count);
    // One item more than the counter.
    bool step();
    // One item more, for runs of many quick items: the window is repainted and
    // events let through on the first item and then at most every RefreshMs.
    bool tick();
    static constexpr int RefreshMs = 40;
    // "中止" was pressed, or the window is closed or gone.
    bool stopped() const;
    void close();
    TF_progress *window() const { return m_window; }

private:
    QPointer<TF_progress> m_window;
    QElapsedTimer m_refreshed;
};
