#pragma once
#include "ui/ConditionDialog.h"

#include "core/TDM_db_lookup.h"
#include "ui/PickerDialog.h"

#include <QDate>

// The condition dialogs of the results lists: the first row is the period
// (always used, its box out of sight), starting as the month of the
// reference day; the other rows are optional.
class ResultsConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    ResultsConditionDialog(ConditionDialogDeclaration decl, QWidget *parent = nullptr);

    QLineEdit *E_S_DATE;
    QLineEdit *E_E_DATE;

    // The period as typed (invalid dates when a text does not convert).
    QDate StartDate() const;
    QDate EndDate() const;
    // The ticked rows other than the period, joined by AND, with their values.
    SqlConditions Filters() const;
    // The demonstration date in demonstration mode, else today.
    static QDate referenceDay();

    // The period row of a declaration (column compared, its hint).
    // reversible: a start after the end is accepted (an empty period).
    static ConditionRowDeclaration periodRow(const QString &column, bool reversible = false);
    // The options of a code line on a key column ("M.SYAIN_ID"), for
    // ConditionRows::code: upper case, ten characters, input method off; an
    // empty code compares with null, an unknown one with the empty key.
    static ConditionRowDeclaration codeOptions(const QString &label, const QString &column);
    // The code lines of the client side on a table alias ("M."): client
    // category, client, billing destination, work category and the site
    // (captioned siteWord).
    static QList<ConditionRowDeclaration> clientSideRows(const QString &alias, const QString &siteWord);
};
