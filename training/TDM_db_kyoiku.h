#pragma once
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class TDM_db_m;
namespace fb { class Connection; }

// What a new training record takes: its date, optionally a control record
// (its placed guards become the attendees), times (an invalid time sets
// none) and a copy source, a training-record list dataset positioned on the
// record to copy.
struct KyoikuJNewRecord {
    QDateTime jisshiDate;
    QString kanseiId;
    QDateTime startTime;
    QDateTime endTime;
    bool copyFlg = false;
    ds::ClientDataSet *copySource = nullptr;
};

// What a new guidance plan or record takes: its date (invalid: none), site,
// control record and a copy source, a dataset positioned on the plan or
// record to copy.
struct ShidoNewRecord {
    QDateTime shidoDate;
    QString genbaId;
    QString kanseiId;
    bool copyFlg = false;
    ds::ClientDataSet *copySource = nullptr;
};

// The first check a training record fails before it is saved: the field to
// focus and the message.
struct KyoikuJCheck {
    QString field;
    QString message;
};

// Data module of the training and guidance records (DM_db_kyoiku): training
// plans, training records, guidance plans and guidance records, each a
// header with its lines and attendees or targets; the lists, the monthly
// calendar and the hours summary; scratch sets.
//
// The rules of the records live in the datasets' events (new rows, code,
// date and time entry, line hours, course defaults, site copy:
// training/KyoikuRecords.cpp) and the saves and deletes with their log rows
// in training/KyoikuWrites.cpp. Nothing here shows a message.
class TDM_db_kyoiku : public QObject {
    Q_OBJECT
public:
    // On DM_db_m's business connection.
    explicit TDM_db_kyoiku(QObject *parent = nullptr);
    explicit TDM_db_kyoiku(TDM_db_m &dm, QObject *parent = nullptr);
    ~TDM_db_kyoiku() override;

    TDM_db_m &dm() const { return m_dm; }
    fb::Connection &connection() const;

private:
    TDM_db_m &m_dm;

public:
    // ---------------------------------------------------------------------
    // Courses (T_KOSYU) and guidance contents (T_SHIDO): one row by its key,
    // on DM_db_m's providers DSP_KOSYU and DSP_SHIDO (which write the log
    // rows), and the lists of their list windows with SORT_COLUMN. New keys:
    // DM_db_m->NEXT_MAX_KEY("STR_GET_KOSYU_ID"), ("STR_GET_SHIDO_ID").
    ds::ClientDataSet CDS_KOSYU;
    ds::ClientDataSet CDS_SHIDO;
    ds::Provider DSP_Q_KOSYU;
    ds::ClientDataSet CDS_Q_KOSYU{QStringLiteral("SELECT * FROM T_KOSYU ORDER BY KOSYU_ID"), &DSP_Q_KOSYU};
    ds::Provider DSP_Q_SHIDO;
    ds::ClientDataSet CDS_Q_SHIDO{QStringLiteral("SELECT * FROM T_SHIDO ORDER BY SHIDO_ID"), &DSP_Q_SHIDO};

    // ---------------------------------------------------------------------
    // Training plan: header, course lines.
    ds::Provider DSP_KYOIKU_K;
    ds::Provider DSP_KYOIKU_K_SUB;
    // KUBUN_NAME, SYOZOKU_CD/_NAME, S_SYAIN_CD/_NAME, G_SYOZOKU_CD/_NAME (lookups).
    ds::ClientDataSet CDS_KYOIKU_K{QStringLiteral("SELECT * FROM T_KYOIKU_K WHERE KEIKAKU_ID = :KEIKAKU_ID"),
                                   &DSP_KYOIKU_K};
    // J_SYAIN_CD, KOSYU_CD (lookups).
    ds::ClientDataSet CDS_KYOIKU_K_SUB{
        QStringLiteral("SELECT * FROM T_KYOIKU_K_SUB WHERE KEIKAKU_ID = :KEIKAKU_ID ORDER BY KEIKAKU_SUB_ID"),
        &DSP_KYOIKU_K_SUB};

    // Training record: header, course lines, attendees.
    ds::Provider DSP_KYOIKU_J;
    ds::Provider DSP_KYOIKU_J_SUB;
    ds::Provider DSP_KYOIKU_J_SYAIN;
    // As the plan's lookups; S_TIME, E_TIME "h:mm".
    ds::ClientDataSet CDS_KYOIKU_J{QStringLiteral("SELECT * FROM T_KYOIKU_J WHERE JISSHI_ID = :JISSHI_ID"),
                                   &DSP_KYOIKU_J};
    // KOSYU_CD, J_SYAIN_CD (lookups), SUM_JIKAN (total of JIKAN); a close drops the sort.
    ds::ClientDataSet CDS_KYOIKU_J_SUB{
        QStringLiteral("SELECT * FROM T_KYOIKU_J_SUB WHERE JISSHI_ID = :JISSHI_ID ORDER BY JISSHI_SUB_ID"),
        &DSP_KYOIKU_J_SUB};
    // SYAIN_CD, SYAIN_NAME (lookups).
    ds::ClientDataSet CDS_KYOIKU_J_SYAIN{
        QStringLiteral("SELECT * FROM T_KYOIKU_J_SYAIN WHERE JISSHI_ID = :JISSHI_ID ORDER BY SYAIN_ID"),
        &DSP_KYOIKU_J_SYAIN};

