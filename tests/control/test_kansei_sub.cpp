// The control edit window driven as a user would: opening new and existing
// records, the checks and the save, cancel and close, the guard rows.

#include "control/KanseiRowGrid.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_kansei_sub_option.h"
#include "control/TF_kansei_syain_list.h"
#include "masters/TF_syaryo_list.h"
#include "ControlWindowFixture.h"
#include "ui/DbControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QTabBar>
#include <QUrlQuery>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return TDM_db_m::formatKey(n); }

// One client with two sites (G1 and G2), four guards A to D, two vehicles,
// the record R1 of G1 on 2024/03/01 9:00-17:00 with guards A, B, C (sort 1,
// 2, 3) and the record R2 of G2 that day using vehicle V1 8:00-12:00.
class KanseiSub : public ControlWindowFixture {
protected:
    KanseiSub() : ControlWindowFixture(u"kanseisub"_s) {}

    // Midnight, so that Day.addSecs(9 * 3600) is 9:00 of the record's day and Day.addDays(1) the
    // start of the next.
    inline static const QDateTime Day = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    inline static const QString Site = key(301), Other = key(302);
    inline static const QString R1 = key(601), R2 = key(602);
    inline static const QString V1 = key(501), V2 = key(502);
    // The keys rise with i, so reading placement rows in key order gives guards A, B, C whatever
    // their sort positions are.
    static QString row(int i) { return key(700 + i); }

    // Masters go in before the rows that name them: client and destination, then sites, guards and
    // vehicles, and the records with their placements last.
    void seed() override
    {
        addHeadOffice();
        addClient();
        addDestination();
        // Sites in contract, as the site dialog saves them (the site picker lists no other by default).
        for (const auto &[id, cd, name] : {std::tuple{Site, "G1", "駅前工事"}, std::tuple{Other, "G2", "倉庫"}})
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, SYOZOKU_ID, BASYO_ID, G_SYOZOKU_ID,"
                   " HITSUYO_SU, Y_SYUTSUDO_MIN, TOKUTEI_FLG, END_FLG)"
                   " VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', 3, 45, '特', '契約期間中')"_s
                     .arg(id, QString::fromUtf8(cd), QString::fromUtf8(name), key(101), key(11), key(201), key(1)));
        const char *names[] = {"警備　A", "警備　B", "警備　C", "警備　D"};
        // The chained arg() calls fill %1 and %2, the last one %3 and %4 together. Guard 1 gets
        // the code S01 and the first name, guard 4 the code S04; the tests pick guards by these
        // codes.
        for (int i = 1; i <= 4; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, KOYO_KUBUN)"
                   " VALUES ('%1', 'S0%2', '%3', 'けいび', '%4', '正社員')"_s
                     .arg(guard(i)).arg(i).arg(QString::fromUtf8(names[i - 1]), key(1)));
        // The guards get the same key(1) that the sites carry in G_SYOZOKU_ID.
        for (int i = 1; i <= 4; ++i)
            exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES ('%1', '%2')"_s.arg(guard(i), key(1)));
        exec(u"INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME, SYARYO_NO) VALUES ('%1', 'V1', '軽トラ', '品川 1')"_s
                 .arg(V1));
        exec(u"INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME, SYARYO_NO) VALUES ('%1', 'V2', 'バン', '品川 2')"_s
                 .arg(V2));
        record(R1, Site, Day, 9, 17);
        for (int i = 1; i <= 3; ++i) place(R1, row(i), guard(i), Day, i);
        record(R2, Other, Day, 8, 12);
        exec(u"INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME)"
               " VALUES ('%1', '%2', '2024-03-01', '%3', '2024-03-01 08:00', '2024-03-01 12:00')"_s
                 .arg(R2, key(801), V1));
    }
    // Hours count from the midnight of day. HAICHI_SU starts at 0 whatever is placed later, so
    // another number found after a save was written by that save.
    void record(const QString &id, const QString &site, const QDateTime &day, int on, int off)
    {
        exec(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, C_SYOZOKU_ID, BASYO_ID, GENBA_ID, G_SYOZOKU_ID,"
               " YOTEI_SU, HAICHI_SU, JOBAN, GEBAN) VALUES (:K, :D, :C, :CS, :B, :G, :W, 3, 0, :ON, :OFF)"_s,
             {{u"K"_s, id}, {u"D"_s, day}, {u"C"_s, key(101)}, {u"CS"_s, key(11)}, {u"B"_s, key(201)}, {u"G"_s, site},
              {u"W"_s, key(1)}, {u"ON"_s, day.addSecs(on * 3600)}, {u"OFF"_s, day.addSecs(off * 3600)}});
    }
    // The site is read from the record, so record() has to run first. CUST_ID and BASYO_ID stay
    // NULL here, which lets a test see that saving fills them.
    void place(const QString &rec, const QString &id, const QString &g, const QDateTime &day, int sort)
    {
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID)"
               " VALUES (:K, :M, :D, :S, (SELECT GENBA_ID FROM T_KANSEI WHERE KANSEI_ID = :K2), :O)"_s,
             {{u"K"_s, rec}, {u"K2"_s, rec}, {u"M"_s, id}, {u"D"_s, day}, {u"S"_s, g}, {u"O"_s, sort}});
    }
    // A null pointer stores NULL, which is a different case from "0". The lookup tables are read
    // again because the window would otherwise work with the company row as it was before the
    // update. Call it before opening the window.
    void switches(const char *billing, const char *pay)
    {
        exec(u"UPDATE T_KAISYA SET S_SUMI_FLG = :S, K_SUMI_FLG = :K"_s,
             {{u"S"_s, billing ? QVariant(QString::fromUtf8(billing)) : QVariant()}, {u"K"_s, pay ? QVariant(QString::fromUtf8(pay)) : QVariant()}});
        lookup->Master_Refresh();
    }

    // The window on an existing record, shown and active.
    std::unique_ptr<TF_kansei_sub> open(const QString &id, const QString &meisai = {})
    {
        // Both keys are set before the mode and before showing, so the window opens on that
        // record. It is made active because the tests ask QApplication::focusWidget(), which needs
        // an active window.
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
        // An empty record key together with Mode::New makes a new record. The planned number 2
        // differs from the site's 3, so a test can tell which of the two was taken. With show
        // false the caller has to open the data itself.
        auto d = std::make_unique<TF_kansei_sub>();
        d->SetKanseiId(QString());
        d->SetGenbaId(Site);
        d->SetCustId(key(101));
        d->SetKanseiDate(day);
        // The date is only a carrier for the time of day; the window has to move both times to the
        // record's day.
        d->SetJoban(QDateTime(QDate(1899, 12, 30), on));
        d->SetGeban(QDateTime(QDate(1899, 12, 30), off));
        d->SetYoteiSu(2);
        d->SetMode(EditDialog::Mode::New);
        if (show) showActive(d.get());
        return d;
    }
    // Switches the closing question off before closing. With it on, close() would ask whether to
    // save, and the test would have to script an answer. Unsaved changes are dropped on this way
    // out.
    static void leave(TF_kansei_sub &d)
    {
        d.SetCloseChkFlg(false);
        d.close();
    }
    ds::ClientDataSet &rec() const { return kansei->CDS_KANSEI; }
    ds::ClientDataSet &rows() const { return kansei->CDS_KANSEI_MEISAI; }
    ds::ClientDataSet &cars() const { return kansei->CDS_KANSEI_HAISYA; }
    // Starts editing only from Browse, so that a line just appended stays in its insert state. It
    // does not post: a caller that needs the row finished calls post() itself.
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    // Hands the text to TIMESetText, the way typed text gets in, so that the conversion from
    // "07:00" to a full date and time is tested as well. set() would store a ready value and pass
    // that step by.
    void typeTime(ds::ClientDataSet &d, const char *field, const QString &text)
    {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        kansei->TIMESetText(d.fieldByName(QString::fromLatin1(field)), text);
    }
    // Sort positions of R1's rows as stored, in key order.
    QString storedSorts(const QString &record = R1) const
    {
        // A connection of its own sees committed rows only, so changes still waiting in the window
        // do not show. The result follows the row keys: "1,3,2" means that the second row holds
        // position 3 and the third row position 2.
        QStringList out;
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, u"SELECT SORT_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = :K ORDER BY MEISAI_ID"_s);
        q.bind(u"K"_s, record);
        q.exec();
        while (q.next()) out << q.value(0).toString();
        return out.join(u","_s);
    }
    // valueAt() reads by row index and leaves the cursor where it is, so a test can call this
    // between two steps that depend on the current row.
    QStringList shownGuards() const
    {
        QStringList out;
        const ds::ClientDataSet &m = rows();
        for (int r = 0; r < m.visibleRowCount(); ++r) out << m.valueAt(r, m.fieldByName(u"SYAIN_CD"_s)).toString();
        return out;
    }
    static QModelIndex cell(KanseiRowGrid *g, int row, const char *field)
    {
        return g->model()->index(row, g->ColumnOf(QString::fromLatin1(field)));
    }
    // The placement picker, answered with the guard of that code.
    static void pickGuard(Msg::Script &s, const QString &code)
    {
        // The code is captured by value because the handler runs later, when the dialog comes up.
        // Another kind of dialog is rejected. The list has to be loaded by the two actions before
        // locate() can find the guard; a guard who is not offered also ends in a rejection, and
        // the row under test then stays without him.
        s.dialog([code](QDialog *dlg) {
            auto *p = qobject_cast<TF_kansei_syain_list *>(dlg);
            if (!p) return int(QDialog::Rejected);
            p->A_CB_READExecute();
            p->A_DATA_OPENExecute();
            if (!p->list().locate(u"SYAIN_CD"_s, code)) return int(QDialog::Rejected);
            p->Choose();
            return p->result();
        });
    }

};

