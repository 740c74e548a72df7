// The invoice editor's print (F9) and workbook export.
#include "billing/SeikyuPickers.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_seikyu_p_option.h"
#include "billing/TF_seikyu_sub.h"
#include "billing/TF_xls_seikyu.h"
#include "platform/Registry.h"
#include "platform/xlsreport/XlsWorkbook.h"
#include "support/WindowFixture.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QAction>
#include <functional>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The SQL inserts and the dataset fields both take their ids from here, so rows made either way
// refer to each other by the same text. Three tests declare a Registry named key, which hides this
// function inside their bodies.
QString key(int n) { return TDM_db_m::formatKey(n); }

// One saved invoice of two site headings with a man-day line each, opened
// in the editor.
class SeikyuSubPrint : public WindowFixture {
protected:
    SeikyuSubPrint() : WindowFixture(QStringLiteral("seikyusubprint"), {.mainWindow = true}) {}

    void SetUp() override
    {
        // The base set-up comes first because the data module built below is constructed on *dm.
        WindowFixture::SetUp();
        dm->siteWordSource = [] { return u"現場"_s; };
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        billing::installPickers(*seikyu);
        // An UPDATE changes existing rows, so this counts on the company row being there already.
        exec(u"UPDATE T_KAISYA SET TAX_RITSU = 10, TAX_KUBUN = '税抜き', GENBA_NAME = '現場', KAISYA_NAME = '警備'"_s);
        exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('%1', 'C1', '東和建設')"_s.arg(key(101)));
        exec(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID, HASU_SYORI, TAX_OUT) VALUES"
               " ('%1', 'B1', '東和建設　本社', '%2', '四捨五入', '税抜き合計')"_s.arg(key(201), key(101)));
        // The first arg fills %1, the second fills both %2 marks, and the last call fills %3 and
        // %4. For i = 1 that gives id key(301), code S1 and name 現場1, under customer key(101) and
        // place key(201).
        for (int i : {1, 2})
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, END_FLG)"
                   " VALUES ('%1', 'S%2', '現場%2', '%3', '%4', '契約期間中')"_s.arg(key(300 + i)).arg(i).arg(key(101), key(201)));
        // Opened after the inserts, so that whatever it reads includes the customer, the place and
        // both sites. If this assertion fails, the test body is skipped but TearDown still runs,
        // with window still null.
        ASSERT_TRUE(lookup->Master_Open());

        seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
        seikyu->INS_INI(key(101), key(201), QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        for (int i : {1, 2}) {
            // The heading is posted before its line is appended, so the line is entered while its
            // own heading is current. The lines are dated 11 and 12 January, inside the billed
            // month, at 1 × 20000.
            seikyu->CDS_S_MIDASHI.append();
            seikyu->CDS_S_MIDASHI.fieldByName(u"GENBA_ID"_s).setValue(key(300 + i));
            seikyu->CDS_S_MIDASHI.post();
            seikyu->CDS_S_NINKU.append();
            seikyu->CDS_S_NINKU.fieldByName(u"MEISAI_DATE"_s).setValue(QDateTime(QDate(2011, 1, 10 + i), QTime(0, 0)));
            seikyu->CDS_S_NINKU.fieldByName(u"SU"_s).setValue(1);
            seikyu->CDS_S_NINKU.fieldByName(u"KIHON_KIN"_s).setValue(20000);
            seikyu->CDS_S_NINKU.post();
        }
        seikyu->CDS_SEIKYU.edit();
        seikyu->CDS_SEIKYU.fieldByName(u"SEIKYU_FORMAT"_s).setValue(u"A4縦"_s);
        seikyu->CDS_SEIKYU.fieldByName(u"SEIKYU_MEISAI_FORMAT"_s).setValue(u"A4縦"_s);
        seikyu->CDS_SEIKYU.post();
        // Saved and then reopened by id for editing, so the tests start from a stored invoice with
        // no pending changes rather than from a new one.
        ASSERT_TRUE(seikyu->SEIKYU_COMMIT());
        const QString id = seikyu->CDS_SEIKYU.fieldByName(u"SEIKYU_ID"_s).asString();
        seikyu->SEIKYU_OPEN(id, u"編集"_s);
        window = std::make_unique<TF_seikyu_sub>();
        window->SetMode(EditDialog::Mode::Edit);
        showActive(window.get());

        // The preview's writer and the workbook writer take the same folder.
        ReportOptions::use({.printFolder = QStringLiteral(PRINT_FOLDER),
                            .recorder = [this](const XlsCall &c) { calls << c; }});
        TF_seikyu_sub::OpenWorkbook = [this](const QString &path) {
            opened << path;
            return false;   // no default program: nothing shown
        };
    }
    // The recorder and the OpenWorkbook hook both capture this fixture, so they are cleared before
    // it goes away. Then the window is destroyed before the invoice module it was opened on, and
    // that module before the base fixture it was built on.
    void TearDown() override
    {
        ReportOptions::use({});
        TF_seikyu_sub::OpenWorkbook = {};
        window.reset();
        seikyu.reset();
        WindowFixture::TearDown();
    }
    void setOption(const QVariant &v)
    {
        ds::ClientDataSet &inv = seikyu->CDS_SEIKYU;
        // Starts an edit only from Browse. A test that has already begun an edit, such as the one
        // for a missing layout, keeps its field values and gets the option added to the same edit.
        // A null QVariant clears the option.
        if (inv.state() == ds::DataSetState::Browse) inv.edit();
        inv.fieldByName(u"P_OPTION1"_s).setValue(v);   // left unposted: the action posts it
    }
    // "S" for each summary page and "D" for each detail page of the preview.
    QString pageKinds() const
    {
        QString out;
        // Calls other than PageAdd are skipped, and the letters keep the order in which the pages
        // were made. A summary page followed by one whose name starts with 明細 gives "SD".
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::PageAdd) out += c.name.startsWith(u"明細"_s) ? u'D' : u'S';
        return out;
    }
    // The two headings have different site ids, so comparing this value before and after an action
    // shows whether the current heading moved.
    QString heading() const { return seikyu->CDS_S_MIDASHI.fieldByName(u"GENBA_ID"_s).asString(); }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    // Declared after seikyu, so the default destruction order also removes the window before the
    // invoice module.
    std::unique_ptr<TF_seikyu_sub> window;
    // Filled by the recorder while a report is written. Tests that run several reports clear it
    // before the run they check.
    QList<XlsCall> calls;
    // Paths handed to the OpenWorkbook hook. It is not cleared between passes of a loop, so the
    // export test looks at the last entry.
    QStringList opened;
};

