/*
 * Shows the list of guards with search conditions, kana tabs, deletion and printing. Load builds
 * the statement for the full list and for a search alike; A_EXECSQLExecute raises m_searching
 * around it, and only then do the conditions and the kana tab count. Accepting the conditions and
 * changing the tab both lead there, so the two filters work together. The print commands each pass
 * one report action of TF_ap_m to PrintList.
 */
#include "TF_syain.h"
#include "TF_syain_picture.h"
#include "TF_syain_sql.h"
#include "TF_syain_sub.h"

#include "core/KanaRows.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "reports/TF_ap_m.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_syain;

namespace {

constexpr Qt::Alignment kCentre = Qt::AlignCenter;

GridColumn centred(const char *field, const char *title, int width)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width,
            .titleAlignment = kCentre, .alignment = kCentre};
}

// Callers pass only the horizontal alignment; the vertical centring is added here. The title is
// centred whatever the cells use, so amounts at the right still have a centred heading.
GridColumn plain(const char *field, const char *title, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width,
            .titleAlignment = kCentre, .alignment = alignment | Qt::AlignVCenter};
}

// Code and name form a group of their own, apart from the scrolling columns. AGE and KINZOKU are
// not selected by listSelect, so the dataset has to supply them itself; a new column needs its
// field in one of these two places.
ListWindowDeclaration guardList()
{
    // centred() has no argument for visibility, so this column is made first and hidden before it
    // goes into the list.
    GridColumn hiddenCode = centred("SYOZOKU_CD", "コードNo", 60);
    hiddenCode.visible = false;
    const Qt::Alignment right = Qt::AlignRight;
    return {
        .formName = QStringLiteral("F_syain"),
        .word = u"隊員"_s,
        .list = &DM_db_m->CDS_Q_SYAIN,
        .keyField = QStringLiteral("SYAIN_ID"),
        .codeField = QStringLiteral("SYAIN_CD"),
        .nameField = QStringLiteral("SYAIN_NAME"),
        .columns = {centred("SYAIN_CD", "コードNo", 80), plain("SYAIN_NAME", "氏名", 120)},
        .scrollingColumns = {
            hiddenCode,
            centred("SYOZOKU_NAME", "所属", 100),
            centred("MINARAI_FLG", "見習", 30),
            centred("BIRTH", "生年月日", 80),
            centred("AGE", "年齢", 30),
            centred("SEX", "性別", 30),
            centred("BLOOD", "血液;型", 35),
            centred("KOYO_KUBUN", "雇用区分", 70),
            centred("KIHON_HOU", "給与;計算", 40),
            centred("SHIKYU_KUBUN", "支給区分", 60),
            plain("GEKKYU", "月給", 60, right),
            plain("NIKKYU", "日給", 60, right),
            plain("JIKYU", "時給", 60, right),
            centred("NYUSYA", "入社日", 80),
            centred("TAISYA", "退職日", 80),
            centred("KINZOKU", "勤続;年数", 65),
            centred("TEL1", "電話番号", 100),
            centred("TEL2", "携帯電話", 100),
            centred("SHINDAN_DATE", "健康診断;受診日", 80),
            centred("KETSUATSU_MAX", "最高;血圧", 40),
            centred("KETSUATSU_MIN", "最低;血圧", 40),
            plain("DOCTOR_SYOKEN", "医師の所見", 200),
            plain("K_R_NAME", "緊急連絡先", 100),
            centred("K_R_TSUZUKIGARA", "続柄", 50),
            centred("K_R_TEL", "電話番号", 100),
            centred("PHOTO_DATE", "写真撮影日", 80),
        },
        .titleHeight = 32,
        .gridFontSize = 12,
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_syain_sub(parent); },
        .deleteCheck = [](const QString &key) { return DM_db_delete->CHK_SYAIN_DELETE(key); },
        .titleSort = {{QStringLiteral("SYAIN_NAME"), QStringLiteral("SYAIN_NAME_KANA")}},
        .lookup = &DM_db_lookup->CDS_T_SYAIN,
        .codeTable = QStringLiteral("T_SYAIN"),
        // Guards with a leaving date, past or future, in red.
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &, bool, GridCellColors &colors) {
            // Reads the row being painted, which need not be the dataset's current row.
            if (!list.valueAt(row, list.fieldByName(QStringLiteral("TAISYA"))).isNull()) colors.text = Qt::red;
        },
    };
}

}

