/*
 * Searches the postal-code table by up to four typed conditions and copies the picked entry into a
 * record. BitBtn1Click() puts the query into the shared data set CDS_Q_ZIP and openResult() opens
 * it, reconnecting once if needed. Double click, Enter and a single match all end in
 * RxDBGrid1DblClick(), which marks the pick and closes the dialog. The picked row is never stored
 * apart: it is the current record of the data set, which the destructor closes. PickAddress()
 * therefore copies the values before it deletes the dialog.
 */
#include "TF_zip.h"

#include "core/CompanyDatabase.h"
#include "core/LikePattern.h"
#include "ui/Attempt.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "platform/ImeMode.h"
#include "ui/CaptionPanel.h"
#include "ui/DbControls.h"
#include "ui/FieldBehaviour.h"
#include "ui/FramedGridDelegate.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Dereferences DM_db_m on each call, which is why the destructor tests that pointer before it
// closes the data set.
ds::ClientDataSet &zip() { return DM_db_m->CDS_Q_ZIP; }

QLineEdit *searchField(const char *name, ImeMode ime, const char *hint)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    Ime::setMode(e, ime);
    e->setToolTip(QString::fromUtf8(hint));
    return e;
}

}

TF_zip::TF_zip(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_zip"));
    setWindowTitle(u"住所検索"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Equal minimum and maximum fix the width at 467, so only the height can be changed, from 250
    // up.
    setMinimumWidth(467);
    setMaximumWidth(467);
    setMinimumHeight(250);
    resize(467, 360);

    E_ZIP = searchField("E_ZIP", ImeMode::Close, "検索する郵便番号を ***-**** の形式で入力します。");
    CB_KEN = searchField("CB_KEN", ImeMode::Open, "検索する都道府県を入力します。");
    CB_SITYOSON = searchField("CB_SITYOSON", ImeMode::Open, "検索する市区町村を入力します。");
    E_AZA = searchField("E_AZA", ImeMode::Open, "検索する町域を入力します。");
    E_ZIP->setFixedWidth(90);
    CB_KEN->setFixedWidth(90);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), u"検索(&E)"_s);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(u"住所を検索します。"_s);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton), u"条件クリア(&C)"_s);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(u"検索条件をクリアします。"_s);
    BitBtn3->setFocusPolicy(Qt::ClickFocus);   // not a tab stop
    for (QPushButton *b : {BitBtn1, BitBtn3}) {
        // An auto-default button in a QDialog is pressed by Enter from other fields. Enter has to
        // stay free here, as FieldBehaviour uses it to move between the fields.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    connect(BitBtn1, &QPushButton::clicked, this, &TF_zip::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_zip::BitBtn3Click);

    auto *conditions = new QWidget;
    auto *g = new QGridLayout(conditions);
    g->setContentsMargins(6, 6, 6, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    auto caption = [](const char *text) {
        auto *p = new CaptionPanel(QString::fromUtf8(text));
        p->setFixedSize(70, 22);
        return p;
    };
    g->addWidget(caption("〒"), 0, 0);
    g->addWidget(E_ZIP, 0, 1);
    g->addWidget(caption("都道府県"), 0, 2);
    g->addWidget(CB_KEN, 0, 3);
    g->addWidget(BitBtn1, 0, 4);
    g->addWidget(caption("市区町村"), 1, 0);
    g->addWidget(CB_SITYOSON, 1, 1, 1, 3);
    g->addWidget(BitBtn3, 1, 4);
    g->addWidget(caption("町域"), 2, 0);
    g->addWidget(E_AZA, 2, 1, 1, 3);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setToolTip(u"行ダブルクリックで書き込みます。"_s);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->setProperty("fieldBehaviour", 0);
    auto *delegate = new FramedGridDelegate(RxDBGrid1);
    delegate->readOnly = [](const QModelIndex &) { return true; };
    // Compares rows and not cells, so the whole row of the current cell gets the selection colour.
    delegate->cellColors = [this](const QModelIndex &index, bool, GridCellColors &colors) {
        const QModelIndex cur = RxDBGrid1->currentIndex();
        colors.text = RxDBGrid1->palette().color(QPalette::WindowText);
        colors.background = cur.isValid() && cur.row() == index.row() ? RxDBGrid1->SelectGridColor()
                                                                      : RxDBGrid1->palette().color(QPalette::Base);
    };
    delegate->borderColor = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    RxDBGrid1->setItemDelegate(delegate);
    RxDBGrid1->SetDataSet(&zip());
    GridColumn zipCode{QStringLiteral("ZIPCODE"), u"〒"_s, 70};
    zipCode.alignment = Qt::AlignHCenter;
    RxDBGrid1->SetColumns({zipCode, {QStringLiteral("TODOUHUKEN"), u"都道府県"_s, 70},
                           {QStringLiteral("SIKUTYOUSON"), u"市区町村"_s, 110},
                           {QStringLiteral("TYOUIKI"), u"町域"_s, 200}});
    if (MainLink::window()) {
        // Noted before gridSetup() runs. When a stored layout exists, showEvent() skips
        // GRID_COLWIDTH_CONTROL and the stored widths stay.
        m_hadLayout = QFileInfo::exists(MainLink::settings().GRIDPass + QStringLiteral("/F_zip.grd"));
        MainLink::gridSetup(RxDBGrid1, objectName());
    }
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, &TF_zip::RxDBGrid1DblClick);
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        if (!field.isEmpty()) RxDBGrid1->SortBy(field, QStringLiteral("ZIPCODE"));
    });
    RxDBGrid1->installEventFilter(this);

    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("SB_SHITA"));
    status->setSizeGripEnabled(true);
    SB_SHITA0 = new QLabel(u"0件"_s);
    SB_SHITA0->setMinimumWidth(80);
    SB_SHITA1 = new QLabel(u"行ダブルクリックで書込み"_s);
    status->addWidget(SB_SHITA0);
    status->addWidget(SB_SHITA1, 1);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addWidget(conditions);
    lay->addWidget(RxDBGrid1, 1);
    lay->addWidget(status);

    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves
                                      | FieldBehaviour::ArrowsMove);
}

