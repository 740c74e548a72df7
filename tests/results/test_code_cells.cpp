// The code and list cells of the result entry's placement grids, typed as a
// clerk types them: a 勤務区分 takes only a code of the row's site (an unknown
// one is refused by name and the row keeps its code and figures), empty
// clears it, a listed code resolves; the 中止 cell takes only its word.
#include "SyainFixture.h"

#include "core/RecordWiring.h"
#include "results/TF_jisseki_genba_ikkatsu.h"
#include "results/TF_jisseki_genba_sub.h"
#include "results/TF_jisseki_syain_sub.h"
#include "ui/ListCells.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QTabWidget>

namespace {

class CodeCells : public SyainFixture {
protected:
    void seed() override
    {
        SyainFixture::seed();
        // A second code of the site on both sides.
        exec(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN,"
               " CAL_KUBUN_GEKKYU, CAL_KUBUN_NIKKYU, CAL_KUBUN_JIKYU, HI_TANKA1)"
               " VALUES ('%1', '0000000002', '2', '夜勤', '休日', 8, '隊員の月給', '隊員の日給', '隊員の時給', 9500)"_s
                 .arg(Site));
        exec(u"INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, CAL_KUBUN,"
               " TANKA, KIHON_JIKAN) VALUES ('%1', '0000000002', '2', '夜勤', '休日', '円/日', 15000, 8)"_s.arg(Site));
        // M5 (S2 on 1/5) billed and paid by code 1, with its figures.
        exec(u"UPDATE T_KANSEI_MEISAI SET S_WORK_KUBUN = '日勤', S_KYUJITSU_KUBUN = '平日', S_CAL_KUBUN = '円/日',"
               " S_TANKA = 12000, S_KIHON_KIN = 12000, S_GOKEI_KIN = 12000, S_JOBAN = JOBAN, S_GEBAN = GEBAN,"
               " K_WORK_KUBUN = '日勤', K_KYUJITSU_KUBUN = '平日', K_CAL_KUBUN = '隊員の月給', K_KIN_TOTAL = 9000,"
               " K_JOBAN = JOBAN, K_GEBAN = GEBAN WHERE MEISAI_ID = '%1'"_s.arg(row(5)));
    }

    // The entry window by site or by guard on M5, the page of a side in front.
    std::unique_ptr<JissekiEntryDialog> open(bool bySite, int page)
    {
        std::unique_ptr<JissekiEntryDialog> d;
        if (bySite) {
            auto w = std::make_unique<TF_jisseki_genba_sub>();
            w->SetGenbaId(Site);
            d = std::move(w);
        } else {
            auto w = std::make_unique<TF_jisseki_syain_sub>();
            w->SetSyainId(guard(2));
            d = std::move(w);
        }
        d->SetStartDate(day(1, 1));
        d->SetEndDate(day(1, 31));
        showActive(d.get());
        d->PageControl1->setCurrentIndex(page);
        return d;
    }
    // Types text over the cell of M5 in the column of field (an empty text:
    // a letter typed and taken back).
    void typeInto(JissekiGrid *g, const QString &field, const QString &text)
    {
        const int pos = int(keys(jisseki->CDS_KANSEI_MEISAI, "MEISAI_ID").indexOf(row(5)));
        ASSERT_GE(pos, 0);
        const QModelIndex cell = g->model()->index(pos, g->ColumnOf(field));
        g->setFocus();
        g->setCurrentIndex(cell);
        // A key opens the cell's editor; the text replaces what it typed
        // (Japanese through the input method, as it arrives).
        QTest::keyClicks(g, u"x"_s);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && g->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_Backspace);
        if (text.isEmpty()) return;
        if (text.at(0).unicode() < 128) {
            QTest::keyClicks(editor, text);
        } else {
            QInputMethodEvent typed;
            typed.setCommitString(text);
            QApplication::sendEvent(editor, &typed);
        }
    }
    QVariantList stored(const QStringList &columns)
    {
        QVariantList out;
        for (const QString &c : columns)
            out << committed(u"SELECT %1 FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%2'"_s.arg(c, row(5)));
        return out;
    }
};

