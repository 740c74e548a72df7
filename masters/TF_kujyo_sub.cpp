#include "TF_kujyo_sub.h"

#include "TF_cust_list.h"
#include "TF_genba_list.h"

#include "core/TDM_db_m.h"
#include "reports/TF_ap_m.h"
#include "ui/DbTextControls.h"
#include "ui/Messages.h"
#include "ui/Theme.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

QPointer<TF_kujyo_sub> F_kujyo_sub;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

constexpr int kRowHeight = 22;

QWidget *fit(QWidget *w, int width)
{
    w->setFixedSize(width, kRowHeight);
    return w;
}

QLineEdit *nameBox(const char *objectName)
{
    auto *e = new QLineEdit;
    e->setObjectName(L(objectName));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, ui::Theme::current().readOnly);
    e->setPalette(p);
    e->setFixedHeight(kRowHeight);
    e->setMinimumWidth(80);
    return e;
}

}

TF_kujyo_sub::TF_kujyo_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_KUJYO, .keyField = QStringLiteral("KUJYO_ID"), .ownLayout = true}, parent)
{
    if (!F_kujyo_sub) F_kujyo_sub = this;
    setObjectName(QStringLiteral("F_kujyo_sub"));
    setWindowTitle(S("苦情処理簿登録"));
    ds::ClientDataSet &d = dataSet();
    const QString word = DM_db_m->siteWord();

    auto action = [this](const char *name, void (TF_kujyo_sub::*run)(), QKeySequence key = {}) {
        auto *a = new QAction(this);
        a->setObjectName(L(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    A_PRINT = action("A_PRINT", &TF_kujyo_sub::A_PRINTExecute, QKeySequence(Qt::Key_F9));
    A_PRINT->setText(S(" 印刷 ［F9］ "));
    A_PRINT->setToolTip(S("苦情処理簿を印刷します。"));
    A_CB_READ = action("A_CB_READ", &TF_kujyo_sub::A_CB_READExecute);
    A_U_DATE = action("A_U_DATE", &TF_kujyo_sub::A_U_DATEExecute);
    A_CUST_LIST = action("A_CUST_LIST", &TF_kujyo_sub::A_CUST_LISTExecute);
    A_GENBA_LIST = action("A_GENBA_LIST", &TF_kujyo_sub::A_GENBA_LISTExecute);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addAction(A_PRINT);

    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(2);
    grid->setColumnStretch(1, 1);
    FieldRows rows(grid, 100);

    auto buttonField = [&](const char *field, QAction *list, const QString &hint) {
        auto *e = new DBComboEdit(d, L(field));
        e->setObjectName(QStringLiteral("DBE_") + L(field));
        e->setUpperCase(true);
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(hint);
        connect(e, &DBComboEdit::buttonClicked, list, &QAction::trigger);
        onF4(e, list);
        return e;
    };
    auto memo = [&](const char *field) {
        auto *m = new DBMemo(d, L(field));
        m->setObjectName(QStringLiteral("DBM_") + L(field));
        m->setCrLfLines(true);
        Ime::setMode(m, ImeMode::Open);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setFixedHeight(84);
        return m;
    };

    DBE_U_DATE = buttonField("U_DATE", A_U_DATE, S("受付日を入力します。　[F4]キーでカレンダーを表示します。"));
    rows.add(S("受付日"), fit(DBE_U_DATE, 110));
    DBE_U_TIME = new DBTimeEdit(d, L("U_TIME"));
    DBE_U_TIME->setObjectName(QStringLiteral("DBE_U_TIME"));
    Ime::setMode(DBE_U_TIME, ImeMode::Close);
    DBE_U_TIME->setToolTip(S("受付時刻を入力します。"));
    rows.add(S("受付時刻"), {fit(DBE_U_TIME, 70), new QLabel(S("頃"))});
    DBE_CUST_ID = buttonField("CUST_ID", A_CUST_LIST, S("契約先のコード番号を入力します。　[F4]キーでリストを表示します。"));
    DBE_CUST_NAME = nameBox("DBE_CUST_NAME");
    rows.add(S("契約先"), {fit(DBE_CUST_ID, 110), DBE_CUST_NAME}, true);
    DBE_GENBA_ID = buttonField("GENBA_ID", A_GENBA_LIST, word + S("のコード番号を入力します。　[F4]キーでリストを表示します。"));
    DBE_GENBA_NAME = nameBox("DBE_GENBA_NAME");
    rows.add(word, {fit(DBE_GENBA_ID, 110), DBE_GENBA_NAME}, true);
    DBE_SHINKOKUSYA_NAME = new DBEdit(d, L("SHINKOKUSYA_NAME"));
    DBE_SHINKOKUSYA_NAME->setObjectName(QStringLiteral("DBE_SHINKOKUSYA_NAME"));
    Ime::setMode(DBE_SHINKOKUSYA_NAME, ImeMode::Open);
    DBE_SHINKOKUSYA_NAME->setToolTip(S("申告者の氏名を入力します。"));
    DBE_SHINKOKUSYA_NAME->setFixedHeight(kRowHeight);
    rows.add(S("申告者氏名"), DBE_SHINKOKUSYA_NAME, true);
    DBE_TEL = new DBEdit(d, L("TEL"));
    DBE_TEL->setObjectName(QStringLiteral("DBE_TEL"));
    Ime::setMode(DBE_TEL, ImeMode::Close);
    DBE_TEL->setToolTip(S("申告者の連絡先を入力します。"));
    DBE_TEL->setFixedHeight(kRowHeight);
    rows.add(S("連絡先"), DBE_TEL, true);
    DBM_NAIYO = memo("NAIYO");
    DBM_NAIYO->setToolTip(S("苦情の内容を入力します。"));
    rows.add(S("苦情の内容"), DBM_NAIYO, true);
    DBM_GENIN = memo("GENIN");
    DBM_GENIN->setToolTip(S("原因究明の結果を入力します。"));
    rows.add(S("原因究明の\n結果"), DBM_GENIN, true);
    DBM_BENMEI = memo("BENMEI");
    DBM_BENMEI->setToolTip(S("苦情に対する弁明の内容を入力します。"));
    rows.add(S("苦情に対する\n弁明の内容"), DBM_BENMEI, true);
    DBM_KAIZEN = memo("KAIZEN");
    DBM_KAIZEN->setToolTip(S("改善措置を入力します。"));
    rows.add(S("改善措置"), DBM_KAIZEN, true);
    auto *person = new DBEdit(d, L("K_SYAIN"));
    Ime::setMode(person, ImeMode::Open);
    person->setToolTip(S("処理担当者を入力します。"));
    DBCB_K_SYAIN = suggestionBox(person);
    DBCB_K_SYAIN->setFixedHeight(kRowHeight);
    rows.add(S("処理担当者"), DBCB_K_SYAIN, true);
    setFirstField(DBE_U_DATE);

    connect(&d, &ds::ClientDataSet::reset, this, &TF_kujyo_sub::showNames);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_kujyo_sub::showNames);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_kujyo_sub::showNames);

    addCheck({.passes = [this] { return !dataSet().fieldByName(L("U_DATE")).isNull(); },
              .message = S("受付日を入力してください。"),
              .field = DBE_U_DATE});
    addCheck({.passes = [this] { return !text(L("CUST_NAME")).isEmpty(); },
              .message = S("契約先を入力して下さい。"),
              .field = DBE_CUST_ID});
    addCheck({.passes = [this] { return !text(L("GENBA_NAME")).isEmpty(); },
              .message = word + S("を入力して下さい。"),
              .field = DBE_GENBA_ID});
    setKeyRule([] { return DM_db_m->NEXT_MAX_KEY(QStringLiteral("STR_GET_KUJYO_ID")); }, KeyDrawn::AtEverySave);

    // Mode bar with the print, the fields, the buttons.
    QFrame *bar = modeBar({ToolBar1});
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) b->setFixedSize(104, 28);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(5);
    main->addWidget(bar);
    main->addWidget(body);
    main->addStretch(1);
    main->addLayout(buttons);

    setMinimumWidth(375);
    setFixedHeight(617);
    keepSize(QSize(520, 617));
}

