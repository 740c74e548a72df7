/*
 * Declares the fields, lookups and event handlers of the module's datasets: the record with its
 * placements and vehicles, the bulk and import grids, and the daily lists. The setUp functions run
 * once on a module and leave behind handlers that hold it by reference, so the module must outlive
 * the use of its datasets. Typed text passes through a field's setText, which stores a key; its
 * changed handler then fills the dependent fields, and beforePost checks the row and completes
 * keys, dates and order numbers. New rows copy their link to the record from the current row of
 * CDS_KANSEI.
 */
#include "KanseiRecords.h"

#include "KanseiRules.h"
#include "TDM_db_kansei.h"

#include "core/Messages.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"
#include "ui/CodeField.h"
#include "ui/PickerDialog.h"
#include "ui/Messages.h"

#include <QGuiApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kansei {

namespace {

using D = TDM_db_lookup;
using wiring::LookupDeclaration;

// The record has a current row, also one being added and not yet posted.
bool hasRecord(const ds::ClientDataSet &r)
{
    return r.isActive() && (!r.isEmpty() || r.state() == ds::DataSetState::Insert);
}

// Gives a writable field even from a const dataset; the handlers below use it both to read and to
// set values.
ds::Field &F(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)); }
QVariant V(const ds::ClientDataSet &d, const char *name) { return d.fieldByName(QString::fromLatin1(name)).value(); }

// Looks a value up in one of the lookup module's table copies. A null key, an absent module or a
// closed copy gives null instead of an error, so display handlers can call it at any time.
QVariant fromCopy(wiring::CopyMember copy, const char *keyField, const QVariant &key, const char *result)
{
    if (key.isNull() || !DM_db_lookup) return QVariant();
    const ds::ClientDataSet &c = DM_db_lookup->*copy;
    if (!c.isActive()) return QVariant();
    return c.lookup(QString::fromLatin1(keyField), key, QString::fromLatin1(result));
}

// "2024/03/01 (金)", or without the blank "2024/03/01(金)".
QString weekdayDate(const ds::Field &f, bool blank)
{
    if (f.isNull()) return QString();
    // Qt numbers the weekdays from 1 for Monday to 7 for Sunday, hence the Monday-first table and
    // the index less one.
    static const char *const days[] = {"月", "火", "水", "木", "金", "土", "日"};
    const QDate d = f.asDateTime().date();
    return d.toString(QStringLiteral("yyyy/MM/dd")) + (blank ? QStringLiteral(" (") : QStringLiteral("("))
           + QString::fromUtf8(days[d.dayOfWeek() - 1]) + QLatin1Char(')');
}
// Fits weekdayDate to the signature of a getText handler; the display flag makes no difference to
// the text.
QString dateWithWeekday(const ds::Field &f, bool) { return weekdayDate(f, true); }

// A plain picker of a table, standing in until the area's own picker is registered.
std::unique_ptr<PickerDialog> plainPicker(const char *form, const char *caption, ds::ClientDataSet *list,
                                          const char *table, const char *key, const char *code,
                                          const char *name)
{
    // Code and name serve both as the search columns and as the grid's two columns; the key field
    // is what a choice returns. The table and field names must match the dataset passed as list.
    PickerDeclaration decl;
    decl.formName = QString::fromLatin1(form);
    decl.caption = QString::fromUtf8(caption);
    decl.clientSize = QSize(480, 420);
    decl.minimumSize = QSize(320, 240);
    decl.list = list;
    decl.table = QString::fromLatin1(table);
    decl.keyField = QString::fromLatin1(key);
    decl.codeField = QString::fromLatin1(code);
    decl.nameField = QString::fromLatin1(name);
    decl.searchColumns = {{u"コードNo"_s, QString::fromLatin1(code)}, {u"名称"_s, QString::fromLatin1(name)}};
    decl.columns = {GridColumn{QString::fromLatin1(code), u"コードNo"_s, 80}, GridColumn{QString::fromLatin1(name), u"名称"_s, 300}};
    return std::make_unique<PickerDialog>(decl);
}

// Throws rather than returning null, so a picker is never built on a list that does not exist.
ds::ClientDataSet *listOf(PickerList TDM_db_list::*member)
{
    if (!DM_db_list) throw std::logic_error("the picker-list module must exist");
    return &(DM_db_list->*member);
}

