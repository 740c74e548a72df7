#pragma once
#include "payroll/StatementEditing.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "payroll/TF_kyuyo_sql.h"
#include "support/WindowFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>

using namespace Qt::StringLiterals;

// The pay module and the main window on a database of ten guards G01..G10
// (keys 401..410, "日給", affiliation A1 "本社" unless named), the company
// closing at the month's end and paying on the 25th of the next month, a
// site with its pay pattern, and January 2011 work:
//   G01 月払い パート, paid rows on 01/05 and 01/06
//   G02 月払い, only a per-day allowance on 01/10
//   G03 月払い, retired 2011/01/20, a paid row on 01/05
//   G04 月払い, no affiliation, nothing in January
//   G05 no pay type, a paid row
//   G06 週払い, G07 日払い, a paid row each
//   G08 月払い, a paid row, an unissued statement 01/01-01/25 paid 02/10
//   G09 月払い affiliation A2 "支社", a paid row, an issued statement
//   G10 月払い, a paid row, a locked unissued statement
// A placement row without a pay pattern on 01/07 of G04 is never paid.
class BulkFixture : public WindowFixture {
protected:
    BulkFixture(const QString &name) : WindowFixture(name, {.mainWindow = true}) {}

    static QString key(int n) { return TDM_db_m::formatKey(n); }
    static QString guard(int i) { return key(400 + i); }
    static QVariant at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    inline static const QString Site = key(301), Pattern = key(501);

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        exec(u"UPDATE T_KAISYA SET GENBA_NAME = '現場', K_SHIMEBI = '末日', SHIKYUBI = '25', SHIKYU_TSUKI = '翌月',"
             " K_SHIMEBI_SYU = '金', SHIKYUBI_SYU = '月', SHIKYU_SYU = '翌週', K_SUMI_FLG = NULL,"
             " K_HASU_TANKA = '四捨五入', K_HASU_KIN_TOTAL = '四捨五入', K_GENGAKU_TEATE_FLG = '含める',"
             " K_KARI_SHIMEBI = '給与締日', KYOYO_HIKADO_OUT_FLG = NULL"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A1', '本社')"_s.arg(key(1)));
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'A2', '支社')"_s.arg(key(2)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東和建設')"_s.arg(key(101)));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')"_s
                 .arg(key(201), key(101)));
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID) VALUES ('%1', 'S01', '駅前', '%2', '%3')"_s
                 .arg(Site, key(101), key(201)));
        exec(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, NISSU_KUBUN, NISSU, NISSU_TANI) VALUES ('%1', '%2', '日勤', 1, '日')"_s
                 .arg(Site, Pattern));
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN, CHINGIN_KUBUN, KAZEI_KUBUN)"
             " VALUES ('%1', 'T1', '日当', '日別', '対象外', '課税')"_s.arg(key(1)));
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN, CHINGIN_KUBUN, KAZEI_KUBUN)"
             " VALUES ('%1', 'T5', '現場手当', '業務別', '対象外', '課税')"_s.arg(key(5)));
        struct Guard {
            QVariant type, kind = u"正社員"_s, syozoku = key(1), retired;
        };
        const Guard guards[10] = {{u"月払い"_s, u"パート"_s}, {u"月払い"_s}, {u"月払い"_s, u"正社員"_s, key(1), at(2011, 1, 20)},
                                  {u"月払い"_s, u"正社員"_s, QVariant()}, {QVariant()}, {u"週払い"_s}, {u"日払い"_s},
                                  {u"月払い"_s}, {u"月払い"_s, u"正社員"_s, key(2)}, {u"月払い"_s}};
        for (int i = 1; i <= 10; ++i) {
            const Guard &g = guards[i - 1];
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, SHIKYU_KUBUN, KOYO_KUBUN,"
                 " KIHON_HOU, SYOTEI_JIKAN_HI, SYOTEI_JIKAN_TSUKI, NIKKYU, JIKYU, TAISYA)"
                 " VALUES (:ID, :CD, :NAME, 'あ', :A, :T, :K, '日給', 8, 160, 9000, 1125, :R)"_s,
                 {{u"ID"_s, guard(i)}, {u"CD"_s, u"G%1"_s.arg(i, 2, 10, QLatin1Char('0'))},
                  {u"NAME"_s, u"隊員%1"_s.arg(i, 2, 10, QLatin1Char('0'))}, {u"A"_s, g.syozoku}, {u"T"_s, g.type},
                  {u"K"_s, g.kind}, {u"R"_s, g.retired}});
        }
        const std::pair<int, int> paid[] = {{1, 5}, {1, 6}, {3, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}};
        for (const auto &[i, day] : paid) placement(i, day, Pattern);
        placement(4, 7, QVariant());
        exec(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, TEATE_ID, KINGAKU)"
             " VALUES ('1', :D, :S, :T, 1000)"_s,
             {{u"D"_s, at(2011, 1, 10)}, {u"S"_s, guard(2)}, {u"T"_s, key(1)}});
        statement(908, 8, {.from = at(2011, 1, 1), .to = at(2011, 1, 25), .payDay = at(2011, 2, 10)});
        statement(909, 9, {.issued = u"発行"_s});
        statement(910, 10, {.lock = u"1"_s});
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        payroll::setStatementEditor({});
        for (QMdiSubWindow *sub : main->MdiArea()->subWindowList()) delete sub;
        listWindow.reset();
        kyuyo.reset();
        WindowFixture::TearDown();
    }

    // A placement row of guard i on a January day (pattern null: not paid).
    void placement(int i, int day, const QVariant &pattern)
    {
        const QString id = u"M%1%2"_s.arg(i, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, CUST_ID, BASYO_ID, GENBA_ID,"
             " K_PATTERN_ID, K_CAL_KUBUN, K_KYUJITSU_KUBUN, K_KIHON_JIKAN, K_TANKA_HI, K_TANKA_JIKAN, K_KIHON_RITSU)"
             " VALUES (:K, :K, :D, :S, :C, :B, :G, :P, '隊員の日給', '平日', 8, 9000, 1125, 1)"_s,
             {{u"K"_s, id}, {u"D"_s, at(2011, 1, day)}, {u"S"_s, guard(i)}, {u"C"_s, key(101)}, {u"B"_s, key(201)},
              {u"G"_s, Site}, {u"P"_s, pattern}});
    }
    struct Stored {
        QVariant from = at(2011, 1, 1), to = at(2011, 1, 31), payDay = at(2011, 2, 25), issued, lock;
        QVariant syozoku = key(1);
        bool numbered = true;   // KYUYO_NO: the statement's number n
        int y = 2011, m = 1;
    };
    // A stored statement n of guard i.
    void statement(int n, int i, const Stored &s)
    {
        exec(u"INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, KYUYO_Y, KYUYO_M, HAKKO_DATE, SYAIN_ID, SYOZOKU_ID, KIHON_HOU,"
             " S_DATE, E_DATE, SUMI_FLG, LOCK_FLG, SHIKYU_KEI, SASHIHIKI_KEI)"
             " VALUES (:ID, :NO, :Y, :M, :H, :G, :A, '日給', :S, :E, :I, :L, 1000, 1000)"_s,
             {{u"ID"_s, key(n)}, {u"NO"_s, s.numbered ? QVariant(QString::number(n)) : QVariant()}, {u"Y"_s, s.y},
              {u"M"_s, s.m}, {u"H"_s, s.payDay}, {u"G"_s, guard(i)}, {u"A"_s, s.syozoku}, {u"S"_s, s.from},
              {u"E"_s, s.to}, {u"I"_s, s.issued}, {u"L"_s, s.lock}});
    }
    void companyLock(bool on)
    {
        exec(on ? u"UPDATE T_KAISYA SET K_SUMI_FLG = '1'"_s : u"UPDATE T_KAISYA SET K_SUMI_FLG = NULL"_s);
        lookup->Master_Refresh();
    }

    // A search window shown, its first search confirmed with the conditions
    // as set() left them, or cancelled.
    template <class Window, class Conditions>
    Window &showSearched(std::unique_ptr<Window> &w, const std::function<void(Conditions &)> &set, bool confirm = true)
    {
        Msg::Script s;
        s.dialog([set, confirm](QDialog *d) {
            auto *c = qobject_cast<Conditions *>(d);
            if (!c) return int(QDialog::Rejected);
            if (set) set(*c);
            if (!confirm) return int(QDialog::Rejected);
            c->A_COMMIT->trigger();
            return c->result();
        });
        w = std::make_unique<Window>();
        showActive(w.get());
        EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
        return *w;
    }
    // The statement list of a pay month.
    TF_kyuyo &openList(int y, int m, const std::function<void(TF_kyuyo_sql &)> &set = {})
    {
        return showSearched<TF_kyuyo, TF_kyuyo_sql>(listWindow, [y, m, set](TF_kyuyo_sql &c) {
            c.E_Y->setValue(y);
            c.E_M->setValue(m);
            if (set) set(c);
        });
    }

    // A column of every row of a dataset, as text.
    static QStringList column(ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        if (!d.isActive()) return out;
        for (int pos = 0; pos < d.visibleRowCount(); ++pos) out << d.valueAt(pos, d.fieldByName(QLatin1String(field))).toString();
        return out;
    }
    static QStringList messages(const Msg::Script &s)
    {
        QStringList out;
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) out << r.text;
        return out;
    }
    // The guards with a statement, by key.
    QStringList guardsWithStatements() const
    {
        QStringList out;
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, u"SELECT SYAIN_ID FROM T_KYUYO ORDER BY SYAIN_ID"_s);
        q.exec();
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TF_kyuyo> listWindow;
};
