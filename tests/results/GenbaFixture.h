#pragma once
#include "ResultsWindowFixture.h"

using namespace Qt::StringLiterals;

// The results list by site on a fresh database, January 2011:
//
//   site      client     dest (締め日)  categories  records (rows)
//   G1 駅前   C1 東和    B1 (末日)      CA / GA     1/5 (10 rows: 8 billed, all paid,
//                                                   amounts on the first), 1/6 (none)
//   G2 川辺   C1 東和    B1 (末日)      CA / none   1/5 (1 row)      not listed
//   G3 山手   C2 西武    B2 (20)        CB / GB     1/7 (1 row, billed and paid), 2/1 (1 row)
//   G4 港南   C2 西武    B2 (20)        CB / GB     1/8 (1 row), canceled row counted
//
// G1 bills 300,000 a month; its first row bills 120,000 within hours and
// 15,000 overtime, pays 90,000 and 3,000 of per-job allowances.
class GenbaFixture : public ResultsWindowFixture {
protected:
    GenbaFixture() : ResultsWindowFixture(QStringLiteral("genba-results")) {}

    static QString site(int n) { return id(300 + n); }

    void seed() override
    {
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA) VALUES (:I, 'C1', '東和建設', 'とうわ')"_s,
             {{"I", id(101)}});
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA) VALUES (:I, 'C2', '西武商事', 'せいぶ')"_s,
             {{"I", id(102)}});
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, SHIMEBI) VALUES (:I, 'B1', '東和本社', '末日')"_s,
             {{"I", id(201)}});
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, SHIMEBI) VALUES (:I, 'B2', '西武経理', '20')"_s,
             {{"I", id(202)}});
        for (int i = 1; i <= 2; ++i) {
            const QString code = i == 1 ? u"A"_s : u"B"_s;
            exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"_s,
                 {{"I", id(10 + i)}, {"C", u"C"_s + code}, {"N", u"契約区分"_s + code}});
            exec(u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"_s,
                 {{"I", id(20 + i)}, {"C", u"G"_s + code}, {"N", u"業務区分"_s + code}});
        }
        const char *sites[][4] = {{"G1", "駅前", "えきまえ", "300000"}, {"G2", "川辺", "かわべ", ""},
                                  {"G3", "山手", "やまて", ""}, {"G4", "港南", "こうなん", ""}};
        for (int s = 0; s < 4; ++s)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, HASU_SYORI, S_TSUKI_TANKA)"
                   " VALUES (:I, :C, :N, :K, '四捨五入', :T)"_s,
                 {{"I", site(s + 1)}, {"C", QString::fromUtf8(sites[s][0])}, {"N", QString::fromUtf8(sites[s][1])}, {"K", QString::fromUtf8(sites[s][2])},
                  {"T", *sites[s][3] ? QVariant(300000.0) : QVariant()}});
        // record, site, day, client, destination, client category, work category (0: none)
        const int records[][7] = {{1, 1, 5, 1, 1, 1, 1}, {2, 1, 6, 1, 1, 1, 1}, {3, 2, 5, 1, 1, 1, 0},
                                  {4, 3, 7, 2, 2, 2, 2}, {5, 3, 32, 2, 2, 2, 2}, {6, 4, 8, 2, 2, 2, 2}};
        for (const auto &r : records) {
            const QDateTime d = r[2] > 31 ? day(2, 1) : day(1, r[2]);
            exec(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, CUST_ID, BASYO_ID, C_SYOZOKU_ID,"
                   " G_SYOZOKU_ID, HAICHI_SU) VALUES (:K, :D, :G, :C, :B, :CS, :GS, 1)"_s,
                 {{"K", id(600 + r[0])}, {"D", d}, {"G", site(r[1])}, {"C", id(100 + r[3])}, {"B", id(200 + r[4])},
                  {"CS", id(10 + r[5])}, {"GS", r[6] ? QVariant(id(20 + r[6])) : QVariant()}});
        }
        int n = 0;
        auto addRow = [&](int record, int siteNo, const QDateTime &d, bool billed, bool paid, const char *cancel = nullptr) {
            ++n;
            exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, GENBA_ID, SORT_ID, S_PATTERN_ID,"
                   " K_PATTERN_ID, TYUSHI_FLG) VALUES (:K, :M, :D, :G, :O, :SP, :KP, :T)"_s,
                 {{"K", id(600 + record)}, {"M", id(700 + n)}, {"D", d}, {"G", site(siteNo)}, {"O", n},
                  {"SP", billed ? QVariant(id(1)) : QVariant()}, {"KP", paid ? QVariant(id(1)) : QVariant()},
                  {"T", cancel ? QVariant(QString::fromUtf8(cancel)) : QVariant()}});
        };
        for (int i = 0; i < 10; ++i) addRow(1, 1, day(1, 5), i < 8, true);
        exec(u"UPDATE T_KANSEI_MEISAI SET S_KIHON_KIN = 120000, S_HAYADE_KIN = 0, S_ZANGYO_KIN = 15000,"
               " K_KIN_TOTAL = 90000, TEATE_KIN = 3000 WHERE MEISAI_ID = :M"_s,
             {{"M", id(701)}});
        addRow(3, 2, day(1, 5), true, true);
        addRow(4, 3, day(1, 7), true, true);
        addRow(5, 3, day(2, 1), false, false);
        addRow(6, 4, day(1, 8), false, false, "中止");
    }

};
