// The area windows' exports through the main window's own text export.
#include "GuardListFixture.h"

#include "app/TF_main.h"
#include "ui/EditDialog.h"

// Text file of both grids side by side, through the main window.
TEST_F(GuardList, TextFileHoldsBothGrids)
{
    TF_main mainWindow;
    const QString path = dir.filePath(u"guards.txt"_s);
    Msg::Script s;
    s.dialog([path](QDialog *d) {
        if (auto *fd = qobject_cast<QFileDialog *>(d)) fd->selectFile(path);
        return int(QDialog::Accepted);
    });
    s.answer(Msg::Ok);
    win->A_CSV_OUT->trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = cp932::decode(f.readAll()).split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(u"\"コードNo\",\"氏名\",\"コードNo\",\"所属\",\"見習\",\"生年月日\""_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(u"\"001\",\"山田　太郎\",\"01\",\"本社\""_s)) << lines[1].toStdString();
}

// Excel [F8] leaves the current row where it was: F2 right after it opens the
// guard that was current before the export.
TEST_F(GuardList, ExcelExportKeepsTheCurrentRowForF2)
{
    TF_main mainWindow;
    TF_main::WorkbookFolder = dir.filePath(u"books"_s);
    QStringList opened;
    TF_main::OpenWorkbook = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    ASSERT_TRUE(win->list().locate(u"SYAIN_ID"_s, key(2)));
    win->RxDBGrid1->setFocus();
    QTest::keyClick(win->RxDBGrid1, Qt::Key_F8);
    TF_main::OpenWorkbook = {};
    TF_main::WorkbookFolder.clear();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(win->list().fieldByName(u"SYAIN_ID"_s).asString(), key(2));
    EXPECT_EQ(win->RxDBGrid1->currentIndex().row(), win->list().recNo() - 1);

    QString edited;
    Msg::Script s;
    s.dialog([&edited](QDialog *d) {
        if (auto *e = qobject_cast<EditDialog *>(d)) edited = e->Id();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(win->RxDBGrid1, Qt::Key_F2);
    EXPECT_EQ(s.unexpectedCount(), 0);
    EXPECT_EQ(edited, key(2));
}
