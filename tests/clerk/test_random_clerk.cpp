// A random clerk on the line grids of the program, on the demonstration
// data: each window worked for CLERK_STEPS steps from each seed (CLERK_SEED,
// CLERK_SEEDS), on a fresh copy of the data. A fault fails the window's test
// with its seed and every step, to be replayed with CLERK_WINDOWS=<name>.
//
// The runs of an entry are worked in a child process (this program again,
// CLERK_CHILD set), which the test program watches: a run the program dies or
// hangs in fails with its seed and steps, and the runs after it go on in a
// new child.
#include "Clerk.h"
#include <QMainWindow>

#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_nyukin_sub.h"
#include "billing/TF_seikyu_sub.h"
#include "control/TDM_db_kansei.h"
#include "core/TDM_trigger.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_d_kansei.h"
#include "control/TF_kansei_syain_list.h"
#include "masters/PatternGrids.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_tai_sub.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo_sub.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_jisseki_genba_sub.h"
#include "results/TF_jisseki_syain_sub.h"
#include "results/TF_jisseki_syain_teate.h"
#include "support/WindowFixture.h"
#include "support/WindowManager.h"
#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"
#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_kyoiku_k_sub.h"
#include "training/TF_shido_j_sub.h"
#include "app/SampleFile.h"
#include "app/SampleModules.h"
#include "core/fb/FbQuery.h"
#include "ui/DetailGrid.h"
#include "ui/Later.h"
#include "ui/MessageStand.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QMdiSubWindow>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QMetaProperty>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// What a stored line must hold: its code (an allowance line without its
// amount is stored, as every allowance line's rule says).
const QStringList lineMusts{
    u"T_KANSEI_TEATE.TEATE_ID"_s, u"T_KANSEI_TEATE_HI.TEATE_ID"_s, u"T_TAIYOBO.BIHIN_ID"_s, u"T_KYOIKU_J_SYAIN.SYAIN_ID"_s,
    u"T_SHIDO_J_SYAIN.SYAIN_ID"_s, u"T_TAI_SYAIN.SYAIN_ID"_s, u"T_KYUYO_TEATE.TEATE_ID"_s,
    u"T_KYUYO_KOJO.KOJO_ID"_s, u"T_SYAIN_TEATE.TEATE_ID"_s, u"T_SYAIN_KOJO.KOJO_ID"_s,
    u"T_G_K_TEATE.TEATE_ID"_s, u"T_SYAIN_G_SYOZOKU.SYOZOKU_ID"_s};

// The code cells of the line grids: each takes only a code of its list.
const QStringList codeCells{u"S_PATTERN_CD"_s, u"K_PATTERN_CD"_s, u"SYAIN_ID"_s, u"J_SYAIN_ID"_s, u"TEATE_ID"_s,
                            u"KOJO_ID"_s, u"BIHIN_ID"_s, u"GENBA_ID"_s, u"BASYO_ID"_s, u"BETTO_ID"_s,
                            u"SYOZOKU_ID"_s, u"KOSYU_ID"_s, u"SYARYO_ID"_s};

struct Case {
    std::string window;
    unsigned seed;
    int steps = 0;   // 0: CLERK_STEPS
    // A replay still reaches the step of the fault it is kept for: its
    // journal line there matches this pattern (reach 0: not checked).
    int reach = 0;
    const char *doing = "";
    // The clerk as he works now (clerk::Workplace::asNow); the runs kept
    // from before replay as they were found.
    bool asNow = false;
};

std::vector<Case> casesOf(std::initializer_list<const char *> windows)
{
    const clerk::Settings s = clerk::settings();
    std::vector<Case> out;
    for (const char *w : windows)
        if (s.wanted(QString::fromLatin1(w)))
            for (int i = 0; i < s.seeds; ++i) out.push_back({.window = w, .seed = s.firstSeed + unsigned(i), .asNow = true});
    return out;
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.window + "_seed" + std::to_string(info.param.seed);
}

bool inChild() { return qEnvironmentVariableIsSet("CLERK_CHILD"); }

QString currentTestName()
{
    const testing::TestInfo *t = testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(t->test_suite_name()) + u'.' + QString::fromLatin1(t->name());
}

// The files a child leaves for a run: its result and its journal (none
// for a child started by hand, without a folder).
QString runFile(const QString &folder, const QString &test, const char *kind)
{
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(QString(test).replace(u'/', u'_') + QLatin1String(kind));
}

// The child working the runs of the entry under way, from the run it was
// started at on; its results and journals in a folder of the test program's.
class Batch {
public:
    ~Batch()
    {
        if (m_child) m_child->waitForFinished(60000);
    }
    // Waits for the run's result: empty when it passed, else what failed.
    QString resultOf(const QString &test)
    {
        if (!m_child || m_child->state() == QProcess::NotRunning || !m_queued.contains(test)) start(test);
        const QString result = runFile(m_folder.path(), test, ".result");
        while (!QFile::exists(result) && m_child->state() != QProcess::NotRunning) {
            m_child->waitForReadyRead(200);
            forward();
        }
        forward();
        QFile r(result);
        if (r.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(r.readAll());
            return text == u"ok"_s ? QString() : text;
        }
        // Died in the run (or hung, and its watchdog ended it): the steps it took.
        m_child->waitForFinished(5000);
        const bool crashed = m_child->exitStatus() == QProcess::CrashExit;
        const QString how = crashed ? u"the program crashed"_s
                                    : u"the program ended (exit code %1; 3: a step hung)"_s.arg(m_child->exitCode());
        m_child.reset();
        QFile j(runFile(m_folder.path(), test, ".journal"));
        const QString steps = j.open(QIODevice::ReadOnly) ? QString::fromUtf8(j.readAll()) : u"(no steps written)"_s;
        return u"%1 under the clerk in %2; the other runs go on in a new process. Its steps:\n%3"_s.arg(how, test, steps);
    }

private:
    // A child for this run and the runs after it in its entry.
    void start(const QString &test)
    {
        const testing::TestSuite *suite = testing::UnitTest::GetInstance()->current_test_suite();
        m_queued.clear();
        bool from = false;
        for (int i = 0; i < suite->total_test_count(); ++i) {
            const testing::TestInfo *t = suite->GetTestInfo(i);
            const QString name = QString::fromLatin1(t->test_suite_name()) + u'.' + QString::fromLatin1(t->name());
            from = from || name == test;
            if (from && t->should_run()) m_queued << name;
        }
        m_child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"CLERK_CHILD"_s, u"1"_s);
        env.insert(u"CLERK_RESULTS"_s, m_folder.path());
        m_child->setProcessEnvironment(env);
        m_child->setProcessChannelMode(QProcess::MergedChannels);
        // The runs named are the ones this program runs (a disabled one too, when asked for).
        m_child->start(QCoreApplication::applicationFilePath(),
                       {u"--gtest_filter="_s + m_queued.join(u':'), u"--gtest_also_run_disabled_tests"_s});
        m_child->waitForStarted();
    }
    void forward()
    {
        const QByteArray out = m_child->readAll();
        if (!out.isEmpty()) {
            std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
            std::fflush(stdout);
        }
    }

    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_child;
    QStringList m_queued;
};

class RandomClerk : public WindowFixture, protected SampleModules, public testing::WithParamInterface<Case> {
protected:
    RandomClerk() : WindowFixture(u"clerk"_s, {.connect = false, .mainWindow = true}) {}

    // The clerk's runs are worked in the child; the test program only watches it.
    virtual bool delegated() const { return !inChild(); }

