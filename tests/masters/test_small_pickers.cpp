#include "core/Messages.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_k_bikou_list.h"
#include "masters/TF_kanseikan_list.h"
#include "masters/TF_km_bikou_list.h"
#include "masters/TF_tanto_list.h"
#include "masters/TF_tanto_sub.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The data modules on a fresh database and the main window (settings, rights).
class SmallPickers : public WindowFixture {
protected:
    SmallPickers() : WindowFixture(QStringLiteral("small-pickers"), {.mainWindow = true}) {}

    // Rows of a text table, keys 1, 2, ... in the order given.
    void addTexts(const QString &table, const QString &key, const QString &text, const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:K, :T)").arg(table, key, text),
                 {{u"K"_s, TDM_db_m::formatKey(i + 1)}, {u"T"_s, texts[i]}});
    }
    // The texts listed, in order.
    static QStringList listed(PickerDialog &p)
    {
        QStringList out;
        ds::ClientDataSet &l = p.list();
        for (int r = 0; r < l.visibleRowCount(); ++r) out << l.valueAt(r, l.fieldByName(p.declaration().nameField)).toString();
        return out;
    }
    static void show(PickerDialog &p) { showActive(&p); }
};

struct Member {
    std::function<PickerDialog *()> make;
    QString caption, table, key, text, title;
    int height;
    QString logTable;
};

// Each member lists its own table in key order, loads itself when shown,
// narrows by a fragment found anywhere, and deletes through its one-row
// dataset with the log row of its table.
TEST_F(SmallPickers, EachMemberFiltersByContainsInKeyOrderAndDeletes)
{
    const QList<Member> members{
        {[] { return new TF_tanto_list; }, u"自社担当者リスト"_s, "T_TANTO", "TANTO_ID", "TANTO", u"自社担当者"_s, 304,
         u"自社担当者マスタ"_s},
        {[] { return new TF_kanseikan_list; }, u"管制担当者リスト"_s, "T_KANSEIKAN", "KANSEIKAN_ID", "KANSEIKAN",
         u"管制担当者"_s, 341, u"管制担当者マスタ"_s},
        {[] { return new TF_k_bikou_list; }, u"備考リスト"_s, "T_K_BIKOU", "K_BIKOU_ID", "K_BIKOU", u"備考"_s, 410,
         u"管制・備考マスタ"_s},
        {[] { return new TF_km_bikou_list; }, u"備考リスト"_s, "T_KM_BIKOU", "KM_BIKOU_ID", "KM_BIKOU", u"備考"_s, 410,
         u"配置隊員・備考マスタ"_s},
    };
    // Key order differs from text order; "AB" starts only one of them.
    const QStringList rows{u"ZAB山田"_s, u"ABC"_s, u"佐藤"_s};
    for (const Member &m : members) {
        SCOPED_TRACE(m.table.toStdString());
        addTexts(m.table, m.key, m.text, rows);
        std::unique_ptr<PickerDialog> p(m.make());
        EXPECT_EQ(p->windowTitle(), m.caption);
        EXPECT_EQ(p->height(), m.height);
        EXPECT_EQ(p->RxDBGrid1->model() ? p->RxDBGrid1->model()->headerData(0, Qt::Horizontal).toString() : QString(),
                  m.title);
        EXPECT_FALSE(p->list().isActive());   // nothing loads before showing
        show(*p);
        EXPECT_TRUE(p->CB_COL->isHidden());
        EXPECT_EQ(listed(*p), rows);
        EXPECT_EQ(p->SB_COUNT->text(), u"3 件"_s);

        // Lower case typed becomes capitals, found anywhere in the text.
        p->E_ID->setFocus();
        QTest::keyClicks(p->E_ID, "ab");
        EXPECT_EQ(p->E_ID->text(), "AB");
        EXPECT_EQ(listed(*p), (QStringList{u"ZAB山田"_s, u"ABC"_s}));
        EXPECT_EQ(p->SB_COUNT->text(), u"2 件"_s);
        EXPECT_FALSE(p->A_LOAD->isEnabled());
        EXPECT_FALSE(p->A_DELETE->isEnabled());
        p->E_ID->clear();
        EXPECT_EQ(listed(*p), rows);
        p->RxDBGrid1->setFocus();
        EXPECT_TRUE(p->A_LOAD->isEnabled());
        EXPECT_TRUE(p->A_DELETE->isEnabled());

        // The delete asks with the text alone; No keeps it, Yes deletes with the log row.
        p->list().locate(m.key, TDM_db_m::formatKey(3));
        Msg::Script s;
        s.answer(Msg::No).answer(Msg::Yes);
        QTest::keyClick(p->RxDBGrid1, Qt::Key_F3);
        QTest::keyClick(p->RxDBGrid1, Qt::Key_F3);
        EXPECT_EQ(texts(s), QStringList(2, u"佐藤 を削除してよろしいですか？"_s));
        EXPECT_EQ(s.records.value(0).icon, Msg::IconQuestion);
        EXPECT_EQ(listed(*p), rows.mid(0, 2));
        EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table)).toInt(), 2);
        EXPECT_EQ(committed(u"SELECT LOG_STATE || '/' || TABLE_NAME || '/' || P_KEI1 || '/' || BIKOU FROM T_LOG "
                              "WHERE TABLE_NAME = '"_s + m.logTable + u"'"_s).toString(),
                  u"削除/"_s + m.logTable + u"/0000000003/佐藤"_s);
    }
}

