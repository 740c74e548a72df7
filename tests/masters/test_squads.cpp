// Squads: the squad dialog and its member rules, the picker's affiliation
// filter, the list and its conditions, a conflicting save; the site dialog's
// squads page and the guards who worked at a site.
#include "core/ClientRecords.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_tai.h"
#include "masters/TF_tai_list.h"
#include "masters/TF_tai_sql.h"
#include "masters/TF_tai_sub.h"
#include "support/WindowFixture.h"
#include "ui/CaptionPanel.h"
#include "ui/DbControls.h"
#include "ui/DetailGrid.h"
#include "ui/FramedGridDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Formats a number as the zero-padded ten-digit key of the tables, so key(1) names the same row as
// the literal '0000000001' in the SQL below.
QString key(int n) { return TDM_db_m::formatKey(n); }
// Midnight of the given date.
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Two affiliations, five guards (codes 0001..0005, guard n in affiliation
// 1 when odd), a client with its billing destination and two sites, the
// second one ended.
class Squads : public WindowFixture {
protected:
    Squads() : WindowFixture(QStringLiteral("squads"), {.mainWindow = true}) {}
    // The base set-up comes first, because the inserts need its database and dm. Master_Open comes
    // last, once the master rows exist. Its ASSERT_TRUE makes a failed opening fatal, and gtest
    // then skips the test body.
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The word for a site is supplied by a function. Fixing it here lets ListConditions expect
        // the same word as the caption of condition row 3 and as the title of a list column.
        dm->siteWordSource = [] { return u"現場"_s; };
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社')"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000002', '2', '支社')"_s);
        // Guard n is born on 1 June of 1970 + n, so guard 1 in 1971. The age check in
        // MemberRulesOfTheDialog repeats that date and has to change with it.
        for (int i = 1; i <= 5; ++i)
            exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, BIRTH, SEX)"
                   " VALUES (:I, :C, :N, :K, :S, :B, '男')"_s,
                 {{u"I"_s, key(i)}, {u"C"_s, QStringLiteral("000%1").arg(i)}, {u"N"_s, u"隊員%1"_s.arg(i)},
                  {u"K"_s, u"たいいん"_s}, {u"S"_s, key(i % 2 ? 1 : 2)}, {u"B"_s, day(1970 + i, 6, 1)}});
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', '001', '契約先')"_s);
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('0000000001', '001', '請求先', '0000000001')"_s);
        // The end flag is stored as text. Squads at site 2, whose contract has ended, give
        // ListConditions its red cell.
        addSite(1, "S01", u"契約期間中"_s);
        addSite(2, "S02", u"契約終了"_s);
        // Moves the generator past the small keys which the tests insert themselves, so a squad
        // saved through a dialog cannot collide with squads 1 to 3.
        exec(u"SET GENERATOR GEN_TAI_ID TO 100"_s);
        ASSERT_TRUE(lookup->Master_Open());
    }
    // Both sites belong to client 1 and billing destination 1. The name is built from the code, so
    // "S01" gives 現場S01, the text expected later.
    void addSite(int id, const char *cd, const QString &endFlg)
    {
        exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_NAME_KANA, CUST_ID, BASYO_ID, END_FLG)"
               " VALUES (:I, :C, :N, :K, '0000000001', '0000000001', :E)"_s,
             {{u"I"_s, key(id)}, {u"C"_s, QString::fromLatin1(cd)}, {u"N"_s, u"現場"_s + QString::fromLatin1(cd)}, {u"K"_s, u"げんば"_s}, {u"E"_s, endFlg}});
    }
    // A squad with its members (guard numbers).
    void addSquad(int id, const char *cd, const QString &name, const QVariant &syozoku, const QVariant &genba,
                  const QList<int> &members, const QString &kana = u"たい"_s)
    {
        // A null syozoku or genba, written {} by the callers, is stored as NULL and not as a key.
        // An empty kana also becomes NULL, which is what the "no reading" condition of
        // ListConditions looks for.
        exec(u"INSERT INTO T_TAI (TAI_ID, TAI_CD, TAI_NAME, TAI_NAME_KANA, SYOZOKU_ID, GENBA_ID)"
               " VALUES (:I, :C, :N, :K, :S, :G)"_s,
             {{u"I"_s, key(id)}, {u"C"_s, QString::fromLatin1(cd)}, {u"N"_s, name}, {u"K"_s, kana.isEmpty() ? QVariant() : QVariant(kana)},
              {u"S"_s, syozoku.isNull() ? QVariant() : QVariant(key(syozoku.toInt()))},
              {u"G"_s, genba.isNull() ? QVariant() : QVariant(key(genba.toInt()))}});
        // One row per pair of squad and guard, written after the squad row they refer to.
        for (int g : members)
            exec(u"INSERT INTO T_TAI_SYAIN (TAI_ID, SYAIN_ID) VALUES (:T, :S)"_s, {{u"T"_s, key(id)}, {u"S"_s, key(g)}});
    }
    // Opens the dialog as a new squad when id is empty, otherwise as an edit of that squad. Key
    // and code are set before the mode, and the dialog is shown last, so the caller gets it ready
    // for use.
    static std::unique_ptr<TF_tai_sub> squadDialog(const QString &id = {}, const QString &cd = {})
    {
        auto d = std::make_unique<TF_tai_sub>();
        d->SetTaiId(id);
        d->SetTaiCd(cd);
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        showActive(d.get());
        return d;
    }
    // Collects the display text of a field for the visible rows, in their current order. Display
    // text can differ from the stored value: SYAIN_ID of the member rows reads "0001" here, while
    // asString() on the same field gives the ten-digit key.
    static QStringList column(ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        for (int r = 0; r < d.visibleRowCount(); ++r) out << d.textAt(r, d.fieldByName(QString::fromLatin1(field)), false);
        return out;
    }
    // Guard codes of the squad open in the dialog, with edits not yet saved. Compare
    // savedMembers(), which returns keys.
    static QStringList members() { return column(DM_db_m->CDS_TAI_SYAIN, "SYAIN_ID"); }
    // Reads through a connection of its own, so it sees what has been committed and not what the
    // dialog still holds. ORDER BY makes the result independent of the order in which the members
    // were added.
    QStringList savedMembers(int squad) const
    {
        QStringList out;
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, u"SELECT SYAIN_ID FROM T_TAI_SYAIN WHERE TAI_ID = :T ORDER BY SYAIN_ID"_s);
        q.bind(u"T"_s, key(squad));
        q.exec();
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // A picker handler choosing the row whose field holds value.
    static std::function<int(QDialog *)> choose(const char *field, const QString &value)
    {
        // The value is captured by copy, but field is kept as a bare pointer, so it must outlive
        // the handler; the callers pass string literals. A dialog that is no picker, or a picker
        // without the row, is rejected. The test then sees that nothing was chosen.
        return [field, value](QDialog *d) {
            auto *p = qobject_cast<PickerDialog *>(d);
            if (!p || !p->list().locate(QString::fromLatin1(field), value)) return int(QDialog::Rejected);
            p->Choose();
            return p->result();
        };
    }
};

