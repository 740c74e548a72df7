/*
 * Fills a report from page and row numbers alone, so equal arguments give equal cells and a test
 * can recognise a page by its mark. The calls follow one order: the template's file name, the
 * report's start, then for each page an add, its cell values and an end.
 */
#include "PreviewFixture.h"

#include <QDate>

QString previewTemplatePath() { return QStringLiteral(PREVIEW_TEST_TEMPLATE); }

void fillSampleReport(XlsReport &rep, int pages, const QList<int> &detailPages)
{
    // One entry for each of the eight roster rows; the row loop's bound must not exceed the
    // entries here.
    static const char *names[][4] = {
        {"佐藤　太郎", "サトウ　タロウ", "本社第一隊", "施設警備2級"},
        {"鈴木　花子", "スズキ　ハナコ", "本社第二隊", "交通誘導警備2級"},
        {"高橋　一郎", "タカハシ　イチロウ", "横浜営業所", "雑踏警備1級"},
        {"田中　美咲", "タナカ　ミサキ", "本社第一隊", "普通救命講習"},
        {"渡辺　健二", "ワタナベ　ケンジ", "川崎営業所", "施設警備1級"},
        {"伊藤　由美", "イトウ　ユミ", "本社第二隊", "貴重品運搬警備2級"},
        {"山本　翔太", "ヤマモト　ショウタ", "横浜営業所", "交通誘導警備1級"},
        {"中村　髙志", "ナカムラ　タカシ", "本社第一隊", "防災センター要員"},
    };
    rep.setFileName(previewTemplatePath());
    rep.report().start();
    for (int p = 1; p <= pages; ++p) {
        const QString mark = QStringLiteral("PAGE-%1").arg(p, 2, 10, QLatin1Char('0'));
        if (detailPages.contains(p)) {
            rep.page().add(QStringLiteral("明細"));
            rep.cell(QStringLiteral("**TITLE")).setValue(QStringLiteral("勤務明細"));
            rep.cell(QStringLiteral("**PAGE")).setValue(mark);
            rep.page().end();
            continue;
        }
        rep.page().add(QStringLiteral("警備員名簿"));
        rep.cell(QStringLiteral("**KAISYA_NAME")).setValue(QStringLiteral("株式会社トルヴェ警備保障"));
        rep.cell(QStringLiteral("**PAGE")).setValue(mark);
        for (int i = 0; i < 8; ++i) {
            // Numbers run on from page to page: row 0 of page 2 gets (2 - 1) * 8 + 0 + 1 = 9.
            const int no = (p - 1) * 8 + i + 1;
            rep.cell(QStringLiteral("**NO"), 0, i).setValue(no);
            rep.cell(QStringLiteral("**SYAIN_NAME"), 0, i).setValue(QString::fromUtf8(names[i][0]));
            rep.cell(QStringLiteral("**KANA"), 0, i).setValue(QString::fromUtf8(names[i][1]));
            // Months run 1 to 8 and days 10 to 17, so the date is valid in any year.
            rep.cell(QStringLiteral("**BIRTH"), 0, i).setValue(QDate(1970 + no, 1 + i, 10 + i));
            rep.cell(QStringLiteral("**SYOZOKU"), 0, i).setValue(QString::fromUtf8(names[i][2]));
            rep.cell(QStringLiteral("**SHIKAKU"), 0, i).setValue(QString::fromUtf8(names[i][3]));
        }
        rep.page().end();
    }
}
