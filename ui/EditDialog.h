#pragma once
#include "platform/ImeMode.h"
#include "ui/DbControls.h"
#include "ui/FieldRows.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <functional>

class QAction;
class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class PickerDialog;
namespace ds { class ClientDataSet; }

// What an edit dialog over one record and the rows that hang on it declares
// (the code tables use the one-dataset constructor below):
//     EditDialog({.master = &DM_db_m->CDS_SYAIN, .keyField = "SYAIN_ID",
//                 .details = {&DM_db_m->CDS_TAIYOBO, &DM_db_m->CDS_SHIKAKU},
//                 .save = [this] { return isNew() ? DM_db_m->SYAIN_COMMIT()
//                                                 : DM_trigger->SYAIN_TRIGER(Id(), syozoku()); },
//                 .failureText = EditDialog::conflictText()}, parent)
struct EditDialogDeclaration {
    // The record: opened with the parameter keyField = Id() (no parameter
    // when keyField is empty); "新規" appends a new record to it.
    ds::ClientDataSet *master = nullptr;
    QString keyField;
    // Rows of other tables that hang on the record, opened with the same
    // parameter, in save order. Rows being edited are posted before the record.
    QList<ds::ClientDataSet *> details;
    // Applies the record, its rows and their log rows in one transaction.
    // Empty: DM_db_m->COMMIT_ALL of the master, then the details.
    std::function<bool()> save;
    // Shown (error icon) when the save failed; the dialog stays open with the edits.
    QString failureText;        // empty: saveErrorText()
    // The mode panel: coloured bold text, or white bold text on the colour.
    enum class ModeLook { ColouredText, Filled };
    ModeLook modeLook = ModeLook::ColouredText;
    // The member lays out P_KUBUN, its fields and the two buttons itself;
    // otherwise: mode bar, rows(), buttons at the bottom right.
    bool ownLayout = false;
    // The datasets close when the dialog closes, not only when it is destroyed.
    bool closeDataSetsOnClose = false;
    // A click or typing into a control bound to no field starts an edit of the
    // record. Off where such controls are not the record's (a header written
    // into every row by the save routine).
    bool unboundControlsStartEdit = true;
    // The close question's Yes runs validate() before the save, which runs it
    // again (its questions are asked twice).
    bool checksBeforeCloseSave = false;
    // The close question's Yes closes without saving while "登録" is
    // disabled (a record that may only be looked at).
    bool yesClosesWhenSaveDisabled = false;
};

