#include "TF_kosyu_sub.h"

#include "core/TDM_db_m.h"
#include "TDM_db_kyoiku.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syain_list.h"
#include "ui/DbTextControls.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QPointer<TF_kosyu_sub> F_kosyu_sub;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

QStringList firstColumn(const QString &sql)
{
    QStringList out;
    if (!DM_db_m || !DM_db_m->SQLC_DB.isOpen()) return out;
    try {
        fb::Query q(DM_db_m->SQLC_DB, sql);
        q.exec();
        while (q.next())
            if (!q.value(0).isNull()) out << q.value(0).toString();
    } catch (const fb::FbError &) {
        // Empty lists leave the fields as they are.
    }
    return out;
}

}

QString TF_kosyu_sub::basicCategory() { return S("基本教育"); }

TF_kosyu_sub::TF_kosyu_sub(QWidget *parent)
    : MasterEditDialog({.dataSet = &DM_db_kyoiku->CDS_KOSYU,
                        .table = L("T_KOSYU"),
                        .keyField = L("KOSYU_ID"),
                        .codeField = L("KOSYU_CD"),
                        .keyProcedure = L("STR_GET_KOSYU_ID"),
                        .formName = L("F_kosyu_sub"),
                        .caption = S("教育内容登録"),
                        .size = QSize(376, 390),
                        .codeHint = S("教育内容のコード番号を入力します。　[F4]キーで自動採番します。")},
                       parent)
{
    if (!F_kosyu_sub) F_kosyu_sub = this;
    auto action = [this](const char *name, void (TF_kosyu_sub::*run)()) {
        QAction *a = dialogAction(L(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    A_CB_READ = action("A_CB_READ", &TF_kosyu_sub::A_CB_READExecute);
    A_G_SYOZOKU_LIST = action("A_G_SYOZOKU_LIST", &TF_kosyu_sub::A_G_SYOZOKU_LISTExecute);
    A_SYAIN_LIST = action("A_SYAIN_LIST", &TF_kosyu_sub::A_SYAIN_LISTExecute);
    ds::ClientDataSet &d = dataSet();

    CB_KUBUN = new QComboBox;
    CB_KUBUN->setObjectName(L("CB_KUBUN"));
    CB_KUBUN->setToolTip(S("教育区分を選択します。"));
    connect(CB_KUBUN, &QComboBox::activated, this, &TF_kosyu_sub::categoryChosen);
    rows().add(S("教育区分"), fit(CB_KUBUN, 140));

    DBE_G_SYOZOKU_ID = codeWithName(L("G_SYOZOKU_ID"), L("SYOZOKU_NAME"), A_G_SYOZOKU_LIST,
                                    S("業務区分のコード番号を入力します。　[F4]キーでリストを表示します。"), &DBE_SYOZOKU_NAME);
    rows().add(S("業務区分"), {fit(DBE_G_SYOZOKU_ID, 90), DBE_SYOZOKU_NAME}, true);

    DBE_KOSYU_NAME = edit(L("KOSYU_NAME"), ImeMode::Close, S("教育事項を入力します。"));
    rows().add(S("教育事項"), DBE_KOSYU_NAME, true);
    DBM_NAIYO = memo(L("NAIYO"), ImeMode::Open, S("具体的内容を入力します。"), 110);
    rows().add(S("具体的内容"), DBM_NAIYO, true);

    DBCB_HOUHOU = new DBWordComboBox(d, L("HOUHOU"), {});
    DBCB_HOUHOU->setObjectName(L("DBCB_HOUHOU"));
    DBCB_HOUHOU->setToolTip(S("教育方法を入力または選択します。"));
    Ime::setMode(DBCB_HOUHOU, ImeMode::Open);
    rows().add(S("教育方法"), DBCB_HOUHOU, true);

    auto number = [this](const char *field, const char *hint) {
        DBEdit *e = edit(L(field), ImeMode::Close, S(hint));
        e->setObjectName(QStringLiteral("DBE_") + L(field));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fit(e, 50);
        return e;
    };
    DBE_JIKAN1 = number("JIKAN1", "新任教育（一般）の教育時間数を入力します。");
    DBE_JIKAN2 = number("JIKAN2", "新任教育（特例）の教育時間数を入力します。");
    DBE_JIKAN3 = number("JIKAN3", "現任教育の教育時間数を入力します。");
    rows().add(S("教育時間数"), {new QLabel(S("新任　一般")), DBE_JIKAN1, new QLabel(S("特例")), DBE_JIKAN2,
                                new QLabel(S("現任")), DBE_JIKAN3});

    DBE_J_SYAIN_ID = codeWithName(L("J_SYAIN_ID"), L("SYAIN_NAME"), A_SYAIN_LIST,
                                  S("実施者のコード番号を入力します。　[F4]キーでリストを表示します。"), &DBE_SYAIN_NAME);
    rows().add(S("実施者"), {fit(DBE_J_SYAIN_ID, 90), DBE_SYAIN_NAME}, true);

    addCheck({.passes = [this] { return CB_KUBUN->currentIndex() >= 0; },
              .message = S("教育区分を選択して下さい。"),
              .field = CB_KUBUN});
    addCheck({.passes = [this] { return !DBE_G_SYOZOKU_ID->isEnabled() || !text(L("G_SYOZOKU_ID")).isEmpty(); },
              .message = S("業務区分を選択して下さい。"),
              .field = DBE_G_SYOZOKU_ID});
    trimOnSave({L("KOSYU_NAME")});
}

TF_kosyu_sub::~TF_kosyu_sub() = default;

void TF_kosyu_sub::showEvent(QShowEvent *e)
{
    A_CB_READExecute();
    MasterEditDialog::showEvent(e);
}

void TF_kosyu_sub::A_CB_READExecute()
{
    const QSignalBlocker block(CB_KUBUN);
    CB_KUBUN->clear();
    CB_KUBUN->addItems(firstColumn(L("SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY 1 ")));
    DBCB_HOUHOU->setWords(firstColumn(L("SELECT DISTINCT HOUHOU FROM T_KOSYU ORDER BY 1")));
}

void TF_kosyu_sub::afterDataSetOpen()
{
    // The entry at the stored position (the first when none).
    const ds::Field *k = dataSet().isActive() ? dataSet().findField(L("KUBUN_ID")) : nullptr;
    const int position = k && !k->isNull() ? int(k->asInteger()) : 0;
    {
        const QSignalBlocker block(CB_KUBUN);
        CB_KUBUN->setCurrentIndex(position < CB_KUBUN->count() ? position : (CB_KUBUN->count() ? 0 : -1));
    }
    applyCategoryRule();
    MasterEditDialog::afterDataSetOpen();
}

void TF_kosyu_sub::categoryChosen()
{
    ds::ClientDataSet &d = dataSet();
    if (d.isActive() && d.state() == ds::DataSetState::Browse) {
        if (d.isEmpty()) d.append();
        else d.edit();
    }
    applyCategoryRule();
}

void TF_kosyu_sub::applyCategoryRule()
{
    const bool basic = CB_KUBUN->currentText() == basicCategory();
    for (QWidget *w : {static_cast<QWidget *>(DBE_G_SYOZOKU_ID)}) {
        w->setEnabled(!basic);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, basic ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
        w->setPalette(p);
    }
    ds::ClientDataSet &d = dataSet();
    if (!basic || !d.isActive() || text(L("G_SYOZOKU_ID")).isEmpty()) return;
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(L("G_SYOZOKU_ID")).clear();
    showNames();
}

void TF_kosyu_sub::beforeStore()
{
    MasterEditDialog::beforeStore();
    ds::ClientDataSet &d = dataSet();
    const QVariant position = CB_KUBUN->currentIndex() >= 0 ? QVariant(CB_KUBUN->currentIndex()) : QVariant();
    if (d.fieldByName(L("KUBUN_ID")).value() == position) return;
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(L("KUBUN_ID")).setValue(position);
}

void TF_kosyu_sub::A_G_SYOZOKU_LISTExecute()
{
    if (!DBE_G_SYOZOKU_ID->isEnabled()) return;
    pickInto<TF_g_syozoku_list>(DBE_G_SYOZOKU_ID);
}

void TF_kosyu_sub::A_SYAIN_LISTExecute()
{
    pickInto<TF_syain_list>(DBE_J_SYAIN_ID);
}