// "%" and "_" typed into the search match themselves only.
TEST_F(SmallPickers, TypedWildcardsMatchThemselves)
{
    addTexts("T_TANTO", "TANTO_ID", "TANTO", {u"50%引"_s, u"500円"_s, u"A_B"_s, u"AXB"_s});
    TF_tanto_list p;
    show(p);
    const QList<QPair<QString, QStringList>> cases{
        {u"0%"_s, {u"50%引"_s}},
        {u"50"_s, {u"50%引"_s, u"500円"_s}},
        {u"_"_s, {u"A_B"_s}},
        {u"A_"_s, {u"A_B"_s}},
        {u"%"_s, {u"50%引"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        p.E_ID->setText(c.first);
        EXPECT_EQ(listed(p), c.second);
    }
}

TEST_F(SmallPickers, ChoiceReturnsTheText)
{
    addTexts("T_TANTO", "TANTO_ID", "TANTO", {u"山田"_s, u"佐藤"_s});
    {
        TF_tanto_list p;
        show(p);
        const int y = p.RxDBGrid1->rowViewportPosition(1) + 3;
        // The first click of a double-click selects the row.
        QTest::mouseClick(p.RxDBGrid1->viewport(), Qt::LeftButton, {}, QPoint(10, y));
        QTest::mouseDClick(p.RxDBGrid1->viewport(), Qt::LeftButton, {}, QPoint(10, y));
        EXPECT_TRUE(p.OkFlg);
        EXPECT_EQ(p.SelectName, u"佐藤"_s);
        EXPECT_FALSE(p.isVisible());
    }
    {
        TF_tanto_list p;
        show(p);
        EXPECT_EQ(QApplication::focusWidget(), p.RxDBGrid1);   // empty filter: the grid
        QTest::keyClick(p.RxDBGrid1, Qt::Key_Return);
        EXPECT_TRUE(p.OkFlg);
        EXPECT_EQ(p.SelectName, u"山田"_s);
    }
    {
        // An empty list returns OK with no text: the caller's field is cleared.
        TF_tanto_list p;
        p.E_ID->setText(u"無"_s);
        show(p);
        EXPECT_EQ(QApplication::focusWidget(), p.E_ID);
        EXPECT_TRUE(p.list().isEmpty());
        QTest::mouseDClick(p.RxDBGrid1->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        EXPECT_TRUE(p.OkFlg);
        EXPECT_EQ(p.SelectName, QString());
    }
    {
        TF_tanto_list p;
        show(p);
        QTest::keyClick(p.RxDBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(p.isVisible());
        EXPECT_FALSE(p.OkFlg);
    }
}

// No right is asked, even with every action of the main window disabled; a
// new text saved while filtering clears the filter and becomes current.
TEST_F(SmallPickers, MaintenanceNeedsNoRight)
{
    addTexts("T_TANTO", "TANTO_ID", "TANTO", {u"山田"_s, u"AB商事"_s, u"佐藤"_s});
    committed(u"SELECT GEN_ID(GEN_TANTO_ID, 3) FROM RDB$DATABASE"_s);   // new keys after those
    main->setEveryRight(false);
    TF_tanto_list p;
    show(p);
    p.E_ID->setText("AB");
    ASSERT_EQ(listed(p), QStringList{u"AB商事"_s});
    p.RxDBGrid1->setFocus();

    Msg::Script s;
    QString newKey;
    s.dialog([&](QDialog *d) {
        auto *e = qobject_cast<TF_tanto_sub *>(d);
        EXPECT_TRUE(e);
        if (!e) return int(QDialog::Rejected);
        e->show();
        EXPECT_TRUE(e->Id().isEmpty());
        EXPECT_EQ(e->P_KUBUN->text(), u"新規"_s);
        type(e->DBE_NAME, u"鈴木"_s);
        e->A_COMMIT->trigger();
        newKey = dm->CDS_TANTO.fieldByName("TANTO_ID").asString();
        return e->result();
    });
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F1);
    EXPECT_EQ(p.E_ID->text(), QString());
    EXPECT_EQ(listed(p), (QStringList{u"山田"_s, u"AB商事"_s, u"佐藤"_s, u"鈴木"_s}));
    EXPECT_FALSE(newKey.isEmpty());
    EXPECT_EQ(p.list().fieldByName("TANTO_ID").asString(), newKey);
    EXPECT_EQ(QApplication::focusWidget(), p.RxDBGrid1);

    // Edit the second row: the dialog gets its key, the list stays on it.
    p.list().locate("TANTO_ID", TDM_db_m::formatKey(2));
    s.dialog([&](QDialog *d) {
        auto *e = qobject_cast<TF_tanto_sub *>(d);
        if (!e) return int(QDialog::Rejected);
        e->show();
        EXPECT_EQ(e->Id(), TDM_db_m::formatKey(2));
        EXPECT_EQ(e->P_KUBUN->text(), u"修正"_s);
        type(e->DBE_NAME, u"CD商事"_s);
        e->A_COMMIT->trigger();
        return e->result();
    });
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F2);
    EXPECT_EQ(p.list().fieldByName("TANTO").asString(), u"CD商事"_s);
    EXPECT_EQ(p.list().fieldByName("TANTO_ID").asString(), TDM_db_m::formatKey(2));

    s.answer(Msg::No);
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s), (QStringList{"TF_tanto_sub", "TF_tanto_sub", u"CD商事 を削除してよろしいですか？"_s}));
    EXPECT_EQ(s.unexpectedCount(), 0);

    // A second edit dialog of the table is still refused.
    TF_tanto_sub open;
    Msg::Script s2;
    p.A_INSERTExecute();
    EXPECT_EQ(texts(s2), QStringList{u"すでに登録画面が開かれています。"_s});
}

