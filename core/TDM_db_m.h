#pragma once
#include "core/GuardRecords.h"
#include "core/SaveFailure.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbConnection.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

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

    // Providers of the master tables; each adds its operation-log row
    // (OperationLog) for every row it applies.
    ds::Provider DSP_ACCOUNT{SQLC_DB, QStringLiteral("T_ACCOUNT")};
    ds::Provider DSP_ACC_ACTION{SQLC_DB, QStringLiteral("T_ACC_ACTION")};
    ds::Provider DSP_BASYO{SQLC_DB, QStringLiteral("T_BASYO")};
    ds::Provider DSP_BETTO{SQLC_DB, QStringLiteral("T_BETTO")};
    ds::Provider DSP_BIHIN{SQLC_DB, QStringLiteral("T_BIHIN")};
    ds::Provider DSP_BIHIN_SUB{SQLC_DB, QStringLiteral("T_BIHIN_SUB")};
    ds::Provider DSP_BIHIN_TAIYO{SQLC_DB, QStringLiteral("T_TAIYOBO")};
    ds::Provider DSP_CUSTMOR{SQLC_DB, QStringLiteral("T_CUSTMOR")};
    ds::Provider DSP_C_SYOZOKU{SQLC_DB, QStringLiteral("T_C_SYOZOKU")};
    ds::Provider DSP_GENBA{SQLC_DB, QStringLiteral("T_GENBA")};
    ds::Provider DSP_G_K_TEATE{SQLC_DB, QStringLiteral("T_G_K_TEATE")};
    ds::Provider DSP_G_SYOZOKU{SQLC_DB, QStringLiteral("T_G_SYOZOKU")};
    ds::Provider DSP_G_S_BETTO{SQLC_DB, QStringLiteral("T_G_S_BETTO")};
    ds::Provider DSP_G_S_BETTO_TSUKI{SQLC_DB, QStringLiteral("T_G_S_BETTO_TSUKI")};
    ds::Provider DSP_KAISYA{SQLC_DB, QStringLiteral("T_KAISYA")};
    ds::Provider DSP_KANSEIKAN{SQLC_DB, QStringLiteral("T_KANSEIKAN")};
    ds::Provider DSP_KM_BIKOU{SQLC_DB, QStringLiteral("T_KM_BIKOU")};
    ds::Provider DSP_KOJO{SQLC_DB, QStringLiteral("T_KOJO")};
    ds::Provider DSP_KOSYU{SQLC_DB, QStringLiteral("T_KOSYU")};
    ds::Provider DSP_KUJYO{SQLC_DB, QStringLiteral("T_KUJYO")};
    ds::Provider DSP_K_BIKOU{SQLC_DB, QStringLiteral("T_K_BIKOU")};
    ds::Provider DSP_K_PATTERN{SQLC_DB, QStringLiteral("T_K_PATTERN")};
    ds::Provider DSP_K_PATTERN_M{SQLC_DB, QStringLiteral("T_K_PATTERN_M")};
    ds::Provider DSP_R_KUBUN{SQLC_DB, QStringLiteral("T_R_KUBUN")};
    ds::Provider DSP_SHIDO{SQLC_DB, QStringLiteral("T_SHIDO")};
    ds::Provider DSP_SHIKAKU{SQLC_DB, QStringLiteral("T_SHIKAKU")};
    ds::Provider DSP_SYAIN{SQLC_DB, QStringLiteral("T_SYAIN")};
    ds::Provider DSP_SYAIN_G_SYOZOKU{SQLC_DB, QStringLiteral("T_SYAIN_G_SYOZOKU")};
    ds::Provider DSP_SYAIN_KOJO{SQLC_DB, QStringLiteral("T_SYAIN_KOJO")};
    ds::Provider DSP_SYAIN_TEATE{SQLC_DB, QStringLiteral("T_SYAIN_TEATE")};
    ds::Provider DSP_SYARYO{SQLC_DB, QStringLiteral("T_SYARYO")};
    ds::Provider DSP_SYOZOKU{SQLC_DB, QStringLiteral("T_SYOZOKU")};
    ds::Provider DSP_SYUBETSU{SQLC_DB, QStringLiteral("T_SYUBETSU")};
    ds::Provider DSP_S_PATTERN{SQLC_DB, QStringLiteral("T_S_PATTERN")};
    ds::Provider DSP_S_PATTERN_M{SQLC_DB, QStringLiteral("T_S_PATTERN_M")};
    ds::Provider DSP_TAI{SQLC_DB, QStringLiteral("T_TAI")};
    ds::Provider DSP_TAIO_RIREKI{SQLC_DB, QStringLiteral("T_TAIO_RIREKI")};
    ds::Provider DSP_TAIYOBO{SQLC_DB, QStringLiteral("T_TAIYOBO")};
    ds::Provider DSP_TAI_SYAIN{SQLC_DB, QStringLiteral("T_TAI_SYAIN")};
    ds::Provider DSP_TANTO{SQLC_DB, QStringLiteral("T_TANTO")};
    ds::Provider DSP_TEATE{SQLC_DB, QStringLiteral("T_TEATE")};

    // The records being edited, whose names the detail rows' log summaries use.
    ds::ClientDataSet CDS_ACCOUNT{QStringLiteral("SELECT * FROM T_ACCOUNT WHERE ACCOUNT_ID = :ACCOUNT_ID"), &DSP_ACCOUNT};
    ds::ClientDataSet CDS_SYAIN{QStringLiteral("SELECT * FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"), &DSP_SYAIN};
    ds::ClientDataSet CDS_TAI{QStringLiteral("SELECT * FROM T_TAI WHERE TAI_ID = :TAI_ID"), &DSP_TAI};
    ds::ClientDataSet CDS_BIHIN{QStringLiteral("SELECT * FROM T_BIHIN WHERE BIHIN_ID = :BIHIN_ID"), &DSP_BIHIN};
    ds::ClientDataSet CDS_GENBA{QStringLiteral("SELECT * FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"), &DSP_GENBA};

    // ---------------------------------------------------------------------
    // Guards, squads and equipment (rules in core/GuardRecords.cpp).
    // A guard (CDS_SYAIN) and his satellites, all opened with one SYAIN_ID.
    ds::ClientDataSet CDS_SHIKAKU{QStringLiteral("SELECT * FROM T_SHIKAKU WHERE SYAIN_ID = :SYAIN_ID"), &DSP_SHIKAKU};
    ds::ClientDataSet CDS_SYAIN_TEATE{QStringLiteral("SELECT * FROM T_SYAIN_TEATE WHERE SYAIN_ID = :SYAIN_ID"), &DSP_SYAIN_TEATE};
    ds::ClientDataSet CDS_SYAIN_KOJO{QStringLiteral("SELECT * FROM T_SYAIN_KOJO WHERE SYAIN_ID = :SYAIN_ID"), &DSP_SYAIN_KOJO};
    ds::ClientDataSet CDS_SYAIN_G_SYOZOKU{QStringLiteral("SELECT * FROM T_SYAIN_G_SYOZOKU WHERE SYAIN_ID = :SYAIN_ID ORDER BY SYOZOKU_ID"), &DSP_SYAIN_G_SYOZOKU};
    ds::ClientDataSet CDS_TAIYOBO{QStringLiteral("SELECT * FROM T_TAIYOBO WHERE SYAIN_ID = :SYAIN_ID"), &DSP_TAIYOBO};
    // Guard list; its search replaces the command text.
    ds::Provider DSP_Q_SYAIN{SQLC_DB};
    ds::ClientDataSet CDS_Q_SYAIN{QStringLiteral("SELECT * FROM T_SYAIN ORDER BY SYAIN_CD"), &DSP_Q_SYAIN};
    // The guard's training lines and the sites he worked at (read only).
    ds::Provider DSP_SYAIN_KYOIKU{SQLC_DB};
    ds::ClientDataSet CDS_SYAIN_KYOIKU{QString(), &DSP_SYAIN_KYOIKU};
    ds::ClientDataSet CDS_SYAIN_GENBA;
    // Reloads CDS_SYAIN_KYOIKU for the guard of CDS_SYAIN.
    void SYAIN_KYOIKU_OPEN();
    // Fills CDS_SYAIN_GENBA for the guard of CDS_SYAIN; dates "yyyy/mm/dd", "" = no bound.
    void SYAIN_GENBA_OPEN(bool PerSite, const QString &FromDate, const QString &ToDate);
    // Saves a new guard with his satellites; refreshes the guard copy of DM_db_lookup.
    bool SYAIN_COMMIT();
    // Deletes a guard, his attendance, lendings and satellites, with one log row.
    bool SYAIN_DELETE(const QString &SYAIN_ID);

    // A squad (CDS_TAI) and its members.
    ds::ClientDataSet CDS_TAI_SYAIN{QStringLiteral("SELECT * FROM T_TAI_SYAIN WHERE TAI_ID = :TAI_ID"), &DSP_TAI_SYAIN};
    ds::Provider DSP_Q_TAI{SQLC_DB};
    ds::ClientDataSet CDS_Q_TAI{QStringLiteral("SELECT * FROM T_TAI"), &DSP_Q_TAI};
    // Stores GENBA_CD and GENBA_NAME of the site in field into the field's record.
    void GENBA_IDChange(ds::Field &field);
    bool TAI_COMMIT();
    bool TAI_DELETE(const QString &TAI_ID);

    // An item (CDS_BIHIN), its purchases and its lendings.
    ds::ClientDataSet CDS_BIHIN_SUB{QStringLiteral("SELECT * FROM T_BIHIN_SUB WHERE BIHIN_ID = :BIHIN_ID ORDER BY BIHIN_SUB_ID"), &DSP_BIHIN_SUB};
    ds::ClientDataSet CDS_BIHIN_TAIYO{QStringLiteral("SELECT * FROM T_TAIYOBO WHERE BIHIN_ID = :BIHIN_ID ORDER BY OUT_DATE, TAIYO_ID "), &DSP_BIHIN_TAIYO};
    ds::Provider DSP_Q_BIHIN{SQLC_DB};
    ds::ClientDataSet CDS_Q_BIHIN{QStringLiteral("SELECT * FROM T_BIHIN ORDER BY BIHIN_CD"), &DSP_Q_BIHIN};
    // The receipts-and-issues book of the open item (BIHIN_PRINT).
    ds::ClientDataSet CDS_BIHIN_PRINT;
    // SU, KASHI_SU and ZAIKO_SU of CDS_BIHIN from its purchases and lendings.
    void CALC_BIHIN_TOTAL();
    void BIHIN_PRINT();
    bool BIHIN_COMMIT();
    bool BIHIN_DELETE(const QString &BIHIN_ID);

    // ---------------------------------------------------------------------
    // Clients, billing destinations, contact history, complaints and sites
    // with their patterns, extra items and allowances (rules in
    // core/ClientRecords.cpp and core/PatternRules.cpp). Existing clients,
    // billing destinations and sites are saved through DM_trigger.
    ds::ClientDataSet CDS_CUSTMOR{QStringLiteral("SELECT * FROM T_CUSTMOR WHERE CUST_ID = :CUST_ID"), &DSP_CUSTMOR};
    // A change of CUST_ID copies the client's category into SYOZOKU_ID.
    ds::ClientDataSet CDS_BASYO{QStringLiteral("SELECT * FROM T_BASYO  WHERE BASYO_ID = :BASYO_ID"), &DSP_BASYO};
    ds::ClientDataSet CDS_TAIO_RIREKI{QStringLiteral("SELECT * FROM T_TAIO_RIREKI WHERE RIREKI_ID = :RIREKI_ID"), &DSP_TAIO_RIREKI};
    // Keys drawn by the editors (MAXID + 1).
    ds::ClientDataSet CDS_R_KUBUN{QStringLiteral("SELECT * FROM T_R_KUBUN WHERE R_KUBUN_ID = :R_KUBUN_ID"), &DSP_R_KUBUN};
    ds::ClientDataSet CDS_KUJYO{QStringLiteral("SELECT * FROM T_KUJYO WHERE KUJYO_ID = :KUJYO_ID"), &DSP_KUJYO};
    // What hangs on one client (read only, parameter CUST_ID).
    ds::Provider DSP_CUST_TABS{SQLC_DB};
    ds::ClientDataSet CDS_CUST_BASYO{QStringLiteral("SELECT * FROM T_BASYO WHERE CUST_ID = :CUST_ID ORDER BY BASYO_CD"), &DSP_CUST_TABS};
    ds::ClientDataSet CDS_CUST_GENBA{QStringLiteral(
        "SELECT G. GENBA_ID, G. GENBA_CD, G. GENBA_NAME, G. GENBA_NAME_KANA, G. G_SYOZOKU_ID, G. START_DATE,"
        " G. END_DATE, G. END_FLG, G. HITSUYO_SU, GS. SYOZOKU_NAME AS G_SYOZOKU_NAME FROM T_GENBA G"
        " LEFT OUTER JOIN T_G_SYOZOKU GS ON G. G_SYOZOKU_ID = GS. SYOZOKU_ID WHERE G. CUST_ID = :CUST_ID"
        " ORDER BY G. GENBA_CD"), &DSP_CUST_TABS};
    ds::ClientDataSet CDS_CUST_RIREKI{QStringLiteral(
        "SELECT CR. *, R. R_KUBUN_NAME FROM T_TAIO_RIREKI CR LEFT OUTER JOIN T_R_KUBUN R"
        " ON CR. R_KUBUN_ID = R. R_KUBUN_ID WHERE CR. CUST_ID = :CUST_ID ORDER BY CR. RIREKI_DATE, CR. RIREKI_ID"), &DSP_CUST_TABS};
    ds::ClientDataSet CDS_CUST_KUJYO{QStringLiteral(
        "SELECT K. *, G. GENBA_NAME FROM T_KUJYO K LEFT OUTER JOIN T_GENBA G ON K. GENBA_ID = G. GENBA_ID"
        " WHERE K. CUST_ID = :CUST_ID ORDER BY U_DATE"), &DSP_CUST_TABS};
    // Lists; their searches replace the command texts. CDS_Q_CUSTMOR and
    // CDS_Q_BASYO compute ADDRESS, CDS_Q_BASYO also NYUKINBI_CAL.
    ds::Provider DSP_Q_CUSTMOR{SQLC_DB};
    ds::ClientDataSet CDS_Q_CUSTMOR{QStringLiteral("SELECT * FROM T_CUSTMOR"), &DSP_Q_CUSTMOR};
    ds::ClientDataSet CDS_Q_BASYO{QStringLiteral("SELECT * FROM T_BASYO"), &DSP_Q_CUSTMOR};
    ds::Provider DSP_Q_TAIO_RIREKI{SQLC_DB};
    ds::ClientDataSet CDS_Q_TAIO_RIREKI{QStringLiteral("SELECT * FROM T_TAIO_RIREKI"), &DSP_Q_TAIO_RIREKI};
    ds::Provider DSP_Q_KUJYO{SQLC_DB};
    ds::ClientDataSet CDS_Q_KUJYO{QStringLiteral("SELECT * FROM T_KUJYO"), &DSP_Q_KUJYO};
    ds::Provider DSP_Q_GENBA{SQLC_DB};
    ds::ClientDataSet CDS_Q_GENBA{QStringLiteral("SELECT * FROM T_GENBA"), &DSP_Q_GENBA};

    // A site (CDS_GENBA) and its satellites, all opened with one GENBA_ID.
    // KADO_JIKAN is computed; a change of BASYO_ID sets CUST_ID, a change of
    // CUST_ID sets SYOZOKU_ID.
    ds::ClientDataSet CDS_S_PATTERN{QStringLiteral("SELECT * FROM T_S_PATTERN WHERE GENBA_ID = :GENBA_ID ORDER BY PATTERN_ID "), &DSP_S_PATTERN};
    ds::ClientDataSet CDS_K_PATTERN{QStringLiteral("SELECT * FROM T_K_PATTERN WHERE GENBA_ID = :GENBA_ID ORDER BY PATTERN_ID "), &DSP_K_PATTERN};
    ds::ClientDataSet CDS_G_S_BETTO{QStringLiteral("SELECT * FROM T_G_S_BETTO WHERE GENBA_ID = :GENBA_ID ORDER BY S_B_ID"), &DSP_G_S_BETTO};
    ds::ClientDataSet CDS_G_S_BETTO_TSUKI{QStringLiteral("SELECT * FROM T_G_S_BETTO_TSUKI WHERE GENBA_ID = :GENBA_ID ORDER BY S_B_TSUKI_ID"), &DSP_G_S_BETTO_TSUKI};
    ds::ClientDataSet CDS_G_K_TEATE{QStringLiteral("SELECT * FROM T_G_K_TEATE WHERE GENBA_ID = :GENBA_ID ORDER BY K_T_ID"), &DSP_G_K_TEATE};
    // The company's pattern masters (company editor). The four pattern
    // datasets accept a new row only while PatternAppendFlg is set.
    ds::ClientDataSet CDS_S_PATTERN_M{QStringLiteral("SELECT * FROM T_S_PATTERN_M"), &DSP_S_PATTERN_M};
    ds::ClientDataSet CDS_K_PATTERN_M{QStringLiteral("SELECT * FROM T_K_PATTERN_M"), &DSP_K_PATTERN_M};
    // The site's squads (read only), the guards who worked there (filled by
    // the site dialog) and its work history kept from deleted placements.
    ds::Provider DSP_GENBA_TABS{SQLC_DB};
    ds::ClientDataSet CDS_GENBA_TAI{QStringLiteral(
        "SELECT  T. *,  S. SYOZOKU_NAME FROM T_TAI T LEFT OUTER JOIN T_SYOZOKU S ON T. SYOZOKU_ID = S. SYOZOKU_ID"
        " WHERE GENBA_ID = :GENBA_ID ORDER BY TAI_CD"), &DSP_GENBA_TABS};
    ds::ClientDataSet CDS_GENBA_SYAIN{QString(), &DSP_GENBA_TABS};
    ds::ClientDataSet SQLQ_SYAIN_RIREKI{QStringLiteral("SELECT * FROM T_GENBA_RIREKI WHERE GENBA_ID = :GENBA_ID"), &DSP_GENBA_TABS};
    // Fills CDS_GENBA_SYAIN: one row per guard who worked at the site, from
    // its placement rows and its work history, newest last day first.
    void GENBA_SYAIN_OPEN(const QString &GENBA_ID);
    // Appends to the open CDS_S_PATTERN and CDS_K_PATTERN one copy of every
    // company pattern (DM_db_lookup's copies, in their order) for the site
    // of CDS_GENBA, and goes to their first rows.
    void SeedSitePatterns();

    // Saves of new masters with their satellites and log rows (every dataset
    // named must be open); the client and billing-destination saves refresh
    // their copy in DM_db_lookup.
    bool CUST_COMMIT();
    bool BASYO_COMMIT();
    bool GENBA_COMMIT();
    // Every amount of the site's equipment rows within the amount range;
    // else the warning naming the first one past by the dialog's column and
    // row, that row made current, and false (both site saves check it).
    bool GENBA_AMOUNTS_IN_RANGE();
    // Deletes with one log row (none for contact history); no reference check.
    bool BASYO_DELETE(const QString &BASYO_ID);
    bool GENBA_DELETE(const QString &GENBA_ID);
    bool KUJYO_DELETE(const QString &KUJYO_ID);
    bool TAIO_RIREKI_DELETE(const QString &RIREKI_ID);
    // End of the client and site records.
    // ---------------------------------------------------------------------

    // The company's own word for a site (GENBA_NAME of the company record).
    QString siteWord();
    std::function<QString()> siteWordSource;

    // Applies a dataset and then CDS_LOG in one read-committed transaction.
    bool CDS_COMMIT(ds::ClientDataSet &dataSet);
    // The same for several datasets, applied in the order given. A failed
    // save leaves why in LastSaveFailure: a row another user changed or
    // deleted meanwhile is a Conflict, any other error of the database an
    // Error with the database's text.
    bool COMMIT_ALL(const QList<ds::ClientDataSet *> &dataSets);
    // Why a dataset's applyUpdates refused its first row: a Conflict, an
    // Error with the database's text, or None when a hook refused it
    // without a text (it has said why itself).
    static SaveFailure failureOf(const ds::ClientDataSet &dataSet);
    // A database error of a save: a conflict, a value refused by a rule of
    // the database (Refused, told by its cause), or an Error.
    static SaveFailure failureOf(const fb::FbError &e);
    // Runs work in one read-committed transaction and then applies CDS_LOG.
    // False, with everything rolled back and the pending log rows discarded,
    // when a transaction is already open, work returns false or anything fails.
    bool LOGGED_TRANSACTION(const std::function<bool()> &work);
    // Why the last LOGGED_TRANSACTION failed; cleared when one starts.
    SaveFailure LastSaveFailure;
    // One write of a row by its key inside an open transaction, naming the
    // row in the clerk's words (its number) before it writes; false when the
    // row is gone.
    using RowWrite = std::function<bool(const QString &key, QString &rowName)>;
    // The clerk's words for a column of the rows written (empty: the column).
    using ColumnName = std::function<QString(const fb::RefusedColumn &refused)>;
    // A bulk update (a mark or lock over several rows) in one logged
    // transaction: every row written or none. A row gone is a Conflict; a row
    // the database refuses is named with its field (Refused).
    bool EVERY_ROW_TRANSACTION(const QStringList &keys, const RowWrite &write, const ColumnName &columnName = {});
    // Deletes the rows of tables (in order) whose keyColumn is key and logs one
    // "削除" row: label, the key, nameColumn of masterTable read before. An
    // empty label writes no log row.
    bool DELETE_WITH_LOG(const QString &key, const QString &keyColumn, const QString &masterTable,
                         const QString &nameColumn, const QString &label, const QStringList &tables);
    // Appends one operation-log row to CDS_LOG.
    void ADD_LOG(const QString &tableName, const QString &key1, const QString &key2,
                 const QString &state, const QString &summary, const QString &key3 = QString());

    // Key rule: the next value of STR_GET_<X>_ID as ten digits ("0000000123").
    QString NEW_KEY(const QString &procedure);
    // The same for MAXID procedures: MAXID + 1, 1 when the table is empty.
    QString NEXT_MAX_KEY(const QString &procedure);
    static QString formatKey(qint64 n);
    // New-record handler that stores the next key in keyField.
    void setKeyOnNewRecord(ds::ClientDataSet &dataSet, const QString &keyField, const QString &procedure);
    // Before-post handler that stores the next key only while keyField is null.
    void setKeyBeforePost(ds::ClientDataSet &dataSet, const QString &keyField, const QString &procedure);

    // Makes sure SQLC_DB answers, reconnecting both connections when needed.
    // False (after the message) only when the reconnection failed.
    bool DB_CONNECT_CHK();
    // After a failed save: true when the connection itself is gone (the
    // edits are kept; the next save reconnects), false for a refusal such
    // as a row changed by another user.
    bool CONNECTION_LOST();
    static QString lostConnectionText();   // "サーバと接続できません。…"
    // The probe of the connection: true when the server answers.
    bool connectionAnswers();
    // The probe of a connected SQLC_DB: re-reads the company record.
    std::function<void()> connectionProbe;
    // Server version and on-disk structure version of SQLC_DB's database.
    void GET_FIREBIRD_VERSION();
    QString FBVersion;
    QString ODSVersion;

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

    // Append flags: the rights rows and the site patterns accept a new record
    // only while their flag is set; opening the dataset clears it.
    void SetAccActionAppendFlg(bool on) { AccActionAppendFlg = on; }
    void SetPatternAppendFlg(bool on) { PatternAppendFlg = on; }
    bool AccActionAppendFlg = false;
    bool PatternAppendFlg = false;
    // Installs that rule on a dataset for one of the flags.
    static void guardAppend(ds::ClientDataSet &dataSet, bool &flag);

    // The main window tells who is logged on ("" or "-999": nobody).
    std::function<QString()> currentAccountId;

    // Text handler of date fields: "" clears; a text that is no date
    // ("yyyy/mm/dd", years 1 to 9999) shows "日付として認識できません。" and
    // aborts (ds::Abort), so the field keeps its value.
    void DATE_SetText(ds::Field &field, const QString &text);
    // Text handler of time-of-day fields, typed through TIME_EDIT_MASK: the
    // empty mask clears; blanks count as 0; stored on 1899/12/31, without
    // seconds when secondTruncation() is true. A text that is no time shows
    // "入力した値は時刻として正しくありません。" and aborts (ds::Abort), so
    // the field keeps its value.
    void TIMESetText(ds::Field &field, const QString &text);
    // The time of such a text (seconds as above); nothing for the empty mask.
    // A text that is no time shows the message and aborts (ds::Abort).
    std::optional<QTime> typedTime(const QString &text);
    static constexpr const char *TIME_EDIT_MASK = "!99:99:99;1;_";
    // The main window's SecondTruncFlg setting ("True" when unset).
    std::function<bool()> secondTruncation;

    // ---------------------------------------------------------------------
    // Company record (T_KAISYA): its one row, edited by the company editor.
    // Every applied change adds a "自社情報" log row. KIMATSU follows KISYU.
    ds::ClientDataSet CDS_KAISYA{QStringLiteral("SELECT * FROM T_KAISYA"), &DSP_KAISYA};
    // Saves CDS_KAISYA, CDS_S_PATTERN_M, CDS_K_PATTERN_M and their log rows in
    // one transaction, then re-reads the company and pattern copies of
    // DM_db_lookup. False (nothing written) when a transaction is open or any
    // row fails (core/CompanySettings.cpp).
    bool KAISYA_COMMIT();
    // The invoice remark of CDS_KAISYA (saved or not) into every billing
    // destination; no log row. Refreshes DM_db_lookup's CDS_T_BASYO.
    bool SEIKYU_BIKOU_UPDATE();
    // The prescribed hours and the variable-hours mark of CDS_KAISYA (saved or
    // not) into every guard who has not left; no log row. Refreshes CDS_T_SYAIN.
    bool SYOTEI_JIKAN_UPDATE();

    // Postal-code search (TF_zip) on SQLC_ZIP; the search replaces the command text.
    ds::Provider DSP_Q_ZIP{SQLC_ZIP, QStringLiteral("T_ZIP")};
    ds::ClientDataSet CDS_Q_ZIP{QStringLiteral("SELECT * FROM T_ZIP"), &DSP_Q_ZIP};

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

    // ---------------------------------------------------------------------
    // Code tables. Each edit dataset holds at most one row: the table's row
    // whose key equals its parameter (opened by the edit dialogs; a new row is
    // appended to the empty result). The providers above write the log rows.
    ds::ClientDataSet CDS_SYOZOKU{QStringLiteral("SELECT * FROM T_SYOZOKU WHERE SYOZOKU_ID = :SYOZOKU_ID"), &DSP_SYOZOKU};
    ds::ClientDataSet CDS_G_SYOZOKU{QStringLiteral("SELECT * FROM T_G_SYOZOKU WHERE SYOZOKU_ID = :SYOZOKU_ID"), &DSP_G_SYOZOKU};
    ds::ClientDataSet CDS_C_SYOZOKU{QStringLiteral("SELECT * FROM T_C_SYOZOKU WHERE SYOZOKU_ID = :SYOZOKU_ID"), &DSP_C_SYOZOKU};
    ds::ClientDataSet CDS_TEATE{QStringLiteral("SELECT * FROM T_TEATE WHERE TEATE_ID = :TEATE_ID"), &DSP_TEATE};
    ds::ClientDataSet CDS_KOJO{QStringLiteral("SELECT * FROM T_KOJO WHERE KOJO_ID = :KOJO_ID"), &DSP_KOJO};
    ds::ClientDataSet CDS_SYUBETSU{QStringLiteral("SELECT * FROM T_SYUBETSU WHERE SYUBETSU_ID = :SYUBETSU_ID"), &DSP_SYUBETSU};
    ds::ClientDataSet CDS_BETTO{QStringLiteral("SELECT * FROM T_BETTO WHERE BETTO_ID = :BETTO_ID"), &DSP_BETTO};
    // Typed dates go through DATE_SetText; the key is drawn before the post
    // of a row that has none.
    ds::ClientDataSet CDS_SYARYO{QStringLiteral("SELECT * FROM T_SYARYO WHERE SYARYO_ID = :SYARYO_ID"), &DSP_SYARYO};
    ds::ClientDataSet CDS_TANTO{QStringLiteral("SELECT * FROM T_TANTO WHERE TANTO_ID = :TANTO_ID"), &DSP_TANTO};
    ds::ClientDataSet CDS_KANSEIKAN{QStringLiteral("SELECT * FROM T_KANSEIKAN WHERE KANSEIKAN_ID = :KANSEIKAN_ID"), &DSP_KANSEIKAN};
    ds::ClientDataSet CDS_K_BIKOU{QStringLiteral("SELECT * FROM T_K_BIKOU WHERE K_BIKOU_ID = :K_BIKOU_ID"), &DSP_K_BIKOU};
    ds::ClientDataSet CDS_KM_BIKOU{QStringLiteral("SELECT * FROM T_KM_BIKOU WHERE KM_BIKOU_ID = :KM_BIKOU_ID"), &DSP_KM_BIKOU};
    // The edit dataset of a code table by its table name (core/CodeTables.h).
    ds::ClientDataSet &codeTableDataSet(const QString &tableName);
    // The lists of the code-table list windows, every row of the table (the
    // windows set the order). Read only: deletes go through the edit datasets.
    ds::Provider DSP_Q_SYOZOKU{SQLC_DB};
    ds::ClientDataSet CDS_Q_SYOZOKU{QStringLiteral("SELECT * FROM T_SYOZOKU ORDER BY SYOZOKU_CD "), &DSP_Q_SYOZOKU};
    ds::Provider DSP_Q_G_SYOZOKU{SQLC_DB};
    ds::ClientDataSet CDS_Q_G_SYOZOKU{QStringLiteral("SELECT * FROM T_G_SYOZOKU ORDER BY SYOZOKU_CD "), &DSP_Q_G_SYOZOKU};
    ds::Provider DSP_Q_C_SYOZOKU{SQLC_DB};
    ds::ClientDataSet CDS_Q_C_SYOZOKU{QStringLiteral("SELECT * FROM T_C_SYOZOKU ORDER BY SYOZOKU_CD "), &DSP_Q_C_SYOZOKU};
    ds::Provider DSP_Q_TEATE{SQLC_DB};
    ds::ClientDataSet CDS_Q_TEATE{QStringLiteral("SELECT * FROM T_TEATE ORDER BY TEATE_CD "), &DSP_Q_TEATE};
    ds::Provider DSP_Q_KOJO{SQLC_DB};
    ds::ClientDataSet CDS_Q_KOJO{QStringLiteral("SELECT * FROM T_KOJO ORDER BY KOJO_CD "), &DSP_Q_KOJO};
    ds::Provider DSP_Q_SYUBETSU{SQLC_DB};
    ds::ClientDataSet CDS_Q_SYUBETSU{QStringLiteral("SELECT * FROM T_SYUBETSU ORDER BY SYUBETSU_CD "), &DSP_Q_SYUBETSU};
    ds::Provider DSP_Q_BETTO{SQLC_DB};
    ds::ClientDataSet CDS_Q_BETTO{QStringLiteral("SELECT * FROM T_BETTO ORDER BY BETTO_CD "), &DSP_Q_BETTO};
    // Vehicles with the code and name of their affiliation.
    ds::Provider DSP_Q_SYARYO{SQLC_DB};
    ds::ClientDataSet CDS_Q_SYARYO{QStringLiteral("SELECT  S. *,  SY. SYOZOKU_CD,  SY. SYOZOKU_NAME FROM  T_SYARYO S "
                                                  "LEFT OUTER JOIN T_SYOZOKU SY ON  S. SYOZOKU_ID = SY. SYOZOKU_ID "
                                                  "ORDER BY S. SYARYO_CD"),
                                   &DSP_Q_SYARYO};
    // The list dataset of a code table by its table name (coded tables only).
    ds::ClientDataSet &codeListDataSet(const QString &tableName);
    // End of the code tables.
    // ---------------------------------------------------------------------

    // ---------------------------------------------------------------------
    // User accounts and their rights

    // Every account in code order; SORT_COLUMN numbers the rows for the
    // list's descending order.
    ds::Provider DSP_Q_ACCOUNT{SQLC_DB, QStringLiteral("T_ACCOUNT")};
    ds::ClientDataSet CDS_Q_ACCOUNT{QStringLiteral("SELECT * FROM T_ACCOUNT ORDER BY ACCOUNT_CD"), &DSP_Q_ACCOUNT};
    // The rights of the account ACCOUNT_ID in ACTION_ID order, with the
    // action's ACTION_NAME, KUBUN, KINOU, BIKOU and SORT_ID from
    // DM_db_lookup->CDS_T_ACTION. Rows are added only while
    // AccActionAppendFlg is set (the editor filling a new account).
    ds::ClientDataSet CDS_ACC_ACTION{
        QStringLiteral("SELECT * FROM T_ACC_ACTION WHERE ACCOUNT_ID = :ACCOUNT_ID ORDER BY ACTION_ID"),
        &DSP_ACC_ACTION};
    // Saves CDS_ACC_ACTION, CDS_ACCOUNT and CDS_LOG in one transaction.
    bool ACCOUNT_COMMIT();
    // Deletes an account with its rights and logs it, in one transaction.
    bool ACCOUNT_DELETE(const QString &accountId);

private:
    void setUpCompanyRecord();
    void setUpCodeTables();
    void setUpAccounts();
    bool deleteBefore(const QString &sql, const QDate &before);

    QDateTime m_logonTime;
    QString m_logonHost;
    QString m_logonAccount;
};

extern TDM_db_m *DM_db_m;
// The site word for captions: the company's own, "業務" when it has none or
// no module is open.
QString siteWordOrDefault();
