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
}

PeriodConditionDialog::PeriodConditionDialog(ConditionDialogDeclaration decl, QWidget *parent)
    : ConditionDialog(std::move(decl), parent)
{
    E_S_DATE = new DateBox(u"開始日"_s);
    E_S_DATE->setObjectName(QStringLiteral("E_S_DATE"));
    E_E_DATE = new DateBox(u"終了日"_s);
    E_E_DATE->setObjectName(QStringLiteral("E_E_DATE"));
    for (DateBox *b : {E_S_DATE, E_E_DATE}) {
        b->setAlignment(Qt::AlignCenter);
        b->setFixedWidth(110);
        b->setToolTip(u"日付を入力します。"_s);
        Ime::setMode(b, ImeMode::Close);
    }
    BB_WEEK = new QPushButton(u"今週(&W)"_s);
    BB_WEEK->setObjectName(QStringLiteral("BB_WEEK"));
    BB_WEEK->setToolTip(u"日付を今週に設定します。"_s);
    BB_WEEK->setAutoDefault(false);
    connect(BB_WEEK, &QPushButton::clicked, this, &PeriodConditionDialog::A_WEEKExecute);
    auto *period = new QHBoxLayout;
    auto *caption = new QLabel(u"日付"_s);
    caption->setObjectName(QStringLiteral("LMDSimplePanel1"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFixedSize(100, 22);
    caption->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #a0a0a4; background: qlineargradient(x1:0, y1:0,"
                                          " x2:0, y2:1, stop:0 #808080, stop:1 #4d4d4d); color: white; }"));
    period->addSpacing(22);
    period->addWidget(caption);
    period->addWidget(E_S_DATE);
    period->addWidget(new QLabel(u"～"_s));
    period->addWidget(E_E_DATE);
    period->addWidget(BB_WEEK);
    period->addStretch(1);

    GB_VIEW = new QGroupBox(u" セルに表示する項目 "_s);
    GB_VIEW->setObjectName(QStringLiteral("GB_VIEW"));
    auto *lay = qobject_cast<QVBoxLayout *>(layout());
    lay->insertLayout(1, period);
    lay->insertWidget(3, GB_VIEW);
    setTabOrder(E_E_DATE, BB_WEEK);

    const MainSettings &m = MainLink::settings();
    const QDate base = m.SampleFlg ? m.SampleDate : QDate::currentDate();
    E_S_DATE->setText(DateText::format(QDate(base.year(), base.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(base.year(), base.month(), base.daysInMonth())));

    disconnect(A_COMMIT, &QAction::triggered, this, &ConditionDialog::A_COMMITExecute);
    connect(A_COMMIT, &QAction::triggered, this, &PeriodConditionDialog::Commit);
    disconnect(A_LIST, &QAction::triggered, this, &ConditionDialog::A_LISTExecute);
    connect(A_LIST, &QAction::triggered, this, &PeriodConditionDialog::OpenDateList);
}

void PeriodConditionDialog::AddBelowRows(QWidget *w)
{
    auto *lay = qobject_cast<QVBoxLayout *>(layout());
    lay->insertWidget(lay->indexOf(GB_VIEW), w);
}

void PeriodConditionDialog::NameRows(const QList<QPair<const char *, const char *>> &names)
{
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
    const auto [from, to] = kanseihyo::thisWeek(day);
    E_S_DATE->setText(DateText::format(from));
    E_E_DATE->setText(DateText::format(to));
}

void PeriodConditionDialog::Commit()
{
    for (DateBox *b : {E_S_DATE, E_E_DATE}) {
        b->setText(DateText::normalised(b->text()));
        if (!DateText::parse(b->text()).isValid()) {
            b->setFocus(Qt::OtherFocusReason);
            Msg::Warning(dateErrorText(), this);
            return;
        }
    }
    A_COMMITExecute();
}

void PeriodConditionDialog::OpenDateList()
{
    QWidget *f = QApplication::focusWidget();
    if (f == E_S_DATE) E_S_DATE->OpenCalendar();
    else if (f == E_E_DATE) E_E_DATE->OpenCalendar();
    else A_LISTExecute();
}
