#pragma once
#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

// The main and lookup data modules on a fresh database of their own, with
// the messages they show recorded, and a second attachment that plays
// another user.
class LookupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        shown().clear();
        m_previous = messages::setHandler([](messages::Kind, const QString &text) { shown() << text; });
        path = TestDatabase::createFresh(QStringLiteral("lookup-%1.fdb").arg(++counter));
        dm = std::make_unique<TDM_db_m>();
        dm->SQLC_DB.setDatabase(path);
        dm->SQLC_DB.open();
        lookup = std::make_unique<TDM_db_lookup>();
    }
    void TearDown() override
    {
        lookup.reset();
        dm.reset();
        other.reset();
        messages::setHandler(m_previous);
    }

    static QStringList &shown()
    {
        static QStringList texts;
        return texts;
    }

    // Runs a statement as another user and commits it.
    void asOtherUser(const QString &sql, const QVariantMap &params = {})
    {
        if (!other) {
            other = std::make_unique<fb::Connection>();
            other->setDatabase(path);
            other->open();
        }
        fb::TransactionGuard tr(*other);
        fb::Query q(*other, sql);
        for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
        q.close();
        tr.commit();
    }

    // The first column of the first row, as committed.
    QVariant committed(const QString &sql, const QVariantMap &params = {})
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, sql);
        for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    static inline int counter = 0;
    QString path;
    std::unique_ptr<TDM_db_m> dm;
    std::unique_ptr<TDM_db_lookup> lookup;
    std::unique_ptr<fb::Connection> other;

private:
    messages::Handler m_previous = nullptr;
};
