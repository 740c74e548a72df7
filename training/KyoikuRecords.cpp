/*
 * Declares the fields and code lookups of the training and guidance datasets and binds the
 * handlers that keep their rows consistent during editing. Typed dates and times first pass
 * through a set-text handler; change handlers then derive other columns, so that times give hours,
 * a course gives its texts and a site gives its customer. A handler may set a field that has its
 * own handler, so one entry can run through several. RedatingFlg, shared through the data module,
 * holds back the hours calculation while a new date moves stored times.
 */
#include "KyoikuRecords.h"

#include "KyoikuRules.h"
#include "TDM_db_kyoiku.h"

#include "core/RecordWiring.h"
#include "core/TDM_db_m.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"

using namespace Qt::StringLiterals;

namespace kyoiku {

namespace {

using D = TDM_db_lookup;
using wiring::LookupDeclaration;
using wiring::lookupsAtOpen;


ds::FieldDef key(const char *name) { return ds::text(QString::fromLatin1(name), 10).key(); }
// Shows up to four decimals without trailing zeros: 1.5 stays 1.5 and 2 stays 2.
ds::FieldDef hours(const char *name) { return ds::number(QString::fromLatin1(name)).format(QStringLiteral("0.####")); }
ds::FieldDef sortColumn() { return ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer); }
ds::FieldDef dateField(const char *name) { return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("yyyy/mm/dd")); }
ds::FieldDef timeField(const char *name)
{
    return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("h:mm")).edit(QStringLiteral("hh:nn:ss"));
}

// Declares a field showing a guard's code. The second argument is the column of the dataset itself
// that holds the guard's id, so one row can name several guards, such as S_SYAIN_ID and
// J_SYAIN_ID.
LookupDeclaration guardCode(const char *name, const char *key)
{
    return {name, &D::CDS_T_SYAIN, key, "SYAIN_ID", "SYAIN_CD", 10};
}
LookupDeclaration guardName(const char *name, const char *key)
{
    return {name, &D::CDS_T_SYAIN, key, "SYAIN_ID", "SYAIN_NAME", 80};
}

// The names of the affiliation, responsible guard and work category of a header.
const QList<LookupDeclaration> headerCodeNames{
    {"SYOZOKU_CD", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10},
    {"SYOZOKU_NAME", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80},
    guardCode("S_SYAIN_CD", "S_SYAIN_ID"),
    guardName("S_SYAIN_NAME", "S_SYAIN_ID"),
    {"G_SYOZOKU_CD", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10},
    {"G_SYOZOKU_NAME", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80},
};
// ... of a training header, with its category; of a guidance header, with its client.
const QList<LookupDeclaration> headerLookups =
    QList<LookupDeclaration>{{"KUBUN_NAME", &D::CDS_T_KOSYU_KUBUN, "KUBUN_ID", "KUBUN_ID", "KUBUN_NAME", 40}}
    + headerCodeNames;
const QList<LookupDeclaration> guidanceLookups =
    QList<LookupDeclaration>{{"CUST_CD", &D::CDS_T_CUSTMOR, "CUST_ID", "CUST_ID", "CUST_CD", 10},
                             {"CUST_NAME", &D::CDS_T_CUSTMOR, "CUST_ID", "CUST_ID", "CUST_NAME", 200}}
    + headerCodeNames;
// dropUnknownGuard tests SYAIN_NAME from this list, so the attendee and target datasets need it
// for their rows to be stored.
const QList<LookupDeclaration> guardLookups{guardCode("SYAIN_CD", "SYAIN_ID"), guardName("SYAIN_NAME", "SYAIN_ID")};
// Only the code is looked up. The course name is a stored column of the line and keeps its text
// when the course is renamed later.
const LookupDeclaration courseCode{"KOSYU_CD", &D::CDS_T_KOSYU, "KOSYU_ID", "KOSYU_ID", "KOSYU_CD", 10};

// These two fill SYOZOKU_CD and SYOZOKU_NAME from the work category, G_SYOZOKU_ID. In
// headerCodeNames the same field names come from SYOZOKU_ID, so the lists must not be mixed in one
// dataset.
const LookupDeclaration workCategoryCode{"SYOZOKU_CD", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10};
const LookupDeclaration workCategoryName{"SYOZOKU_NAME", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80};
const LookupDeclaration categoryName{"KUBUN_NAME", &D::CDS_T_KOSYU_KUBUN, "KUBUN_ID", "KUBUN_ID", "KUBUN_NAME", 40};

