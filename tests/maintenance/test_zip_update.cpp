// The postal-code dictionary update: the comma-text split and the row of a
// line, the line count, and the import of small invented files in the
// national layout (success, each failure, cancel), the download page address.
#include "core/CompanyDatabase.h"
#include "core/RestoreRecord.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"
#include "maintenance/TF_zip.h"
#include "maintenance/TF_zip_update.h"
#include "maintenance/ZipCsv.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "ZipUpdateFixture.h"
#include "ui/TF_progress.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>


using namespace Qt::StringLiterals;

namespace {

// Each case pairs one line with the fields it must give. RowOf picks columns by position, so a
// lost or extra empty field would shift every column after it.
TEST(ZipCsv, SplitsCommaText)
{
    // Outside quotes a blank separates like a comma, so "1 2,3" gives three fields, while the
    // blank after the comma in "x,y", z adds none. A trailing comma leaves an empty last field,
    // but an empty line gives no fields at all rather than one empty one.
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
    // Builds ten fields with the postal code at index 2, the prefecture at 6, the city at 7 and
    // the town at 8. The "0" at index 9 lies beyond the nine that are required, so these rows also
    // show that extra fields are accepted.
    auto fields = [](const QString &code, const QString &town) {
        return QStringList{u"13101"_s, u"100  "_s, code, u"ﾄｳｷｮｳﾄ"_s, u"ﾁﾖﾀﾞｸ"_s, u"ﾁﾖﾀﾞ"_s,
                           u"東京都"_s, u"千代田区"_s, town, u"0"_s};
    };
    // One row serves all the calls below; its columns are read only after a call that succeeded.
    zipcsv::ZipRow row;
    // RowOf reports through its return value: an empty string means the row was accepted, anything
    // else is the error text.
    EXPECT_EQ(zipcsv::RowOf(fields(u"1000001"_s, u"千代田"_s), row), QString());
    // The hyphen goes in after the third digit, so 1000001 becomes 100-0001.
    EXPECT_EQ(row.ZIPCODE, u"100-0001"_s);
    EXPECT_EQ(row.TODOUHUKEN, u"東京都"_s);
    EXPECT_EQ(row.SIKUTYOUSON, u"千代田区"_s);
    EXPECT_EQ(row.TYOUIKI, u"千代田"_s);
    EXPECT_EQ(zipcsv::RowOf(fields(u"0600000"_s, u"x"_s), row), QString());
    EXPECT_EQ(row.ZIPCODE, u"060-0000"_s);   // leading zero kept

    // Forty full-width characters fill the town column; one more does not fit.
    EXPECT_EQ(zipcsv::RowOf(fields(u"1000001"_s, QString(40, QChar(0x753A))), row), QString());
    // The limit counts encoded bytes, not characters: 41 characters of two bytes each make 82,
    // against the 80 allowed.
    EXPECT_EQ(zipcsv::RowOf(fields(u"1000001"_s, QString(41, QChar(0x753A))), row),
              u"TYOUIKI が 82 バイトです（80 バイトまで）。"_s);
    // Cutting the list to eight drops the town as well as the trailing "0". The message is about
    // the count, which has to be checked before index 8 is read.
    EXPECT_EQ(zipcsv::RowOf(fields(u"1000001"_s, u"x"_s).mid(0, 8), row),
              u"項目が 8 個しかありません（9 個必要です）。"_s);

    // The code is seven ASCII digits, the local-government code five.
    for (const QString &code : {u"100001"_s, u"10000011"_s, u"100-0001"_s, u"１０００００１"_s, QString()})
        EXPECT_EQ(zipcsv::RowOf(fields(code, u"x"_s), row), u"郵便番号「%1」が 7 桁の数字ではありません。"_s.arg(code));
    // The postal code stays valid here, so only the text put into the first column can cause the
    // refusal.
    QStringList title = fields(u"1000001"_s, u"x"_s);
    title[0] = u"全国地方公共団体コード"_s;
    EXPECT_EQ(zipcsv::RowOf(title, row), u"全国地方公共団体コード「全国地方公共団体コード」が 5 桁の数字ではありません。"_s);
}

TEST_F(ZipUpdate, CountsLinesByCarriageReturns)
{
    // The count is the carriage returns plus one: three line breaks give 4 although only three
    // lines hold text, and an empty file gives 1.
    EXPECT_EQ(zipcsv::GetLineCount(writeFile(u"a.csv"_s, "a\r\nb\r\nc\r\n")), 4);
    EXPECT_EQ(zipcsv::GetLineCount(writeFile(u"b.csv"_s, "a\r\nb\r\nc")), 3);
    EXPECT_EQ(zipcsv::GetLineCount(writeFile(u"c.csv"_s, "")), 1);
}

TEST_F(ZipUpdate, ReplacesTheDictionaryWithEveryLine)
{
    const Run r = update(writeLines(u"KEN_ALL.CSV"_s, goodLines()));
    EXPECT_EQ(r.shown, QStringList{u"データ読み込みが完了しました。"_s});
    EXPECT_TRUE(r.progressSeen);
    // Both windows must be disabled while the import runs and enabled again once it is over, and
    // F_progress must be null by then.
    EXPECT_TRUE(r.mainDisabledDuring);
    EXPECT_TRUE(r.windowDisabledDuring);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(F_progress);

    const QStringList after = dictionary();
    ASSERT_EQ(after.size(), 5);
    // Entries read code|prefecture|city|town, with the code already in its hyphenated form.
    EXPECT_TRUE(after.contains(u"060-0000|北海道|札幌市中央区|以下に掲載がない場合"_s));
    EXPECT_TRUE(after.contains(u"907-1801|沖縄県|八重山郡与那国町|与那国"_s));
    // The split town name stays two rows under one code.
    EXPECT_TRUE(after.contains(u"048-2402|北海道|余市郡仁木町|大江（１丁目、２丁目「６５１、６６２、"_s));
    // A postal code is therefore not unique in the dictionary. Merging or skipping rows by code
    // would lose the second half of this town name.
    EXPECT_TRUE(after.contains(u"048-2402|北海道|余市郡仁木町|６６８番地」以外、３丁目５、１３番地）"_s));

    // The search dialog finds them.
    TF_zip z;
    z.show();
    Msg::Script s;
    z.E_ZIP->setText(u"048-2402"_s);
    z.BitBtn1Click();
    // Searching the shared code must list both halves, and the count label must agree with the
    // data set.
    EXPECT_EQ(dm->CDS_Q_ZIP.recordCount(), 2);
    EXPECT_EQ(z.SB_SHITA0->text(), u"2件"_s);
}

TEST_F(ZipUpdate, LastLineWithoutLineBreakIsImported)
{
    // Joining three lines puts in only two line breaks, so the third line ends with the file.
    QByteArray bytes = cp932::encode(goodLines().mid(0, 3).join(u"\r\n"_s));
    const Run r = update(writeFile(u"tail.csv"_s, bytes));
    EXPECT_EQ(r.shown, QStringList{u"データ読み込みが完了しました。"_s});
    EXPECT_EQ(dictionary().size(), 3);
}

// A stray empty line (nothing but its line break) is skipped wherever it
// stands; the lines around it are imported.
TEST_F(ZipUpdate, EmptyLinesAreSkipped)
{
    const QStringList good = goodLines();
    // This text already ends in a line break, so each further break appended in the cases below
    // makes one empty line.
    const QByteArray crlf = cp932::encode(good.join(u"\r\n"_s)) + "\r\n";
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"one at the end", crlf + "\r\n"},
        {"two at the end", crlf + "\r\n\r\n"},
        {"between data lines", cp932::encode(good.mid(0, 2).join(u"\r\n"_s)) + "\r\n\r\n"
                                   + cp932::encode(good.mid(2).join(u"\r\n"_s)) + "\r\n"},
        {"at the start", "\r\n" + crlf},
        {"line feeds only", cp932::encode(good.join(u"\n"_s)) + "\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Run r = update(writeFile(u"blank.csv"_s, c.bytes));
        EXPECT_EQ(r.shown, QStringList{u"データ読み込みが完了しました。"_s});
        EXPECT_EQ(r.details, QString());
        // The cases import one after another into the same dictionary, so a count that stays at 5
        // also shows that each import replaces the rows instead of adding to them.
        EXPECT_EQ(dictionary().size(), 5);
        EXPECT_FALSE(dm->SQLC_ZIP.inTransaction());
    }
}

