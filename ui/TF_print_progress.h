#pragma once
#include <QDialog>
#include <QPointer>

class QProgressBar;
class QPushButton;

// Progress of a print job: a small window without a caption, its bar and
// "キャンセル", which only sets CancelFlg; the print job reads the flag at
// its next sheet and closes the window.
class TF_print_progress : public QDialog {
    Q_OBJECT
public:
    explicit TF_print_progress(QWidget *parent = nullptr);
    ~TF_print_progress() override;

    bool CancelFlg() const { return m_cancel; }
    void SetCancelFlg(bool v) { m_cancel = v; }

    QProgressBar *PB_NOW;
    QPushButton *BB_CANCEL;

protected:
    void showEvent(QShowEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    bool m_cancel = false;
};

extern QPointer<TF_print_progress> F_print_progress;
