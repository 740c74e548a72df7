#pragma once
#include "platform/ImeMode.h"
#include "ui/DbControls.h"
#include "ui/FieldRows.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
namespace ds { class ClientDataSet; }

// The modal edit dialog of one record (TF_<x>_sub): the shared protocol that
// every edit dialog follows, so that a member only declares its table, fields,
// checks and messages.
//
// Calling protocol (the opening window):
//     TF_syozoku_sub d(MainLink::window());
//     d.SetSyozokuId(id); d.SetSyozokuCd(cd);     // "" and "" for a new row
//     d.SetMode(EditDialog::Mode::Edit);          // "修正" in red; "新規" (green) is the default
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                      // the saved key stands in the dataset
//
// What the base does:
// - showing: CloseChkFlg := True, CommitFlg := False; opens the dataset with
//   the key parameter = Id() and, for a new row, appends an empty row; focus on
//   the first field. Enter/Down/Up move between fields; Esc does nothing.
// - F11 / "登録 ［F11］" (A_COMMIT): Save() and close when it succeeded.
//   Save(): DB_CONNECT_CHK; fields written into the row; for a new row the key
//   drawn by the key rule (again at every attempt); Error_Chk(); trimmed
//   fields stored back; beforeStore(); post; applyChanges() (the row and its
//   log row in one transaction). A failed save shows "登録エラーが発生しました。"
//   and keeps the dialog open with the edits.
// - F12 / "中止 ［F12］" (A_CANCEL): Cancel_Chk() asks "中止してよろしいですか？…"
//   when something was edited; CANCEL_SUB() discards and closes.
// - the close box: while CloseChkFlg is set asks "内容を保存しますか？": Yes
//   checks and saves (a failed save keeps the dialog open), No cancels as F12
//   does, Cancel stays.
// - F4 (A_LIST) in the numbering field: A_MAX_CODENO numbers the code (the
//   largest other code as an integer + 1, as wide as the code that sorts last).
//
// Declaring a member (in its constructor):
//     auto *cd = codeEdit("SYOZOKU_CD", hint);        rows().add("コードNo", cd);
//     auto *nm = edit("SYOZOKU_NAME", ImeMode::Open, hint);   rows().add("所属名", nm);
//     setKeyRule([] { return ...; });
//     checkRequired("SYOZOKU_CD", "コードNoを入力して下さい。", cd);
//     checkUnique({"T_SYOZOKU", "SYOZOKU_CD", "SYOZOKU_CD", "SYOZOKU_CD", [this] { return Cd(); },
//                  [](const QString &v) { return "No： " + v + " はすでに登録されています。"; }, cd});
//     trimOnSave({"SYOZOKU_CD", "SYOZOKU_NAME"});
//     setNumbering(cd, "T_SYOZOKU", "SYOZOKU_CD");
// and overrides afterDataSetOpen(), beforeStore() or applyChanges() where it
// differs (several datasets, unbound check boxes). A click on any check box
// of the dialog starts an edit of the row (its value is stored by
// beforeStore), so that F12 and the close box ask before dropping it.
class EditDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };

    // dataSet holds the one row; it is opened with the parameter keyField = Id().
    EditDialog(ds::ClientDataSet &dataSet, const QString &keyField, QWidget *parent = nullptr);
    ~EditDialog() override;   // closes the dataset

    // State set by the caller.
    void SetId(const QString &id) { m_id = id; }
    QString Id() const { return m_id; }
    void SetCd(const QString &cd) { m_cd = cd; }
    QString Cd() const { return m_cd; }
    // The mode is the caption of P_KUBUN: "新規" (green) or "修正" (red).
    void SetMode(Mode mode);
    bool isNew() const;

    // An edit dialog of that dataset exists (its global instance is set).
    static bool isOpenFor(const ds::ClientDataSet &dataSet);

    bool CommitFlg() const { return m_commitFlg; }
    void SetCommitFlg(bool on) { m_commitFlg = on; }
    bool CloseChkFlg() const { return m_closeChkFlg; }
    void SetCloseChkFlg(bool on) { m_closeChkFlg = on; }

    QLabel *P_KUBUN;
    QPushButton *BB_COMMIT;
    QPushButton *BB_CANCEL;
    QAction *A_COMMIT;         // F11
    QAction *A_CANCEL;         // F12
    QAction *A_DATASET_OPEN;
    QAction *A_LIST;           // F4
    QAction *A_MAX_CODENO;

    void A_COMMITExecute();
    void A_CANCELExecute();
    void A_DATASET_OPENExecute();
    void A_LISTExecute();
    void A_MAX_CODENOExecute();
    // The declared checks in order; the first failing one warns, focuses its
    // field and makes it false.
    bool Error_Chk();
    // True when nothing was edited or the user confirms discarding the edits.
    bool Cancel_Chk();
    // Discards the edits, clears both flags and closes.
    void CANCEL_SUB();
    // The save without closing; true when applied.
    bool Save();

    ds::ClientDataSet &dataSet() const { return *m_ds; }
    QString keyField() const { return m_keyField; }

    // Removes leading and trailing characters up to the space (control
    // characters and blanks); the full-width space stays.
    static QString trimBlanks(const QString &text);

    // The messages of the shared protocol.
    static QString saveErrorText();      // "登録エラーが発生しました。"
    static QString cancelQuestionText(); // "中止してよろしいですか？\r\n\r\n※現在編集中の内容は破棄されます。"
    static QString numberingRefusalText();
    static QString numberingQuestionText();

