/*
 * Gives the ledger tests a known set of rows and text views of the results. SetUp builds an engine
 * on the data module's connection, seed writes the rows through exec, and the masters are opened
 * last so that they read what was seeded. Tests then call the engine or a window, and monthRows
 * and guardRows turn the engine's datasets into strings joined by bars that compare in one
 * assertion. history and invoice take their keys from counters in the fixture, so a test can add
 * rows after the seed without clashing with it.
 */
#pragma once
#include "support/WindowFixture.h"

#include "reports/TDM_db_syukei.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

// The profit engine and the main window on a fresh database: the site S01
// with its client, destination, client category and work category; S02
// missing its work category. At S01 the guard G1 was placed on 2015/04/10
// and 04/11 and has three history rows of one day (2015/03/01, 04/20,
// 05/01); G2 appears only in the history (autumn 2014, 20 days). Issued
// invoices of S01 in 2015/04 (100,000, extra cost 2,000) and 2015/06
// (50,000), an unissued one in 2015/05 (7,000); G1's issued statement of
// 2015/04 pays 30,000 at S01.
class LedgerFixture : public WindowFixture {
protected:
    explicit LedgerFixture(const QString &name) : WindowFixture(name, {.mainWindow = true}) {}

    inline static const QString S1 = u"0000000301"_s;
    inline static const QString S2 = u"0000000302"_s;
    inline static const QString G1 = u"0000000401"_s;
    inline static const QString G2 = u"0000000402"_s;

