// The daily control's prints (through a recording stand-in of the report
// writer), placement CSV, links, input settings and placed-guard search.

#include "DailyControlFixture.h"

#include "control/DailyOutputs.h"
#include "control/Links.h"
#include "control/TF_d_kansei_option.h"
#include "control/TF_d_kansei_print.h"
#include "control/TF_d_kansei_syain_serch.h"
#include "control/TF_m_kansei.h"
#include "core/text/Cp932.h"

#include <QFileDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using namespace dailycontrol;

// The fields of one CSV line (every field quoted, quotes doubled).
QStringList csvFields(const QString &line)
{
    QStringList out;
    int i = 0;
    while (i < line.size()) {
        if (line.at(i) != QLatin1Char('"')) return {};
        QString value;
        ++i;
        while (i < line.size()) {
            if (line.at(i) == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    value += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            value += line.at(i++);
        }
        out << value;
        if (i < line.size() && line.at(i) == QLatin1Char(',')) ++i;
    }
    return out;
}

class DailyLinks : public DailyControl {
protected:
    void TearDown() override
    {
        control::links().dailyPrint = {};
        control::links().openSiteResults = {};
        DailyControl::TearDown();
    }

    // Runs the placement CSV choosing the file; the messages it showed.
    QList<Msg::Record> writeCsv(TF_d_kansei *w, const QString &path, QString *proposedFolder = nullptr,
                                QString *proposedName = nullptr, const std::function<void()> &afterChoice = {})
    {
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            if (!fd) return int(QDialog::Rejected);
            if (proposedFolder) *proposedFolder = fd->directory().absolutePath();
            if (proposedName) *proposedName = QFileInfo(fd->selectedFiles().value(0)).fileName();
            fd->selectFile(path);
            if (afterChoice) afterChoice();
            return int(QDialog::Accepted);
        });
        s.answer(Msg::Ok);
        w->A_CSV_HAICHIExecute();
        return s.records;
    }
    // The lines of a written CSV after its header, as fields; the header checked.
    QList<QStringList> csvRows(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = cp932::decode(bytes).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
        EXPECT_EQ(lines.value(0), u"\"稼働日\",\"配置確定\",\"業務中止\",\"業務コードNo\",\"契約先\",\"業務\",\"業務区分\","
                                    "\"開始\",\"終了\",\"予定数\",\"配置数\",\"不足数\",\"配置備考\",\"隊員コードNo\","
                                    "\"氏名\",\"所属\",\"見習\",\"予定連絡\",\"予定確認\",\"隊員中止\",\"出動\",\"上番\","
                                    "\"下番\",\"隊員備考\""_s);
        QList<QStringList> rows;
        for (int i = 1; i < lines.size(); ++i) rows << csvFields(lines.at(i));
        return rows;
    }
    QString tempPath(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST(DailyOutputs, CsvValuesAndResultsPeriod)
{
    const struct { QVariant in; const char *out; } values[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "2024/03/05"},
        {QDateTime(QDate(2024, 3, 5), QTime(8, 30)), "2024/03/05 8:30:00"},
        {QDateTime(QDate(2024, 3, 5), QTime(23, 5, 9)), "2024/03/05 23:05:09"},
        {QVariant(), ""},
        {QVariant(QMetaType(QMetaType::QString)), ""},
        {qlonglong(12), "12"},
        {u"確"_s, "確"},
    };
    for (const auto &v : values) EXPECT_EQ(kansei::placementCsvText(v.in), QString::fromUtf8(v.out)) << v.out;
    // A quote inside a value is doubled, so every reader keeps the columns.
    EXPECT_EQ(cp932::decode(GridExport::csvLine({u"a\"b"_s, QString()})), u"\"a\"\"b\",\"\"\r\n"_s);

    const struct { QDate day; const char *closing; QDate start, end; } periods[] = {
        {QDate(2024, 3, 25), "20", QDate(2024, 3, 21), QDate(2024, 4, 20)},
        {QDate(2024, 3, 15), "20", QDate(2024, 2, 21), QDate(2024, 3, 20)},
        {QDate(2024, 3, 25), "末日", QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 25), "", QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 1, 31), "30", QDate(2024, 1, 31), QDate(2024, 2, 29)},
        {QDate(2023, 3, 30), "29", QDate(2023, 3, 30), QDate(2023, 4, 29)},
        {QDate(2023, 3, 31), "30", QDate(2023, 3, 31), QDate(2023, 4, 30)},
        {QDate(2023, 12, 25), "20", QDate(2023, 12, 21), QDate(2024, 1, 20)},
        {QDate(2024, 3, 25), "月末", QDate(2024, 3, 1), QDate(2024, 3, 31)},   // not understood
    };
    for (const auto &p : periods) {
        const kansei::Period got = kansei::billingPeriodOf(p.day, QString::fromUtf8(p.closing));
        EXPECT_EQ(got.start, p.start) << qPrintable(p.day.toString()) << " " << p.closing;
        EXPECT_EQ(got.end, p.end) << qPrintable(p.day.toString()) << " " << p.closing;
    }
}

