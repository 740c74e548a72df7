/*
 * Provides a search list of amounts by guard and item type, with the differences between such
 * lists taken from a StandingListDeclaration. The declaration supplies the select, type columns,
 * sort orders and print action, while the guard columns, commands and condition rows are set up
 * here. Load joins the select with the dialog's conditions, and the edit command opens the guard's
 * information instead of the listed row. The select has to use the table aliases S and X, because
 * the condition rows refer to them.
 */
#include "StandingListWindow.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "masters/MasterReferences.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_syozoku_list.h"
#include "reports/TF_ap_m.h"
#include "ui/ConditionRows.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

GridColumn standingColumn(const char *field, const char *title, int width, Qt::Alignment align = Qt::AlignCenter)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width,
            .titleAlignment = Qt::AlignCenter, .alignment = align};
}

ListWindowDeclaration standingList(const StandingListDeclaration &d)
{
    QList<GridColumn> columns{standingColumn("SYAIN_CD", "コードNo", 80),
                              standingColumn("SYAIN_NAME", "隊員", 120, Qt::AlignLeft | Qt::AlignVCenter),
                              standingColumn("SYOZOKU_NAME", "隊員所属", 100),
                              standingColumn("KOYO_KUBUN", "雇用区分", 80)};
    // The list's own columns go between the guard columns and the amount, which stays last.
    columns += d.typeColumns;
    columns << standingColumn("KIN", "金額", 80, Qt::AlignRight | Qt::AlignVCenter);
    // DM_db_lookup must exist before the window is built, as the address of its guard dataset is
    // taken here.
    return {
        .formName = d.formName,
        .word = d.word,
        .statusHint = u"行ダブルクリックで隊員情報の表示"_s,
        .list = d.list,
        .keyField = d.keyField,
        .codeField = u"SYAIN_CD"_s,
        .nameField = u"SYAIN_NAME"_s,
        .columns = columns,
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .titleSort = {{u"SYAIN_NAME"_s, u"SYAIN_NAME_KANA"_s}},
        .fitField = d.typeNameField,
        .lookup = &DM_db_lookup->CDS_T_SYAIN,
    };
}

// The options of a code row: an empty code is null (である) or not null
// (でない); an unknown code an empty key.
ConditionRowDeclaration standingCodeOptions(const QString &label)
{
    return {.label = label, .upperCase = true, .blank = ConditionBlank::Null};
}

}

QString StandingListWindow::noRightText() { return u"実行する権限がありません。"_s; }

ConditionRowDeclaration StandingListWindow::affiliationRow()
{
    return ConditionRows::code(references::codeTable(u"T_SYOZOKU"_s), u"S.SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s,
                               standingCodeOptions(u"隊員所属"_s));
}

ConditionRowDeclaration StandingListWindow::guardRow()
{
    return ConditionRows::code(references::guard(), u"X.SYAIN_ID"_s, u"E_SYAIN_CD"_s, standingCodeOptions(u"隊員"_s));
}

ConditionRowDeclaration StandingListWindow::employmentRow()
{
    return {.label = u"雇用区分"_s, .kind = ConditionKind::Choice, .column = u"S.KOYO_KUBUN"_s,
            .valueName = u"CB_KOYO_KUBUN"_s,
            .items = {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s}};
}

