/*
 * Builds a demonstration database: create makes the schema at a path, fill writes the connected
 * sample rows in one transaction, and after the connection is closed other modules and one last
 * function here add results, invoices, pay and training to the same file. The functions share no
 * variables, only the database and the list of site keys from clientsAndSites, so a later step
 * finds earlier rows by query, by list position or by an expected key number. Order therefore
 * matters: code tables come before guards, guards and sites before placements, and placements
 * before the steps that mark, price or stamp them. Nearly all values are worked out from loop
 * counters with remainders, so the rows vary yet repeat from run to run; only the log rows depend
 * on today's date.
 */
#include "SampleData.h"

#include "billing/SampleInvoices.h"
#include "payroll/SamplePayroll.h"
#include "training/SampleSummary.h"
#include "training/SampleTraining.h"
#include "results/SampleChecks.h"
#include "results/SampleResults.h"

#include "core/PasswordHash.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "schema/SchemaCreator.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QVariantMap>

#include <iterator>
#include <tuple>

namespace SampleData {

namespace {

// Row keys are text of ten digits with leading zeros, so key(7) gives 0000000007 and text order
// equals number order. Many functions build a key this way from a row's position instead of
// looking it up, which works only while the rows are inserted in that same order.
QString key(qint64 n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

// Runs a stored procedure and takes the first column of its first row as the new key, in the form
// key gives. The procedure name is joined into the statement text rather than bound, so it has to
// be a fixed name from the code, and a procedure that returns no row is not catered for.
QString newKey(fb::Connection &db, const char *procedure)
{
    fb::Query q(db, QStringLiteral("EXECUTE PROCEDURE ") + QString::fromLatin1(procedure));
    q.exec();
    q.next();
    return key(q.value(0).toLongLong());
}

// The next key of a table from its own rows, inside the caller's transaction.
QString nextKey(fb::Connection &db, const char *table, const char *column)
{
    // The keys are text, so they are cast before MAX compares them, and COALESCE turns the null of
    // an empty table into 0, making the first key 1. A table holding keys 1 to 4 gives 0000000005.
    // The caller must insert its row before asking again, or it gets the same key twice.
    fb::Query q(db, QStringLiteral("SELECT COALESCE(MAX(CAST(%1 AS BIGINT)), 0) + 1 FROM %2")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(table)));
    q.exec();
    q.next();
    return key(q.value(0).toLongLong());
}

// INSERT of the given columns; the column names are ours, the values bound.
void insert(fb::Connection &db, const char *table, const QVariantMap &row)
{
    QStringList cols, params;
    // The column list and the placeholder list are filled in the same pass, so the two stay in
    // step. A map with A and B becomes INSERT INTO T (A, B) VALUES (:A, :B). The map sorts by
    // column name, so the order in which a caller writes its columns has no effect.
    for (auto it = row.begin(); it != row.end(); ++it) {
        cols << it.key();
        params << QLatin1Char(':') + it.key();
    }
    fb::Query q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QString::fromLatin1(table), cols.join(QStringLiteral(", ")),
                             params.join(QStringLiteral(", "))));
    // Values are bound under the column name without the colon. Callers pass an empty QVariant for
    // a column without a value, and later queries such as TYUSHI_FLG IS NULL count on that being
    // stored as null.
    for (auto it = row.begin(); it != row.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

// Readings are kept in hiragana (the kana-row tabs look at them).
QString hiragana(const char *katakana)
{
    QString t = QString::fromUtf8(katakana);
    // The two kana blocks lie 0x60 apart in Unicode, so ア (30A2) becomes あ (3042). Characters
    // outside the tested range stay as they are: the long-vowel mark ー and spaces pass through,
    // and センター becomes せんたー.
    for (QChar &c : t)
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6) c = QChar(c.unicode() - 0x60);
    return t;
}

// Dates are stored as midnight of the day, which lets later queries compare them for equality or
// with a plain less-than. The parts must form a real date, so callers that compute the day keep it
// at 28 or below.
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
// A time of day needs some date in a QDateTime, and this fixed one serves for all of them. Only
// the time part carries meaning: control takes it out with time() and joins it to the real day. An
// end after midnight is simply a smaller time on the same date.
QDateTime clock(int h, int m) { return QDateTime(QDate(1899, 12, 31), QTime(h, m)); }

// Both users of this list index it with a remainder of 5, so a change in its length has to be made
// in address and rosterRecords too.
const char *const kTowns[] = {"見本町", "架空台", "仮名坂", "例示野", "試作丘"};

// A plainly fictitious address: the prefecture, "サンプル市" and an invented town.
void address(QVariantMap &row, int i, const char *prefix = "")
{
    // The prefix goes in front of each column name, for tables that hold a second address; the
    // calls here leave it out. The same i gives the same address, which clientsAndSites uses to
    // give a client and its billing place one address.
    const QString p = QString::fromLatin1(prefix);
    // The remainder keeps the number at two digits, 10 to 99. For i = 7, the value used for the
    // first site, the row gets 000-0017, サンプル市仮名坂4丁目 and 8番5号: town 7 % 5 = 2, block 1 + 7 % 4 =
    // 4, and house 1 + 49 % 15 = 5.
    row[p + QStringLiteral("YUBIN")] = QStringLiteral("000-00%1").arg(10 + i % 90);
    row[p + QStringLiteral("ADDRESS1")] = QStringLiteral("東京都");
    row[p + QStringLiteral("ADDRESS2")] = QStringLiteral("サンプル市") + QString::fromUtf8(kTowns[i % 5])
        + QStringLiteral("%1丁目").arg(1 + i % 4);
    row[p + QStringLiteral("ADDRESS3")] = QStringLiteral("%1番%2号").arg(1 + i % 20).arg(1 + (i * 7) % 15);
}

// The company row is updated, not inserted, and there is no WHERE, so the table must already hold
// its row when this runs; with an empty table the statement would change nothing. Columns not
// named here, such as the premium rates that clientsAndSites later copies to the sites, keep their
// values.
void company(fb::Connection &db)
{
    fb::Query q(db, QStringLiteral(
        "UPDATE T_KAISYA SET KAISYA_NAME = :KAISYA_NAME, DAIHYO = :DAIHYO, YUBIN = :YUBIN, "
        "ADDRESS1 = :ADDRESS1, ADDRESS2 = :ADDRESS2, ADDRESS3 = :ADDRESS3, TEL = :TEL, FAX = :FAX, "
        "KISYU = :KISYU, KIMATSU = :KIMATSU, SAMPLE_FLG = :SAMPLE_FLG, MAIL_HEADER = :MAIL_HEADER, "
        "MAIL_FOOTER = :MAIL_FOOTER"));
    q.bind(QStringLiteral("KAISYA_NAME"), QStringLiteral("サンプル警備保障株式会社"));
    q.bind(QStringLiteral("DAIHYO"), QStringLiteral("代表取締役　見本　太郎"));
    q.bind(QStringLiteral("YUBIN"), QStringLiteral("000-0001"));
    q.bind(QStringLiteral("ADDRESS1"), QStringLiteral("東京都"));
    q.bind(QStringLiteral("ADDRESS2"), QStringLiteral("サンプル市見本町1丁目"));
    q.bind(QStringLiteral("ADDRESS3"), QStringLiteral("1番1号"));
    q.bind(QStringLiteral("TEL"), QStringLiteral("000-000-0001"));
    q.bind(QStringLiteral("FAX"), QStringLiteral("000-000-0002"));
    // These two dates span April 2010 to March 2011, the year in which the January 2011 placements
    // and the training records of the sample fall.
    q.bind(QStringLiteral("KISYU"), day(2010, 4, 1));
    q.bind(QStringLiteral("KIMATSU"), day(2011, 3, 31));
    q.bind(QStringLiteral("SAMPLE_FLG"), QStringLiteral("サンプルデータ"));
    q.bind(QStringLiteral("MAIL_HEADER"), QStringLiteral("隊員各位\r\n下記の業務をお願いします。"));
    q.bind(QStringLiteral("MAIL_FOOTER"), QStringLiteral("サンプル警備保障　管制係"));
    q.exec();
    // The registration number printed on the invoices.
    fb::Query invoiceNo(db, QStringLiteral("UPDATE T_KAISYA SET S_JIGYOSYA_NO = :S_JIGYOSYA_NO"));
    invoiceNo.bind(QStringLiteral("S_JIGYOSYA_NO"), QStringLiteral("T9000000000001"));
    invoiceNo.exec();
}

// Three users, all without a password: the administrator with every right,
// an office clerk and a dispatcher with fewer.
void accounts(fb::Connection &db)
{
    // The refused list holds action names as found in ACTION_NAME, not action keys. A name that
    // T_ACTION does not contain has no effect, because the list is only looked up while going
    // through the actions that exist.
    struct Account { const char *cd, *name, *bikou; QStringList refused; };
    const QStringList office = {QStringLiteral("A_M_ACCOUNT"), QStringLiteral("A_KANKYO"),
                                QStringLiteral("A_RESTORE"), QStringLiteral("A_DELETE"),
                                QStringLiteral("S_LOCK_OFF"), QStringLiteral("K_LOCK_OFF")};
    // The dispatcher's list is built on the clerk's, so whatever is refused to the clerk is
    // refused here too: six names plus six more make twelve.
    const QStringList dispatch = office + QStringList{QStringLiteral("A_M_KAISYA"), QStringLiteral("A_SEIKYU"),
        QStringLiteral("A_NYUKIN"), QStringLiteral("A_KYUYO"), QStringLiteral("A_KARIBARAI"), QStringLiteral("A_BACKUP")};
    const Account list[] = {
        {"001", "管理者", "パスワードは空欄です。", {}},
        {"002", "事務　花子", "パスワードは空欄です。", office},
        {"003", "管制　一郎", "パスワードは空欄です。", dispatch},
    };
    fb::Query actions(db, QStringLiteral("SELECT ACTION_ID, ACTION_NAME FROM T_ACTION ORDER BY SORT_ID"));
    actions.exec();
    // The actions are read into memory once, as pairs of key and name, because each of the three
    // accounts goes through the whole list again.
    QList<QPair<QString, QString>> all;
    while (actions.next()) all.append({actions.value(0).toString(), actions.value(1).toString()});
    for (const Account &a : list) {
        const QString id = newKey(db, "STR_GET_ACCOUNT_ID");
        insert(db, "T_ACCOUNT", {{QStringLiteral("ACCOUNT_ID"), id},
                                 {QStringLiteral("ACCOUNT_CD"), QString::fromLatin1(a.cd)},
                                 {QStringLiteral("ACCOUNT_NAME"), QString::fromUtf8(a.name)},
                                 {QStringLiteral("PASS_WORD"), PasswordHash::make(QString())},
                                 {QStringLiteral("BIKOU"), QString::fromUtf8(a.bikou)}});
        // One row is written per account and action, for refused rights as well as granted ones,
        // so the table ends with three rows for each action. The refusal is a value in KYOKA, not
        // a missing row.
        for (const auto &[actionId, name] : all)
            insert(db, "T_ACC_ACTION", {{QStringLiteral("ACCOUNT_ID"), id}, {QStringLiteral("ACTION_ID"), actionId},
                                        {QStringLiteral("KYOKA"), a.refused.contains(name) ? QStringLiteral("不許可")
                                                                                           : QStringLiteral("許可")}});
    }
}

// Serves both tables that have these three columns. The position in the list gives the key and the
// code: the first name gets key 0000000001 and code 1. Guards, clients, vehicles and squads refer
// to these rows by number, so a new name belongs at the end of the list.
void codeTable(fb::Connection &db, const char *table, const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i)
        insert(db, table, {{QStringLiteral("SYOZOKU_ID"), key(i + 1)},
                           {QStringLiteral("SYOZOKU_CD"), QString::number(i + 1)},
                           {QStringLiteral("SYOZOKU_NAME"), names[i]}});
}