TEST_F(KanseiSub, TimesAreStoredOnTheRecordsDayAndTheNextDayOnlyWhenEarlier)
{
    // The end moves to the next day only when it is earlier than the start: 22:00 to 6:00 ends on
    // 3/2, while 9:00 to 9:00 stays on 3/1 with a length of zero. Both ways of entry, setters and
    // typing, are held to the same rule.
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
        // Removes the record saved by the previous case, so that the queries below, which leave
        // out R1 and R2, find exactly one record.
        exec(u"DELETE FROM T_KANSEI WHERE KANSEI_ID NOT IN ('%1', '%2')"_s.arg(R1, R2));
        // The typed cases open with 12:00 to 13:00, times that no case expects, so a correct
        // result can come only from the typing.
        auto d = openNew(Day, c.typed ? QTime(12, 0) : c.on, c.typed ? QTime(13, 0) : c.off);
        if (!c.typed) {
            // Given times must already lie on the right days when the window opens, not only after
            // the save.
            EXPECT_EQ(rec().fieldByName(u"JOBAN"_s).asDateTime(), c.storedOn);
            EXPECT_EQ(rec().fieldByName(u"GEBAN"_s).asDateTime(), c.storedOff);
        } else {
            typeTime(rec(), "JOBAN", c.on.toString(u"hh:mm"_s));
            typeTime(rec(), "GEBAN", c.off.toString(u"hh:mm"_s));
        }
        Msg::Script s;
        d->A_COMMIT->trigger();
        EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u"|"_s).toStdString();
        EXPECT_TRUE(d->CommitFlg());
        EXPECT_EQ(committed(u"SELECT JOBAN FROM T_KANSEI WHERE KANSEI_ID NOT IN ('%1', '%2')"_s.arg(R1, R2)).toDateTime(),
                  c.storedOn);
        EXPECT_EQ(committed(u"SELECT GEBAN FROM T_KANSEI WHERE KANSEI_ID NOT IN ('%1', '%2')"_s.arg(R1, R2)).toDateTime(),
                  c.storedOff);
    }
}

TEST_F(KanseiSub, NewRecordTakesTheSitesCopiesAndDepartureMinutes)
{
    auto d = openNew(Day, QTime(8, 0), QTime(17, 0));
    EXPECT_EQ(rec().fieldByName(u"GENBA_CD"_s).asString(), u"G1"_s);
    // 45 comes from the site's own row. The planned number three lines below is the 2 given to the
    // window, which wins over the site's 3.
    EXPECT_EQ(rec().fieldByName(u"Y_SYUTSUDO_MIN"_s).value().toInt(), 45);
    EXPECT_EQ(rec().fieldByName(u"BASYO_ID"_s).asString(), key(201));
    EXPECT_EQ(rec().fieldByName(u"C_SYOZOKU_ID"_s).asString(), key(11));
    EXPECT_EQ(rec().fieldByName(u"YOTEI_SU"_s).value().toInt(), 2);
    EXPECT_EQ(d->DBText2->text(), u"【特】"_s);
    // The length in hours, from 8:00 to 17:00: 17 - 8 = 9.
    EXPECT_EQ(d->DBText1->text(), u"9"_s);
    EXPECT_EQ(d->DBE_KANSEI_DATE->text(), u"2024/03/01 (金)"_s);
    leave(*d);
}

TEST_F(KanseiSub, ContractPeriodIsAskedOutsideItsBoundsOnly)
{
    // Both bounds belong to the period. 3/1 and 3/31 save without a question, 2/29 and 4/1 are
    // asked about, each with the text of its own bound.
    exec(u"UPDATE T_GENBA SET START_DATE = '2024-03-01', END_DATE = '2024-03-31' WHERE GENBA_ID = '%1'"_s.arg(Site));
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
        const int before = committed(u"SELECT COUNT(*) FROM T_KANSEI"_s).toInt();
        auto d = openNew(QDateTime(c.day, QTime(0, 0)), QTime(9, 0), QTime(17, 0));
        Msg::Script s;
        // No is the answer under test: it must leave the window open, the commit flag down and the
        // number of records as before. Without a question no answer is scripted, and a box that
        // came up anyway would show in s.records.
        if (!c.question.isEmpty()) s.answer(Msg::No);
        d->A_COMMIT->trigger();
        if (c.question.isEmpty()) {
            EXPECT_TRUE(s.records.isEmpty());
            EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI"_s).toInt(), before + 1);
            continue;
        }
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QString(c.question));
        EXPECT_EQ(s.records[0].icon, Msg::IconQuestion);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->CommitFlg());
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI"_s).toInt(), before);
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
    // Each field goes through two stages. A prefix opens the picker, whose rejection must leave
    // the held key alone; the prefix with a 1 added is a complete code and must be resolved
    // without a dialog.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        ds::Field &f = rec().fieldByName(QString::fromUtf8(c.field));
        if (rec().state() == ds::DataSetState::Browse) rec().edit();
        Msg::Script s;
        s.dialog([](QDialog *) { return int(QDialog::Rejected); });
        // Remembered before typing, because setText() runs the whole lookup, picker included,
        // before it returns.
        const QString held = f.asString();
        f.setText(QString::fromUtf8(c.typed));
        ASSERT_EQ(s.records.size(), 1);
        // For a dialog the script records its class name as the text, which shows which picker
        // came up.
        EXPECT_EQ(s.records[0].text, QString::fromUtf8(c.picker));
        EXPECT_EQ(f.asString(), held);   // nothing chosen keeps the code
        // A whole code is taken without showing the picker.
        Msg::Script whole;
        f.setText(QString::fromUtf8(c.typed) + u'1');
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
    // updateRecord() is called directly and must return false, since the text cannot become a
    // number. The message has to carry both the typed text and the label of the field concerned.
    for (const auto &[edit, label] : cases) {
        SCOPED_TRACE(label);
        Msg::Script s;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        EXPECT_FALSE(edit->updateRecord());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"'abc' は「"_s + QString::fromUtf8(label) + u"」の値として正しくありません。"_s);
        // Puts the stored value back. With "abc" left in the box, moving the focus to the next
        // field could bring the refusal up again and spoil the count of messages.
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
    // The three fields start empty together, so each save stops at the first one still missing.
    // Filling it lets the next save reach the following field: planned number, then start, then
    // end. After the last step nothing is missing and the save goes through.
    const std::tuple<const char *, const char *, QWidget *, QVariant> steps[] = {
        {"予定人数を入力してください。", "YOTEI_SU", d->DBE_YOTEI_SU, 3},
        {"開始時刻を入力してください。", "JOBAN", d->DBE_JOBAN, Day.addSecs(9 * 3600)},
        {"終了時刻を入力してください。", "GEBAN", d->DBE_GEBAN, Day.addSecs(17 * 3600)},
    };
    for (const auto &[message, field, focus, value] : steps) {
        Msg::Script s;
        d->A_COMMIT->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QString::fromUtf8(message));
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        // The focus must land on the empty field, so that the user can type the value straight
        // away.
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
    // A vehicle line with neither time. The first save names the start, and once that is typed the
    // second names the end, so the times are checked one after the other. The guard page is the
    // one showing, yet the focus has to go to the vehicle grid.
    cars().append();
    set(cars(), "SYARYO_ID", V2);
    cars().post();
    Msg::Script s;
    d->A_COMMIT->trigger();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"使用開始時間を入力してください。"_s);
    EXPECT_EQ(QApplication::focusWidget(), d->RxDBGrid5);
    typeTime(cars(), "S_TIME", u"10:00"_s);
    Msg::Script s2;
    d->A_COMMIT->trigger();
    ASSERT_EQ(s2.records.size(), 1);
    EXPECT_EQ(s2.records[0].text, u"使用終了時間を入力してください。"_s);
    leave(*d);
}