// One letter stands for one expected page or sheet, so the string gives the kinds, their order
// and, by its length, the count. "SD" means a summary followed by a detail, two in all. An invoice
// with no choice stored is expected to behave like RB3.
const struct {
    QVariant option;
    const char *pages;
} PrintChoices[] = {{u"RB1"_s, "S"}, {u"RB2"_s, "SD"}, {u"RB3"_s, "D"}, {QVariant(), "D"}};

TEST_F(SeikyuSubPrint, F9PrintsTheSheetsOfThePrintChoiceAndKeepsTheHeading)
{
    ASSERT_TRUE(window->A_PRINT->isEnabled());
    // Starts on the second heading, because an action that ended on the first would go unnoticed
    // if the test had started there.
    seikyu->CDS_S_MIDASHI.last();
    const QString current = heading();
    for (const auto &c : PrintChoices) {
        SCOPED_TRACE(c.option.toString().toStdString());
        setOption(c.option);
        calls.clear();
        int pages = 0;
        Msg::Script script;
        // The page count is read inside the handler, while the preview exists; F_preview_vb is
        // expected to be null once the action returns. If a different dialog appears, pages stays
        // 0 and the count check fails.
        script.dialog([&](QDialog *d) {
            auto *preview = qobject_cast<TF_preview_vb *>(d);
            if (preview) pages = preview->PageCount();
            return 0;
        });
        window->A_PRINT->trigger();
        EXPECT_EQ(pageKinds(), QString::fromUtf8(c.pages));
        EXPECT_EQ(pages, int(qstrlen(c.pages)));
        EXPECT_EQ(seikyu->CDS_SEIKYU.state(), ds::DataSetState::Browse);   // the edit was posted
        EXPECT_EQ(heading(), current);
        EXPECT_EQ(script.unexpectedCount(), 0) << (script.records.isEmpty() ? std::string() : script.records.last().text.toStdString());
        EXPECT_FALSE(F_preview_vb);
    }
    // Printing saves nothing.
    EXPECT_GE(seikyu->CDS_SEIKYU.changeCount(), 1);
}

