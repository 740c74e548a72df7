#include "core/dataset/ClientDataSet.h"
#include "core/dataset/RecordMark.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace ds;

namespace {

// Lines of a grid: a line number and a name; equal lines are twins.
struct Lines {
    ClientDataSet d;
    bool renumbering = false;
    explicit Lines(const QVector<std::pair<int, QString>> &rows)
    {
        d.define({integer(u"NO"_s), text(u"NAME"_s, 10)});
        d.createDataSet();
        for (const auto &[no, name] : rows) {
            d.append();
            d[u"NO"_s].setValue(no);
            d[u"NAME"_s].setValue(name);
            d.post();
        }
    }
    // Every line numbered again in its order after a post, as lines kept in
    // order by their number are.
    void renumberAfterPost()
    {
        d.afterPost = [this](ClientDataSet &ds) {
            if (std::exchange(renumbering, true)) return;
            for (int pos = 0; pos < ds.recordCount(); ++pos) {
                ds.moveTo(pos + 1);
                ds.edit();
                ds[u"NO"_s].setValue(pos + 1);
                ds.post();
            }
            renumbering = false;
        };
    }
};

}

// A pressed line is found again by its own identity: its twin, a renumbered
// or re-sorted order, a filter or a dropped or deleted line never lead the
// press to another line.
TEST(RecordMark, FindsThePressedLineByItsIdentity)
{
    using Leave = std::function<int(ClientDataSet &, const RecordMark &)>;
    const Leave leaving = [](ClientDataSet &d, const RecordMark &m) { return leaveRowFor(d, m); };
    const Leave posting = [](ClientDataSet &d, const RecordMark &m) { d.post(); return posOf(d, m); };
    struct Case {
        const char *what;
        QVector<std::pair<int, QString>> rows;
        std::function<void(Lines &)> start;   // the edit being left
        int marked;                           // the line pressed
        Leave leave;
        int pos;                              // where the line pressed is then
        int place = -1;                       // the line in its place when it went
    };
    const Case cases[] = {
        {"a twin after the empty new line above went",
         {{1, u"X"_s}, {1, u"X"_s}, {2, u"Y"_s}},
         [](Lines &l) { l.d.first(); l.d.insert(); },
         1, leaving, 0},
        {"a twin after the post changed the sort field",
         {{1, u"X"_s}, {1, u"X"_s}, {3, u"Z"_s}},
         [](Lines &l) {
             l.d.setIndexFieldNames(u"NO"_s);
             l.d.moveTo(3);
             l.d.edit();
             l.d[u"NO"_s].setValue(0);
         },
         1, leaving, 2},
        {"lines renumbered after a line inserted above was posted",
         {{1, u"A"_s}, {2, u"B"_s}, {3, u"C"_s}},
         [](Lines &l) {
             l.renumberAfterPost();
             l.d.moveTo(2);
             l.d.insert();
             l.d[u"NAME"_s].setValue(u"N"_s);
         },
         2, leaving, 2},
        {"a new line posted to its place in the order",
         {{1, u"A"_s}, {2, u"B"_s}},
         [](Lines &l) {
             l.d.setIndexFieldNames(u"NO"_s);
             l.d.first();
             l.d.insert();
             l.d[u"NO"_s].setValue(5);
         },
         0, posting, 2},
        {"the line hidden by the filter when posted",
         {{1, u"A"_s}, {2, u"B"_s}, {3, u"C"_s}},
         [](Lines &l) {
             l.d.setFilter([](ClientDataSet &d) { return d[u"NO"_s].asInteger() != 0; });
             l.d.setFiltered(true);
             l.d.moveTo(2);
             l.d.edit();
             l.d[u"NO"_s].setValue(0);
         },
         1, posting, -1, 1},
        {"the empty new line dropped when left",
         {{1, u"A"_s}, {2, u"B"_s}},
         [](Lines &l) { l.d.moveTo(2); l.d.insert(); },
         1, [](ClientDataSet &d, const RecordMark &m) { leaveRowFor(d, markAt(d, 2)); return posOf(d, m); },
         -1, 1},
        {"a deleted line with its twin after it",
         {{1, u"X"_s}, {2, u"Y"_s}, {2, u"Y"_s}},
         [](Lines &) {},
         1, [](ClientDataSet &d, const RecordMark &m) { d.moveTo(2); d.deleteRecord(); return posOf(d, m); },
         -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Lines l(c.rows);
        c.start(l);
        const RecordMark mark = markAt(l.d, c.marked);
        const quint64 id = l.d.rowIdAt(c.marked);
        const int pos = c.leave(l.d, mark);
        EXPECT_EQ(pos, c.pos);
        if (c.pos >= 0) EXPECT_EQ(l.d.rowIdAt(pos), id);
        else EXPECT_EQ(placeOf(l.d, mark), c.place);
    }
}

// Identities are the rows' own: kept through posts, sorts, filters and the
// merge after a save, never shared, never given again.
TEST(RecordMark, RowIdentitiesLastWhileTheRowsDo)
{
    Lines l({{1, u"X"_s}, {1, u"X"_s}, {2, u"Y"_s}});
    const quint64 first = l.d.rowIdAt(0), second = l.d.rowIdAt(1), third = l.d.rowIdAt(2);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(l.d.positionOfId(second), 1);

    l.d.setIndexFieldNames(u"NO"_s, u"NO"_s);
    EXPECT_EQ(l.d.rowIdAt(0), third);
    l.d.setFilter([](ClientDataSet &d) { return d[u"NO"_s].asInteger() == 1; });
    l.d.setFiltered(true);
    EXPECT_EQ(l.d.positionOfId(third), -1);
    EXPECT_EQ(l.d.positionOfId(second), 1);
    l.d.setFiltered(false);
    l.d.setIndexFieldNames({});

    l.d.moveTo(2);
    l.d.deleteRecord();
    l.d.mergeChangeLog();
    EXPECT_EQ(l.d.positionOfId(second), -1);
    EXPECT_EQ(l.d.positionOfId(third), 1);

    l.d.append();
    const quint64 added = l.d.rowIdAt(l.d.recNo() - 1);
    EXPECT_GT(added, third);
    l.d[u"NO"_s].setValue(3);
    l.d.post();
    EXPECT_EQ(l.d.positionOfId(added), 2);
    l.d.cancelUpdates();
    EXPECT_EQ(l.d.positionOfId(added), -1);
    EXPECT_EQ(l.d.positionOfId(first), 0);
}
