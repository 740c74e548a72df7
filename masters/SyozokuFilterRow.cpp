/*
 * Offers affiliation names and turns the chosen one into an SQL condition on its key. The names
 * come from the read copy in DM_db_lookup, while the key is queried through DM_db_m each time a
 * condition is built.
 */
#include "SyozokuFilterRow.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <QComboBox>

SyozokuFilterRow::SyozokuFilterRow(QWidget *parent)
    : PickerFilterRow(QStringLiteral("所属"), QStringLiteral("CB_SYOZOKU"), QStringLiteral("CB1"), parent)
{
}

void SyozokuFilterRow::refill()
{
    QStringList names;
    if (DM_db_lookup) {
        ds::ClientDataSet &copy = DM_db_lookup->CDS_T_SYOZOKU;
        // A copy already open is refreshed rather than opened again.
        if (copy.isActive()) copy.refresh();
        else copy.open();
        const ds::Field &name = copy.fieldByName(QStringLiteral("SYOZOKU_NAME"));
        for (int r = 0; r < copy.recordCount(); ++r) names << copy.textAt(r, name, false);
    }
    fill(allText(), names);
}

void SyozokuFilterRow::addCondition(QStringList &where, QVariantMap &params, const QString &column) const
{
    if (!active()) return;
    QString key;
    if (DM_db_m) {
        try {
            fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT SYOZOKU_ID FROM T_SYOZOKU WHERE SYOZOKU_NAME = :NAME"));
            q.bind(QStringLiteral("NAME"), category->currentText());
            q.exec();
            // Takes the first row only, should several affiliations share the name.
            if (q.next()) key = q.value(0).toString();
        } catch (const fb::FbError &) {
        }
    }
    // A null key never compares, so "でない" leaves out the rows without one.
    where << (negated() ? QStringLiteral("%1 <> :SYOZOKU_ID") : QStringLiteral("%1 = :SYOZOKU_ID")).arg(column);
    // The name must match the placeholder above, so a query using this condition cannot bind
    // SYOZOKU_ID to something else.
    params.insert(QStringLiteral("SYOZOKU_ID"), key);
}

#include "moc_SyozokuFilterRow.cpp"
