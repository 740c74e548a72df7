#pragma once
#include "ResultsListWindow.h"

#include <QPointer>

class TF_jisseki_syain_sql;

// "隊員別実績": every guard with placement rows in the period of
// TF_jisseki_syain_sql, one line each with his days, placements and the
// placements still without billing or pay results (in red bold), narrowed
// by the dialog's rows and the kana tabs; "編集 ［F2］" opens the entry
// window by guard; "印刷" prints the input check list.
class TF_jisseki_syain : public ResultsListWindow {
    Q_OBJECT
public:
    explicit TF_jisseki_syain(QWidget *parent = nullptr);
    ~TF_jisseki_syain() override;

    TF_jisseki_syain_sql *Conditions() const;

    // The list's statement: the conditions' terms (with AND) and the kana
    // condition go between the period and the grouping.
    static QString statement(const QString &terms, bool byKey);
};

extern QPointer<QWidget> F_jisseki_syain;
