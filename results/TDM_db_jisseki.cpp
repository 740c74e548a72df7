/*
 * Builds the results data module and answers the reads its calculation repeats: the site, its pay
 * and billing codes and the company's rounding. A keyed read tries the last row asked for, then a
 * hash of earlier answers, and only then the database; a row that doesn't exist is remembered as
 * well. The answers stay until forgetReads drops them together, which the end of the last
 * KeepReads does when no cascade is running. Callers receive pointers into these hashes and must
 * not keep them beyond that.
 */
#include "TDM_db_jisseki.h"

#include "MeisaiFields.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

#include <stdexcept>

TDM_db_jisseki *DM_db_jisseki = nullptr;

namespace {

TDM_db_m &mainModule()
{
    // The default constructor calls this before it delegates, so a missing main module stops the
    // construction before any dataset exists.
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the results module");
    return *DM_db_m;
}

QString codeKey(const QString &site, const QString &code)
{
    // The control character keeps the two parts apart: site 1 with code 23 and site 12 with code 3
    // would otherwise share the key 123.
    return site + QChar(u'\x1f') + code;
}

}

// site() reads these columns by name, so a column added to SiteRow has to be added here too.
const QString TDM_db_jisseki::SQLQ_GENBA = QStringLiteral(
    "SELECT GENBA_CD, GENBA_NAME, SHINYA_S_TIME, SHINYA_E_TIME, K_KYUKEI_CAL_FLG, S_KYUKEI_CAL_FLG, HASU_SYORI,"
    " K_HAYADE_RITSU, K_HAYADE_RITSU_F, K_ZANGYO_RITSU, K_ZANGYO_RITSU_F, K_ZANGYO60_RITSU, K_ZANGYO60_RITSU_F,"
    " K_SHINYA_RITSU, K_SHINYA_RITSU_F, K_KYUJITSU_RITSU, K_KYUJITSU_RITSU_F, K_CHIKOKU_RITSU, K_CHIKOKU_RITSU_F,"
    " K_SOTAI_RITSU, K_SOTAI_RITSU_F, S_TSUKI_TANKA FROM T_GENBA WHERE GENBA_ID = :GENBA_ID");
const QString TDM_db_jisseki::SQLQ_S_PATTERN =
    QStringLiteral("SELECT * FROM T_S_PATTERN WHERE GENBA_ID = :GENBA_ID AND PATTERN_CD = :PATTERN_CD");
const QString TDM_db_jisseki::SQLQ_K_PATTERN =
    QStringLiteral("SELECT * FROM T_K_PATTERN WHERE GENBA_ID = :GENBA_ID AND PATTERN_CD = :PATTERN_CD");

TDM_db_jisseki::TDM_db_jisseki(QObject *parent) : TDM_db_jisseki(mainModule(), parent) {}

// The module keeps a reference to dm and its providers work on dm's connection, so dm must outlive
// it.
TDM_db_jisseki::TDM_db_jisseki(TDM_db_m &dm, QObject *parent)
    : QObject(parent), m_dm(dm),
      DSP_KANSEI(dm.SQLC_DB, QStringLiteral("T_KANSEI")),
      DSP_KANSEI_MEISAI(dm.SQLC_DB, QStringLiteral("T_KANSEI_MEISAI")),
      DSP_KANSEI_GENBA(dm.SQLC_DB, QStringLiteral("T_GENBA")),
      DSP_KANSEI_SYAIN(dm.SQLC_DB, QStringLiteral("T_SYAIN")),
      DSP_Q_JISSEKI_GENBA(dm.SQLC_DB), DSP_Q_JISSEKI_SYAIN(dm.SQLC_DB), DSP_TEATE_KAKUNIN(dm.SQLC_DB),
      DSP_KINMU_JISSEKI(dm.SQLC_DB), DSP_KINMU_MIDASHI(dm.SQLC_DB), DSP_TMP(dm.SQLC_DB), DSP_TMP2(dm.SQLC_DB),
      DSP_KANSEI_BETTO(dm.SQLC_DB, QStringLiteral("T_KANSEI_BETTO")),
      DSP_KANSEI_TEATE(dm.SQLC_DB, QStringLiteral("T_KANSEI_TEATE")),
      DSP_KANSEI_TEATE_HI(dm.SQLC_DB, QStringLiteral("T_KANSEI_TEATE_HI")),
      DSP_TEATE_HI_TMP(dm.SQLC_DB, QStringLiteral("T_KANSEI_TEATE_HI"), ds::Provider::UpdateMode::WhereChanged),
      DSP_SQLQ(dm.SQLC_DB)
{
    // The first instance becomes the global one; a further module, such as one made for a bulk
    // entry, leaves it in place.
    if (!DM_db_jisseki) DM_db_jisseki = this;
    // Comes before the cascades are set up, because meisai() dereferences m_fields without a
    // check.
    m_fields = jisseki::setUpDataSets(*this);
    jisseki::setUpPayCascade(*this);
    jisseki::setUpBillingCascade(*this);
    jisseki::setUpAllowances(*this);
    jisseki::setUpSaveLog(*this);
}