// The courses and guidance contents: one row with the names of its codes, the lists with the names.
void declareCourseFields(TDM_db_kyoiku &dm)
{
    const auto code = [](const char *name) { return ds::text(QString::fromLatin1(name), 10).setRequired().label(QStringLiteral("コードNo")); };
    dm.CDS_KOSYU.define({ds::text(u"KOSYU_ID"_s, 10).key(), code("KOSYU_CD"), ds::text(u"KOSYU_NAME"_s, 400),
                         ds::text(u"HOUHOU"_s, 100), ds::text(u"NAIYO"_s, 800), hours("JIKAN1"), hours("JIKAN2"),
                         hours("JIKAN3"), ds::integer(u"KUBUN_ID"_s)});
    // The course's implementer, J_SYAIN_ID, appears under the plain names SYAIN_CD and SYAIN_NAME;
    // guidance contents use the same names for S_SYAIN_ID.
    lookupsAtOpen(dm.CDS_KOSYU, {workCategoryCode, workCategoryName, categoryName, guardCode("SYAIN_CD", "J_SYAIN_ID"),
                                 guardName("SYAIN_NAME", "J_SYAIN_ID")});
    dm.CDS_Q_KOSYU.define({hours("JIKAN1"), hours("JIKAN2"), hours("JIKAN3"), sortColumn()});
    lookupsAtOpen(dm.CDS_Q_KOSYU, {categoryName, workCategoryName, guardName("SYAIN_NAME", "J_SYAIN_ID")});

    dm.CDS_SHIDO.define({ds::text(u"SHIDO_ID"_s, 10).key(), code("SHIDO_CD")});
    lookupsAtOpen(dm.CDS_SHIDO, {workCategoryCode, workCategoryName, guardCode("SYAIN_CD", "S_SYAIN_ID"), guardName("SYAIN_NAME", "S_SYAIN_ID")});
    dm.CDS_Q_SHIDO.define({sortColumn()});
    lookupsAtOpen(dm.CDS_Q_SHIDO, {workCategoryName, guardName("SYAIN_NAME", "S_SYAIN_ID")});
}

// Adds the fields one by one in list order, for definitions that are put together at run time.
void defineAll(ds::ClientDataSet &d, const QList<ds::FieldDef> &defs)
{
    for (const ds::FieldDef &f : defs) d.addField(f);
}

void dropSortOnClose(ds::ClientDataSet &d)
{
    // The next opening starts without the sort order chosen before. The handler is assigned, so it
    // replaces one set earlier on this dataset.
    d.afterClose = [](ds::ClientDataSet &c) { c.setIndexFieldNames(QString()); };
}