TEST_F(DailyLinks, PlacementCsv)
{
    // A second record of G1 with guard 4, a remark with a quote, a guard whose
    // affiliation is gone; R3 has no rows.
    const QString r1b = record(G1, 1, Day, at(7), at(15));
    place(r1b, G1, guard(4), 1);
    exec(u"UPDATE T_KANSEI SET BIKOU = '北口\"A\"' WHERE KANSEI_ID = '%1'"_s.arg(r1));
    exec(u"UPDATE T_KANSEI_MEISAI SET JOBAN = '2011-01-20 08:30:00' WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s
             .arg(r1, guard(1)));
    exec(u"UPDATE T_SYAIN SET SYOZOKU_ID = '%1' WHERE SYAIN_ID = '%2'"_s.arg(key(99), guard(2)));
    ASSERT_TRUE(lookup->Master_Open());
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r1b, r2, r3}));
    onRecord(r2);

    const QString path = tempPath("haichi.csv");
    const QList<Msg::Record> shown = writeCsv(w, path);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, u"書込みが完了しました。"_s);
    EXPECT_EQ(shown[1].icon, Msg::IconInformation);
    const QList<QStringList> rows = csvRows(path);
    ASSERT_EQ(rows.size(), 4);
    for (const QStringList &r : rows) ASSERT_EQ(r.size(), 24);
    // Records in the grid's order, each record's rows in their order.
    QStringList order;
    for (const QStringList &r : rows) order << r[3] + u":"_s + r[13];
    EXPECT_EQ(order, (QStringList{u"G1:S01"_s, u"G1:S02"_s, u"G1:S04"_s, u"G2:S03"_s}));
    EXPECT_EQ(rows[0][0], u"2011/01/20"_s);
    EXPECT_EQ(rows[0][7], u"2011/01/20 9:00:00"_s);
    EXPECT_EQ(rows[0][8], u"2011/01/20 17:00:00"_s);
    EXPECT_EQ(rows[0][9], u"3"_s);
    EXPECT_EQ(rows[0][12], u"北口\"A\""_s);
    EXPECT_EQ(rows[0][14], u"警備　一郎"_s);
    EXPECT_EQ(rows[0][15], u"本社"_s);
    EXPECT_EQ(rows[0][21], u"2011/01/20 8:30:00"_s);
    EXPECT_EQ(rows[0][22], QString());   // null
    EXPECT_EQ(rows[1][15], QString());   // affiliation deleted
    EXPECT_EQ(rows[2][7], u"2011/01/20 7:00:00"_s);
    // The cursor stays on the last record; the flags are back.
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r3);
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);
    EXPECT_FALSE(kansei->ZENKAI_SKIP_FLG);
    EXPECT_FALSE(days().controlsDisabled());

    // Filtered to the records short of guards: only R1's rows (R3 has none).
    w->A_FILTER_MIExecute();
    QString folder, name;
    writeCsv(w, path, &folder, &name);
    EXPECT_EQ(folder, QFileInfo(path).absolutePath());
    EXPECT_EQ(name, u"haichi.csv"_s);
    QStringList shortOnes;
    for (const QStringList &r : csvRows(path)) shortOnes << r[13];
    EXPECT_EQ(shortOnes, (QStringList{u"S01"_s, u"S02"_s}));
    w->A_FILTER_ALLExecute();

    // A day whose only record has no rows: the header alone. The folder and
    // name are proposed again after the window was closed and reopened.
    record(G3, 1, Day.addDays(2));
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open();
    ASSERT_TRUE(w);
    type(w->E_DATE, u"2011/01/22"_s);
    ASSERT_EQ(days().recordCount(), 1);
    folder.clear();
    name.clear();
    const QString empty = tempPath("empty.csv");
    writeCsv(w, empty, &folder, &name);
    EXPECT_EQ(folder, QFileInfo(path).absolutePath());
    EXPECT_EQ(name, u"haichi.csv"_s);
    EXPECT_TRUE(csvRows(empty).isEmpty());
}

