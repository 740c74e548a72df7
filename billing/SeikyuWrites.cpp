// Writes of whole invoices: save, lock, unlock, issue mark, delete, with the
// billed marks S_SUMI_FLG of the deployment rows they cover and their
// operation-log rows. Each runs through DM_db_m.LOGGED_TRANSACTION.
#include "TDM_db_seikyu.h"

#include "core/AmountCheck.h"
#include "core/TDM_db_lookup.h"
#include "core/StatementSave.h"
#include "core/TDM_db_m.h"
#include "core/Messages.h"
#include "core/fb/FbQuery.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Saves, deletions and lock changes are logged under this word; only issue marks go under
// IssueLog.
const QString InvoiceLog = QStringLiteral("請求書");
const QString IssueLog = QStringLiteral("請求");
// The set value of LOCK_FLG and S_SUMI_FLG alike. The unset state is written as null, not as "0".
const QString Locked = QStringLiteral("1");

// An invalid date becomes null. As a bound in markSite, null makes the date comparison unknown, so
// an invoice without a period marks no rows.
QVariant day(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

struct Period {
    QDate from, to;
};

// The names the invoice editor shows for its numbers (a line's column title).
QString amountName(const QString &field)
{
    static const QHash<QString, const char *> names{
        {u"S_BE_NEBIKI"_s, "税前値引"}, {u"S_SYOKEI"_s, "小計"}, {u"S_TAX"_s, "消費税"},
        {u"S_AF_NEBIKI"_s, "税後値引"}, {u"S_GOKEI"_s, "合計"}, {u"S_ZENKAI"_s, "前回請求額"},
        {u"S_NYUKIN"_s, "入金額"}, {u"S_KURIKOSHI"_s, "繰越額"}, {u"S_TOTAL"_s, "今回請求額"},
        {u"S_NINKU"_s, "人工"}, {u"S_BETTO"_s, "資器材"}, {u"S_SYOKEI_HIKAZEI"_s, "非課税小計"},
        {u"TAX_RITSU"_s, "税率"}, {u"NINKU_KIN"_s, "人工"}, {u"GETSUGAKU"_s, "月極契約"},
        {u"BETTO_KIN"_s, "資器材金額"}, {u"KIN_TOTAL"_s, "合計"}, {u"G_BETTO_KIN"_s, "資器材原価"},
        {u"BETTO_KIN_HIKAZEI"_s, "非課税金額"}, {u"TANKA"_s, "単価"}, {u"SU"_s, "数量"},
        {u"HAYADE_KIN"_s, "早出金額"}, {u"KIHON_KIN"_s, "基本金額"}, {u"CHIKOKU_KIN"_s, "遅刻金額"},
        {u"ZANGYO_KIN"_s, "残業金額"}, {u"SOTAI_KIN"_s, "早退金額"}, {u"KINGAKU"_s, "金額"},
        {u"G_TANKA"_s, "原価単価"}, {u"G_KINGAKU"_s, "原価金額"}};
    // A column missing from the table gives a null pointer here, and the message then falls back
    // to the raw column name.
    const char *name = names.value(field);
    return name ? QString::fromUtf8(name) : field;
}

// S_DATE and E_DATE of a stored invoice (invalid dates without the row).
Period periodOf(fb::Connection &db, const QString &SeikyuId)
{
    fb::Query q(db, QStringLiteral("SELECT S_DATE, E_DATE FROM T_SEIKYU WHERE SEIKYU_ID = :SEIKYU_ID"));
    q.bind(QStringLiteral("SEIKYU_ID"), SeikyuId);
    q.exec();
    if (!q.next()) return {};
    return {q.value(0).toDateTime().date(), q.value(1).toDateTime().date()};
}

}

QVariant TDM_db_seikyu::companyValue(const QString &field) const
{
    // The lookup module's copy serves only while it is open and has a row. If it is closed, empty
    // or lacks the field, the value comes from the first row of T_KAISYA, or is null when that
    // table is empty.
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        if (const ds::Field *f = DM_db_lookup->CDS_T_KAISYA.findField(field)) return f->value();
    fb::Query q(connection(), QStringLiteral("SELECT * FROM T_KAISYA"));
    q.exec();
    return q.next() ? q.value(field) : QVariant();
}

