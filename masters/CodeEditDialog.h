#pragma once
#include "ui/EditDialog.h"

#include <QSize>
#include <QStringList>

// One field of a code-table dialog besides its code and name.
struct CodeDialogFieldDeclaration {
    enum Kind { Remark, Price, Words };
    Kind kind;
    QString field;
    QString label;
    QString hint;
    QStringList words;   // Words: the drop-down list
};

// What a code-table edit dialog declares.
struct CodeDialogDeclaration {
    QString caption;         // "隊員所属登録"
    QSize clientSize;        // 307 x 142
    QString table;           // "T_SYOZOKU": dataset, key rule and columns (core/CodeTables.h)
    QString hintWord;        // word of the code hint ("隊員所属"); empty for text-only tables
    QString nameLabel;       // "所属名"
    QString nameMessage;     // "所属名を入力してください。"
    QString nameHint;        // empty: nameLabel + "を入力します。"
    QList<CodeDialogFieldDeclaration> fields;
};

// The code-table edit dialogs (TF_<x>_sub): a coded table has the code
// ("コードNo", numbered by F4) and the name; a text-only table one text. The
// checks: code present, name present, code and name not used by another row
// (the rows with the code the dialog was opened with excepted; for text-only
// tables the row with its key).
class CodeEditDialog : public EditDialog {
    Q_OBJECT
public:
    CodeEditDialog(const CodeDialogDeclaration &decl, QWidget *parent = nullptr);

    DBComboEdit *DBE_CD = nullptr;   // coded tables only
    DBEdit *DBE_NAME = nullptr;
    bool isCoded() const { return DBE_CD != nullptr; }

protected:
    // Puts a widget in the code's row, after the code.
    void addBesideCode(QWidget *w);
};
