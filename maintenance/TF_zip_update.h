#pragma once
#include <QPointer>
#include <QWidget>

class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QStatusBar;

// "郵便番号辞書更新": replaces the postal-code dictionary (T_ZIP on the
// postal-code connection) with the national postal-code CSV file, in one
// transaction with progress and "中止"; keeps the download page's address
// (ZIPURL of \Kankyo) and opens it in the browser. One window at most
// (F_zip_update); closing frees it.
class TF_zip_update : public QWidget {
    Q_OBJECT
public:
    explicit TF_zip_update(QWidget *parent = nullptr);
    ~TF_zip_update() override;

    // The download page shown when ZIPURL is missing or empty.
    static const QString DefaultUrl;

    QLineEdit *E_URL;
    QLineEdit *E_CSV_PATH;
    QAction *A_URL_SAVE;
    QAction *A_URL_OPEN;
    QAction *A_CSV_OPEN;
    QAction *A_EXEC;
    QStatusBar *SB_SHITA;
    QFileDialog *OpenDialog1;

    void A_URL_SAVEExecute();
    void A_URL_OPENExecute();
    void A_CSV_OPENExecute();
    void A_EXECExecute();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    bool m_centred = false;
};

extern QPointer<TF_zip_update> F_zip_update;