void TDM_db_seikyu::markSite(const QVariant &GENBA_ID, const QDate &from, const QDate &to, const QVariant &mark)
{
    // A heading without a site has no deployment rows to mark.
    if (GENBA_ID.isNull() || GENBA_ID.toString().isEmpty()) return;
    // Each table is paired with the column that holds its working day. Both go into the statement
    // as text because SQL cannot bind identifiers as parameters.
    static const char *const targets[][2] = {
        {"T_KANSEI", "KANSEI_DATE"}, {"T_KANSEI_MEISAI", "MEISAI_DATE"}, {"T_KANSEI_BETTO", "KANSEI_DATE"}};
    for (const auto &t : targets) {
        // Rows already carrying the mark are left alone: no new record versions to write.
        fb::Query q(connection(), QStringLiteral("UPDATE %1 SET S_SUMI_FLG = :MARK WHERE GENBA_ID = :GENBA_ID"
                                                 " AND %2 >= :S_DATE AND %2 <= :E_DATE"
                                                 " AND S_SUMI_FLG IS DISTINCT FROM :MARK")
                                      .arg(QString::fromLatin1(t[0]), QString::fromLatin1(t[1])));
        // MARK is null when marks are cleared. IS DISTINCT FROM compares null like a value, so
        // clearing reaches the rows with "1" and marking reaches the rows with null. A plain <>
        // would be unknown in both cases and change nothing.
        q.bind(QStringLiteral("MARK"), mark);
        q.bind(QStringLiteral("GENBA_ID"), GENBA_ID);
        q.bind(QStringLiteral("S_DATE"), day(from));
        q.bind(QStringLiteral("E_DATE"), day(to));
        q.exec();
    }
}

void TDM_db_seikyu::markStoredInvoice(const QString &SeikyuId, const QVariant &mark)
{
    // Period and sites come from the stored rows, not from the open datasets. This must therefore
    // run while T_SEIKYU and T_S_MIDASHI still hold the invoice.
    const Period p = periodOf(connection(), SeikyuId);
    QVariantList sites;
    {
        fb::Query q(connection(), QStringLiteral("SELECT GENBA_ID FROM T_S_MIDASHI WHERE SEIKYU_ID = :SEIKYU_ID"
                                                 " ORDER BY S_MIDASHI_ID"));
        q.bind(QStringLiteral("SEIKYU_ID"), SeikyuId);
        q.exec();
        while (q.next()) sites << q.value(0);
    }
    // A site that appears under two headings is passed twice. The second pass finds its rows
    // already carrying the mark and changes nothing.
    for (const QVariant &site : sites) markSite(site, p.from, p.to, mark);
}

QString TDM_db_seikyu::logTextOf(const QString &SeikyuId)
{
    // The outer join keeps an invoice whose client row is missing. Its text is then only the wide
    // space and the number, while a missing invoice gives an empty text.
    fb::Query q(connection(), QStringLiteral("SELECT C.CUST_NAME, S.SEIKYU_NO FROM T_SEIKYU S LEFT OUTER JOIN"
                                             " T_CUSTMOR C ON C.CUST_ID = S.CUST_ID WHERE S.SEIKYU_ID = :SEIKYU_ID"));
    q.bind(QStringLiteral("SEIKYU_ID"), SeikyuId);
    q.exec();
    if (!q.next()) return QString();
    return q.value(0).toString() + u"　"_s + q.value(1).toString();
}

// ---------------------------------------------------------------------------

QString TDM_db_seikyu::rowName(const amounts::Row &row) const
{
    // The heading of a row (its place and site), and a line's place under it.
    const auto headingOf = [this](const QVariant &link) {
        const ds::ClientDataSet &m = CDS_S_MIDASHI;
        for (int index : m.rowsInOrder()) {
            const amounts::Row heading{&m, index};
            if (heading.value(u"S_LINK_ID"_s) == link) return heading;
        }
        return amounts::Row{};
    };
    const auto headingName = [](const amounts::Row &heading) {
        const QString site = heading.value(u"GENBA_NAME"_s).toString();
        return u"見出し %1"_s.arg(amounts::lineOf(heading)) + (site.isEmpty() ? QString() : u"（%1）"_s.arg(site));
    };
    // The open invoice is a single record, so the amount's title is enough to identify it.
    if (row.dataSet == &CDS_SEIKYU) return QString();
    if (row.dataSet == &CDS_S_MIDASHI) return headingName(row);
    const QVariant link = row.value(u"S_LINK_ID"_s);
    const amounts::Row heading = headingOf(link);
    // Counts only rows with the same S_LINK_ID, which gives the place under the heading and not in
    // the whole dataset. If no heading carries the link, the heading part of the name is left out.
    const int line = amounts::lineOf(row, [&link](const amounts::Row &o) { return o.value(u"S_LINK_ID"_s) == link; });
    return (heading.dataSet ? headingName(heading) + u"の"_s : QString())
           + (row.dataSet == &CDS_S_BETTO ? u"資機材 %1 行目"_s : u"人工 %1 行目"_s).arg(line);
}

