// The results save under the window's guard filter: every row it writes is
// checked, the hidden ones too, and an item's day finds its placement row
// among every row of the record.
#include "AllowanceFixture.h"

#include "core/AmountCheck.h"

using namespace Qt::StringLiterals;

namespace {

class FilteredSave : public AllowanceFixture {
protected:
    // The window's guard filter: only the rows of guard show.
    void showOnly(const QString &guard)
    {
        rows().setFilter([guard](ds::ClientDataSet &d) { return d.fieldByName(u"SYAIN_ID"_s).asString() == guard; });
        rows().setFiltered(true);
    }
};

// A row past the range the guard filter hides (the pay side, the billing
// side, the sum of its allowances): refused by the entry window's caption
// naming the row's date and guard, nothing written, and the row shown (the
// filter taken off); the same row within the range is saved.
TEST_F(FilteredSave, RowsTheGuardFilterHidesAreCheckedByCaptionAndRow)
{
    sql(u"UPDATE T_K_PATTERN SET CAL_KUBUN_JIKYU = '隊員の時給'"_s);
    struct Case {
        const char *what;
        const QString *row;
        const char *guard;                    // the row's guard, as the refusal names him
        std::function<void(bool past)> enter; // on the row, in edit
        const char *caption;
        const char *column;                   // of the row; the sums below it stay empty too
        double within;                        // stored when the row is within the range
    };
    const Case cases[] = {
        {"billing side", &DailyRow, "鈴木　次郎",
         [this](bool past) {
             set("S_JOBAN", at(1, 8, 0));
             set("S_GEBAN", at(1, 16, 0));
             type("S_PATTERN_CD", u"1"_s);
             set("S_TANKA", past ? 9999999999.0 : 1249999999.875);
         },
         "請求の時間内の金額", "S_KIHON_KIN", 9999999999},
        {"pay side", &HourlyRow, "高橋　三郎",
         [this](bool past) {
             type("K_PATTERN_CD", u"1"_s);
             payTimes(at(1, 8, 0), at(1, 16, 0));
             Q_UNUSED(past);
         },
         "給与の時間内の金額", "K_KIHON_KIN", 9999999999},
        {"two allowances of the largest amount", &DailyRow, "鈴木　次郎",
         [this](bool past) {
             rows().post();
             onRow(DailyRow);
             addAllowance(perJob(), teate(1), past ? 9999999999.0 : 1.0);
             addAllowance(perJob(), teate(2), 9999999998.0);
         },
         "業務別手当", "TEATE_KIN", 9999999999},
    };
    for (const Case &c : cases) {
        for (bool past : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (past ? " past" : " within"));
            sql(u"UPDATE T_SYAIN SET JIKYU = :J"_s, {{"J", past ? 9999999999.0 : 1249999999.875}});
            lookup->CDS_T_SYAIN.refresh();
            openAll();
            editRow(*c.row);
            c.enter(past);
            if (rows().isEditing()) rows().post();
            // The window shows another guard: the changed row is hidden.
            showOnly(*c.row == DailyRow ? MonthlyGuard : DailyGuard);
            for (int pos = 0; pos < rows().visibleRowCount(); ++pos)
                ASSERT_NE(rows().valueAt(pos, rows().fieldByName(u"MEISAI_ID"_s)).toString(), *c.row);
            messagesShown().clear();
            const bool saved = jisseki->JISSEKI_COMMIT();
            QStringList said;
            for (const auto &[kind, text] : messagesShown()) said << text;
            const QVariantMap stored = ClientFixture::rows(
                u"SELECT %1, K_KIN_TOTAL, S_GOKEI_KIN FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%2'"_s
                    .arg(QLatin1String(c.column), *c.row)).value(0);
            if (past) {
                EXPECT_FALSE(saved);
                EXPECT_EQ(said, QStringList{amounts::tooLargeText(QString::fromUtf8(c.caption),
                                                                  u"2024/04/01　"_s + QString::fromUtf8(c.guard))});
                for (auto it = stored.cbegin(); it != stored.cend(); ++it)
                    EXPECT_TRUE(it.value().isNull()) << it.key().toStdString() << " " << it.value().toString().toStdString();
                EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE"_s), 0);
                EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG"_s), 0);
                // The row is shown for the clerk to correct.
                EXPECT_FALSE(rows().isFiltered());
                EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), *c.row);
            } else {
                EXPECT_TRUE(saved) << said.join(u","_s).toStdString();
                EXPECT_EQ(stored.value(QString::fromLatin1(c.column)).toDouble(), c.within);
            }
            rows().setFiltered(false);
            sql(u"UPDATE T_KANSEI_MEISAI SET %1 = NULL, K_KIN_TOTAL = NULL, S_GOKEI_KIN = NULL"_s
                    .arg(QLatin1String(c.column)));
            sql(u"DELETE FROM T_KANSEI_TEATE"_s);
            sql(u"DELETE FROM T_LOG"_s);
        }
    }
}

