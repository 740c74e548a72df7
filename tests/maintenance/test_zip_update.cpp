// The postal-code dictionary update: the comma-text split and the row of a
// line, the line count, and the import of small invented files in the
// national layout (success, each failure, cancel), the download page address.
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"
#include "maintenance/TF_zip.h"
#include "maintenance/TF_zip_update.h"
#include "maintenance/ZipCsv.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "ui/TF_progress.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ZipCsv, SplitsCommaText)
{
    const struct {
        const char *line;
        QStringList fields;
    } cases[] = {
        {"1,\"2 3\",4", {u"1"_s, u"2 3"_s, u"4"_s}},
        {"1 2,3", {u"1"_s, u"2"_s, u"3"_s}},
        {"1,,3", {u"1"_s, QString(), u"3"_s}},
        {"\"a\"\"b\"", {u"a\"b"_s}},
        {"\"x,y\", z", {u"x,y"_s, u"z"_s}},
        {"1,", {u"1"_s, QString()}},
        {"", {}},
    };
    for (const auto &c : cases) EXPECT_EQ(zipcsv::SplitCommaText(QString::fromUtf8(c.line)), c.fields) << c.line;
}

TEST(ZipCsv, RowOfTheNationalLayout)
{
    auto fields = [](const QString &code, const QString &town) {
        return QStringList{u"13101"_s, u"100  "_s, code, u"ﾄｳｷｮｳﾄ"_s, u"ﾁﾖﾀﾞｸ"_s, u"ﾁﾖﾀﾞ"_s,
                           u"東京都"_s, u"千代田区"_s, town, u"0"_s};
    };
    zipcsv::ZipRow row;
    EXPECT_EQ(zipcsv::RowOf(fields(u"1000001"_s, u"千代田"_s), row), QString());
    EXPECT_EQ(row.ZIPCODE, u"100-0001"_s);
    EXPECT_EQ(row.TODOUHUKEN, u"東京都"_s);
    EXPECT_EQ(row.SIKUTYOUSON, u"千代田区"_s);
    EXPECT_EQ(row.TYOUIKI, u"千代田"_s);
    EXPECT_EQ(zipcsv::RowOf(fields(u"0600000"_s, u"x"_s), row), QString());
    EXPECT_EQ(row.ZIPCODE, u"060-0000"_s);   // leading zero kept

    // Forty full-width characters fill the town column; one more does not fit.
    EXPECT_EQ(zipcsv::RowOf(fields(u"1000001"_s, QString(40, QChar(0x753A))), row), QString());
    EXPECT_EQ(zipcsv::RowOf(fields(u"1000001"_s, QString(41, QChar(0x753A))), row),
              u"TYOUIKI が 82 バイトです（80 バイトまで）。"_s);
    EXPECT_EQ(zipcsv::RowOf(fields(u"1000001"_s, u"x"_s).mid(0, 8), row),
              u"項目が 8 個しかありません（9 個必要です）。"_s);
}

class ZipUpdate : public WindowFixture {
protected:
    ZipUpdate() : WindowFixture(u"zipupdate"_s, {.mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        zipPath = createSampleZip(dir.filePath(u"ZIP.FDB"_s));
        execZip(u"INSERT INTO T_ZIP VALUES ('900-0001', '沖縄県', '那覇市', '港町')"_s);
        execZip(u"INSERT INTO T_ZIP VALUES ('900-0002', '沖縄県', '那覇市', '曙')"_s);
        dm->SQLC_ZIP.setDatabase(zipPath);
        dm->SQLC_ZIP.open();
        before = dictionary();
        ASSERT_EQ(before.size(), 6);
        w = new TF_zip_update(main.get());
        w->show();
    }
    void TearDown() override
    {
        delete w;
        WindowFixture::TearDown();
    }

    void execZip(const QString &sql) const
    {
        fb::Connection c;
        c.setDatabase(zipPath);
        c.open();
        fb::TransactionGuard tr(c);
        fb::Query(c, sql).exec();
        tr.commit();
    }
    // The dictionary as another workstation reads it, row by row.
    QStringList dictionary() const
    {
        fb::Connection c;
        c.setDatabase(zipPath);
        c.open();
        fb::Query q(c, u"SELECT ZIPCODE, TODOUHUKEN, SIKUTYOUSON, TYOUIKI FROM T_ZIP"_s);
        q.exec();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}.join(u'|');
        rows.sort();
        return rows;
    }

