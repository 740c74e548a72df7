// The guard roster with its work and training sheets, and the labour roster,
// for one guard and in batches, checked on a recording of the engine calls.
#include "ReportFixture.h"

#include "core/fb/FbQuery.h"
#include "platform/xlsreport/XlsEraDate.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QBuffer>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

QString key(int n) { return QStringLiteral("%1").arg(8000 + n, 10, 10, QLatin1Char('0')); }
QDateTime day(int y, int m, int d) { return {QDate(y, m, d), QTime(0, 0)}; }

void exec(fb::Connection &db, const QString &sql, const QVariantMap &params = {})
{
    fb::Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

QByteArray photoJpeg()
{
    QImage img(60, 80, QImage::Format_RGB32);
    img.fill(QColor(90, 120, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return bytes;
}

void site(fb::Connection &db, int guard, int n, int month)
{
    exec(db, u"INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID, SYAIN_ID, GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK,"
               " S_DATE, E_DATE) VALUES (:I, :G, :GI, :GC, :GN, '施設警備', :S, :E)"_s,
         {{"I", key(100 * guard + n)}, {"G", key(guard)}, {"GI", key(100 * guard + n)},
          {"GC", QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))}, {"GN", u"現場%1"_s.arg(n)},
          {"S", day(2008 + month / 12, 1 + month % 12, 1)}, {"E", day(2008 + month / 12, 1 + month % 12, 20)}});
}

// A training record held by the guard with its course lines (hours).
void training(fb::Connection &db, int guard, int id, const char *kind, int kubun, const QVariant &category,
              const QVariant &held, const QList<double> &hours)
{
    exec(db, u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, SHINNIN, NENDO, HANKI, KUBUN_ID, G_SYOZOKU_ID)"
               " VALUES (:I, :D, :K, 2010, 1, :U, :C)"_s,
         {{"I", key(id)}, {"D", held}, {"K", QString::fromUtf8(kind)}, {"U", kubun}, {"C", category}});
    exec(db, u"INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (:I, :G)"_s, {{"I", key(id)}, {"G", key(guard)}});
    for (int i = 0; i < hours.size(); ++i)
        exec(db, u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, JIKAN, J_SYAIN_NAME)"
                   " VALUES (:I, :S, :N, :H, '講師')"_s,
             {{"I", key(id)}, {"S", key(10 * id + i)}, {"N", u"講習%1-%2"_s.arg(id).arg(i + 1)}, {"H", hours[i]}});
}

