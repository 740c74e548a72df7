#include "TF_shido_sub.h"

#include "core/TDM_db_m.h"
#include "TDM_db_kyoiku.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syain_list.h"
#include "ui/DbTextControls.h"

#include <QAction>
#include <QLineEdit>

QPointer<TF_shido_sub> F_shido_sub;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
}

TF_shido_sub::TF_shido_sub(QWidget *parent)
    : MasterEditDialog({.dataSet = &DM_db_kyoiku->CDS_SHIDO,
                        .table = L("T_SHIDO"),
                        .keyField = L("SHIDO_ID"),
                        .codeField = L("SHIDO_CD"),
                        .keyProcedure = L("STR_GET_SHIDO_ID"),
                        .formName = L("F_shido_sub"),
                        .caption = S("指導内容登録"),
                        .size = QSize(375, 388),
                        .codeHint = S("指導内容のコード番号を入力します。　[F4]キーで自動採番します。")},
                       parent)
{
    if (!F_shido_sub) F_shido_sub = this;
    A_G_SYOZOKU_LIST = dialogAction(L("A_G_SYOZOKU_LIST"));
    connect(A_G_SYOZOKU_LIST, &QAction::triggered, this, &TF_shido_sub::A_G_SYOZOKU_LISTExecute);
    A_SYAIN_LIST = dialogAction(L("A_SYAIN_LIST"));
    connect(A_SYAIN_LIST, &QAction::triggered, this, &TF_shido_sub::A_SYAIN_LISTExecute);

    DBE_G_SYOZOKU_ID = codeWithName(L("G_SYOZOKU_ID"), L("SYOZOKU_NAME"), A_G_SYOZOKU_LIST,
                                    S("業務区分のコード番号を入力します。　[F4]キーでリストを表示します。"), &DBE_SYOZOKU_NAME);
    rows().add(S("業務区分"), {fit(DBE_G_SYOZOKU_ID, 90), DBE_SYOZOKU_NAME}, true);
    DBE_TANTO_GYOMU = edit(L("TANTO_GYOMU"), ImeMode::Open, S("担当業務を入力します。"));
    rows().add(S("担当業務"), DBE_TANTO_GYOMU, true);
    DBM_SHIDO_JIKOU = memo(L("SHIDO_JIKOU"), ImeMode::Open, S("指導事項を入力します。"), 60);
    rows().add(S("指導事項"), DBM_SHIDO_JIKOU, true);
    DBM_SHIDO_HOU = memo(L("SHIDO_HOU"), ImeMode::Open, S("指導方法を入力します。"), 48);
    rows().add(S("指導方法"), DBM_SHIDO_HOU, true);
    DBE_S_SYAIN_ID = codeWithName(L("S_SYAIN_ID"), L("SYAIN_NAME"), A_SYAIN_LIST,
                                  S("指導担当者のコード番号を入力します。　[F4]キーでリストを表示します。"), &DBE_SYAIN_NAME);
    rows().add(S("指導担当者"), {fit(DBE_S_SYAIN_ID, 90), DBE_SYAIN_NAME}, true);
    DBM_SHIDO_BASYO = memo(L("SHIDO_BASYO"), ImeMode::Open, S("指導実施場所を入力します。"), 48);
    rows().add(S("指導実施場所"), DBM_SHIDO_BASYO, true);
    DBM_BIKOU = memo(L("BIKOU"), ImeMode::Open, S("摘要を入力します。"), 48);
    rows().add(S("摘要"), DBM_BIKOU, true);

    addCheck({.passes = [this] { return !text(L("G_SYOZOKU_ID")).isEmpty(); },
              .message = S("業務区分を選択して下さい。"),
              .field = DBE_G_SYOZOKU_ID});
}

void TF_shido_sub::A_G_SYOZOKU_LISTExecute()
{
    pickInto<TF_g_syozoku_list>(DBE_G_SYOZOKU_ID);
}

void TF_shido_sub::A_SYAIN_LISTExecute()
{
    pickInto<TF_syain_list>(DBE_S_SYAIN_ID);
}