// Declares the fields of the plans, records, lists and hours summary. bindEvents looks many of
// them up by name, so a field renamed here must be renamed there too.
void declareFields(TDM_db_kyoiku &k)
{
    // Training plan.
    k.CDS_KYOIKU_K.define({key("KEIKAKU_ID"), ds::text(u"KEIKAKU_NAME"_s, 400), dateField("KEIKAKU_DATE"),
                           ds::integer(u"NENDO"_s), ds::integer(u"HANKI"_s), ds::integer(u"KUBUN_ID"_s)});
    lookupsAtOpen(k.CDS_KYOIKU_K, headerLookups);
    // The widths matter to the handlers: J_SYAIN_NAME holds 40, and implementerChanged cuts the
    // guard's longer name to that size.
    k.CDS_KYOIKU_K_SUB.define({key("KEIKAKU_ID"), key("KEIKAKU_SUB_ID"), ds::text(u"KOSYU_NAME"_s, 400),
                               ds::text(u"NAIYO"_s, 800), ds::text(u"HOUHOU"_s, 100), hours("JIKAN1"),
                               hours("JIKAN2"), hours("JIKAN3"), ds::text(u"J_SYAIN_NAME"_s, 40), ds::text(u"KOSYU_ID"_s, 10),
                               ds::text(u"J_SYAIN_ID"_s, 10)});
    lookupsAtOpen(k.CDS_KYOIKU_K_SUB, {guardCode("J_SYAIN_CD", "J_SYAIN_ID"), courseCode});

    // Training record.
    k.CDS_KYOIKU_J.define({key("JISSHI_ID"), ds::text(u"JISSHI_NAME"_s, 400), dateField("JISSHI_DATE"),
                           timeField("S_TIME"), timeField("E_TIME"), ds::integer(u"NENDO"_s), ds::integer(u"HANKI"_s),
                           ds::integer(u"KUBUN_ID"_s), ds::integer(u"NINZU"_s), hours("JIKAN")});
    lookupsAtOpen(k.CDS_KYOIKU_J, headerLookups);
    // SUM_JIKAN adds up the hours of the record's lines.
    k.CDS_KYOIKU_J_SUB.define({ds::text(u"JISSHI_ID"_s, 10).setRequired(), ds::text(u"JISSHI_SUB_ID"_s, 10).setRequired(),
                               ds::text(u"KOSYU_NAME"_s, 400), ds::text(u"NAIYO"_s, 800), ds::text(u"HOUHOU"_s, 100),
                               ds::text(u"J_SYAIN_NAME"_s, 40), hours("JIKAN"), timeField("S_TIME"),
                               timeField("E_TIME"), ds::text(u"KOSYU_ID"_s, 10), ds::text(u"J_SYAIN_ID"_s, 10),
                               ds::aggregate(u"SUM_JIKAN"_s, ds::AggregateKind::Sum, u"JIKAN"_s).format(QStringLiteral("0.####"))});
    lookupsAtOpen(k.CDS_KYOIKU_J_SUB, {courseCode, guardCode("J_SYAIN_CD", "J_SYAIN_ID")});
    dropSortOnClose(k.CDS_KYOIKU_J_SUB);
    k.CDS_KYOIKU_J_SYAIN.define({ds::text(u"JISSHI_ID"_s, 10).setRequired(), ds::text(u"SYAIN_ID"_s, 10).setRequired()});
    lookupsAtOpen(k.CDS_KYOIKU_J_SYAIN, guardLookups);

    // Guidance plan and record.
    const auto siteColumns = [] {
        // The site's code and name are internal fields that CDS_SHIDO_KGENBA_IDChange fills when
        // the site changes. The plan and the record share this list because they share that
        // handler.
        return QList<ds::FieldDef>{ds::text(u"GENBA_ID"_s, 10), ds::text(u"SHIDO_BASYO"_s, 400),
                                   ds::internal(u"GENBA_CD"_s, ds::FieldType::String, 10),
                                   ds::internal(u"GENBA_NAME"_s, ds::FieldType::String, 200)};
    };
    defineAll(k.CDS_SHIDO_K, QList<ds::FieldDef>{key("SHIDO_K_ID"), dateField("SHIDO_DATE")} + siteColumns());
    lookupsAtOpen(k.CDS_SHIDO_K, guidanceLookups);
    defineAll(k.CDS_SHIDO_J, QList<ds::FieldDef>{key("SHIDO_J_ID"), dateField("SHIDO_DATE"), timeField("S_TIME"),
                                             timeField("E_TIME")}
                         + siteColumns());
    lookupsAtOpen(k.CDS_SHIDO_J, guidanceLookups);
    k.CDS_SHIDO_K_SYAIN.define({ds::text(u"SHIDO_K_ID"_s, 10).setRequired(), ds::text(u"SYAIN_ID"_s, 10).setRequired()});
    lookupsAtOpen(k.CDS_SHIDO_K_SYAIN, guardLookups);
    k.CDS_SHIDO_J_SYAIN.define({ds::text(u"SHIDO_J_ID"_s, 10).setRequired(), ds::text(u"SYAIN_ID"_s, 10).setRequired()});
    lookupsAtOpen(k.CDS_SHIDO_J_SYAIN, guardLookups);

    // Lists.
    const auto period = [] { return ds::calculated(u"KYOIKUKI"_s, ds::FieldType::String, 20); };
    k.CDS_Q_KYOIKU_K.define({dateField("KEIKAKU_DATE"), period(), sortColumn()});
    k.CDS_Q_KYOIKU_J.define({dateField("JISSHI_DATE"), timeField("S_TIME"), timeField("E_TIME"), hours("JIKAN"),
                             period(), sortColumn()});
    k.CDS_Q_SHIDO_K.define({dateField("SHIDO_DATE"), sortColumn()});
    k.CDS_Q_SHIDO_J.define({dateField("SHIDO_DATE"), timeField("S_TIME"), timeField("E_TIME"), sortColumn()});
    k.CDS_KYOIKU_J_TSUKI.define({dateField("JISSHI_DATE"), timeField("S_TIME"), timeField("E_TIME")});
    lookupsAtOpen(k.CDS_KYOIKU_J_TSUKI,
                  {{"KUBUN_NAME", &D::CDS_T_KOSYU_KUBUN, "KUBUN_ID", "KUBUN_ID", "KUBUN_NAME", 40},
                   {"SYOZOKU_NAME", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80},
                   {"G_SYOZOKU_NAME", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80}});

    // Hours summary: the guard, his hours per kind, the row totals and the totals of every column.
    QList<ds::FieldDef> summary{ds::text(u"SYAIN_ID"_s, 10), ds::text(u"SYAIN_CD"_s, 10), ds::text(u"SYAIN_NAME"_s, 80),
                                ds::text(u"SYAIN_NAME_KANA"_s, 120), ds::text(u"SYOZOKU_ID"_s, 10),
                                ds::text(u"SYOZOKU_NAME"_s, 80), dateField("NYUSYA"), dateField("TAISYA"),
                                ds::text(u"KOYO_KUBUN"_s, 40)};
    // Up to four decimals, in their shortest form.
    const QString fixed4 = QStringLiteral(",0.####");
    for (const QString &c : TDM_db_kyoiku::summaryHourColumns()) {
        // The prefix decides how a column gets its value: one that starts with SUM_ is a row total
        // calculated in bindEvents, the others are plain internal fields that hold the hours.
        const bool total = c.startsWith(QLatin1String("SUM_"));
        summary << (total ? ds::calculated(c, ds::FieldType::Float) : ds::internal(c, ds::FieldType::Float)).format(fixed4);
    }
    // Every hour column also gets a total over all rows, with one more SUM_ in front. The row
    // total SUM_JIKAN therefore has the column total SUM_SUM_JIKAN.
    for (const QString &c : TDM_db_kyoiku::summaryHourColumns())
        summary << ds::aggregate(QStringLiteral("SUM_") + c, ds::AggregateKind::Sum, c).format(fixed4);
    defineAll(k.CDS_KYOIKU_J_SYUKEI, summary);
    dropSortOnClose(k.CDS_KYOIKU_J_SYUKEI);
}