TEST_F(KanseiSub, VehicleUseMayNotOverlapAnotherRecordsUse)
{
    // R2 uses V1 from 8:00 to 12:00.
    struct Case {
        int from, to;
        bool passes;
    };
    // Two uses clash when each starts before the other ends. Against 8 to 12, the use 12 to 15
    // only touches at 12 and passes, as does 6 to 8; 7 to 13 encloses the other use and 9 to 10
    // lies inside it, and both are refused.
    const Case cases[] = {{12, 15, true}, {6, 8, true}, {11, 13, false}, {7, 13, false}, {8, 12, false}, {9, 10, false}};
    const QString refusal = u"軽トラ\n品川 1\n\nこの時間は他の管制で利用されています。"_s;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        // A passing case has stored its vehicle lines with R1; they go, so that each case starts
        // with R2's use alone.
        exec(u"DELETE FROM T_KANSEI_HAISYA WHERE KANSEI_ID = '%1'"_s.arg(R1));
        auto d = open(R1);
        // A first line that clashes with nothing. The cursor is put back on it before the save, so
        // finding V1 current afterwards shows that the check walked through the lines and stopped
        // at the one it refused.
        cars().append();
        set(cars(), "SYARYO_ID", V2);
        typeTime(cars(), "S_TIME", u"05:00"_s);
        typeTime(cars(), "E_TIME", u"06:00"_s);
        cars().post();
        cars().append();
        set(cars(), "SYARYO_ID", V1);
        typeTime(cars(), "S_TIME", u"%1:00"_s.arg(c.from));
        typeTime(cars(), "E_TIME", u"%1:00"_s.arg(c.to));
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
        EXPECT_EQ(cars().fieldByName(u"SYARYO_ID"_s).asString(), V1);
        EXPECT_EQ(QApplication::focusWidget(), d->RxDBGrid5);
        EXPECT_FALSE(d->CommitFlg());
        // A refused save leaves the window open with its lines unsaved, so it is closed here
        // without the question before the next case opens another.
        leave(*d);
    }
}

TEST_F(KanseiSub, SaveCountsEveryRowAndStoresOnlyTheTraineeMark)
{
    auto d = open(R1);
    // Rows count from 1. Two of the three placements are cancelled, and the stored count below is
    // still 3: cancelled guards stay in HAICHI_SU.
    for (int r : {1, 2}) {
        rows().moveTo(r);
        set(rows(), "TYUSHI_FLG", u"中止"_s);
        rows().post();
    }
    rows().moveTo(3);
    set(rows(), "MINARAI_FLG", u"見"_s);
    rows().post();
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(R1)).toInt(), 3);
    // The mark typed into row 3 is not kept as it stands; the column is NULL after the save.
    EXPECT_TRUE(committed(u"SELECT MINARAI_FLG FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(row(3))).isNull());
    // place() wrote neither client nor place of work to these rows. That all three match shows
    // that the save copies the record's client, site and place to each placement.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1' AND GENBA_ID = '%2'"
                          " AND CUST_ID = '%3' AND BASYO_ID = '%4'"_s.arg(R1, Site, key(101), key(201))).toInt(),
              3);
}

TEST_F(KanseiSub, RowChangedByAnotherUserFailsTheWholeSave)
{
    auto d = open(R1);
    set(rec(), "BIKOU", u"雨天注意"_s);
    // The change is made after the window has read its rows, so the copy the window holds of row 2
    // is out of date when it saves.
    exec(u"UPDATE T_KANSEI_MEISAI SET BIKOU = '他' WHERE MEISAI_ID = '%1'"_s.arg(row(2)));
    Msg::Script s;
    d->A_COMMIT->trigger();
    // The conflict answer of the other editors: another workstation changed the record.
    ASSERT_EQ(s.records.size(), 1);
    // The script holds line breaks as a single line feed, so the expected text is brought to that
    // form before comparing.
    EXPECT_EQ(s.records[0].text, EditDialog::conflictText().replace(u"\r\n"_s, u"\n"_s));
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    EXPECT_TRUE(d->isVisible());
    // What the user typed survives the refused save on the screen, while the database keeps none
    // of it: the record's remark is not stored although the conflict lies in a placement row.
    EXPECT_EQ(rec().fieldByName(u"BIKOU"_s).asString(), u"雨天注意"_s);
    EXPECT_TRUE(committed(u"SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(R1)).isNull());
    leave(*d);
}

TEST_F(KanseiSub, BillingLockedRecordCanOnlyBeDiscarded)
{
    // The lock needs both halves, the company's switch and the mark on the record. The switch is
    // set first because the window looks at it while opening.
    switches("1", nullptr);
    exec(u"UPDATE T_KANSEI SET S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'"_s.arg(R1));
    auto d = open(R1);
    EXPECT_FALSE(d->A_COMMIT->isEnabled());
    EXPECT_FALSE(d->BB_COMMIT->isEnabled());
    EXPECT_EQ(d->BB_COMMIT->text(), u"登録 ［F11］"_s);
    EXPECT_TRUE(d->L_LOCK->isVisible());
    EXPECT_EQ(d->L_LOCK->text(), u"【ロック】"_s);
    set(rec(), "BIKOU", u"変更"_s);
    {
        Msg::Script s;
        // Yes to saving does not get round the lock: the window stays open and the remark is not
        // stored. The way out is No followed by Yes to the second question, which discards the
        // change.
        s.answer(Msg::Yes);
        d->close();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
    }
    EXPECT_TRUE(committed(u"SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(R1)).isNull());
    Msg::Script s;
    s.answer(Msg::No).answer(Msg::Yes);
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s}));
}

TEST_F(KanseiSub, CloseBoxAsksEvenUntouchedAndCancelKeepsEverything)
{
    auto d = open(R1);
    // Moved off the first row so that the check below can tell a kept cursor from one that was
    // reset.
    rows().moveTo(2);
    Msg::Script s;
    s.answer(Msg::Cancel);
    d->close();
    EXPECT_EQ(texts(s), QStringList{u"内容を保存しますか？"_s});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(rows().recNo(), 2);
    EXPECT_EQ(rows().recordCount(), 3);
    leave(*d);
}

TEST_F(KanseiSub, YesToTheCloseQuestionChecksTwiceAndSaves)
{
    // The period starts one day after R1's date, so the start question comes with each run of the
    // checks.
    exec(u"UPDATE T_GENBA SET START_DATE = '2024-03-02' WHERE GENBA_ID = '%1'"_s.arg(Site));
    auto d = open(R1);
    set(rec(), "BIKOU", u"保存"_s);
    Msg::Script s;
    // One Yes for the question about saving and one for each of the two runs of the checks. With
    // fewer answers the second contract question would be left without its Yes.
    s.answer(Msg::Yes).answer(Msg::Yes).answer(Msg::Yes);
    d->close();
    EXPECT_EQ(texts(s), (QStringList{u"内容を保存しますか？"_s, TF_kansei_sub::startQuestionText(),
                                     TF_kansei_sub::startQuestionText()}));
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(u"SELECT BIKOU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(R1)).toString(), u"保存"_s);
}

TEST_F(KanseiSub, StoredStartPageWinsOverAGivenPlacementRow)
{
    // Has to be written before the window opens, because the start page is read then. Page 1 holds
    // the vehicles.
    Registry(Registry::Root + u"\\F_kansei_sub"_s).WriteInteger(u"Tab"_s, 1);
    Msg::Script s;
    auto d = open(R1, row(2));
    EXPECT_EQ(d->TabControl1->currentIndex(), 1);
    EXPECT_TRUE(d->RxDBGrid5->isVisible());
    EXPECT_FALSE(d->RxDBGrid1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d->RxDBGrid5);
    // The given row is not lost: the cursor stands on it behind the vehicle page, only the page
    // and the focus follow the stored setting.
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), row(2));
    EXPECT_TRUE(s.records.isEmpty());
    leave(*d);
}

