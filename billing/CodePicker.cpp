/*
 * Adapts a PickerDialog to the CodePicker interface, so its user needs no knowledge of the dialog.
 * The adapter owns one dialog for its whole life, so the list opened by listOpen is the one that
 * currentCode, currentKey and choose then work on. How that list is opened is left to the function
 * passed in.
 */
#include "CodePicker.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QLineEdit>

namespace {

class DialogPicker : public CodePicker {
public:
    DialogPicker(std::unique_ptr<PickerDialog> picker, std::function<void(PickerDialog &, const QString &)> openList)
        : m_picker(std::move(picker)), m_openList(std::move(openList))
    {
    }

    void listOpen(const QString &text) override { m_openList(*m_picker, text); }

    QString currentCode() const override { return current(m_picker->declaration().codeField); }
    QString currentKey() const override { return current(m_picker->declaration().keyField); }

    std::optional<QString> choose(const QString &searchText) override
    {
        m_picker->E_ID->setText(searchText);
        Msg::Exec(m_picker.get());
        // SelectId counts only after a confirmed choice, which OkFlg tells from a cancel.
        if (!m_picker->OkFlg) return std::nullopt;
        return m_picker->SelectId;
    }

private:
    QString current(const QString &field) const
    {
        const ds::ClientDataSet &list = m_picker->list();
        // A closed or empty list has no current row to read.
        if (!list.isActive() || list.isEmpty()) return {};
        return list.fieldByName(field).asString();
    }

    std::unique_ptr<PickerDialog> m_picker;
    std::function<void(PickerDialog &, const QString &)> m_openList;
};

}

std::unique_ptr<CodePicker> codePickerOver(std::unique_ptr<PickerDialog> picker,
                                           std::function<void(PickerDialog &, const QString &)> openList)
{
    return std::make_unique<DialogPicker>(std::move(picker), std::move(openList));
}