// ------------------------------------------------------------------ events

QVariant valueOf(const ds::ClientDataSet &d, const char *field)
{
    const ds::Field *f = d.isActive() ? d.findField(QString::fromLatin1(field)) : nullptr;
    return f && !f->isNull() ? f->value() : QVariant();
}

// Writes only a real change, so that an equal value does not touch the row or start the field's
// change handler. Two nulls count as equal whatever their types.
void setIfDifferent(ds::ClientDataSet &d, const char *field, const QVariant &v)
{
    ds::Field &f = d.fieldByName(QString::fromLatin1(field));
    if (f.value() == v || (f.isNull() && v.isNull())) return;
    f.setValue(v);
}

// A new row's key from a NEW_ID procedure.
void keyOnNew(TDM_db_kyoiku &k, ds::ClientDataSet &d, const char *field, const char *procedure)
{
    // The two names are captured as pointers and used at each later insert, so they must be string
    // literals or live as long as the dataset.
    wiring::onNew(d, [&k, field, procedure](ds::ClientDataSet &row) {
        row.fieldByName(QString::fromLatin1(field)).setValue(k.dm().NEW_KEY(QString::fromLatin1(procedure)));
    });
}

// Null gives an invalid date, which onDate turns into the zero date.
QDate dateOf(const QVariant &v) { return v.isNull() ? QDate() : v.toDateTime().date(); }

// The time of day on a date (the zero date when there is none).
QDateTime onDate(const QDate &date, const QTime &time)
{
    return QDateTime(date.isValid() ? date : QDate(1899, 12, 30), time);
}

// The stored times of a row moved to a new date (hours untouched).
void redate(ds::ClientDataSet &d, const QDate &date)
{
    for (const char *field : {"S_TIME", "E_TIME"}) {
        const QVariant v = valueOf(d, field);
        // An empty time stays empty; a new date does not create one.
        if (v.isNull()) continue;
        const QDateTime moved = onDate(date, v.toDateTime().time());
        // A time already on the right date is skipped, which keeps an unchanged row out of edit
        // state.
        if (moved == v.toDateTime()) continue;
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(moved);
    }
}

