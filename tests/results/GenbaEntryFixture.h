/*
 * Adds allowance and equipment rows to the January 2011 data of the guard fixture and opens the
 * entry window by site on them. SetUp inserts after the base has seeded, because the new rows
 * refer to its site, guards, records and placement rows. Tests then call open and keep the
 * returned window, while go, current and setRow all work through the one cursor of
 * CDS_KANSEI_MEISAI.
 */
#pragma once
#include "SyainFixture.h"

#include "results/JissekiGrid.h"
#include "results/TF_jisseki_genba_sub.h"

#include "core/dataset/ClientDataSet.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// The site of the fixture over January 2011 (rows M1 to M8, M9 lies in
// February), with two per-day allowances of guard S1 on 1/5 (one entered at
// another site), a per-job allowance of M2 and an equipment item here and
// one at another site.
class GenbaEntry : public SyainFixture {
protected:
    inline static const QString OtherSite = QStringLiteral("0000000302");

    void SetUp() override
    {
        SyainFixture::SetUp();
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME) VALUES ('%1', 'G2', '倉庫')"_s.arg(OtherSite));
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', '01', '夜勤手当', '日別')"_s
                 .arg(id(1)));
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES ('%1', '02', '交通手当', '業務別')"_s
                 .arg(id(2)));
        exec(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES ('%1', 'B1', 'カラーコーン', 500)"_s
                 .arg(id(1)));
        // Both rows share guard, day and type and differ in key and amount, so the day adds up to
        // 300 + 200 = 500.
        for (const auto &[key, amount] : {std::pair{"0000000911", 300}, std::pair{"0000000912", 200}})
            exec(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, SYAIN_ID, MEISAI_DATE, TEATE_ID, KINGAKU)"
                   " VALUES (:I, :S, :D, :T, :K)"_s,
                 {{"I", QString::fromUtf8(key)}, {"S", guard(1)}, {"D", day(1, 5)}, {"T", id(1)}, {"K", amount}});
        exec(u"INSERT INTO T_KANSEI_TEATE (KANSEI_ID, TEATE1_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, TEATE_ID,"
               " KINGAKU) VALUES (:K, '0000000901', :M, :D, :S, :G, :T, 500)"_s,
             {{"K", record(1)}, {"M", row(2)}, {"D", day(1, 5)}, {"S", guard(1)}, {"G", Site}, {"T", id(2)}});
        // The placement row holds its own allowance total, which has to match the single 500
        // inserted for it above.
        exec(u"UPDATE T_KANSEI_MEISAI SET TEATE_KIN = 500 WHERE MEISAI_ID = '%1'"_s.arg(row(2)));
        // Both items hang on record 1 and differ in site; each amount is 2 x 500 = 1000.
        for (const auto &[key, site] : {std::pair{"0000000921", Site}, std::pair{"0000000922", OtherSite}})
            exec(u"INSERT INTO T_KANSEI_BETTO (BETTO1_ID, KANSEI_ID, GENBA_ID, KANSEI_DATE, BETTO_ID, SU, TANKA,"
                   " KINGAKU) VALUES (:I, :K, :G, :D, :B, 2, 500, 1000)"_s,
                 {{"I", QString::fromUtf8(key)}, {"K", record(1)}, {"G", site}, {"D", day(1, 5)}, {"B", id(1)}});
        // The base opened the lookups before the inserts above, so they are opened again to take
        // in the new master rows.
        lookup->Master_Open();
    }

    // Site and period are set before the window is shown. An empty kanseiId leaves SetKanseiId
    // uncalled.
    std::unique_ptr<TF_jisseki_genba_sub> open(const QDateTime &from = day(1, 1), const QDateTime &to = day(1, 31),
                                               const QString &kanseiId = {})
    {
        auto d = std::make_unique<TF_jisseki_genba_sub>();
        d->SetGenbaId(Site);
        d->SetStartDate(from);
        d->SetEndDate(to);
        if (!kanseiId.isEmpty()) d->SetKanseiId(kanseiId);
        showActive(d.get());
        return d;
    }
    ds::ClientDataSet &rows() { return jisseki->CDS_KANSEI_MEISAI; }
    QString current() { return rows().fieldByName(u"MEISAI_ID"_s).asString(); }
    // ASSERT_TRUE leaves only this function, so the key must be among the loaded rows for the
    // caller's next step to apply to it.
    void go(const QString &meisaiId) { ASSERT_TRUE(rows().locate(u"MEISAI_ID"_s, meisaiId)); }
    void setRow(const QString &meisaiId, const char *field, const QVariant &value)
    {
        go(meisaiId);
        if (rows().state() == ds::DataSetState::Browse) rows().edit();
        rows().fieldByName(QString::fromLatin1(field)).setValue(value);
        rows().post();
    }
    // Qt does not emit activated for an index set in code, so the filter action is run directly.
    static void choose(TF_jisseki_genba_sub &d, int entry)
    {
        d.CB_SYAIN1->setCurrentIndex(entry);
        d.A_SYAIN_FILTERExecute();
    }
    static QStringList entries(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // The second literal takes the u prefix of the first, and _s applies to the joined text.
    static QString conflict()
    {
        return u"登録が競合しました。\n\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\n"
                 "編集を中止して再度開き直してください。"_s;
    }
};
