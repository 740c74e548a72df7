/*
 * Deletes a period's data by walking one table of areas, which also supplies the index lists and
 * the step count. Run opens the transaction and hands each selected area to PeriodDeletionRun,
 * which saves what must survive, switches indexes off, deletes, and switches them on again. The
 * caller's step is asked after each statement of an area and after each client or history row. Its
 * refusal travels as an exception to Run, where every failure ends in a rollback.
 */
#include "maintenance/PeriodDeletion.h"

#include "core/PatternRules.h"
#include "core/TDM_db_delete.h"
#include "core/dataset/AmountRange.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "ui/Attempt.h"

#include <QDateTime>

#include <exception>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Thrown by a step that was cancelled.
struct PeriodDeletionCancelled {};

struct PeriodDeletionArea {
    PeriodDeletion::Area area;
    QStringList indexes;
    QStringList deletes;   // statements of DM_db_delete, in order
};

const std::vector<PeriodDeletionArea> &periodDeletionAreas()
{
    // The areas run in this order, whatever the order of their bits. Names are split at single
    // spaces, so a literal continued on the next line needs its trailing space, and a doubled
    // space would yield an empty index or statement name.
    static const std::vector<PeriodDeletionArea> areas = {
        {PeriodDeletion::Control,
         u"K_C_SYOZOKU_ID K_G_SYOZOKU_ID K_KANSEI_DATE K_CUST_ID K_BASYO_ID K_GENBA_ID KB_GENBA_ID KB_KANSEI_DATE "
         "KM_MEISAI_DATE KM_SYAIN_ID KME_GENBA_ID KT_MEISAI_DATE KT_SYAIN_ID KT_TEATE_ID KTH_MEISAI_DATE "
         "KTH_SYAIN_ID KTH_TEATE_ID GR_GENBA_ID GR_SYAIN_ID"_s.split(u' '),
         u"SQLQ_KANSEI_BETTO SQLQ_KANSEI_TEATE SQLQ_KANSEI_TEATE_HI SQLQ_KANSEI_MEISAI SQLQ_KANSEI SQLQ_YOTEI"_s
             .split(u' ')},
        {PeriodDeletion::Invoices,
         u"NY_CUST_ID NY_NYUKIN_DATE SE_SYUKEI_DATE S_SEIKYU_M S_SEIKYU_Y SM_GENBA_ID"_s.split(u' '),
         u"SQLQ_NYUKIN SQLQ_S_BETTO SQLQ_S_NINKU SQLQ_S_MIDASHI SQLQ_SEIKYU"_s.split(u' ')},
        {PeriodDeletion::Payroll,
         u"KA_KARI_DATE KA_SYAIN_ID KY_SYUKEI_DATE K_KYUYO_M K_KYUYO_Y KM_GENBA_ID KY_TE2_GENBA_ID"_s.split(u' '),
         u"SQLQ_KYUYO_KARIBARAI SQLQ_KYUYO_TEATE_HI SQLQ_KYUYO_TEATE2 SQLQ_KYUYO_TEATE SQLQ_KYUYO_MEISAI "
         "SQLQ_KYUYO_KOJO SQLQ_KYUYO SQLQ_KARIBARAI"_s.split(u' ')},
        {PeriodDeletion::Training, u"KJ_JISSHI_DATE KJ_KUBUN_ID"_s.split(u' '),
         u"SQLQ_KYOIKU_K_SUB SQLQ_KYOIKU_K SQLQ_KYOIKU_J_SUB SQLQ_KYOIKU_J_SYAIN SQLQ_KYOIKU_J"_s.split(u' ')},
        {PeriodDeletion::Guidance, {},
         u"SQLQ_SHIDO_K_SYAIN SQLQ_SHIDO_K SQLQ_SHIDO_J_SYAIN SQLQ_SHIDO_J"_s.split(u' ')},
        {PeriodDeletion::Complaints, {}, {u"SQLQ_KUJYO"_s}},
        {PeriodDeletion::Contacts, {}, {u"SQLQ_TAIO_RIREKI"_s}},
        {PeriodDeletion::WorkHistory, {}, {u"SQLQ_GENBA_RIREKI"_s}},
    };
    return areas;
}

