#pragma once
#include "ResultsListWindow.h"

#include <QPointer>

class TF_jisseki_genba_sql;

// The site word followed by "別実績": every site with control records and
// placement rows in the period of TF_jisseki_genba_sql, one line each with
// its days, placements, the placements still without billing or pay results
// (in red bold) and the billed and paid amounts, narrowed by the dialog's
// lines and the kana tabs; "編集 ［F2］" opens the entry window by site;
// "印刷" prints the input check list.
class TF_jisseki_genba : public ResultsListWindow {
    Q_OBJECT
public:
    explicit TF_jisseki_genba(QWidget *parent = nullptr);
    ~TF_jisseki_genba() override;

    TF_jisseki_genba_sql *Conditions() const;

    // The list's statement: the conditions' terms (with AND) and the kana
    // condition go between the period and the grouping.
    static QString statement(const QString &terms, bool byKey);
    // The entry window by site on a site for a period (modal).
    static void OpenSiteEntry(const QString &genbaId, const QDate &from, const QDate &to);
};

extern QPointer<QWidget> F_jisseki_genba;
