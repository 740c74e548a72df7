// The area windows' exports through the main window's own text export.
#include "GuardListFixture.h"

#include "app/TF_main.h"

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
