#pragma once
#include "TotalsWindow.h"

class TF_tanto_syukei_sql;

// The totals per person in charge ("担当者別集計"): the controllers, the
// billing destinations' or the clients' persons in charge, each with the
// sums of the sites that have invoices. A row opens the site totals of
// that person.
class TF_tanto_syukei : public TotalsWindow {
    Q_OBJECT
public:
    explicit TF_tanto_syukei(QWidget *parent = nullptr);
    ~TF_tanto_syukei() override;

    TF_tanto_syukei_sql *F_sql;
    QLabel *L_KUBUN;
    // The statement of the sites of one person of the dialog's kind.
    static QString personSiteQuery(const TotalsConditionDialog &d, bool controllers, bool destinations);
    static QString unallocatedName() { return QStringLiteral("集計不能"); }

protected:
    bool openRows() override;
    bool computeRow(const std::function<bool()> &cancelled) override;
    void nameUnallocated(ds::ClientDataSet &row) override;
    void drillDown() override;
};

extern QPointer<QWidget> F_tanto_syukei;