class PeriodDeletionRun {
public:
    PeriodDeletionRun(fb::Connection &db, const QDate &from, const QDate &to, const PeriodDeletion::Step &step)
        : m_db(db), m_from(from.startOfDay()), m_to(to.startOfDay()), m_step(step) {}

    int historyRows = 0;

    void area(const PeriodDeletionArea &a)
    {
        // Must come before the deletes, because it adds up the invoices and payments they remove.
        if (a.area == PeriodDeletion::Invoices) carryBalances();
        for (const QString &ix : a.indexes) plain(u"ALTER INDEX %1 INACTIVE"_s.arg(ix));
        // The placement rows are read here, before the deletes below take them away.
        if (a.area == PeriodDeletion::Control) writeHistory();
        for (const QString &name : a.deletes) {
            fb::Query q(m_db, TDM_db_delete::periodStatement(name));
            bindPeriod(q);
            q.exec();
            q.close();
            tick();
        }
        for (const QString &ix : a.indexes) plain(u"ALTER INDEX %1 ACTIVE"_s.arg(ix));
        for (const QString &ix : a.indexes) plain(u"SET STATISTICS INDEX %1"_s.arg(ix));
    }

private:
    void tick()
    {
        // Without a step nothing can cancel. The throw leaves all loops at once and reaches Run,
        // which rolls back; even a refusal after the last delete undoes everything, since the
        // commit is still to come.
        if (m_step && !m_step()) throw PeriodDeletionCancelled{};
    }
    void plain(const QString &sql)
    {
        m_db.executeImmediate(sql);
        tick();
    }
    void bindPeriod(fb::Query &q) const
    {
        // The statements differ in their parameters, so each date is bound only where the
        // statement has it.
        if (q.hasParam(u"S_DATE"_s)) q.bind(u"S_DATE"_s, m_from);
        if (q.hasParam(u"E_DATE"_s)) q.bind(u"E_DATE"_s, m_to);
    }

    // One history row per site, guard and day of the placements with results.
    void writeHistory()
    {
        fb::Query rows(m_db, TDM_db_delete::periodStatement(u"SQLQ_KANSEI_TMP"_s));
        bindPeriod(rows);
        rows.exec();
        // Both statements are created once and reused for each row, which is why they are closed
        // after each use.
        fb::Query key(m_db, TDM_db_delete::periodStatement(u"SQLSP_G_RIREKI_ID"_s));
        fb::Query insert(m_db, TDM_db_delete::periodStatement(u"SQLQ_G_RIREKI_INSERT"_s));
        while (rows.next()) {
            key.exec();
            if (!key.next()) throw fb::FbError(u"STR_GET_G_RIREKI_ID が値を返しませんでした。"_s);
            // The id is text padded with zeros to ten digits: 42 becomes "0000000042".
            const QString id = u"%1"_s.arg(key.value(0).toLongLong(), 10, 10, QLatin1Char('0'));
            key.close();
            // Each column name serves both as a field of the source row and as a parameter of the
            // insert.
            for (const QString &c : TDM_db_delete::siteHistoryColumns()) insert.bind(c, rows.value(c));
            insert.bind(u"G_RIREKI_ID"_s, id);
            insert.exec();
            insert.close();
            ++historyRows;
            tick();
        }
        rows.close();
    }

