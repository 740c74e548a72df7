#pragma once
#include "support/WindowFixture.h"

#include "results/TDM_db_jisseki.h"

#include <QDateTime>

// The results module on a fresh database with a main window holding every
// right; a member seeds its rows before the lookup copies are read.
class ResultsWindowFixture : public WindowFixture {
protected:
    explicit ResultsWindowFixture(QString name) : WindowFixture(std::move(name), {.mainWindow = true}) {}

    static QString id(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }
    static QDateTime day(int m, int d) { return QDateTime(QDate(2011, m, d), QTime(0, 0)); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        jisseki = std::make_unique<TDM_db_jisseki>(*dm);
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        jisseki.reset();
        WindowFixture::TearDown();
    }
    virtual void seed() = 0;

    std::unique_ptr<TDM_db_jisseki> jisseki;
};
