#include "OperationLog.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

namespace {

using Summary = std::function<QString(TDM_db_m &, const ds::UpdateRow &)>;
const QString kWideSpace = QStringLiteral("　");

QString text(const ds::UpdateRow &row, const QString &column)
{
    // A null part counts as empty text, so one missing value keeps the rest.
    return row.value(column).toString();
}

// The changed row's own column.
Summary column(const QString &name)
{
    return [name](TDM_db_m &, const ds::UpdateRow &row) { return text(row, name); };
}

// Own columns joined with a separator.
Summary joined(QStringList names, QString sep)
{
    return [names, sep](TDM_db_m &, const ds::UpdateRow &row) {
        QStringList parts;
        for (const QString &n : names) parts << text(row, n);
        return parts.join(sep);
    };
}

// Name of the record being edited in the main module.
QString parentName(ds::ClientDataSet TDM_db_m::*parent, const QString &field, TDM_db_m &dm)
{
    ds::ClientDataSet &p = dm.*parent;
    if (!p.isActive() || p.isEmpty()) return QString();
    ds::Field *f = p.findField(field);
    return f ? f->asString() : QString();
}

// Name read from another table by the row's key, on the save's own transaction.
QString readName(TDM_db_m &dm, const QString &sql, const QVariant &key)
{
    if (key.isNull() || key.toString().isEmpty()) return QString();
    const bool inTransaction = dm.SQLC_DB.inTransaction();
    try {
        fb::Query q(dm.SQLC_DB, sql);
        q.bind(QStringLiteral("K"), key);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        // A failed read that ended the save's transaction must fail the save.
        if (inTransaction && !dm.SQLC_DB.inTransaction()) throw;
        return QString();
    }
}

// Parent name, a full-width space, and a name read by one of the row's keys.
Summary parentAndRead(ds::ClientDataSet TDM_db_m::*parent, QString parentField, QString sql,
                      QString keyColumn)
{
    return [=](TDM_db_m &dm, const ds::UpdateRow &row) {
        return parentName(parent, parentField, dm) + kWideSpace
               + readName(dm, sql, row.value(keyColumn));
    };
}

// Parent name, a full-width space, and own columns.
Summary parentAndOwn(ds::ClientDataSet TDM_db_m::*parent, QString parentField, QStringList columns,
                     QString sep)
{
    return [=](TDM_db_m &dm, const ds::UpdateRow &row) {
        QStringList parts;
        for (const QString &c : columns) parts << text(row, c);
        return parentName(parent, parentField, dm) + kWideSpace + parts.join(sep);
    };
}

Summary empty()
{
    return [](TDM_db_m &, const ds::UpdateRow &) { return QString(); };
}

QString sql(const char *table, const char *name, const char *key)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :K").arg(QLatin1String(name), QLatin1String(table),
                                                             QLatin1String(key));
}

