#pragma once
#include "ConditionSql.h"

#include <QDialog>
#include <QList>

class CaptionPanel;
class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// What a search-condition dialog declares.
struct ConditionDialogDeclaration {
    QString formName;      // "F_syain_sql": object name
    QString caption;       // "隊員抽出条件"
    QString prompt;        // "隊員を一覧表示する条件を指定してください。"
    QList<ConditionRowDeclaration> rows;   // top to bottom; the conditions follow this order
    int captionWidth = 100;
};

// The search-condition dialogs (TF_<x>_sql): one row per condition with a use
// check box, a caption, its value control and an operator list. It lives as
// long as its list window and is shown again for every search, so ticked rows
// and values stay, also after "キャンセル".
//
// - Ticking a row enables its value and operator controls (the name beside a
//   code in ReadOnlyColor) and focuses the value; clearing the tick disables
//   them after 200 ms and keeps their values.
// - Code boxes show the name of their code; Enter in a code box whose name is
//   empty, its button and F4 open the picker (the whole list on the code's
//   row, or else the rows starting with the code); a choice writes its code.
// - Date boxes are normalised to "yyyy/mm/dd" when left; their button and F4
//   open the calendar titled with the row's caption on the box's date or today.
// - "抽出実行(&E)" (F8) refuses a ticked date that is not a date
//   ("日付として認識できません。") and a ticked amount that is not a number
//   ("数値として認識できません。"), focusing it; otherwise sets OkFlg and closes.
//   "キャンセル" and Esc close without it.
// - Conditions() reads the controls as they are now, confirmed or not: the
//   list window's kana tabs search with whatever the dialog holds.
//
// A member is a declaration:
//     TF_tai_sql::TF_tai_sql(QWidget *parent)
//         : ConditionDialog({.formName = "F_tai_sql", .caption = "警備隊抽出条件", ...,
//                            .rows = {{.label = "コードNo", .column = "TAI_CD", ...}, ...}}, parent) {}
// and its list window adds Conditions() to its query:
//     if (F_tai_sql->Execute()) Load();     // A_SQL
//     ... "WHERE T.TAI_ID IS NOT NULL " + c.andTerms() ...; c.bindTo(list);
class ConditionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConditionDialog(ConditionDialogDeclaration decl, QWidget *parent = nullptr);
    ~ConditionDialog() override;

    // Set by "抽出実行(&E)"; cleared whenever the dialog is shown.
    bool OkFlg = false;
    // Shows the dialog modally: true when the conditions were confirmed.
    bool Execute();

    // The conditions of the ticked rows, in row order.
    SqlConditions Conditions() const;

    // The controls of a row (those its kind has; the others are null).
    struct Row {
        QCheckBox *use = nullptr;
        CaptionPanel *caption = nullptr;
        QLineEdit *edit = nullptr;      // text, code, date, amount; a range's start
        QLineEdit *edit2 = nullptr;     // a range's end
        QToolButton *button2 = nullptr; // its calendar
        QComboBox *choice = nullptr;    // Choice
        QLineEdit *name = nullptr;      // the name beside a code
        QToolButton *button = nullptr;  // picker or calendar
        QComboBox *op = nullptr;        // operators (none for Flag rows)
        QAction *enterOpens = nullptr;  // Enter in a code whose name is empty
    };
    int rowCount() const { return int(m_rows.size()); }
    const Row &row(int i) const { return m_rows.at(i); }
    // The row whose value control has this object name (-1: none).
    int rowOf(const QString &valueName) const;
    // Ticks or clears a row as a click on its box does.
    void SetUsed(int i, bool on);
    bool isUsed(int i) const;

    const ConditionDialogDeclaration &declaration() const { return m_decl; }

    QLabel *L_PROMPT;
    QPushButton *BB_COMMIT;     // "抽出実行(&E)"
    QPushButton *BB_CANCEL;     // "キャンセル"
    QAction *A_COMMIT;          // F8
    QAction *A_LIST;            // F4: picker or calendar of the focused box

    void A_COMMITExecute();
    void A_LISTExecute();
    // The picker or calendar of a row.
    void OpenList(int i);

    static QString dateErrorText();     // "日付として認識できません。"
    static QString amountErrorText();   // "数値として認識できません。"

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildRow(int i, QGridLayout *grid);
    void applyUsed(int i);
    void showName(int i);
    void openPicker(int i);
    void openCalendar(int i, QLineEdit *e);
    QLineEdit *addDateBox(int i, const QString &name, int width, QHBoxLayout *box, QToolButton **button);
    QString keyOf(int i, const QString &code) const;

    ConditionDialogDeclaration m_decl;
    QList<Row> m_rows;
};
