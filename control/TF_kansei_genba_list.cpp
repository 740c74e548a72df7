/*
 * Adds two filters to the site picker, contract state and working day, and turns them into
 * conditions for its list query. A change to either control goes through the same E_IDChange as
 * the picker's own input.
 */
#include "TF_kansei_genba_list.h"

#include "core/TDM_db_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

using namespace Qt::StringLiterals;

QPointer<TF_kansei_genba_list> F_kansei_genba_list;

namespace {
}

TF_kansei_genba_list::TF_kansei_genba_list(QWidget *parent)
    : KanseiSiteList(u"F_kansei_genba_list"_s, &DM_db_list->CDS_KANSEI_GENBA_LIST, parent)
{
    // The global pointer keeps the first instance. Being a QPointer, it becomes null when that
    // dialog is destroyed.
    if (!F_kansei_genba_list) F_kansei_genba_list = this;
    CB_KADO = new QComboBox;
    CB_KADO->setObjectName(u"CB_KADO"_s);
    CB_KADO->setToolTip(u"契約区分でリストを絞り込みます。"_s);
    CB_KADO->addItems({u"契約期間中"_s, u"契約終了"_s});
    addFilter(2, u"契約区分"_s, CB_KADO, 2);
    CB_KYUJITSU = new QCheckBox(u"非稼働の"_s + siteWord() + u"も表示(&N)"_s);
    CB_KYUJITSU->setObjectName(u"CB_KYUJITSU"_s);
    filterGrid()->addWidget(CB_KYUJITSU, 3, 0, 1, 4);
    connect(CB_KADO, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);
    connect(CB_KYUJITSU, &QCheckBox::toggled, this, &PickerDialog::E_IDChange);
}

void TF_kansei_genba_list::addListConditions(QStringList &where, QVariantMap &params)
{
    where << u"G.END_FLG = :END_FLG"_s;
    // The shown caption itself is the value compared with END_FLG, so rewording an entry of
    // CB_KADO changes the query.
    params.insert(u"END_FLG"_s, CB_KADO->currentText());
    if (!CB_KYUJITSU->isChecked()) {
        // The weekday column of the day (our own identifiers).
        static const char *const days[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
        // Qt counts Monday as 1 and Sunday as 7, so Wednesday, 3, takes index 2, "WED". The bound
        // keeps the index inside the table even for an invalid date, whose weekday is 0.
        const int weekday = fillDay().date().dayOfWeek();
        where << QStringLiteral("G.%1 = :WORKING").arg(QString::fromLatin1(days[qBound(1, weekday, 7) - 1]));
        params.insert(u"WORKING"_s, u"○"_s);
    }
}

#include "moc_TF_kansei_genba_list.cpp"