QList<OperationLog::Rule> buildRules()
{
    using D = TDM_db_m;
    const auto S = [](const char *s) { return QString::fromUtf8(s); };
    return {
        {&D::DSP_ACCOUNT, S("ユーザー"), false, S("ACCOUNT_ID"), {}, column(S("ACCOUNT_NAME"))},
        {&D::DSP_ACC_ACTION, S("ユーザー（機能）"), false, S("ACCOUNT_ID"), S("ACTION_ID"),
         parentAndRead(&D::CDS_ACCOUNT, S("ACCOUNT_NAME"), sql("T_ACTION", "KINOU", "ACTION_ID"), S("ACTION_ID"))},
        {&D::DSP_BASYO, S("請求先"), false, S("BASYO_ID"), {}, column(S("BASYO_NAME"))},
        {&D::DSP_BETTO, S("資器材"), false, S("BETTO_ID"), {}, column(S("BETTO_NAME"))},
        {&D::DSP_BIHIN, S("被服・装備品"), false, S("BIHIN_ID"), {}, column(S("HINMEI"))},
        {&D::DSP_BIHIN_SUB, S("被服・装備品（仕入）"), false, S("BIHIN_ID"), S("BIHIN_SUB_ID"),
         parentAndOwn(&D::CDS_BIHIN, S("HINMEI"), {S("SHIIRESAKI")}, QString())},
        {&D::DSP_BIHIN_TAIYO, S("被服・装備品（貸与簿）"), false, S("TAIYO_ID"), {},
         parentAndRead(&D::CDS_BIHIN, S("HINMEI"), sql("T_SYAIN", "SYAIN_NAME", "SYAIN_ID"), S("SYAIN_ID"))},
        {&D::DSP_CUSTMOR, S("契約先"), false, S("CUST_ID"), {}, column(S("CUST_NAME"))},
        {&D::DSP_C_SYOZOKU, S("契約先区分"), false, S("SYOZOKU_ID"), {}, column(S("SYOZOKU_NAME"))},
        {&D::DSP_GENBA, QString(), true, S("GENBA_ID"), {}, column(S("GENBA_NAME"))},
        {&D::DSP_G_K_TEATE, S("（計上する手当）"), true, S("GENBA_ID"), S("K_T_ID"),
         parentAndRead(&D::CDS_GENBA, S("GENBA_NAME"), sql("T_TEATE", "TEATE_NAME", "TEATE_ID"), S("TEATE_ID"))},
        {&D::DSP_G_SYOZOKU, S("業務区分"), false, S("SYOZOKU_ID"), {}, column(S("SYOZOKU_NAME"))},
        {&D::DSP_G_S_BETTO, S("（計上する資器材）"), true, S("GENBA_ID"), S("S_B_ID"),
         parentAndRead(&D::CDS_GENBA, S("GENBA_NAME"), sql("T_BETTO", "BETTO_NAME", "BETTO_ID"), S("BETTO_ID"))},
        {&D::DSP_G_S_BETTO_TSUKI, S("（計上する資器材）"), true, S("GENBA_ID"), S("S_B_TSUKI_ID"),
         parentAndRead(&D::CDS_GENBA, S("GENBA_NAME"), sql("T_BETTO", "BETTO_NAME", "BETTO_ID"), S("BETTO_ID"))},
        {&D::DSP_KAISYA, S("自社情報"), false, {}, {}, empty()},
        {&D::DSP_KANSEIKAN, S("管制担当者マスタ"), false, S("KANSEIKAN_ID"), {}, column(S("KANSEIKAN"))},
        {&D::DSP_KM_BIKOU, S("配置隊員・備考マスタ"), false, S("KM_BIKOU_ID"), {}, column(S("KM_BIKOU"))},
        {&D::DSP_KOJO, S("控除"), false, S("KOJO_ID"), {}, column(S("KOJO_NAME"))},
        {&D::DSP_KOSYU, S("教育内容"), false, S("KOSYU_ID"), {}, column(S("KOSYU_NAME"))},
        {&D::DSP_KUJYO, S("苦情処理簿"), false, S("KUJYO_ID"), {}, column(S("SHINKOKUSYA_NAME"))},
        {&D::DSP_K_BIKOU, S("管制・備考マスタ"), false, S("K_BIKOU_ID"), {}, column(S("K_BIKOU"))},
        {&D::DSP_K_PATTERN, S("（給与設定）"), true, S("GENBA_ID"), S("PATTERN_ID"),
         parentAndOwn(&D::CDS_GENBA, S("GENBA_NAME"), {S("WORK_KUBUN"), S("KYUJITSU_KUBUN")}, kWideSpace)},
        {&D::DSP_K_PATTERN_M, S("自社情報・給与マスタ"), false, S("PATTERN_ID"), {},
         joined({S("WORK_KUBUN"), S("KYUJITSU_KUBUN")}, S(" "))},
        {&D::DSP_R_KUBUN, S("対応履歴・区分マスタ"), false, S("R_KUBUN_ID"), {}, column(S("R_KUBUN_NAME"))},
        {&D::DSP_SHIDO, S("指導内容"), false, S("SHIDO_ID"), {}, column(S("SHIDO_JIKOU"))},
        {&D::DSP_SHIKAKU, S("隊員（資格）"), false, S("SHIKAKU_ID"), {},
         parentAndRead(&D::CDS_SYAIN, S("SYAIN_NAME"), sql("T_SYUBETSU", "SYUBETSU", "SYUBETSU_ID"), S("SYUBETSU_ID"))},
        {&D::DSP_SYAIN, S("隊員"), false, S("SYAIN_ID"), {}, column(S("SYAIN_NAME"))},
        {&D::DSP_SYAIN_G_SYOZOKU, S("隊員（業務区分）"), false, S("SYAIN_ID"), S("SYOZOKU_ID"),
         parentAndRead(&D::CDS_SYAIN, S("SYAIN_NAME"), sql("T_G_SYOZOKU", "SYOZOKU_NAME", "SYOZOKU_ID"), S("SYOZOKU_ID"))},
        {&D::DSP_SYAIN_KOJO, S("隊員（控除）"), false, S("SYAIN_ID"), S("SYAIN_KOJO_ID"),
         parentAndRead(&D::CDS_SYAIN, S("SYAIN_NAME"), sql("T_KOJO", "KOJO_NAME", "KOJO_ID"), S("KOJO_ID"))},
        {&D::DSP_SYAIN_TEATE, S("隊員（手当）"), false, S("SYAIN_ID"), S("SYAIN_TEATE_ID"),
         parentAndRead(&D::CDS_SYAIN, S("SYAIN_NAME"), sql("T_TEATE", "TEATE_NAME", "TEATE_ID"), S("TEATE_ID"))},
        {&D::DSP_SYARYO, S("車両"), false, S("SYARYO_ID"), {}, column(S("SYARYO_NAME"))},
        {&D::DSP_SYOZOKU, S("隊員所属"), false, S("SYOZOKU_ID"), {}, column(S("SYOZOKU_NAME"))},
        {&D::DSP_SYUBETSU, S("資格"), false, S("SYUBETSU_ID"), {}, column(S("SYUBETSU"))},
        {&D::DSP_S_PATTERN, S("（請求設定）"), true, S("GENBA_ID"), S("PATTERN_ID"),
         parentAndOwn(&D::CDS_GENBA, S("GENBA_NAME"), {S("WORK_KUBUN"), S("KYUJITSU_KUBUN")}, kWideSpace)},
        {&D::DSP_S_PATTERN_M, S("自社情報・請求マスタ"), false, S("PATTERN_ID"), {},
         joined({S("WORK_KUBUN"), S("KYUJITSU_KUBUN")}, S(" "))},
        {&D::DSP_TAI, S("警備隊"), false, S("TAI_ID"), {}, column(S("TAI_NAME"))},
        {&D::DSP_TAIO_RIREKI, S("対応履歴"), false, S("RIREKI_ID"), {}, column(S("NAIYO"))},
        {&D::DSP_TAIYOBO, S("隊員（貸与簿）"), false, S("TAIYO_ID"), {},
         parentAndRead(&D::CDS_SYAIN, S("SYAIN_NAME"), sql("T_BIHIN", "HINMEI", "BIHIN_ID"), S("BIHIN_ID"))},
        {&D::DSP_TAI_SYAIN, S("警備隊（隊員）"), false, S("TAI_ID"), S("SYAIN_ID"),
         parentAndRead(&D::CDS_TAI, S("TAI_NAME"), sql("T_SYAIN", "SYAIN_NAME", "SYAIN_ID"), S("SYAIN_ID"))},
        {&D::DSP_TANTO, S("自社担当者マスタ"), false, S("TANTO_ID"), {}, column(S("TANTO"))},
        {&D::DSP_TEATE, S("手当"), false, S("TEATE_ID"), {}, column(S("TEATE_NAME"))},
    };
}

}

QString OperationLog::stateText(ds::UpdateKind kind)
{
    switch (kind) {
    case ds::UpdateKind::Insert: return QStringLiteral("新規");
    case ds::UpdateKind::Modify: return QStringLiteral("編集");
    case ds::UpdateKind::Delete: return QStringLiteral("削除");
    }
    return QString();
}

const QList<OperationLog::Rule> &OperationLog::rules()
{
    static const QList<Rule> all = buildRules();
    return all;
}

void OperationLog::install(TDM_db_m &dm)
{
    for (const Rule &rule : rules()) {
        ds::Provider &p = dm.*(rule.provider);
        p.beforeUpdateRecord = [&dm, rule](const ds::UpdateRow &row, ds::UpdateKind kind) {
            const QString label = rule.siteWord ? dm.siteWord() + rule.label : rule.label;
            const QString k1 = rule.key1.isEmpty() ? QString() : row.value(rule.key1).toString();
            const QString k2 = rule.key2.isEmpty() ? QString() : row.value(rule.key2).toString();
            dm.ADD_LOG(label, k1, k2, stateText(kind), rule.summary(dm, row));
        };
    }
}
