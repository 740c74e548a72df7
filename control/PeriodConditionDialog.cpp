/*
 * Builds a condition dialog with a date period, a button for the current week and a group for
 * display boxes. The period is added to the declaration before the base class is constructed, so
 * its two boxes exist when the constructor body fetches them. Both the month preset and the week
 * button write formatted text into those boxes, and StartDate and EndDate parse that text again on
 * each call.
 */
#include "PeriodConditionDialog.h"

#include "KanseihyoCells.h"

#include "platform/ImeMode.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The period strip "日付" of the planning calendars.
ConditionDialogDeclaration withPeriod(ConditionDialogDeclaration decl)
{
    decl.period = {.kind = ConditionPeriodDeclaration::Kind::DateRange,
                   .caption = u"日付"_s,
                   .name = QStringLiteral("P_PERIOD"),
                   .boxNames = {QStringLiteral("E_S_DATE"), QStringLiteral("E_E_DATE")}};
    return decl;
}
}

PeriodConditionDialog::PeriodConditionDialog(ConditionDialogDeclaration decl, QWidget *parent)
    : ConditionDialog(withPeriod(std::move(decl)), parent)
{
    // periodBox(0) is the start and periodBox(1) the end; the unchecked casts rely on the
    // DateRange kind set in withPeriod.
    E_S_DATE = static_cast<DateBox *>(periodBox(0));
    E_E_DATE = static_cast<DateBox *>(periodBox(1));
    BB_WEEK = new QPushButton(u"今週(&W)"_s);
    BB_WEEK->setObjectName(QStringLiteral("BB_WEEK"));
    BB_WEEK->setToolTip(u"日付を今週に設定します。"_s);
    // Keeps Enter in a date field from pressing this button instead of confirming.
    BB_WEEK->setAutoDefault(false);
    connect(BB_WEEK, &QPushButton::clicked, this, &PeriodConditionDialog::A_WEEKExecute);
    addToPeriod(BB_WEEK);

    GB_VIEW = new QGroupBox(u" セルに表示する項目 "_s);
    GB_VIEW->setObjectName(QStringLiteral("GB_VIEW"));
    auto *lay = qobject_cast<QVBoxLayout *>(layout());
    // The fixed position 3 depends on the order of the base dialog's layout, which must be a
    // QVBoxLayout.
    lay->insertWidget(3, GB_VIEW);
    setTabOrder(E_E_DATE, BB_WEEK);

    const QDate base = MainLink::today();
    E_S_DATE->setText(DateText::format(QDate(base.year(), base.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(base.year(), base.month(), base.daysInMonth())));
}

// Each widget goes directly above GB_VIEW, so several calls keep their order from top to bottom.
void PeriodConditionDialog::AddBelowRows(QWidget *w)
{
    auto *lay = qobject_cast<QVBoxLayout *>(layout());
    lay->insertWidget(lay->indexOf(GB_VIEW), w);
}

void PeriodConditionDialog::NameRows(const QList<QPair<const char *, const char *>> &names)
{
    // Stops at the shorter of the two lists; surplus names are ignored and surplus rows stay
    // unnamed. A row may have no operator box.
    for (int i = 0; i < rowCount() && i < names.size(); ++i) {
        row(i).use->setObjectName(QString::fromLatin1(names.at(i).first));
        row(i).use->setToolTip(u"使用する条件を選択します。"_s);
        if (row(i).op) {
            row(i).op->setObjectName(QString::fromLatin1(names.at(i).second));
            row(i).op->setToolTip(u"条件の適用方法を選択します。"_s);
        }
    }
}

QDate PeriodConditionDialog::StartDate() const { return DateText::parse(E_S_DATE->text()); }
QDate PeriodConditionDialog::EndDate() const { return DateText::parse(E_E_DATE->text()); }

void PeriodConditionDialog::A_WEEKExecute() { SetWeekOf(QDate::currentDate()); }

void PeriodConditionDialog::SetWeekOf(const QDate &day)
{
    // Wednesday 16 April 2025 gives Sunday the 13th to Saturday the 19th.
    const auto [from, to] = kanseihyo::thisWeek(day);
    E_S_DATE->setText(DateText::format(from));
    E_E_DATE->setText(DateText::format(to));
}

#include "moc_PeriodConditionDialog.cpp"
