/*
 * Converts a monthly or daily basic wage into an hourly rate, with one tab for each basis.
 * SetKihonHou picks the tab, fills its boxes from the current CDS_SYAIN record and starts the
 * calculation; compute then hands the stored amount and the box texts to the rates functions. The
 * tab in front decides both the formula and which hours onOk writes back to the record.
 */
#include "TF_jikyu_tanka_calc.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QVariant guardValue(const char *field)
{
    const ds::ClientDataSet &d = DM_db_m->CDS_SYAIN;
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->value() : QVariant();
}

QFrame *rule()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    return line;
}
}

TF_jikyu_tanka_calc::TF_jikyu_tanka_calc(QWidget *parent) : RateCalcDialog(parent)
{
    setObjectName(QStringLiteral("F_jikyu_tanka_calc"));
    setWindowTitle(QStringLiteral("時給換算単価計算"));
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TS_NIKKYU = new QWidget;
    TS_GEKKYU = new QWidget;
    PageControl1->addTab(TS_NIKKYU, QStringLiteral("日給TO時給"));
    PageControl1->addTab(TS_GEKKYU, QStringLiteral("月給TO時給"));

    E_NIKKYU = amount(QStringLiteral("E_NIKKYU"), 0);
    E_N_JIKAN = box(QStringLiteral("E_N_JIKAN"), QStringLiteral("0"));
    auto *n = new QGridLayout(TS_NIKKYU);
    n->addWidget(new QLabel(QStringLiteral("日給基本給")), 0, 0, 1, 2, Qt::AlignCenter);
    n->addWidget(E_NIKKYU, 1, 0, 1, 2, Qt::AlignCenter);
    n->addWidget(rule(), 2, 0, 1, 2);
    n->addWidget(new QLabel(QStringLiteral("１日の所定労働時間数")), 3, 0);
    n->addWidget(E_N_JIKAN, 3, 1);
    n->setRowStretch(4, 1);

    E_GEKKYU = amount(QStringLiteral("E_GEKKYU"), 0);
    E_NISSU = box(QStringLiteral("E_NISSU"), QStringLiteral("365"));
    E_KYUJITSU = box(QStringLiteral("E_KYUJITSU"), QStringLiteral("0"));
    E_G_JIKAN = box(QStringLiteral("E_G_JIKAN"), QStringLiteral("0"));
    auto *m = new QGridLayout(TS_GEKKYU);
    m->addWidget(new QLabel(QStringLiteral("月給基本給")), 0, 0, 1, 2, Qt::AlignCenter);
    m->addWidget(E_GEKKYU, 1, 0, 1, 2, Qt::AlignCenter);
    m->addWidget(rule(), 2, 0, 1, 2);
    m->addWidget(new QLabel(QStringLiteral("（年間総日数 － 年間総休日日数） ÷ 12 × 1日の所定労働時間数")), 3, 0, 1, 2,
                 Qt::AlignCenter);
    m->addWidget(new QLabel(QStringLiteral("年間総日数")), 4, 0);
    m->addWidget(E_NISSU, 4, 1);
    m->addWidget(new QLabel(QStringLiteral("年間総休日日数")), 5, 0);
    m->addWidget(E_KYUJITSU, 5, 1);
    m->addWidget(new QLabel(QStringLiteral("1日の所定労働時間数")), 6, 0);
    m->addWidget(E_G_JIKAN, 6, 1);

    auto *g = new QGridLayout;
    g->addWidget(PageControl1, 0, 0);
    finish(g, QStringLiteral("＝ 時給換算単価"));
    // Connected last, because QTabWidget emits currentChanged when its first page goes in, and
    // Calc would then run before the boxes exist.
    connect(PageControl1, &QTabWidget::currentChanged, this, &RateCalcDialog::Calc);
}

bool TF_jikyu_tanka_calc::monthly() const { return PageControl1->currentWidget() == TS_GEKKYU; }

void TF_jikyu_tanka_calc::SetKihonHou(const QString &kihonHou)
{
    m_kihonHou = kihonHou;
    const QString hours = rates::presetText(guardValue("SYOTEI_JIKAN_HI"));
    // Without the block, a tab change would start Calc before the new amount and hours are in
    // place. Calc runs once at the end instead.
    const QSignalBlocker block(PageControl1);
    // Any text other than 月給, an empty one included, takes the daily branch.
    if (kihonHou == QStringLiteral("月給")) {
        PageControl1->setCurrentWidget(TS_GEKKYU);
        m_gekkyu = guardValue("GEKKYU").toDouble();
        QVariant holidays;
        // With no open company row, holidays stays an invalid QVariant and presetText decides what
        // the box shows.
        if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
            holidays = DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("KYUJITSUSU")).value();
        E_GEKKYU->setText(rates::amountText(m_gekkyu));
        E_KYUJITSU->setText(rates::presetText(holidays));
        E_G_JIKAN->setText(hours);
    } else {
        PageControl1->setCurrentWidget(TS_NIKKYU);
        m_nikkyu = guardValue("NIKKYU").toDouble();
        E_NIKKYU->setText(rates::amountText(m_nikkyu));
        E_N_JIKAN->setText(hours);
    }
    Calc();
}

std::optional<double> TF_jikyu_tanka_calc::compute() const
{
    // The wage comes from m_gekkyu or m_nikkyu, not from the formatted text of its box; the other
    // inputs are read from the boxes as they stand.
    if (monthly())
        return rates::monthlyToHourly(m_gekkyu, E_NISSU->text(), E_KYUJITSU->text(), E_G_JIKAN->text(), rounding());
    return rates::dailyToHourly(m_nikkyu, E_N_JIKAN->text(), rounding());
}

void TF_jikyu_tanka_calc::onOk()
{
    ds::ClientDataSet &d = DM_db_m->CDS_SYAIN;
    if (!d.isActive() || d.visibleRowCount() == 0) return;
    const auto hours = rates::boxValue((monthly() ? E_G_JIKAN : E_N_JIKAN)->text());
    // A record already in edit or insert keeps its state. The change is left unposted here.
    if (d.state() == ds::DataSetState::Browse) d.edit();
    // Hours that boxValue cannot turn into a number are stored as 0.
    d.fieldByName(QStringLiteral("SYOTEI_JIKAN_HI")).setValue(hours.value_or(0));
}

QString TF_jikyu_tanka_calc::resultName() const { return QStringLiteral("時給"); }

#include "moc_TF_jikyu_tanka_calc.cpp"
