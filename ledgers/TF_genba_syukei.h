#pragma once
#include "TotalsWindow.h"

class TF_genba_syukei_sql;

// The site totals (the site word + "別集計"): every site with invoices or
// pay statements in the months (or ever), with billing, discount, cost,
// gross profit and rate, the row of pay no site could take, and the sums.
// A row opens the site ledger.
class TF_genba_syukei : public TotalsWindow {
    Q_OBJECT
public:
    explicit TF_genba_syukei(QWidget *parent = nullptr);
    ~TF_genba_syukei() override;

    TF_genba_syukei_sql *F_sql;
    // The statement of the sites and its parameters for the dialog's conditions.
    static QString siteQuery(const TotalsConditionDialog &d, bool byKey, QVariantMap *params);
    static QString unallocatedName() { return QStringLiteral("給与集計不能額"); }

protected:
    bool openRows() override;
    bool computeRow(const std::function<bool()> &cancelled) override;
    void nameUnallocated(ds::ClientDataSet &row) override;
    void drillDown() override;
    bool drilledInto() const override;
    void takeDrillDown() override;
};

extern QPointer<QWidget> F_genba_syukei;