TEST_F(ZipUpdate, EveryFailureLeavesTheOldDictionary)
{
    QStringList eight = goodLines();
    eight[1] = u"01101,\"064  \",\"0640941\",\"ｶﾅ\",\"ｶﾅ\",\"ｶﾅ\",\"北海道\",\"札幌市中央区\""_s;
    QStringList longTown = goodLines();
    longTown[2] = line(u"9071801"_s, u"沖縄県"_s, u"八重山郡与那国町"_s, QString(41, QChar(0x753A)));
    QStringList letters = goodLines();
    letters[1] = line(u"ABCDEFG"_s, u"北海道"_s, u"札幌市中央区"_s, u"旭ケ丘"_s);
    // The zero byte is put in after encoding, on the third line, with two good lines ahead of it.
    QByteArray nul = cp932::encode(goodLines().mid(0, 2).join(u"\r\n"_s)) + "\r\n"
                     + cp932::encode(line(u"0640941"_s, u"北海道"_s, u"札幌市中央区"_s, u"旭#ケ丘"_s)).replace('#', '\0')
                     + "\r\n";   // '#' is never half of a two-byte character
    // The title has nine fields, so it passes the count check and is refused for the text in its
    // first column.
    const QString titleLine = u"全国地方公共団体コード,旧郵便番号,郵便番号,都道府県名カナ,市区町村名カナ,町域名カナ,"
                              "都道府県名,市区町村名,町域名"_s;
    // 0x82 opens a two-byte character and 0x20 cannot complete it. The line has nine fields and
    // valid codes, so the encoding is its only fault.
    QByteArray notSjis = cp932::encode(goodLines()[0]) + "\r\n" + cp932::encode(goodLines()[1]) + "\r\n"
                         + QByteArray("01101,\"064  \",\"0640941\",\"\x82\x20\",\"a\",\"a\",\"a\",\"a\",\"a\"\r\n");
    // A cancelAfter of 0 means the import is not cancelled. Cancelling expects no message at all,
    // and files without data or that cannot be found expect a message without details. A line
    // holding one blank is not skipped as empty: it splits into 0 fields and is an error.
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
        {"code of letters", writeLines(u"letters.csv"_s, letters), 0, {u"エラーが発生しました。"_s},
         u"2 行目: 郵便番号「ABCDEFG」が 7 桁の数字ではありません。"_s},
        {"NUL byte", writeFile(u"nul.csv"_s, nul), 0, {u"エラーが発生しました。"_s},
         u"3 行目: 制御文字（0x00）が含まれています。"_s},
        {"title line only", writeLines(u"title.csv"_s, {titleLine}), 0, {u"エラーが発生しました。"_s},
         u"1 行目: 全国地方公共団体コード「全国地方公共団体コード」が 5 桁の数字ではありません。"_s},
        {"empty file", writeFile(u"empty.csv"_s, QByteArray()), 0,
         {u"CSVファイルに郵便番号データがありません。郵便番号辞書は更新していません。"_s}, {}},
        {"empty lines only", writeFile(u"breaks.csv"_s, "\r\n\r\n"), 0,
         {u"CSVファイルに郵便番号データがありません。郵便番号辞書は更新していません。"_s}, {}},
        {"a line of blanks", writeFile(u"blanks.csv"_s, cp932::encode(goodLines()[0]) + "\r\n \r\n"), 0,
         {u"エラーが発生しました。"_s}, u"2 行目: 項目が 0 個しかありません（9 個必要です）。"_s},
        {"cancel after the first line", writeLines(u"cancel.csv"_s, goodLines()), 1, {}, {}},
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
        // A transaction left open would make the next import stop with the transaction error, as
        // the busy-connection test shows.
        EXPECT_FALSE(dm->SQLC_ZIP.inTransaction());
    }
}

