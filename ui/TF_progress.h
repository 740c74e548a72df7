#pragma once
#include <QDialog>
#include <QPointer>

#include <QProgressBar>
#include <QPushButton>

// Progress of a long operation on the user-interface thread, with "中止".
//   F_progress = new TF_progress(MainLink::window());       // caption "集計中..."
//   F_progress->SetCancelFlg(false);
//   F_progress->show();                         // Count 0, focus on 中止
//   F_progress->PB_NOW->setRange(0, rows + 1);
//   for (...) {
//       work();
//       F_progress->SetCount(F_progress->Count() + 1);
//       F_progress->PB_NOW->setValue(F_progress->Count());
//       QCoreApplication::processEvents();
//       if (F_progress->CancelFlg()) { F_progress->close(); return; }
//   }
//   F_progress->close();                        // frees itself; F_progress becomes null
class TF_progress : public QDialog {
    Q_OBJECT
public:
    explicit TF_progress(QWidget *parent = nullptr);
    ~TF_progress() override;

    bool CancelFlg() const { return m_cancel; }
    void SetCancelFlg(bool v) { m_cancel = v; }
    int Count() const { return m_count; }
    void SetCount(int v) { m_count = v; }

    QProgressBar *PB_NOW;
    QPushButton *BB_CANCEL;

protected:
    void showEvent(QShowEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    bool m_cancel = false;
    int m_count = 0;
};

extern QPointer<TF_progress> F_progress;