// A header's new date: its times and every line's times take it.
void redateAll(TDM_db_kyoiku &k, ds::ClientDataSet &header, ds::ClientDataSet *lines, const QDate &date)
{
    // The earlier flag value is put back, not simply false, so a call made while the flag is
    // already set does not clear it too soon.
    const bool was = k.RedatingFlg;
    k.RedatingFlg = true;
    try {
        redate(header, date);
        if (lines && lines->isActive() && !lines->isEmpty()) {
            // A line being edited is posted before the loop moves away from it.
            if (lines->state() != ds::DataSetState::Browse) lines->post();
            const int at = lines->recNo();
            for (int r = 1; r <= lines->recordCount(); ++r) {
                lines->moveTo(r);
                redate(*lines, date);
                // redate leaves a changed line in edit state, so it is posted before the next
                // move.
                if (lines->state() != ds::DataSetState::Browse) lines->post();
            }
            // The user's line becomes current again.
            lines->moveTo(at);
        }
    } catch (...) {
        k.RedatingFlg = was;
        throw;
    }
    k.RedatingFlg = was;
}

// Line hours from the times of a record line.
void startChanged(TDM_db_kyoiku &k, ds::Field &f)
{
    if (k.RedatingFlg || f.isNull()) return;
    ds::ClientDataSet &d = f.dataSet();
    const QVariant end = valueOf(d, "E_TIME");
    if (!end.isNull()) {
        d.fieldByName(u"JIKAN"_s).setValue(lineHours(f.value().toDateTime().time(), end.toDateTime().time()));
        return;
    }
    const QVariant hours = valueOf(d, "JIKAN");
    if (hours.isNull()) return;
    const QDateTime start = f.value().toDateTime();
    // With 1.5 in JIKAN and no end, endOfLine gets the start time and 1.5, and its result is put
    // on the start's date. Setting E_TIME runs endChanged in turn, which derives JIKAN again from
    // the two times.
    d.fieldByName(u"E_TIME"_s).setValue(QDateTime(start.date(), endOfLine(start.time(), hours.toDouble())));
}

// Works out the hours from both times. Unlike startChanged it does not work backwards: without a
// start, the entered end and the hours stay as they are.
void endChanged(TDM_db_kyoiku &k, ds::Field &f)
{
    if (k.RedatingFlg || f.isNull()) return;
    ds::ClientDataSet &d = f.dataSet();
    const QVariant start = valueOf(d, "S_TIME");
    if (start.isNull()) return;
    d.fieldByName(u"JIKAN"_s).setValue(lineHours(start.toDateTime().time(), f.value().toDateTime().time()));
}

// The implementer's name, cut to the column.
void implementerChanged(TDM_db_kyoiku &k, ds::Field &f)
{
    ds::ClientDataSet &d = f.dataSet();
    QVariant name;
    if (!f.isNull()) {
        fb::Query q(k.connection(), u"SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"_s);
        q.bind(u"SYAIN_ID"_s, f.asString());
        q.exec();
        // The name is cut by its CP932 length to 40, the width declared for J_SYAIN_NAME; the
        // guard's own name may be up to 80.
        if (q.next() && !q.value(0).isNull()) name = cp932::truncate(q.value(0).toString(), 40);
    }
    d.fieldByName(u"J_SYAIN_NAME"_s).setValue(name);
}

// The course's texts, implementer and hours into a line.
void courseChanged(TDM_db_kyoiku &k, ds::Field &f, bool planLine)
{
    ds::ClientDataSet &d = f.dataSet();
    QVariantMap course;
    if (!f.isNull()) {
        fb::Query q(k.connection(), u"SELECT KOSYU_NAME, NAIYO, HOUHOU, J_SYAIN_ID, JIKAN1, JIKAN2, JIKAN3"
                                      " FROM T_KOSYU WHERE KOSYU_ID = :KOSYU_ID"_s);
        q.bind(u"KOSYU_ID"_s, f.asString());
        q.exec();
        // Without a matching course the map stays empty, and the assignments below then clear the
        // line's columns.
        if (q.next())
            for (int i = 0; i < 7; ++i)
                course.insert(QStringList{u"KOSYU_NAME"_s, u"NAIYO"_s, u"HOUHOU"_s, u"J_SYAIN_ID"_s, u"JIKAN1"_s,
                                          u"JIKAN2"_s, u"JIKAN3"_s}[i],
                              q.value(i));
    }
    // Setting J_SYAIN_ID runs implementerChanged, which fills the name; that is why no name is
    // copied here.
    for (const char *field : {"KOSYU_NAME", "NAIYO", "HOUHOU", "J_SYAIN_ID"})
        d.fieldByName(QString::fromLatin1(field)).setValue(course.value(QString::fromLatin1(field)));
    if (planLine) {
        for (const char *field : {"JIKAN1", "JIKAN2", "JIKAN3"}) d.fieldByName(QString::fromLatin1(field)).setValue(course.value(QString::fromLatin1(field)));
        return;
    }
    // The record's header decides which of the course's three hours applies. An absent kind
    // reaches hoursForKind as empty text.
    const QString kind = valueOf(k.CDS_KYOIKU_J, "SHINNIN").toString();
    d.fieldByName(u"JIKAN"_s).setValue(course.isEmpty() ? QVariant()
                                                        : hoursForKind(kind, course.value(u"JIKAN1"_s),
                                                                       course.value(u"JIKAN2"_s),
                                                                       course.value(u"JIKAN3"_s)));
}

