/*
 * Decides whether a coded row may be deleted, and holds the SQL that clears out old data by
 * period. allProbes lists, per check, where the row's key may be used; run goes through that list
 * against m_dm.SQLC_DB, warns at the first use found and returns false, or returns true when none
 * is found. checkDelete reaches the same checks from a table name. The period part only builds
 * statement texts with named parameters and executes none of them. The lookup module's open copies
 * turn keys into codes for some of the messages.
 */
#include "TDM_db_delete.h"

#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <QHash>

#include <stdexcept>

using namespace Qt::StringLiterals;

TDM_db_delete *DM_db_delete = nullptr;

namespace {

using Probe = TDM_db_delete::Probe;
using D = TDM_db_lookup;

// Stands in probe names for the word siteWord gives. run puts the word in when it uses the probe,
// because the table of probes is built once and kept.
const QString kSite = QStringLiteral("{site}");

// A probe that only counts: run builds the SELECT from table and column, so the select text stays
// empty. Names are read as UTF-8 because they carry Japanese text, while identifiers are plain
// ASCII.
Probe A(const char *table, const char *column, const char *name)
{
    return {Probe::Count, QString::fromLatin1(table), QString::fromLatin1(column), QString::fromUtf8(name), {}};
}

// Names the first row's code: select gives the code (or, with from, a key of that copy).
Probe B(const char *table, const char *column, const char *name, const char *select,
        LookupCopy TDM_db_lookup::*from = nullptr, const char *fromKey = nullptr, const char *fromCode = nullptr)
{
    Probe p{Probe::Code, QString::fromLatin1(table), QString::fromLatin1(column), QString::fromUtf8(name), QString::fromUtf8(select)};
    if (from) {
        p.codeFrom = from;
        p.codeFromKey = QString::fromLatin1(fromKey);
        p.codeFromCode = QString::fromLatin1(fromCode);
    }
    return p;
}

TDM_db_m &mainModule()
{
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the delete module");
    return *DM_db_m;
}

// Every check's probes, in order.
const QHash<QString, QList<Probe>> &allProbes()
{
    // Built on first use and shared afterwards. The copies are held as pointers to members, not as
    // addresses, so the table can be built before the lookup module exists and does not go stale
    // when that module is replaced.
    static const QHash<QString, QList<Probe>> probes = [] {
        QHash<QString, QList<Probe>> p;
        // Order matters: run stops at the first table in use, so the user sees only that name even
        // when several tables hold the key. Counting is enough here, since the message names the
        // data and no single row.
        p[QStringLiteral("CHK_BASYO_DELETE")] = {
            A("T_KANSEI", "BASYO_ID", "管制"),
            A("T_KANSEI_MEISAI", "BASYO_ID", "管制明細"),
            A("T_KANSEI_BETTO", "BASYO_ID", "実績・資機材"),
            A("T_KANSEI_TEATE", "BASYO_ID", "実績・業務別手当"),
            A("T_SHIDO_K", "BASYO_ID", "指導計画"),
            // Key propagation rewrites guidance records by this key.
            A("T_SHIDO_J", "BASYO_ID", "指導実施簿"),
            A("T_SEIKYU", "BASYO_ID", "請求書"),
            A("T_S_MIDASHI", "BASYO_ID", "請求書・見出し"),
            A("T_S_NINKU", "BASYO_ID", "請求書・明細"),
            A("T_S_BETTO", "BASYO_ID", "請求書・資機材"),
            A("T_NYUKIN", "BASYO_ID", "入金"),
            A("T_KYUYO_TEATE2", "BASYO_ID", "給与・日別手当明細"),
            A("T_KYUYO_MEISAI", "BASYO_ID", "給与・明細"),
            A("T_GENBA", "BASYO_ID", "{site}"),
            A("T_KUJYO", "BASYO_ID", "苦情処理簿"),
        };
        // Adds T_TAIO_RIREKI and T_BASYO to the tables of CHK_BASYO_DELETE, now searched by
        // CUST_ID. A customer that still has a T_BASYO row is therefore refused until that row is
        // gone.
        p[QStringLiteral("CHK_CUST_DELETE")] = {
            A("T_KANSEI", "CUST_ID", "管制"),
            A("T_KANSEI_MEISAI", "CUST_ID", "管制明細"),
            A("T_KANSEI_BETTO", "CUST_ID", "実績・資機材"),
            A("T_KANSEI_TEATE", "CUST_ID", "実績・業務別手当"),
            A("T_SHIDO_K", "CUST_ID", "指導計画"),
            A("T_SHIDO_J", "CUST_ID", "指導実施簿"),
            A("T_SEIKYU", "CUST_ID", "請求書"),
            A("T_S_MIDASHI", "CUST_ID", "請求書・見出し"),
            A("T_S_NINKU", "CUST_ID", "請求書・明細"),
            A("T_S_BETTO", "CUST_ID", "請求書・資機材"),
            A("T_NYUKIN", "CUST_ID", "入金"),
            A("T_KYUYO_TEATE2", "CUST_ID", "給与・日別手当明細"),
            A("T_KYUYO_MEISAI", "CUST_ID", "給与・明細"),
            A("T_TAIO_RIREKI", "CUST_ID", "対応履歴"),
            A("T_BASYO", "CUST_ID", "請求先"),
            A("T_GENBA", "CUST_ID", "{site}"),
            A("T_KUJYO", "CUST_ID", "苦情処理簿"),
        };
        p[QStringLiteral("CHK_GENBA_DELETE")] = {
            A("T_TAI", "GENBA_ID", "警備隊"),
            A("T_KUJYO", "GENBA_ID", "苦情処理簿"),
            A("T_G_HAICHI", "GENBA_ID", "管制・配置マスタ"),
            A("T_KANSEI", "GENBA_ID", "管制"),
            A("T_KANSEI_MEISAI", "GENBA_ID", "管制明細"),
            A("T_KANSEI_BETTO", "GENBA_ID", "実績・資機材"),
            A("T_KANSEI_TEATE", "GENBA_ID", "{site}・業務別手当"),
            A("T_SHIDO_K", "GENBA_ID", "指導計画"),
            // Key propagation rewrites guidance records by this key.
            A("T_SHIDO_J", "GENBA_ID", "指導実施簿"),
            A("T_SEIKYU", "GENBA_ID", "請求書"),
            A("T_S_MIDASHI", "GENBA_ID", "請求書・見出し"),
            A("T_S_NINKU", "GENBA_ID", "請求書・明細"),
            A("T_S_BETTO", "GENBA_ID", "請求書・資機材"),
            A("T_NYUKIN", "GENBA_ID", "入金"),
            A("T_KYUYO_TEATE2", "GENBA_ID", "給与・日別手当明細"),
            A("T_KYUYO_MEISAI", "GENBA_ID", "給与・明細"),
        };
        // A guard is referred to in several roles, so the column changes with the table: SYAIN_ID,
        // S_SYAIN_ID or J_SYAIN_ID. Some tables share a data name: a hit in T_KYOIKU_J,
        // T_KYOIKU_J_SUB or T_KYOIKU_J_SYAIN gives the same message.
        p[QStringLiteral("CHK_SYAIN_DELETE")] = {
            A("T_TAI_SYAIN", "SYAIN_ID", "警備隊"),
            A("T_G_HAICHI_SUB", "SYAIN_ID", "配置マスタ"),
            A("T_SHIDO", "S_SYAIN_ID", "指導内容マスタ"),
            A("T_KOSYU", "J_SYAIN_ID", "教育内容マスタ"),
            A("T_KYOIKU_K", "S_SYAIN_ID", "教育計画"),
            A("T_KYOIKU_K_SUB", "J_SYAIN_ID", "教育計画"),
            A("T_KYOIKU_J", "S_SYAIN_ID", "教育実施"),
            A("T_KYOIKU_J_SUB", "J_SYAIN_ID", "教育実施"),
            A("T_KYOIKU_J_SYAIN", "SYAIN_ID", "教育実施"),
            A("T_TAIYOBO", "SYAIN_ID", "貸与簿"),
            A("T_YOTEI", "SYAIN_ID", "勤務予定"),
            A("T_KANSEI_MEISAI", "SYAIN_ID", "管制"),
            A("T_KANSEI_TEATE", "SYAIN_ID", "管制・手当"),
            A("T_KANSEI_TEATE_HI", "SYAIN_ID", "管制・日別手当"),
            A("T_SHIDO_K", "S_SYAIN_ID", "指導教育"),
            A("T_SHIDO_K_SYAIN", "SYAIN_ID", "指導教育"),
            A("T_KARIBARAI", "SYAIN_ID", "前払金"),
            A("T_KYUYO", "SYAIN_ID", "給与"),
        };
        // The first three probes fetch a code, so the message can point to one row; the rest only
        // say which data is concerned. These selects have no ORDER BY, so with several rows the
        // code shown is whichever the server returns first.
        p[QStringLiteral("CHK_SYOZOKU_DELETE")] = {
            B("T_SYAIN", "SYOZOKU_ID", "隊員", "SELECT SYAIN_CD FROM T_SYAIN WHERE SYOZOKU_ID = :ID"),
            B("T_TAI", "SYOZOKU_ID", "警備隊", "SELECT TAI_CD FROM T_TAI WHERE SYOZOKU_ID = :ID"),
            // Vehicles carry an affiliation too.
            B("T_SYARYO", "SYOZOKU_ID", "車両", "SELECT SYARYO_CD FROM T_SYARYO WHERE SYOZOKU_ID = :ID"),
            A("T_KYOIKU_K", "SYOZOKU_ID", "教育計画"),
            A("T_KYOIKU_J", "SYOZOKU_ID", "教育実施"),
            A("T_KANSEI_MEISAI", "SYOZOKU_ID", "管制"),
            A("T_KANSEI_TEATE", "SYOZOKU_ID", "管制・手当"),
            A("T_KANSEI_TEATE_HI", "SYOZOKU_ID", "管制・日別手当"),
            A("T_SHIDO_K", "SYOZOKU_ID", "指導教育"),
            A("T_KARIBARAI", "SYOZOKU_ID", "前払金"),
            A("T_KYUYO", "SYOZOKU_ID", "給与"),
        };
        // In T_SYAIN_G_SYOZOKU the column SYOZOKU_ID holds the key checked here, although in
        // T_SYAIN that name refers to T_SYOZOKU. Its query yields only SYAIN_ID, so CDS_T_SYAIN
        // supplies the SYAIN_CD for the message.
        p[QStringLiteral("CHK_G_SYOZOKU_DELETE")] = {
            B("T_GENBA", "G_SYOZOKU_ID", "{site}", "SELECT GENBA_CD FROM T_GENBA WHERE G_SYOZOKU_ID = :ID"),
            B("T_SYAIN_G_SYOZOKU", "SYOZOKU_ID", "隊員", "SELECT SYAIN_ID FROM T_SYAIN_G_SYOZOKU WHERE SYOZOKU_ID = :ID",
              &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_CD"),
            A("T_SHIDO", "G_SYOZOKU_ID", "指導内容"),
            A("T_KOSYU", "G_SYOZOKU_ID", "教育内容"),
            A("T_KYOIKU_K", "G_SYOZOKU_ID", "教育計画"),
            A("T_KYOIKU_J", "G_SYOZOKU_ID", "教育実施"),
            A("T_SHIKAKU", "G_SYOZOKU_ID", "隊員・資格"),
            A("T_KANSEI", "G_SYOZOKU_ID", "管制"),
            A("T_KANSEI_MEISAI", "G_SYOZOKU_ID", "管制・明細"),
            A("T_KANSEI_BETTO", "G_SYOZOKU_ID", "管制・資機材"),
            A("T_KANSEI_TEATE", "G_SYOZOKU_ID", "管制・手当"),
            A("T_SHIDO_K", "G_SYOZOKU_ID", "指導計画"),
        };
        // Selects two columns for the two codes of the message: run turns CUST_ID into the
        // customer's code through CDS_T_CUSTMOR and takes BASYO_CD as it stands.
        Probe destinations{Probe::ClientAndDestination, QStringLiteral("T_BASYO"), QStringLiteral("SYOZOKU_ID"),
                           u"請求先"_s, QStringLiteral("SELECT CUST_ID, BASYO_CD FROM T_BASYO WHERE SYOZOKU_ID = :ID"),
                           &D::CDS_T_CUSTMOR, QStringLiteral("CUST_ID"), QStringLiteral("CUST_CD")};
        // T_CUSTMOR, T_BASYO and T_GENBA keep this key in SYOZOKU_ID, the other tables in
        // C_SYOZOKU_ID. Customers are ordered by code, so the one named is the first in that
        // order.
        p[QStringLiteral("CHK_C_SYOZOKU_DELETE")] = {
            B("T_CUSTMOR", "SYOZOKU_ID", "契約先", "SELECT CUST_CD FROM T_CUSTMOR WHERE SYOZOKU_ID = :ID ORDER BY CUST_CD"),
            destinations,
            B("T_GENBA", "SYOZOKU_ID", "{site}", "SELECT GENBA_CD FROM T_GENBA WHERE SYOZOKU_ID = :ID"),
            A("T_KANSEI", "C_SYOZOKU_ID", "管制"),
            A("T_KANSEI_MEISAI", "C_SYOZOKU_ID", "管制・明細"),
            A("T_KANSEI_TEATE", "C_SYOZOKU_ID", "管制・手当"),
            A("T_SHIDO_K", "C_SYOZOKU_ID", "指導計画"),
            A("T_SHIDO_J", "C_SYOZOKU_ID", "指導実施簿"),
            A("T_SEIKYU", "C_SYOZOKU_ID", "請求"),
            A("T_S_MIDASHI", "C_SYOZOKU_ID", "請求・見出"),
            A("T_S_NINKU", "C_SYOZOKU_ID", "請求・明細"),
            A("T_S_BETTO", "C_SYOZOKU_ID", "請求・資機材"),
            A("T_NYUKIN", "C_SYOZOKU_ID", "入金"),
        };
        // The outer join keeps a T_G_K_TEATE row whose site no longer exists: it still blocks the
        // delete, and the message then has an empty code. An inner join would let such a row go
        // unnoticed.
        p[QStringLiteral("CHK_TEATE_DELETE")] = {
            B("T_G_K_TEATE", "TEATE_ID", "{site}",
              "SELECT G.GENBA_CD FROM T_G_K_TEATE T LEFT OUTER JOIN T_GENBA G ON G.GENBA_ID = T.GENBA_ID"
              " WHERE T.TEATE_ID = :ID"),
            A("T_SYAIN_TEATE", "TEATE_ID", "隊員・手当"),
            A("T_KANSEI_TEATE", "TEATE_ID", "管制・手当"),
            A("T_KANSEI_TEATE_HI", "TEATE_ID", "管制・日別手当"),
            A("T_KYUYO_TEATE", "TEATE_ID", "給与・月別手当"),
            A("T_KYUYO_TEATE2", "TEATE_ID", "給与・日別手当"),
            A("T_KYUYO_CSV_LIST", "TEATE_ID", "給与・CSV用"),
        };
        p[QStringLiteral("CHK_BETTO_DELETE")] = {
            B("T_G_S_BETTO", "BETTO_ID", "{site}",
              "SELECT G.GENBA_CD FROM T_G_S_BETTO T LEFT OUTER JOIN T_GENBA G ON G.GENBA_ID = T.GENBA_ID"
              " WHERE T.BETTO_ID = :ID"),
            // A site's monthly extra items refer to the type as well.
            B("T_G_S_BETTO_TSUKI", "BETTO_ID", "{site}",
              "SELECT G.GENBA_CD FROM T_G_S_BETTO_TSUKI T LEFT OUTER JOIN T_GENBA G ON G.GENBA_ID = T.GENBA_ID"
              " WHERE T.BETTO_ID = :ID"),
            A("T_KANSEI_BETTO", "BETTO_ID", "管制・資機材"),
            A("T_S_BETTO", "BETTO_ID", "請求書・資機材"),
        };
        p[QStringLiteral("CHK_BIHIN_DELETE")] = {A("T_TAIYOBO", "BIHIN_ID", "貸与簿")};
        p[QStringLiteral("CHK_KOJO_DELETE")] = {A("T_SYAIN_KOJO", "KOJO_ID", "隊員・控除"),
                                                A("T_KYUYO_KOJO", "KOJO_ID", "給与・控除")};
        p[QStringLiteral("CHK_KOSYU_DELETE")] = {A("T_KYOIKU_K_SUB", "KOSYU_ID", "教育計画"),
                                                 A("T_KYOIKU_J_SUB", "KOSYU_ID", "教育実施")};
        p[QStringLiteral("CHK_R_KUBUN_DELETE")] = {A("T_TAIO_RIREKI", "R_KUBUN_ID", "対応履歴")};
        p[QStringLiteral("CHK_SYARYO_DELETE")] = {A("T_KANSEI_HAISYA", "SYARYO_ID", "配車表")};
        p[QStringLiteral("CHK_SYUBETSU_DELETE")] = {A("T_SHIKAKU", "SYUBETSU_ID", "隊員・資格")};
        // Registered without probes so that checkNames lists it; run would find nothing to ask and
        // return true.
        p[QStringLiteral("CHK_SHIDO_DELETE")] = {};
        return p;
    }();
    return probes;
}

// The check of each coded table.
const QHash<QString, QString> &checkOfTable()
{
    // Links a table to its check by hand, because the names do not always match: T_CUSTMOR uses
    // CHK_CUST_DELETE. Each value must be a key of allProbes, otherwise probes gives an empty list
    // and the delete is allowed.
    static const QHash<QString, QString> map{
        {QStringLiteral("T_BASYO"), QStringLiteral("CHK_BASYO_DELETE")},
        {QStringLiteral("T_BETTO"), QStringLiteral("CHK_BETTO_DELETE")},
        {QStringLiteral("T_BIHIN"), QStringLiteral("CHK_BIHIN_DELETE")},
        {QStringLiteral("T_CUSTMOR"), QStringLiteral("CHK_CUST_DELETE")},
        {QStringLiteral("T_C_SYOZOKU"), QStringLiteral("CHK_C_SYOZOKU_DELETE")},
        {QStringLiteral("T_GENBA"), QStringLiteral("CHK_GENBA_DELETE")},
        {QStringLiteral("T_G_SYOZOKU"), QStringLiteral("CHK_G_SYOZOKU_DELETE")},
        {QStringLiteral("T_KOJO"), QStringLiteral("CHK_KOJO_DELETE")},
        {QStringLiteral("T_KOSYU"), QStringLiteral("CHK_KOSYU_DELETE")},
        {QStringLiteral("T_R_KUBUN"), QStringLiteral("CHK_R_KUBUN_DELETE")},
        {QStringLiteral("T_SHIDO"), QStringLiteral("CHK_SHIDO_DELETE")},
        {QStringLiteral("T_SYAIN"), QStringLiteral("CHK_SYAIN_DELETE")},
        {QStringLiteral("T_SYARYO"), QStringLiteral("CHK_SYARYO_DELETE")},
        {QStringLiteral("T_SYOZOKU"), QStringLiteral("CHK_SYOZOKU_DELETE")},
        {QStringLiteral("T_SYUBETSU"), QStringLiteral("CHK_SYUBETSU_DELETE")},
        {QStringLiteral("T_TEATE"), QStringLiteral("CHK_TEATE_DELETE")},
    };
    return map;
}

// The text shown for a selected value. When a code cannot be looked up the result is empty instead
// of an error: by then the row is known to be in use, and the refusal has to be shown even without
// its code.
QString codeOf(const QVariant &value, const Probe &p)
{
    if (!p.codeFrom) return value.toString();
    if (!DM_db_lookup || value.isNull()) return {};
    const LookupCopy &copy = DM_db_lookup->*(p.codeFrom);
    if (!copy.isActive()) return {};
    try {
        return copy.lookup(p.codeFromKey, value, p.codeFromCode).toString();
    } catch (const ds::DataSetError &) {
        return {};
    }
}

}

// mainModule runs before the other constructor, so a missing DM_db_m throws before m_dm is bound.
TDM_db_delete::TDM_db_delete(QObject *parent) : TDM_db_delete(mainModule(), parent) {}

TDM_db_delete::TDM_db_delete(TDM_db_m &dm, QObject *parent) : QObject(parent), m_dm(dm)
{
    // A second instance leaves the global alone and works through its own m_dm.
    if (!DM_db_delete) DM_db_delete = this;
}

TDM_db_delete::~TDM_db_delete()
{
    // Only the registered instance clears the pointer, so destroying a second one does not take
    // the first out of use.
    if (DM_db_delete == this) DM_db_delete = nullptr;
}

const QList<TDM_db_delete::Probe> &TDM_db_delete::probes(const QString &check)
{
    static const QList<Probe> none;
    auto it = allProbes().find(check);
    return it == allProbes().end() ? none : *it;
}

QStringList TDM_db_delete::checkNames()
{
    QStringList names = allProbes().keys();
    // QHash gives its keys in no fixed order, so they are sorted for a stable list.
    names.sort();
    return names;
}

QString TDM_db_delete::countMessage(const QString &dataName)
{
    return dataName + u"データで使用されているので削除できません。"_s;
}

QString TDM_db_delete::codeMessage(const QString &dataName, const QString &code)
{
    return dataName + u"データ コードNo. "_s + code + u"\r\nで使用されているので削除できません。"_s;
}

QString TDM_db_delete::clientAndDestinationMessage(const QString &clientCode, const QString &destinationCode)
{
    return u"請求先データ \r\n　契約先 コードNo. "_s + clientCode + u"\r\n　請求先 コードNo. "_s + destinationCode
           + u"\r\nで使用されているので削除できません。"_s;
}

QString TDM_db_delete::fixedRowText()
{
    return u"このデータは削除できません。"_s;
}

QString TDM_db_delete::siteWord() const
{
    return m_dm.siteWord();
}

// Sends one query per probe and returns true only after the last has found nothing. Nothing is
// caught here, so an exception from a query reaches the caller with neither a message nor an
// answer.
bool TDM_db_delete::run(const QString &check, const QString &key)
{
    for (const Probe &p : probes(check)) {
        QString name = p.dataName;
        if (name.contains(kSite)) name.replace(kSite, siteWord());
        // Table and column cannot be bound as parameters, so they go into the text, while the key
        // is bound: SELECT COUNT(*) FROM T_KANSEI WHERE BASYO_ID = :ID for the first probe of
        // CHK_BASYO_DELETE.
        if (p.form == Probe::Count) {
            // Identifiers come from the table above, never from the user.
            fb::Query q(m_dm.SQLC_DB, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :ID").arg(p.table, p.column));
            q.bind(QStringLiteral("ID"), key);
            q.exec();
            const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
            q.close();
            if (n > 0) {
                messages::showMessage(messages::Kind::Warning, countMessage(name));
                return false;
            }
            continue;
        }
        // The other two forms bring their own SELECT, which must name its parameter :ID and return
        // the code or key as its first column.
        fb::Query q(m_dm.SQLC_DB, p.select);
        q.bind(QStringLiteral("ID"), key);
        q.exec();
        // No row means the key is unused there; a row with a NULL value still counts as a use.
        if (!q.next()) {
            q.close();
            continue;
        }
        // The values are copied out before close, because they belong to the current row.
        const QString code = codeOf(q.value(0), p);
        const QString second = p.form == Probe::ClientAndDestination ? q.value(1).toString() : QString();
        q.close();
        messages::showMessage(messages::Kind::Warning, p.form == Probe::Code
                                                           ? codeMessage(name, code)
                                                           : clientAndDestinationMessage(code, second));
        return false;
    }
    return true;
}

// These named checks pass their own name to run as the key of allProbes. True means the row may be
// deleted, false that a warning has been shown.
bool TDM_db_delete::CHK_BASYO_DELETE(const QString &id) { return run(QStringLiteral("CHK_BASYO_DELETE"), id); }
bool TDM_db_delete::CHK_BETTO_DELETE(const QString &id) { return run(QStringLiteral("CHK_BETTO_DELETE"), id); }
bool TDM_db_delete::CHK_BIHIN_DELETE(const QString &id) { return run(QStringLiteral("CHK_BIHIN_DELETE"), id); }
bool TDM_db_delete::CHK_CUST_DELETE(const QString &id) { return run(QStringLiteral("CHK_CUST_DELETE"), id); }
bool TDM_db_delete::CHK_C_SYOZOKU_DELETE(const QString &id) { return run(QStringLiteral("CHK_C_SYOZOKU_DELETE"), id); }
bool TDM_db_delete::CHK_GENBA_DELETE(const QString &id) { return run(QStringLiteral("CHK_GENBA_DELETE"), id); }
bool TDM_db_delete::CHK_KOJO_DELETE(const QString &id) { return run(QStringLiteral("CHK_KOJO_DELETE"), id); }
bool TDM_db_delete::CHK_KOSYU_DELETE(const QString &id) { return run(QStringLiteral("CHK_KOSYU_DELETE"), id); }
bool TDM_db_delete::CHK_R_KUBUN_DELETE(const QString &id) { return run(QStringLiteral("CHK_R_KUBUN_DELETE"), id); }
// No use of this row blocks its delete, so neither the id nor the database is needed.
bool TDM_db_delete::CHK_SHIDO_DELETE(const QString &) { return true; }
bool TDM_db_delete::CHK_SYAIN_DELETE(const QString &id) { return run(QStringLiteral("CHK_SYAIN_DELETE"), id); }
bool TDM_db_delete::CHK_SYARYO_DELETE(const QString &id) { return run(QStringLiteral("CHK_SYARYO_DELETE"), id); }
bool TDM_db_delete::CHK_SYOZOKU_DELETE(const QString &id) { return run(QStringLiteral("CHK_SYOZOKU_DELETE"), id); }
bool TDM_db_delete::CHK_SYUBETSU_DELETE(const QString &id) { return run(QStringLiteral("CHK_SYUBETSU_DELETE"), id); }
bool TDM_db_delete::CHK_TEATE_DELETE(const QString &id) { return run(QStringLiteral("CHK_TEATE_DELETE"), id); }

// Refuses fixed rows before looking for uses. Keys up to 4 are refused without a query: "3" stops
// here, "5" goes on to run. Text that is not a number, empty text included, does not count as a
// fixed row and goes to run as well.
bool TDM_db_delete::CHK_G_SYOZOKU_DELETE(const QString &id)
{
    bool numeric = false;
    const qint64 n = id.trimmed().toLongLong(&numeric);
    if (numeric && n <= 4) {
        messages::showMessage(messages::Kind::Warning, fixedRowText());
        return false;
    }
    return run(QStringLiteral("CHK_G_SYOZOKU_DELETE"), id);
}

// Answers the opposite question from the checks above: true means that data was found under this
// KANSEI_ID. No message is shown, so the caller has to react to the result.
bool TDM_db_delete::CHK_KANSEI_DELETE(const QString &KANSEI_ID)
{
    // A T_KANSEI_MEISAI row counts only when it has S_PATTERN_ID or K_PATTERN_ID; one with both
    // NULL does not. In T_KANSEI_TEATE and T_KANSEI_BETTO a row of any kind is enough.
    static const char *const counts[] = {
        "SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :ID"
        " AND (S_PATTERN_ID IS NOT NULL OR K_PATTERN_ID IS NOT NULL)",
        "SELECT COUNT(*) FROM T_KANSEI_TEATE WHERE KANSEI_ID = :ID",
        "SELECT COUNT(*) FROM T_KANSEI_BETTO WHERE KANSEI_ID = :ID",
    };
    for (const char *sql : counts) {
        fb::Query q(m_dm.SQLC_DB, QString::fromLatin1(sql));
        q.bind(QStringLiteral("ID"), KANSEI_ID);
        q.exec();
        const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
        q.close();
        // One hit settles it, so the remaining counts are skipped.
        if (n > 0) return true;
    }
    return false;
}

// The entry for callers that have only a table name. A table not listed in checkOfTable gives an
// empty check name and true, so a new coded table has to be added there before its deletes are
// checked.
bool TDM_db_delete::checkDelete(const QString &table, const QString &key)
{
    const QString check = checkOfTable().value(table);
    // Goes through the method instead of run, so that the fixed rows stay refused.
    if (check == QLatin1String("CHK_G_SYOZOKU_DELETE")) return CHK_G_SYOZOKU_DELETE(key);
    if (check.isEmpty() || check == QLatin1String("CHK_SHIDO_DELETE")) return true;
    return run(check, key);
}

// ---------------------------------------------------------------------------
// Deletion of old data by period

namespace {

// Both ends belong to the period, and a row whose date is NULL is not matched. For T_YOTEI and
// YOTEI_DATE the text is DELETE FROM T_YOTEI WHERE YOTEI_DATE BETWEEN :S_DATE AND :E_DATE.
QString inPeriod(const char *table, const char *dateColumn)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN :S_DATE AND :E_DATE")
        .arg(QString::fromLatin1(table), QString::fromLatin1(dateColumn));
}

// Child rows whose parent's date lies in the period.
QString ofParents(const char *table, const char *key, const char *parent, const char *dateColumn)
{
    // %2 appears twice because child and parent give the key column the same name. The statement
    // must run while the parent rows are still there: once they are deleted the subselect is empty
    // and the children stay behind.
    return QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT P.%2 FROM %3 P WHERE P.%4 BETWEEN :S_DATE AND :E_DATE)")
        .arg(QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(parent),
             QString::fromLatin1(dateColumn));
}

}