    void SetUp() override
    {
        if (delegated()) return;
        WindowFixture::SetUp();
        // A fresh copy of the demonstration data for every window and seed.
        const QString copy = dir.filePath(u"clerk.fdb"_s);
        ASSERT_TRUE(QFile::copy(sampleFile(u"CLERK"_s), copy));
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        dm->SQLC_DB.setDatabase(copy);
        dm->SQLC_DB.open();
        ASSERT_TRUE(lookup->Master_Open());
        openModules(*dm);
        trigger = std::make_unique<TDM_trigger>(*dm);   // the masters' saves run its rewrites
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        if (delegated()) return;
        // The run's result goes to the test program once all it opened has
        // closed: a crash or a hang while it closes is this run's, with its
        // steps, never the next run's.
        if (inChild()) clerk::closingRun(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        trigger.reset();
        closeModules();
        WindowFixture::TearDown();
        if (!inChild()) return;
        clerk::setJournalFile({});
        const QString folder = qEnvironmentVariable("CLERK_RESULTS"), test = currentTestName();
        // The harness's own test: the program dying as this run closes.
        if (qEnvironmentVariable("CLERK_CRASH_CLOSING") == test) std::raise(SIGSEGV);
        QByteArray result = m_result.toUtf8();
        if (!m_worked) {
            // Ended before its end (an exception, a failed start): what it did.
            QFile j(runFile(folder, test, ".journal"));
            result = "the run ended before its end (see the output). Its steps:\n"
                     + (j.open(QIODevice::ReadOnly) ? j.readAll() : QByteArray("(no steps written)"));
        }
        clerk::closingRun(false);
        if (QFile r(runFile(folder, test, ".result")); r.open(QIODevice::WriteOnly)) r.write(result);
    }
    QString m_result;        // the child's run: empty when it passed, else its fault and steps
    bool m_worked = false;   // the run came to its end

    // The record with the most lines in the table.
    static QString mostLines(const char *table, const char *key, const char *where = "1 = 1")
    {
        return scalar(u"SELECT FIRST 1 %2 FROM %1 WHERE %3 GROUP BY %2 ORDER BY COUNT(*) DESC, %2"_s
                          .arg(QLatin1String(table), QLatin1String(key), QString::fromUtf8(where)))
            .toString();
    }
    // Shows a window and waits until it is the active one. Under a window
    // manager the window asks for the activation and the window manager
    // gives it (the clerk never sets it), and its frame has settled.
    static void showActive(QWidget *w)
    {
        if (!WindowManager::present()) return WindowFixture::showActive(w);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        (void)WindowManager::settled(w);
    }
    static QWidget *shown(QWidget *w)
    {
        showActive(w);
        return w;
    }
    // Under a window manager a dialog the program runs modal comes as it
    // does there: modal, over the main window (the window manager treats a
    // window by what it is and what it stands over).
    static void asTheProgramOpensIt(QDialog *d)
    {
        if (!WindowManager::present()) return;
        static QPointer<QMainWindow> top;
        if (!top) {
            top = new QMainWindow;
            top->resize(1200, 800);
            top->show();
            (void)QTest::qWaitForWindowExposed(top);
        }
        d->setParent(top, d->windowFlags() | Qt::Dialog);
        d->setWindowModality(Qt::ApplicationModal);
    }
    static QWidget *shownEditor(EditDialog *d)
    {
        d->SetMode(EditDialog::Mode::Edit);
        asTheProgramOpensIt(d);
        return shown(d);
    }
    static QDateTime day(int d) { return QDateTime(QDate(2011, 1, d), QTime(0, 0)); }

    // The results entry of a site or a guard on its pay page, the allowance
    // window open over it when asked.
    static QWidget *entry(JissekiEntryDialog *d, bool allowances)
    {
        d->SetStartDate(day(1));
        d->SetEndDate(day(31));
        asTheProgramOpensIt(d);
        showActive(d);
        d->PageControl1->setCurrentIndex(2);
        if (allowances) {
            d->A_TEATE->trigger();
            if (d->TeateWindow && d->TeateWindow->isVisible()) {
                if (WindowManager::present()) {
                    d->TeateWindow->activateWindow();
                    (void)WindowManager::settled(d->TeateWindow);
                } else {
                    QApplication::setActiveWindow(d->TeateWindow);
                }
                (void)QTest::qWaitForWindowActive(d->TeateWindow);
            }
        }
        return d;
    }
    QWidget *siteEntry(bool allowances)
    {
        auto *d = new TF_jisseki_genba_sub;
        d->SetGenbaId(scalar(u"SELECT GENBA_ID FROM T_GENBA WHERE GENBA_CD = '0004'"_s).toString());
        return entry(d, allowances);
    }
    QWidget *guardEntry(bool allowances)
    {
        auto *d = new TF_jisseki_syain_sub;
        d->SetSyainId(mostLines("T_KANSEI_MEISAI", "SYAIN_ID", "MEISAI_DATE BETWEEN '2011-01-01' AND '2011-01-31'"));
        return entry(d, allowances);
    }
    QWidget *invoice()
    {
        seikyu->SEIKYU_OPEN(mostLines("T_S_NINKU", "SEIKYU_ID"), u"編集"_s);
        auto *d = new TF_seikyu_sub;
        shownEditor(d);
        d->PageControl1->setCurrentIndex(1);
        return d;
    }
    QWidget *payment()
    {
        seikyu->SetNGroupId(mostLines("T_NYUKIN", "N_GROUP_ID"));
        return shownEditor(new TF_nyukin_sub(u"修正"_s));
    }
    QWidget *statement(int page)
    {
        kyuyo->KYUYO_OPEN(mostLines("T_KYUYO_KOJO", "KYUYO_ID"), u"編集"_s, QString(), QDate(), QDate(), 0, 0);
        auto *d = new TF_kyuyo_sub;
        shownEditor(d);
        d->PageControl1->setCurrentIndex(page);
        return d;
    }
    QWidget *trainingRecord()
    {
        auto *d = new TF_kyoiku_j_sub;
        d->SetJisshiId(mostLines("T_KYOIKU_J_SYAIN", "JISSHI_ID"));
        return shownEditor(d);
    }
    QWidget *trainingPlan()
    {
        auto *d = new TF_kyoiku_k_sub;
        d->SetKeikakuId(mostLines("T_KYOIKU_K_SUB", "KEIKAKU_ID"));
        return shownEditor(d);
    }
    QWidget *guidanceRecord()
    {
        auto *d = new TF_shido_j_sub;
        d->SetShidoJId(mostLines("T_SHIDO_J_SYAIN", "SHIDO_J_ID"));
        return shownEditor(d);
    }
    QWidget *squad()
    {
        const QString id = mostLines("T_TAI_SYAIN", "TAI_ID");
        auto *d = new TF_tai_sub;
        d->SetTaiId(id);
        d->SetTaiCd(scalar(u"SELECT TAI_CD FROM T_TAI WHERE TAI_ID = '%1'"_s.arg(id)).toString());
        return shownEditor(d);
    }
    QWidget *guard()
    {
        auto *d = new TF_syain_sub;
        d->SetSyainId(scalar(u"SELECT SYAIN_ID FROM T_SYAIN WHERE SYAIN_CD = '0001'"_s).toString());
        d->SetSyainCd(u"0001"_s);
        shownEditor(d);
        d->PageControl1->setCurrentIndex(2);
        return d;
    }
    QWidget *site()
    {
        const QString id = mostLines("T_G_K_TEATE", "GENBA_ID");
        auto *d = new TF_genba_sub;
        d->SetGenbaId(id);
        d->SetGenbaCd(scalar(u"SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = '%1'"_s.arg(id)).toString());
        return shownEditor(d);
    }
    QWidget *placement()
    {
        auto *d = new TF_kansei_sub;
        d->SetKanseiId(mostLines("T_KANSEI_MEISAI M JOIN T_KANSEI K ON K.KANSEI_ID = M.KANSEI_ID", "M.KANSEI_ID",
                                 "K.K_KAKUTEI_FLG IS DISTINCT FROM '確'"));
        return shownEditor(d);
    }

    // The daily control board on the day of the demonstration data.
    QWidget *dailyControl()
    {
        kansei->SetD_KANSEI_DATE(day(20));
        return shown(new TF_d_kansei);
    }
    clerk::Workplace place(const QString &name)
    {
        const QStringList results{u"T_KANSEI_MEISAI"_s, u"T_KANSEI_TEATE"_s, u"T_KANSEI_TEATE_HI"_s};
        const QStringList pay{u"T_KYUYO"_s, u"T_KYUYO_MEISAI"_s, u"T_KYUYO_TEATE"_s, u"T_KYUYO_TEATE_HI"_s,
                              u"T_KYUYO_KOJO"_s, u"T_KYUYO_KARIBARAI"_s};
        // An invoice's totals and its headings' sums, from their lines.
        const QHash<QString, QStringList> invoiceSums{
            {u"T_SEIKYU"_s, {u"S_SYOKEI"_s, u"S_SYOKEI_HIKAZEI"_s, u"S_TAX"_s, u"TAX_OUT"_s, u"S_GOKEI"_s}},
            {u"T_S_MIDASHI"_s, {u"NINKU_KIN"_s, u"BETTO_KIN"_s, u"BETTO_KIN_HIKAZEI"_s, u"G_BETTO_KIN"_s, u"KIHON_KIN"_s,
                                u"HAYADE_KIN"_s, u"ZANGYO_KIN"_s, u"KIN_TOTAL"_s, u"SU"_s}}};
        // A statement's totals from its lines and allowances; its day lines' amounts and
        // allowance rates, worked out again for every line when an allowance changes.
        const QHash<QString, QStringList> paySums{
            {u"T_KYUYO"_s,
             {u"SYUKKIN_DAY"_s, u"KYUSYUTSU_DAY"_s, u"KEKKIN_DAY"_s, u"KIHON_KIN"_s, u"KIHON_KIN_HI"_s, u"KIHON_KIN_JIKAN"_s,
              u"HAYADE_KIN"_s, u"ZANGYO_KIN"_s, u"SHINYA_KIN"_s, u"KYUJITSU_KIN"_s, u"CHIKOKU_KIN"_s, u"SOTAI_KIN"_s,
              u"KEKKIN_KIN"_s, u"HI_TEATE_TOTAL"_s, u"TSUKI_TEATE_TOTAL"_s, u"KIHON_JIKAN"_s, u"HAYADE_JIKAN"_s,
              u"ZANGYO_JIKAN"_s, u"SHINYA_JIKAN"_s, u"KYUJITSU_JIKAN"_s, u"CHIKOKU_JIKAN"_s, u"SOTAI_JIKAN"_s,
              u"SHIKYU_KEI"_s, u"KAZEI_KEI"_s, u"HIKAZEI_KEI"_s, u"KARI_KEI"_s, u"KOJO_KEI"_s, u"SASHIHIKI_KEI"_s}},
            {u"T_KYUYO_MEISAI"_s,
             {u"TEATE_TANKA_TSUKI"_s, u"TEATE_TANKA_HI"_s, u"KIHON_KIN"_s, u"HAYADE_KIN"_s, u"ZANGYO_KIN"_s,
              u"ZANGYO60_KIN"_s, u"SHINYA_KIN"_s, u"KYUJITSU_KIN"_s, u"CHIKOKU_KIN"_s, u"SOTAI_KIN"_s, u"KEKKIN_KIN"_s,
              u"JITSUDO_JIKAN"_s, u"KIN_TOTAL"_s}}};
        const struct {
            const char *name;
            std::function<QWidget *()> open;
            QStringList tables;
            QHash<QString, QStringList> computed = {};   // figures the window computes
        } all[] = {
            {"site_results", [this] { return siteEntry(false); }, results},
            {"site_allowances", [this] { return siteEntry(true); }, results},
            {"guard_results", [this] { return guardEntry(false); }, results},
            {"guard_allowances", [this] { return guardEntry(true); }, results},
            {"invoice", [this] { return invoice(); }, {u"T_SEIKYU"_s, u"T_S_NINKU"_s, u"T_S_BETTO"_s, u"T_S_MIDASHI"_s},
             invoiceSums},
            {"payment", [this] { return payment(); }, {u"T_NYUKIN"_s}},
            {"statement_allowances", [this] { return statement(2); }, pay, paySums},
            {"statement_deductions", [this] { return statement(3); }, pay, paySums},
            {"training_record", [this] { return trainingRecord(); }, {u"T_KYOIKU_J"_s, u"T_KYOIKU_J_SUB"_s, u"T_KYOIKU_J_SYAIN"_s},
             // its trainees and hours from its lines; category and half from the head's own lists
             // (a category without work categories clears the one chosen)
             {{u"T_KYOIKU_J"_s, {u"NINZU"_s, u"JIKAN"_s, u"KUBUN_ID"_s, u"HANKI"_s, u"G_SYOZOKU_ID"_s}}}},
            {"training_plan", [this] { return trainingPlan(); }, {u"T_KYOIKU_K"_s, u"T_KYOIKU_K_SUB"_s},
             {{u"T_KYOIKU_K"_s, {u"KUBUN_ID"_s, u"HANKI"_s, u"G_SYOZOKU_ID"_s}}}},   // as 教育実施's
            {"guidance_record", [this] { return guidanceRecord(); }, {u"T_SHIDO_J"_s, u"T_SHIDO_J_SYAIN"_s},
             {{u"T_SHIDO_J"_s, {u"S_TIME"_s, u"E_TIME"_s}}}},   // times kept on the day zero
            {"squad", [this] { return squad(); }, {u"T_TAI"_s, u"T_TAI_SYAIN"_s}},
            {"guard", [this] { return guard(); },
             {u"T_SYAIN"_s, u"T_TAIYOBO"_s, u"T_SYAIN_TEATE"_s, u"T_SYAIN_KOJO"_s, u"T_SYAIN_G_SYOZOKU"_s}},
            {"site", [this] { return site(); }, {u"T_GENBA"_s, u"T_G_K_TEATE"_s, u"T_G_S_BETTO"_s, u"T_G_HAICHI"_s}},
            {"placement", [this] { return placement(); }, {u"T_KANSEI"_s, u"T_KANSEI_MEISAI"_s}},
            {"daily_control", [this] { return dailyControl(); }, {u"T_KANSEI"_s, u"T_KANSEI_MEISAI"_s}},
        };
        for (const auto &p : all) {
            if (name != QLatin1String(p.name)) continue;
            clerk::Workplace w{.name = name, .open = p.open, .tables = p.tables, .lineMusts = lineMusts, .codeCells = codeCells,
                               .computed = p.computed};
            if (p.tables == results) {
                // A placement row's allowance sums follow its allowance lines.
                w.computed.insert(u"T_KANSEI_MEISAI"_s, {u"TEATE_KIN"_s, u"TEATE_HI_KIN"_s});
                // An allowance line belongs to the placement row it was made for.
                w.owners = {{u"T_KANSEI_TEATE"_s, {u"MEISAI_ID"_s, u"SYAIN_ID"_s, u"MEISAI_DATE"_s}},
                            {u"T_KANSEI_TEATE_HI"_s, {u"SYAIN_ID"_s, u"MEISAI_DATE"_s}}};
                // A placement row belongs to the site or the guard the entry shows; the pattern
                // its lines happen to share is no record of theirs (a time typed may clear it).
                w.owners.insert(u"T_KANSEI_MEISAI"_s, {name.startsWith(u"site"_s) ? u"GENBA_ID"_s : u"SYAIN_ID"_s});
                // The guard list names the guard whose rows the entry shows.
                if (name.startsWith(u"site"_s))
                    w.showsItsRows = [this](QWidget *home) -> QString {
                        auto *list = home->findChild<QComboBox *>(u"CB_SYAIN1"_s);
                        const ds::ClientDataSet &m = jisseki->CDS_KANSEI_MEISAI;
                        if (!list || !m.isActive()) return {};
                        const QString chosen = list->currentData().toString();
                        if (!m.isFiltered())
                            return chosen.isEmpty() ? QString()
                                                    : u"the guard list reads 「%1」, but every guard's rows show"_s.arg(list->currentText());
                        const ds::Field &guard = m.fieldByName(u"SYAIN_ID"_s);
                        for (int pos = 0; pos < m.visibleRowCount(); ++pos)
                            if (const QString g = m.valueAt(pos, guard).toString(); !g.isEmpty() && g != chosen)
                                return u"the guard list reads 「%1」, but the rows of another guard show (%2)"_s.arg(
                                    list->currentText(), m.textAt(pos, m.fieldByName(u"SYAIN_NAME"_s), true));
                        return {};
                    };
                w.ownerNow = [this](const QString &column) {
                    const ds::ClientDataSet &m = jisseki->CDS_KANSEI_MEISAI;
                    return m.isActive() && !m.isEmpty() ? m.fieldByName(column).value() : QVariant();
                };
            }
            // A placement's count follows its guard lines; a press on the current flag cell of a
            // guard line (見習, 確認, 中止) ticks or clears it.
            if (name == u"placement"_s || name == u"daily_control"_s) {
                w.follows = {{u"T_KANSEI"_s, {u"HAICHI_SU"_s}}};
                // A guard line belongs to its placement (its key tells it); the pattern its
                // lines happen to share is no record of theirs.
                w.owners.insert(u"T_KANSEI_MEISAI"_s, {});
            }
            // A heading made in the grid belongs to its invoice (its key tells it) and to nothing
            // more: its client, destination and category are set only by whoever appends it (the
            // aggregation), so one made in the grid stays without them.
            if (name == u"invoice"_s) w.owners = {{u"T_S_MIDASHI"_s, {}}};
            // 入金's save writes the slip's 請求年 and 月 (its head's boxes) into every
            // line: whatever the clerk typed there, a whole year and a month are stored.
            if (name == u"payment"_s) {
                w.follows.insert(u"T_NYUKIN"_s, {u"SEIKYU_Y"_s, u"SEIKYU_M"_s});
                w.storedRule = [] {
                    fb::Query q(DM_db_m->SQLC_DB, u"SELECT FIRST 1 NYUKIN_ID, SEIKYU_Y, SEIKYU_M FROM T_NYUKIN"
                                                  " WHERE SEIKYU_Y NOT BETWEEN 1900 AND 2100 OR SEIKYU_M NOT BETWEEN 1 AND 12"_s);
                    q.exec();
                    if (!q.next()) return QString();
                    return u"stored T_NYUKIN row %1: 請求年月 %2/%3 is no whole year and month"_s.arg(
                        q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
                };
            }
            // A guard code typed over a guard line's code that another line holds: the edited line goes.
            if (name == u"squad"_s) w.replacedByKey = {u"T_TAI_SYAIN"_s};
            if (name == u"guidance_record"_s) w.replacedByKey = {u"T_SHIDO_J_SYAIN"_s};
            if (name == u"training_record"_s) w.replacedByKey = {u"T_KYOIKU_J_SYAIN"_s};
            if (name == u"placement"_s) w.toggles = {u"MINARAI_FLG"_s, u"A_FLG"_s, u"TYUSHI_FLG"_s};
            // The daily board reads a record's placement rows a moment after the record moved;
            // a double click on a guard of the last placement (前回) places and stores him at once.
            if (name == u"daily_control"_s) {
                w.busy = [this] { return kansei->T_HAICHI_OPEN.isActive(); };
                w.storedAtOnce = {{.grid = u"RxDBGrid3"_s, .tables = {u"T_KANSEI_MEISAI"_s}}};
            }
            return w;
        }
        return {.name = name};
    }

    void work()
    {
        if (!inChild()) {
            static Batch batch;
            const QString fault = batch.resultOf(currentTestName());
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            return;
        }
        clerk::setJournalFile(runFile(qEnvironmentVariable("CLERK_RESULTS"), currentTestName(), ".journal"));
        const QString fault = run();
        m_result = fault.isEmpty() ? u"ok"_s : fault;
        m_worked = true;
    }
    // One run of the clerk: empty when it passed, else its fault and steps.
    QString run()
    {
        const Case &c = GetParam();
        const clerk::Settings s = clerk::settings();
        clerk::Workplace p = place(QString::fromStdString(c.window));
        p.asNow = c.asNow;
        if (!p.open) {
            ADD_FAILURE() << c.window;
            return u"no such window"_s;
        }
        QElapsedTimer t;
        t.start();
        const clerk::Outcome o = clerk::work(p, c.seed, c.steps > 0 ? c.steps : s.steps);
        std::printf("[clerk] %s seed %u: %d steps, %d saves stored, %d messages, %lld ms%s\n", c.window.c_str(), c.seed,
                    o.stepsRun, o.saves, o.messages, t.elapsed(), o.failed ? ", FAULT" : "");
        std::fflush(stdout);
        EXPECT_FALSE(o.failed) << o.fault.toStdString() << "\n" << o.steps.join(u"\n"_s).toStdString();
        if (o.failed) return o.fault + u"\n"_s + o.steps.join(u"\n"_s);
        if (c.reach > 0) {
            const QString at = QString::number(c.reach) + u". "_s;
            const QRegularExpression doing(QString::fromUtf8(c.doing));
            const auto line = std::find_if(o.steps.begin(), o.steps.end(), [&at](const QString &l) { return l.startsWith(at); });
            if (line == o.steps.end() || !doing.match(*line).hasMatch()) {
                const QString lost = u"the replay no longer reaches the step it is kept for: step %1 should match %2, but it did: %3"_s.arg(
                    c.reach).arg(doing.pattern(), line == o.steps.end() ? u"(no such step)"_s : *line);
                ADD_FAILURE() << lost.toStdString();
                return lost;
            }
        }
        return QString();
    }

    std::unique_ptr<TDM_trigger> trigger;
};

// Two programs' worth of windows, so that two cores share the run.
class RandomClerkEntries : public RandomClerk {};
class RandomClerkRegisters : public RandomClerk {};

TEST_P(RandomClerkEntries, KeepsEveryLineRight) { work(); }
TEST_P(RandomClerkRegisters, KeepsEveryLineRight) { work(); }

// The results entries (an entry of their own: they take the longest).
INSTANTIATE_TEST_SUITE_P(WindowsResults, RandomClerkEntries,
                         testing::ValuesIn(casesOf({"site_results", "site_allowances", "guard_results", "guard_allowances"})),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Windows, RandomClerkEntries,
                         testing::ValuesIn(casesOf({"invoice", "payment", "statement_allowances", "statement_deductions"})),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Windows, RandomClerkRegisters,
                         testing::ValuesIn(casesOf({"training_record", "training_plan", "guidance_record", "squad", "guard",
                                                    "site", "placement", "daily_control"})),
                         caseName);
// Runs that once found a fault, or a rule the clerk lacked, each checked at the
// step where it reaches that fault: the step fails with the mend taken out.
std::vector<Case> findings()
{
    std::vector<Case> out{
        // A box coming up over 入金 while a place code was typed: the cell was
        // written and the list came back by itself.
        {"payment", 43401, 20, 9, "Enter on QExpandingLineEdit in 入金.*TF_basyo_list"},
        // 教育実施 saved past a refused date.
        {"training_record", 43527, 10, 3, "BB_COMMIT 「登録 ［F11］」 of 教育実施.*日付として認識できません"},
        // A refusal said again as the 手当 window was left by a press below it.
        {"site_allowances", 42004, 70, 62, "press JissekiGrid RxDBGrid3 at row 10 .* of 業務別実績入力 .*「'abc' は「金額」の値として正しくありません。」"},
        // Runs whose first findings no path reaches any more (a refusal said twice
        // by a deferred write, a refusal escaping a page change or a row's
        // deletion, a press in 手当 going through past a refused cell below it, a
        // line followed past a newer blank line, Enter in the 宛先 memo): they
        // reach these since. The keys going nowhere after 手当's 読込, and away
        // from the grid after 行削除's question:
        {"site_results", 32, 200, 54, "type \\(empty\\) into JissekiGrid RxDBGrid2  row -1 in 手当"},
        {"site_allowances", 35, 200, 41, "type \\(empty\\) into JissekiGrid RxDBGrid1  row -1 in 手当"},
        {"guard_results", 32, 200, 96, "button QToolButton 「行削除 ［F1］」 of 隊員別実績入力.*この業務とその手当を削除してよろしいですか"},
        // Up or Down past a refused cell:
        {"site", 12, 200, 43, "Down on QExpandingLineEdit in 業務登録.*'abc' は「休憩」の値として正しくありません"},
        {"invoice", 9425, 120, 53, "Up on QExpandingLineEdit in 請求書.*'abc' は「休憩 時間」の値として正しくありません"},
        // A code list left by Esc, the code meant typed at once (since a new
        // line whose list is left stays, the run reaches it on the stored line
        // above: the press is on the line below, and the code goes into the
        // cell the list came from):
        {"guard", 9312, 135, 68,
         "press DetailGrid RxDBGrid2 at row 1 col SYUBETSU .*Esc, then at once: type \\S+ into DetailGrid RxDBGrid2 BIHIN_ID row 0 .*TF_bihin_list"},
        // A cell left by Enter untouched (its line's figures worked out again), a
        // cell's list changed by Up and Down: what the program derived is no fault.
        {"site_results", 114, 200, 80, "F11 on JissekiGrid RxDBGrid1 in 業務別実績入力"},
        {"site_results", 43219, 180, 173, "F11 on QExpandingLineEdit in 業務別実績入力"},
        // A cell typed, then another of its line opened and written by Enter: the
        // first was written as the second opened; the second's write worked the
        // line's hours out again (step 81).
        {"site_results", 41097, 90, 81, "Enter on QExpandingLineEdit in 業務別実績入力"},
        // A year or a month the box took only as a start, stored.
        {"payment", 43217, 35, 29, "BB_COMMIT 「登録 ［F11］」 of 入金"},
        // An allowance line typed in 手当, saved after a press on another placement row: stored on
        // the row it was made for. With the owner copied from the current row at post and nothing
        // posted as the row moves, the save at step 82 refuses it as moved.
        {"site_allowances", 43317, 90, 82, "F11 on QExpandingLineEdit in 業務別実績入力"},
        // 指導実施: a stored line edited in place keeps the key it was read with; a new line given
        // up or taken out by a code listed is never stored; a code typed over a stored line's key
        // takes the line's values to the new key.
        {"guidance_record", 9204, 20, 19, "button QPushButton BB_COMMIT 「登録 ［F11］」 of 指導実施"},
        {"guidance_record", 43064, 40, 35, "F11 on DetailGrid RxDBGrid1 in 指導実施"},
        {"guidance_record", 43002, 75, 69, "button QPushButton BB_COMMIT 「登録 ［F11］」 of 指導実施"},
        // 中止 of 業務別実績入力 pressed while a refused amount stood open in 手当:
        // the activation said the refusal, and 中止 confirmed closed the window.
        // (The first run of it reaches it no more since a new line whose list
        // is left stays; this one does, as the clerk works now.)
        {"site_allowances", 43153, 30, 29, "button QPushButton BB_CANCEL 「中止 ［F12］」 of 業務別実績入力.*は「金額」の値として正しくありません",
         true},
        // A per-day allowance line being typed when the guard filter of 業務別実績入力 moves the
        // current row (step 84), saved later: posted with the row it was made for. With the owner
        // copied from the current row at post and the filter's move no scroll, the save at step
        // 186 refuses it as moved.
        {"site_results", 9558, 190, 84, "choose 「高橋　和夫」 in QComboBox CB_SYAIN1 of 業務別実績入力"},
        // A heading made in the grid is stored without a client.
        {"invoice", 9670, 200, 161, "F11 on TF_seikyu_sub_grid RxDBGrid1 in 請求書"},
    };
    return out;
}
// Runs that found a fault of the program:
// - site_allowances 41020: an unknown 勤務区分 code typed and written by a
//   press on another line, taken without a word (step 161; that run reaches
//   it no more: 43255 does, as the clerk works now, at step 79);
// - site_allowances 41009: a per-day allowance line posted as another guard
//   is chosen in 業務別実績入力, its refresh taking the guard filter off
//   (step 78; that run reaches it no more: 43126 does, as the clerk works
//   now, at step 149);
// - placement 9127: two refusals passing the focus to each other until the
//   program died. No path of its reaches that any more; it reaches Down past
//   a refused cell (step 25);
// - site_results 9323: a refusal escaping the 手当 window's showing. No path
//   reaches it any more; it reaches the keys going nowhere after 手当 is
//   shown (the keys' owner, step 47);
// - statement_allowances 9205: Enter or Tab out of the last cell of a line
//   refused at its post opening an editor on the next line while the frame
//   stayed on the line refused. That shows only at a later key, on another
//   path; it reaches a code list left by Esc in 給与 (step 15);
// - guard_allowances 41011: a double-click on another line's list cell,
//   refused for the line being typed, opening that cell while the frame
//   stayed on the line refused (step 194);
// - guard_allowances 9514: a refusal said by 行削除's action at the button's
//   release taken for the window's activation, so that the next press said
//   nothing and did nothing (step 102).
// - site_allowances 9633: another guard chosen in 業務別実績入力 while an
//   amount refused in 手当 stood open: the placement row moved under the
//   open cell (step 143), which then stood on another line (step 145).
// - A code list left by Esc as the clerk's press wrote the place he left (a
//   code box, a cell of another grid), yet the press went on: the grid
//   pressed took the line pressed (squad 2, step 46: a box;
//   statement_deductions 3, step 20: a cell), 登録 saved (training_record 3,
//   step 47: a box).
// - The same with a cell of the 手当 window left for a press in
//   業務別実績入力: its list takes the press (as a modal window does under a
//   window manager). Those runs found the clerk pressing on after it: 登録
//   (site_allowances 43021, step 52) and a press on the entry grid (43005,
//   step 107).
std::vector<Case> faultsFound()
{
    return {Case{"site_allowances", 43255, 79, 79, "press JissekiGrid RxDBGrid3 at row 7 col K_PATTERN_CD .*「勤務区分」のコード「9999」は登録されていません", true},
            Case{"site_allowances", 43126, 150, 149, "choose 「佐々木　浩二」 in QComboBox CB_SYAIN1", true},
            Case{"placement", 9127, 200, 25, "Down on QExpandingLineEdit in 隊員配置.*実績入力されているので変更できません"},
            Case{"site_results", 9323, 60, 47, "type \\(empty\\) into JissekiGrid RxDBGrid1  row -1 in 手当"},
            Case{"statement_allowances", 9205, 20, 15, "Enter on QExpandingLineEdit in 給与.*TF_kojo_list"},
            Case{"guard_allowances", 41011, 200, 194, "Down on .* in 隊員別実績入力"},
            Case{"guard_allowances", 9514, 110, 102, "click"},
            Case{"site_allowances", 9633, 200, 145, "は「金額」の値として正しくありません"},
            Case{"squad", 2, 46, 46, "press DetailGrid RxDBGrid1 at row 2 col AGE .*\\[TF_syozoku_list\\]", true},
            Case{"statement_deductions", 3, 20, 20, "press StatementGrid RxDBGrid5 at row 1 col MEIMOKU .*\\[TF_kojo_list\\]", true},
            Case{"training_record", 3, 47, 47, "button QPushButton BB_COMMIT 「登録 ［F11］」 of 教育実施 .*\\[TF_syozoku_list\\]", true},
            Case{"site_allowances", 43021, 52, 52, "button QPushButton BB_COMMIT 「登録 ［F11］」 of 業務別実績入力 \\(a code list came up as the window was left, and took the press\\)", true},
            Case{"site_allowances", 43005, 107, 107, "press JissekiGrid RxDBGrid3 of 業務別実績入力 \\(a code list came up as the window was left, and took the press\\)", true}};
}
// The seeds that went past a refused cell by Up or Down (an entry of their own),
// each at the key that went past it.
std::vector<Case> pastRefusals()
{
    const char *timeSite = "Down on QExpandingLineEdit in 業務別実績入力 \\| 「入力した値は時刻として正しくありません。」";
    const char *timeGuard = "Down on QExpandingLineEdit in 隊員別実績入力 \\| 「入力した値は時刻として正しくありません。」";
    return {Case{"site_results", 9015, 200, 93, timeSite},
            Case{"site_results", 9026, 200, 87,
                 "Down on QExpandingLineEdit in 業務別実績入力 \\| 「「遅刻」は -9999999999 から 9999999999 までの値を入力してください。」"},
            Case{"site_results", 42001, 100, 92, timeSite},
            Case{"guard_results", 9015, 200, 92, timeGuard},
            Case{"guard_results", 42001, 105, 97, timeGuard},
            Case{"guard_results", 9032, 200, 107, timeGuard},
            Case{"site", 9015, 200, 79, "Down on QExpandingLineEdit in 業務登録 \\| 「'abc' は「残業単価」の値として正しくありません。」"},
            Case{"site", 9026, 200, 66, "Down on QExpandingLineEdit in 業務登録 .*「'abc' は「請求単価」の値として正しくありません。」"},
            Case{"site", 9032, 200, 111, "Down on QExpandingLineEdit in 業務登録 .*「'abc' は「休憩」の値として正しくありません。」"},
            Case{"invoice", 9015, 200, 13,
                 "Up on QExpandingLineEdit in 請求書 \\| 「「残業」は -9999999999 から 9999999999 までの値を入力してください。」"},
            Case{"invoice", 9026, 200, 31,
                 "Down on QExpandingLineEdit in 請求書 .*「「単価」は -9999999999 から 9999999999 までの値を入力してください。」"},
            Case{"invoice", 9032, 200, 120, "Down on QExpandingLineEdit in 請求書 .*「'abc' は「残業」の値として正しくありません。」"}};
}
// Runs kept from findings that no path reaches any more, and that reach no
// other fault a mend stops: a cell left open as the keys went elsewhere,
// written later (請求書); two refusals passing the focus until the program
// died (隊員登録). They assert no step: they run as seeded runs, with every
// check of the clerk.
std::vector<Case> seededRuns() { return {Case{"invoice", 9304, 180}, Case{"guard", 3522, 40}}; }
class RandomClerkFindings : public RandomClerk {};
TEST_P(RandomClerkFindings, KeepsEveryLineRight) { work(); }

// The watching itself: a run whose program dies while its windows close is
// reported as that run's crash, with its steps, and the next run goes on.
TEST(ClerkWatch, ACrashWhileARunClosesIsThatRunsOwn)
{
    if (inChild()) GTEST_SKIP();
    const QString suite = u"Windows/RandomClerkRegisters.KeepsEveryLineRight/"_s;
    const QString first = suite + u"squad_seed1"_s, second = suite + u"squad_seed2"_s;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"CLERK_CHILD"_s);
    env.remove(u"CLERK_JOURNAL"_s);
    env.insert(u"CLERK_WINDOWS"_s, u"squad"_s);
    env.insert(u"CLERK_SEED"_s, u"1"_s);
    env.insert(u"CLERK_SEEDS"_s, u"2"_s);
    env.insert(u"CLERK_STEPS"_s, u"5"_s);
    env.insert(u"CLERK_CRASH_CLOSING"_s, first);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + suite + u"squad_seed*"_s});
    ASSERT_TRUE(p.waitForFinished(600000));
    const QString out = QString::fromUtf8(p.readAll());
    EXPECT_TRUE(out.contains(u"the program crashed under the clerk in "_s + first)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"   (the run is over; its windows and data close)"_s));
    EXPECT_TRUE(out.contains(u"[  FAILED  ] "_s + first));
    EXPECT_TRUE(out.contains(u"[       OK ] "_s + second));
}
// The clerk under a window manager (CTest label wm): a press on a window's
// frame activates it, boxes and lists are shown and hidden, and the window
// manager and the program do the rest. Fixed seeds of the results entries
// with their 手当 windows and of an editor with code boxes.
std::vector<Case> underWindowManager()
{
    const clerk::Settings s = clerk::settings();
    std::vector<Case> out;
    for (const char *w : {"site_allowances", "guard_allowances", "training_record"})
        if (s.wanted(QString::fromLatin1(w)))
            for (const unsigned seed : {1u, 2u}) out.push_back({.window = w, .seed = seed, .steps = 200, .asNow = true});
    return out;
}
class RandomClerkUnderWindowManager : public RandomClerk {};
TEST_P(RandomClerkUnderWindowManager, KeepsEveryLineRight)
{
    if (!WindowManager::present()) GTEST_SKIP() << WindowManager::missing();
    work();
}
INSTANTIATE_TEST_SUITE_P(Windows, RandomClerkUnderWindowManager, testing::ValuesIn(underWindowManager()), caseName);
INSTANTIATE_TEST_SUITE_P(Replayed, RandomClerkFindings, testing::ValuesIn(findings()), caseName);
INSTANTIATE_TEST_SUITE_P(Seeded, RandomClerkFindings, testing::ValuesIn(seededRuns()), caseName);
INSTANTIATE_TEST_SUITE_P(ReplayedPastRefusals, RandomClerkFindings, testing::ValuesIn(pastRefusals()), caseName);
INSTANTIATE_TEST_SUITE_P(ReplayedFaults, RandomClerkFindings, testing::ValuesIn(faultsFound()), caseName);
// A replay is kept for a fault: it names the step where it reaches it.
TEST(ClerkReplays, EachNamesTheStepOfItsFault)
{
    for (const auto &list : {findings(), pastRefusals(), faultsFound()})
        for (const Case &c : list) {
            EXPECT_GT(c.reach, 0) << c.window << " " << c.seed;
            EXPECT_LE(c.reach, c.steps) << c.window << " " << c.seed;
            EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.doing)).isValid() && *c.doing) << c.window << " " << c.seed;
        }
}
// A window that watches the focus (a code list, 隊員配置, 日次管制, 業務登録's
// pattern grids), destroyed while a widget of its own holds the focus: as the
// watcher's widgets go and the focus moves, its focus slot is no longer
// connected (it would run on a window half destroyed).
class WindowsWatchingTheFocus : public RandomClerk {
protected:
    bool delegated() const override { return false; }
    // The connections to the application's focus changes.
    static int focusSlots()
    {
        struct Peek : QObject {
            static int count(const QObject *o) { return (o->*(&Peek::receivers))(SIGNAL(focusChanged(QWidget *, QWidget *))); }
        };
        return Peek::count(qApp);
    }
};