TEST_F(DailyLinks, PlacementCsvFailures)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    // A file that cannot be created (a folder of that name, made once chosen).
    const QString busy = tempPath("busy.csv");
    QList<Msg::Record> shown = writeCsv(w, busy, nullptr, nullptr, [&busy] { QDir().mkpath(busy); });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, QDir::toNativeSeparators(busy) + u"は他のアプリケーションで使用されているので書き込めません。"_s);
    EXPECT_EQ(shown[1].icon, Msg::IconError);
    EXPECT_FALSE(days().controlsDisabled());
    // A device that is full: the write fails.
    const QString full = tempPath("full.csv");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    shown = writeCsv(w, full);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, u"書込みに失敗しました。"_s);
    EXPECT_EQ(shown[1].icon, Msg::IconError);
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);
    EXPECT_FALSE(days().controlsDisabled());
    EXPECT_FALSE(rows().controlsDisabled());
}

TEST_F(DailyLinks, PrintNamesQueriesAndCursor)
{
    // Training and guidance of the day in work categories 1 and 2, one the day after.
    exec(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, SHIDO_DATE, G_SYOZOKU_ID, GENBA_ID) VALUES ('%1', '2011-01-20', '%2', '%3')"_s
             .arg(key(1), key(1), G1));
    exec(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, SHIDO_DATE, G_SYOZOKU_ID) VALUES ('%1', '2011-01-20', '%2')"_s
             .arg(key(2), key(2)));
    exec(u"INSERT INTO T_SHIDO_J (SHIDO_J_ID, SHIDO_DATE, G_SYOZOKU_ID) VALUES ('%1', '2011-01-20', '%2')"_s
             .arg(key(1), key(1)));
    exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, G_SYOZOKU_ID, KUBUN_ID) VALUES ('%1', '2011-01-20', '%2', 0)"_s
             .arg(key(1), key(2)));
    exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, G_SYOZOKU_ID) VALUES ('%1', '2011-01-21', '%2')"_s
             .arg(key(2), key(2)));
    struct Run {
        QString name, action;
        bool skip = false, timer = true;
        int sk = -1, sj = -1, kj = -1;
        QString genba;
    };
    QList<Run> runs;
    control::links().dailyPrint = [this, &runs](const QString &name, const QString &action) {
        const auto count = [](ds::ClientDataSet &q) { return q.isActive() ? q.recordCount() : -1; };
        Run r{name, action, kansei->ZENKAI_SKIP_FLG, kansei->D_KANSEI_TIMER_FLG, count(kansei->SQLQ_KADOHYO_SK),
              count(kansei->SQLQ_KADOHYO_SJ), count(kansei->SQLQ_KADOHYO_KJ)};
        if (kansei->SQLQ_KADOHYO_SK.isActive() && !kansei->SQLQ_KADOHYO_SK.isEmpty())
            r.genba = kansei->SQLQ_KADOHYO_SK.fieldByName(u"GENBA_NAME"_s).asString();
        runs << r;
        // The writer walks the records.
        days().last();
    };
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    w->A_ACTION_CONTROLExecute();
    EXPECT_TRUE(w->A_P_KADOHYO->isEnabled());
    onRecord(r1);
    ASSERT_TRUE(rows().locate(u"SYAIN_ID"_s, guard(2)));
    const QString row = rows().fieldByName(u"MEISAI_ID"_s).asString();

    const auto options = [](bool tick, bool ok) {
        return [tick, ok](QDialog *d) {
            auto *p = qobject_cast<TF_d_kansei_print *>(d);
            if (!p) return int(QDialog::Rejected);
            if (tick) p->CB_BIKOU->setChecked(!p->CB_BIKOU->isChecked());
            (ok ? p->Button1 : p->Button2)->click();
            return p->result();
        };
    };
    {
        Msg::Script s;
        s.dialog(options(false, true)).dialog(options(true, true)).dialog(options(false, false));
        w->A_P_KADOHYOExecute();   // unticked (nothing remembered yet)
        w->A_P_KADOHYOExecute();   // ticked
        w->A_P_KADOHYOExecute();   // cancelled: nothing printed
        EXPECT_TRUE(s.allUsed());
    }
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].name, u"稼動表"_s);
    EXPECT_EQ(runs[0].action, u"A_KADOHYO"_s);
    EXPECT_EQ(runs[1].name, u"稼動表2"_s);
    EXPECT_TRUE(runs[0].skip);
    EXPECT_FALSE(runs[0].timer);
    EXPECT_EQ(Registry(MainLink::settingsKey(u"F_d_kansei"_s)).ReadString(u"BikouPrint"_s), u"True"_s);
    {
        TF_d_kansei_print remembered;
        EXPECT_TRUE(remembered.CB_BIKOU->isChecked());
        EXPECT_FALSE(remembered.OkFlg);
    }
    // The record and row current before the print are current again.
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r1);
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), row);
    EXPECT_FALSE(kansei->ZENKAI_SKIP_FLG);
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);

    // The combined print: every row of the day under "<すべて>".
    w->A_P_KADOHYO2Execute();
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[2].name, u"稼動表3"_s);
    EXPECT_EQ(runs[2].action, u"A_KADOHYO2"_s);
    EXPECT_EQ(runs[2].sk, 2);
    EXPECT_EQ(runs[2].sj, 1);
    EXPECT_EQ(runs[2].kj, 1);
    EXPECT_EQ(runs[2].genba, u"駅前工事"_s);
    EXPECT_FALSE(kansei->SQLQ_KADOHYO_SK.isActive());
    // One category; then a category the lookup no longer knows by that name.
    w->CB_G_SYOZOKU->setCurrentText(u"施設警備業務"_s);
    w->A_P_KADOHYO2Execute();
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[3].sk, 1);
    EXPECT_EQ(runs[3].sj, 1);
    EXPECT_EQ(runs[3].kj, 0);
    exec(u"UPDATE T_G_SYOZOKU SET SYOZOKU_NAME = '改称' WHERE SYOZOKU_ID = '%1'"_s.arg(key(1)));
    lookup->CDS_T_G_SYOZOKU.refresh();
    w->A_P_KADOHYO2Execute();
    ASSERT_EQ(runs.size(), 5);
    EXPECT_EQ(runs[4].sk + runs[4].sj + runs[4].kj, 0);

    w->A_P_D_KANSEIExecute();
    ASSERT_EQ(runs.size(), 6);
    EXPECT_EQ(runs[5].name, u"配置一覧"_s);
    EXPECT_EQ(runs[5].action, u"A_D_KANSEI"_s);

    // Without the writer the prints stay off.
    control::links().dailyPrint = {};
    w->A_ACTION_CONTROLExecute();
    EXPECT_FALSE(w->A_P_KADOHYO->isEnabled());
    EXPECT_FALSE(w->A_PRINT->isEnabled());
}