// ------------------------------------------------------------------ members

TEST_F(Squads, MemberRulesOfTheDialog)
{
    // The two squads share guard 2, so reading the members of squad 2 into squad 1 meets one
    // duplicate and two new guards.
    addSquad(1, "001", u"第一隊"_s, 1, 1, {1, 2});
    addSquad(2, "002", u"第二隊"_s, 2, {}, {2, 3, 4});
    auto d = squadDialog(key(1), u"001"_s);
    EXPECT_EQ(d->windowTitle(), u"警備隊登録"_s);
    EXPECT_EQ(d->minimumSize(), QSize(415, 415));
    EXPECT_EQ(d->E_GENBA_NAME->text(), u"現場S01"_s);
    EXPECT_EQ(d->E_SYOZOKU_NAME->text(), u"本社"_s);
    EXPECT_EQ(members(), (QStringList{"0001", "0002"}));   // the codes
    ASSERT_EQ(DM_db_m->CDS_TAI.changeCount(), 0);           // showing the site changed nothing

    // Handlers are queued on the script before the action that opens the dialog, since the action
    // does not return until the dialog has been answered.
    Msg::Script s;
    // A guard already a member adds no row; the cursor goes to him.
    s.dialog(choose("SYAIN_ID", key(1)));
    d->A_INSERTExecute();
    EXPECT_EQ(members(), (QStringList{"0001", "0002"}));
    EXPECT_EQ(DM_db_m->CDS_TAI_SYAIN.fieldByName(u"SYAIN_ID"_s).asString(), key(1));
    // The members of a squad sharing guard 2 add only guards 3 and 4.
    s.dialog(choose("TAI_ID", key(2)));
    d->A_SYAIN_READExecute();
    EXPECT_EQ(members(), (QStringList{"0001", "0002", "0003", "0004"}));
    // The guard picker on the code column, on the row of guard 4: guard 1 is
    // in another row, so this row goes and the cursor moves to guard 1.
    DM_db_m->CDS_TAI_SYAIN.locate(u"SYAIN_ID"_s, key(4));
    d->RxDBGrid1->setFocus();
    s.dialog(choose("SYAIN_ID", key(1)));
    d->A_SYAIN_LISTExecute();
    EXPECT_EQ(members(), (QStringList{"0001", "0002", "0003"}));
    EXPECT_EQ(DM_db_m->CDS_TAI_SYAIN.fieldByName(u"SYAIN_ID"_s).asString(), key(1));
    // A code typed into a new row of a guard already there: the new row goes.
    DM_db_m->CDS_TAI_SYAIN.append();
    // The entry may be ended by ds::Abort. The test accepts it with or without the exception and
    // judges by the rows and the cursor afterwards; any other exception type still fails the test.
    try {
        DM_db_m->CDS_TAI_SYAIN.fieldByName(u"SYAIN_ID"_s).setText(u"0003"_s);
    } catch (const ds::Abort &) {
        // The entry ends there: the row it was typed into is gone.
    }
    EXPECT_EQ(members(), (QStringList{"0001", "0002", "0003"}));
    EXPECT_EQ(DM_db_m->CDS_TAI_SYAIN.fieldByName(u"SYAIN_ID"_s).asString(), key(3));
    // The age of a guard born on 1 June 1971.
    const QDate today = QDate::currentDate();
    // Worked out from today's date so that the expected age does not grow stale. The year
    // difference is one too high before the birthday: on 31 May 2030 it is 59 - 1 = 58, on 1 June
    // 2030 it is 59.
    const int age = today.year() - 1971 - (today < QDate(today.year(), 6, 1) ? 1 : 0);
    EXPECT_EQ(DM_db_m->CDS_TAI_SYAIN.lookup(u"SYAIN_ID"_s, key(1), u"AGE"_s).toInt(), age);
    // An empty member row is dropped at the save.
    DM_db_m->CDS_TAI_SYAIN.append();
    d->A_COMMITExecute();
    EXPECT_TRUE(d->CommitFlg());
    // Keys this time, read from the database. The blank row appended just before the save has left
    // nothing behind.
    EXPECT_EQ(savedMembers(1), (QStringList{key(1), key(2), key(3)}));
    EXPECT_EQ(s.unexpectedCount(), 0) << texts(s).join(u" / "_s).toStdString();
    // Guard 4 was added and taken out again before the save, so guard 3 is the one member the save
    // adds.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '警備隊（隊員）'"_s).toInt(), 1);
}

