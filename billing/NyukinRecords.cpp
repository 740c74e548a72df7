// Payment slips: the line datasets with their events, the list and
// receivables sets, and the two writes of a slip.
#include "NyukinRecords.h"

#include "TDM_db_seikyu.h"

#include "core/Messages.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

namespace {

using D = TDM_db_lookup;
using wiring::LookupDeclaration;

QString S(const char *text) { return QString::fromUtf8(text); }
QString L(const char *name) { return QString::fromLatin1(name); }
ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(L(name)); }

const QString Money = QStringLiteral(",0");
const QString PaymentLog = QStringLiteral("入金");

ds::FieldDef money(const char *name) { return ds::number(L(name)).format(Money).edit(QStringLiteral("0")); }
ds::FieldDef internalText(const char *name, int size) { return ds::internal(L(name), ds::FieldType::String, size); }
ds::FieldDef internalMoney(const char *name)
{
    return ds::internal(L(name), ds::FieldType::Float).format(Money).edit(QStringLiteral("0"));
}
ds::FieldDef sumOf(const char *name, const char *of)
{
    return ds::aggregate(L(name), ds::AggregateKind::Sum, L(of)).format(Money);
}

LookupDeclaration fromCopy(const char *name, wiring::CopyMember copy, const char *key, int size)
{
    return {.name = name, .copy = copy, .keyFields = key, .lookupKeyFields = key, .resultField = name, .size = size};
}

void dropSortOnClose(ds::ClientDataSet &d)
{
    d.afterClose = [](ds::ClientDataSet &set) { set.setIndexFieldNames(QString()); };
}

void setUpSlipLines(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &n = dm.CDS_NYUKIN;
    n.define({
        ds::text(L("NYUKIN_ID"), 10).key(),
        ds::text(L("N_GROUP_ID"), 10),
        ds::dateTime(L("NYUKIN_DATE")).setText([&dm](ds::Field &f, const QString &t) { dm.DATESetText(f, t); }),
        ds::text(L("BASYO_ID"), 10)
            .getText([&dm](const ds::Field &f, bool) { return dm.BASYO_IDGetText(f); })
            .setText([&dm](ds::Field &f, const QString &t) { dm.CDS_NYUKINBASYO_IDSetText(f, t); }),
        ds::text(L("NYUKIN_KUBUN"), 60),
        money("NYUKIN_TOTAL"),
        ds::text(L("BIKOU1"), 400),
        ds::text(L("BIKOU2"), 200),
        sumOf("SUM_NYUKIN_TOTAL", "NYUKIN_TOTAL"),
    });
    wiring::lookupsAtOpen(n, {fromCopy("CUST_CD", &D::CDS_T_CUSTMOR, "CUST_ID", 10),
                              fromCopy("CUST_NAME", &D::CDS_T_CUSTMOR, "CUST_ID", 200),
                              fromCopy("BASYO_CD", &D::CDS_T_BASYO, "BASYO_ID", 10),
                              fromCopy("BASYO_NAME", &D::CDS_T_BASYO, "BASYO_ID", 200)});
    n.onNewRecord = [&dm](ds::ClientDataSet &) { dm.CDS_NYUKINNewRecord(); };
    n.beforePost = [&dm](ds::ClientDataSet &) { dm.CDS_NYUKINBeforePost(); };
    dropSortOnClose(n);
}

void setUpPaymentList(ds::ClientDataSet &q)
{
    q.define({
        ds::dateTime(L("NYUKIN_DATE")),
        money("NYUKIN_TOTAL"),
        ds::internal(L("SORT_COLUMN"), ds::FieldType::Integer),
        sumOf("SUM_NYUKIN_TOTAL", "NYUKIN_TOTAL"),
    });
    dropSortOnClose(q);
}

