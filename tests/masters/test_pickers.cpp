#include "core/Messages.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/CodeTableFields.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syozoku_list.h"
#include "masters/TF_syozoku_sub.h"
#include "masters/TF_teate_list.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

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

// The data modules on a fresh database and the main window (rights, settings).
class Pickers : public WindowFixture {
protected:
    Pickers() : WindowFixture(QStringLiteral("pickers"), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        ASSERT_TRUE(lookup->Master_Open());
    }

    void addSyozoku(int id, const QString &cd, const QString &name)
    {
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"_s,
             {{u"I"_s, TDM_db_m::formatKey(id)}, {u"C"_s, cd}, {u"N"_s, name}});
    }
    // Codes as listed, in order.
    static QStringList codes(PickerDialog &p)
    {
        QStringList out;
        ds::ClientDataSet &l = p.list();
        for (int r = 0; r < l.visibleRowCount(); ++r) out << l.valueAt(r, l.fieldByName(p.declaration().codeField)).toString();
        return out;
    }
    static void show(PickerDialog &p) { showActive(&p); }
};

TEST_F(Pickers, FilterSortAndCount)
{
    addSyozoku(1, u"B01"_s, u"営業"_s);
    addSyozoku(2, u"A02"_s, u"総務"_s);
    addSyozoku(3, u"A01"_s, u"経理"_s);
    TF_syozoku_list p;
    EXPECT_EQ(p.windowTitle(), u"隊員所属リスト"_s);
    p.SYOZOKU_LIST_OPEN(QString());
    EXPECT_EQ(codes(p), (QStringList{"A01", "A02", "B01"}));
    EXPECT_EQ(p.SB_COUNT->text(), u"3 件"_s);
    show(p);

    // Typed letters become capitals and narrow the list on each keystroke.
    p.E_ID->setFocus();
    QTest::keyClicks(p.E_ID, "a0");
    EXPECT_EQ(p.E_ID->text(), "A0");
    EXPECT_EQ(codes(p), (QStringList{"A01", "A02"}));
    EXPECT_EQ(p.SB_COUNT->text(), u"2 件"_s);
    // Edit and delete stay off while the filter field has the focus.
    EXPECT_FALSE(p.A_LOAD->isEnabled());

    // The name column searches names at once.
    p.E_ID->setText(u"総"_s);
    p.CB_COL->setCurrentIndex(1);
    EXPECT_EQ(codes(p), QStringList{"A02"});

    // A title click sorts ascending by that column; the next load drops it.
    p.CB_COL->setCurrentIndex(0);
    p.E_ID->clear();
    const int nameColumn = p.RxDBGrid1->ColumnOf(u"SYOZOKU_NAME"_s);
    QTest::mouseClick(p.RxDBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(p.RxDBGrid1->horizontalHeader()->sectionViewportPosition(nameColumn) + 5, 5));
    EXPECT_EQ(codes(p), (QStringList{"B01", "A01", "A02"}));   // 営業, 経理, 総務
    p.E_ID->setText(QString());
    p.SYOZOKU_LIST_OPEN(QString());
    EXPECT_EQ(codes(p), (QStringList{"A01", "A02", "B01"}));

    // Action states follow the row count with the grid focused (this member:
    // edit from one row, delete from two).
    p.RxDBGrid1->setFocus();
    EXPECT_TRUE(p.A_LOAD->isEnabled());
    EXPECT_TRUE(p.A_DELETE->isEnabled());
    p.SYOZOKU_LIST_OPEN("B");
    EXPECT_TRUE(p.A_LOAD->isEnabled());
    EXPECT_FALSE(p.A_DELETE->isEnabled());

    // Enter in the grid chooses the row.
    QTest::keyClick(p.RxDBGrid1, Qt::Key_Return);
    EXPECT_TRUE(p.OkFlg);
    EXPECT_EQ(p.SelectId, TDM_db_m::formatKey(1));

    // Registration order when the setting says so.
    main->SortOrder = u"登録順"_s;
    TF_syozoku_list q;
    q.SYOZOKU_LIST_OPEN(QString());
    EXPECT_EQ(codes(q), (QStringList{"B01", "A02", "A01"}));
}

