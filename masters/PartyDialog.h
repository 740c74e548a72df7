#pragma once
#include "ui/EditDialog.h"

class QComboBox;
class QLineEdit;
class QToolBar;
class DBMemo;
class PickerDialog;

// What a client or billing-destination dialog declares beyond its record.
struct PartyDeclaration {
    EditDialogDeclaration record;
    QString table;        // "T_CUSTMOR": the stored values of the suggestion lists
    QString labelTitle;   // "顧客登録": the address label's title
};

// The edit dialogs of a client and of a billing destination: the fields both
// records have (name and reading with the honorific, contact person,
// address, closing and payment terms, person in charge, remark) built in
// their order by the add...Rows() calls, and their commands: the postal-code
// search, the persons-in-charge picker, the suggestion lists filled from the
// stored values (A_CB_READ, when shown), mail, map and the address label of
// the record. An empty person in charge is saved as empty text.
class PartyDialog : public EditDialog {
    Q_OBJECT
public:
    PartyDialog(PartyDeclaration declaration, QWidget *parent = nullptr);

    QAction *A_MAIL, *A_MAP, *A_P_LABEL, *A_CB_READ, *A_YUBIN, *A_TANTO_LIST;

    DBComboEdit *DBE_CD;
    QComboBox *DBCB_KEISYO;
    QComboBox *DBCB_SENPO_KATAGAKI;
    DBEdit *DBE_SENPO_NAME, *DBE_SENPO_TEL, *DBE_SENPO_MAIL;
    DBComboEdit *DBE_YUBIN;
    DBEdit *DBE_ADDRESS1, *DBE_ADDRESS2, *DBE_ADDRESS3, *DBE_ADDRESS4, *DBE_ADDRESS5;
    DBEdit *DBE_TEL, *DBE_FAX;
    DBComboBox *DBCB_SHIMEBI, *DBCB_NYUKIN_TSUKI, *DBCB_NYUKINBI;
    QComboBox *DBCB_NYUKIN_HOU;
    DBComboEdit *DBE_TANTO;
    DBMemo *DBMemo1;

    void A_CB_READExecute();
    void A_YUBINExecute();
    void A_TANTO_LISTExecute();
    void A_MAILExecute();
    void A_MAPExecute();
    void A_P_LABELExecute();

    // "1" .. "31", "末日"; the payment months "当月" .. "6ヶ月後".
    static QStringList dayWords();
    static QStringList monthWords();

protected:
    // The openers' tests: the master's right (its main-window action) and no
    // dialog of the kind open; false after the warning.
    static bool mayOpenWith(const QString &rightAction, bool alreadyOpen, QWidget *parent);
    // Width of the wide fields of the left column.
    static constexpr int FieldWidth = 362;
    // A bound text with a list of suggestions: any text may be typed; a
    // chosen entry is written as if typed.
    QComboBox *suggestions(const QString &field, ImeMode ime, const QString &hint, const QStringList &items = {});
    // A bound field with a button; the button and F4 run action.
    DBComboEdit *buttonEdit(const QString &field, ImeMode ime, const QString &hint, QAction *action);
    // An action of the dialog, its shortcut scoped to it.
    QAction *dialogAction(const char *name, const char *caption, QKeySequence key = {}, const char *hint = "");

    // The left column, 470 pixels wide; its rows are added in tab order.
    FieldRows leftColumn();
    // Mode bar, tool bar, the left column beside `right`, the buttons.
    void layOut(QToolBar *tools, QWidget *right);

    // Rows in the order of the dialogs; fields named <prefix>_CD and so on.
    struct NameFields { DBEdit *kana, *name; };
    NameFields addNameRows(FieldRows &rows, const QString &prefix, const QString &noun);
    // A code of another table with its button (picker, F4) and the read-only
    // name beside it; showName runs whenever the record changes.
    struct CodeRow { DBComboEdit *code; QLineEdit *name; };
    CodeRow addCodeRow(FieldRows &rows, const QString &caption, const QString &field, const QString &hint,
                       QAction *picker, const QString &nameBoxName, std::function<void()> showName);
    void addContactRows(FieldRows &rows);     // 肩書, 氏名, TEL, E-mail
    void addAddressRows(FieldRows &rows);     // 〒, address, TEL, FAX
    void addTermRows(FieldRows &rows);        // 締め日, 入金日, 入金方法
    void addTantoRow(FieldRows &rows);
    void addMemoRow(FieldRows &rows);

    // Checks: the code and the name not blank; the code not another row's
    // (its stored code, Cd(), excepted); both are stored trimmed.
    void checkCodeAndName(const QString &nameMessage, QWidget *nameField);
    void checkCodeUnique();
    // The code-field form of a picker on a key field shown as its code: the
    // chosen row's key is written into the record, the caret at the end.
    bool pickCode(DBComboEdit *field, PickerDialog &picker);

    // The field's text ("" for null or a closed record).
    QString text(const char *field) const;
    // Writes all pending edits into the record.
    void updateAll();

    void showEvent(QShowEvent *e) override;
    void beforeStore() override;

private:
    PartyDeclaration m_party;
    QString m_prefix;   // "CUST": the record's CUST_CD, CUST_NAME
    QWidget *m_left = nullptr;
};
