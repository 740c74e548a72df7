/*
 * Brackets a long run: the constructor disables two windows and opens the progress window, step or
 * tick is called per item, and finish undoes it all. Stopping closes only the progress window;
 * both windows stay disabled until finish.
 */
#include "BulkProgress.h"

#include "MainLink.h"
#include "SaveTexts.h"

#include "core/SaveFailure.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

BulkProgress::BulkProgress(QWidget *starter, const QString &caption, int total)
    : m_main(MainLink::window()), m_starter(starter)
{
    if (m_main) m_main->setEnabled(false);
    if (m_starter) m_starter->setEnabled(false);
    m_run.emplace(m_main, caption, total);
    // Lets the progress window appear before the first item's work blocks the event loop.
    QCoreApplication::processEvents();
}

BulkProgress::~BulkProgress() { finish(); }

bool BulkProgress::step()
{
    if (m_run->step()) return true;
    closeProgress();
    return false;
}

bool BulkProgress::tick()
{
    if (m_run->tick()) return true;
    closeProgress();
    return false;
}

void BulkProgress::closeProgress()
{
    m_run->close();
}

void BulkProgress::finish()
{
    // An explicit finish is followed by the destructor's, which must not enable the windows a
    // second time.
    if (m_finished) return;
    m_finished = true;
    closeProgress();
    // The pointers turn null if a window was deleted during the run.
    if (m_main) m_main->setEnabled(true);
    if (m_starter) m_starter->setEnabled(true);
}

QWidget *BulkProgress::messageParent() const
{
    if (m_run && !m_run->stopped() && m_run->window()) return m_run->window();
    return m_starter;
}

QString BulkProgress::doneText(int n) { return QString::number(n) + u" 件 集計しました。"_s; }

QString BulkProgress::failedText(const QString &what)
{
    return u"登録が競合しました。\r\n\r\n他のユーザによりこのデータが変更または削除された可能性があります。\r\n"
           "このデータは集計されません。\r\n\r\n"_s
           + what + u"：　"_s;
}

QString BulkProgress::notSavedText(const QString &what, const QString &name, const SaveFailure &why)
{
    const QString notCounted = u"\r\nこのデータは集計されません。\r\n\r\n"_s + what + u"：　"_s + name;
    // A refusal and a database error build their own texts; the remaining kinds go to
    // SaveTexts::failed with the conflict text as its default.
    if (why.kind == SaveFailure::Refused) return why.detail + notCounted;
    if (why.kind != SaveFailure::Error) return SaveTexts::failed(why, failedText(what) + name);
    QString text = SaveTexts::error() + notCounted;
    if (!why.detail.isEmpty()) text += u"\r\n\r\n"_s + why.detail;
    return text;
}
