#include "TF_genba.h"
#include "TF_genba_sql.h"
#include "TF_genba_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "reports/TF_ap_m.h"
#include "ui/KanaTabBar.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTabBar>

QPointer<QWidget> F_genba;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : S("業務"); }

GridColumn column(const char *field, const QString &title, int width, Qt::Alignment align)
{
    return {.fieldName = L(field), .title = title, .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = align};
}

ListWindowDeclaration genbaList()
{
    const QString word = siteWord();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, centre = Qt::AlignCenter,
                        right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        .formName = L("F_genba"),
        .word = word,
        .list = &DM_db_m->CDS_Q_GENBA,
        .keyField = L("GENBA_ID"),
        .codeField = L("GENBA_CD"),
        .nameField = L("GENBA_NAME"),
        .columns = {column("GENBA_CD", S("コードNo"), 80, centre), column("CUST_NAME", S("契約先"), 160, left),
                    column("GENBA_NAME", word, 230, left)},
        .scrollingColumns = {column("GENBA_WORK", S("警備内容"), 160, left),
                             column("G_SYOZOKU_NAME", S("業務区分"), 80, centre),
                             column("TOKUTEI_FLG", S("種別"), 55, centre),
                             column("KADO_KAKUNIN_FLG", S("上番確認"), 55, centre),
                             column("HITSUYO_SU", S("人数"), 35, right),
                             column("START_DATE", S("開始日"), 80, centre),
                             column("END_DATE", S("終了日"), 80, centre),
                             column("END_FLG", S("契約区分"), 85, centre),
                             column("ADDRESS", S("勤務地"), 300, left),
                             column("BIKOU", S("備考"), 200, left)},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .editDialog = [](QWidget *p) -> EditDialog * { return new TF_genba_sub(p); },
        .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_GENBA_DELETE(key); },
        .oneRow = &DM_db_m->CDS_GENBA,
        .titleSort = {{L("GENBA_NAME"), L("GENBA_NAME_KANA")}, {L("CUST_NAME"), L("CUST_NAME_KANA")}},
        .codeTable = L("T_GENBA"),
        // An ended contract in red.
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &colors) {
            if (field == L("END_FLG") && list.valueAt(row, list.fieldByName(field)).toString() == S("契約終了"))
                colors.text = Qt::red;
        },
        // A board check of "1" reads "必要".
        .drawCell = [](QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row, const QString &field) {
            if (field != L("KADO_KAKUNIN_FLG") || list.valueAt(row, list.fieldByName(field)).toString() != L("1"))
                return false;
            p->save();
            p->setPen(QApplication::palette().color(QPalette::Text));
            p->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter, S("必要"));
            p->restore();
            return true;
        },
    };
}

SearchListDeclaration genbaSearch()
{
    const QString word = siteWord();
    return {
        .select = TF_genba::listSelect(),
        .sqlHint = S("表示する") + word + S("を絞り込みます。"),
        .printCaption = S("一覧 ［F10］"),
        .printHint = word + S("一覧表を印刷します。"),
        .print = [] { TF_ap_m::Run(S("業務一覧表"), &TF_ap_m::A_GENBAExecute); },
    };
}

}

QString TF_genba::listSelect()
{
    return L("SELECT  G. *,  C. CUST_CD,  C. CUST_NAME,  C. CUST_NAME_KANA,  GS. SYOZOKU_CD AS G_SYOZOKU_CD,"
             "  GS. SYOZOKU_NAME AS G_SYOZOKU_NAME FROM  T_GENBA G LEFT OUTER JOIN T_G_SYOZOKU GS ON"
             "  G. G_SYOZOKU_ID = GS. SYOZOKU_ID LEFT OUTER JOIN T_CUSTMOR C ON  G. CUST_ID = C. CUST_ID WHERE"
             "  G. GENBA_ID IS NOT NULL ");
}

TF_genba::TF_genba(QWidget *parent) : SearchListWindow(genbaList(), genbaSearch(), new TF_genba_sql, parent)
{
    if (!F_genba) F_genba = this;
    A_PRINT->setText(S("一覧表"));
    A_CD_FORMAT->setVisible(true);
    A_PRINT_SEIKYU = addListAction(S("請求単価一覧表"), S("請求単価一覧表の印刷プレビューを表示します。"), Qt::Key_F11);
    A_PRINT_SEIKYU->setEnabled(false);
    // Enabled with the site list print by the first confirmed search.
    connect(A_PRINT, &QAction::enabledChanged, A_PRINT_SEIKYU, &QAction::setEnabled);
    connect(A_PRINT_SEIKYU, &QAction::triggered, this, &TF_genba::A_PRINT_SEIKYUExecute);
    addToolButton(A_PRINT_SEIKYU, S("単価 ［F11］"), style()->standardIcon(QStyle::SP_FileDialogInfoView), A_CLOSE);
    M_LIST->insertAction(A_CSV_OUT, A_PRINT_SEIKYU);

    // Kana-row tabs: each change searches with what the dialog holds.
    TC_KANA = KanaTabBar::create(S("ふりがなで一覧を絞り込みます。"));
    addAboveGrid(TC_KANA);
    connect(TC_KANA, &QTabBar::currentChanged, this, [this] {
        try {
            A_EXECSQLExecute();
        } catch (const std::exception &e) {
            list().close();
            Record_Count();
            RecordCountCheck();
            Msg::Error(QString::fromUtf8(e.what()), this);
        }
    });
}

void TF_genba::Load()
{
    const SqlConditions c = Conditions()->Conditions();
    QStringList where;
    QVariantMap params;
    KanaTabBar::addCondition(where, params, L("G.GENBA_NAME_KANA"), TC_KANA);
    QString sql = listSelect() + c.andTerms();
    for (const QString &w : where) sql += L("AND ") + w + QLatin1Char(' ');
    sql += MainLink::settings().SortByKey() ? L("ORDER BY GENBA_ID") : L("ORDER BY GENBA_CD");
    ds::ClientDataSet &l = list();
    l.setCommandText(sql);
    c.bindTo(l);
    for (auto it = params.begin(); it != params.end(); ++it) l.setParam(it.key(), it.value());
    l.open();
}

bool TF_genba::DeleteRow(const QString &key) { return DM_db_m && DM_db_m->GENBA_DELETE(key); }

void TF_genba::A_PRINT_SEIKYUExecute()
{
    if (!A_PRINT_SEIKYU->isEnabled() || !list().isActive()) return;
    PrintList([] { TF_ap_m::Run(S("請求単価一覧表"), &TF_ap_m::A_S_PATTERNExecute); });
}
