/*
 * Builds the editor of a guidance record on top of GuidanceEditor, which receives the header and
 * target data sets and the save callback. The constructor adds the time boxes and memos and lays
 * out the rows. Once the data sets are open, afterDataSetOpen fills a new record or completes a
 * stored one, and F5 copies in a plan chosen in TF_shido_k_list. Controls and plan reading work on
 * the shared data sets of DM_db_kyoiku.
 */
#include "TF_shido_j_sub.h"
#include "TF_ap_kyoiku.h"

#include "TDM_db_kyoiku.h"
#include "TF_shido_k_list.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"
#include "ui/DateBox.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_shido_j_sub> F_shido_j_sub;

TF_shido_j_sub::TF_shido_j_sub(QWidget *parent)
    : GuidanceEditor({.header = &DM_db_kyoiku->CDS_SHIDO_J,
                      .keyField = u"SHIDO_J_ID"_s,
                      .targets = &DM_db_kyoiku->CDS_SHIDO_J_SYAIN,
                      .save = [] { return DM_db_kyoiku->SHIDO_J_COMMIT(); },
                      .formName = u"F_shido_j_sub"_s,
                      .caption = u"指導実施"_s,
                      .designedSize = {427, 600},
                      .minimumSize = {427, 530},
                      .readName = u"A_SHIDO_K_LIST"_s,
                      .readCaption = u"読込 ［F5］"_s,
                      .readHint = u"指導計画を読み込みます。"_s,
                      .printHint = u"指導実施簿を印刷します。"_s,
                      .printName = u"警備員指導実施簿"_s,
                      .printAction = &TF_ap_kyoiku::A_SHIDO_J,
                      .addMovesToListed = true},
                     parent)
{
    if (!F_shido_j_sub) F_shido_j_sub = this;
    // Both names point to one QAction of the base class, so a change through either shows in the
    // other.
    A_SHIDO_K_LIST = A_READ;
    connect(A_SHIDO_K_LIST, &QAction::triggered, this, &TF_shido_j_sub::A_SHIDO_K_LISTExecute);
    A_COMMIT->setToolTip(u"内容を登録して画面を閉じます。"_s);
    A_CANCEL->setToolTip(u"編集を中止して画面を閉じます。"_s);
    // The object name is derived from the field: "S_TIME" gives "DBE_S_TIME". Hints are narrow
    // literals here, hence fromUtf8.
    const auto time = [this](const char *field, const char *hint) {
        auto *e = new DBTimeEdit(header(), QString::fromLatin1(field));
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        e->setToolTip(QString::fromUtf8(hint));
        e->setAlignment(Qt::AlignCenter);
        Ime::setMode(e, ImeMode::Close);
        return e;
    };
    DBE_S_TIME = time("S_TIME", "開始時間を入力します。");
    DBE_E_TIME = time("E_TIME", "終了時間を入力します。");
    DBM_SHIDO_BASYO = memo(u"SHIDO_BASYO"_s, u"指導実施場所を入力します。"_s);
    DBM_SHIDO_BASYO->setFixedHeight(48);
    DBM_SHIDO_JIKOU = memo(u"SHIDO_JIKOU"_s, u"指導事項を入力します。"_s);
    RxDBGrid1->setMinimumHeight(110);

    using DialogParts::sized;
    // Falls back to a fixed word when the master data module does not exist.
    const QString site = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    layOut({{u"実施日"_s, DialogParts::inRow({sized(DBE_SHIDO_DATE, 110), sized(DBE_S_TIME, 50),
                                              DialogParts::note(u"～"_s), sized(DBE_E_TIME, 50)})},
            {site, siteRow()},
            {u"実施者"_s, instructorRow()},
            {u"実施場所"_s, DBM_SHIDO_BASYO},
            {u"対象者"_s, RxDBGrid1, 2},
            {u"指導事項\nの概要"_s, DBM_SHIDO_JIKOU, 1}});
}

TF_shido_j_sub::~TF_shido_j_sub()
{
    if (F_shido_j_sub == this) F_shido_j_sub = nullptr;
}

void TF_shido_j_sub::afterDataSetOpen()
{
    // The record is prepared before the base class runs its own step, so keep this order.
    if (isNew())
        DM_db_kyoiku->SHIDO_J_NEW(newRecord());
    else
        DM_db_kyoiku->SHIDO_J_SITE_SHOW();
    GuidanceEditor::afterDataSetOpen();
}

void TF_shido_j_sub::A_SHIDO_K_LISTExecute()
{
    // Declared outside the block so that the picker outlives the hourglass, which covers building
    // and prefilling but not the time the dialog is open.
    std::unique_ptr<TF_shido_k_list> p;
    {
        Hourglass wait;
        p = std::make_unique<TF_shido_k_list>(this);
        const QVariant date = header().fieldByName(u"SHIDO_DATE"_s).value();
        // A null date becomes an empty text, with which the picker shows no plans. The picker is
        // still hidden here, so neither assignment runs a query; showing it does.
        p->E_SHIDO_DATE->setText(date.isNull() ? QString() : date.toDateTime().date().toString(u"yyyy/MM/dd"_s));
        p->E_GENBA_CD->setText(header().fieldByName(u"GENBA_CD"_s).asString());
    }
    Msg::Exec(p.get());
    // The plan comes from the list data set in DM_db_list, which the picker leaves on the chosen
    // row.
    if (p->OkFlg) DM_db_kyoiku->SHIDO_K_READ(DM_db_list->CDS_SHIDO_K_LIST);
}

#include "moc_TF_shido_j_sub.cpp"
