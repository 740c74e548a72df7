#pragma once
#include "ResultsWindowFixture.h"

#include "results/JissekiEntryDialog.h"
#include "results/JissekiGrid.h"
#include "results/TF_jisseki_syain_teate.h"
#include "ui/Messages.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

// The results windows by guard on a fresh database: two affiliations, one
// site with its codes, five guards and the placement rows of January 2011
// below (one in February), a main window with every right.
//
//   guard        reading  rows (day, record, sort)                        patterns
//   S1 佐藤      さとう   M4 1/5 K1 1 (中止), M2 1/5 K1 2, M3 1/5 K3 1 (B),  M1 both, M3 billing
//                         M1 1/6 K2 1, M9 2/1 K4 1
//   S2 加藤      かとう   M5 1/5 K1 3                                      both
//   S3 後藤      ごとう   M6 1/6 K2 2                                      none
//   S4 川井      カワイ   M7 1/6 K2 3                                      none
//   S5 無所属    むしょぞく M8 1/6 K2 4 (no affiliation)                   none
// Every row carries affiliation A except M3 (B) and M8 (none).
class SyainFixture : public ResultsWindowFixture {
protected:
    SyainFixture() : ResultsWindowFixture(QStringLiteral("syain-results")) {}

    static QDateTime at(int m, int d, int h, int min) { return QDateTime(QDate(2011, m, d), QTime(h, min)); }

    inline static const QString Site = QStringLiteral("0000000301");
    inline static const QString AffA = QStringLiteral("0000000011");
    inline static const QString AffB = QStringLiteral("0000000012");
    static QString guard(int n) { return id(400 + n); }
    static QString record(int n) { return id(600 + n); }
    static QString row(int n) { return id(700 + n); }

