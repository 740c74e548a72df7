#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
namespace ds { class ClientDataSet; }

// "検索": moves the board's main list to the next row whose guard name holds
// the typed text. Lives as long as the board; its drop-down list keeps every
// text searched meanwhile (each once).
class TF_kado_kakunin_search : public QDialog {
    Q_OBJECT
public:
    TF_kado_kakunin_search(ds::ClientDataSet &list, QWidget *parent = nullptr);

    QComboBox *CB_NAME;
    QPushButton *B_SERCH;   // "先頭から検索(&F)"
    QPushButton *B_NEXT;    // "次を検索(&N)"
    QPushButton *B_CLOSE;   // "閉じる(&C)"
    // The placement row found last (at first the list's current row).
    QString FoundMeisaiId;

    void B_SERCHClick();
    void B_NEXTClick();

    static QString emptyText();   // "検索文字列を入力して下さい。"
    static QString endText();     // "検索終了しました。"

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void search(bool fromTop);
    ds::ClientDataSet &m_list;
    int m_foundRow = 0;
};