// Creates thirty guards, each with a master row and rows that hang on it, all worked out from the
// index i. It refers to offices, allowances, deductions and qualification types by key number, so
// both codeTable calls and codeTables must have run before it. Later functions read the guards
// back ordered by SYAIN_CD, which is the order of i.
void guards(fb::Connection &db)
{
    const char *const family[][2] = {
        {"佐藤", "サトウ"}, {"鈴木", "スズキ"}, {"高橋", "タカハシ"}, {"田中", "タナカ"}, {"伊藤", "イトウ"},
        {"渡辺", "ワタナベ"}, {"山本", "ヤマモト"}, {"中村", "ナカムラ"}, {"小林", "コバヤシ"}, {"加藤", "カトウ"},
        {"吉田", "ヨシダ"}, {"山田", "ヤマダ"}, {"佐々木", "ササキ"}, {"山口", "ヤマグチ"}, {"松本", "マツモト"}};
    const char *const male[][2] = {
        {"太郎", "タロウ"}, {"健一", "ケンイチ"}, {"誠", "マコト"}, {"浩二", "コウジ"}, {"大輔", "ダイスケ"},
        {"翔太", "ショウタ"}, {"隆", "タカシ"}, {"拓也", "タクヤ"}, {"和夫", "カズオ"}, {"直樹", "ナオキ"}};
    const char *const female[][2] = {
        {"花子", "ハナコ"}, {"陽子", "ヨウコ"}, {"恵美", "エミ"}, {"美咲", "ミサキ"}, {"裕子", "ユウコ"}};
    for (int i = 0; i < 30; ++i) {
        // True for i = 5, 11, 17, 23 and 29. For those five, i / 6 runs from 0 to 4, so each woman
        // gets a different given name.
        const bool woman = i % 6 == 5;
        const auto &f = family[(i * 7) % 15];
        const auto &g = woman ? female[(i / 6) % 5] : male[(i * 3) % 10];
        // As an example, i = 7 gives code 0008, office 2, a birth date of 8 August 1961 (91 % 40 =
        // 11 years after 1950, month 1 + 7, day 1 + 35 % 28) and a daily wage of 8500 + 2 * 500 =
        // 9500. The day of birth stays between 1 and 28 and so exists in any month.
        QVariantMap row{{QStringLiteral("SYAIN_ID"), newKey(db, "STR_GET_SYAIN_ID")},
                        {QStringLiteral("SYAIN_CD"), QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'))},
                        {QStringLiteral("SYAIN_NAME"), QString::fromUtf8(f[0]) + QStringLiteral("　") + QString::fromUtf8(g[0])},
                        {QStringLiteral("SYAIN_NAME_KANA"), hiragana(f[1]) + QStringLiteral(" ") + hiragana(g[1])},
                        {QStringLiteral("SYOZOKU_ID"), key(1 + i % 3)},
                        {QStringLiteral("TEL1"), QStringLiteral("000-1000-%1").arg(1000 + i)},
                        {QStringLiteral("BIRTH"), day(1950 + (i * 13) % 40, 1 + i % 12, 1 + (i * 5) % 28)},
                        {QStringLiteral("NYUSYA"), day(2003 + i % 8, 1 + (i * 5) % 12, 1)},
                        {QStringLiteral("SEX"), woman ? QStringLiteral("女") : QStringLiteral("男")},
                        {QStringLiteral("BLOOD"), QStringList{QStringLiteral("A"), QStringLiteral("O"), QStringLiteral("B"), QStringLiteral("AB")}[i % 4]},
                        // The first guard is salaried.
                        {QStringLiteral("KIHON_HOU"), i == 0 ? QStringLiteral("月給") : QStringLiteral("日給")},
                        {QStringLiteral("NIKKYU"), 8500 + (i % 5) * 500},
                        {QStringLiteral("SYOTEI_JIKAN_HI"), 8},
                        {QStringLiteral("SYOTEI_JIKAN_TSUKI"), 173.33},
                        {QStringLiteral("KOYO_KUBUN"), i % 4 == 0 ? QStringLiteral("正社員") : QStringLiteral("アルバイト")},
                        {QStringLiteral("SHIKYU_KUBUN"), QStringLiteral("月払い")},
                        {QStringLiteral("JIKYU"), 1100 + (i % 5) * 60},
                        {QStringLiteral("SHINTYO"), 160 + (i * 7) % 25},
                        {QStringLiteral("TAIJYU"), 55 + (i * 5) % 30},
                        {QStringLiteral("KOSHI"), 70 + (i * 3) % 20},
                        {QStringLiteral("KUTSU"), 24 + (i % 5) * 0.5},
                        {QStringLiteral("TAIYOBO_BIKOU"), i % 4 == 0 ? QStringLiteral("退職時に制服一式を返却すること。") : QString()}};
        for (const char *dayName : {"MON", "TUE", "WED", "THU", "FRI"}) row.insert(QString::fromLatin1(dayName), QStringLiteral("○"));
        // Week-end work is open to every third guard only, those with i % 3 = 0; the other guards
        // get the cross.
        for (const char *dayName : {"SAT", "SUN"}) row.insert(QString::fromLatin1(dayName), i % 3 ? QStringLiteral("×") : QStringLiteral("○"));
        address(row, i);
        // Most guards take their duties by mail (addresses of the reserved example domain).
        if (i % 5 != 4) row.insert(QStringLiteral("EMAIL"), QStringLiteral("guard%1@example.com").arg(i + 1, 2, 10, QLatin1Char('0')));
        // Health checks; two guards leave after the sample month.
        row.insert(QStringLiteral("SHINDAN_DATE"), day(2010, 4 + i % 6, 10));
        // The upper values run from 112 to 141 and the lower ones from 68 to 87, so the pair keeps
        // its order for any i.
        row.insert(QStringLiteral("KETSUATSU_MAX"), 112 + (i * 7) % 30);
        row.insert(QStringLiteral("KETSUATSU_MIN"), 68 + (i * 3) % 20);
        row.insert(QStringLiteral("DOCTOR_SYOKEN"), i % 7 == 3 ? QStringLiteral("要経過観察") : QStringLiteral("異常なし"));
        // These are the guards with codes 0010 and 0020. rosterRecords recognises them by this
        // column being filled and writes their reasons for leaving.
        if (i == 9 || i == 19) row.insert(QStringLiteral("TAISYA"), day(2011, 3, 31));
        // Two trainees, placed beside the others.
        if (i == 7 || i == 22) row.insert(QStringLiteral("MINARAI_FLG"), QStringLiteral("＊"));
        // Goes with the 月給 set for the same guard above; the other guards are on 日給 and get no
        // monthly amount.
        if (i == 0) row.insert(QStringLiteral("GEKKYU"), 230000);
        // The master row goes in before the rows below, which all carry its SYAIN_ID.
        insert(db, "T_SYAIN", row);
        // Qualifications, standing allowances and deductions, work categories.
        const QString guard = row.value(QStringLiteral("SYAIN_ID")).toString();
        // Every second guard gets one qualification, with the types 1 to 3 in rotation. The first
        // guard gets type 1 here, and rosterRecords adds types 2 and 3 to the same guard.
        if (i % 2 == 0)
            insert(db, "T_SHIKAKU", {{QStringLiteral("SHIKAKU_ID"), newKey(db, "STR_GET_SHIKAKU_ID")},
                                     {QStringLiteral("SYAIN_ID"), guard}, {QStringLiteral("SYUBETSU_ID"), key(1 + i % 3)},
                                     {QStringLiteral("IINKAI"), QStringLiteral("東京都公安委員会")},
                                     {QStringLiteral("KOFU_DATE"), day(2005 + i % 5, 4, 1)},
                                     {QStringLiteral("KOFU_NO"), QStringLiteral("第%1号").arg(10400 + i)},
                                     {QStringLiteral("G_SYOZOKU_ID"), key(1 + i % 2)}});
        // Each guard has one standing allowance, from 5000 to 7000. Guards with an odd i get
        // allowance 2, the per-day one of codeTables, and it is their nights that
        // allowancesAndItems pays for; those with an even i get allowance 1, which is paid per
        // job.
        insert(db, "T_SYAIN_TEATE", {{QStringLiteral("SYAIN_TEATE_ID"), newKey(db, "STR_GET_SYAIN_TEATE_ID")},
                                     {QStringLiteral("SYAIN_ID"), guard}, {QStringLiteral("TEATE_ID"), key(1 + i % 2)},
                                     {QStringLiteral("KIN"), 5000 + (i % 3) * 1000}});
        // The deduction is stored as a negative amount, and key 1 is the first entry of the
        // deduction list in codeTables.
        if (i % 3 == 0)
            insert(db, "T_SYAIN_KOJO", {{QStringLiteral("SYAIN_KOJO_ID"), newKey(db, "STR_GET_SYAIN_KOJO_ID")},
                                        {QStringLiteral("SYAIN_ID"), guard}, {QStringLiteral("KOJO_ID"), key(1)},
                                        {QStringLiteral("KIN"), -2000}});
        insert(db, "T_SYAIN_G_SYOZOKU", {{QStringLiteral("SYAIN_ID"), guard}, {QStringLiteral("SYOZOKU_ID"), key(1 + i % 2)}});
    }
}

// Uniforms and equipment with purchases, and lendings to the first guards.
void equipment(fb::Connection &db)
{
    // The field bought is the quantity purchased. Zero stands for no purchase: the item then gets
    // neither a quantity in SU nor a purchase row.
    struct Item { const char *cd, *name, *kana, *category, *size, *unit; bool reported; const char *bikou; int bought; };
    const Item items[] = {
        {"001", "夏制服上衣", "なつせいふくうわぎ", "制服", "M", "着", false, "", 20},
        {"002", "夏制服上衣", "なつせいふくうわぎ", "制服", "L", "着", false, "", 15},
        {"003", "冬制服上衣", "ふゆせいふくうわぎ", "制服", "M", "着", false, "", 12},
        {"004", "制帽", "せいぼう", "制服", "フリー", "個", false, "", 30},
        {"005", "防寒コート", "ぼうかんこーと", "防寒着", "L", "着", false, "クリーニング後に返却", 8},
        {"006", "警戒棒", "けいかいぼう", "護身用具", "60cm", "本", true, "公安委員会届出済み", 10},
        {"007", "警笛", "けいてき", "護身用具", "", "個", true, "", 25},
        {"008", "誘導灯", "ゆうどうとう", "装備品", "", "本", false, "", 40},
        {"009", "反射ベスト", "はんしゃべすと", "装備品", "フリー", "着", false, "", 30},
        {"010", "安全靴", "あんぜんぐつ", "装備品", "26cm", "足", false, "", 0},
    };
    int n = 0;
    for (const Item &it : items) {
        const QString id = newKey(db, "STR_GET_BIHIN_ID");
        insert(db, "T_BIHIN", {{QStringLiteral("BIHIN_ID"), id},
                               {QStringLiteral("BIHIN_CD"), QString::fromLatin1(it.cd)},
                               {QStringLiteral("HINMEI"), QString::fromUtf8(it.name)},
                               {QStringLiteral("HINMEI_KANA"), QString::fromUtf8(it.kana)},
                               {QStringLiteral("HINMOKU"), QString::fromUtf8(it.category)},
                               {QStringLiteral("SYUBETSU"), QString::fromUtf8(it.size)},
                               {QStringLiteral("TANI"), QString::fromUtf8(it.unit)},
                               {QStringLiteral("SU"), it.bought ? QVariant(it.bought) : QVariant()},
                               {QStringLiteral("TODOKEDE_FLG"), it.reported ? QVariant(QStringLiteral("●")) : QVariant()},
                               {QStringLiteral("BIKOU"), QString::fromUtf8(it.bikou)}});
        if (it.bought) {
            // The unit price follows the item's position, so the third item (n = 2) costs 1500 +
            // 500 * 2 = 2500, and the sixth starts again at 1500.
            insert(db, "T_BIHIN_SUB", {{QStringLiteral("BIHIN_ID"), id},
                                       {QStringLiteral("BIHIN_SUB_ID"), newKey(db, "STR_GET_BIHIN_SUB_ID")},
                                       {QStringLiteral("SHIIRE_DATE"), day(2010, 4, 1)},
                                       {QStringLiteral("SHIIRESAKI"), QStringLiteral("見本ユニフォーム株式会社")},
                                       {QStringLiteral("SU"), it.bought},
                                       {QStringLiteral("TANKA"), 1500 + 500 * (n % 5)}});
        }
        // Two or three guards hold one each; one of them gave it back.
        for (int g = 0; g < 2 + n % 2; ++g) {
            // The borrower is given by key number, without reading the guards, so the guards must
            // hold the keys 1 to 30. With n from 0 to 9 and g from 0 to 2, n * 3 + g runs from 0
            // to 29 without repeating, and so no guard borrows two items.
            QVariantMap row{{QStringLiteral("TAIYO_ID"), newKey(db, "STR_GET_TAIYO_ID")},
                            {QStringLiteral("SYAIN_ID"), key(1 + (n * 3 + g) % 30)},
                            {QStringLiteral("BIHIN_ID"), id},
                            {QStringLiteral("OUT_SU"), 1},
                            {QStringLiteral("OUT_DATE"), day(2010, 5 + g, 10)}};
            // Only the second lending of an item gets a return quantity and date; in the other
            // rows the two columns are left out, which marks the item as still held.
            if (g == 1) {
                row[QStringLiteral("IN_SU")] = 1;
                row[QStringLiteral("IN_DATE")] = day(2010, 12, 20);
            }
            insert(db, "T_TAIYOBO", row);
        }
        ++n;
    }
}

// This list and the next have five entries each and are indexed with i % 5, so clients i and i + 5
// share a contact and a head.
const char *const kContacts[] = {"見本　一子", "架空　二郎", "例示　三奈", "仮名　四郎", "試作　五月"};
const char *const kHeads[] = {"代表取締役　見本　一", "代表取締役　架空　二", "理事長　例示　三", "所長　仮名　四",
                              "代表取締役　試作　五"};

// The category is the row number in T_C_SYOZOKU: 1 for 官公庁, 2 for 民間企業, 3 for 個人. It also decides
// the form of address, and category 3 gets no head and no department line. The reading is written
// in katakana here and converted when the row is built.
struct Client { const char *name, *kana; int category; };
// The site list in clientsAndSites names its clients by position in this table, and the loop there
// runs over exactly ten entries. A change in order or number has to be carried over to both.
const Client kClients[] = {
    {"サンプル市役所", "サンプルシヤクショ", 1}, {"株式会社見本商事", "ミホンショウジ", 2},
    {"架空建設株式会社", "カクウケンセツ", 2}, {"例示不動産株式会社", "レイジフドウサン", 2},
    {"仮名電機株式会社", "カメイデンキ", 2}, {"サンプル県土木事務所", "サンプルケンドボクジムショ", 1},
    {"試作物流株式会社", "シサクブツリュウ", 2}, {"見本ショッピングセンター", "ミホンショッピングセンター", 2},
    {"架空学園", "カクウガクエン", 2}, {"例示　一郎", "レイジ イチロウ", 3},
};

// Returns the keys of the sites in order.
// What a site entered in the site dialog gets: the new-site defaults, a copy
// of every company pattern, and for a few sites equipment and allowances.
void sitePatternsAndExtras(fb::Connection &db, const QStringList &siteIds)
{
    // There is no WHERE, so every site gets these defaults. COALESCE leaves a state that is
    // already set, which is how the finished examination site keeps its 契約終了 while the others
    // become 契約期間中. The value O is bound once and stands for all seven week days.
    fb::Query defaults(db, QStringLiteral(
        "UPDATE T_GENBA SET END_FLG = COALESCE(END_FLG, :ON), HASU_SYORI = :HASU, KADO_KAKUNIN_FLG = '1', "
        "MON = :O, TUE = :O, WED = :O, THU = :O, FRI = :O, SAT = :O, SUN = :O, "
        "Y_SYUTSUDO_MIN = (SELECT FIRST 1 Y_SYUTSUDO_MIN FROM T_KADO_KAKUNIN)"));
    defaults.bind(QStringLiteral("ON"), QStringLiteral("契約期間中"));
    defaults.bind(QStringLiteral("HASU"), QStringLiteral("四捨五入"));
    defaults.bind(QStringLiteral("O"), QStringLiteral("○"));
    defaults.exec();
    // Joining the sites with the patterns without any condition gives each site its own copy of
    // each company pattern: 15 sites and 4 patterns would make 60 rows. The sites must all be in
    // the table by now, since one added later gets no copies.
    db.executeImmediate(QStringLiteral(
        "INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN,"
        " KYUKEI_JIKAN, TANKA, CAL_KUBUN, HAYADE_TANKA, ZANGYO_TANKA)"
        " SELECT G.GENBA_ID, M.PATTERN_ID, M.PATTERN_CD, M.WORK_KUBUN, M.KYUJITSU_KUBUN, M.KIHON_JIKAN,"
        " M.KYUKEI_JIKAN, M.TANKA, M.CAL_KUBUN, M.HAYADE_TANKA, M.ZANGYO_TANKA FROM T_GENBA G, T_S_PATTERN_M M"));
    // The same text serves as the target column list and, with M. in front of each name, as the
    // SELECT list, so the two cannot drift apart. The names must be parted by a comma and exactly
    // one blank, because the replacement below looks for that pair.
    QString pay = QStringLiteral("PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN, KYUKEI_JIKAN_D,"
                                 " KYUKEI_JIKAN_N, KYUKEI_JIKAN, CAL_KUBUN_GEKKYU, CAL_KUBUN_NIKKYU, CAL_KUBUN_JIKYU,"
                                 " GEKKYU_RITSU, NIKKYU_RITSU, JIKYU_RITSU, NISSU_KUBUN, NISSU, NISSU_TANI");
    for (int n = 1; n <= 6; ++n) pay += QStringLiteral(", HI_TANKA%1, JIKAN_TANKA%1").arg(n);
    // The first name gets its M. from the statement text and the others from the replacement:
    // PATTERN_ID, PATTERN_CD becomes M.PATTERN_ID, M.PATTERN_CD. The replacement runs on a copy
    // because replace changes the string it is called on, and the unprefixed list is needed for
    // the INSERT part.
    db.executeImmediate(QStringLiteral("INSERT INTO T_K_PATTERN (GENBA_ID, %1) SELECT G.GENBA_ID, M.%2"
                                       " FROM T_GENBA G, T_K_PATTERN_M M")
                            .arg(pay, QString(pay).replace(QStringLiteral(", "), QStringLiteral(", M."))));
    // The first site: daily prices, a radio set per shift, a monthly report fee and an allowance.
    auto first = [&db](const QString &sql) {
        // Gives the first column of the first row, or an empty QVariant when the query finds
        // nothing. The loop below tests for that and leaves out the booking.
        fb::Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    };
    const QVariant item = first(QStringLiteral("SELECT FIRST 1 BETTO_ID FROM T_BETTO ORDER BY BETTO_CD"));
    // SKIP 1 takes the second item by code. With the rows from codeTables the two are カラーコーン and
    // 保安灯.
    const QVariant item2 = first(QStringLiteral("SELECT FIRST 1 SKIP 1 BETTO_ID FROM T_BETTO ORDER BY BETTO_CD"));
    fb::Query perJob(db, QStringLiteral("SELECT FIRST 1 TEATE_ID FROM T_TEATE WHERE KIKAN_KUBUN = :K ORDER BY TEATE_CD"));
    perJob.bind(QStringLiteral("K"), QStringLiteral("業務別"));
    perJob.exec();
    const QVariant allowance = perJob.next() ? perJob.value(0) : QVariant();
    perJob.close();
    // Sets the same prices in the copies of all sites, wherever a calculation kind is given. It
    // has to follow the copying, and it touches only T_S_PATTERN, so the company patterns in
    // T_S_PATTERN_M keep their own prices.
    db.executeImmediate(QStringLiteral("UPDATE T_S_PATTERN SET TANKA = 18000, HAYADE_TANKA = 2500, ZANGYO_TANKA = 2500"
                                       " WHERE CAL_KUBUN IS NOT NULL"));
    // Everything above works on whole tables; from here on the rows belong to particular sites,
    // and siteIds[0] needs at least one entry.
    if (siteIds.isEmpty()) return;
    // The city office's night watch is also billed a monthly flat price.
    if (siteIds.size() > 1) {
        fb::Query monthly(db, QStringLiteral("UPDATE T_GENBA SET S_TSUKI_TANKA = 350000 WHERE GENBA_ID = :G"));
        monthly.bind(QStringLiteral("G"), siteIds[1]);
        monthly.exec();
    }
    // The two tables differ only in name, key column and key procedure, so one pass serves both:
    // two units of the first item, then one unit of the second. Inside the loop the name key means
    // the column name and hides the function key.
    for (const auto &[table, key, procedure, betto, su] :
         {std::tuple{"T_G_S_BETTO", "S_B_ID", "STR_GET_S_B_ID", item, 2},
          std::tuple{"T_G_S_BETTO_TSUKI", "S_B_TSUKI_ID", "STR_GET_S_B_TSUKI_ID", item2, 1}}) {
        if (betto.isNull()) continue;
        fb::Query prices(db, QStringLiteral("SELECT TANKA, G_TANKA FROM T_BETTO WHERE BETTO_ID = :B"));
        prices.bind(QStringLiteral("B"), betto);
        prices.exec();
        prices.next();
        // Both prices are read out before the query is closed. They are copied into the booking,
        // which therefore does not follow a later change of T_BETTO.
        const QVariant price = prices.value(0), cost = prices.value(1);
        prices.close();
        // The amounts are price times quantity: 300 * 2 = 600 charged and 100 * 2 = 200 cost for
        // the first item, 500 and 150 for the second. When a price is null the amount stays null
        // instead of becoming 0.
        insert(db, table, {{QString::fromLatin1(key), newKey(db, procedure)}, {QStringLiteral("GENBA_ID"), siteIds[0]},
                           {QStringLiteral("BETTO_ID"), betto}, {QStringLiteral("SU"), su},
                           {QStringLiteral("TANKA"), price}, {QStringLiteral("G_TANKA"), cost},
                           {QStringLiteral("KIN"), price.isNull() ? QVariant() : QVariant(price.toDouble() * su)},
                           {QStringLiteral("G_KIN"), cost.isNull() ? QVariant() : QVariant(cost.toDouble() * su)}});
    }
    // This is the booking that allowancesAndItems later finds by joining T_G_K_TEATE; without it
    // that function adds neither the per-job allowances nor the items. The pay pattern is given by
    // its key number, 3.
    if (!allowance.isNull())
        insert(db, "T_G_K_TEATE", {{QStringLiteral("K_T_ID"), newKey(db, "STR_GET_K_T_ID")},
                                   {QStringLiteral("GENBA_ID"), siteIds[0]}, {QStringLiteral("TEATE_ID"), allowance},
                                   {QStringLiteral("OUT_KUBUN"), QStringLiteral("全員")}, {QStringLiteral("KIN"), 500},
                                   {QStringLiteral("K_PATTERN_ID"), key(3)}});
}

// Writes the ten clients with a billing place each, then the fifteen sites, and completes the
// sites with rates and patterns. The returned keys are in the order of the site list, and squads,
// siteHistory, ledgerHistory and rosterRecords pick their sites from it by position.
QStringList clientsAndSites(fb::Connection &db)
{
    QStringList siteIds;
    QStringList custIds, basyoIds;
    for (int i = 0; i < 10; ++i) {
        const Client &c = kClients[i];
        const QString custId = newKey(db, "STR_GET_CUST_ID");
        custIds << custId;
        QVariantMap row{{QStringLiteral("CUST_ID"), custId},
                        {QStringLiteral("CUST_CD"), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))},
                        {QStringLiteral("CUST_NAME"), QString::fromUtf8(c.name)},
                        {QStringLiteral("CUST_NAME_KANA"), hiragana(c.kana)},
                        {QStringLiteral("KEISYO"), c.category == 3 ? QStringLiteral("様") : QStringLiteral("御中")},
                        {QStringLiteral("SYOZOKU_ID"), key(c.category)},
                        {QStringLiteral("TEL"), QStringLiteral("000-2000-%1").arg(1000 + i)},
                        {QStringLiteral("FAX"), QStringLiteral("000-2100-%1").arg(1000 + i)},
                        {QStringLiteral("SHIMEBI"), QStringLiteral("末日")},
                        {QStringLiteral("NYUKIN_TSUKI"), QStringLiteral("翌月")},
                        {QStringLiteral("NYUKINBI"), QStringLiteral("末日")},
                        {QStringLiteral("TANTO"), QString::fromUtf8(kContacts[i % 5])}};
        // Private clients are left without a head, so the column is absent from their rows rather
        // than empty.
        if (c.category != 3) row[QStringLiteral("SENPO_NAME")] = QString::fromUtf8(kHeads[i % 5]);
        address(row, i + 3);
        insert(db, "T_CUSTMOR", row);
        // Each client is billed at its own address.
        const QString basyoId = newKey(db, "STR_GET_BASYO_ID");
        basyoIds << basyoId;
        // The billing place takes its form of address, telephone, fax and contact from the
        // client's row, so that map must be complete up to here. Further down, address is called
        // with the same i + 3 as for the client, which makes the two addresses equal.
        QVariantMap b{{QStringLiteral("BASYO_ID"), basyoId},
                      {QStringLiteral("BASYO_CD"), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))},
                      {QStringLiteral("BASYO_NAME"), QString::fromUtf8(c.name)},
                      {QStringLiteral("BASYO_NAME_KANA"), hiragana(c.kana)},
                      {QStringLiteral("KEISYO"), row[QStringLiteral("KEISYO")]},
                      {QStringLiteral("CUST_ID"), custId},
                      {QStringLiteral("SYOZOKU_ID"), key(c.category)},
                      {QStringLiteral("TEL"), row[QStringLiteral("TEL")]},
                      {QStringLiteral("FAX"), row[QStringLiteral("FAX")]},
                      {QStringLiteral("SHIMEBI"), QStringLiteral("末日")},
                      {QStringLiteral("NYUKIN_TSUKI"), QStringLiteral("翌月")},
                      {QStringLiteral("NYUKINBI"), QStringLiteral("末日")},
                      {QStringLiteral("TANTO"), row[QStringLiteral("TANTO")]},
                      {QStringLiteral("HASU_SYORI"), QStringLiteral("四捨五入")},
                      // The invoice's addressee: the name, and the department on a second line.
                      {QStringLiteral("SEIKYUSAKI"), QString::fromUtf8(c.name)
                           + (c.category == 3 ? QString() : QStringLiteral("\r\n経理部"))},
                      // Invoice layouts and print options.
                      {QStringLiteral("SEIKYU_FORMAT"), i % 3 ? QStringLiteral("A4縦") : QStringLiteral("A4横　単価")},
                      {QStringLiteral("SEIKYU_MEISAI_FORMAT"), i % 2 ? QStringLiteral("A4縦") : QStringLiteral("A4縦　時間内")},
                      {QStringLiteral("P_OPTION1"), QStringLiteral("RB2")}, {QStringLiteral("P_OPTION2"), QStringLiteral("1")},
                      {QStringLiteral("P_OPTION3"), i % 4 ? QStringLiteral("RB7") : QStringLiteral("RB8")},
                      {QStringLiteral("P_OPTION5"), QStringLiteral("000")}, {QStringLiteral("P_OPTION6"), QStringLiteral("010")},
                      {QStringLiteral("P_OPTION7"), QStringLiteral("1111")}, {QStringLiteral("P_OPTION8"), QStringLiteral("1")},
                      {QStringLiteral("TAX_OUT"), QStringLiteral("税込み合計")}};
        address(b, i + 3);
        insert(db, "T_BASYO", b);
    }
    // The client is a position in kClients and so also in custIds and basyoIds, which were filled
    // in that order. The hours are full hours; an end below the start, such as 17 to 8, means a
    // duty that runs into the next morning. The work number becomes the key in G_SYOZOKU_ID.
    struct Site { int client; const char *name, *kana; int work; int from, to, people; };
    // The position in this list is used elsewhere as the site's number: 0 and 1 for the histories
    // and extras, 12 for the examination below, and others in squads, rosterRecords and
    // contactsAndComplaints. New sites belong at the end. The people add up to 29, which control
    // relies on when it deals out thirty guards.
    const Site sites[] = {
        {0, "サンプル市役所 本庁舎", "サンプルシヤクショ ホンチョウシャ", 1, 8, 17, 2},
        {0, "サンプル市役所 夜間", "サンプルシヤクショ ヤカン", 1, 17, 8, 1},
        {1, "見本商事 本社ビル", "ミホンショウジ ホンシャビル", 1, 8, 20, 2},
        {2, "架空建設 見本町道路工事", "カクウケンセツ ミホンチョウドウロコウジ", 2, 8, 17, 3},
        {2, "架空建設 架空台マンション新築", "カクウケンセツ カクウダイマンション", 2, 8, 17, 2},
        {3, "例示不動産 例示野ビル", "レイジフドウサン レイジノビル", 1, 9, 18, 1},
        {4, "仮名電機 工場正門", "カメイデンキ コウジョウセイモン", 1, 7, 19, 2},
        {4, "仮名電機 現金輸送", "カメイデンキ ゲンキンユソウ", 3, 9, 12, 2},
        {5, "県道見本線 交通誘導", "ケンドウミホンセン コウツウユウドウ", 2, 8, 17, 4},
        {6, "試作物流 倉庫", "シサクブツリュウ ソウコ", 1, 22, 6, 1},
        {7, "見本ショッピングセンター 駐車場", "ミホンショッピングセンター チュウシャジョウ", 2, 10, 20, 3},
        {7, "見本ショッピングセンター 店内巡回", "ミホンショッピングセンター テンナイジュンカイ", 1, 10, 21, 2},
        {8, "架空学園 入学試験", "カクウガクエン ニュウガクシケン", 2, 8, 16, 2},
        {8, "架空学園 校舎巡回", "カクウガクエン コウシャジュンカイ", 1, 18, 6, 1},
        {9, "例示邸 身辺警護", "レイジテイ シンペンケイゴ", 4, 9, 18, 1},
    };
    int i = 0;
    for (const Site &s : sites) {
        siteIds << newKey(db, "STR_GET_GENBA_ID");
        QVariantMap row{{QStringLiteral("GENBA_ID"), siteIds.last()},
                        {QStringLiteral("GENBA_CD"), QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'))},
                        {QStringLiteral("GENBA_NAME"), QString::fromUtf8(s.name)},
                        {QStringLiteral("GENBA_NAME_KANA"), QString::fromUtf8(s.kana)},
                        {QStringLiteral("G_SYOZOKU_ID"), key(s.work)},
                        {QStringLiteral("CUST_ID"), custIds[s.client]},
                        {QStringLiteral("SYOZOKU_ID"), key(kClients[s.client].category)},
                        {QStringLiteral("BASYO_ID"), basyoIds[s.client]},
                        {QStringLiteral("START_DATE"), day(2010, 4, 1)},
                        {QStringLiteral("START_TIME"), clock(s.from, 0)},
                        {QStringLiteral("END_TIME"), clock(s.to, 0)},
                        {QStringLiteral("HITSUYO_SU"), s.people}};
        // The entrance examination was a one-off job, over by the end of February.
        if (i == 12) {
            // Overwrites the common start date and sets the state already here, before the insert,
            // because the COALESCE in sitePatternsAndExtras only fills a state that is still
            // missing.
            row[QStringLiteral("START_DATE")] = day(2011, 1, 15);
            row[QStringLiteral("END_DATE")] = day(2011, 2, 28);
            row[QStringLiteral("END_FLG")] = QStringLiteral("契約終了");
        }
        // The offset of 7 differs from the 3 used for clients, so a site does not simply repeat
        // the address of the client with the same index.
        address(row, i + 7);
        insert(db, "T_GENBA", row);
        ++i;
    }
    // Sites take the company's premium rates and late-night period.
    db.executeImmediate(QStringLiteral(
        "UPDATE T_GENBA SET "
        "K_HAYADE_RITSU = (SELECT HAYADE_RITSU FROM T_KAISYA), K_ZANGYO_RITSU = (SELECT ZANGYO_RITSU FROM T_KAISYA), "
        "K_ZANGYO60_RITSU = (SELECT ZANGYO60_RITSU FROM T_KAISYA), K_SHINYA_RITSU = (SELECT SHINYA_RITSU FROM T_KAISYA), "
        "K_KYUJITSU_RITSU = (SELECT KYUJITSU_RITSU FROM T_KAISYA), K_CHIKOKU_RITSU = (SELECT CHIKOKU_RITSU FROM T_KAISYA), "
        "K_SOTAI_RITSU = (SELECT SOTAI_RITSU FROM T_KAISYA), "
        "K_HAYADE_RITSU_F = (SELECT HAYADE_RITSU_F FROM T_KAISYA), K_ZANGYO_RITSU_F = (SELECT ZANGYO_RITSU_F FROM T_KAISYA), "
        "K_ZANGYO60_RITSU_F = (SELECT ZANGYO60_RITSU_F FROM T_KAISYA), K_SHINYA_RITSU_F = (SELECT SHINYA_RITSU_F FROM T_KAISYA), "
        "K_KYUJITSU_RITSU_F = (SELECT KYUJITSU_RITSU_F FROM T_KAISYA), K_CHIKOKU_RITSU_F = (SELECT CHIKOKU_RITSU_F FROM T_KAISYA), "
        "K_SOTAI_RITSU_F = (SELECT SOTAI_RITSU_F FROM T_KAISYA), "
        "SHINYA_S_TIME = (SELECT SHINYA_S_TIME FROM T_KAISYA), SHINYA_E_TIME = (SELECT SHINYA_E_TIME FROM T_KAISYA)"));
    sitePatternsAndExtras(db, siteIds);
    return siteIds;
}

