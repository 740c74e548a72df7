// Payment slips: the line datasets with their events, the list and
// receivables sets, and the two writes of a slip.
#include "NyukinRecords.h"

#include "TDM_db_seikyu.h"

#include "core/Messages.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"
#include "ui/CodeField.h"

using namespace Qt::StringLiterals;

namespace {

using D = TDM_db_lookup;
using wiring::LookupDeclaration;

ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }

const QString Money = QStringLiteral(",0");
const QString PaymentLog = QStringLiteral("入金");

// The grouping comma is only in the display format, so the user edits plain digits.
ds::FieldDef money(const char *name) { return ds::number(QString::fromLatin1(name)).format(Money).edit(QStringLiteral("0")); }
ds::FieldDef internalText(const char *name, int size) { return ds::internal(QString::fromLatin1(name), ds::FieldType::String, size); }
ds::FieldDef internalMoney(const char *name)
{
    return ds::internal(QString::fromLatin1(name), ds::FieldType::Float).format(Money).edit(QStringLiteral("0"));
}
// The second name is the field being summed; it has to be one of the fields of the same dataset,
// as NYUKIN_TOTAL is for SUM_NYUKIN_TOTAL.
ds::FieldDef sumOf(const char *name, const char *of)
{
    return ds::aggregate(QString::fromLatin1(name), ds::AggregateKind::Sum, QString::fromLatin1(of)).format(Money);
}

// One name serves both sides: the key is called the same in the dataset and in the lookup copy,
// and the result field bears the name of the column it is read from. CUST_CD, for example, is
// found in CDS_T_CUSTMOR by matching CUST_ID.
LookupDeclaration fromCopy(const char *name, wiring::CopyMember copy, const char *key, int size)
{
    return {.name = name, .copy = copy, .keyFields = key, .lookupKeyFields = key, .resultField = name, .size = size};
}

// The index fields live on the dataset, not on its rows, so without this a sort chosen during one
// opening would still be in force at the next.
void dropSortOnClose(ds::ClientDataSet &d)
{
    d.afterClose = [](ds::ClientDataSet &set) { set.setIndexFieldNames(QString()); };
}

void setUpSlipLines(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &n = dm.CDS_NYUKIN;
    n.define({
        ds::text(u"NYUKIN_ID"_s, 10).key(),
        ds::text(u"N_GROUP_ID"_s, 10),
        ds::dateTime(u"NYUKIN_DATE"_s).setText([&dm](ds::Field &f, const QString &t) { dm.DATESetText(f, t); }),
        ds::text(u"BASYO_ID"_s, 10)
            .getText([&dm](const ds::Field &f, bool) { return dm.BASYO_IDGetText(f); })
            .setText([&dm](ds::Field &f, const QString &t) { dm.CDS_NYUKINBASYO_IDSetText(f, t); }),
        ds::text(u"NYUKIN_KUBUN"_s, 60),
        money("NYUKIN_TOTAL"),
        ds::text(u"BIKOU1"_s, 400),
        ds::text(u"BIKOU2"_s, 200),
        sumOf("SUM_NYUKIN_TOTAL", "NYUKIN_TOTAL"),
    });
    wiring::lookupsAtOpen(n, {fromCopy("CUST_CD", &D::CDS_T_CUSTMOR, "CUST_ID", 10),
                              fromCopy("CUST_NAME", &D::CDS_T_CUSTMOR, "CUST_ID", 200),
                              fromCopy("BASYO_CD", &D::CDS_T_BASYO, "BASYO_ID", 10),
                              fromCopy("BASYO_NAME", &D::CDS_T_BASYO, "BASYO_ID", 200)});
    n.onNewRecord = [&dm](ds::ClientDataSet &) { dm.CDS_NYUKINNewRecord(); };
    // The handler throws for a kind outside the list, which stops the post.
    n.beforePost = [&dm](ds::ClientDataSet &) { dm.CDS_NYUKINBeforePost(); };
    dropSortOnClose(n);
    n.setLineRule({.line = u"入金"_s, .required = {{u"BASYO_ID"_s, u"請求先"_s}, {u"NYUKIN_TOTAL"_s, u"入金額"_s}},
                   .typed = {u"NYUKIN_KUBUN"_s, u"BIKOU1"_s, u"BIKOU2"_s}});
}

void setUpPaymentList(ds::ClientDataSet &q)
{
    q.define({
        ds::dateTime(u"NYUKIN_DATE"_s),
        money("NYUKIN_TOTAL"),
        ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer),
        sumOf("SUM_NYUKIN_TOTAL", "NYUKIN_TOTAL"),
    });
    dropSortOnClose(q);
}

