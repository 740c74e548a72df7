// The write operations of TDM_db_kansei: one transaction each.

#include "TDM_db_kansei.h"

#include "KanseiRules.h"

#include "core/TDM_db_m.h"
#include "core/LineRefusal.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"

using namespace Qt::StringLiterals;

namespace {

// Midnight of the given day, so a date column can be matched by plain equality: a value at 14:20
// becomes 0:00 of the same day. YOTEI_INSERT and YOTEI_DELETE both pass their date through here,
// and the delete finds the inserted row only because of that. An invalid date gives a null
// QDateTime instead of a midnight.
QDateTime dayOnly(const QDateTime &d)
{
    return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime();
}

// Optional ids and flags are stored as NULL when the text is empty, so a column does not hold a
// mix of empty strings and NULLs for "not given".
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Runs one statement with its values bound by name.
void run(fb::Connection &db, const QString &sql, const QVariantMap &values)
{
    // Each entry of the map is bound, so the keys must be the parameter names of this very
    // statement, without the colon. The map iterates in key order, which does not matter because
    // the binding goes by name.
    fb::Query q(db, sql);
    for (auto it = values.begin(); it != values.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

}

// Frame of the write operations: opens the transaction, runs the steps, commits, and turns the
// caught failures into false. The steps run before this returns, which is why the callers' lambdas
// may capture their arguments by reference. Exceptions of a type not listed below go on to the
// caller.
bool TDM_db_kansei::runWrite(bool raiseFlags, const std::function<void()> &steps)
{
    fb::Connection &db = connection();
    // Each operation has to own its transaction. With one already open on the connection nothing
    // is run and the result is false, so one write operation must not be called from within the
    // steps of another; shared work belongs in helpers such as recountPlacements or
    // insertPatternRows.
    if (db.inTransaction()) return false;
    try {
        fb::TransactionGuard tr(db);
        steps();
        // Reached only when the steps ran to their end; an exception from any statement skips the
        // commit, so the statements of one operation take effect together.
        tr.commit();
    } catch (const ds::LineRefused &e) {
        // A refused line is the one failure reported from here; the two other handlers just return
        // false.
        lines::say(e);
        return false;
    } catch (const ShownError &) {
        return false;
    } catch (const cp932::EncodeError &) {
        return false;
    }
    // After the commit, so a failed write does not raise the flags. Callers pass false when the
    // change needs no notice or when they raise the flags themselves, as KANSEI_COMMIT does.
    if (raiseFlags) FLG_MODIFY();
    return true;
}

// The placed count follows the rows the record holds, whatever another
// workstation did in between.
void TDM_db_kansei::recountPlacements(const QString &KANSEI_ID)
{
    // The inner KANSEI_ID belongs to T_KANSEI_MEISAI and the outer one to T_KANSEI. Call this
    // after the rows were inserted or deleted and inside the same transaction, so that the count
    // includes the change and is committed with it. A record without rows gets 0, since COUNT
    // gives no NULL.
    run(connection(),
        QStringLiteral("UPDATE T_KANSEI SET HAICHI_SU = (SELECT COUNT(*) FROM T_KANSEI_MEISAI"
                       " WHERE KANSEI_ID = :KANSEI_ID) WHERE KANSEI_ID = :KANSEI_ID"),
        {{u"KANSEI_ID"_s, KANSEI_ID}});
}

// Draws a new key, stores the record with a placed count of 0 and leaves the key in NEW_KANSEI_ID
// for the caller. Read that key only after a true result; otherwise it need not belong to a stored
// record. The variant arguments are bound as they come, so a null number or time stays NULL.
bool TDM_db_kansei::KANSEI_GENBA_INSERT(const QDateTime &KANSEI_DATE, const QString &CUST_ID,
                                        const QString &C_SYOZOKU_ID, const QString &G_SYOZOKU_ID,
                                        const QString &GENBA_ID, const QString &BASYO_ID, const QVariant &YOTEI_SU,
                                        int HAICHI_SU, const QVariant &JOBAN, const QVariant &GEBAN,
                                        const QVariant &Y_SYUTSUDO_MIN)
{
    Q_UNUSED(HAICHI_SU)   // a new record holds no row yet
    return runWrite(true, [&]() {
        const QString key = m_dm.NEW_KEY(u"STR_GET_KANSEI_ID"_s);
        run(connection(),
            QStringLiteral("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, C_SYOZOKU_ID, G_SYOZOKU_ID,"
                           " GENBA_ID, BASYO_ID, YOTEI_SU, HAICHI_SU, JOBAN, GEBAN, Y_SYUTSUDO_MIN) VALUES"
                           " (:KANSEI_ID, :KANSEI_DATE, :CUST_ID, :C_SYOZOKU_ID, :G_SYOZOKU_ID, :GENBA_ID,"
                           " :BASYO_ID, :YOTEI_SU, 0, :JOBAN, :GEBAN, :Y_SYUTSUDO_MIN)"),
            {{u"KANSEI_ID"_s, key}, {u"KANSEI_DATE"_s, dayOnly(KANSEI_DATE)}, {u"CUST_ID"_s, orNull(CUST_ID)},
             {u"C_SYOZOKU_ID"_s, orNull(C_SYOZOKU_ID)}, {u"G_SYOZOKU_ID"_s, orNull(G_SYOZOKU_ID)},
             {u"GENBA_ID"_s, orNull(GENBA_ID)}, {u"BASYO_ID"_s, orNull(BASYO_ID)}, {u"YOTEI_SU"_s, YOTEI_SU},
             {u"JOBAN"_s, JOBAN}, {u"GEBAN"_s, GEBAN}, {u"Y_SYUTSUDO_MIN"_s, Y_SYUTSUDO_MIN}});
        NEW_KANSEI_ID = key;
    });
}

// Adds one row to an existing record and recounts that record in the same transaction. The site
// and client columns are copied into the row from the arguments and not looked up, so the caller
// has to pass the values of the record it names.
bool TDM_db_kansei::KANSEI_SYAIN_INSERT(const QString &KANSEI_ID, const QString &SYAIN_ID,
                                        const QDateTime &MEISAI_DATE, const QString &SYOZOKU_ID,
                                        const QString &CUST_ID, const QString &C_SYOZOKU_ID,
                                        const QString &G_SYOZOKU_ID, const QString &GENBA_ID,
                                        const QString &BASYO_ID, const QString &MINARAI_FLG, const QVariant &JOBAN,
                                        const QVariant &GEBAN, int HAICHI_SU, int SORT_ID, bool WithTimes)
{
    Q_UNUSED(HAICHI_SU)   // counted from the rows instead
    return runWrite(true, [&]() {
        const QString key = m_dm.NEW_KEY(u"STR_GET_KANSEI_MEISAI_ID"_s);
        // Without WithTimes both JOBAN and GEBAN are stored as NULL, whatever the caller passed,
        // so the row starts with no times of its own.
        run(connection(),
            QStringLiteral("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID,"
                           " CUST_ID, C_SYOZOKU_ID, G_SYOZOKU_ID, GENBA_ID, BASYO_ID, MINARAI_FLG, SORT_ID, JOBAN,"
                           " GEBAN) VALUES (:KANSEI_ID, :MEISAI_ID, :MEISAI_DATE, :SYAIN_ID, :SYOZOKU_ID, :CUST_ID,"
                           " :C_SYOZOKU_ID, :G_SYOZOKU_ID, :GENBA_ID, :BASYO_ID, :MINARAI_FLG, :SORT_ID, :JOBAN,"
                           " :GEBAN)"),
            {{u"KANSEI_ID"_s, KANSEI_ID}, {u"MEISAI_ID"_s, key}, {u"MEISAI_DATE"_s, dayOnly(MEISAI_DATE)},
             {u"SYAIN_ID"_s, orNull(SYAIN_ID)}, {u"SYOZOKU_ID"_s, orNull(SYOZOKU_ID)},
             {u"CUST_ID"_s, orNull(CUST_ID)}, {u"C_SYOZOKU_ID"_s, orNull(C_SYOZOKU_ID)},
             {u"G_SYOZOKU_ID"_s, orNull(G_SYOZOKU_ID)}, {u"GENBA_ID"_s, orNull(GENBA_ID)},
             {u"BASYO_ID"_s, orNull(BASYO_ID)}, {u"MINARAI_FLG"_s, orNull(MINARAI_FLG)},
             {u"SORT_ID"_s, qint64(SORT_ID)}, {u"JOBAN"_s, WithTimes ? JOBAN : QVariant()},
             {u"GEBAN"_s, WithTimes ? GEBAN : QVariant()}});
        // Must follow the insert: with two rows before, the count run here gives 3, while run
        // earlier it would store 2.
        recountPlacements(KANSEI_ID);
    });
}

// KANSEI_ID serves only the recount, the deletes go by MEISAI_ID alone. The caller must pass the
// record that holds the row; with another id the row would still go, but the wrong record would be
// counted again.
bool TDM_db_kansei::KANSEI_SYAIN_DELETE(const QString &KANSEI_ID, const QString &MEISAI_ID)
{
    return runWrite(true, [&]() {
        // The T_KANSEI_TEATE rows hang on the row through MEISAI_ID, so they go before it and are
        // not left pointing at a deleted row.
        run(connection(), QStringLiteral("DELETE FROM T_KANSEI_TEATE WHERE MEISAI_ID = :MEISAI_ID"),
            {{u"MEISAI_ID"_s, MEISAI_ID}});
        run(connection(), QStringLiteral("DELETE FROM T_KANSEI_MEISAI WHERE MEISAI_ID = :MEISAI_ID"),
            {{u"MEISAI_ID"_s, MEISAI_ID}});
        recountPlacements(KANSEI_ID);
    });
}

bool TDM_db_kansei::KANSEI_DELETE(const QString &KANSEI_ID)
{
    return runWrite(true, [&]() {
        // The dependent tables come first and T_KANSEI last. Keep that order when adding a table,
        // and add only tables that have a KANSEI_ID column, since one statement text serves them
        // all.
        for (const char *table : {"T_KANSEI_BETTO", "T_KANSEI_TEATE", "T_KANSEI_HAISYA", "T_KANSEI_MEISAI", "T_KANSEI"})
            run(connection(), QStringLiteral("DELETE FROM %1 WHERE KANSEI_ID = :KANSEI_ID").arg(QString::fromLatin1(table)),
                {{u"KANSEI_ID"_s, KANSEI_ID}});
    });
}

bool TDM_db_kansei::setMarks(const QString &column, const QString &mark, const QString &KANSEI_ID, bool present,
                             bool flags)
{
    // The present state is turned round: set when it is not there, cleared when it is.
    const QVariant value = present ? QVariant() : QVariant(mark);
    // Table and column names cannot be bound as parameters, so they are put into the text while
    // the mark and the key are bound. The record and all its rows get the same value, which also
    // overwrites a mark that a single row had on its own.
    return runWrite(flags, [&]() {
        for (const char *table : {"T_KANSEI", "T_KANSEI_MEISAI"})
            run(connection(), QStringLiteral("UPDATE %1 SET %2 = :MARK WHERE KANSEI_ID = :KANSEI_ID").arg(QString::fromLatin1(table), column),
                {{u"MARK"_s, value}, {u"KANSEI_ID"_s, KANSEI_ID}});
    });
}

// IsCancelled is the state before the call, not the wanted one: false writes the mark into the
// record and its rows, true sets both back to NULL.
bool TDM_db_kansei::KANSEI_GENBA_TYUSHI(const QString &KANSEI_ID, bool IsCancelled)
{
    return setMarks(u"TYUSHI_FLG"_s, kansei::Cancelled, KANSEI_ID, IsCancelled, true);
}

// Same toggle on K_KAKUTEI_FLG: pass the present state, and the opposite is stored.
bool TDM_db_kansei::KANSEI_GENBA_K_KAKUTEI(const QString &KANSEI_ID, bool IsConfirmed)
{
    return setMarks(u"K_KAKUTEI_FLG"_s, kansei::Confirmed, KANSEI_ID, IsConfirmed, true);
}

// Writes exactly what KANSEI_GENBA_K_KAKUTEI writes but passes false for the flags, so FLG_MODIFY
// is not called.
bool TDM_db_kansei::KANSEI_KAKUTEI(const QString &KANSEI_ID, bool IsConfirmed)
{
    return setMarks(u"K_KAKUTEI_FLG"_s, kansei::Confirmed, KANSEI_ID, IsConfirmed, false);
}

// Stores the pending edits of the three data sets in one transaction. The change logs are merged
// only after the commit, so after a failure the sets still hold their edits as pending and the
// user's work can be sent again.
bool TDM_db_kansei::KANSEI_COMMIT()
{
    // The record set is applied before the sets that depend on it, so that a new record exists by
    // the time its rows are written.
    ds::ClientDataSet *const sets[] = {&CDS_KANSEI, &CDS_KANSEI_MEISAI, &CDS_KANSEI_HAISYA};
    bool applied = true;
    const bool ok = runWrite(false, [&]() {
        for (ds::ClientDataSet *d : sets) {
            if (!d->isActive()) continue;
            if (d->applyUpdates(0) > 0) {
                applied = false;
                // Throwing is what keeps runWrite from reaching the commit: if the second set
                // reports an error, the first set's updates must not be stored alone. The first
                // reported message goes along, or an empty text if there is none.
                throw fb::FbError(d->applyErrors().isEmpty() ? QString() : d->applyErrors().first().message);
            }
        }
    });
    if (!ok || !applied) return false;
    // From here on the edits count as stored, so the logs are folded into the data; otherwise the
    // next commit would send the same changes a second time.
    for (ds::ClientDataSet *d : sets)
        if (d->isActive()) d->mergeChangeLog();
    // Raised here and not through runWrite, so that the flags follow the merge.
    FLG_MODIFY();
    return true;
}

// Sets or cuts the link from another table's row to a record. The link is the KANSEI_ID column in
// that row, so a row can belong to one record at a time and a new link replaces the former one. A
// null KANSEI_ID cuts it and leaves the row itself in place. Flags are not raised for links.
bool TDM_db_kansei::relate(const QString &table, const QString &keyColumn, const QString &key,
                           const QVariant &KANSEI_ID)
{
    return runWrite(false, [&]() {
        run(connection(), QStringLiteral("UPDATE %1 SET KANSEI_ID = :KANSEI_ID WHERE %2 = :KEY").arg(table, keyColumn),
            {{u"KANSEI_ID"_s, KANSEI_ID}, {u"KEY"_s, key}});
    });
}

bool TDM_db_kansei::KYOIKU_J_RELATION(const QString &KANSEI_ID, const QString &JISSHI_ID)
{
    return relate(u"T_KYOIKU_J"_s, u"JISSHI_ID"_s, JISSHI_ID, KANSEI_ID);
}

// The cut needs only the row's own key, because the row itself holds the id of the record it is
// linked to.
bool TDM_db_kansei::KYOIKU_J_RELATION_CUT(const QString &JISSHI_ID)
{
    return relate(u"T_KYOIKU_J"_s, u"JISSHI_ID"_s, JISSHI_ID, QVariant());
}

bool TDM_db_kansei::SHIDO_J_RELATION(const QString &KANSEI_ID, const QString &SHIDO_J_ID)
{
    return relate(u"T_SHIDO_J"_s, u"SHIDO_J_ID"_s, SHIDO_J_ID, KANSEI_ID);
}

bool TDM_db_kansei::SHIDO_J_RELATION_CUT(const QString &SHIDO_J_ID)
{
    return relate(u"T_SHIDO_J"_s, u"SHIDO_J_ID"_s, SHIDO_J_ID, QVariant());
}

bool TDM_db_kansei::SHIDO_K_RELATION(const QString &KANSEI_ID, const QString &SHIDO_K_ID)
{
    return relate(u"T_SHIDO_K"_s, u"SHIDO_K_ID"_s, SHIDO_K_ID, KANSEI_ID);
}

bool TDM_db_kansei::SHIDO_K_RELATION_CUT(const QString &SHIDO_K_ID)
{
    return relate(u"T_SHIDO_K"_s, u"SHIDO_K_ID"_s, SHIDO_K_ID, QVariant());
}

// ---------------------------------------------------------------------------
// Day marks

bool TDM_db_kansei::YOTEI_INSERT(const QString &SYAIN_ID, const QString &YOTEI, const QDateTime &YOTEI_DATE)
{
    return runWrite(true, [&]() {
        run(connection(),
            QStringLiteral("INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (:SYAIN_ID, :YOTEI_DATE, :YOTEI)"),
            {{u"SYAIN_ID"_s, SYAIN_ID}, {u"YOTEI_DATE"_s, dayOnly(YOTEI_DATE)}, {u"YOTEI"_s, YOTEI}});
    });
}

bool TDM_db_kansei::YOTEI_DELETE(const QString &SYAIN_ID, const QDateTime &YOTEI_DATE)
{
    return runWrite(true, [&]() {
        run(connection(), QStringLiteral("DELETE FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE = :YOTEI_DATE"),
            {{u"SYAIN_ID"_s, SYAIN_ID}, {u"YOTEI_DATE"_s, dayOnly(YOTEI_DATE)}});
    });
}

bool TDM_db_kansei::YOTEI_CHANGE(const QString &SYAIN_ID, const QString &YOTEI, const QDateTime &YOTEI_DATE)
{
    // Delete and insert share one transaction, so the day cannot end up without its mark when the
    // insert fails. It also works for a day that had no mark, as the delete then simply removes
    // nothing.
    return runWrite(true, [&]() {
        const QVariantMap day{{u"SYAIN_ID"_s, SYAIN_ID}, {u"YOTEI_DATE"_s, dayOnly(YOTEI_DATE)}};
        run(connection(), QStringLiteral("DELETE FROM T_YOTEI WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE = :YOTEI_DATE"),
            day);
        // A copy with the mark added, because run binds each entry of its map and the delete above
        // has no YOTEI parameter.
        QVariantMap mark = day;
        mark.insert(u"YOTEI"_s, YOTEI);
        run(connection(),
            QStringLiteral("INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (:SYAIN_ID, :YOTEI_DATE, :YOTEI)"),
            mark);
    });
}

// ---------------------------------------------------------------------------
// Placement patterns

// One row per guard of the bulk grid, in its order; a row still without a
// guard (the empty row being entered) is no pattern row.
void TDM_db_kansei::insertPatternRows(const QString &G_HAICHI_ID)
{
    // Must run inside the caller's transaction, after the header row is written and, for an
    // overwrite, after the old rows are gone. With an inactive grid no rows are added and only the
    // header remains.
    ds::ClientDataSet &grid = CDS_KANSEI_MEISAI_IKKATSU;
    if (!grid.isActive()) return;
    const ds::ControlsFrozen still(grid);
    // The names serve three times: as fields of the grid, as columns of T_G_HAICHI_SUB and as
    // parameters of the insert. They have to stay the same in all three places.
    static const char *const weekdays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    const QString worked = QStringLiteral("○");
    for (int pos = 0; pos < grid.visibleRowCount(); ++pos) {
        const QVariant guard = grid.valueAt(pos, grid.fieldByName(u"SYAIN_ID"_s));
        // Tested before the key is drawn, so a skipped row uses up no key.
        if (guard.isNull()) continue;
        QVariantMap row{{u"G_HAICHI_SUB_ID"_s, m_dm.NEW_KEY(u"STR_GET_G_HAICHI_SUB_ID"_s)},
                        {u"G_HAICHI_ID"_s, G_HAICHI_ID},
                        {u"SYAIN_ID"_s, guard},
                        {u"JOBAN"_s, grid.valueAt(pos, grid.fieldByName(u"JOBAN"_s))},
                        {u"GEBAN"_s, grid.valueAt(pos, grid.fieldByName(u"GEBAN"_s))}};
        // Only a cell that is exactly the circle counts as worked. With a circle in MON and some
        // other text in TUE, the row stores the circle for MON and NULL for TUE.
        for (const char *w : weekdays)
            row.insert(QString::fromLatin1(w), grid.valueAt(pos, grid.fieldByName(QString::fromLatin1(w))).toString() == worked ? QVariant(worked)
                                                                                              : QVariant());
        run(connection(),
            QStringLiteral("INSERT INTO T_G_HAICHI_SUB (G_HAICHI_SUB_ID, G_HAICHI_ID, SYAIN_ID, JOBAN, GEBAN, MON, TUE,"
                           " WED, THU, FRI, SAT, SUN) VALUES (:G_HAICHI_SUB_ID, :G_HAICHI_ID, :SYAIN_ID, :JOBAN,"
                           " :GEBAN, :MON, :TUE, :WED, :THU, :FRI, :SAT, :SUN)"),
            row);
    }
}

bool TDM_db_kansei::HAICHI_NEW_COMMIT(const QString &HAICHI_NAME, const QString &GENBA_ID)
{
    // Kept outside the lambda so that NEW_G_HAICHI_ID changes only after the commit; on failure it
    // still holds its former value.
    QString key;
    const bool ok = runWrite(false, [&]() {
        key = m_dm.NEW_KEY(u"STR_GET_G_HAICHI_ID"_s);
        run(connection(),
            QStringLiteral("INSERT INTO T_G_HAICHI (G_HAICHI_ID, GENBA_ID, HAICHI_NAME) VALUES (:G_HAICHI_ID,"
                           " :GENBA_ID, :HAICHI_NAME)"),
            {{u"G_HAICHI_ID"_s, key}, {u"GENBA_ID"_s, GENBA_ID}, {u"HAICHI_NAME"_s, HAICHI_NAME}});
        insertPatternRows(key);
    });
    if (ok) NEW_G_HAICHI_ID = key;
    return ok;
}

bool TDM_db_kansei::HAICHI_OVERWRITE_COMMIT(const QString &G_HAICHI_ID, const QString &HAICHI_NAME)
{
    return runWrite(false, [&]() {
        run(connection(), QStringLiteral("UPDATE T_G_HAICHI SET HAICHI_NAME = :HAICHI_NAME WHERE G_HAICHI_ID = :G_HAICHI_ID"),
            {{u"G_HAICHI_ID"_s, G_HAICHI_ID}, {u"HAICHI_NAME"_s, HAICHI_NAME}});
        // The old rows are replaced as a whole, not compared with the grid, so the pattern rows
        // get new G_HAICHI_SUB_ID keys at each overwrite. Nothing should rely on those keys
        // staying the same.
        run(connection(), QStringLiteral("DELETE FROM T_G_HAICHI_SUB WHERE G_HAICHI_ID = :G_HAICHI_ID"),
            {{u"G_HAICHI_ID"_s, G_HAICHI_ID}});
        insertPatternRows(G_HAICHI_ID);
    });
}

bool TDM_db_kansei::G_HAICHI_DELETE(const QString &G_HAICHI_ID)
{
    // Header and rows go in one transaction, so neither is left without the other.
    return runWrite(false, [&]() {
        for (const char *table : {"T_G_HAICHI", "T_G_HAICHI_SUB"})
            run(connection(), QStringLiteral("DELETE FROM %1 WHERE G_HAICHI_ID = :G_HAICHI_ID").arg(QString::fromLatin1(table)),
                {{u"G_HAICHI_ID"_s, G_HAICHI_ID}});
    });
}

// ---------------------------------------------------------------------------
// Time stamps

bool TDM_db_kansei::stamp(const char *column, const QString &MEISAI_ID, const QDateTime &value)
{
    // Whole seconds, as the board shows them.
    const QDateTime second = value.isValid() ? value.addMSecs(-value.time().msec()) : value;
    // 8:30:15.640 is stored as 8:30:15, while an invalid value is passed on unchanged. The column
    // name is put into the text, so it must be a fixed name from the code, as in the three callers
    // below.
    return runWrite(true, [&]() {
        run(connection(), QStringLiteral("UPDATE T_KANSEI_MEISAI SET %1 = :STAMP WHERE MEISAI_ID = :MEISAI_ID").arg(QString::fromLatin1(column)),
            {{u"STAMP"_s, second}, {u"MEISAI_ID"_s, MEISAI_ID}});
    });
}

bool TDM_db_kansei::DAKOKU_SYUTSUDO(const QString &MEISAI_ID, const QDateTime &value)
{
    return stamp("SYUTSUDO", MEISAI_ID, value);
}

// Writes the same JOBAN column that KANSEI_SYAIN_INSERT fills when WithTimes is set, so a stamp
// replaces a time copied in there. DAKOKU_GEBAN does the same for GEBAN.
bool TDM_db_kansei::DAKOKU_JOBAN(const QString &MEISAI_ID, const QDateTime &value)
{
    return stamp("JOBAN", MEISAI_ID, value);
}

bool TDM_db_kansei::DAKOKU_GEBAN(const QString &MEISAI_ID, const QDateTime &value)
{
    return stamp("GEBAN", MEISAI_ID, value);
}

// Turns the import grid into records and rows for one day. Neighbouring grid rows with the same
// site share a record: A/1, A/2, B/3 gives one record for A with two rows and one for B with one.
// A site that comes back after another one opens a further record, so the grid's order decides the
// grouping.
bool TDM_db_kansei::D_KANSEI_IMPORT()
{
    ds::ClientDataSet &grid = CDS_KANSEI_IMPORT;
    struct Row {
        QString site, guard;
    };
    // The grid is read completely before the transaction starts, so the writing below works on a
    // fixed copy. An inactive grid leaves the list empty.
    QList<Row> rows;
    if (grid.isActive()) {
        const ds::Field &site = grid.fieldByName(u"GENBA_ID"_s), &guard = grid.fieldByName(u"SYAIN_ID"_s);
        for (int pos = 0; pos < grid.visibleRowCount(); ++pos)
            rows << Row{grid.valueAt(pos, site).toString(), grid.valueAt(pos, guard).toString()};
    }
    const QDate day = D_KANSEI_DATE.date();
    return runWrite(true, [&]() {
        fb::Connection &db = connection();
        // Both start empty, so leading rows without a site cause no change of site and find no
        // record to join.
        QString current, record;
        QVariantMap values;   // of the current record
        int position = 0;
        for (const Row &row : rows) {
            if (row.site != current) {
                current = row.site;
                position = 0;
                // Cleared first, so that guards below an empty site do not fall into the record of
                // the site before.
                record.clear();
                if (!current.isEmpty()) {
                    fb::Query q(db, QStringLiteral("SELECT CUST_ID, SYOZOKU_ID, G_SYOZOKU_ID, BASYO_ID, HITSUYO_SU,"
                                                   " START_TIME, END_TIME, Y_SYUTSUDO_MIN FROM T_GENBA"
                                                   " WHERE GENBA_ID = :GENBA_ID"));
                    q.bind(u"GENBA_ID"_s, current);
                    q.exec();
                    // The eight places follow the column order of the SELECT, so a change there
                    // must be made here too: 4 is HITSUYO_SU, 5 and 6 are the start and end times.
                    // If the site is not found they stay null and the record is still written with
                    // its GENBA_ID.
                    QVariantList site(8);
                    if (q.next())
                        for (int i = 0; i < 8; ++i) site[i] = q.value(i);
                    q.close();
                    const kansei::DutyTimes shift = kansei::siteShift(day, site[5], site[6]);
                    record = m_dm.NEW_KEY(u"STR_GET_KANSEI_ID"_s);
                    // Kept beyond the insert, because the guard rows below take their client,
                    // place and times from it.
                    values = {{u"KANSEI_ID"_s, record}, {u"KANSEI_DATE"_s, QDateTime(day, QTime(0, 0))},
                              {u"CUST_ID"_s, site[0]}, {u"C_SYOZOKU_ID"_s, site[1]}, {u"G_SYOZOKU_ID"_s, site[2]},
                              {u"GENBA_ID"_s, current}, {u"BASYO_ID"_s, site[3]}, {u"YOTEI_SU"_s, site[4]},
                              {u"JOBAN"_s, shift.on}, {u"GEBAN"_s, shift.off}, {u"Y_SYUTSUDO_MIN"_s, site[7]}};
                    run(db,
                        QStringLiteral("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, C_SYOZOKU_ID,"
                                       " G_SYOZOKU_ID, GENBA_ID, BASYO_ID, YOTEI_SU, HAICHI_SU, JOBAN, GEBAN,"
                                       " Y_SYUTSUDO_MIN) VALUES (:KANSEI_ID, :KANSEI_DATE, :CUST_ID, :C_SYOZOKU_ID,"
                                       " :G_SYOZOKU_ID, :GENBA_ID, :BASYO_ID, :YOTEI_SU, 0, :JOBAN, :GEBAN,"
                                       " :Y_SYUTSUDO_MIN)"),
                        values);
                }
            }
            // A guard without a site has no record to join (the entry grid refuses it).
            if (row.guard.isEmpty() || record.isEmpty()) continue;
            // Counts only the rows that are written, starting at 1 for each record, and is both
            // the sort number and the placed count.
            ++position;
            fb::Query g(db, QStringLiteral("SELECT SYOZOKU_ID FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"));
            g.bind(u"SYAIN_ID"_s, row.guard);
            g.exec();
            // A guard not found in T_SYAIN still gets a row, with a NULL affiliation.
            const QVariant affiliation = g.next() ? g.value(0) : QVariant();
            g.close();
            run(db,
                QStringLiteral("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID,"
                               " CUST_ID, C_SYOZOKU_ID, G_SYOZOKU_ID, GENBA_ID, BASYO_ID, SORT_ID, MINARAI_FLG,"
                               " JOBAN, GEBAN) VALUES (:KANSEI_ID, :MEISAI_ID, :MEISAI_DATE, :SYAIN_ID, :SYOZOKU_ID,"
                               " :CUST_ID, :C_SYOZOKU_ID, :G_SYOZOKU_ID, :GENBA_ID, :BASYO_ID, :SORT_ID, NULL,"
                               " :JOBAN, :GEBAN)"),
                {{u"KANSEI_ID"_s, record}, {u"MEISAI_ID"_s, m_dm.NEW_KEY(u"STR_GET_KANSEI_MEISAI_ID"_s)},
                 {u"MEISAI_DATE"_s, QDateTime(day, QTime(0, 0))}, {u"SYAIN_ID"_s, row.guard},
                 {u"SYOZOKU_ID"_s, affiliation}, {u"CUST_ID"_s, values.value(u"CUST_ID"_s)},
                 {u"C_SYOZOKU_ID"_s, values.value(u"C_SYOZOKU_ID"_s)},
                 {u"G_SYOZOKU_ID"_s, values.value(u"G_SYOZOKU_ID"_s)}, {u"GENBA_ID"_s, current},
                 {u"BASYO_ID"_s, values.value(u"BASYO_ID"_s)}, {u"SORT_ID"_s, position},
                 {u"JOBAN"_s, D_KANSEI_TIME_COPY ? values.value(u"JOBAN"_s) : QVariant()},
                 {u"GEBAN"_s, D_KANSEI_TIME_COPY ? values.value(u"GEBAN"_s) : QVariant()}});
            // Updated after each guard, so the last update leaves the total: three guards write 1,
            // 2 and 3. The record was created in this transaction, so the running number is its
            // row count. A site without guards keeps the 0 of its insert.
            run(db, QStringLiteral("UPDATE T_KANSEI SET HAICHI_SU = :SU WHERE KANSEI_ID = :KANSEI_ID"),
                {{u"SU"_s, position}, {u"KANSEI_ID"_s, record}});
        }
    });
}

// Tries all days in one transaction first and, if that fails, stores them one by one. With three
// days of which the second fails, the first run commits none; the second run stores day one, stops
// at day two and returns false without trying day three. False can therefore mean that some days
// are stored.
bool TDM_db_kansei::YOTEI_INSERT_DAYS(const QString &SYAIN_ID, const QString &YOTEI, const QList<QDateTime> &YOTEI_DATES)
{
    // No days means nothing to do, which counts as success and raises no flags.
    if (YOTEI_DATES.isEmpty()) return true;
    const auto insert = [&](const QDateTime &day) {
        run(connection(),
            QStringLiteral("INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (:SYAIN_ID, :YOTEI_DATE, :YOTEI)"),
            {{u"SYAIN_ID"_s, SYAIN_ID}, {u"YOTEI_DATE"_s, dayOnly(day)}, {u"YOTEI"_s, YOTEI}});
    };
    if (runWrite(true, [&]() {
            for (const QDateTime &day : YOTEI_DATES) insert(day);
        }))
        return true;
    for (const QDateTime &day : YOTEI_DATES)
        if (!runWrite(true, [&]() { insert(day); })) return false;
    return true;
}