// The modal edit dialog of a record (TF_<x>_sub): the shared protocol that
// every edit dialog follows, so that a member only declares its datasets,
// fields, checks, save routine and messages.
//
// Calling protocol (the opening window):
//     TF_syozoku_sub d(MainLink::window());
//     d.SetSyozokuId(id); d.SetSyozokuCd(cd);     // "" and "" for a new row
//     d.SetMode(EditDialog::Mode::Edit);          // "修正" in red; "新規" (green) is the default
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                      // the saved key stands in the dataset
//
// What the base does:
// - showing: CloseChkFlg := True, CommitFlg := False; opens the master and
//   the details with the key parameter = Id() and, for a new record, appends
//   an empty record (a key rule drawn when appended runs now, once); focus on
//   the first field. Enter/Down/Up move between fields; Esc does nothing.
// - F11 / "登録 ［F11］" (A_COMMIT): Save() and close when it succeeded.
//   Save(): DB_CONNECT_CHK; fields written into the rows; a key rule drawn at
//   every save runs now; validate(); detail rows being edited posted;
//   prepareSave(); trimmed fields stored back; beforeStore(); the record
//   posted; the save routine (applyChanges(): everything and the log rows in
//   one transaction). A failed save
//   shows the failure text and keeps the dialog open with every edit.
// - F12 / "中止 ［F12］" (A_CANCEL): Cancel_Chk() asks "中止してよろしいですか？…"
//   when a dataset is being edited or holds changes; CANCEL_SUB() discards
//   the changes of every dataset and closes.
// - the close box: while CloseChkFlg is set asks "内容を保存しますか？": Yes
//   checks and saves (a failed save keeps the dialog open), No cancels as F12
//   does, Cancel stays.
// - F4 (A_LIST): the action declared for the focused field; in the numbering
//   field A_MAX_CODENO numbers the code (the largest other code as an
//   integer + 1, as wide as the code that sorts last).
// - a check that fails shows its warning, the tab pages holding its field
//   (and the page it names) and puts the focus in the field.
// - a click on a check box or radio button, or typing into an unbound edit,
//   starts an edit of the record (the member stores their values in
//   beforeStore), so that F12 and the close box ask before dropping them.
//
// Declaring a code-table member (in its constructor):
//     auto *cd = codeEdit("SYOZOKU_CD", hint);        rows().add("コードNo", cd);
//     auto *nm = edit("SYOZOKU_NAME", ImeMode::Open, hint);   rows().add("所属名", nm);
//     setKeyRule([] { return ...; }, KeyDrawn::AtEverySave);
//     checkRequired("SYOZOKU_CD", "コードNoを入力して下さい。", cd);
//     checkUnique({"T_SYOZOKU", "SYOZOKU_CD", "SYOZOKU_CD", "SYOZOKU_CD", [this] { return Cd(); },
//                  [](const QString &v) { return "No： " + v + " はすでに登録されています。"; }, cd});
//     trimOnSave({"SYOZOKU_CD", "SYOZOKU_NAME"});
//     setNumbering(cd, "T_SYOZOKU", "SYOZOKU_CD");
// A dialog over several datasets passes an EditDialogDeclaration, declares
// its checks with addCheck({.passes, .message, .field, .page}) and F4 with
// onF4(field, action), and overrides afterDataSetOpen() and beforeStore()
// for what is its own (unbound controls, rows added to a new record).
//
// Save, cancel, the cancel question and the close box are the base's: their
// actions cannot be disconnected and closeEvent cannot be overridden. Where a
// window differs it overrides a hook, called in this order:
//   save:   validate() -> detail rows posted -> prepareSave() -> trimmed
//           fields -> beforeStore() -> record posted -> applyChanges()
//   cancel: mayDiscard() -> the question -> edits discarded -> afterDiscard()
// control/TF_kansei_sub is the example of a window on every hook.
class EditDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };
    // When a declared key rule draws the key of a new record.
    enum class KeyDrawn {
        WhenAppended,   // once, as the record is appended: its detail rows keep it
        AtEverySave,    // again at every save attempt (the code tables)
    };

    // dataSet holds the one row; it is opened with the parameter keyField = Id().
    EditDialog(ds::ClientDataSet &dataSet, const QString &keyField, QWidget *parent = nullptr);
    explicit EditDialog(EditDialogDeclaration declaration, QWidget *parent = nullptr);
    ~EditDialog() override;   // closes the datasets

    // State set by the caller.
    void SetId(const QString &id) { m_id = id; }
    QString Id() const { return m_id; }
    void SetCd(const QString &cd) { m_cd = cd; }
    QString Cd() const { return m_cd; }
    // The mode, shown by P_KUBUN: "新規" (green) or "修正" (red).
    void SetMode(Mode mode);
    Mode mode() const { return m_mode; }
    bool isNew() const { return m_mode == Mode::New; }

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
    // mayDiscard(), then true when nothing was edited or the user confirms
    // discarding the edits.
    bool Cancel_Chk();
    // Discards the edits (afterDiscard() follows), clears both flags and closes.
    void CANCEL_SUB();
    // The save without closing; true when applied. Refused while A_COMMIT is
    // disabled.
    bool Save();

    // The master dataset (the record).
    ds::ClientDataSet &dataSet() const { return *m_ds; }
    QString keyField() const { return m_keyField; }

    // Removes leading and trailing characters up to the space (control
    // characters and blanks); the full-width space stays.
    static QString trimBlanks(const QString &text);

    // The messages of the shared protocol.
    static QString saveErrorText();      // "登録エラーが発生しました。"
    static QString conflictText();       // "登録が競合しました。…" (the main editors)
    static QString cancelQuestionText(); // "中止してよろしいですか？\r\n\r\n※現在編集中の内容は破棄されます。"
    static QString numberingRefusalText();
    static QString numberingQuestionText();