// An attendee or target row without a known guard is dropped before it is stored.
void dropUnknownGuard(ds::ClientDataSet &d)
{
    wiring::beforePost(d, [](ds::ClientDataSet &row) {
        if (!valueOf(row, "SYAIN_NAME").isNull()) return;
        // The state is read before cancel, which ends it. Cancelling removes a row just inserted,
        // but an existing row only returns to its old values and has to be deleted as well.
        const bool inserted = row.state() == ds::DataSetState::Insert;
        row.cancel();
        if (!inserted) row.deleteRecord();
        // Stops the post that called this handler, since its row is gone.
        throw ds::Abort();
    });
}

// Connects the datasets with the handlers above. The handlers keep a reference to k, so the module
// must outlive its datasets' events.
void bindEvents(TDM_db_kyoiku &k)
{
    TDM_db_m &dm = k.dm();
    // New rows.
    keyOnNew(k, k.CDS_KYOIKU_K, "KEIKAKU_ID", "STR_GET_KEIKAKU_ID");
    wiring::onNew(k.CDS_KYOIKU_K, [&k](ds::ClientDataSet &d) {
        const QDate today = k.today();
        // A new plan is dated today at midnight, and its training year is derived from the same
        // day, so the two agree at the start.
        d.fieldByName(u"KEIKAKU_DATE"_s).setValue(QDateTime(today, QTime(0, 0)));
        d.fieldByName(u"NENDO"_s).setValue(trainingYear(today));
    });
    keyOnNew(k, k.CDS_KYOIKU_K_SUB, "KEIKAKU_SUB_ID", "STR_GET_KEIKAKU_SUB_ID");
    // The line takes its parent's KEIKAKU_ID when it is added, so the plan must already have its
    // key by then.
    wiring::parentKeyOnNew(k.CDS_KYOIKU_K_SUB, k.CDS_KYOIKU_K, u"KEIKAKU_ID"_s);
    keyOnNew(k, k.CDS_KYOIKU_J, "JISSHI_ID", "STR_GET_JISSHI_ID");
    keyOnNew(k, k.CDS_KYOIKU_J_SUB, "JISSHI_SUB_ID", "STR_GET_JISSHI_SUB_ID");
    wiring::parentKeyOnNew(k.CDS_KYOIKU_J_SUB, k.CDS_KYOIKU_J, u"JISSHI_ID"_s);
    // An attendee row calls no key procedure: it consists of the parent's key and the guard's id.
    wiring::parentKeyOnNew(k.CDS_KYOIKU_J_SYAIN, k.CDS_KYOIKU_J, u"JISSHI_ID"_s);
    keyOnNew(k, k.CDS_SHIDO_K, "SHIDO_K_ID", "STR_GET_SHIDO_K_ID");
    wiring::parentKeyOnNew(k.CDS_SHIDO_K_SYAIN, k.CDS_SHIDO_K, u"SHIDO_K_ID"_s);
    keyOnNew(k, k.CDS_SHIDO_J, "SHIDO_J_ID", "STR_GET_SHIDO_J_ID");
    wiring::parentKeyOnNew(k.CDS_SHIDO_J_SYAIN, k.CDS_SHIDO_J, u"SHIDO_J_ID"_s);

    // Dates; a record's new date moves its times.
    const auto dateText = [&dm](ds::Field &f, const QString &t) { dm.DATE_SetText(f, t); };
    for (auto [d, field] : {std::pair{&k.CDS_KYOIKU_K, "KEIKAKU_DATE"}, std::pair{&k.CDS_KYOIKU_J, "JISSHI_DATE"},
                            std::pair{&k.CDS_SHIDO_K, "SHIDO_DATE"}, std::pair{&k.CDS_SHIDO_J, "SHIDO_DATE"}})
        d->fieldByName(QString::fromLatin1(field)).setOnSetText(dateText);
    // The lines are passed along because their times carry the header's date. Plans have no times,
    // so their dates need no such handler.
    wiring::onChange(k.CDS_KYOIKU_J, u"JISSHI_DATE"_s,
                     [&k](ds::Field &f) { redateAll(k, f.dataSet(), &k.CDS_KYOIKU_J_SUB, dateOf(f.value())); });
    // A guidance record has times in its header alone, hence no line dataset.
    wiring::onChange(k.CDS_SHIDO_J, u"SHIDO_DATE"_s,
                     [&k](ds::Field &f) { redateAll(k, f.dataSet(), nullptr, dateOf(f.value())); });

    // Times.
    const auto timeText = [&k](ds::Field &f, const QString &t) { k.CDS_KYOIKU_JS_TIMESetText(f, t); };
    for (ds::ClientDataSet *d : {&k.CDS_KYOIKU_J, &k.CDS_KYOIKU_J_SUB, &k.CDS_SHIDO_J})
        for (const char *field : {"S_TIME", "E_TIME"}) d->fieldByName(QString::fromLatin1(field)).setOnSetText(timeText);
    // Hours are derived in the course lines only; the times in the headers have no such handler.
    wiring::onChange(k.CDS_KYOIKU_J_SUB, u"S_TIME"_s, [&k](ds::Field &f) { startChanged(k, f); });
    wiring::onChange(k.CDS_KYOIKU_J_SUB, u"E_TIME"_s, [&k](ds::Field &f) { endChanged(k, f); });

    // Lines: implementer name, course defaults.
    for (ds::ClientDataSet *d : {&k.CDS_KYOIKU_K_SUB, &k.CDS_KYOIKU_J_SUB}) {
        wiring::onChange(*d, u"J_SYAIN_ID"_s, [&k](ds::Field &f) { implementerChanged(k, f); });
        // Worked out here and captured by value, because d points to the other dataset on the next
        // pass.
        const bool plan = d == &k.CDS_KYOIKU_K_SUB;
        wiring::onChange(*d, u"KOSYU_ID"_s, [&k, plan](ds::Field &f) { courseChanged(k, f, plan); });
    }
    // Attendees and targets.
    for (ds::ClientDataSet *d : {&k.CDS_KYOIKU_J_SYAIN, &k.CDS_SHIDO_K_SYAIN, &k.CDS_SHIDO_J_SYAIN}) {
        dropUnknownGuard(*d);
        // The rule requires a guard in each row, beside the check that drops rows with an unknown
        // one.
        d->setLineRule({.line = u"対象警備員"_s, .required = {{u"SYAIN_ID"_s, u"対象警備員"_s}}});
    }
    // Course lines: a line names its course.
    k.CDS_KYOIKU_K_SUB.setLineRule({.line = u"教育事項"_s, .required = {{u"KOSYU_ID"_s, u"教育事項"_s}},
                                    .typed = {u"NAIYO"_s, u"HOUHOU"_s, u"JIKAN1"_s, u"JIKAN2"_s, u"JIKAN3"_s,
                                              u"J_SYAIN_ID"_s, u"J_SYAIN_NAME"_s}});
    k.CDS_KYOIKU_J_SUB.setLineRule({.line = u"教育事項"_s, .required = {{u"KOSYU_ID"_s, u"教育事項"_s}},
                                    .typed = {u"NAIYO"_s, u"HOUHOU"_s, u"S_TIME"_s, u"E_TIME"_s, u"JIKAN"_s,
                                              u"J_SYAIN_ID"_s, u"J_SYAIN_NAME"_s}});
    // Guidance: the site's copies.
    for (ds::ClientDataSet *d : {&k.CDS_SHIDO_K, &k.CDS_SHIDO_J})
        wiring::onChange(*d, u"GENBA_ID"_s, [&k](ds::Field &f) { k.CDS_SHIDO_KGENBA_IDChange(f); });

    // Lists: the period text; the summary's row totals.
    for (ds::ClientDataSet *d : {&k.CDS_Q_KYOIKU_K, &k.CDS_Q_KYOIKU_J})
        wiring::onCalc(*d, [](ds::ClientDataSet &row) {
            // Year and half are read through valueOf, so a list row without them passes nulls to
            // periodText.
            row.fieldByName(u"KYOIKUKI"_s).setValue(periodText(valueOf(row, "NENDO"), valueOf(row, "HANKI")));
        });
    // The row totals come from the four hour columns of the guard's row, and the SUM_SUM_
    // aggregates then add them up over all rows.
    wiring::onCalc(k.CDS_KYOIKU_J_SYUKEI, [](ds::ClientDataSet &row) {
        const SummaryTotals t = summaryTotals(valueOf(row, "SHINNIN1"), valueOf(row, "SHINNIN2"),
                                              valueOf(row, "GENNIN1"), valueOf(row, "GENNIN2"));
        row.fieldByName(u"SUM_SHINNIN"_s).setValue(t.shinnin);
        row.fieldByName(u"SUM_GENNIN"_s).setValue(t.gennin);
        row.fieldByName(u"SUM_JIKAN"_s).setValue(t.jikan);
    });
}

}