protected:
    // ---- Declarations
    // The field rows between the mode bar and the buttons.
    FieldRows &rows() { return m_rows; }
    // Fixed client size of the dialog.
    void setClientSize(const QSize &size);
    // Bound fields; the hint is the tool tip.
    DBEdit *edit(const QString &field, ImeMode ime, const QString &hint);
    // The code: upper case, input method closed; F4 and its button number it.
    DBComboEdit *codeEdit(const QString &field, const QString &hint);
    DBComboBox *wordList(const QString &field, const QStringList &words, const QString &hint);
    // The field focused when the dialog shows (default: the first bound field).
    void setFirstField(QWidget *w) { m_firstField = w; }

    // How a new row's key is drawn at each save attempt.
    void setKeyRule(std::function<QString()> nextKey) { m_nextKey = std::move(nextKey); }
    // F4 numbering of a code column; rows are told apart by the key field.
    void setNumbering(QWidget *codeField, const QString &table, const QString &codeColumn);

    // Checks, run in the order declared.
    void checkRequired(const QString &field, const QString &message, QWidget *focus);
    struct Unique {
        QString table;                          // our own identifiers, never typed text
        QString column;                         // compared with the trimmed field value
        QString field;
        QString exceptColumn;                   // rows with this column = exceptValue() don't count
        std::function<QString()> exceptValue;
        std::function<QString(const QString &value)> message;
        QWidget *focus = nullptr;
    };
    void checkUnique(Unique unique);
    // Any other check: false after it has shown its message.
    void addCheck(std::function<bool()> check) { m_checks.push_back(std::move(check)); }
    // Fields stored trimmed at the save.
    void trimOnSave(const QStringList &fields) { m_trimFields += fields; }

    // ---- Hooks
    virtual void afterDataSetOpen() {}
    // Just before the post of the save (the row is in edit state).
    virtual void beforeStore() {}
    // Applies the edits with their log rows; false when the save failed.
    virtual bool applyChanges();

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    static QList<EditDialog *> &liveDialogs();
    void FormShow();
    void watchCheckBoxes();
    bool updateRecord();
    void discardEdits();
    void warn(const QString &text, QWidget *focus);
    QString currentKey() const;

    QPointer<ds::ClientDataSet> m_ds;
    QString m_keyField;
    QString m_id, m_cd;
    bool m_commitFlg = false;
    bool m_closeChkFlg = false;
    QWidget *m_body;
    FieldRows m_rows;
    QWidget *m_firstField = nullptr;
    std::function<QString()> m_nextKey;
    std::vector<std::function<bool()>> m_checks;
    QStringList m_trimFields;
    QWidget *m_numberField = nullptr;
    QString m_numberTable, m_numberColumn;
};