// The condition on SYAIN_ID gives the statement a WHERE clause even when no condition is set, so
// further terms can always be appended with AND; the blank at the end separates them. The outer
// join keeps guards without an affiliation.
QString TF_syain::listSelect()
{
    return QStringLiteral(
        "SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.SYOZOKU_ID, S.MINARAI_FLG, S.BIRTH,"
        " S.SEX, S.BLOOD, S.KOYO_KUBUN, S.KIHON_HOU, S.SHIKYU_KUBUN, S.GEKKYU, S.NIKKYU, S.JIKYU, S.NYUSYA,"
        " S.TAISYA, S.TEL1, S.TEL2, S.SHINDAN_DATE, S.KETSUATSU_MAX, S.KETSUATSU_MIN, S.DOCTOR_SYOKEN,"
        " S.K_R_NAME, S.K_R_TSUZUKIGARA, S.K_R_TEL, S.PHOTO_DATE, S.YUBIN, S.ADDRESS1, S.ADDRESS2, S.ADDRESS3,"
        " S.ADDRESS4, S.ADDRESS5, S.BIKOU, S.EMAIL, S.HOSPITAL_NAME, Z.SYOZOKU_CD, Z.SYOZOKU_NAME"
        " FROM T_SYAIN S LEFT OUTER JOIN T_SYOZOKU Z ON S.SYOZOKU_ID = Z.SYOZOKU_ID"
        " WHERE S.SYAIN_ID IS NOT NULL ");
}

TF_syain::TF_syain(QWidget *parent) : ListWindow(guardList(), parent)
{
    // One dialog serves the window for its whole life, which lets a tab change reuse the
    // conditions entered earlier.
    F_syain_sql = new TF_syain_sql(this);

    A_ALL->setText(u"全件"_s);
    A_ALL->setShortcut(Qt::Key_F6);
    // F6 works only while the focus is in this window or its children, so another open window can
    // use the same key without a conflict.
    A_ALL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    A_SQL = addListAction(u"抽出"_s, u"条件を指定して隊員を抽出します。"_s, Qt::Key_F5);
    A_PRINT = addListAction(u"印刷"_s, u"隊員の一覧表などを印刷します。"_s, Qt::Key_F10);
    A_P_ICHIRAN = addListAction(u"一覧表"_s, u"隊員一覧表を印刷します。"_s);
    A_P_ADDRESS = addListAction(u"住所録"_s, u"隊員住所録を印刷します。"_s);
    A_P_LABEL = addListAction(u"宛名ラベル"_s, QString());
    A_P_MEIBO = addListAction(u"警備員名簿"_s, u"警備員名簿を印刷します。"_s);
    A_P_RODOSYA = addListAction(u"労働者名簿"_s, u"労働者名簿を印刷します。"_s);
    // The address labels have no function.
    A_P_LABEL->setEnabled(false);
    connect(A_SQL, &QAction::triggered, this, &TF_syain::A_SQLExecute);
    connect(A_PRINT, &QAction::triggered, this, &TF_syain::A_PRINTExecute);
    connect(A_P_ICHIRAN, &QAction::triggered, this, &TF_syain::A_P_ICHIRANExecute);
    connect(A_P_ADDRESS, &QAction::triggered, this, &TF_syain::A_P_ADDRESSExecute);
    connect(A_P_MEIBO, &QAction::triggered, this, &TF_syain::A_P_MEIBOExecute);
    connect(A_P_RODOSYA, &QAction::triggered, this, &TF_syain::A_P_RODOSYAExecute);

    // This popup belongs to the print command. It offers the same actions as the print submenu of
    // the window menu, except the address labels.
    PM_PRINT = new QMenu(this);
    PM_PRINT->setObjectName(QStringLiteral("PM_PRINT"));
    PM_PRINT->addActions({A_P_ICHIRAN, A_P_ADDRESS});
    PM_PRINT->addSeparator();
    PM_PRINT->addActions({A_P_MEIBO, A_P_RODOSYA});

    // Tool bar: search and print before the export.
    QStyle *st = style();
    addToolButton(A_SQL, u"抽出 ［F5］"_s, st->standardIcon(QStyle::SP_FileDialogContentsView), A_EXCEL);
    addToolButton(A_PRINT, u"印刷 ［F10］"_s, st->standardIcon(QStyle::SP_DialogYesButton), A_EXCEL);

    // Window menu: add, edit, delete, search, the print submenu, the exports, code width, close.
    auto *printMenu = new QMenu(u"印刷"_s, M_LIST);
    printMenu->setObjectName(QStringLiteral("M_PRINT"));
    printMenu->addActions({A_P_ICHIRAN, A_P_ADDRESS, A_P_LABEL, A_P_MEIBO, A_P_RODOSYA});
    // Position 3 is the first separator as long as the inherited menu begins with three commands.
    // With fewer actions value(3) is null, and the insertions would then append at the end. Both
    // insertions go before the same action, so the search stands ahead of the print submenu.
    QAction *firstSeparator = M_LIST->actions().value(3);
    M_LIST->insertAction(firstSeparator, A_SQL);
    M_LIST->insertMenu(firstSeparator, printMenu);

    // Kana-row tabs: each change searches with what the dialog holds.
    TC_KANA = new QTabBar;
    TC_KANA->setObjectName(QStringLiteral("TC_KANA"));
    TC_KANA->setToolTip(u"ふりがなで一覧を絞り込みます。"_s);
    TC_KANA->setExpanding(false);
    TC_KANA->setDrawBase(false);
    TC_KANA->setFocusPolicy(Qt::NoFocus);
    for (const QString &t : KanaRows::tabs()) TC_KANA->addTab(t);
    // Connected only after the tabs are added: the first tab becomes current at once and emits
    // currentChanged, which would start a search during construction.
    connect(TC_KANA, &QTabBar::currentChanged, this, &TF_syain::A_EXECSQLExecute);
    addAboveGrid(TC_KANA);
}