// The rows come from receivables::fill, not from a query of this set. It writes both sums of a
// group, while MISYU is derived from them by the calc event and never set there.
void setUpReceivables(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &r = dm.CDS_MISYU;
    r.define({
        ds::text(u"SEIKYU_ID"_s, 10),
        internalText("CUST_ID", 10), internalText("CUST_CD", 10), internalText("CUST_NAME", 200),
        internalText("BASYO_ID", 10), internalText("BASYO_CD", 10), internalText("BASYO_NAME", 200),
        internalText("C_SYOZOKU_ID", 10), internalText("C_SYOZOKU_CD", 10), internalText("C_SYOZOKU_NAME", 80),
        ds::internal(u"S_SU"_s, ds::FieldType::Integer),
        ds::internal(u"N_SU"_s, ds::FieldType::Integer),
        internalMoney("S_GOKEI"),
        internalMoney("N_GOKEI"),
        // Computed from the two sums on every change of the row.
        ds::calculated(u"MISYU"_s, ds::FieldType::Float).format(Money),
        ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer),
        sumOf("SUM_S_GOKEI", "S_GOKEI"),
        sumOf("SUM_N_GOKEI", "N_GOKEI"),
        sumOf("SUM_MISYU", "MISYU"),
    });
    r.onCalcFields = [&dm](ds::ClientDataSet &) { dm.CDS_MISYUCalcFields(); };
    dropSortOnClose(r);
}

// Four decimals, as the currency type keeps them.
qint64 currency4(const QVariant &v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble() * 10000.0)); }

}

namespace nyukin {

// The handlers keep a reference to dm, so dm has to outlive them; the datasets they are bound to
// are its own members.
void setUpRecords(TDM_db_seikyu &dm)
{
    setUpSlipLines(dm);
    setUpPaymentList(dm.CDS_Q_NYUKIN);
    setUpReceivables(dm);
    dropSortOnClose(dm.CDS_NYUKIN_YOTEI);
    // Bound to the provider rather than the dataset, so the log entry is written as a pending row
    // is applied, not when the user posts a line in the grid.
    dm.DSP_NYUKIN.beforeUpdateRecord = [&dm](const ds::UpdateRow &row, ds::UpdateKind kind) {
        dm.DSP_NYUKINBeforeUpdateRecord(row, kind);
    };
}

}

// ---------------------------------------------------------------------------

const QStringList &TDM_db_seikyu::NyukinKinds()
{
    // Built on the first call and shared from then on. The before-post check compares with these
    // strings exactly, so a changed spelling here also changes which lines can be posted.
    static const QStringList kinds{u"現金"_s, u"振込"_s, u"小切手"_s, u"手形"_s, u"手数料"_s,
                                   u"値引"_s, u"諸会費"_s, u"相殺"_s, u"その他"_s};
    return kinds;
}

QString TDM_db_seikyu::badKindText() { return QStringLiteral("入金種別はリストから選択してください。"); }

// Plain decimal digits, unlike the line keys, which pass through formatKey.
QString TDM_db_seikyu::newSlipNumber() { return QString::number(newId(SQLSP_N_GROUP_ID)); }

// Each line gets a key of its own, but the slip number is shared: it is what ties the lines
// together for saving, deleting and logging. NGroupId therefore has to be set before the first
// line is added.
void TDM_db_seikyu::CDS_NYUKINNewRecord()
{
    F(CDS_NYUKIN, "NYUKIN_ID").setValue(TDM_db_m::formatKey(newId(SQLSP_NYUKIN_ID)));
    F(CDS_NYUKIN, "N_GROUP_ID").setValue(NGroupId);
}

// An empty kind is refused as well, since the list has no empty entry. The message comes before
// the throw because Abort is given no text to show.
void TDM_db_seikyu::CDS_NYUKINBeforePost()
{
    if (NyukinKinds().contains(F(CDS_NYUKIN, "NYUKIN_KUBUN").asString())) return;
    messages::showMessage(messages::Kind::Warning, badKindText());
    throw ds::Abort();
}

// The user types a destination code, while the field stores the key. The text is trimmed and put
// in upper case first, so " ab1 " is searched as "AB1"; blank text clears the field without a
// search. Otherwise pickCode turns the code into a key.
void TDM_db_seikyu::CDS_NYUKINBASYO_IDSetText(ds::Field &field, const QString &text)
{
    const QString code = text.trimmed().toUpper();
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    // The slip's client restricts the picker; an unknown code leaves it open.
    QString custId;
    // The lookup needs the module, an open client copy and a client code. If one of them is
    // absent, custId stays empty, the same as for an unknown code.
    if (DM_db_lookup && DM_db_lookup->CDS_T_CUSTMOR.isActive() && !NyukinCustCd.isEmpty())
        custId = DM_db_lookup->CDS_T_CUSTMOR.lookup(u"CUST_CD"_s, NyukinCustCd, u"CUST_ID"_s).toString();
    // With no picker installed an empty factory is handed on, because a lambda around an empty
    // nyukinBasyoPicker would throw when called. The lambda also fixes custId, so pickCode gets a
    // factory without arguments.
    const auto factory = nyukinBasyoPicker ? std::function<std::unique_ptr<CodePicker>()>(
                                                 [this, custId] { return nyukinBasyoPicker(custId); })
                                           : std::function<std::unique_ptr<CodePicker>()>();
    const std::optional<QString> key = pickCode(factory, code);
    // No result and an empty key are treated alike: neither is stored as a destination.
    if (key && !key->isEmpty()) field.setValue(*key);
    else CodeField::leftWithoutChoice(field);
}