TEST_F(DailyLinks, LinkedWindowsAndMasterDialogs)
{
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r2);
    // A linked window sees its flag raised only while the main window's action shows it.
    bool seen = false;
    QObject::connect(main->A(u"A_M_KANSEI"_s), &QAction::triggered, w, [&seen, w] { seen = w->MKanseiFlg; });
    w->A_M_KANSEIExecute();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(w->MKanseiFlg);
    seen = false;
    main->A(u"A_M_KANSEI"_s)->trigger();
    EXPECT_FALSE(seen);
    // The monthly control showed the record's site; the daily control comes to the front again.
    ASSERT_TRUE(TF_m_kansei::instance());
    EXPECT_EQ(TF_m_kansei::instance()->GenbaId, G2);
    delete TF_m_kansei::instance();
    main->A(u"A_D_KANSEI"_s)->trigger();

    // The results entry gets the site, the record and the billing period of the day.
    exec(u"UPDATE T_BASYO SET SHIMEBI = '15' WHERE BASYO_ID = '%1'"_s.arg(key(201)));
    w->A_GENBA_OPENExecute();
    onRecord(r2);
    // Without the results area's opener the action stays off.
    const auto kept = control::links().openSiteResults;
    control::links().openSiteResults = {};
    w->A_ACTION_CONTROLExecute();
    EXPECT_FALSE(w->A_JISSEKI->isEnabled());
    QList<kansei::SiteResults> entries;
    control::links().openSiteResults = [&entries](const kansei::SiteResults &e) {
        entries << e;
        return false;
    };
    w->A_ACTION_CONTROLExecute();
    EXPECT_TRUE(w->A_JISSEKI->isEnabled());
    w->A_JISSEKIExecute();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].genbaId, G2);
    EXPECT_EQ(entries[0].kanseiId, r2);
    EXPECT_EQ(entries[0].start.date(), QDate(2011, 1, 16));
    EXPECT_EQ(entries[0].end.date(), QDate(2011, 2, 15));
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r2);
    control::links().openSiteResults = kept;

    // After the client dialog (not saved) the client lookup is fresh and the record current again.
    exec(u"UPDATE T_CUSTMOR SET CUST_NAME = '東京商事２' WHERE CUST_ID = '%1'"_s.arg(key(101)));
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            EXPECT_EQ(QString::fromLatin1(d->metaObject()->className()), u"TF_custmor_sub"_s);
            return int(QDialog::Rejected);
        });
        w->A_CUST_INFOExecute();
        EXPECT_TRUE(s.allUsed());
    }
    EXPECT_EQ(lookup->CDS_T_CUSTMOR.lookup(u"CUST_ID"_s, key(101), u"CUST_NAME"_s).toString(), u"東京商事２"_s);
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r2);
    EXPECT_EQ(days().fieldByName(u"CUST_NAME"_s).asString(), u"東京商事２"_s);

    // After the guard dialog the row is current again in the grid it came from.
    onRecord(r1);
    ASSERT_TRUE(rows().locate(u"SYAIN_ID"_s, guard(2)));
    const QString row = rows().fieldByName(u"MEISAI_ID"_s).asString();
    w->RxDBGrid2->setFocus();
    {
        Msg::Script s;
        QString shownGuard;
        s.dialog([&shownGuard](QDialog *d) {
            shownGuard = QString::fromLatin1(d->metaObject()->className());
            return int(QDialog::Rejected);
        });
        w->A_SYAIN_INFOExecute();
        EXPECT_EQ(shownGuard, u"TF_syain_sub"_s);
    }
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r1);
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), row);
    EXPECT_EQ(QApplication::focusWidget(), w->RxDBGrid2);
}

