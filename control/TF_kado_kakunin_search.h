#pragma once
#include "ui/FindDialog.h"

namespace ds { class ClientDataSet; }

// "検索": moves the board's main list to the next row whose guard name holds
// the typed text. Lives as long as the board; its drop-down list keeps every
// text searched meanwhile (each once).
class TF_kado_kakunin_search : public FindDialog {
    Q_OBJECT
public:
    TF_kado_kakunin_search(ds::ClientDataSet &list, QWidget *parent = nullptr);

    QPushButton *B_SERCH;   // "先頭から検索(&F)"
    QPushButton *B_NEXT;    // "次を検索(&N)"
    QPushButton *B_CLOSE;   // "閉じる(&C)"
    // The placement row found last (at first the list's current row).
    QString FoundMeisaiId;

    void B_SERCHClick() { Find(true); }
    void B_NEXTClick() { Find(false); }

    static QString endText();     // "検索終了しました。"

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Nothing more found: back on the row found last.
    bool findRow(const QString &text, bool fromTop);
    ds::ClientDataSet &m_list;
    int m_foundRow = 0;
};
