// The control edit window driven as a user would: opening new and existing
// records, the checks and the save, cancel and close, the guard rows.

#include "control/KanseiRowGrid.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_kansei_sub_option.h"
#include "control/TF_kansei_syain_list.h"
#include "masters/TF_syaryo_list.h"
#include "support/WindowFixture.h"
#include "ui/DbControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QTabBar>
#include <QUrlQuery>

#include <tuple>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
QString key(int n) { return TDM_db_m::formatKey(n); }

// One client with two sites (G1 and G2), four guards A to D, two vehicles,
// the record R1 of G1 on 2024/03/01 9:00-17:00 with guards A, B, C (sort 1,
// 2, 3) and the record R2 of G2 that day using vehicle V1 8:00-12:00.
class KanseiSub : public WindowFixture {
protected:
    KanseiSub() : WindowFixture(QStringLiteral("kanseisub"), {.mainWindow = true}) {}

    inline static const QDateTime Day = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    inline static const QString Site = key(301), Other = key(302);
    inline static const QString R1 = key(601), R2 = key(602);
    inline static const QString V1 = key(501), V2 = key(502);
    static QString guard(int i) { return key(400 + i); }
    static QString row(int i) { return key(700 + i); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return S("現場"); };
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        control::installPickers(*kansei);
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        kansei.reset();
        WindowFixture::TearDown();
    }

    void seed()
    {
        exec(S("INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '01', '本社')").arg(key(1)));
        exec(S("INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '11', '民間')").arg(key(11)));
        exec(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '東京商事', '%2')")
                 .arg(key(101), key(11)));
        exec(S("INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')")
                 .arg(key(201), key(101)));
        // Sites in contract, as the site dialog saves them (the site picker lists no other by default).
        for (const auto &[id, cd, name] : {std::tuple{Site, "G1", "駅前工事"}, std::tuple{Other, "G2", "倉庫"}})
            exec(S("INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, SYOZOKU_ID, BASYO_ID, G_SYOZOKU_ID,"
                   " HITSUYO_SU, Y_SYUTSUDO_MIN, TOKUTEI_FLG, END_FLG)"
                   " VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', 3, 45, '特', '契約期間中')")
                     .arg(id, S(cd), S(name), key(101), key(11), key(201), key(1)));
        const char *names[] = {"警備　A", "警備　B", "警備　C", "警備　D"};
        for (int i = 1; i <= 4; ++i)
            exec(S("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, KOYO_KUBUN)"
                   " VALUES ('%1', 'S0%2', '%3', 'けいび', '%4', '正社員')")
                     .arg(guard(i)).arg(i).arg(S(names[i - 1]), key(1)));
        for (int i = 1; i <= 4; ++i)
            exec(S("INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '%2')").arg(guard(i), key(1)));
        exec(S("INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME, SYARYO_NO) VALUES ('%1', 'V1', '軽トラ', '品川 1')")
                 .arg(V1));
        exec(S("INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME, SYARYO_NO) VALUES ('%1', 'V2', 'バン', '品川 2')")
                 .arg(V2));
        record(R1, Site, Day, 9, 17);
        for (int i = 1; i <= 3; ++i) place(R1, row(i), guard(i), Day, i);
        record(R2, Other, Day, 8, 12);
        exec(S("INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME)"
               " VALUES ('%1', '%2', '2024-03-01', '%3', '2024-03-01 08:00', '2024-03-01 12:00')")
                 .arg(R2, key(801), V1));
    }
    void record(const QString &id, const QString &site, const QDateTime &day, int on, int off)
    {
        exec(S("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, C_SYOZOKU_ID, BASYO_ID, GENBA_ID, G_SYOZOKU_ID,"
               " YOTEI_SU, HAICHI_SU, JOBAN, GEBAN) VALUES (:K, :D, :C, :CS, :B, :G, :W, 3, 0, :ON, :OFF)"),
             {{S("K"), id}, {S("D"), day}, {S("C"), key(101)}, {S("CS"), key(11)}, {S("B"), key(201)}, {S("G"), site},
              {S("W"), key(1)}, {S("ON"), day.addSecs(on * 3600)}, {S("OFF"), day.addSecs(off * 3600)}});
    }
    void place(const QString &rec, const QString &id, const QString &g, const QDateTime &day, int sort)
    {
        exec(S("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID)"
               " VALUES (:K, :M, :D, :S, (SELECT GENBA_ID FROM T_KANSEI WHERE KANSEI_ID = :K2), :O)"),
             {{S("K"), rec}, {S("K2"), rec}, {S("M"), id}, {S("D"), day}, {S("S"), g}, {S("O"), sort}});
    }
    void switches(const char *billing, const char *pay)
    {
        exec(S("UPDATE T_KAISYA SET S_SUMI_FLG = :S, K_SUMI_FLG = :K"),
             {{S("S"), billing ? QVariant(S(billing)) : QVariant()}, {S("K"), pay ? QVariant(S(pay)) : QVariant()}});
        lookup->Master_Refresh();
    }

    // The window on an existing record, shown and active.
    std::unique_ptr<TF_kansei_sub> open(const QString &id, const QString &meisai = {})
    {
        auto d = std::make_unique<TF_kansei_sub>();
        d->SetKanseiId(id);
        d->SetMeisaiId(meisai);
        d->SetMode(EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
    // The window on a new record of G1.
    std::unique_ptr<TF_kansei_sub> openNew(const QDateTime &day, const QTime &on, const QTime &off, bool show = true)
    {
        auto d = std::make_unique<TF_kansei_sub>();
        d->SetKanseiId(QString());
        d->SetGenbaId(Site);
        d->SetCustId(key(101));
        d->SetKanseiDate(day);
        d->SetJoban(QDateTime(QDate(1899, 12, 30), on));
        d->SetGeban(QDateTime(QDate(1899, 12, 30), off));
        d->SetYoteiSu(2);
        d->SetMode(EditDialog::Mode::New);
        if (show) showActive(d.get());
        return d;
    }
    static void leave(TF_kansei_sub &d)
    {
        d.SetCloseChkFlg(false);
        d.close();
    }
    ds::ClientDataSet &rec() const { return kansei->CDS_KANSEI; }
    ds::ClientDataSet &rows() const { return kansei->CDS_KANSEI_MEISAI; }
    ds::ClientDataSet &cars() const { return kansei->CDS_KANSEI_HAISYA; }
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(L(field)).setValue(v);
    }
    void typeTime(ds::ClientDataSet &d, const char *field, const QString &text)
    {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        kansei->TIMESetText(d.fieldByName(L(field)), text);
    }
    // Sort positions of R1's rows as stored, in key order.
    QString storedSorts(const QString &record = R1) const
    {
        QStringList out;
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, S("SELECT SORT_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K ORDER BY MEISAI_ID"));
        q.bind(S("K"), record);
        q.exec();
        while (q.next()) out << q.value(0).toString();
        return out.join(L(","));
    }
    QStringList shownGuards() const
    {
        QStringList out;
        const ds::ClientDataSet &m = rows();
        for (int r = 0; r < m.visibleRowCount(); ++r) out << m.valueAt(r, m.fieldByName(S("SYAIN_CD"))).toString();
        return out;
    }
    static QModelIndex cell(KanseiRowGrid *g, int row, const char *field)
    {
        return g->model()->index(row, g->ColumnOf(L(field)));
    }
    // The placement picker, answered with the guard of that code.
    static void pickGuard(Msg::Script &s, const QString &code)
    {
        s.dialog([code](QDialog *dlg) {
            auto *p = qobject_cast<TF_kansei_syain_list *>(dlg);
            if (!p) return int(QDialog::Rejected);
            p->A_CB_READExecute();
            p->A_DATA_OPENExecute();
            if (!p->list().locate(S("SYAIN_CD"), code)) return int(QDialog::Rejected);
            p->Choose();
            return p->result();
        });
    }

    std::unique_ptr<TDM_db_kansei> kansei;
};