    // Every client's opening balance takes what the deletion removes from its
    // balance: the period's issued invoices less the period's payments.
    void carryBalances()
    {
        struct Client { QVariant id; qint64 balance; };
        std::vector<Client> clients;
        {
            // The clients are read completely and the query closed before the first balance is
            // updated, so the updates cannot disturb the reading.
            fb::Query q(m_db, TDM_db_delete::periodStatement(u"SQLQ_OLD_ZANDAKA"_s));
            bindPeriod(q);
            q.bind(u"SUMI_FLG"_s, u"発行"_s);
            q.exec();
            // The sum is the opening balance plus the period's invoices; a value that cannot be
            // converted counts as 0. With an opening balance of 10000, invoices of 5000 and
            // payments of 3000, the new opening balance is 12000.
            while (q.next())
                clients.push_back({q.value(u"CUST_ID"_s), patterns::toFixed4(q.value(u"KAISHI_ZANDAKA"_s)).value_or(0)
                                                              + patterns::toFixed4(q.value(u"S_GOKEI"_s)).value_or(0)});
            q.close();
        }
        fb::Query paid(m_db, TDM_db_delete::periodStatement(u"SQLQ_OLD_NYUKIN"_s));
        fb::Query update(m_db, TDM_db_delete::periodStatement(u"SQLQ_ZANDAKA"_s));
        for (const Client &c : clients) {
            bindPeriod(paid);
            paid.bind(u"CUST_ID"_s, c.id);
            paid.exec();
            // A client without a payment row has paid 0.
            const qint64 payments = paid.next() ? patterns::toFixed4(paid.value(0)).value_or(0) : 0;
            paid.close();
            // A balance past the range of amounts stops the deletion, naming the client.
            if (!ds::amount::inRange(patterns::fromFixed4(c.balance - payments)))
                throw fb::FbError(fb::tooLargeText(u"開始売掛残高"_s, clientName(c.id)));
            update.bind(u"ZAN"_s, patterns::fromFixed4(c.balance - payments));
            update.bind(u"CUST_ID"_s, c.id);
            update.exec();
            update.close();
            tick();
        }
    }

    // "0001　株式会社…": a client as its code and name.
    QString clientName(const QVariant &CUST_ID)
    {
        fb::Query q(m_db, u"SELECT CUST_CD, CUST_NAME FROM T_CUSTMOR WHERE CUST_ID = :CUST_ID"_s);
        q.bind(u"CUST_ID"_s, CUST_ID);
        q.exec();
        // An id that finds no client is shown as it is, so the error text still points to
        // something.
        return q.next() ? q.value(0).toString() + u"　"_s + q.value(1).toString() : CUST_ID.toString();
    }

    fb::Connection &m_db;
    QDateTime m_from, m_to;
    // Only a reference: the step must outlive this object, as Run's parameter does.
    const PeriodDeletion::Step &m_step;
};

}

// Expects a single area; a combination of bits matches no entry and gives the empty list. The
// reference stays valid because both lists are static.
const QStringList &PeriodDeletion::Indexes(Area area)
{
    static const QStringList none;
    for (const PeriodDeletionArea &a : periodDeletionAreas())
        if (a.area == area) return a.indexes;
    return none;
}

QStringList PeriodDeletion::AllIndexes()
{
    QStringList all;
    for (const PeriodDeletionArea &a : periodDeletionAreas()) all << a.indexes;
    return all;
}

int PeriodDeletion::StepCount(unsigned areas)
{
    int n = 0;
    // Each index takes three statements: off, on and statistics. Training with its 2 indexes and 5
    // deletes gives 3 * 2 + 5 = 11, and Complaints adds 1. The steps taken per client and per
    // history row depend on the data and are not in this number.
    for (const PeriodDeletionArea &a : periodDeletionAreas())
        if (areas & a.area) n += 3 * int(a.indexes.size()) + int(a.deletes.size());
    return n;
}

PeriodDeletion::Result PeriodDeletion::Run(fb::Connection &db, const QDate &from, const QDate &to, unsigned areas,
                                           const Step &step)
{
    Result result;
    // Returning before the try block leaves the caller's transaction untouched; a commit or
    // rollback here would end work that belongs to someone else.
    if (db.inTransaction()) {
        result.outcome = Outcome::Busy;
        return result;
    }
    PeriodDeletionRun run(db, from, to, step);
    try {
        db.startTransaction();
        for (const PeriodDeletionArea &a : periodDeletionAreas())
            if (areas & a.area) run.area(a);
        // Index changes take effect here: a failing commit is rolled back too.
        db.commit();
        // Taken over only after the commit, so a run that was rolled back reports 0 rows.
        result.historyRows = run.historyRows;
    } catch (const PeriodDeletionCancelled &) {
        db.rollback();
        result.outcome = Outcome::Cancelled;
    } catch (const fb::FbError &e) {
        db.rollback();
        result.outcome = Outcome::Failed;
        result.error = e.message();
    } catch (...) {
        // Also catches what the caller's step may throw, so that no exception leaves the
        // transaction open.
        db.rollback();
        result.outcome = Outcome::Failed;
        result.error = caughtErrorText();
    }
    return result;
}