// "%", "_" and "!" typed into the search match themselves only, in the code
// and in the name column.
TEST_F(Pickers, TypedWildcardsMatchThemselves)
{
    addSyozoku(1, u"50%"_s, u"A_B課"_s);
    addSyozoku(2, u"500"_s, u"AXB課"_s);
    addSyozoku(3, u"5_0"_s, u"A%B課"_s);
    addSyozoku(4, u"5!0"_s, u"A!B課"_s);
    TF_syozoku_list p;
    p.SYOZOKU_LIST_OPEN(QString());
    show(p);
    struct Case {
        int column;
        QString text;
        QStringList codes;
    };
    const QList<Case> cases{
        {0, u"50%"_s, {u"50%"_s}},
        {0, u"5_"_s, {u"5_0"_s}},
        {0, u"5!"_s, {u"5!0"_s}},
        {0, u"50"_s, {u"50%"_s, u"500"_s}},
        {1, u"A_B"_s, {u"50%"_s}},
        {1, u"A%"_s, {u"5_0"_s}},
        {1, u"A"_s, {u"5!0"_s, u"50%"_s, u"500"_s, u"5_0"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        p.CB_COL->setCurrentIndex(c.column);
        p.E_ID->setText(c.text);
        EXPECT_EQ(codes(p), c.codes);
    }
}

TEST_F(Pickers, RemembersPlacementAndSearchColumn)
{
    {
        TF_syozoku_list p;
        EXPECT_EQ(p.pos(), QPoint(120, 120));   // first use
        EXPECT_EQ(p.CB_COL->currentIndex(), 0);
        p.CB_COL->setCurrentIndex(1);
        p.move(300, 200);
        p.resize(280, 400);
    }
    TF_syozoku_list p;
    EXPECT_EQ(p.pos(), QPoint(300, 200));
    EXPECT_EQ(p.size(), QSize(280, 400));
    EXPECT_EQ(p.CB_COL->currentIndex(), 1);
    // A code prepared by the caller is searched as a code whatever was remembered.
    addSyozoku(1, u"A1"_s, u"X"_s);
    p.SYOZOKU_LIST_OPEN("A");
    EXPECT_EQ(p.CB_COL->currentIndex(), 0);
    EXPECT_EQ(codes(p), QStringList{"A1"});
    p.SYOZOKU_LIST_OPEN(QString());   // the empty text keeps the column
    EXPECT_EQ(p.CB_COL->currentIndex(), 0);
}

TEST_F(Pickers, MaintenanceNeedsTheRightToOpenTheList)
{
    addSyozoku(1, u"A1"_s, u"X"_s);
    addSyozoku(2, u"A2"_s, u"Y"_s);
    main->A("A_M_SYOZOKU")->setEnabled(false);
    TF_syozoku_list p;
    p.SYOZOKU_LIST_OPEN(QString());
    show(p);
    p.RxDBGrid1->setFocus();
    Msg::Script s;
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3}) QTest::keyClick(p.RxDBGrid1, k);
    EXPECT_EQ(texts(s), QStringList(3, u"実行する権限がありません。"_s));
    EXPECT_EQ(s.records.value(0).icon, Msg::IconWarning);
    EXPECT_EQ(s.unexpectedCount(), 3);   // none of them asked or opened anything else
    // Choosing still works.
    QTest::mouseDClick(p.RxDBGrid1->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(p.OkFlg);

    // With the right, a second edit dialog of the table is refused.
    main->A("A_M_SYOZOKU")->setEnabled(true);
    TF_syozoku_sub open;
    Msg::Script s2;
    p.A_INSERTExecute();
    EXPECT_EQ(texts(s2), QStringList{u"すでに登録画面が開かれています。"_s});
}

TEST_F(Pickers, DeleteChecksAsksThenDeletesWithItsLogRow)
{
    addSyozoku(1, u"A1"_s, u"本社"_s);
    addSyozoku(2, u"A2"_s, u"支社"_s);
    exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYOZOKU_ID) VALUES ('0000000050', '0050', '0000000001')"_s);
    TF_syozoku_list p;
    p.SYOZOKU_LIST_OPEN(QString());
    show(p);
    p.RxDBGrid1->setFocus();

    // Still used: the check's message, no question.
    Msg::Script s;
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s), QStringList{u"隊員データ コードNo. 0050\nで使用されているので削除できません。"_s});

    // Not used: the question; No keeps the row.
    Msg::Script s2;
    s2.answer(Msg::No);
    p.list().locate("SYOZOKU_ID", TDM_db_m::formatKey(2));
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s2), QStringList{u"A2 支社 を削除してよろしいですか？"_s});
    EXPECT_EQ(s2.records[0].icon, Msg::IconQuestion);
    EXPECT_EQ(committed("SELECT COUNT(*) FROM T_SYOZOKU").toInt(), 2);

    // Yes deletes the row and writes its log row in the same save.
    Msg::Script s3;
    s3.answer(Msg::Yes);
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(s3.records.size(), 1);
    EXPECT_EQ(committed("SELECT COUNT(*) FROM T_SYOZOKU").toInt(), 1);
    EXPECT_EQ(committed("SELECT LOG_STATE || '/' || TABLE_NAME || '/' || P_KEI1 || '/' || BIKOU FROM T_LOG").toString(),
              u"削除/隊員所属/0000000002/支社"_s);
    EXPECT_EQ(codes(p), QStringList{"A1"});
    EXPECT_TRUE(lookup->CDS_T_SYOZOKU.lookup("SYOZOKU_ID", TDM_db_m::formatKey(2), "SYOZOKU_CD").isNull());
}

