/*
 * Reports a loop's progress in a window and tells the loop whether to go on. step() and tick()
 * count up from the window's own counter and pass through advance(), which lets events run so that
 * a cancel click can arrive.
 */
#include "ProgressRun.h"

#include "TF_progress.h"

#include <QCoreApplication>

#include <algorithm>

ProgressRun::ProgressRun(QWidget *parent, const QString &caption, int total)
    : m_window(new TF_progress(parent))
{
    F_progress = m_window;
    if (!caption.isEmpty()) m_window->setWindowTitle(caption);
    m_window->SetCancelFlg(false);
    m_window->show();
    m_window->PB_NOW->setRange(0, total);
}

ProgressRun::~ProgressRun() { close(); }

bool ProgressRun::advance(int count)
{
    if (!m_window) return false;
    m_window->SetCount(count);
    // With a total of 10, a count of 12 leaves the bar at 10.
    m_window->PB_NOW->setValue(std::min(count, m_window->PB_NOW->maximum()));
    m_window->repaint();
    QCoreApplication::processEvents();
    // Asked after the events, which may have cancelled, closed or destroyed the window.
    return !stopped();
}

bool ProgressRun::step() { return advance(m_window ? m_window->Count() + 1 : 0); }

bool ProgressRun::tick()
{
    if (!m_window) return false;
    const int count = m_window->Count() + 1;
    // Between refreshes just the counter moves, so no item is lost.
    if (m_refreshed.isValid() && m_refreshed.elapsed() < RefreshMs) {
        m_window->SetCount(count);
        return !m_window->CancelFlg();
    }
    m_refreshed.start();
    return advance(count);
}

bool ProgressRun::stopped() const { return !m_window || !m_window->isVisible() || m_window->CancelFlg(); }

void ProgressRun::close()
{
    if (m_window) m_window->close();
}