void setUpReceivables(TDM_db_seikyu &dm)
{
    ds::ClientDataSet &r = dm.CDS_MISYU;
    r.define({
        ds::text(L("SEIKYU_ID"), 10),
        internalText("CUST_ID", 10), internalText("CUST_CD", 10), internalText("CUST_NAME", 200),
        internalText("BASYO_ID", 10), internalText("BASYO_CD", 10), internalText("BASYO_NAME", 200),
        internalText("C_SYOZOKU_ID", 10), internalText("C_SYOZOKU_CD", 10), internalText("C_SYOZOKU_NAME", 80),
        ds::internal(L("S_SU"), ds::FieldType::Integer),
        ds::internal(L("N_SU"), ds::FieldType::Integer),
        internalMoney("S_GOKEI"),
        internalMoney("N_GOKEI"),
        // Computed from the two sums on every change of the row.
        ds::calculated(L("MISYU"), ds::FieldType::Float).format(Money),
        ds::internal(L("SORT_COLUMN"), ds::FieldType::Integer),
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

void setUpRecords(TDM_db_seikyu &dm)
{
    setUpSlipLines(dm);
    setUpPaymentList(dm.CDS_Q_NYUKIN);
    setUpReceivables(dm);
    dropSortOnClose(dm.CDS_NYUKIN_YOTEI);
    dm.DSP_NYUKIN.beforeUpdateRecord = [&dm](const ds::UpdateRow &row, ds::UpdateKind kind) {
        dm.DSP_NYUKINBeforeUpdateRecord(row, kind);
    };
}

}

// ---------------------------------------------------------------------------

const QStringList &TDM_db_seikyu::NyukinKinds()
{
    static const QStringList kinds{S("現金"), S("振込"), S("小切手"), S("手形"), S("手数料"),
                                   S("値引"), S("諸会費"), S("相殺"), S("その他")};
    return kinds;
}

QString TDM_db_seikyu::badKindText() { return QStringLiteral("入金種別はリストから選択してください。"); }

QString TDM_db_seikyu::newSlipNumber() { return QString::number(newId(SQLSP_N_GROUP_ID)); }

void TDM_db_seikyu::CDS_NYUKINNewRecord()
{
    F(CDS_NYUKIN, "NYUKIN_ID").setValue(TDM_db_m::formatKey(newId(SQLSP_NYUKIN_ID)));
    F(CDS_NYUKIN, "N_GROUP_ID").setValue(NGroupId);
}

void TDM_db_seikyu::CDS_NYUKINBeforePost()
{
    if (NyukinKinds().contains(F(CDS_NYUKIN, "NYUKIN_KUBUN").asString())) return;
    messages::showMessage(messages::Kind::Warning, badKindText());
    throw ds::Abort();
}

void TDM_db_seikyu::CDS_NYUKINBASYO_IDSetText(ds::Field &field, const QString &text)
{
    const QString code = text.trimmed().toUpper();
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    // The slip's client restricts the picker; an unknown code leaves it open.
    QString custId;
    if (DM_db_lookup && DM_db_lookup->CDS_T_CUSTMOR.isActive() && !NyukinCustCd.isEmpty())
        custId = DM_db_lookup->CDS_T_CUSTMOR.lookup(L("CUST_CD"), NyukinCustCd, L("CUST_ID")).toString();
    const auto factory = nyukinBasyoPicker ? std::function<std::unique_ptr<CodePicker>()>(
                                                 [this, custId] { return nyukinBasyoPicker(custId); })
                                           : std::function<std::unique_ptr<CodePicker>()>();
    const std::optional<QString> key = pickCode(factory, code);
    if (key && !key->isEmpty()) field.setValue(*key);
    else field.clear();
}

void TDM_db_seikyu::DSP_NYUKINBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind)
{
    const QString state = kind == ds::UpdateKind::Insert   ? S("新規")
                          : kind == ds::UpdateKind::Delete ? S("削除")
                                                           : S("編集");
    m_dm.ADD_LOG(PaymentLog, row.value(L("N_GROUP_ID")).toString(), row.value(L("NYUKIN_ID")).toString(), state,
                 NyukinCustName);
}

void TDM_db_seikyu::CDS_MISYUCalcFields()
{
    const qint64 rest = currency4(F(CDS_MISYU, "S_GOKEI").value()) - currency4(F(CDS_MISYU, "N_GOKEI").value());
    F(CDS_MISYU, "MISYU").setValue(rest == 0 ? QVariant() : QVariant(double(rest) / 10000.0));
}

bool TDM_db_seikyu::NYUKIN_COMMIT(int SeikyuY, int SeikyuM, const QDateTime &NyukinDate, const QString &CustId,
                                  const QString &SyozokuId)
{
    const bool ok = m_dm.LOGGED_TRANSACTION([&]() {
        if (CDS_NYUKIN.applyUpdates(0) > 0) return false;
        fb::Query q(connection(), SQLQ_NYUKIN_UPDATE);
        q.bind(L("CUST_ID"), CustId.isEmpty() ? QVariant() : QVariant(CustId));
        q.bind(L("SYOZOKU_ID"), SyozokuId.isEmpty() ? QVariant() : QVariant(SyozokuId));
        q.bind(L("NYUKIN_DATE"),
               NyukinDate.isValid() ? QVariant(QDateTime(NyukinDate.date(), QTime(0, 0))) : QVariant());
        q.bind(L("SEIKYU_Y"), SeikyuY);
        q.bind(L("SEIKYU_M"), SeikyuM);
        q.bind(L("N_GROUP_ID"), NGroupId);
        q.exec();
        return true;
    });
    // Until the commit the lines stay pending, so a failed save can be retried whole.
    if (ok) CDS_NYUKIN.mergeChangeLog();
    return ok;
}

bool TDM_db_seikyu::NYUKIN_DELETE(const QString &NGroupId, const QString &LogText)
{
    return m_dm.LOGGED_TRANSACTION([&]() {
        QStringList lines;
        {
            fb::Query q(connection(),
                        QStringLiteral("SELECT NYUKIN_ID FROM T_NYUKIN WHERE N_GROUP_ID = :N_GROUP_ID ORDER BY NYUKIN_ID"));
            q.bind(L("N_GROUP_ID"), NGroupId);
            q.exec();
            while (q.next()) lines << q.value(0).toString();
        }
        for (const QString &line : lines) m_dm.ADD_LOG(PaymentLog, NGroupId, line, S("削除"), LogText);
        fb::Query del(connection(), QStringLiteral("DELETE FROM T_NYUKIN WHERE N_GROUP_ID = :N_GROUP_ID"));
        del.bind(L("N_GROUP_ID"), NGroupId);
        del.exec();
        return true;
    });
}
