/*
 * Opens a database only after checking that it can be used, and explains a refusal. Open() and
 * OpenBeside() share attach(), which looks for a pending restore, then at the server's answer,
 * then lets Judge() compare the tables with the schema scripts. What the scripts create is parsed
 * once, at first use, and kept for the life of the program, so a changed script counts only after
 * a restart. Probe() reports the same kind of facts through a connection of its own.
 */
#include "CompanyDatabase.h"

#include "core/RestoreRecord.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbError.h"
#include "core/TDM_db_lookup.h"
#include "core/fb/FbQuery.h"
#include "core/fb/SqlScript.h"
#include "schema/SchemaCreator.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <firebird/Interface.h>

using namespace Qt::StringLiterals;

QString CompanyDatabase::PendingText()
{
    return u"前回のリストア（データの復元）の記録が残っているため、データベースを開けません。\r\n\r\n"_s
           u"プログラムを終了して、もう一度起動してください。起動時にデータベースの状態を確認し、"_s
           u"途中まで置き換えられていれば復元前のデータに戻してから開きます。"_s;
}

QString CompanyDatabase::NotOwnDataText()
{
    // A known safety backup changes the advice: its place is shown, otherwise the user is only
    // told to contact the administrator.
    const QString newest = RestoreRecord::NewestSafetyBackup();
    return u"データベースに、このシステムのデータが入っていません。\r\n"_s
           u"このシステム以外のデータベースに置き換えられている可能性があります。\r\n\r\n"_s
           u"データベースは開いていません。\r\n\r\n"_s
           + (newest.isEmpty() ? u"システム管理者に連絡して、バックアップからデータを戻してください。"_s
                               : u"このコンピュータでリストアの前に作成した、最新のバックアップは次のとおりです。\r\n"_s
                                     + RestoreRecord::Where(newest)
                                     + u"\r\n\r\nシステム管理者に連絡して、このバックアップからデータを戻してください。"_s);
}

QString CompanyDatabase::Opened::text() const
{
    // Every refusal but Failed has a fixed wording; Failed leaves the switch and shows the stored
    // error message.
    switch (refusal) {
    case Refusal::None: return {};
    case Refusal::RestorePending: return PendingText();
    case Refusal::NotOwnData: return NotOwnDataText();
    case Refusal::Incomplete: return IncompleteText(missing);
    case Refusal::ShutDown: return fb::databaseShutDownText();
    case Refusal::InUse: return fb::databaseInUseText() + u"\r\n\r\n"_s + fb::databaseInUseAdvice();
    case Refusal::Failed: break;
    }
    return error;
}

namespace {

CompanyDatabase::Opened attach(fb::Connection &db, bool company)
{
    using Refusal = CompanyDatabase::Refusal;
    // An earlier attachment is dropped first, and each refusal after a successful open closes the
    // connection again. The caller therefore holds an open database only with Refusal::None.
    db.close();
    // Must come before the open: the restore may have stopped halfway, and the next program start
    // has to settle that first.
    if (RestoreRecord::Pending(db.database())) return {.refusal = Refusal::RestorePending};
    try {
        db.open();
    } catch (const fb::FbError &e) {
        if (fb::isDatabaseShutDown(e)) return {.refusal = Refusal::ShutDown};
        if (fb::isDatabaseInUse(e)) return {.refusal = Refusal::InUse};
        return {.refusal = Refusal::Failed, .error = e.message()};
    }
    // The owner's single attachment of a database in maintenance gets in.
    if (fb::isShutDown(db)) {
        db.close();
        return {.refusal = Refusal::ShutDown};
    }
    // A database other than the company's need not hold this program's tables, so it is not
    // judged.
    if (!company) return {};
    try {
        using Kind = CompanyDatabase::Judged::Kind;
        // With a null upgrade Judge() stops after the table check, so columns, procedures and
        // generators are not compared here. The upgrade kinds can't come back either, which leaves
        // Incomplete as the only case for default.
        const CompanyDatabase::Judged judged = CompanyDatabase::Judge(db, nullptr);
        switch (judged.kind) {
        case Kind::Whole: return {};
        case Kind::NotOwnData: db.close(); return {.refusal = Refusal::NotOwnData};
        case Kind::NoLayout: db.close(); return {.refusal = Refusal::Failed, .error = CompanyDatabase::NoLayoutText()};
        default: break;
        }
        db.close();
        return {.refusal = Refusal::Incomplete, .missing = judged.missing};
    } catch (const fb::FbError &e) {
        db.close();
        return {.refusal = Refusal::Failed, .error = e.message()};
    }
}

}

CompanyDatabase::Opened CompanyDatabase::Open(fb::Connection &db) { return attach(db, true); }

CompanyDatabase::Opened CompanyDatabase::OpenBeside(fb::Connection &c, const fb::Connection &company)
{
    // Only a connection naming the same database as the company's is held to the layout; another
    // one gets just the restore and shutdown checks.
    return attach(c, c.database() == company.database());
}

