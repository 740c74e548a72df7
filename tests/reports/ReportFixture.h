#pragma once
// The master-area report writer on the shared test database, its engine
// calls recorded: a derived fixture opens it with the rows of its own.
#include "reports/TF_ap_m.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class ReportFixture : public ::testing::Test {
protected:
    // The main and lookup modules on the shared database, filled once per
    // test program by fill; F_ap_m recording into calls.
    void openReports(void (*fill)(fb::Connection &), bool &filled)
    {
        Registry::setStorePath(dir.filePath(QStringLiteral("r.ini")));
        dm = std::make_unique<TDM_db_m>();
        dm->SQLC_DB.setDatabase(TestDatabase::shared().connectionString());
        dm->SQLC_DB.open();
        if (!filled) {
            fill(dm->SQLC_DB);
            filled = true;
        }
        lookup = std::make_unique<TDM_db_lookup>();
        ASSERT_TRUE(lookup->Master_Open());
        F_ap_m = new TF_ap_m;
        F_ap_m->Recorder = [this](const XlsCall &c) { calls.append(c); };
    }
    void TearDown() override
    {
        delete F_ap_m;
        lookup.reset();
        dm.reset();
    }

    QList<XlsCall> callsOf(XlsCall::Kind kind, const QString &name = {}) const
    {
        QList<XlsCall> out;
        for (const XlsCall &c : calls)
            if (c.kind == kind && (name.isEmpty() || c.name == name)) out << c;
        return out;
    }
    // The value written into the named cell at that page and row offset
    // (invalid when it was not written).
    QVariant written(const QString &name, int page, int row) const
    {
        QVariant v;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == name && c.page == page && c.row == row) v = c.value;
        return v;
    }

    QTemporaryDir dir;
    std::unique_ptr<TDM_db_m> dm;
    std::unique_ptr<TDM_db_lookup> lookup;
    Msg::Script script;
    QList<XlsCall> calls;
};