TEST_F(DailyLinks, InputSettings)
{
    // R1: three guards placed, one of them cancelled; cancelled ones count.
    place(r1, G1, guard(4), 3);
    exec(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = '中止' WHERE KANSEI_ID = '%1' AND SYAIN_ID = '%2'"_s.arg(r1, guard(4)));
    exec(u"UPDATE T_KANSEI SET HAICHI_SU = 3 WHERE KANSEI_ID = '%1'"_s.arg(r1));
    exec(u"UPDATE T_KADO_KAKUNIN SET D_TYUSHI_COUNT_FLG = '1'"_s);
    ASSERT_TRUE(lookup->Master_Open());
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    const auto counts = [this] {
        onRecord(r1);
        return std::make_pair(days().fieldByName(u"CAL_HAICHI_SU"_s).asString(),
                              days().fieldByName(u"CAL_FUSOKU_SU"_s).asString());
    };
    EXPECT_EQ(counts(), std::make_pair(u"3"_s, u"0"_s));

    // キャンセル: nothing changes, nothing reloads.
    const int loads = w->loadCount();
    {
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *o = qobject_cast<TF_d_kansei_option *>(d);
            o->show();
            EXPECT_TRUE(o->CB_TYUSHI_COUNT_FLG->isChecked());
            o->CB_TYUSHI_COUNT_FLG->setChecked(false);
            o->Button2->click();
            return o->result();
        });
        w->A_SETTINGExecute();
    }
    EXPECT_EQ(w->loadCount(), loads);
    EXPECT_EQ(dbValue(u"SELECT D_TYUSHI_COUNT_FLG FROM T_KADO_KAKUNIN"_s).toString(), u"1"_s);

    // OK with the count option unticked and both workstation options ticked;
    // a dialog still open afterwards is closed with キャンセル.
    const auto untickAndOk = [](bool *stayed) {
        return [stayed](QDialog *d) {
            auto *o = qobject_cast<TF_d_kansei_option *>(d);
            o->show();
            o->CB_TYUSHI_COUNT_FLG->setChecked(false);
            o->CB_COPY->setChecked(true);
            o->CB_P_TOTAL->setChecked(true);
            o->Button1->click();
            if (stayed) *stayed = o->isVisible() && !o->OkFlg;
            if (o->isVisible()) o->Button2->click();
            return o->result();
        };
    };
    // Another workstation changed the settings row: the save is refused, the
    // dialog stays open and neither workstation option is applied.
    exec(u"UPDATE T_KADO_KAKUNIN SET ALERT_MIN = 45"_s);
    kansei->SetD_KANSEI_TIME_COPY(false);
    w->setTotalsShown(false);
    {
        Msg::Script s;
        bool stayed = false;
        s.dialog(untickAndOk(&stayed));
        s.answer(Msg::Ok);
        w->A_SETTINGExecute();
        EXPECT_TRUE(stayed);
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"登録エラーが発生しました。"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
    }
    EXPECT_FALSE(kansei->D_KANSEI_TIME_COPY);
    EXPECT_FALSE(w->totalsShown());
    EXPECT_EQ(w->loadCount(), loads);
    EXPECT_EQ(dbValue(u"SELECT D_TYUSHI_COUNT_FLG FROM T_KADO_KAKUNIN"_s).toString(), u"1"_s);

    // With the settings read afresh the save goes through: two placed, one more short.
    lookup->CDS_T_KADO_KAKUNIN.refresh();
    {
        Msg::Script s;
        s.dialog(untickAndOk(nullptr));
        w->A_SETTINGExecute();
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    EXPECT_GT(w->loadCount(), loads);
    EXPECT_EQ(counts(), std::make_pair(u"2"_s, u"1"_s));
    EXPECT_TRUE(kansei->D_KANSEI_TIME_COPY);
    EXPECT_TRUE(w->totalsShown());
    // A second connection sees the setting.
    EXPECT_TRUE(dbValue(u"SELECT D_TYUSHI_COUNT_FLG FROM T_KADO_KAKUNIN"_s).isNull());
}