// The cases run one after another in the same dialog, so each must set both fields. The first has
// code and name blank and expects the message about the code alone, which shows that the code is
// checked first. A single space counts as blank. The case that saves stands last.
TEST_F(Squads, ChecksInOrderAndTheDuplicateCode)
{
    addSquad(1, "001", u"第一隊"_s, {}, {}, {});
    addSquad(2, "002", u"第二隊"_s, {}, {}, {});
    auto d = squadDialog(key(2), u"002"_s);
    // Starts an edit from the browse state alone. The second field of a case is thus set within
    // the edit begun by the first, and a state left over from a refused save does no harm.
    auto set = [](const char *field, const QVariant &v) {
        ds::ClientDataSet &t = DM_db_m->CDS_TAI;
        if (t.state() == ds::DataSetState::Browse) t.edit();
        t.fieldByName(QString::fromLatin1(field)).setValue(v);
    };
    struct Case { const char *cd, *name, *message; };
    const Case cases[] = {
        {" ", "", "コードNoを入力して下さい。"},
        {"002", " ", "警備隊名を入力してください。"},
        {"001", "第二隊", "No： 001 はすでに登録されています。"},
        {"002", "第二隊", ""},   // its own code passes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // A new script for each case, so that the record count below covers one Save().
        Msg::Script s;
        set("TAI_CD", QString::fromUtf8(c.cd));
        set("TAI_NAME", QString::fromUtf8(c.name));
        const bool saved = d->Save();
        // An empty message marks the case that must save: *c.message is then the terminating zero,
        // and the expected result becomes true.
        EXPECT_EQ(saved, !*c.message);
        if (*c.message) {
            // Fatal, because the lines below index the first record.
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        }
    }
}