// A guard's per-day allowances of a day add up within the range, as the
// per-job ones of a row do: a total past it, made by a line added or by one
// deleted, is refused by the day and guard with nothing written, whatever the
// filter shows; a day the save does not touch does not stop it.
TEST_F(FilteredSave, PerDayAllowancesOfAGuardsDayAreRefusedPastTheRangeByDayAndGuard)
{
    constexpr double L = 9999999999.0;
    struct Case {
        const char *what;
        QList<std::pair<const QString *, double>> stored;   // per-day lines of 2024/04/01 before
        std::function<void()> change;                        // on the daily guard's row
        bool refused;
    };
    const auto add = [this](double first, double second) {
        return [this, first, second] {
            addAllowance(perDay(), teate(3), first);
            addAllowance(perDay(), teate(4), second);
        };
    };
    const Case cases[] = {
        {"two lines of 6,000,000,000", {}, add(6e9, 6e9), true},
        {"6,000,000,000 and 3,999,999,999", {}, add(6e9, 3999999999.0), false},
        {"the negative line of L, -L, L deleted", {{&DailyGuard, L}, {&DailyGuard, -L}, {&DailyGuard, L}},
         [this, L] {
             ASSERT_TRUE(perDay().locate(u"KINGAKU"_s, -L));
             perDay().deleteRecord();
         },
         true},
        {"another guard's day past the range, not touched", {{&MonthlyGuard, L}, {&MonthlyGuard, L}},
         add(100, 200), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int key = 0;
        for (const auto &[guard, kin] : c.stored)
            sql(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, SYAIN_ID, MEISAI_DATE, TEATE_ID, KINGAKU)"
                  " VALUES (:I, :S, '2024-04-01', :T, :K)"_s,
                {{"I", u"00000009%1"_s.arg(++key, 2, 10, QLatin1Char('0'))}, {"S", *guard}, {"T", teate(3)}, {"K", kin}});
        const qint64 before = count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI"_s);
        openAll();
        onRow(DailyRow);
        c.change();
        showOnly(MonthlyGuard);
        messagesShown().clear();
        const bool saved = jisseki->JISSEKI_COMMIT();
        QStringList said;
        for (const auto &[kind, text] : messagesShown()) said << text;
        if (c.refused) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(said, QStringList{amounts::tooLargeText(u"日別手当"_s, u"2024/04/01　鈴木　次郎"_s)});
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI"_s), before);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LOG"_s), 0);
            // The guard's row is shown for the clerk to correct.
            EXPECT_FALSE(rows().isFiltered());
            EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), DailyRow);
        } else {
            EXPECT_TRUE(saved) << said.join(u","_s).toStdString();
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_KANSEI_TEATE_HI"_s), before + 2);
        }
        rows().setFiltered(false);
        sql(u"DELETE FROM T_KANSEI_TEATE_HI"_s);
        sql(u"DELETE FROM T_LOG"_s);
    }
}

// An item's day takes its keys from the first placement row of that day
// among all the record's rows, whichever guard the filter shows: a guard
// with a row that day does not lend his, one without does not make the
// day wrong.
TEST_F(FilteredSave, AnItemsDayTakesTheFirstPlacementRowOfTheDayWhateverTheFilterShows)
{
    // Each placement row has its own control group, to tell them apart.
    sql(u"UPDATE T_KANSEI_MEISAI SET G_SYOZOKU_ID = MEISAI_ID"_s);
    struct Case {
        const char *what;
        const char *shown;   // the guard the filter shows; empty: no filter
    };
    const Case cases[] = {
        {"no filter", ""},
        {"a guard with a later row that day", "0000000402"},
        {"the last guard of the day", "0000000403"},
        {"a guard without a row that day", "0000000499"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openAll();
        if (*c.shown) showOnly(QString::fromLatin1(c.shown));
        messagesShown().clear();
        items().append();
        items().fieldByName(u"KANSEI_DATE"_s).setValue(at(1, 0, 0));
        items().fieldByName(u"BETTO_ID"_s).setValue(Item);
        EXPECT_NO_THROW(items().post());
        EXPECT_TRUE(messagesShown().isEmpty());
        EXPECT_EQ(items().fieldByName(u"KANSEI_ID"_s).asString(), Record);
        EXPECT_EQ(items().fieldByName(u"G_SYOZOKU_ID"_s).asString(), MonthlyRow);
        if (items().isEditing()) items().cancel();
        items().cancelUpdates();
        rows().setFiltered(false);
    }
}

}
