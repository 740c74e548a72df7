/*
 * Extends the lookup fixture with a TDM_trigger built on the main module, a message list that
 * keeps kind beside text, and shorthand for SQL and data sets. Tests write through sql(), which
 * commits on a second attachment, and edit through dm's data sets. They check results with
 * count(), rows() and logRows(), which read on a connection opened for that call and so see
 * committed work only.
 */
#pragma once
#include "LookupFixture.h"

#include "core/TDM_trigger.h"

#include <QPair>

#include <initializer_list>

// The main, lookup and propagation modules on a fresh database, with the kind
// and text of every message shown.
class ClientFixture : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        messagesShown().clear();
        // Replaces the handler the base has just installed, so shown() gets nothing from here on.
        // The base TearDown() still restores the handler that was active before both.
        messages::setHandler([](messages::Kind k, const QString &t) { messagesShown() << qMakePair(k, t); });
        trigger = std::make_unique<TDM_trigger>(*dm);
    }
    void TearDown() override
    {
        // The trigger holds on to *dm, which the base TearDown() destroys, so it has to go first.
        trigger.reset();
        LookupFixture::TearDown();
    }

    static QList<QPair<messages::Kind, QString>> &messagesShown()
    {
        // Static because the handler lambda captures nothing and cannot reach fixture members. It
        // outlives each test, hence the clear() in SetUp().
        static QList<QPair<messages::Kind, QString>> list;
        return list;
    }

    void sql(const QString &text) { asOtherUser(text); }
    qint64 count(const QString &text, const QVariantMap &params = {}) { return committed(text, params).toLongLong(); }
    // Committed rows of a query, each as column name -> value.
    QList<QVariantMap> rows(const QString &text)
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, text);
        q.exec();
        QList<QVariantMap> out;
        while (q.next()) {
            QVariantMap row;
            for (int i = 0; i < q.columns().size(); ++i) row.insert(q.columns().at(i).name, q.value(i));
            out << row;
        }
        return out;
    }
    // "TABLE_NAME|LOG_STATE|BIKOU" of every log row, in key order.
    QStringList logRows()
    {
        QStringList out;
        for (const QVariantMap &r : rows(QStringLiteral("SELECT TABLE_NAME, LOG_STATE, BIKOU FROM T_LOG ORDER BY LOG_ID")))
            out << r.value("TABLE_NAME").toString() + QLatin1Char('|') + r.value("LOG_STATE").toString()
                       + QLatin1Char('|') + r.value("BIKOU").toString();
        return out;
    }

    static void open(std::initializer_list<ds::ClientDataSet *> sets, const char *param, const QVariant &key)
    {
        for (ds::ClientDataSet *d : sets) {
            d->close();
            d->setParam(QLatin1String(param), key);
            d->open();
        }
    }
    QList<ds::ClientDataSet *> siteSets()
    {
        return {&dm->CDS_GENBA, &dm->CDS_S_PATTERN, &dm->CDS_K_PATTERN, &dm->CDS_G_S_BETTO,
                &dm->CDS_G_S_BETTO_TSUKI, &dm->CDS_G_K_TEATE};
    }
    void openSite(const QString &id)
    {
        for (ds::ClientDataSet *d : siteSets()) open({d}, "GENBA_ID", id);
    }
    static void set(ds::ClientDataSet &d, const char *field, const QVariant &value)
    {
        d.fieldByName(QLatin1String(field)).setValue(value);
    }
    static void type(ds::ClientDataSet &d, const char *field, const QString &text)
    {
        // Enters text as a user would, so the field may parse or refuse it; set() hands over a
        // typed value.
        d.fieldByName(QLatin1String(field)).setText(text);
    }
    static QVariant get(const ds::ClientDataSet &d, const char *field)
    {
        return d.fieldByName(QLatin1String(field)).value();
    }
    static void addRow(ds::ClientDataSet &d, std::initializer_list<QPair<const char *, QVariant>> values)
    {
        d.append();
        // Fields are set in the order listed, after append() has filled in defaults. That matters
        // where setting one field fills others.
        for (const auto &v : values) set(d, v.first, v.second);
        d.post();
    }

    std::unique_ptr<TDM_trigger> trigger;
};
