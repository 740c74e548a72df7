#pragma once
#include <QDialog>
#include <functional>

class DetailGrid;
class QAction;
class QLabel;
class QPushButton;
class QToolBar;

// "一覧で編集して読み込み": the deployment of the daily control's day typed or
// pasted as rows of a site code and, optionally, a guard code
// (DM_db_kansei->CDS_KANSEI_IMPORT). "登録 ［F11］" checks the rows, asks, and
// imports them (D_KANSEI_IMPORT) before the window closes; a failed import
// keeps the window open with its rows. CommitFlg tells the opener to reload.
class TF_d_kansei_import : public QDialog {
    Q_OBJECT
public:
    explicit TF_d_kansei_import(QWidget *parent = nullptr);
    ~TF_d_kansei_import() override;

    QLabel *L_DATE;
    QToolBar *ToolBar1;
    DetailGrid *RxDBGrid1;
    QPushButton *B_COMMIT, *B_CANCEL;
    QAction *A_APPEND, *A_INSERT, *A_DELETE, *A_LIST, *A_PASTE, *A_MOVE_UP, *A_MOVE_DOWM, *A_COMMIT, *A_CANCEL;
    bool CommitFlg = false;

    void A_APPENDExecute();
    void A_INSERTExecute();
    void A_DELETEExecute();
    void A_LISTExecute();
    void A_PASTEExecute();
    void A_MOVE_UPExecute();
    void A_MOVE_DOWMExecute();
    void A_COMMITExecute();
    void A_CANCELExecute();
    // Pastes text: TAB ends a cell, CR (or an LF that follows no CR) a cell and a line.
    void Paste(const QString &text);
    // The rows may be imported (else the message, on the row concerned).
    bool Check();

    // The clipboard's text (the system clipboard unless replaced).
    std::function<QString()> clipboardText;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The site and guard of a row (0-based), and their writing.
    struct Content {
        QVariant site, guard;
    };
    Content contentOf(int row) const;
    void setContent(int row, const Content &c);
    void swapWith(int offset);
    void selectCell(int row, const char *field);
    bool hasRows() const;
    QString m_word;
    bool m_closeQuestion = false;
};