TEST_F(KanseiSub, TimesAreStoredOnTheRecordsDayAndTheNextDayOnlyWhenEarlier)
{
    struct Case {
        const char *name;
        bool typed;             // typed into the header of the new record, else given by the setters
        QTime on, off;
        QDateTime storedOn, storedOff;
    };
    const Case cases[] = {
        {"setters overnight", false, QTime(22, 0), QTime(6, 0), Day.addSecs(22 * 3600), Day.addDays(1).addSecs(6 * 3600)},
        {"setters equal", false, QTime(9, 0), QTime(9, 0), Day.addSecs(9 * 3600), Day.addSecs(9 * 3600)},
        {"typed overnight", true, QTime(23, 0), QTime(7, 0), Day.addSecs(23 * 3600), Day.addDays(1).addSecs(7 * 3600)},
        {"typed same day", true, QTime(7, 0), QTime(23, 0), Day.addSecs(7 * 3600), Day.addSecs(23 * 3600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(S("DELETE FROM T_KANSEI WHERE KANSEI_ID NOT IN ('%1', '%2')").arg(R1, R2));
        auto d = openNew(Day, c.typed ? QTime(12, 0) : c.on, c.typed ? QTime(13, 0) : c.off);
        if (!c.typed) {
            EXPECT_EQ(rec().fieldByName(S("JOBAN")).asDateTime(), c.storedOn);
            EXPECT_EQ(rec().fieldByName(S("GEBAN")).asDateTime(), c.storedOff);
        } else {
            typeTime(rec(), "JOBAN", c.on.toString(S("hh:mm")));
            typeTime(rec(), "GEBAN", c.off.toString(S("hh:mm")));
        }
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(L("|")).toStdString();
        EXPECT_TRUE(d->CommitFlg());
        EXPECT_EQ(committed(S("SELECT JOBAN FROM T_KANSEI WHERE KANSEI_ID NOT IN ('%1', '%2')").arg(R1, R2)).toDateTime(),
                  c.storedOn);
        EXPECT_EQ(committed(S("SELECT GEBAN FROM T_KANSEI WHERE KANSEI_ID NOT IN ('%1', '%2')").arg(R1, R2)).toDateTime(),
                  c.storedOff);
    }
}

TEST_F(KanseiSub, NewRecordTakesTheSitesCopiesAndDepartureMinutes)
{
    auto d = openNew(Day, QTime(8, 0), QTime(17, 0));
    EXPECT_EQ(rec().fieldByName(S("GENBA_CD")).asString(), S("G1"));
    EXPECT_EQ(rec().fieldByName(S("Y_SYUTSUDO_MIN")).value().toInt(), 45);
    EXPECT_EQ(rec().fieldByName(S("BASYO_ID")).asString(), key(201));
    EXPECT_EQ(rec().fieldByName(S("C_SYOZOKU_ID")).asString(), key(11));
    EXPECT_EQ(rec().fieldByName(S("YOTEI_SU")).value().toInt(), 2);
    EXPECT_EQ(d->DBText2->text(), S("【特】"));
    EXPECT_EQ(d->DBText1->text(), S("9"));
    EXPECT_EQ(d->DBE_KANSEI_DATE->text(), S("2024/03/01 (金)"));
    leave(*d);
}

TEST_F(KanseiSub, ContractPeriodIsAskedOutsideItsBoundsOnly)
{
    exec(S("UPDATE T_GENBA SET START_DATE = '2024-03-01', END_DATE = '2024-03-31' WHERE GENBA_ID = '%1'").arg(Site));
    struct Case {
        QDate day;
        QString question;   // empty: nothing asked, the record is saved
    };
    const Case cases[] = {
        {QDate(2024, 2, 29), TF_kansei_sub::startQuestionText()},
        {QDate(2024, 3, 1), {}},
        {QDate(2024, 3, 31), {}},
        {QDate(2024, 4, 1), TF_kansei_sub::endQuestionText()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const int before = committed(S("SELECT COUNT(*) FROM T_KANSEI")).toInt();
        auto d = openNew(QDateTime(c.day, QTime(0, 0)), QTime(9, 0), QTime(17, 0));
        Msg::Script s;
        if (!c.question.isEmpty()) s.answer(Msg::No);
        d->A_COMMIT->trigger();
        if (c.question.isEmpty()) {
            EXPECT_TRUE(s.records.isEmpty());
            EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI")).toInt(), before + 1);
            continue;
        }
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QString(c.question));
        EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->CommitFlg());
        EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI")).toInt(), before);
        leave(*d);
    }
}

TEST_F(KanseiSub, TypedClientAndSiteCodesGoThroughTheMastersPickers)
{
    auto d = open(R1);
    struct Case { const char *field, *typed, *picker; QString kept; };
    const Case cases[] = {
        {"CUST_ID", "C", "TF_cust_list", key(101)},    // a prefix: the picker, cancelled
        {"GENBA_ID", "G", "TF_genba_list", Site},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        ds::Field &f = rec().fieldByName(S(c.field));
        if (rec().state() == ds::DataSetState::Browse) rec().edit();
        Msg::Script s;
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        f.setText(S(c.typed));
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S(c.picker));
        EXPECT_TRUE(f.isNull());   // nothing chosen clears the code
        // A whole code is taken without showing the picker.
        Msg::Script whole;
        f.setText(S(c.typed) + u'1');
        EXPECT_TRUE(whole.records.isEmpty());
        EXPECT_EQ(f.asString(), c.kept);
    }
    leave(*d);
}