TEST_F(KanseiSub, PayLockCountsOnlyWhileTheCompanysSwitchIsOn)
{
    // The pay period from 2/16 to 3/15 contains R1's day, is locked, and belongs to guard 1 only.
    exec(u"INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE, LOCK_FLG) VALUES"
           " ('0000000001', '%1', '2024-02-16', '2024-03-15', '1')"_s.arg(guard(1)));
    // NULL and "0" both count as off. With the switch on, guard 1 is locked by his pay period,
    // while guard 2, who has none, stays free.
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
    // Starts from an empty list because the seeded rows are numbered from 1, which would hide that
    // the window itself begins at 0.
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(R1));
    auto d = open(R1);
    for (const char *code : {"S02", "S04"}) {
        Msg::Script s;
        pickGuard(s, QString::fromUtf8(code));
        // A_INSERT works on the grid that has the focus: here it adds a guard, and with the
        // vehicle grid focused the same action adds a vehicle.
        d->RxDBGrid1->setFocus();
        d->A_INSERT->trigger();
        EXPECT_TRUE(s.allUsed());
    }
    EXPECT_EQ(shownGuards(), (QStringList{u"S02"_s, u"S04"_s}));
    EXPECT_EQ(rows().valueAt(0, rows().fieldByName(u"SORT_ID"_s)).toInt(), 0);
    EXPECT_EQ(rows().valueAt(1, rows().fieldByName(u"SORT_ID"_s)).toInt(), 1);
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(R1)).toInt(), 2);
}

TEST_F(KanseiSub, ConfirmedRecordTakesNoRowsAndNoTypedGuard)
{
    exec(u"UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確' WHERE KANSEI_ID = '%1'"_s.arg(R1));
    auto d = open(R1);
    EXPECT_TRUE(d->L_KAKUTEI->isVisible());
    // The focus is on the guard grid first, since the state of the row actions is read for that
    // grid.
    d->RxDBGrid1->setFocus();
    EXPECT_FALSE(d->A_INSERT->isEnabled());
    EXPECT_FALSE(d->A_DELETE->isEnabled());
    EXPECT_FALSE(d->A_ZENKAI->isEnabled());
    // A page change enables the previous placement again; the rows still refuse it.
    d->TabControl1->setCurrentIndex(3);
    EXPECT_TRUE(d->A_ZENKAI->isEnabled());
    d->RxDBGrid1->setCurrentIndex(cell(d->RxDBGrid1, 0, "SYAIN_ID"));
    d->RxDBGrid1->setFocus();
    // Typing into a guard cell would normally open the editor. On a confirmed record none of the
    // keys may do so, and the dataset must stay in Browse with guard A unchanged.
    for (const char *key : {"&", "S", "4"}) QTest::keyClicks(d->RxDBGrid1, QString::fromLatin1(key));
    EXPECT_FALSE(d->RxDBGrid1->editorOpen());
    EXPECT_EQ(rows().fieldByName(u"SYAIN_ID"_s).asString(), guard(1));
    EXPECT_EQ(rows().state(), ds::DataSetState::Browse);
    // From the first of three rows the third Down goes past the end, the point where a new line
    // could begin. The count of 3 shows that none did.
    QTest::keyClick(d->RxDBGrid1, Qt::Key_Down);
    QTest::keyClick(d->RxDBGrid1, Qt::Key_Down);
    QTest::keyClick(d->RxDBGrid1, Qt::Key_Down);
    EXPECT_EQ(rows().recordCount(), 3);
    leave(*d);
}

TEST_F(KanseiSub, MovingRowsSwapsTheirPositionsWithoutResorting)
{
    auto d = open(R1);
    // The first row cannot go up and the last cannot go down. Both attempts must leave no change
    // behind, which is why changeCount() is looked at before the real move.
    rows().moveTo(1);
    d->A_MOVE_UP->trigger();
    rows().moveTo(3);
    d->A_MOVE_DOWM->trigger();
    EXPECT_EQ(rows().changeCount(), 0);
    rows().moveTo(3);
    d->A_MOVE_UP->trigger();
    // The move exchanges the positions 2 and 3 in the data, but the rows are not sorted again, so
    // the moved row stays current and the list looks the same. The new order appears when the
    // record is opened again.
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), row(3));
    EXPECT_EQ(shownGuards(), (QStringList{u"S01"_s, u"S02"_s, u"S03"_s}));
    Msg::Script s;
    d->A_COMMIT->trigger();
    EXPECT_EQ(storedSorts(), u"1,3,2"_s);
    auto again = open(R1);
    EXPECT_EQ(shownGuards(), (QStringList{u"S01"_s, u"S03"_s, u"S02"_s}));
    leave(*again);
}

TEST_F(KanseiSub, PreviousPlacementLeavesOutWhoCannotComeSilently)
{
    // R1 (3/1) had A, B and C. On 3/2: R3 already holds A, B has a day off, C works at G2.
    const QDateTime next = Day.addDays(1);
    // Each guard of the earlier record is ruled out for a different reason, so an empty result
    // needs all three checks to work. R3 is the later record of the same site, which makes R1 its
    // previous placement.
    const QString r3 = key(603), r4 = key(604);
    record(r3, Site, next, 9, 17);
    place(r3, row(11), guard(1), next, 1);
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(2), u"希望休"_s, next));
    record(r4, Other, next, 9, 17);
    place(r4, row(12), guard(3), next, 1);
    auto d = open(r3);
    Msg::Script s;
    d->A_ZENKAI->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(shownGuards(), QStringList{u"S01"_s});
    // No change at all, so not even a row that was added and taken out again is left waiting for
    // the save.
    EXPECT_EQ(rows().changeCount(), 0);
    leave(*d);
}

