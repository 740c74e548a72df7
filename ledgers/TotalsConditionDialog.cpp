/*
 * Builds and reads the conditions shared by the totals windows. A list of row numbers is turned
 * into a declaration for the base dialog, while row 1, the period, is built by hand and inserted
 * above the others. m_numbers ties each row number to the base dialog's index, and all access by
 * number goes through it. Callers ask used(n) first, then read the boxes or the two dates;
 * acceptConditions refuses an enabled period whose boxes make no month.
 */
#include "TotalsConditionDialog.h"

#include "IssuedChoice.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_kanseikan_list.h"
#include "masters/TF_tanto_list.h"

#include "ui/CaptionPanel.h"
#include "ui/ConditionRows.h"
#include "ui/FiscalPeriod.h"
#include "ui/Later.h"
#include "ui/Messages.h"
#include "ui/UpDown.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using TotalsPicker = std::function<std::unique_ptr<PickerDialog>(QWidget *)>;

// The options of a code row; the window sets the column it compares.
ConditionRowDeclaration totalsCodeOptions(const QString &label)
{
    return {.label = label, .operators = {ConditionOp::Is, ConditionOp::IsNot}, .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close};
}

ConditionRowDeclaration totalsNameRow(const char *label, const char *valueName, TotalsPicker picker)
{
    return {.label = QString::fromUtf8(label), .kind = ConditionKind::Text,
            .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = QString::fromLatin1(valueName),
            .upperCase = true, .ime = ImeMode::Open, .width = 140, .codes = {.picker = std::move(picker)}};
}

template <class Picker>
TotalsPicker totalsPicker()
{
    // Captures nothing but the type, so the picker is created when the function is called, not
    // when the row is declared.
    return [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<Picker>(p); };
}

ConditionRowDeclaration totalsRow(int n)
{
    // Row 1 never arrives here, as the caller skips it; the default branch serves row 9.
    switch (n) {
    case 2:
        return ConditionRows::code(references::codeTable(u"T_C_SYOZOKU"_s), {}, u"E_C_SYOZOKU_CD"_s,
                                   totalsCodeOptions(u"契約先区分"_s));
    case 3:
        return ConditionRows::code(references::client(), {}, u"E_CUST_CD"_s, totalsCodeOptions(u"契約先"_s));
    case 4:
        return ConditionRows::code(references::billingDestination(), {}, u"E_BASYO_CD"_s, totalsCodeOptions(u"請求先"_s));
    case 5:
        return ConditionRows::code(references::codeTable(u"T_G_SYOZOKU"_s), {}, u"E_G_SYOZOKU_CD"_s,
                                   totalsCodeOptions(u"業務区分"_s));
    case 6:
        // This row has no value to type: the chosen operator is itself the value.
        // totals::siteTerms binds its text to END_FLG, so rewording these entries changes what the
        // query compares.
        return {.label = u"契約区分"_s, .kind = ConditionKind::Word,
                .operators = {u"契約期間中"_s, u"契約終了"_s}};
    case 7: return totalsNameRow("管制担当者", "E_KANSEIKAN", totalsPicker<TF_kanseikan_list>());
    case 8: return totalsNameRow("請求先担当者", "E_B_TANTO", totalsPicker<TF_tanto_list>());
    default: return totalsNameRow("契約先担当者", "E_C_TANTO", totalsPicker<TF_tanto_list>());
    }
}

ConditionDialogDeclaration totalsDeclaration(const QString &formName, const QString &caption, const QList<int> &rows)
{
    ConditionDialogDeclaration d{.formName = formName, .caption = caption, .prompt = u"集計条件を指定してください。"_s};
    for (const int n : rows)
        if (n > 1) d.rows << totalsRow(n);
    return d;
}

}

QString TotalsConditionDialog::badRangeText() { return u"集計期間が不正です。"_s; }

TotalsConditionDialog::TotalsConditionDialog(const QString &formName, const QString &caption,
                                             const QList<int> &rows, QWidget *parent)
    : ConditionDialog(totalsDeclaration(formName, caption, rows), parent)
{
    // Must use the same filter and order as totalsDeclaration, so that m_numbers.at(i) describes
    // row(i). With rows {1, 2, 5, 6} it holds 2, 5, 6, and row number 5 is found at index 1.
    for (const int n : rows)
        if (n > 1) m_numbers << n;
    // The row's number in its controls' names: CheckBox<n>, CB<n>.
    for (int i = 0; i < rowCount(); ++i) {
        const QString n = QString::number(m_numbers.at(i));
        row(i).use->setObjectName(u"CheckBox"_s + n);
        row(i).use->setProperty("tag", m_numbers.at(i));
        if (row(i).op) row(i).op->setObjectName(u"CB"_s + n);
    }
    auto *lay = static_cast<QVBoxLayout *>(layout());
    // buildPeriod also creates m_periodUse and the four boxes, so it has to run before anything
    // below touches them.
    lay->insertWidget(1, buildPeriod());
    // Names: ten typed characters; a name chosen in a picker is kept whole.
    for (const int n : {7, 8, 9})
        if (QLineEdit *e = Edit(n)) e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"^.{0,10}$"_s), e));
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setToolTip(u"使用する条件を選択します。"_s);
        if (row(i).op) row(i).op->setToolTip(u"条件の適用方法を選択します。"_s);
    }
    m_periodUse->setToolTip(u"使用する条件を選択します。"_s);
    GB_TAISYO = new IssuedChoice(formName, this);
    RB_SUMI = GB_TAISYO->RB_SUMI;
    RB_ALL = GB_TAISYO->RB_ALL;
    // Goes before the last two layout items, which stay at the bottom.
    lay->insertWidget(lay->count() - 2, GB_TAISYO);
}

