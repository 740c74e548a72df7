// The course and guidance content masters and the implementer picker.
#include "TrainingFixture.h"

#include "core/TDM_db_delete.h"
#include "training/TF_kosyu.h"
#include "training/TF_kosyu_list.h"
#include "training/TF_kosyu_sub.h"
#include "training/TF_kyoiku_syain_list.h"
#include "training/TF_shido_sub.h"
#include "ui/DbTextControls.h"
#include "ui/KanaTabBar.h"

#include <QComboBox>
#include <QTabBar>

namespace {

class Masters : public TrainingFixture {
protected:
    Masters() : TrainingFixture(QStringLiteral("training-masters")) {}

    // A course dialog shown on a key ("" = new) and the code it was opened with.
    std::unique_ptr<TF_kosyu_sub> courseDialog(const QString &id = {}, const QString &cd = {})
    {
        auto d = std::make_unique<TF_kosyu_sub>();
        d->SetKosyuId(id);
        d->SetKosyuCd(cd);
        d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        d->show();
        return d;
    }
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    QVariant scalarOf(const QString &sql) const { return committed(sql); }
};

// ------------------------------------------------------------------ tables

TEST_F(Masters, CategoriesSortInKeyOrderAndKeysComeFromTheProcedures)
{
    fb::Query q(dm->SQLC_DB, S("SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY 1 "));
    q.exec();
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    EXPECT_EQ(names, (QStringList{S("基本教育"), S("業務別教育")}));
    EXPECT_EQ(scalarOf(S("SELECT KUBUN_ID FROM T_KOSYU_KUBUN WHERE KUBUN_NAME = '基本教育'")).toInt(), 0);
    EXPECT_EQ(scalarOf(S("SELECT KUBUN_ID FROM T_KOSYU_KUBUN WHERE KUBUN_NAME = '業務別教育'")).toInt(), 1);

    for (const char *p : {"STR_GET_KEIKAKU_ID", "STR_GET_KEIKAKU_SUB_ID", "STR_GET_JISSHI_ID", "STR_GET_JISSHI_SUB_ID",
                          "STR_GET_SHIDO_K_ID", "STR_GET_SHIDO_J_ID"}) {
        EXPECT_EQ(dm->NEW_KEY(QString::fromLatin1(p)), K(1)) << p;
        EXPECT_EQ(dm->NEW_KEY(QString::fromLatin1(p)), K(2)) << p;
    }
    EXPECT_EQ(dm->NEXT_MAX_KEY(S("STR_GET_KOSYU_ID")), K(1));
    addCourse(41, S("9"), S("救急法"), 0);
    EXPECT_EQ(dm->NEXT_MAX_KEY(S("STR_GET_KOSYU_ID")), K(42));
}

TEST_F(Masters, TablesHoldTheirColumns)
{
    const struct { const char *table; const char *columns; } cases[] = {
        {"T_KYOIKU_K_SUB", "KEIKAKU_ID,KEIKAKU_SUB_ID,KOSYU_ID,KOSYU_NAME,NAIYO,HOUHOU,JIKAN1,JIKAN2,JIKAN3,J_SYAIN_ID,J_SYAIN_NAME"},
        {"T_KOSYU", "KOSYU_ID,KOSYU_CD,KOSYU_NAME,HOUHOU,NAIYO,JIKAN1,JIKAN2,JIKAN3,KUBUN_ID,G_SYOZOKU_ID,J_SYAIN_ID"},
        {"T_SHIDO", "SHIDO_ID,SHIDO_CD,G_SYOZOKU_ID,TANTO_GYOMU,SHIDO_JIKOU,SHIDO_BASYO,S_SYAIN_ID,BIKOU,SHIDO_HOU"},
        {"T_KYOIKU_J_SYAIN", "JISSHI_ID,SYAIN_ID"},
        {"T_SHIDO_K_SYAIN", "SHIDO_K_ID,SYAIN_ID"},
        {"T_SHIDO_J_SYAIN", "SHIDO_J_ID,SYAIN_ID"},
    };
    for (const auto &c : cases) {
        fb::Query q(dm->SQLC_DB, S("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"
                                   " ORDER BY RDB$FIELD_POSITION"));
        q.bind(S("T"), QString::fromLatin1(c.table));
        q.exec();
        QStringList have;
        while (q.next()) have << q.value(0).toString();
        EXPECT_EQ(have.join(u','), QString::fromLatin1(c.columns)) << c.table;
    }
    // One guard once per record.
    exec(S("INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000001', '0000000001')"));
    EXPECT_THROW(exec(S("INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES ('0000000001', '0000000001')")),
                 fb::FbError);
}

// ------------------------------------------------------------------ numbering

TEST_F(Masters, NumberingProposesTheNextCode)
{
    const struct { QStringList others; const char *editing; const char *proposed; } cases[] = {
        {{}, nullptr, "1"},
        {{"001", "002", "010"}, nullptr, "011"},
        {{"9", "10"}, nullptr, "11"},
        {{"9", "010"}, nullptr, "11"},
        {{"099"}, nullptr, "100"},
        {{"0005", "12"}, nullptr, "13"},
        {{"001", "002", "010"}, "010", "003"},
    };
    for (const auto &c : cases) {
        exec(S("DELETE FROM T_KOSYU"));
        int id = 0;
        QString editingId;
        for (const QString &code : c.others) {
            addCourse(++id, code, S("講習"), 0);
            if (c.editing && code == QLatin1String(c.editing)) editingId = K(id);
        }
        auto d = courseDialog(editingId, c.editing ? QString::fromLatin1(c.editing) : QString());
        Msg::Script s;
        s.answer(Msg::Yes);
        d->A_MAX_CODENOExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("コードNoを採番します。よろしいですか？"));
        EXPECT_EQ(d->dataSet().fieldByName(S("KOSYU_CD")).asString(), QString::fromLatin1(c.proposed))
            << c.others.join(u',').toStdString();
        d->CANCEL_SUB();
    }
}

