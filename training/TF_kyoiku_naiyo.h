#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The course line's "具体的内容" edited at length. The caller places the
// dialog, puts the line's text into M_NAIYO, shows it modally and, when
// OkFlg() is raised, takes the memo's text back:
//   F_kyoiku_naiyo->move(pos);
//   F_kyoiku_naiyo->M_NAIYO->setPlainText(text);
//   F_kyoiku_naiyo->SetMaxBytes(field.size());
//   Msg::Exec(F_kyoiku_naiyo);
//   if (F_kyoiku_naiyo->OkFlg()) field.setValue(F_kyoiku_naiyo->StoredText());
// "OK" raises the flag; "キャンセル", Esc and the close box leave it lowered.
// A text longer than the column holds (SetMaxBytes) is refused at "OK" with
// a message and stays in the memo, whole, to be shortened.
class TF_kyoiku_naiyo : public QDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_naiyo(QWidget *parent = nullptr);

    bool OkFlg() const { return m_ok; }
    void SetOkFlg(bool ok) { m_ok = ok; }
    // The most the column holds in CP932 bytes (0: no limit).
    void SetMaxBytes(int bytes) { m_maxBytes = bytes; }
    // The memo's text as stored: its lines ending in CR LF.
    QString StoredText() const;

    QPlainTextEdit *M_NAIYO;
    QPushButton *BB_CANCEL;
    QPushButton *BB_OK;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_ok = false;
    int m_maxBytes = 0;
};