// Records holding the text are no reason to refuse, and keep it; a row gone
// meanwhile is a delete error.
TEST_F(SmallPickers, DeleteWithoutReferenceCheck)
{
    addTexts("T_TANTO", "TANTO_ID", "TANTO", {u"山田"_s, u"佐藤"_s});
    exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, TANTO) VALUES ('0000000001', '0001', :T)"_s, {{"T", u"山田"_s}});
    TF_tanto_list p;
    show(p);
    p.RxDBGrid1->setFocus();
    Msg::Script s;
    s.answer(Msg::Yes);
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s), QStringList{u"山田 を削除してよろしいですか？"_s});
    EXPECT_EQ(listed(p), QStringList{u"佐藤"_s});
    EXPECT_EQ(committed(u"SELECT TANTO FROM T_CUSTMOR"_s).toString(), u"山田"_s);

    exec(u"DELETE FROM T_TANTO"_s);
    Msg::Script s2;
    s2.answer(Msg::Yes);
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s2), (QStringList{u"佐藤 を削除してよろしいですか？"_s, u"削除エラーが発生しました。"_s}));
    EXPECT_EQ(s2.records.value(1).icon, Msg::IconError);
    EXPECT_EQ(listed(p), QStringList{u"佐藤"_s});
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '削除' AND BIKOU = '佐藤'"_s).toInt(), 0);
}

TEST_F(SmallPickers, RemembersPlacement)
{
    {
        TF_kanseikan_list p;
        EXPECT_EQ(p.pos(), QPoint(120, 120));   // first use, designed size
        EXPECT_EQ(p.height(), 341);
        EXPECT_EQ(p.minimumSize(), QSize(262, 100));
        p.move(300, 200);
        p.resize(280, 400);
    }
    TF_kanseikan_list p;
    EXPECT_EQ(p.pos(), QPoint(300, 200));
    EXPECT_EQ(p.size(), QSize(280, 400));
    Registry reg(Registry::Root + u"\\F_kanseikan_list"_s);
    EXPECT_EQ(reg.TryReadInteger("Top"), 200);
    EXPECT_EQ(reg.TryReadInteger("Width"), 280);
    EXPECT_FALSE(reg.TryReadInteger("CB_COL"));   // no search column to remember
    // The members keep their own places.
    TF_k_bikou_list other;
    EXPECT_EQ(other.pos(), QPoint(120, 120));
}

}