    // Guidance plan and guidance record with their target guards.
    ds::Provider DSP_SHIDO_K;
    ds::Provider DSP_SHIDO_K_SYAIN;
    ds::Provider DSP_SHIDO_J;
    ds::Provider DSP_SHIDO_J_SYAIN;
    // GENBA_CD, GENBA_NAME (internal, from the site); CUST_CD/_NAME,
    // SYOZOKU_CD/_NAME, S_SYAIN_CD/_NAME, G_SYOZOKU_CD/_NAME (lookups).
    ds::ClientDataSet CDS_SHIDO_K{QStringLiteral("SELECT * FROM T_SHIDO_K WHERE SHIDO_K_ID = :SHIDO_K_ID"),
                                  &DSP_SHIDO_K};
    ds::ClientDataSet CDS_SHIDO_K_SYAIN{
        QStringLiteral("SELECT * FROM T_SHIDO_K_SYAIN WHERE SHIDO_K_ID = :SHIDO_K_ID ORDER BY SYAIN_ID"),
        &DSP_SHIDO_K_SYAIN};
    // As CDS_SHIDO_K; S_TIME, E_TIME "h:mm".
    ds::ClientDataSet CDS_SHIDO_J{QStringLiteral("SELECT * FROM T_SHIDO_J WHERE SHIDO_J_ID = :SHIDO_J_ID"),
                                  &DSP_SHIDO_J};
    ds::ClientDataSet CDS_SHIDO_J_SYAIN{
        QStringLiteral("SELECT * FROM T_SHIDO_J_SYAIN WHERE SHIDO_J_ID = :SHIDO_J_ID ORDER BY SYAIN_ID"),
        &DSP_SHIDO_J_SYAIN};

