/*
 * Turns a general condition dialog into one whose first row is a compulsory period. The
 * constructor fixes that row and fills in a whole month; StartDate and EndDate then read the typed
 * text, while Filters returns the remaining conditions without the period. The static helpers
 * build row declarations for the lists, and Filters depends on the parameter name that periodRow
 * gives.
 */
#include "ResultsConditionDialog.h"

#include "masters/MasterReferences.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

ResultsConditionDialog::ResultsConditionDialog(ConditionDialogDeclaration decl, QWidget *parent)
    : ConditionDialog(std::move(decl), parent)
{
    // The declaration must put the period row first, since both date edits are taken from row 0.
    // Ticking the box and hiding it keeps the user from switching the period off.
    SetUsed(0, true);
    row(0).use->hide();
    E_S_DATE = row(0).edit;
    E_E_DATE = row(0).edit2;
    const QDate day = referenceDay();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    // The real month length is used, so a reference day of 15 February in a leap year gives the
    // 1st to the 29th.
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    for (int i = 1; i < rowCount(); ++i) {
        row(i).use->setToolTip(QStringLiteral("使用する条件を選択します。"));
        // Rows without a choice of operator have no such control.
        if (row(i).op) row(i).op->setToolTip(QStringLiteral("条件の適用方法を選択します。"));
    }
}

ConditionRowDeclaration ResultsConditionDialog::periodRow(const QString &column, bool reversible)
{
    // Filters recognises the period's values by this parameter name, so the two must change
    // together.
    return {.label = QStringLiteral("日付"), .kind = ConditionKind::DateRange, .column = column,
            .valueName = QStringLiteral("E_S_DATE"), .param = QStringLiteral("PERIOD"),
            .secondName = QStringLiteral("E_E_DATE"), .reversible = reversible,
            .hint = QStringLiteral("日付を入力します。")};
}

QDate ResultsConditionDialog::referenceDay()
{
    return MainLink::today();
}

QDate ResultsConditionDialog::StartDate() const { return DateText::parse(E_S_DATE->text()); }
QDate ResultsConditionDialog::EndDate() const { return DateText::parse(E_E_DATE->text()); }

SqlConditions ResultsConditionDialog::Filters() const
{
    // The period's own term comes first (the period row is always ticked);
    // the list binds the period as S_DATE and E_DATE itself.
    SqlConditions all = Conditions();
    SqlConditions out;
    // Starts at 1 to leave out the period's term: three terms give two, and the period alone gives
    // none.
    for (int i = 1; i < all.terms.size(); ++i) out.terms << all.terms.at(i);
    // Matching by prefix drops every value belonging to the period. No other row may use a
    // parameter starting with PERIOD, or its value would be lost while its term remained.
    for (auto it = all.params.cbegin(); it != all.params.cend(); ++it)
        if (!it.key().startsWith(QStringLiteral("PERIOD"))) out.params.insert(it.key(), it.value());
    return out;
}

ConditionRowDeclaration ResultsConditionDialog::codeOptions(const QString &label, const QString &column)
{
    // The parameter is the part after the dot, so "M.SYAIN_ID" gives "SYAIN_ID"; a column without
    // a dot would give an empty name.
    return {.label = label, .param = column.section(QLatin1Char('.'), 1), .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close, .blank = ConditionBlank::Null, .hint = label + QStringLiteral("のコード番号を入力します。")};
}

QList<ConditionRowDeclaration> ResultsConditionDialog::clientSideRows(const QString &alias, const QString &siteWord)
{
    const auto line = [&alias](const TableReference &reference, const QString &label, const char *key,
                               const char *valueName) {
        // The alias must bring its own dot: "M." and "CUST_ID" make "M.CUST_ID", which codeOptions
        // then splits at that dot.
        const QString column = alias + QString::fromLatin1(key);
        return ConditionRows::code(reference, column, QString::fromLatin1(valueName), codeOptions(label, column));
    };
    return {line(references::codeTable(QStringLiteral("T_C_SYOZOKU")), QStringLiteral("契約先区分"), "C_SYOZOKU_ID",
                 "E_C_SYOZOKU_CD"),
            line(references::client(), QStringLiteral("契約先"), "CUST_ID", "E_CUST_CD"),
            line(references::billingDestination(), QStringLiteral("請求先"), "BASYO_ID", "E_BASYO_CD"),
            line(references::codeTable(QStringLiteral("T_G_SYOZOKU")), QStringLiteral("業務区分"), "G_SYOZOKU_ID",
                 "E_G_SYOZOKU_CD"),
            line(references::site(), siteWord, "GENBA_ID", "E_GENBA_CD")};
}

#include "moc_ResultsConditionDialog.cpp"