// Squads: one for each of a few sites, with their guards, and a reserve squad without site.
void squads(fb::Connection &db, const QStringList &siteIds)
{
    // The guards are read in the order of their codes, so the squads fill up with the guards of
    // guards() in sequence, starting with the first.
    QStringList guardIds;
    fb::Query q(db, QStringLiteral("SELECT SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"));
    q.exec();
    while (q.next()) guardIds << q.value(0).toString();
    // The site is a position in siteIds, with -1 for a squad without a site. The members field is
    // a number of guards, not a list of them.
    struct Squad { const char *name, *kana; int site; int affiliation; int members; };
    const Squad list[] = {
        {"本庁舎警備隊", "ホンチョウシャケイビタイ", 0, 1, 4},
        {"本社ビル警備隊", "ホンシャビルケイビタイ", 2, 1, 3},
        {"道路工事誘導隊", "ドウロコウジユウドウタイ", 3, 2, 5},
        {"工場正門警備隊", "コウジョウセイモンケイビタイ", 6, 3, 3},
        {"駐車場誘導隊", "チュウシャジョウユウドウタイ", 10, 2, 4},
        {"入学試験警備隊", "ニュウガクシケンケイビタイ", 12, 3, 2},
        {"予備隊", "ヨビタイ", -1, 1, 0},
    };
    // Runs on across the squads, so a guard belongs to one squad at most. The first squad takes
    // guards 1 to 4, the second 5 to 7; in all 21 of the 30 are placed and the last nine stay
    // without a squad.
    int next = 0;
    for (int i = 0; i < int(std::size(list)); ++i) {
        const Squad &s = list[i];
        const QString taiId = newKey(db, "STR_GET_TAI_ID");
        QVariantMap row{{QStringLiteral("TAI_ID"), taiId},
                        {QStringLiteral("TAI_CD"), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))},
                        {QStringLiteral("TAI_NAME"), QString::fromUtf8(s.name)},
                        {QStringLiteral("TAI_NAME_KANA"), QString::fromUtf8(s.kana)},
                        {QStringLiteral("SYOZOKU_ID"), key(s.affiliation)}};
        // The column is left out for the reserve squad. marksAndPatterns looks for squads whose
        // GENBA_ID is not null and so passes over it.
        if (s.site >= 0) row[QStringLiteral("GENBA_ID")] = siteIds.value(s.site);
        insert(db, "T_TAI", row);
        // The second condition ends the loop when the guards run out; the squads after that are
        // still written, but without members.
        for (int m = 0; m < s.members && next < guardIds.size(); ++m)
            insert(db, "T_TAI_SYAIN", {{QStringLiteral("TAI_ID"), taiId}, {QStringLiteral("SYAIN_ID"), guardIds[next++]}});
    }
}

