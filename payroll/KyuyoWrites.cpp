// Opening a pay statement into the statement datasets, and the writes of
// whole statements: save, delete, lock, unlock and issue mark, with the pay
// marks K_SUMI_FLG of the guard's results, the settlement of advances and the
// operation-log rows. Each write runs through DM_db_m.LOGGED_TRANSACTION.
#include "TDM_db_kyuyo.h"

#include "core/AmountCheck.h"
#include "core/OperationLog.h"
#include "core/StatementSave.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "results/JissekiRules.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString StatementLog = u"給与"_s;
// Compared with the company's K_SUMI_FLG and the statement's LOCK_FLG, and also written as the
// mark on the results. The unlocked state is written as null.
const QString Locked = u"1"_s;
const QString NewMode = u"新規"_s;

// Returns a writable field even from a const dataset, so one helper serves both reading and
// setValue.
ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }

// Dates are written as timestamps at 00:00. An invalid date becomes null, which lets callers pass
// empty periods straight through.
QVariant midnight(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// The guard, period and log text of a stored statement.
struct Stored {
    bool found = false;
    QVariant SYAIN_ID;
    QDate from, to;
    QString text;   // SYAIN_NAME, "　" and KYUYO_NO
};

// Reads what the writes need before they change or delete the row. The outer join still finds a
// statement whose guard row is missing; its text then starts with an empty name. A null period
// date comes back invalid, and markResults then does nothing.
Stored stored(fb::Connection &db, const QString &KYUYO_ID)
{
    fb::Query q(db, u"SELECT K.SYAIN_ID, K.S_DATE, K.E_DATE, S.SYAIN_NAME, K.KYUYO_NO FROM T_KYUYO K"
                    " LEFT OUTER JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID WHERE K.KYUYO_ID = :KYUYO_ID"_s);
    q.bind(u"KYUYO_ID"_s, KYUYO_ID);
    q.exec();
    if (!q.next()) return {};
    return {true, q.value(0), q.value(1).toDateTime().date(), q.value(2).toDateTime().date(),
            q.value(3).toString() + u"　"_s + q.value(4).toString()};
}

}

// ---------------------------------------------------------------------------
// Opening

void TDM_db_kyuyo::KYUYO_OPEN(const QString &KYUYO_ID, const QString &mode, const QString &SYAIN_ID,
                              const QDate &first, const QDate &last, int KYUYO_Y, int KYUYO_M)
{
    CalcStop = false;
    // Any other mode opens the stored statement and adds no rows.
    const bool isNew = mode == NewMode;
    // The reads share one transaction; it writes nothing.
    fb::SharedReads reads(connection());
    // The dataset is closed before its parameter changes, so that the open reads the rows of the
    // requested key and not the previous statement's.
    const auto reopen = [&KYUYO_ID](ds::ClientDataSet &d) {
        d.close();
        d.setParam(u"KYUYO_ID"_s, KYUYO_ID);
        d.open();
    };
    ds::ClientDataSet &k = CDS_KYUYO;
    reopen(k);
    if (isNew) {
        // The header row is filled here but not posted in this method.
        k.append();
        F(k, "SYAIN_ID").setValue(SYAIN_ID);
        F(k, "S_DATE").setValue(midnight(first));
        F(k, "E_DATE").setValue(midnight(last));
        F(k, "KYUYO_Y").setValue(KYUYO_Y);
        F(k, "KYUYO_M").setValue(KYUYO_M);
        // The closing date is the last day of the pay month, reached as the first of the next
        // month less one day: 2024 and 2 give March 1, then February 29. A year and month that
        // form no date leave the field null.
        const QDate month(KYUYO_Y, KYUYO_M, 1);
        F(k, "SYUKEI_DATE").setValue(midnight(month.isValid() ? month.addMonths(1).addDays(-1) : QDate()));
        F(k, "HAKKO_DATE").setValue(HakkoDate.isValid() ? QVariant(HakkoDate) : QVariant());
        // KIHON_HOU is not assigned in this method, so it has to be on the row already after the
        // steps above. Only a monthly-paid guard gets the salary copied into the statement; a
        // guard not found leaves it null.
        if (F(k, "KIHON_HOU").asString() == u"月給"_s) {
            fb::Query q(connection(), u"SELECT GEKKYU FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"_s);
            q.bind(u"SYAIN_ID"_s, SYAIN_ID);
            q.exec();
            F(k, "KIHON_KIN_TSUKI").setValue(q.next() ? q.value(0) : QVariant());
        }
    }
    reopen(CDS_KYUYO_KOJO);
    reopen(CDS_TSUKI_TEATE);
    TEATE_TANKA_TSUKI_CALC();
    reopen(CDS_TEATE_MEISAI);
    ds::ClientDataSet &h = CDS_K_TEATE_HI;
    reopen(h);
    // A new statement gets one allowance row per date with both ends included, so April 1 to April
    // 30 makes 30 rows. An invalid end, or a first date after the last, makes none.
    if (isNew && first.isValid() && last.isValid()) {
        const ds::ControlsFrozen resume(h);
        // The child rows take the key from the header row just appended, not from the argument, so
        // that they belong to the new statement.
        const QString statement = F(k, "KYUYO_ID").asString();
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            h.append();
            F(h, "K_TEATE_HI_ID").setValue(m_dm.NEW_KEY(SQLSP_K_TEATE_HI_ID));
            F(h, "KYUYO_ID").setValue(statement);
            F(h, "MEISAI_DATE").setValue(midnight(d));
            h.post();
        }
        // The appends leave the cursor on the last date; the window starts at the first.
        h.first();
    }
    reopen(CDS_KYUYO_MEISAI);
    reopen(CDS_KYUYO_KARIBARAI);
}

