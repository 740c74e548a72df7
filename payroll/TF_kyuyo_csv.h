#pragma once
#include <QDialog>
#include <QPointer>

class MarkPickGrids;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TF_kyuyo;
class TMultiTitleRxDBGrid;
namespace ds { class ClientDataSet; class Field; }

// "給与データの作成": a three-page wizard that writes the chosen statements
// of the pay statement list to a CSV file (code page 932, every cell quoted,
// CR LF lines), one column per item of the shared column list
// T_KYUYO_CSV_LIST: statement items, day-kind hour sums, allowance and
// deduction sums. Header, Gengaku and CSVPath are kept under F_kyuyo_csv.
class TF_kyuyo_csv : public QDialog {
    Q_OBJECT
public:
    explicit TF_kyuyo_csv(const TF_kyuyo &list, QWidget *parent = nullptr);
    ~TF_kyuyo_csv() override;

    QStackedWidget *PageControl;
    MarkPickGrids *Statements;                   // page 1: RxDBGrid1, RxDBGrid2
    TMultiTitleRxDBGrid *RxDBGrid3, *RxDBGrid4;  // page 2: available, chosen
    QCheckBox *CB_HEADER, *CB_GENGAKU;
    QLineEdit *E_PATH;
    QToolButton *BB_PATH;
    QPushButton *BB_BACK, *BB_NEXT, *BB_CANCEL;
    QPushButton *BB_APPEND, *BB_APPEND_ALL, *BB_DELETE, *BB_DELETE_ALL;
    QAction *A_SELECT, *A_ALL_ON, *A_ALL_OFF;
    QAction *A_APPEND, *A_APPEND_ALL, *A_DELETE, *A_DELETE_ALL, *A_UP, *A_DOWN;

    int Page() const;   // 1 to 3
    // Reads the statements, the available items and the chosen list.
    void A_DATA_OPENExecute();
    void A_APPENDExecute();
    void A_APPEND_ALLExecute();
    void A_DELETEExecute();
    void A_DELETE_ALLExecute();
    void A_UPExecute();
    void A_DOWNExecute();
    void NextPage();
    void PreviousPage();
    // Writes the file at E_PATH; false on failure (an error while saving the
    // list or writing has shown its text).
    bool CSV_CREATE();
    // The file of the marked rows of CDS_KYUYO_PRINT with the columns of
    // CDS_KYUYO_CSV_LIST, whose changes are saved first. False on failure,
    // with the text of an error (none when the file could not be created).
    static bool WriteCsv(const QString &path, bool header, bool gengaku, QString *error);

    static QString noStatementText();   // "データを作成する隊員を選択してください。"
    static QString noItemText();        // "データを作成する項目を選択してください。"
    static QString noPathText();        // "出力先を指定してください。"
    static QString failedText();        // "データ作成に失敗しました。"
    static QString existsQuestion(const QString &path);

    // Cell texts (without quotes).
    static QString plainNumberText(double value);
    static QString currencyText(double value);
    static QString cellText(const ds::Field &field, bool gengaku);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void ShowPage(int page);
    // The available item matching the current chosen column (rule of the
    // chosen list's open), marked or unmarked.
    void MarkMatch(bool on);
    void Append();
    void ShowScrollBars();
    TMultiTitleRxDBGrid *makeListGrid(const QString &name, ds::ClientDataSet &d);
    const TF_kyuyo &m_list;
    bool m_opened = false;
};

extern QPointer<TF_kyuyo_csv> F_kyuyo_csv;