TEST_F(WindowsWatchingTheFocus, NoFocusSlotRunsWhileTheWindowGoes)
{
    const auto itself = [](QWidget *w) { return w; };
    const struct Row {
        const char *name;
        std::function<QWidget *()> open;
        std::function<QWidget *(QWidget *)> watcher;   // the widget holding the watch
    } rows[] = {
        {"code list", [] { return shown(new TF_syain_list); }, itself},
        {"隊員配置", [this] { return placement(); }, itself},
        {"日次管制", [this] { return dailyControl(); }, itself},
        {"業務登録", [this] { return site(); },
         [](QWidget *w) -> QWidget * {
             const QList<TPatternGrid *> grids = w->findChildren<TPatternGrid *>();
             return grids.isEmpty() ? nullptr : grids.first();
         }},
    };
    for (const Row &row : rows) [&] {
        SCOPED_TRACE(row.name);
        Msg::Script answers;
        QPointer<QWidget> w = row.open();
        ASSERT_TRUE(w);
        QWidget *watcher = row.watcher(w);
        ASSERT_TRUE(watcher);
        // A widget of the watcher's own takes the focus.
        QWidget *holder = watcher->focusPolicy() != Qt::NoFocus && watcher != w ? watcher : nullptr;
        for (QWidget *c : watcher->findChildren<QWidget *>())
            if (!holder && c->isVisible() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus && !c->isWindow())
                holder = c;
        ASSERT_TRUE(holder);
        holder->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([holder] { return holder->hasFocus(); }));
        // The watcher goes first of the watchers: as its first widget goes, its own watch has ended.
        const int open = focusSlots();
        int whileGoing = -1;
        for (QObject *c : watcher->children())
            QObject::connect(c, &QObject::destroyed, [&whileGoing] {
                if (whileGoing < 0) whileGoing = focusSlots();
            });
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget())) delete frame;
        else delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_GE(whileGoing, 0);
        EXPECT_LT(whileGoing, open);
    }();
}

