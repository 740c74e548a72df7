// The code-width change: the codes it writes, what it refuses, and that it
// changes all codes or none.
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_code_update.h"
#include "support/WindowFixture.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CodeUpdate : public WindowFixture {
protected:
    CodeUpdate() : WindowFixture(QStringLiteral("codeupdate")) {}

    void addKojo(const QString &id, const QString &cd)
    {
        exec(QStringLiteral("INSERT INTO T_KOJO (KOJO_ID, KOJO_CD, KOJO_NAME) VALUES (:I, :C, :C)"),
             {{QStringLiteral("I"), id}, {QStringLiteral("C"), cd}});
    }
    // Codes by key, as another connection sees them.
    QStringList codes()
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, QStringLiteral("SELECT KOJO_CD FROM T_KOJO ORDER BY KOJO_ID"));
        q.exec();
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    TF_code_update::Result change(int width)
    {
        return TF_code_update::ChangeCodeWidth(dm->SQLC_DB, QStringLiteral("T_KOJO"), QStringLiteral("KOJO_CD"),
                                               QStringLiteral("KOJO_ID"), width);
    }
    // The dialog as the list windows show it, OK pressed with a width.
    std::unique_ptr<TF_code_update> run(int width, Msg::Script &s)
    {
        auto d = std::make_unique<TF_code_update>();
        d->SetTableName(QStringLiteral("T_KOJO"));
        d->SetCdFieldName(QStringLiteral("KOJO_CD"));
        d->SetIdFieldName(QStringLiteral("KOJO_ID"));
        s.dialog([width](QDialog *dlg) {
            auto *c = qobject_cast<TF_code_update *>(dlg);
            c->E_KETA->setValue(width);
            c->Button1->click();
            if (c->isVisible() || c->result() == 0) c->Button2->click();
            return c->result();
        });
        Msg::Exec(d.get());
        return d;
    }

};

}

TEST_F(CodeUpdate, CodesAtAWidth)
{
    struct Case { QStringList before; int width; QStringList after; };
    const QList<Case> cases = {
        {{"1", "25", "1000"}, 3, {"001", "025", "1000"}},
        {{"0007", "0010"}, 1, {"7", "10"}},
        {{"7"}, 10, {"0000000007"}},
        {{" 12"}, 4, {"0012"}},   // blanks around a number do not stop it
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("DELETE FROM T_KOJO"));
        for (int i = 0; i < c.before.size(); ++i) addKojo(QString::number(i + 1), c.before[i]);
        EXPECT_EQ(change(c.width), TF_code_update::Result::Done) << c.width;
        EXPECT_EQ(codes(), c.after) << c.before.join(',').toStdString();
    }
}

TEST_F(CodeUpdate, RefusalsChangeNothing)
{
    addKojo(QStringLiteral("1"), QStringLiteral("1"));
    addKojo(QStringLiteral("2"), QStringLiteral("A2"));
    EXPECT_EQ(change(3), TF_code_update::Result::NotNumeric);
    EXPECT_EQ(codes(), (QStringList{"1", "A2"}));

    // "01" and "1" would both become "001": refused before any row is written.
    exec(QStringLiteral("UPDATE T_KOJO SET KOJO_CD = '01' WHERE KOJO_ID = '2'"));
    EXPECT_EQ(change(3), TF_code_update::Result::Refused);
    EXPECT_EQ(codes(), (QStringList{"1", "01"}));

    for (int bad : {0, 11}) EXPECT_EQ(change(bad), TF_code_update::Result::BadWidth);

    // Another operation holds a transaction: nothing happens.
    exec(QStringLiteral("UPDATE T_KOJO SET KOJO_CD = '2' WHERE KOJO_ID = '2'"));
    dm->SQLC_DB.startTransaction();
    EXPECT_EQ(change(3), TF_code_update::Result::Busy);
    dm->SQLC_DB.rollback();
    EXPECT_EQ(codes(), (QStringList{"1", "2"}));
}

TEST_F(CodeUpdate, DialogSetsCommitFlgOnlyAfterItsTransaction)
{
    {   // A refused width: the warning, the dialog stays, nothing changes.
        addKojo(QStringLiteral("1"), QStringLiteral("5"));
        Msg::Script s;
        auto d = run(11, s);
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"桁数が不正です。"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconWarning);
        EXPECT_FALSE(d->CommitFlg());
        EXPECT_EQ(codes(), QStringList{"5"});
    }
    {   // Duplicates after the change: the error, nothing written, no flag.
        addKojo(QStringLiteral("2"), QStringLiteral("05"));
        Msg::Script s;
        auto d = run(2, s);
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"登録エラーが発生しました。\n桁数変更後のコードNoが重複している可能性があります。"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
        EXPECT_FALSE(d->CommitFlg());
        EXPECT_EQ(codes(), (QStringList{"5", "05"}));
        EXPECT_FALSE(dm->SQLC_DB.inTransaction());
    }
    {   // A non-numeric code: the warning.
        exec(QStringLiteral("UPDATE T_KOJO SET KOJO_CD = 'X' WHERE KOJO_ID = '2'"));
        Msg::Script s;
        auto d = run(3, s);
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"コードNoが数字のみでないため、桁数変更することができません。"_s);
        EXPECT_FALSE(d->CommitFlg());
    }
    {   // Done: committed (another connection sees it), then the flag, and closed.
        exec(QStringLiteral("UPDATE T_KOJO SET KOJO_CD = '6' WHERE KOJO_ID = '2'"));
        Msg::Script s;
        auto d = run(3, s);
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_TRUE(d->CommitFlg());
        EXPECT_EQ(d->result(), int(QDialog::Accepted));
        EXPECT_FALSE(dm->SQLC_DB.inTransaction());
        EXPECT_EQ(codes(), (QStringList{"005", "006"}));
    }
    {   // An empty table completes too.
        exec(QStringLiteral("DELETE FROM T_KOJO"));
        Msg::Script s;
        EXPECT_TRUE(run(4, s)->CommitFlg());
    }
}

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
