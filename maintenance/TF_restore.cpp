#include "TF_restore.h"

#include "core/CompanyDatabase.h"
#include "core/RestoreRecord.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/DatabaseInUse.h"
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
    return u"プログラムを終了して、もう一度起動してください。起動時にデータベースを確認し、"_s
           u"リストアしたデータのまま使えないときは、確認のうえ復元前のデータに戻します。"_s;
}

// Where the safety backup of an in-place restore stays.
QString safetyKept(const QString &safety)
{
    if (safety.isEmpty()) return {};
    return u"\r\n　復元前のデータのバックアップは次の場所に残しています。\r\n"_s + RestoreRecord::Where(safety);
}

// A record that could not be removed: the next start would ask about it.
QString recordLeft()
{
    return u"\r\n\r\n※リストアの記録を消せませんでした。記録するフォルダに書き込めるか確認してください。"_s
           u"\r\n　次回の起動時に、データベースの状態を確認してから開きます。"_s;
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
    // No restore over one whose put-back is still to come.
    if (RestoreRecord::Read()) {
        Msg::Warning(DatabaseRestore::PendingText(), this);
        return;
    }
    const DatabaseRestore::Count count = DatabaseRestore::CountAttachments(db);
    if (!count.ok) {
        // A count that cannot be taken refuses.
        Msg::Error(count.error, this);
        return;
    }
    if (!count.online) {
        Msg::Error(fb::databaseShutDownText(), this);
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
    // Refused while the database is damaged; otherwise the next database
    // access re-opens it.
    CompanyDatabase::Open(DM_db_m->SQLC_DB);
}

void TF_restore::RefusePending()
{
    A_RESTORE->setEnabled(false);
    RestoreFlg = false;
}

void TF_restore::A_RESTOREExecute()
{
    if (!RestoreFlg) return;
    // An earlier run's put-back is still to come: refused before a file is chosen.
    if (RestoreRecord::Read()) {
        RefusePending();
        Msg::Warning(DatabaseRestore::PendingText(), this);
        return;
    }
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
    // While a record remains no other restore starts from this window.
    if (RestoreRecord::Read()) RefusePending();
    switch (r.outcome) {
    case DatabaseRestore::Outcome::Done:
        break;
    case DatabaseRestore::Outcome::StartFailed:
        Reconnect();
        Msg::Error(u"Exec Error"_s + r.message, this);
        reject();
        return;
    case DatabaseRestore::Outcome::InUse:
    case DatabaseRestore::Outcome::Pending:
    case DatabaseRestore::Outcome::ShutDown:
        RefusePending();
        Reconnect();
        if (r.recordError.isEmpty())
            Msg::Warning(r.message, this);
        else
            Msg::ErrorDetail(r.message + recordLeft() + safetyKept(r.safetyBackup), r.recordError, this);
        return;
    case DatabaseRestore::Outcome::Failed:
    case DatabaseRestore::Outcome::Cancelled: {
        const bool cancelled = r.outcome == DatabaseRestore::Outcome::Cancelled;
        QString text = cancelled ? u"リストアを中止しました。"_s : r.message;
        QString detail = r.detail;
        if (r.safetyBackup.isEmpty()) {
            // Nothing was replaced (a swap never touches the database; a
            // safety backup of data never replaced was removed).
            text += u"\r\n　現在のデータは変更されていません。"_s;
        } else {
            switch (r.data) {
            case DatabaseRestore::Data::Unchanged:
                text += u"\r\n　現在のデータは変更されていません。"_s + safetyKept(r.safetyBackup);
                break;
            case DatabaseRestore::Data::Replaced:
                text += u"\r\n　データベースはリストアしたデータに置き換わっています。"_s
                        u"\r\n　復元前のデータは次のバックアップにあります。\r\n"_s + RestoreRecord::Where(r.safetyBackup);
                break;
            case DatabaseRestore::Data::PutBack:
                text += u"\r\n　データベースは復元前のデータに戻しました。"_s + safetyKept(r.safetyBackup);
                break;
            case DatabaseRestore::Data::Damaged:
                text = (cancelled ? u"リストアを中止しましたが、データベースを復元前のデータに戻せませんでした。"_s
                                  : r.message + u"\r\n　データベースを復元前のデータに戻せませんでした。"_s)
                       + (r.putBackCause.isEmpty() ? QString() : u"\r\n　（"_s + r.putBackCause + u"）"_s)
                       + u"\r\n　復元前のデータは次のバックアップにあります。\r\n"_s + RestoreRecord::Where(r.safetyBackup);
                if (!r.putBackDetail.isEmpty())
                    detail += (detail.isEmpty() ? u""_s : u"\n\n"_s) + u"復元前のデータに戻す処理：\n"_s + r.putBackDetail;
                break;
            }
        }
        // A database left damaged is not opened again as the company's data:
        // the next start puts the safety backup back. A record that stayed
        // over a whole database keeps it closed until the next start finds it so.
        if (!r.safetyBackup.isEmpty() && r.data == DatabaseRestore::Data::Damaged) {
            text += u"\r\n\r\n"_s + cutShortAdvice();
        } else if (!r.recordError.isEmpty()) {
            text += recordLeft();
            detail += (detail.isEmpty() ? u""_s : u"\n\n"_s) + r.recordError;
        }
        if (!RestoreRecord::Read()) Reconnect();
        if (detail.isEmpty())
            (cancelled && r.data != DatabaseRestore::Data::Damaged ? Msg::Information : Msg::Error)(text, this);
        else
            Msg::ErrorDetail(text, detail, this);
        return;
    }
    }
    if (!r.recordError.isEmpty()) {
        // The database holds the restored data; the record left behind keeps
        // it closed until the next start finds it whole and opens it.
        Msg::ErrorDetail(u"データベースを復元しましたが、リストアの記録を消せませんでした。\r\n"_s
                         u"記録するフォルダに書き込めるか確認してください。\r\n\r\n"_s
                         u"プログラムを終了して、もう一度起動してください。"_s
                         u"起動時にデータベースの状態を確認して、リストアしたデータを開きます。"_s,
                         r.recordError, this);
        reject();
        return;
    }
    {
        const CompanyDatabase::Opened opened = CompanyDatabase::Open(db);
        if (!opened.ok()) {
            Msg::Error(opened.text(), this);
            reject();
            return;
        }
    }
    // The restore upgraded the data already: what is left is to read it.
    if (!DM_db_lookup->DB_UPDATE() || !DM_db_lookup->Master_Open()) {
        Msg::Error(u"リストアしたデータベースを開けませんでした。\r\n\r\n"_s
                   u"プログラムを終了して、もう一度起動してください。"_s,
                   this);
        reject();
        return;
    }
    Msg::Information(u"データベースを復元しました。"_s, this);
    accept();
}

#include "moc_TF_restore.cpp"
