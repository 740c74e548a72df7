#pragma once
#include <QDate>
#include <QDialog>
#include <QPointer>

class DateBox;
class QAction;
class QPushButton;

// "ログの削除": asks for the day before which log rows are deleted (that day
// itself stays). OkFlg() is true after a valid "実行(&E)".
class TF_log_del : public QDialog {
    Q_OBJECT
public:
    explicit TF_log_del(QWidget *parent = nullptr);

    bool OkFlg() const { return m_ok; }
    // The day proposed on `today`: the last day of the month before.
    static QDate Proposal(const QDate &today);

    DateBox *E_E_DATE;
    QAction *A_COMMIT;
    QAction *A_LIST;
    QPushButton *BitBtn1;   // キャンセル
    QPushButton *BitBtn2;   // 実行

    void A_COMMITExecute();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_ok = false;
};

extern QPointer<TF_log_del> F_log_del;