// A code list left by Esc: the clerk types the code he meant at once, and
// it goes into the cell the list came from, framed there, whatever key asked
// for the list (Enter, Up, the save's F11); one list per key, nothing
// stored. Every window of the clerk's, every page, every grid with a code
// cell that opens its list for an unknown code.
class CodeListsLeft : public RandomClerk {
protected:
    bool delegated() const override { return false; }

    // The window and the windows it opened (the allowance window), each with grids.
    static QList<QWidget *> windowsOf(QWidget *home)
    {
        QList<QWidget *> out{home};
        for (QWidget *w : home->findChildren<QWidget *>())
            if (w->isWindow() && w->isVisible() && !w->findChildren<TMultiTitleRxDBGrid *>().isEmpty()) out << w;
        return out;
    }
    // Shows the page a grid is on, in every tab widget above it.
    static void reveal(QWidget *g)
    {
        for (QWidget *p = g; p && !p->isWindow(); p = p->parentWidget())
            if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
                if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) tabs->setCurrentWidget(p);
        settle();
    }
    static QList<TMultiTitleRxDBGrid *> gridsIn(QWidget *w)
    {
        QList<TMultiTitleRxDBGrid *> out;
        for (TMultiTitleRxDBGrid *g : w->findChildren<TMultiTitleRxDBGrid *>())
            if (g->window() == w->window()) out << g;
        return out;
    }
    // Every stored row of the tables, as text.
    static QString stored(const QStringList &tables)
    {
        QStringList out;
        for (const QString &t : tables) {
            fb::Query q(DM_db_m->SQLC_DB, u"SELECT * FROM %1"_s.arg(t));
            q.exec();
            QStringList rows;
            while (q.next()) {
                QStringList values;
                for (const QVariant &v : q.row()) values << v.toString();
                rows << values.join(u'|');
            }
            rows.sort();
            out << t + u": "_s + rows.join(u"\n"_s);
        }
        return out.join(u"\n"_s);
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            Later::runPending();
        }
    }
    static void close(QPointer<QWidget> &w)
    {
        Msg::Script quiet;
        if (auto *frame = w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr) delete frame;
        else delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }

    struct Cell {
        QString window;
        int windowIndex = 0;   // 0: the window itself; else a window it opened (the allowance window)
        int grid = 0;          // its place among the window's grids
        QString gridName;
        int column = -1;
        QString field;
        QString name() const { return u"%1 %2 %3"_s.arg(window, gridName, field); }
    };

    // The code cells of a window's grids, the windows it opened first (as
    // they open; the window's own pages are then shown one by one).
    QList<Cell> cellsOf(const QString &name, const QStringList &codeFields)
    {
        QList<Cell> out;
        Msg::Script quiet;
        QPointer<QWidget> home = place(name).open();
        if (!home) return out;
        settle();
        const QList<QWidget *> windows = windowsOf(home);
        for (int wi = int(windows.size()) - 1; wi >= 0; --wi) {
            const QList<TMultiTitleRxDBGrid *> grids = gridsIn(windows[wi]);
            for (int gi = 0; gi < grids.size(); ++gi) {
                TMultiTitleRxDBGrid *g = grids[gi];
                if (wi == 0) reveal(g);
                // The allowance window's grids may hold no line yet: one is begun there.
                if (!g->isVisible() || !g->DataSet() || !g->DataSet()->isActive() || (g->model()->rowCount() < 1 && wi == 0))
                    continue;
                for (int c = 0; c < g->model()->columnCount(); ++c) {
                    const ds::Field *f = g->FieldOf(c);
                    if (!f || g->isColumnHidden(c) || !codeFields.contains(f->name())) continue;
                    if (auto *dg = qobject_cast<DetailGrid *>(g); dg && dg->isReadOnlyColumn(f->name())) continue;
                    out << Cell{.window = name, .windowIndex = wi, .grid = gi, .gridName = g->objectName(), .column = c,
                                .field = f->name()};
                }
            }
        }
        close(home);
        return out;
    }
};