// Guard 1 "R01": photo, 12 sites, 5 qualifications, in service; six basic
// initial-training lines (and one of 0 hours), in-service lines of two work
// categories, the last without a date. Guard 2 "R02": 27 sites and initial
// training only. Guard 3 "R03": nothing more.
void fillRosters(fb::Connection &db)
{
    fb::TransactionGuard tr(db);
    exec(db, u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, 'R1', '施設警備')"_s,
         {{"I", key(1)}});
    exec(db, u"INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, 'R2', '交通誘導警備')"_s,
         {{"I", key(2)}});
    exec(db, u"INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES (:I, 'R1', '施設警備業務検定2級')"_s,
         {{"I", key(1)}});
    for (int g = 1; g <= 3; ++g) {
        exec(db, u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SEX, BIRTH, NYUSYA,"
                   " H_ADDRESS1, H_ADDRESS2, YUBIN, ADDRESS1, ADDRESS2, ADDRESS3, ADDRESS4, TEL1, TAISYOKU_JIYU1,"
                   " TAISYOKU_JIYU2, JYUJI_GYOMU, RIREKI, KENKO_NO, KENKO_DATE, KOSEI_NO, PICTURE1)"
                   " VALUES (:I, :C, :N, 'めいぼ', '男', :B, :S, '北海道', '札幌市', '100-0001', '東京都', '千代田区',"
                   " '丸の内', '1-1', '03-0000-0000', '退職', '一身上の都合', '施設警備', '警備会社勤務', 'KEN-1', :KD,"
                   " 'KOS-1', :P)"_s,
             {{"I", key(g)}, {"C", QStringLiteral("R%1").arg(g, 2, 10, QLatin1Char('0'))}, {"N", u"名簿　%1"_s.arg(g)},
              {"B", day(1970, 5, 6)}, {"S", day(2005, 4, 1)}, {"KD", day(2008, 4, 1)},
              {"P", g == 1 ? QVariant(photoJpeg()) : QVariant()}});
    }
    for (int i = 0; i < 5; ++i)
        exec(db, u"INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID, IINKAI, KOFU_DATE, KOFU_NO, G_SYOZOKU_ID)"
                   " VALUES (:I, :G, :T, '東京都公安委員会', :D, :N, :C)"_s,
             {{"I", key(10 + i)}, {"G", key(1)}, {"T", key(1)}, {"D", day(2008, 4, 1)},
              {"N", u"第%1号"_s.arg(123 + i)}, {"C", key(1)}});
    for (int n = 1; n <= 12; ++n) site(db, 1, n, n);
    for (int n = 1; n <= 27; ++n) site(db, 2, n, n);
    training(db, 1, 1, "新任教育（一般）", 0, QVariant(), day(2010, 4, 5), {1, 1, 1, 1, 1, 1.5, 0});
    training(db, 1, 2, "現任教育", 1, key(1), day(2010, 5, 10), {2, 2});
    training(db, 1, 3, "現任教育", 1, key(2), QVariant(), {3});
    training(db, 2, 4, "新任教育（特例）", 0, QVariant(), day(2010, 6, 1), {4});
    tr.commit();
}

class Rosters : public ReportFixture {
protected:
    void SetUp() override
    {
        static bool filled = false;
        openReports(fillRosters, filled);
        script.dialog(previewSeen());
    }

    // The preview: its pages' sheet names and the pictures of page 1.
    std::function<int(QDialog *)> previewSeen()
    {
        return [this](QDialog *d) {
            if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
                shown = true;
                title = p->PrintName();
                sheets.clear();
                for (int i = 1; i <= p->XlsReport1.pageCount(); ++i) sheets << p->XlsReport1.pageSheetName(i);
                if (p->XlsReport1.pageCount() > 0) pictures = p->XlsReport1.pageData(1).pictures;
            }
            return int(QDialog::Rejected);
        };
    }

    // The guard's datasets as the guard dialog holds them.
    void openGuard(int g)
    {
        TDM_db_m &d = *dm;
        for (ds::ClientDataSet *set : {&d.CDS_SYAIN, &d.CDS_SHIKAKU}) {
            set->close();
            set->setParam(QStringLiteral("SYAIN_ID"), key(g));
            set->open();
        }
        d.SYAIN_KYOIKU_OPEN();
        d.SYAIN_GENBA_OPEN(true, QString(), QString());
    }
    void roster(int g, bool allRecords)
    {
        openGuard(g);
        F_ap_m->SetPrintName(u"警備員名簿"_s);
        F_ap_m->Meibo.allRecords = allRecords;
        F_ap_m->Meibo.width = 28;
        F_ap_m->Meibo.posX = 4;
        F_ap_m->Meibo.posY = 5;
        const ds::Field &p = dm->CDS_SYAIN.fieldByName(QStringLiteral("PICTURE1"));
        F_ap_m->Meibo.photo = p.isNull() ? QByteArray() : p.value().toByteArray();
        F_ap_m->A_MEIBOExecute();
    }
    void guardList()
    {
        ds::ClientDataSet &l = dm->CDS_Q_SYAIN;
        l.close();
        l.setCommandText(u"SELECT * FROM T_SYAIN WHERE SYAIN_CD STARTING WITH 'R' ORDER BY SYAIN_CD"_s);
        l.open();
    }
    // The pages (from 1) on which the named cell got that value.
    QList<int> pagesOf(const QString &cell, const QVariant &value) const
    {
        QList<int> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == cell && c.value == value) out << c.page;
        return out;
    }
    QList<int> rowsOf(const QString &cell, int page) const
    {
        QList<int> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == cell && c.page == page) out << c.row;
        return out;
    }

    bool shown = false;
    QString title;
    QStringList sheets;
    QList<xls::Picture> pictures;
};

