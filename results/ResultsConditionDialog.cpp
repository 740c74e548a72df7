#include "ResultsConditionDialog.h"

#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

ResultsConditionDialog::ResultsConditionDialog(ConditionDialogDeclaration decl, QWidget *parent)
    : ConditionDialog(std::move(decl), parent)
{
    SetUsed(0, true);
    row(0).use->hide();
    E_S_DATE = row(0).edit;
    E_E_DATE = row(0).edit2;
    const QDate day = referenceDay();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    for (int i = 1; i < rowCount(); ++i) {
        row(i).use->setToolTip(QStringLiteral("使用する条件を選択します。"));
        if (row(i).op) row(i).op->setToolTip(QStringLiteral("条件の適用方法を選択します。"));
    }
}

ConditionRowDeclaration ResultsConditionDialog::periodRow(const QString &column, bool reversible)
{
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
    for (int i = 1; i < all.terms.size(); ++i) out.terms << all.terms.at(i);
    for (auto it = all.params.cbegin(); it != all.params.cend(); ++it)
        if (!it.key().startsWith(QStringLiteral("PERIOD"))) out.params.insert(it.key(), it.value());
    return out;
}

ConditionRowDeclaration ResultsConditionDialog::codeRow(const QString &label, const QString &column,
                                                        const QString &valueName, ConditionCodeDeclaration codes)
{
    return {.label = label, .kind = ConditionKind::Code, .column = column, .valueName = valueName,
            .param = column.section(QLatin1Char('.'), 1), .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
            .blank = ConditionBlank::Null, .codes = std::move(codes),
            .hint = label + QStringLiteral("のコード番号を入力します。")};
}

ConditionCodeDeclaration ResultsConditionDialog::lookupCodes(LookupCopy TDM_db_lookup::*copy, const char *key,
                                                             const char *code, const char *name,
                                                             std::function<std::unique_ptr<PickerDialog>(QWidget *)> picker)
{
    return {.copy = [copy]() -> ds::ClientDataSet * { return DM_db_lookup ? &(DM_db_lookup->*copy) : nullptr; },
            .keyField = QString::fromLatin1(key), .codeField = QString::fromLatin1(code),
            .nameField = QString::fromLatin1(name), .picker = std::move(picker)};
}

#include "moc_ResultsConditionDialog.cpp"
