/*
 * Defines the datasets for guards, squads and equipment, and opens, saves, deletes and totals
 * their rows. The functions at the top work on plain dates, numbers and lists; calculated-field
 * handlers and the TDM_db_m methods feed them from datasets or queries and write the results back.
 * setUpGuardRecords has to run first, because the in-memory datasets for sites worked and for the
 * stock book are created from the fields it defines. Posting or deleting a purchase or lending
 * leads to CALC_BIHIN_TOTAL, which rewrites the figures of the current item.
 */
#include "GuardRecords.h"

#include "core/Messages.h"
#include "core/RecordWiring.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/AllowanceLines.h"
#include "core/dataset/LineRule.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace guards {

// ---------------------------------------------------------------------------
// Computations

std::optional<int> age(const QDate &birth, const QDate &today)
{
    // No value, rather than 0, lets calcGuard leave AGE empty for a guard without a birth date.
    if (!birth.isValid() || !today.isValid()) return std::nullopt;
    // The difference of the years is one too many until the birthday is reached: born 2000-05-20,
    // a guard is 23 on 2024-05-19 and 24 the day after. Someone born on 29 February turns a year
    // older on 1 March in a common year.
    int years = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    return years;
}

QString Service::text() const
{
    // Both parts are written even when zero, as in 0年3ヶ月.
    return QStringLiteral("%1年%2ヶ月").arg(years).arg(months);
}

// Works out years and months from the calendar parts of the two dates. The day of the month is
// compared only when both dates fall in the same month; otherwise the months alone decide. No
// hiring date gives no value.
std::optional<Service> lengthOfService(const QDate &hired, const QDate &left, const QDate &today)
{
    if (!hired.isValid()) return std::nullopt;
    // Service stops at the leaving date when there is one, so the figure of a guard who has left
    // no longer grows with today.
    const QDate end = left.isValid() ? left : today;
    if (!end.isValid()) return std::nullopt;
    Service s;
    // Hired on the end date or after it: zero years and months, which is still a value and is
    // shown, unlike a missing hiring date.
    if (end <= hired) return s;
    const int dy = end.year() - hired.year();
    // The last year is not complete, so the months run over the turn of the year: 2020-11-20 to
    // 2024-02-05 gives 4 - 1 = 3 years and 12 - 11 + 2 = 3 months.
    if (end.month() < hired.month()) {
        s.years = dy - 1;
        s.months = 12 - hired.month() + end.month();
    } else if (end.month() == hired.month() && end.day() < hired.day()) {
        // Same month, but the day is not reached yet: 2020-04-15 to 2024-04-10 gives 3 years and
        // 11 months.
        s.years = dy - 1;
        s.months = 11;
    } else {
        // 2020-04-01 to 2024-06-15 gives 4 years and 2 months; the anniversary itself gives whole
        // years and 0 months.
        s.years = dy;
        s.months = end.month() - hired.month();
    }
    return s;
}

// Turns single placement days into periods, then folds the history rows into them. With perSite
// there is one period for each site, otherwise one for each run of consecutive days. The placement
// days must come sorted by site and then day, because each is compared only with the one before
// it. The result is not in date order: history rows that match no period are added at the end.
QList<SitePeriod> groupSitesWorked(const QList<SitePeriod> &placementDays,
                                   const QList<SitePeriod> &history, bool perSite)
{
    QList<SitePeriod> out;
    bool started = false;
    QString previousSite;
    QDate previousDay;
    for (const SitePeriod &p : placementDays) {
        const QDate day = p.start;
        // The query tells rows apart by work category too, so one site and day can arrive twice.
        // It is counted once, and the details of the first row stay.
        if (started && p.genbaId == previousSite && day == previousDay) continue;   // same site and day again
        const bool sameSite = started && p.genbaId == previousSite;
        // Days 1, 2, 3 and 5 May at one site give two periods, 1 to 3 May with 3 days and 5 May
        // with 1 day. With perSite they give one, 1 to 5 May with 4 days: the count is of days
        // worked, not of the span.
        if (sameSite && (perSite || day == previousDay.addDays(1))) {
            out.last().end = day;
            out.last().days += 1;
        } else {
            SitePeriod r = p;
            // A placement row carries only its day, so the end and the count are set here before
            // later days extend them.
            r.start = r.end = day;
            r.days = 1;
            out << r;
        }
        started = true;
        previousSite = p.genbaId;
        previousDay = day;
    }

    // From the last history row to the first, so that consecutive days chain.
    for (auto h = history.crbegin(); h != history.crend(); ++h) {
        // Joins a history row to the period of the same site that begins the day after it. With a
        // period from 5 May and history rows for 3 and 4 May, the row of the 4th moves the start
        // to the 4th, and only then does the row of the 3rd find its neighbour. Taken the other
        // way round, the 3rd would stay apart.
        if (!perSite) {
            const QDate next = h->start.addDays(1);
            auto it = std::find_if(out.begin(), out.end(), [&](const SitePeriod &r) {
                return r.genbaId == h->genbaId && r.start == next;
            });
            if (it != out.end()) {
                it->start = h->start;
                it->days += h->days;
            } else {
                SitePeriod r = *h;
                // A history row is placed by its start date alone in this mode, so the end is set
                // to that date; the row keeps its own day count.
                r.end = r.start;
                out << r;
            }
        } else {
            // The first match is the only one: the loop above made at most one period for a site,
            // and a history row adds one only where none was found.
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const SitePeriod &r) { return r.genbaId == h->genbaId; });
            // A row without an end date counts as ending on the day it began, so no invalid date
            // gets into the comparisons or the result.
            const QDate hEnd = h->end.isValid() ? h->end : h->start;
            if (it != out.end()) {
                // The period grows at either end as needed and the day counts are added: 10 to 20
                // May with 8 days and a history row of 1 to 12 May with 5 days become 1 to 20 May
                // with 13 days.
                if (h->start < it->start) it->start = h->start;
                if (hEnd > it->end) it->end = hEnd;
                it->days += h->days;
            } else {
                SitePeriod r = *h;
                r.end = hEnd;
                out << r;
            }
        }
    }
    return out;
}

// The one place where the stock arithmetic is done, used for the item being edited and for the
// item list. With 10 purchased, 4 lent and 1 returned, 3 are out and 7 in stock.
Stock stockFigures(const QVariant &sumPurchased, const QVariant &sumLent, const QVariant &sumReturned)
{
    Stock s;
    s.kashiSu = (sumLent.isNull() ? 0 : sumLent.toLongLong())
                - (sumReturned.isNull() ? 0 : sumReturned.toLongLong());
    // A null sum stays null here, so an item without purchases shows no quantity rather than 0.
    // The stock figure below counts the same null as 0.
    s.su = sumPurchased.isNull() ? QVariant() : QVariant(sumPurchased.toLongLong());
    s.zaikoSu = (sumPurchased.isNull() ? 0 : sumPurchased.toLongLong()) - s.kashiSu;
    return s;
}

