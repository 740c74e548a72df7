#include "TF_genba_list.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"

#include <QAction>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

PickerDeclaration genbaListDeclaration()
{
    const QString word = DM_db_m ? DM_db_m->siteWord() : S("業務");
    return {
        .formName = L("F_genba_list"),
        .caption = word + S("リスト"),
        .clientSize = QSize(420, 420),
        .minimumSize = QSize(262, 100),
        .list = &DM_db_list->CDS_GENBA_LIST,
        .table = L("T_GENBA"),
        .keyField = L("GENBA_ID"),
        .codeField = L("GENBA_CD"),
        .nameField = L("GENBA_NAME"),
        .searchColumns = {{S("コードNo"), L("GENBA_CD")}, {S("名称"), L("GENBA_NAME")}},
        .baseQuery = L("SELECT G.*, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA FROM T_GENBA G"
                       " LEFT OUTER JOIN T_CUSTMOR C ON G.CUST_ID = C.CUST_ID WHERE G.GENBA_ID IS NOT NULL "),
        .columnPrefix = L("G."),
        .columns = {{.fieldName = L("GENBA_CD"), .title = S("コードNo"), .width = 80},
                    {.fieldName = L("GENBA_NAME"), .title = word, .width = 180},
                    {.fieldName = L("CUST_NAME"), .title = S("契約先"), .width = 140}},
        .hintNoun = word,
        .actions = PickerDeclaration::Actions::EditOnly,
    };
}

}

TF_genba_list::TF_genba_list(QWidget *parent) : PickerDialog(genbaListDeclaration(), parent)
{
    // Sites are kept in the site dialog, not from here.
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE}) a->setVisible(false);
}

void TF_genba_list::addConditions(QStringList &where, QVariantMap &params)
{
    if (m_custId.isEmpty()) return;
    where << L("G.CUST_ID = :CUST_ID");
    params.insert(L("CUST_ID"), m_custId);
}