// Another user changed the squad, or removed a member the dialog removes
// too: nothing of the save is written and the dialog keeps its edits.
TEST_F(Squads, ConcurrentChangeFailsTheSaveAndKeepsTheEdits)
{
    struct Case { const char *what, *otherUser; };
    // Each statement plays the other user and touches a row which the dialog is about to write:
    // the squad row it renames, or the member row it deletes.
    const Case cases[] = {
        {"squad", "UPDATE T_TAI SET BIKOU = '他の利用者' WHERE TAI_ID = '0000000001'"},
        {"member", "DELETE FROM T_TAI_SYAIN WHERE TAI_ID = '0000000001' AND SYAIN_ID = '0000000001'"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The same squad is built again on each pass, which works because the end of the loop
        // removes it.
        addSquad(1, "001", u"第一隊"_s, {}, {}, {1, 2});
        auto d = squadDialog(key(1), u"001"_s);
        ds::ClientDataSet &t = DM_db_m->CDS_TAI;
        t.edit();
        t.fieldByName(u"TAI_NAME"_s).setValue(u"改名"_s);
        t.post();
        // The return value is the number of guards really added.
        ASSERT_EQ(d->addMembers({key(3)}), 1);
        DM_db_m->CDS_TAI_SYAIN.locate(u"SYAIN_ID"_s, key(1));
        // Guard 1 is the member that the second case also removes behind the dialog's back.
        DM_db_m->CDS_TAI_SYAIN.deleteRecord();
        // Must run after the dialog has read the squad and before the commit; at any other point
        // there would be no conflict.
        exec(QString::fromUtf8(c.otherUser));
        Msg::Script s;
        d->A_COMMITExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"登録エラーが発生しました。"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        EXPECT_FALSE(d->CommitFlg());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(t.fieldByName(u"TAI_NAME"_s).asString(), u"改名"_s);
        // The edits survive in memory: guard 1 stays removed and guard 3 stays added, although
        // neither change was stored.
        EXPECT_EQ(members(), (QStringList{"0002", "0003"}));
        EXPECT_EQ(committed(u"SELECT TAI_NAME FROM T_TAI WHERE TAI_ID = '0000000001'"_s).toString(), u"第一隊"_s);
        // Asks about guard 3 alone, because guard 1 differs between the cases: still stored in the
        // first, removed by the other user in the second.
        EXPECT_FALSE(savedMembers(1).contains(key(3)));
        // The log rows of the failed save must be gone as well. exec() writes none of its own
        // here, so the whole table can be counted.
        EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG"_s).toInt(), 0);
        // The failed save leaves the dialog open with its edits. They are cancelled and the dialog
        // destroyed before the rows are deleted, so the next pass starts from a clean dataset.
        d->CANCEL_SUB();
        d.reset();
        exec(u"DELETE FROM T_TAI_SYAIN"_s);
        exec(u"DELETE FROM T_TAI"_s);
        ++n;
    }
    EXPECT_EQ(n, 2);
}

// ------------------------------------------------------------------ picker

TEST_F(Squads, PickerFiltersByAffiliation)
{
    // One squad in each affiliation and one in neither, so that "である", "でない" and "<すべて>" each give
    // a different list.
    addSquad(1, "001", u"本社隊"_s, 1, {}, {});
    addSquad(2, "002", u"支社隊"_s, 2, {}, {});
    addSquad(3, "003", u"無所属隊"_s, {}, {}, {});
    TF_tai_list p;
    EXPECT_EQ(p.windowTitle(), u"警備隊リスト"_s);
    EXPECT_EQ(p.minimumSize(), QSize(250, 100));
    // The entry for everything plus the two affiliations of SetUp.
    ASSERT_EQ(p.CB_SYOZOKU->count(), 3);
    EXPECT_EQ(p.CB_SYOZOKU->itemText(0), u"<すべて>"_s);
    EXPECT_FALSE(p.CB1->isEnabled());
    // Sets the affiliation before the operator, because going back to "<すべて>" resets the operator.
    // The list is then reopened explicitly before its codes are read.
    auto codes = [&p](const char *affiliation, const char *op) {
        p.CB_SYOZOKU->setCurrentIndex(p.CB_SYOZOKU->findText(QString::fromUtf8(affiliation)));
        p.CB1->setCurrentIndex(p.CB1->findText(QString::fromUtf8(op)));
        p.TAI_LIST_OPEN(QString());
        return column(p.list(), "TAI_CD");
    };
    EXPECT_EQ(codes("<すべて>", "である"), (QStringList{"001", "002", "003"}));
    EXPECT_EQ(codes("本社", "である"), QStringList{"001"});
    EXPECT_TRUE(p.CB1->isEnabled());
    EXPECT_EQ(codes("本社", "でない"), QStringList{"002"});   // the squad without one is not listed
    // An affiliation renamed since the list was filled lists nothing.
    exec(u"UPDATE T_SYOZOKU SET SYOZOKU_NAME = '本店' WHERE SYOZOKU_ID = '0000000001'"_s);
    // The combo box still offers the old name and the filter goes by that name, so squad 001 is
    // not found even though its affiliation key is unchanged.
    EXPECT_EQ(codes("本社", "である"), QStringList{});
    // Back to "<すべて>": the operator returns to "である" and is disabled.
    p.CB1->setCurrentIndex(1);
    p.CB_SYOZOKU->setCurrentIndex(0);
    EXPECT_EQ(p.CB1->currentText(), u"である"_s);
    EXPECT_FALSE(p.CB1->isEnabled());
    p.TAI_LIST_OPEN(QString());
    EXPECT_EQ(column(p.list(), "TAI_CD").size(), 3);
}

// ------------------------------------------------------------------ list

TEST_F(Squads, ListConditions)
{
    // Squad 3 has no site, affiliation, members or reading. It is the row that the empty-value
    // cases find or leave out.
    addSquad(1, "001", u"第一隊"_s, 1, 1, {1, 2});
    addSquad(2, "002", u"第二隊"_s, 2, 2, {3});
    addSquad(3, "003", u"予備隊"_s, {}, {}, {}, QString());
    TF_tai w;
    TF_tai_sql &c = *static_cast<TF_tai_sql *>(w.Conditions());
    ASSERT_EQ(c.rowCount(), 6);
    EXPECT_EQ(c.row(3).caption->text(), u"現場"_s);
    // Row -1 leaves every condition switched off. Judging by the cases, the rows are 0 code, 1
    // reading, 2 name, 3 site code, 4 affiliation code and 5 code of a member.
    struct Case { int row; const char *op, *value; QStringList expected; };
    // An empty value asks whether there is an entry at all: "である" finds squads without one, "でない"
    // those with one. "でない" with a value skips squad 003 for site and affiliation, where it has
    // none, but includes it for members. Row 5 "でない" 0002 drops squad 001 although its other
    // member, guard 1, does not match: one matching member is enough to exclude the squad.
    const Case cases[] = {
        {-1, "", "", {"001", "002", "003"}},
        {0, "でない", "", {"001", "002", "003"}},     // every squad has a code
        {0, "である", "002", {"002"}},
        {1, "を含む", "", {"003"}},                    // no reading
        {1, "でない", "", {"001", "002"}},
        {2, "を含む", "一", {"001"}},
        {3, "である", "S02", {"002"}},
        {3, "である", "", {"003"}},                    // no site
        {3, "である", "ZZZ", {}},                      // a code that matches nothing
        {3, "でない", "ZZZ", {"001", "002"}},
        {4, "でない", "1", {"002"}},
        {5, "である", "", {"003"}},                    // no members
        {5, "でない", "", {"001", "002"}},
        {5, "である", "0002", {"001"}},
        {5, "でない", "0002", {"002", "003"}},
        {5, "である", "ZZZ", {}},
        {5, "でない", "ZZZ", {"001", "002", "003"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 %2 '%3'").arg(k.row).arg(QString::fromUtf8(k.op), QString::fromUtf8(k.value)).toStdString());
        // Switches on the tested row and turns off the one left from the previous case, as the
        // same condition dialog serves them all.
        for (int i = 0; i < c.rowCount(); ++i) c.SetUsed(i, i == k.row);
        if (k.row >= 0) {
            c.row(k.row).op->setCurrentText(QString::fromUtf8(k.op));
            c.row(k.row).edit->setText(QString::fromUtf8(k.value));
        }
        w.A_EXECSQLExecute();
        ASSERT_TRUE(w.list().isActive());
        QStringList codes = column(w.list(), "TAI_CD");
        // Sorted because these cases are about which squads are found, not about their order.
        codes.sort();
        EXPECT_EQ(codes, k.expected);
    }
    // Member counts, the site's contract in red when ended.
    for (int i = 0; i < c.rowCount(); ++i) c.SetUsed(i, false);
    w.A_EXECSQLExecute();
    ds::ClientDataSet &l = w.list();
    // Members per squad in code order: guards 1 and 2, guard 3, none. A squad without members must
    // still be listed, with 0.
    EXPECT_EQ(column(l, "SU"), (QStringList{"2", "1", "0"}));
    EXPECT_EQ(column(l, "GENBA_NAME"), (QStringList{u"現場S01"_s, u"現場S02"_s, QString()}));
    EXPECT_EQ(w.RxDBGrid1->Columns().at(2).title, u"現場"_s);
    // Starts from black and lets the delegate change the colours in place, so a cell the delegate
    // leaves alone reports black.
    auto textColour = [&w](int row, const char *field) {
        GridCellColors c;
        c.text = Qt::black;
        w.GridDelegate->cellColors(w.RxDBGrid1->model()->index(row, w.RxDBGrid1->ColumnOf(QString::fromLatin1(field))), false, c);
        return c.text;
    };
    // Row 1 is squad 002 at the ended site 2. The cell of the flag alone turns red; the name in
    // the same row stays black.
    EXPECT_EQ(textColour(1, "END_FLG"), QColor(Qt::red));
    EXPECT_EQ(textColour(0, "END_FLG"), QColor(Qt::black));
    EXPECT_EQ(textColour(1, "TAI_NAME"), QColor(Qt::black));
}

// The list stays empty until the conditions are accepted or a kana tab is
// chosen; print and Excel wait for accepted conditions.
TEST_F(Squads, ListWaitsForItsConditions)
{
    addSquad(1, "001", u"第一隊"_s, 1, 1, {1}, u"だいいちたい"_s);
    addSquad(2, "002", u"かたい"_s, 1, 1, {}, u"かたい"_s);
    Msg::Script s;
    bool offered = false;
    // Stands for the user closing the condition dialog, which the window offers by itself. The
    // flag is captured by reference, so it is declared before the window and outlives it.
    s.dialog([&offered](QDialog *) {
        offered = true;
        return int(QDialog::Rejected);
    });
    TF_tai w;
    showActive(&w);
    // The offer comes through the event loop after the window is shown, so the test has to wait
    // for it, for up to three seconds.
    ASSERT_TRUE(QTest::qWaitFor([&offered] { return offered; }, 3000));
    EXPECT_FALSE(w.list().isActive());
    for (QAction *a : {w.A_INSERT, w.A_LOAD, w.A_DELETE, w.A_EXCEL, w.A_PRINT}) EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(w.A_ALL->isVisible());
    // The reading of squad 2 begins with か and that of squad 1 with だ, so this tab lists one of
    // the two.
    w.TC_KANA->setCurrentIndex(w.TC_KANA->count() > 2 ? 2 : 0);   // "か"
    ASSERT_TRUE(w.list().isActive());
    EXPECT_EQ(column(w.list(), "TAI_CD"), QStringList{"002"});
    EXPECT_TRUE(w.A_INSERT->isEnabled());
    EXPECT_TRUE(w.A_DELETE->isEnabled());
    // Choosing a tab opens the list and enables editing, but does not count as accepting
    // conditions.
    EXPECT_FALSE(w.A_PRINT->isEnabled());
    EXPECT_FALSE(w.A_EXCEL->isEnabled());
    s.dialog([](QDialog *d) {
        auto *c = qobject_cast<ConditionDialog *>(d);
        c->A_COMMITExecute();
        return c->result();
    });
    // Opens the condition dialog, which the handler above accepts unchanged.
    w.A_SQLExecute();
    EXPECT_TRUE(w.A_PRINT->isEnabled());
    EXPECT_TRUE(w.A_EXCEL->isEnabled());
    // The delete takes the members with it, without a reference check.
    w.list().locate(u"TAI_ID"_s, key(2));
    s.answer(Msg::Yes);
    w.A_DELETEExecute();
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_TAI"_s).toInt(), 1);
    // Back to the first tab, since squad 1 does not belong under か and could not be located there.
    w.TC_KANA->setCurrentIndex(0);
    ASSERT_TRUE(w.list().locate(u"TAI_ID"_s, key(1)));
    s.answer(Msg::Yes);
    w.A_DELETEExecute();
    // Squad 2 had no members. It is the delete of squad 1 that has to remove a member row, that of
    // guard 1.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_TAI_SYAIN"_s).toInt(), 0);
    EXPECT_EQ(s.records.last().text, u"001 第一隊 を削除してよろしいですか？"_s);
}

// ------------------------------------------------------------------ site dialog

TEST_F(Squads, SitePageCreatesAndDeletesSquadsAtOnce)
{
    addSquad(1, "001", u"第一隊"_s, 1, 1, {1, 2});
    auto site = std::make_unique<TF_genba_sub>();
    site->SetGenbaId(key(1));
    site->SetGenbaCd(u"S01"_s);
    site->SetMode(EditDialog::Mode::Edit);
    showActive(site.get());
    // The squads page is brought to the front before its actions are checked and used.
    site->JvPageControl1->setCurrentWidget(site->TS_TAI);
    EXPECT_TRUE(site->A_INSERT->isEnabled());
    EXPECT_TRUE(site->A_LOAD->isEnabled());
    EXPECT_TRUE(site->A_DELETE->isEnabled());

    // A new squad opened here shows the site and is saved with it.
    Msg::Script s;
    QString shownSite;
    // Runs while A_INSERTExecute waits for the dialog, so what the test wants to compare later is
    // copied into shownSite. The fields are set without a call to edit(), because a new squad
    // already has its record open for entry.
    s.dialog([&shownSite](QDialog *dlg) {
        auto *t = qobject_cast<TF_tai_sub *>(dlg);
        if (!t) return int(QDialog::Rejected);
        t->show();
        shownSite = t->DBE_GENBA_ID->text() + u"/"_s + t->E_GENBA_NAME->text();
        ds::ClientDataSet &d = DM_db_m->CDS_TAI;
        d.fieldByName(u"TAI_CD"_s).setValue(u"009"_s);
        d.fieldByName(u"TAI_NAME"_s).setValue(u"新しい隊"_s);
        t->A_COMMITExecute();
        return t->result();
    });
    site->A_INSERTExecute();
    EXPECT_EQ(shownSite, u"S01/現場S01"_s);
    // The site page's own list of squads. It has to show the new squad without the test reopening
    // it.
    ds::ClientDataSet &squads = DM_db_m->CDS_GENBA_TAI;
    EXPECT_EQ(column(squads, "TAI_CD"), (QStringList{"001", "009"}));
    EXPECT_EQ(squads.fieldByName(u"TAI_CD"_s).asString(), u"009"_s);   // on the saved squad

    // The delete is written at once and stays after the site is cancelled.
    squads.locate(u"TAI_ID"_s, key(1));
    s.answer(Msg::Yes);
    site->A_DELETEExecute();
    EXPECT_EQ(s.records.last().text, u"001 第一隊 を削除してよろしいですか？"_s);
    EXPECT_EQ(column(squads, "TAI_CD"), QStringList{"009"});
    // Cancelling drops the edits of the site itself. Both the deleted squad 1 and the new squad
    // 009 were written earlier and must keep their state.
    site->CANCEL_SUB();
    site.reset();
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_TAI WHERE TAI_ID = '0000000001'"_s).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_TAI_SYAIN WHERE TAI_ID = '0000000001'"_s).toInt(), 0);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_TAI WHERE TAI_CD = '009' AND GENBA_ID = '0000000001'"_s).toInt(), 1);
    EXPECT_EQ(s.unexpectedCount(), 0) << texts(s).join(u" / "_s).toStdString();

    // A new squad opened elsewhere has no site.
    auto n = squadDialog();
    // The site preset by the site dialog must not carry over to the next new squad.
    EXPECT_TRUE(DM_db_m->CDS_TAI.fieldByName(u"GENBA_ID"_s).isNull());
    EXPECT_EQ(n->E_GENBA_NAME->text(), QString());
    n->CANCEL_SUB();
}

// ------------------------------------------------------------------ worked guards

TEST(WorkedGuards, MergeOfPlacementsAndHistory)
{
    using clients::WorkedGuard;
    // Builds one entry from guard, first day, last day and number of days.
    auto g = [](const char *id, QDate s, QDate e, int days) {
        WorkedGuard w;
        w.syainId = QString::fromLatin1(id);
        w.start = s;
        w.end = e;
        w.days = days;
        return w;
    };
    const QList<WorkedGuard> placements{g("1", QDate(2011, 1, 10), QDate(2011, 1, 11), 2),
                                        g("2", QDate(2011, 1, 5), QDate(2011, 1, 5), 1)};
    const QList<WorkedGuard> history{g("1", QDate(2010, 1, 5), QDate(2010, 1, 7), 3),
                                     g("9", QDate(2009, 3, 1), QDate(2009, 3, 31), 20),
                                     g("9", QDate(2009, 5, 1), QDate(2009, 5, 2), 2),
                                     g("2", QDate(2011, 1, 1), QDate(2011, 2, 1), 4)};
    // Gives one entry per guard with the earliest start, the latest end and the sum of the days.
    // Guard 1 gets 2 + 3 = 5 days from 5 January 2010 to 11 January 2011. Guard 2 gets 1 + 4 = 5
    // although the placement lies inside the history period: overlapping days are added, not
    // removed.
    const QList<WorkedGuard> out = clients::mergeWorkedGuards(placements, history);
    ASSERT_EQ(out.size(), 3);
    struct Expect { const char *id; QDate s, e; int days; };
    // Guards with placements keep their order and come first; guard 9, known from history alone,
    // follows.
    const Expect expected[] = {{"1", QDate(2010, 1, 5), QDate(2011, 1, 11), 5},
                               {"2", QDate(2011, 1, 1), QDate(2011, 2, 1), 5},   // history wider on both ends
                               {"9", QDate(2009, 3, 1), QDate(2009, 5, 2), 22}};  // two history rows
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].syainId, QString::fromLatin1(expected[i].id));
        EXPECT_EQ(out[i].start, expected[i].s);
        EXPECT_EQ(out[i].end, expected[i].e);
        EXPECT_EQ(out[i].days, expected[i].days);
    }
}