namespace {

// The parts of a table's body between its top-level commas.
QStringList topLevelParts(const QString &body)
{
    QStringList parts;
    QString cur;
    // Commas inside parentheses or quotes don't split: "A NUMERIC(10,2), B CHAR(1) DEFAULT ','"
    // gives two parts, not four.
    int depth = 0;
    QChar quote;
    for (const QChar c : body) {
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it and reopens it at the next character, so
            // it needs no case of its own.
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    // No comma follows the last part, so it is added here; a blank remainder is dropped.
    if (!cur.trimmed().isEmpty()) parts << cur.trimmed();
    return parts;
}

// A table's columns from its CREATE TABLE statement.
QStringList declaredColumns(const QString &body)
{
    static const QRegularExpression name(u"^\"?(\\w+)\"?"_s);
    // A part starting with one of these words is a table constraint, not a column. CONSTRAINT
    // covers the named ones, the others the unnamed.
    static const QStringList clauses{u"CONSTRAINT"_s, u"PRIMARY"_s, u"UNIQUE"_s, u"FOREIGN"_s, u"CHECK"_s};
    QStringList columns;
    for (const QString &part : topLevelParts(body)) {
        // Firebird stores unquoted names in upper case, and the later comparisons with the system
        // tables are case-sensitive.
        const QString column = name.match(part).captured(1).toUpper();
        if (!column.isEmpty() && !clauses.contains(column)) columns << column;
    }
    return columns;
}

}

namespace {

// The names the base schema's statements of one kind create.
QStringList createdNames(const QString &kind)
{
    // kind is pasted into the pattern as it is, so it may be an alternative, but only in a
    // non-capturing group: group 1 must stay the name.
    const QRegularExpression create(u"^CREATE\\s+(?:OR\\s+ALTER\\s+)?"_s + kind + u"\\s+\"?(\\w+)"_s,
                                    QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString &script : SchemaCreator::scripts(SchemaCreator::Business)) {
        QFile f(script);
        // An unreadable script adds no names. If none can be read the list stays empty, which
        // Judge() answers with NoLayout.
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QString &statement : fb::SqlScript::split(QString::fromUtf8(f.readAll())))
            if (const auto m = create.match(statement.trimmed()); m.hasMatch()) names << m.captured(1).toUpper();
    }
    return names;
}

// Returns the first column of each row. The queries passed in trim the names, as the system tables
// pad them with blanks and a padded name would match nothing.
QStringList heldNames(fb::Connection &open, const QString &sql)
{
    QStringList names;
    fb::Query q(open, sql);
    q.exec();
    while (q.next()) names << q.value(0).toString();
    return names;
}

}

const QStringList &CompanyDatabase::CurrentProcedures()
{
    static const QStringList names = createdNames(u"PROCEDURE"_s);
    return names;
}

const QStringList &CompanyDatabase::CurrentGenerators()
{
    static const QStringList names = createdNames(u"(?:GENERATOR|SEQUENCE)"_s);
    return names;
}

