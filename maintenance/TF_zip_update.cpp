/*
 * Replaces the rows of the postal-code table with those of a CSV file, and keeps and opens the
 * address of the page the file comes from. The window leads through four steps, and its buttons
 * only trigger the actions whose handlers do the work. A_CSV_OPENExecute() merely fills in the
 * path, which A_EXECExecute() reads from the field, so a typed path works too. The import checks
 * the file first, then deletes and inserts in one transaction, so a bad line, a database error or
 * a cancel leaves the old rows in place.
 */
#include "TF_zip_update.h"

#include "ZipCsv.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"
#include "platform/ImeMode.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/BulkProgress.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_zip_update> F_zip_update;

const QString TF_zip_update::DefaultUrl = u"https://www.post.japanpost.jp/zipcode/dl/kogaki-zip.html"_s;

namespace {

const QString zipUpdateUrlName = u"ZIPURL"_s;

// Made anew for each use, so the key is worked out when it is needed and not during static
// initialisation.
Registry zipUpdateKankyo() { return Registry(MainLink::settingsKey(u"Kankyo"_s)); }

QLabel *zipUpdateStep(const char *text)
{
    auto *l = new QLabel(QString::fromUtf8(text));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Text, icon and hint are copied once, so a later change to the action does not reach the button.
// The object name gets a prefix: A_EXEC gives B_A_EXEC.
QPushButton *zipUpdateButton(QAction *a)
{
    auto *b = new QPushButton(a->icon(), a->text());
    b->setObjectName(u"B_"_s + a->objectName());
    b->setToolTip(a->toolTip());
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

// A line of the file that cannot become a dictionary row.
struct ZipLineFailure {
    // The cause alone; the line number is put in front where the failure is caught.
    QString details;
};

// "エラーが発生しました。" with the line and its cause behind the details button.
void zipUpdateError(QWidget *parent, const QString &details)
{
    QMessageBox box(QMessageBox::Critical, u"エラー"_s, u"エラーが発生しました。"_s, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    Msg::Exec(&box);
}

}

TF_zip_update::TF_zip_update(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"F_zip_update"_s);
    setWindowTitle(u"郵便番号辞書更新"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Closing deletes the object, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(417, 416);
    resize(460, 416);

    auto action = [this](const char *name, const char *text, const char *hint, QStyle::StandardPixmap icon) {
        auto *a = new QAction(style()->standardIcon(icon), QString::fromUtf8(text), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromUtf8(hint));
        addAction(a);
        return a;
    };
    A_URL_SAVE = action("A_URL_SAVE", "URL保存(&S)", "入力したURLを保存します。", QStyle::SP_DialogSaveButton);
    A_URL_OPEN = action("A_URL_OPEN", "ダウンロードページを開く(&U)", "", QStyle::SP_DesktopIcon);
    A_CSV_OPEN = action("A_CSV_OPEN", "ファイルを開く", "解凍したCSVファイルを選択します。", QStyle::SP_DirOpenIcon);
    A_EXEC = action("A_EXEC", "郵便番号データの更新を実行する(&E)", "", QStyle::SP_BrowserReload);
    connect(A_URL_SAVE, &QAction::triggered, this, &TF_zip_update::A_URL_SAVEExecute);
    connect(A_URL_OPEN, &QAction::triggered, this, &TF_zip_update::A_URL_OPENExecute);
    connect(A_CSV_OPEN, &QAction::triggered, this, &TF_zip_update::A_CSV_OPENExecute);
    connect(A_EXEC, &QAction::triggered, this, &TF_zip_update::A_EXECExecute);

    E_URL = new QLineEdit;
    E_URL->setObjectName(u"E_URL"_s);
    E_URL->setToolTip(u"ダウンロードページのURLを入力します。"_s);
    Ime::setMode(E_URL, ImeMode::Close);
    E_CSV_PATH = new QLineEdit;
    E_CSV_PATH->setObjectName(u"E_CSV_PATH"_s);
    E_CSV_PATH->setToolTip(u"解凍したCSVファイルを選択します。"_s);
    // The file chooser appears as an icon inside the field, so this action gets no button of its
    // own.
    E_CSV_PATH->addAction(A_CSV_OPEN, QLineEdit::TrailingPosition);

    OpenDialog1 = new QFileDialog(this, u"ファイルを開く"_s);
    OpenDialog1->setObjectName(u"OpenDialog1"_s);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // The national file is named in capitals: the pattern matches either case.
    OpenDialog1->setNameFilter(u"CSVファイル (*.[cC][sS][vV])"_s);

    auto *body = new QWidget;
    auto *lay = new QVBoxLayout(body);
    lay->setContentsMargins(12, 10, 12, 10);
    lay->setSpacing(6);
    lay->addWidget(zipUpdateStep("①　郵便番号データのダウンロード"));
    lay->addWidget(new QLabel(u"郵便番号データダウンロードページ："_s));
    auto *urlRow = new QHBoxLayout;
    urlRow->addWidget(E_URL, 1);
    urlRow->addWidget(zipUpdateButton(A_URL_SAVE));
    lay->addLayout(urlRow);
    auto *openRow = new QHBoxLayout;
    openRow->addStretch(1);
    openRow->addWidget(zipUpdateButton(A_URL_OPEN));
    lay->addLayout(openRow);
    auto *note = new QLabel(u"全国一括のCSVデータ（差分ではないもの）をダウンロードして下さい。"_s);
    note->setWordWrap(true);
    note->setStyleSheet(u"color: #c00000;"_s);
    lay->addWidget(note);
    lay->addSpacing(8);
    lay->addWidget(zipUpdateStep("②　ダウンロードしたデータの解凍"));
    lay->addWidget(new QLabel(u"解凍ソフトでダウンロードしたデータを解凍してください。"_s));
    lay->addSpacing(8);
    lay->addWidget(zipUpdateStep("③　解凍したCSVデータの選択"));
    lay->addWidget(new QLabel(u"解凍した郵便番号CSVデータ："_s));
    lay->addWidget(E_CSV_PATH);
    lay->addSpacing(8);
    lay->addWidget(zipUpdateStep("④　CSVデータの読み込み"));
    auto *execRow = new QHBoxLayout;
    execRow->addStretch(1);
    QPushButton *exec = zipUpdateButton(A_EXEC);
    exec->setMinimumHeight(32);
    execRow->addWidget(exec);
    execRow->addStretch(1);
    lay->addLayout(execRow);
    lay->addStretch(1);

    SB_SHITA = new QStatusBar;
    SB_SHITA->setObjectName(u"SB_SHITA"_s);
    for (int i = 0; i < 3; ++i) SB_SHITA->addWidget(new QLabel, i == 2 ? 1 : 0);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(body, 1);
    outer->addWidget(SB_SHITA);

    const QString url = zipUpdateKankyo().ReadString(zipUpdateUrlName);
    E_URL->setText(url.isEmpty() ? DefaultUrl : url);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor);
}

// The comparison keeps the destruction of one window from clearing a pointer that already names
// another.
TF_zip_update::~TF_zip_update()
{
    if (F_zip_update == this) F_zip_update = nullptr;
}

void TF_zip_update::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // Centred on the first show only, so the window later stays where the user moved it. At 460 x
    // 416 the corner lies 230 left of and 208 above the centre of the main window.
    if (m_centred) return;
    m_centred = true;
    if (QWidget *main = MainLink::window())
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Minimising this window minimises the program.
void TF_zip_update::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Other changes arrive here too; only a change into the minimised state goes on.
    if (e->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized)) return;
    if (QWidget *main = MainLink::window(); main && main != this) {
        // Takes back this window's own minimised state before the main window is minimised, so it
        // is not left minimised by itself. The state change this causes comes back to this method
        // and ends at the test above.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        main->showMinimized();
    }
}

