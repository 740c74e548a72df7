/*
 * Gives tests the update window together with ways to feed it a file and to watch it work. SetUp
 * fills the database and keeps a snapshot in `before`; a test writes a CSV with writeLines() or
 * writeFile() and passes its path to update(), which runs the import and returns what was shown.
 * dictionary() then reads the table over a connection of its own, so a comparison with `before`
 * sees committed data.
 */
#pragma once
// The postal-code update window on a postal-code database of its own (six rows).
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"
#include "maintenance/TF_zip.h"
#include "maintenance/TF_zip_update.h"
#include "maintenance/ZipCsv.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "ui/TF_progress.h"
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

class ZipUpdate : public WindowFixture {
protected:
    ZipUpdate() : WindowFixture(u"zipupdate"_s, {.mainWindow = true}) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        // The sample file is extended by two rows before the module connects to it and before the
        // snapshot is taken; the check below expects six in total.
        zipPath = createSampleZip(dir.filePath(u"ZIP.FDB"_s));
        execZip(u"INSERT INTO T_ZIP VALUES ('900-0001', '沖縄県', '那覇市', '港町')"_s);
        execZip(u"INSERT INTO T_ZIP VALUES ('900-0002', '沖縄県', '那覇市', '曙')"_s);
        dm->SQLC_ZIP.setDatabase(zipPath);
        dm->SQLC_ZIP.open();
        before = dictionary();
        ASSERT_EQ(before.size(), 6);
        w = new TF_zip_update(main.get());
        w->show();
    }
    void TearDown() override
    {
        delete w;
        WindowFixture::TearDown();
    }

    void execZip(const QString &sql) const
    {
        fb::Connection c;
        c.setDatabase(zipPath);
        c.open();
        // The change is committed before this connection ends, so that other connections can see
        // it.
        fb::TransactionGuard tr(c);
        fb::Query(c, sql).exec();
        tr.commit();
    }
    // The dictionary as another workstation reads it, row by row.
    QStringList dictionary() const
    {
        fb::Connection c;
        c.setDatabase(zipPath);
        c.open();
        fb::Query q(c, u"SELECT ZIPCODE, TODOUHUKEN, SIKUTYOUSON, TYOUIKI FROM T_ZIP"_s);
        q.exec();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}.join(u'|');
        // The query has no ORDER BY, so the rows are sorted here to make two snapshots comparable.
        rows.sort();
        return rows;
    }

    // One line of the national file: 15 fields, the names quoted.
    static QString line(const QString &code, const QString &ken, const QString &city, const QString &town)
    {
        // The second field is the first three digits of the code and two blanks: 0600000 gives
        // "060  ". With the six zeros at the end that makes 15 fields.
        return u"01101,\"%1  \",\"%2\",\"ｶﾅ\",\"ｶﾅ\",\"ｶﾅ\",\"%3\",\"%4\",\"%5\",0,0,0,0,0,0"_s
            .arg(code.left(3), code, ken, city, town);
    }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString p = dir.filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return p;
    }
    QString writeLines(const QString &name, const QStringList &lines) const
    {
        // Encoded as code page 932 with CR LF line ends.
        QByteArray bytes;
        for (const QString &l : lines) bytes += cp932::encode(l) + "\r\n";
        return writeFile(name, bytes);
    }
    QStringList goodLines() const
    {
        // The last two lines share the code 0482402 and hold one town name cut in two: the bracket
        // opened in the first closes in the second.
        return {line(u"0600000"_s, u"北海道"_s, u"札幌市中央区"_s, u"以下に掲載がない場合"_s),
                line(u"0640941"_s, u"北海道"_s, u"札幌市中央区"_s, u"旭ケ丘"_s),
                line(u"9071801"_s, u"沖縄県"_s, u"八重山郡与那国町"_s, u"与那国"_s),
                line(u"0482402"_s, u"北海道"_s, u"余市郡仁木町"_s, u"大江（１丁目、２丁目「６５１、６６２、"_s),
                line(u"0482402"_s, u"北海道"_s, u"余市郡仁木町"_s, u"６６８番地」以外、３丁目５、１３番地）"_s)};
    }

    // What the update showed: messages as texts; the error box as its text,
    // its details kept in `details`.
    struct Run {
        QStringList shown;
        QString details;
        bool mainDisabledDuring = false;
        bool windowDisabledDuring = false;
        bool progressSeen = false;
    };
    // Runs the update on the file; cancelAfter > 0 presses "中止" once that
    // many lines are imported.
    Run update(const QString &path, int cancelAfter = 0)
    {
        Run r;
        Msg::Script s;
        QString boxText;
        // An error box is answered with OK after its text and details are copied, since the box is
        // gone when update() returns.
        s.dialog([&](QDialog *d) {
            if (auto *box = qobject_cast<QMessageBox *>(d)) {
                boxText = box->text();
                r.details = box->detailedText();
            }
            return int(QMessageBox::Ok);
        });
        QTimer watch;
        // With interval 0 the timer fires whenever events are processed, which lets it look at the
        // windows in the middle of the import.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!F_progress) return;
            r.progressSeen = true;
            r.mainDisabledDuring = !main->isEnabled();
            r.windowDisabledDuring = !w->isEnabled();
            // The count is compared with >= because several lines may pass between two ticks.
            if (cancelAfter > 0 && F_progress->Count() >= cancelAfter && F_progress->BB_CANCEL->isEnabled())
                QTest::mouseClick(F_progress->BB_CANCEL, Qt::LeftButton);
        });
        watch.start();
        w->E_CSV_PATH->setText(path);
        w->A_EXEC->trigger();
        for (const Msg::Record &rec : s.records) r.shown << (rec.kind == Msg::Record::Dialog ? boxText : rec.text);
        return r;
    }

    QString zipPath;
    QStringList before;
    TF_zip_update *w = nullptr;
};

}
