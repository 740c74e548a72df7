/*
 * Writes log entries while master data is being saved. A table of rules pairs a provider with its
 * label, key columns and summary function, and install() turns each rule into a hook that hands
 * the finished texts to ADD_LOG. A summary draws on the changed row, on the record a parent
 * dataset stands on, or on a name looked up in another table. Since the hooks run during the save,
 * the parent dataset must still stand on the record the changed rows belong to.
 */
#include "OperationLog.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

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
    // The name is captured by copy, because the returned function outlives this call.
    return [name](TDM_db_m &, const ds::UpdateRow &row) { return text(row, name); };
}

// Own columns joined with a separator.
Summary joined(QStringList names, QString sep)
{
    return [names, sep](TDM_db_m &, const ds::UpdateRow &row) {
        QStringList parts;
        // Empty parts are kept, so the separator stays: "A" and a null joined with a space give
        // "A" followed by a space.
        for (const QString &n : names) parts << text(row, n);
        return parts.join(sep);
    };
}

// Name of the record being edited in the main module.
QString parentName(ds::ClientDataSet TDM_db_m::*parent, const QString &field, TDM_db_m &dm)
{
    ds::ClientDataSet &p = dm.*parent;
    // With the parent closed or empty, the summary loses only its first part and the save goes on.
    // A column the parent lacks has the same effect.
    if (!p.isActive() || p.isEmpty()) return QString();
    ds::Field *f = p.findField(field);
    return f ? f->asString() : QString();
}

// Name read from another table by the row's key, on the save's own transaction.
QString readName(TDM_db_m &dm, const QString &sql, const QVariant &key)
{
    // A row without a key has no related record to name, so no query is run.
    if (key.isNull() || key.toString().isEmpty()) return QString();
    // Noted before the query, because afterwards it is the only way to tell a transaction lost to
    // the error from one that was never open.
    const bool inTransaction = dm.SQLC_DB.inTransaction();
    try {
        fb::Query q(dm.SQLC_DB, sql);
        q.bind(QStringLiteral("K"), key);
        q.exec();
        // A key without a matching row gives empty text, not an error.
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        // A failed read that ended the save's transaction must fail the save.
        if (inTransaction && !dm.SQLC_DB.inTransaction()) throw;
        // The transaction is still in the state it had before the read, so the failure costs one
        // name in the summary and not the save.
        return QString();
    }
}

// Parent name, a full-width space, and a name read by one of the row's keys.
Summary parentAndRead(ds::ClientDataSet TDM_db_m::*parent, QString parentField, QString sql,
                      QString keyColumn)
{
    // The parent is held as a member pointer and resolved against the module passed at call time,
    // so the rule is not tied to one TDM_db_m. The key is taken from the changed row, not from the
    // parent.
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

// Used for DSP_KAISYA, whose rule has no key columns either, so its entry carries just the label
// and the kind of change.
Summary empty()
{
    return [](TDM_db_m &, const ds::UpdateRow &) { return QString(); };
}

// The names are pasted into the statement, so they must be constants like those in the rule table;
// the key value is not pasted but bound as K by readName().
QString sql(const char *table, const char *name, const char *key)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :K").arg(QLatin1String(name), QLatin1String(table),
                                                             QLatin1String(key));
}