TEST_F(CodeListsLeft, TheCodeMeantGoesIntoTheCellTheListCameFrom)
{
    const QStringList codeFields{u"SYAIN_ID"_s, u"J_SYAIN_ID"_s, u"TEATE_ID"_s, u"KOJO_ID"_s, u"BIHIN_ID"_s,
                                 u"GENBA_ID"_s, u"BASYO_ID"_s, u"BETTO_ID"_s, u"SYOZOKU_ID"_s, u"KOSYU_ID"_s,
                                 u"SYARYO_ID"_s};
    const char *windows[] = {"statement_deductions", "statement_allowances", "guard", "invoice", "squad",
                             "guidance_record", "training_record", "payment", "site", "site_allowances",
                             "guard_allowances", "placement"};
    const struct Key {
        Qt::Key key;
        const char *name;
    } keys[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Up, "Up"}, {Qt::Key_F11, "F11"},
                {Qt::Key_unknown, "a press on 登録"}};
    QStringList listed;   // the cells whose list came, by line and key, left by Esc
    QStringList chosen;   // the same, a line of the list chosen
    for (const char *window : windows) {
        const QString name = QString::fromLatin1(window);
        const QList<Cell> cells = cellsOf(name, codeFields);
        for (const Cell &cell : cells)
            for (const bool newLine : {false, true})
                for (const Key &key : keys)
                    for (const bool choice : {false, true}) [&] {
                const QString what = cell.name() + (newLine ? u" on a new line"_s : u" on a stored line"_s) + u" by "_s
                                     + QLatin1String(key.name) + (choice ? u", a choice"_s : u", Esc"_s);
                SCOPED_TRACE(what.toStdString());
                const clerk::Workplace workplace = place(name);
                QPointer<QWidget> home;
                {
                    Msg::Script quiet;
                    home = workplace.open();
                }
                ASSERT_TRUE(home);
                const auto done = qScopeGuard([&] { close(home); });
                settle();
                const QList<QWidget *> all = windowsOf(home);
                ASSERT_LT(cell.windowIndex, all.size());
                QWidget *w = all[cell.windowIndex];
                const QList<TMultiTitleRxDBGrid *> grids = gridsIn(w);
                ASSERT_LT(cell.grid, grids.size());
                TMultiTitleRxDBGrid *g = grids[cell.grid];
                if (cell.windowIndex == 0) reveal(g);
                ASSERT_TRUE(g->isVisible());
                QApplication::setActiveWindow(w->window());
                ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
                const QString before = stored(workplace.tables);
                ds::ClientDataSet &d = *g->DataSet();
                if (newLine || g->model()->rowCount() == 0) {
                    if (!newLine) return;   // no stored line here
                    // Down past the last line begins a new one.
                    g->setFocus();
                    if (g->model()->rowCount() > 0) g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, cell.column));
                    for (int i = 0; i < 2 && d.state() != ds::DataSetState::Insert; ++i) {
                        QTest::keyClick(g, Qt::Key_Down);
                        settle();
                    }
                    if (d.state() != ds::DataSetState::Insert) return;   // the grid takes no new line here
                }
                // A press on the cell: the new line's, or the second stored line's (the first when alone).
                const int row = newLine ? d.recNo() - 1 : std::min(1, g->model()->rowCount() - 1);
                g->scrollTo(g->model()->index(row, cell.column));
                g->settleLayout();
                const QRect r = g->visualRect(g->model()->index(row, cell.column));
                ASSERT_TRUE(r.isValid());
                Msg::Script pressing;
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
                settle();
                if (g->currentIndex() != g->model()->index(row, cell.column)) return;   // a cell closed to this line
                if (newLine && d.state() != ds::DataSetState::Insert) return;
                const quint64 line = d.rowIdAt(row);
                const QString held = g->model()->index(row, cell.column).data().toString();
                // An unknown code (left by Esc), or the first figure of every code (a line chosen).
                for (const char c : choice ? QByteArray("0") : QByteArray("9999"))
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, c);
                QWidget *editor = QApplication::focusWidget();
                if (!editor || !g->viewport()->isAncestorOf(editor)) return;   // the cell takes no typing here
                Msg::Script script;
                QString chosenCode;
                for (int i = 0; i < 3; ++i)
                    script.dialog([choice, &chosenCode](QDialog *dlg) {
                        auto *list = qobject_cast<PickerDialog *>(dlg);
                        if (choice && list && chosenCode.isEmpty() && list->list().visibleRowCount() >= 1) {
                            list->list().moveTo(std::min(2, list->list().visibleRowCount()));
                            chosenCode = list->list().fieldByName(list->declaration().codeField).asString();
                            list->Choose();
                            return dlg->result();
                        }
                        QTest::keyClick(dlg, Qt::Key_Escape);
                        dlg->setResult(QDialog::Rejected);
                        return int(QDialog::Rejected);
                    });
                for (int i = 0; i < 3; ++i) script.answer(Msg::No);
                Msg::setStanding(true);
                if (key.key != Qt::Key_unknown) {
                    QTest::keyClick(editor, key.key);
                } else {
                    // A press on 登録 of the window holding the grid (an editor's).
                    auto *commit = w->window()->findChild<QPushButton *>(u"BB_COMMIT"_s);
                    if (!commit || !commit->isVisible()) {
                        Msg::setStanding(false);
                        QTest::keyClick(editor, Qt::Key_Escape);
                        return;
                    }
                    QTest::mouseClick(commit, Qt::LeftButton, {}, commit->rect().center());
                }
                settle();
                Msg::setStanding(false);
                (void)QTest::qWaitFor([w] { return QApplication::activeWindow() == w->window(); }, 2000);
                settle();
                int lists = 0;
                for (const Msg::Record &rec : script.records)
                    if (rec.kind == Msg::Record::Dialog) ++lists;
                if (lists == 0) return;   // refused by name, no list (tested elsewhere), or the key writes nothing here
                if (choice && chosenCode.isEmpty()) return;   // too few codes to choose from
                (choice ? chosen : listed) << cell.name() + (newLine ? u" new"_s : u" stored"_s) + u' '
                                                  + QLatin1String(key.name);
                EXPECT_EQ(lists, 1) << "one code list for one key";
                if (choice) {
                    // The code chosen is in the cell and the key made its move; the
                    // keys stay in the grid unless the save closed the window.
                    if (!home || !home->isVisible() || !g->isVisible()) return;
                    const int now = d.positionOfId(line);
                    if (now >= 0) EXPECT_EQ(g->model()->index(now, cell.column).data().toString(), chosenCode);
                    QWidget *focus = QApplication::focusWidget();
                    const bool refusedElsewhere = std::any_of(script.records.begin(), script.records.end(),
                                                              [](const Msg::Record &rec) { return rec.kind == Msg::Record::Message; });
                    if (!refusedElsewhere && key.key != Qt::Key_F11 && key.key != Qt::Key_unknown)
                        ASSERT_TRUE(focus && (focus == g || g->isAncestorOf(focus)))
                            << "the keys went to " << (focus ? focus->metaObject()->className() : "nothing");
                    if (key.key == Qt::Key_Up && now > 0 && !refusedElsewhere) EXPECT_EQ(g->currentIndex().row(), now - 1);
                    if (key.key == Qt::Key_Return && now >= 0 && !refusedElsewhere)
                        EXPECT_NE(g->currentIndex(), g->model()->index(now, cell.column)) << "the key made no move";
                    if (QWidget *f = QApplication::focusWidget(); f && g->viewport()->isAncestorOf(f)) QTest::keyClick(f, Qt::Key_Escape);
                    return;
                }
                for (const Msg::Record &rec : script.records)
                    EXPECT_EQ(rec.kind, Msg::Record::Dialog) << rec.text.toStdString();
                // The window stays; the keys and the frame are on the cell the list came from.
                ASSERT_TRUE(home && home->isVisible() && g->isVisible()) << "what asked for the list went on";
                QWidget *focus = QApplication::focusWidget();
                ASSERT_TRUE(focus) << "the keys went nowhere";
                ASSERT_TRUE(focus == g || g->isAncestorOf(focus))
                    << "the keys went to " << focus->metaObject()->className() << " " << focus->objectName().toStdString();
                // The line stays, a new one too, holding what it held.
                const int now = d.positionOfId(line);
                ASSERT_GE(now, 0) << "the line the list came from went";
                EXPECT_EQ(g->currentIndex().row(), now);
                EXPECT_EQ(g->currentIndex().column(), cell.column);
                EXPECT_EQ(g->model()->index(now, cell.column).data().toString(), held);
                if (newLine) EXPECT_EQ(d.state(), ds::DataSetState::Insert) << "the new line was posted or given up";
                // The code meant, typed at once, goes into that cell.
                QTest::keyClick(focus, '5');
                settle();
                QWidget *typing = QApplication::focusWidget();
                ASSERT_TRUE(typing && g->viewport()->isAncestorOf(typing)) << "the key opened no cell";
                EXPECT_EQ(g->indexWidget(g->currentIndex()), typing);
                EXPECT_EQ(typing->metaObject()->userProperty().read(typing).toString(), u"5"_s);
                EXPECT_EQ(g->currentIndex().row(), now);
                EXPECT_EQ(g->currentIndex().column(), cell.column);
                // Given up; nothing was stored.
                QTest::keyClick(typing, Qt::Key_Escape);
                settle();
                EXPECT_EQ(stored(workplace.tables), before);
            }();
    }
    // The windows of the faults seen, and the other code cells with a list.
    const auto reached = [](const QStringList &rows, const char *window, const char *field, const char *line) {
        return std::any_of(rows.begin(), rows.end(), [&](const QString &l) {
            return l.startsWith(QLatin1String(window) + u' ') && l.contains(u' ' + QLatin1String(field) + u' ' + QLatin1String(line) + u' ');
        });
    };
    const std::pair<const char *, const char *> musts[] = {
        {"statement_deductions", "KOJO_ID"}, {"guard", "BIHIN_ID"}, {"guard", "TEATE_ID"}, {"invoice", "GENBA_ID"},
        {"squad", "SYAIN_ID"}, {"guidance_record", "SYAIN_ID"}, {"payment", "BASYO_ID"}, {"site", "BETTO_ID"}};
    for (const auto &[window, field] : musts)
        EXPECT_TRUE(reached(listed, window, field, "stored")) << window << " " << field << " not reached on a stored line";
    // New lines, those of the allowance windows' per-day and per-job grids among them.
    const std::pair<const char *, const char *> newLines[] = {
        {"statement_deductions", "KOJO_ID"}, {"statement_allowances", "TEATE_ID"}, {"payment", "BASYO_ID"},
        {"site", "BETTO_ID"}, {"site_allowances", "RxDBGrid1 TEATE_ID"}, {"site_allowances", "RxDBGrid2 TEATE_ID"},
        {"guard_allowances", "RxDBGrid1 TEATE_ID"}, {"guard_allowances", "RxDBGrid2 TEATE_ID"},
        {"training_record", "SYAIN_ID"}, {"placement", "SYAIN_ID"}};
    for (const auto &[window, field] : newLines)
        EXPECT_TRUE(reached(listed, window, field, "new")) << window << " " << field << " not reached on a new line";
    EXPECT_FALSE(chosen.isEmpty());
}

