#include "TF_restore.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "maintenance/DatabaseRestore.h"
#include "maintenance/GbakTool.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// After a restore whose database was left half replaced.
QString cutShortAdvice()
{
    return u"プログラムを終了して、もう一度起動してください。起動時に復元前のデータに戻します。"_s;
}

}

QPointer<TF_restore> F_restore;

TF_restore::TF_restore(const QString &registryRoot, const QString &backupPath, QWidget *parent)
    : QDialog(parent), m_backupPath(backupPath)
{
    setObjectName(u"F_restore"_s);
    setWindowTitle(u"データの復元"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    GroupBox1 = new QGroupBox(u" リストア（復元） "_s);
    auto *texts = new QVBoxLayout(GroupBox1);
    texts->addWidget(new QLabel(u"すべてのデータを以前にバックアップしたデータに戻します。"_s));
    texts->addSpacing(8);
    for (const QString &t : {u"※この処理を実行すると、現在のデータは消去されます。"_s,
                             u"※他メディアからリストアする場合は一度ハードディスクに"_s,
                             u"バックアップファイルをコピーし、そのファイルからリストアを"_s, u"実行してください。"_s}) {
        auto *red = new QLabel(t);
        QPalette p = red->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        red->setPalette(p);
        texts->addWidget(red);
    }
    A_RESTORE = new QAction(u"データのリストアを実行する(&E)"_s, this);
    A_RESTORE->setObjectName(u"A_RESTORE"_s);
    A_RESTORE->setEnabled(false);
    connect(A_RESTORE, &QAction::triggered, this, &TF_restore::A_RESTOREExecute);
    BitBtn1 = new QPushButton(A_RESTORE->text());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setMinimumHeight(36);
    BitBtn1->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, A_RESTORE, &QAction::trigger);
    connect(A_RESTORE, &QAction::changed, BitBtn1, [this] { BitBtn1->setEnabled(A_RESTORE->isEnabled()); });
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(GroupBox1);
    lay->addWidget(BitBtn1);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    OpenDialog1 = new QFileDialog(this, u"データベースの復元"_s);
    OpenDialog1->setObjectName(u"OpenDialog1"_s);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilter(u"バックアップファイル（*.GBK) (*.GBK *.gbk)"_s);

    RestoreFlg = false;
    GBAKPath = GbakTool::Locate(registryRoot, GbakTool::RestoreWording(), this);
    if (GBAKPath.isEmpty()) return;
    fb::Connection &db = DM_db_m->SQLC_DB;
    CloseOwnAttachments();
    const DatabaseRestore::Count count = DatabaseRestore::CountAttachments(db);
    if (!count.ok) {
        // A count that cannot be taken refuses.
        Msg::Error(count.error, this);
        return;
    }
    if (count.attachments >= 2) {
        Msg::Warning(DatabaseRestore::InUseText(), this);
        return;
    }
    A_RESTORE->setEnabled(true);
    RestoreFlg = true;
}

TF_restore::~TF_restore()
{
    if (F_restore == this) F_restore = nullptr;
}

void TF_restore::showEvent(QShowEvent *e)
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    QDialog::showEvent(e);
}

void TF_restore::SetWorking(bool working)
{
    GroupBox1->setEnabled(!working);
    BitBtn1->setEnabled(!working && A_RESTORE->isEnabled());
}

void TF_restore::CloseOwnAttachments()
{
    DM_db_m->SQLC_DB.close();
    if (DM_db_m->SQLC_ZIP.database() == DM_db_m->SQLC_DB.database()) DM_db_m->SQLC_ZIP.close();
}

void TF_restore::Reconnect()
{
    try {
        DM_db_m->SQLC_DB.open();
    } catch (const fb::FbError &) {
        // The next database access re-opens it.
    }
}

void TF_restore::A_RESTOREExecute()
{
    if (!RestoreFlg) return;
    // The picker opens in the backup folder, made when missing.
    QDir().mkpath(m_backupPath);
    OpenDialog1->setDirectory(m_backupPath);
    if (Msg::Exec(OpenDialog1) != QDialog::Accepted) return;
    const QString file = OpenDialog1->selectedFiles().value(0);
    if (file.isEmpty()) return;
    repaint();
    SetWorking(true);
    // The connection re-opened after an earlier failed run is this program's own.
    CloseOwnAttachments();
    fb::Connection &db = DM_db_m->SQLC_DB;
    const DatabaseRestore::Result r = DatabaseRestore::Run(GBAKPath, db, file, this);
    SetWorking(false);
    switch (r.outcome) {
    case DatabaseRestore::Outcome::Done:
        break;
    case DatabaseRestore::Outcome::StartFailed:
        Reconnect();
        Msg::Error(u"Exec Error"_s + r.message, this);
        reject();
        return;
    case DatabaseRestore::Outcome::InUse:
        A_RESTORE->setEnabled(false);
        RestoreFlg = false;
        Reconnect();
        Msg::Warning(r.message, this);
        return;
    case DatabaseRestore::Outcome::Failed: {
        QString text = r.message;
        if (r.safetyRestored)
            text += u"\r\n　データベースは復元前のデータに戻しました。"_s;
        else if (!r.safetyBackup.isEmpty())
            text += u"\r\n　復元前のデータは次のファイルにバックアップしました。\r\n"_s + r.safetyBackup;
        else
            text += u"\r\n　現在のデータは変更されていません。"_s;
        // A database left half replaced is not opened again as the company's data.
        if (DatabaseRestore::UnderwayRestore())
            text += u"\r\n\r\n"_s + cutShortAdvice();
        else
            Reconnect();
        Msg::ErrorDetail(text, r.detail, this);
        return;
    }
    case DatabaseRestore::Outcome::Cancelled:
        // Cancelled, and the data replaced could not be put back.
        if (DatabaseRestore::UnderwayRestore()) {
            Msg::Error(u"リストアを中止しましたが、データベースを復元前のデータに戻せませんでした。\r\n"_s
                           u"　復元前のデータは次のファイルにバックアップしました。\r\n"_s
                           + r.safetyBackup + u"\r\n\r\n"_s + cutShortAdvice(),
                       this);
            return;
        }
        Reconnect();
        return;
    }
    try {
        db.open();
    } catch (const fb::FbError &e) {
        Msg::Error(e.message(), this);
        reject();
        return;
    }
    if (!DM_db_lookup->DB_UPDATE())
        Msg::Error(u"データベースのアップデートに失敗しました。"_s, this);
    else
        DM_db_lookup->Master_Open();
    Msg::Information(u"データベースを復元しました。"_s, this);
    accept();
}

#include "moc_TF_restore.cpp"