TEST_F(KanseiSub, UnshownPreviousPlacementWritesTheFreeGuards)
{
    // R1 (3/1, G1) had A, B and C; on 3/2 B has a day off.
    const QDateTime next = Day.addDays(1);
    ASSERT_TRUE(kansei->YOTEI_INSERT(guard(2), u"有休"_s, next));
    // The window is never shown, as when another part of the program uses it only for its work.
    // The test therefore opens the data itself, then fetches the previous guards, then saves; the
    // fetch needs the new record from the first step.
    auto d = openNew(next, QTime(9, 0), QTime(17, 0), false);
    Msg::Script s;
    d->A_DATA_OPEN->trigger();
    d->A_ZENKAI->trigger();
    EXPECT_TRUE(d->DATA_COMMIT());
    EXPECT_TRUE(s.records.isEmpty()) << texts(s).join(u"|"_s).toStdString();
    const QString id = committed(u"SELECT KANSEI_ID FROM T_KANSEI WHERE KANSEI_DATE = '2024-03-02'"_s).toString();
    // Three guards less the one with a day off leaves two, A and C. Both the stored count and the
    // rows themselves are checked.
    EXPECT_EQ(committed(u"SELECT HAICHI_SU FROM T_KANSEI WHERE KANSEI_ID = '%1'"_s.arg(id)).toInt(), 2);
    EXPECT_EQ(committed(u"SELECT LIST(SYAIN_ID) FROM (SELECT SYAIN_ID FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"
                          " ORDER BY SYAIN_ID)"_s.arg(id)).toString(),
              guard(1) + u","_s + guard(3));
}

TEST_F(KanseiSub, TimesTypedAsDigitsInTheGuardGrid)
{
    auto d = open(R1);
    KanseiRowGrid *g = d->RxDBGrid1;
    g->setFocus();
    // The digits are typed without a colon. The last case types over the 7:00 left by the first,
    // so it shows that a filled cell is replaced and not added to.
    const std::tuple<const char *, const char *, QTime> cases[] = {
        {"JOBAN", "0700", QTime(7, 0)}, {"GEBAN", "1700", QTime(17, 0)}, {"JOBAN", "0830", QTime(8, 30)}};
    Msg::Script s;
    for (const auto &[field, keys, want] : cases) {
        SCOPED_TRACE(keys);
        g->setCurrentIndex(cell(g, 1, field));
        // The focus widget is asked for again with each key, because the first digit opens an
        // editor that takes the focus from the grid; the later digits and Return must go there.
        for (const char *k = keys; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(rows().valueAt(1, rows().fieldByName(QString::fromUtf8(field))).toDateTime().time(), want);
    }
    EXPECT_TRUE(s.records.isEmpty());
    leave(*d);
}

TEST_F(KanseiSub, EnterInAnEmptyCellCopiesTheRowAboveAndSpaceTogglesMarks)
{
    // Stored before the window opens, so the first row has an on-duty time to copy while the
    // second has none.
    exec(u"UPDATE T_KANSEI_MEISAI SET JOBAN = '2024-03-01 08:30' WHERE MEISAI_ID = '%1'"_s.arg(row(1)));
    auto d = open(R1);
    KanseiRowGrid *g = d->RxDBGrid1;
    g->setFocus();
    // Row 2's empty on-duty cell takes row 1's; row 1's empty departure cell stays empty.
    const std::tuple<int, const char *, const char *> enters[] = {{1, "JOBAN", "GEBAN"}, {0, "SYUTSUDO", "JOBAN"}};
    for (const auto &[r, field, next] : enters) {
        SCOPED_TRACE(field);
        g->setCurrentIndex(cell(g, r, field));
        // The editor is opened without typing, so Return meets an empty cell. It has to close the
        // editor and go on to the next column whether there was something to copy or not.
        g->edit(cell(g, r, field));
        ASSERT_TRUE(g->editorOpen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(g->editorOpen());
        EXPECT_EQ(g->currentField(), QString::fromUtf8(next));
    }
    EXPECT_EQ(rows().valueAt(1, rows().fieldByName(u"JOBAN"_s)).toDateTime().time(), QTime(8, 30));
    EXPECT_TRUE(rows().valueAt(0, rows().fieldByName(u"SYUTSUDO"_s)).isNull());

    // Space in the cancel column sets the mark, drawn red, and takes it out again.
    const QModelIndex cancel = cell(g, 2, "TYUSHI_FLG");
    g->setCurrentIndex(cancel);
    // The mark is switched directly in the grid without an editor. The second press must give NULL
    // again, not an empty text, and take the red colour off.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(rows().fieldByName(u"TYUSHI_FLG"_s).asString(), u"中止"_s);
    EXPECT_FALSE(g->editorOpen());
    EXPECT_EQ(g->colorsOf(cancel).text.name(), u"#ff0000"_s);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_TRUE(rows().fieldByName(u"TYUSHI_FLG"_s).isNull());
    EXPECT_NE(g->colorsOf(cancel).text.name(), u"#ff0000"_s);
    EXPECT_EQ(QApplication::focusWidget(), g);

    // The clock actions by column.
    const std::tuple<const char *, bool, bool> columns[] = {
        {"SYUTSUDO", true, false}, {"JOBAN", true, true}, {"GEBAN", true, true}, {"BIKOU", false, false},
        {"SYAIN_ID", false, false}};
    for (const auto &[field, now, planned] : columns) {
        g->setCurrentIndex(cell(g, 0, field));
        // The state of the two clock actions is worked out here from the current column, so it has
        // to run after each move to another cell. Departure takes the present time only, on and
        // off duty also take the planned one, the other columns neither.
        d->PM_KANSEI_MEISAIPopup();
        EXPECT_EQ(d->A_NOW_WRITE->isEnabled(), now) << field;
        EXPECT_EQ(d->A_YOTEI_WRITE->isEnabled(), planned) << field;
    }
    // Replaces the clock, so the result does not depend on when the test runs. The 12 seconds are
    // there to be dropped: 7:45:12 is stored as 7:45.
    d->now = [] { return QTime(7, 45, 12); };
    g->setCurrentIndex(cell(g, 1, "SYUTSUDO"));
    d->PM_KANSEI_MEISAIPopup();
    d->A_NOW_WRITE->trigger();
    EXPECT_EQ(rows().fieldByName(u"SYUTSUDO"_s).asDateTime().time(), QTime(7, 45));
    g->setCurrentIndex(cell(g, 1, "GEBAN"));
    d->PM_KANSEI_MEISAIPopup();
    d->A_YOTEI_WRITE->trigger();
    // The planned end comes from R1's header, 17:00.
    EXPECT_EQ(rows().fieldByName(u"GEBAN"_s).asDateTime().time(), QTime(17, 0));
    leave(*d);
}

TEST_F(KanseiSub, RemovingAGuardFollowsLocksResultsAndAllowances)
{
    // Each row gets one obstacle: row 1 the pay mark, row 2 a pay pattern, row 3 an allowance. Row
    // 4, added below, has none and shows the plain question.
    exec(u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE MEISAI_ID = '%1'"_s.arg(row(1)));
    exec(u"UPDATE T_KANSEI_MEISAI SET K_PATTERN_ID = '0000000001' WHERE MEISAI_ID = '%1'"_s.arg(row(2)));
    exec(u"INSERT INTO T_KANSEI_TEATE (KANSEI_ID, TEATE1_ID, MEISAI_ID) VALUES ('%1', '0000000001', '%2')"_s
             .arg(R1, row(3)));
    place(R1, row(4), guard(4), Day, 4);
    struct Case {
        const char *name;
        const char *paySwitch;
        int row;
        QString message;
        Msg::Icon icon;
    };
    // The pay mark blocks only while the company's switch is on; without it row 1 gets the same
    // question as a free row. A pay pattern and an allowance block in either case, so the pattern
    // is tried with the switch on and off.
    const Case cases[] = {
        {"pay-locked", "1", 1, TF_kansei_sub::lockedRowText(), Msg::IconWarning},
        {"pay mark without the switch", nullptr, 1, u"警備　A を削除してよろしいですか？\r\n\r\n注：日別手当は削除されません。"_s,
         Msg::IconQuestion},
        {"pay pattern", "1", 2, TF_kansei_sub::resultsRowText(), Msg::IconError},
        {"pay pattern, lock off", nullptr, 2, TF_kansei_sub::resultsRowText(), Msg::IconError},
        {"allowances", nullptr, 3, TF_kansei_sub::allowanceRowText(), Msg::IconWarning},
        {"free", nullptr, 4, u"警備　D を削除してよろしいですか？\r\n\r\n注：日別手当は削除されません。"_s, Msg::IconQuestion},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        switches(nullptr, c.paySwitch);
        auto d = open(R1);
        rows().moveTo(c.row);
        Msg::Script s;
        // No keeps the row where a question is asked, so all four rows must be there after each
        // case, refused or not.
        s.answer(Msg::No);
        d->RxDBGrid1->setFocus();
        d->A_DELETE->trigger();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, QString(c.message).replace(u"\r\n"_s, u"\n"_s));
        EXPECT_EQ(s.records[0].icon, c.icon);
        EXPECT_EQ(rows().recordCount(), 4);
        leave(*d);
    }
    auto d = open(R1);
    rows().moveTo(4);
    Msg::Script s;
    s.answer(Msg::Yes);
    // Removing takes the row out of the window only. The database still holds four rows until the
    // save, so a user who cancels loses nothing.
    d->A_DELETE_SYAIN->trigger();
    EXPECT_EQ(rows().recordCount(), 3);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(R1)).toInt(), 4);
    d->A_COMMIT->trigger();
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(R1)).toInt(), 3);
}