// Makes one line for a purchase and up to two for a lending, one when it goes out and one when it
// comes back. The last number of a line ranks it within its date: 1 for a purchase, 2 for a
// return, 3 for a lending.
QList<BookLine> receiptsAndIssues(const QList<Purchase> &purchases, const QList<Lending> &lendings)
{
    QList<BookLine> lines;
    for (const Purchase &p : purchases)
        lines << BookLine{p.date, p.supplier, p.su, QVariant(), p.tanka, p.bikou, 1};
    for (const Lending &l : lendings) {
        // The quantity decides whether there is a line, not the date: a lending still out has no
        // returned quantity and so gives no return line.
        if (!l.outSu.isNull()) lines << BookLine{l.outDate, l.guardName, QVariant(), l.outSu, QVariant(), l.bikou, 3};
        if (!l.inSu.isNull()) lines << BookLine{l.inDate, l.guardName, l.inSu, QVariant(), QVariant(), l.bikou, 2};
    }
    // On one date receipts come before issues, whatever order they were entered in. The sort is
    // stable, so lines equal in date and rank keep the order of the lists passed in. Lines without
    // a date come first, since an invalid QDate is less than a valid one.
    std::stable_sort(lines.begin(), lines.end(), [](const BookLine &a, const BookLine &b) {
        if (a.date != b.date) return a.date < b.date;
        return a.sortId < b.sortId;
    });
    return lines;
}

// ---------------------------------------------------------------------------
// Dataset wiring

