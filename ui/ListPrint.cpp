#include "ListPrint.h"

#include "Messages.h"

#include "core/dataset/ClientDataSet.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

// Restores what the print changed, also when it raised.
class ListFrozen {
public:
    ListFrozen(ds::ClientDataSet &list, const QString &keyField) : m_list(list), m_keyField(keyField)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_list.disableControls();
        if (m_list.isActive() && !m_list.isEmpty() && m_list.findField(keyField))
            m_key = m_list.fieldByName(keyField).value();
    }
    ~ListFrozen()
    {
        try {
            if (m_key.isValid() && !m_key.isNull() && m_list.isActive())
                m_list.locate(m_keyField, m_key, ds::PartialKey);
        } catch (const std::exception &) {
            // The row may be gone; the list stays where the print left it.
        }
        m_list.enableControls();
        QGuiApplication::restoreOverrideCursor();
    }

private:
    ds::ClientDataSet &m_list;
    QString m_keyField;
    QVariant m_key;
};

}

void RunListPrint(QWidget *focusTarget, ds::ClientDataSet &list, const QString &keyField,
                  const std::function<void()> &print)
{
    if (focusTarget) focusTarget->setFocus();
    ListFrozen frozen(list, keyField);
    try {
        print();
    } catch (const ds::Abort &) {
    } catch (const std::exception &e) {
        Msg::Error(QString::fromUtf8(e.what()));
    }
}
