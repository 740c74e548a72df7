/*
 * Stores five guards that differ in the columns a search looks at, opens the guard list window on
 * them and lets a test set one condition and read the listed codes. SetUp inserts the rows first,
 * then opens the lookups, then shows the window and waits for its load, so a test starts with a
 * filled list. The window lives in win for the length of a test, and TearDown destroys it before
 * the base fixture is taken down. only() changes the condition dialog and contains no call that
 * runs the search.
 */
#pragma once
// The guard list window over five guards (the list tests and the main window's export of it).
#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/KanaRows.h"
#include "core/TDM_db_m.h"
#include "core/text/Cp932.h"
#include "masters/TF_syain.h"
#include "masters/TF_syain_picture.h"
#include "masters/TF_syain_sql.h"
#include "support/WindowFixture.h"
#include "ui/DateBox.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Pads to ten digits, so key(1) is "0000000001", the form written out in the SQL texts below.
QString key(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

using namespace ConditionOp;
using R = TF_syain_sql::RowIndex;

// Five guards (work categories 1 and 2 are the seeded ones): 001 in service at head office, 002 left in 2010, 003 leaves
// next month and has no reading, affiliation or work category, 004 with the
// affiliation key "0", 005 with an empty reading.
class GuardList : public WindowFixture {
protected:
    GuardList() : WindowFixture(QStringLiteral("guardlist"), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社')"_s);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000002', '02', '支社')"_s);
        // Counted from today, so that guard 003's leaving date is still ahead whenever the tests
        // run. A fixed date would pass one day and turn 003 into a guard who has left.
        const QDateTime nextMonth(QDate::currentDate().addMonths(1), QTime(0, 0));
        // Guards with a pay basis fill only the matching pay column: GEKKYU 250000 for the monthly
        // 001, NIKKYU 9000 for the daily 002, JIKYU 1200 for the hourly 004.
        addGuard(1, "001", u"山田　太郎"_s, {{"SYAIN_NAME_KANA", u"やまだ　たろう"_s}, {"SYOZOKU_ID", key(1)},
                 {"TEL1", u"090-1234-5678"_s}, {"YUBIN", u"100-0001"_s}, {"KIHON_HOU", u"月給"_s},
                 {"GEKKYU", 250000.0}, {"BIRTH", day(1970, 5, 1)}, {"KOYO_KUBUN", u"正社員"_s}});
        addGuard(2, "002", u"佐藤　花子"_s, {{"SYAIN_NAME_KANA", u"さとう　はなこ"_s}, {"SYOZOKU_ID", key(2)},
                 {"TAISYA", day(2010, 3, 31)}, {"YUBIN", u"100-0099"_s}, {"KIHON_HOU", u"日給"_s},
                 {"NIKKYU", 9000.0}, {"BIRTH", day(1985, 1, 10)}});
        addGuard(3, "003", u"鈴木　一郎"_s, {{"TAISYA", nextMonth}});
        addGuard(4, "004", u"田中　次郎"_s, {{"SYAIN_NAME_KANA", u"たなか　じろう"_s}, {"SYOZOKU_ID", u"0"_s},
                 {"KIHON_HOU", u"時給"_s}, {"JIKYU", 1200.0}});
        addGuard(5, "005", u"阿部　三郎"_s, {{"SYOZOKU_ID", key(1)}});
        // addGuard left this reading null. The update makes it empty text, which Firebird keeps
        // apart from null, so 005 covers the empty case and 003 the null one.
        exec(u"UPDATE T_SYAIN SET SYAIN_NAME_KANA = '' WHERE SYAIN_ID = '%1'"_s.arg(key(5)));
        // Guard 004 has both categories, so a plain join with this table would yield it twice.
        // Guards 003 and 005 have none and would drop out of an inner join.
        const std::pair<int, int> categories[] = {{1, 1}, {2, 2}, {4, 1}, {4, 2}};
        for (const auto &[guard, category] : categories)
            exec(u"INSERT INTO T_SYAIN_G_SYOZOKU (SYAIN_ID, SYOZOKU_ID) VALUES (:S, :G)"_s,
                 {{"S", key(guard)}, {"G", key(category)}});
        ASSERT_TRUE(lookup->Master_Open());
        win = std::make_unique<TF_syain>();
        showActive(win.get());
        // The load may still be running when showActive returns. The wait ends once no reload is
        // pending and the list is open, and fails after three seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !win->ReloadFlg() && win->list().isActive(); }, 3000));
    }
    void TearDown() override
    {
        // The window uses the data modules, so it has to go while they still exist.
        win.reset();
        WindowFixture::TearDown();
    }

    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    // The keys of the map serve both as column names and as parameter names. With only TEL1 given
    // the statement reads (SYAIN_CD, SYAIN_ID, SYAIN_NAME, TEL1) VALUES (:SYAIN_CD, :SYAIN_ID,
    // :SYAIN_NAME, :TEL1); the first colon comes from the format text, the others from the join.
    // The map is taken by value, so the caller's copy stays as it was.
    void addGuard(int id, const char *code, const QString &name, QVariantMap more)
    {
        more.insert("SYAIN_ID", key(id));
        more.insert("SYAIN_CD", QString::fromLatin1(code));
        more.insert("SYAIN_NAME", name);
        exec(u"INSERT INTO T_SYAIN (%1) VALUES (:%2)"_s.arg(more.keys().join(u", "_s), more.keys().join(u", :"_s)), more);
    }

    // The codes listed, in the list's order.
    QStringList listed() const
    {
        QStringList out;
        ds::ClientDataSet &l = win->list();
        // A closed list gives the same empty result as an open one without rows.
        if (!l.isActive()) return out;
        const ds::Field &code = l.fieldByName(u"SYAIN_CD"_s);
        for (int r = 0; r < l.recordCount(); ++r) out << l.textAt(r, code, false);
        return out;
    }
    // Only this row of the dialog ticked, with this operator and value.
    void only(int row, const QString &op = {}, const QString &value = {})
    {
        TF_syain_sql &d = *win->F_syain_sql;
        // Rows ticked by an earlier call are cleared too, so conditions do not add up.
        for (int i = 0; i < d.rowCount(); ++i) d.SetUsed(i, i == row);
        const ConditionDialog::Row &r = d.row(row);
        // A row has only some of these controls, hence the null checks. An operator that the box
        // does not offer gives index -1, which leaves the box without a selection.
        if (r.op) r.op->setCurrentIndex(r.op->findText(op));
        if (r.edit) r.edit->setText(value);
        if (r.choice) r.choice->setCurrentText(value);
    }
    QString count() const { return win->SB_COUNT->text(); }

    std::unique_ptr<TF_syain> win;
};

}