TEST_F(Pickers, FixedWorkCategoriesRefusedFromThePicker)
{
    TF_g_syozoku_list p;
    p.G_SYOZOKU_LIST_OPEN(QString());
    show(p);
    p.RxDBGrid1->setFocus();
    ASSERT_TRUE(p.A_DELETE->isEnabled());
    Msg::Script s;
    QTest::keyClick(p.RxDBGrid1, Qt::Key_F3);
    EXPECT_EQ(texts(s), QStringList{u"このデータは削除できません。"_s});
}

TEST_F(Pickers, AllowancePeriodKindFilter)
{
    const QStringList kinds{u"業務別"_s, u"日別"_s, u"月別"_s};
    for (int i = 0; i < kinds.size(); ++i)
        exec(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES (:I, :C, :N, :K)"_s,
             {{"I", TDM_db_m::formatKey(i + 1)}, {"C", QString::number(i + 1)}, {"N", kinds[i]}, {"K", kinds[i]}});
    struct Case { QString kind; QStringList codes; };
    for (const Case &c : QList<Case>{{QString(), {"1", "2", "3"}},
                                     {u"業務別"_s, {"1"}},
                                     {u"日別・業務別"_s, {"1", "2"}},
                                     {u"月別"_s, {"3"}}}) {
        TF_teate_list p;
        p.SetKikanKubun(c.kind);
        p.TEATE_LIST_OPEN(QString());
        EXPECT_EQ(codes(p), c.codes) << c.kind.toStdString();
    }
}

// ---- Code display fields