// The clerk's press on a window's frame, through the X server: the window
// manager activates the window, a tool window and the window under it alike,
// and no widget of it sees the press (the keys stay where they were).
TEST(ClerkPressUnderWindowManager, APressOnAFrameActivatesItsWindowAndNoWidgetOfIt)
{
    if (!WindowManager::present()) GTEST_SKIP() << WindowManager::missing();
    struct Presses : QObject {
        int seen = 0;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (o->isWidgetType() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) ++seen;
            return false;
        }
    } presses;
    QWidget window;
    window.setWindowTitle(u"window"_s);
    window.setGeometry(100, 120, 500, 360);
    auto *box = new QLineEdit(&window);
    box->setGeometry(10, 10, 200, 24);
    QWidget tool(&window, Qt::Tool);
    tool.setWindowTitle(u"tool"_s);
    tool.setGeometry(360, 300, 300, 200);
    auto *toolBox = new QLineEdit(&tool);
    toolBox->setGeometry(10, 10, 200, 24);
    window.show();
    tool.show();
    ASSERT_TRUE(WindowManager::settled(&window) && WindowManager::settled(&tool));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    qApp->installEventFilter(&presses);
    for (QWidget *w : {&tool, static_cast<QWidget *>(&window), &tool, static_cast<QWidget *>(&window)}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        ASSERT_TRUE(WindowManager::activateByPress(w));
        // Whatever the press brought (a press passed on to the window) has come.
        ASSERT_TRUE(WindowManager::sync());
        EXPECT_EQ(QApplication::activeWindow(), w);
        EXPECT_EQ(presses.seen, 0);
        EXPECT_EQ(QApplication::focusWidget(), w == &tool ? toolBox : box);
    }
    qApp->removeEventFilter(&presses);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RandomClerkEntries);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RandomClerkRegisters);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RandomClerkUnderWindowManager);

}