QString TF_kujyo_sub::text(const QString &field) const
{
    const ds::Field *f = dataSet().isActive() ? dataSet().findField(field) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void TF_kujyo_sub::showNames()
{
    DBE_CUST_NAME->setText(text(L("CUST_NAME")));
    DBE_GENBA_NAME->setText(text(L("GENBA_NAME")));
}

void TF_kujyo_sub::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) A_CB_READExecute();
    EditDialog::showEvent(e);
}

void TF_kujyo_sub::A_CB_READExecute()
{
    readSuggestions(DBCB_K_SYAIN, DM_db_m->SQLC_DB, QStringLiteral("SELECT DISTINCT K_SYAIN FROM T_KUJYO ORDER BY 1"));
}

void TF_kujyo_sub::afterDataSetOpen()
{
    ds::ClientDataSet &d = dataSet();
    if (isNew()) {
        if (d.state() == ds::DataSetState::Insert) {
            if (!m_custId.isEmpty()) d.fieldByName(L("CUST_ID")).setValue(m_custId);
            if (!m_genbaId.isEmpty()) d.fieldByName(L("GENBA_ID")).setValue(m_genbaId);
            const QDateTime now = QDateTime::currentDateTime();
            d.fieldByName(L("U_DATE")).setValue(QDateTime(now.date(), QTime(0, 0)));
            d.fieldByName(L("U_TIME")).setValue(now);
        }
    } else if (!d.isEmpty()) {
        // The site's code and name are held by the dataset only: filled in
        // and taken as read, so that an untouched complaint holds no change.
        d.edit();
        DM_db_m->GENBA_IDChange(d.fieldByName(L("GENBA_ID")));
        d.post();
        d.mergeChangeLog();
    }
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    showNames();
}

void TF_kujyo_sub::A_U_DATEExecute() { pickDate(DBE_U_DATE, S("日付")); }

void TF_kujyo_sub::A_CUST_LISTExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TF_cust_list picker(this);
    QApplication::restoreOverrideCursor();
    pickCode(DBE_CUST_ID, picker);
    showNames();
}

void TF_kujyo_sub::A_GENBA_LISTExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TF_genba_list picker(this);
    picker.SetCustId(text(L("CUST_ID")));
    QApplication::restoreOverrideCursor();
    pickCode(DBE_GENBA_ID, picker);
    showNames();
}

void TF_kujyo_sub::A_PRINTExecute()
{
    ToolBar1->setFocus();
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore()
        {
            delete F_ap_m;
            QApplication::restoreOverrideCursor();
        }
    } restore;
    try {
        F_ap_m = new TF_ap_m;
        F_ap_m->SetPrintName(S("苦情処理簿"));
        F_ap_m->A_KUJYOSYORIBOExecute();
    } catch (const std::exception &e) {
        Msg::Error(QString::fromUtf8(e.what()), this);
    }
}
