/*
 * Brings a company database up to the current schema and holds the module's lookup copies of
 * master tables. upgradeSteps builds an ordered list of probes with their scripts; DB_UPDATE walks
 * it, asks the database whether a step is due and hands the due scripts to isql, closing the
 * connection to a local file while isql works on it. UpgradeOn runs the same walk on another
 * connection through a temporary module and collects the errors for its caller. Each LookupCopy
 * enters itself in its owner's m_copies when it is built, and Master_Open, Master_Refresh and
 * copyOf work from that list. The module borrows its connection, so the connection has to outlive
 * it.
 */
#include "TDM_db_lookup.h"

#include "core/CompanyDatabase.h"
#include "core/Messages.h"
#include "core/UpgradeLock.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "core/fb/ShownError.h"

#include <QScopeGuard>
#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QThread>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Set by the first module constructed and cleared when that module is destroyed. A further module
// built meanwhile leaves it alone.
TDM_db_lookup *DM_db_lookup = nullptr;

namespace {
// Called for the argument of the delegating constructor, so a missing main module throws before a
// single member of the lookup module is built.
fb::Connection &businessConnection()
{
    if (!DM_db_m) throw std::logic_error("the main data module must exist before the lookup module");
    return DM_db_m->SQLC_DB;
}

// Takes the first word after FROM in upper case: "select * from t_syain order by X" gives
// "T_SYAIN". A quote is not part of \w, so a copy's query has to name its table unquoted; without
// a match the result is empty.
QString tableOf(const QString &query)
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return from.match(query).captured(1).toUpper();
}

// Put on the before-insert, before-edit and before-delete hooks of a read-only copy. It leaves by
// exception, so the hook never returns to let the change go on.
[[noreturn]] void refuseEdit(ds::ClientDataSet &)
{
    throw ds::DataSetError(QStringLiteral("このデータセットは参照専用です。"));
}
}

// The copies are members of the owner and are built while the owner itself is under construction.
// The owner's m_db and m_copies must therefore be declared ahead of them, since this constructor
// uses both.
LookupCopy::LookupCopy(TDM_db_lookup &owner, const char *query, Options options)
    : ds::ClientDataSet(QString::fromUtf8(query)),
      m_dsp(owner.m_db, tableOf(QString::fromUtf8(query))),
      m_table(tableOf(QString::fromUtf8(query))),
      m_editable(options.editable)
{
    // The name follows from the query: a copy reading FROM T_KAISYA is called CDS_T_KAISYA.
    setObjectName(QStringLiteral("CDS_") + m_table);
    setProvider(&m_dsp);
    setOmittedColumns(options.omittedColumns);
    if (!m_editable) {
        beforeInsert = refuseEdit;
        beforeEdit = refuseEdit;
        beforeDelete = refuseEdit;
    }
    // The order of this list is the order of construction, and so the order in which Master_Open
    // closes and opens the copies.
    owner.m_copies.append(this);
}

LookupCopy::~LookupCopy() = default;

TDM_db_lookup::TDM_db_lookup(QObject *parent) : TDM_db_lookup(businessConnection(), parent) {}

TDM_db_lookup::TDM_db_lookup(fb::Connection &db, QObject *parent) : QObject(parent), m_db(db)
{
    // Only the first module becomes the current one. A second, such as the temporary module of
    // UpgradeOn, must not take the place of the module the program already works with.
    if (!DM_db_lookup) DM_db_lookup = this;
    // The data locks are also read through field objects held across re-opens.
    CDS_T_KAISYA.define({ds::field(QStringLiteral("S_SUMI_FLG")), ds::field(QStringLiteral("K_SUMI_FLG"))});
}

TDM_db_lookup::~TDM_db_lookup()
{
    // A module that never became current must leave the pointer to the other one as it is.
    if (DM_db_lookup == this) DM_db_lookup = nullptr;
}