const CompanyDatabase::Layout &CompanyDatabase::CurrentLayout()
{
    static const Layout layout = [] {
        // The body runs greedily to the closing parenthesis at the end of the statement, so inner
        // ones such as CHAR(10) stay in it, and the dot has to match line breaks too.
        static const QRegularExpression create(u"^CREATE\\s+TABLE\\s+\"?(\\w+)\"?\\s*\\((.*)\\)$"_s,
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
        Layout tables;
        for (const QString &script : SchemaCreator::scripts(SchemaCreator::Business)) {
            QFile f(script);
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (const QString &statement : fb::SqlScript::split(QString::fromUtf8(f.readAll())))
                if (const auto m = create.match(statement); m.hasMatch())
                    tables.insert(m.captured(1).toUpper(), declaredColumns(m.captured(2)));
        }
        return tables;
    }();
    return layout;
}

QStringList CompanyDatabase::OwnTables()
{
    static const QStringList own = [] {
        QStringList tables = CurrentLayout().keys();
        // The tables an upgrade makes are not demanded beforehand, so a database still waiting for
        // its upgrade passes MissingTables(). MissingLayout() uses the full layout and does demand
        // them.
        for (const QString &t : TDM_db_lookup::UpgradeMadeTables()) tables.removeAll(t);
        return tables;
    }();
    return own;
}

QStringList CompanyDatabase::MissingTables(fb::Connection &open)
{
    // Starts from all the required tables and strikes off each one found; what remains is missing.
    // Views don't count as tables, and further tables in the database do no harm.
    QStringList missing = OwnTables();
    fb::Query q(open, u"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS"
                      u" WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"_s);
    q.exec();
    while (q.next()) missing.removeAll(q.value(0).toString());
    return missing;
}

// Compares the full layout, as Judge() does after an upgrade. The result mixes bare names of
// tables, procedures and generators with columns written as TABLE.COLUMN; anything extra in the
// database is ignored.
QStringList CompanyDatabase::MissingLayout(fb::Connection &open)
{
    QMap<QString, QStringList> held;
    {
        fb::Query q(open, u"SELECT TRIM(R.RDB$RELATION_NAME), TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATIONS R"
                          u" JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME"
                          u" WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"_s);
        q.exec();
        while (q.next()) held[q.value(0).toString()] << q.value(1).toString();
    }
    QStringList missing;
    const Layout &layout = CurrentLayout();
    for (auto it = layout.begin(); it != layout.end(); ++it) {
        const auto table = held.constFind(it.key());
        if (table == held.cend()) {
            // A missing table is listed once by its name, without its columns.
            missing << it.key();
            continue;
        }
        for (const QString &column : it.value())
            if (!table->contains(column)) missing << it.key() + u'.' + column;
    }
    const QStringList procedures = heldNames(open, u"SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES"
                                                   u" WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_s);
    for (const QString &p : CurrentProcedures())
        if (!procedures.contains(p)) missing << p;
    const QStringList generators = heldNames(open, u"SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS"
                                                   u" WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_s);
    for (const QString &g : CurrentGenerators())
        if (!generators.contains(g)) missing << g;
    return missing;
}

// Checks in rising order of demand: schema scripts readable, own tables present, upgrade run, full
// layout present. The upgrade is not started on a database that lacks one of the own tables, and
// the full layout is compared only afterwards because the upgrade may add to it.
CompanyDatabase::Judged CompanyDatabase::Judge(fb::Connection &open, const Upgrade &upgrade)
{
    using Kind = Judged::Kind;
    // No schema, no judge: nothing is "whole" against an empty layout.
    if (CurrentLayout().isEmpty() || OwnTables().isEmpty() || CurrentProcedures().isEmpty()
        || CurrentGenerators().isEmpty())
        return {.kind = Kind::NoLayout};
    const QStringList missing = MissingTables(open);
    // Only a database with none of the own tables is taken for a foreign one. With 30 required, 30
    // missing gives NotOwnData and 29 missing gives Incomplete.
    if (!missing.isEmpty())
        return {.kind = missing.size() == OwnTables().size() ? Kind::NotOwnData : Kind::Incomplete, .missing = missing};
    if (!upgrade) return {};
    const UpgradeRun run = upgrade(open);
    // notRun keeps an upgrade that did not run apart from one that failed; both pass on its
    // errors.
    if (!run.ok) return {.kind = run.notRun ? Kind::UpgradeNotRun : Kind::UpgradeFailed, .errors = run.errors};
    if (const QStringList lacking = MissingLayout(open); !lacking.isEmpty())
        return {.kind = Kind::Incomplete, .missing = lacking};
    return {};
}

QString CompanyDatabase::IncompleteText(const QStringList &missing)
{
    return u"データベースに、このプログラムで必要な表がそろっていません。\r\n"_s
           u"足りない表・項目などは次のとおりです。\r\n"_s
           + missing.join(u", "_s)
           + u"\r\n\r\nデータベースは開いていません。システム管理者に連絡して、バックアップからデータを戻してください。"_s;
}

QString CompanyDatabase::NoLayoutText()
{
    return u"このプログラムのデータベースの定義（schema フォルダ）が見つからないため、データベースを確認できません。\r\n"_s
           u"プログラムを入れ直してください。"_s;
}

int CompanyDatabase::Attachments(fb::Connection &open)
{
    // On Firebird 3 the garbage collector and the cache writer are
    // attachments too: only user attachments count.
    fb::Query q(open, u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"_s);
    // The asking connection is counted too, so a database nobody else uses gives 1.
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

CompanyDatabase::State CompanyDatabase::Probe(const fb::Connection &like)
{
    State s;
    // A separate connection with the same database and login leaves the caller's own as it is,
    // open or closed.
    fb::Connection c;
    c.setDatabase(like.database());
    c.setUser(like.user());
    c.setPassword(like.password());
    try {
        c.open();
        // Provisional: if a later query fails for a reason other than shutdown, the handler sets
        // it back to false.
        s.reached = true;
        {
            fb::Query q(c, u"SELECT MON$SHUTDOWN_MODE, MON$CREATION_DATE FROM MON$DATABASE"_s);
            q.exec();
            if (q.next()) {
                // Mode 0 is the normal online state; every other value is some degree of shutdown.
                s.online = q.value(0).toInt() == 0;
                s.creation = q.value(1).toDateTime().toString(Qt::ISODateWithMs);
            }
        }
        // Looks at the own tables only, so whole says nothing about columns, procedures or
        // generators.
        s.whole = MissingTables(c).isEmpty();
    } catch (const fb::FbError &e) {
        if (fb::isDatabaseShutDown(e)) {
            // A shutdown error is still an answer from the server about this database, so it
            // counts as reached but not online.
            s.reached = true;
            s.online = false;
        } else {
            s.reached = false;
            s.inUse = fb::isDatabaseInUse(e);
            // An I/O error can also come from a file held by another process, so it means missing
            // only when the in-use test has said no.
            s.missing = e.hasCode(isc_io_error) && !s.inUse;
            s.error = e.message();
        }
    }
    c.close();
    return s;
}