TEST_F(Squads, GuardsWhoWorkedAtTheSite)
{
    int meisai = 0;
    // Each call takes the next number as the key of its row, so the placements stay distinct. The
    // affiliation is always 1, also for guard 2 who belongs to affiliation 2, which lets the test
    // tell the two sources apart. Omitted patterns and the flag are stored as NULL.
    auto place = [&](int guard, int site, const QDateTime &date, const QVariant &sPattern, const QVariant &kPattern,
                     const QVariant &tyushi = {}) {
        ++meisai;
        exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID, GENBA_ID,"
               " TYUSHI_FLG, S_PATTERN_ID, K_PATTERN_ID) VALUES (:K, :M, :D, :S, '0000000001', :G, :T, :SP, :KP)"_s,
             {{u"K"_s, key(meisai)}, {u"M"_s, key(meisai)}, {u"D"_s, date}, {u"S"_s, key(guard)},
              {u"G"_s, key(site)}, {u"T"_s, tyushi}, {u"SP"_s, sPattern}, {u"KP"_s, kPattern}});
    };
    // This placement has the first pattern and the next one the second. Either is enough for the
    // day to count, giving guard 1 two days.
    place(1, 1, day(2011, 1, 10), key(1), {});
    place(1, 1, day(2011, 1, 11), {}, key(1));
    place(2, 1, day(2011, 1, 12), key(1), key(1));
    place(2, 1, day(2011, 1, 12), key(2), key(2));     // the same day counts once
    place(3, 1, day(2011, 1, 13), key(1), key(1), u"中止"_s);   // cancelled
    place(3, 1, day(2011, 1, 14), {}, {});             // no pattern
    place(4, 2, day(2011, 1, 15), key(1), key(1));     // another site
    // Stores an old code, name and affiliation name with the period. The expectations below show
    // that the list does not use these stored texts.
    auto history = [&](int id, int guard, const char *cd, const char *name, const QDateTime &s, const QDateTime &e,
                       int days) {
        exec(u"INSERT INTO T_GENBA_RIREKI (G_RIREKI_ID, GENBA_ID, SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID,"
               " SYOZOKU_CD, SYOZOKU_NAME, S_DATE, E_DATE, NISSU) VALUES (:I, '0000000001', :S, :C, :N,"
               " '0000000002', '2', '旧支社', :F, :T, :D)"_s,
             {{u"I"_s, key(id)}, {u"S"_s, key(guard)}, {u"C"_s, QString::fromLatin1(cd)}, {u"N"_s, QString::fromUtf8(name)}, {u"F"_s, s},
              {u"T"_s, e}, {u"D"_s, days}});
    };
    history(1, 1, "0001", "旧名", day(2010, 1, 5), day(2010, 1, 7), 3);
    history(2, 9, "0009", "退職者", day(2009, 3, 1), day(2009, 3, 31), 20);   // guard since deleted

    dm->GENBA_SYAIN_OPEN(key(1));
    ds::ClientDataSet &g = dm->CDS_GENBA_SYAIN;
    // Guard 2 last worked on 12 January 2011, guard 1 on 11 January. Guards 3 and 4 are missing,
    // because their placements were cancelled, had no pattern or belonged to another site.
    EXPECT_EQ(column(g, "SYAIN_ID"), (QStringList{key(2), key(1), key(9)}));   // newest last day first, history after
    EXPECT_EQ(column(g, "SYAIN_CD"), (QStringList{"0002", "0001", ""}));
    // Names come from the current guard record: guard 1 is not shown under 旧名, and the deleted
    // guard 9 has neither code nor name.
    EXPECT_EQ(column(g, "SYAIN_NAME"), (QStringList{u"隊員2"_s, u"隊員1"_s, QString()}));
    // Guard 2 shows 本社, the affiliation of the placement and not the guard's own. Guard 9 shows
    // 支社, looked up by key, instead of the stored 旧支社.
    EXPECT_EQ(column(g, "SYOZOKU_NAME"), (QStringList{u"本社"_s, u"本社"_s, u"支社"_s}));
    EXPECT_EQ(column(g, "S_DATE"), (QStringList{"2011/01/12", "2010/01/05", "2009/03/01"}));
    EXPECT_EQ(column(g, "E_DATE"), (QStringList{"2011/01/12", "2011/01/11", "2009/03/31"}));
    // Guard 2 has two placements on one day, counted as 1. Guard 1 has 2 placement days plus 3
    // from history. Guard 9 has the 20 of the history row.
    EXPECT_EQ(column(g, "NISSU"), (QStringList{"1", "5", "20"}));

    // The site dialog fills the page the first time it shows; the title sort
    // starts descending and alternates, shared with the squads grid.
    dm->CDS_GENBA_SYAIN.close();
    // The dataset was closed just before, so that it can be seen to stay closed when the dialog
    // opens and to fill when its page is chosen. g refers to that same dataset throughout.
    auto site = std::make_unique<TF_genba_sub>();
    site->SetGenbaId(key(1));
    site->SetGenbaCd(u"S01"_s);
    site->SetMode(EditDialog::Mode::Edit);
    showActive(site.get());
    EXPECT_FALSE(g.isActive());
    site->JvPageControl1->setCurrentWidget(site->TS_SYAIN);
    ASSERT_TRUE(g.isActive());
    EXPECT_EQ(g.visibleRowCount(), 3);
    site->SquadTitleClick(site->RxDBGrid6, u"NISSU"_s);
    // 20 ahead of 5 also shows that the days sort as numbers; as text, 5 would come first.
    EXPECT_EQ(column(g, "NISSU"), (QStringList{"20", "5", "1"}));
    site->SquadTitleClick(site->RxDBGrid5, u"TAI_CD"_s);   // the other grid turns the direction
    // The click on the squads grid used up the ascending turn, so this one sorts descending again.
    // The next click on the same title then gives ascending.
    site->SquadTitleClick(site->RxDBGrid6, u"NISSU"_s);
    EXPECT_EQ(column(g, "NISSU"), (QStringList{"20", "5", "1"}));
    site->SquadTitleClick(site->RxDBGrid6, u"NISSU"_s);
    EXPECT_EQ(column(g, "NISSU"), (QStringList{"1", "5", "20"}));
    site->CANCEL_SUB();
}

}