// The site's code read from T_GENBA ("" for an empty or unknown key).
QString siteCode(fb::Connection &db, const QString &key)
{
    fb::Query q(db, QStringLiteral("SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
    q.bind(QStringLiteral("GENBA_ID"), key);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// The common form of a time field: shown as "h:mm", with typed text going through the module's
// TIMESetText. The module is captured by reference.
ds::FieldDef timeField(TDM_db_kansei &dm, const char *name)
{
    return ds::dateTime(QString::fromLatin1(name)).format(QStringLiteral("h:mm")).edit(QStringLiteral("hh:nn:ss"))
        .setText([&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); });
}

// SORT_ID of the last row in the present order, the row being added left out.
QVariant lastSortId(const ds::ClientDataSet &d, bool *hasRows)
{
    const ds::Field &sort = F(d, "SORT_ID");
    // recNo() counts from 1 and valueAt() from 0, so record 3 is position 2. Outside an insert -1
    // matches no position and every row counts.
    const int self = d.state() == ds::DataSetState::Insert ? d.recNo() - 1 : -1;
    for (int pos = d.visibleRowCount() - 1; pos >= 0; --pos) {
        if (pos == self) continue;
        *hasRows = true;
        // The value may itself be null when the last row has no SORT_ID; hasRows tells that case
        // apart from having no other row.
        return d.valueAt(pos, sort);
    }
    *hasRows = false;
    return QVariant();
}

// Collects the non-null keys of a field over the visible rows, without moving the current row, and
// passes them to quotedKeys(). With skipCurrent false the row being edited counts too. A closed
// dataset gives an empty text before any field is looked up.
QString keysOf(const ds::ClientDataSet &d, const char *field, bool skipCurrent)
{
    QStringList keys;
    if (!d.isActive()) return QString();
    const ds::Field &f = F(d, field);
    const int self = skipCurrent ? d.recNo() - 1 : -1;
    for (int pos = 0; pos < d.visibleRowCount(); ++pos) {
        if (pos == self) continue;
        const QVariant v = d.valueAt(pos, f);
        if (!v.isNull()) keys << v.toString();
    }
    return quotedKeys(keys);
}

// The placement picker's part until Part of the guard picker registers its own:
// the guard whose code is the text among the listed guards, else a plain picker.
TypedCode plainGuardTyping(const QString &code)
{
    std::unique_ptr<PickerDialog> picker = plainPicker("F_kansei_syain_list", "隊員リスト",
                                                       listOf(&TDM_db_list::CDS_KANSEI_SYAIN_LIST), "T_SYAIN",
                                                       "SYAIN_ID", "SYAIN_CD", "SYAIN_NAME");
    // The wait cursor covers opening the list and the search in it. It is restored on the
    // exception path as well, as an override left in place would stay for the whole application.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        picker->LIST_OPEN(code);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    ds::ClientDataSet &list = picker->list();
    // A code that matches a listed guard is taken without showing the dialog.
    const QVariant found = list.lookup(u"SYAIN_CD"_s, code, u"SYAIN_ID"_s);
    QGuiApplication::restoreOverrideCursor();
    if (!found.isNull()) return {true, found.toString()};
    // No match: the typed code is put into the picker's entry field and the user chooses. Closing
    // without OK returns a default TypedCode, which the caller treats as no choice.
    picker->E_ID->setText(code);
    Msg::Exec(picker.get());
    if (!picker->OkFlg) return {};
    return {true, picker->SelectId};
}

// The guard's code, name and reading looked up by SYAIN_ID.
QList<LookupDeclaration> guardLookups()
{
    // Shared by the placements and the bulk grid. All three follow SYAIN_ID; SYAIN_CD matters
    // beyond display, as the beforePost handlers of both datasets use it to tell whether the guard
    // is known.
    return {
        {.name = "SYAIN_CD", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
         .resultField = "SYAIN_CD", .size = 10},
        {.name = "SYAIN_NAME", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
         .resultField = "SYAIN_NAME", .size = 80},
        {.name = "SYAIN_NAME_KANA", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID",
         .lookupKeyFields = "SYAIN_ID", .resultField = "SYAIN_NAME_KANA", .size = 120},
    };
}

// Sets up CDS_KANSEI, the record the placements and vehicles hang on. Client and site are stored
// as keys but shown and typed as codes, through a CodeField source each.
void setUpRecord(TDM_db_kansei &dm)
{
    ds::ClientDataSet &r = dm.CDS_KANSEI;
    // The copy and the picker are fetched inside lambdas, at the time of use, so neither the
    // lookup module nor clientPicker has to exist yet when this runs. A registered picker takes
    // precedence over the plain one.
    CodeField::Source client{
        CodeField::fromCopy([] { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; }, u"CUST_ID"_s,
                            u"CUST_CD"_s),
        [&dm]() -> std::unique_ptr<PickerDialog> {
            if (dm.clientPicker) return dm.clientPicker();
            return plainPicker("F_cust_list", "契約先リスト", listOf(&TDM_db_list::CDS_CUST_LIST), "T_CUSTMOR",
                               "CUST_ID", "CUST_CD", "CUST_NAME");
        }};
    // Unlike the client, the site has no table copy behind it: its code is read from the database
    // with a query for the key.
    CodeField::Source site{
        [&dm](const QString &key) { return siteCode(dm.connection(), key); },
        [&dm]() -> std::unique_ptr<PickerDialog> {
            if (dm.sitePicker) return dm.sitePicker();
            return plainPicker("F_genba_list", "業務リスト", listOf(&TDM_db_list::CDS_GENBA_LIST), "T_GENBA",
                               "GENBA_ID", "GENBA_CD", "GENBA_NAME");
        }};
    r.define({
        ds::text(u"KANSEI_ID"_s, 10).key(),
        ds::dateTime(u"KANSEI_DATE"_s).getText(dateWithWeekday)
            .setText([&dm](ds::Field &f, const QString &t) { dm.DATESetText(f, t); }),
        ds::text(u"CUST_ID"_s, 10)
            .getText([client](const ds::Field &f, bool) { return CodeField::displayText(client, f); })
            .setText([client](ds::Field &f, const QString &t) { CodeField::enterText(client, f, t); })
            .changed([](ds::Field &f) {
                // The client's affiliation is kept in the record and follows each change of the
                // client; clearing the client, or a key not in the copy, sets it to null.
                F(f.dataSet(), "C_SYOZOKU_ID").setValue(fromCopy(&D::CDS_T_CUSTMOR, "CUST_ID", f.value(), "SYOZOKU_ID"));
            }),
        ds::text(u"C_SYOZOKU_ID"_s, 10),
        ds::text(u"BASYO_ID"_s, 10),
        ds::text(u"G_SYOZOKU_ID"_s, 10),
        ds::text(u"GENBA_ID"_s, 10)
            .getText([site](const ds::Field &f, bool) { return CodeField::displayText(site, f); })
            .setText([site](ds::Field &f, const QString &t) { CodeField::enterText(site, f, t); })
            .changed([&dm](ds::Field &f) { CDS_KANSEIGENBA_IDChange(dm, f); }),
        // Named in the messages of a typed value (the row's caption is "勤務時間").
        ds::integer(u"YOTEI_SU"_s).range(0, 32767).label(u"予定人数"_s),   // SMALLINT; no headcount below zero
        ds::integer(u"Y_SYUTSUDO_MIN"_s).label(u"出動確認"_s),
        timeField(dm, "JOBAN"),
        timeField(dm, "GEBAN"),
        ds::internal(u"GENBA_CD"_s, ds::FieldType::String, 10),
        ds::internal(u"GENBA_NAME"_s, ds::FieldType::String, 200),
        ds::internal(u"TOKUTEI_FLG"_s, ds::FieldType::String, 8),
        ds::calculated(u"KADO_JIKAN"_s, ds::FieldType::Float).format(QStringLiteral(",0.###")),
    });
    wiring::lookupsAtOpen(r, {{.name = "CUST_CD", .copy = &D::CDS_T_CUSTMOR, .keyFields = "CUST_ID",
                               .lookupKeyFields = "CUST_ID", .resultField = "CUST_CD", .size = 10},
                              {.name = "CUST_NAME", .copy = &D::CDS_T_CUSTMOR, .keyFields = "CUST_ID",
                               .lookupKeyFields = "CUST_ID", .resultField = "CUST_NAME", .size = 200}});
    dm.dm().setKeyOnNewRecord(r, u"KANSEI_ID"_s, u"STR_GET_KANSEI_ID"_s);
    // Recomputed from the planned times, not stored; the hours follow a change of JOBAN or GEBAN
    // without further code.
    r.onCalcFields = [](ds::ClientDataSet &d) {
        F(d, "KADO_JIKAN").setValue(plannedHours(V(d, "JOBAN"), V(d, "GEBAN")));
    };
}

// Sets up CDS_KANSEI_MEISAI, the guards placed on the current record. Each row repeats keys and
// date of the record, and beforePost brings date and times into line again at every post.
void setUpPlacements(TDM_db_kansei &dm)
{
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    const ds::SetTextHandler words = wiring::acceptWords({u"直接"_s, u"メール"_s, u"電話"_s, u"その他"_s});
    m.define({
        ds::text(u"KANSEI_ID"_s, 10).key(),
        ds::text(u"MEISAI_ID"_s, 10).key().setRequired(false),
        ds::text(u"SYAIN_ID"_s, 10)
            .getText([](const ds::Field &f, bool) {
                // The field holds the guard's key but shows the guard's code; a key missing from
                // the copy shows as empty text.
                return fromCopy(&D::CDS_T_SYAIN, "SYAIN_ID", f.value(), "SYAIN_CD").toString();
            })
            .setText([&dm](ds::Field &f, const QString &t) { dm.CDS_KANSEI_MEISAISYAIN_IDSetText(f, t); })
            .changed([&dm](ds::Field &f) {
                // Both start as null, so a cleared guard or one no longer in T_SYAIN also clears
                // the affiliation and trainee mark left by the guard before. The values come from
                // the database, not from the copy.
                QVariant affiliation, trainee;
                if (!f.isNull()) {
                    fb::Query q(dm.connection(),
                                QStringLiteral("SELECT SYOZOKU_ID, MINARAI_FLG FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"));
                    q.bind(QStringLiteral("SYAIN_ID"), f.value());
                    q.exec();
                    if (q.next()) {
                        affiliation = q.value(0);
                        trainee = q.value(1);
                    }
                }
                F(f.dataSet(), "SYOZOKU_ID").setValue(affiliation);
                F(f.dataSet(), "MINARAI_FLG").setValue(trainee);
            }),
        ds::text(u"SYOZOKU_ID"_s, 10),
        ds::text(u"Q_FLG"_s, 8).setText(words),
        ds::text(u"A_FLG"_s, 8).setText(wiring::acceptWords({u"済"_s})),
        ds::text(u"MINARAI_FLG"_s, 8).setText(wiring::acceptWords({u"＊"_s})),
        ds::text(u"TYUSHI_FLG"_s, 8).setText(wiring::acceptWords({Cancelled})),
        timeField(dm, "JOBAN"),
        timeField(dm, "GEBAN"),
        timeField(dm, "SYUTSUDO"),
        ds::integer(u"SORT_ID"_s),
        ds::calculated(u"AGE"_s, ds::FieldType::Integer),
    });
    // The guard lookups plus personal columns; BIRTH is the one the calculated AGE is based on.
    wiring::lookupsAtOpen(m, guardLookups() + QList<LookupDeclaration>{
        {.name = "KOYO_KUBUN", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
         .resultField = "KOYO_KUBUN", .size = 40},
        {.name = "BIRTH", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
         .resultField = "BIRTH", .size = 0, .type = ds::FieldType::DateTime},
        {.name = "SEX", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
         .resultField = "SEX", .size = 4},
        {.name = "EMAIL", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
         .resultField = "EMAIL", .size = 100},
    });
    m.onCalcFields = [&dm](ds::ClientDataSet &d) {
        // Without the lookup module there is no BIRTH field.
        const ds::Field *birth = d.findField(u"BIRTH"_s);
        F(d, "AGE").setValue(birth ? ageOn(birth->value(), dm.todayDate()) : QVariant());
    };
    // A confirmed record takes no new row (silently).
    m.beforeInsert = [&dm](ds::ClientDataSet &) {
        const ds::ClientDataSet &r = dm.CDS_KANSEI;
        // The record's confirmation is read at each insert, so confirming a record stops new rows
        // without setting the dataset up again. Abort ends the insert.
        if (hasRecord(r) && V(r, "K_KAKUTEI_FLG").toString() == Confirmed) throw ds::Abort();
    };
    // Without a current record the new row stays blank. Otherwise the shared key fields have the
    // same names on both sides, and only the date differs: KANSEI_DATE becomes MEISAI_DATE.
    m.onNewRecord = [&dm](ds::ClientDataSet &d) {
        const ds::ClientDataSet &r = dm.CDS_KANSEI;
        if (!hasRecord(r)) return;
        for (const char *name : {"KANSEI_ID", "CUST_ID", "C_SYOZOKU_ID", "BASYO_ID", "GENBA_ID", "G_SYOZOKU_ID"})
            F(d, name).setValue(V(r, name));
        F(d, "MEISAI_DATE").setValue(V(r, "KANSEI_DATE"));
        // The planned times are proposed only when this option is on; otherwise the user types
        // them for each guard.
        if (dm.KANSEI_SUB_TIME_COPY) {
            F(d, "JOBAN").setValue(V(r, "JOBAN"));
            F(d, "GEBAN").setValue(V(r, "GEBAN"));
        }
    };
    // The steps depend on their order: the guard is checked first so that a refused row uses up no
    // key, and the date is settled before the times are placed on it.
    m.beforePost = [&dm](ds::ClientDataSet &d) {
        // Tests the looked-up code rather than SYAIN_ID, which refuses a missing guard and also a
        // key the copy does not know. A dataset without the lookup field is refused the same way.
        const ds::Field *code = d.findField(u"SYAIN_CD"_s);
        if (!code || code->isNull()) {
            messages::showMessage(messages::Kind::Warning, TDM_db_kansei::noGuardText());
            throw ds::Abort();
        }
        // A key is drawn only for a row that has none, so posting an edited row keeps its key.
        if (V(d, "MEISAI_ID").isNull())
            F(d, "MEISAI_ID").setValue(dm.dm().NEW_KEY(u"STR_GET_KANSEI_MEISAI_ID"_s));
        const ds::ClientDataSet &r = dm.CDS_KANSEI;
        // The record's date overrides the row's at each post; after the record's date was changed,
        // rows get the new date only when they are posted.
        if (hasRecord(r)) F(d, "MEISAI_DATE").setValue(V(r, "KANSEI_DATE"));
        const QVariant day = V(d, "MEISAI_DATE");
        // Both times are computed again from the row's date by placeOnDay(). Without a date they
        // stay as typed.
        if (!day.isNull()) {
            const DutyTimes t = placeOnDay(day.toDateTime().date(), V(d, "JOBAN"), V(d, "GEBAN"));
            F(d, "JOBAN").setValue(t.on);
            F(d, "GEBAN").setValue(t.off);
        }
        // A row without an order number gets one from that of the last other row; the row being
        // added is left out of that search, as its own number is still null.
        if (V(d, "SORT_ID").isNull()) {
            bool hasRows = false;
            const QVariant last = lastSortId(d, &hasRows);
            F(d, "SORT_ID").setValue(nextSortId(hasRows, last));
        }
    };
}

// Sets up CDS_KANSEI_HAISYA, the vehicles assigned to the current record. It works like the
// placements: keys from the record, a check at post, then key and times.
void setUpVehicles(TDM_db_kansei &dm)
{
    ds::ClientDataSet &h = dm.CDS_KANSEI_HAISYA;
    CodeField::Source vehicle{
        CodeField::fromCopy([] { return DM_db_lookup ? &DM_db_lookup->CDS_T_SYARYO : nullptr; }, u"SYARYO_ID"_s,
                            u"SYARYO_CD"_s),
        [&dm]() -> std::unique_ptr<PickerDialog> {
            const ds::ClientDataSet &r = dm.CDS_KANSEI;
            // Stays an invalid time when there is no record or the record has no date; otherwise
            // it is 0:00 of the record's day.
            QDateTime day;
            if (hasRecord(r) && !V(r, "KANSEI_DATE").isNull())
                day = QDateTime(V(r, "KANSEI_DATE").toDateTime().date(), QTime(0, 0));
            // The vehicles already assigned here, gathered afresh whenever the picker is asked
            // for. A registered vehicle picker receives the day and these keys; the plain one gets
            // neither.
            const QString used = keysOf(dm.CDS_KANSEI_HAISYA, "SYARYO_ID", false);
            if (dm.vehiclePicker) return dm.vehiclePicker(day, used);
            return plainPicker("F_syaryo_list", "車両リスト", listOf(&TDM_db_list::CDS_SYARYO_LIST), "T_SYARYO",
                               "SYARYO_ID", "SYARYO_CD", "SYARYO_NAME");
        }};
    h.define({
        ds::text(u"KANSEI_ID"_s, 10).key(),
        ds::text(u"HAISYA_ID"_s, 10).key().setRequired(false),
        ds::text(u"SYARYO_ID"_s, 10)
            .getText([vehicle](const ds::Field &f, bool) { return CodeField::displayText(vehicle, f); })
            .setText([vehicle](ds::Field &f, const QString &t) { CodeField::enterText(vehicle, f, t); }),
        timeField(dm, "S_TIME"),
        timeField(dm, "E_TIME"),
    });
    wiring::lookupsAtOpen(h, {
        {.name = "SYARYO_CD", .copy = &D::CDS_T_SYARYO, .keyFields = "SYARYO_ID", .lookupKeyFields = "SYARYO_ID",
         .resultField = "SYARYO_CD", .size = 10},
        {.name = "SYARYO_NAME", .copy = &D::CDS_T_SYARYO, .keyFields = "SYARYO_ID",
         .lookupKeyFields = "SYARYO_ID", .resultField = "SYARYO_NAME", .size = 100},
        {.name = "SYARYO_NO", .copy = &D::CDS_T_SYARYO, .keyFields = "SYARYO_ID", .lookupKeyFields = "SYARYO_ID",
         .resultField = "SYARYO_NO", .size = 40},
    });
    // Links the new row to the record and copies its day, which beforePost later uses to place the
    // times.
    h.onNewRecord = [&dm](ds::ClientDataSet &d) {
        const ds::ClientDataSet &r = dm.CDS_KANSEI;
        if (!hasRecord(r)) return;
        F(d, "KANSEI_ID").setValue(V(r, "KANSEI_ID"));
        F(d, "HAISYA_DATE").setValue(V(r, "KANSEI_DATE"));
    };
    // Declares the vehicle as the required entry of a line and the two times as its other typed
    // fields.
    h.setLineRule({.line = u"配車"_s, .required = {{u"SYARYO_ID"_s, u"車両"_s}}, .typed = {u"S_TIME"_s, u"E_TIME"_s}});
    h.beforePost = [&dm](ds::ClientDataSet &d) {
        const ds::Field *code = d.findField(u"SYARYO_CD"_s);
        // As with guards, the looked-up code decides: an empty or unknown vehicle stops the post
        // with a message, before a key is drawn.
        if (!code || code->isNull()) {
            messages::showMessage(messages::Kind::Warning, TDM_db_kansei::noVehicleText());
            throw ds::Abort();
        }
        if (V(d, "HAISYA_ID").isNull()) F(d, "HAISYA_ID").setValue(dm.dm().NEW_KEY(u"STR_GET_HAISYA_ID"_s));
        // Here the date is the one the row got when it was added; unlike the placements, it is not
        // taken from the record again at post.
        const QVariant day = V(d, "HAISYA_DATE");
        if (!day.isNull()) {
            const DutyTimes t = placeOnDay(day.toDateTime().date(), V(d, "S_TIME"), V(d, "E_TIME"));
            F(d, "S_TIME").setValue(t.on);
            F(d, "E_TIME").setValue(t.off);
        }
    };
}

}

// Runs after the site key of a record changed and copies the site's data into it. The query runs
// once per change, and a failed query leaves through the exception before any field was set.
void CDS_KANSEIGENBA_IDChange(TDM_db_kansei &dm, ds::Field &field)
{
    ds::ClientDataSet &r = field.dataSet();
    // All null to begin with, so an empty site or a key without a row in T_GENBA wipes the values
    // of the previous site instead of keeping them.
    QVariant category, destination, code, name, needed, mark;
    if (!field.isNull()) {
        fb::Query q(dm.connection(), QStringLiteral(
            "SELECT G_SYOZOKU_ID, BASYO_ID, GENBA_CD, GENBA_NAME, HITSUYO_SU, TOKUTEI_FLG FROM T_GENBA"
            " WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), field.value());
        q.exec();
        if (q.next()) {
            category = q.value(0);
            destination = q.value(1);
            code = q.value(2);
            name = q.value(3);
            needed = q.value(4);
            mark = q.value(5);
        }
    }
    F(r, "G_SYOZOKU_ID").setValue(category);
    F(r, "BASYO_ID").setValue(destination);
    F(r, "GENBA_CD").setValue(code);
    F(r, "GENBA_NAME").setValue(name);
    F(r, "TOKUTEI_FLG").setValue(mark);
    // The site's required number is only a first proposal. With 3 already entered, choosing a site
    // that needs 5 leaves 3; an empty field becomes 5.
    if (V(r, "YOTEI_SU").isNull()) F(r, "YOTEI_SU").setValue(needed);
}

void setUpEditingChain(TDM_db_kansei &dm)
{
    setUpRecord(dm);
    setUpPlacements(dm);
    setUpVehicles(dm);
}

// Sets up the grid for placing guards in bulk: one row per guard with a mark for each weekday and
// two times. No key field is declared; the guard is the required field.
void setUpBulkGrid(TDM_db_kansei &dm)
{
    ds::ClientDataSet &b = dm.CDS_KANSEI_MEISAI_IKKATSU;
    CodeField::Source guard{
        CodeField::fromCopy([] { return DM_db_lookup ? &DM_db_lookup->CDS_T_SYAIN : nullptr; }, u"SYAIN_ID"_s,
                            u"SYAIN_CD"_s),
        [&dm]() -> std::unique_ptr<PickerDialog> {
            if (dm.syainPicker) return dm.syainPicker();
            return plainPicker("F_syain_list", "隊員リスト", listOf(&TDM_db_list::CDS_SYAIN_LIST), "T_SYAIN",
                               "SYAIN_ID", "SYAIN_CD", "SYAIN_NAME");
        },
        true};
    const QString worked = u"○"_s;
    // Only the exact mark "○" is stored; other text, including an empty one, clears the day. A
    // weekday field thus holds either the mark or null.
    const ds::SetTextHandler weekday = [worked](ds::Field &f, const QString &t) {
        f.setValue(t == worked ? QVariant(worked) : QVariant());
    };
    b.define({
        ds::text(u"SYAIN_ID"_s, 10).setRequired()
            .getText([guard](const ds::Field &f, bool) { return CodeField::displayText(guard, f); })
            .setText([guard](ds::Field &f, const QString &t) { CodeField::enterText(guard, f, t); }),
        ds::text(u"SUN"_s, 4).setText(weekday),
        ds::text(u"MON"_s, 4).setText(weekday),
        ds::text(u"TUE"_s, 4).setText(weekday),
        ds::text(u"WED"_s, 4).setText(weekday),
        ds::text(u"THU"_s, 4).setText(weekday),
        ds::text(u"FRI"_s, 4).setText(weekday),
        ds::text(u"SAT"_s, 4).setText(weekday),
        ds::internal(u"JOBAN"_s, ds::FieldType::DateTime).format(QStringLiteral("h:mm"))
            .setText([&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); }),
        ds::internal(u"GEBAN"_s, ds::FieldType::DateTime).format(QStringLiteral("h:mm"))
            .setText([&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); }),
    });
    wiring::lookupsAtOpen(b, guardLookups());
    // A new row works on the weekdays the site works.
    b.onNewRecord = [&dm, worked](ds::ClientDataSet &d) {
        // Without a site there is nothing to propose, and the weekdays of the new row stay empty.
        if (dm.M_KANSEI_GENBA_ID.isEmpty()) return;
        // In the same order as the columns of the SELECT below, because the loop pairs them by
        // index: value 0 goes to SUN, value 6 to SAT.
        static const char *const days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
        fb::Query q(dm.connection(), QStringLiteral(
            "SELECT SUN, MON, TUE, WED, THU, FRI, SAT FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), dm.M_KANSEI_GENBA_ID);
        q.exec();
        if (!q.next()) return;
        // Only worked days are set; the other fields keep the null of a new row.
        for (int i = 0; i < 7; ++i)
            if (q.value(i).toString() == worked) F(d, days[i]).setValue(worked);
    };
    // Stops a row whose guard is empty or not found in the lookup; nothing else is filled in at
    // post.
    b.beforePost = [](ds::ClientDataSet &d) {
        const ds::Field *code = d.findField(u"SYAIN_CD"_s);
        if (!code || code->isNull()) {
            messages::showMessage(messages::Kind::Warning, TDM_db_kansei::noGuardText());
            throw ds::Abort();
        }
    };
}

// Sets up the grid in which imported records are corrected. Site and guard accept exact codes
// without opening a picker, whereas the client goes through CodeField and its picker.
void setUpImportGrid(TDM_db_kansei &dm)
{
    ds::ClientDataSet &g = dm.CDS_KANSEI_IMPORT;
    CodeField::Source client{
        CodeField::fromCopy([] { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; }, u"CUST_ID"_s,
                            u"CUST_CD"_s),
        [&dm]() -> std::unique_ptr<PickerDialog> {
            if (dm.clientPicker) return dm.clientPicker();
            return plainPicker("F_cust_list", "契約先リスト", listOf(&TDM_db_list::CDS_CUST_LIST), "T_CUSTMOR",
                               "CUST_ID", "CUST_CD", "CUST_NAME");
        }};
    g.define({
        ds::text(u"KANSEI_ID"_s, 10).key(),
        ds::text(u"CUST_ID"_s, 10)
            .getText([client](const ds::Field &f, bool) { return CodeField::displayText(client, f); })
            .setText([client](ds::Field &f, const QString &t) { CodeField::enterText(client, f, t); }),
        // An exact site code, or nothing.
        ds::text(u"GENBA_ID"_s, 10)
            .getText([](const ds::Field &f, bool) { return F(f.dataSet(), "GENBA_CD").asString(); })
            .setText([&dm](ds::Field &f, const QString &t) {
                // Text that matches no site code stores null, replacing the former site; the
                // changed handler reacts to the stored value.
                QVariant site;
                if (!t.isEmpty()) {
                    fb::Query q(dm.connection(), QStringLiteral("SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = :CD"));
                    q.bind(QStringLiteral("CD"), t);
                    q.exec();
                    if (q.next()) site = q.value(0);
                }
                f.setValue(site);
            })
            .changed([&dm](ds::Field &f) {
                // The site brings its code, name and client along. The client is overwritten even
                // if one was entered before, and an emptied site empties it too.
                QVariant code, name, cust;
                if (!f.isNull()) {
                    fb::Query q(dm.connection(), QStringLiteral(
                        "SELECT GENBA_CD, GENBA_NAME, CUST_ID FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
                    q.bind(QStringLiteral("GENBA_ID"), f.value());
                    q.exec();
                    if (q.next()) {
                        code = q.value(0);
                        name = q.value(1);
                        cust = q.value(2);
                    }
                }
                F(f.dataSet(), "GENBA_CD").setValue(code);
                F(f.dataSet(), "GENBA_NAME").setValue(name);
                F(f.dataSet(), "CUST_ID").setValue(cust);
            }),
        // An exact guard code, or nothing.
        ds::text(u"SYAIN_ID"_s, 10)
            .getText([](const ds::Field &f, bool) {
                // The key is shown as the guard's code, read from the table copy.
                return fromCopy(&D::CDS_T_SYAIN, "SYAIN_ID", f.value(), "SYAIN_CD").toString();
            })
            .setText([](ds::Field &f, const QString &t) {
                // Searches the copy by code instead of the database. An unknown code, an absent
                // module or a closed copy all store null.
                QVariant guard;
                if (!t.isEmpty() && DM_db_lookup && DM_db_lookup->CDS_T_SYAIN.isActive())
                    guard = DM_db_lookup->CDS_T_SYAIN.lookup(u"SYAIN_CD"_s, t, u"SYAIN_ID"_s);
                f.setValue(guard);
            }),
        ds::internal(u"GENBA_CD"_s, ds::FieldType::String, 10),
        ds::internal(u"GENBA_NAME"_s, ds::FieldType::String, 200),
        ds::internal(u"JOBAN"_s, ds::FieldType::DateTime).format(QStringLiteral("h:mm"))
            .setText([&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); }),
        ds::internal(u"GEBAN"_s, ds::FieldType::DateTime).format(QStringLiteral("h:mm"))
            .setText([&dm](ds::Field &f, const QString &t) { dm.TIMESetText(f, t); }),
    });
    wiring::lookupsAtOpen(g, {
        {.name = "CUST_CD", .copy = &D::CDS_T_CUSTMOR, .keyFields = "CUST_ID", .lookupKeyFields = "CUST_ID",
         .resultField = "CUST_CD", .size = 10},
        {.name = "CUST_NAME", .copy = &D::CDS_T_CUSTMOR, .keyFields = "CUST_ID", .lookupKeyFields = "CUST_ID",
         .resultField = "CUST_NAME", .size = 200},
        {.name = "SYAIN_CD", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
         .resultField = "SYAIN_CD", .size = 10},
        {.name = "SYAIN_NAME", .copy = &D::CDS_T_SYAIN, .keyFields = "SYAIN_ID", .lookupKeyFields = "SYAIN_ID",
         .resultField = "SYAIN_NAME", .size = 80},
    });
    // A key of its own for each row (the rows are told apart, nothing more).
    g.onNewRecord = [](ds::ClientDataSet &d) {
        // The counter is static, so it runs on across rows and reopenings. The number is padded to
        // the field's ten characters, the first being 0000000001; the remainder keeps it to nine
        // digits at most, and keys would repeat only after 1000000000 rows.
        static quint32 next = 0;
        F(d, "KANSEI_ID").setValue(QStringLiteral("%1").arg(++next % 1000000000u, 10, 10, QLatin1Char('0')));
    };
}

// Sets up the read-only side of the daily view: the record list with its headcounts and totals,
// the cancelled counts it looks up, and the lists of placements.
void setUpDailyDataSets(TDM_db_kansei &dm)
{
    ds::ClientDataSet &d = dm.CDS_D_KANSEI;
    // The placed and shortage totals add up the CAL_ fields rather than the raw counts, so they
    // follow the rule for cancelled placements applied in onCalcFields. TYUSHI_SU comes from
    // CDS_D_TYUSHI_COUNT by KANSEI_ID, so that dataset has to be loaded for the figures to take
    // cancellations into account.
    d.define({
        ds::text(u"KANSEI_ID"_s, 10),
        ds::dateTime(u"JOBAN"_s).format(QStringLiteral("h:mm")),
        ds::dateTime(u"GEBAN"_s).format(QStringLiteral("h:mm")),
        ds::text(u"GENBA_WORK"_s, 400),
        ds::integer(u"YOTEI_SU"_s),
        ds::integer(u"HAICHI_SU"_s),
        ds::calculated(u"FUSOKU_SU"_s, ds::FieldType::Integer),
        ds::calculated(u"CAL_HAICHI_SU"_s, ds::FieldType::Integer),
        ds::calculated(u"CAL_FUSOKU_SU"_s, ds::FieldType::Integer),
        ds::internal(u"SORT_COLUMN"_s, ds::FieldType::Integer),
        ds::lookup(u"TYUSHI_SU"_s, dm.CDS_D_TYUSHI_COUNT, u"KANSEI_ID"_s, u"KANSEI_ID"_s, u"SU"_s),
        ds::aggregate(u"SUM_YOTEI_SU"_s, ds::AggregateKind::Sum, u"YOTEI_SU"_s),
        ds::aggregate(u"SUM_HAICHI_SU"_s, ds::AggregateKind::Sum, u"CAL_HAICHI_SU"_s),
        ds::aggregate(u"SUM_FUSOKU_SU"_s, ds::AggregateKind::Sum, u"CAL_FUSOKU_SU"_s),
    });
    dm.CDS_D_TYUSHI_COUNT.define({ds::text(u"KANSEI_ID"_s, 10), ds::integer(u"SU"_s)});
    dm.CDS_HAICHI_ZENKAI.define({
        ds::dateTime(u"MEISAI_DATE"_s).getText([](const ds::Field &f, bool) { return weekdayDate(f, false); }),
        ds::dateTime(u"JOBAN"_s).format(QStringLiteral("h:mm")),
        ds::dateTime(u"GEBAN"_s).format(QStringLiteral("h:mm")),
        ds::dateTime(u"SYUTSUDO"_s).format(QStringLiteral("h:mm")),
    });
    dm.CDS_D_KANSEI_MEISAI.define({
        ds::dateTime(u"JOBAN"_s).format(QStringLiteral("h:mm")),
        ds::dateTime(u"GEBAN"_s).format(QStringLiteral("h:mm")),
        ds::dateTime(u"SYUTSUDO"_s).format(QStringLiteral("h:mm")),
    });
    d.onCalcFields = [](ds::ClientDataSet &r) {
        // Read from the settings copy at each calculation, so a changed flag shows as soon as the
        // rows are calculated again. No module, a closed copy or an empty one counts as off.
        const bool countCancelled = DM_db_lookup && DM_db_lookup->CDS_T_KADO_KAKUNIN.isActive()
                                    && !DM_db_lookup->CDS_T_KADO_KAKUNIN.isEmpty()
                                    && V(DM_db_lookup->CDS_T_KADO_KAKUNIN, "D_TYUSHI_COUNT_FLG").toString()
                                           == QLatin1String("1");
        // headcounts() gets the record's own cancellation, the planned, placed and cancelled
        // numbers and the setting, and returns the three figures together, which keeps shortage
        // and adjusted counts consistent.
        const Headcounts h = headcounts(V(r, "TYUSHI_FLG").toString() == Cancelled, V(r, "YOTEI_SU"),
                                        V(r, "HAICHI_SU"), V(r, "TYUSHI_SU"), countCancelled);
        F(r, "FUSOKU_SU").setValue(h.FUSOKU_SU);
        F(r, "CAL_HAICHI_SU").setValue(h.CAL_HAICHI_SU);
        F(r, "CAL_FUSOKU_SU").setValue(h.CAL_FUSOKU_SU);
    };
    // Opening, closing and scrolling are passed on to the module, which handles them in its own
    // methods.
    d.afterOpen = [&dm](ds::ClientDataSet &) { dm.CDS_D_KANSEIAfterOpen(); };
    d.afterClose = [&dm](ds::ClientDataSet &) { dm.CDS_D_KANSEIAfterClose(); };
    d.afterScroll = [&dm](ds::ClientDataSet &) { dm.CDS_D_KANSEIAfterScroll(); };
}

}

// ---------------------------------------------------------------------------
// Text handlers of the module

void TDM_db_kansei::DATESetText(ds::Field &field, const QString &text)
{
    // Date parsing lives in the shared database module; the handler only passes field and text on.
    // TIMESetText below does the same for times.
    m_dm.DATE_SetText(field, text);
}

void TDM_db_kansei::TIMESetText(ds::Field &field, const QString &text)
{
    m_dm.TIMESetText(field, text);
}

// Turns a guard code typed in a placement row into the guard's key. The checks run before any
// search, and the field changes only once a guard is found or the text is empty; setting it starts
// the changed handler that reloads affiliation and trainee mark.
void TDM_db_kansei::CDS_KANSEI_MEISAISYAIN_IDSetText(ds::Field &field, const QString &text)
{
    ds::ClientDataSet &row = field.dataSet();
    // Uses findField(), so a dataset that lacks the column counts as having no value instead of
    // raising an error.
    const auto has = [&row](const char *name) {
        const ds::Field *f = row.findField(QString::fromLatin1(name));
        return f && !f->isNull();
    };
    // One pattern key is enough to lock the guard of the row: the user gets a message and Abort
    // leaves the old guard in place.
    if (has("S_PATTERN_ID") || has("K_PATTERN_ID")) {
        messages::showMessage(messages::Kind::Warning, hasResultsText());
        throw ds::Abort();
    }
    // Codes are compared in upper case, so "a12" is searched as "A12".
    const QString code = text.toUpper();
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    PlacementPickerContext context;
    const ds::ClientDataSet &r = CDS_KANSEI;
    // Without a current record the site and date of the context stay at their defaults.
    if (kansei::hasRecord(r)) {
        context.G_SYOZOKU_ID = r.fieldByName(QStringLiteral("G_SYOZOKU_ID")).asString();
        context.GENBA_ID = r.fieldByName(QStringLiteral("GENBA_ID")).asString();
        context.KANSEI_DATE = r.fieldByName(QStringLiteral("KANSEI_DATE")).asDateTime();
    }
    context.caller = QStringLiteral("管制明細");
    // Keys of the guards already on this record, including the guard of the row being edited.
    context.usedSyainIds = kansei::keysOf(CDS_KANSEI_MEISAI, "SYAIN_ID", false);
    // The registered picker decides alone when there is one; the plain search ignores the context
    // and knows only the code.
    const TypedCode found = placementPicker ? placementPicker(context, code) : kansei::plainGuardTyping(code);
    // A cancelled picker and a choice without a key are treated alike and handed to CodeField, so
    // no empty key is stored here.
    if (!found.chosen || found.key.isEmpty()) CodeField::leftWithoutChoice(field);
    else field.setValue(found.key);
}