// Outside a search the conditions stay empty and all guards are listed, whatever the dialog and
// the tabs hold.
void TF_syain::Load()
{
    SqlConditions c;
    if (m_searching) {
        c = F_syain_sql->Conditions();
        // Tab 0 passes an empty row, which stands for no kana row chosen; the other tabs pass
        // their own text.
        const QString row = TC_KANA->currentIndex() > 0 ? TC_KANA->tabText(TC_KANA->currentIndex()) : QString();
        const QString kana = KanaRows::condition(QStringLiteral("S.SYAIN_NAME_KANA"), QStringLiteral("KANA"), row);
        if (!kana.isEmpty()) {
            c.terms << kana;
            const QStringList letters = KanaRows::kanaOf(row);
            // Each letter gets its own parameter, numbered from 0, to match the prefix KANA given
            // to the condition above. A row of five letters fills KANA0 to KANA4.
            for (int i = 0; i < letters.size(); ++i) c.params.insert(QStringLiteral("KANA%1").arg(i), letters[i]);
        }
    }
    const bool byKey = MainLink::settings().SortByKey();
    ds::ClientDataSet &l = list();
    l.setCommandText(listSelect() + c.andTerms() + QStringLiteral("ORDER BY ")
                     + (byKey ? QStringLiteral("S.SYAIN_ID") : QStringLiteral("S.SYAIN_CD")));
    // Binding needs the new statement in place and must be done before the query runs.
    c.bindTo(l);
    l.open();
}

void TF_syain::A_SQLExecute()
{
    // Cancelling the dialog keeps the present list.
    if (F_syain_sql->Execute()) A_EXECSQLExecute();
}

void TF_syain::A_EXECSQLExecute()
{
    Search([this] {
        // A descending title sort ranks rows that are gone: the new rows come
        // in key order. An ascending one keeps ordering by its column.
        ds::ClientDataSet &l = list();
        // An index on the dataset takes precedence over the statement's ORDER BY, so in this case
        // the rows come by SYAIN_ID even if the settings ask for the code.
        if (LastSortDescending() && !l.indexFieldNames().isEmpty()) l.setIndexFieldNames(declaration().keyField);
        m_searching = true;
        // The destructor lowers the flag even when Load throws; otherwise a later load of the full
        // list would still be restricted.
        struct Reset {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{m_searching};
        Load();
    });
}

// Without the data module the row counts as not deleted.
bool TF_syain::DeleteRow(const QString &key)
{
    return DM_db_m && DM_db_m->SYAIN_DELETE(key);
}

void TF_syain::A_PRINTExecute()
{
    QToolButton *button = toolButtonOf(A_PRINT);
    // The menu drops from the lower left corner of the print button, or opens at the mouse when
    // there is no button. popup() returns at once, so the menu has to outlive this call; it is
    // owned by the window.
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    PM_PRINT->popup(at);
}

void TF_syain::A_P_ICHIRANExecute()
{
    PrintList([] { TF_ap_m::Run({.printName = u"隊員一覧表"_s, .action = &TF_ap_m::A_SYAINExecute}); });
}

void TF_syain::A_P_ADDRESSExecute()
{
    PrintList([] { TF_ap_m::Run({.printName = u"隊員住所録"_s, .action = &TF_ap_m::A_SYAIN_ADDRESSExecute}); });
}

void TF_syain::A_P_MEIBOExecute()
{
    // The options dialog lives until the roster is built.
    TF_syain_picture options(MainLink::window());
    Msg::Exec(&options);
    // Leaving the options without OK prints nothing.
    if (!options.OkFlg) return;
    // Both lambdas hold the options by reference, so they must be called before this method
    // returns.
    PrintList([&options] {
        TF_ap_m::Run({.printName = u"警備員名簿"_s,
                      .action = &TF_ap_m::A_MEIBO_IKKATSUExecute,
                      .prepare = [&options](TF_ap_m &w) { w.Meibo = options.Options(); }});
    });
}

void TF_syain::A_P_RODOSYAExecute()
{
    PrintList([] { TF_ap_m::Run({.printName = u"労働者名簿"_s, .action = &TF_ap_m::A_RODOSYAMEIBO_IKKATSUExecute}); });
}

#include "moc_TF_syain.cpp"
