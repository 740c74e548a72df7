#include "app/TF_main.h"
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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// The data modules on a fresh database and the main window (settings, rights).
class SmallPickers : public WindowFixture {
protected:
    SmallPickers() : WindowFixture(QStringLiteral("small-pickers"), {.mainWindow = true}) {}

    // Rows of a text table, keys 1, 2, ... in the order given.
    void addTexts(const QString &table, const QString &key, const QString &text, const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:K, :T)").arg(table, key, text),
                 {{S("K"), TDM_db_m::formatKey(i + 1)}, {S("T"), texts[i]}});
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
        {[] { return new TF_tanto_list; }, S("自社担当者リスト"), "T_TANTO", "TANTO_ID", "TANTO", S("自社担当者"), 304,
         S("自社担当者マスタ")},
        {[] { return new TF_kanseikan_list; }, S("管制担当者リスト"), "T_KANSEIKAN", "KANSEIKAN_ID", "KANSEIKAN",
         S("管制担当者"), 341, S("管制担当者マスタ")},
        {[] { return new TF_k_bikou_list; }, S("備考リスト"), "T_K_BIKOU", "K_BIKOU_ID", "K_BIKOU", S("備考"), 410,
         S("管制・備考マスタ")},
        {[] { return new TF_km_bikou_list; }, S("備考リスト"), "T_KM_BIKOU", "KM_BIKOU_ID", "KM_BIKOU", S("備考"), 410,
         S("配置隊員・備考マスタ")},
    };
    // Key order differs from text order; "AB" starts only one of them.
    const QStringList rows{S("ZAB山田"), S("ABC"), S("佐藤")};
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
        EXPECT_EQ(p->SB_COUNT->text(), S("3 件"));

        // Lower case typed becomes capitals, found anywhere in the text.
        p->E_ID->setFocus();
        QTest::keyClicks(p->E_ID, "ab");
        EXPECT_EQ(p->E_ID->text(), "AB");
        EXPECT_EQ(listed(*p), (QStringList{S("ZAB山田"), S("ABC")}));
        EXPECT_EQ(p->SB_COUNT->text(), S("2 件"));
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
        EXPECT_EQ(texts(s), QStringList(2, S("佐藤 を削除してよろしいですか？")));
        EXPECT_EQ(s.records.value(0).icon, Msg::IconQuestion);
        EXPECT_EQ(listed(*p), rows.mid(0, 2));
        EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table)).toInt(), 2);
        EXPECT_EQ(committed(S("SELECT LOG_STATE || '/' || TABLE_NAME || '/' || P_KEI1 || '/' || BIKOU FROM T_LOG "
                              "WHERE TABLE_NAME = '") + m.logTable + S("'")).toString(),
                  S("削除/") + m.logTable + S("/0000000003/佐藤"));
    }
}