class CodeFields : public Pickers {
protected:
    void SetUp() override
    {
        Pickers::SetUp();
        addSyozoku(1, u"A01"_s, u"本社"_s);
        addSyozoku(2, u"A011"_s, u"分室"_s);
        addSyozoku(3, u"10"_s, u"十"_s);
        addSyozoku(4, u"1"_s, u"一"_s);
        lookup->Master_Refresh();
        guard().setParam("SYAIN_ID", "none");
        guard().open();
        guard().append();
    }
    void TearDown() override
    {
        guard().close();
        Pickers::TearDown();
    }
    ds::ClientDataSet &guard() { return dm->CDS_SYAIN; }
    ds::Field &field() { return guard().fieldByName("SYOZOKU_ID"); }
};

TEST_F(CodeFields, TypedCodeResolvesOrOpensThePicker)
{
    // A code found first in the picker's order is taken at once, case-insensitively.
    Msg::Script s;
    field().setText("a01");
    EXPECT_EQ(field().asString(), TDM_db_m::formatKey(1));
    EXPECT_EQ(field().displayText(), "A01");
    field().setText("1");
    EXPECT_EQ(field().asString(), TDM_db_m::formatKey(4));
    EXPECT_TRUE(s.records.isEmpty());

    // An unknown code opens the picker with the text; cancelling keeps what the field held.
    s.dialog([](QDialog *d) {
        auto *p = qobject_cast<PickerDialog *>(d);
        EXPECT_EQ(p->E_ID->text(), "2");
        EXPECT_TRUE(p->list().isEmpty());
        return int(QDialog::Rejected);
    });
    field().setText("2");
    EXPECT_EQ(field().asString(), TDM_db_m::formatKey(4));

    // A choice in the picker stores its key.
    s.dialog([](QDialog *d) {
        auto *p = qobject_cast<PickerDialog *>(d);
        EXPECT_EQ(PickerDialog::countText(p->list().recordCount()), u"2 件"_s);   // A01, A011 (code prefix "A0")
        p->list().locate("SYOZOKU_CD", "A011");
        p->Choose();
        return d->result();
    });
    field().setText("A0");
    EXPECT_EQ(field().asString(), TDM_db_m::formatKey(2));
    // Empty text clears.
    field().setText(QString());
    EXPECT_TRUE(field().isNull());
    EXPECT_TRUE(s.allUsed());
}

// Blanks around a typed code are no part of it: the code is taken at once,
// and blanks alone clear the field, with no picker.
TEST_F(CodeFields, BlanksAroundATypedCodeAreNoPartOfIt)
{
    Msg::Script s;
    for (const QString &typed : {u" a01"_s, u"A01 "_s, u"\tA01"_s, u"　A01　"_s}) {
        field().setText(u"1"_s);
        field().setText(typed);
        EXPECT_EQ(field().asString().toStdString(), TDM_db_m::formatKey(1).toStdString()) << typed.toStdString();
    }
    field().setText(u"　"_s);
    EXPECT_TRUE(field().isNull());
    EXPECT_TRUE(s.records.isEmpty());
}

TEST_F(CodeFields, RegistrationOrderAndRememberedNameColumn)
{
    // Sorted by key, code 10 (key 3) comes before code 1 (key 4): the picker opens.
    main->SortOrder = u"登録順"_s;
    Msg::Script s;
    s.dialog([](QDialog *d) {
        auto *p = qobject_cast<PickerDialog *>(d);
        EXPECT_EQ(p->CB_COL->currentIndex(), 0);
        EXPECT_EQ(p->list().fieldByName("SYOZOKU_CD").asString(), "10");
        p->Choose();
        return d->result();
    });
    // The picker last searched by name: a typed code is still a code.
    Registry(Registry::Root + "\\F_syozoku_list").WriteInteger("CB_COL", 1);
    field().setText("1");
    EXPECT_EQ(field().asString(), TDM_db_m::formatKey(3));
    EXPECT_TRUE(s.allUsed());
}