TDM_db_jisseki::~TDM_db_jisseki()
{
    // Only the registered instance clears the pointer, so destroying a second module doesn't
    // unregister the first.
    if (DM_db_jisseki == this) DM_db_jisseki = nullptr;
}

fb::Connection &TDM_db_jisseki::connection() const
{
    return m_dm.SQLC_DB;
}

// ---------------------------------------------------------------------------
// Reads of the calculation

TDM_db_jisseki::KeepReads::KeepReads(TDM_db_jisseki &dm) : m_dm(dm)
{
    // A counter and not a flag, so that these objects can be nested.
    ++m_dm.m_keep;
}

TDM_db_jisseki::KeepReads::~KeepReads()
{
    // With two alive, the first to end takes the count from 2 to 1 and the reads stay; the second
    // takes it to 0 and drops them. Inside a running change handler they stay even then, as the
    // handler may still hold a row.
    if (--m_dm.m_keep == 0 && m_dm.m_depth == 0) m_dm.forgetReads();
}

void TDM_db_jisseki::forgetReads()
{
    m_sites.clear();
    m_payCodes.clear();
    m_billingCodes.clear();
    // These records point into the hashes just cleared and would dangle if they were left set.
    m_lastSite = {};
    m_lastPayCode = {};
    m_lastBillingCode = {};
    m_rounding.reset();
}

