/*
 * Adds the choice between three kinds of person in charge to a condition dialog with rows 1, 2, 5
 * and 6. The buttons are public, and the totals window reads them to pick its statements and
 * label.
 */
#include "TF_tanto_syukei_sql.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_tanto_syukei_sql> F_tanto_syukei_sql;

TF_tanto_syukei_sql::TF_tanto_syukei_sql(QWidget *parent)
    : TotalsConditionDialog(u"F_tanto_syukei_sql"_s, u"担当者別集計条件"_s, {1, 2, 5, 6}, parent)
{
    if (!F_tanto_syukei_sql) F_tanto_syukei_sql = this;
    auto *group = new QGroupBox(u"集計区分"_s);
    group->setObjectName(u"GB_KUBUN"_s);
    RB_C_TANTO = new QRadioButton(u"契約先担当者(&C)"_s);
    RB_C_TANTO->setObjectName(u"RB_C_TANTO"_s);
    RB_B_TANTO = new QRadioButton(u"請求先担当者(&B)"_s);
    RB_B_TANTO->setObjectName(u"RB_B_TANTO"_s);
    RB_KANSEIKAN = new QRadioButton(u"管制担当者(&K)"_s);
    RB_KANSEIKAN->setObjectName(u"RB_KANSEIKAN"_s);
    auto *h = new QHBoxLayout(group);
    h->addWidget(RB_C_TANTO);
    h->addWidget(RB_B_TANTO);
    h->addWidget(RB_KANSEIKAN);
    h->addStretch(1);
    // Exactly one button is checked from the start; the totals window treats "neither of the other
    // two" as this one.
    RB_C_TANTO->setChecked(true);
    auto *lay = static_cast<QVBoxLayout *>(layout());
    // The base constructor put the issued choice before the last two layout items in the same way,
    // so this group lands directly below it.
    lay->insertWidget(lay->count() - 2, group);
}

TF_tanto_syukei_sql::~TF_tanto_syukei_sql()
{
    if (F_tanto_syukei_sql == this) F_tanto_syukei_sql = nullptr;
}

#include "moc_TF_tanto_syukei_sql.cpp"