void setUpSaveLog(TDM_db_kyoiku &k);

// Fields are declared before events are bound, because bindEvents calls fieldByName on them. It
// runs once per module, ahead of the datasets' first use.
void setUpRecords(TDM_db_kyoiku &k)
{
    declareCourseFields(k);
    declareFields(k);
    bindEvents(k);
    setUpSaveLog(k);
}

}

// Turns typed text into a time on the record's date. It serves the training header, its lines and
// the guidance record.
void TDM_db_kyoiku::CDS_KYOIKU_JS_TIMESetText(ds::Field &field, const QString &text)
{
    const std::optional<QTime> t = m_dm.typedTime(text);
    // Text that gives no time empties the field, so clearing the input clears the stored value.
    if (!t) {
        field.clear();
        return;
    }
    ds::ClientDataSet &d = field.dataSet();
    const bool guidance = &d == &CDS_SHIDO_J;
    // A course line has no date of its own and takes the training header's, the same date that
    // redateAll gives it later.
    const QVariant date = guidance ? kyoiku::valueOf(CDS_SHIDO_J, "SHIDO_DATE") : kyoiku::valueOf(CDS_KYOIKU_J, "JISSHI_DATE");
    // Before a date is entered the time is stored on the zero date; entering the date then moves
    // it through redateAll.
    field.setValue(kyoiku::onDate(kyoiku::dateOf(date), *t));
}