const jisseki::SiteRow *TDM_db_jisseki::site(const QString &GENBA_ID)
{
    // The set mark separates a record not yet filled from a site that was looked up and not found,
    // which also has a null row.
    if (m_lastSite.set && m_lastSite.site == GENBA_ID) return m_lastSite.row;
    auto it = m_sites.find(GENBA_ID);
    if (it == m_sites.end()) {
        // Stays empty when the query finds nothing and is stored that way, so an unknown site is
        // queried once and not for every field change.
        std::optional<jisseki::SiteRow> row;
        fb::Query q(connection(), SQLQ_GENBA);
        q.bind(QStringLiteral("GENBA_ID"), GENBA_ID);
        q.exec();
        if (q.next()) {
            const auto v = [&q](const char *name) { return q.value(QString::fromLatin1(name)); };
            // Rates are turned into fixed numbers here once; the columns read through v remain
            // variants, so a null can still be told from 0.
            const auto f = [&q](const char *name) { return jisseki::fixed(q.value(QString::fromLatin1(name))); };
            row = jisseki::SiteRow{
                .GENBA_CD = v("GENBA_CD"), .GENBA_NAME = v("GENBA_NAME"),
                .SHINYA_S_TIME = v("SHINYA_S_TIME"), .SHINYA_E_TIME = v("SHINYA_E_TIME"),
                .K_KYUKEI_CAL_FLG = v("K_KYUKEI_CAL_FLG"), .S_KYUKEI_CAL_FLG = v("S_KYUKEI_CAL_FLG"),
                .HASU_SYORI = v("HASU_SYORI").toString(),
                .K_HAYADE_RITSU = f("K_HAYADE_RITSU"), .K_HAYADE_RITSU_F = f("K_HAYADE_RITSU_F"),
                .K_ZANGYO_RITSU = f("K_ZANGYO_RITSU"), .K_ZANGYO_RITSU_F = f("K_ZANGYO_RITSU_F"),
                .K_ZANGYO60_RITSU = f("K_ZANGYO60_RITSU"), .K_ZANGYO60_RITSU_F = f("K_ZANGYO60_RITSU_F"),
                .K_SHINYA_RITSU = f("K_SHINYA_RITSU"), .K_SHINYA_RITSU_F = f("K_SHINYA_RITSU_F"),
                .K_KYUJITSU_RITSU = f("K_KYUJITSU_RITSU"), .K_KYUJITSU_RITSU_F = f("K_KYUJITSU_RITSU_F"),
                .K_CHIKOKU_RITSU = f("K_CHIKOKU_RITSU"), .K_CHIKOKU_RITSU_F = f("K_CHIKOKU_RITSU_F"),
                .K_SOTAI_RITSU = f("K_SOTAI_RITSU"), .K_SOTAI_RITSU_F = f("K_SOTAI_RITSU_F"),
                .S_TSUKI_TANKA = v("S_TSUKI_TANKA")};
        }
        it = m_sites.insert(GENBA_ID, row);
    }
    // The pointer refers to the row inside the hash, not to the local copy. An insert can move the
    // rows, so the record is renewed after each lookup, and a pointer from an earlier call should
    // not be used after asking for another site.
    m_lastSite = {GENBA_ID, QString(), it->has_value() ? &**it : nullptr, true};
    return m_lastSite.row;
}

const jisseki::PayCode *TDM_db_jisseki::payCode(const QString &GENBA_ID, const QString &PATTERN_CD)
{
    // A row without a code has no pay code; it is answered without a query and leaves the last
    // record as it was.
    if (PATTERN_CD.isEmpty()) return nullptr;
    // Both parts must match, because different sites can use the same code for different terms.
    if (m_lastPayCode.set && m_lastPayCode.code == PATTERN_CD && m_lastPayCode.site == GENBA_ID)
        return m_lastPayCode.row;
    const QString key = codeKey(GENBA_ID, PATTERN_CD);
    auto it = m_payCodes.find(key);
    if (it == m_payCodes.end()) {
        std::optional<jisseki::PayCode> row;
        fb::Query q(connection(), SQLQ_K_PATTERN);
        q.bind(QStringLiteral("GENBA_ID"), GENBA_ID);
        q.bind(QStringLiteral("PATTERN_CD"), PATTERN_CD);
        q.exec();
        if (q.next()) {
            const auto v = [&q](const char *name) { return q.value(QString::fromLatin1(name)); };
            jisseki::PayCode c{
                .PATTERN_ID = v("PATTERN_ID"), .WORK_KUBUN = v("WORK_KUBUN"), .KYUJITSU_KUBUN = v("KYUJITSU_KUBUN"),
                .KIHON_JIKAN = v("KIHON_JIKAN"), .KYUKEI_JIKAN_D = v("KYUKEI_JIKAN_D"),
                .KYUKEI_JIKAN_N = v("KYUKEI_JIKAN_N"), .KYUKEI_JIKAN = v("KYUKEI_JIKAN"),
                .CAL_KUBUN_GEKKYU = v("CAL_KUBUN_GEKKYU"), .GEKKYU_RITSU = v("GEKKYU_RITSU"),
                .CAL_KUBUN_NIKKYU = v("CAL_KUBUN_NIKKYU"), .NIKKYU_RITSU = v("NIKKYU_RITSU"),
                .CAL_KUBUN_JIKYU = v("CAL_KUBUN_JIKYU"), .JIKYU_RITSU = v("JIKYU_RITSU")};
            // The columns are numbered from 1 and the arrays from 0: n = 0 reads HI_TANKA1 into
            // HI_TANKA[0], n = 5 reads HI_TANKA6 into HI_TANKA[5].
            for (int n = 0; n < 6; ++n) {
                c.HI_TANKA[n] = q.value(QStringLiteral("HI_TANKA%1").arg(n + 1));
                c.JIKAN_TANKA[n] = q.value(QStringLiteral("JIKAN_TANKA%1").arg(n + 1));
            }
            row = c;
        }
        it = m_payCodes.insert(key, row);
    }
    m_lastPayCode = {GENBA_ID, PATTERN_CD, it->has_value() ? &**it : nullptr, true};
    return m_lastPayCode.row;
}