TEST_F(KanseiSub, ARowWithResultsKeepsItsGuardThroughThePicker)
{
    // A filled S_PATTERN_ID counts as entered results here, as K_PATTERN_ID does when a guard is
    // removed.
    exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_ID = '0000000001' WHERE MEISAI_ID = '%1'"_s.arg(row(2)));
    auto d = open(R1);
    rows().moveTo(2);
    Msg::Script s;
    // One answer serves both attempts: the first is refused before the picker opens, so the answer
    // is still waiting when row 3 asks for a guard.
    pickGuard(s, u"S04"_s);
    d->A_SYAIN_LIST->trigger();
    EXPECT_EQ(texts(s), QStringList{u"実績入力されているので変更できません"_s});
    EXPECT_EQ(rows().fieldByName(u"SYAIN_ID"_s).asString(), guard(2));
    // Another row takes the chosen guard with his affiliation.
    rows().moveTo(3);
    d->A_SYAIN_LIST->trigger();
    EXPECT_EQ(rows().fieldByName(u"SYAIN_ID"_s).asString(), guard(4));
    // The affiliation is taken along with the guard; the seeded row had none, so the value can
    // come only from the choice.
    EXPECT_EQ(rows().fieldByName(u"SYOZOKU_ID"_s).asString(), key(1));
    leave(*d);
}

TEST_F(KanseiSub, CancelBoxMarksRecordAndRowsOnlyWhileActive)
{
    auto d = open(R1);
    // A click by the user passes the mark on to the record and its three rows, and the second
    // click clears them all back to NULL.
    d->CB_TYUSHI_FLG->click();
    EXPECT_EQ(rec().fieldByName(u"TYUSHI_FLG"_s).asString(), u"中止"_s);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rows().valueAt(r, rows().fieldByName(u"TYUSHI_FLG"_s)).toString(), u"中止"_s);
    d->CB_TYUSHI_FLG->click();
    EXPECT_TRUE(rec().fieldByName(u"TYUSHI_FLG"_s).isNull());
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(rows().valueAt(r, rows().fieldByName(u"TYUSHI_FLG"_s)).isNull());
    leave(*d);
    exec(u"UPDATE T_KANSEI SET TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1'"_s.arg(R1));
    auto again = open(R1);
    EXPECT_TRUE(again->CB_TYUSHI_FLG->isChecked());
    // Opening a cancelled record also ticks the box, but that must not run the user's path: the
    // rows had no mark when stored and have to stay unchanged, or merely looking at a record would
    // alter it.
    EXPECT_EQ(rows().changeCount(), 0);
    leave(*again);
}

// ---------------------------------------------------------------------------
// Vehicles, input settings, training and guidance links, mail

TEST_F(KanseiSub, VehiclePickerHidesTheDaysVehiclesAndFindsTheRowsOwn)
{
    auto d = open(R1);
    d->TabControl1->setCurrentIndex(1);
    // Page and focus are both set, because the insert action decides by the focused grid whether a
    // guard or a vehicle is added.
    d->RxDBGrid5->setFocus();
    QStringList offered;
    Msg::Script s;
    // The handler notes what the picker offers before choosing, since the list goes with the
    // dialog. The list is held by reference and outlives the call, which ends within trigger().
    s.dialog([&offered](QDialog *dlg) {
        auto *p = qobject_cast<TF_syaryo_list *>(dlg);
        if (!p) return int(QDialog::Rejected);
        for (int r = 0; r < p->list().visibleRowCount(); ++r)
            offered << p->list().valueAt(r, p->list().fieldByName(u"SYARYO_CD"_s)).toString();
        if (!p->list().locate(u"SYARYO_CD"_s, u"V2"_s)) return int(QDialog::Rejected);
        p->Choose();
        return p->result();
    });
    d->A_INSERT->trigger();
    EXPECT_EQ(offered, QStringList{u"V2"_s});   // V1 is out with R2 that day
    ASSERT_EQ(cars().recordCount(), 1);
    EXPECT_EQ(cars().fieldByName(u"SYARYO_ID"_s).asString(), V2);
    EXPECT_TRUE(cars().fieldByName(u"S_TIME"_s).isNull());

    // Typing V1's exact code opens the picker instead of taking it; left
    // without a choice, the new line stays as it was (the clerk gives it up).
    Msg::Script typed;
    cars().append();
    EXPECT_NO_THROW(cars().fieldByName(u"SYARYO_ID"_s).setText(u"V1"_s));
    // No answer is scripted, so the picker is recorded and ends without a choice. One record of
    // the kind Dialog shows that no error box followed it.
    ASSERT_EQ(typed.records.size(), 1);
    EXPECT_EQ(typed.records[0].kind, Msg::Record::Dialog);
    EXPECT_EQ(cars().state(), ds::DataSetState::Insert);
    EXPECT_TRUE(cars().fieldByName(u"SYARYO_ID"_s).isNull());
    cars().cancel();
    EXPECT_EQ(cars().recordCount(), 1);
    EXPECT_EQ(cars().fieldByName(u"SYARYO_ID"_s).asString(), V2);

    // Changing the row's vehicle searches for its own code, hidden as used.
    QString searched;
    Msg::Script change;
    // V2 is in use by this very row and so would be hidden as well. The picker must come up with
    // its code in the search box, so that the user finds the present vehicle.
    change.dialog([&searched](QDialog *dlg) {
        if (auto *p = qobject_cast<TF_syaryo_list *>(dlg)) searched = p->E_ID->text();
        return int(QDialog::Rejected);
    });
    d->A_SYARYO_LIST->trigger();
    EXPECT_EQ(searched, u"V2"_s);
    EXPECT_EQ(cars().fieldByName(u"SYARYO_ID"_s).asString(), V2);
    leave(*d);
}

