/*
 * Edits one course in a dialog whose fields are bound to CDS_KOSYU, except the category box, which
 * is kept in step by hand. The box is filled when the dialog is shown, set from KUBUN_ID once the
 * data set is open, and written back in beforeStore. The category shown also decides whether the
 * work category can be entered, so each path that changes the box must end in applyCategoryRule.
 * Loading, checking and saving are driven by MasterEditDialog through the overridden hooks.
 */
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

using namespace Qt::StringLiterals;

QPointer<TF_kosyu_sub> F_kosyu_sub;

namespace {


// Returns the first column of each row as text and skips nulls, so a course without a method adds
// no blank entry. A closed connection gives an empty list; a database error ends the reading and
// returns the rows collected so far.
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

// Compared with the text shown in the category box, so it must equal the name stored in
// T_KOSYU_KUBUN exactly.
QString TF_kosyu_sub::basicCategory() { return u"基本教育"_s; }

TF_kosyu_sub::TF_kosyu_sub(QWidget *parent)
    : MasterEditDialog({.dataSet = &DM_db_kyoiku->CDS_KOSYU,
                        .table = u"T_KOSYU"_s,
                        .keyField = u"KOSYU_ID"_s,
                        .codeField = u"KOSYU_CD"_s,
                        .keyProcedure = u"STR_GET_KOSYU_ID"_s,
                        .formName = u"F_kosyu_sub"_s,
                        .caption = u"教育内容登録"_s,
                        .size = QSize(376, 390),
                        .codeHint = u"教育内容のコード番号を入力します。　[F4]キーで自動採番します。"_s},
                       parent)
{
    // The first dialog alive keeps the global pointer; a second one opened meanwhile does not
    // replace it.
    if (!F_kosyu_sub) F_kosyu_sub = this;
    auto action = [this](const char *name, void (TF_kosyu_sub::*run)()) {
        QAction *a = dialogAction(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    // The actions are made before the fields, because codeWithName below takes the list actions as
    // pointers and needs them set.
    A_CB_READ = action("A_CB_READ", &TF_kosyu_sub::A_CB_READExecute);
    A_G_SYOZOKU_LIST = action("A_G_SYOZOKU_LIST", &TF_kosyu_sub::A_G_SYOZOKU_LISTExecute);
    A_SYAIN_LIST = action("A_SYAIN_LIST", &TF_kosyu_sub::A_SYAIN_LISTExecute);
    ds::ClientDataSet &d = dataSet();

    CB_KUBUN = new QComboBox;
    CB_KUBUN->setObjectName(u"CB_KUBUN"_s);
    CB_KUBUN->setToolTip(u"教育区分を選択します。"_s);
    // activated is emitted for a choice by the user only, so filling the box or setting its index
    // in code does not put the record into edit state.
    connect(CB_KUBUN, &QComboBox::activated, this, &TF_kosyu_sub::categoryChosen);
    rows().add(u"教育区分"_s, fit(CB_KUBUN, 140));

    DBE_G_SYOZOKU_ID = codeWithName(u"G_SYOZOKU_ID"_s, u"SYOZOKU_NAME"_s, A_G_SYOZOKU_LIST,
                                    u"業務区分のコード番号を入力します。　[F4]キーでリストを表示します。"_s, &DBE_SYOZOKU_NAME);
    rows().add(u"業務区分"_s, {fit(DBE_G_SYOZOKU_ID, 90), DBE_SYOZOKU_NAME}, true);

    DBE_KOSYU_NAME = edit(u"KOSYU_NAME"_s, ImeMode::Close, u"教育事項を入力します。"_s);
    rows().add(u"教育事項"_s, DBE_KOSYU_NAME, true);
    DBM_NAIYO = memo(u"NAIYO"_s, ImeMode::Open, u"具体的内容を入力します。"_s, 110);
    rows().add(u"具体的内容"_s, DBM_NAIYO, true);

    DBCB_HOUHOU = new DBWordComboBox(d, u"HOUHOU"_s, {});
    DBCB_HOUHOU->setObjectName(u"DBCB_HOUHOU"_s);
    DBCB_HOUHOU->setToolTip(u"教育方法を入力または選択します。"_s);
    Ime::setMode(DBCB_HOUHOU, ImeMode::Open);
    rows().add(u"教育方法"_s, DBCB_HOUHOU, true);

    auto number = [this](const char *field, const char *hint) {
        DBEdit *e = edit(QString::fromLatin1(field), ImeMode::Close, QString::fromUtf8(hint));
        // Gives the object names DBE_JIKAN1 to DBE_JIKAN3, the same as the members.
        e->setObjectName(QStringLiteral("DBE_") + QString::fromLatin1(field));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fit(e, 50);
        return e;
    };
    DBE_JIKAN1 = number("JIKAN1", "新任教育（一般）の教育時間数を入力します。");
    DBE_JIKAN2 = number("JIKAN2", "新任教育（特例）の教育時間数を入力します。");
    DBE_JIKAN3 = number("JIKAN3", "現任教育の教育時間数を入力します。");
    rows().add(u"教育時間数"_s, {new QLabel(u"新任　一般"_s), DBE_JIKAN1, new QLabel(u"特例"_s), DBE_JIKAN2,
                                new QLabel(u"現任"_s), DBE_JIKAN3});

    DBE_J_SYAIN_ID = codeWithName(u"J_SYAIN_ID"_s, u"SYAIN_NAME"_s, A_SYAIN_LIST,
                                  u"実施者のコード番号を入力します。　[F4]キーでリストを表示します。"_s, &DBE_SYAIN_NAME);
    rows().add(u"実施者"_s, {fit(DBE_J_SYAIN_ID, 90), DBE_SYAIN_NAME}, true);

    // An index of -1 occurs when the category list is empty, for instance after a failed query;
    // the check then stops the save.
    addCheck({.passes = [this] { return CB_KUBUN->currentIndex() >= 0; },
              .message = u"教育区分を選択して下さい。"_s,
              .field = CB_KUBUN});
    // A disabled field counts as passed, since applyCategoryRule has emptied it on purpose for the
    // basic category.
    addCheck({.passes = [this] { return !DBE_G_SYOZOKU_ID->isEnabled() || !text(u"G_SYOZOKU_ID"_s).isEmpty(); },
              .message = u"業務区分を選択して下さい。"_s,
              .field = DBE_G_SYOZOKU_ID});
    trimOnSave({u"KOSYU_NAME"_s});
}

TF_kosyu_sub::~TF_kosyu_sub() = default;

void TF_kosyu_sub::showEvent(QShowEvent *e)
{
    // The lists are filled before the base handles the event, so that entries exist when a stored
    // position is to be selected.
    A_CB_READExecute();
    MasterEditDialog::showEvent(e);
}

void TF_kosyu_sub::A_CB_READExecute()
{
    const QSignalBlocker block(CB_KUBUN);
    CB_KUBUN->clear();
    // KUBUN_ID stores an index into this list, so the sort order is part of the stored data's
    // meaning. Changing it, or adding a name that sorts earlier, shifts which category a stored
    // number selects.
    CB_KUBUN->addItems(firstColumn(u"SELECT KUBUN_NAME FROM T_KOSYU_KUBUN ORDER BY 1 "_s));
    DBCB_HOUHOU->setWords(firstColumn(u"SELECT DISTINCT HOUHOU FROM T_KOSYU ORDER BY 1"_s));
}

void TF_kosyu_sub::afterDataSetOpen()
{
    // The entry at the stored position (the first when none).
    const ds::Field *k = dataSet().isActive() ? dataSet().findField(u"KUBUN_ID"_s) : nullptr;
    // Null or a closed data set counts as 0. With three entries, a stored 2 selects the third and
    // a stored 5 falls back to the first; without entries the index becomes -1.
    const int position = k && !k->isNull() ? int(k->asInteger()) : 0;
    {
        const QSignalBlocker block(CB_KUBUN);
        CB_KUBUN->setCurrentIndex(position < CB_KUBUN->count() ? position : (CB_KUBUN->count() ? 0 : -1));
    }
    applyCategoryRule();
    MasterEditDialog::afterDataSetOpen();
}

// Opens the record for editing at once, or appends one to an empty set, so the choice counts as a
// change. KUBUN_ID itself is not written until beforeStore.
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
        // A disabled field takes the dialog's button colour as its background, and the normal base
        // colour returns when another category is chosen.
        p.setColor(QPalette::Base, basic ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
        w->setPalette(p);
    }
    ds::ClientDataSet &d = dataSet();
    // Goes on only when there is a work category to clear, so merely showing a basic course that
    // has none does not start an edit.
    if (!basic || !d.isActive() || text(u"G_SYOZOKU_ID"_s).isEmpty()) return;
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(u"G_SYOZOKU_ID"_s).clear();
    // The name beside the code is refreshed, as it would otherwise still show the cleared work
    // category.
    showNames();
}

void TF_kosyu_sub::beforeStore()
{
    MasterEditDialog::beforeStore();
    ds::ClientDataSet &d = dataSet();
    const QVariant position = CB_KUBUN->currentIndex() >= 0 ? QVariant(CB_KUBUN->currentIndex()) : QVariant();
    // An unchanged position returns early, which keeps an untouched record out of edit state.
    if (d.fieldByName(u"KUBUN_ID"_s).value() == position) return;
    if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(u"KUBUN_ID"_s).setValue(position);
}

void TF_kosyu_sub::A_G_SYOZOKU_LISTExecute()
{
    // The action can be triggered apart from the field, so the picker is refused here while the
    // field is disabled.
    if (!DBE_G_SYOZOKU_ID->isEnabled()) return;
    pickInto<TF_g_syozoku_list>(DBE_G_SYOZOKU_ID);
}

void TF_kosyu_sub::A_SYAIN_LISTExecute()
{
    pickInto<TF_syain_list>(DBE_J_SYAIN_ID);
}

#include "moc_TF_kosyu_sub.cpp"