// "%" and "_" typed into the search match themselves only.
TEST_F(SmallPickers, TypedWildcardsMatchThemselves)
{
    addTexts("T_TANTO", "TANTO_ID", "TANTO", {S("50%引"), S("500円"), S("A_B"), S("AXB")});
    TF_tanto_list p;
    show(p);
    const QList<QPair<QString, QStringList>> cases{
        {S("0%"), {S("50%引")}},
        {S("50"), {S("50%引"), S("500円")}},
        {S("_"), {S("A_B")}},
        {S("A_"), {S("A_B")}},
        {S("%"), {S("50%引")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        p.E_ID->setText(c.first);
        EXPECT_EQ(listed(p), c.second);
    }
}

TEST_F(SmallPickers, ChoiceReturnsTheText)
{
    addTexts("T_TANTO", "TANTO_ID", "TANTO", {S("山田"), S("佐藤")});
    {
        TF_tanto_list p;
        show(p);
        const int y = p.RxDBGrid1->rowViewportPosition(1) + 3;
        // The first click of a double-click selects the row.
        QTest::mouseClick(p.RxDBGrid1->viewport(), Qt::LeftButton, {}, QPoint(10, y));
        QTest::mouseDClick(p.RxDBGrid1->viewport(), Qt::LeftButton, {}, QPoint(10, y));
        EXPECT_TRUE(p.OkFlg);
        EXPECT_EQ(p.SelectName, S("佐藤"));
        EXPECT_FALSE(p.isVisible());
    }
    {
        TF_tanto_list p;
        show(p);
        EXPECT_EQ(QApplication::focusWidget(), p.RxDBGrid1);   // empty filter: the grid
        QTest::keyClick(p.RxDBGrid1, Qt::Key_Return);
        EXPECT_TRUE(p.OkFlg);
        EXPECT_EQ(p.SelectName, S("山田"));
    }
    {
        // An empty list returns OK with no text: the caller's field is cleared.
        TF_tanto_list p;
        p.E_ID->setText(S("無"));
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
    addTexts("T_TANTO", "TANTO_ID", "TANTO", {S("山田"), S("AB商事"), S("佐藤")});
    committed(S("SELECT GEN_ID(GEN_TANTO_ID, 3) FROM RDB$DATABASE"));   // new keys after those
    for (QAction *a : main->Actions()) a->setEnabled(false);
    TF_tanto_list p;
    show(p);
    p.E_ID->setText("AB");
    ASSERT_EQ(listed(p), QStringList{S("AB商事")});
    p.RxDBGrid1->setFocus();

    Msg::Script s;
    QString newKey;
    s.dialog([&](QDialog *d) {
        auto *e = qobject_cast<TF_tanto_sub *>(d);
        EXPECT_TRUE(e);
        if (!e) return int(QDialog::Rejected);
        e->show();
        EXPECT_TRUE(e->Id().isEmpty());
        EXPECT_EQ(e->P_KUBUN->text(), S("新規"));
        type(e->DBE_NAME, S("鈴木"));
        e->A_COMMIT->trigger();
        newKey = dm->CDS_TANTO.fieldByName("TANTO_ID").asString();
        return e->result();
    });
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F1);
    EXPECT_EQ(p.E_ID->text(), QString());
    EXPECT_EQ(listed(p), (QStringList{S("山田"), S("AB商事"), S("佐藤"), S("鈴木")}));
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
        EXPECT_EQ(e->P_KUBUN->text(), S("修正"));
        type(e->DBE_NAME, S("CD商事"));
        e->A_COMMIT->trigger();
        return e->result();
    });
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F2);
    EXPECT_EQ(p.list().fieldByName("TANTO").asString(), S("CD商事"));
    EXPECT_EQ(p.list().fieldByName("TANTO_ID").asString(), TDM_db_m::formatKey(2));

    s.answer(Msg::No);
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s), (QStringList{"TF_tanto_sub", "TF_tanto_sub", S("CD商事 を削除してよろしいですか？")}));
    EXPECT_EQ(s.unexpectedCount(), 0);

    // A second edit dialog of the table is still refused.
    TF_tanto_sub open;
    Msg::Script s2;
    p.A_INSERTExecute();
    EXPECT_EQ(texts(s2), QStringList{S("すでに登録画面が開かれています。")});
}

// Records holding the text are no reason to refuse, and keep it; a row gone
// meanwhile is a delete error.
TEST_F(SmallPickers, DeleteWithoutReferenceCheck)
{
    addTexts("T_TANTO", "TANTO_ID", "TANTO", {S("山田"), S("佐藤")});
    exec(S("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, TANTO) VALUES ('0000000001', '0001', :T)"), {{"T", S("山田")}});
    TF_tanto_list p;
    show(p);
    p.RxDBGrid1->setFocus();
    Msg::Script s;
    s.answer(Msg::Yes);
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s), QStringList{S("山田 を削除してよろしいですか？")});
    EXPECT_EQ(listed(p), QStringList{S("佐藤")});
    EXPECT_EQ(committed(S("SELECT TANTO FROM T_CUSTMOR")).toString(), S("山田"));

    exec(S("DELETE FROM T_TANTO"));
    Msg::Script s2;
    s2.answer(Msg::Yes);
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s2), (QStringList{S("佐藤 を削除してよろしいですか？"), S("削除エラーが発生しました。")}));
    EXPECT_EQ(s2.records.value(1).icon, Msg::IconError);
    EXPECT_EQ(listed(p), QStringList{S("佐藤")});
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '削除' AND BIKOU = '佐藤'")).toInt(), 0);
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
    Registry reg(Registry::Root + S("\\F_kanseikan_list"));
    EXPECT_EQ(reg.TryReadInteger("Top"), 200);
    EXPECT_EQ(reg.TryReadInteger("Width"), 280);
    EXPECT_FALSE(reg.TryReadInteger("CB_COL"));   // no search column to remember
    // The members keep their own places.
    TF_k_bikou_list other;
    EXPECT_EQ(other.pos(), QPoint(120, 120));
}

}