const QString kMain = u"警備員名簿"_s, kWork = u"従事させる警備業務"_s, kShinnin = u"教育実施状況"_s,
              kHojo = u"警備員名簿補助用紙"_s;

}

// The main sheet in first-ten mode: photo, personal cells, ten of twelve
// sites, four qualifications and a second copy for the fifth.
TEST_F(Rosters, MainSheetWithTheFirstTenSites)
{
    roster(1, false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, kMain);
    EXPECT_EQ(sheets, (QStringList{kMain, kMain, kShinnin, kShinnin, kHojo, kHojo}));
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].left, 4);
    EXPECT_EQ(pictures[0].top, 5);
    EXPECT_EQ(pictures[0].width, 28);
    EXPECT_DOUBLE_EQ(pictures[0].height, 28.0 * 80 / 60);

    EXPECT_EQ(rowsOf(QStringLiteral("**GYOMU"), 1), (QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
    EXPECT_EQ(written(QStringLiteral("**GYOMU"), 1, 0).toString(), u"現場1　施設警備"_s);
    EXPECT_EQ(written(QStringLiteral("**J_S_Y"), 1, 0).toString(), u"20"_s);   // 2008/2/1, 平成20年
    EXPECT_EQ(written(QStringLiteral("**J_S_M"), 1, 0).toString(), u"2"_s);
    EXPECT_EQ(written(QStringLiteral("**J_E_D"), 1, 0).toString(), u"20"_s);
    EXPECT_TRUE(callsOf(XlsCall::CellValue, QStringLiteral("**J_S_NENGO")).isEmpty());

    EXPECT_EQ(written(QStringLiteral("**B_NENGO"), 1, 0).toString(), u"昭和"_s);
    EXPECT_EQ(written(QStringLiteral("**B_Y"), 1, 0).toString(), u"45"_s);
    EXPECT_EQ(written(QStringLiteral("**HONSEKI"), 1, 0).toString(), u"北海道札幌市"_s);
    EXPECT_EQ(written(QStringLiteral("**ADDRESS1"), 1, 0).toString(), u"東京都千代田区丸の内1-1"_s);
    EXPECT_EQ(written(QStringLiteral("**TAISYOKU_JIYU"), 1, 0).toString(), u"退職\r\n一身上の都合"_s);
    // In service: the era name of today alone.
    EXPECT_EQ(written(QStringLiteral("**T_NENGO"), 1, 0).toString(), xls::eraDateTexts(QDate::currentDate()).nengo);
    for (const char *cell : {"**T_Y", "**T_M", "**T_D"}) EXPECT_TRUE(callsOf(XlsCall::CellValue, QString::fromUtf8(cell)).isEmpty());

    // Qualifications: commission and number stripped; the fifth on line 0 of
    // a copy that carries only the name besides it.
    EXPECT_EQ(rowsOf(QStringLiteral("**SYUBETSU"), 1), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(written(QStringLiteral("**KOAN"), 1, 0).toString(), u"東京都"_s);
    EXPECT_EQ(written(QStringLiteral("**KOFU_NO"), 1, 0).toString(), u"123"_s);
    EXPECT_EQ(written(QStringLiteral("**K_Y"), 1, 0).toString(), u"20"_s);
    EXPECT_EQ(written(QStringLiteral("**G_KUBUN"), 1, 0).toString(), u"施設警備"_s);
    EXPECT_EQ(written(QStringLiteral("**KOFU_NO"), 2, 0).toString(), u"127"_s);
    QStringList second;
    for (const XlsCall &c : calls)
        if (c.kind == XlsCall::CellValue && c.page == 2) second << c.name;
    EXPECT_EQ(second, (QStringList{u"**SYAIN_NAME"_s, u"**SYUBETSU"_s, u"**KOAN"_s, u"**K_Y"_s, u"**K_M"_s, u"**K_D"_s,
                                   u"**KOFU_NO"_s, u"**G_KUBUN"_s}));
}

// All-records mode: "別紙のとおり" and work sheets of 26 lines, each with
// name and company; an empty history still gives one work sheet.
TEST_F(Rosters, AllSitesOnWorkSheets)
{
    roster(2, true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(sheets, (QStringList{kMain, kWork, kWork, kShinnin}));
    EXPECT_TRUE(pictures.isEmpty());
    EXPECT_EQ(written(QStringLiteral("**GYOMU"), 1, 0).toString(), u"別紙のとおり"_s);
    EXPECT_EQ(rowsOf(QStringLiteral("**GYOMU"), 1), QList<int>{0});
    EXPECT_EQ(rowsOf(QStringLiteral("**GYOMU"), 2).size(), 26);
    EXPECT_EQ(rowsOf(QStringLiteral("**GYOMU"), 2).last(), 50);
    EXPECT_EQ(rowsOf(QStringLiteral("**GYOMU"), 3), QList<int>{0});
    EXPECT_EQ(written(QStringLiteral("**GYOMU"), 3, 0).toString(), u"現場27　施設警備"_s);
    for (int page : {2, 3}) {
        EXPECT_EQ(written(QStringLiteral("**SYAIN_NAME"), page, 0).toString(), u"名簿　2"_s);
        EXPECT_TRUE(written(QStringLiteral("**KAISYA_NAME"), page, 0).isValid());
    }

    calls.clear();
    script.dialog(previewSeen());
    roster(3, true);
    EXPECT_EQ(sheets, (QStringList{kMain, kWork}));
    EXPECT_EQ(written(QStringLiteral("**SYAIN_NAME"), 2, 0).toString(), u"名簿　3"_s);
}

// Training sheets: one half-year, five basic lines a sheet, one work
// category; lines of 0 hours left out; a line without a date writes none of
// its date cells. The training lines are all there again afterwards.
TEST_F(Rosters, TrainingSheets)
{
    roster(1, false);
    ASSERT_EQ(sheets.size(), 6);
    // Initial training: five basic lines, then the sixth on line 0.
    EXPECT_EQ(rowsOf(QStringLiteral("**K_KYOIKU"), 3), (QList<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(rowsOf(QStringLiteral("**K_KYOIKU"), 4), QList<int>{0});
    EXPECT_EQ(written(QStringLiteral("**K_JIKAN"), 4, 0), QVariant(1.5));
    EXPECT_EQ(written(QStringLiteral("**K_N"), 3, 0).toString(), u"平成"_s);
    EXPECT_EQ(written(QStringLiteral("**K_Y"), 3, 0).toString(), u"22"_s);
    EXPECT_EQ(written(QStringLiteral("**K_SYAIN"), 3, 0).toString(), u"講師"_s);
    EXPECT_EQ(written(QStringLiteral("**SYAIN_NAME"), 4, 0).toString(), u"名簿　1"_s);
    EXPECT_TRUE(pagesOf(QStringLiteral("**K_KYOIKU"), u"講習1-7"_s).isEmpty());
    // In-service training: a sheet per work category.
    EXPECT_EQ(rowsOf(QStringLiteral("**G_KYOIKU"), 5), (QList<int>{0, 2}));
    EXPECT_EQ(rowsOf(QStringLiteral("**G_KYOIKU"), 6), QList<int>{0});
    EXPECT_EQ(written(QStringLiteral("**G_JIKAN"), 6, 0), QVariant(3.0));
    EXPECT_TRUE(rowsOf(QStringLiteral("**G_N"), 6).isEmpty());
    EXPECT_TRUE(rowsOf(QStringLiteral("**K_KYOIKU"), 5).isEmpty());
    ds::ClientDataSet &lines = dm->CDS_SYAIN_KYOIKU;
    EXPECT_FALSE(lines.isFiltered());
    EXPECT_EQ(lines.recordCount(), 9);
    EXPECT_FALSE(lines.controlsDisabled());
    EXPECT_FALSE(dm->CDS_SYAIN_GENBA.controlsDisabled());
}

// The labour roster: era dates, null leaving date, acquisition dates, the
// address run together, and the record as edited.
TEST_F(Rosters, LabourRosterOfTheDialogsGuard)
{
    openGuard(1);
    dm->CDS_SYAIN.edit();
    dm->CDS_SYAIN.fieldByName(QStringLiteral("SYAIN_NAME")).setValue(u"名簿　変更"_s);
    dm->CDS_SYAIN.post();
    F_ap_m->SetPrintName(u"労働者名簿"_s);
    F_ap_m->A_RODOSYAMEIBOExecute();
    ASSERT_TRUE(shown);
    EXPECT_EQ(sheets, QStringList{u"労働者名簿"_s});
    EXPECT_TRUE(callsOf(XlsCall::Start).first().name.endsWith(u"/print/rodosyameibo.xlsx"_s));
    EXPECT_EQ(written(QStringLiteral("**SYAIN_NAME"), 1, 0).toString(), u"名簿　変更"_s);
    EXPECT_EQ(written(QStringLiteral("**KENKO_DATE"), 1, 0).toString(), u"平成20年4月1日取得"_s);
    EXPECT_EQ(written(QStringLiteral("**KENKO_NO"), 1, 0).toString(), u"KEN-1"_s);
    EXPECT_EQ(written(QStringLiteral("**KISO_NO"), 1, 0).toString(), QString());
    for (const char *cell : {"**KOSEI_DATE", "**KISO_DATE", "**KOYO_DATE", "**T_Y"})
        EXPECT_TRUE(callsOf(XlsCall::CellValue, QString::fromUtf8(cell)).isEmpty()) << cell;
    EXPECT_EQ(written(QStringLiteral("**T_NENGO"), 1, 0).toString(), xls::eraDateTexts(QDate::currentDate()).nengo);
    EXPECT_EQ(written(QStringLiteral("**S_NENGO"), 1, 0).toString(), u"平成"_s);
    EXPECT_EQ(written(QStringLiteral("**S_Y"), 1, 0).toString(), u"17"_s);
    EXPECT_EQ(written(QStringLiteral("**ADDRESS"), 1, 0).toString(), u"東京都千代田区丸の内1-1"_s);
    EXPECT_EQ(written(QStringLiteral("**JYUJI_GYOMU"), 1, 0).toString(), u"施設警備"_s);
    EXPECT_EQ(written(QStringLiteral("**RIREKI"), 1, 0).toString(), u"警備会社勤務"_s);
    dm->CDS_SYAIN.cancelUpdates();
}

// Both batches over three guards: every guard's pages in list order; a
// cancel after the first guard keeps that guard's pages only.
TEST_F(Rosters, BatchesAndTheirCancel)
{
    struct Case {
        const char *title;
        void (TF_ap_m::*action)();
        QStringList all, first;
    };
    const Case cases[] = {
        {"警備員名簿", &TF_ap_m::A_MEIBO_IKKATSUExecute,
         {kMain, kMain, kWork, kShinnin, kShinnin, kHojo, kHojo, kMain, kWork, kWork, kShinnin, kMain, kWork},
         {kMain, kMain, kWork, kShinnin, kShinnin, kHojo, kHojo}},
        {"労働者名簿", &TF_ap_m::A_RODOSYAMEIBO_IKKATSUExecute,
         {u"労働者名簿"_s, u"労働者名簿"_s, u"労働者名簿"_s}, {u"労働者名簿"_s}},
    };
    for (const Case &c : cases) {
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(c.title) + (cancel ? " cancelled" : ""));
            guardList();
            calls.clear();
            shown = false;
            script.dialog(previewSeen());
            // The cancel button, pressed while the first guard is built.
            F_ap_m->Recorder = [this, cancel](const XlsCall &call) {
                calls.append(call);
                if (cancel && call.kind == XlsCall::PageAdd && F_progress) F_progress->SetCancelFlg(true);
            };
            F_ap_m->SetPrintName(QString::fromUtf8(c.title));
            (F_ap_m->*c.action)();
            EXPECT_TRUE(shown);
            EXPECT_EQ(sheets, cancel ? c.first : c.all);
            EXPECT_EQ(pagesOf(QStringLiteral("**SYAIN_NAME"), u"名簿　1"_s).value(0), 1);
            EXPECT_FALSE(dm->CDS_SYAIN.isActive());
            EXPECT_TRUE(F_progress.isNull() || !F_progress->isVisible());
        }
    }
    // The guard roster read each guard's own photo: only guard 1 has one.
    script.dialog(previewSeen());
    F_ap_m->Recorder = {};
    guardList();
    F_ap_m->SetPrintName(kMain);
    F_ap_m->A_MEIBO_IKKATSUExecute();
    EXPECT_EQ(pictures.size(), 1);
}

// A guard failing midway: the batch roster shows its message and no
// preview; the batch labour roster shows the pages built, then the error.
TEST_F(Rosters, FailingGuardInABatch)
{
    guardList();
    auto failOnGuard2 = [this](const XlsCall &call) {
        calls.append(call);
        if (call.kind == XlsCall::CellValue && call.value == QVariant(u"名簿　2"_s))
            throw xls::XlsError(u"テンプレートが壊れています。"_s);
    };
    F_ap_m->Recorder = failOnGuard2;
    F_ap_m->SetPrintName(kMain);
    F_ap_m->A_MEIBO_IKKATSUExecute();
    EXPECT_FALSE(shown);
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].text, u"テンプレートが壊れています。"_s);
    EXPECT_EQ(script.records[0].icon, Msg::IconError);
    EXPECT_FALSE(dm->CDS_SYAIN_KYOIKU.isFiltered());
    EXPECT_FALSE(dm->CDS_SYAIN.isActive());
    EXPECT_TRUE(F_preview_vb.isNull());

    delete F_ap_m;
    F_ap_m = new TF_ap_m;
    calls.clear();
    F_ap_m->Recorder = failOnGuard2;
    F_ap_m->SetPrintName(u"労働者名簿"_s);
    EXPECT_THROW(F_ap_m->A_RODOSYAMEIBO_IKKATSUExecute(), xls::XlsError);
    EXPECT_TRUE(shown);
    EXPECT_EQ(sheets.value(0), u"労働者名簿"_s);
    EXPECT_EQ(pagesOf(QStringLiteral("**SYAIN_NAME"), u"名簿　1"_s), QList<int>{1});
    EXPECT_FALSE(dm->CDS_SYAIN.isActive());
}

// The roster of one guard catches nothing: the error passes on, no preview
// stays behind, and the training lines are unfiltered again.
TEST_F(Rosters, FailingRosterOfOneGuard)
{
    F_ap_m->Recorder = [this](const XlsCall &call) {
        calls.append(call);
        if (call.kind == XlsCall::PageAdd && call.name == kHojo) throw xls::XlsError(u"失敗"_s);
    };
    EXPECT_THROW(roster(1, true), xls::XlsError);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(F_preview_vb.isNull());
    EXPECT_FALSE(dm->CDS_SYAIN_KYOIKU.isFiltered());
    EXPECT_EQ(dm->CDS_SYAIN_KYOIKU.recordCount(), 9);
}