// PRINTABLE asks with everyRow true and gets the check for held amounts; the save check leaves it
// false. Both go through the same datasets with the same naming functions, so a refusal is worded
// alike in either case.
amounts::Refusal TDM_db_seikyu::amountPastRange(bool everyRow) const
{
    // The typed lines before the totals made of them.
    return (everyRow ? amounts::firstHeld : amounts::firstPast)(
        {&CDS_S_BETTO, &CDS_S_NINKU, &CDS_S_MIDASHI, &CDS_SEIKYU},
        [](const ds::Field &f, const amounts::Row &) { return amountName(f.name()); }, {},
        [this](const amounts::Row &row) { return rowName(row); });
}

bool TDM_db_seikyu::PRINTABLE()
{
    const amounts::Refusal refusal = amountPastRange(true);
    if (refusal.isEmpty()) return true;
    // The row is made current before the text is handed on, so the user finds the cursor on the
    // refused amount.
    SHOW_REFUSED_ROW(refusal.row);
    return amounts::accepted(refusal.text);
}

QString TDM_db_seikyu::amountPastRangeText() const
{
    return amountPastRange().text;
}

bool TDM_db_seikyu::AMOUNTS_IN_RANGE()
{
    const amounts::Refusal refusal = amountPastRange();
    if (refusal.isEmpty()) return true;
    SHOW_REFUSED_ROW(refusal.row);
    return amounts::accepted(refusal.text);
}

// Only moves cursors. A move that is aborted or fails is dropped here, so the caller still goes on
// to report the refusal itself.
void TDM_db_seikyu::SHOW_REFUSED_ROW(const amounts::Row &row)
{
    // A line shows under its own heading: that heading first.
    try {
        if (row.dataSet == &CDS_S_BETTO || row.dataSet == &CDS_S_NINKU) {
            const QVariant link = row.value(u"S_LINK_ID"_s);
            ds::ClientDataSet &m = CDS_S_MIDASHI;
            for (int index : m.rowsInOrder())
                if (amounts::Row{&m, index}.value(u"S_LINK_ID"_s) == link) {
                    // The line sets are filtered to the current heading. Without this move, a line
                    // of another heading could be hidden when it is shown below.
                    amounts::showRow({&m, index});
                    break;
                }
        }
        amounts::showRow(row);
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &) {
    }
}

bool TDM_db_seikyu::SEIKYU_COMMIT()
{
    // Passes on the datasets from lines up to invoice, the range check, and a closing step that
    // sets the billed marks. That step reads the open datasets, where the other writes read the
    // stored invoice.
    return saveDocument(m_dm, {&CDS_S_BETTO, &CDS_S_NINKU, &CDS_S_MIDASHI, &CDS_SEIKYU},
                        [this]() { return AMOUNTS_IN_RANGE(); }, [&]() {
        const ds::ClientDataSet &s = CDS_SEIKYU;
        // Both the company's switch and the invoice's own lock must be "1". In the other cases the
        // mark is null, so saving an unlocked invoice clears the marks of its sites in the period.
        const bool locked = companyValue(QStringLiteral("S_SUMI_FLG")).toString() == Locked
                            && s.fieldByName(QStringLiteral("LOCK_FLG")).asString() == Locked;
        const QVariant mark = locked ? QVariant(Locked) : QVariant();
        const QDate from = s.fieldByName(QStringLiteral("S_DATE")).asDateTime().date();
        const QDate to = s.fieldByName(QStringLiteral("E_DATE")).asDateTime().date();
        const ds::ClientDataSet &m = CDS_S_MIDASHI;
        const ds::Field &site = m.fieldByName(QStringLiteral("GENBA_ID"));
        // Headings are read by position through a const reference, so the current heading does not
        // move and its scroll events do not run.
        for (int pos = 0; pos < m.visibleRowCount(); ++pos) markSite(m.valueAt(pos, site), from, to, mark);
        return true;
    });
}

void TDM_db_seikyu::DSP_SEIKYUBeforeUpdateRecord(const ds::UpdateRow &row, ds::UpdateKind kind)
{
    QString name;
    {
        // The client name is read by key from T_CUSTMOR. An unknown client leaves it empty, and
        // the log row is written all the same.
        fb::Query q(connection(), QStringLiteral("SELECT CUST_NAME FROM T_CUSTMOR WHERE CUST_ID = :CUST_ID"));
        q.bind(QStringLiteral("CUST_ID"), row.value(QStringLiteral("CUST_ID")));
        q.exec();
        if (q.next()) name = q.value(0).toString();
    }
    const QString state = kind == ds::UpdateKind::Insert   ? u"新規"_s
                          : kind == ds::UpdateKind::Delete ? u"削除"_s
                                                           : u"編集"_s;
    m_dm.ADD_LOG(InvoiceLog, row.value(QStringLiteral("SEIKYU_ID")).toString(), QString(), state,
                 name + u"　"_s + row.value(QStringLiteral("SEIKYU_NO")).toString());
}

