#pragma once
#include <QString>
#include <QStringList>

class TDM_db_m;
namespace ds { class ClientDataSet; }

// The small code tables: their key rules and the words their columns store.
namespace codes {

// How a new row's key is drawn from STR_GET_<X>_ID.
enum class KeyRule {
    MaxIdPlusOne,   // the procedure returns MAXID: the key is MAXID + 1, 1 when null
    NewId,          // the procedure returns NEW_ID from a generator, taken as it is
};

struct Table {
    QString table;       // "T_SYOZOKU"
    QString keyField;    // "SYOZOKU_ID"
    QString codeField;   // "SYOZOKU_CD"; empty for the text-only tables
    QString nameField;   // the name, or the one text of a text-only table
    QString procedure;   // "STR_GET_SYOZOKU_ID"
    KeyRule rule;
    // Its datasets in DM_db_m: the one-row edit dataset CDS_<X> and, for the
    // coded tables with a list window, the list CDS_Q_<X> (nullptr otherwise).
    ds::ClientDataSet TDM_db_m::*edit = nullptr;
    ds::ClientDataSet TDM_db_m::*list = nullptr;
};

// All of them: the company's code masters in their order, then the contact categories.
const QList<Table> &tables();
// The entry of one table ("T_TEATE"); throws std::out_of_range when unknown.
const Table &table(const QString &tableName);

// The key for a new row of the table, as ten digits ("0000000010").
// Database errors escape as fb::FbError.
QString nextKey(TDM_db_m &dm, const Table &table);

// Stored words (exactly as written to the columns).
namespace words {
inline const QString Taxable = QStringLiteral("課税");
inline const QString NotTaxable = QStringLiteral("非課税");
inline const QString PerJob = QStringLiteral("業務別");
inline const QString PerDay = QStringLiteral("日別");
inline const QString PerMonth = QStringLiteral("月別");
inline const QString Counted = QStringLiteral("対象");
inline const QString NotCounted = QStringLiteral("対象外");
inline const QString IncomeDeduction = QStringLiteral("○");
inline const QString OutOfUse = QStringLiteral("使用不可");

// T_TEATE.KAZEI_KUBUN, KIKAN_KUBUN and CHINGIN_KUBUN.
inline const QStringList AllowanceTax{Taxable, NotTaxable};
inline const QStringList AllowancePeriod{PerJob, PerDay, PerMonth};
inline const QStringList AllowancePremium{Counted, NotCounted};
}

}