// Both sides, both windows, Enter and F11: an unknown code is refused once
// by name and nothing of the row changes; empty clears the side as before; a
// code of the site resolves as before.
TEST_F(CodeCells, APatternCellTakesOnlyACodeOfTheSite)
{
    struct Side {
        const char *field;
        int page;
        QStringList columns;   // code, pattern, kinds, a figure
        QVariantList listed;   // after "2"
    };
    const Side sides[] = {
        {"S_PATTERN_CD", 1, {u"S_PATTERN_CD"_s, u"S_PATTERN_ID"_s, u"S_WORK_KUBUN"_s, u"S_TANKA"_s},
         {u"2"_s, id(2), u"夜勤"_s, 15000.0}},
        {"K_PATTERN_CD", 2, {u"K_PATTERN_CD"_s, u"K_PATTERN_ID"_s, u"K_WORK_KUBUN"_s, u"K_KYUJITSU_KUBUN"_s},
         {u"2"_s, id(2), u"夜勤"_s, u"休日"_s}},
    };
    enum class Text { Unknown, Empty, Listed };
    for (const Side &side : sides)
        for (bool bySite : {true, false})
            for (bool enter : {true, false})
                for (Text text : {Text::Unknown, Text::Empty, Text::Listed}) {
                    const QString typed = text == Text::Unknown ? u"39447"_s : text == Text::Listed ? u"2"_s : QString();
                    SCOPED_TRACE(std::string(side.field) + (bySite ? " by site" : " by guard") + (enter ? " Enter " : " F11 ")
                                 + typed.toStdString());
                    exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_CD = '1', S_PATTERN_ID = :P, K_PATTERN_CD = '1',"
                           " K_PATTERN_ID = :P, S_WORK_KUBUN = '日勤', K_WORK_KUBUN = '日勤', S_TANKA = 12000,"
                           " K_KYUJITSU_KUBUN = '平日' WHERE MEISAI_ID = :M"_s,
                         {{"P", id(1)}, {"M", row(5)}});
                    const QVariantList before = stored(side.columns);
                    auto d = open(bySite, side.page);
                    JissekiGrid *g = side.page == 1 ? d->RxDBGrid2 : d->RxDBGrid3;
                    Msg::Script s;
                    typeInto(g, QString::fromLatin1(side.field), typed);
                    QTest::keyClick(QApplication::focusWidget(), enter ? Qt::Key_Return : Qt::Key_F11);
                    if (text == Text::Unknown) {
                        ASSERT_EQ(s.records.size(), 1);
                        EXPECT_EQ(s.records.at(0).text, wiring::unknownCodeText(u"勤務区分"_s, typed));
                        EXPECT_TRUE(d->isVisible());
                        // The code typed stays in its cell until given up; the row is as it was.
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                        EXPECT_EQ(jisseki->CDS_KANSEI_MEISAI.fieldByName(QString::fromLatin1(side.field)).asString(), u"1"_s);
                    } else {
                        EXPECT_TRUE(s.records.isEmpty()) << s.records.value(0).text.toStdString();
                    }
                    if (enter || text == Text::Unknown) QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
                    EXPECT_FALSE(d->isVisible());
                    if (d->isVisible()) {
                        d->SetCloseChkFlg(false);
                        d->close();
                    }
                    const QVariantList after = stored(side.columns);
                    if (text == Text::Unknown) EXPECT_EQ(after, before);
                    else if (text == Text::Listed) EXPECT_EQ(after, side.listed);
                    else EXPECT_EQ(after, (QVariantList{QVariant(), QVariant(), QVariant(), QVariant()}));
                }
}