TEST_F(ZipUpdate, RefusesAFileItCannotReadAndABusyConnection)
{
    const QString locked = writeLines(u"locked.csv"_s, goodLines());
    // Leaves the owner write permission only, so the file exists but cannot be opened for reading
    // by an ordinary user.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    QFile probe(locked);
    if (!probe.open(QIODevice::ReadOnly)) {   // the superuser reads it anyway
        EXPECT_EQ(update(locked).shown, QStringList{locked + u"を読み込めません。"_s});
        EXPECT_EQ(dictionary(), before);
    }
    probe.close();

    // The import must refuse when the dictionary's connection already has a transaction, rather
    // than join it.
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
    // The desktop services call this slot by the name given as text to setUrlHandler, so renaming
    // it would still compile but no address would arrive.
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
    // An empty stored address counts as none, so the next window falls back to the default.
    Registry(Registry::Root + u"\\Kankyo"_s).WriteString(u"ZIPURL"_s, QString());
    {
        TF_zip_update next;
        EXPECT_EQ(next.E_URL->text(), TF_zip_update::DefaultUrl);
    }

    ZipUrlCatcher catcher;
    // The schemes that must not open are caught too, so a wrongly opened address is counted here
    // instead of reaching the desktop.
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
    // The catcher is local to this test, so its handlers have to be removed before it is
    // destroyed.
    for (const char *scheme : {"https", "http", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}


// Postal codes kept in the company database: the search's re-connection
// comes in the one way into that file, so a restore's record of it refuses
// it with the Japanese reason; without the record it finds the rows.
TEST_F(ZipUpdate, TheSearchReconnectsToTheCompanyFileOnlyTheOneWayIn)
{
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        c.executeImmediate(u"CREATE TABLE T_ZIP (ZIPCODE VARCHAR(8), TODOUHUKEN VARCHAR(8), SIKUTYOUSON VARCHAR(20),"
                           u" TYOUIKI VARCHAR(40))"_s);
        fb::TransactionGuard tr(c);
        fb::Query(c, u"INSERT INTO T_ZIP VALUES ('900-0001', '沖縄県', '那覇市', '港町')"_s).exec();
        tr.commit();
    }
    fb::Connection &zip = dm->SQLC_ZIP;
    // Closed and pointed at the company file, the connection has to be opened again by the search
    // itself.
    zip.close();
    zip.setDatabase(dm->SQLC_DB.database());
    QString error;
    // The extra parentheses keep the comma between the initializers from splitting the macro's
    // argument.
    ASSERT_TRUE((RestoreRecord{.database = dm->SQLC_DB.database(), .safetyBackup = dir.filePath(u"s.GBK"_s)}.Write(&error)))
        << error.toStdString();
    TF_zip z;
    z.show();
    {
        Msg::Script s;
        z.E_ZIP->setText(u"900-0001"_s);
        z.BitBtn1Click();
        ASSERT_EQ(s.records.size(), 1);
        // The message is recorded with plain line feeds, so the carriage returns are taken out of
        // the expected text first.
        EXPECT_EQ(s.records[0].text, QString(CompanyDatabase::PendingText()).replace(u"\r\n"_s, u"\n"_s));
        EXPECT_FALSE(zip.isOpen());
    }
    ASSERT_TRUE(RestoreRecord::Clear(&error)) << error.toStdString();
    Msg::Script s;
    // The same dialog still holds 900-0001, so only the cleared record differs from the refused
    // search.
    z.BitBtn1Click();
    EXPECT_TRUE(zip.isOpen());
    EXPECT_EQ(dm->CDS_Q_ZIP.recordCount(), 1);
}

}

#include "test_zip_update.moc"
