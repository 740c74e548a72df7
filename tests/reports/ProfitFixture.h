/*
 * Gives each test a profit engine on the fixture's own connection and writes the documents that
 * the engine reads. A test first writes invoices, statements and allowances, then calls run(),
 * which sets the engine's parameters and starts its calculation steps in order, and at last reads
 * single amounts through at(). The writers return the key of the document, and allowance() needs
 * the one from statement(). Counters in the fixture supply the keys, so several documents of one
 * test do not collide.
 */
#pragma once
#include "core/LookupFixture.h"

#include "reports/TDM_db_syukei.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

// The profit engine on a fresh database of its own, with writers of
// invoices and pay statements by SQL. Sites S1 and S2 need no masters.
class ProfitFixture : public LookupFixture {
protected:
    inline static const QString S1 = u"0000000001"_s;
    inline static const QString S2 = u"0000000002"_s;
    inline static const QString S3 = u"0000000003"_s;

    void SetUp() override
    {
        // The base goes first because it supplies dm, on whose connection the engine is built;
        // TearDown goes the other way round.
        LookupFixture::SetUp();
        syukei = std::make_unique<TDM_db_syukei>(dm->SQLC_DB);
    }
    void TearDown() override
    {
        syukei.reset();
        LookupFixture::TearDown();
    }

    // Goes to the first of the next month and back one day, so month lengths and leap years come
    // out right: 2015 and 4 give 2015-05-01, then 2015-04-30 at midnight.
    static QDateTime monthEnd(int y, int m) { return QDateTime(QDate(y, m, 1).addMonths(1).addDays(-1), QTime(0, 0)); }
    // Pads to the ten digits that the key columns carry here: id(7) is "0000000007".
    static QString id(int n) { return u"%1"_s.arg(n, 10, 10, QLatin1Char('0')); }

    struct Invoice {
        QString tax = u"税抜き"_s;
        double rate = 8;
        double beNebiki = 0, afNebiki = 0;
        double syokei = -1;    // -1: the sum of the site amounts + S_BE_NEBIKI
        double gokei = -1;     // -1: S_SYOKEI
        QString sumi = u"発行"_s;
        QDateTime month = monthEnd(2015, 4);
    };
    // Of the four amounts only kin enters the invoice's default subtotal; the others are just
    // stored on the heading row.
    struct SiteAmounts {
        QString site;
        double kin = 0, ninku = 0, betto = 0, gBetto = 0;
    };
    // Writes one invoice with a heading row per site; returns its key.
    QString invoice(const Invoice &inv, const QList<SiteAmounts> &sites)
    {
        const QString key = id(++m_invoices);
        double total = 0;
        int n = 0;
        for (const SiteAmounts &s : sites) {
            total += s.kin;
            // Heading numbers start again at 1 for each invoice, so a heading is identified by
            // SEIKYU_ID and S_MIDASHI_ID together.
            asOtherUser(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID, KIN_TOTAL, NINKU_KIN, BETTO_KIN,"
                        " G_BETTO_KIN) VALUES (:I, :M, :G, :K, :N, :B, :GB)"_s,
                        {{u"I"_s, key}, {u"M"_s, id(++n)}, {u"G"_s, s.site}, {u"K"_s, s.kin}, {u"N"_s, s.ninku},
                         {u"B"_s, s.betto}, {u"GB"_s, s.gBetto}});
        }
        // The discount is added, so a reduction is passed as a negative number: sites of 1000 and
        // 500 with beNebiki -100 give 1400.
        const double syokei = inv.syokei == -1 ? total + inv.beNebiki : inv.syokei;
        // S_GOKEI falls back to the subtotal just worked out and takes no account of afNebiki; a
        // test that wants it in the total passes gokei itself.
        asOtherUser(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SYUKEI_DATE, TAX_KUBUN, TAX_RITSU, S_BE_NEBIKI, S_AF_NEBIKI,"
                    " S_SYOKEI, S_GOKEI, SUMI_FLG) VALUES (:I, :D, :T, :R, :BE, :AF, :SY, :GO, :SU)"_s,
                    {{u"I"_s, key}, {u"D"_s, inv.month}, {u"T"_s, inv.tax}, {u"R"_s, inv.rate},
                     {u"BE"_s, inv.beNebiki}, {u"AF"_s, inv.afNebiki}, {u"SY"_s, syokei},
                     {u"GO"_s, inv.gokei == -1 ? syokei : inv.gokei}, {u"SU"_s, inv.sumi}});
        return key;
    }