TEST_F(KanseiSub, RemovingAVehicleAsksWhateverTheRecordsMarks)
{
    exec(u"INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME)"
           " VALUES ('%1', '%2', '2024-03-01', '%3', '2024-03-01 13:00', '2024-03-01 14:00')"_s.arg(R1, key(802), V2));
    // All marks that stop a guard from being changed are set, together with both company switches.
    // A vehicle is still removed after the question alone, and its text names the vehicle.
    exec(u"UPDATE T_KANSEI SET K_KAKUTEI_FLG = '確', S_SUMI_FLG = '1' WHERE KANSEI_ID = '%1'"_s.arg(R1));
    switches("1", "1");
    auto d = open(R1);
    // No comes first and has to keep the line; if it did not, Yes would find nothing to ask about.
    for (Msg::Answer answer : {Msg::No, Msg::Yes}) {
        Msg::Script s;
        s.answer(answer);
        d->A_DELETE_SYARYO->trigger();
        EXPECT_EQ(texts(s), QStringList{u"バン を削除してよろしいですか？"_s});
    }
    EXPECT_EQ(cars().recordCount(), 0);
    leave(*d);
}

TEST_F(KanseiSub, InputSettingsTakeEffectAtOnceAndAtTheNextOpening)
{
    kansei->SetKANSEI_SUB_TIME_COPY(false);
    // Builds the handler for the settings dialog: it picks the page and the copy option, then
    // presses Button1 to accept or Button2 to give up. The values are captured by copy because the
    // inner handler runs after this call has returned.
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
    exec(u"DELETE FROM T_KANSEI_MEISAI WHERE KANSEI_ID = '%1'"_s.arg(R1));
    {
        auto d = open(R1);
        EXPECT_EQ(d->TabControl1->currentIndex(), 0);
        Msg::Script s;
        s.dialog(settings(1, true, true));
        d->A_SETTEI->trigger();
        // The copy option counts at once in the open window, so the guard added next gets R1's
        // 9:00 and 17:00. The start page waits for the next opening.
        EXPECT_TRUE(kansei->KANSEI_SUB_TIME_COPY);
        Msg::Script add;
        pickGuard(add, u"S01"_s);
        d->RxDBGrid1->setFocus();
        d->A_INSERT_SYAIN->trigger();
        EXPECT_EQ(rows().fieldByName(u"JOBAN"_s).asDateTime(), Day.addSecs(9 * 3600));
        EXPECT_EQ(rows().fieldByName(u"GEBAN"_s).asDateTime(), Day.addSecs(17 * 3600));
        leave(*d);
    }
    // The window wrote the option when it went; the next one reads it back.
    kansei->SetKANSEI_SUB_TIME_COPY(false);
    auto d = open(R1);
    // The option was switched off just before opening, so finding it on shows that the window read
    // back what the earlier one had stored.
    EXPECT_TRUE(kansei->KANSEI_SUB_TIME_COPY);
    EXPECT_EQ(d->TabControl1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d->RxDBGrid5);
    Msg::Script s;
    // Button2 gives up page 3 and the cleared option. Both earlier values must remain, the option
    // on and the stored page at 1.
    s.dialog(settings(3, false, false));
    d->A_SETTEI->trigger();
    EXPECT_TRUE(kansei->KANSEI_SUB_TIME_COPY);
    EXPECT_EQ(Registry(Registry::Root + u"\\F_kansei_sub"_s).ReadInteger(u"Tab"_s, -1), 1);
    leave(*d);
}

class KanseiLinks : public KanseiSub {
protected:
    void SetUp() override
    {
        KanseiSub::SetUp();
        // 901 is linked to R1 and 902 to nothing, which leaves one row to unlink and one to link.
        // The key is bound as a parameter because it can be NULL.
        for (int i : {1, 2})
            exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, KANSEI_ID, SHINNIN) VALUES ('%1', :K, '教育%2')"_s.arg(key(900 + i)).arg(i),
                 {{u"K"_s, i == 1 ? QVariant(R1) : QVariant()}});
        exec(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, KANSEI_ID, SHIDO_JIKOU) VALUES ('%1', '%2', '計画')"_s.arg(key(911), R1));
        exec(u"INSERT INTO T_SHIDO_J (SHIDO_J_ID, KANSEI_ID, SHIDO_JIKOU) VALUES ('%1', '%2', '実施')"_s.arg(key(921), R1));
        // Stand-ins of the training and guidance area.
        for (auto kind : {TF_kansei_sub::KyoikuJ, TF_kansei_sub::ShidoK, TF_kansei_sub::ShidoJ}) {
            // A reference into a table shared by the windows, so what is set here serves each
            // window opened later. The handlers capture this fixture, which is why TearDown has to
            // clear them before the fixture goes.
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
            // Notes the key and deletes nothing, so the row stays in the grid and a test can ask
            // about it again.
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
    // The right to a family is read from the enabled state of the main window's action of that
    // name.
    void right(const char *name, bool on)
    {
        main->A(QString::fromLatin1(name))->setEnabled(on);
    }
    // Reads the committed link. A row without one gives an empty string.
    QString linkOf(const QString &jisshi) const
    {
        return committed(u"SELECT KANSEI_ID FROM T_KYOIKU_J WHERE JISSHI_ID = '%1'"_s.arg(jisshi)).toString();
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
        EXPECT_EQ(texts(s), QStringList{u"関連付けを解除します。よろしいですか？"_s});
        EXPECT_EQ(linkOf(key(901)), R1);
    }
    // Made to fail: a transaction is already open. The grid still shows what another user linked.
    exec(u"UPDATE T_KYOIKU_J SET KANSEI_ID = '%1' WHERE JISSHI_ID = '%2'"_s.arg(R1, key(902)));
    // Opened on the shared connection, so the unlinking cannot start a transaction of its own and
    // fails. It is rolled back afterwards, or the last attempt would fail in the same way.
    dm->SQLC_DB.startTransaction();
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        d->A_KYOIKU_J_OFF->trigger();
        EXPECT_EQ(texts(s), (QStringList{u"関連付けを解除します。よろしいですか？"_s, u"登録エラーが発生しました。"_s}));
        EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    }
    dm->SQLC_DB.rollback();
    // Two rows although the unlinking failed: the grid was read again and now shows 902, which the
    // other user had linked in the meantime.
    EXPECT_EQ(links.recordCount(), 2);
    Msg::Script s;
    s.answer(Msg::Yes);
    // Two rows are there now, so the cursor is put on 901 first to know which one loses its link;
    // 902 stays.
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
    // A missing right refuses loading, adding and linking alike. With the right given, an editor
    // that is already open still refuses, also for another family than the one being edited.
    const Case cases[] = {
        {d->A_SHIDO_K_LOAD, false, u"実行する権限がありません。"_s},
        {d->A_SHIDO_K_INSERT, false, u"実行する権限がありません。"_s},
        {d->A_KYOIKU_J_LOAD, false, {}},
        {d->A_KYOIKU_J_LOAD, true, u"すでに登録画面が開かれています。"_s},
        {d->A_SHIDO_J_INSERT, true, u"すでに登録画面が開かれています。"_s},
        {d->A_SHIDO_K_ON, false, u"実行する権限がありません。"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action->objectName().toStdString());
        edited.clear();
        pickedDay.clear();
        editorOpen = c.dialogOpen;
        Msg::Script s;
        c.action->trigger();
        // The link picker opens only with the family's right.
        if (c.action == d->A_SHIDO_K_ON) EXPECT_TRUE(pickedDay.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(s.records.isEmpty());
            // The editor gets the key of the current row, 901, the one training row linked to R1.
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
        {d->A_KYOIKU_J_DELETE, key(901), u"選択している教育実施簿を削除してよろしいですか？"_s},
        {d->A_SHIDO_K_DELETE, key(911), u"選択している指導計画書を削除してよろしいですか？"_s},
        {d->A_SHIDO_J_DELETE, key(921), u"選択している指導実施簿を削除してよろしいですか？"_s},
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
    EXPECT_EQ(texts(s), (QStringList{u"選択している指導実施簿を削除してよろしいですか？"_s, u"削除エラーが発生しました。"_s}));
    leave(*d);
}

TEST_F(KanseiLinks, ColumnLeavesRoomForTheScrollBarOnlyWithSeveralRows)
{
    auto d = open(R1);
    d->TabControl1->setCurrentIndex(2);
    TMultiTitleRxDBGrid *g = d->RxDBGrid2;
    d->FitLinkColumn(TF_kansei_sub::KyoikuJ);
    const int one = g->columnWidth(0);
    // With one row no scroll bar is needed and the column fills the grid; one pixel less is
    // accepted.
    EXPECT_GE(one, g->viewport()->width() - 1);
    // Links 902 as well, which makes two rows. The dataset has to be read again before the column
    // is fitted, because the width depends on the number of rows.
    exec(u"UPDATE T_KYOIKU_J SET KANSEI_ID = '%1'"_s.arg(R1));
    kansei->CDS_KANSEI_KYOIKU_J.refresh();
    d->FitLinkColumn(TF_kansei_sub::KyoikuJ);
    EXPECT_EQ(g->columnWidth(0), one - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g));
    leave(*d);
}

