/*
 * Builds the editor of a guidance plan on top of GuidanceEditor, which is given the plan and
 * target data sets, the save callback and a limit on targets. The constructor adds the plan's text
 * controls and lays out the rows. After opening, afterDataSetOpen prepares a new plan or refreshes
 * the site of a stored one. F5 lets the user pick guidance content from the master and writes it
 * into the open plan through DM_db_kyoiku.
 */
#include "TF_shido_k_sub.h"
#include "TF_ap_kyoiku.h"

#include "TDM_db_kyoiku.h"
#include "TF_kosyu_list.h"

#include "core/TDM_db_list.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/Messages.h"

#include <QAction>

using namespace Qt::StringLiterals;

QPointer<TF_shido_k_sub> F_shido_k_sub;

TF_shido_k_sub::TF_shido_k_sub(QWidget *parent)
    : GuidanceEditor({.header = &DM_db_kyoiku->CDS_SHIDO_K,
                      .keyField = u"SHIDO_K_ID"_s,
                      .targets = &DM_db_kyoiku->CDS_SHIDO_K_SYAIN,
                      .save = [] { return DM_db_kyoiku->SHIDO_K_COMMIT(); },
                      .formName = u"F_shido_k_sub"_s,
                      .caption = u"指導計画"_s,
                      .designedSize = {427, 680},
                      .minimumSize = {427, 619},
                      .readName = u"A_SHIDO_LIST"_s,
                      .readCaption = u"読込 ［F5］"_s,
                      .readHint = u"指導内容をマスタから読み込みます。"_s,
                      .printHint = u"指導計画書を印刷します。"_s,
                      .printName = u"警備員指導計画書"_s,
                      .printAction = &TF_ap_kyoiku::A_SHIDO_K,
                      .targetLimit = 10},
                     parent)
{
    if (!F_shido_k_sub) F_shido_k_sub = this;
    // An alias of the base class's read action, not a second action.
    A_SHIDO_LIST = A_READ;
    connect(A_SHIDO_LIST, &QAction::triggered, this, &TF_shido_k_sub::A_SHIDO_LISTExecute);
    DBE_TANTO_GYOMU = edit(u"TANTO_GYOMU"_s, ImeMode::Open, u"担当業務を入力します。"_s);
    DBE_TANTO_GYOMU->setObjectName(u"DBE_TANTO_GYOMU"_s);
    DBM_SHIDO_JIKOU = memo(u"SHIDO_JIKOU"_s, u"指導事項を入力します。"_s);
    DBM_SHIDO_HOU = memo(u"SHIDO_HOU"_s, u"指導方法を入力します。"_s);
    DBM_SHIDO_BASYO = memo(u"SHIDO_BASYO"_s, u"指導実施場所を入力します。"_s);
    DBM_BIKOU = memo(u"BIKOU"_s, u"摘要を入力します。"_s);
    // DBM_BIKOU is left out, so its height stays free to follow the layout.
    for (DBMemo *m : {DBM_SHIDO_JIKOU, DBM_SHIDO_HOU, DBM_SHIDO_BASYO}) m->setFixedHeight(60);
    RxDBGrid1->setMinimumHeight(110);

    using DialogParts::sized;
    layOut({{u"実施日"_s, sized(DBE_SHIDO_DATE, 110)},
            {u"配置先"_s, siteRow()},
            {u"担当業務"_s, DBE_TANTO_GYOMU},
            {u"対象者"_s, RxDBGrid1, 2},
            {u"指導事項"_s, DBM_SHIDO_JIKOU},
            {u"指導方法"_s, DBM_SHIDO_HOU},
            {u"指導担当者"_s, instructorRow()},
            {u"指導実施場所"_s, DBM_SHIDO_BASYO},
            {u"摘要"_s, DBM_BIKOU, 1}});
}

TF_shido_k_sub::~TF_shido_k_sub()
{
    if (F_shido_k_sub == this) F_shido_k_sub = nullptr;
}

void TF_shido_k_sub::afterDataSetOpen()
{
    // A new plan starts from the values in newRecord(). Either branch has to finish before the
    // base class continues with the prepared record.
    if (isNew())
        DM_db_kyoiku->SHIDO_K_NEW(newRecord());
    else
        DM_db_kyoiku->SHIDO_K_SITE_REFRESH();
    GuidanceEditor::afterDataSetOpen();
}

void TF_shido_k_sub::A_SHIDO_LISTExecute()
{
    TF_shido_list p(this);
    const QString work = header().fieldByName(u"G_SYOZOKU_ID"_s).asString();
    // A plan without a work category leaves the picker's category unset. The category has to be
    // set before SHIDO_LIST_OPEN so that the opened list can take it into account.
    if (!work.isEmpty()) p.SetGSyozokuId(work);
    p.SHIDO_LIST_OPEN(QString());
    Msg::Exec(&p);
    // Closing without a choice leaves the plan's texts untouched.
    if (!p.OkFlg) return;
    DM_db_kyoiku->SHIDO_K_CONTENT_READ(DM_db_list->CDS_SHIDO_LIST);
}

#include "moc_TF_shido_k_sub.cpp"