TF_zip::~TF_zip()
{
    if (DM_db_m) zip().close();
}

// A spontaneous show comes from the window system, for example after minimising, and must not wipe
// a search in progress; a show by the program starts afresh. The move lays the two centres over
// each other: a main window of 1000 x 700 at (100, 100) has its centre at (599, 449), and a dialog
// of 467 x 360 has its own at (233, 179), which gives the position (366, 270).
void TF_zip::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    if (QWidget *main = MainLink::window()) {
        Hints::setShowHint(this, MainLink::settings().ShowHints());
        if (main->isVisible()) move(main->geometry().center() - rect().center());
    }
    if (!m_hadLayout) MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, QStringLiteral("TYOUIKI"));
    BitBtn3Click();
    m_ok = false;
}

// Serves both the button and showEvent(). The result is closed along with the conditions, so a
// later double click finds an inactive data set and picks nothing.
void TF_zip::BitBtn3Click()
{
    zip().close();
    SB_SHITA0->setText(u"0件"_s);
    for (QLineEdit *e : {E_ZIP, CB_KEN, CB_SITYOSON, E_AZA}) e->clear();
    E_ZIP->setFocus();
}

// Both attempts use the command text and parameters already set in the data set, so BitBtn1Click()
// must fill them first. The first failure is swallowed; an error of the second attempt goes to the
// caller.
void TF_zip::openResult()
{
    try {
        zip().open();
        return;
    } catch (const ShownError &) {
    }
    // The postal-code connection is opened again once.
    fb::Connection &c = DM_db_m->SQLC_ZIP;
    try {
        // An error from closing a connection that may already be broken is ignored, since the
        // reopening below decides the outcome.
        c.close();
    } catch (const fb::FbError &) {
    }
    // Half a second of pause before reconnecting. It blocks the GUI thread, so the window does not
    // repaint meanwhile.
    QThread::msleep(500);
    // Through the one way in: the postal codes may be kept in the company database.
    if (const CompanyDatabase::Opened opened = CompanyDatabase::OpenBeside(c, DM_db_m->SQLC_DB); !opened.ok())
        throw fb::FbError(opened.text());
    zip().open();
}

