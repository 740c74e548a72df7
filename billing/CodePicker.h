#pragma once
#include <QString>

#include <functional>

#include <memory>
#include <optional>

class PickerDialog;

// The picker step of a code field of the billing datasets. The billing data
// module sees only this; the windows register the real pickers (site, extra
// item) with the module, and tests register scripted ones.
class CodePicker {
public:
    virtual ~CodePicker() = default;
    // <X>_LIST_OPEN: the rows whose code or name, by the search column,
    // begins with text ("" = all).
    virtual void listOpen(const QString &text) = 0;
    // Code and key of the list's current row ("" when the list is empty).
    virtual QString currentCode() const = 0;
    virtual QString currentKey() const = 0;
    // Puts text into the search box and shows the picker modally: the chosen
    // key (OkFlg and SelectId), nothing when the user cancelled.
    virtual std::optional<QString> choose(const QString &searchText) = 0;
};

// A code picker over one of the master pickers (TF_genba_list, TF_betto_list...).
// openList runs the picker's own <X>_LIST_OPEN.
std::unique_ptr<CodePicker> codePickerOver(std::unique_ptr<PickerDialog> picker,
                                           std::function<void(PickerDialog &, const QString &)> openList);