    // One line of the national file: 15 fields, the names quoted.
    static QString line(const QString &code, const QString &ken, const QString &city, const QString &town)
    {
        return u"01101,\"%1  \",\"%2\",\"ｶﾅ\",\"ｶﾅ\",\"ｶﾅ\",\"%3\",\"%4\",\"%5\",0,0,0,0,0,0"_s
            .arg(code.left(3), code, ken, city, town);
    }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString p = dir.filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return p;
    }
    QString writeLines(const QString &name, const QStringList &lines) const
    {
        QByteArray bytes;
        for (const QString &l : lines) bytes += cp932::encode(l) + "\r\n";
        return writeFile(name, bytes);
    }
    QStringList goodLines() const
    {
        return {line(u"0600000"_s, u"北海道"_s, u"札幌市中央区"_s, u"以下に掲載がない場合"_s),
                line(u"0640941"_s, u"北海道"_s, u"札幌市中央区"_s, u"旭ケ丘"_s),
                line(u"9071801"_s, u"沖縄県"_s, u"八重山郡与那国町"_s, u"与那国"_s),
                line(u"0482402"_s, u"北海道"_s, u"余市郡仁木町"_s, u"大江（１丁目、２丁目「６５１、６６２、"_s),
                line(u"0482402"_s, u"北海道"_s, u"余市郡仁木町"_s, u"６６８番地」以外、３丁目５、１３番地）"_s)};
    }

    // What the update showed: messages as texts; the error box as its text,
    // its details kept in `details`.
    struct Run {
        QStringList shown;
        QString details;
        bool mainDisabledDuring = false;
        bool windowDisabledDuring = false;
        bool progressSeen = false;
    };
    // Runs the update on the file; cancelAfter > 0 presses "中止" once that
    // many lines are imported.
    Run update(const QString &path, int cancelAfter = 0)
    {
        Run r;
        Msg::Script s;
        QString boxText;
        s.dialog([&](QDialog *d) {
            if (auto *box = qobject_cast<QMessageBox *>(d)) {
                boxText = box->text();
                r.details = box->detailedText();
            }
            return int(QMessageBox::Ok);
        });
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!F_progress) return;
            r.progressSeen = true;
            r.mainDisabledDuring = !main->isEnabled();
            r.windowDisabledDuring = !w->isEnabled();
            if (cancelAfter > 0 && F_progress->Count() >= cancelAfter && F_progress->BB_CANCEL->isEnabled())
                QTest::mouseClick(F_progress->BB_CANCEL, Qt::LeftButton);
        });
        watch.start();
        w->E_CSV_PATH->setText(path);
        w->A_EXEC->trigger();
        for (const Msg::Record &rec : s.records) r.shown << (rec.kind == Msg::Record::Dialog ? boxText : rec.text);
        return r;
    }

    QString zipPath;
    QStringList before;
    TF_zip_update *w = nullptr;
};

TEST_F(ZipUpdate, CountsLinesByCarriageReturns)
{
    EXPECT_EQ(zipcsv::GetLineCount(writeFile(u"a.csv"_s, "a\r\nb\r\nc\r\n")), 4);
    EXPECT_EQ(zipcsv::GetLineCount(writeFile(u"b.csv"_s, "a\r\nb\r\nc")), 3);
    EXPECT_EQ(zipcsv::GetLineCount(writeFile(u"c.csv"_s, "")), 1);
}

