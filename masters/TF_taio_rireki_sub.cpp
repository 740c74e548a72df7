/*
 * Edits one contact entry held in CDS_TAIO_RIREKI. The constructor builds the fields, binds them
 * to the data set and registers the checks for date, client and category. When the data set opens,
 * a new entry receives its starting values and the controls are reloaded. Client and category are
 * entered as codes or picked from a list, and showNames copies the matching names from the data
 * set into the boxes beside them.
 */
#include "TF_taio_rireki_sub.h"

#include "TF_cust_list.h"
#include "TF_r_kubun_list.h"

#include "core/TDM_db_m.h"
#include "ui/DbTextControls.h"

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_taio_rireki_sub> F_taio_rireki_sub;

namespace {

constexpr int kRowHeight = 22;

}

TF_taio_rireki_sub::TF_taio_rireki_sub(QWidget *parent)
    : EditDialog(DM_db_m->CDS_TAIO_RIREKI, QStringLiteral("RIREKI_ID"), parent)
{
    // The first open dialog keeps the global pointer; a second instance does not replace it. Being
    // a QPointer, it becomes null when that dialog is destroyed.
    if (!F_taio_rireki_sub) F_taio_rireki_sub = this;
    setObjectName(QStringLiteral("F_taio_rireki_sub"));
    setWindowTitle(u"対応登録"_s);
    ds::ClientDataSet &d = dataSet();

    // Creates a named action and connects it to its method. The three actions must exist before
    // the edits below, because each buttonEdit call takes its action as an argument.
    auto action = [this](const char *name, void (TF_taio_rireki_sub::*run)()) {
        QAction *a = dialogAction(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    A_RIREKI_DATE = action("A_RIREKI_DATE", &TF_taio_rireki_sub::A_RIREKI_DATEExecute);
    A_CUST_LIST = action("A_CUST_LIST", &TF_taio_rireki_sub::A_CUST_LISTExecute);
    A_R_KUBUN_LIST = action("A_R_KUBUN_LIST", &TF_taio_rireki_sub::A_R_KUBUN_LISTExecute);

    DBE_RIREKI_DATE = buttonEdit(u"RIREKI_DATE"_s, A_RIREKI_DATE, u"日付を入力します。　[F4]キーでカレンダーを表示します。"_s);
    DBE_RIREKI_DATE->setUpperCase(false);
    rows().add(u"日付"_s, fit(DBE_RIREKI_DATE, 110));
    DBE_CUST_ID = buttonEdit(u"CUST_ID"_s, A_CUST_LIST, u"契約先のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_CUST_NAME = nameBox(QStringLiteral("DBE_CUST_NAME"));
    rows().add(u"契約先"_s, {fit(DBE_CUST_ID, 110), DBE_CUST_NAME}, true);
    DBE_R_KUBUN_ID = buttonEdit(u"R_KUBUN_ID"_s, A_R_KUBUN_LIST, u"対応区分のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_R_KUBUN_NAME = nameBox(QStringLiteral("DBE_R_KUBUN_NAME"));
    rows().add(u"対応区分"_s, {fit(DBE_R_KUBUN_ID, 110), DBE_R_KUBUN_NAME}, true);

    DBM_NAIYO = new DBMemo(d, u"NAIYO"_s);
    DBM_NAIYO->setObjectName(QStringLiteral("DBM_NAIYO"));
    Ime::setMode(DBM_NAIYO, ImeMode::Open);
    DBM_NAIYO->setToolTip(u"内容を入力します。"_s);
    DBM_NAIYO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBM_NAIYO->setFixedHeight(150);
    rows().add(u"内容"_s, DBM_NAIYO, true);
    DBE_KINGAKU = edit(u"KINGAKU"_s, ImeMode::Close, u"数量や金額などの数値を入力します。"_s);
    DBE_KINGAKU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows().add(u"数量・単価"_s, fit(DBE_KINGAKU, 120));
    DBE_BIKOU = edit(u"BIKOU"_s, ImeMode::Open, u"備考を入力します。"_s);
    DBE_BIKOU->setFixedHeight(kRowHeight);
    rows().add(u"備考"_s, DBE_BIKOU, true);
    setFirstField(DBE_RIREKI_DATE);

    // The name of a key shows as soon as the key changes.
    connect(&d, &ds::ClientDataSet::reset, this, &TF_taio_rireki_sub::showNames);
    // Three signals are needed because the names can change when the data set is reset, when a
    // row's values change, or when another row becomes current.
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_taio_rireki_sub::showNames);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_taio_rireki_sub::showNames);

    addCheck({.passes = [this] { return !dataSet().fieldByName(u"RIREKI_DATE"_s).isNull(); },
              .message = u"日付を入力してください。"_s,
              .field = DBE_RIREKI_DATE});
    // The check tests the name instead of the key, so a key that brings no client name is refused
    // as well as an empty one. The category check works the same way.
    addCheck({.passes = [this] { return !text(u"CUST_NAME"_s).isEmpty(); },
              .message = u"契約先を入力して下さい。"_s,
              .field = DBE_CUST_ID});
    addCheck({.passes = [this] { return !text(u"R_KUBUN_NAME"_s).isEmpty(); },
              .message = u"対応区分を入力して下さい。"_s,
              .field = DBE_R_KUBUN_ID});

    setMinimumWidth(375);
    // The height is fixed at 369, the same as in the remembered size, so only the width can
    // change, from 375 upwards.
    setFixedHeight(369);
    keepSize(QSize(408, 369));
}

// Gives an empty string when the data set is closed, the field does not exist or its value is
// null, so showNames and the checks can call it at any time.
QString TF_taio_rireki_sub::text(const QString &field) const
{
    const ds::Field *f = dataSet().isActive() ? dataSet().findField(field) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void TF_taio_rireki_sub::showNames()
{
    DBE_CUST_NAME->setText(text(u"CUST_NAME"_s));
    DBE_R_KUBUN_NAME->setText(text(u"R_KUBUN_NAME"_s));
}

void TF_taio_rireki_sub::afterDataSetOpen()
{
    ds::ClientDataSet &d = dataSet();
    // Both tests must hold, so an existing entry never has its client or date overwritten. The
    // date is stored with time 0:00, and the client stays unset when the caller gave none.
    if (isNew() && d.state() == ds::DataSetState::Insert) {
        if (!m_custId.isEmpty()) d.fieldByName(u"CUST_ID"_s).setValue(m_custId);
        d.fieldByName(u"RIREKI_DATE"_s).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    // The controls are reloaded after the starting values are set, so that they show them.
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    showNames();
}

void TF_taio_rireki_sub::A_RIREKI_DATEExecute() { pickDate(DBE_RIREKI_DATE, u"日付"_s); }

void TF_taio_rireki_sub::A_CUST_LISTExecute()
{
    TF_cust_list picker(this);
    // The picker works on the code field; the names are then refreshed directly, whatever signals
    // the data set sent.
    pickCode(DBE_CUST_ID, picker);
    showNames();
}

void TF_taio_rireki_sub::A_R_KUBUN_LISTExecute()
{
    TF_r_kubun_list picker(this);
    pickCode(DBE_R_KUBUN_ID, picker);
    showNames();
}

#include "moc_TF_taio_rireki_sub.cpp"