TEST_F(CodeFields, DisplayOfUnknownKeysAndNoDuplicateRows)
{
    field().setValue(TDM_db_m::formatKey(99));
    EXPECT_EQ(field().displayText(), QString());

    // A guard's work categories: entering a category already listed removes
    // the new row and shows the existing one.
    ds::ClientDataSet &cats = dm->CDS_SYAIN_G_SYOZOKU;
    cats.setParam("SYAIN_ID", "none");
    cats.open();
    cats.append();
    cats.fieldByName("SYOZOKU_ID").setText("1");   // seeded category code 1
    const QString first = cats.fieldByName("SYOZOKU_ID").asString();
    ASSERT_FALSE(first.isEmpty());
    cats.fieldByName("SYAIN_ID").setValue("0000000001");
    cats.post();
    cats.append();
    cats.fieldByName("SYAIN_ID").setValue("0000000001");
    EXPECT_THROW(cats.fieldByName("SYOZOKU_ID").setText("1"), ds::Abort);
    EXPECT_EQ(cats.recordCount(), 1);
    EXPECT_EQ(cats.fieldByName("SYOZOKU_ID").asString(), first);
    cats.close();
}

// A code list left without a choice on a grid line changes nothing: a stored
// line keeps its code, a new line stays with its code empty (the code meant
// is typed into it next). A new line left holding nothing is dropped by
// whatever leaves it, never posted.
TEST_F(CodeFields, ALineLeftWithoutAChoiceIsAsItWas)
{
    const auto cancelled = [](Msg::Script &s) {
        s.dialog([](QDialog *d) {
            EXPECT_TRUE(qobject_cast<PickerDialog *>(d)->list().isEmpty());
            return int(QDialog::Rejected);
        });
    };
    ds::ClientDataSet &cats = dm->CDS_SYAIN_G_SYOZOKU;
    cats.setParam("SYAIN_ID", "none");
    cats.open();
    cats.append();
    cats.fieldByName("SYAIN_ID").setValue("0000000001");
    cats.fieldByName("SYOZOKU_ID").setText("1");
    cats.post();
    const QString stored = cats.fieldByName("SYOZOKU_ID").asString();
    {
        Msg::Script s;
        cancelled(s);
        cats.edit();
        cats.fieldByName("SYOZOKU_ID").setText("ZZ");
        EXPECT_EQ(cats.fieldByName("SYOZOKU_ID").asString(), stored);
        EXPECT_FALSE(cats.isModified());
        cats.cancel();

        cancelled(s);
        cats.append();
        EXPECT_NO_THROW(cats.fieldByName("SYOZOKU_ID").setText("ZZ"));
        EXPECT_EQ(cats.state(), ds::DataSetState::Insert);
        EXPECT_TRUE(cats.fieldByName("SYOZOKU_ID").isNull());
        cats.cancel();
        EXPECT_EQ(cats.recordCount(), 1);
        EXPECT_TRUE(s.allUsed());
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
    cats.close();

    ds::ClientDataSet &teate = dm->CDS_SYAIN_TEATE;
    teate.setParam("SYAIN_ID", "none");
    teate.open();
    {
        Msg::Script s;
        cancelled(s);
        teate.append();
        teate.fieldByName("KIN").setValue(1000);
        teate.fieldByName("TEATE_ID").setText("ZZ");
        EXPECT_EQ(teate.state(), ds::DataSetState::Insert);
        EXPECT_TRUE(teate.fieldByName("TEATE_ID").isNull());
        teate.cancel();

        // Typed and erased again: nothing to post, no refusal when a filter
        // or a move leaves it.
        teate.append();
        teate.fieldByName("KIN").setValue(1000);
        teate.fieldByName("KIN").clear();
        teate.setFilter([](ds::ClientDataSet &) { return true; });
        teate.setFiltered(true);
        EXPECT_EQ(teate.state(), ds::DataSetState::Browse);
        EXPECT_EQ(teate.recordCount(), 0);
        EXPECT_EQ(s.records.size(), 1);   // the picker only
    }
    teate.close();
}

}

