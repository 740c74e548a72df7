/*
 * Builds the master dialog in which one guidance content entry is registered. MasterEditDialog
 * gets the table, key and code settings; the constructor then adds the entry's rows in display
 * order and one check that a work category is given. Work category and instructor are codes with a
 * name box beside them, each backed by a list action whose handler picks into the code box. The
 * controls are bound to CDS_SHIDO of DM_db_kyoiku, which has to exist beforehand.
 */
#include "TF_shido_sub.h"

#include "core/TDM_db_m.h"
#include "TDM_db_kyoiku.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syain_list.h"
#include "ui/DbTextControls.h"

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_shido_sub> F_shido_sub;

namespace {
}

TF_shido_sub::TF_shido_sub(QWidget *parent)
    : MasterEditDialog({.dataSet = &DM_db_kyoiku->CDS_SHIDO,
                        .table = u"T_SHIDO"_s,
                        .keyField = u"SHIDO_ID"_s,
                        .codeField = u"SHIDO_CD"_s,
                        .keyProcedure = u"STR_GET_SHIDO_ID"_s,
                        .formName = u"F_shido_sub"_s,
                        .caption = u"指導内容登録"_s,
                        .size = QSize(375, 388),
                        .codeHint = u"指導内容のコード番号を入力します。　[F4]キーで自動採番します。"_s},
                       parent)
{
    // Further instances leave the pointer to the first one.
    if (!F_shido_sub) F_shido_sub = this;
    // The list actions are made before the rows because codeWithName takes them as arguments.
    A_G_SYOZOKU_LIST = dialogAction(u"A_G_SYOZOKU_LIST"_s);
    connect(A_G_SYOZOKU_LIST, &QAction::triggered, this, &TF_shido_sub::A_G_SYOZOKU_LISTExecute);
    A_SYAIN_LIST = dialogAction(u"A_SYAIN_LIST"_s);
    connect(A_SYAIN_LIST, &QAction::triggered, this, &TF_shido_sub::A_SYAIN_LISTExecute);

    // Creates two controls: the code box is returned and the name box is stored through the last
    // argument. The call therefore has to precede the row that uses DBE_SYOZOKU_NAME.
    DBE_G_SYOZOKU_ID = codeWithName(u"G_SYOZOKU_ID"_s, u"SYOZOKU_NAME"_s, A_G_SYOZOKU_LIST,
                                    u"業務区分のコード番号を入力します。　[F4]キーでリストを表示します。"_s, &DBE_SYOZOKU_NAME);
    rows().add(u"業務区分"_s, {fit(DBE_G_SYOZOKU_ID, 90), DBE_SYOZOKU_NAME}, true);
    DBE_TANTO_GYOMU = edit(u"TANTO_GYOMU"_s, ImeMode::Open, u"担当業務を入力します。"_s);
    rows().add(u"担当業務"_s, DBE_TANTO_GYOMU, true);
    DBM_SHIDO_JIKOU = memo(u"SHIDO_JIKOU"_s, ImeMode::Open, u"指導事項を入力します。"_s, 60);
    rows().add(u"指導事項"_s, DBM_SHIDO_JIKOU, true);
    DBM_SHIDO_HOU = memo(u"SHIDO_HOU"_s, ImeMode::Open, u"指導方法を入力します。"_s, 48);
    rows().add(u"指導方法"_s, DBM_SHIDO_HOU, true);
    // Works as for the work category, here filling DBE_SYAIN_NAME before its row is added.
    DBE_S_SYAIN_ID = codeWithName(u"S_SYAIN_ID"_s, u"SYAIN_NAME"_s, A_SYAIN_LIST,
                                  u"指導担当者のコード番号を入力します。　[F4]キーでリストを表示します。"_s, &DBE_SYAIN_NAME);
    rows().add(u"指導担当者"_s, {fit(DBE_S_SYAIN_ID, 90), DBE_SYAIN_NAME}, true);
    DBM_SHIDO_BASYO = memo(u"SHIDO_BASYO"_s, ImeMode::Open, u"指導実施場所を入力します。"_s, 48);
    rows().add(u"指導実施場所"_s, DBM_SHIDO_BASYO, true);
    DBM_BIKOU = memo(u"BIKOU"_s, ImeMode::Open, u"摘要を入力します。"_s, 48);
    rows().add(u"摘要"_s, DBM_BIKOU, true);

    // The check fails while G_SYOZOKU_ID is empty and names the code box as the field concerned.
    // The instructor has no such check here, so this dialog does not itself demand one.
    addCheck({.passes = [this] { return !text(u"G_SYOZOKU_ID"_s).isEmpty(); },
              .message = u"業務区分を選択して下さい。"_s,
              .field = DBE_G_SYOZOKU_ID});
}

void TF_shido_sub::A_G_SYOZOKU_LISTExecute()
{
    // The template argument selects the list dialog; the control receives the picked entry.
    pickInto<TF_g_syozoku_list>(DBE_G_SYOZOKU_ID);
}

void TF_shido_sub::A_SYAIN_LISTExecute()
{
    pickInto<TF_syain_list>(DBE_S_SYAIN_ID);
}

#include "moc_TF_shido_sub.cpp"