// ---------------------------------------------------------------------------
// Pieces of the writes

void TDM_db_kyuyo::markResults(const QVariant &SYAIN_ID, const QDate &from, const QDate &to, const QVariant &mark)
{
    // Without a guard and both ends of the period there is no range to mark, so nothing is
    // touched.
    if (SYAIN_ID.toString().isEmpty() || !from.isValid() || !to.isValid()) return;
    // The table name is put into the text because SQL cannot bind it. IS DISTINCT FROM also works
    // with a null mark: a plain inequality with null is never true, so clearing would update
    // nothing.
    for (const QString &table : {u"T_KANSEI_MEISAI"_s, u"T_KANSEI_TEATE"_s, u"T_KANSEI_TEATE_HI"_s}) {
        // Rows already carrying the mark are left alone: no new record versions.
        fb::Query q(connection(), u"UPDATE %1 SET K_SUMI_FLG = :MARK WHERE SYAIN_ID = :SYAIN_ID"
                                  " AND MEISAI_DATE >= :S_DATE AND MEISAI_DATE < :AFTER_E_DATE"
                                  " AND K_SUMI_FLG IS DISTINCT FROM :MARK"_s.arg(table));
        q.bind(u"MARK"_s, mark);
        q.bind(u"SYAIN_ID"_s, SYAIN_ID);
        q.bind(u"S_DATE"_s, midnight(from));
        // The upper bound is exclusive and one day later, so rows with a time of day on the last
        // date still match: a period to April 30 takes everything before May 1 00:00.
        q.bind(u"AFTER_E_DATE"_s, midnight(to.addDays(1)));
        q.exec();
    }
}

// Clears every column settleAdvances fills, which makes the advances open again. It goes by the
// statement key in the table, so advances since taken off the statement on screen are released as
// well.
void TDM_db_kyuyo::releaseAdvances(const QString &KYUYO_ID)
{
    fb::Query q(connection(), u"UPDATE T_KARIBARAI SET SEISAN_FLG = NULL, KYUYO_Y = NULL, KYUYO_M = NULL,"
                              " S_DATE = NULL, E_DATE = NULL, KYUYO_ID = NULL, KYUYO_NO = NULL, HAKKO_DATE = NULL"
                              " WHERE KYUYO_ID = :KYUYO_ID"_s);
    q.bind(u"KYUYO_ID"_s, KYUYO_ID);
    q.exec();
}