// Works as payCode does, but on T_S_PATTERN and with its own hash, since one site and code can
// name both a pay and a billing code.
const jisseki::BillingCode *TDM_db_jisseki::billingCode(const QString &GENBA_ID, const QString &PATTERN_CD)
{
    if (PATTERN_CD.isEmpty()) return nullptr;
    if (m_lastBillingCode.set && m_lastBillingCode.code == PATTERN_CD && m_lastBillingCode.site == GENBA_ID)
        return m_lastBillingCode.row;
    const QString key = codeKey(GENBA_ID, PATTERN_CD);
    auto it = m_billingCodes.find(key);
    if (it == m_billingCodes.end()) {
        std::optional<jisseki::BillingCode> row;
        fb::Query q(connection(), SQLQ_S_PATTERN);
        q.bind(QStringLiteral("GENBA_ID"), GENBA_ID);
        q.bind(QStringLiteral("PATTERN_CD"), PATTERN_CD);
        q.exec();
        if (q.next()) {
            const auto v = [&q](const char *name) { return q.value(QString::fromLatin1(name)); };
            row = jisseki::BillingCode{
                .PATTERN_ID = v("PATTERN_ID"), .WORK_KUBUN = v("WORK_KUBUN"), .KYUJITSU_KUBUN = v("KYUJITSU_KUBUN"),
                .TANKA = v("TANKA"), .CAL_KUBUN = v("CAL_KUBUN"), .KYUKEI_JIKAN = v("KYUKEI_JIKAN"),
                .KIHON_JIKAN = v("KIHON_JIKAN"), .HAYADE_TANKA = v("HAYADE_TANKA"),
                .ZANGYO_TANKA = v("ZANGYO_TANKA")};
        }
        it = m_billingCodes.insert(key, row);
    }
    m_lastBillingCode = {GENBA_ID, PATTERN_CD, it->has_value() ? &**it : nullptr, true};
    return m_lastBillingCode.row;
}

jisseki::CompanyRounding TDM_db_jisseki::companyRounding() const
{
    // Kept with the other reads while a cascade or a KeepReads runs.
    const bool keep = m_depth > 0 || m_keep > 0;
    if (keep && m_rounding) return *m_rounding;
    jisseki::CompanyRounding r;
    // Without the lookup module or an open company row the default rounding is returned and not
    // kept, so a company row loaded later takes effect at the next call.
    if (!DM_db_lookup) return r;
    const ds::ClientDataSet &company = DM_db_lookup->CDS_T_KAISYA;
    if (!company.isActive() || company.isEmpty()) return r;
    // A column missing from the company dataset leaves its default; daily rounding up is on only
    // for the exact text 1.
    if (const ds::Field *f = company.findField(QStringLiteral("K_HASU_KIRIAGE_FLG")))
        r.dailyRoundUp = f->asString() == QLatin1String("1");
    if (const ds::Field *f = company.findField(QStringLiteral("K_HASU_TANKA"))) r.mode = f->asString();
    // Outside a cascade or KeepReads nothing is stored, so a changed company setting is seen at
    // once.
    if (keep) m_rounding = r;
    return r;
}

#include "moc_TDM_db_jisseki.cpp"