// A code typed with blanks around it is the code its list holds, in a
// placement cell of either side as in the bulk input's weekday box: "2",
// "2 ", " 2" and "　2" are taken as code 2 (a cell stores "2" and its
// pattern), an unknown code is refused by the same name with or without
// blanks, in every place alike.
TEST_F(CodeCells, ACodeWithBlanksAroundItIsTheCodeItsListHolds)
{
    struct Outcome {
        QString code;      // stored by the cell or handed to the run; empty when refused
        QString message;   // the refusal
    };
    const Outcome taken{u"2"_s, {}}, refused{{}, wiring::unknownCodeText(u"勤務区分"_s, u"39447"_s)};
    const std::pair<QString, Outcome> typedCodes[] = {
        {u"2"_s, taken}, {u"2 "_s, taken}, {u" 2"_s, taken}, {u"　2"_s, taken},
        {u"39447"_s, refused}, {u" 39447 "_s, refused},
    };
    // A cell of M5 (code 1 on both sides), typed and saved with F11.
    auto cell = [this](bool billing, const QString &typed) {
        exec(u"UPDATE T_KANSEI_MEISAI SET S_PATTERN_CD = '1', S_PATTERN_ID = :P, K_PATTERN_CD = '1',"
               " K_PATTERN_ID = :P WHERE MEISAI_ID = :M"_s,
             {{"P", id(1)}, {"M", row(5)}});
        auto d = open(true, billing ? 1 : 2);
        Msg::Script s;
        typeInto(billing ? d->RxDBGrid2 : d->RxDBGrid3, billing ? u"S_PATTERN_CD"_s : u"K_PATTERN_CD"_s, typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Outcome o;
        if (!s.records.isEmpty()) {
            o.message = s.records.at(0).text;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        if (d->isVisible()) {
            d->SetCloseChkFlg(false);
            d->close();
        }
        const QString side = billing ? u"S"_s : u"K"_s;
        const QVariantList stored = {
            committed(u"SELECT %1_PATTERN_CD FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%2'"_s.arg(side, row(5))),
            committed(u"SELECT %1_PATTERN_ID FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%2'"_s.arg(side, row(5)))};
        if (stored.at(0).toString() != u"1"_s) {
            o.code = stored.at(0).toString();
            EXPECT_EQ(stored.at(1).toString(), id(2));
        }
        return o;
    };
    // The bulk input's box of Wednesday, checked by 実行.
    auto bulk = [](bool billing, const QString &typed) {
        TF_jisseki_genba_ikkatsu c;
        c.SetGenbaId(Site);
        c.show();
        (billing ? c.CB_S_ON : c.CB_K_ON)->setChecked(true);
        (billing ? c.E_S : c.E_K)[3]->setText(typed);
        Msg::Script s;
        c.A_COMMIT->trigger();
        Outcome o;
        if (c.CommitFlg()) o.code = billing ? c.billingCode(4) : c.payCode(4);
        if (!s.records.isEmpty()) o.message = s.records.at(0).text;
        return o;
    };
    const std::pair<const char *, std::function<Outcome(const QString &)>> places[] = {
        {"billing cell", [&](const QString &t) { return cell(true, t); }},
        {"pay cell", [&](const QString &t) { return cell(false, t); }},
        {"bulk input, billing", [&](const QString &t) { return bulk(true, t); }},
        {"bulk input, pay", [&](const QString &t) { return bulk(false, t); }},
    };
    for (const auto &[place, outcome] : places)
        for (const auto &[typed, expected] : typedCodes) {
            SCOPED_TRACE(std::string(place) + " \"" + typed.toStdString() + "\"");
            const Outcome o = outcome(typed);
            EXPECT_EQ(o.code.toStdString(), expected.code.toStdString());
            EXPECT_EQ(o.message.toStdString(), expected.message.toStdString());
        }
}

// The 中止 cell takes its word or nothing; any other text is refused by
// name and the row keeps its mark (by site and by guard, Enter and F11).
TEST_F(CodeCells, TheCancelCellTakesOnlyItsWord)
{
    for (bool bySite : {true, false})
        for (const QString &typed : {u"7777"_s, u"abc"_s, u"中止"_s}) {
            SCOPED_TRACE((bySite ? "by site " : "by guard ") + typed.toStdString());
            exec(u"UPDATE T_KANSEI_MEISAI SET TYUSHI_FLG = NULL WHERE MEISAI_ID = '%1'"_s.arg(row(5)));
            auto d = open(bySite, 0);
            Msg::Script s;
            typeInto(d->RxDBGrid1, u"TYUSHI_FLG"_s, typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
            if (typed == u"中止"_s) {
                EXPECT_TRUE(s.records.isEmpty()) << s.records.value(0).text.toStdString();
            } else {
                ASSERT_EQ(s.records.size(), 1);
                EXPECT_EQ(s.records.at(0).text, ListCells::refusedText({u"中止"_s}, typed, u"中止"_s));
                EXPECT_TRUE(d->isVisible());
                EXPECT_TRUE(jisseki->CDS_KANSEI_MEISAI.fieldByName(u"TYUSHI_FLG"_s).isNull());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                d->SetCloseChkFlg(false);
                d->close();
            }
            EXPECT_FALSE(d->isVisible());
            const QVariant mark = committed(u"SELECT TYUSHI_FLG FROM T_KANSEI_MEISAI WHERE MEISAI_ID = '%1'"_s.arg(row(5)));
            EXPECT_EQ(mark.toString(), typed == u"中止"_s ? typed : QString());
        }
}

}