protected:
    // What F4 runs: the action declared for the focused field, unless the
    // member's F4 differs.
    virtual void listCommand() { A_LISTExecute(); }
    // The flag CommitFlg() reads, for a member that shows it as a value.
    const bool &commitFlag() const { return m_commitFlg; }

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
    // The raised bar at the top: P_KUBUN, then tools after a gap.
    QFrame *modeBar(const QList<QWidget *> &tools = {});
    // The mode with its own text and colour in the panel (SetMode: "新規"
    // green, "修正" red).
    void setModeCaption(Mode mode, const QString &text, const QColor &colour);

    // How a new record's key is drawn.
    void setKeyRule(std::function<QString()> nextKey, KeyDrawn when = KeyDrawn::WhenAppended);
    // F4 numbering of a code column; rows are told apart by the key field.
    void setNumbering(QWidget *codeField, const QString &table, const QString &codeColumn);
    // F4 in field (or a widget inside it) runs action.
    void onF4(QWidget *field, QAction *action);

    // The picker call form of a code field's button or F4: the picker on the
    // field's code (PickerDialog::PickForCode); a choice stores the chosen
    // key in the record's field (edit started) and puts the caret after the
    // code. False when nothing was chosen.
    bool pickCode(DBEdit *edit, PickerDialog &picker);
    // The calendar of a date field, titled caption, on the field's date or
    // today; OK stores the day (no time of day) in the record's field.
    bool pickDate(DBEdit *edit, const QString &caption);
    // Width and Height kept under the window's settings key (the object
    // name): read now, written when the dialog is destroyed.
    void keepSize(const QSize &designed);
    // A code or date field with a button (upper case, input method closed):
    // the button and F4 in it run action.
    DBComboEdit *buttonEdit(const QString &field, QAction *action, const QString &hint);
    // An action of the dialog (shortcut within the window).
    QAction *dialogAction(const QString &name, const QKeySequence &key = {});
    // A field of the given width and the row height of the dialogs.
    static QWidget *fit(QWidget *w, int width);
    // The read-only name beside a code field, in ReadOnlyColor.
    static QLineEdit *nameBox(const QString &objectName);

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
    // A check with its refusal: when passes() is false the message is shown
    // (warning), then the tab page named and the pages holding field, and
    // the focus goes to field.
    struct Check {
        std::function<bool()> passes;
        QString message;
        QWidget *field = nullptr;
        QWidget *page = nullptr;
    };
    void addCheck(Check check);
    // Any other check: false after it has shown its message.
    void addCheck(std::function<bool()> check) { m_checks.push_back(std::move(check)); }
    // Fields of the record stored trimmed at the save (after the checks).
    void trimOnSave(const QStringList &fields) { m_trimFields += fields; }
    // The refusal of a check: warning, pages, focus.
    void refuse(const QString &message, QWidget *field, QWidget *page = nullptr);

    // ---- Hooks
    virtual void afterDataSetOpen() {}
    // The checks of a save (default: the declared checks, Error_Chk()); may
    // ask questions. False after the refusal has been shown.
    virtual bool validate() { return Error_Chk(); }
    // After the detail rows are posted (copying header fields into the rows,
    // counting them); false after its message stops the save.
    virtual bool prepareSave() { return true; }
    // Just before the post of the save; writing to the record, put it into edit first.
    virtual void beforeStore() {}
    // Applies the edits with their log rows; false when the save failed.
    virtual bool applyChanges();
    // Before the cancel question (a lock check); false keeps the dialog as it is.
    virtual bool mayDiscard() { return true; }
    // After the edits were discarded by F12 or the close question's No.
    virtual void afterDiscard() {}

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) final;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    // The save's checks and stores, after the open texts were written.
    bool store();
    static QList<EditDialog *> &liveDialogs();
    QList<ds::ClientDataSet *> dataSets() const;
    void FormShow();
    void watchUnboundControls();
    void startEdit();
    bool updateRecord();
    bool postDetails();
    void discardEdits();
    void closeDataSets();
    void drawKey();
    bool storeChosen(DBEdit *edit, const QVariant &value);
    QString currentKey() const;

    EditDialogDeclaration m_decl;
    // The receiver of A_COMMIT and A_CANCEL, which no member can disconnect.
    QObject *m_protocol;
    Mode m_mode = Mode::New;
    QPointer<ds::ClientDataSet> m_ds;
    QString m_keyField;
    QString m_id, m_cd;
    bool m_commitFlg = false;
    bool m_closeChkFlg = false;
    QWidget *m_body;
    FieldRows m_rows;
    QWidget *m_firstField = nullptr;
    std::function<QString()> m_nextKey;
    KeyDrawn m_keyDrawn = KeyDrawn::WhenAppended;
    std::vector<std::function<bool()>> m_checks;
    QStringList m_trimFields;
    QWidget *m_numberField = nullptr;
    QString m_numberTable, m_numberColumn;
    QList<QPair<QPointer<QWidget>, QAction *>> m_f4;
    bool m_keepSize = false;
};
