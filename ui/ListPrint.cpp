/*
 * Wraps a print so that the views of its datasets stay still and return to their row.
 * RunInPrintFrame moves the focus, then a scoped guard freezes the datasets and notes the current
 * key; its destructor finds the row again and thaws them before an error box opens. RunListPrint
 * is the same frame with one dataset and a partial key match.
 */
#include "ListPrint.h"

#include "Attempt.h"
#include "Messages.h"
#include "WaitCursor.h"

#include "core/dataset/ClientDataSet.h"

#include <QWidget>

namespace {

// Restores what the print changed, also when it raised.
class PrintFrameFrozen {
public:
    explicit PrintFrameFrozen(const PrintFrame &frame) : m_frame(frame), m_frozen(frame.frozen)
    {
        // A dataset that is also listed in frozen is not frozen a second time.
        if (frame.dataset && !m_frozen.contains(frame.dataset)) m_frozen.prepend(frame.dataset);
        for (ds::ClientDataSet *d : m_frozen) d->disableControls();
        ds::ClientDataSet *d = frame.dataset;
        if (!d || frame.keyFields.isEmpty() || !d->isActive() || d->isEmpty()) return;
        QVariantList values;
        for (const QString &f : frame.keyFields) {
            if (!d->findField(f)) return;
            values << d->fieldByName(f).value();
        }
        // One key field gives a bare value, several give a list in the order of the joined names
        // in the destructor.
        m_key = values.size() == 1 ? values.first() : QVariant(values);
    }
    ~PrintFrameFrozen()
    {
        try {
            if (m_key.isValid() && !m_key.isNull() && m_frame.dataset->isActive())
                m_frame.dataset->locate(m_frame.keyFields.join(u';'), m_key,
                                        m_frame.partialKey ? int(ds::PartialKey) : 0);
        } catch (...) {
            // The row may be gone; the list stays where the print left it.
        }
        // Comes after the locate, so the views show only the final row.
        for (ds::ClientDataSet *d : m_frozen) d->enableControls();
    }
    PrintFrameFrozen(const PrintFrameFrozen &) = delete;
    PrintFrameFrozen &operator=(const PrintFrameFrozen &) = delete;

private:
    // A reference, so the frame must outlive this guard.
    const PrintFrame &m_frame;
    QList<ds::ClientDataSet *> m_frozen;
    QVariant m_key;
};

}

bool RunInPrintFrame(const PrintFrame &frame, const std::function<void()> &print)
{
    if (frame.focusTarget) frame.focusTarget->setFocus();
    QString failure;
    bool ok = false;
    {
        Hourglass hourglass;
        PrintFrameFrozen frozen(frame);
        try {
            print();
            ok = true;
        } catch (...) {
            failure = caughtErrorText();
        }
    }
    if (!failure.isEmpty()) Msg::Error(failure);
    return ok;
}

void RunListPrint(QWidget *focusTarget, ds::ClientDataSet &list, const QString &keyField,
                  const std::function<void()> &print)
{
    RunInPrintFrame({.focusTarget = focusTarget, .dataset = &list, .keyFields = {keyField}, .partialKey = true}, print);
}