TEST_F(SeikyuSubPrint, AWriterErrorShowsNoPreviewAndReachesTheErrorBox)
{
    // Replaces the fixture's options with a folder that does not exist, so the writer fails.
    // TearDown resets the options afterwards.
    ReportOptions::use({.printFolder = QStringLiteral("/nonexistent")});
    Msg::Script script;
    window->A_PRINT->trigger();
    // Dialogs are recorded as well as messages, so a single record with the error icon means that
    // no preview was shown either.
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].icon, Msg::IconError);
    EXPECT_FALSE(F_preview_vb);
}

TEST_F(SeikyuSubPrint, ExportWritesTheChosenSheetsAndRemembersTheFolder)
{
    QTemporaryDir docs;
    Registry key(MainLink::settingsKey(QStringLiteral("F_seikyu_sub")));
    // The setting holds a full file path, and the dialog is expected to open in that file's
    // folder. The folder is created on the next line, while old/test.xlsx itself need not exist.
    key.WriteString(QStringLiteral("XlsPath"), docs.filePath(QStringLiteral("old/test.xlsx")));
    QDir(docs.path()).mkpath(QStringLiteral("old"));
    seikyu->CDS_S_MIDASHI.last();
    const QString current = heading();
    int n = 0;
    for (const auto &c : PrintChoices) {
        SCOPED_TRACE(c.option.toString().toStdString());
        setOption(c.option);
        // A new name on each pass, 1.xlsx to 4.xlsx, so the existence check cannot be met by a
        // file from an earlier pass. All of them lie in old, so the remembered folder stays the
        // same throughout.
        const QString target = docs.filePath(QStringLiteral("old/%1.xlsx").arg(++n));
        QString proposed, folder;
        Msg::Script script;
        script.dialog([&](QDialog *d) {
            auto *f = qobject_cast<QFileDialog *>(d);
            folder = f->directory().absolutePath();
            f->selectFile(target);
            return int(QDialog::Accepted);
        });
        window->A_EXCEL->trigger();
        EXPECT_EQ(folder, docs.filePath(QStringLiteral("old")));
        ASSERT_TRUE(QFile::exists(target)) << (script.records.isEmpty() ? std::string() : script.records.last().text.toStdString());
        XlsWorkbook book;
        // Reads the exported file back to inspect its sheets. The first path is one that the test
        // does not look at again.
        book.OpenWorkbook(docs.filePath(QStringLiteral("unused.xlsx")), target, QVariant());
        QString kinds;
        // Builds the same kind of string as pageKinds, but from the sheets of the finished file:
        // for RB2 it must be "SD", summary sheet first.
        for (int i = 0; i < book.SheetTotal(); ++i) {
            const QString name = book.SheetNameAt(i);
            EXPECT_TRUE(name.startsWith(u"合計"_s) || name.startsWith(u"明細"_s)) << name.toStdString();
            EXPECT_FALSE(name.contains(u"A4"_s)) << name.toStdString();   // no layout sheet
            kinds += name.startsWith(u"明細"_s) ? u'D' : u'S';
        }
        EXPECT_EQ(kinds, QString::fromUtf8(c.pages));
        EXPECT_EQ(key.ReadString(QStringLiteral("XlsPath")), target);
        EXPECT_EQ(opened.last(), target);
        EXPECT_EQ(script.unexpectedCount(), 0);
        EXPECT_EQ(script.records.size(), 1);   // the save dialog; nothing else shown
        EXPECT_EQ(heading(), current);
    }
}

