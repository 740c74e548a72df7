#pragma once
#include "ui/EditDialog.h"
#include "ui/PickerDialog.h"

class DBMemo;
class QLineEdit;

// What the course and guidance content masters share: the edit dialog's
// code (numbering, required, unique against the code it was opened with, a
// key MAXID + 1 drawn at every save attempt), the memos stored without
// trailing line breaks, the code fields with their name beside them, and the
// picker whose search row is hidden and which chooses nothing from an empty
// list.
namespace masterparts {

// The text without its trailing CR LF pairs (inner ones stay).
QString withoutTrailingLineBreaks(const QString &text);

struct MasterDeclaration {
    ds::ClientDataSet *dataSet = nullptr;
    QString table;           // "T_KOSYU"
    QString keyField;        // "KOSYU_ID"
    QString codeField;       // "KOSYU_CD"
    QString keyProcedure;    // "STR_GET_KOSYU_ID"
    QString formName;        // "F_kosyu_sub"
    QString caption;         // "教育内容登録"
    QSize size;              // the designed and smallest size
    QString codeHint;
};

class MasterEditDialog : public EditDialog {
    Q_OBJECT
public:
    MasterEditDialog(const MasterDeclaration &declaration, QWidget *parent);
    ~MasterEditDialog() override;

    DBComboEdit *DBE_CD;

protected:
    // A code field with its button running action, and the read-only name
    // beside it, refreshed whenever the record changes.
    DBComboEdit *codeWithName(const QString &field, const QString &nameField, QAction *action, const QString &hint,
                              QLineEdit **nameBoxOut);
    // A memo with a vertical scroll bar; stored without trailing line breaks.
    DBMemo *memo(const QString &field, ImeMode ime, const QString &hint, int height);
    QString text(const QString &field) const;
    // A field's button or F4: the picker on the field's code, then the names.
    template <class Picker> void pickInto(DBEdit *field)
    {
        Picker picker(this);
        pickCode(field, picker);
        showNames();
    }
    void beforeStore() override;
    void afterDataSetOpen() override;
    // The names beside the code fields.
    virtual void showNames();

private:
    QList<QPair<QLineEdit *, QString>> m_names;
    QStringList m_memos;
};

// A master's picker: search row hidden (a start text still filters), and a
// choice in an empty list does nothing.
class MasterPicker : public PickerDialog {
    Q_OBJECT
public:
    MasterPicker(PickerDeclaration declaration, QWidget *parent);
    void Choose() override;
};

}
