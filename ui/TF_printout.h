#pragma once
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// Print range and copies "印刷". The preview gives it its page count and the
// page it shows, runs it through Msg::Exec and, when OkFlg() is true, prints
// StartPage() to EndPage() Copies() times.
class TF_printout : public QDialog {
    Q_OBJECT
public:
    explicit TF_printout(QWidget *parent = nullptr);

    void SetPageCount(int count) { m_pageCount = count; }
    void SetCurrentPage(int page) { m_currentPage = page; }

    int StartPage() const { return m_start; }
    int EndPage() const { return m_end; }
    int Copies() const { return m_copies; }
    bool OkFlg() const { return m_ok; }

    QRadioButton *RB_ALL;
    QRadioButton *RB_VIEW;
    QRadioButton *RB_PAGE;
    QLineEdit *E_START;
    QLineEdit *E_END;
    QLineEdit *E_COPIES;
    UpDown *UD_START;
    UpDown *UD_END;
    UpDown *UD_COPIES;
    QPushButton *BB_OK;
    QPushButton *BB_CANCEL;

protected:
    void showEvent(QShowEvent *) override;

private:
    void onOk();
    void onCancel();
    void updatePageFields();

    int m_pageCount = 1;
    int m_currentPage = 1;
    int m_start = 1;
    int m_end = 1;
    int m_copies = 1;
    bool m_ok = false;
};

extern QPointer<TF_printout> F_printout;