// Stamps each advance listed on the statement with its period, number and issue date. The header
// is read from the dataset, the rows by position, so the cursor does not move. A statement without
// advances succeeds at once.
bool TDM_db_kyuyo::settleAdvances()
{
    const ds::ClientDataSet &k = CDS_KYUYO, &a = CDS_KYUYO_KARIBARAI;
    const ds::Field &advance = F(a, "KARI_ID");
    // Only an open advance is settled: another statement may have taken it meanwhile.
    fb::Query q(connection(), u"UPDATE T_KARIBARAI SET SEISAN_FLG = :SEISAN_FLG, KYUYO_Y = :KYUYO_Y,"
                              " KYUYO_M = :KYUYO_M, S_DATE = :S_DATE, E_DATE = :E_DATE, KYUYO_ID = :KYUYO_ID,"
                              " KYUYO_NO = :KYUYO_NO, HAKKO_DATE = :HAKKO_DATE"
                              " WHERE KARI_ID = :KARI_ID AND SEISAN_FLG IS NULL"_s);
    for (int pos = 0; pos < a.visibleRowCount(); ++pos) {
        q.bind(u"SEISAN_FLG"_s, u"清算済"_s);
        for (const char *name : {"KYUYO_Y", "KYUYO_M", "KYUYO_ID", "KYUYO_NO", "HAKKO_DATE"})
            q.bind(QString::fromLatin1(name), F(k, name).value());
        // Both dates are cut to midnight, so a time part in the header does not reach the advance.
        q.bind(u"S_DATE"_s, midnight(F(k, "S_DATE").asDateTime().date()));
        q.bind(u"E_DATE"_s, midnight(F(k, "E_DATE").asDateTime().date()));
        q.bind(u"KARI_ID"_s, a.valueAt(pos, advance));
        q.exec();
        // No row matched: the advance is gone or already settled elsewhere. One such advance fails
        // the whole step, since the statement would otherwise deduct money that another one has
        // deducted.
        if (q.rowsAffected() != 1) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Writes

// The words of the statement window for its numbers: the summary's captions,
// the day-line editor's captions and the titles of the line grids.
QString TDM_db_kyuyo::amountName(const ds::Field &f, const amounts::Row &row) const
{
    // The same field name means different things in different datasets, so the dataset is compared
    // by address before the name is looked up. An empty result means the field has no word in the
    // window.
    const ds::ClientDataSet *d = &f.dataSet();
    const QString &n = f.name();
    // Four kinds of line share this column name; only the dataset tells them apart.
    if (n == u"KINGAKU"_s) {
        if (d == &CDS_TSUKI_TEATE) return u"月別手当の金額"_s;
        if (d == &CDS_TEATE_MEISAI) return u"日別手当の金額"_s;
        if (d == &CDS_KYUYO_KOJO) return u"控除の金額"_s;
        if (d == &CDS_KYUYO_KARIBARAI || d == &CDS_KARIBARAI) return u"前払金の金額"_s;
    }
    // The allowance sums of one date: the date and the allowances' grid.
    if (d == &CDS_K_TEATE_HI) {
        // Each field of this dataset gets the same wording, led by its date, as in "2024/04/05
        // の日別手当の合計"; without a date only the last part remains.
        const QVariant day = row.value(u"MEISAI_DATE"_s);
        const QString date = day.isNull() ? QString() : day.toDateTime().date().toString(u"yyyy/MM/dd"_s) + u" の"_s;
        return date + u"日別手当の合計"_s;
    }
    // The header and line tables are kept apart because they overlap: KIHON_KIN is 基本給 on the
    // summary but 時間内の金額 on a day line.
    static const QHash<QString, const char *> header{
        {u"KIHON_KIN"_s, "基本給"}, {u"KIHON_KIN_TSUKI"_s, "基本給（月給）"}, {u"KIHON_KIN_HI"_s, "基本給（日給）"},
        {u"KIHON_KIN_JIKAN"_s, "基本給（時給）"}, {u"HAYADE_KIN"_s, "早出手当"}, {u"ZANGYO_KIN"_s, "残業手当"},
        {u"SHINYA_KIN"_s, "深夜手当"}, {u"KYUJITSU_KIN"_s, "休日勤務手当"}, {u"CHIKOKU_KIN"_s, "遅刻減額"},
        {u"SOTAI_KIN"_s, "早退減額"}, {u"KEKKIN_KIN"_s, "欠勤減額"}, {u"HI_TEATE_TOTAL"_s, "日別手当"},
        {u"TSUKI_TEATE_TOTAL"_s, "月別手当"}, {u"KAZEI_KEI"_s, "課税合計"}, {u"HIKAZEI_KEI"_s, "非課税合計"},
        {u"SHIKYU_KEI"_s, "総支給額"}, {u"KOJO_KEI"_s, "控除"}, {u"KARI_KEI"_s, "前払金"},
        {u"SASHIHIKI_KEI"_s, "差引支給額"}, {u"TSUKI_TANKA"_s, "月給"}, {u"HI_TANKA"_s, "日給"},
        {u"JIKAN_TANKA"_s, "時給"}, {u"JITSUDO_JIKAN"_s, "実働時間"}, {u"KIHON_JIKAN"_s, "時間内"},
        {u"HAYADE_JIKAN"_s, "早出時間"}, {u"ZANGYO_JIKAN"_s, "残業時間"}, {u"SHINYA_JIKAN"_s, "深夜時間"},
        {u"KYUJITSU_JIKAN"_s, "休日勤務時間"}, {u"CHIKOKU_JIKAN"_s, "遅刻時間"}, {u"SOTAI_JIKAN"_s, "早退時間"},
        {u"YUKYU_DAY"_s, "有休日数"}, {u"SYOTEI_JIKAN_HI"_s, "１日の所定労働時間数"},
        {u"SYOTEI_JIKAN_TSUKI"_s, "１ヶ月の所定労働時間数"}};
    static const QHash<QString, const char *> line{
        {u"GEKKYU"_s, "月給"}, {u"NIKKYU"_s, "日給"}, {u"JIKYU"_s, "時給"}, {u"TSUKI_TANKA"_s, "月給"},
        {u"HI_TANKA"_s, "日給"}, {u"JIKAN_TANKA"_s, "時給"}, {u"TEATE_TANKA_HI"_s, "手当単価"},
        {u"TEATE_TANKA_TSUKI"_s, "手当単価"}, {u"KIHON_KIN"_s, "時間内の金額"}, {u"HAYADE_KIN"_s, "早出の金額"},
        {u"ZANGYO_KIN"_s, "残業の金額"}, {u"ZANGYO60_KIN"_s, "残60H超の金額"}, {u"SHINYA_KIN"_s, "うち深夜の金額"},
        {u"KYUJITSU_KIN"_s, "うち休日の金額"}, {u"CHIKOKU_KIN"_s, "遅刻の金額"}, {u"SOTAI_KIN"_s, "早退の金額"},
        {u"KEKKIN_KIN"_s, "欠勤の金額"}, {u"KIN_TOTAL"_s, "合計"},
        {u"KIHON_JIKAN"_s, "時間内の時間"}, {u"HAYADE_JIKAN"_s, "早出の時間"}, {u"ZANGYO_JIKAN"_s, "残業の時間"},
        {u"ZANGYO60_JIKAN"_s, "残60H超の時間"}, {u"SHINYA_JIKAN"_s, "うち深夜の時間"},
        {u"KYUJITSU_JIKAN"_s, "うち休日の時間"}, {u"CHIKOKU_JIKAN"_s, "遅刻の時間"}, {u"SOTAI_JIKAN"_s, "早退の時間"},
        {u"JITSUDO_JIKAN"_s, "実働時間"}, {u"KYUKEI_JIKAN_D"_s, "休憩時間（日中）"},
        {u"KYUKEI_JIKAN_N"_s, "休憩時間（深夜）"}, {u"KYUKEI_JIKAN"_s, "休憩時間（合計）"},
        {u"KIHON_RITSU"_s, "時間内の割増率"}, {u"HAYADE_RITSU"_s, "早出の割増率"}, {u"ZANGYO_RITSU"_s, "残業の割増率"},
        {u"ZANGYO60_RITSU"_s, "残60H超の割増率"}, {u"SHINYA_RITSU"_s, "うち深夜の割増率"},
        {u"KYUJITSU_RITSU"_s, "うち休日の割増率"}, {u"CHIKOKU_RITSU"_s, "遅刻の割増率"},
        {u"SOTAI_RITSU"_s, "早退の割増率"}, {u"KEKKIN_RITSU"_s, "欠勤の割増率"}, {u"NISSU"_s, "日数計算"}};
    // Whatever is not the header uses the line words.
    const auto &names = d == &CDS_KYUYO ? header : line;
    const char *name = names.value(n);
    return name ? QString::fromUtf8(name) : QString();
}

// Tells the user which line is meant: its dates, then the first non-empty name of site, allowance
// or deduction, joined by a wide space. A line with neither date nor name falls back to its
// position, such as "3 行目".
QString TDM_db_kyuyo::lineName(const amounts::Row &row) const
{
    const ds::ClientDataSet *d = row.dataSet;
    // The summary and a date's sums are named by their field alone.
    if (!d || d == &CDS_KYUYO || d == &CDS_K_TEATE_HI) return QString();
    QStringList parts;
    for (const QString &day : {u"MEISAI_DATE"_s, u"KARI_DATE"_s}) {
        const QDate date = row.value(day).toDateTime().date();
        if (date.isValid()) parts << date.toString(u"yyyy/MM/dd"_s);
    }
    for (const QString &name : {u"GENBA_NAME"_s, u"TEATE_NAME"_s, u"KOJO_NAME"_s})
        if (const QString n = row.value(name).toString(); !n.isEmpty()) {
            parts << n;
            break;
        }
    if (parts.isEmpty()) parts << u"%1 行目"_s.arg(amounts::lineOf(row));
    return parts.join(u"　"_s);
}

amounts::Refusal TDM_db_kyuyo::amountPastRange() const
{
    // The typed lines before the totals made of them.
    return amounts::firstPast({&CDS_KYUYO_KARIBARAI, &CDS_KYUYO_KOJO, &CDS_TSUKI_TEATE, &CDS_KYUYO_MEISAI,
                               &CDS_TEATE_MEISAI, &CDS_K_TEATE_HI, &CDS_KYUYO},
                              [this](const ds::Field &f, const amounts::Row &row) { return amountName(f, row); },
                              {u"KIN_TOTAL"_s, u"JITSUDO_JIKAN"_s},
                              [this](const amounts::Row &row) { return lineName(row); });
}

// Gives the refusal's text alone, without moving a cursor or asking for acceptance as
// AMOUNTS_IN_RANGE does.
QString TDM_db_kyuyo::amountPastRangeText() const
{
    return amountPastRange().text;
}

// Moving to the offending row is only a help to the user: if the dataset aborts or refuses the
// move, the exception is swallowed and the refusal is still reported. The result is then whatever
// amounts::accepted answers.
bool TDM_db_kyuyo::AMOUNTS_IN_RANGE()
{
    const amounts::Refusal refusal = amountPastRange();
    if (refusal.isEmpty()) return true;
    try {
        amounts::showRow(refusal.row);
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &) {
    }
    return amounts::accepted(refusal.text);
}

// Saves the open statement through saveDocument, with one step that checks the amounts and
// releases advances, and another that settles them and marks the results. Either step can turn the
// save down by returning false.
bool TDM_db_kyuyo::KYUYO_COMMIT()
{
    // The header last: its provider writes the log row.
    const QList<ds::ClientDataSet *> applied{&CDS_KYUYO_KARIBARAI, &CDS_KYUYO_KOJO,  &CDS_TSUKI_TEATE,
                                             &CDS_KYUYO_MEISAI,    &CDS_TEATE_MEISAI, &CDS_K_TEATE_HI,
                                             &CDS_KYUYO};
    const ds::ClientDataSet &k = CDS_KYUYO;
    const bool saved = saveDocument(
        m_dm, applied, [&]() {
            // Checked before the release, so a refused amount leaves the advances as they were.
            if (!AMOUNTS_IN_RANGE()) return false;
            // Must come before settleAdvances, which only takes advances with a null SEISAN_FLG:
            // those this statement settled in an earlier save would otherwise match no row and
            // fail the new save.
            releaseAdvances(openStatementKey());
            return true;
        },
        [&]() {
            if (!settleAdvances()) return false;
            // Saving marks the results only when the company uses the pay data lock and this
            // statement is locked. In every other case the null mark clears them for the guard and
            // period.
            const bool locked = companyValue(u"K_SUMI_FLG"_s).toString() == Locked && F(k, "LOCK_FLG").asString() == Locked;
            markResults(F(k, "SYAIN_ID").value(), F(k, "S_DATE").asDateTime().date(), F(k, "E_DATE").asDateTime().date(),
                        locked ? QVariant(Locked) : QVariant());
            return true;
        });
    // The header of a statement of the same guard and period, stored by
    // another workstation since this one was opened, holds the index entry.
    SaveFailure &why = m_dm.LastSaveFailure;
    // The failure is recognised by the index name in the database's message. Only its kind
    // changes, so the caller sees a conflict instead of a plain error; the detail is kept. The
    // reference writes straight into m_dm.LastSaveFailure.
    if (!saved && why.kind == SaveFailure::Error && why.detail.contains(periodIndexName()))
        why = {SaveFailure::Conflict, why.detail};
    return saved;
}

// Must match the name of the index in the database exactly, or KYUYO_COMMIT reports the duplicate
// period as an ordinary error.
QString TDM_db_kyuyo::periodIndexName() { return u"KY_SYAIN_PERIOD"_s; }

// Writes the operation-log row for a header change, with the action's word taken from the update
// kind. The inner block ends the name query before the log is written. An unknown guard leaves the
// name empty and the row is still logged.
void TDM_db_kyuyo::DSP_KYUYOBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind)
{
    // The guard and number as the row was read.
    QString name;
    {
        fb::Query q(connection(), u"SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"_s);
        q.bind(u"SYAIN_ID"_s, row.value(u"SYAIN_ID"_s));
        q.exec();
        if (q.next()) name = q.value(0).toString();
    }
    m_dm.ADD_LOG(StatementLog, row.value(u"KYUYO_ID"_s).toString(), QString(), OperationLog::stateText(kind),
                 name + u"　"_s + row.value(u"KYUYO_NO"_s).toString());
}

bool TDM_db_kyuyo::KYUYO_DELETE(const QString &KYUYO_ID)
{
    return m_dm.LOGGED_TRANSACTION([&]() {
        // Read first: the guard, the period and the log text all come from the header, which is
        // gone by the end.
        const Stored s = stored(connection(), KYUYO_ID);
        if (!s.found) return false;
        // The null mark frees the guard's results of the period for other use.
        markResults(s.SYAIN_ID, s.from, s.to, QVariant());
        releaseAdvances(KYUYO_ID);
        // The header goes last, so that its lines never stand without it.
        for (const QString &table : {u"T_KYUYO_KARIBARAI"_s, u"T_KYUYO_KOJO"_s, u"T_KYUYO_TEATE"_s, u"T_KYUYO_TEATE2"_s,
                                     u"T_KYUYO_TEATE_HI"_s, u"T_KYUYO_MEISAI"_s, u"T_KYUYO"_s}) {
            fb::Query q(connection(), u"DELETE FROM %1 WHERE KYUYO_ID = :KYUYO_ID"_s.arg(table));
            q.bind(u"KYUYO_ID"_s, KYUYO_ID);
            q.exec();
        }
        m_dm.ADD_LOG(StatementLog, KYUYO_ID, QString(), u"削除"_s, s.text);
        return true;
    });
}

// Sets or clears the lock with one mark for both the statement and the results of its period, so
// the two change together. Unlike a save, it does not ask for the company's setting.
bool TDM_db_kyuyo::lockTo(const QString &KYUYO_ID, const QVariant &mark)
{
    // A statement the database refuses is named with its field, as the issue mark does.
    const auto lock = [this, &mark](const QString &key, QString &rowName) {
        const Stored s = stored(connection(), key);
        if (!s.found) return false;
        // Set before the update, so that the statement's name is already known if the database
        // refuses the write.
        rowName = s.text;
        fb::Query q(connection(), u"UPDATE T_KYUYO SET LOCK_FLG = :MARK WHERE KYUYO_ID = :KYUYO_ID"_s);
        q.bind(u"MARK"_s, mark);
        q.bind(u"KYUYO_ID"_s, key);
        q.exec();
        markResults(s.SYAIN_ID, s.from, s.to, mark);
        m_dm.ADD_LOG(StatementLog, key, QString(), u"編集"_s, s.text);
        return true;
    };
    // One key goes through the same routine as a list, which lets a refused column be reported in
    // the window's words.
    return m_dm.EVERY_ROW_TRANSACTION({KYUYO_ID}, lock, [this](const fb::RefusedColumn &r) { return statementColumnName(r); });
}

bool TDM_db_kyuyo::KYUYO_LOCK_ON(const QString &KYUYO_ID)
{
    // Locking marks the results whatever the company's pay data lock says.
    return lockTo(KYUYO_ID, Locked);
}

bool TDM_db_kyuyo::KYUYO_LOCK_OFF(const QString &KYUYO_ID)
{
    // Null clears LOCK_FLG and takes the mark off the results.
    return lockTo(KYUYO_ID, QVariant());
}

bool TDM_db_kyuyo::KYUYO_SUMI_UPDATE(const QString &KYUYO_ID, bool issued)
{
    return KYUYO_SUMI_UPDATE_ALL({KYUYO_ID}, issued);
}

// Sets or clears the issue mark on each given statement and logs it as an edit. A key that is not
// found makes its step return false. The guard's results and advances are not touched.
bool TDM_db_kyuyo::KYUYO_SUMI_UPDATE_ALL(const QStringList &keys, bool issued)
{
    const auto mark = [this, issued](const QString &KYUYO_ID, QString &rowName) {
        const Stored s = stored(connection(), KYUYO_ID);
        if (!s.found) return false;
        rowName = s.text;
        fb::Query q(connection(), u"UPDATE T_KYUYO SET SUMI_FLG = :FLG WHERE KYUYO_ID = :KYUYO_ID"_s);
        // Withdrawing the mark stores null, not a word of its own.
        q.bind(u"FLG"_s, issued ? QVariant(u"発行"_s) : QVariant());
        q.bind(u"KYUYO_ID"_s, KYUYO_ID);
        q.exec();
        // The statement was read just before, so anything but one updated row means it has gone
        // meanwhile; no log row is written then.
        if (q.rowsAffected() != 1) return false;
        m_dm.ADD_LOG(StatementLog, KYUYO_ID, QString(), u"編集"_s, s.text);
        return true;
    };
    return m_dm.EVERY_ROW_TRANSACTION(keys, mark, [this](const fb::RefusedColumn &r) { return statementColumnName(r); });
}

QString TDM_db_kyuyo::statementColumnName(const fb::RefusedColumn &r) const
{
    // Only header columns are translated; another table or an unknown column gives an empty name.
    // The empty row passed on is enough because amountName reads the row for CDS_K_TEATE_HI alone.
    const ds::Field *f = r.table == u"T_KYUYO"_s ? CDS_KYUYO.findField(r.column) : nullptr;
    return f ? amountName(*f, {}) : QString();
}
