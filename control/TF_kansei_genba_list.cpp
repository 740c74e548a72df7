#include "TF_kansei_genba_list.h"

#include "core/TDM_db_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

QPointer<TF_kansei_genba_list> F_kansei_genba_list;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
}

TF_kansei_genba_list::TF_kansei_genba_list(QWidget *parent)
    : KanseiSiteList(L("F_kansei_genba_list"), &DM_db_list->CDS_KANSEI_GENBA_LIST, parent)
{
    if (!F_kansei_genba_list) F_kansei_genba_list = this;
    CB_KADO = new QComboBox;
    CB_KADO->setObjectName(L("CB_KADO"));
    CB_KADO->setToolTip(S("契約区分でリストを絞り込みます。"));
    CB_KADO->addItems({S("契約期間中"), S("契約終了")});
    addFilter(2, S("契約区分"), CB_KADO, 2);
    CB_KYUJITSU = new QCheckBox(S("非稼働の") + siteWord() + S("も表示(&N)"));
    CB_KYUJITSU->setObjectName(L("CB_KYUJITSU"));
    filterGrid()->addWidget(CB_KYUJITSU, 3, 0, 1, 4);
    connect(CB_KADO, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);
    connect(CB_KYUJITSU, &QCheckBox::toggled, this, &PickerDialog::E_IDChange);
}

void TF_kansei_genba_list::addListConditions(QStringList &where, QVariantMap &params)
{
    where << L("G.END_FLG = :END_FLG");
    params.insert(L("END_FLG"), CB_KADO->currentText());
    if (!CB_KYUJITSU->isChecked()) {
        // The weekday column of the day (our own identifiers).
        static const char *const days[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
        const int weekday = fillDay().date().dayOfWeek();
        where << QStringLiteral("G.%1 = :WORKING").arg(L(days[qBound(1, weekday, 7) - 1]));
        params.insert(L("WORKING"), S("○"));
    }
}
