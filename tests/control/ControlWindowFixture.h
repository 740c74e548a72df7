#pragma once
// The control windows' tests: the main link with every right, the control
// module with its pickers over the data modules of a fresh database, the
// site word "現場", the test's own rows (seed()) and the masters read after
// them. The rows most of the windows' tests start from are added by name.
#include "control/TF_kansei_syain_list.h"
#include "control/TDM_db_kansei.h"
#include "support/WindowFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

class ControlWindowFixture : public WindowFixture {
protected:
    explicit ControlWindowFixture(QString name) : WindowFixture(std::move(name), {.mainWindow = true}) {}

    static QString key(int n) { return TDM_db_m::formatKey(n); }
    // Guards are keys 401 on.
    static QString guard(int i) { return key(400 + i); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        control::installPickers(*kansei);
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        // The area windows still open go before the module their grids show.
        if (main)
            for (QMdiSubWindow *sub : main->MdiArea()->subWindowList()) delete sub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kansei.reset();
        WindowFixture::TearDown();
    }
    virtual void seed() = 0;

    // The main window as the calendar windows' tests want it in front: the
    // sample date, refresh on activation and lists by key.
    void frontWithSampleDate()
    {
        main->SampleFlg = true;
        main->AutoRefresh = u"True"_s;
        main->SortOrder = u"登録順"_s;
        showActive(main.get());
    }

    // The branch 01 本社 (key 1).
    void addHeadOffice()
    {
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '01', '本社')"_s.arg(key(1)));
    }
    // The client category 11 民間 (key 11) and its client C1 東京商事 (key 101).
    void addClient()
    {
        exec(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', '11', '民間')"_s.arg(key(11)));
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '東京商事', '%2')"_s
                 .arg(key(101), key(11)));
    }
    // The client's billing destination B1 本社 (key 201).
    void addDestination()
    {
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '本社', '%2')"_s
                 .arg(key(201), key(101)));
    }

    std::unique_ptr<TDM_db_kansei> kansei;
};
