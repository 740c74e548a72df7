#pragma once
#include "ui/ConditionDialog.h"

class QCheckBox;

// "隊員抽出条件": the conditions of the guard list (24 rows and
// "在籍する隊員のみ表示(&A)"), kept while the list window lives.
class TF_syain_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_syain_sql(QWidget *parent = nullptr);

    // Row numbers of the rows that tests and the list read (0-based).
    enum RowIndex {
        SyainCd, Kana, SyainName, Syozoku, Nyusya, Taisya, KyuyoCalc, Gekkyu, Nikkyu, Jikyu, JyujiGyomu,
        KoyoKubun, Sex, Blood, Birth, Tel1, Tel2, Yubin, Address1, Address2, Address3, Address4, GSyozoku,
        PhotoDate, Zaiseki
    };
    QCheckBox *CB_ZAISEKI;
};