const QStringList &TDM_db_delete::siteHistoryColumns()
{
    // SQLQ_KANSEI_TMP names its result columns the same and in this order, and the insert takes
    // its columns and parameters from here, so a new column has to be added in both places.
    static const QStringList columns = QStringLiteral(
        "G_RIREKI_ID SYAIN_ID SYAIN_CD SYAIN_NAME SYOZOKU_ID SYOZOKU_CD SYOZOKU_NAME CUST_ID CUST_CD CUST_NAME "
        "BASYO_ID BASYO_CD BASYO_NAME GENBA_ID GENBA_CD GENBA_NAME GENBA_WORK G_SYOZOKU_ID G_SYOZOKU_CD "
        "G_SYOZOKU_NAME S_DATE E_DATE NISSU").split(QLatin1Char(' '));
    return columns;
}

// Statements are looked up by name through periodStatement, so the order of this list is not an
// order of execution: T_SEIKYU and T_KYUYO, for example, stand before the child deletes that still
// need their rows.
const QList<TDM_db_delete::PeriodStatement> &TDM_db_delete::periodStatements()
{
    static const QList<PeriodStatement> statements = [] {
        QList<PeriodStatement> s;
        auto add = [&s](const char *name, const QString &sql) { s.append({QString::fromLatin1(name), sql}); };
        add("SQLQ_KANSEI", inPeriod("T_KANSEI", "KANSEI_DATE"));
        add("SQLQ_KANSEI_MEISAI", inPeriod("T_KANSEI_MEISAI", "MEISAI_DATE"));
        add("SQLQ_KANSEI_TEATE", inPeriod("T_KANSEI_TEATE", "MEISAI_DATE"));
        add("SQLQ_KANSEI_TEATE_HI", inPeriod("T_KANSEI_TEATE_HI", "MEISAI_DATE"));
        add("SQLQ_KANSEI_BETTO", inPeriod("T_KANSEI_BETTO", "KANSEI_DATE"));
        add("SQLQ_YOTEI", inPeriod("T_YOTEI", "YOTEI_DATE"));
        // One row per site, guard and day of the placements with results.
        add("SQLQ_KANSEI_TMP", QStringLiteral(
            "SELECT MAX(M.MEISAI_ID) AS G_RIREKI_ID, M.SYAIN_ID,"
            " MAX(SY.SYAIN_CD) AS SYAIN_CD, MAX(SY.SYAIN_NAME) AS SYAIN_NAME,"
            " MAX(M.SYOZOKU_ID) AS SYOZOKU_ID, MAX(SZ.SYOZOKU_CD) AS SYOZOKU_CD, MAX(SZ.SYOZOKU_NAME) AS SYOZOKU_NAME,"
            " MAX(G.CUST_ID) AS CUST_ID, MAX(C.CUST_CD) AS CUST_CD, MAX(C.CUST_NAME) AS CUST_NAME,"
            " MAX(G.BASYO_ID) AS BASYO_ID, MAX(B.BASYO_CD) AS BASYO_CD, MAX(B.BASYO_NAME) AS BASYO_NAME,"
            " M.GENBA_ID, MAX(G.GENBA_CD) AS GENBA_CD, MAX(G.GENBA_NAME) AS GENBA_NAME, MAX(G.GENBA_WORK) AS GENBA_WORK,"
            " MAX(G.G_SYOZOKU_ID) AS G_SYOZOKU_ID, MAX(GS.SYOZOKU_CD) AS G_SYOZOKU_CD,"
            " MAX(GS.SYOZOKU_NAME) AS G_SYOZOKU_NAME,"
            " M.MEISAI_DATE AS S_DATE, M.MEISAI_DATE AS E_DATE, 1 AS NISSU"
            " FROM T_KANSEI_MEISAI M"
            " LEFT OUTER JOIN T_GENBA G ON G.GENBA_ID = M.GENBA_ID"
            " LEFT OUTER JOIN T_G_SYOZOKU GS ON GS.SYOZOKU_ID = M.G_SYOZOKU_ID"
            " LEFT OUTER JOIN T_BASYO B ON B.BASYO_ID = M.BASYO_ID"
            " LEFT OUTER JOIN T_CUSTMOR C ON C.CUST_ID = M.CUST_ID"
            " LEFT OUTER JOIN T_SYAIN SY ON SY.SYAIN_ID = M.SYAIN_ID"
            " LEFT OUTER JOIN T_SYOZOKU SZ ON SZ.SYOZOKU_ID = M.SYOZOKU_ID"
            " WHERE M.MEISAI_DATE BETWEEN :S_DATE AND :E_DATE AND M.TYUSHI_FLG IS NULL"
            " AND (M.S_PATTERN_ID IS NOT NULL OR M.K_PATTERN_ID IS NOT NULL)"
            " GROUP BY M.GENBA_ID, M.SYAIN_ID, M.MEISAI_DATE"));
        add("SQLSP_G_RIREKI_ID", QStringLiteral("EXECUTE PROCEDURE STR_GET_G_RIREKI_ID"));
        {
            const QStringList cols = siteHistoryColumns();
            QStringList params;
            // Each parameter is named after its column, as in :SYAIN_ID for SYAIN_ID, so values
            // can be bound by column name.
            for (const QString &c : cols) params << QLatin1Char(':') + c;
            add("SQLQ_G_RIREKI_INSERT", QStringLiteral("INSERT INTO T_GENBA_RIREKI (%1) VALUES (%2)")
                                            .arg(cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        }
        // Only spans lying wholly inside the period go: with a period from 2024/04/01, a row from
        // 2024/03/30 to 2024/04/02 is kept.
        add("SQLQ_GENBA_RIREKI",
            QStringLiteral("DELETE FROM T_GENBA_RIREKI WHERE S_DATE >= :S_DATE AND E_DATE <= :E_DATE"));
        add("SQLQ_SEIKYU", inPeriod("T_SEIKYU", "HAKKO_DATE"));
        add("SQLQ_S_MIDASHI", ofParents("T_S_MIDASHI", "SEIKYU_ID", "T_SEIKYU", "HAKKO_DATE"));
        add("SQLQ_S_NINKU", ofParents("T_S_NINKU", "SEIKYU_ID", "T_SEIKYU", "HAKKO_DATE"));
        add("SQLQ_S_BETTO", ofParents("T_S_BETTO", "SEIKYU_ID", "T_SEIKYU", "HAKKO_DATE"));
        add("SQLQ_NYUKIN", inPeriod("T_NYUKIN", "NYUKIN_DATE"));
        // The carried balance is what the period's deletion takes out of every
        // balance: its issued invoices less its payments (SUMI_FLG: "発行").
        add("SQLQ_OLD_ZANDAKA", QStringLiteral(
            "SELECT C.CUST_ID, C.KAISHI_ZANDAKA AS KAISHI_ZANDAKA, SUM(S.S_GOKEI) AS S_GOKEI"
            " FROM T_CUSTMOR C LEFT OUTER JOIN T_SEIKYU S ON S.CUST_ID = C.CUST_ID AND S.SUMI_FLG = :SUMI_FLG"
            " AND S.HAKKO_DATE BETWEEN :S_DATE AND :E_DATE"
            " GROUP BY C.CUST_ID, C.KAISHI_ZANDAKA"));
        // Kept apart from SQLQ_OLD_ZANDAKA, because joining the payments there would repeat each
        // invoice once per payment and inflate S_GOKEI. Without a payment in the period the sum is
        // NULL, not 0.
        add("SQLQ_OLD_NYUKIN", QStringLiteral(
            "SELECT SUM(NYUKIN_TOTAL) AS NYUKIN_TOTAL FROM T_NYUKIN WHERE CUST_ID = :CUST_ID"
            " AND NYUKIN_DATE BETWEEN :S_DATE AND :E_DATE"));
        // Overwrites the balance, so ZAN must already contain the old one: 100000 opening, 50000
        // invoiced and 30000 paid give 120000. Both sums have to be read before the period's
        // invoices and payments are deleted.
        add("SQLQ_ZANDAKA", QStringLiteral("UPDATE T_CUSTMOR SET KAISHI_ZANDAKA = :ZAN WHERE CUST_ID = :CUST_ID"));
        add("SQLQ_KYUYO", inPeriod("T_KYUYO", "HAKKO_DATE"));
        add("SQLQ_KYUYO_MEISAI", ofParents("T_KYUYO_MEISAI", "KYUYO_ID", "T_KYUYO", "HAKKO_DATE"));
        add("SQLQ_KYUYO_TEATE", ofParents("T_KYUYO_TEATE", "KYUYO_ID", "T_KYUYO", "HAKKO_DATE"));
        add("SQLQ_KYUYO_TEATE2", ofParents("T_KYUYO_TEATE2", "KYUYO_ID", "T_KYUYO", "HAKKO_DATE"));
        add("SQLQ_KYUYO_TEATE_HI", ofParents("T_KYUYO_TEATE_HI", "KYUYO_ID", "T_KYUYO", "HAKKO_DATE"));
        add("SQLQ_KYUYO_KOJO", ofParents("T_KYUYO_KOJO", "KYUYO_ID", "T_KYUYO", "HAKKO_DATE"));
        add("SQLQ_KYUYO_KARIBARAI", ofParents("T_KYUYO_KARIBARAI", "KYUYO_ID", "T_KYUYO", "HAKKO_DATE"));
        add("SQLQ_KARIBARAI", inPeriod("T_KARIBARAI", "KARI_DATE"));
        add("SQLQ_KYOIKU_K", inPeriod("T_KYOIKU_K", "KEIKAKU_DATE"));
        add("SQLQ_KYOIKU_K_SUB", ofParents("T_KYOIKU_K_SUB", "KEIKAKU_ID", "T_KYOIKU_K", "KEIKAKU_DATE"));
        add("SQLQ_KYOIKU_J", inPeriod("T_KYOIKU_J", "JISSHI_DATE"));
        add("SQLQ_KYOIKU_J_SUB", ofParents("T_KYOIKU_J_SUB", "JISSHI_ID", "T_KYOIKU_J", "JISSHI_DATE"));
        add("SQLQ_KYOIKU_J_SYAIN", ofParents("T_KYOIKU_J_SYAIN", "JISSHI_ID", "T_KYOIKU_J", "JISSHI_DATE"));
        add("SQLQ_SHIDO_K", inPeriod("T_SHIDO_K", "SHIDO_DATE"));
        add("SQLQ_SHIDO_K_SYAIN", ofParents("T_SHIDO_K_SYAIN", "SHIDO_K_ID", "T_SHIDO_K", "SHIDO_DATE"));
        add("SQLQ_SHIDO_J", inPeriod("T_SHIDO_J", "SHIDO_DATE"));
        add("SQLQ_SHIDO_J_SYAIN", ofParents("T_SHIDO_J_SYAIN", "SHIDO_J_ID", "T_SHIDO_J", "SHIDO_DATE"));
        add("SQLQ_KUJYO", inPeriod("T_KUJYO", "U_DATE"));
        add("SQLQ_TAIO_RIREKI", inPeriod("T_TAIO_RIREKI", "RIREKI_DATE"));
        return s;
    }();
    return statements;
}

// An unknown name gives an empty text, which the caller has to tell from a statement. Names are
// compared exactly, case included.
QString TDM_db_delete::periodStatement(const QString &name)
{
    for (const PeriodStatement &s : periodStatements())
        if (s.name == name) return s.sql;
    return {};
}

#include "moc_TDM_db_delete.cpp"