void TF_zip_update::A_URL_SAVEExecute()
{
    zipUpdateKankyo().WriteString(zipUpdateUrlName, E_URL->text());
    Msg::Information(u"URLを保存しました。"_s, this);
}

// Only web pages open: a stored file path or "file:" address would open or
// run a local file.
void TF_zip_update::A_URL_OPENExecute()
{
    // Trimmed here because A_URL_SAVEExecute() stores the text as typed. Strict parsing keeps QUrl
    // from repairing a malformed address into a different one.
    const QString url = E_URL->text().trimmed();
    if (Shell::IsWebAddress(url)) Shell::OpenUrl(QUrl(url, QUrl::StrictMode));
}

void TF_zip_update::A_CSV_OPENExecute()
{
    if (Msg::Exec(OpenDialog1) != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) return;
    QApplication::processEvents();
    E_CSV_PATH->setText(OpenDialog1->selectedFiles().constFirst());
}

// Tests the path, the connection and the file in turn, and each failed test returns before the
// table is touched. From there every line is handled inside one transaction, and success is
// reported only after the commit.
void TF_zip_update::A_EXECExecute()
{
    const QString path = E_CSV_PATH->text();
    if (path.isEmpty()) {
        Msg::Warning(u"読込むCSVファイルを指定してください。"_s, this);
        return;
    }
    fb::Connection &zip = DM_db_m->SQLC_ZIP;
    // The import needs a transaction of its own: its commit or rollback would otherwise settle
    // someone else's pending work as well.
    if (zip.inTransaction()) {
        Msg::Error(u"トランザクションエラーが発生しました。"_s, this);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        Msg::Error(u"CSVファイルを読込むことができません。"_s, this);
        return;
    }
    Hourglass wait;
    // The total for the progress display. To match it, tick() runs for empty lines as well as for
    // inserted ones.
    const int lines = zipcsv::GetLineCount(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The wait cursor is taken back before a message box, as the box waits for the user.
        wait.restore();
        Msg::Error(path + u"を読み込めません。"_s, this);
        return;
    }
    // Every line read is a good row, an empty line (skipped) or stops the
    // update: a file without a row would leave no dictionary.
    if (file.size() == 0) {
        wait.restore();
        Msg::Error(u"CSVファイルに郵便番号データがありません。郵便番号辞書は更新していません。"_s, this);
        return;
    }

    // Disables this window and the main window until its end.
    BulkProgress run(this, u"データ更新中..."_s, lines);
    wait.restore();
    // Declared outside the try block so that the handlers can name the line. Zero means that
    // nothing had been read yet.
    int lineNo = 0;
    QString failure;
    try {
        if (!zip.isOpen()) zip.open();
        // The delete and all inserts belong to this transaction. Leaving the block before
        // commit(), by return or by exception, brings the deleted rows back.
        fb::TransactionGuard tr(zip);
        fb::Query(zip, zipcsv::SQLQ_ZIP_DELETE).exec();
        // One query object serves the whole file; only its four values are bound anew for each
        // row.
        fb::Query insert(zip, zipcsv::SQLQ_ZIP_INSERT);
        zipcsv::ZipRow row;
        int rows = 0;
        while (!file.atEnd()) {
            const QByteArray bytes = file.readLine();
            // Counts lines as they stand in the file, empty ones included, so the number in a
            // message can be looked up there. With a good line, an empty one and a faulty third,
            // the message says 3 while rows is 1.
            ++lineNo;
            if (zipcsv::IsEmptyLine(bytes)) {
                if (!run.tick()) return;
                continue;
            }
            const QString cause = zipcsv::RowOfLine(bytes, row);
            // The exception leaves the guard's block, so the rollback is done before the error box
            // opens.
            if (!cause.isEmpty()) throw ZipLineFailure{cause};
            insert.bind(u"ZIPCODE"_s, row.ZIPCODE);
            insert.bind(u"TODOUHUKEN"_s, row.TODOUHUKEN);
            insert.bind(u"SIKUTYOUSON"_s, row.SIKUTYOUSON);
            insert.bind(u"TYOUIKI"_s, row.TYOUIKI);
            insert.exec();
            ++rows;
            if (!run.tick()) return;   // 中止: the guard rolls everything back
        }
        if (rows == 0) {   // nothing but empty lines
            // Rolled back here and not left to the guard, so the transaction does not stay open
            // while the message waits for an answer.
            zip.rollback();
            run.closeProgress();
            Msg::Error(u"CSVファイルに郵便番号データがありません。郵便番号辞書は更新していません。"_s, this);
            return;
        }
        tr.commit();
        run.closeProgress();
        Msg::Information(u"データ読み込みが完了しました。"_s, this);
        return;
    } catch (const ZipLineFailure &e) {
        // The details are added after arg() has run, so a "%1" inside them is not taken for a
        // placeholder.
        failure = u"%1 行目: "_s.arg(lineNo) + e.details;
    } catch (const fb::FbError &e) {
        // Opening the connection or deleting the old rows can fail before the first line is read;
        // the message then carries no line number.
        failure = (lineNo > 0 ? u"%1 行目: "_s.arg(lineNo) : QString()) + e.message();
    } catch (const cp932::EncodeError &e) {
        failure = u"%1 行目: "_s.arg(lineNo) + e.message();
    }
    // The progress run keeps this window disabled, so it is ended before the error box opens on
    // top of it.
    run.closeProgress();
    zipUpdateError(this, failure);
}

#include "moc_TF_zip_update.cpp"