namespace {

// Values may hold a date or a date with time; the time is dropped, so that comparing days and
// adding one day work. Null gives an invalid date, which the computations above take as missing.
QDate dateOf(const QVariant &v)
{
    if (v.isNull()) return QDate();
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

// The reverse of dateOf: a day is stored as its midnight, and an invalid date as null.
QVariant dayValue(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

using wiring::beforePost;
using wiring::CopyMember;
using wiring::lookupsAtOpen;
using wiring::onNew;
using wiring::parentKeyOnNew;

// A row without its type is refused with the message.
void requireType(ds::ClientDataSet &dataSet, const QString &field, const QString &message)
{
    wiring::requireField(dataSet, field, message);
}

// A row whose looked-up name does not resolve disappears silently.
void dropUnresolved(ds::ClientDataSet &dataSet, const QString &keyField, const QString &nameField)
{
    // The check runs when the row is posted. The key is tested as well as the name, because a row
    // may have no name field at all, and then only a null key drops it.
    beforePost(dataSet, [keyField, nameField](ds::ClientDataSet &d) {
        ds::Field *name = d.findField(nameField);
        const bool unresolved = d.fieldByName(keyField).isNull() || (name && name->isNull());
        if (unresolved) {
            d.deleteRecord();
            // The post under way has lost its row, so it must not go on; Abort stops it without a
            // message of its own.
            throw ds::Abort();
        }
    });
}

void clearIndexOnClose(ds::ClientDataSet &dataSet)
{
    // The handler already set is kept and called afterwards; assigning a new one without it would
    // lose it. Clearing the index means a sort order chosen by the user does not carry over to the
    // next opening.
    auto previous = dataSet.afterClose;
    dataSet.afterClose = [previous](ds::ClientDataSet &d) {
        d.setIndexFieldNames(QString());
        if (previous) previous(d);
    };
}

// AGE, KINZOKU_Y, KINZOKU_M and KINZOKU of a guard row (fields the row lacks are skipped).
void calcGuard(ds::ClientDataSet &d)
{
    // Shared by the guard, the guard list and the members of a squad, whose rows have different
    // fields; hence the findField calls, which give null where fieldByName would fail.
    const QDate today = QDate::currentDate();
    ds::Field *birth = d.findField(QStringLiteral("BIRTH"));
    ds::Field *ageField = d.findField(QStringLiteral("AGE"));
    if (birth && ageField) {
        if (const auto a = age(dateOf(birth->value()), today)) ageField->setValue(*a);
    }
    ds::Field *hired = d.findField(QStringLiteral("NYUSYA"));
    ds::Field *left = d.findField(QStringLiteral("TAISYA"));
    // The members of a squad stop here: they define AGE but no KINZOKU.
    if (!hired || !d.findField(QStringLiteral("KINZOKU"))) return;
    const auto s = lengthOfService(dateOf(hired->value()), left ? dateOf(left->value()) : QDate(), today);
    if (!s) return;
    try {
        // The text goes first because it is the one that can be refused. When it is, the years and
        // months are not set either, and the three fields stay empty together.
        d.fieldByName(QStringLiteral("KINZOKU")).setValue(s->text());
        d.fieldByName(QStringLiteral("KINZOKU_Y")).setValue(s->years);
        d.fieldByName(QStringLiteral("KINZOKU_M")).setValue(s->months);
    } catch (const ds::DataSetError &) {
        // A text too long for the field (a mistyped hiring year): left empty.
    }
}

ds::FieldDef money(const char *name)
{
    // Shown with thousands separators and at most two decimals, edited without separators: 1234.5
    // reads 1,234.5 in the grid and 1234.5 in the editor.
    return ds::number(QString::fromLatin1(name)).format(QStringLiteral(",0.##")).edit(QStringLiteral("0.##"));
}

ds::FieldDef count(const char *name)
{
    return ds::integer(QString::fromLatin1(name)).format(QStringLiteral(",0"));
}

const char *const kWeekdays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

void setUpGuard(TDM_db_m &dm)
{
    // The handler is kept by the fields long after this function returns, so it may hold a
    // reference to the module but not to a local variable.
    auto dateText = [&dm](ds::Field &f, const QString &t) { dm.DATE_SetText(f, t); };
    auto date = [&](const char *name) { return ds::dateTime(QString::fromLatin1(name)).setText(dateText); };
    using D = TDM_db_lookup;

    // The guard.
    ds::ClientDataSet &guard = dm.CDS_SYAIN;
    guard.define({
        ds::text(QStringLiteral("SYAIN_ID"), 10).key(),
        ds::text(QStringLiteral("SYAIN_CD"), 10).setRequired().label(u"コードNo"_s),
        date("BIRTH"), date("NYUSYA"), date("TAISYA"), date("KENKO_DATE"), date("KISO_DATE"),
        date("KOSEI_DATE"), date("KOYO_DATE"), date("SHINDAN_DATE"), date("PHOTO_DATE"),
        money("GEKKYU"), money("NIKKYU"), money("JIKYU"),
        ds::calculated(QStringLiteral("AGE"), ds::FieldType::Integer),
        ds::calculated(QStringLiteral("KINZOKU_Y"), ds::FieldType::Integer),
        ds::calculated(QStringLiteral("KINZOKU_M"), ds::FieldType::Integer),
        ds::calculated(QStringLiteral("KINZOKU"), ds::FieldType::String, 10),
    });
    // These fields are worked out from the row and today's date, so age and service move on by
    // themselves without a save.
    guard.onCalcFields = calcGuard;
    // An entry names the new field, the copy to search, the key field in this row, the key field
    // in the copy, the column to read and its size. The two key names are often equal but need not
    // be, as the work category of the qualifications below shows.
    lookupsAtOpen(guard, {{"SYOZOKU_CD", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10},
                          {"SYOZOKU_NAME", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80}});
    // A new guard starts as paid by the day, hired today and available on all seven weekdays; the
    // hiring date makes the length of service read zero from the first moment.
    onNew(guard, [](ds::ClientDataSet &d) {
        d.fieldByName(QStringLiteral("KIHON_HOU")).setValue(u"日給"_s);
        d.fieldByName(QStringLiteral("NYUSYA")).setValue(dayValue(QDate::currentDate()));
        for (const char *day : kWeekdays) d.fieldByName(QString::fromLatin1(day)).setValue(u"○"_s);
    });
    dm.setKeyOnNewRecord(guard, QStringLiteral("SYAIN_ID"), QStringLiteral("STR_GET_SYAIN_ID"));
    dm.setCompanyDefaultsOnNewRecord(guard, TDM_db_m::CompanyDefaults::Guard);

    // The guard list: the same computed fields.
    dm.CDS_Q_SYAIN.define({
        money("GEKKYU"), money("NIKKYU"), money("JIKYU"),
        ds::calculated(QStringLiteral("AGE"), ds::FieldType::Integer),
        ds::calculated(QStringLiteral("KINZOKU_Y"), ds::FieldType::Integer),
        ds::calculated(QStringLiteral("KINZOKU_M"), ds::FieldType::Integer),
        ds::calculated(QStringLiteral("KINZOKU"), ds::FieldType::String, 10),
        ds::internal(QStringLiteral("SORT_COLUMN"), ds::FieldType::Integer),
    });
    // What the list can show depends on the columns its search returns: without BIRTH the age
    // stays empty, and without NYUSYA the length of service does.
    dm.CDS_Q_SYAIN.onCalcFields = calcGuard;

    // Qualifications.
    ds::ClientDataSet &shikaku = dm.CDS_SHIKAKU;
    shikaku.define({ds::text(QStringLiteral("SHIKAKU_ID"), 10).key(), date("KOFU_DATE")});
    lookupsAtOpen(shikaku, {{"SYUBETSU_CD", &D::CDS_T_SYUBETSU, "SYUBETSU_ID", "SYUBETSU_ID", "SYUBETSU_CD", 10},
                            {"SYUBETSU", &D::CDS_T_SYUBETSU, "SYUBETSU_ID", "SYUBETSU_ID", "SYUBETSU", 200},
                            {"G_SYOZOKU_CD", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10},
                            {"G_SYOZOKU_NAME", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80}});
    dm.setKeyOnNewRecord(shikaku, QStringLiteral("SHIKAKU_ID"), QStringLiteral("STR_GET_SHIKAKU_ID"));
    // The guard's own key is set as soon as its row is begun, so lines can be added to a new guard
    // before it has been saved.
    parentKeyOnNew(shikaku, guard, QStringLiteral("SYAIN_ID"));
    requireType(shikaku, QStringLiteral("SYUBETSU_ID"), u"資格を選択してください。"_s);
    shikaku.setLineRule({.line = u"取得した資格"_s, .required = {{u"SYUBETSU_ID"_s, u"資格"_s}},
                         .typed = {u"IINKAI"_s, u"KOFU_DATE"_s, u"KOFU_NO"_s, u"G_SYOZOKU_ID"_s}});

    // Standing allowances and deductions.
    ds::ClientDataSet &teate = dm.CDS_SYAIN_TEATE;
    teate.define({ds::text(QStringLiteral("SYAIN_TEATE_ID"), 10).key(), money("KIN")});
    lookupsAtOpen(teate, {{"TEATE_CD", &D::CDS_T_TEATE, "TEATE_ID", "TEATE_ID", "TEATE_CD", 10},
                          {"TEATE_NAME", &D::CDS_T_TEATE, "TEATE_ID", "TEATE_ID", "TEATE_NAME", 100},
                          {"KIKAN_KUBUN", &D::CDS_T_TEATE, "TEATE_ID", "TEATE_ID", "KIKAN_KUBUN", 20}});
    dm.setKeyOnNewRecord(teate, QStringLiteral("SYAIN_TEATE_ID"), QStringLiteral("STR_GET_SYAIN_TEATE_ID"));
    parentKeyOnNew(teate, guard, QStringLiteral("SYAIN_ID"));
    requireType(teate, QStringLiteral("TEATE_ID"), allowances::noAllowanceText());
    teate.setLineRule(allowances::lineRule({.line = u"手当"_s, .typed = {u"KIN"_s}}));

    ds::ClientDataSet &kojo = dm.CDS_SYAIN_KOJO;
    kojo.define({ds::text(QStringLiteral("SYAIN_KOJO_ID"), 10).key(), money("KIN")});
    lookupsAtOpen(kojo, {{"KOJO_CD", &D::CDS_T_KOJO, "KOJO_ID", "KOJO_ID", "KOJO_CD", 10},
                         {"KOJO_NAME", &D::CDS_T_KOJO, "KOJO_ID", "KOJO_ID", "KOJO_NAME", 100}});
    dm.setKeyOnNewRecord(kojo, QStringLiteral("SYAIN_KOJO_ID"), QStringLiteral("STR_GET_SYAIN_KOJO_ID"));
    parentKeyOnNew(kojo, guard, QStringLiteral("SYAIN_ID"));
    requireType(kojo, QStringLiteral("KOJO_ID"), u"控除を選択してください。"_s);
    kojo.setLineRule({.line = u"控除"_s, .required = {{u"KOJO_ID"_s, u"控除"_s}}, .typed = {u"KIN"_s}});

    // Work categories: one row per category, no key of its own.
    ds::ClientDataSet &categories = dm.CDS_SYAIN_G_SYOZOKU;
    // The guard and the category together identify the row, so neither may be left empty.
    categories.define({ds::text(QStringLiteral("SYAIN_ID"), 10).setRequired(),
                       ds::text(QStringLiteral("SYOZOKU_ID"), 10).setRequired()});
    lookupsAtOpen(categories, {{"SYOZOKU_CD", &D::CDS_T_G_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10},
                               {"SYOZOKU_NAME", &D::CDS_T_G_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80}});
    parentKeyOnNew(categories, guard, QStringLiteral("SYAIN_ID"));
    // Where the qualifications, allowances and deductions refuse a row without its type and show a
    // message, a category row that names nothing is removed.
    dropUnresolved(categories, QStringLiteral("SYOZOKU_ID"), QStringLiteral("SYOZOKU_NAME"));
    categories.setLineRule({.line = u"業務区分"_s, .required = {{u"SYOZOKU_ID"_s, u"業務区分"_s}}});

    // Lendings to the guard.
    ds::ClientDataSet &lendings = dm.CDS_TAIYOBO;
    lendings.define({ds::text(QStringLiteral("TAIYO_ID"), 10).key(), date("OUT_DATE"), date("IN_DATE")});
    lookupsAtOpen(lendings, {{"BIHIN_CD", &D::CDS_T_BIHIN, "BIHIN_ID", "BIHIN_ID", "BIHIN_CD", 10},
                             {"HINMEI", &D::CDS_T_BIHIN, "BIHIN_ID", "BIHIN_ID", "HINMEI", 400},
                             {"SYUBETSU", &D::CDS_T_BIHIN, "BIHIN_ID", "BIHIN_ID", "SYUBETSU", 40}});
    // The lendings of an item in setUpEquipment draw TAIYO_ID from the same procedure, so rows
    // entered from the guard's side and from the item's side share one series of keys.
    dm.setKeyOnNewRecord(lendings, QStringLiteral("TAIYO_ID"), QStringLiteral("STR_GET_TAIYO_ID"));
    parentKeyOnNew(lendings, guard, QStringLiteral("SYAIN_ID"));
    lendings.setLineRule({.line = u"被服・装備品"_s, .required = {{u"BIHIN_ID"_s, u"品名"_s}},
                          .typed = {u"OUT_DATE"_s, u"OUT_SU"_s, u"IN_DATE"_s, u"IN_SU"_s, u"BIKOU"_s}});

    // Training attended.
    dm.CDS_SYAIN_KYOIKU.setCommandText(QStringLiteral(
        "SELECT J.JISSHI_ID, J.JISSHI_DATE, J.NENDO, J.HANKI, J.SHINNIN, J.KUBUN_ID, J.G_SYOZOKU_ID,"
        " S.JISSHI_SUB_ID, S.KOSYU_ID, S.KOSYU_NAME, S.NAIYO, S.HOUHOU, S.JIKAN, S.J_SYAIN_ID, S.J_SYAIN_NAME"
        " FROM T_KYOIKU_J_SUB S LEFT OUTER JOIN T_KYOIKU_J J ON J.JISSHI_ID = S.JISSHI_ID"
        " WHERE S.JISSHI_ID IN (SELECT A.JISSHI_ID FROM T_KYOIKU_J_SYAIN A WHERE A.SYAIN_ID = :SYAIN_ID)"
        " AND S.JIKAN IS NOT NULL AND S.JIKAN <> 0"
        " ORDER BY J.NENDO, J.HANKI, J.SHINNIN, J.KUBUN_ID, J.G_SYOZOKU_ID, J.JISSHI_DATE, S.JISSHI_SUB_ID"));
    lookupsAtOpen(dm.CDS_SYAIN_KYOIKU,
                  {{"KUBUN_NAME", &D::CDS_T_KOSYU_KUBUN, "KUBUN_ID", "KUBUN_ID", "KUBUN_NAME", 40},
                   {"G_SYOZOKU_NAME", &D::CDS_T_G_SYOZOKU, "G_SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80}});

    // Sites worked, in memory.
    dm.CDS_SYAIN_GENBA.define({
        ds::text(QStringLiteral("GENBA_ID"), 10), ds::text(QStringLiteral("GENBA_CD"), 10),
        ds::text(QStringLiteral("GENBA_NAME"), 200),
        ds::text(QStringLiteral("G_SYOZOKU_ID"), 10), ds::text(QStringLiteral("G_SYOZOKU_CD"), 10),
        ds::text(QStringLiteral("G_SYOZOKU_NAME"), 80),
        ds::text(QStringLiteral("BASYO_ID"), 10), ds::text(QStringLiteral("BASYO_CD"), 10),
        ds::text(QStringLiteral("BASYO_NAME"), 200), ds::text(QStringLiteral("GENBA_WORK"), 400),
        ds::text(QStringLiteral("CUST_ID"), 10), ds::text(QStringLiteral("CUST_CD"), 10),
        ds::text(QStringLiteral("CUST_NAME"), 200),
        ds::dateTime(QStringLiteral("S_DATE")), ds::dateTime(QStringLiteral("E_DATE")),
        ds::integer(QStringLiteral("NISSU")),
        ds::internal(QStringLiteral("SORT_COLUMN"), ds::FieldType::Integer),
    });
}

void setUpSquad(TDM_db_m &dm)
{
    using D = TDM_db_lookup;
    ds::ClientDataSet &squad = dm.CDS_TAI;
    // GENBA_CD and GENBA_NAME are not looked up in a copy: GENBA_IDChange fills them from the
    // database whenever GENBA_ID changes.
    squad.define({
        ds::text(QStringLiteral("TAI_ID"), 10).key(),
        ds::text(QStringLiteral("TAI_CD"), 10).setRequired().label(u"コードNo"_s),
        ds::text(QStringLiteral("GENBA_ID"), 10).changed([&dm](ds::Field &f) { dm.GENBA_IDChange(f); }),
        ds::internal(QStringLiteral("GENBA_CD"), ds::FieldType::String, 10),
        ds::internal(QStringLiteral("GENBA_NAME"), ds::FieldType::String, 200),
    });
    lookupsAtOpen(squad, {{"SYOZOKU_CD", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_CD", 10},
                          {"SYOZOKU_NAME", &D::CDS_T_SYOZOKU, "SYOZOKU_ID", "SYOZOKU_ID", "SYOZOKU_NAME", 80}});
    dm.setKeyOnNewRecord(squad, QStringLiteral("TAI_ID"), QStringLiteral("STR_GET_TAI_ID"));

    ds::ClientDataSet &members = dm.CDS_TAI_SYAIN;
    members.define({ds::calculated(QStringLiteral("AGE"), ds::FieldType::Integer)});
    // BIRTH is brought in with a date type, not for display alone: calcGuard reads it from the
    // member's row to work out AGE.
    lookupsAtOpen(members, {{"SYAIN_CD", &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_ID", "SYAIN_CD", 10},
                            {"SYAIN_NAME", &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_ID", "SYAIN_NAME", 80},
                            {"SYAIN_NAME_KANA", &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_ID", "SYAIN_NAME_KANA", 120},
                            {"KOYO_KUBUN", &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_ID", "KOYO_KUBUN", 40},
                            {"BIRTH", &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_ID", "BIRTH", 0, ds::FieldType::DateTime},
                            {"SEX", &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_ID", "SEX", 4}});
    members.onCalcFields = calcGuard;
    parentKeyOnNew(members, squad, QStringLiteral("TAI_ID"));
    // A member whose guard is not found in the guard copy is dropped too, so that copy has to be
    // current before members are entered; SYAIN_COMMIT refreshes it after each save.
    dropUnresolved(members, QStringLiteral("SYAIN_ID"), QStringLiteral("SYAIN_NAME"));
    members.setLineRule({.line = u"隊員"_s, .required = {{u"SYAIN_ID"_s, u"隊員"_s}}});

    dm.CDS_Q_TAI.define({ds::internal(QStringLiteral("SORT_COLUMN"), ds::FieldType::Integer)});
}

void setUpEquipment(TDM_db_m &dm)
{
    using D = TDM_db_lookup;
    auto dateText = [&dm](ds::Field &f, const QString &t) { dm.DATE_SetText(f, t); };
    auto date = [&](const char *name) { return ds::dateTime(QString::fromLatin1(name)).setText(dateText); };
    // Posting or deleting a line changes the sums but not the item, so both events have to bring
    // the item up to date. The recomputation posts the item and not the line, so it does not call
    // itself again.
    auto recalc = [&dm](ds::ClientDataSet &) { dm.CALC_BIHIN_TOTAL(); };

    ds::ClientDataSet &item = dm.CDS_BIHIN;
    // None of the three quantities is meant for typing: CALC_BIHIN_TOTAL overwrites them from the
    // purchases and lendings.
    item.define({
        ds::text(QStringLiteral("BIHIN_ID"), 10).key(),
        ds::text(QStringLiteral("BIHIN_CD"), 10).label(u"コードNo"_s),
        count("SU"),
        ds::internal(QStringLiteral("KASHI_SU"), ds::FieldType::Integer).format(QStringLiteral(",0")),
        ds::internal(QStringLiteral("ZAIKO_SU"), ds::FieldType::Integer).format(QStringLiteral(",0")),
    });
    dm.setKeyOnNewRecord(item, QStringLiteral("BIHIN_ID"), QStringLiteral("STR_GET_BIHIN_ID"));

    // Purchases and lendings of the item: keys and the item drawn at the post,
    // stock figures recomputed after every post and delete.
    ds::ClientDataSet &purchases = dm.CDS_BIHIN_SUB;
    // The aggregate keeps the sum over the loaded purchases, so the total is at hand after a post
    // without another query.
    purchases.define({
        ds::text(QStringLiteral("BIHIN_ID"), 10).key(),
        ds::text(QStringLiteral("BIHIN_SUB_ID"), 10).key(),
        date("SHIIRE_DATE"), money("TANKA"), count("SU"),
        ds::aggregate(QStringLiteral("SUM_SU"), ds::AggregateKind::Sum, QStringLiteral("SU")),
    });
    ds::ClientDataSet &lendings = dm.CDS_BIHIN_TAIYO;
    lendings.define({
        ds::text(QStringLiteral("TAIYO_ID"), 10).key(),
        date("OUT_DATE"), date("IN_DATE"), count("OUT_SU"), count("IN_SU"),
        ds::aggregate(QStringLiteral("SUM_OUT_SU"), ds::AggregateKind::Sum, QStringLiteral("OUT_SU")),
        ds::aggregate(QStringLiteral("SUM_IN_SU"), ds::AggregateKind::Sum, QStringLiteral("IN_SU")),
    });
    lookupsAtOpen(lendings, {{"SYAIN_CD", &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_ID", "SYAIN_CD", 10},
                             {"SYAIN_NAME", &D::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_ID", "SYAIN_NAME", 80}});
    // Purchases and lendings get the same handlers and differ only in their key field and the
    // procedure that supplies it.
    for (auto [lines, key, procedure] : {std::tuple{&purchases, "BIHIN_SUB_ID", "STR_GET_BIHIN_SUB_ID"},
                                         std::tuple{&lendings, "TAIYO_ID", "STR_GET_TAIYO_ID"}}) {
        // The line takes the item's key when it is posted, not when it is begun. With the item
        // dataset closed it keeps the BIHIN_ID it has. The item is held by reference, so it must
        // live as long as the lines do; both are members of the module.
        beforePost(*lines, [&item](ds::ClientDataSet &d) {
            if (item.isActive())
                d.fieldByName(QStringLiteral("BIHIN_ID")).setValue(item.fieldByName(QStringLiteral("BIHIN_ID")).value());
        });
        // Drawing the key at the post means that a line begun and then given up uses no key.
        dm.setKeyBeforePost(*lines, QString::fromLatin1(key), QString::fromLatin1(procedure));
        lines->afterPost = recalc;
        lines->afterDelete = recalc;
        clearIndexOnClose(*lines);
    }
    purchases.setLineRule({.line = u"仕入"_s, .required = {{u"SU"_s, u"数量"_s}}, .typed = {u"SHIIRE_DATE"_s, u"TANKA"_s}});
    lendings.setLineRule({.line = u"貸与"_s, .required = {{u"OUT_SU"_s, u"貸与数"_s}},
                          .typed = {u"SYAIN_ID"_s, u"OUT_DATE"_s, u"IN_DATE"_s, u"IN_SU"_s}});

    // The item list: its search adds the lent and returned totals OUT_SU, IN_SU.
    dm.CDS_Q_BIHIN.define({
        ds::calculated(QStringLiteral("KASHI_SU"), ds::FieldType::Integer).format(QStringLiteral(",0")),
        ds::calculated(QStringLiteral("ZAIKO_SU"), ds::FieldType::Integer).format(QStringLiteral(",0")),
        ds::internal(QStringLiteral("SORT_COLUMN"), ds::FieldType::Integer),
    });
    dm.CDS_Q_BIHIN.onCalcFields = [](ds::ClientDataSet &d) {
        // A column the search did not return reads as null, which stockFigures counts as 0, so a
        // list without the lent and returned totals shows the full purchased quantity as stock.
        auto value = [&d](const char *name) {
            ds::Field *f = d.findField(QString::fromLatin1(name));
            return f ? f->value() : QVariant();
        };
        const Stock s = stockFigures(value("SU"), value("OUT_SU"), value("IN_SU"));
        d.fieldByName(QStringLiteral("KASHI_SU")).setValue(s.kashiSu);
        d.fieldByName(QStringLiteral("ZAIKO_SU")).setValue(s.zaikoSu);
    };

    // The receipts-and-issues book, in memory: by date, and on one date
    // purchases, returns, lendings.
    dm.CDS_BIHIN_PRINT.define({
        ds::dateTime(QStringLiteral("SHIIRE_DATE")),
        ds::text(QStringLiteral("SHIIRESAKI"), 400),
        ds::integer(QStringLiteral("IN_SU")),
        ds::integer(QStringLiteral("OUT_SU")),
        ds::number(QStringLiteral("TANKA")),
        ds::text(QStringLiteral("BIKOU"), 400),
        ds::integer(QStringLiteral("SORT_ID")),
        ds::internal(QStringLiteral("ZAN_SU"), ds::FieldType::Integer),
    });
}

// Rows of a dataset as the grid shows them, without moving its cursor.
template <typename F>
void eachRow(ds::ClientDataSet &d, F f)
{
    if (!d.isActive()) return;
    // A line still being typed is posted first, so that it is in the result. That runs its post
    // handlers, which for purchases and lendings draw the key and recompute the item; a refusal
    // comes out as an exception and ends the walk.
    if (d.isEditing()) d.post();
    // Values are read by position, so the rows come in the order and selection of the grid while
    // the current row stays where it is.
    for (int pos = 0; pos < d.visibleRowCount(); ++pos) {
        auto value = [&d, pos](const char *name) {
            ds::Field *field = d.findField(QString::fromLatin1(name));
            return field ? d.valueAt(pos, *field) : QVariant();
        };
        f(value);
    }
}

QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

}

void setUpGuardRecords(TDM_db_m &dm)
{
    // The three steps set up separate datasets, so their order is free. A second run would wrap
    // the close handlers of the equipment lines once more.
    setUpGuard(dm);
    setUpSquad(dm);
    setUpEquipment(dm);
}

}

using namespace guards;

// ---------------------------------------------------------------------------
// Operations of the main module

void TDM_db_m::SYAIN_KYOIKU_OPEN()
{
    // Closed before the index and the parameter change, so that the query runs again for the
    // current guard and its rows come in the order of its own ORDER BY.
    CDS_SYAIN_KYOIKU.close();
    CDS_SYAIN_KYOIKU.setIndexFieldNames(QString());
    const QVariant id = CDS_SYAIN.isActive() ? CDS_SYAIN.fieldByName(QStringLiteral("SYAIN_ID")).value() : QVariant();
    // Without a current guard the parameter is null, which equals no SYAIN_ID, and the result is
    // empty. The query picks the sessions by IN and not by a join, so a guard entered twice for a
    // session does not double its lines.
    CDS_SYAIN_KYOIKU.setParam(QStringLiteral("SYAIN_ID"), id);
    CDS_SYAIN_KYOIKU.open();
}

// Gathers the sites of the current guard from two tables, the daily placements and the history,
// lets groupSitesWorked merge them, and writes the periods into the in-memory dataset.
void TDM_db_m::SYAIN_GENBA_OPEN(bool PerSite, const QString &FromDate, const QString &ToDate)
{
    ds::ClientDataSet &out = CDS_SYAIN_GENBA;
    const QVariant id = CDS_SYAIN.isActive() ? CDS_SYAIN.fieldByName(QStringLiteral("SYAIN_ID")).value() : QVariant();
    // Text that is empty or not a date such as 2024/5/1 gives an invalid date, and that side of
    // the range is then left open.
    const QDate from = QDate::fromString(FromDate.trimmed(), QStringLiteral("yyyy/M/d"));
    const QDate to = QDate::fromString(ToDate.trimmed(), QStringLiteral("yyyy/M/d"));

    // Binds a date under the same condition as bounds writes it into the statement; the two must
    // change together, or a parameter would be bound that the text lacks, or the reverse.
    auto bind = [&](fb::Query &q) {
        q.bind(QStringLiteral("SYAIN_ID"), id);
        if (from.isValid()) q.bind(QStringLiteral("FROM_DATE"), dayValue(from));
        // The upper limit is the start of the following day and is excluded: up to 2024/5/31
        // becomes earlier than 1 June 0:00, so a row with a time of day on the 31st still counts.
        if (to.isValid()) q.bind(QStringLiteral("TO_NEXT"), dayValue(to.addDays(1)));
    };
    // The column name goes straight into the statement, so pass only fixed names here; the dates
    // themselves are bound as parameters.
    auto bounds = [&](const char *column) {
        QString where;
        if (from.isValid()) where += QStringLiteral(" AND %1 >= :FROM_DATE").arg(QLatin1String(column));
        if (to.isValid()) where += QStringLiteral(" AND %1 < :TO_NEXT").arg(QLatin1String(column));
        return where;
    };
    // Fields are matched by column name, not by position, so both queries can use it although only
    // the history has E_DATE and NISSU. An alias changed in a query has to be changed here too, or
    // the value is dropped without an error.
    auto read = [](fb::Query &q, SitePeriod &p) {
        const QVector<fb::Column> &cols = q.columns();
        for (int i = 0; i < cols.size(); ++i) {
            const QString &n = cols.at(i).name;
            const QVariant v = q.value(i);
            if (n == QLatin1String("GENBA_ID")) p.genbaId = text(v);
            else if (n == QLatin1String("GENBA_CD")) p.genbaCd = text(v);
            else if (n == QLatin1String("GENBA_NAME")) p.genbaName = text(v);
            else if (n == QLatin1String("GENBA_WORK")) p.genbaWork = text(v);
            else if (n == QLatin1String("G_SYOZOKU_ID")) p.gSyozokuId = text(v);
            else if (n == QLatin1String("G_SYOZOKU_CD")) p.gSyozokuCd = text(v);
            else if (n == QLatin1String("G_SYOZOKU_NAME")) p.gSyozokuName = text(v);
            else if (n == QLatin1String("BASYO_ID")) p.basyoId = text(v);
            else if (n == QLatin1String("BASYO_CD")) p.basyoCd = text(v);
            else if (n == QLatin1String("BASYO_NAME")) p.basyoName = text(v);
            else if (n == QLatin1String("CUST_ID")) p.custId = text(v);
            else if (n == QLatin1String("CUST_CD")) p.custCd = text(v);
            else if (n == QLatin1String("CUST_NAME")) p.custName = text(v);
            else if (n == QLatin1String("S_DATE")) p.start = dateOf(v);
            else if (n == QLatin1String("E_DATE")) p.end = dateOf(v);
            else if (n == QLatin1String("NISSU")) p.days = v.isNull() ? 0 : v.toInt();
        }
    };

    QList<SitePeriod> days;
    {
        // Takes the lines that are not marked TYUSHI_FLG and have at least one of the two
        // patterns. The outer joins keep a day whose site, place or customer is no longer in its
        // table. The order by the first two columns, site and day, is what groupSitesWorked relies
        // on.
        fb::Query q(SQLC_DB, QStringLiteral(
            "SELECT DISTINCT M.GENBA_ID, M.MEISAI_DATE AS S_DATE, G.GENBA_CD, G.GENBA_NAME, G.GENBA_WORK,"
            " M.G_SYOZOKU_ID, GS.SYOZOKU_CD AS G_SYOZOKU_CD, GS.SYOZOKU_NAME AS G_SYOZOKU_NAME,"
            " G.BASYO_ID, B.BASYO_CD, B.BASYO_NAME, G.CUST_ID, C.CUST_CD, C.CUST_NAME"
            " FROM T_KANSEI_MEISAI M"
            " LEFT OUTER JOIN T_GENBA G ON G.GENBA_ID = M.GENBA_ID"
            " LEFT OUTER JOIN T_G_SYOZOKU GS ON GS.SYOZOKU_ID = M.G_SYOZOKU_ID"
            " LEFT OUTER JOIN T_BASYO B ON B.BASYO_ID = G.BASYO_ID"
            " LEFT OUTER JOIN T_CUSTMOR C ON C.CUST_ID = G.CUST_ID"
            " WHERE M.SYAIN_ID = :SYAIN_ID AND M.TYUSHI_FLG IS NULL"
            " AND (M.S_PATTERN_ID IS NOT NULL OR M.K_PATTERN_ID IS NOT NULL)")
            + bounds("M.MEISAI_DATE") + QStringLiteral(" ORDER BY 1, 2"));
        bind(q);
        q.exec();
        while (q.next()) {
            SitePeriod p;
            read(q, p);
            days << p;
        }
    }
    QList<SitePeriod> history;
    {
        // The dates of the range are compared with S_DATE only. Within a site the rows run from
        // early to late, which groupSitesWorked needs because it walks them backwards to chain
        // days.
        fb::Query q(SQLC_DB, QStringLiteral(
            "SELECT GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK, G_SYOZOKU_ID, G_SYOZOKU_CD, G_SYOZOKU_NAME,"
            " BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, CUST_CD, CUST_NAME, S_DATE, E_DATE, NISSU"
            " FROM T_GENBA_RIREKI WHERE SYAIN_ID = :SYAIN_ID")
            + bounds("S_DATE") + QStringLiteral(" ORDER BY GENBA_ID, S_DATE, E_DATE"));
        bind(q);
        q.exec();
        while (q.next()) {
            SitePeriod p;
            read(q, p);
            history << p;
        }
    }
    // Both tables are read in full before the dataset is touched, so a failed query leaves the
    // rows on screen as they were.
    const QList<SitePeriod> rows = groupSitesWorked(days, history, PerSite);

    // Lives to the end of the function, so the grid does not follow every row added and is
    // released on an exception as well.
    const ds::ControlsFrozen frozen(out);
    out.close();
    // The grouping returns its periods unsorted; this index puts them in order of end date, then
    // start date, then site code.
    out.setIndexFieldNames(QStringLiteral("E_DATE;S_DATE;GENBA_CD"));
    out.createDataSet();
    for (const SitePeriod &r : rows) {
        out.append();
        auto set = [&out](const char *name, const QVariant &v) {
            out.fieldByName(QString::fromLatin1(name)).setValue(v);
        };
        set("GENBA_ID", r.genbaId);
        set("GENBA_CD", r.genbaCd);
        set("GENBA_NAME", r.genbaName);
        set("G_SYOZOKU_ID", r.gSyozokuId);
        set("G_SYOZOKU_CD", r.gSyozokuCd);
        set("G_SYOZOKU_NAME", r.gSyozokuName);
        set("BASYO_ID", r.basyoId);
        set("BASYO_CD", r.basyoCd);
        set("BASYO_NAME", r.basyoName);
        set("GENBA_WORK", r.genbaWork);
        set("CUST_ID", r.custId);
        set("CUST_CD", r.custCd);
        set("CUST_NAME", r.custName);
        set("S_DATE", dayValue(r.start));
        set("E_DATE", dayValue(r.end));
        set("NISSU", r.days);
        out.post();
    }
    out.first();
}

bool TDM_db_m::SYAIN_COMMIT()
{
    if (!COMMIT_ALL({&CDS_SYAIN, &CDS_TAIYOBO, &CDS_SHIKAKU, &CDS_SYAIN_TEATE, &CDS_SYAIN_KOJO,
                     &CDS_SYAIN_G_SYOZOKU}))
        return false;
    // Squad members and the lendings of an item show guard names from this copy, so it is read
    // again once the save has succeeded.
    wiring::refreshCopy(&TDM_db_lookup::CDS_T_SYAIN);
    return true;
}

bool TDM_db_m::SYAIN_DELETE(const QString &SYAIN_ID)
{
    // One key column is given for the whole list, so a table added here must have SYAIN_ID. The
    // guard's own table stands last, after the tables with rows that refer to it.
    return DELETE_WITH_LOG(SYAIN_ID, QStringLiteral("SYAIN_ID"), QStringLiteral("T_SYAIN"), QStringLiteral("SYAIN_NAME"),
                           QStringLiteral("隊員"),
                           {QStringLiteral("T_KYOIKU_J_SYAIN"), QStringLiteral("T_TAIYOBO"), QStringLiteral("T_SHIKAKU"),
                            QStringLiteral("T_SYAIN_TEATE"), QStringLiteral("T_SYAIN_KOJO"),
                            QStringLiteral("T_SYAIN_G_SYOZOKU"), QStringLiteral("T_SYAIN")});
}

// Fills the site's code and name for a changed GENBA_ID. A null id, an unknown site and a failed
// query all end the same way, with both fields cleared, so the name of the former site never stays
// beside a new id.
void TDM_db_m::GENBA_IDChange(ds::Field &field)
{
    QVariant code, name;
    if (!field.isNull()) {
        try {
            fb::Query q(SQLC_DB, QStringLiteral("SELECT GENBA_CD, GENBA_NAME FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
            q.bind(QStringLiteral("GENBA_ID"), field.value());
            q.exec();
            if (q.next()) {
                code = q.value(0);
                name = q.value(1);
            }
        } catch (const fb::FbError &) {
        }
    }
    // The dataset is taken from the field, so the handler serves whichever dataset it is attached
    // to, as long as that has both fields.
    ds::ClientDataSet &d = field.dataSet();
    d.fieldByName(QStringLiteral("GENBA_CD")).setValue(code);
    d.fieldByName(QStringLiteral("GENBA_NAME")).setValue(name);
}

bool TDM_db_m::TAI_COMMIT()
{
    return COMMIT_ALL({&CDS_TAI, &CDS_TAI_SYAIN});
}

bool TDM_db_m::TAI_DELETE(const QString &TAI_ID)
{
    // The members go before the squad they belong to; both tables are matched by TAI_ID.
    return DELETE_WITH_LOG(TAI_ID, QStringLiteral("TAI_ID"), QStringLiteral("T_TAI"), QStringLiteral("TAI_NAME"), QStringLiteral("警備隊"),
                           {QStringLiteral("T_TAI_SYAIN"), QStringLiteral("T_TAI")});
}

// Recomputes the purchased, lent and stock figures of the current item from the sums its lines
// keep. It runs after each post or delete of a purchase or lending.
void TDM_db_m::CALC_BIHIN_TOTAL()
{
    if (!CDS_BIHIN.isActive()) return;
    // An empty dataset has no row to hold the figures, except while the first item is being
    // inserted.
    if (CDS_BIHIN.isEmpty() && CDS_BIHIN.state() != ds::DataSetState::Insert) return;
    // Lines that are not open count as null, and stockFigures takes that as nothing purchased,
    // lent or returned.
    auto sum = [](ds::ClientDataSet &d, const char *name) {
        return d.isActive() ? d.fieldByName(QString::fromLatin1(name)).value() : QVariant();
    };
    const Stock s = stockFigures(sum(CDS_BIHIN_SUB, "SUM_SU"), sum(CDS_BIHIN_TAIYO, "SUM_OUT_SU"),
                                 sum(CDS_BIHIN_TAIYO, "SUM_IN_SU"));
    CDS_BIHIN.edit();
    CDS_BIHIN.fieldByName(QStringLiteral("SU")).setValue(s.su);
    CDS_BIHIN.fieldByName(QStringLiteral("KASHI_SU")).setValue(s.kashiSu);
    CDS_BIHIN.fieldByName(QStringLiteral("ZAIKO_SU")).setValue(s.zaikoSu);
    // The figures are posted with whatever else was typed into the item until then. They reach the
    // database only with BIHIN_COMMIT.
    CDS_BIHIN.post();
}

void TDM_db_m::BIHIN_PRINT()
{
    ds::ClientDataSet &book = CDS_BIHIN_PRINT;
    book.close();
    // The same order as receiptsAndIssues gives, by date and then rank, so the book keeps it
    // whatever the dataset does with appended rows.
    book.setIndexFieldNames(QStringLiteral("SHIIRE_DATE;SORT_ID"));
    book.createDataSet();
    book.disableControls();
    CDS_BIHIN_SUB.disableControls();
    CDS_BIHIN_TAIYO.disableControls();
    // Called on both ways out below; an exception that passed it by would leave the three datasets
    // with their controls switched off.
    auto resume = [&]() {
        CDS_BIHIN_TAIYO.enableControls();
        CDS_BIHIN_SUB.enableControls();
        book.enableControls();
    };
    try {
        QList<Purchase> purchases;
        eachRow(CDS_BIHIN_SUB, [&](auto value) {
            // The values fill the members of Purchase by position, so their order here must follow
            // its declaration; the same goes for Lending below.
            purchases << Purchase{dateOf(value("SHIIRE_DATE")), text(value("SHIIRESAKI")), value("SU"),
                                  value("TANKA"), text(value("BIKOU"))};
        });
        QList<Lending> lendings;
        eachRow(CDS_BIHIN_TAIYO, [&](auto value) {
            lendings << Lending{text(value("SYAIN_NAME")), value("OUT_SU"), dateOf(value("OUT_DATE")),
                                value("IN_SU"), dateOf(value("IN_DATE")), text(value("BIKOU"))};
        });
        // A purchase of 10 and a lending of 2 on 1 May, returned on 3 May, give three rows: 10 in
        // with rank 1, 2 out with rank 3, and on the 3rd 2 in with rank 2.
        for (const BookLine &l : receiptsAndIssues(purchases, lendings)) {
            book.append();
            book.fieldByName(QStringLiteral("SHIIRE_DATE")).setValue(dayValue(l.date));
            // Holds the supplier on a purchase line and the guard's name on a lending or return
            // line.
            book.fieldByName(QStringLiteral("SHIIRESAKI")).setValue(l.party);
            book.fieldByName(QStringLiteral("IN_SU")).setValue(l.inSu);
            book.fieldByName(QStringLiteral("OUT_SU")).setValue(l.outSu);
            book.fieldByName(QStringLiteral("TANKA")).setValue(l.tanka);
            book.fieldByName(QStringLiteral("BIKOU")).setValue(l.bikou);
            book.fieldByName(QStringLiteral("SORT_ID")).setValue(l.sortId);
            book.post();
        }
        book.first();
    } catch (...) {
        resume();
        throw;
    }
    resume();
}

bool TDM_db_m::BIHIN_COMMIT()
{
    // The lines stand before the item because posting one rewrites the item's figures through
    // CALC_BIHIN_TOTAL; the item follows with the figures that result.
    if (!COMMIT_ALL({&CDS_BIHIN_SUB, &CDS_BIHIN_TAIYO, &CDS_BIHIN})) return false;
    // The lendings of a guard take code, name and kind of an item from this copy, so a changed
    // item shows there only after the refresh.
    wiring::refreshCopy(&TDM_db_lookup::CDS_T_BIHIN);
    return true;
}

bool TDM_db_m::BIHIN_DELETE(const QString &BIHIN_ID)
{
    // Purchases and lendings are removed with the item, also those entered from the guard's side,
    // since they are rows of the same table. The item's own table comes last.
    return DELETE_WITH_LOG(BIHIN_ID, QStringLiteral("BIHIN_ID"), QStringLiteral("T_BIHIN"), QStringLiteral("HINMEI"), QStringLiteral("被服・装備品"),
                           {QStringLiteral("T_BIHIN_SUB"), QStringLiteral("T_TAIYOBO"), QStringLiteral("T_BIHIN")});
}