TEST_F(Masters, NumberingRefusesALetterCodeAndNoKeepsTheCode)
{
    addCourse(1, S("A1"), S("講習"), 0);
    addCourse(2, S("002"), S("講習"), 0);
    auto d = courseDialog();
    Masters::set(d->dataSet(), "KOSYU_CD", S("77"));
    {
        Msg::Script s;
        d->A_MAX_CODENOExecute();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, S("コードNoが数字のみでないため、自動採番することができません。"));
    }
    EXPECT_EQ(d->dataSet().fieldByName(S("KOSYU_CD")).asString(), S("77"));
    exec(S("DELETE FROM T_KOSYU WHERE KOSYU_CD = 'A1'"));
    Msg::Script s;
    s.answer(Msg::No);
    d->A_MAX_CODENOExecute();
    EXPECT_EQ(d->dataSet().fieldByName(S("KOSYU_CD")).asString(), S("77"));
    d->CANCEL_SUB();
}

// ------------------------------------------------------------------ course dialog

TEST_F(Masters, CourseChecksInOrderAndTheCategoryRule)
{
    addCourse(1, S("K01"), S("基本原則"), 0);
    auto d = courseDialog();
    EXPECT_EQ(d->CB_KUBUN->currentText(), S("基本教育"));
    EXPECT_FALSE(d->DBE_G_SYOZOKU_ID->isEnabled());
    ds::ClientDataSet &c = d->dataSet();
    const auto commit = [&] {
        Msg::Script s;
        d->A_COMMITExecute();
        return texts(s);
    };
    EXPECT_EQ(commit(), QStringList{S("コードNoを入力して下さい。")});
    Masters::set(c, "KOSYU_CD", S("K01"));
    EXPECT_EQ(commit(), QStringList{S("No： K01 はすでに登録されています。")});
    Masters::set(c, "KOSYU_CD", S("K02"));
    d->CB_KUBUN->setCurrentIndex(1);
    emit d->CB_KUBUN->activated(1);
    EXPECT_TRUE(d->DBE_G_SYOZOKU_ID->isEnabled());
    EXPECT_EQ(commit(), QStringList{S("業務区分を選択して下さい。")});
    EXPECT_TRUE(d->DBE_G_SYOZOKU_ID->hasFocus() || !d->isActiveWindow());
    Masters::set(c, "G_SYOZOKU_ID", K(1));
    EXPECT_EQ(d->DBE_SYOZOKU_NAME->text(), S("施設警備業務"));
    // Back to the basic category: the work category goes.
    d->CB_KUBUN->setCurrentIndex(0);
    emit d->CB_KUBUN->activated(0);
    EXPECT_TRUE(c.fieldByName(S("G_SYOZOKU_ID")).isNull());
    Masters::set(c, "KOSYU_NAME", S("  護身用具の使用方法 "));
    Masters::set(c, "NAIYO", S("一行目\r\n二行目\r\n\r\n\r\n"));
    EXPECT_TRUE(commit().isEmpty());
    EXPECT_TRUE(d->CommitFlg());
    EXPECT_EQ(committed(S("SELECT KOSYU_NAME FROM T_KOSYU WHERE KOSYU_CD = 'K02'")).toString(), S("護身用具の使用方法"));
    EXPECT_EQ(committed(S("SELECT NAIYO FROM T_KOSYU WHERE KOSYU_CD = 'K02'")).toString(), S("一行目\r\n二行目"));
    EXPECT_TRUE(committed(S("SELECT G_SYOZOKU_ID FROM T_KOSYU WHERE KOSYU_CD = 'K02'")).isNull());
    EXPECT_EQ(committed(S("SELECT KUBUN_ID FROM T_KOSYU WHERE KOSYU_CD = 'K02'")).toInt(), 0);
    EXPECT_EQ(committed(S("SELECT KOSYU_ID FROM T_KOSYU WHERE KOSYU_CD = 'K02'")).toString(), K(2));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '教育内容' AND LOG_STATE = '新規'")).toInt(), 1);

    // Editing with the code it was opened with passes the duplicate check.
    auto e = courseDialog(K(1), S("K01"));
    Masters::set(e->dataSet(), "HOUHOU", S("講義"));
    Msg::Script s;
    e->A_COMMITExecute();
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_TRUE(e->CommitFlg());
}