TEST_F(SeikyuSubPrint, ExportRefusesAFileInUseAndCancelWritesNothing)
{
    QTemporaryDir docs;
    Registry key(MainLink::settingsKey(QStringLiteral("F_seikyu_sub")));
    // Emptied first, so that a path found here later could only come from the export under test.
    key.WriteString(QStringLiteral("XlsPath"), QString());
    const QString target = docs.filePath(u"請求書.xlsx"_s);
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // Known content, so that reading it back shows whether the refused export touched the file.
    existing.write("old");
    existing.close();
    // This is the name LibreOffice gives its lock file beside an open document: .~lock. before the
    // file name and # after it. An empty file of that name is enough for the export to treat the
    // workbook as in use.
    QFile lock(docs.filePath(u".~lock.請求書.xlsx#"_s));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    {
        Msg::Script script;
        script.dialog([&](QDialog *d) {
            static_cast<QFileDialog *>(d)->selectFile(target);
            return int(QDialog::Accepted);
        });
        window->A_EXCEL->trigger();
        ASSERT_EQ(script.records.size(), 2);   // the dialog, then the message
        EXPECT_EQ(script.records[1].text, target + u"は使用されているので作成できません。"_s);
        EXPECT_EQ(script.records[1].icon, Msg::IconWarning);
    }
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old"));
    EXPECT_TRUE(key.ReadString(QStringLiteral("XlsPath")).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    {
        Msg::Script script;
        // Cancelling must leave the dialog as the sole record; a message after it would make two.
        script.dialog([](QDialog *) { return int(QDialog::Rejected); });
        window->A_EXCEL->trigger();
        EXPECT_EQ(script.records.size(), 1);
    }
    EXPECT_TRUE(key.ReadString(QStringLiteral("XlsPath")).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SeikyuSubPrint, TheFirstExportProposesTheDocumentsFolder)
{
    // A home whose documents folder exists (the file dialog shows no missing folder).
    QTemporaryDir home;
    // Puts HOME back from its destructor, so this also happens when an assertion leaves the test
    // early. Being declared after the temporary folder, it runs before that folder is deleted.
    struct Home {
        QByteArray before = qgetenv("HOME");
        ~Home() { qputenv("HOME", before); }
    } restoreHome;
    qputenv("HOME", home.path().toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(MainHelpers::GetMyDocFolderPath()));
    // Confirms that the documents path really follows the changed HOME; otherwise the test would
    // be working on the user's own folder.
    ASSERT_TRUE(QDir(MainHelpers::GetMyDocFolderPath()).absolutePath().startsWith(home.path()));
    Registry key(MainLink::settingsKey(QStringLiteral("F_seikyu_sub")));
    key.WriteString(QStringLiteral("XlsPath"), QString());
    QString folder, file;
    Msg::Script script;
    script.dialog([&](QDialog *d) {
        auto *f = qobject_cast<QFileDialog *>(d);
        folder = f->directory().absolutePath();
        // value(0) gives an empty string when nothing is selected, so a missing proposal fails the
        // name check below instead of reading past the list.
        file = f->selectedFiles().value(0);
        return int(QDialog::Rejected);
    });
    window->A_EXCEL->trigger();
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(folder, QDir(MainHelpers::GetMyDocFolderPath()).absolutePath());
    EXPECT_EQ(QFileInfo(file).fileName(), u"請求書.xlsx"_s);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SeikyuSubPrint, ALayoutMissingFromTheTemplateIsNamedAndNothingIsWritten)
{
    QTemporaryDir docs;
    Registry key(MainLink::settingsKey(QStringLiteral("F_seikyu_sub")));
    key.WriteString(QStringLiteral("XlsPath"), QString());
    ds::ClientDataSet &inv = seikyu->CDS_SEIKYU;
    // The edit is begun here and left open, so setOption adds RB2 to it and the action meets all
    // three values together. RB2 asks for both sheets, and both layouts are set to the missing
    // one.
    inv.edit();
    inv.fieldByName(u"SEIKYU_FORMAT"_s).setValue(u"B5横"_s);
    inv.fieldByName(u"SEIKYU_MEISAI_FORMAT"_s).setValue(u"B5横"_s);
    setOption(u"RB2"_s);
    const QString target = docs.filePath(u"請求書.xlsx"_s);
    Msg::Script script;
    script.dialog([&](QDialog *d) {
        static_cast<QFileDialog *>(d)->selectFile(target);
        return int(QDialog::Accepted);
    });
    window->A_EXCEL->trigger();
    ASSERT_EQ(script.records.size(), 2);   // the save dialog, then the error
    EXPECT_EQ(script.records[1].icon, Msg::IconError);
    EXPECT_TRUE(script.records[1].text.contains(u"B5横"_s)) << script.records[1].text.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    // Hidden files are listed too, so a leftover working file whose name starts with a dot would
    // also be noticed.
    EXPECT_TRUE(QDir(docs.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(key.ReadString(QStringLiteral("XlsPath")).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}
}

namespace {

TEST_F(SeikyuSubPrint, SettingsGoIntoTheInvoiceOnlyAfterOk)
{
    ASSERT_TRUE(window->A_CONFIG->isEnabled());
    ds::ClientDataSet &inv = seikyu->CDS_SEIKYU;
    setOption(u"RB2"_s);
    // Posted, so the dataset is in Browse when the dialog opens. The state check after Cancel can
    // then show that cancelling began no edit.
    inv.post();
    {
        Msg::Script script;
        script.dialog([](QDialog *d) {
            auto *o = qobject_cast<TF_seikyu_p_option *>(d);
            if (!o) return 0;
            o->RB1->setChecked(true);
            // Index 0 is A4横, as the second half of the test shows, so this differs from the
            // invoice's A4縦 and would be visible if Cancel let it through.
            o->CB_SEIKYU_FORMAT->setCurrentIndex(0);
            o->BB_CANCEL->click();
            return 0;
        });
        window->A_CONFIG->trigger();
        EXPECT_EQ(inv.fieldByName(u"P_OPTION1"_s).asString(), u"RB2"_s);
        EXPECT_EQ(inv.fieldByName(u"SEIKYU_FORMAT"_s).asString(), u"A4縦"_s);
        EXPECT_EQ(inv.state(), ds::DataSetState::Browse);
    }
    Msg::Script script;
    script.dialog([](QDialog *d) {
        auto *o = qobject_cast<TF_seikyu_p_option *>(d);
        if (!o) return 0;
        // The reopened dialog must show the invoice's own values, not the ones discarded by
        // Cancel.
        EXPECT_TRUE(o->RB2->isChecked());
        EXPECT_EQ(o->CB_SEIKYU_FORMAT->currentText(), u"A4縦"_s);
        o->RB1->setChecked(true);
        o->CB_SEIKYU_FORMAT->setCurrentIndex(0);
        o->BB_OK->click();
        return 1;
    });
    window->A_CONFIG->trigger();
    EXPECT_EQ(inv.fieldByName(u"P_OPTION1"_s).asString(), u"RB1"_s);
    EXPECT_EQ(inv.fieldByName(u"SEIKYU_FORMAT"_s).asString(), u"A4横"_s);
    // After OK the values sit in an edit that is not yet posted, unlike the Browse state left by
    // Cancel.
    EXPECT_EQ(inv.state(), ds::DataSetState::Edit);
    // Nothing written: the invoice keeps them until it is saved.
    EXPECT_TRUE(scalar(u"SELECT P_OPTION1 FROM T_SEIKYU WHERE SEIKYU_ID = '%1'"_s
                           .arg(inv.fieldByName(u"SEIKYU_ID"_s).asString())).isNull());
}

}

namespace {

// An invoice with a held amount (a line or a total past the range) is neither
// printed nor exported: F9 and Excel say which line, make it current under
// its heading and make no page, no preview and no file; the invoice as it
// was before prints again.
TEST_F(SeikyuSubPrint, AnInvoiceWithAHeldAmountIsNeitherPrintedNorExported)
{
    QTemporaryDir docs;
    const QString target = docs.filePath(QStringLiteral("held.xlsx"));
    // hold puts the open invoice into the held state, and said is the whole message that both
    // actions must then show.
    struct Case {
        const char *what;
        std::function<void()> hold;
        QString said;
    };
    ds::ClientDataSet &headings = seikyu->CDS_S_MIDASHI, &lines = seikyu->CDS_S_NINKU;
    const Case cases[] = {
        {"a man-day line of the second heading",
         [&] {
             headings.last();
             lines.first();
             lines.edit();
             // With L = 9999999999 this is 19999999998, twice the limit. It is entered on the
             // first line of the second heading, which is the place the message has to name.
             lines.fieldByName(u"KIHON_KIN"_s).setValue(2 * 9999999999.0);
             lines.post();
         },
         amounts::tooLargeText(u"基本金額"_s, u"見出し 2（現場2）の人工 1 行目"_s)},
        {"a heading's monthly amount: 2 × L and −L below it",
         [&] {
             headings.first();
             headings.edit();
             headings.fieldByName(u"GETSUGAKU"_s).setValue(2 * 9999999999.0);
             headings.post();
             headings.last();
             headings.edit();
             // The two monthly amounts net to 19999999998 − 9999999999 = 9999999999, which is L
             // itself. The excess therefore lies in the first heading's own amount, and that
             // heading is the one to be named.
             headings.fieldByName(u"GETSUGAKU"_s).setValue(-9999999999.0);
             headings.post();
         },
         amounts::tooLargeText(u"月極契約"_s, u"見出し 1（現場1）"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.hold();
        headings.last();
        lines.first();
        // Neither the subtotal nor the tax or the total is a number.
        for (const char *f : {"S_SYOKEI", "S_TAX", "S_GOKEI"})
            EXPECT_EQ(seikyu->CDS_SEIKYU.fieldByName(QLatin1String(f)).displayText(), u"###"_s) << f;
        for (QAction *a : {window->A_PRINT, window->A_EXCEL}) {
            SCOPED_TRACE(a->objectName().toStdString());
            calls.clear();
            // Moved back before each action, so the second one cannot pass on the position the
            // first one left. For the monthly amount the action has to move to heading 1 itself.
            headings.last();
            Msg::Script script;
            script.dialog([&](QDialog *d) {
                // A save dialog would be given a target and accepted, so an export that got that
                // far would show up as an extra record and a file.
                if (auto *f = qobject_cast<QFileDialog *>(d)) f->selectFile(target);
                return int(QDialog::Accepted);
            });
            a->trigger();
            ASSERT_EQ(script.records.size(), 1);
            EXPECT_EQ(script.records[0].icon, Msg::IconWarning);
            EXPECT_EQ(script.records[0].text, c.said);
            EXPECT_TRUE(calls.isEmpty());
            EXPECT_FALSE(QFile::exists(target));
            EXPECT_FALSE(F_preview_vb);
            // The held line is current, under its heading.
            const QString named = c.said.section(u"該当の行：　"_s, 1);
            // section takes the text after the label, which begins with the heading's number.
            // Comparing the two conditions checks both ways: 見出し 1 needs record 1, and 見出し 2 needs
            // a record other than 1.
            EXPECT_EQ(named.startsWith(u"見出し 1"_s), headings.recNo() == 1) << named.toStdString();
        }
        // Reloads the saved invoice and drops the oversized amounts, which were posted but not
        // committed. The next case, and the last print below, start again from the 20000 lines.
        seikyu->SEIKYU_OPEN(seikyu->CDS_SEIKYU.fieldByName(u"SEIKYU_ID"_s).asString(), u"編集"_s);
    }
    // Within the range again: F9 makes the pages.
    calls.clear();
    Msg::Script script;
    script.dialog([](QDialog *) { return 0; });
    window->A_PRINT->trigger();
    EXPECT_FALSE(calls.isEmpty());
}

}