// Work history of the first site kept from placements of 2010 (the period
// deletion writes such rows): guards who also work there in January 2011 and
// one who worked there only then.
void siteHistory(fb::Connection &db, const QStringList &siteIds)
{
    // The guard is a position in the list ordered by code, and the months are both counted, so {0,
    // 4, 9, 62} is the first guard from 1 April to 30 September 2010 with 62 days.
    struct Worked { int guard; int fromMonth, toMonth; int days; };
    const Worked rows[] = {{0, 4, 9, 62}, {1, 6, 12, 48}, {5, 1, 3, 20}, {11, 10, 12, 31}};
    QList<QStringList> guards;
    // The outer join keeps a guard without an office in the list. That matters because the rows
    // are addressed by position, and a dropped guard would move all those after it.
    fb::Query q(db, QStringLiteral("SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYOZOKU_ID, Z.SYOZOKU_CD,"
                                   " Z.SYOZOKU_NAME FROM T_SYAIN S LEFT OUTER JOIN T_SYOZOKU Z"
                                   " ON S.SYOZOKU_ID = Z.SYOZOKU_ID ORDER BY S.SYAIN_CD"));
    q.exec();
    while (q.next()) {
        QStringList g;
        for (int c = 0; c < 6; ++c) g << q.value(c).toString();
        guards << g;
    }
    fb::Query site(db, QStringLiteral("SELECT GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID FROM T_GENBA"
                                      " WHERE GENBA_ID = :GENBA_ID"));
    site.bind(QStringLiteral("GENBA_ID"), siteIds.value(0));
    site.exec();
    // Without the first site there is nothing to copy from, and no history is written.
    if (!site.next()) return;
    for (const Worked &w : rows) {
        if (w.guard >= guards.size()) continue;
        const QStringList &g = guards[w.guard];
        // The last day of a month is found as the day before the first of the next one, so months
        // of any length and December need no special case: month 9 gives 1 October less a day,
        // which is 30 September.
        const QDate to = QDate(2010, w.toMonth, 1).addMonths(1).addDays(-1);
        // Names and codes of the guard, office and site are written into the history row along
        // with the keys, so the row can be read on its own and keeps the values of this moment.
        insert(db, "T_GENBA_RIREKI", {{QStringLiteral("G_RIREKI_ID"), newKey(db, "STR_GET_G_RIREKI_ID")},
                                      {QStringLiteral("SYAIN_ID"), g[0]}, {QStringLiteral("SYAIN_CD"), g[1]},
                                      {QStringLiteral("SYAIN_NAME"), g[2]}, {QStringLiteral("SYOZOKU_ID"), g[3]},
                                      {QStringLiteral("SYOZOKU_CD"), g[4]}, {QStringLiteral("SYOZOKU_NAME"), g[5]},
                                      {QStringLiteral("GENBA_ID"), site.value(0)}, {QStringLiteral("GENBA_CD"), site.value(1)},
                                      {QStringLiteral("GENBA_NAME"), site.value(2)}, {QStringLiteral("CUST_ID"), site.value(3)},
                                      {QStringLiteral("BASYO_ID"), site.value(4)},
                                      {QStringLiteral("S_DATE"), day(2010, w.fromMonth, 1)},
                                      {QStringLiteral("E_DATE"), QDateTime(to, QTime(0, 0))},
                                      {QStringLiteral("NISSU"), w.days}});
    }
}

// Autumn 2010 at the second site, kept by a period deletion: a guard placed
// there again in January 2011, and one who worked there only then.
void ledgerHistory(fb::Connection &db, const QStringList &siteIds)
{
    // Must run after control, because the two guards are chosen by whether they have a placement
    // at this site in T_KANSEI_MEISAI. Run earlier, the search for a placed guard would find
    // nobody.
    fb::Query site(db, QStringLiteral("SELECT GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID FROM T_GENBA"
                                      " WHERE GENBA_ID = :GENBA_ID"));
    site.bind(QStringLiteral("GENBA_ID"), siteIds.value(1));
    site.exec();
    if (!site.next()) return;
    const QString guardColumns = QStringLiteral(
        "SELECT FIRST 1 S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYOZOKU_ID, Z.SYOZOKU_CD, Z.SYOZOKU_NAME"
        " FROM T_SYAIN S LEFT OUTER JOIN T_SYOZOKU Z ON S.SYOZOKU_ID = Z.SYOZOKU_ID WHERE ");
    // One condition serves both cases, used as it is for a guard who has a placement at the site
    // and with NOT in front for one who has none. Cancelled placements do not count as having
    // worked there.
    const QString placed = QStringLiteral(
        "EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.SYAIN_ID = S.SYAIN_ID AND M.GENBA_ID = :GENBA_ID"
        " AND M.TYUSHI_FLG IS NULL)");
    struct Span { bool placedToo; QDate from, to; int days; };
    const Span spans[] = {{true, QDate(2010, 9, 1), QDate(2010, 10, 31), 22},
                          {false, QDate(2010, 10, 1), QDate(2010, 11, 30), 18}};
    for (const Span &s : spans) {
        // The limit on the code belongs to the NOT case alone, since the conditional covers
        // everything up to the closing bracket. Codes have four digits, so the text comparison
        // works like a number comparison and the search starts at 0006. ORDER BY with FIRST 1 then
        // takes the lowest code that fits.
        fb::Query g(db, guardColumns + (s.placedToo ? placed : QStringLiteral("NOT ") + placed
                                                               + QStringLiteral(" AND S.SYAIN_CD > '0005'"))
                            + QStringLiteral(" ORDER BY S.SYAIN_CD"));
        g.bind(QStringLiteral("GENBA_ID"), site.value(0));
        g.exec();
        // If no guard fits, only this span is left out and the other one is still tried.
        if (!g.next()) continue;
        insert(db, "T_GENBA_RIREKI", {{QStringLiteral("G_RIREKI_ID"), newKey(db, "STR_GET_G_RIREKI_ID")},
                                      {QStringLiteral("SYAIN_ID"), g.value(0)}, {QStringLiteral("SYAIN_CD"), g.value(1)},
                                      {QStringLiteral("SYAIN_NAME"), g.value(2)}, {QStringLiteral("SYOZOKU_ID"), g.value(3)},
                                      {QStringLiteral("SYOZOKU_CD"), g.value(4)}, {QStringLiteral("SYOZOKU_NAME"), g.value(5)},
                                      {QStringLiteral("GENBA_ID"), site.value(0)}, {QStringLiteral("GENBA_CD"), site.value(1)},
                                      {QStringLiteral("GENBA_NAME"), site.value(2)}, {QStringLiteral("CUST_ID"), site.value(3)},
                                      {QStringLiteral("BASYO_ID"), site.value(4)},
                                      {QStringLiteral("S_DATE"), QDateTime(s.from, QTime(0, 0))},
                                      {QStringLiteral("E_DATE"), QDateTime(s.to, QTime(0, 0))},
                                      {QStringLiteral("NISSU"), s.days}});
    }
}

// A drawn likeness (head and shoulders on a pale ground) as JPEG bytes;
// empty when no JPEG writer is at hand.
QByteArray likenessJpeg()
{
    // The figure is put together from plain shapes, painted from back to front: each later shape
    // covers part of the earlier ones, so the order of the calls decides what is seen.
    QImage img(300, 400, QImage::Format_RGB32);
    img.fill(QColor(214, 226, 236));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 64, 86));
    // The ellipse reaches down to 510 in a picture 400 high, so the lower edge cuts it off and
    // only the shoulder line remains.
    p.drawEllipse(QRectF(30, 270, 240, 240));          // shoulders in a dark uniform
    p.setBrush(QColor(236, 204, 178));
    p.drawRect(QRectF(128, 220, 44, 60));              // neck
    p.drawEllipse(QRectF(92, 95, 116, 146));           // face
    p.setBrush(QColor(40, 40, 46));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is a half turn starting at three
    // o'clock, which gives the upper half of the ellipse.
    p.drawChord(QRectF(88, 84, 124, 110), 0, 180 * 16);   // hair
    p.setBrush(QColor(30, 40, 70));
    p.drawRect(QRectF(84, 70, 132, 34));               // cap
    // The painter has to let go of the image before the image is saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into bytes. When saving fails the result is an empty array, which
    // rosterRecords takes as a sign to leave the photo and its date alone.
    if (!img.save(&buffer, "JPG", 85)) return {};
    return bytes;
}