TEST_F(KanseiSub, LettersInANumberFieldAreRefusedNamingThatField)
{
    auto d = open(R1);
    const std::pair<DBEdit *, const char *> cases[] = {{d->DBE_YOTEI_SU, "予定人数"},
                                                       {d->DBE_Y_SYUTSUDO_MIN, "出動確認"}};
    for (const auto &[edit, label] : cases) {
        SCOPED_TRACE(label);
        Msg::Script s;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        EXPECT_FALSE(edit->updateRecord());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("'abc' は「") + S(label) + S("」の値として正しくありません。"));
        edit->reload();
    }
    leave(*d);
}

TEST_F(KanseiSub, RequiredFieldsAreCheckedInOrderEachFocusingItsField)
{
    auto d = open(R1);
    set(rec(), "YOTEI_SU", QVariant());
    set(rec(), "JOBAN", QVariant());
    set(rec(), "GEBAN", QVariant());
    const std::tuple<const char *, const char *, QWidget *, QVariant> steps[] = {
        {"予定人数を入力してください。", "YOTEI_SU", d->DBE_YOTEI_SU, 3},
        {"開始時刻を入力してください。", "JOBAN", d->DBE_JOBAN, Day.addSecs(9 * 3600)},
        {"終了時刻を入力してください。", "GEBAN", d->DBE_GEBAN, Day.addSecs(17 * 3600)},
    };
    for (const auto &[message, field, focus, value] : steps) {
        Msg::Script s;
        d->A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S(message));
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        set(rec(), field, value);
    }
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(d->CommitFlg());
}

TEST_F(KanseiSub, VehicleRowsNeedBothTimes)
{
    auto d = open(R1);
    cars().append();
    set(cars(), "SYARYO_ID", V2);
    cars().post();
    Msg::Script s;
    d->A_COMMIT->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, S("使用開始時間を入力してください。"));
    EXPECT_EQ(QApplication::focusWidget(), d->RxDBGrid5);
    typeTime(cars(), "S_TIME", S("10:00"));
    Msg::Script s2;
    d->A_COMMIT->trigger();
    ASSERT_EQ(s2.records.size(), 1);
    EXPECT_EQ(s2.records[0].text, S("使用終了時間を入力してください。"));
    leave(*d);
}

TEST_F(KanseiSub, VehicleUseMayNotOverlapAnotherRecordsUse)
{
    // R2 uses V1 from 8:00 to 12:00.
    struct Case {
        int from, to;
        bool passes;
    };
    const Case cases[] = {{12, 15, true}, {6, 8, true}, {11, 13, false}, {7, 13, false}, {8, 12, false}, {9, 10, false}};
    const QString refusal = S("軽トラ\n品川 1\n\nこの時間は他の管制で利用されています。");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        exec(S("DELETE FROM T_KANSEI_HAISYA WHERE KANSEI_ID = '%1'").arg(R1));
        auto d = open(R1);
        cars().append();
        set(cars(), "SYARYO_ID", V2);
        typeTime(cars(), "S_TIME", S("05:00"));
        typeTime(cars(), "E_TIME", S("06:00"));
        cars().post();
        cars().append();
        set(cars(), "SYARYO_ID", V1);
        typeTime(cars(), "S_TIME", S("%1:00").arg(c.from));
        typeTime(cars(), "E_TIME", S("%1:00").arg(c.to));
        cars().post();
        cars().first();
        Msg::Script s;
        d->A_COMMIT->trigger();
        if (c.passes) {
            EXPECT_TRUE(s.records.isEmpty());
            EXPECT_TRUE(d->CommitFlg());
            continue;
        }
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, refusal);
        EXPECT_EQ(cars().fieldByName(S("SYARYO_ID")).asString(), V1);
        EXPECT_EQ(QApplication::focusWidget(), d->RxDBGrid5);
        EXPECT_FALSE(d->CommitFlg());
        leave(*d);
    }
}

TEST_F(KanseiSub, SaveCountsEveryRowAndStoresOnlyTheTraineeMark)
{
    auto d = open(R1);
    for (int r : {1, 2}) {
        rows().moveTo(r);
        set(rows(), "TYUSHI_FLG", S("中止"));
        rows().post();
    }
    rows().moveTo(3);
    set(rows(), "MINARAI_FLG", S("見"));
    rows().post();
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(committed(S("SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(R1)).toInt(), 3);
    EXPECT_TRUE(committed(S("SELECT MINARAI_FLG FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'").arg(row(3))).isNull());
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND GENBA_ID = '%2'"
                          " AND CUST_ID = '%3' AND BASYO_ID = '%4'").arg(R1, Site, key(101), key(201))).toInt(),
              3);
}