TEST_F(DailyLinks, PlacedGuardSearch)
{
    // Guard 1 also on an earlier record of G3.
    exec(u"UPDATE T_KANSEI SET JOBAN = '2011-01-20 07:00:00', GEBAN = '2011-01-20 12:00:00' WHERE KANSEI_ID = '%1'"_s
             .arg(r3));
    const QString rowAtR3 = place(r3, G3, guard(1), 1);
    TF_d_kansei *w = open();
    ASSERT_TRUE(w);
    onRecord(r2);
    w->RxDBGrid1->setFocus();

    QStringList listed;
    const auto search = [&](const char *typed, int choose) {
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            auto *f = qobject_cast<TF_d_kansei_syain_serch *>(d);
            f->show();
            QTest::keyClicks(f->E_SYAIN_CD, QString::fromUtf8(typed));
            listed = column(kansei->CDS_SYAIN_SERCH, "KANSEI_ID");
            EXPECT_EQ(f->E_SYAIN_CD->text(), QString::fromUtf8(typed).toUpper());
            if (choose >= 0) {
                kansei->CDS_SYAIN_SERCH.moveTo(choose + 1);
                QTest::keyClick(f->RxDBGrid1, Qt::Key_Return);
            }
            const int r = f->result();
            if (f->isVisible()) f->reject();
            return r;
        });
        s.answer(Msg::Ok);
        w->A_SERCHExecute();
        return s.records;
    };
    // Typed in lower case; both records, the earlier start first; the jump to the second.
    QList<Msg::Record> shown = search("s01", 1);
    EXPECT_EQ(listed, (QStringList{r3, r1}));
    EXPECT_EQ(shown.size(), 1);   // the dialog alone
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r1);
    EXPECT_EQ(rows().fieldByName(u"SYAIN_ID"_s).asString(), guard(1));
    EXPECT_EQ(QApplication::focusWidget(), w->RxDBGrid2);
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);
    shown = search("s01", 0);
    EXPECT_EQ(days().fieldByName(u"KANSEI_ID"_s).asString(), r3);
    EXPECT_EQ(rows().fieldByName(u"MEISAI_ID"_s).asString(), rowAtR3);

    // A code nobody has lists nothing.
    search("zz", -1);
    EXPECT_TRUE(listed.isEmpty());

    // A record the daily control does not list (R2 has all its guards): the
    // jump fails, the dialog stays.
    w->A_FILTER_MIExecute();
    ASSERT_EQ(column(days(), "KANSEI_ID"), (QStringList{r1, r3}));
    bool stayed = false;
    {
        Msg::Script s;
        s.dialog([&](QDialog *d) {
            auto *f = qobject_cast<TF_d_kansei_syain_serch *>(d);
            f->show();
            QTest::keyClicks(f->E_SYAIN_CD, u"S03"_s);
            EXPECT_EQ(f->E_SYAIN_NAME->text(), u"警備　三郎"_s);
            EXPECT_FALSE(f->Jump());
            stayed = f->isVisible() && f->isEnabled();
            f->reject();
            return f->result();
        });
        s.answer(Msg::Ok);
        w->A_SERCHExecute();
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"ジャンプに失敗しました。"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
    }
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(kansei->D_KANSEI_TIMER_FLG);
}

}
