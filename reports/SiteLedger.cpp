/*
 * Opens the site ledger by driving the profit engine in a fixed order. The site code becomes an
 * id, which selects the card and the guards; CALC_KIKAN then finds the period, ARRAY_INI sizes the
 * month array, and the billing, pay and profit steps fill it. The finished array is copied into
 * CDS_DAITYO_TMP, one row a month and a total row last.
 */
#include "TDM_db_syukei.h"

#include "core/ClientRecords.h"
#include "core/dataset/ControlsFrozen.h"

using namespace Qt::StringLiterals;

void TDM_db_syukei::GENBA_SYAIN_OPEN()
{
    clients::fillWorkedGuards(DSP_GENBA.connection(), m_genbaId, CDS_GENBA_SYAIN, clients::WorkedGuardOrder::ByGuard);
}

bool TDM_db_syukei::GENBA_DAITYO_OPEN(const QString &genbaCd, bool sumiOnly)
{
    SetSyukeiMode(ledgerMode());
    SQLQ_TMP.close();
    SQLQ_TMP.setCommandText(u"SELECT  GENBA_ID FROM  T_GENBA WHERE  GENBA_CD = :GENBA_CD "_s);
    SQLQ_TMP.setParam(u"GENBA_CD"_s, genbaCd);
    SQLQ_TMP.open();
    // An unknown code replaces the id with an empty one, so the site opened before does not linger
    // in the later steps.
    SetGenbaId(SQLQ_TMP.isEmpty() ? QString() : SQLQ_TMP.fieldByName(u"GENBA_ID"_s).asString());
    SQLQ_TMP.close();

    // The card needs all four masters of the site.
    CDS_GENBA.close();
    CDS_GENBA.setCommandText(
        u"SELECT G.*, C.CUST_CD, C.CUST_NAME, CS.SYOZOKU_CD AS C_SYOZOKU_CD, CS.SYOZOKU_NAME AS C_SYOZOKU_NAME,"
        " GS.SYOZOKU_CD AS G_SYOZOKU_CD, GS.SYOZOKU_NAME AS G_SYOZOKU_NAME, B.BASYO_CD, B.BASYO_NAME, B.SHIMEBI"
        " FROM T_GENBA G INNER JOIN T_CUSTMOR C ON C.CUST_ID = G.CUST_ID"
        " INNER JOIN T_BASYO B ON B.BASYO_ID = G.BASYO_ID"
        " INNER JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = G.SYOZOKU_ID"
        " INNER JOIN T_G_SYOZOKU GS ON GS.SYOZOKU_ID = G.G_SYOZOKU_ID"
        " WHERE G.GENBA_ID = :GENBA_ID"_s);
    CDS_GENBA.setParam(u"GENBA_ID"_s, m_genbaId);
    CDS_GENBA.open();

    SetSumiOnlyFlg(sumiOnly);
    // Must come before KYUYO_CALC, which in ledger mode adds each statement's pay to these guard
    // rows.
    GENBA_SYAIN_OPEN();

    ds::ClientDataSet &months = CDS_DAITYO_TMP;
    months.close();
    months.createDataSet();
    CALC_KIKAN();
    // Leaves CDS_DAITYO_TMP freshly created and without rows; the card and the guards are already
    // loaded.
    if (m_startDate == noPeriodDate()) return false;
    ARRAY_INI();
    SEIKYU_CALC();
    KYUYO_CALC();
    RIEKI_CALC();
    CDS_GENBA_SYAIN.first();

    {
        const ds::ControlsFrozen frozen(months);
        SyukeiRow sum{};
        // Engine amounts are whole ten-thousandths, so a stored 12345000 is written as 1234.5.
        auto put = [&months](const char *name, qint64 v) {
            months.fieldByName(QString::fromLatin1(name)).setValue(double(v) / 10000);
        };
        auto row = [&](const QString &tsuki, int seq, const SyukeiRow &r) {
            months.append();
            months.fieldByName(u"TSUKI"_s).setValue(tsuki);
            // Zero-padded to ten digits so that text order equals number order: 3 becomes
            // "0000000003".
            months.fieldByName(u"SEIKYU_ID"_s).setValue(u"%1"_s.arg(seq, 10, 10, QLatin1Char('0')));
            put("SEIKYU", r[syukei::Seikyu]);
            put("S_NINKU", r[syukei::SNinku]);
            put("S_BETTO", r[syukei::SBetto]);
            put("SEIKYU_NEBIKI", r[syukei::SeikyuNebiki]);
            put("G_BETTO", r[syukei::GBetto]);
            put("KYUYO", r[syukei::Kyuyo]);
            put("RIEKI", r[syukei::Rieki]);
            put("GENKA", r[syukei::Kyuyo] + r[syukei::GBetto]);
            months.post();
        };
        int i = 1;
        for (; i < m_monthCount; ++i) {
            const SyukeiRow &r = SyukeiArray[i];
            const QString month = QString::number(r[syukei::Tsuki]);
            // The month key 202404 is cut into "2024/04".
            row(month.left(4) + u'/' + month.mid(4, 2), i, r);
            // Starts at Seikyu because column 0 holds the month key, which must not be summed.
            for (int c = syukei::Seikyu; c <= syukei::Rieki; ++c) sum[c] += r[c];
        }
        // The loop leaves i at the month count, so with months in rows 1 to 3 the total gets
        // sequence 4 and sorts after them.
        row(totalRowText(), i, sum);
        months.first();
    }
    return true;
}
