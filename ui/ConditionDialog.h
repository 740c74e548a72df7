#pragma once
#include "ConditionSql.h"

#include <QDialog>
#include <QDate>
#include <QList>
#include <QPair>
#include <functional>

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
class UpDown;

// A period above the condition rows, always used:
//   Month       [year]年[month]月
//   MonthRange  [year]年[month]月～[year]年[month]月分
//   DateRange   [date]～[date]       (calendars on F4)
// "抽出実行(&E)" refuses a year and month that make no month, or a box
// that is no date, with `refusal` (a start after the end is accepted).
struct ConditionPeriodDeclaration {
    enum class Kind { None, Month, MonthRange, DateRange };
    Kind kind = Kind::None;
    QString caption;          // "請求年月"
    QString name;             // the strip's object name ("P_SEIKYU_YM")
    QStringList boxNames;     // "E_Y", "E_M" / "E_S_Y", ... / "E_S_DATE", "E_E_DATE"
    enum class Boxes {
        Spin,                 // year and month as spin boxes
        Edit,                 // number boxes
        EditWithArrows,       // number boxes with up and down arrows
    };
    Boxes boxes = Boxes::Spin;
    QString refusal;          // empty: "日付として認識できません。"
};

// What a search-condition dialog declares.
struct ConditionDialogDeclaration {
    QString formName;      // "F_syain_sql": object name
    QString caption;       // "隊員抽出条件"
    QString prompt;        // "隊員を一覧表示する条件を指定してください。"
    QList<ConditionRowDeclaration> rows;   // top to bottom
    int captionWidth = 100;
    // The order in which the ticked rows' conditions are added (row
    // indexes); empty: top to bottom.
    QList<int> termOrder;
    // The period above the rows (none by default).
    ConditionPeriodDeclaration period;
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
//   ("日付として認識できません。"), a ticked amount or number that is not a
//   number ("数値として認識できません。") and a range whose to-date lies before its
//   from-date ("集計期間として正しくありません。", on the from-date), focusing
//   it; otherwise sets OkFlg and closes.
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
        QLineEdit *edit = nullptr;      // text, code, date, amount; a range's from-date
        QLineEdit *edit2 = nullptr;     // a range's to-date
        QComboBox *choice = nullptr;    // Choice; NumberAndChoice's list
        UpDown *arrows = nullptr;       // NumberAndChoice's arrows
        QLineEdit *name = nullptr;      // the name beside a code
        QToolButton *button = nullptr;  // picker or calendar
        QToolButton *button2 = nullptr; // the to-date's calendar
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

    // The declared period: its boxes in declared order (QSpinBox, QLineEdit
    // or DateBox), the arrows of EditWithArrows boxes, and the strip's
    // layout for tools after it (before its stretch).
    QWidget *periodBox(int i) const { return m_periodBoxes.value(i); }
    UpDown *periodArrows(int i) const { return m_periodArrows.value(i); }
    void addToPeriod(QWidget *w, int spacingBefore = 0);
    // The first day of a month of the period (0: the first, 1: the range's
    // end); invalid when its year and month make no month.
    QDate periodMonth(int which = 0) const;

    QLabel *L_PROMPT;
    QPushButton *BB_COMMIT;     // "抽出実行(&E)"
    QPushButton *BB_CANCEL;     // "キャンセル"
    QAction *A_COMMIT;          // F8
    QAction *A_LIST;            // F4: picker or calendar of the focused box

    // acceptConditions(), then the rows' own checks; sets OkFlg and closes.
    void A_COMMITExecute();
    // The field's own F4 (onF4), else the picker or calendar of the row.
    void A_LISTExecute();
    // The picker or calendar of a row.
    void OpenList(int i);

    static QString dateErrorText();     // "日付として認識できません。"
    static QString amountErrorText();   // "数値として認識できません。"
    static QString rangeErrorText();    // "集計期間として正しくありません。"

protected:
    // The member's checks of "抽出実行(&E)" before the rows' own: false after
    // its refusal has been shown (the dialog stays open).
    virtual bool acceptConditions() { return true; }
    // F4 in field (or inside it) runs open.
    void onF4(QWidget *field, std::function<void()> open);

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildRow(int i, QGridLayout *grid);
    QWidget *buildPeriod();
    bool periodPasses();
    void applyUsed(int i);
    void showName(int i);
    void openPicker(int i);
    void openCalendar(int i, QLineEdit *e);
    QString keyOf(int i, const QString &code) const;

    ConditionDialogDeclaration m_decl;
    QList<Row> m_rows;
    QList<QPair<QWidget *, std::function<void()>>> m_f4;
    QList<QWidget *> m_periodBoxes;
    QList<UpDown *> m_periodArrows;
    QHBoxLayout *m_periodLayout = nullptr;
    // The receiver of A_COMMIT and A_LIST, which no member can disconnect.
    QObject *m_protocol;
};