    // ---------------------------------------------------------------------
    // Lists; their windows set the statements (read only).
    ds::Provider DSP_VIEW;
    // KYOIKUKI (period text) and SORT_COLUMN; the joined G_SYOZOKU_NAME,
    // KUBUN_NAME, SYOZOKU_NAME.
    ds::ClientDataSet CDS_Q_KYOIKU_K{QStringLiteral("SELECT * FROM T_KYOIKU_K"), &DSP_VIEW};
    ds::ClientDataSet CDS_Q_KYOIKU_J{QStringLiteral("SELECT * FROM T_KYOIKU_J"), &DSP_VIEW};
    // SORT_COLUMN; the joined SYOZOKU_NAME, CUST_NAME, G_SYOZOKU_NAME,
    // GENBA_NAME, S_SYAIN_NAME.
    ds::ClientDataSet CDS_Q_SHIDO_K{QStringLiteral("SELECT * FROM T_SHIDO_K ORDER BY SHIDO_K_ID"), &DSP_VIEW};
    ds::ClientDataSet CDS_Q_SHIDO_J{QStringLiteral("SELECT * FROM T_SHIDO_J"), &DSP_VIEW};
    // Training records of the monthly calendar: KUBUN_NAME, SYOZOKU_NAME,
    // G_SYOZOKU_NAME (lookups).
    ds::ClientDataSet CDS_KYOIKU_J_TSUKI{QStringLiteral("SELECT * FROM T_KYOIKU_J"), &DSP_VIEW};
    // Guards of the hours summary with their hours per kind (internal) and
    // the row totals SUM_SHINNIN, SUM_GENNIN, SUM_JIKAN; SUM_<column> totals
    // every hours column over the rows. A close drops the sort.
    ds::ClientDataSet CDS_KYOIKU_J_SYUKEI{QStringLiteral("SELECT * FROM T_SYAIN"), &DSP_VIEW};
    // Scratch sets on the business connection.
    ds::ClientDataSet SQLQ_TMP{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_TMP2{QString(), &DSP_VIEW};
    ds::ClientDataSet SQLQ_DELETE{QString(), &DSP_VIEW};
    ds::ClientDataSet CDS_TMP{QString(), &DSP_VIEW};

    // The hours columns of the summary, in their order.
    static const QStringList &summaryHourColumns();

    // ---------------------------------------------------------------------
    // Today for new plans (the program's clock; the sample date on the
    // demonstration data).
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // Time entry of S_TIME and E_TIME ("  :  :  " empties; a text that is
    // no time shows the refusal and keeps the value): the time of day on the
    // header's date (JISSHI_DATE, or SHIDO_DATE of a guidance record).
    void CDS_KYOIKU_JS_TIMESetText(ds::Field &field, const QString &text);
    // The site's client, billing destination, work category, code and name
    // into the guidance header of the field; on a guidance record also the
    // place (client name, line break, site name).
    void CDS_SHIDO_KGENBA_IDChange(ds::Field &field);

    // Fills the record just appended to CDS_KYOIKU_J (its lines and
    // attendees open): its date and training year, its control record with
    // the guards placed on DM_db_kansei->CDS_KANSEI_MEISAI (when open; each
    // guard once, its current row kept), its times through the time entry,
    // and a copy's header, lines (without times) and, without a control
    // record, attendees. A copy from the plan list (CDS_Q_KYOIKU_K) copies
    // nothing here.
    void KYOIKU_J_NEW(const KyoikuJNewRecord &input);
    // Fills the plan just appended to CDS_KYOIKU_K (its lines open) from the
    // current plan of source (a dataset with the columns of T_KYOIKU_K): the
    // header but not the date, and the stored lines in order, each with its
    // course set first so that the source's values override the course's;
    // implementer names are read anew from the register. The first line
    // becomes current.
    void KYOIKU_K_COPY(const ds::ClientDataSet &source);
    // Reads the current plan of plan (a dataset with the columns of
    // T_KYOIKU_K) into the open training record: the header takes the plan's
    // name, kind, categories, year, half, affiliation, responsible guard and
    // remarks; every line is replaced by the plan's lines in order, with the
    // hours of the plan's kind (JIKAN1, JIKAN2 or JIKAN3; another kind keeps
    // what the course left) and no times. Attendees stay.
    void KYOIKU_J_FROM_PLAN(const ds::ClientDataSet &plan);
    // Appends the guard as an attendee and posts him (the attendee being
    // entered is posted first); false when he is listed already.
    bool KYOIKU_J_SYAIN_ADD(const QString &SYAIN_ID);
    // The first failing check of the record's header, or nothing.
    std::optional<KyoikuJCheck> KYOIKU_J_CHECK() const;
    // Before a save: posts the line and the attendee being edited, then
    // writes the category position, the half (null for none), the number of
    // attendees and the lines' total hours (null without hours) into the
    // header and posts it.
    void KYOIKU_J_TOTALS(int kubunId, const QVariant &hanki);

    // Fills the guidance plan just appended to CDS_SHIDO_K (its targets
    // open): date, site, control record with the guards placed on
    // DM_db_kansei->CDS_KANSEI_MEISAI (when open; each once, no limit), and
    // a copy's site and texts (not the date) with, without a control
    // record, the source's targets.
    void SHIDO_K_NEW(const ShidoNewRecord &input);
    // An opened plan: the site copy run once on its stored site and posted,
    // so the copied keys follow the site's present values.
    void SHIDO_K_SITE_REFRESH();
    // The duty, items, method, instructor, place and remarks of a guidance
    // content row (DM_db_list->CDS_SHIDO_LIST) over the plan's, empty values
    // included.
    void SHIDO_K_CONTENT_READ(const ds::ClientDataSet &content);
    // Fills the guidance record just appended to CDS_SHIDO_J (its targets
    // open): date, site, control record with the one guidance plan linked to
    // it on DM_db_kansei->CDS_KANSEI_SHIDO_K (read only when exactly one),
    // and a copy's site, instructor, place and items (in that order) with,
    // without a control record, the source's targets.
    void SHIDO_J_NEW(const ShidoNewRecord &input);
    // An opened record: the site's code and name shown, the record posted.
    void SHIDO_J_SITE_SHOW();
    // A guidance plan's row (SHIDO_K_ID, GENBA_ID, S_SYAIN_ID, SHIDO_JIKOU)
    // read into the record, empty values included: its targets replace the
    // record's.
    void SHIDO_K_READ(const ds::ClientDataSet &plan);

    // Saves of the open record with its rows and its log row, in one
    // transaction; false (nothing written, every edit still pending) when a
    // transaction is open or anything fails.
    bool KYOIKU_K_COMMIT();
    bool KYOIKU_J_COMMIT();
    bool SHIDO_K_COMMIT();
    bool SHIDO_J_COMMIT();
    // Deletes a record with its rows and writes its log row "削除"; false
    // when a transaction is open or a statement fails. A key that is gone
    // deletes nothing and logs an empty text.
    bool KYOIKU_K_DELETE(const QString &KEIKAKU_ID);
    bool KYOIKU_J_DELETE(const QString &JISSHI_ID);
    bool SHIDO_K_DELETE(const QString &SHIDO_K_ID);
    bool SHIDO_J_DELETE(const QString &SHIDO_J_ID);

    // While set, a change of a line's times leaves its hours alone (a new
    // header date re-dates the times).
    bool RedatingFlg = false;
};

extern TDM_db_kyoiku *DM_db_kyoiku;
