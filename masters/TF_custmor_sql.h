#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "契約先抽出条件": the search conditions of the client list.
class TF_custmor_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_custmor_sql(QWidget *parent = nullptr);

    // The rows a client and a billing destination share, from the category
    // to the person in charge; `table` ("T_BASYO. ") writes the columns
    // both joined tables have, empty writes them bare (the category always
    // with its table).
    static QList<ConditionRowDeclaration> partyRows(const QString &table);
    // A text row: を含む, である, でない on a column.
    static ConditionRowDeclaration textRow(const char *label, const QString &column, const char *valueName,
                                           int maxLength, ImeMode ime);
    // The code row "コードNo" (である, でない; no value: null or not null).
    static ConditionRowDeclaration codeNoRow(const QString &column);
};

extern QPointer<TF_custmor_sql> F_custmor_sql;
