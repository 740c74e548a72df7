#pragma once
// The master edit dialogs over a fresh database: the lookups open, a
// contract client and its billing destination stored, the triggers of a
// save in place.
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_syaryo_sub.h"
#include "support/WindowFixture.h"

#include <QStackedWidget>
#include <QWidget>

#include <memory>

class MasterDialogFixture : public WindowFixture {
protected:
    explicit MasterDialogFixture(const QString &name) : WindowFixture(name, {.zip = true, .mainWindow = true}) {}
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        trigger = std::make_unique<TDM_trigger>(*dm);
        exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', '01', '本社')"_s);
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('1', '001', '契約先')"_s);
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('1', '001', '請求先', '1')"_s);
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        trigger.reset();
        WindowFixture::TearDown();
    }
    // The pages holding a field brought to the front.
    static void reveal(QWidget *w)
    {
        for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
            if (auto *pages = qobject_cast<QStackedWidget *>(p)) pages->setCurrentWidget(child);
    }
    // New-record dialogs of a vehicle, a guard and a site (of the stored
    // client and destination).
    static std::unique_ptr<QWidget> newVehicle()
    {
        auto d = std::make_unique<TF_syaryo_sub>();
        d->SetSyaryoId(QString());
        d->SetSyaryoCd(QString());
        return d;
    }
    static std::unique_ptr<QWidget> newGuard()
    {
        auto d = std::make_unique<TF_syain_sub>();
        d->SetSyainId(QString());
        d->SetSyainCd(QString());
        d->SetMode(EditDialog::Mode::New);
        return d;
    }
    static std::unique_ptr<QWidget> newSite()
    {
        auto d = std::make_unique<TF_genba_sub>();
        d->SetGenbaId(QString());
        d->SetGenbaCd(QString());
        d->SetCustId(QStringLiteral("1"));
        d->SetBasyoId(QStringLiteral("1"));
        d->SetMode(EditDialog::Mode::New);
        return d;
    }
    std::unique_ptr<TDM_trigger> trigger;
};