TEST_F(Masters, CourseChangedElsewhereIsNotSavedAndKeepsTheEdits)
{
    addCourse(1, S("K01"), S("基本原則"), 0);
    auto d = courseDialog(K(1), S("K01"));
    Masters::set(d->dataSet(), "KOSYU_NAME", S("新しい名前"));
    exec(S("UPDATE T_KOSYU SET KOSYU_NAME = '他の人' WHERE KOSYU_ID = '0000000001'"));
    Msg::Script s;
    d->A_COMMITExecute();
    EXPECT_EQ(texts(s), QStringList{S("登録エラーが発生しました。")});
    EXPECT_FALSE(d->CommitFlg());
    EXPECT_EQ(d->dataSet().fieldByName(S("KOSYU_NAME")).asString(), S("新しい名前"));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG")).toInt(), 0);
}

TEST_F(Masters, ANewCourseDrawsItsKeyAgainAtEverySave)
{
    auto d = courseDialog();
    Masters::set(d->dataSet(), "KOSYU_CD", S("K05"));
    // Another workstation saves a course with the key this one would draw.
    exec(S("INSERT INTO T_KOSYU (KOSYU_ID, KOSYU_CD) VALUES ('0000000001', 'X')"));
    Msg::Script s;
    d->A_COMMITExecute();
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_EQ(committed(S("SELECT KOSYU_ID FROM T_KOSYU WHERE KOSYU_CD = 'K05'")).toString(), K(2));
}

// ------------------------------------------------------------------ content dialog

TEST_F(Masters, ContentNeedsAWorkCategoryAndLosesTrailingLineBreaks)
{
    TF_shido_sub d;
    d.SetShidoId(QString());
    d.SetMode(EditDialog::Mode::New);
    d.show();
    ds::ClientDataSet &c = d.dataSet();
    for (const char *f : {"TANTO_GYOMU", "SHIDO_JIKOU", "SHIDO_HOU", "SHIDO_BASYO"}) Masters::set(c, f, S("あ"));
    Masters::set(c, "SHIDO_CD", S("S1"));
    Masters::set(c, "BIKOU", S("一\r\n二\r\n\r\n\r\n"));
    {
        Msg::Script s;
        d.A_COMMITExecute();
        EXPECT_EQ(texts(s), QStringList{S("業務区分を選択して下さい。")});
    }
    Masters::set(c, "G_SYOZOKU_ID", K(2));
    Msg::Script s;
    d.A_COMMITExecute();
    EXPECT_TRUE(texts(s).isEmpty());
    EXPECT_EQ(committed(S("SELECT BIKOU FROM T_SHIDO")).toString(), S("一\r\n二"));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = '指導内容' AND BIKOU = 'あ'")).toInt(), 1);
}

