#pragma once
// A line dataset's save against its line rule, whatever path led its lines
// there: a complete line saved with a line missing its first required value
// is refused, nothing stored, the refusal naming the line and making it
// current; a new line holding nothing goes; the complete line is stored.
// Used by the tables over every line dataset (tests/core, tests/app).
#include "core/Messages.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/LineRule.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbQuery.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace linecheck {

// The events of a dataset switched off while a line is entered: a path that
// passes over the windows' and the posts' own checks.
class EventsOff {
public:
    explicit EventsOff(ds::ClientDataSet &d) : m_d(d)
    {
        for (ds::ClientDataSet::Handler *h : handlers()) m_kept.push_back(std::exchange(*h, nullptr));
    }
    ~EventsOff()
    {
        size_t i = 0;
        for (ds::ClientDataSet::Handler *h : handlers()) *h = std::move(m_kept[i++]);
    }

private:
    std::vector<ds::ClientDataSet::Handler *> handlers()
    {
        return {&m_d.beforeInsert, &m_d.onNewRecord, &m_d.afterInsert, &m_d.beforePost, &m_d.afterPost,
                &m_d.beforeScroll, &m_d.afterScroll, &m_d.beforeDelete, &m_d.afterDelete};
    }
    ds::ClientDataSet &m_d;
    std::vector<ds::ClientDataSet::Handler> m_kept;
};

// The messages shown while it lives.
class Shown {
public:
    Shown() { m_previous = messages::setHandler([](messages::Kind k, const QString &t) { list() << qMakePair(k, t); }); }
    ~Shown()
    {
        messages::setHandler(m_previous);
        list().clear();
    }
    static QList<QPair<messages::Kind, QString>> &list()
    {
        static QList<QPair<messages::Kind, QString>> shown;
        return shown;
    }

private:
    messages::Handler m_previous;
};

class Checker {
public:
    explicit Checker(TDM_db_m &dm) : m_dm(dm) {}

    void check(ds::ClientDataSet &d)
    {
        ASSERT_NE(d.lineRule(), nullptr) << d.commandText().toStdString();
        const ds::LineRule &rule = *d.lineRule();
        SCOPED_TRACE(rule.line.toStdString() + " " + d.commandText().toStdString());
        ASSERT_NE(d.provider(), nullptr);
        for (const QString &p : d.paramNames()) d.setParam(p, QVariant());
        d.close();
        d.open();
        const QString table = d.provider()->resolveTable(d);
        const int before = rowsIn(table);
        const QString code = rule.required.first().field;

        // A stored line, then a new complete line saved with the stored line
        // whose code was cleared: refused, nothing stored, the line named and current.
        enterLine(d, {});
        ASSERT_TRUE(save(d)) << m_dm.LastSaveFailure.detail.toStdString();
        const quint64 stored = d.rowIdAt(d.recNo() - 1);
        const QVariant storedCode = d.fieldByName(code).value();
        enterLine(d, {});
        bool refusedAtPost = false;
        {
            EventsOff off(d);
            d.moveTo(d.positionOfId(stored) + 1);
            d.edit();
            d.fieldByName(code).clear();
            try {
                d.post();
            } catch (const ds::DataSetError &) {
                // The dataset itself requires the field: the line never gets posted.
                refusedAtPost = true;
                d.cancel();
            }
        }
        if (!refusedAtPost) {
            d.first();
            Shown shown;
            EXPECT_FALSE(m_dm.COMMIT_ALL({&d}));
            EXPECT_EQ(rowsIn(table), before + 1);
            EXPECT_EQ(m_dm.LastSaveFailure.kind, SaveFailure::Shown);
            ASSERT_EQ(Shown::list().size(), 1);
            const auto [kind, text] = Shown::list().first();
            EXPECT_EQ(kind, messages::Kind::Warning);
            EXPECT_TRUE(text.startsWith(rule.required.first().refusal())) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("該当の行："))) << text.toStdString();
            EXPECT_EQ(d.rowIdAt(d.recNo() - 1), stored);
            EventsOff off(d);
            d.moveTo(d.positionOfId(stored) + 1);
            d.edit();
            d.fieldByName(code).setValue(storedCode);
            d.post();
        }

        // A new line holding nothing goes; the complete lines are stored.
        QStringList typed = rule.typed;
        for (const ds::LineRule::Need &n : rule.required) typed << n.field;
        try {
            enterLine(d, typed);
        } catch (const ds::DataSetError &) {
            d.cancel();   // the dataset itself requires what the clerk types
        }
        EXPECT_TRUE(save(d)) << m_dm.LastSaveFailure.detail.toStdString();
        EXPECT_EQ(d.recordCount(), 2);
        EXPECT_EQ(rowsIn(table), before + 2);
        d.close();
    }

private:
    // A save that shows nothing.
    bool save(ds::ClientDataSet &d)
    {
        Shown shown;
        const bool saved = m_dm.COMMIT_ALL({&d});
        EXPECT_TRUE(Shown::list().isEmpty());
        return saved;
    }
    QVariant scalar(const QString &sql)
    {
        fb::Query q(m_dm.SQLC_DB, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }
    int rowsIn(const QString &table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    // The columns the table requires (its key among them).
    QStringList notNull(const QString &table)
    {
        fb::Query q(m_dm.SQLC_DB, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS"
                                                 " WHERE RDB$RELATION_NAME = :T AND RDB$NULL_FLAG = 1"));
        q.bind(QStringLiteral("T"), table);
        q.exec();
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // A value a field takes in a complete line.
    QVariant valueFor(const ds::Field &f)
    {
        switch (f.type()) {
        case ds::FieldType::Integer: return 1;
        case ds::FieldType::Float: return 100;
        case ds::FieldType::Date: case ds::FieldType::DateTime: return QDateTime(QDate(2011, 1, 4), QTime(0, 0));
        case ds::FieldType::Time: return QTime(9, 0);
        default: return QStringLiteral("%1").arg(++m_key, 10, 10, QChar(u'0'));
        }
    }
    // A new line entered past every check: what its table and its dataset
    // require and the rule's required fields, but those left out.
    void enterLine(ds::ClientDataSet &d, const QStringList &leftOut)
    {
        EventsOff off(d);
        d.append();
        QStringList fill = notNull(d.provider()->resolveTable(d));
        for (const ds::Field *f : d.fields())
            if (f->isRequired()) fill << f->name();
        for (const ds::LineRule::Need &n : d.lineRule()->required) fill << n.field;
        for (const QString &name : fill) {
            ds::Field *f = d.findField(name);
            if (!f || leftOut.contains(name) || !f->isNull()) continue;
            f->setValue(valueFor(*f));
        }
        d.post();
    }

    TDM_db_m &m_dm;
    int m_key = 100;
};

}