TEST_F(ZipUpdate, ReplacesTheDictionaryWithEveryLine)
{
    const Run r = update(writeLines(u"KEN_ALL.CSV"_s, goodLines()));
    EXPECT_EQ(r.shown, QStringList{u"データ読み込みが完了しました。"_s});
    EXPECT_TRUE(r.progressSeen);
    EXPECT_TRUE(r.mainDisabledDuring);
    EXPECT_TRUE(r.windowDisabledDuring);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(F_progress);

    const QStringList after = dictionary();
    ASSERT_EQ(after.size(), 5);
    EXPECT_TRUE(after.contains(u"060-0000|北海道|札幌市中央区|以下に掲載がない場合"_s));
    EXPECT_TRUE(after.contains(u"907-1801|沖縄県|八重山郡与那国町|与那国"_s));
    // The split town name stays two rows under one code.
    EXPECT_TRUE(after.contains(u"048-2402|北海道|余市郡仁木町|大江（１丁目、２丁目「６５１、６６２、"_s));
    EXPECT_TRUE(after.contains(u"048-2402|北海道|余市郡仁木町|６６８番地」以外、３丁目５、１３番地）"_s));

    // The search dialog finds them.
    TF_zip z;
    z.show();
    Msg::Script s;
    z.E_ZIP->setText(u"048-2402"_s);
    z.BitBtn1Click();
    EXPECT_EQ(dm->CDS_Q_ZIP.recordCount(), 2);
    EXPECT_EQ(z.SB_SHITA0->text(), u"2件"_s);
}

TEST_F(ZipUpdate, LastLineWithoutLineBreakIsImported)
{
    QByteArray bytes = cp932::encode(goodLines().mid(0, 3).join(u"\r\n"_s));
    const Run r = update(writeFile(u"tail.csv"_s, bytes));
    EXPECT_EQ(r.shown, QStringList{u"データ読み込みが完了しました。"_s});
    EXPECT_EQ(dictionary().size(), 3);
}