    void seed() override
    {
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A', '本社')"_s.arg(AffA));
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'B', '支店')"_s.arg(AffB));
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, HASU_SYORI, S_TSUKI_TANKA)"
               " VALUES ('%1', 'G1', '駅前工事', '四捨五入', NULL)"_s.arg(Site));
        exec(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN,"
               " CAL_KUBUN_GEKKYU, CAL_KUBUN_NIKKYU, CAL_KUBUN_JIKYU, HI_TANKA1)"
               " VALUES ('%1', '0000000001', '1', '日勤', '平日', 8, '隊員の月給', '隊員の日給', '隊員の時給', 9000)"_s
                 .arg(Site));
        exec(u"INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, CAL_KUBUN,"
               " TANKA, KIHON_JIKAN) VALUES ('%1', '0000000001', '1', '日勤', '平日', '円/日', 12000, 8)"_s.arg(Site));
        const char *guards[][5] = {{"S1", "佐藤　太郎", "さとう", "日給", "正社員"},
                                   {"S2", "加藤　次郎", "かとう", "月給", "契約社員"},
                                   {"S3", "後藤　三郎", "ごとう", "時給", "パート"},
                                   {"S4", "川井　四郎", "カワイ", "日給", "正社員"},
                                   {"S5", "無所属　五郎", "むしょぞく", "日給", "正社員"}};
        for (int g = 0; g < 5; ++g)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, KIHON_HOU, KOYO_KUBUN,"
                   " SHIKYU_KUBUN, SYOZOKU_ID, NIKKYU) VALUES (:I, :C, :N, :K, :H, :Y, '月払い', :A, 10000)"_s,
                 {{"I", guard(g + 1)}, {"C", QString::fromUtf8(guards[g][0])}, {"N", QString::fromUtf8(guards[g][1])}, {"K", QString::fromUtf8(guards[g][2])},
                  {"H", QString::fromUtf8(guards[g][3])}, {"Y", QString::fromUtf8(guards[g][4])}, {"A", AffA}});
        const int records[][3] = {{1, 1, 5}, {2, 1, 6}, {3, 1, 5}, {4, 2, 1}};
        for (const auto &r : records)
            exec(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, HAICHI_SU) VALUES (:K, :D, :G, 1)"_s,
                 {{"K", record(r[0])}, {"D", day(r[1], r[2])}, {"G", Site}});
        struct Row { int row, guard, record, month, day, sort; const char *aff; bool billed, paid, cancelled; };
        const Row rows[] = {{4, 1, 1, 1, 5, 1, "A", false, false, true}, {2, 1, 1, 1, 5, 2, "A", false, false, false},
                            {3, 1, 3, 1, 5, 1, "B", true, false, false}, {1, 1, 2, 1, 6, 1, "A", true, true, false},
                            {9, 1, 4, 2, 1, 1, "A", false, false, false}, {5, 2, 1, 1, 5, 3, "A", true, true, false},
                            {6, 3, 2, 1, 6, 2, "A", false, false, false}, {7, 4, 2, 1, 6, 3, "A", false, false, false},
                            {8, 5, 2, 1, 6, 4, nullptr, false, false, false}};
        for (const Row &r : rows) {
            QVariantMap p{{"K", record(r.record)}, {"M", row(r.row)}, {"D", day(r.month, r.day)},
                          {"S", guard(r.guard)}, {"G", Site}, {"O", r.sort},
                          {"J", at(r.month, r.day, 8, 0)}, {"E", at(r.month, r.day, 17, 0)}};
            p.insert(QStringLiteral("A"), r.aff ? (QString::fromLatin1(r.aff) == QLatin1String("A") ? AffA : AffB)
                                                : QVariant());
            p.insert(QStringLiteral("SP"), r.billed ? QVariant(id(1)) : QVariant());
            p.insert(QStringLiteral("SC"), r.billed ? QVariant(QStringLiteral("1")) : QVariant());
            p.insert(QStringLiteral("KP"), r.paid ? QVariant(id(1)) : QVariant());
            p.insert(QStringLiteral("KC"), r.paid ? QVariant(QStringLiteral("1")) : QVariant());
            p.insert(QStringLiteral("T"), r.cancelled ? QVariant(u"中止"_s) : QVariant());
            exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID,"
                   " JOBAN, GEBAN, SYOZOKU_ID, S_PATTERN_ID, S_PATTERN_CD, K_PATTERN_ID, K_PATTERN_CD, TYUSHI_FLG)"
                   " VALUES (:K, :M, :D, :S, :G, :O, :J, :E, :A, :SP, :SC, :KP, :KC, :T)"_s,
                 p);
        }
    }

    // The entry window's allowance window shown on the placement row from: a
    // new per-day allowance of type id(1) with 700 typed in its cell and left
    // without Enter, then a click on the row to in the entry grid, which
    // comes to the front. No message; the entry grid on to; the amount stored
    // on the allowance's own row (the guard and day of from); the window
    // titled "手当".
    void expectAnAmountLeftInItsCellKept(JissekiEntryDialog &entry, const QString &from, const QString &to,
                                         const QString &guardId, const QDate &on)
    {
        ds::ClientDataSet &rows = jisseki->CDS_KANSEI_MEISAI;
        const int pos = int(keys(rows, "MEISAI_ID").indexOf(to));
        ASSERT_GE(pos, 0);
        ASSERT_TRUE(rows.locate(u"MEISAI_ID"_s, from));
        entry.A_TEATE->trigger();
        TF_jisseki_syain_teate *t = entry.TeateWindow;
        ASSERT_TRUE(t->isVisible());
        EXPECT_EQ(t->windowTitle(), u"手当"_s);
        QApplication::setActiveWindow(t);
        ASSERT_TRUE(QTest::qWaitForWindowActive(t));
        ds::ClientDataSet &perDay = jisseki->CDS_KANSEI_TEATE_HI;
        perDay.append();
        perDay.fieldByName(u"TEATE_ID"_s).setValue(id(1));
        JissekiGrid *g = t->RxDBGrid1;
        const QModelIndex cell = g->model()->index(perDay.recNo() - 1, g->ColumnOf(u"KINGAKU"_s));
        g->setFocus();
        g->setCurrentIndex(cell);
        g->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, u"700"_s);
        {
            Msg::Script s;
            QApplication::setActiveWindow(&entry);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
            QAbstractItemView *grid = entry.RxDBGrid1;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(pos, 1)).center());
            EXPECT_TRUE(s.records.isEmpty()) << s.records.value(0).text.toStdString();
        }
        EXPECT_EQ(rows.fieldByName(u"MEISAI_ID"_s).asString(), to);
        EXPECT_EQ(perDay.state(), ds::DataSetState::Browse);
        jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
        ASSERT_TRUE(perDay.locate(u"KINGAKU"_s, 700.0));
        EXPECT_EQ(perDay.fieldByName(u"TEATE_ID"_s).asString(), id(1));
        EXPECT_EQ(perDay.fieldByName(u"SYAIN_ID"_s).asString(), guardId);
        EXPECT_EQ(perDay.fieldByName(u"MEISAI_DATE"_s).value().toDateTime().date(), on);
    }

    // The placement rows' keys in their order.
    static QStringList keys(ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        if (!d.isActive()) return out;
        const int keep = d.recNo();
        for (d.first(); !d.eof(); d.next()) out << d.fieldByName(QString::fromLatin1(field)).asString();
        if (keep > 0) d.moveTo(keep);
        return out;
    }

};