// Copies the site's customer, place, work category, code and name into the guidance plan or
// record. An empty or unknown site leaves the map empty, which clears those columns.
void TDM_db_kyoiku::CDS_SHIDO_KGENBA_IDChange(ds::Field &field)
{
    ds::ClientDataSet &d = field.dataSet();
    QVariantMap site;
    if (!field.isNull()) {
        // The outer join still returns a site whose customer is missing; just CUST_NAME is null
        // then.
        fb::Query q(connection(), QStringLiteral("SELECT G.CUST_ID, G.BASYO_ID, G.G_SYOZOKU_ID, G.GENBA_CD, G.GENBA_NAME,"
                                                 " C.CUST_NAME FROM T_GENBA G LEFT OUTER JOIN T_CUSTMOR C"
                                                 " ON C.CUST_ID = G.CUST_ID WHERE G.GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), field.asString());
        q.exec();
        if (q.next()) {
            // The names stand in the order of the selected columns, as the loop pairs them by
            // index.
            const char *names[] = {"CUST_ID", "BASYO_ID", "G_SYOZOKU_ID", "GENBA_CD", "GENBA_NAME", "CUST_NAME"};
            for (int i = 0; i < 6; ++i) site.insert(QString::fromLatin1(names[i]), q.value(i));
        }
    }
    for (const char *column : {"CUST_ID", "BASYO_ID", "G_SYOZOKU_ID", "GENBA_CD", "GENBA_NAME"})
        kyoiku::setIfDifferent(d, column, site.value(QString::fromLatin1(column)));
    // The place text is filled for the guidance record alone; in a plan SHIDO_BASYO is left
    // untouched.
    if (&d != &CDS_SHIDO_J) return;
    // Customer and site name go on separate lines, cut together to 400, the width declared for
    // SHIDO_BASYO. A long customer name therefore shortens the site name.
    const QString place = cp932::truncate(site.value(QStringLiteral("CUST_NAME")).toString() + QStringLiteral("\r\n")
                                              + site.value(QStringLiteral("GENBA_NAME")).toString(),
                                          400);
    kyoiku::setIfDifferent(d, "SHIDO_BASYO", place);
}