TEST_F(ZipUpdate, EveryFailureLeavesTheOldDictionary)
{
    QStringList eight = goodLines();
    eight[1] = u"01101,\"064  \",\"0640941\",\"ｶﾅ\",\"ｶﾅ\",\"ｶﾅ\",\"北海道\",\"札幌市中央区\""_s;
    QStringList longTown = goodLines();
    longTown[2] = line(u"9071801"_s, u"沖縄県"_s, u"八重山郡与那国町"_s, QString(41, QChar(0x753A)));
    QByteArray notSjis = cp932::encode(goodLines()[0]) + "\r\n" + cp932::encode(goodLines()[1]) + "\r\n"
                         + QByteArray("01101,\"064  \",\"0640941\",\"\x82\x20\",\"a\",\"a\",\"a\",\"a\",\"a\"\r\n");
    const struct {
        const char *name;
        QString path;
        int cancelAfter;
        QStringList shown;
        QString details;
    } cases[] = {
        {"eight fields", writeLines(u"eight.csv"_s, eight), 0, {u"エラーが発生しました。"_s},
         u"2 行目: 項目が 8 個しかありません（9 個必要です）。"_s},
        {"41 full-width", writeLines(u"long.csv"_s, longTown), 0, {u"エラーが発生しました。"_s},
         u"3 行目: TYOUIKI が 82 バイトです（80 バイトまで）。"_s},
        {"not Shift-JIS", writeFile(u"bad.csv"_s, notSjis), 0, {u"エラーが発生しました。"_s},
         u"3 行目: Shift-JIS のテキストではありません。"_s},
        {"cancel after two lines", writeLines(u"cancel.csv"_s, goodLines()), 2, {}, {}},
        {"empty path", QString(), 0, {u"読込むCSVファイルを指定してください。"_s}, {}},
        {"missing file", dir.filePath(u"none.csv"_s), 0, {u"CSVファイルを読込むことができません。"_s}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Run r = update(c.path, c.cancelAfter);
        EXPECT_EQ(r.shown, c.shown);
        EXPECT_EQ(r.details, c.details);
        EXPECT_EQ(dictionary(), before);
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(F_progress);
        EXPECT_FALSE(dm->SQLC_ZIP.inTransaction());
    }
}

TEST_F(ZipUpdate, RefusesAFileItCannotReadAndABusyConnection)
{
    const QString locked = writeLines(u"locked.csv"_s, goodLines());
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    QFile probe(locked);
    if (!probe.open(QIODevice::ReadOnly)) {   // the superuser reads it anyway
        EXPECT_EQ(update(locked).shown, QStringList{locked + u"を読み込めません。"_s});
        EXPECT_EQ(dictionary(), before);
    }
    probe.close();

    dm->SQLC_ZIP.startTransaction();
    EXPECT_EQ(update(writeLines(u"ok.csv"_s, goodLines())).shown,
              QStringList{u"トランザクションエラーが発生しました。"_s});
    dm->SQLC_ZIP.rollback();
    EXPECT_EQ(dictionary(), before);
}

// Receives the addresses the desktop would open.
class ZipUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST_F(ZipUpdate, KeepsAndOpensTheDownloadPage)
{
    EXPECT_EQ(w->E_URL->text(), TF_zip_update::DefaultUrl);
    w->E_URL->setText(u"https://example.jp/zip/all.html"_s);
    {
        Msg::Script s;
        w->A_URL_SAVE->trigger();
        EXPECT_EQ(texts(s), QStringList{u"URLを保存しました。"_s});
    }
    {
        TF_zip_update next;
        EXPECT_EQ(next.E_URL->text(), u"https://example.jp/zip/all.html"_s);
    }
    Registry(Registry::Root + u"\\Kankyo"_s).WriteString(u"ZIPURL"_s, QString());
    {
        TF_zip_update next;
        EXPECT_EQ(next.E_URL->text(), TF_zip_update::DefaultUrl);
    }

    ZipUrlCatcher catcher;
    for (const char *scheme : {"https", "http", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    const struct {
        const char *text;
        bool opens;
    } cases[] = {{"https://example.jp/zip/all.html", true},
                 {"file:///etc/passwd", false},
                 {"/etc/passwd", false},
                 {"mailto:a@example.jp", false}};
    for (const auto &c : cases) {
        catcher.opened.clear();
        w->E_URL->setText(QString::fromUtf8(c.text));
        w->A_URL_OPEN->trigger();
        EXPECT_EQ(catcher.opened.size(), c.opens ? 1 : 0) << c.text;
    }
    for (const char *scheme : {"https", "http", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Figures, not a timed test: a nationwide-sized file imported in one transaction.
TEST_F(ZipUpdate, DISABLED_NationwideFile)
{
    const int total = 125000;
    const QString path = dir.filePath(u"big.csv"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < total; ++i)
            f.write(cp932::encode(line(u"%1"_s.arg(i % 10000000, 7, 10, QLatin1Char('0')), u"東京都"_s,
                                       u"千代田区"_s, u"町域%1"_s.arg(i)))
                    + "\r\n");
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const long rssBefore = ru.ru_maxrss;
    QElapsedTimer t;
    t.start();
    const Run r = update(path);
    const qint64 ms = t.elapsed();
    getrusage(RUSAGE_SELF, &ru);
    EXPECT_EQ(r.shown, QStringList{u"データ読み込みが完了しました。"_s});
    EXPECT_EQ(dictionary().size(), total);
    std::printf("postal-code import of %d lines (%lld bytes): %.2f s, peak memory %ld KB before, %ld KB after\n",
                total, static_cast<long long>(QFileInfo(path).size()), ms / 1000.0, rssBefore, ru.ru_maxrss);
}

}

#include "test_zip_update.moc"