QList<OperationLog::Rule> buildRules()
{
    using D = TDM_db_m;
    // The values follow the member order of Rule: provider, label, siteWord, key1, key2, summary.
    // With siteWord true the label is only the ending put after the site word. Where key2 is set,
    // key1 is the parent's key, as in ACCOUNT_ID before ACTION_ID. In a looked-up summary the key
    // column inside sql() and the row column after it must mean the same key, since the value of
    // the second is bound to the first.
    return {
        {&D::DSP_ACCOUNT, u"ユーザー"_s, false, u"ACCOUNT_ID"_s, {}, column(u"ACCOUNT_NAME"_s)},
        {&D::DSP_ACC_ACTION, u"ユーザー（機能）"_s, false, u"ACCOUNT_ID"_s, u"ACTION_ID"_s,
         parentAndRead(&D::CDS_ACCOUNT, u"ACCOUNT_NAME"_s, sql("T_ACTION", "KINOU", "ACTION_ID"), u"ACTION_ID"_s)},
        {&D::DSP_BASYO, u"請求先"_s, false, u"BASYO_ID"_s, {}, column(u"BASYO_NAME"_s)},
        {&D::DSP_BETTO, u"資器材"_s, false, u"BETTO_ID"_s, {}, column(u"BETTO_NAME"_s)},
        {&D::DSP_BIHIN, u"被服・装備品"_s, false, u"BIHIN_ID"_s, {}, column(u"HINMEI"_s)},
        {&D::DSP_BIHIN_SUB, u"被服・装備品（仕入）"_s, false, u"BIHIN_ID"_s, u"BIHIN_SUB_ID"_s,
         parentAndOwn(&D::CDS_BIHIN, u"HINMEI"_s, {u"SHIIRESAKI"_s}, QString())},
        {&D::DSP_BIHIN_TAIYO, u"被服・装備品（貸与簿）"_s, false, u"TAIYO_ID"_s, {},
         parentAndRead(&D::CDS_BIHIN, u"HINMEI"_s, sql("T_SYAIN", "SYAIN_NAME", "SYAIN_ID"), u"SYAIN_ID"_s)},
        {&D::DSP_CUSTMOR, u"契約先"_s, false, u"CUST_ID"_s, {}, column(u"CUST_NAME"_s)},
        {&D::DSP_C_SYOZOKU, u"契約先区分"_s, false, u"SYOZOKU_ID"_s, {}, column(u"SYOZOKU_NAME"_s)},
        {&D::DSP_GENBA, QString(), true, u"GENBA_ID"_s, {}, column(u"GENBA_NAME"_s)},
        {&D::DSP_G_K_TEATE, u"（計上する手当）"_s, true, u"GENBA_ID"_s, u"K_T_ID"_s,
         parentAndRead(&D::CDS_GENBA, u"GENBA_NAME"_s, sql("T_TEATE", "TEATE_NAME", "TEATE_ID"), u"TEATE_ID"_s)},
        {&D::DSP_G_SYOZOKU, u"業務区分"_s, false, u"SYOZOKU_ID"_s, {}, column(u"SYOZOKU_NAME"_s)},
        {&D::DSP_G_S_BETTO, u"（計上する資器材）"_s, true, u"GENBA_ID"_s, u"S_B_ID"_s,
         parentAndRead(&D::CDS_GENBA, u"GENBA_NAME"_s, sql("T_BETTO", "BETTO_NAME", "BETTO_ID"), u"BETTO_ID"_s)},
        {&D::DSP_G_S_BETTO_TSUKI, u"（計上する資器材）"_s, true, u"GENBA_ID"_s, u"S_B_TSUKI_ID"_s,
         parentAndRead(&D::CDS_GENBA, u"GENBA_NAME"_s, sql("T_BETTO", "BETTO_NAME", "BETTO_ID"), u"BETTO_ID"_s)},
        {&D::DSP_KAISYA, u"自社情報"_s, false, {}, {}, empty()},
        {&D::DSP_KANSEIKAN, u"管制担当者マスタ"_s, false, u"KANSEIKAN_ID"_s, {}, column(u"KANSEIKAN"_s)},
        {&D::DSP_KM_BIKOU, u"配置隊員・備考マスタ"_s, false, u"KM_BIKOU_ID"_s, {}, column(u"KM_BIKOU"_s)},
        {&D::DSP_KOJO, u"控除"_s, false, u"KOJO_ID"_s, {}, column(u"KOJO_NAME"_s)},
        {&D::DSP_KOSYU, u"教育内容"_s, false, u"KOSYU_ID"_s, {}, column(u"KOSYU_NAME"_s)},
        {&D::DSP_KUJYO, u"苦情処理簿"_s, false, u"KUJYO_ID"_s, {}, column(u"SHINKOKUSYA_NAME"_s)},
        {&D::DSP_K_BIKOU, u"管制・備考マスタ"_s, false, u"K_BIKOU_ID"_s, {}, column(u"K_BIKOU"_s)},
        {&D::DSP_K_PATTERN, u"（給与設定）"_s, true, u"GENBA_ID"_s, u"PATTERN_ID"_s,
         parentAndOwn(&D::CDS_GENBA, u"GENBA_NAME"_s, {u"WORK_KUBUN"_s, u"KYUJITSU_KUBUN"_s}, kWideSpace)},
        {&D::DSP_K_PATTERN_M, u"自社情報・給与マスタ"_s, false, u"PATTERN_ID"_s, {},
         joined({u"WORK_KUBUN"_s, u"KYUJITSU_KUBUN"_s}, u" "_s)},
        {&D::DSP_R_KUBUN, u"対応履歴・区分マスタ"_s, false, u"R_KUBUN_ID"_s, {}, column(u"R_KUBUN_NAME"_s)},
        {&D::DSP_SHIDO, u"指導内容"_s, false, u"SHIDO_ID"_s, {}, column(u"SHIDO_JIKOU"_s)},
        {&D::DSP_SHIKAKU, u"隊員（資格）"_s, false, u"SHIKAKU_ID"_s, {},
         parentAndRead(&D::CDS_SYAIN, u"SYAIN_NAME"_s, sql("T_SYUBETSU", "SYUBETSU", "SYUBETSU_ID"), u"SYUBETSU_ID"_s)},
        {&D::DSP_SYAIN, u"隊員"_s, false, u"SYAIN_ID"_s, {}, column(u"SYAIN_NAME"_s)},
        {&D::DSP_SYAIN_G_SYOZOKU, u"隊員（業務区分）"_s, false, u"SYAIN_ID"_s, u"SYOZOKU_ID"_s,
         parentAndRead(&D::CDS_SYAIN, u"SYAIN_NAME"_s, sql("T_G_SYOZOKU", "SYOZOKU_NAME", "SYOZOKU_ID"), u"SYOZOKU_ID"_s)},
        {&D::DSP_SYAIN_KOJO, u"隊員（控除）"_s, false, u"SYAIN_ID"_s, u"SYAIN_KOJO_ID"_s,
         parentAndRead(&D::CDS_SYAIN, u"SYAIN_NAME"_s, sql("T_KOJO", "KOJO_NAME", "KOJO_ID"), u"KOJO_ID"_s)},
        {&D::DSP_SYAIN_TEATE, u"隊員（手当）"_s, false, u"SYAIN_ID"_s, u"SYAIN_TEATE_ID"_s,
         parentAndRead(&D::CDS_SYAIN, u"SYAIN_NAME"_s, sql("T_TEATE", "TEATE_NAME", "TEATE_ID"), u"TEATE_ID"_s)},
        {&D::DSP_SYARYO, u"車両"_s, false, u"SYARYO_ID"_s, {}, column(u"SYARYO_NAME"_s)},
        {&D::DSP_SYOZOKU, u"隊員所属"_s, false, u"SYOZOKU_ID"_s, {}, column(u"SYOZOKU_NAME"_s)},
        {&D::DSP_SYUBETSU, u"資格"_s, false, u"SYUBETSU_ID"_s, {}, column(u"SYUBETSU"_s)},
        {&D::DSP_S_PATTERN, u"（請求設定）"_s, true, u"GENBA_ID"_s, u"PATTERN_ID"_s,
         parentAndOwn(&D::CDS_GENBA, u"GENBA_NAME"_s, {u"WORK_KUBUN"_s, u"KYUJITSU_KUBUN"_s}, kWideSpace)},
        {&D::DSP_S_PATTERN_M, u"自社情報・請求マスタ"_s, false, u"PATTERN_ID"_s, {},
         joined({u"WORK_KUBUN"_s, u"KYUJITSU_KUBUN"_s}, u" "_s)},
        {&D::DSP_TAI, u"警備隊"_s, false, u"TAI_ID"_s, {}, column(u"TAI_NAME"_s)},
        {&D::DSP_TAIO_RIREKI, u"対応履歴"_s, false, u"RIREKI_ID"_s, {}, column(u"NAIYO"_s)},
        {&D::DSP_TAIYOBO, u"隊員（貸与簿）"_s, false, u"TAIYO_ID"_s, {},
         parentAndRead(&D::CDS_SYAIN, u"SYAIN_NAME"_s, sql("T_BIHIN", "HINMEI", "BIHIN_ID"), u"BIHIN_ID"_s)},
        {&D::DSP_TAI_SYAIN, u"警備隊（隊員）"_s, false, u"TAI_ID"_s, u"SYAIN_ID"_s,
         parentAndRead(&D::CDS_TAI, u"TAI_NAME"_s, sql("T_SYAIN", "SYAIN_NAME", "SYAIN_ID"), u"SYAIN_ID"_s)},
        {&D::DSP_TANTO, u"自社担当者マスタ"_s, false, u"TANTO_ID"_s, {}, column(u"TANTO"_s)},
        {&D::DSP_TEATE, u"手当"_s, false, u"TEATE_ID"_s, {}, column(u"TEATE_NAME"_s)},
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
    // Reached only by a value outside the three kinds. The switch has no default label, so a
    // compiler can warn when a new kind is not handled.
    return QString();
}

const QList<OperationLog::Rule> &OperationLog::rules()
{
    // Built at the first call and then shared; the rules hold member pointers and no module, so
    // one table serves every TDM_db_m.
    static const QList<Rule> all = buildRules();
    return all;
}

void OperationLog::install(TDM_db_m &dm)
{
    for (const Rule &rule : rules()) {
        ds::Provider &p = dm.*(rule.provider);
        // The hook owns a copy of its rule but only a reference to dm. That is enough because the
        // provider holding the hook is itself a member of dm.
        p.beforeUpdateRecord = [&dm, rule](const ds::UpdateRow &row, ds::UpdateKind kind) {
            // The site word is asked for with each row, not fixed when the hook is installed. For
            // DSP_K_PATTERN the word "現場" gives "現場（給与設定）".
            const QString label = rule.siteWord ? dm.siteWord() + rule.label : rule.label;
            // An empty key name means the rule has no such key, so the row is not asked for a
            // column without a name.
            const QString k1 = rule.key1.isEmpty() ? QString() : row.value(rule.key1).toString();
            const QString k2 = rule.key2.isEmpty() ? QString() : row.value(rule.key2).toString();
            // An error rethrown by readName() passes through here to the provider, before an entry
            // is added.
            dm.ADD_LOG(label, k1, k2, stateText(kind), rule.summary(dm, row));
        };
    }
}
