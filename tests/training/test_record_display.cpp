// The training record editor's wrapped line texts and the record list's
// title sort across searches.
#include "TrainingFixture.h"

#include "training/TF_kyoiku_j.h"
#include "training/TF_kyoiku_j_sql.h"
#include "training/TF_kyoiku_j_sub.h"
#include "ui/DetailGrid.h"

#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace {

// Two scenarios drive real training forms over rows inserted straight into the database. The first
// opens the record editor and follows one grid row's height while the column width and the dataset
// behind it change. The second opens the record list from the main form's action, answers its
// condition dialog from a script, and compares the visible row order after each step. Both act
// through the shared datasets of kyoiku, so a change made there must reach the form without the
// test touching the grid's rows.
class RecordDisplay : public TrainingFixture {
protected:
    RecordDisplay() : TrainingFixture(u"training-record-display"_s) {}
    // The list form goes first, then deletions still queued by deleteLater, and only then the
    // fixture beneath them. Deleting a null pointer does nothing, so a test that never opened the
    // list passes through as well.
    void TearDown() override
    {
        delete F_kyoiku_j.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TrainingFixture::TearDown();
    }
    void addRecord(int id, const char *date, const QString &name)
    {
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_DATE, JISSHI_NAME, SHINNIN, KUBUN_ID, NENDO)"
               " VALUES (:I, :D, :N, '現任教育', 0, 2010)"_s,
             {{u"I"_s, K(id)}, {u"D"_s, QDate::fromString(QString::fromLatin1(date), Qt::ISODate)}, {u"N"_s, name}});
    }
    static QStringList names(ds::ClientDataSet &d)
    {
        QStringList out;
        for (int r = 0; r < d.visibleRowCount(); ++r) out << d.textAt(r, d.fieldByName(u"JISSHI_NAME"_s), false);
        return out;
    }
};

TEST_F(RecordDisplay, AWrappedLineTextMakesItsRowTallEnoughToShowIt)
{
    addRecord(1, "2011-01-10", u"救命講習"_s);
    const QString longText = u"警備業務の基本原則、関係法令、事故発生時の対応、護身用具の使用方法、"
                             "応急措置の実技、通報連絡の要領を含む具体的な内容"_s;
    // The literal ids have to equal what K(1) gives, since the editor finds both lines through it.
    exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, NAIYO) VALUES"
           " ('0000000001', '0000000001', '巡回', '短い')"_s);
    exec(u"INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_NAME, NAIYO) VALUES"
           " ('0000000001', '0000000002', '法令', :T)"_s,
         {{u"T"_s, longText}});
    TF_kyoiku_j_sub d;
    d.SetJisshiId(K(1));
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    DetailGrid *g = d.RxDBGrid1;
    ASSERT_EQ(kyoiku->CDS_KYOIKU_J_SUB.recordCount(), 2);
    const int usual = g->verticalHeader()->defaultSectionSize();
    EXPECT_EQ(g->rowHeight(0), usual);
    // The long content needs several lines at its column's width: the row holds them all.
    const int column = g->ColumnOf(u"NAIYO"_s);
    // The height of 10000 is only a ceiling: boundingRect returns the height that the wrapped text
    // really takes at this width.
    const QRect needed = QFontMetrics(g->font()).boundingRect(QRect(0, 0, g->columnWidth(column) - 4, 10000),
                                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, longText);
    // Guards the next check, which would prove little if the text fitted a row of usual height.
    EXPECT_GT(needed.height(), usual);
    EXPECT_GE(g->rowHeight(1), needed.height() + 4);
    // A wider column needs fewer lines; a shortened text gives the row its usual height back.
    const int before = g->rowHeight(1);
    g->setColumnWidth(column, g->columnWidth(column) * 3);
    EXPECT_LT(g->rowHeight(1), before);
    kyoiku->CDS_KYOIKU_J_SUB.last();
    set(kyoiku->CDS_KYOIKU_J_SUB, "NAIYO", u"短縮"_s);
    kyoiku->CDS_KYOIKU_J_SUB.post();
    EXPECT_EQ(g->rowHeight(1), usual);
    // A new line typed long grows at once.
    kyoiku->CDS_KYOIKU_J_SUB.append();
    // The text goes into KOSYU_NAME this time, not the widened NAIYO column, and the row must grow
    // before any post.
    kyoiku->CDS_KYOIKU_J_SUB.fieldByName(u"KOSYU_NAME"_s).setValue(longText.left(60));
    EXPECT_GT(g->rowHeight(2), usual);
    d.CANCEL_SUB();
}

// A title sort stays in force when the conditions are searched again and
// when the list is re-read at activation, in its direction.
TEST_F(RecordDisplay, TheTitleSortOutlivesTheNextSearch)
{
    addRecord(1, "2011-01-10", u"あ講習"_s);
    addRecord(2, "2011-01-05", u"い講習"_s);
    addRecord(3, "2011-01-07", u"う講習"_s);
    main->SampleFlg = true;
    main->SampleDate = QDate(2011, 1, 20);
    showActive(main.get());
    Msg::Script s;
    // Presses the commit action only on the condition dialog; another dialog keeps the result it
    // already has.
    const auto confirm = [](QDialog *d) {
        if (auto *c = qobject_cast<TF_kyoiku_j_sql *>(d)) c->A_COMMIT->trigger();
        return d->result();
    };
    // Queued before the trigger, because the dialog comes up while the list is being opened.
    s.dialog(confirm);
    main->A(u"A_KYOIKU_J"_s)->trigger();
    auto *w = qobject_cast<TF_kyoiku_j *>(F_kyoiku_j.data());
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->Searched(); }, 3000));
    ds::ClientDataSet &l = kyoiku->CDS_Q_KYOIKU_J;
    EXPECT_EQ(names(l), (QStringList{u"い講習"_s, u"う講習"_s, u"あ講習"_s}));   // by date

    // Both sorted orders differ from the date order い, う, あ, so a search that dropped the sort
    // would show. Only a title click turns the direction.
    const struct { const char *step; QStringList order; QString kind; } steps[] = {
        {"title", {u"う講習"_s, u"い講習"_s, u"あ講習"_s}, u"昇順"_s},
        {"search", {u"う講習"_s, u"い講習"_s, u"あ講習"_s}, u"昇順"_s},
        {"title", {u"あ講習"_s, u"い講習"_s, u"う講習"_s}, u"降順"_s},
        {"search", {u"あ講習"_s, u"い講習"_s, u"う講習"_s}, u"降順"_s},
        {"refresh", {u"あ講習"_s, u"い講習"_s, u"う講習"_s}, u"降順"_s},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        const QString what = QString::fromLatin1(step.step);
        if (what == u"title"_s) w->TitleBtnClick(u"JISSHI_NAME"_s);
        else if (what == u"search"_s) {
            s.dialog(confirm);
            w->A_SQLExecute();
        } else {
            // Re-reads the list with no dialog answer queued, unlike a search.
            w->A_ALLExecute();
        }
        EXPECT_EQ(names(l), step.order);
        EXPECT_EQ(w->SortKind(), step.kind);
    }
}

}