// ------------------------------------------------------------------ deletes

TEST_F(Masters, CourseDeleteChecksItsReferencesFirst)
{
    addCourse(1, S("K01"), S("基本原則"), 0);
    const struct { bool plan, record; const char *message; } cases[] = {
        {true, true, "教育計画データで使用されているので削除できません。"},
        {false, true, "教育実施データで使用されているので削除できません。"},
    };
    for (const auto &c : cases) {
        exec(S("DELETE FROM T_KYOIKU_K_SUB"));
        exec(S("DELETE FROM T_KYOIKU_J_SUB"));
        if (c.plan) exec(S("INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, KOSYU_ID) VALUES ('1', '1', :K)"), {{S("K"), K(1)}});
        if (c.record) exec(S("INSERT INTO T_KYOIKU_J_SUB (JISSHI_ID, JISSHI_SUB_ID, KOSYU_ID) VALUES ('1', '1', :K)"), {{S("K"), K(1)}});
        TF_kosyu w;
        showActive(&w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.list().isActive(); }));
        Msg::Script s;
        w.A_DELETEExecute();
        EXPECT_EQ(texts(s), QStringList{S(c.message)});
        EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KOSYU")).toInt(), 1);
    }
    exec(S("DELETE FROM T_KYOIKU_J_SUB"));
    TF_kosyu w;
    showActive(&w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.list().isActive(); }));
    Msg::Script s;
    s.answer(Msg::Yes);
    w.A_DELETEExecute();
    EXPECT_EQ(texts(s), QStringList{S("K01 基本原則 を削除してよろしいですか？")});
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_KOSYU")).toInt(), 0);
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '削除' AND TABLE_NAME = '教育内容'")).toInt(), 1);
}

// ------------------------------------------------------------------ pickers

TEST_F(Masters, CoursePickerFiltersAndChoosesNothingFromAnEmptyList)
{
    addCourse(1, S("K01"), S("基本原則"), 0);
    addCourse(2, S("K02"), S("施設警備の方法"), 1, K(1));
    addCourse(3, S("K03"), S("交通誘導の方法"), 1, K(2));
    addCourse(4, S("K04"), S("基本と施設"), 0, K(1));
    TF_kosyu_list p;
    EXPECT_FALSE(p.E_ID->isVisibleTo(&p));
    p.SetKubunId(S("0"));
    p.SetGSyozokuId(K(1));
    p.KOSYU_LIST_OPEN(QString());
    EXPECT_EQ(column(p.list(), "KOSYU_CD"), QStringList{S("K04")});
    p.SetKubunId(S("1"));
    p.SetGSyozokuId(K(2));
    p.KOSYU_LIST_OPEN(S("K0"));
    EXPECT_EQ(column(p.list(), "KOSYU_CD"), QStringList{S("K03")});
    p.KOSYU_LIST_OPEN(S("K9"));
    p.Choose();
    EXPECT_FALSE(p.OkFlg);
    EXPECT_TRUE(p.isVisible() == false);

    main->A(S("A_M_KOSYU"))->setEnabled(false);
    TF_kosyu_list q;
    q.KOSYU_LIST_OPEN(QString());
    Msg::Script s;
    q.A_INSERTExecute();
    EXPECT_EQ(texts(s), QStringList{S("実行する権限がありません。")});
}

