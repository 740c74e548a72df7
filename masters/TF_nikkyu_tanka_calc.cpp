/*
 * Works out a daily rate from a guard's monthly pay, the days of the year and the annual holidays.
 * The constructor takes the pay from the current CDS_SYAIN row once and presets the input boxes;
 * compute() then reads the boxes afresh each time it is called and leaves the arithmetic to
 * rates::monthlyToDaily.
 */
#include "TF_nikkyu_tanka_calc.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
QVariant guardValue(const char *field)
{
    const ds::ClientDataSet &d = DM_db_m->CDS_SYAIN;
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->value() : QVariant();
}
}

TF_nikkyu_tanka_calc::TF_nikkyu_tanka_calc(QWidget *parent) : RateCalcDialog(parent)
{
    setObjectName(QStringLiteral("F_nikkyu_tanka_calc"));
    setWindowTitle(QStringLiteral("日給換算単価計算"));
    m_gekkyu = guardValue("GEKKYU").toDouble();
    QVariant holidays;
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        holidays = DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("KYUJITSUSU")).value();
    E_GEKKYU = amount(QStringLiteral("E_GEKKYU"), m_gekkyu);
    E_NISSU = box(QStringLiteral("E_NISSU"), QStringLiteral("365"));
    E_KYUJITSU = box(QStringLiteral("E_KYUJITSU"), rates::presetText(holidays));

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("隊員の月給")), 0, 0, 1, 3, Qt::AlignCenter);
    g->addWidget(E_GEKKYU, 1, 0, 1, 3, Qt::AlignCenter);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    g->addWidget(line, 2, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("（年間総日数 － 年間総休日日数） ÷ 12")), 3, 0, 1, 3, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("年間総日数")), 4, 0);
    g->addWidget(E_NISSU, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("年間総休日日数")), 5, 0);
    g->addWidget(E_KYUJITSU, 5, 1);
    finish(g, QStringLiteral("＝ 日給換算単価"));
    // Must come last, because compute() reads boxes that have to exist by then.
    Calc();
}

// The pay comes from m_gekkyu, not from the text of E_GEKKYU. By the formula shown in the dialog,
// 365 days less 125 holidays leave 240, or 20 days a month.
std::optional<double> TF_nikkyu_tanka_calc::compute() const
{
    return rates::monthlyToDaily(m_gekkyu, E_NISSU->text(), E_KYUJITSU->text(), rounding());
}

QString TF_nikkyu_tanka_calc::resultName() const { return QStringLiteral("日給"); }

#include "moc_TF_nikkyu_tanka_calc.cpp"
