/*
 * Prepares a test run for the training tests: SetUp brings up the base fixture, builds the
 * training module on its data modules, installs the pickers and seeds affiliation 1. Tests then
 * insert rows through addGuard and addCourse and read datasets back with column. TearDown undoes
 * this in reverse.
 */
#pragma once
#include "support/WindowFixture.h"

#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"

#include <memory>

using namespace Qt::StringLiterals;

// The program's data modules with the training module (its code fields and
// pickers installed) on a fresh database, a main window with every right,
// an affiliation (the work categories are the seeded ones).
class TrainingFixture : public WindowFixture {
protected:
    static QString K(int n) { return TDM_db_m::formatKey(n); }

    explicit TrainingFixture(QString name) : WindowFixture(std::move(name), {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        kyoiku = std::make_unique<TDM_db_kyoiku>(*dm);
        training::installPickers(*kyoiku);
        // addGuard places guards in K(1) by default, so this row has to exist before a guard is
        // added.
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社')"_s);
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // The module was built on *dm, so it goes before the base fixture takes its own parts
        // down.
        kyoiku.reset();
        WindowFixture::TearDown();
    }

    void addGuard(int id, const QString &cd, const QString &name, const QString &kana, const QVariant &syozoku = K(1),
                  const QVariant &taisya = {})
    {
        exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, TAISYA) "
               "VALUES (:I, :C, :N, :K, :S, :T)"_s,
             {{u"I"_s, K(id)}, {u"C"_s, cd}, {u"N"_s, name}, {u"K"_s, kana}, {u"S"_s, syozoku}, {u"T"_s, taisya}});
        // The row went in by plain SQL; the lookup dataset shows it after a refresh.
        lookup->CDS_T_SYAIN.refresh();
    }
    void addCourse(int id, const QString &cd, const QString &name, int kubun, const QVariant &category = {},
                   const QVariant &implementer = {})
    {
        exec(u"INSERT INTO T_KOSYU (KOSYU_ID, KOSYU_CD, KOSYU_NAME, KUBUN_ID, G_SYOZOKU_ID, J_SYAIN_ID,"
               " JIKAN1, JIKAN2, JIKAN3) VALUES (:I, :C, :N, :K, :G, :J, 4, 2, 1)"_s,
             {{u"I"_s, K(id)}, {u"C"_s, cd}, {u"N"_s, name}, {u"K"_s, kubun}, {u"G"_s, category},
              {u"J"_s, implementer}});
        lookup->CDS_T_KOSYU.refresh();
    }
    // A field set, the row put into edit first.
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &v)
    {
        // A dataset already in insert or edit keeps its state, so several calls gather in one
        // pending row, which the caller posts or leaves unposted.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(QString::fromLatin1(field)).setValue(v);
    }
    static QStringList column(ds::ClientDataSet &d, const char *field)
    {
        QStringList out;
        for (int r = 0; r < d.visibleRowCount(); ++r)
            out << d.textAt(r, d.fieldByName(QString::fromLatin1(field)), false);
        return out;
    }

    std::unique_ptr<TDM_db_kyoiku> kyoiku;
};