TEST_F(KanseiSub, RowChangedByAnotherUserFailsTheWholeSave)
{
    auto d = open(R1);
    set(rec(), "BIKOU", S("雨天注意"));
    exec(S("UPDATE T_KANSEI_MEISAI SET BIKOU = '他' WHERE MEISAI_ID = '%1'").arg(row(2)));
    Msg::Script s;
    d->A_COMMIT->trigger();
    // The conflict answer of the other editors: another workstation changed the record.
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, EditDialog::conflictText().replace(S("\r\n"), S("\n")));
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(rec().fieldByName(S("BIKOU")).asString(), S("雨天注意"));
    EXPECT_TRUE(committed(S("SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(R1)).isNull());
    leave(*d);
}

TEST_F(KanseiSub, BillingLockedRecordCanOnlyBeDiscarded)
{
    switches("1", nullptr);
    exec(S("UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'").arg(R1));
    auto d = open(R1);
    EXPECT_FALSE(d->A_COMMIT->isEnabled());
    EXPECT_FALSE(d->BB_COMMIT->isEnabled());
    EXPECT_EQ(d->BB_COMMIT->text(), S("登録 ［F11］"));
    EXPECT_TRUE(d->L_LOCK->isVisible());
    EXPECT_EQ(d->L_LOCK->text(), S("【ロック】"));
    set(rec(), "BIKOU", S("変更"));
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d->close();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(texts(s), QStringList{S("内容を保存しますか？")});
    }
    EXPECT_TRUE(committed(S("SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(R1)).isNull());
    Msg::Script s;
    s.answer(Msg::No).answer(Msg::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(texts(s), (QStringList{S("内容を保存しますか？"), S("中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。")}));
}

TEST_F(KanseiSub, CloseBoxAsksEvenUntouchedAndCancelKeepsEverything)
{
    auto d = open(R1);
    rows().moveTo(2);
    Msg::Script s;
    s.answer(Msg::Cancel);
    d->close();
    EXPECT_EQ(texts(s), QStringList{S("内容を保存しますか？")});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(rows().recNo(), 2);
    EXPECT_EQ(rows().recordCount(), 3);
    leave(*d);
}

TEST_F(KanseiSub, YesToTheCloseQuestionChecksTwiceAndSaves)
{
    exec(S("UPDATE T_GENBA SET START_DATE = '2024-03-02' WHERE GENBA_ID = '%1'").arg(Site));
    auto d = open(R1);
    set(rec(), "BIKOU", S("保存"));
    Msg::Script s;
    s.answer(Msg::Yes).answer(Msg::Yes).answer(Msg::Yes);
    d->close();
    EXPECT_EQ(texts(s), (QStringList{S("内容を保存しますか？"), TF_kansei_sub::startQuestionText(),
                                     TF_kansei_sub::startQuestionText()}));
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(S("SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(R1)).toString(), S("保存"));
}

TEST_F(KanseiSub, StoredStartPageWinsOverAGivenPlacementRow)
{
    Registry(Registry::Root + S("\\F_kansei_sub")).WriteInteger(S("Tab"), 1);
    Msg::Script s;
    auto d = open(R1, row(2));
    EXPECT_EQ(d->TabControl1->currentIndex(), 1);
    EXPECT_TRUE(d->RxDBGrid5->isVisible());
    EXPECT_FALSE(d->RxDBGrid1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d->RxDBGrid5);
    EXPECT_EQ(rows().fieldByName(S("MEISAI_ID")).asString(), row(2));
    EXPECT_TRUE(s.records.isEmpty());
    leave(*d);
}

TEST_F(KanseiSub, PayLockCountsOnlyWhileTheCompanysSwitchIsOn)
{
    exec(S("INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES"
           " ('0000000001', '%1', '2024-02-16', '2024-03-15', '1')").arg(guard(1)));
    const std::tuple<const char *, QString, bool> cases[] = {
        {nullptr, guard(1), false}, {"0", guard(1), false}, {"1", guard(1), true}, {"1", guard(2), false}};
    for (const auto &[pay, who, locked] : cases) {
        switches(nullptr, pay);
        auto d = open(R1);
        EXPECT_EQ(d->K_LOCK_CHK(who), locked) << (pay ? pay : "null") << " " << who.toStdString();
        leave(*d);
    }
}

TEST_F(KanseiSub, PickerAddsRowsNumberedFromZero)
{
    exec(S("DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(R1));
    auto d = open(R1);
    for (const char *code : {"S02", "S04"}) {
        Msg::Script s;
        pickGuard(s, S(code));
        d->RxDBGrid1->setFocus();
        d->A_INSERT->trigger();
        EXPECT_TRUE(s.allUsed());
    }
    EXPECT_EQ(shownGuards(), (QStringList{S("S02"), S("S04")}));
    EXPECT_EQ(rows().valueAt(0, rows().fieldByName(S("SORT_ID"))).toInt(), 0);
    EXPECT_EQ(rows().valueAt(1, rows().fieldByName(S("SORT_ID"))).toInt(), 1);
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_EQ(committed(S("SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(R1)).toInt(), 2);
}

TEST_F(KanseiSub, ConfirmedRecordTakesNoRowsAndNoTypedGuard)
{
    exec(S("UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'").arg(R1));
    auto d = open(R1);
    EXPECT_TRUE(d->L_KAKUTEI->isVisible());
    d->RxDBGrid1->setFocus();
    EXPECT_FALSE(d->A_INSERT->isEnabled());
    EXPECT_FALSE(d->A_DELETE->isEnabled());
    EXPECT_FALSE(d->A_ZENKAI->isEnabled());
    // A page change enables the previous placement again; the rows still refuse it.
    d->TabControl1->setCurrentIndex(3);
    EXPECT_TRUE(d->A_ZENKAI->isEnabled());
    d->RxDBGrid1->setCurrentIndex(cell(d->RxDBGrid1, 0, "SYAIN_ID"));
    d->RxDBGrid1->setFocus();
    for (const char *key : {"&", "S", "4"}) QTest::keyClicks(d->RxDBGrid1, QString::fromLatin1(key));
    EXPECT_FALSE(d->RxDBGrid1->editorOpen());
    EXPECT_EQ(rows().fieldByName(S("SYAIN_ID")).asString(), guard(1));
    EXPECT_EQ(rows().state(), ds::DataSetState::Browse);
    QTest::keyClick(d->RxDBGrid1, Qt::Key_Down);
    QTest::keyClick(d->RxDBGrid1, Qt::Key_Down);
    QTest::keyClick(d->RxDBGrid1, Qt::Key_Down);
    EXPECT_EQ(rows().recordCount(), 3);
    leave(*d);
}

TEST_F(KanseiSub, MovingRowsSwapsTheirPositionsWithoutResorting)
{
    auto d = open(R1);
    rows().moveTo(1);
    d->A_MOVE_UP->trigger();
    rows().moveTo(3);
    d->A_MOVE_DOWM->trigger();
    EXPECT_EQ(rows().changeCount(), 0);
    rows().moveTo(3);
    d->A_MOVE_UP->trigger();
    EXPECT_EQ(rows().fieldByName(S("MEISAI_ID")).asString(), row(3));
    EXPECT_EQ(shownGuards(), (QStringList{S("S01"), S("S02"), S("S03")}));
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_EQ(storedSorts(), S("1,3,2"));
    auto again = open(R1);
    EXPECT_EQ(shownGuards(), (QStringList{S("S01"), S("S03"), S("S02")}));
    leave(*again);
}

TEST_F(KanseiSub, PreviousPlacementLeavesOutWhoCannotComeSilently)
{
    // R1 (3/1) had A, B and C. On 3/2: R3 already holds A, B has a day off, C works at G2.
    const QDateTime next = Day.addDays(1);
    const QString r3 = key(603), r4 = key(604);
    record(r3, Site, next, 9, 17);
    place(r3, row(11), guard(1), next, 1);
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(2), S("希望休"), next));
    record(r4, Other, next, 9, 17);
    place(r4, row(12), guard(3), next, 1);
    auto d = open(r3);
    Msg::Script s;
    d->A_ZENKAI->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(shownGuards(), QStringList{S("S01")});
    EXPECT_EQ(rows().changeCount(), 0);
    leave(*d);
}

TEST_F(KanseiSub, UnshownPreviousPlacementWritesTheFreeGuards)
{
    // R1 (3/1, G1) had A, B and C; on 3/2 B has a day off.
    const QDateTime next = Day.addDays(1);
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(2), S("有休"), next));
    auto d = openNew(next, QTime(9, 0), QTime(17, 0), false);
    Msg::Script s;
    d->A_DATA_OPEN->trigger();
    d->A_ZENKAI->trigger();
    EXPECT_TRUE(d->DATA_COMMIT());
    EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(L("|")).toStdString();
    const QString id = committed(S("SELECT KANSEI_ID FROM T_KANSEI WHERE KANSEI_DATE = '2024-03-02'")).toString();
    EXPECT_EQ(committed(S("SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'").arg(id)).toInt(), 2);
    EXPECT_EQ(committed(S("SELECT LIST(SYAIN_ID) FROM (SELECT SYAIN_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"
                          " ORDER BY SYAIN_ID)").arg(id)).toString(),
              guard(1) + L(",") + guard(3));
}

TEST_F(KanseiSub, TimesTypedAsDigitsInTheGuardGrid)
{
    auto d = open(R1);
    KanseiRowGrid *g = d->RxDBGrid1;
    g->setFocus();
    const std::tuple<const char *, const char *, QTime> cases[] = {
        {"JOBAN", "0700", QTime(7, 0)}, {"GEBAN", "1700", QTime(17, 0)}, {"JOBAN", "0830", QTime(8, 30)}};
    Msg::Script s;
    for (const auto &[field, keys, want] : cases) {
        SCOPED_TRACE(keys);
        g->setCurrentIndex(cell(g, 1, field));
        for (const char *k = keys; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(rows().valueAt(1, rows().fieldByName(S(field))).toDateTime().time(), want);
    }
    EXPECT_TRUE(s.records.isEmpty());
    leave(*d);
}

TEST_F(KanseiSub, EnterInAnEmptyCellCopiesTheRowAboveAndSpaceTogglesMarks)
{
    exec(S("UPDATE T_KANSEI_MEISAI SET JOBAN = '2024-03-01 08:30' WHERE MEISAI_ID = '%1'").arg(row(1)));
    auto d = open(R1);
    KanseiRowGrid *g = d->RxDBGrid1;
    g->setFocus();
    // Row 2's empty on-duty cell takes row 1's; row 1's empty departure cell stays empty.
    const std::tuple<int, const char *, const char *> enters[] = {{1, "JOBAN", "GEBAN"}, {0, "SYUTSUDO", "JOBAN"}};
    for (const auto &[r, field, next] : enters) {
        SCOPED_TRACE(field);
        g->setCurrentIndex(cell(g, r, field));
        g->edit(cell(g, r, field));
        ASSERT_TRUE(g->editorOpen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(g->editorOpen());
        EXPECT_EQ(g->currentField(), S(next));
    }
    EXPECT_EQ(rows().valueAt(1, rows().fieldByName(S("JOBAN"))).toDateTime().time(), QTime(8, 30));
    EXPECT_TRUE(rows().valueAt(0, rows().fieldByName(S("SYUTSUDO"))).isNull());

    // Space in the cancel column sets the mark, drawn red, and takes it out again.
    const QModelIndex cancel = cell(g, 2, "TYUSHI_FLG");
    g->setCurrentIndex(cancel);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(rows().fieldByName(S("TYUSHI_FLG")).asString(), S("中止"));
    EXPECT_FALSE(g->editorOpen());
    EXPECT_EQ(g->colorsOf(cancel).text.name(), S("#ff0000"));
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_TRUE(rows().fieldByName(S("TYUSHI_FLG")).isNull());
    EXPECT_NE(g->colorsOf(cancel).text.name(), S("#ff0000"));
    EXPECT_EQ(QApplication::focusWidget(), g);

    // The clock actions by column.
    const std::tuple<const char *, bool, bool> columns[] = {
        {"SYUTSUDO", true, false}, {"JOBAN", true, true}, {"GEBAN", true, true}, {"BIKOU", false, false},
        {"SYAIN_ID", false, false}};
    for (const auto &[field, now, planned] : columns) {
        g->setCurrentIndex(cell(g, 0, field));
        d->PM_KANSEI_MEISAIPopup();
        EXPECT_EQ(d->A_NOW_WRITE->isEnabled(), now) << field;
        EXPECT_EQ(d->A_YOTEI_WRITE->isEnabled(), planned) << field;
    }
    d->now = [] { return QTime(7, 45, 12); };
    g->setCurrentIndex(cell(g, 1, "SYUTSUDO"));
    d->PM_KANSEI_MEISAIPopup();
    d->A_NOW_WRITE->trigger();
    EXPECT_EQ(rows().fieldByName(S("SYUTSUDO")).asDateTime().time(), QTime(7, 45));
    g->setCurrentIndex(cell(g, 1, "GEBAN"));
    d->PM_KANSEI_MEISAIPopup();
    d->A_YOTEI_WRITE->trigger();
    EXPECT_EQ(rows().fieldByName(S("GEBAN")).asDateTime().time(), QTime(17, 0));
    leave(*d);
}

TEST_F(KanseiSub, RemovingAGuardFollowsLocksResultsAndAllowances)
{
    exec(S("UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'").arg(row(1)));
    exec(S("UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = '0000000001' WHERE MEISAI_ID = '%1'").arg(row(2)));
    exec(S("INSERT INTO T_KANSEI_TEATE (KANSEI_ID, TEATE1_ID, MEISAI_ID) VALUES ('%1', '0000000001', '%2')")
             .arg(R1, row(3)));
    place(R1, row(4), guard(4), Day, 4);
    struct Case {
        const char *name;
        const char *paySwitch;
        int row;
        QString message;
        Msg::Icon icon;
    };
    const Case cases[] = {
        {"pay-locked", "1", 1, TF_kansei_sub::lockedRowText(), Msg::IconWarning},
        {"pay mark without the switch", nullptr, 1, S("警備　A を削除してよろしいですか？\r\n\r\n注：日別手当は削除されません。"),
         Msg::IconQuestion},
        {"pay pattern", "1", 2, TF_kansei_sub::resultsRowText(), Msg::IconError},
        {"pay pattern, lock off", nullptr, 2, TF_kansei_sub::resultsRowText(), Msg::IconError},
        {"allowances", nullptr, 3, TF_kansei_sub::allowanceRowText(), Msg::IconWarning},
        {"free", nullptr, 4, S("警備　D を削除してよろしいですか？\r\n\r\n注：日別手当は削除されません。"), Msg::IconQuestion},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        switches(nullptr, c.paySwitch);
        auto d = open(R1);
        rows().moveTo(c.row);
        Msg::Script s;
        s.answer(Msg::No);
        d->RxDBGrid1->setFocus();
        d->A_DELETE->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QString(c.message).replace(S("\r\n"), S("\n")));
        EXPECT_EQ(s.records[0].icon, c.icon);
        EXPECT_EQ(rows().recordCount(), 4);
        leave(*d);
    }
    auto d = open(R1);
    rows().moveTo(4);
    Msg::Script s;
    s.answer(Msg::Yes);
    d->A_DELETE_SYAIN->trigger();
    EXPECT_EQ(rows().recordCount(), 3);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(R1)).toInt(), 4);
    d->A_COMMIT->trigger();
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(R1)).toInt(), 3);
}

TEST_F(KanseiSub, ARowWithResultsKeepsItsGuardThroughThePicker)
{
    exec(S("UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = '0000000001' WHERE MEISAI_ID = '%1'").arg(row(2)));
    auto d = open(R1);
    rows().moveTo(2);
    Msg::Script s;
    pickGuard(s, S("S04"));
    d->A_SYAIN_LIST->trigger();
    EXPECT_EQ(texts(s), QStringList{S("実績入力されているので変更できません")});
    EXPECT_EQ(rows().fieldByName(S("SYAIN_ID")).asString(), guard(2));
    // Another row takes the chosen guard with his affiliation.
    rows().moveTo(3);
    d->A_SYAIN_LIST->trigger();
    EXPECT_EQ(rows().fieldByName(S("SYAIN_ID")).asString(), guard(4));
    EXPECT_EQ(rows().fieldByName(S("SYOZOKU_ID")).asString(), key(1));
    leave(*d);
}

TEST_F(KanseiSub, CancelBoxMarksRecordAndRowsOnlyWhileActive)
{
    auto d = open(R1);
    d->CB_TYUSHI_FLG->click();
    EXPECT_EQ(rec().fieldByName(S("TYUSHI_FLG")).asString(), S("中止"));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rows().valueAt(r, rows().fieldByName(S("TYUSHI_FLG"))).toString(), S("中止"));
    d->CB_TYUSHI_FLG->click();
    EXPECT_TRUE(rec().fieldByName(S("TYUSHI_FLG")).isNull());
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(rows().valueAt(r, rows().fieldByName(S("TYUSHI_FLG"))).isNull());
    leave(*d);
    exec(S("UPDATE T_KANSEI SET TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'").arg(R1));
    auto again = open(R1);
    EXPECT_TRUE(again->CB_TYUSHI_FLG->isChecked());
    EXPECT_EQ(rows().changeCount(), 0);
    leave(*again);
}

// ---------------------------------------------------------------------------
// Vehicles, input settings, training and guidance links, mail

TEST_F(KanseiSub, VehiclePickerHidesTheDaysVehiclesAndFindsTheRowsOwn)
{
    auto d = open(R1);
    d->TabControl1->setCurrentIndex(1);
    d->RxDBGrid5->setFocus();
    QStringList offered;
    Msg::Script s;
    s.dialog([&offered](QDialog *dlg) {
        auto *p = qobject_cast<TF_syaryo_list *>(dlg);
        if (!p) return int(QDialog::Rejected);
        for (int r = 0; r < p->list().visibleRowCount(); ++r)
            offered << p->list().valueAt(r, p->list().fieldByName(S("SYARYO_CD"))).toString();
        if (!p->list().locate(S("SYARYO_CD"), S("V2"))) return int(QDialog::Rejected);
        p->Choose();
        return p->result();
    });
    d->A_INSERT->trigger();
    EXPECT_EQ(offered, QStringList{S("V2")});   // V1 is out with R2 that day
    ASSERT_EQ(cars().recordCount(), 1);
    EXPECT_EQ(cars().fieldByName(S("SYARYO_ID")).asString(), V2);
    EXPECT_TRUE(cars().fieldByName(S("S_TIME")).isNull());

    // Typing V1's exact code opens the picker instead of taking it.
    Msg::Script typed;
    cars().append();
    cars().fieldByName(S("SYARYO_ID")).setText(S("V1"));
    ASSERT_EQ(typed.records.size(), 1);
    EXPECT_EQ(typed.records[0].kind, Msg::Record::Dialog);
    EXPECT_TRUE(cars().fieldByName(S("SYARYO_ID")).isNull());
    cars().cancel();

    // Changing the row's vehicle searches for its own code, hidden as used.
    QString searched;
    Msg::Script change;
    change.dialog([&searched](QDialog *dlg) {
        if (auto *p = qobject_cast<TF_syaryo_list *>(dlg)) searched = p->E_ID->text();
        return int(QDialog::Rejected);
    });
    d->A_SYARYO_LIST->trigger();
    EXPECT_EQ(searched, S("V2"));
    EXPECT_EQ(cars().fieldByName(S("SYARYO_ID")).asString(), V2);
    leave(*d);
}

TEST_F(KanseiSub, RemovingAVehicleAsksWhateverTheRecordsMarks)
{
    exec(S("INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME)"
           " VALUES ('%1', '%2', '2024-03-01', '%3', '2024-03-01 13:00', '2024-03-01 14:00')").arg(R1, key(802), V2));
    exec(S("UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確', S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'").arg(R1));
    switches("1", "1");
    auto d = open(R1);
    for (Msg::Answer answer : {Msg::No, Msg::Yes}) {
        Msg::Script s;
        s.answer(answer);
        d->A_DELETE_SYARYO->trigger();
        EXPECT_EQ(texts(s), QStringList{S("バン を削除してよろしいですか？")});
    }
    EXPECT_EQ(cars().recordCount(), 0);
    leave(*d);
}

TEST_F(KanseiSub, InputSettingsTakeEffectAtOnceAndAtTheNextOpening)
{
    kansei->SetKANSEI_SUB_TIME_COPY(false);
    auto settings = [](int page, bool copy, bool ok) {
        return [page, copy, ok](QDialog *dlg) {
            auto *o = qobject_cast<TF_kansei_sub_option *>(dlg);
            if (!o) return int(QDialog::Rejected);
            o->show();
            o->CB_TAB->setCurrentIndex(page);
            o->CB_COPY->setChecked(copy);
            (ok ? o->Button1 : o->Button2)->click();
            o->hide();
            return o->result();
        };
    };
    exec(S("DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'").arg(R1));
    {
        auto d = open(R1);
        EXPECT_EQ(d->TabControl1->currentIndex(), 0);
        Msg::Script s;
        s.dialog(settings(1, true, true));
        d->A_SETTEI->trigger();
        EXPECT_TRUE(kansei->KANSEI_SUB_TIME_COPY);
        Msg::Script add;
        pickGuard(add, S("S01"));
        d->RxDBGrid1->setFocus();
        d->A_INSERT_SYAIN->trigger();
        EXPECT_EQ(rows().fieldByName(S("JOBAN")).asDateTime(), Day.addSecs(9 * 3600));
        EXPECT_EQ(rows().fieldByName(S("GEBAN")).asDateTime(), Day.addSecs(17 * 3600));
        leave(*d);
    }
    // The window wrote the option when it went; the next one reads it back.
    kansei->SetKANSEI_SUB_TIME_COPY(false);
    auto d = open(R1);
    EXPECT_TRUE(kansei->KANSEI_SUB_TIME_COPY);
    EXPECT_EQ(d->TabControl1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d->RxDBGrid5);
    Msg::Script s;
    s.dialog(settings(3, false, false));
    d->A_SETTEI->trigger();
    EXPECT_TRUE(kansei->KANSEI_SUB_TIME_COPY);
    EXPECT_EQ(Registry(Registry::Root + S("\\F_kansei_sub")).ReadInteger(S("Tab"), -1), 1);
    leave(*d);
}

class KanseiLinks : public KanseiSub {
protected:
    void SetUp() override
    {
        KanseiSub::SetUp();
        for (int i : {1, 2})
            exec(S("INSERT INTO T_KYOIKU_J (JISSHI_ID, KANSEI_ID, SHINNIN) VALUES ('%1', :K, '教育%2')").arg(key(900 + i)).arg(i),
                 {{S("K"), i == 1 ? QVariant(R1) : QVariant()}});
        exec(S("INSERT INTO T_SHIDO_K (SHIDO_K_ID, KANSEI_ID, SHIDO_JIKOU) VALUES ('%1', '%2', '計画')").arg(key(911), R1));
        exec(S("INSERT INTO T_SHIDO_J (SHIDO_J_ID, KANSEI_ID, SHIDO_JIKOU) VALUES ('%1', '%2', '実施')").arg(key(921), R1));
        // Stand-ins of the training and guidance area.
        for (auto kind : {TF_kansei_sub::KyoikuJ, TF_kansei_sub::ShidoK, TF_kansei_sub::ShidoJ}) {
            KanseiLinkServices &s = TF_kansei_sub::linkServices(kind);
            s.pick = [this](const QString &day) {
                pickedDay = day;
                return picked;
            };
            s.edit = [this](const QString &key, const TF_kansei_sub &) {
                edited << key;
                return saved;
            };
            s.editorOpen = [this] { return editorOpen; };
            s.remove = [this](const QString &key) {
                removed << key;
                return removes;
            };
        }
    }
    void TearDown() override
    {
        for (auto kind : {TF_kansei_sub::KyoikuJ, TF_kansei_sub::ShidoK, TF_kansei_sub::ShidoJ})
            TF_kansei_sub::linkServices(kind) = {};
        KanseiSub::TearDown();
    }
    void right(const char *name, bool on)
    {
        for (QAction *a : main->Actions())
            if (a->objectName() == L(name)) a->setEnabled(on);
    }
    QString linkOf(const QString &jisshi) const
    {
        return committed(S("SELECT KANSEI_ID FROM T_KYOIKU_J WHERE JISSHI_ID = '%1'").arg(jisshi)).toString();
    }

    QString picked, saved, pickedDay;
    QStringList edited, removed;
    bool editorOpen = false, removes = true;
};

TEST_F(KanseiLinks, UnlinkAsksAndRefreshesEvenWhenItFails)
{
    auto d = open(R1);
    d->TabControl1->setCurrentIndex(2);
    ds::ClientDataSet &links = kansei->CDS_KANSEI_KYOIKU_J;
    ASSERT_EQ(links.recordCount(), 1);
    {
        Msg::Script s;
        s.answer(Msg::No);
        d->A_KYOIKU_J_OFF->trigger();
        EXPECT_EQ(texts(s), QStringList{S("関連付けを解除します。よろしいですか？")});
        EXPECT_EQ(linkOf(key(901)), R1);
    }
    // Made to fail: a transaction is already open. The grid still shows what another user linked.
    exec(S("UPDATE T_KYOIKU_J SET KANSEI_ID = '%1' WHERE JISSHI_ID = '%2'").arg(R1, key(902)));
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d->A_KYOIKU_J_OFF->trigger();
        EXPECT_EQ(texts(s), (QStringList{S("関連付けを解除します。よろしいですか？"), S("登録エラーが発生しました。")}));
        EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    }
    dm->SQLC_DB.rollback();
    EXPECT_EQ(links.recordCount(), 2);
    Msg::Script s;
    s.answer(Msg::Yes);
    links.first();
    d->A_KYOIKU_J_OFF->trigger();
    EXPECT_TRUE(linkOf(key(901)).isEmpty());
    EXPECT_EQ(links.recordCount(), 1);
    leave(*d);
}

TEST_F(KanseiLinks, RightsAndTheSingleDialogRuleGuardEditing)
{
    right("A_SHIDO_K", false);
    right("A_KYOIKU_J", true);
    auto d = open(R1);
    struct Case {
        QAction *action;
        bool dialogOpen;
        QString message;   // empty: the stand-in dialog opened
    };
    const Case cases[] = {
        {d->A_SHIDO_K_LOAD, false, S("実行する権限がありません。")},
        {d->A_SHIDO_K_INSERT, false, S("実行する権限がありません。")},
        {d->A_KYOIKU_J_LOAD, false, {}},
        {d->A_KYOIKU_J_LOAD, true, S("すでに登録画面が開かれています。")},
        {d->A_SHIDO_J_INSERT, true, S("すでに登録画面が開かれています。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action->objectName().toStdString());
        edited.clear();
        editorOpen = c.dialogOpen;
        Msg::Script s;
        c.action->trigger();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(s.records.isEmpty());
            EXPECT_EQ(edited, QStringList{key(901)});
        } else {
            EXPECT_EQ(texts(s), QStringList{c.message});
            EXPECT_TRUE(edited.isEmpty());
        }
    }
    leave(*d);
}

TEST_F(KanseiLinks, DeletesAskTheirOwnQuestionAndReportAFailure)
{
    auto d = open(R1);
    const std::tuple<QAction *, QString, QString> cases[] = {
        {d->A_KYOIKU_J_DELETE, key(901), S("選択している教育実施簿を削除してよろしいですか？")},
        {d->A_SHIDO_K_DELETE, key(911), S("選択している指導計画書を削除してよろしいですか？")},
        {d->A_SHIDO_J_DELETE, key(921), S("選択している指導実施簿を削除してよろしいですか？")},
    };
    for (const auto &[action, id, question] : cases) {
        removed.clear();
        Msg::Script no;
        no.answer(Msg::No);
        action->trigger();
        EXPECT_EQ(texts(no), QStringList{question});
        EXPECT_TRUE(removed.isEmpty());
        Msg::Script yes;
        yes.answer(Msg::Yes);
        action->trigger();
        EXPECT_EQ(removed, QStringList{id});
        EXPECT_TRUE(yes.records.size() == 1);
    }
    removes = false;
    Msg::Script s;
    s.answer(Msg::Yes);
    d->A_SHIDO_J_DELETE->trigger();
    EXPECT_EQ(texts(s), (QStringList{S("選択している指導実施簿を削除してよろしいですか？"), S("削除エラーが発生しました。")}));
    leave(*d);
}

TEST_F(KanseiLinks, ColumnLeavesRoomForTheScrollBarOnlyWithSeveralRows)
{
    auto d = open(R1);
    d->TabControl1->setCurrentIndex(2);
    TMultiTitleRxDBGrid *g = d->RxDBGrid2;
    d->FitLinkColumn(TF_kansei_sub::KyoikuJ);
    const int one = g->columnWidth(0);
    EXPECT_GE(one, g->viewport()->width() - 1);
    exec(S("UPDATE T_KYOIKU_J SET KANSEI_ID = '%1'").arg(R1));
    kansei->CDS_KANSEI_KYOIKU_J.refresh();
    d->FitLinkColumn(TF_kansei_sub::KyoikuJ);
    EXPECT_EQ(g->columnWidth(0), one - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g));
    leave(*d);
}

TEST_F(KanseiLinks, LinksMadeToANewRecordThatIsCancelledAreCleared)
{
    auto d = openNew(Day, QTime(9, 0), QTime(17, 0));
    const QString id = rec().fieldByName(S("KANSEI_ID")).asString();
    picked = key(902);
    Msg::Script s;
    d->A_KYOIKU_J_ON->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(pickedDay, S("2024/03/01"));
    EXPECT_EQ(linkOf(key(902)), id);
    EXPECT_EQ(kansei->CDS_KANSEI_KYOIKU_J.recordCount(), 1);
    s.answer(Msg::Yes);
    d->A_CANCEL->trigger();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(linkOf(key(902)).isEmpty());
    // An existing record keeps what was linked to it.
    d.reset();
    auto e = open(R1);
    picked = key(902);
    e->A_KYOIKU_J_ON->trigger();
    e->CANCEL_SUB();
    EXPECT_EQ(linkOf(key(902)), R1);
}

class KanseiMail : public KanseiSub {
protected:
    void SetUp() override
    {
        KanseiSub::SetUp();
        exec(S("UPDATE T_SYAIN SET EMAIL = 'a@example.com' WHERE SYAIN_ID = '%1'").arg(guard(1)));
        exec(S("UPDATE T_SYAIN SET EMAIL = 'c@example.com' WHERE SYAIN_ID = '%1'").arg(guard(3)));
        exec(S("UPDATE T_KAISYA SET MAIL_HEADER = :H, MAIL_FOOTER = :F"),
             {{S("H"), S("各位\r\n警備のお知らせです")}, {S("F"), S("以上")}});
        lookup->Master_Refresh();
        const QDateTime tuesday(QDate(2024, 3, 5), QTime(0, 0));
        record(R5, Site, tuesday, 8, 17);
        exec(S("UPDATE T_KANSEI SET JOBAN = '2024-03-05 08:30', BIKOU = '雨天&cc=x@example.com', SYUGO_BASYO = '駅前'"
               " WHERE KANSEI_ID = '%1'").arg(R5));
        for (int i = 1; i <= 3; ++i) place(R5, row(20 + i), guard(i), tuesday, i);
    }
    inline static const QString R5 = key(605);
    QUrl sent;
    bool mailProgram = true;
    std::unique_ptr<TF_kansei_sub> window()
    {
        auto d = open(R5);
        d->openLink = [this](const QUrl &link) {
            sent = link;
            return mailProgram;
        };
        return d;
    }
    QString item(const char *name) const { return QUrlQuery(sent).queryItemValue(L(name), QUrl::FullyDecoded); }
    QStringList marks() const
    {
        QStringList out;
        for (int r = 0; r < rows().visibleRowCount(); ++r) out << rows().valueAt(r, rows().fieldByName(S("Q_FLG"))).toString();
        return out;
    }
};

TEST_F(KanseiMail, BlindCopiesTheGuardsWithAddressesAndMarksTheirRows)
{
    auto d = window();
    rows().moveTo(2);
    Msg::Script s;
    d->A_MAIL->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(sent.scheme(), S("mailto"));
    EXPECT_TRUE(sent.path().isEmpty());
    EXPECT_EQ(item("bcc"), S("a@example.com;c@example.com"));
    EXPECT_EQ(item("subject"), S("【管制情報】 3/5 - G1"));
    const QStringList lines = item("body").split(S("\r\n"));
    const QStringList expected{S("各位"), S("警備のお知らせです"), S("日時：3/5(火) 8:30～17:00"), S("契約先：東京商事"),
                               S("業務：駅前工事"), S("集合場所：駅前"), S("人数：3"), S("備考：雨天&cc=x@example.com"),
                               S("以上"), QString()};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(QUrlQuery(sent).hasQueryItem(S("cc")));
    EXPECT_EQ(marks(), (QStringList{S("メール"), QString(), S("メール")}));
    EXPECT_EQ(rows().recNo(), 2);
    leave(*d);
}

TEST_F(KanseiMail, VehiclesHaveALineOnlyWhenThereAreAnyAndNoMailProgramMarksNothing)
{
    exec(S("INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME) VALUES"
           " ('%1', '%2', '2024-03-05', '%3', '2024-03-05 08:00', '2024-03-05 09:00')").arg(R5, key(811), V1));
    exec(S("INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME) VALUES"
           " ('%1', '%2', '2024-03-05', '%3', '2024-03-05 08:00', '2024-03-05 09:00')").arg(R5, key(812), V2));
    auto d = window();
    d->A_MAIL->trigger();
    EXPECT_TRUE(item("body").contains(S("\r\n人数：3\r\n車両：軽トラ\r\nバン\r\n備考：")));
    leave(*d);
    exec(S("DELETE FROM T_KANSEI_HAISYA WHERE KANSEI_ID = '%1'").arg(R5));
    auto e = window();
    mailProgram = false;
    Msg::Script s;
    e->A_MAIL->trigger();
    EXPECT_FALSE(item("body").contains(S("車両：")));
    EXPECT_EQ(texts(s), QStringList{QString(TF_kansei_sub::noMailProgramText()).replace(S("\r\n"), S("\n"))});
    EXPECT_EQ(marks(), (QStringList{QString(), QString(), QString()}));
    leave(*e);
}

}
