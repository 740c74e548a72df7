#pragma once
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QDate>
#include <QObject>
#include <QSet>

#include <array>
#include <vector>

namespace fb { class Connection; }

// One month of the profit engine, in ten-thousandths of a yen (column 0: the
// month as year × 100 + month).
using SyukeiRow = std::array<qint64, 8>;
namespace syukei {
enum Column { Tsuki, Seikyu, SNinku, SBetto, SeikyuNebiki, GBetto, Kyuyo, Rieki };
// Months from start to end inclusive (0 when the end lies before the start).
int monthsBetween(int startYear, int startMonth, int endYear, int endMonth);
// One invoice's amounts for a site, tax excluded, and its share of the
// invoice's discounts, in ten-thousandths of a yen.
struct InvoiceAmounts {
    qint64 billing = 0, manDay = 0, extraSales = 0, discount = 0, extraCost = 0;
};
struct InvoiceRow {
    QString taxKubun;
    double taxRitsu = 0, syokei = 0, beNebiki = 0, afNebiki = 0;
    double genbaKin = 0, ninkuKin = 0, bettoKin = 0, gBettoKin = 0;
};
InvoiceAmounts invoiceAmounts(const InvoiceRow &r);
}

// Aggregation data module (DM_db_syukei): the profit engine of the site
// ledgers (a site's billing, discounts, pay and profit per month), the
// datasets of the ledger windows, and the datasets that list windows fill
// with their own queries and the report writers print.
class TDM_db_syukei : public QObject {
    Q_OBJECT
public:
    // On DM_db_m's business connection (DM_db_m must exist).
    explicit TDM_db_syukei(QObject *parent = nullptr);
    explicit TDM_db_syukei(fb::Connection &db, QObject *parent = nullptr);
    ~TDM_db_syukei() override;

    // Qualification holders: one row per qualification with its guard, type
    // and work category; SYOZOKU_CD and SYOZOKU_NAME of the guard's
    // affiliation by lookup. The list window replaces the command text.
    ds::Provider DSP_SHIKAKUSYA;
    ds::ClientDataSet CDS_SHIKAKUSYA{QStringLiteral("SELECT * FROM T_SHIKAKU"), &DSP_SHIKAKUSYA};

    // Standing allowances and deductions of the guards in service, one row
    // per registered item with its guard, type and affiliation; the list
    // windows replace the command text.
    ds::Provider DSP_SYAIN_TEATE;
    ds::ClientDataSet CDS_SYAIN_TEATE{QStringLiteral("SELECT * FROM T_SYAIN_TEATE"), &DSP_SYAIN_TEATE};
    ds::Provider DSP_SYAIN_KOJO;
    ds::ClientDataSet CDS_SYAIN_KOJO{QStringLiteral("SELECT * FROM T_SYAIN_KOJO"), &DSP_SYAIN_KOJO};

    // --- Profit engine ---
    // Rows 1 to MonthCount() - 1: the months of the period; row 0 unused.
    std::vector<SyukeiRow> SyukeiArray;
    // The date CALC_KIKAN leaves for a site without documents.
    static QDate noPeriodDate() { return QDate(1972, 6, 6); }
    static QString ledgerMode() { return QStringLiteral("台帳"); }

    const QString &GenbaId() const { return m_genbaId; }
    QDate StartDate() const { return m_startDate; }
    QDate EndDate() const { return m_endDate; }
    int StartYear() const { return m_startYear; }
    int StartMonth() const { return m_startMonth; }
    int EndYear() const { return m_endYear; }
    int EndMonth() const { return m_endMonth; }
    int MonthCount() const { return m_monthCount; }
    const QString &SyukeiMode() const { return m_syukeiMode; }
    bool SumiOnlyFlg() const { return m_sumiOnly; }
    // Pay no site could take, in ten-thousandths.
    qint64 ZanKyuyo() const { return m_zanKyuyo; }