// Row 1: the use box, "集計期間", [year]年[month]月～[year]年[month]月 with
// arrows, from the company's fiscal period.
QWidget *TotalsConditionDialog::buildPeriod()
{
    auto *strip = new QWidget;
    strip->setObjectName(u"P_KIKAN"_s);
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    m_periodUse = new QCheckBox;
    m_periodUse->setObjectName(u"CheckBox1"_s);
    m_periodUse->setProperty("tag", 1);
    m_periodUse->setChecked(true);
    h->addWidget(m_periodUse);
    auto *caption = new CaptionPanel(u"集計期間"_s);
    caption->setFixedSize(declaration().captionWidth, 22);
    h->addWidget(caption);
    // The arrays run in parallel: an even index is a year, an odd one a month, and i / 2 selects
    // start or end. Index 2 is thus the end year, filled from ends[1].
    QLineEdit **boxes[] = {&E_S_Y, &E_S_M, &E_E_Y, &E_E_M};
    const char *names[] = {"E_S_Y", "E_S_M", "E_E_Y", "E_E_M"};
    const char *after[] = {"年", "月～", "年", "月"};
    const QDate ends[] = {FiscalPeriod::start(), FiscalPeriod::end()};
    for (int i = 0; i < 4; ++i) {
        const bool year = i % 2 == 0;
        const int low = year ? 1900 : 1, high = year ? 2100 : 12;
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(names[i]));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setMaxLength(4);
        e->setValidator(new QIntValidator(low, high, e));
        e->setFixedSize(year ? 56 : 36, 22);
        Ime::setMode(e, ImeMode::Close);
        const QDate &d = ends[i / 2];
        // Without a valid fiscal date the box stays empty, and the user has to fill it in or
        // switch the period off.
        if (d.isValid()) e->setText(QString::number(year ? d.year() : d.month()));
        *boxes[i] = e;
        h->addWidget(e);
        m_periodArrows << new UpDown(e, low, high);
        h->addWidget(m_periodArrows.constLast());
        h->addWidget(new QLabel(QString::fromUtf8(after[i])));
    }
    h->addStretch(1);
    // Connected after setChecked(true), so the initial state does not trigger it while the boxes
    // are still being built.
    connect(m_periodUse, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            applyPeriodUsed();
            // The box can also be switched by setUsed while the dialog is hidden, when moving the
            // focus would make no sense.
            if (isVisible()) E_S_Y->setFocus(Qt::OtherFocusReason);
        } else {
            // Off after a short pause; the values stay.
            Later::run(this, 200, [this] { applyPeriodUsed(); });
        }
    });
    return strip;
}

void TotalsConditionDialog::applyPeriodUsed()
{
    // Reads the box's present state instead of taking it as an argument. If the period is switched
    // off and on again within the 200 ms pause, the delayed call finds it on and leaves the boxes
    // enabled.
    const bool on = m_periodUse->isChecked();
    for (QWidget *w : {E_S_Y, E_S_M, E_E_Y, E_E_M}) w->setEnabled(on);
    for (QWidget *w : std::as_const(m_periodArrows)) w->setEnabled(on);
}

bool TotalsConditionDialog::acceptConditions()
{
    if (!used(1)) return true;
    // The start is tested first, so when both ends are wrong the focus goes to the start year and
    // one message appears.
    QLineEdit *fault = !startDate().isValid() ? E_S_Y : !endDate().isValid() ? E_E_Y : nullptr;
    if (!fault) return true;
    fault->setFocus(Qt::OtherFocusReason);
    Msg::Warning(badRangeText(), this);
    return false;
}

bool TotalsConditionDialog::SumiOnly() const { return GB_TAISYO->issuedOnly(); }

// Gives -1 for a row the dialog does not have, and also for 1, since the period is not a base row.
int TotalsConditionDialog::indexOfRow(int n) const { return int(m_numbers.indexOf(n)); }

QCheckBox *TotalsConditionDialog::CheckBox(int n) const
{
    // The period's box lives outside the base rows and needs its own branch; Edit(1) and CB(1)
    // give null.
    if (n == 1) return m_periodUse;
    const int i = indexOfRow(n);
    return i < 0 ? nullptr : row(i).use;
}

QLineEdit *TotalsConditionDialog::Edit(int n) const
{
    const int i = indexOfRow(n);
    return i < 0 ? nullptr : row(i).edit;
}

QComboBox *TotalsConditionDialog::CB(int n) const
{
    const int i = indexOfRow(n);
    return i < 0 ? nullptr : row(i).op;
}

bool TotalsConditionDialog::used(int n) const
{
    // A row the dialog lacks counts as unused, so shared code can ask about any number without
    // knowing which dialog it has.
    const QCheckBox *c = CheckBox(n);
    return c && c->isChecked();
}

void TotalsConditionDialog::setUsed(int n, bool on)
{
    if (QCheckBox *c = CheckBox(n)) c->setChecked(on);
}

namespace {
QDate totalsMonth(const QLineEdit *year, const QLineEdit *month)
{
    // Empty or non-numeric text becomes 0 through toInt and so ends as an invalid date.
    const int y = year->text().trimmed().toInt(), m = month->text().trimmed().toInt();
    if (y < 1 || m < 1 || m > 12) return {};
    return QDate(y, m, 1);
}
}

QDate TotalsConditionDialog::startDate() const { return totalsMonth(E_S_Y, E_S_M); }

QDate TotalsConditionDialog::endDate() const
{
    const QDate d = totalsMonth(E_E_Y, E_E_M);
    // The day comes from the month itself: February 2024 gives the 29th, February 2023 the 28th.
    // An invalid date is passed on unchanged for acceptConditions to catch.
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : d;
}

#include "moc_TotalsConditionDialog.cpp"
