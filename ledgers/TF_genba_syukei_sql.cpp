#include "TF_genba_syukei_sql.h"

#include "core/TDM_db_m.h"

using namespace Qt::StringLiterals;

QPointer<TF_genba_syukei_sql> F_genba_syukei_sql;

TF_genba_syukei_sql::TF_genba_syukei_sql(QWidget *parent)
    : TotalsConditionDialog(u"F_genba_syukei_sql"_s,
                            (DM_db_m ? DM_db_m->siteWord() : u"業務"_s) + u"別集計条件"_s,
                            {1, 2, 3, 4, 5, 6, 7, 8, 9}, parent)
{
    if (!F_genba_syukei_sql) F_genba_syukei_sql = this;
}

TF_genba_syukei_sql::~TF_genba_syukei_sql()
{
    if (F_genba_syukei_sql == this) F_genba_syukei_sql = nullptr;
}

#include "moc_TF_genba_syukei_sql.cpp"