    void SetGenbaId(const QString &v) { m_genbaId = v; }
    void SetStartDate(const QDate &v) { m_startDate = v; }
    void SetEndDate(const QDate &v) { m_endDate = v; }
    void SetStartYear(int v) { m_startYear = v; }
    void SetStartMonth(int v) { m_startMonth = v; }
    void SetEndYear(int v) { m_endYear = v; }
    void SetEndMonth(int v) { m_endMonth = v; }
    void SetMonthCount(int v) { m_monthCount = v; }
    void SetSyukeiMode(const QString &v) { m_syukeiMode = v; }
    void SetSumiOnlyFlg(bool v) { m_sumiOnly = v; }
    // Also forgets which statements' unallocatable pay was already counted.
    void SetZanKyuyo(qint64 v);

    // The period of the site's invoices and pay statements (noPeriodDate()
    // when it has none).
    void CALC_KIKAN();
    // Sizes and clears the month array for the four year/month properties.
    void ARRAY_INI();
    // Billing side: columns 1 to 5.
    void SEIKYU_CALC();
    // Pay side: column 6, ZanKyuyo and, in ledger mode, CDS_GENBA_SYAIN.
    void KYUYO_CALC();
    // Column 7: billing + discount - extra-item cost - pay.
    void RIEKI_CALC();
    // The row of the month (year × 100 + month); -1 when not in the array.
    int monthRow(qint64 month) const;

    // The site ledger of the site with that code in ledger mode: the card
    // (CDS_GENBA, empty for no such site or one missing a master), its
    // guards (CDS_GENBA_SYAIN with their pay) and the month rows with the
    // total row "合　計" (CDS_DAITYO_TMP, empty when the site has no
    // documents). False when there is no month to show.
    bool GENBA_DAITYO_OPEN(const QString &genbaCd, bool sumiOnly);
    // Guards of the site: placements by guard key, then the history.
    void GENBA_SYAIN_OPEN();
    static QString totalRowText() { return QStringLiteral("合　計"); }

    ds::Provider DSP_TMP;
    // Scratch: a one-off look-up and the document queries.
    ds::ClientDataSet SQLQ_TMP{QString(), &DSP_TMP};
    ds::ClientDataSet CDS_TMP{QString(), &DSP_TMP};

    ds::Provider DSP_GENBA;
    // Site card of the ledger.
    ds::ClientDataSet CDS_GENBA{QStringLiteral("SELECT * FROM T_GENBA"), &DSP_GENBA};
    // Guards of the ledger's site.
    ds::ClientDataSet CDS_GENBA_SYAIN{QStringLiteral("SELECT * FROM T_GENBA"), &DSP_GENBA};
    // Month rows of the ledger (opens empty).
    ds::ClientDataSet CDS_DAITYO_TMP{
        QStringLiteral("SELECT SEIKYU_ID FROM T_SEIKYU WHERE SEIKYU_ID IS NULL ORDER BY SEIKYU_ID"), &DSP_GENBA};
    // Site totals and totals per person in charge.
    ds::ClientDataSet CDS_GENBA_SYUKEI{QStringLiteral("SELECT * FROM T_GENBA"), &DSP_GENBA};
    ds::ClientDataSet CDS_TANTO_SYUKEI{QStringLiteral("SELECT * FROM T_GENBA"), &DSP_GENBA};

private:
    void setUpLedgerDataSets();
    // Ledger mode: the pay of one statement to its guard's row (a new row
    // when he is not listed).
    void addGuardPay(const QString &syainId, const QString &syozokuId, qint64 pay, int days);

    QString m_genbaId;
    QDate m_startDate = noPeriodDate(), m_endDate = noPeriodDate();
    int m_startYear = 1972, m_startMonth = 6, m_endYear = 1972, m_endMonth = 6;
    int m_monthCount = 1;
    QString m_syukeiMode;
    bool m_sumiOnly = true;
    qint64 m_zanKyuyo = 0;
    // Statements whose salary or allowances went to ZanKyuyo in this run.
    QSet<QString> m_zanSalaryTaken, m_zanAllowancesTaken;
};

extern TDM_db_syukei *DM_db_syukei;
