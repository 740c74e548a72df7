// The demonstration data of payroll: the weekly pay words and the January
// 2011 statements of the monthly, weekly and daily paid guards, listed by
// the statement list with its defaults at the sample date.
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "payroll/TF_kyuyo_sql.h"
#include "support/WindowFixture.h"
#include "SampleFile.h"
#include "ui/MainLink.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

class SamplePayroll : public WindowFixture {
protected:
    SamplePayroll() : WindowFixture(u"samplepayroll"_s, {.connect = false, .mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->SQLC_DB.setDatabase(samplePath());
        dm->SQLC_DB.open();
        ASSERT_TRUE(lookup->Master_Open());
        kyuyo = std::make_unique<TDM_db_kyuyo>(*dm);
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        listWindow.reset();
        kyuyo.reset();
        WindowFixture::TearDown();
    }
    static QString samplePath() { return sampleFile(u"PAYROLL"_s); }

    std::unique_ptr<TDM_db_kyuyo> kyuyo;
    std::unique_ptr<TF_kyuyo> listWindow;
};

TEST_F(SamplePayroll, TheListShowsEveryPayTypesStatementsOfJanuary)
{
    EXPECT_EQ(scalar(u"SELECT K_SHIMEBI_SYU || SHIKYUBI_SYU || SHIKYU_SYU FROM T_KAISYA"_s).toString(), u"金月翌週"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO WHERE LOCK_FLG = '1'"_s).toInt(), 0);
    Msg::Script s;
    bool defaults = false;
    s.dialog([&defaults](QDialog *d) {
        auto *c = qobject_cast<TF_kyuyo_sql *>(d);
        defaults = c->E_Y->value() == 2011 && c->E_M->value() == 1
                   && c->row(TF_kyuyo_sql::PeriodRow).edit->text() == u"2011/01/01"_s
                   && c->row(TF_kyuyo_sql::PeriodRow).edit2->text() == u"2011/01/31"_s
                   && c->row(TF_kyuyo_sql::PayDayRow).edit->text() == u"2011/02/25"_s;
        c->A_COMMIT->trigger();
        return c->result();
    });
    listWindow = std::make_unique<TF_kyuyo>();
    showActive(listWindow.get());
    ASSERT_TRUE(QTest::qWaitFor([&s] { return !s.records.isEmpty(); }, 3000));
    EXPECT_TRUE(defaults);
    EXPECT_EQ(listWindow->L_KIKAN->text(), u"【2011年1月】"_s);
    ds::ClientDataSet &l = kyuyo->CDS_Q_KYUYO;
    QMap<QString, int> perType;
    int issued = 0;
    for (int pos = 0; pos < l.visibleRowCount(); ++pos) {
        ++perType[l.valueAt(pos, l.fieldByName(u"SHIKYU_KUBUN"_s)).toString()];
        if (l.valueAt(pos, l.fieldByName(u"SUMI_FLG"_s)).toString() == u"発行"_s) ++issued;
    }
    EXPECT_GE(perType.value(QString()) + perType.value(u"月払い"_s), 2);
    EXPECT_GE(perType.value(u"週払い"_s), 2);
    EXPECT_GE(perType.value(u"日払い"_s), 2);
    EXPECT_GT(issued, 0);
    EXPECT_LT(issued, l.visibleRowCount());
    // The weekly statements: Saturday to Friday, paid on the Monday after.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO K JOIN T_SYAIN S ON S.SYAIN_ID = K.SYAIN_ID"
                     " WHERE S.SHIKYU_KUBUN = '週払い' AND (EXTRACT(WEEKDAY FROM K.S_DATE) <> 6"
                     " OR EXTRACT(WEEKDAY FROM K.E_DATE) <> 5 OR K.HAKKO_DATE <> K.E_DATE + 3)"_s).toInt(), 0);
}

TEST_F(SamplePayroll, TheCsvColumnListNamesItemsTheWizardOffers)
{
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST"_s).toInt(), 12);
    // Every statement column has its catalogue item; the allowance and deduction their types.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST C WHERE C.KUBUN = '給与データ' AND NOT EXISTS"
                     " (SELECT 1 FROM T_KYUYO_NAME_LIST N WHERE N.FIELD_NAME = C.FIELD_NAME)"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYUYO_CSV_LIST C WHERE C.KUBUN <> '給与データ' AND EXISTS"
                     " (SELECT 1 FROM T_TEATE T WHERE T.TEATE_ID = C.TEATE_ID UNION ALL"
                     " SELECT 1 FROM T_KOJO K WHERE K.KOJO_ID = C.TEATE_ID)"_s).toInt(), 2);
}

}