    struct Statement {
        QString guard = u"0000000401"_s;
        double salary = 0, kihonTotal = 0, jitsudoTotal = 0;
        double shikyu = 1;
        QString sumi = u"発行"_s;
        QDateTime month = monthEnd(2015, 4);
    };
    struct DayLine {
        QString site;
        double kin = 0, kihon = 0, jitsudo = 0;
    };
    // Totals of the statement are stored as given and not summed from the lines, so a test keeps
    // the two in step itself.
    QString statement(const Statement &st, const QList<DayLine> &lines)
    {
        const QString key = id(++m_statements);
        asOtherUser(u"INSERT INTO T_KYUYO (KYUYO_ID, SYUKEI_DATE, SYAIN_ID, SYOZOKU_ID, KIHON_KIN_TSUKI, KIHON_JIKAN,"
                    " JITSUDO_JIKAN, SHIKYU_KEI, SUMI_FLG) VALUES (:I, :D, :S, '0000000001', :K, :KJ, :JJ, :SK, :SU)"_s,
                    {{u"I"_s, key}, {u"D"_s, st.month}, {u"S"_s, st.guard}, {u"K"_s, st.salary},
                     {u"KJ"_s, st.kihonTotal}, {u"JJ"_s, st.jitsudoTotal}, {u"SK"_s, st.shikyu}, {u"SU"_s, st.sumi}});
        for (const DayLine &l : lines)
            asOtherUser(u"INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, GENBA_ID, KIN_TOTAL, KIHON_JIKAN,"
                        " JITSUDO_JIKAN) VALUES (:I, :M, :G, :K, :KJ, :JJ)"_s,
                        {{u"I"_s, key}, {u"M"_s, id(++m_lines)}, {u"G"_s, l.site}, {u"K"_s, l.kin},
                         {u"KJ"_s, l.kihon}, {u"JJ"_s, l.jitsudo}});
        return key;
    }
    // An allowance of a statement: "月別" into T_KYUYO_TEATE, "日別" or "業務別" into T_KYUYO_TEATE2.
    void allowance(const QString &statementKey, const QString &kubun, double amount, const QString &site = {})
    {
        // The site is dropped for a monthly allowance. In the other table an empty site is stored
        // as NULL, and whatever kubun was passed is written unchanged.
        if (kubun == u"月別"_s)
            asOtherUser(u"INSERT INTO T_KYUYO_TEATE (KYUYO_ID, K_TEATE_ID, KINGAKU) VALUES (:I, :T, :K)"_s,
                        {{u"I"_s, statementKey}, {u"T"_s, id(++m_allowances)}, {u"K"_s, amount}});
        else
            asOtherUser(u"INSERT INTO T_KYUYO_TEATE2 (KYUYO_ID, K_TEATE_ID2, KUBUN, GENBA_ID, KINGAKU)"
                        " VALUES (:I, :T, :U, :G, :K)"_s,
                        {{u"I"_s, statementKey}, {u"T"_s, id(++m_allowances)}, {u"U"_s, kubun},
                         {u"G"_s, site.isEmpty() ? QVariant() : QVariant(site)}, {u"K"_s, amount}});
    }

    // One site over the months from start to end, issued documents only or all.
    void run(const QString &site, QDate start, QDate end, bool sumiOnly = true, const QString &mode = u"一覧"_s)
    {
        TDM_db_syukei &e = *syukei;
        e.SetSyukeiMode(mode);
        e.SetGenbaId(site);
        e.SetSumiOnlyFlg(sumiOnly);
        e.SetStartDate(start);
        e.SetEndDate(end);
        e.SetStartYear(start.year());
        e.SetStartMonth(start.month());
        e.SetEndYear(end.year());
        e.SetEndMonth(end.month());
        // The array is initialised once the period and site are set and before the calculations,
        // which run as invoices, pay, then profit.
        e.ARRAY_INI();
        e.SEIKYU_CALC();
        e.KYUYO_CALC();
        e.RIEKI_CALC();
    }
    // A column of a month's row in yen (four decimals).
    double at(int month, int column) const
    {
        const int row = syukei->monthRow(month);
        // Cells hold ten-thousandths of a yen: 12345000 reads as 1234.5. A month without a row
        // gives -1e18, so an expectation fails instead of the array being read at a negative
        // index.
        return row < 0 ? -1e18 : double(syukei->SyukeiArray[row][column]) / 10000;
    }

    std::unique_ptr<TDM_db_syukei> syukei;

private:
    int m_invoices = 0, m_statements = 0, m_lines = 0, m_allowances = 0;
};
