/*
 * Sets up the condition dialog with all nine rows and publishes the first instance through a
 * global pointer.
 */
#include "TF_genba_syukei_sql.h"

#include "TF_genba_daityo.h"

using namespace Qt::StringLiterals;

QPointer<TF_genba_syukei_sql> F_genba_syukei_sql;

TF_genba_syukei_sql::TF_genba_syukei_sql(QWidget *parent)
    : TotalsConditionDialog(u"F_genba_syukei_sql"_s,
                            TF_genba_daityo::siteWord() + u"別集計条件"_s,
                            {1, 2, 3, 4, 5, 6, 7, 8, 9}, parent)
{
    if (!F_genba_syukei_sql) F_genba_syukei_sql = this;
}

TF_genba_syukei_sql::~TF_genba_syukei_sql()
{
    // A later instance leaves the first one's pointer alone.
    if (F_genba_syukei_sql == this) F_genba_syukei_sql = nullptr;
}

#include "moc_TF_genba_syukei_sql.cpp"
