#pragma once
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbConnection.h"

#include <QDateTime>
#include <QObject>

#include <functional>

// Main data module: the business and postal-code connections and the shared
// services every area saves through.
class TDM_db_m : public QObject {
    Q_OBJECT
public:
    explicit TDM_db_m(QObject *parent = nullptr);
    ~TDM_db_m() override;

    fb::Connection SQLC_DB;   // business database
    fb::Connection SQLC_ZIP;  // postal-code database

    // Operation log: rows are appended by the providers' before-update hooks
    // and written by the save that caused them.
    ds::Provider DSP_LOG{SQLC_DB, QStringLiteral("T_LOG")};
    ds::ClientDataSet CDS_LOG{QStringLiteral("SELECT * FROM T_LOG WHERE LOG_ID IS NULL"), &DSP_LOG};

    // Applies a dataset and then CDS_LOG in one read-committed transaction.
    bool CDS_COMMIT(ds::ClientDataSet &dataSet);
    // The same for several datasets, applied in the order given.
    bool COMMIT_ALL(std::initializer_list<ds::ClientDataSet *> dataSets);
    // Appends one operation-log row to CDS_LOG.
    void ADD_LOG(const QString &tableName, const QString &key1, const QString &key2,
                 const QString &state, const QString &summary);

    // Key rule: the next value of STR_GET_<X>_ID as ten digits ("0000000123").
    QString NEW_KEY(const QString &procedure);
    // The same for MAXID procedures: MAXID + 1, 1 when the table is empty.
    QString NEXT_MAX_KEY(const QString &procedure);
    static QString formatKey(qint64 n);
    // New-record handler that stores the next key in keyField.
    void setKeyOnNewRecord(ds::ClientDataSet &dataSet, const QString &keyField, const QString &procedure);
    // Before-post handler that stores the next key only while keyField is null.
    void setKeyBeforePost(ds::ClientDataSet &dataSet, const QString &keyField, const QString &procedure);

    // The database server's current time, else the local clock.
    QDateTime GET_SERVER_TIME();
    QDate CALC_START_DATE(quint16 y, quint16 m, const QString &closingDay) const;
    QDate CALC_END_DATE(quint16 y, quint16 m, const QString &closingDay) const;

    // Logon log. The values of the current logon row are kept for the
    // logout and for every operation-log row.
    bool LOGON_COMMIT();
    bool LOGOUT_COMMIT();
    bool LOGON_LOGDELETE(const QDate &before);
    bool LOG_DELETE(const QDate &before);
    QDateTime logonTime() const { return m_logonTime; }
    QString logonHostName() const { return m_logonHost; }
    QString logonAccountName() const { return m_logonAccount; }
    // "host (first IPv4)" of this computer.
    static QString workstationName();

    // The main window tells who is logged on ("" or "-999": nobody).
    std::function<QString()> currentAccountId;

    // "新規", "編集" or "削除": the log state of a provider's update.
    static QString logState(ds::UpdateKind kind);

    // Text handler of date fields: "" clears; a text that is no date
    // ("yyyy/mm/dd") clears too, without a message.
    void DATE_SetText(ds::Field &field, const QString &text);
    // Text handler of time-of-day fields, typed through TIME_EDIT_MASK: the
    // empty mask clears; blanks count as 0; stored on 1899/12/31, without
    // seconds when secondTruncation() is true. A text that is no time shows
    // "入力した値は時刻として正しくありません。" and aborts (ds::Abort), so
    // the field keeps its value.
    void TIMESetText(ds::Field &field, const QString &text);
    static constexpr const char *TIME_EDIT_MASK = "!99:99:99;1;_";
    // The main window's SecondTruncFlg setting ("True" when unset).
    std::function<bool()> secondTruncation;

    // ---------------------------------------------------------------------
    // Company record (T_KAISYA): its one row, edited by the company editor.
    // Every applied change adds a "自社情報" log row. KIMATSU follows KISYU.
    ds::Provider DSP_KAISYA{SQLC_DB, QStringLiteral("T_KAISYA")};
    ds::ClientDataSet CDS_KAISYA{QStringLiteral("SELECT * FROM T_KAISYA"), &DSP_KAISYA};

    // What a new record takes from the company row.
    enum class CompanyDefaults {
        Site,                 // premium and reduction rates (K_ + the company's column), late-night period
        BillingDestination,   // invoice remark, layouts and print options, tax total
        Guard,                // prescribed hours per day and month, variable-hours mark
        Invoice,              // tax mode and rate, overtime line, tax-rate print
    };
    // Copies the defaults of that kind from the company row (the current
    // record of company) into the current record of target, which is being
    // inserted. Nothing is copied while company is closed or empty.
    static void copyCompanyDefaults(const ds::ClientDataSet &company, ds::ClientDataSet &target,
                                    CompanyDefaults kind);
    // New-record handler: the defaults of that kind from DM_db_lookup's company
    // copy (CDS_T_KAISYA), after any handler set before.
    void setCompanyDefaultsOnNewRecord(ds::ClientDataSet &dataSet, CompanyDefaults kind);

private:
    void setUpCompanyRecord();
    bool deleteBefore(const QString &sql, const QDate &before);

    QDateTime m_logonTime;
    QString m_logonHost;
    QString m_logonAccount;
};

extern TDM_db_m *DM_db_m;