bool TDM_db_seikyu::SEIKYU_DELETE(const QString &SeikyuId, const QString &CallerName)
{
    QString text;
    // The text has to be read before the deletion, since the row is gone afterwards. Other callers
    // get an empty log text, and a database error ends the call before any transaction starts.
    try {
        // The invoice's own row names it, whichever list the delete came from.
        if (CallerName == u"請求一覧"_s || CallerName == u"売上帳"_s) text = logTextOf(SeikyuId);
    } catch (const fb::FbError &) {
        return false;
    }
    return m_dm.LOGGED_TRANSACTION([&]() {
        // Comes first because it looks up the period and the site headings in the rows that the
        // loop below deletes.
        markStoredInvoice(SeikyuId, QVariant());
        // Lines go before headings and headings before the invoice, so no row is left pointing to
        // a deleted parent along the way.
        for (const char *table : {"T_S_BETTO", "T_S_NINKU", "T_S_MIDASHI", "T_SEIKYU"}) {
            fb::Query q(connection(), QStringLiteral("DELETE FROM %1 WHERE SEIKYU_ID = :SEIKYU_ID").arg(QString::fromLatin1(table)));
            q.bind(QStringLiteral("SEIKYU_ID"), SeikyuId);
            q.exec();
        }
        m_dm.ADD_LOG(InvoiceLog, SeikyuId, QString(), u"削除"_s, text);
        return true;
    });
}

bool TDM_db_seikyu::lockTo(const QString &SeikyuId, const QVariant &mark)
{
    QString text;
    try {
        text = logTextOf(SeikyuId);
    } catch (const fb::FbError &) {
        return false;
    }
    // An invoice the database refuses is named with its field, as the issue mark does.
    const auto lock = [this, &mark, &text](const QString &key, QString &rowName) {
        // Set before the first statement, so a refusal at any later step can already name the
        // invoice.
        rowName = text;
        fb::Query q(connection(), QStringLiteral("UPDATE T_SEIKYU SET LOCK_FLG = :MARK WHERE SEIKYU_ID = :SEIKYU_ID"));
        q.bind(QStringLiteral("MARK"), mark);
        q.bind(QStringLiteral("SEIKYU_ID"), key);
        q.exec();
        // The same value goes to LOCK_FLG and to the deployment rows, inside one transaction, so
        // the lock and the billed marks change together or not at all.
        markStoredInvoice(key, mark);
        m_dm.ADD_LOG(InvoiceLog, key, QString(), u"編集"_s, text);
        return true;
    };
    return m_dm.EVERY_ROW_TRANSACTION({SeikyuId}, lock, [](const fb::RefusedColumn &r) { return amountName(r.column); });
}

bool TDM_db_seikyu::SEIKYU_LOCK_ON(const QString &SeikyuId)
{
    // Locking marks the rows whatever the company switch says.
    return lockTo(SeikyuId, Locked);
}

bool TDM_db_seikyu::SEIKYU_LOCK_OFF(const QString &SeikyuId)
{
    // Null removes the lock and also clears the billed marks of the invoice's sites over its
    // period.
    return lockTo(SeikyuId, QVariant());
}

bool TDM_db_seikyu::SEIKYU_SUMI_UPDATE(const QString &SeikyuId, bool Issued)
{
    return SEIKYU_SUMI_UPDATE_ALL({SeikyuId}, Issued);
}

bool TDM_db_seikyu::SEIKYU_SUMI_UPDATE_ALL(const QStringList &keys, bool Issued)
{
    const auto mark = [this, Issued](const QString &SeikyuId, QString &rowName) {
        // Read for each key inside the transaction; the text names the invoice in a refusal and
        // serves again as its log text.
        rowName = logTextOf(SeikyuId);
        fb::Query q(connection(), QStringLiteral("UPDATE T_SEIKYU SET SUMI_FLG = :FLG WHERE SEIKYU_ID = :SEIKYU_ID"));
        q.bind(QStringLiteral("FLG"), Issued ? QVariant(u"発行"_s) : QVariant());
        q.bind(QStringLiteral("SEIKYU_ID"), SeikyuId);
        q.exec();
        // Zero rows means the invoice no longer exists. Returning false refuses the whole run:
        // with three keys and the second one gone, the first loses its new mark too.
        if (q.rowsAffected() != 1) return false;
        m_dm.ADD_LOG(IssueLog, SeikyuId, QString(), u"編集"_s, rowName);
        return true;
    };
    return m_dm.EVERY_ROW_TRANSACTION(keys, mark, [](const fb::RefusedColumn &r) { return amountName(r.column); });
}
