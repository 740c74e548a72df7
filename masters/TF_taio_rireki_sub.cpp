#include "TF_taio_rireki_sub.h"

#include "TF_cust_list.h"
#include "TF_r_kubun_list.h"

#include "core/TDM_db_m.h"
#include "ui/DbTextControls.h"
#include "ui/Theme.h"

#include <QAction>
#include <QLineEdit>

QPointer<TF_taio_rireki_sub> F_taio_rireki_sub;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

constexpr int kRowHeight = 22;

QWidget *fit(QWidget *w, int width)
{
    w->setFixedSize(width, kRowHeight);
    return w;
}

// The read-only name beside a code.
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

TF_taio_rireki_sub::TF_taio_rireki_sub(QWidget *parent)
    : EditDialog(DM_db_m->CDS_TAIO_RIREKI, QStringLiteral("RIREKI_ID"), parent)
{
    if (!F_taio_rireki_sub) F_taio_rireki_sub = this;
    setObjectName(QStringLiteral("F_taio_rireki_sub"));
    setWindowTitle(S("対応登録"));
    ds::ClientDataSet &d = dataSet();

    auto action = [this](const char *name, void (TF_taio_rireki_sub::*run)()) {
        auto *a = new QAction(this);
        a->setObjectName(L(name));
        addAction(a);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    A_RIREKI_DATE = action("A_RIREKI_DATE", &TF_taio_rireki_sub::A_RIREKI_DATEExecute);
    A_CUST_LIST = action("A_CUST_LIST", &TF_taio_rireki_sub::A_CUST_LISTExecute);
    A_R_KUBUN_LIST = action("A_R_KUBUN_LIST", &TF_taio_rireki_sub::A_R_KUBUN_LISTExecute);

    auto codeField = [&](const char *field, QAction *list, const char *hint) {
        auto *e = new DBComboEdit(d, L(field));
        e->setObjectName(QStringLiteral("DBE_") + L(field));
        e->setUpperCase(true);
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(S(hint));
        connect(e, &DBComboEdit::buttonClicked, list, &QAction::trigger);
        onF4(e, list);
        return e;
    };
    DBE_RIREKI_DATE = codeField("RIREKI_DATE", A_RIREKI_DATE, "日付を入力します。　[F4]キーでカレンダーを表示します。");
    DBE_RIREKI_DATE->setUpperCase(false);
    rows().add(S("日付"), fit(DBE_RIREKI_DATE, 110));
    DBE_CUST_ID = codeField("CUST_ID", A_CUST_LIST, "契約先のコード番号を入力します。　[F4]キーでリストを表示します。");
    DBE_CUST_NAME = nameBox("DBE_CUST_NAME");
    rows().add(S("契約先"), {fit(DBE_CUST_ID, 110), DBE_CUST_NAME}, true);
    DBE_R_KUBUN_ID = codeField("R_KUBUN_ID", A_R_KUBUN_LIST, "対応区分のコード番号を入力します。　[F4]キーでリストを表示します。");
    DBE_R_KUBUN_NAME = nameBox("DBE_R_KUBUN_NAME");
    rows().add(S("対応区分"), {fit(DBE_R_KUBUN_ID, 110), DBE_R_KUBUN_NAME}, true);

    DBM_NAIYO = new DBMemo(d, L("NAIYO"));
    DBM_NAIYO->setObjectName(QStringLiteral("DBM_NAIYO"));
    DBM_NAIYO->setCrLfLines(true);
    Ime::setMode(DBM_NAIYO, ImeMode::Open);
    DBM_NAIYO->setToolTip(S("内容を入力します。"));
    DBM_NAIYO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBM_NAIYO->setFixedHeight(150);
    rows().add(S("内容"), DBM_NAIYO, true);
    DBE_KINGAKU = edit(L("KINGAKU"), ImeMode::Close, S("数量や金額などの数値を入力します。"));
    DBE_KINGAKU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows().add(S("数量・単価"), fit(DBE_KINGAKU, 120));
    DBE_BIKOU = edit(L("BIKOU"), ImeMode::Open, S("備考を入力します。"));
    DBE_BIKOU->setFixedHeight(kRowHeight);
    rows().add(S("備考"), DBE_BIKOU, true);
    setFirstField(DBE_RIREKI_DATE);

    // The name of a key shows as soon as the key changes.
    connect(&d, &ds::ClientDataSet::reset, this, &TF_taio_rireki_sub::showNames);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_taio_rireki_sub::showNames);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_taio_rireki_sub::showNames);

    addCheck({.passes = [this] { return !dataSet().fieldByName(L("RIREKI_DATE")).isNull(); },
              .message = S("日付を入力してください。"),
              .field = DBE_RIREKI_DATE});
    addCheck({.passes = [this] { return !text(L("CUST_NAME")).isEmpty(); },
              .message = S("契約先を入力して下さい。"),
              .field = DBE_CUST_ID});
    addCheck({.passes = [this] { return !text(L("R_KUBUN_NAME")).isEmpty(); },
              .message = S("対応区分を入力して下さい。"),
              .field = DBE_R_KUBUN_ID});

    setMinimumWidth(375);
    setFixedHeight(369);
    keepSize(QSize(408, 369));
}

QString TF_taio_rireki_sub::text(const QString &field) const
{
    const ds::Field *f = dataSet().isActive() ? dataSet().findField(field) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void TF_taio_rireki_sub::showNames()
{
    DBE_CUST_NAME->setText(text(L("CUST_NAME")));
    DBE_R_KUBUN_NAME->setText(text(L("R_KUBUN_NAME")));
}

void TF_taio_rireki_sub::afterDataSetOpen()
{
    ds::ClientDataSet &d = dataSet();
    if (isNew() && d.state() == ds::DataSetState::Insert) {
        if (!m_custId.isEmpty()) d.fieldByName(L("CUST_ID")).setValue(m_custId);
        d.fieldByName(L("RIREKI_DATE")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    showNames();
}

void TF_taio_rireki_sub::A_RIREKI_DATEExecute() { pickDate(DBE_RIREKI_DATE, S("日付")); }

void TF_taio_rireki_sub::A_CUST_LISTExecute()
{
    TF_cust_list picker(this);
    pickCode(DBE_CUST_ID, picker);
    showNames();
}

void TF_taio_rireki_sub::A_R_KUBUN_LISTExecute()
{
    TF_r_kubun_list picker(this);
    pickCode(DBE_R_KUBUN_ID, picker);
    showNames();
}