// The base class is initialised before m_standing, so decl is still whole while the base arguments
// are read and is moved from only afterwards. The two print lambdas read m_standing instead, so
// they must not run until construction is past that point.
StandingListWindow::StandingListWindow(StandingListDeclaration decl, ConditionDialog *conditions, QWidget *parent)
    : SearchListWindow(standingList(decl),
                       {.select = decl.select,
                        .sqlHint = u"条件を指定して%1の一覧を作成します。"_s.arg(decl.typeTitle),
                        .printCaption = u"印刷 [F10]"_s,
                        .printHint = u"%1を印刷します。"_s.arg(decl.word),
                        .print = [this] {
                            // The row is found again by its guard and type afterwards.
                            const ds::ClientDataSet &l = list();
                            // An empty list leaves an empty guard, which makes afterPrint skip its
                            // search.
                            m_printedGuard = l.isEmpty() ? QString() : l.fieldByName(u"SYAIN_ID"_s).asString();
                            m_printedType = l.isEmpty() ? QString() : l.fieldByName(m_standing.typeField).asString();
                            TF_ap_m::Run({.printName = m_standing.printName, .action = m_standing.print});
                        },
                        .afterPrint = [this] {
                            ds::ClientDataSet &l = list();
                            // Guard and type are searched together, since a guard can have rows of
                            // several types.
                            if (!m_printedGuard.isEmpty() && l.isActive())
                                l.locate(u"SYAIN_ID;"_s + m_standing.typeField,
                                         QVariantList{m_printedGuard, m_printedType});
                        }},
                       conditions, parent),
      m_standing(std::move(decl))
{
    // No new, delete or code width here; "編集" is the guard's information.
    for (QAction *a : {A_INSERT, A_DELETE, A_CD_FORMAT}) dropCommand(a);
    A_LOAD->setText(u"隊員情報"_s);
    A_LOAD->setToolTip(u"選択している隊員の情報を表示します。"_s);
    A_LOAD->setStatusTip(A_LOAD->toolTip());
    // The result is tested because an action may have no tool button.
    if (QToolButton *b = toolButtonOf(A_LOAD)) b->setText(u"隊員 ［F2］"_s);
    A_EXCEL->setText(u"Excel出力"_s);
    if (QToolButton *b = toolButtonOf(A_EXCEL)) b->setText(u"Excel [F8]"_s);
    // QMenu::clear deletes actions that the menu itself owns and shows nowhere else, so the
    // commands added back below have to belong to another object.
    M_LIST->clear();
    M_LIST->addAction(A_LOAD);
    M_LIST->addSeparator();
    M_LIST->addActions({A_SQL, A_PRINT});
    M_LIST->addSeparator();
    M_LIST->addActions({A_CSV_OUT, A_EXCEL});
    M_LIST->addSeparator();
    M_LIST->addAction(A_CLOSE);
    // With this policy the grid's context menu is made of the actions added to the grid.
    RxDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    RxDBGrid1->addAction(A_LOAD);
}

void StandingListWindow::Load()
{
    const SqlConditions c = Conditions()->Conditions();
    ds::ClientDataSet &l = list();
    // An index left from an earlier title sort would override the ORDER BY of the new query.
    l.setIndexFieldNames(QString());
    // The parts are joined without separators, so the select and the condition terms must bring
    // their own trailing white space before ORDER BY.
    l.setCommandText(m_standing.select + c.andTerms() + u"ORDER BY "_s
                     + (MainLink::settings().SortByKey() ? m_standing.orderByKey : m_standing.orderByCode));
    // Binding follows the command text, whose condition terms contain the parameters, and comes
    // before open, which runs the query.
    c.bindTo(l);
    l.open();
}

// Opens the guard of the current list row; key identifies the listed row and is only handed back.
// Without the right for A_M_SYAIN it warns and returns false, leaving savedKey untouched.
bool StandingListWindow::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    if (!MainLink::mayOpen(u"A_M_SYAIN"_s)) {
        Msg::Warning(noRightText(), this);
        return false;
    }
    ds::ClientDataSet &l = list();
    // Held in an optional so that it can end before the function does: it covers building and
    // filling the dialog, and the reset takes it away before the dialog waits for input.
    std::optional<Hourglass> hourglass(std::in_place);
    TF_syain_sub dlg(window());
    dlg.SetSyainId(l.fieldByName(u"SYAIN_ID"_s).asString());
    dlg.SetSyainCd(l.fieldByName(u"SYAIN_CD"_s).asString());
    dlg.SetMode(EditDialog::Mode::Edit);
    hourglass.reset();
    Msg::Exec(&dlg);
    // The listed row keeps its key whether or not the guard was changed; the return value tells
    // whether the dialog committed.
    if (savedKey) *savedKey = key;
    return dlg.CommitFlg();
}

#include "moc_StandingListWindow.cpp"