// Runs once for each applied row and logs it under slip number and line key. The client name is
// taken from the module, not from the row, so NyukinCustName must match the slip being saved.
void TDM_db_seikyu::DSP_NYUKINBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind)
{
    const QString state = kind == ds::UpdateKind::Insert   ? u"新規"_s
                          : kind == ds::UpdateKind::Delete ? u"削除"_s
                                                           : u"編集"_s;
    m_dm.ADD_LOG(PaymentLog, row.value(u"N_GROUP_ID"_s).toString(), row.value(u"NYUKIN_ID"_s).toString(), state,
                 NyukinCustName);
}

void TDM_db_seikyu::CDS_MISYUCalcFields()
{
    // Subtracting scaled integers keeps binary fractions from leaving a tiny remainder where the
    // sums are equal. With 108000 invoiced and 100000 received, 1080000000 - 1000000000 =
    // 80000000, stored as 8000. A null sum counts as 0, a settled group gets null instead of 0,
    // and an overpaid one turns negative.
    const qint64 rest = currency4(F(CDS_MISYU, "S_GOKEI").value()) - currency4(F(CDS_MISYU, "N_GOKEI").value());
    F(CDS_MISYU, "MISYU").setValue(rest == 0 ? QVariant() : QVariant(double(rest) / 10000.0));
}

// Saves in two steps within one transaction: first the pending lines, then the values the slip has
// only once, such as client, date and billing month, bound with the slip number. The result is
// false when the lines could not be applied.
bool TDM_db_seikyu::NYUKIN_COMMIT(int SeikyuY, int SeikyuM, const QDateTime &NyukinDate, const QString &CustId,
                                  const QString &SyozokuId)
{
    const bool ok = m_dm.LOGGED_TRANSACTION([&]() {
        // No error is tolerated: a single refused line ends the save before the slip's shared
        // values are written.
        if (CDS_NYUKIN.applyUpdates(0) > 0) return false;
        fb::Query q(connection(), SQLQ_NYUKIN_UPDATE);
        // An empty client or department is bound as null, not as an empty string.
        q.bind(u"CUST_ID"_s, CustId.isEmpty() ? QVariant() : QVariant(CustId));
        q.bind(u"SYOZOKU_ID"_s, SyozokuId.isEmpty() ? QVariant() : QVariant(SyozokuId));
        // The time of day is cut off, so 14:20 on a day is bound as 0:00 of that day; an invalid
        // date becomes null.
        q.bind(u"NYUKIN_DATE"_s,
               NyukinDate.isValid() ? QVariant(QDateTime(NyukinDate.date(), QTime(0, 0))) : QVariant());
        q.bind(u"SEIKYU_Y"_s, SeikyuY);
        q.bind(u"SEIKYU_M"_s, SeikyuM);
        q.bind(u"N_GROUP_ID"_s, NGroupId);
        q.exec();
        return true;
    });
    // Until the commit the lines stay pending, so a failed save can be retried whole.
    if (ok) CDS_NYUKIN.mergeChangeLog();
    return ok;
}

// The parameter hides the member of the same name, so the slip deleted is the caller's, whichever
// one is open. The rows go by direct SQL and not through the provider, so its log event does not
// run and the entries are written here.
bool TDM_db_seikyu::NYUKIN_DELETE(const QString &NGroupId, const QString &LogText)
{
    return m_dm.LOGGED_TRANSACTION([&]() {
        QStringList lines;
        {
            // The line keys have to be read before the delete, as the log needs one entry for each
            // line. A slip without lines logs nothing and still returns true.
            fb::Query q(connection(),
                        QStringLiteral("SELECT NYUKIN_ID FROM T_NYUKIN WHERE N_GROUP_ID = :N_GROUP_ID ORDER BY NYUKIN_ID"));
            q.bind(u"N_GROUP_ID"_s, NGroupId);
            q.exec();
            while (q.next()) lines << q.value(0).toString();
        }
        for (const QString &line : lines) m_dm.ADD_LOG(PaymentLog, NGroupId, line, u"削除"_s, LogText);
        fb::Query del(connection(), QStringLiteral("DELETE FROM T_NYUKIN WHERE N_GROUP_ID = :N_GROUP_ID"));
        del.bind(u"N_GROUP_ID"_s, NGroupId);
        del.exec();
        return true;
    });
}