TEST_F(KanseiLinks, LinksMadeToANewRecordThatIsCancelledAreCleared)
{
    auto d = openNew(Day, QTime(9, 0), QTime(17, 0));
    // A new record has its key before it is saved. Linking writes that key to the training row at
    // once, so giving the record up must clear it, or the row would name a record that was never
    // stored.
    const QString id = rec().fieldByName(u"KANSEI_ID"_s).asString();
    picked = key(902);
    Msg::Script s;
    d->A_KYOIKU_J_ON->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(pickedDay, u"2024/03/01"_s);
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
    // R1 exists in the database, so its new link is valid on its own and stays when the editing is
    // cancelled.
    e->A_KYOIKU_J_ON->trigger();
    e->CANCEL_SUB();
    EXPECT_EQ(linkOf(key(902)), R1);
}

class KanseiMail : public KanseiSub {
protected:
    void SetUp() override
    {
        KanseiSub::SetUp();
        // Guards A and C get addresses and B none, so the mail must leave out the middle row, both
        // as a receiver and in the marks.
        exec(u"UPDATE T_SYAIN SET EMAIL = 'a@example.com' WHERE SYAIN_ID = '%1'"_s.arg(guard(1)));
        exec(u"UPDATE T_SYAIN SET EMAIL = 'c@example.com' WHERE SYAIN_ID = '%1'"_s.arg(guard(3)));
        exec(u"UPDATE T_KAISYA SET MAIL_HEADER = :H, MAIL_FOOTER = :F"_s,
             {{u"H"_s, u"各位\r\n警備のお知らせです"_s}, {u"F"_s, u"以上"_s}});
        lookup->Master_Refresh();
        const QDateTime tuesday(QDate(2024, 3, 5), QTime(0, 0));
        record(R5, Site, tuesday, 8, 17);
        // record() takes whole hours only, so 8:30 is set here. The remark contains "&cc=", which
        // would become a field of its own in the link if it were not encoded.
        exec(u"UPDATE T_KANSEI SET JOBAN = '2024-03-05 08:30', BIKOU = '雨天&cc=x@example.com', SYUGO_BASYO = '駅前'"
               " WHERE KANSEI_ID = '%1'"_s.arg(R5));
        for (int i = 1; i <= 3; ++i) place(R5, row(20 + i), guard(i), tuesday, i);
    }
    inline static const QString R5 = key(605);
    QUrl sent;
    bool mailProgram = true;
    std::unique_ptr<TF_kansei_sub> window()
    {
        auto d = open(R5);
        // Replaces the call that hands the link to the system, so no mail program starts. The link
        // is kept for the checks, and mailProgram decides whether the window believes that it was
        // opened.
        d->openLink = [this](const QUrl &link) {
            sent = link;
            return mailProgram;
        };
        return d;
    }
    // Decodes the value fully, so that the tests compare the text as a reader of the mail would
    // see it.
    QString item(const char *name) const { return QUrlQuery(sent).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); }
    QStringList marks() const
    {
        QStringList out;
        for (int r = 0; r < rows().visibleRowCount(); ++r) out << rows().valueAt(r, rows().fieldByName(u"Q_FLG"_s)).toString();
        return out;
    }
};

TEST_F(KanseiMail, BlindCopiesTheGuardsWithAddressesAndMarksTheirRows)
{
    auto d = window();
    // Marking walks through the rows; standing on the second one shows that the cursor is brought
    // back.
    rows().moveTo(2);
    Msg::Script s;
    d->A_MAIL->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_EQ(sent.scheme(), u"mailto"_s);
    // No open receiver: the addresses stand in the blind copies only, so the guards do not see
    // each other's.
    EXPECT_TRUE(sent.path().isEmpty());
    EXPECT_EQ(item("bcc"), u"a@example.com;c@example.com"_s);
    EXPECT_EQ(item("subject"), u"【管制情報】 3/5 - G1"_s);
    const QStringList lines = item("body").split(u"\r\n"_s);
    // The header with its two lines comes first and the footer last. The text ends with a line
    // break, so splitting it gives one empty string at the end. The number of people is R5's
    // planned 3.
    const QStringList expected{u"各位"_s, u"警備のお知らせです"_s, u"日時：3/5(火) 8:30～17:00"_s, u"契約先：東京商事"_s,
                               u"業務：駅前工事"_s, u"集合場所：駅前"_s, u"人数：3"_s, u"備考：雨天&cc=x@example.com"_s,
                               u"以上"_s, QString()};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(QUrlQuery(sent).hasQueryItem(u"cc"_s));
    EXPECT_EQ(marks(), (QStringList{u"メール"_s, QString(), u"メール"_s}));
    EXPECT_EQ(rows().recNo(), 2);
    leave(*d);
}

TEST_F(KanseiMail, VehiclesHaveALineOnlyWhenThereAreAnyAndNoMailProgramMarksNothing)
{
    // Two vehicles with the same times. The label stands before the first only, and the second
    // follows on a line of its own, still ahead of the remark.
    exec(u"INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME) VALUES"
           " ('%1', '%2', '2024-03-05', '%3', '2024-03-05 08:00', '2024-03-05 09:00')"_s.arg(R5, key(811), V1));
    exec(u"INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME) VALUES"
           " ('%1', '%2', '2024-03-05', '%3', '2024-03-05 08:00', '2024-03-05 09:00')"_s.arg(R5, key(812), V2));
    auto d = window();
    d->A_MAIL->trigger();
    EXPECT_TRUE(item("body").contains(u"\r\n人数：3\r\n車両：軽トラ\r\nバン\r\n備考："_s));
    leave(*d);
    exec(u"DELETE FROM T_KANSEI_HAISYA WHERE KANSEI_ID = '%1'"_s.arg(R5));
    auto e = window();
    // The link is built and handed over before the failure is known, so its body can still be
    // checked. The rows stay unmarked, because a mark would claim a mail that never went out.
    mailProgram = false;
    Msg::Script s;
    e->A_MAIL->trigger();
    EXPECT_FALSE(item("body").contains(u"車両："_s));
    EXPECT_EQ(texts(s), QStringList{QString(TF_kansei_sub::noMailProgramText()).replace(u"\r\n"_s, u"\n"_s)});
    EXPECT_EQ(marks(), (QStringList{QString(), QString(), QString()}));
    leave(*e);
}

}
