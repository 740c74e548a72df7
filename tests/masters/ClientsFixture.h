#pragma once
// Window tests of clients and billing destinations: the data modules on a
// fresh database with a main window, the trigger module, two client
// categories, and helpers that add clients and list a picker's codes.
#include "core/TDM_trigger.h"
#include "support/WindowFixture.h"
#include "ui/PickerDialog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>

class ClientsFixture : public WindowFixture {
protected:
    explicit ClientsFixture(const QString &name) : WindowFixture(name, {.mainWindow = true}) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return QStringLiteral("現場"); };
        trigger = std::make_unique<TDM_trigger>(*dm);
        addCategory(1, "C1", "官公庁");
        addCategory(2, "C2", "民間");
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        trigger.reset();
        WindowFixture::TearDown();
    }
    static QString key(int n) { return TDM_db_m::formatKey(n); }
    void addCategory(int id, const char *cd, const char *name)
    {
        exec(QStringLiteral("INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (:I, :C, :N)"),
             {{QStringLiteral("I"), key(id)}, {QStringLiteral("C"), QString::fromUtf8(cd)},
              {QStringLiteral("N"), QString::fromUtf8(name)}});
    }
    void addClient(int id, const QString &cd, const QString &name, const QString &kana = {},
                   const QVariant &category = QVariant())
    {
        exec(QStringLiteral("INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, CUST_NAME_KANA, SYOZOKU_ID)"
                            " VALUES (:I, :C, :N, :K, :S)"),
             {{QStringLiteral("I"), key(id)}, {QStringLiteral("C"), cd}, {QStringLiteral("N"), name},
              {QStringLiteral("K"), kana},
              {QStringLiteral("S"), category.isNull() ? QVariant() : QVariant(key(category.toInt()))}});
        lookup->CDS_T_CUSTMOR.refresh();
    }
    // The codes a picker lists, in order.
    static QStringList codes(PickerDialog &p)
    {
        QStringList out;
        ds::ClientDataSet &l = p.list();
        const ds::Field &code = l.fieldByName(p.declaration().codeField);
        for (int r = 0; r < l.visibleRowCount(); ++r) out << l.valueAt(r, code).toString();
        return out;
    }
    // Enter on a picker that lists nothing: chosen, with no key.
    static void expectEmptyChoice(PickerDialog &p)
    {
        p.LIST_OPEN(QStringLiteral("ZZZ"));
        showActive(&p);
        EXPECT_EQ(p.SB_COUNT->text(), QStringLiteral("0 件"));
        p.RxDBGrid1->setFocus();
        QTest::keyClick(p.RxDBGrid1, Qt::Key_Return);
        EXPECT_TRUE(p.OkFlg);
        EXPECT_EQ(p.SelectId, QString());
    }
    // A save against the check expected to refuse it ("": saved without a message).
    static void expectCheck(const Msg::Script &s, bool saved, const char *message, const char *what)
    {
        EXPECT_EQ(saved, QByteArray(message).isEmpty()) << what;
        if (saved) {
            EXPECT_TRUE(s.records.isEmpty()) << what;
            return;
        }
        ASSERT_EQ(s.records.size(), 1) << what;
        EXPECT_EQ(s.records[0].text, QString::fromUtf8(message)) << what;
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning) << what;
    }
    // 10,000 rows through an INSERT binding :I (key), :C (five-digit code),
    // :N (noun and number), :K (a reading) and :P (the key 1 or 2), committed.
    void insertTenThousand(const QString &insert, const QString &noun, int firstKey = 1)
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::TransactionGuard tr(c);
        fb::Query q(c, insert);
        const QString kana = QStringLiteral("あかさたなはまやらわ");
        for (int i = firstKey; i < firstKey + 10000; ++i) {
            q.bind(QStringLiteral("I"), key(i));
            q.bind(QStringLiteral("C"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
            q.bind(QStringLiteral("N"), noun + QString::number((i * 7919) % 10000));
            q.bind(QStringLiteral("K"), kana.mid(i % 10, 1) + QString::number((i * 7919) % 10000));
            q.bind(QStringLiteral("P"), key(1 + i % 2));
            q.exec();
        }
        tr.commit();
    }
    // Not a test: a picker over 10,000 rows, loaded by load(), shown, then
    // narrowed and widened again by a keystroke, against the bare query.
    void benchmarkPicker(PickerDialog &p, const QString &rawQuery, const std::function<void()> &load)
    {
        QElapsedTimer t;
        t.start();
        {
            fb::Query q(dm->SQLC_DB, rawQuery);
            q.exec();
            int n = 0;
            while (q.next()) ++n;
            EXPECT_EQ(n, 10000);
        }
        const qint64 raw = t.nsecsElapsed();
        t.restart();
        load();
        showActive(&p);
        const qint64 open = t.nsecsElapsed();
        p.E_ID->setFocus();
        t.restart();
        QTest::keyClick(p.E_ID, '1');
        const qint64 key1 = t.nsecsElapsed();
        t.restart();
        QTest::keyClick(p.E_ID, Qt::Key_Backspace);
        const qint64 keyAll = t.nsecsElapsed();
        std::printf("%s: raw query %.1f ms; open %.1f ms (%.1fx); keystroke %.1f ms; back to all %.1f ms (%.1fx)\n",
                    qPrintable(p.objectName()), raw / 1e6, open / 1e6, double(open) / raw, key1 / 1e6,
                    keyAll / 1e6, double(keyAll) / raw);
        EXPECT_LT(open, 500'000'000);
        EXPECT_LT(keyAll, 500'000'000);
    }
    std::unique_ptr<TDM_trigger> trigger;
};