// What the guard and labour rosters show: domicile, kind of work, career,
// social insurance and reasons for leaving of every guard; the first guard's
// photo, further qualifications and earlier sites; the work of each site;
// initial and in-service training records with their course lines.
void rosterRecords(fb::Connection &db, const QStringList &siteIds)
{
    // Fills in the name of the work category where a site has no text of its own yet. It comes
    // first because the earlier sites of the first guard, further down, copy GENBA_WORK into their
    // history rows.
    db.executeImmediate(QStringLiteral(
        "UPDATE T_GENBA G SET GENBA_WORK = (SELECT Z.SYOZOKU_NAME FROM T_G_SYOZOKU Z"
        " WHERE Z.SYOZOKU_ID = G.G_SYOZOKU_ID) WHERE G.GENBA_WORK IS NULL"));

    struct Guard { QString id, name; bool leaving, fullTime; };
    QList<Guard> guards;
    {
        // The query lives in its own block, so it is finished before the updates of the same table
        // begin. A filled leaving date makes leaving true, and 正社員 makes fullTime true; with the
        // data of guards() that is every fourth guard, eight in all.
        fb::Query q(db, QStringLiteral("SELECT SYAIN_ID, SYAIN_NAME, TAISYA, KOYO_KUBUN FROM T_SYAIN ORDER BY SYAIN_CD"));
        q.exec();
        while (q.next())
            guards.append({q.value(0).toString(), q.value(1).toString(), !q.value(2).isNull(),
                           q.value(3).toString() == QStringLiteral("正社員")});
    }
    const char *const domiciles[] = {"北海道", "青森県", "新潟県", "静岡県", "福岡県"};
    const char *const careers[] = {"製造業（工場勤務）", "運送業（配送ドライバー）", "小売業（店舗販売）",
                                   "建設業（現場作業員）", "飲食業（調理補助）"};
    for (int i = 0; i < guards.size(); ++i) {
        const Guard &g = guards[i];
        // KISO_DATE and KOYO_DATE are taken from NYUSYA inside the statement, so those two always
        // equal the guard's own joining date and need no value from here.
        fb::Query q(db, QStringLiteral(
            "UPDATE T_SYAIN SET H_ADDRESS1 = :H1, H_ADDRESS2 = :H2, H_ADDRESS3 = :H3, JYUJI_GYOMU = :GYOMU,"
            " RIREKI = :RIREKI, KISO_NO = :KISO_NO, KISO_DATE = NYUSYA, KOYO_NO = :KOYO_NO, KOYO_DATE = NYUSYA,"
            " KENKO_NO = :KENKO_NO, KENKO_DATE = :KENKO_DATE, KOSEI_NO = :KOSEI_NO, KOSEI_DATE = :KOSEI_DATE,"
            " TAISYOKU_JIYU1 = :JIYU1, TAISYOKU_JIYU2 = :JIYU2 WHERE SYAIN_ID = :ID"));
        q.bind(QStringLiteral("ID"), g.id);
        q.bind(QStringLiteral("H1"), QString::fromUtf8(domiciles[i % 5]));
        q.bind(QStringLiteral("H2"), QStringLiteral("サンプル市") + QString::fromUtf8(kTowns[(i + 2) % 5]));
        q.bind(QStringLiteral("H3"), QStringLiteral("%1番地").arg(10 + i));
        q.bind(QStringLiteral("GYOMU"), i % 3 == 1 ? QStringLiteral("交通誘導警備業務") : QStringLiteral("施設警備業務"));
        q.bind(QStringLiteral("RIREKI"), QString::fromUtf8(careers[i % 5]) + QStringLiteral("　%1年").arg(3 + i % 7));
        // The steps of 37 and, below, 41 give each guard a different number: i = 2 gets
        // 0000-100074 here and 0000-200082-0 in KOYO_NO.
        q.bind(QStringLiteral("KISO_NO"), QStringLiteral("0000-%1").arg(100000 + i * 37));
        q.bind(QStringLiteral("KOYO_NO"), QStringLiteral("0000-%1-0").arg(200000 + i * 41));
        // These two numbers and their dates are filled for full-time guards only and bound as
        // empty values for the rest. The year 2003 + i % 8 repeats the formula of the joining year
        // in guards(), which fits because i counts the guards in the same order.
        q.bind(QStringLiteral("KENKO_NO"), g.fullTime ? QVariant(QStringLiteral("見本 %1").arg(i + 1)) : QVariant());
        q.bind(QStringLiteral("KENKO_DATE"), g.fullTime ? QVariant(day(2003 + i % 8, 4, 1)) : QVariant());
        q.bind(QStringLiteral("KOSEI_NO"), g.fullTime ? QVariant(QStringLiteral("架空 %1").arg(i + 1)) : QVariant());
        q.bind(QStringLiteral("KOSEI_DATE"), g.fullTime ? QVariant(day(2003 + i % 8, 4, 1)) : QVariant());
        q.bind(QStringLiteral("JIYU1"), g.leaving ? QVariant(QStringLiteral("退職")) : QVariant());
        q.bind(QStringLiteral("JIYU2"), g.leaving ? QVariant(QStringLiteral("一身上の都合により")) : QVariant());
        q.exec();
    }
    // From here on the first guard is needed by name and key.
    if (guards.isEmpty()) return;

    // The first guard: photo, two more qualifications, three earlier sites.
    const Guard &first = guards.first();
    const QByteArray photo = likenessJpeg();
    if (!photo.isEmpty()) {
        fb::Query q(db, QStringLiteral("UPDATE T_SYAIN SET PICTURE1 = :P, PHOTO_DATE = :D WHERE SYAIN_ID = :ID"));
        q.bind(QStringLiteral("P"), photo);
        q.bind(QStringLiteral("D"), day(2010, 4, 1));
        q.bind(QStringLiteral("ID"), first.id);
        q.exec();
    }
    // Adds types 2 and 3 to the type 1 that guards() has already given this guard, so the first
    // guard holds three qualifications.
    const struct { int type; const char *no; int year; int category; } more[] = {
        {2, "第20556号", 2007, 1}, {3, "第3120号", 2009, 1}};
    for (const auto &m : more)
        insert(db, "T_SHIKAKU", {{QStringLiteral("SHIKAKU_ID"), newKey(db, "STR_GET_SHIKAKU_ID")},
                                 {QStringLiteral("SYAIN_ID"), first.id}, {QStringLiteral("SYUBETSU_ID"), key(m.type)},
                                 {QStringLiteral("IINKAI"), QStringLiteral("東京都公安委員会")},
                                 {QStringLiteral("KOFU_DATE"), day(m.year, 10, 1)},
                                 {QStringLiteral("KOFU_NO"), QString::fromUtf8(m.no)},
                                 {QStringLiteral("G_SYOZOKU_ID"), key(m.category)}});
    // The statement is prepared once and run again for each earlier site with a new GENBA_ID.
    fb::Query site(db, QStringLiteral("SELECT GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID,"
                                      " G_SYOZOKU_ID FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
    const struct { int site; int year, fromMonth, toMonth, days; } earlier[] = {
        {2, 2008, 5, 12, 120}, {5, 2009, 1, 6, 98}, {6, 2009, 7, 12, 104}};
    // The entry {2, 2008, 5, 12, 120} becomes 1 May to 31 December 2008 with 120 days at the third
    // site. An entry whose site does not exist is passed over.
    for (const auto &e : earlier) {
        site.bind(QStringLiteral("GENBA_ID"), siteIds.value(e.site));
        site.exec();
        if (!site.next()) continue;
        insert(db, "T_GENBA_RIREKI", {{QStringLiteral("G_RIREKI_ID"), newKey(db, "STR_GET_G_RIREKI_ID")},
                                      {QStringLiteral("SYAIN_ID"), first.id}, {QStringLiteral("SYAIN_NAME"), first.name},
                                      {QStringLiteral("GENBA_ID"), site.value(0)}, {QStringLiteral("GENBA_CD"), site.value(1)},
                                      {QStringLiteral("GENBA_NAME"), site.value(2)}, {QStringLiteral("GENBA_WORK"), site.value(3)},
                                      {QStringLiteral("CUST_ID"), site.value(4)}, {QStringLiteral("BASYO_ID"), site.value(5)},
                                      {QStringLiteral("G_SYOZOKU_ID"), site.value(6)},
                                      {QStringLiteral("S_DATE"), day(e.year, e.fromMonth, 1)},
                                      {QStringLiteral("E_DATE"), QDateTime(QDate(e.year, e.toMonth, 1).addMonths(1).addDays(-1), QTime(0, 0))},
                                      {QStringLiteral("NISSU"), e.days}});
    }

    // Training records of fiscal 2010 (basic 0, duty 1 with its work category).
    struct Course { const char *name; double hours; };
    // The guards are given as a first and a last position, both included. A category of 0 means
    // that the record has none, which goes with kubun 0 for basic education.
    struct Record {
        const char *kind; QDate held; int half; int kubun; int category; int firstGuard, lastGuard;
        QList<Course> courses;
    };
    const Record records[] = {
        {"新任教育（一般）", {2010, 4, 5}, 1, 0, 0, 0, 3,
         {{"警備業務実施の基本原則", 3}, {"警備員の資質の向上", 2}, {"警備業法その他の法令", 3},
          {"事故発生時の警察への連絡と応急措置", 3}, {"護身用具の使用方法", 4}}},
        {"新任教育（一般）", {2010, 4, 7}, 1, 1, 1, 0, 3,
         {{"施設警備業務の実施方法", 4}, {"施設での事故発生時の措置", 3}, {"警報装置の取扱い", 3}}},
        {"新任教育（一般）", {2010, 4, 9}, 1, 1, 2, 0, 3, {{"交通誘導の実施方法", 5}, {"交通事故発生時の応急措置", 5}}},
        {"現任教育", {2010, 9, 10}, 1, 0, 0, 0, 9,
         {{"警備業法等の法令の改正点", 1}, {"事故発生時の連絡と応急措置", 1}, {"護身用具の使用方法", 1}}},
        {"現任教育", {2010, 9, 17}, 1, 1, 2, 0, 9, {{"交通誘導の基本動作", 2}, {"合図の方法", 1}}},
        {"現任教育", {2010, 12, 3}, 2, 0, 0, 0, 9, {{"最近の事故事例と対策", 2}, {"救急法", 1}}},
        {"現任教育", {2011, 1, 14}, 2, 1, 2, 0, 9, {{"冬季の交通誘導の留意点", 2}}},
    };
    for (const Record &r : records) {
        // The key comes from the rows already in the table, so the record must be inserted before
        // the next pass asks for another. The course lines and participants below carry the same
        // key.
        const QString id = nextKey(db, "T_KYOIKU_J", "JISSHI_ID");
        QVariantMap row{{QStringLiteral("JISSHI_ID"), id},
                        {QStringLiteral("JISSHI_NAME"), QString::fromUtf8(r.kind) + (r.kubun == 0 ? QStringLiteral("（基本教育）")
                                                                                                 : QStringLiteral("（業務別教育）"))},
                        {QStringLiteral("JISSHI_DATE"), QDateTime(r.held, QTime(0, 0))},
                        {QStringLiteral("JISSHI_BASYO"), QStringLiteral("本社研修室")},
                        {QStringLiteral("SHINNIN"), QString::fromUtf8(r.kind)},
                        {QStringLiteral("NENDO"), 2010}, {QStringLiteral("HANKI"), r.half},
                        {QStringLiteral("KUBUN_ID"), r.kubun}};
        // The column is written only for records that name a work category; for the others it
        // stays out of the row.
        if (r.category) row.insert(QStringLiteral("G_SYOZOKU_ID"), key(r.category));
        insert(db, "T_KYOIKU_J", row);
        // The numbering of the course lines starts again at 1 for each record, so a line is
        // identified by JISSHI_ID and JISSHI_SUB_ID together, not by the second alone.
        int n = 0;
        for (const Course &c : r.courses)
            insert(db, "T_KYOIKU_J_SUB", {{QStringLiteral("JISSHI_ID"), id}, {QStringLiteral("JISSHI_SUB_ID"), key(++n)},
                                          {QStringLiteral("KOSYU_NAME"), QString::fromUtf8(c.name)},
                                          {QStringLiteral("JIKAN"), c.hours},
                                          {QStringLiteral("J_SYAIN_NAME"), QStringLiteral("見本　次郎")}});
        // The upper position is included, so 0 to 3 means four guards and 0 to 9 ten; with fewer
        // guards in the table the loop stops at the last one.
        for (int g = r.firstGuard; g <= r.lastGuard && g < guards.size(); ++g)
            insert(db, "T_KYOIKU_J_SYAIN", {{QStringLiteral("JISSHI_ID"), id}, {QStringLiteral("SYAIN_ID"), guards[g].id}});
    }
}

// Response categories, a few contact entries of January 2011 and complaints
// about some sites.
void contactsAndComplaints(fb::Connection &db)
{
    // Clients and sites are read back by code, which gives the order of the lists in
    // clientsAndSites, and the entries below pick from them by position.
    QStringList custIds;
    {
        fb::Query q(db, QStringLiteral("SELECT CUST_ID FROM T_CUSTMOR ORDER BY CUST_CD"));
        q.exec();
        while (q.next()) custIds << q.value(0).toString();
    }
    struct SiteRow { QString id, cust, basyo; };
    QList<SiteRow> sites;
    {
        fb::Query q(db, QStringLiteral("SELECT GENBA_ID, CUST_ID, BASYO_ID FROM T_GENBA ORDER BY GENBA_CD"));
        q.exec();
        while (q.next()) sites << SiteRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    }
    // Needed beyond having nothing to show: the positions below are taken modulo the list sizes,
    // and a size of 0 would be a division by zero.
    if (custIds.isEmpty() || sites.isEmpty()) return;
    // The kind in a contact entry counts from 1 in this list, because the keys written here do:
    // kind 3 is 見積提出.
    const char *const kinds[] = {"訪問", "電話", "見積提出", "契約更新", "請求連絡"};
    for (int i = 0; i < int(std::size(kinds)); ++i)
        insert(db, "T_R_KUBUN", {{QStringLiteral("R_KUBUN_ID"), key(i + 1)},
                                 {QStringLiteral("R_KUBUN_CD"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                                 {QStringLiteral("R_KUBUN_NAME"), QString::fromUtf8(kinds[i])}});
    // An amount of -1 means that none was recorded, which keeps 0 available as a real amount. An
    // empty remark means that the column is left out.
    struct Contact { int day, client, kind; const char *text; double amount; const char *remark; };
    const Contact contacts[] = {
        {5, 0, 1, "年始の挨拶に伺いました。", -1, ""},
        {7, 1, 2, "新年度の警備計画について問い合わせあり。\r\n来週訪問予定。", -1, "担当者不在時は総務課へ"},
        {12, 1, 3, "本社ビル常駐警備の見積書を提出。", 350000, ""},
        {14, 2, 2, "工事区間の延長に伴う誘導員の増員依頼。", 2, "2名増員"},
        {18, 3, 4, "契約を1年間更新。", -1, ""},
        {20, 4, 5, "12月分請求書の送付先変更の連絡。", -1, "経理部宛に変更"},
        {25, 5, 1, "駐車場誘導の配置について打合せ。", -1, ""},
        {27, 0, 2, "2月の臨時警備の依頼。", 3, "3日間"},
    };
    for (const Contact &c : contacts) {
        QVariantMap row{{QStringLiteral("RIREKI_ID"), newKey(db, "STR_GET_RIREKI_ID")},
                        {QStringLiteral("CUST_ID"), custIds.value(c.client % custIds.size())},
                        {QStringLiteral("RIREKI_DATE"), day(2011, 1, c.day)},
                        {QStringLiteral("R_KUBUN_ID"), key(c.kind)},
                        {QStringLiteral("NAIYO"), QString::fromUtf8(c.text)}};
        // The amount is a plain number whose meaning depends on the entry: 350000 is a quotation,
        // while 2 and 3 go with remarks about two guards and three days.
        if (c.amount >= 0) row[QStringLiteral("KINGAKU")] = c.amount;
        if (*c.remark) row[QStringLiteral("BIKOU")] = QString::fromUtf8(c.remark);
        insert(db, "T_TAIO_RIREKI", row);
    }
    // The site is a position in the site list. Client and billing place are not given but taken
    // from that site's row, so the three keys of a complaint belong together.
    struct Complaint { int day, hour, site; const char *person, *tel, *text, *cause, *answer, *measure, *staff; };
    const Complaint complaints[] = {
        {6, 10, 0, "近隣住民", "000-3000-0001", "誘導員の声が大きく早朝からうるさい。", "朝礼時の点呼を屋外で行っていた。",
         "ご迷惑をおかけしたことをお詫びしました。", "点呼を詰所内で行うよう指導。", "見本　次郎"},
        {13, 15, 3, "通行人", "000-3000-0002", "工事現場の歩行者誘導が不親切だった。\r\n車椅子の方への配慮がなかった。",
         "誘導員への教育が不足していた。", "現場責任者から謝罪しました。", "歩行者誘導の現任教育を実施。", "架空　三郎"},
        {21, 9, 6, "工場担当者", "000-3000-0003", "正門の受付対応が遅い。", "交替時の引継ぎに時間がかかっていた。",
         "引継ぎ方法を見直すと回答。", "交替時刻を10分前倒し。", "見本　次郎"},
    };
    for (int i = 0; i < int(std::size(complaints)); ++i) {
        const Complaint &c = complaints[i];
        // value returns a copy, and the constant reference keeps that copy alive until the end of
        // the pass.
        const SiteRow &site = sites.value(c.site % sites.size());
        auto lines = [](const char *t) { return QString::fromUtf8(t); };
        // The key is the position in the list, not one asked from the database, so the table has
        // to be empty before this runs. Every complaint is timed at half past its hour.
        insert(db, "T_KUJYO", {{QStringLiteral("KUJYO_ID"), key(i + 1)},
                               {QStringLiteral("U_DATE"), day(2011, 1, c.day)},
                               {QStringLiteral("U_TIME"), clock(c.hour, 30)},
                               {QStringLiteral("CUST_ID"), site.cust},
                               {QStringLiteral("BASYO_ID"), site.basyo},
                               {QStringLiteral("GENBA_ID"), site.id},
                               {QStringLiteral("SHINKOKUSYA_NAME"), QString::fromUtf8(c.person)},
                               {QStringLiteral("TEL"), QString::fromUtf8(c.tel)},
                               {QStringLiteral("NAIYO"), lines(c.text)},
                               {QStringLiteral("GENIN"), lines(c.cause)},
                               {QStringLiteral("BENMEI"), lines(c.answer)},
                               {QStringLiteral("KAIZEN"), lines(c.measure)},
                               {QStringLiteral("K_SYAIN"), QString::fromUtf8(c.staff)}});
    }
}

// A few rows of each remaining code table, so that every list shows something.
void codeTables(fb::Connection &db)
{
    // The order of the entries counts, because guards() names these rows by key number: allowances
    // 1 and 2, deduction 1 and the first three qualification types. The period is what others
    // search by: sitePatternsAndExtras looks for 業務別 and allowancesAndItems for 日別.
    struct Teate { const char *name, *tax, *period, *premium, *remark; };
    const Teate teate[] = {
        {"交通誘導手当", "課税", "業務別", "対象", "交通誘導の現場に就いた日"},
        {"夜勤手当", "課税", "日別", "対象", ""},
        {"資格手当", "課税", "月別", "対象", "交通誘導警備業務検定の保有者"},
        {"通勤手当", "非課税", "月別", "対象外", "非課税限度額まで"},
    };
    // Counts the codes 001, 002 and so on and is set back to 0 for each further table, so codes
    // and keys run side by side in tables that start out empty.
    int i = 0;
    for (const Teate &t : teate)
        insert(db, "T_TEATE", {{QStringLiteral("TEATE_ID"), nextKey(db, "T_TEATE", "TEATE_ID")},
                               {QStringLiteral("TEATE_CD"), QStringLiteral("%1").arg(++i, 3, 10, QLatin1Char('0'))},
                               {QStringLiteral("TEATE_NAME"), QString::fromUtf8(t.name)},
                               {QStringLiteral("KAZEI_KUBUN"), QString::fromUtf8(t.tax)},
                               {QStringLiteral("KIKAN_KUBUN"), QString::fromUtf8(t.period)},
                               {QStringLiteral("CHINGIN_KUBUN"), QString::fromUtf8(t.premium)},
                               {QStringLiteral("BIKOU"), QString::fromUtf8(t.remark)}});

    // The income flag becomes a circle in SYOTOKU_KOJO and is set for 社会保険料 alone; for the others
    // the column is left out.
    struct Kojo { const char *name; bool income; };
    const Kojo kojo[] = {{"制服貸与料", false}, {"寮費", false}, {"社会保険料", true}, {"前払金返済", false}};
    i = 0;
    for (const Kojo &k : kojo) {
        QVariantMap row{{QStringLiteral("KOJO_ID"), nextKey(db, "T_KOJO", "KOJO_ID")},
                        {QStringLiteral("KOJO_CD"), QStringLiteral("%1").arg(++i, 3, 10, QLatin1Char('0'))},
                        {QStringLiteral("KOJO_NAME"), QString::fromUtf8(k.name)}};
        if (k.income) row[QStringLiteral("SYOTOKU_KOJO")] = QStringLiteral("○");
        insert(db, "T_KOJO", row);
    }

    const char *const qualifications[] = {"交通誘導警備業務検定２級", "施設警備業務検定２級", "警備員指導教育責任者",
                                          "普通自動車免許", "上級救命講習"};
    i = 0;
    for (const char *q : qualifications)
        insert(db, "T_SYUBETSU", {{QStringLiteral("SYUBETSU_ID"), nextKey(db, "T_SYUBETSU", "SYUBETSU_ID")},
                                  {QStringLiteral("SYUBETSU_CD"), QStringLiteral("%1").arg(++i, 3, 10, QLatin1Char('0'))},
                                  {QStringLiteral("SYUBETSU"), QString::fromUtf8(q)}});

    // Each item has the price charged and its cost. sitePatternsAndExtras books the first two by
    // code for the first site, so these prices show up again in its bookings and in the items of
    // the placements.
    struct Betto { const char *name; double price, cost; bool taxFree; };
    const Betto betto[] = {{"カラーコーン", 300, 100, false}, {"保安灯", 500, 150, false},
                           {"誘導灯（赤色）", 200, 60, false}, {"工事看板", 1000, 300, false},
                           {"交通費実費", 0, 0, true}};
    i = 0;
    for (const Betto &b : betto) {
        QVariantMap row{{QStringLiteral("BETTO_ID"), nextKey(db, "T_BETTO", "BETTO_ID")},
                        {QStringLiteral("BETTO_CD"), QStringLiteral("%1").arg(++i, 3, 10, QLatin1Char('0'))},
                        {QStringLiteral("BETTO_NAME"), QString::fromUtf8(b.name)},
                        {QStringLiteral("TANKA"), b.price},
                        {QStringLiteral("G_TANKA"), b.cost}};
        if (b.taxFree) row[QStringLiteral("KAZEI_KUBUN")] = QStringLiteral("非課税");
        insert(db, "T_BETTO", row);
    }

    // The affiliation is the row number of the office in T_SYOZOKU. A disabled vehicle gets a text
    // in DISABLE_FLG, and control, which asks for vehicles where that column is null, does not use
    // it.
    struct Syaryo { const char *name, *kind, *maker, *model, *number; int seats, affiliation; bool disabled; };
    const Syaryo syaryo[] = {
        {"本社１号車", "乗用車", "見本自動車", "サンプルバン", "品川 500 さ 00-01", 5, 1, false},
        {"本社２号車", "ワゴン", "見本自動車", "サンプルワゴン", "品川 300 さ 00-02", 8, 1, false},
        {"東営業所１号車", "軽自動車", "架空モータース", "カクウミニ", "足立 480 か 00-03", 4, 2, false},
        {"西営業所１号車", "乗用車", "架空モータース", "カクウセダン", "八王子 500 れ 00-04", 5, 3, true},
    };
    i = 0;
    for (const Syaryo &v : syaryo) {
        // The entries of a braced list are evaluated from left to right, so ++i in the code has
        // already happened when the two dates are worked out. The first vehicle has i = 1 there
        // and gets 1 April 2009 and 15 April 2011. Moving the code entry below the dates would
        // shift them.
        QVariantMap row{{QStringLiteral("SYARYO_ID"), nextKey(db, "T_SYARYO", "SYARYO_ID")},
                        {QStringLiteral("SYARYO_CD"), QStringLiteral("%1").arg(++i, 3, 10, QLatin1Char('0'))},
                        {QStringLiteral("SYARYO_NAME"), QString::fromUtf8(v.name)},
                        {QStringLiteral("SYOZOKU_ID"), key(v.affiliation)},
                        {QStringLiteral("SYARYO_KUBUN"), QString::fromUtf8(v.kind)},
                        {QStringLiteral("MAKER_NAME"), QString::fromUtf8(v.maker)},
                        {QStringLiteral("SYAMEI"), QString::fromUtf8(v.model)},
                        {QStringLiteral("SYARYO_NO"), QString::fromUtf8(v.number)},
                        {QStringLiteral("TEIIN"), v.seats},
                        {QStringLiteral("TOROKU_DATE"), day(2008 + i, 4, 1)},
                        {QStringLiteral("SYAKEN_DATE"), day(2011, 2 + i * 2, 15)}};
        if (v.disabled) row[QStringLiteral("DISABLE_FLG")] = QStringLiteral("使用不可");
        insert(db, "T_SYARYO", row);
    }

    // Chosen by name: persons in charge, controllers and remark phrases.
    struct Named { const char *table, *id, *column, *procedure; QStringList names; };
    // The four tables have the same shape, a key and a text, and differ only in names, so each
    // entry carries its table and column names and one loop fills them all.
    const Named named[] = {
        {"T_TANTO", "TANTO_ID", "TANTO", "STR_GET_TANTO_ID", {QStringLiteral("見本　次郎"), QStringLiteral("架空　三郎")}},
        {"T_KANSEIKAN", "KANSEIKAN_ID", "KANSEIKAN", "STR_GET_KANSEIKAN_ID", {QStringLiteral("管制　一郎"), QStringLiteral("例示　四郎")}},
        {"T_K_BIKOU", "K_BIKOU_ID", "K_BIKOU", "STR_GET_K_BIKOU_ID", {QStringLiteral("雨天中止の場合あり"), QStringLiteral("現地集合")}},
        {"T_KM_BIKOU", "KM_BIKOU_ID", "KM_BIKOU", "STR_GET_KM_BIKOU_ID", {QStringLiteral("遅刻連絡あり"), QStringLiteral("早退")}},
    };
    // The key is asked for anew before each name, after the previous name has been inserted, and
    // so counts up by one within a table.
    for (const Named &n : named)
        for (const QString &name : n.names)
            insert(db, n.table, {{QString::fromLatin1(n.id), nextKey(db, n.table, n.id)}, {QString::fromLatin1(n.column), name}});
}

// The control records of January 2011 at every site with their
// guards: days before the demonstration date confirmed (and a few on it), a
// few cancelled, some records one guard short, vehicles on the larger sites.
void control(fb::Connection &db)
{
    // Needs the vehicles, guards and sites in place. The remainders below divide by the number of
    // guards and of usable vehicles, so neither list may be empty.
    QStringList carIds;   // the usable vehicles of the code tables
    {
        fb::Query q(db, QStringLiteral("SELECT SYARYO_ID FROM T_SYARYO WHERE DISABLE_FLG IS NULL ORDER BY SYARYO_CD"));
        q.exec();
        while (q.next()) carIds << q.value(0).toString();
    }
    // The three lists run in parallel: one position gives the key, the office and the trainee mark
    // of the same guard, and they must be filled together.
    QStringList guardIds, guardAffiliations;
    QVariantList trainees;
    {
        fb::Query q(db, QStringLiteral("SELECT SYAIN_ID, SYOZOKU_ID, MINARAI_FLG FROM T_SYAIN ORDER BY SYAIN_CD"));
        q.exec();
        while (q.next()) {
            guardIds << q.value(0).toString();
            guardAffiliations << q.value(1).toString();
            trainees << q.value(2);
        }
    }
    // From the two times only the clock part is used; the date they carry comes from the helper
    // clock and is replaced by the day of the record.
    struct SiteRow { QString id, cust, category, basyo, work; QDateTime from, to; int people; };
    QList<SiteRow> sites;
    {
        fb::Query q(db, QStringLiteral("SELECT GENBA_ID, CUST_ID, SYOZOKU_ID, BASYO_ID, G_SYOZOKU_ID, START_TIME,"
                                       " END_TIME, HITSUYO_SU FROM T_GENBA ORDER BY GENBA_CD"));
        q.exec();
        while (q.next())
            sites << SiteRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toDateTime(),
                             q.value(6).toDateTime(), int(q.value(7).toLongLong())};
    }
    const QString confirmed = QStringLiteral("確"), cancelled = QStringLiteral("中止");
    int next = 0;   // guards are dealt out in turn, so no one works twice a day
    for (int d = 1; d <= 31; ++d) {
        const QDate date(2011, 1, d);
        const QDateTime dayStart(date, QTime(0, 0));
        // Each day starts at another guard, 7 on the first and 14 on the second, so the duties
        // move round. All fifteen sites together need 29 guards at most and there are 30, so
        // within a day the count does not come back to a guard already placed. More sites or
        // people would break that.
        next = (d * 7) % guardIds.size();
        int s = 0;
        for (const SiteRow &site : sites) {
            // Counted before the week-end test, so s is the fixed number of the site, starting at
            // 1, even when earlier sites are left out. At week-ends the sites 2, 5, 8, 11 and 14
            // remain.
            ++s;
            // Week-end days are worked only at the sites with a night or shop duty.
            if (date.dayOfWeek() >= 6 && s % 3 != 2) continue;
            const QString kanseiId = newKey(db, "STR_GET_KANSEI_ID");
            const QDateTime on(date, site.from.time());
            // The end is first put on the same day and moved on when it lies before the start:
            // 17:00 to 8:00 on 5 January ends at 8:00 on the 6th. Reports of night work depend on
            // this, as allowancesAndItems compares the two dates.
            QDateTime off(date, site.to.time());
            if (on > off) off = off.addDays(1);
            // Day plus site number spreads the exceptions over the month. A record is cancelled
            // when the sum is 23 or 46, for instance site 3 on the 20th. It still gets its guards,
            // with the same mark on their rows.
            const bool isCancelled = (d + s) % 23 == 0;
            // On the demonstration date itself a few records are confirmed already.
            const bool isConfirmed =
                (date < QDate(2011, 1, 20) || (date == QDate(2011, 1, 20) && s % 4 == 1)) && !isCancelled;
            // When the sum divides by 9 one guard is missing: site 4 on the 5th needs three and
            // gets two, so YOTEI_SU is 3 and HAICHI_SU is 2. qMax keeps at least one guard where
            // the site needs only one.
            const int placed = qMax(1, (d + s) % 9 == 0 ? site.people - 1 : site.people);
            insert(db, "T_KANSEI", {{QStringLiteral("KANSEI_ID"), kanseiId},
                                    {QStringLiteral("KANSEI_DATE"), dayStart},
                                    {QStringLiteral("CUST_ID"), site.cust},
                                    {QStringLiteral("C_SYOZOKU_ID"), site.category},
                                    {QStringLiteral("BASYO_ID"), site.basyo},
                                    {QStringLiteral("GENBA_ID"), site.id},
                                    {QStringLiteral("G_SYOZOKU_ID"), site.work},
                                    {QStringLiteral("YOTEI_SU"), site.people},
                                    {QStringLiteral("HAICHI_SU"), placed},
                                    {QStringLiteral("JOBAN"), on},
                                    {QStringLiteral("GEBAN"), off},
                                    {QStringLiteral("TYUSHI_FLG"), isCancelled ? QVariant(cancelled) : QVariant()},
                                    {QStringLiteral("K_KAKUTEI_FLG"), isConfirmed ? QVariant(confirmed) : QVariant()},
                                    {QStringLiteral("Y_SYUTSUDO_MIN"), 60}});
            for (int g = 0; g < placed; ++g) {
                // next goes on through all the sites of the day, cancelled ones included, and the
                // remainder turns it back to the start of the list after the last guard.
                const int guard = next++ % guardIds.size();
                // The row repeats the client, site, office and times of its record, so later steps
                // can read placements without joining T_KANSEI. A single guard is cancelled only
                // as the last of several, when day plus site divides by 5: at site 1 on the 4th
                // the second guard drops out and the record stands.
                insert(db, "T_KANSEI_MEISAI",
                       {{QStringLiteral("KANSEI_ID"), kanseiId},
                        {QStringLiteral("MEISAI_ID"), newKey(db, "STR_GET_KANSEI_MEISAI_ID")},
                        {QStringLiteral("MEISAI_DATE"), dayStart},
                        {QStringLiteral("SYAIN_ID"), guardIds[guard]},
                        {QStringLiteral("SYOZOKU_ID"), guardAffiliations[guard]},
                        {QStringLiteral("MINARAI_FLG"), trainees[guard]},
                        {QStringLiteral("CUST_ID"), site.cust},
                        {QStringLiteral("BASYO_ID"), site.basyo},
                        {QStringLiteral("GENBA_ID"), site.id},
                        {QStringLiteral("C_SYOZOKU_ID"), site.category},
                        {QStringLiteral("G_SYOZOKU_ID"), site.work},
                        {QStringLiteral("JOBAN"), on},
                        {QStringLiteral("GEBAN"), off},
                        {QStringLiteral("Q_FLG"), g % 2 ? QStringLiteral("メール") : QStringLiteral("電話")},
                        {QStringLiteral("A_FLG"), date < QDate(2011, 1, 25) ? QVariant(QStringLiteral("済")) : QVariant()},
                        // Now and then one guard of a record that goes ahead has stood down.
                        {QStringLiteral("TYUSHI_FLG"),
                         isCancelled || (g == placed - 1 && placed > 1 && (d + s) % 5 == 0) ? QVariant(cancelled)
                                                                                             : QVariant()},
                        {QStringLiteral("K_KAKUTEI_FLG"), isConfirmed ? QVariant(confirmed) : QVariant()},
                        {QStringLiteral("SORT_ID"), g + 1}});
            }
            // Three sites need three or more people, numbers 4, 9 and 11. With the three usable
            // vehicles the remainders are 1, 0 and 2, so on one day no vehicle is sent to two
            // sites. The vehicle is booked from half an hour before the duty until half an hour
            // after it.
            if (site.people >= 3 && !isCancelled)
                insert(db, "T_KANSEI_HAISYA", {{QStringLiteral("KANSEI_ID"), kanseiId},
                                               {QStringLiteral("HAISYA_ID"), newKey(db, "STR_GET_HAISYA_ID")},
                                               {QStringLiteral("HAISYA_DATE"), dayStart},
                                               {QStringLiteral("SYARYO_ID"), carIds[s % carIds.size()]},
                                               {QStringLiteral("S_TIME"), on.addSecs(-1800)},
                                               {QStringLiteral("E_TIME"), off.addSecs(1800)}});
        }
    }
    // A second, evening record at the first site on the demonstration date,
    // still short of its guard: the day then asks which record is meant.
    if (!sites.isEmpty()) {
        const SiteRow &site = sites.first();
        const QDate date(2011, 1, 20);
        // No placement rows are written for this record, in keeping with HAICHI_SU 0. The regular
        // record of the same site on that day runs from 8:00 to 17:00 and is confirmed, so the two
        // do not overlap.
        insert(db, "T_KANSEI", {{QStringLiteral("KANSEI_ID"), newKey(db, "STR_GET_KANSEI_ID")},
                                {QStringLiteral("KANSEI_DATE"), QDateTime(date, QTime(0, 0))},
                                {QStringLiteral("CUST_ID"), site.cust},
                                {QStringLiteral("C_SYOZOKU_ID"), site.category},
                                {QStringLiteral("BASYO_ID"), site.basyo},
                                {QStringLiteral("GENBA_ID"), site.id},
                                {QStringLiteral("G_SYOZOKU_ID"), site.work},
                                {QStringLiteral("YOTEI_SU"), 1},
                                {QStringLiteral("HAICHI_SU"), 0},
                                {QStringLiteral("JOBAN"), QDateTime(date, QTime(18, 0))},
                                {QStringLiteral("GEBAN"), QDateTime(date, QTime(22, 0))},
                                {QStringLiteral("BIKOU"), QStringLiteral("夜間追加")},
                                {QStringLiteral("Y_SYUTSUDO_MIN"), 30}});
    }
}

// A guard of the morning shift at the first site on 21 January also stands a
// short evening duty at the second site: the shift table's cell then holds two
// placements and asks which one is meant.
void shiftSecondPlacement(fb::Connection &db)
{
    // Has to run after control, which writes the morning placement that this function looks for.
    // With fewer than two sites or without a placement on that day it ends without writing
    // anything.
    const QDate date(2011, 1, 21);
    const QDateTime dayStart(date, QTime(0, 0));
    QStringList siteIds;
    {
        fb::Query q(db, QStringLiteral("SELECT GENBA_ID FROM T_GENBA ORDER BY GENBA_CD"));
        q.exec();
        while (q.next() && siteIds.size() < 2) siteIds << q.value(0).toString();
    }
    if (siteIds.size() < 2) return;
    QVariantMap guard;
    {
        // Takes the first guard of the day's record by SORT_ID, together with the office and
        // trainee mark, so the second placement shows the same values for that guard.
        fb::Query q(db, QStringLiteral("SELECT FIRST 1 SYAIN_ID, SYOZOKU_ID, MINARAI_FLG FROM T_KANSEI_MEISAI"
                                       " WHERE GENBA_ID = :G AND MEISAI_DATE = :D ORDER BY SORT_ID"));
        q.bind(QStringLiteral("G"), siteIds.at(0));
        q.bind(QStringLiteral("D"), dayStart);
        q.exec();
        if (!q.next()) return;
        guard = {{QStringLiteral("SYAIN_ID"), q.value(0)}, {QStringLiteral("SYOZOKU_ID"), q.value(1)},
                 {QStringLiteral("MINARAI_FLG"), q.value(2)}};
    }
    fb::Query site(db, QStringLiteral("SELECT CUST_ID, SYOZOKU_ID, BASYO_ID, G_SYOZOKU_ID FROM T_GENBA WHERE GENBA_ID = :G"));
    site.bind(QStringLiteral("G"), siteIds.at(1));
    site.exec();
    if (!site.next()) return;
    // Record and placement both carry the keys of the second site, so they are read once and both
    // maps start from this one. The site's SYOZOKU_ID is stored as C_SYOZOKU_ID, which leaves the
    // plain name free for the guard's own office.
    const QVariantMap common = {{QStringLiteral("CUST_ID"), site.value(0)}, {QStringLiteral("C_SYOZOKU_ID"), site.value(1)},
                                {QStringLiteral("BASYO_ID"), site.value(2)}, {QStringLiteral("G_SYOZOKU_ID"), site.value(3)},
                                {QStringLiteral("GENBA_ID"), siteIds.at(1)}};
    const QString kanseiId = newKey(db, "STR_GET_KANSEI_ID");
    QVariantMap record = common;
    record.insert({{QStringLiteral("KANSEI_ID"), kanseiId},
                   {QStringLiteral("KANSEI_DATE"), dayStart},
                   {QStringLiteral("YOTEI_SU"), 1},
                   {QStringLiteral("HAICHI_SU"), 1},
                   {QStringLiteral("JOBAN"), QDateTime(date, QTime(18, 0))},
                   {QStringLiteral("GEBAN"), QDateTime(date, QTime(21, 0))},
                   {QStringLiteral("BIKOU"), QStringLiteral("夜間応援")},
                   {QStringLiteral("Y_SYUTSUDO_MIN"), 30}});
    insert(db, "T_KANSEI", record);
    // Built up in layers: the site's keys, then the guard, then the columns of this row. A later
    // layer would overwrite a column of the same name, but the three sets do not overlap.
    QVariantMap row = common;
    row.insert(guard);
    row.insert({{QStringLiteral("KANSEI_ID"), kanseiId},
                {QStringLiteral("MEISAI_ID"), newKey(db, "STR_GET_KANSEI_MEISAI_ID")},
                {QStringLiteral("MEISAI_DATE"), dayStart},
                {QStringLiteral("BIKOU"), QStringLiteral("応援")},
                {QStringLiteral("SORT_ID"), 1}});
    insert(db, "T_KANSEI_MEISAI", row);
}

// Allowances and extra items of the confirmed placements (before 20 January):
// the first site's booked allowance on each of its rows (with the row's
// TEATE_KIN) and its radio sets on each of its records, and the per-day
// allowance of the guards who stand at one, on the days they worked nights.
void allowancesAndItems(fb::Connection &db)
{
    // The limit is compared with less-than, so the placements of the 20th itself get nothing.
    const QDateTime until = day(2011, 1, 20);
    // The join finds only sites that have an allowance booked, and sitePatternsAndExtras books one
    // for the first site alone. If it returns no row, the first half is passed over and only the
    // night allowances below are written.
    fb::Query siteQ(db, QStringLiteral("SELECT FIRST 1 G.GENBA_ID, A.TEATE_ID, A.KIN FROM T_GENBA G"
                                       " JOIN T_G_K_TEATE A ON A.GENBA_ID = G.GENBA_ID ORDER BY G.GENBA_CD, A.K_T_ID"));
    siteQ.exec();
    if (siteQ.next()) {
        const QVariant site = siteQ.value(0), allowance = siteQ.value(1), amount = siteQ.value(2);
        siteQ.close();
        QList<QVariantMap> placed;
        // The rows are read into a list completely before anything is written, as the loop further
        // down updates the very table this query reads.
        fb::Query rowsQ(db, QStringLiteral(
            "SELECT KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, CUST_ID, BASYO_ID, GENBA_ID, C_SYOZOKU_ID, SYOZOKU_ID,"
            " G_SYOZOKU_ID FROM T_KANSEI_MEISAI WHERE GENBA_ID = :G AND MEISAI_DATE < :D AND TYUSHI_FLG IS NULL"
            " ORDER BY MEISAI_DATE, KANSEI_ID, SORT_ID"));
        rowsQ.bind(QStringLiteral("G"), site);
        rowsQ.bind(QStringLiteral("D"), until);
        rowsQ.exec();
        while (rowsQ.next()) {
            QVariantMap r;
            // The map takes over the column names from the query, so a whole row can be handed to
            // insert for T_KANSEI_TEATE. Any column added to the SELECT must therefore exist in
            // that table as well.
            for (int c = 0; c < rowsQ.columns().size(); ++c) r.insert(rowsQ.columns().at(c).name, rowsQ.value(c));
            placed << r;
        }
        rowsQ.close();
        QString lastRecord;
        for (const QVariantMap &r : placed) {
            QVariantMap teate = r;
            teate.insert(QStringLiteral("TEATE1_ID"), newKey(db, "STR_GET_TEATE1_ID"));
            teate.insert(QStringLiteral("TEATE_ID"), allowance);
            teate.insert(QStringLiteral("KINGAKU"), amount);
            insert(db, "T_KANSEI_TEATE", teate);
            // The sum is set, not added to, which fits because each placement gets exactly one
            // allowance here. With a second one per row this would keep only the last amount.
            fb::Query sum(db, QStringLiteral("UPDATE T_KANSEI_MEISAI SET TEATE_KIN = :K WHERE KANSEI_ID = :R AND MEISAI_ID = :M"));
            sum.bind(QStringLiteral("K"), amount);
            sum.bind(QStringLiteral("R"), r.value(QStringLiteral("KANSEI_ID")));
            sum.bind(QStringLiteral("M"), r.value(QStringLiteral("MEISAI_ID")));
            sum.exec();
            const QString record = r.value(QStringLiteral("KANSEI_ID")).toString();
            // The allowance is due per placement but the items per record. As the rows are sorted
            // by date and record, those of one record follow each other, and comparing with the
            // previous key is enough to book the items once. Without that sorting a record could
            // get them twice.
            if (record == lastRecord) continue;
            lastRecord = record;
            fb::Query items(db, QStringLiteral("SELECT BETTO_ID, SU, TANKA, G_TANKA FROM T_G_S_BETTO WHERE GENBA_ID = :G"));
            items.bind(QStringLiteral("G"), site);
            items.exec();
            while (items.next()) {
                // The quantity is turned into a number once for both amounts. With the sample
                // booking of two units at 300 and a cost of 100 the record gets 600 and 200.
                const double su = items.value(1).toDouble();
                insert(db, "T_KANSEI_BETTO", {{QStringLiteral("KANSEI_ID"), record},
                                              {QStringLiteral("BETTO1_ID"), newKey(db, "STR_GET_BETTO1_ID")},
                                              {QStringLiteral("KANSEI_DATE"), r.value(QStringLiteral("MEISAI_DATE"))},
                                              {QStringLiteral("CUST_ID"), r.value(QStringLiteral("CUST_ID"))},
                                              {QStringLiteral("BASYO_ID"), r.value(QStringLiteral("BASYO_ID"))},
                                              {QStringLiteral("GENBA_ID"), site},
                                              {QStringLiteral("CUST_SYOZOKU_ID"), r.value(QStringLiteral("C_SYOZOKU_ID"))},
                                              {QStringLiteral("G_SYOZOKU_ID"), r.value(QStringLiteral("G_SYOZOKU_ID"))},
                                              {QStringLiteral("BETTO_ID"), items.value(0)},
                                              {QStringLiteral("SU"), su},
                                              {QStringLiteral("TANKA"), items.value(2)},
                                              {QStringLiteral("KINGAKU"), su * items.value(2).toDouble()},
                                              {QStringLiteral("G_TANKA"), items.value(3)},
                                              {QStringLiteral("G_KINGAKU"), su * items.value(3).toDouble()}});
            }
        }
    }
    // A night is recognised by its end falling on a later date than its start. The join brings in
    // the guard's standing allowance, and 日別 limits it to the per-day kind, so a guard whose
    // allowance is of another kind gets no row for the same night.
    fb::Query nights(db, QStringLiteral(
        "SELECT M.MEISAI_DATE, M.SYAIN_ID, M.SYOZOKU_ID, S.TEATE_ID, S.KIN FROM T_KANSEI_MEISAI M"
        " JOIN T_SYAIN_TEATE S ON S.SYAIN_ID = M.SYAIN_ID JOIN T_TEATE T ON T.TEATE_ID = S.TEATE_ID"
        " WHERE T.KIKAN_KUBUN = :K AND M.MEISAI_DATE < :D AND M.TYUSHI_FLG IS NULL"
        " AND CAST(M.GEBAN AS DATE) > CAST(M.JOBAN AS DATE) ORDER BY M.MEISAI_DATE, M.SYAIN_ID"));
    nights.bind(QStringLiteral("K"), QStringLiteral("日別"));
    nights.bind(QStringLiteral("D"), until);
    nights.exec();
    QList<QVariantList> perDay;
    while (nights.next()) perDay << QVariantList{nights.value(0), nights.value(1), nights.value(2), nights.value(3), nights.value(4)};
    nights.close();
    // The positions in d follow the order of the columns in the SELECT above; a change there has
    // to be made here too.
    for (const QVariantList &d : perDay)
        insert(db, "T_KANSEI_TEATE_HI", {{QStringLiteral("TEATE2_ID"), newKey(db, "STR_GET_TEATE2_ID")},
                                         {QStringLiteral("MEISAI_DATE"), d[0]}, {QStringLiteral("SYAIN_ID"), d[1]},
                                         {QStringLiteral("SYOZOKU_ID"), d[2]}, {QStringLiteral("TEATE_ID"), d[3]},
                                         {QStringLiteral("KINGAKU"), d[4]}});
}

// Day marks of January 2011 for guards free on their day, every kind of
// mark, and two saved placement patterns of the first site with squads.
void marksAndPatterns(fb::Connection &db)
{
    // Runs after control, because a mark may only go to a guard without a placement on the day,
    // and after squads, whose members fill the patterns.
    QStringList guardIds;
    {
        fb::Query q(db, QStringLiteral("SELECT SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"));
        q.exec();
        while (q.next()) guardIds << q.value(0).toString();
    }
    if (guardIds.isEmpty()) return;
    const char *const marks[] = {"休", "希望休", "有休", "午前有休", "午後有休"};
    // Moves on only when a mark is written, so the five marks come in turn however many candidates
    // are passed over in between.
    int n = 0;
    for (int d = 1; d <= 31; ++d) {
        const QDateTime dayStart(QDate(2011, 1, d), QTime(0, 0));
        // Two candidates a day, for instance the guards at positions 3 and 6 on the first. With
        // thirty guards the two differ on every day, since d * 3 and d * 5 + 1 differ by an odd
        // number.
        for (int g : {(d * 3) % int(guardIds.size()), (d * 5 + 1) % int(guardIds.size())}) {
            // Neither placed nor marked that day.
            fb::Query busy(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE SYAIN_ID = :SYAIN_ID"
                                              " AND MEISAI_DATE = :DAY) + (SELECT COUNT(*) FROM T_YOTEI"
                                              " WHERE SYAIN_ID = :SYAIN_ID AND YOTEI_DATE = :DAY) FROM RDB$DATABASE"));
            // Each name stands twice in the statement and is bound once. RDB$DATABASE is
            // Firebird's system table with a single row, used here to get the sum of the two
            // counts back as one row. A cancelled placement counts as busy too.
            busy.bind(QStringLiteral("SYAIN_ID"), guardIds[g]);
            busy.bind(QStringLiteral("DAY"), dayStart);
            busy.exec();
            if (busy.next() && busy.value(0).toLongLong() > 0) continue;
            insert(db, "T_YOTEI", {{QStringLiteral("SYAIN_ID"), guardIds[g]},
                                   {QStringLiteral("YOTEI_DATE"), dayStart},
                                   {QStringLiteral("YOTEI"), QString::fromUtf8(marks[n++ % 5])}});
        }
    }

    QString site;
    QStringList members;
    {
        fb::Query q(db, QStringLiteral("SELECT T.GENBA_ID, S.SYAIN_ID FROM T_TAI T JOIN T_TAI_SYAIN S"
                                       " ON S.TAI_ID = T.TAI_ID WHERE T.GENBA_ID IS NOT NULL ORDER BY T.TAI_ID, S.SYAIN_ID"));
        q.exec();
        while (q.next()) {
            // The first row decides the site, and later rows count only if they belong to the same
            // one. With the squads above that is the first site and the four members of its squad.
            if (site.isEmpty()) site = q.value(0).toString();
            if (q.value(0).toString() == site) members << q.value(1).toString();
        }
    }
    if (site.isEmpty()) return;
    // An end hour below the start, 20 to 5, means the following morning; both are stored as bare
    // times, so whoever reads them must allow for that.
    struct Pattern { const char *name; int onHour, offHour; bool weekend; };
    for (const Pattern &p : {Pattern{"平日日勤", 8, 17, false}, Pattern{"土日夜勤", 20, 5, true}}) {
        const QString patternId = newKey(db, "STR_GET_G_HAICHI_ID");
        insert(db, "T_G_HAICHI", {{QStringLiteral("G_HAICHI_ID"), patternId},
                                  {QStringLiteral("GENBA_ID"), site},
                                  {QStringLiteral("HAICHI_NAME"), QString::fromUtf8(p.name)}});
        const QString worked = QStringLiteral("○");
        for (const QString &guard : members) {
            QVariantMap row{{QStringLiteral("G_HAICHI_SUB_ID"), newKey(db, "STR_GET_G_HAICHI_SUB_ID")},
                            {QStringLiteral("G_HAICHI_ID"), patternId},
                            {QStringLiteral("SYAIN_ID"), guard},
                            {QStringLiteral("JOBAN"), clock(p.onHour, 0)},
                            {QStringLiteral("GEBAN"), clock(p.offHour, 0)}};
            // Only the days worked are put into the row, five for the first pattern and two for
            // the second; the other day columns are left out instead of being marked as free.
            for (const char *d : {"MON", "TUE", "WED", "THU", "FRI"})
                if (!p.weekend) row.insert(QString::fromLatin1(d), worked);
            for (const char *d : {"SAT", "SUN"})
                if (p.weekend) row.insert(QString::fromLatin1(d), worked);
            insert(db, "T_G_HAICHI_SUB", row);
        }
    }
}

// The monthly control's first site: no work at the week-end (its marks say
// so), results entered on its first fortnight (both patterns on each row),
// and remarks on a few records and one placement.
void monthlyControl(fb::Connection &db)
{
    // Works on the site with the lowest code, the one that clientsAndSites creates first. It needs
    // the placements of control and the pattern copies of sitePatternsAndExtras.
    QString site;
    {
        fb::Query q(db, QStringLiteral("SELECT FIRST 1 GENBA_ID FROM T_GENBA ORDER BY GENBA_CD"));
        q.exec();
        if (!q.next()) return;
        site = q.value(0).toString();
    }
    // Binds the site in every call, so each statement passed in has to contain :GENBA_ID; the
    // other values come with the map.
    const auto run = [&db, &site](const QString &sql, const QVariantMap &params = {}) {
        fb::Query q(db, sql);
        q.bind(QStringLiteral("GENBA_ID"), site);
        for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
    };
    // Overwrites the circles that sitePatternsAndExtras set for all seven days and so must follow
    // it. It agrees with control, which gives this site no records at week-ends.
    run(QStringLiteral("UPDATE T_GENBA SET SAT = :X, SUN = :X WHERE GENBA_ID = :GENBA_ID"), {{QStringLiteral("X"), QStringLiteral("×")}});
    // Each subquery picks the site's own pattern with the lowest code. The limit of 15 January is
    // not included, so the rows from the 1st to the 14th are filled; cancelled placements stay
    // without patterns.
    run(QStringLiteral("UPDATE T_KANSEI_MEISAI M SET S_PATTERN_ID = (SELECT FIRST 1 P.PATTERN_ID FROM T_S_PATTERN P"
                       " WHERE P.GENBA_ID = M.GENBA_ID ORDER BY P.PATTERN_CD), K_PATTERN_ID = (SELECT FIRST 1 P.PATTERN_ID"
                       " FROM T_K_PATTERN P WHERE P.GENBA_ID = M.GENBA_ID ORDER BY P.PATTERN_CD)"
                       " WHERE M.GENBA_ID = :GENBA_ID AND M.MEISAI_DATE < :DAY AND M.TYUSHI_FLG IS NULL"),
        {{QStringLiteral("DAY"), QDateTime(QDate(2011, 1, 15), QTime(0, 0))}});
    // Both days are Wednesdays, and control writes a record for the first site on each of them, so
    // the updates find a row. A day at the week-end would change nothing, without any error.
    const struct { int day; const char *remark; } remarks[] = {{12, "鍵は守衛室で受取"}, {26, "雨天時は屋内待機"}};
    for (const auto &r : remarks)
        run(QStringLiteral("UPDATE T_KANSEI SET BIKOU = :BIKOU WHERE GENBA_ID = :GENBA_ID AND KANSEI_DATE = :DAY"),
            {{QStringLiteral("BIKOU"), QString::fromUtf8(r.remark)},
             {QStringLiteral("DAY"), QDateTime(QDate(2011, 1, r.day), QTime(0, 0))}});
    // This is the morning row of the guard whom shiftSecondPlacement also sends to the second
    // site; that other placement has a different GENBA_ID and keeps its own remark.
    run(QStringLiteral("UPDATE T_KANSEI_MEISAI SET BIKOU = :BIKOU WHERE GENBA_ID = :GENBA_ID AND MEISAI_DATE = :DAY"
                       " AND SORT_ID = 1"),
        {{QStringLiteral("BIKOU"), QStringLiteral("遅刻連絡あり")},
         {QStringLiteral("DAY"), QDateTime(QDate(2011, 1, 21), QTime(0, 0))}});
}

}

// The on-duty confirmation board: past days shown, and the placement rows of
// 20 and 21 January not stamped yet, except the morning guards of the 20th,
// who have set out and gone on duty, and the first guard of each late-morning
// record, who has set out.
void boardStamps(fb::Connection &db)
{
    db.executeImmediate(QStringLiteral("UPDATE T_KADO_KAKUNIN SET PAST_DAY_VISIBLE_FLG = '1'"));
    // Clears the times on the placement rows only. The planned times stay on the records in
    // T_KANSEI, and the statements below take them from there, so this has to run first.
    db.executeImmediate(QStringLiteral(
        "UPDATE T_KANSEI_MEISAI SET SYUTSUDO = NULL, JOBAN = NULL, GEBAN = NULL"
        " WHERE MEISAI_DATE BETWEEN '2011-01-20' AND '2011-01-21'"));
    // Both texts are subqueries that look up the record of the row being updated, to be put into
    // the statements below. The planned start cannot come from the row itself, as its JOBAN has
    // just been cleared.
    const QString planned = QStringLiteral("(SELECT K.JOBAN FROM T_KANSEI K WHERE K.KANSEI_ID = T_KANSEI_MEISAI.KANSEI_ID)");
    // The setting-out time is the planned start less the record's lead time in minutes: a start at
    // 8:00 with the 60 minutes that control writes gives 7:00.
    const QString setOut = QStringLiteral("(SELECT DATEADD(-K.Y_SYUTSUDO_MIN MINUTE TO K.JOBAN) FROM T_KANSEI K"
                                          " WHERE K.KANSEI_ID = T_KANSEI_MEISAI.KANSEI_ID)");
    // Starts before 9:00 on the 20th count as morning guards and get both times. The start is
    // written exactly as planned, and cancelled rows stay empty.
    db.executeImmediate(QStringLiteral("UPDATE T_KANSEI_MEISAI SET SYUTSUDO = %1, JOBAN = %2"
                                       " WHERE MEISAI_DATE = '2011-01-20' AND TYUSHI_FLG IS NULL AND %2 < '2011-01-20 09:00:00'")
                            .arg(setOut, planned));
    // Both limits are included, so a start at 9:00 sharp belongs here and not to the statement
    // above. Only the setting-out time is written; JOBAN stays null, which tells these guards from
    // those already on duty.
    db.executeImmediate(QStringLiteral("UPDATE T_KANSEI_MEISAI SET SYUTSUDO = %1"
                                       " WHERE MEISAI_DATE = '2011-01-20' AND TYUSHI_FLG IS NULL AND SORT_ID = 1 AND %2 BETWEEN"
                                       " '2011-01-20 09:00:00' AND '2011-01-20 11:00:00'")
                            .arg(setOut, planned));
}

// Operation-log and logon rows around the month the sample is made in (the
// log viewers open on the current month) and in the sample month.
void logRows(fb::Connection &db)
{
    const QDate today = QDate::currentDate();
    // The rows are counted from the first of the current month, up to five days on, so they exist
    // in every month. Some of them may lie after today when the sample is made early in a month.
    const QDate first(today.year(), today.month(), 1);
    // The minute counts from midnight, so 545 is 9:05 and 1020 is 17:00.
    struct LogRow {
        QDate day;
        int minute;
        const char *account, *table, *state, *bikou, *key;
    };
    const LogRow rows[] = {
        {QDate(2011, 1, 11), 545, "管理者", "隊員", "新規", "隊員コード：000011 氏名：佐藤　一郎", "0000000011"},
        {QDate(2011, 1, 31), 1020, "管理者", "請求書", "編集", "請求No：201101-0001", "0000000001"},
        {first, 540, "管理者", "隊員", "編集", "隊員コード：000001 氏名：山田　太郎", "0000000001"},
        {first.addDays(1), 600, "事務員", "契約先", "新規", "契約先コード：000021 名称：東和ビル管理", "0000000021"},
        {first.addDays(2), 615, "事務員", "業務", "編集", "業務コード：000003 名称：中央駅前ビル", "0000000003"},
        {first.addDays(3), 700, "管理者", "入金", "削除", "入金日：入金明細 1 件", "0000000005"},
        {first.addDays(4), 830, "事務員", "実績入力（人工）", "編集", "勤務日：実績 1 件", "0000000007"},
    };
    for (const LogRow &r : rows) {
        insert(db, "T_LOG", {{QStringLiteral("LOG_ID"), newKey(db, "STR_GET_LOG_ID")},
                             {QStringLiteral("MODIFY_TIME"), QDateTime(r.day, QTime(0, 0)).addSecs(r.minute * 60)},
                             {QStringLiteral("HOST_NAME"), QStringLiteral("JIMU-PC01(192.168.1.21)")},
                             {QStringLiteral("ACCOUNT_NAME"), QString::fromUtf8(r.account)},
                             {QStringLiteral("TABLE_NAME"), QString::fromUtf8(r.table)},
                             {QStringLiteral("LOG_STATE"), QString::fromUtf8(r.state)},
                             {QStringLiteral("BIKOU"), QString::fromUtf8(r.bikou)},
                             {QStringLiteral("P_KEI1"), QString::fromUtf8(r.key)}});
    }
    const char *hosts[] = {"JIMU-PC01(192.168.1.21)", "KANSEI-PC(192.168.1.30)", "JIMU-PC02(192.168.1.22)"};
    // Six logons on the first six days of the month, each three minutes later than the one before.
    // Sessions last eight or nine hours in turn: the second runs from 8:33 to 17:33.
    for (int i = 0; i < 6; ++i) {
        const QDateTime logon(first.addDays(i), QTime(8, 30 + i * 3));
        insert(db, "T_LOGON_LOG", {{QStringLiteral("LOGON_TIME"), logon},
                                   {QStringLiteral("HOST_NAME"), QString::fromLatin1(hosts[i % 3])},
                                   {QStringLiteral("ACCOUNT_NAME"), i % 2 ? QStringLiteral("事務員") : QStringLiteral("管理者")},
                                   {QStringLiteral("LOGOUT_TIME"), logon.addSecs(3600 * (8 + i % 2))}});
    }
}

void fill(fb::Connection &db)
{
    // One transaction spans all the steps, so each step sees the rows of those before it, which
    // nextKey and the many lookups need. Nothing is committed until the last step has run.
    fb::TransactionGuard tr(db);
    company(db);
    accounts(db);
    // The order of the names fixes their key numbers, which the guards, squads and vehicles use;
    // the same holds for the client categories in the next call.
    codeTable(db, "T_SYOZOKU", {QStringLiteral("本社"), QStringLiteral("東営業所"), QStringLiteral("西営業所")});
    codeTable(db, "T_C_SYOZOKU", {QStringLiteral("官公庁"), QStringLiteral("民間企業"), QStringLiteral("個人")});
    codeTables(db);
    guards(db);
    equipment(db);
    // The list keeps the order of creation and is passed on to the steps that choose sites by
    // position.
    const QStringList siteIds = clientsAndSites(db);
    squads(db, siteIds);
    siteHistory(db, siteIds);
    rosterRecords(db, siteIds);
    contactsAndComplaints(db);
    // From here on the steps build on the placements. The second placement has to exist before
    // boardStamps clears the times of the 21st, and ledgerHistory needs the finished placements to
    // choose its guards.
    control(db);
    shiftSecondPlacement(db);
    allowancesAndItems(db);
    marksAndPatterns(db);
    monthlyControl(db);
    boardStamps(db);
    ledgerHistory(db, siteIds);
    logRows(db);
    tr.commit();
}

// What the profit ledgers show beyond invoices and statements: controllers
// on the sites (one site's left empty) and one January 2011 statement of a
// monthly salary whose regular and actual hours are 0, which no site can
// take.
void ledgerPersonsAndUnallocatedPay(const QString &path)
{
    // Opens the file on its own, as it runs after fill has closed its connection. It cannot be
    // part of fill, because it starts from pay statements and fill writes none.
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    fb::TransactionGuard tr(db);
    // The first matching branch wins: code 0003 leaves a remainder of 3 and is taken there,
    // although it is odd as well. Of the others, odd codes get the first controller and even codes
    // the second.
    db.executeImmediate(QStringLiteral(
        "UPDATE T_GENBA SET KANSEIKAN = CASE WHEN MOD(CAST(GENBA_CD AS INTEGER), 5) = 3 THEN '' "
        "WHEN MOD(CAST(GENBA_CD AS INTEGER), 2) = 1 THEN '管制　一郎' ELSE '例示　四郎' END"));
    // Looks for the first issued statement dated in January 2011 and takes over its dates and
    // period for the new one. The join demands at least one detail row, whose site is used again
    // for the new detail.
    fb::Query month(db, QStringLiteral(
        "SELECT FIRST 1 K.SYUKEI_DATE, K.KYUYO_Y, K.KYUYO_M, K.S_DATE, K.E_DATE, M.GENBA_ID FROM T_KYUYO K"
        " JOIN T_KYUYO_MEISAI M ON M.KYUYO_ID = K.KYUYO_ID"
        " WHERE K.SYUKEI_DATE >= '2011-01-01' AND K.SYUKEI_DATE < '2011-02-01'"
        " AND K.SUMI_FLG = '発行' ORDER BY K.KYUYO_ID"));
    const bool haveMonth = month.next();
    // A guard without a statement that month when there is one, never one
    // with a statement of that period (the database keeps one per period).
    fb::Query guard(db, QStringLiteral(
        "SELECT FIRST 1 S.SYAIN_ID, S.SYOZOKU_ID FROM T_SYAIN S WHERE NOT EXISTS (SELECT 1 FROM T_KYUYO P"
        " WHERE P.SYAIN_ID = S.SYAIN_ID AND P.S_DATE = :S_DATE AND P.E_DATE = :E_DATE)"
        " ORDER BY (SELECT COUNT(*) FROM T_KYUYO K"
        " WHERE K.SYAIN_ID = S.SYAIN_ID AND K.SYUKEI_DATE >= '2011-01-01' AND K.SYUKEI_DATE < '2011-02-01'),"
        " S.SYAIN_CD DESC"));
    // Without such a statement the period is bound as empty values. The guard found then does not
    // matter, since the test below asks for haveMonth first.
    guard.bind(QStringLiteral("S_DATE"), haveMonth ? month.value(3) : QVariant());
    guard.bind(QStringLiteral("E_DATE"), haveMonth ? month.value(4) : QVariant());
    guard.exec();
    if (haveMonth && guard.next()) {
        const QString id = newKey(db, "STR_GET_KYUYO_ID");
        // Past the largest row key, however the statements were keyed.
        fb::Query largest(db, QStringLiteral("SELECT MAX(CAST(K_MEISAI_ID AS BIGINT)) FROM T_KYUYO_MEISAI"));
        largest.exec();
        // MAX over an empty table returns one row with a null, which reads as 0, so the first key
        // is 1. The bracket closes before the + 1, so the step applies in both cases.
        const QString meisaiKey = key((largest.next() ? largest.value(0).toLongLong() : 0) + 1);
        // The full amount of 180000 stands on the statement, while its hours are 0, so there is no
        // working time by which it could be divided among sites.
        insert(db, "T_KYUYO", {{QStringLiteral("KYUYO_ID"), id}, {QStringLiteral("SYUKEI_DATE"), month.value(0)},
                               {QStringLiteral("KYUYO_Y"), month.value(1)}, {QStringLiteral("KYUYO_M"), month.value(2)},
                               {QStringLiteral("S_DATE"), month.value(3)}, {QStringLiteral("E_DATE"), month.value(4)},
                               {QStringLiteral("SYAIN_ID"), guard.value(0)}, {QStringLiteral("SYOZOKU_ID"), guard.value(1)},
                               {QStringLiteral("KIHON_KIN_TSUKI"), 180000.0}, {QStringLiteral("SHIKYU_KEI"), 180000.0},
                               {QStringLiteral("KIHON_JIKAN"), 0.0}, {QStringLiteral("JITSUDO_JIKAN"), 0.0},
                               {QStringLiteral("SUMI_FLG"), QStringLiteral("発行")}});
        // The detail row names a site but carries neither amount nor hours, so the salary does not
        // reach that site through it either.
        insert(db, "T_KYUYO_MEISAI", {{QStringLiteral("KYUYO_ID"), id}, {QStringLiteral("K_MEISAI_ID"), meisaiKey},
                                      {QStringLiteral("MEISAI_DATE"), month.value(3)},
                                      {QStringLiteral("GENBA_ID"), month.value(5)}, {QStringLiteral("KIN_TOTAL"), 0.0},
                                      {QStringLiteral("KIHON_JIKAN"), 0.0}, {QStringLiteral("JITSUDO_JIKAN"), 0.0}});
    }
    tr.commit();
    db.close();
}

void create(const QString &path)
{
    // The schema must exist before the connection is opened for filling. That connection is closed
    // again before the modules below start, as each of them is given only the path.
    // ledgerPersonsAndUnallocatedPay reads issued pay statements and so has to come after the
    // payroll call.
    SchemaCreator::create(path, SchemaCreator::Business);
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    fill(db);
    db.close();
    // Areas that build their records through their data modules.
    jisseki::addSampleResults(path);
    jisseki::addSampleChecks(path);
    billing::addSampleInvoices(path);
    payroll::addSamplePayData(path);
    training::addSampleTraining(path);
    ledgerPersonsAndUnallocatedPay(path);
    training::addSampleSummaryGuards(path);
}

}