TEST_F(Masters, ImplementerPickerListsEveryoneAndFilters)
{
    addGuard(1, S("0001"), S("林"), S("はやし"));
    addGuard(2, S("0002"), S("馬場"), S("ばば"), K(1), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));   // retired
    addGuard(3, S("0003"), S("朴"), S("ぱく"));
    addGuard(4, S("0004"), S("渡辺"), S("わたなべ"));
    addGuard(5, S("0005"), S("小川"), S("をがわ"));
    addGuard(6, S("0006"), S("ン堂"), S("んどう"));
    addGuard(7, S("0007"), S("佐藤"), S("さとう"));
    exec(S("INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('0000000001', '1', '施設警備2級')"));
    exec(S("INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('0000000002', '2', '交通誘導2級')"));
    exec(S("INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID) VALUES ('0000000001', :S, '0000000001')"), {{S("S"), K(1)}});
    exec(S("INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID) VALUES ('0000000002', :S, '0000000002')"), {{S("S"), K(3)}});
    lookup->CDS_T_SYUBETSU.refresh();
    TF_kyoiku_syain_list p;
    p.SYAIN_LIST_OPEN(QString());
    EXPECT_EQ(p.list().visibleRowCount(), 7);
    const struct { const char *tab; QStringList readings; } tabs[] = {
        {"は", {S("はやし"), S("ばば"), S("ぱく")}},
        {"わ", {S("わたなべ"), S("をがわ"), S("んどう")}},
    };
    for (const auto &t : tabs) {
        for (int i = 0; i < p.TC_KANA->count(); ++i)
            if (p.TC_KANA->tabText(i) == S(t.tab)) p.TC_KANA->setCurrentIndex(i);
        p.SYAIN_LIST_OPEN(QString());
        QStringList listed = column(p.list(), "SYAIN_NAME_KANA");
        QStringList expected = t.readings;
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected) << t.tab;
    }
    p.TC_KANA->setCurrentIndex(0);
    // "資格" "でない": guards without that qualification, those without any included.
    p.CB_SHIKAKU->setCurrentIndex(p.CB_SHIKAKU->findText(S("施設警備2級")));
    EXPECT_TRUE(p.CB3->isEnabled());
    p.CB3->setCurrentIndex(1);
    p.SYAIN_LIST_OPEN(QString());
    EXPECT_EQ(p.list().visibleRowCount(), 6);
    EXPECT_FALSE(column(p.list(), "SYAIN_CD").contains(S("0001")));
    p.CB_SHIKAKU->setCurrentIndex(0);
    EXPECT_FALSE(p.CB3->isEnabled());
    EXPECT_EQ(p.CB3->currentIndex(), 0);

    // A code no listed guard has: filtered by it, shown in the search text, even after "氏名".
    p.CB_COL->setCurrentIndex(1);
    TF_kyoiku_syain_list q;
    q.CB_COL->setCurrentIndex(1);
    Msg::Script s;
    s.dialog([&](QDialog *) {
        EXPECT_EQ(q.E_ID->text(), S("000"));
        EXPECT_EQ(q.CB_COL->currentIndex(), 0);
        EXPECT_EQ(q.list().visibleRowCount(), 7);
        q.list().locate(S("SYAIN_CD"), S("0002"));
        q.Choose();
        return int(QDialog::Accepted);
    });
    const PickerDialog::Pick pick = q.PickForCode(S("000"));
    EXPECT_TRUE(pick.chosen);
    EXPECT_EQ(pick.key, K(2));   // a retired guard is chosen
}

TEST_F(Masters, ImplementerPickerRefusesDeletingAnImplementerBeforeAsking)
{
    addGuard(1, S("0001"), S("林"), S("はやし"));
    exec(S("INSERT INTO T_KYOIKU_K_SUB (KEIKAKU_ID, KEIKAKU_SUB_ID, J_SYAIN_ID) VALUES ('1', '1', :S)"), {{S("S"), K(1)}});
    TF_kyoiku_syain_list p;
    p.SYAIN_LIST_OPEN(QString());
    showActive(&p);
    p.RxDBGrid1->setFocus();
    Msg::Script s;
    p.A_DELETEExecute();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
    EXPECT_TRUE(s.records[0].text.contains(S("教育計画")));
    EXPECT_EQ(committed(S("SELECT COUNT(*) FROM T_SYAIN")).toInt(), 1);
    p.reject();
}

}
