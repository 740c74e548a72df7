#pragma once
#include <QList>
#include <QObject>
#include <QString>

class TDM_db_m;
class TDM_db_lookup;
class LookupCopy;

// Reference checks before deletes (DM_db_delete) and the statements of the
// deletion of old data by period.
//
// A check takes the key of the row to be deleted and probes the tables that
// may refer to it, in a fixed order. The first probe that finds a reference
// shows its warning and the check returns false; true means nothing refers to
// the row. A database error escapes as fb::FbError.
//
// Messages, by the probe's form ("{site}" in a data name is the company's
// word for a site):
//   Count:     "<name>データで使用されているので削除できません。"
//   Code:      "<name>データ コードNo. <code>\r\nで使用されているので削除できません。"
//   ClientAndDestination (billing destinations of a client category):
//              "請求先データ \r\n　契約先 コードNo. <client>\r\n　請求先 コードNo. <destination>\r\nで使用されているので削除できません。"
class TDM_db_delete : public QObject {
    Q_OBJECT
public:
    // On DM_db_m and DM_db_lookup (the lookup module may come later).
    explicit TDM_db_delete(QObject *parent = nullptr);
    explicit TDM_db_delete(TDM_db_m &dm, QObject *parent = nullptr);
    ~TDM_db_delete() override;

    // One probe of a check.
    struct Probe {
        enum Form { Count, Code, ClientAndDestination };
        Form form;
        QString table;      // referring table
        QString column;     // its column compared with the key
        QString dataName;   // words before "データ"; "{site}" = the site word
        // Code, ClientAndDestination: the rows to name, with :ID the key. The
        // first column is the code, or (with codeFrom) a key looked up in a
        // copy of DM_db_lookup; ClientAndDestination's second column is the
        // destination's code.
        QString select;
        LookupCopy TDM_db_lookup::*codeFrom = nullptr;
        QString codeFromKey, codeFromCode;
    };

    bool CHK_BASYO_DELETE(const QString &BASYO_ID);
    bool CHK_BETTO_DELETE(const QString &BETTO_ID);
    bool CHK_BIHIN_DELETE(const QString &BIHIN_ID);
    bool CHK_CUST_DELETE(const QString &CUST_ID);
    bool CHK_C_SYOZOKU_DELETE(const QString &SYOZOKU_ID);
    bool CHK_GENBA_DELETE(const QString &GENBA_ID);
    // The four fixed work categories (key 1 to 4) are refused before any probe.
    bool CHK_G_SYOZOKU_DELETE(const QString &SYOZOKU_ID);
    bool CHK_KOJO_DELETE(const QString &KOJO_ID);
    bool CHK_KOSYU_DELETE(const QString &KOSYU_ID);
    bool CHK_R_KUBUN_DELETE(const QString &R_KUBUN_ID);
    // Guidance records copy the content's text: nothing refers to it by key.
    bool CHK_SHIDO_DELETE(const QString &SHIDO_ID);
    bool CHK_SYAIN_DELETE(const QString &SYAIN_ID);
    bool CHK_SYARYO_DELETE(const QString &SYARYO_ID);
    bool CHK_SYOZOKU_DELETE(const QString &SYOZOKU_ID);
    bool CHK_SYUBETSU_DELETE(const QString &SYUBETSU_ID);
    bool CHK_TEATE_DELETE(const QString &TEATE_ID);
    // True when the control record already carries results (placement rows
    // with a billing or pay pattern, allowance rows, extra-item rows). Shows nothing.
    bool CHK_KANSEI_DELETE(const QString &KANSEI_ID);

    // The check of a table by its name ("T_SYOZOKU"); pickers and list
    // windows call it through this. Unknown tables pass.
    bool checkDelete(const QString &table, const QString &key);
    // The probes of a check by its name ("CHK_SYOZOKU_DELETE"), in order.
    static const QList<Probe> &probes(const QString &check);
    static QStringList checkNames();

    // The message of a probe that found a reference.
    static QString countMessage(const QString &dataName);
    static QString codeMessage(const QString &dataName, const QString &code);
    static QString clientAndDestinationMessage(const QString &clientCode, const QString &destinationCode);
    static QString fixedRowText();   // "このデータは削除できません。"

    // ---- Deletion of old data by period --------------------------------
    // Run on DM_db_m's business connection by the maintenance area, which
    // chooses the order and the transaction. S_DATE and E_DATE are the first
    // and last day (both included). Statements that find child rows through
    // their parent's date must run before the parents' delete.
    struct PeriodStatement {
        QString name;   // "SQLQ_KANSEI"
        QString sql;
    };
    static const QList<PeriodStatement> &periodStatements();
    // The statement of that name (empty when unknown).
    static QString periodStatement(const QString &name);
    // The columns of SQLQ_KANSEI_TMP, in the order SQLQ_G_RIREKI_INSERT takes them.
    static const QStringList &siteHistoryColumns();

private:
    bool run(const QString &check, const QString &key);
    QString siteWord() const;

    TDM_db_m &m_dm;
};

extern TDM_db_delete *DM_db_delete;