    void SetUp() override
    {
        // The base goes first because dm and lookup are used right after it.
        WindowFixture::SetUp();
        syukei = std::make_unique<TDM_db_syukei>(dm->SQLC_DB);
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // The engine was built on dm's connection, so it is released before the base fixture takes
        // its own parts down.
        syukei.reset();
        WindowFixture::TearDown();
    }

    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    // The expected strings of the tests rest on these amounts: for 2015/04 at S01, sales of
    // 100,000 less pay of 30,000 and extra cost of 2,000 leave 68,000. A changed amount has to be
    // carried into those strings.
    void seed()
    {
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', 'A1', '本社')"_s);
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000091', 'C91', '官公庁')"_s);
        exec(u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000091', 'W91', '交通誘導')"_s);
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000101', 'C1', '東和建設')"_s);
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, SHIMEBI) VALUES ('0000000201', 'B1',"
             " '東和建設　本社', '0000000101', '末日')"_s);
        // The empty work category of S02 is bound as NULL, not as an empty string. Monday and
        // Wednesday carry the circle on which the weekday checks build.
        for (const auto &[id, cd, work] : {std::tuple{S1, u"S01"_s, u"0000000091"_s}, std::tuple{S2, u"S02"_s, QString()}})
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID, SYOZOKU_ID,"
                 " G_SYOZOKU_ID, END_FLG, TOKUTEI_FLG, MON, WED) VALUES (:I, :C, '駅前工事', '交通誘導', '0000000101',"
                 " '0000000201', '0000000091', :W, '契約期間中', '要資格', '○', '○')"_s,
                 {{u"I"_s, id}, {u"C"_s, cd}, {u"W"_s, work.isEmpty() ? QVariant() : QVariant(work)}});
        exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES (:I, 'G1', '鈴木　次郎', '0000000001')"_s,
             {{u"I"_s, G1}});
        exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES (:I, 'G2', '佐藤　花子', '0000000001')"_s,
             {{u"I"_s, G2}});
        // Numbers the placement lines: the 10th gets 0000000001, the 11th 0000000002.
        int n = 0;
        for (int d : {10, 11})
            exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID, GENBA_ID,"
                 " S_PATTERN_ID) VALUES ('0000000001', :M, :D, :S, '0000000001', :G, '0000000001')"_s,
                 {{u"M"_s, key(++n)}, {u"D"_s, day(2015, 4, d)}, {u"S"_s, G1}, {u"G"_s, S1}});
        // None of these three days is a placement day, so G1's days add up to 2 + 3 = 5.
        history(G1, u"G1"_s, u"鈴木　次郎"_s, day(2015, 3, 1), day(2015, 3, 1), 1);
        history(G1, u"G1"_s, u"鈴木　次郎"_s, day(2015, 4, 20), day(2015, 4, 20), 1);
        history(G1, u"G1"_s, u"鈴木　次郎"_s, day(2015, 5, 1), day(2015, 5, 1), 1);
        // The day count is given apart from the dates: the range spans 31 days, of which 20 are
        // counted.
        history(G2, u"G2"_s, u"佐藤　花子"_s, day(2014, 10, 1), day(2014, 10, 31), 20);
        // The order of these calls fixes the keys: April is 0000000001, May 0000000002 and June
        // 0000000003, which a test updates by that key.
        invoice(day(2015, 4, 30), 100000, 2000, u"発行"_s);
        invoice(day(2015, 5, 31), 7000, 0, QString());
        invoice(day(2015, 6, 30), 50000, 0, u"発行"_s);
        exec(u"INSERT INTO T_KYUYO (KYUYO_ID, SYUKEI_DATE, SYAIN_ID, SYOZOKU_ID, SHIKYU_KEI, SUMI_FLG)"
             " VALUES ('0000000001', :D, :S, '0000000001', 30000, '発行')"_s,
             {{u"D"_s, day(2015, 4, 30)}, {u"S"_s, G1}});
        exec(u"INSERT INTO T_KYUYO_MEISAI (KYUYO_ID, K_MEISAI_ID, GENBA_ID, KIN_TOTAL) VALUES ('0000000001',"
             " '0000000001', :G, 30000)"_s, {{u"G"_s, S1}});
    }
    // The guard's code and name are stored in the history row beside the id, so the caller has to
    // pass three values that belong together. The office and the site are fixed to A1 and S01.
    void history(const QString &guard, const QString &cd, const QString &name, const QDateTime &from,
                 const QDateTime &to, int days)
    {
        exec(u"INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID, SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID, SYOZOKU_CD,"
             " SYOZOKU_NAME, GENBA_ID, S_DATE, E_DATE, NISSU) VALUES (:K, :S, :C, :N, '0000000001', 'A1', '本社', :G,"
             " :F, :T, :D)"_s,
             {{u"K"_s, key(++m_history)}, {u"S"_s, guard}, {u"C"_s, cd}, {u"N"_s, name}, {u"G"_s, S1},
              {u"F"_s, from}, {u"T"_s, to}, {u"D"_s, days}});
    }
    // Writes a header and one line for S01. The amount fills the header's totals as well as the
    // line's, while the cost goes into the line's G_BETTO_KIN alone. An empty sumi is stored as
    // NULL, which makes the invoice an unissued one.
    void invoice(const QDateTime &month, double kin, double cost, const QString &sumi)
    {
        // Taken once, since the header and its line must share the key.
        const QString k = key(++m_invoices);
        exec(u"INSERT INTO T_SEIKYU (SEIKYU_ID, SYUKEI_DATE, TAX_KUBUN, TAX_RITSU, S_BE_NEBIKI, S_AF_NEBIKI, S_SYOKEI,"
             " S_GOKEI, SUMI_FLG) VALUES (:I, :D, '税抜き', 8, 0, 0, :K, :K, :SU)"_s,
             {{u"I"_s, k}, {u"D"_s, month}, {u"K"_s, kin}, {u"SU"_s, sumi.isEmpty() ? QVariant() : QVariant(sumi)}});
        exec(u"INSERT INTO T_S_MIDASHI (SEIKYU_ID, S_MIDASHI_ID, GENBA_ID, KIN_TOTAL, NINKU_KIN, BETTO_KIN, G_BETTO_KIN)"
             " VALUES (:I, '0000000001', :G, :K, :K, 0, :C)"_s,
             {{u"I"_s, k}, {u"G"_s, S1}, {u"K"_s, kin}, {u"C"_s, cost}});
    }
    // Pads to ten digits, the width of the fixed ids: 12 becomes 0000000012.
    static QString key(int n) { return u"%1"_s.arg(n, 10, 10, QLatin1Char('0')); }

    // "TSUKI|SEIKYU|KYUYO|GENKA|RIEKI" of every month row.
    QStringList monthRows() const
    {
        // A closed dataset gives an empty list. The walk leaves the cursor at the end, so a test
        // that reads a field afterwards has to position it first.
        QStringList out;
        ds::ClientDataSet &d = syukei->CDS_DAITYO_TMP;
        if (!d.isActive()) return out;
        for (d.first(); !d.eof(); d.next()) {
            QStringList cells{d[u"TSUKI"_s].asString()};
            for (const char *f : {"SEIKYU", "KYUYO", "GENKA", "RIEKI"})
                cells << QString::number(d[QString::fromLatin1(f)].asFloat(), 'f', 0);
            out << cells.join(u'|');
        }
        return out;
    }
    // "SYAIN_CD|SYAIN_NAME|S_DATE|E_DATE|NISSU|KYUYO" of every guard row, in the dataset's order.
    QStringList guardRows() const
    {
        // Moves the cursor as monthRows does. The rows are not sorted here, so the sorting tests
        // can read the order from the result.
        QStringList out;
        ds::ClientDataSet &d = syukei->CDS_GENBA_SYAIN;
        if (!d.isActive()) return out;
        for (d.first(); !d.eof(); d.next())
            out << QStringList{d[u"SYAIN_CD"_s].asString(), d[u"SYAIN_NAME"_s].asString(),
                               d[u"S_DATE"_s].asDateTime().date().toString(u"yyyy/MM/dd"_s),
                               d[u"E_DATE"_s].asDateTime().date().toString(u"yyyy/MM/dd"_s),
                               QString::number(d[u"NISSU"_s].asInteger()),
                               QString::number(d[u"KYUYO"_s].asFloat(), 'f', 0)}
                       .join(u'|');
        return out;
    }

    std::unique_ptr<TDM_db_syukei> syukei;

private:
    // GoogleTest makes a new fixture object for each test, so the numbering starts again at
    // 0000000001.
    int m_history = 0, m_invoices = 0;
};