namespace {

// ---------------------------------------------------------------------------
// Steps of the upgrade

enum class Probe { Row, Column, Generator };

// One run of isql. The lines go to the tool together, and the next script of the step starts only
// after this one has succeeded.
struct Script {
    // Built when it is due (backfills read the database); no lines: nothing to run.
    std::function<QStringList()> lines;
    // Shown after the message DB_SCRIPT_EXEC has already given for the cause; it tells the clerk
    // which table and version the upgrade stopped at.
    QString failure;
    // Run after the script has run, when set.
    std::function<void()> done = {};
};

// One change of the schema with the check that tells whether a database still needs it. Its
// scripts run in order and the first failure ends the whole upgrade.
struct Step {
    // Decides how the answer to the query is read. Row: due when no row comes back. Column: due
    // when the query fails, because the column or table is missing. Generator: the query is itself
    // the CREATE statement, and the step is due when it succeeds.
    Probe probe;
    QString query;
    std::vector<Script> scripts;
};

// The text is taken by value because replace changes it in place. Apostrophes are doubled: A'B
// becomes 'A''B', which SQL reads back as A'B.
QString literal(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

// Statement text given over several lines, one line of the script each.
QStringList sql(const char *text)
{
    // The raw strings start with a line break right after R"(, which would give an empty first
    // line; blank lines at both ends are dropped and those in between are kept.
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
}

// Lines known before the database is read; the upgrade's own tables are
// found in them.
struct FixedLines {
    // A named type instead of a lambda, so that UpgradeMadeTables can get it back out of the
    // std::function with target<FixedLines>() and read the lines without running anything.
    QStringList lines;
    QStringList operator()() const { return lines; }
};

std::function<QStringList()> fixed(const char *text, const QStringList &more = {})
{
    // The extra lines join the same isql run. The T_G_S_BETTO_TSUKI step uses this to create the
    // table, its generator and its key procedure in one script.
    return FixedLines{sql(text) + more};
}

QString actionProbe(const char *id)
{
    // The id is put between the apostrophes as it stands, without going through literal, so it has
    // to be a constant that contains none.
    return QStringLiteral("SELECT * FROM T_ACTION WHERE ACTION_ID = '%1'").arg(QLatin1String(id));
}

// The new function's row in T_ACTION and one forbidding row per existing account.
std::function<QStringList()> rightsRows(fb::Connection &db, QString id, QString name, int sortId,
                                        QString kubun, QString kinou, QString bikou)
{
    // The lambda is kept in the step list after this function has returned: the texts are captured
    // by value, while the connection is only referred to and must live as long as the list.
    return [&db, id, name, sortId, kubun, kinou, bikou] {
        QStringList lines;
        lines << QStringLiteral("INSERT INTO T_ACTION (ACTION_ID, ACTION_NAME, SORT_ID, KUBUN, KINOU, BIKOU)")
              << QStringLiteral("VALUES (%1, %2, %3, %4, %5, %6);")
                     .arg(literal(id), literal(name), QString::number(sortId), literal(kubun),
                          literal(kinou), literal(bikou));
        // Read when the step is due, not when the list is built, so the accounts are those present
        // at that moment. With 3 accounts the script has 2 + 3 × 2 = 8 lines; with none, just the
        // T_ACTION row.
        fb::Query accounts(db, QStringLiteral("SELECT * FROM T_ACCOUNT"));
        accounts.exec();
        while (accounts.next()) {
            lines << QStringLiteral("INSERT INTO T_ACC_ACTION (ACCOUNT_ID, ACTION_ID, KYOKA)")
                  << QStringLiteral("VALUES (%1, %2, %3);")
                         .arg(literal(accounts.value(QStringLiteral("ACCOUNT_ID")).toString()),
                              literal(id), literal(QStringLiteral("不許可")));
        }
        return lines;
    };
}

// A key procedure, created empty and then given its body.
QStringList procedureLines(const QString &procedure, const QString &generator)
{
    // The procedure's single result. CREATE and ALTER have to declare it alike, so both take the
    // text from here.
    const QString returns = QStringLiteral("RETURNS (\"NEW_ID\" INTEGER)");
    // The body contains semicolons, so the terminator is ^ while the procedure is defined and goes
    // back to ; afterwards. With AUTODDL off isql does not commit the definitions by itself, hence
    // the COMMIT WORK before it is switched on again. GEN_ID(generator, 1) advances and returns in
    // one go: a generator standing at 41 gives 42.
    return {
        QStringLiteral("COMMIT WORK;"),
        QStringLiteral("SET AUTODDL OFF;"),
        QStringLiteral("SET TERM ^ ;"),
        QStringLiteral("/* Stored procedures */"),
        QStringLiteral("CREATE PROCEDURE \"%1\" %2").arg(procedure, returns),
        QStringLiteral("AS"),
        QStringLiteral("BEGIN EXIT; END ^"),
        QStringLiteral("ALTER PROCEDURE \"%1\" %2").arg(procedure, returns),
        QStringLiteral("AS"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  NEW_ID = GEN_ID(%1, 1);").arg(generator),
        QStringLiteral("END"),
        QStringLiteral(" ^"),
        QStringLiteral("SET TERM ; ^"),
        QStringLiteral("COMMIT WORK;"),
        QStringLiteral("SET AUTODDL ON;"),
    };
}

// The pay-export field names 2701 to 2780: 8 work groups of 10 hour items.
QStringList payExportNames()
{
    // prefixes and groups are read with the same index, as are items and words. An entry moved in
    // one array has to move in its partner, and moving it also changes the NAME_ID it gets.
    static const char *const prefixes[] = {"NI", "YA", "TO", "JU", "KE", "SO", "KU", "GA"};
    static const char *const groups[] = {"日勤", "夜勤", "当勤", "巡回", "研修", "その他", "空白", "研修以外"};
    static const char *const items[] = {"KIHON_JIKAN",  "HAYADE_JIKAN",   "ZANGYO_JIKAN",
                                        "FUTSU_ZANGYO_JIKAN", "SHINYA_JIKAN", "KYUJITSU_JIKAN",
                                        "CHIKOKU_JIKAN", "SOTAI_JIKAN", "CHIKOKU_SOTAI_JIKAN",
                                        "JITSUDO_JIKAN"};
    static const char *const words[] = {"時間内時間", "早出時間", "残業時間", "時間外時間（早出＋残業）",
                                        "深夜時間", "休日時間", "遅刻時間", "早退時間",
                                        "遅刻早退時間（遅刻＋早退）", "実働時間（時間内＋時間外）"};
    QStringList lines;
    for (int g = 0; g < 8; ++g) {
        for (int i = 1; i <= 10; ++i) {
            // i counts from 1, so the first id is 2700 + 0 + 1 = 2701 (NI_KIHON_JIKAN) and the
            // last 2700 + 70 + 10 = 2780 (GA_JITSUDO_JIKAN). For g = 2, i = 3 it is 2723,
            // TO_ZANGYO_JIKAN.
            const QString id = QString::number(2700 + 10 * g + i);
            const QString field = QString::fromLatin1(prefixes[g]) + u'_' + QString::fromLatin1(items[i - 1]);
            const QString disp = QStringLiteral("【") + QString::fromUtf8(groups[g]) + QStringLiteral("】 ")
                                 + QString::fromUtf8(words[i - 1]);
            lines << QStringLiteral("INSERT INTO T_KYUYO_NAME_LIST (NAME_ID, FIELD_NAME, DISP_NAME)")
                  << QStringLiteral("VALUES (%1, %2, %3);").arg(literal(id), literal(field), literal(disp));
        }
    }
    return lines;
}

// Every site takes the board's default departure minutes (0 without one).
QStringList siteDepartureBackfill(fb::Connection &db)
{
    qint64 minutes = 0;
    // T_KADO_KAKUNIN is created by an earlier step (9), so the step using this backfill (17) has
    // to stay after it.
    fb::Query board(db, QStringLiteral("SELECT Y_SYUTSUDO_MIN FROM T_KADO_KAKUNIN"));
    board.exec();
    // Without a row, or with a null in it, minutes keeps its 0, so the script does not write a
    // null.
    if (board.next() && !board.value(0).isNull()) minutes = board.value(0).toLongLong();
    return {QStringLiteral("UPDATE T_GENBA SET Y_SYUTSUDO_MIN = %1;").arg(minutes)};
}

// Control records from today on take their site's departure minutes.
QStringList controlDepartureBackfill(fb::Connection &db)
{
    // Reads the site column that step 17 adds and fills, so step 18 must follow it. The control
    // table's own column of the same name exists by then too: the first script of step 18 has
    // added it.
    fb::Query q(db, QStringLiteral(
        "SELECT  K. KANSEI_ID,  G. Y_SYUTSUDO_MIN FROM  T_KANSEI K, T_GENBA G"
        " WHERE  K. GENBA_ID = G. GENBA_ID AND  K. KANSEI_DATE >= :TODAY"));
    // The day comes from this workstation's clock. Records of earlier days are not selected and
    // keep a null in the new column.
    q.bind(QStringLiteral("TODAY"), QDate::currentDate());
    q.exec();
    QStringList lines;
    while (q.next()) {
        const qint64 minutes = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
        // One UPDATE for each record found. With no record from today on the list stays empty, and
        // DB_UPDATE then skips the script instead of starting isql for nothing.
        lines << QStringLiteral("UPDATE T_KANSEI SET Y_SYUTSUDO_MIN = %1 WHERE KANSEI_ID = %2;")
                     .arg(QString::number(minutes), literal(q.value(0).toString()));
    }
    return lines;
}

// The statements of one guard and period stored more than once, by guard,
// period and key: all but the first of each are kept out of the index that
// refuses a second statement, and listed for the clerk.
struct RepeatedStatements {
    // These keys get a null in the period index. The first statement of each group is not among
    // them and goes on guarding its period.
    QStringList exempt;   // keys
    // Text for the clerk. A line names all statement numbers of its group, the first one included.
    QStringList lines;    // one per guard and period
};

RepeatedStatements repeatedStatements(fb::Connection &db)
{
    // A statement is picked when another one with a different key has the same guard and both
    // dates. A null guard or date equals nothing in SQL, so such rows are not picked. The outer
    // join keeps statements whose guard has no row in T_SYAIN. The loop below relies on the ORDER
    // BY: rows of one group must come one after another, with the lowest key first.
    fb::Query q(db, QStringLiteral(
        "SELECT K.KYUYO_ID, K.KYUYO_NO, K.SYAIN_ID, K.S_DATE, K.E_DATE, S.SYAIN_CD, S.SYAIN_NAME"
        " FROM T_KYUYO K LEFT OUTER JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID"
        " WHERE EXISTS (SELECT 1 FROM T_KYUYO D WHERE D.SYAIN_ID = K.SYAIN_ID AND D.S_DATE = K.S_DATE"
        " AND D.E_DATE = K.E_DATE AND D.KYUYO_ID <> K.KYUYO_ID)"
        " ORDER BY K.SYAIN_ID, K.S_DATE, K.E_DATE, K.KYUYO_ID"));
    q.exec();
    RepeatedStatements out;
    QString group;
    QStringList numbers;
    QString head;
    // Writes the line of the group just finished. On the first call group is still empty and
    // nothing is written.
    const auto close = [&] {
        if (!group.isEmpty()) out.lines << head + numbers.join(QStringLiteral("、"));
    };
    while (q.next()) {
        const QDate from = q.value(3).toDateTime().date(), to = q.value(4).toDateTime().date();
        // The dates go in with their milliseconds, because the query compares the full stored
        // values: two statements of the same day but different times are not one group, although
        // the clerk's text shows days only.
        const QString key = q.value(2).toString() + u'|' + q.value(3).toDateTime().toString(Qt::ISODateWithMs) + u'|'
                            + q.value(4).toDateTime().toString(Qt::ISODateWithMs);
        const QString number = q.value(1).toString().isEmpty() ? QStringLiteral("番号なし") : q.value(1).toString();
        // For keys 5, 9 and 12 of one guard and period, 5 opens the group below, then 9 and 12
        // come through here: exempt receives 9 and 12, while numbers holds the statement numbers
        // of all three.
        if (key == group) {
            out.exempt << q.value(0).toString();
            numbers << number;
            continue;
        }
        // A new key begins: the group before is written out while head and numbers still belong to
        // it.
        close();
        group = key;
        numbers = QStringList{number};
        head = QStringLiteral("隊員 %1 %2　期間 %3～%4　給与No ")
                   .arg(q.value(5).toString(), q.value(6).toString(), from.toString(QStringLiteral("yyyy/MM/dd")),
                        to.toString(QStringLiteral("yyyy/MM/dd")));
    }
    // The last group has no following row to close it. With no repeated statement at all this call
    // adds nothing.
    close();
    return out;
}

// The index that refuses a second statement of a guard and period; the
// statements already stored twice stay out of it.
QStringList periodIndexLines(const QStringList &exempt)
{
    // Guard and both dates joined into one text, compared as a whole by the unique index. If one
    // part is null the whole is null, and a unique index in Firebird admits any number of nulls.
    const QString period = QStringLiteral("SYAIN_ID || '|' || S_DATE || '|' || E_DATE");
    if (exempt.isEmpty())
        return {QStringLiteral("CREATE UNIQUE INDEX KY_SYAIN_PERIOD ON T_KYUYO COMPUTED BY (%1);").arg(period)};
    QStringList lines{QStringLiteral("CREATE UNIQUE INDEX KY_SYAIN_PERIOD ON T_KYUYO COMPUTED BY (")};
    // The keys go in lists of at most 200, which keeps each IN list and script line to a moderate
    // length. 450 keys give three lines with 200, 200 and 50 keys: the first opens CASE WHEN, the
    // other two continue it with OR.
    for (qsizetype i = 0; i < exempt.size(); i += 200) {
        QStringList keys;
        for (const QString &k : exempt.mid(i, 200)) keys << literal(k);
        lines << (i == 0 ? QStringLiteral("  CASE WHEN ") : QStringLiteral("    OR "))
                     + QStringLiteral("KYUYO_ID IN (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    // An exempt statement is indexed as null and so collides with nothing. The others carry their
    // period, so a new statement for a period that already had several is still refused by the
    // first of them.
    lines << QStringLiteral("  THEN NULL ELSE %1 END);").arg(period);
    return lines;
}

QString repeatedStatementsText(const QStringList &lines)
{
    // Keeps the message to a readable length. With 23 groups, 20 are listed and the last line
    // counts the other 3.
    constexpr int shown = 20;
    QString text = QStringLiteral("同じ隊員・同じ計算期間の給与が複数登録されています。\r\n"
                                  "給与一覧で内容を確認し、不要な給与を削除してください。\r\n"
                                  "これから登録する給与は、同じ隊員・同じ計算期間で重複できません。\r\n\r\n");
    text += lines.mid(0, shown).join(QStringLiteral("\r\n"));
    if (lines.size() > shown) text += QStringLiteral("\r\nほか %1 件").arg(lines.size() - shown);
    return text;
}

// In upper case, because the same text is compared with the names in the system tables, where
// Firebird stores an unquoted name in upper case.
const QString kAmountDomain = QStringLiteral("D_AMOUNT");

// The stored DOUBLE PRECISION columns of the tables not yet of the amount
// domain: table and column.
QString numbersOutsideTheDomain()
{
    // Left out are system tables, views and computed columns, none of which can be moved to the
    // domain by ALTER COLUMN. TRIM takes off the blanks the system tables pad names with. The text
    // carries no ORDER BY, because the step's probe puts it inside NOT EXISTS; amountDomainLines
    // appends its own, using the alias RF.
    return QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF"
                          " JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME"
                          " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                          " WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"
                          " AND F.RDB$FIELD_TYPE = 27 AND F.RDB$COMPUTED_BLR IS NULL"
                          " AND RF.RDB$FIELD_SOURCE <> '%1'").arg(kAmountDomain);
}

// The domain when it is missing, then every number column onto it.
QStringList amountDomainLines(fb::Connection &db)
{
    QStringList out;
    {
        // A database whose domain already exists, but which still has columns outside it, must not
        // get a second CREATE DOMAIN: that statement would fail.
        fb::Query q(db, QStringLiteral("SELECT 1 FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :N"));
        q.bind(QStringLiteral("N"), kAmountDomain);
        q.exec();
        if (!q.next())
            out << QStringLiteral("CREATE DOMAIN %1 AS DOUBLE PRECISION").arg(kAmountDomain)
                << QStringLiteral("  CHECK (VALUE IS NULL OR VALUE BETWEEN -9999999999 AND 9999999999);");
    }
    // One statement per table: one new format of its rows.
    fb::Query q(db, numbersOutsideTheDomain() + QStringLiteral(" ORDER BY 1, RF.RDB$FIELD_POSITION"));
    q.exec();
    QString table;
    while (q.next()) {
        // Relies on the rows being sorted by table. For columns X and Y of T_A and Z of T_B the
        // lines are: ALTER TABLE T_A / X, / Y; / ALTER TABLE T_B / Z;. The comma or semicolon is
        // added to a column's line only when the next row shows which one it needs.
        if (q.value(0).toString() != table) {
            if (!table.isEmpty()) out.last().append(u';');
            table = q.value(0).toString();
            out << QStringLiteral("ALTER TABLE ") + table;
        } else {
            out.last().append(u',');
        }
        out << QStringLiteral("  ALTER COLUMN %1 TYPE %2").arg(q.value(1).toString(), kAmountDomain);
    }
    // Closes the last statement. When no column was found there is no ALTER TABLE, and out may
    // hold the CREATE DOMAIN, whose semicolon is already in place, or nothing.
    if (!table.isEmpty()) out.last().append(u';');
    return out;
}

// Building the list reads nothing from the database: the queries sit in lambdas that run when
// their script is due. The connection is only referred to, so it may still be closed here but must
// outlive the list. The order counts, since later steps change tables that earlier ones create:
// step 12 alters T_KADO_KAKUNIN, which step 9 makes.
std::vector<Step> upgradeSteps(fb::Connection &db)
{
    const auto R = Probe::Row;
    const auto C = Probe::Column;
    // Failure texts used by more than one script are named once here; the others stand with their
    // step.
    const QString actionError17 = QStringLiteral("ver.1.7.0 T_ACTION 更新エラー");
    const QString actionError14 = QStringLiteral("ver.1.4.0 T_ACTION 更新エラー");
    const QString kaisya14 = QStringLiteral("ver.1.4.0 T_KAISYA 更新エラー");
    const QString kado14 = QStringLiteral("ver.1.4.0 T_KADO_KAKUNIN 更新エラー");
    const QString kado15 = QStringLiteral("ver.1.5.0 T_KADO_KAKUNIN 更新エラー");
    const QString genba14 = QStringLiteral("ver.1.4.0 T_GENBA 更新エラー");
    const QString genba15 = QStringLiteral("ver.1.5.0 T_GENBA 更新エラー");
    const QString kansei15 = QStringLiteral("ver.1.5.0 T_KANSEI 更新エラー");
    const QString kaisya18 = QStringLiteral("ver.1.8.0 T_KAISYA 更新エラー");
    const QString meisai19 = QStringLiteral("ver.1.9.0 T_KANSEI_MEISAI 更新エラー");
    const QString kyuyo19 = QStringLiteral("ver.1.9.0 T_KYUYO_MEISAI 更新エラー");
    const QString kaisya19 = QStringLiteral("ver.1.9.0 T_KAISYA 更新エラー");
    const QString genba19 = QStringLiteral("ver.1.9.0 T_GENBA 更新エラー");

    // A step that adds a column and then fills it uses separate scripts. Each is an isql run of
    // its own, so the column is committed before an UPDATE names it. Column probes with "IS NULL"
    // on the table's key ask only whether the statement can be prepared and run; no stored row is
    // wanted from them.
    std::vector<Step> steps;
    // 1
    steps.push_back({R, actionProbe("16"),
                     {{rightsRows(db, "16", "A_M_BASYO", 601, "契約先", "請求先", "請求先を登録します。"),
                       QStringLiteral("ver.1.1.0 T_ACTION 更新エラー")}}});
    // 2
    steps.push_back({C, QStringLiteral("SELECT K_R_NAME FROM T_SYAIN WHERE SYAIN_ID IS NULL"),
                     {{fixed(R"(
ALTER TABLE T_SYAIN
  ADD K_R_NAME VARCHAR(40),
  ADD K_R_TSUZUKIGARA VARCHAR(10),
  ADD K_R_TEL VARCHAR(13);)"),
                       QStringLiteral("ver.1.2.0 T_SYAIN 更新エラー")}}});
    // 3
    steps.push_back({C, QStringLiteral("SELECT BETTO_ID FROM T_G_S_BETTO_TSUKI WHERE GENBA_ID IS NULL"),
                     {{fixed(R"(
CREATE TABLE "T_G_S_BETTO_TSUKI" (
  "S_B_TSUKI_ID" VARCHAR(5) CHARACTER SET SJIS_0208 NOT NULL,
  "GENBA_ID" VARCHAR(5) CHARACTER SET SJIS_0208,
  "BETTO_ID" VARCHAR(5) CHARACTER SET SJIS_0208,
  "SU" DOUBLE PRECISION,
  "TANKA" DOUBLE PRECISION,
  "G_TANKA" DOUBLE PRECISION,
  "KIN" DOUBLE PRECISION,
  "G_KIN" DOUBLE PRECISION,
  "TANI" VARCHAR(10) CHARACTER SET SJIS_0208,
  CONSTRAINT "T_G_S_BETTO_TSUKI" PRIMARY KEY ("S_B_TSUKI_ID")
);
CREATE GENERATOR "GEN_S_B_TSUKI_ID";)",
                             procedureLines(QStringLiteral("STR_GET_S_B_TSUKI_ID"), QStringLiteral("GEN_S_B_TSUKI_ID"))),
                       QStringLiteral("ver.1.3.0 T_G_S_BETTO_TSUKI 更新エラー")}}});
    // 4
    steps.push_back({C, QStringLiteral("SELECT K_KARI_SHIMEBI FROM T_KAISYA"),
                     {{fixed("ALTER TABLE T_KAISYA\n  ADD K_KARI_SHIMEBI VARCHAR(10);"), kaisya14},
                      {fixed("UPDATE T_KAISYA SET K_KARI_SHIMEBI = '給与締日';"), kaisya14}}});
    // 5
    steps.push_back({R, actionProbe("64"),
                     {{rightsRows(db, "64", "A_SHIFT", 100, "管制", "シフト表", "シフト表を表示します。"),
                       actionError14}}});
    // 6
    steps.push_back({C, QStringLiteral("SELECT K_HASU_PRINT_FLG FROM T_KAISYA"),
                     {{fixed("ALTER TABLE T_KAISYA\n  ADD K_HASU_PRINT_FLG VARCHAR(2);"),
                       QStringLiteral("ver.1.4.0 T_KAISYA 更新エラー(2)")}}});
    // 7
    steps.push_back({C, QStringLiteral("SELECT K_HASU_KIRIAGE_FLG FROM T_KAISYA"),
                     {{fixed("ALTER TABLE T_KAISYA\n  ADD K_HASU_KIRIAGE_FLG VARCHAR(1);"),
                       QStringLiteral("ver.1.4.0 T_KAISYA 更新エラー(3)")}}});
    // 8
    steps.push_back({R, QStringLiteral("SELECT * FROM T_KYUYO_NAME_LIST WHERE FIELD_NAME = 'NI_KIHON_JIKAN'"),
                     {{payExportNames, QStringLiteral("ver.1.4.0 T_KYUYO_NAME_LIST 更新エラー")}}});
    // 9
    steps.push_back({C, QStringLiteral("SELECT * FROM T_KADO_KAKUNIN"),
                     {{fixed(R"(
CREATE TABLE "T_KADO_KAKUNIN" (
  "DISP_HOUR" INTEGER,
  "PAST_DAY_VISIBLE_FLG" VARCHAR(2) CHARACTER SET SJIS_0208,
  "SYUTSUDO_LIST_MIN" INTEGER,
  "JOBAN_LIST_MIN" INTEGER,
  "OVERTIME_COLOR" INTEGER,
  "ALERT_MIN" INTEGER,
  "ALERT_COLOR" INTEGER,
  "CAUTION_MIN" INTEGER,
  "CAUTION_COLOR" INTEGER,
  "YOTEI_DAKOKU_FLG" VARCHAR(2) CHARACTER SET SJIS_0208,
  "Y_SYUTSUDO_MIN" INTEGER,
  "JOBAN_SUMI_VISIBLE_FLG" VARCHAR(2) CHARACTER SET SJIS_0208,
  "GEBAN_CAUTION_COLOR" INTEGER
);)"),
                       kado14},
                      {fixed(R"(
INSERT INTO "T_KADO_KAKUNIN" (
  "DISP_HOUR", "PAST_DAY_VISIBLE_FLG", "SYUTSUDO_LIST_MIN", "JOBAN_LIST_MIN",
  "OVERTIME_COLOR", "ALERT_MIN", "ALERT_COLOR", "CAUTION_MIN", "CAUTION_COLOR",
  "YOTEI_DAKOKU_FLG", "Y_SYUTSUDO_MIN", "JOBAN_SUMI_VISIBLE_FLG", "GEBAN_CAUTION_COLOR")
VALUES (12, NULL, 60, 60, 255, 30, 33023, 60, 65535, NULL, 60, '1', 65535);)"),
                       QStringLiteral("ver.1.4.0 T_KADO_KAKUNIN 更新エラー(2)")}}});
    // 10
    steps.push_back({R, actionProbe("65"),
                     {{rightsRows(db, "65", "A_KADO_KAKUNIN", 104, "管制", "上番確認",
                                  "隊員の上下番時刻を入力します。"),
                       actionError14}}});
    // 11
    steps.push_back({C, QStringLiteral("SELECT KADO_KAKUNIN_FLG FROM T_GENBA"),
                     {{fixed("ALTER TABLE T_GENBA\n  ADD KADO_KAKUNIN_FLG VARCHAR(2);"), genba14},
                      {fixed("UPDATE T_GENBA SET KADO_KAKUNIN_FLG = '1';"), genba14}}});
    // 12
    steps.push_back({C, QStringLiteral("SELECT TYUSHI_VISIBLE_FLG FROM T_KADO_KAKUNIN"),
                     {{fixed("ALTER TABLE T_KADO_KAKUNIN\n  ADD TYUSHI_VISIBLE_FLG VARCHAR(2);"), kado15},
                      {fixed("UPDATE T_KADO_KAKUNIN SET TYUSHI_VISIBLE_FLG = '1';"), kado15}}});
    // 13
    steps.push_back({C, QStringLiteral("SELECT MIDASHI_VISIBLE_FLG FROM T_KADO_KAKUNIN"),
                     {{fixed("ALTER TABLE T_KADO_KAKUNIN\n  ADD MIDASHI_VISIBLE_FLG VARCHAR(2);"), kado15},
                      {fixed("UPDATE T_KADO_KAKUNIN SET MIDASHI_VISIBLE_FLG = '1';"), kado15}}});
    // 14
    steps.push_back({C, QStringLiteral("SELECT TYUSHI_JOBAN_VISIBLE_FLG FROM T_KADO_KAKUNIN"),
                     {{fixed("ALTER TABLE T_KADO_KAKUNIN\n  ADD TYUSHI_JOBAN_VISIBLE_FLG VARCHAR(2);"), kado15}}});
    // 15
    steps.push_back({C, QStringLiteral("SELECT TYUSHI_COUNT_FLG FROM T_KADO_KAKUNIN"),
                     {{fixed("ALTER TABLE T_KADO_KAKUNIN\n  ADD TYUSHI_COUNT_FLG VARCHAR(2);"), kado15},
                      {fixed("UPDATE T_KADO_KAKUNIN SET TYUSHI_COUNT_FLG = '1';"), kado15}}});
    // 16
    steps.push_back({C, QStringLiteral("SELECT D_TYUSHI_COUNT_FLG FROM T_KADO_KAKUNIN"),
                     {{fixed("ALTER TABLE T_KADO_KAKUNIN\n  ADD D_TYUSHI_COUNT_FLG VARCHAR(2);"), kado15},
                      {fixed("UPDATE T_KADO_KAKUNIN SET D_TYUSHI_COUNT_FLG = '1';"), kado15}}});
    // 17
    steps.push_back({C, QStringLiteral("SELECT Y_SYUTSUDO_MIN FROM T_GENBA"),
                     {{fixed("ALTER TABLE T_GENBA\n  ADD Y_SYUTSUDO_MIN INTEGER;"), genba15},
                      {[&db] { return siteDepartureBackfill(db); }, genba15}}});
    // 18
    steps.push_back({C, QStringLiteral("SELECT Y_SYUTSUDO_MIN FROM T_KANSEI WHERE KANSEI_ID IS NULL"),
                     {{fixed("ALTER TABLE T_KANSEI\n  ADD Y_SYUTSUDO_MIN INTEGER;"), kansei15},
                      {[&db] { return controlDepartureBackfill(db); }, kansei15}}});
    // 19
    steps.push_back({C, QStringLiteral("SELECT S_SYOKEI_HIKAZEI FROM T_SEIKYU"),
                     {{fixed("ALTER TABLE T_SEIKYU\n  ADD S_SYOKEI_HIKAZEI DOUBLE PRECISION,\n  ADD TAX_MANUAL_FLG VARCHAR(3);"),
                       QStringLiteral("ver.1.6.0 T_SEIKYU 更新エラー")}}});
    // 20
    steps.push_back({C, QStringLiteral("SELECT BETTO_KIN_HIKAZEI FROM T_S_MIDASHI"),
                     {{fixed("ALTER TABLE T_S_MIDASHI\n  ADD BETTO_KIN_HIKAZEI DOUBLE PRECISION;"),
                       QStringLiteral("ver.1.6.0 T_S_MIDASHI 更新エラー")}}});
    // 21
    steps.push_back({C, QStringLiteral("SELECT KAZEI_KUBUN FROM T_S_BETTO"),
                     {{fixed("ALTER TABLE T_S_BETTO\n  ADD KAZEI_KUBUN VARCHAR(10);"),
                       QStringLiteral("ver.1.6.0 T_S_BETTO 更新エラー")}}});
    // 22
    steps.push_back({C, QStringLiteral("SELECT PHOTO_DATE FROM T_SYAIN"),
                     {{fixed("ALTER TABLE T_SYAIN\n  ADD PHOTO_DATE TIMESTAMP;"),
                       QStringLiteral("ver.1.6.0 T_SYAIN 更新エラー")}}});
    // 23
    steps.push_back({R, actionProbe("66"),
                     {{rightsRows(db, "66", "A_HAISYA_ICHIRAN", 103, "管制", "配車一覧表",
                                  "配車一覧表を表示します。"),
                       actionError17}}});
    // 24
    steps.push_back({C, QStringLiteral("SELECT BIKOU FROM T_KANSEI_BETTO"),
                     {{fixed("ALTER TABLE T_KANSEI_BETTO\n  ADD BIKOU VARCHAR(100);"),
                       QStringLiteral("ver.1.7.0 T_KANSEI_BETTO 更新エラー")}}});
    // 25
    steps.push_back({C, QStringLiteral("SELECT S_TIME, E_TIME FROM T_KYOIKU_J_SUB"),
                     {{fixed("ALTER TABLE T_KYOIKU_J_SUB\n  ADD S_TIME TIMESTAMP,\n  ADD E_TIME TIMESTAMP;"),
                       QStringLiteral("ver.1.7.0 T_KYOIKU_J_SUB 更新エラー")}}});
    // 26: the site work-history generator, its procedure, and the generator reset
    steps.push_back({Probe::Generator, QStringLiteral("CREATE GENERATOR \"GEN_G_RIREKI_ID\";"),
                     {{[] { return procedureLines(QStringLiteral("STR_GET_G_RIREKI_ID"),
                                                  QStringLiteral("GEN_G_RIREKI_ID")); },
                       QStringLiteral("STR_GET_G_RIREKI_ID 作成エラー")}}});
    // 27
    steps.push_back({C, QStringLiteral("SELECT S_JIGYOSYA_NO, P_OPTION9 FROM T_KAISYA"),
                     {{fixed("ALTER TABLE T_KAISYA\n  ADD S_JIGYOSYA_NO VARCHAR(14),\n  ADD P_OPTION9 VARCHAR(10);"), kaisya18},
                      {fixed("UPDATE T_KAISYA SET P_OPTION9 = '1';"), kaisya18}}});
    // 28
    steps.push_back({C, QStringLiteral("SELECT P_OPTION9 FROM T_SEIKYU"),
                     {{fixed("ALTER TABLE T_SEIKYU\n  ADD P_OPTION9 VARCHAR(10);"),
                       QStringLiteral("ver.1.8.0 T_SEIKYU 更新エラー")}}});
    // 29
    steps.push_back({C, QStringLiteral("SELECT KYUKEI_JIKAN_D, KYUKEI_JIKAN_N FROM T_K_PATTERN_M WHERE PATTERN_ID IS NULL"),
                     {{fixed(R"(
ALTER TABLE T_K_PATTERN_M
  ADD KYUKEI_JIKAN_D DOUBLE PRECISION,
  ADD KYUKEI_JIKAN_N DOUBLE PRECISION,
  ALTER KYUKEI_JIKAN_D POSITION 6,
  ALTER KYUKEI_JIKAN_N POSITION 7;)"),
                       QStringLiteral("ver.1.9.0 T_K_PATTERN_M 更新エラー")},
                      {fixed("UPDATE T_K_PATTERN_M SET KYUKEI_JIKAN_D = KYUKEI_JIKAN\n WHERE WORK_KUBUN NOT LIKE '%夜勤%';"),
                       QStringLiteral("ver.1.9.0 T_K_PATTERN_M 更新エラー2")},
                      {fixed("UPDATE T_K_PATTERN_M SET KYUKEI_JIKAN_N = KYUKEI_JIKAN\n WHERE WORK_KUBUN LIKE '%夜勤%';"),
                       QStringLiteral("ver.1.9.0 T_K_PATTERN_M 更新エラー3")}}});
    // 30
    steps.push_back({C, QStringLiteral("SELECT KYUKEI_JIKAN_D, KYUKEI_JIKAN_N FROM T_K_PATTERN WHERE PATTERN_ID IS NULL"),
                     {{fixed(R"(
ALTER TABLE T_K_PATTERN
  ADD KYUKEI_JIKAN_D DOUBLE PRECISION,
  ADD KYUKEI_JIKAN_N DOUBLE PRECISION,
  ALTER KYUKEI_JIKAN_D POSITION 7,
  ALTER KYUKEI_JIKAN_N POSITION 8;)"),
                       QStringLiteral("ver.1.9.0 T_K_PATTERN 更新エラー")},
                      {fixed("UPDATE T_K_PATTERN SET KYUKEI_JIKAN_D = KYUKEI_JIKAN\n WHERE WORK_KUBUN NOT LIKE '%夜勤%';"),
                       QStringLiteral("ver.1.9.0 T_K_PATTERN 更新エラー2")},
                      {fixed("UPDATE T_K_PATTERN SET KYUKEI_JIKAN_N = KYUKEI_JIKAN\n WHERE WORK_KUBUN LIKE '%夜勤%';"),
                       QStringLiteral("ver.1.9.0 T_K_PATTERN 更新エラー3")}}});
    // 31
    steps.push_back({C, QStringLiteral("SELECT K_KYUKEI_JIKAN_D, K_KYUKEI_JIKAN_N FROM T_KANSEI_MEISAI WHERE KANSEI_ID IS NULL"),
                     {{fixed(R"(
ALTER TABLE T_KANSEI_MEISAI
  ADD K_KYUKEI_JIKAN_D DOUBLE PRECISION,
  ADD K_KYUKEI_JIKAN_N DOUBLE PRECISION,
  ALTER K_KYUKEI_JIKAN_D POSITION 28,
  ALTER K_KYUKEI_JIKAN_N POSITION 29;)"),
                       meisai19},
                      {fixed("UPDATE T_KANSEI_MEISAI SET K_KYUKEI_JIKAN_N = K_KYUKEI_JIKAN;"), meisai19}}});
    // 32
    steps.push_back({C, QStringLiteral("SELECT KYUKEI_JIKAN_D, KYUKEI_JIKAN_N FROM T_KYUYO_MEISAI WHERE KYUYO_ID IS NULL"),
                     {{fixed(R"(
ALTER TABLE T_KYUYO_MEISAI
  ADD KYUKEI_JIKAN_D DOUBLE PRECISION,
  ADD KYUKEI_JIKAN_N DOUBLE PRECISION,
  ALTER KYUKEI_JIKAN_D POSITION 20,
  ALTER KYUKEI_JIKAN_N POSITION 21;)"),
                       kyuyo19},
                      {fixed("UPDATE T_KYUYO_MEISAI SET KYUKEI_JIKAN_N = KYUKEI_JIKAN;"), kyuyo19}}});
    // 33
    steps.push_back({C, QStringLiteral("SELECT ZANGYO60_RITSU, ZANGYO60_RITSU_F FROM T_KAISYA"),
                     {{fixed(R"(
ALTER TABLE T_KAISYA
  ADD ZANGYO60_RITSU DOUBLE PRECISION,
  ADD ZANGYO60_RITSU_F DOUBLE PRECISION,
  ALTER ZANGYO60_RITSU POSITION 27,
  ALTER ZANGYO60_RITSU_F POSITION 54;)"),
                       kaisya19},
                      {fixed("UPDATE T_KAISYA SET ZANGYO60_RITSU = 1.5, ZANGYO60_RITSU_F = 1;"), kaisya19}}});
    // 34
    steps.push_back({C, QStringLiteral("SELECT K_ZANGYO60_RITSU, K_ZANGYO60_RITSU_F FROM T_GENBA WHERE GENBA_ID IS NULL"),
                     {{fixed(R"(
ALTER TABLE T_GENBA
  ADD K_ZANGYO60_RITSU DOUBLE PRECISION,
  ADD K_ZANGYO60_RITSU_F DOUBLE PRECISION,
  ALTER K_ZANGYO60_RITSU POSITION 31,
  ALTER K_ZANGYO60_RITSU_F POSITION 43;)"),
                       genba19},
                      {fixed("UPDATE T_GENBA SET K_ZANGYO60_RITSU = 1.5, K_ZANGYO60_RITSU_F = 1;"), genba19}}});
    // 35
    steps.push_back({C, QStringLiteral("SELECT HENKEI_JIKAN_FLG FROM T_SYAIN WHERE SYAIN_ID IS NULL"),
                     {{fixed("ALTER TABLE T_SYAIN\n  ADD HENKEI_JIKAN_FLG VARCHAR(2);"),
                       QStringLiteral("ver.1.9.0 T_SYAIN 更新エラー")}}});
    // 36
    steps.push_back({C, QStringLiteral("SELECT K_ZANGYO60_JIKAN, K_ZANGYO60_KIN FROM T_KANSEI_MEISAI WHERE KANSEI_ID IS NULL"),
                     {{fixed(R"(
ALTER TABLE T_KANSEI_MEISAI
  ADD K_ZANGYO60_JIKAN DOUBLE PRECISION,
  ADD K_ZANGYO60_KIN DOUBLE PRECISION,
  ALTER K_ZANGYO60_JIKAN POSITION 34,
  ALTER K_ZANGYO60_KIN POSITION 66;)"),
                       meisai19}}});
    // 37
    steps.push_back({C, QStringLiteral("SELECT ZANGYO60_JIKAN, ZANGYO60_RITSU, ZANGYO60_KIN FROM T_KYUYO_MEISAI WHERE KYUYO_ID IS NULL"),
                     {{fixed(R"(
ALTER TABLE T_KYUYO_MEISAI
  ADD ZANGYO60_JIKAN DOUBLE PRECISION,
  ADD ZANGYO60_RITSU DOUBLE PRECISION,
  ADD ZANGYO60_KIN DOUBLE PRECISION,
  ALTER ZANGYO60_JIKAN POSITION 27,
  ALTER ZANGYO60_RITSU POSITION 35,
  ALTER ZANGYO60_KIN POSITION 47;)"),
                       kyuyo19}}});
    // 38
    steps.push_back({C, QStringLiteral("SELECT HENKEI_JIKAN_FLG FROM T_KAISYA"),
                     {{fixed("ALTER TABLE T_KAISYA\n  ADD HENKEI_JIKAN_FLG VARCHAR(2);"), kaisya19}}});
    // 39 (its message names ver.1.7.0)
    steps.push_back({R, actionProbe("67"),
                     {{rightsRows(db, "67", "A_ZANGYO_KAKUNIN", 206, "実績", "時間外労働確認表",
                                  "時間外労働確認表を表示します。"),
                       actionError17}}});
    // 40
    steps.push_back({R, actionProbe("68"),
                     {{rightsRows(db, "68", "A_SEIKYU_SEARCH", 304, "請求", "請求書検索",
                                  "請求書を検索します。"),
                       QStringLiteral("ver.1.10.0 T_ACTION 更新エラー")}}});
    // 41
    steps.push_back({C, QStringLiteral("SELECT KYUYO_SYAIN_CD_OUT_FLG FROM T_KAISYA"),
                     {{fixed("ALTER TABLE T_KAISYA\n  ADD KYUYO_SYAIN_CD_OUT_FLG VARCHAR(2);"),
                       QStringLiteral("ver.1.11.0 T_KAISYA 更新エラー")}}});
    // 42
    steps.push_back({R, actionProbe("69"),
                     {{rightsRows(db, "69", "A_KYUYO_SEARCH", 402, "給与", "給与検索", "給与を検索します。"),
                       QStringLiteral("ver.1.11.0 T_ACTION 更新エラー")}}});
    // 43
    steps.push_back({C, QStringLiteral("SELECT KYOYO_HIKADO_OUT_FLG FROM T_KAISYA"),
                     {{fixed("ALTER TABLE T_KAISYA\n  ADD KYOYO_HIKADO_OUT_FLG VARCHAR(2);"),
                       QStringLiteral("ver.1.12.0 T_KAISYA 更新エラー")}}});
    // Indexes the period deletion switches by name, missing from databases of
    // earlier builds; an index of the same column under another name gives way.
    struct NamedIndex { const char *name, *table, *column, *replaces; };
    // The probe looks for the index by its name alone, not by table or column. An entry whose
    // column changed under the same name would not be due on a database that already has that
    // index.
    static const NamedIndex named[] = {
        {"NY_CUST_ID", "T_NYUKIN", "CUST_ID", nullptr},
        {"NY_NYUKIN_DATE", "T_NYUKIN", "NYUKIN_DATE", nullptr},
        {"SE_SYUKEI_DATE", "T_SEIKYU", "SYUKEI_DATE", nullptr},
        {"S_SEIKYU_M", "T_SEIKYU", "SEIKYU_M", nullptr},
        {"S_SEIKYU_Y", "T_SEIKYU", "SEIKYU_Y", nullptr},
        {"SM_GENBA_ID", "T_S_MIDASHI", "GENBA_ID", nullptr},
        {"KA_KARI_DATE", "T_KARIBARAI", "KARI_DATE", "IX_T_KARIBARAI_DATE"},
        {"KA_SYAIN_ID", "T_KARIBARAI", "SYAIN_ID", "IX_T_KARIBARAI_SYAIN"},
        {"KY_SYUKEI_DATE", "T_KYUYO", "SYUKEI_DATE", nullptr},
        {"K_KYUYO_M", "T_KYUYO", "KYUYO_M", nullptr},
        {"K_KYUYO_Y", "T_KYUYO", "KYUYO_Y", nullptr},
        {"KM_GENBA_ID", "T_KYUYO_MEISAI", "GENBA_ID", nullptr},
        {"KY_TE2_GENBA_ID", "T_KYUYO_TEATE2", "GENBA_ID", nullptr},
        {"KJ_JISSHI_DATE", "T_KYOIKU_J", "JISSHI_DATE", "KYOIKU_J_DATE"},
        {"KJ_KUBUN_ID", "T_KYOIKU_J", "KUBUN_ID", nullptr},
    };
    for (const NamedIndex &ix : named) {
        const QString name = QString::fromLatin1(ix.name);
        // ix is captured by value because the loop variable is gone when the lambda runs; the
        // character pointers in it lead to string literals and stay valid.
        auto lines = [&db, ix, name] {
            QStringList out;
            if (ix.replaces) {
                // DROP INDEX on a missing index would fail the script, so it is written only when
                // the old one is there. For KA_KARI_DATE a database with IX_T_KARIBARAI_DATE gets
                // DROP and then CREATE, another one the CREATE alone.
                fb::Query old(db, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N"));
                old.bind(QStringLiteral("N"), QString::fromLatin1(ix.replaces));
                old.exec();
                if (old.next()) out << QStringLiteral("DROP INDEX %1;").arg(QLatin1String(ix.replaces));
            }
            out << QStringLiteral("CREATE INDEX %1 ON %2 (%3);")
                       .arg(name, QLatin1String(ix.table), QLatin1String(ix.column));
            return out;
        };
        steps.push_back({R, QStringLiteral("SELECT * FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(name),
                         {{lines, QStringLiteral("%1 索引作成エラー").arg(QLatin1String(ix.table))}}});
    }
    // ver.1.13.0: the billing destination's picture column.
    steps.push_back({C, QStringLiteral("SELECT PICTURE1 FROM T_BASYO WHERE BASYO_ID IS NULL"),
                     {{fixed("ALTER TABLE T_BASYO\n  ADD PICTURE1 BLOB SUB_TYPE 0;"),
                       QStringLiteral("ver.1.13.0 T_BASYO 更新エラー")}}});
    // ver.1.13.0: one statement per guard and period; statements stored twice
    // before are listed for the clerk and kept, not refused.
    auto repeated = std::make_shared<QStringList>();
    // The list of repeated statements is shared by the two lambdas, which both outlive this
    // function: the first fills it while building the script, the second shows it. The second runs
    // only after the index has been created, and from then on the probe finds the index, so the
    // clerk is told once.
    steps.push_back({R, QStringLiteral("SELECT * FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'KY_SYAIN_PERIOD'"),
                     {{[&db, repeated] {
                           // Read here, just before the script runs, so the exempt keys match the
                           // statements stored at that time. A repeated statement not exempted
                           // would make CREATE UNIQUE INDEX fail.
                           const RepeatedStatements found = repeatedStatements(db);
                           *repeated = found.lines;
                           return periodIndexLines(found.exempt);
                       },
                       QStringLiteral("ver.1.13.0 T_KYUYO 更新エラー"),
                       [repeated] {
                           if (!repeated->isEmpty())
                               messages::showMessage(messages::Kind::Warning, repeatedStatementsText(*repeated));
                       }}}});
    // ver.1.14.0: every stored number within the range of amounts (the
    // domain of the base schema). The engine does not check stored rows: one
    // stored past the range stays, and is refused at its next save.
    steps.push_back({R, QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM RDB$FIELDS"
                                       " WHERE RDB$FIELD_NAME = '%1') AND NOT EXISTS (%2)")
                            .arg(kAmountDomain, numbersOutsideTheDomain()),
                     {{[&db] { return amountDomainLines(db); }, QStringLiteral("ver.1.14.0 D_AMOUNT 更新エラー")}}});
    // The domain step stands last because steps before it add plain DOUBLE PRECISION columns,
    // which its script then moves as well. Its probe returns a row only when the domain exists and
    // no column is left outside it, so a domain without all its columns still counts as due.
    return steps;
}

}

// ---------------------------------------------------------------------------

QStringList TDM_db_lookup::UpgradeMadeTables()
{
    // Matches a quoted or an unquoted name at the start of a line: CREATE TABLE "T_KADO_KAKUNIN" (
    // gives T_KADO_KAKUNIN. The statement's first words and the name therefore have to stay on one
    // script line.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\"?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Never opened. The step list needs a connection to refer to, and nothing here runs the
    // lambdas that would read from it.
    fb::Connection none;
    QStringList tables;
    // Scripts built from the database are passed over, as target returns null for them. A table
    // created by such a script would not be reported, so CREATE TABLE belongs in a text given to
    // fixed.
    for (const Step &step : upgradeSteps(none))
        for (const Script &script : step.scripts)
            if (const FixedLines *f = script.lines.target<FixedLines>())
                for (const QString &line : f->lines)
                    if (const auto m = create.match(line); m.hasMatch()) tables << m.captured(1).toUpper();
    return tables;
}

namespace {
// The upgrade's errors kept for the caller while it runs on another database.
QStringList *g_upgradeErrors = nullptr;
// The handler in force before the upgrade's own. It is kept in a global because a handler is a
// plain function pointer and cannot carry state.
messages::Handler g_otherMessages = nullptr;
// Errors go to the caller's list without being shown. Other kinds, such as the warning about
// repeated statements, are passed on to the handler that was there before.
void keepUpgradeError(messages::Kind kind, const QString &text)
{
    if (kind == messages::Kind::Error && g_upgradeErrors) {
        g_upgradeErrors->append(text);
        return;
    }
    // The earlier handler may be nullptr, meaning the default output, which cannot be called
    // directly. Installing it for the length of one showMessage covers both cases; without the
    // exchange the message would come back to this function.
    messages::setHandler(g_otherMessages);
    messages::showMessage(kind, text);
    messages::setHandler(keepUpgradeError);
}
}

// Upgrades a database other than the one the program works on. Success and failure come back in
// the result, together with the texts of the errors, instead of message boxes.
TDM_db_lookup::Upgraded TDM_db_lookup::UpgradeOn(fb::Connection &db)
{
    TDM_db_lookup module(db);
    // Makes DB_SCRIPT_EXEC reopen the connection with a plain open() after isql, instead of going
    // through CompanyDatabase::Open.
    module.m_plainReopen = true;
    // Takes the isql program and the script folder of the current module. The second condition is
    // needed because, when there was no current module, the constructor has just made this
    // temporary one current.
    if (DM_db_lookup && DM_db_lookup != &module) {
        module.m_isql.setProgram(DM_db_lookup->m_isql.program());
        module.m_isql.setScriptFolder(DM_db_lookup->m_isql.scriptFolder());
    }
    Upgraded result;
    // Kept so that an upgrade started inside another one gives the outer list back when it ends.
    QStringList *outerErrors = g_upgradeErrors;
    g_upgradeErrors = &result.errors;
    const messages::Handler previous = messages::setHandler(keepUpgradeError);
    // In a nested call the previous handler is keepUpgradeError itself. Storing that as the other
    // handler would make it pass messages to itself without end.
    if (previous != keepUpgradeError) g_otherMessages = previous;
    // Runs on every way out, an exception included: the handler and the error list return to their
    // former state, and no transaction is left open on the caller's connection.
    const auto restore = qScopeGuard([&] {
        messages::setHandler(previous);
        g_upgradeErrors = outerErrors;
        if (db.inTransaction()) db.rollback();
    });
    // A refusal the upgrade meets is its error; any other goes on up.
    try {
        result.ok = module.DB_UPDATE();
        using O = IsqlRunner::Outcome;
        const O last = module.m_scriptOutcome;
        // Tells an upgrade whose last script isql could not work through from one where it did.
        // With NotFound, for example, ok is false and notRun true; with Rejected, or with Done
        // followed by a failed reopening, notRun stays false.
        result.notRun = !result.ok && last != O::Done && last != O::Rejected;
    } catch (const ShownError &e) {
        // The message is added here directly, as it arrives in the exception and not through the
        // message handler.
        result.ok = false;
        result.errors << e.message();
    }
    return result;
}

// Returns false at the first script that fails, after its messages; steps finished before it stay
// done and are not due at the next run. Database errors from a Row probe or from building a script
// are not caught here and reach the caller.
bool TDM_db_lookup::DB_UPDATE()
{
    fb::Connection &db = m_db;
    // One upgrade of a database at a time: the lock is taken before the
    // first script, and a step found due is probed again once it is held,
    // another program's work then found done. (A generator probe creates
    // the generator: of two programs only one finds it due.)
    UpgradeLock lock(m_isql.scriptFolder(), db.database());
    // The first attempt does not wait, so the notice appears only when another program really
    // holds the lock.
    const auto takeLock = [&lock] {
        if (lock.tryAcquire()) return;
        messages::showNotice(QStringLiteral("他のプログラムがデータベースを更新しています．．．"));
        // A lock file that cannot be made leaves the upgrade to run as it
        // would alone: its scripts, written to the same folder, say why.
        lock.acquire(nullptr);
        messages::closeNotice();
    };
    // Turns the three kinds of probe into one answer. For Generator the question already does part
    // of the work: when it answers true, the generator has been created and only its procedure is
    // missing.
    const auto isDue = [this](const Step &step) {
        switch (step.probe) {
        case Probe::Row: return !DB_RECORD_CHK(step.query);
        case Probe::Column: return !DB_FIELD_CHK(step.query);
        case Probe::Generator: return DB_SQL_EXEC(step.query);
        }
        return false;
    };
    for (const Step &step : upgradeSteps(db)) {
        bool due = isDue(step);
        // Taken at the first due step, so a database already up to date never waits for the lock.
        // Without an isql program no script can run, and DB_SCRIPT_EXEC then reports that without
        // any waiting.
        if (due && !lock.held() && !m_isql.program().isEmpty()) {
            takeLock();
            // A second probe for a generator would try to create it again, fail, and make the step
            // look done although its procedure is still missing.
            if (step.probe != Probe::Generator) due = isDue(step);
        }
        if (due) {
            for (const Script &script : step.scripts) {
                // Built only now, after the scripts before it in the same step have run, because a
                // backfill may read what they have just changed.
                QStringList lines = script.lines();
                // Nothing to do is not a failure. The script's done is skipped along with it.
                if (lines.isEmpty()) continue;
                if (!DB_SCRIPT_EXEC(lines)) {
                    messages::showMessage(messages::Kind::Error, script.failure);
                    return false;
                }
                if (script.done) script.done();
            }
        }
        // Done on each upgrade, whether or not the generator was new, so the generator also
        // follows keys stored in the meantime by other means.
        if (step.probe == Probe::Generator) {
            // The generator stands at the largest site work-history key.
            qint64 largest = 0;
            {
                fb::Query q(db, QStringLiteral("SELECT MAX(G_RIREKI_ID) AS G_RIREKI_ID FROM T_GENBA_RIREKI"));
                q.exec();
                // MAX over an empty table returns one row holding a null, which leaves largest at
                // 0.
                if (q.next() && !q.value(0).isNull()) largest = q.value(0).toLongLong();
            }
            // The generator holds the last number given out: set to 120, its next GEN_ID(…, 1)
            // returns 121, the first key not yet used.
            DB_SQL_EXEC(QStringLiteral("SET GENERATOR \"GEN_G_RIREKI_ID\" TO %1").arg(largest));
        }
    }
    return true;
}

// Fetches at most one row, as only its existence counts. A failing query throws, unlike in
// DB_FIELD_CHK, so the tables it names must exist at that point of the upgrade.
bool TDM_db_lookup::DB_RECORD_CHK(const QString &sql)
{
    fb::Query q(m_db, sql);
    q.exec();
    const bool found = q.next();
    q.close();
    return found;
}

bool TDM_db_lookup::DB_FIELD_CHK(const QString &sql)
{
    // No row is fetched; only whether the query runs matters. Each fb::FbError counts as
    // "missing", so the query should name nothing beyond what the step itself creates or what is
    // sure to exist. The same check serves for a whole table, as in SELECT * FROM T_KADO_KAKUNIN.
    try {
        fb::Query q(m_db, sql);
        q.exec();
        q.close();
        return true;
    } catch (const fb::FbError &) {
        return false;
    }
}

// Runs the lines through isql and returns true only when the script succeeded and the connection
// is usable again. For a local file the connection is closed in between, so no query on it may
// still be in use when this is called.
bool TDM_db_lookup::DB_SCRIPT_EXEC(QStringList &lines)
{
    fb::Connection &db = m_db;
    if (m_isql.program().isEmpty()) {
        // Recorded although nothing ran, because UpgradeOn derives notRun from the last outcome.
        m_scriptOutcome = IsqlRunner::Outcome::NotFound;
        messages::showMessage(messages::Kind::Error, QStringLiteral("isql.exeが見つかりません。"));
        return false;
    }
    // The embedded engine holds a local database file for this process alone
    // (ServerMode Super): let go of it while isql works on it.
    const bool detach = db.isOpen() && IsqlRunner::isLocalDatabase(db.database());
    // A database on a server, or a connection not open, is left as it is; detach remembers which
    // case it was, so that only a connection closed here is opened again.
    if (detach) db.close();
    messages::showNotice(QStringLiteral("データベース更新中．．．"));
    const IsqlRunner::Result result = m_isql.run(lines, db.database(), db.user(), db.password());
    m_scriptOutcome = result.outcome;
    // Closed before any of the messages below, so the notice does not stay up behind an error.
    messages::closeNotice();
    // The connection is reopened before the result of the script is looked at, so the caller gets
    // it back open after a rejected script too. A failed reopening returns false even when the
    // script itself succeeded.
    if (detach && m_plainReopen) {
        try {
            db.open();
        } catch (const fb::FbError &e) {
            messages::showMessage(messages::Kind::Error, e.message());
            return false;
        }
    } else if (detach) {
        if (const CompanyDatabase::Opened opened = CompanyDatabase::Open(db); !opened.ok()) {
            messages::showMessage(messages::Kind::Error, opened.text());
            return false;
        }
    }
    if (!result.ok()) {
        messages::showMessage(messages::Kind::Error, result.message);
        return false;
    }
    return true;
}

// Runs one statement in a transaction of its own and reports success as the result. The generator
// probe depends on this: false is the normal answer when the generator already exists.
bool TDM_db_lookup::DB_SQL_EXEC(const QString &sql)
{
    fb::Connection &db = m_db;
    // The commit or rollback below would also end work the caller has pending, so the statement is
    // refused while a transaction is open.
    if (db.inTransaction()) return false;
    try {
        db.startTransaction();
        {
            // The block destroys the query, and its statement with it, before the commit.
            fb::Query q(db, sql);
            q.exec();
        }
        db.commit();
        return true;
    } catch (const std::exception &) {
        db.rollback();
        return false;
    }
}

// ---------------------------------------------------------------------------
// Lookup copies

bool TDM_db_lookup::Master_Open()
{
    // All copies are closed before the first one opens, so a call on open copies reads every table
    // afresh.
    for (LookupCopy *c : std::as_const(m_copies)) c->close();
    // Events waiting in the queue are handled here, while the copies are closed; a handler that
    // reads one of them at this moment finds no open dataset.
    QCoreApplication::processEvents();
    QThread::msleep(10);
    try {
        // The first copy that cannot be opened ends the loop: those before it stay open, those
        // after it closed, and the caller learns of it only through the false.
        for (LookupCopy *c : std::as_const(m_copies)) c->open();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

LookupCopy *TDM_db_lookup::copyOf(const QString &table) const
{
    // The comparison is exact, and tableOf yields upper case: "T_KAISYA" finds its copy,
    // "t_kaisya" gives nullptr. If two copies read the same table, the one built first is
    // returned.
    for (LookupCopy *c : m_copies)
        if (c->tableName() == table) return c;
    return nullptr;
}

void TDM_db_lookup::Master_Refresh()
{
    // Nothing is caught here, in contrast to Master_Open: an exception from one copy reaches the
    // caller, and the copies after it are not refreshed.
    for (LookupCopy *c : std::as_const(m_copies)) c->refresh();
}

#include "moc_TDM_db_lookup.cpp"
