#include "BulkProgress.h"

#include "MainLink.h"
#include "TF_progress.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

BulkProgress::BulkProgress(QWidget *starter, const QString &caption, int total)
    : m_main(MainLink::window()), m_starter(starter)
{
    if (m_main) m_main->setEnabled(false);
    if (m_starter) m_starter->setEnabled(false);
    F_progress = new TF_progress(m_main);
    F_progress->setWindowTitle(caption);
    F_progress->SetCancelFlg(false);
    F_progress->show();
    F_progress->PB_NOW->setRange(0, total);
    QCoreApplication::processEvents();
}

BulkProgress::~BulkProgress() { finish(); }

bool BulkProgress::step()
{
    if (!F_progress) return false;
    F_progress->SetCount(F_progress->Count() + 1);
    F_progress->PB_NOW->setValue(F_progress->Count());
    F_progress->repaint();
    QCoreApplication::processEvents();
    if (!F_progress) return false;
    if (!F_progress->CancelFlg()) return true;
    closeProgress();
    return false;
}

void BulkProgress::closeProgress()
{
    if (F_progress) F_progress->close();
}

void BulkProgress::finish()
{
    if (m_finished) return;
    m_finished = true;
    closeProgress();
    if (m_main) m_main->setEnabled(true);
    if (m_starter) m_starter->setEnabled(true);
}

QString BulkProgress::doneText(int n) { return QString::number(n) + u" 件 集計しました。"_s; }

QString BulkProgress::failedText(const QString &what)
{
    return u"登録が競合しました。\r\n\r\n他のユーザによりこのデータが変更または削除された可能性があります。\r\n"
           "このデータは集計されません。\r\n\r\n"_s
           + what + u"：　"_s;
}