void TF_zip::BitBtn1Click()
{
    struct Condition {
        QLineEdit *edit;
        const char *column;
    };
    const Condition conditions[] = {{E_ZIP, "ZIPCODE"}, {CB_KEN, "TODOUHUKEN"},
                                    {CB_SITYOSON, "SIKUTYOUSON"}, {E_AZA, "TYOUIKI"}};
    bool any = false;
    for (const Condition &c : conditions) any = any || !c.edit->text().isEmpty();
    if (!any) {
        Msg::Information(u"検索条件を指定してください"_s, this);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ds::ClientDataSet &q = zip();
    q.disableControls();
    // Undoes the disabled controls and the wait cursor together. Each return below calls it before
    // a message or a pick, so no box appears under the wait cursor.
    auto finish = [&q]() {
        q.enableControls();
        QApplication::restoreOverrideCursor();
    };
    try {
        q.close();
        // Column names are ours; the typed texts are bound.
        QString sql = QStringLiteral("SELECT * FROM T_ZIP ");
        bool first = true;
        for (const Condition &c : conditions) {
            if (c.edit->text().isEmpty()) continue;
            const QString column = QString::fromLatin1(c.column);
            // The column name doubles as the parameter name, which is how setParam() below finds
            // its place in the text.
            sql += (first ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + LikePattern::condition(column, column)
                   + u' ';
            first = false;
        }
        q.setCommandText(sql);
        // A second pass, because the complete text has to be set before its parameters. It skips
        // the same empty fields, so no value is bound that the text does not mention.
        for (const Condition &c : conditions) {
            if (c.edit->text().isEmpty()) continue;
            q.setParam(QString::fromLatin1(c.column), LikePattern::contains(c.edit->text()));
        }
        openResult();
    } catch (const ShownError &e) {
        finish();
        Msg::Error(e.message(), this);
        return;
    }
    const int rows = q.recordCount();
    if (rows == 0) {
        finish();
        Msg::Information(u"ありません"_s, this);
        return;
    }
    finish();
    if (rows == 1) {
        // Makes the only match the current record, since that is what PickAddress() reads.
        q.first();
        RxDBGrid1DblClick();
        return;
    }
    SB_SHITA0->setText(QString::number(rows) + u"件"_s);
    RxDBGrid1->setFocus();
    RxDBGrid1->setVerticalScrollBarPolicy(rows >= 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Without a current cell no row would be drawn in the selection colour.
    if (RxDBGrid1->model()->rowCount() > 0 && !RxDBGrid1->currentIndex().isValid())
        RxDBGrid1->setCurrentIndex(RxDBGrid1->model()->index(0, 0));
}

// An inactive or empty data set has no row to give, so the dialog stays open. m_ok is set before
// close() because closeEvent() reads it.
void TF_zip::RxDBGrid1DblClick()
{
    ds::ClientDataSet &q = zip();
    if (!q.isActive() || q.isEmpty()) return;
    m_ok = true;
    close();
}

// QDialog::closeEvent() rejects a dialog that is still visible, so done() comes after it to set
// the result from m_ok. PickAddress() itself goes by OkFlg().
void TF_zip::closeEvent(QCloseEvent *e)
{
    if (RxDBGrid1) RxDBGrid1->SaveLayout();
    QDialog::closeEvent(e);
    done(m_ok ? QDialog::Accepted : QDialog::Rejected);
}

// Takes Enter on the main keys (Key_Return) and on the keypad (Key_Enter) as a pick. Returning
// true keeps the key from the grid.
bool TF_zip::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RxDBGrid1DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool TF_zip::PickAddress(QWidget *caller, ds::ClientDataSet &record, QLineEdit *caretField,
                         const ZipAddressFields &fields)
{
    auto *F_zip = new TF_zip;
    Msg::Exec(F_zip);
    if (caller) caller->update();
    bool written = false;
    if (F_zip->OkFlg()) {
        ds::ClientDataSet &q = zip();
        attempt([&] {
            // A record already being edited or inserted keeps its state; only a browsing one is
            // switched.
            if (record.state() == ds::DataSetState::Browse) record.edit();
            record.fieldByName(fields.yubin).setValue(q.fieldByName(QStringLiteral("ZIPCODE")).value());
            record.fieldByName(fields.address1).setValue(q.fieldByName(QStringLiteral("TODOUHUKEN")).value());
            record.fieldByName(fields.address2).setValue(q.fieldByName(QStringLiteral("SIKUTYOUSON")).value());
            record.fieldByName(fields.address3).setValue(q.fieldByName(QStringLiteral("TYOUIKI")).value());
            // Reached only after all four columns are set, so it stays false when a write throws.
            written = true;
        }, caller);
        if (written && caretField) {
            // A data-bound field must first take over the new value, or the caret would be placed
            // by the length of the old text.
            if (auto *c = dynamic_cast<DataControl *>(caretField)) c->reload();
            caretField->setCursorPosition(int(caretField->text().size()));
        }
    }
    // Closes CDS_Q_ZIP through the destructor, so nothing may read the picked row after this.
    delete F_zip;
    return written;
}

#include "moc_TF_zip.cpp"
