/*
 * Fills a list either with every row or with the result of a query joined from the declared start,
 * the condition dialog's terms and the chosen kana tab. A_ALLExecute() loads through the base's
 * Load(), while A_SQLExecute() and a change of tab both end in A_EXECSQLExecute(), which builds,
 * binds and opens the query. m_settingTab separates a tab set by code from one chosen by the user.
 * The two reports work on the open list and do nothing while it is closed.
 */
#include "KanaSearchListWindow.h"

#include "ConditionDialog.h"
#include "KanaTabBar.h"
#include "MainHelpers.h"
#include "MainLink.h"
#include "Messages.h"
#include "TF_label.h"

#include "core/KanaRows.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbError.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

}

// The base is initialised before m_search, so decl.list is copied from while decl is still whole;
// only then is decl moved.
KanaSearchListWindow::KanaSearchListWindow(KanaSearchListDeclaration decl, QWidget *parent)
    : ListWindow(decl.list, parent), m_search(std::move(decl))
{
    A_ALL->setText(QStringLiteral("全件"));
    A_ALL->setShortcut(QKeySequence(Qt::Key_F6));
    A_ALL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    A_ALL->setToolTip(m_search.allHint);
    A_ALL->setStatusTip(m_search.allHint);
    A_SQL = addListAction(QStringLiteral("抽出"), m_search.searchHint, Qt::Key_F5);
    A_P_ICHIRAN = addListAction(QStringLiteral("一覧表"), QStringLiteral("一覧表を印刷します。"), Qt::Key_F10);
    A_P_LABEL = addListAction(QStringLiteral("宛名ラベル"), QStringLiteral("宛名ラベルを印刷します。"), Qt::Key_F11);
    // These stay disabled until A_ALLExecute() or A_SQLExecute() enables them; a change of tab
    // alone does not.
    for (QAction *a : {A_EXCEL, A_P_ICHIRAN, A_P_LABEL}) a->setEnabled(false);
    connect(A_SQL, &QAction::triggered, this, &KanaSearchListWindow::A_SQLExecute);
    connect(A_P_ICHIRAN, &QAction::triggered, this, &KanaSearchListWindow::A_P_ICHIRANExecute);
    connect(A_P_LABEL, &QAction::triggered, this, &KanaSearchListWindow::A_P_LABELExecute);

    // Tool bar and menu in this window's order (the bar's buttons and
    // separators are its own).
    qDeleteAll(ToolBar1->actions());
    QStyle *st = style();
    addToolButton(A_INSERT, QStringLiteral("新規 ［F1］"), st->standardIcon(QStyle::SP_FileIcon));
    addToolButton(A_LOAD, QStringLiteral("編集 ［F2］"), st->standardIcon(QStyle::SP_FileDialogDetailedView));
    addToolButton(A_DELETE, QStringLiteral("削除 ［F3］"), st->standardIcon(QStyle::SP_TrashIcon));
    ToolBar1->addSeparator();
    addToolButton(A_SQL, QStringLiteral("抽出 ［F5］"), st->standardIcon(QStyle::SP_FileDialogContentsView));
    ToolBar1->addSeparator();
    addToolButton(A_EXCEL, QStringLiteral("Excel [F8]"), st->standardIcon(QStyle::SP_DialogSaveButton));
    addToolButton(A_P_ICHIRAN, QStringLiteral("一覧 ［F10］"), st->standardIcon(QStyle::SP_FileDialogListView));
    addToolButton(A_P_LABEL, QStringLiteral("ラベル ［F11］"), st->standardIcon(QStyle::SP_FileDialogInfoView));
    // Counted in characters: "ラベル ［F11］" has 9 and gets the fixed width, "一覧 ［F10］" has 8 and does
    // not. The close button is added after this loop and keeps its own width.
    for (QToolButton *b : ToolBar1->findChildren<QToolButton *>())
        if (b->text().size() > 8) b->setFixedWidth(86);   // the longer captions in full
    ToolBar1->addSeparator();
    addToolButton(A_CLOSE, QStringLiteral("閉じる ［F12］"), st->standardIcon(QStyle::SP_DialogCloseButton));
    // The menu gets the same action objects as the bar, so enabling or disabling one changes both
    // places.
    M_LIST->clear();
    M_LIST->addActions({A_INSERT, A_LOAD, A_DELETE});
    M_LIST->addSeparator();
    M_LIST->addAction(A_SQL);
    M_LIST->addSeparator();
    M_LIST->addActions({A_EXCEL, A_P_ICHIRAN, A_P_LABEL, A_CSV_OUT});
    M_LIST->addSeparator();
    M_LIST->addAction(A_CD_FORMAT);
    M_LIST->addSeparator();
    M_LIST->addAction(A_CLOSE);

    // Kana tabs above the grid: a change searches with the dialog's rows.
    TC_KANA = KanaTabBar::create(QStringLiteral("ふりがなで一覧を絞り込みます。"));
    // Relies on the base having a QVBoxLayout with the grid directly in it. The tabs take the
    // grid's index and push it down by one.
    auto *lay = static_cast<QVBoxLayout *>(layout());
    lay->insertWidget(lay->indexOf(RxDBGrid1), TC_KANA);
    connect(TC_KANA, &QTabBar::currentChanged, this, [this] {
        if (!m_settingTab) A_EXECSQLExecute();
    });

    // May stay null: A_SQLExecute() then does nothing, and a change of tab searches without dialog
    // terms.
    if (m_search.conditions) m_conditions = m_search.conditions(this);
}

KanaSearchListWindow::~KanaSearchListWindow()
{
    // The QPointer is null if the dialog has already been destroyed, and deleting null does
    // nothing.
    delete m_conditions;
}

ConditionDialog *KanaSearchListWindow::conditions() const { return m_conditions; }

void KanaSearchListWindow::showEvent(QShowEvent *e)
{
    ListWindow::showEvent(e);
}

void KanaSearchListWindow::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    Hourglass wait;
    // Has to be read before close(), as it decides further down which row becomes current.
    const bool hadRows = l.isActive() && !l.isEmpty();
    {
        // Moving the tab emits currentChanged, which would run a search just before the full load;
        // the flag holds it back.
        m_settingTab = true;
        TC_KANA->setCurrentIndex(0);
        m_settingTab = false;
    }
    // An ascending title sort stays; the ranks of a descending one are gone.
    if (LastSortDescending() && !l.indexFieldNames().isEmpty()) l.setIndexFieldNames(declaration().keyField);
    l.close();
    {
        // Keeps the attached controls still while the rows load and the current row is set. The
        // block ends before the counts are updated.
        const ds::ControlsFrozen frozen(l);
        Load();
        if (hadRows) l.first();
        else l.last();
    }
    Record_Count();
    RecordCountCheck();
    for (QAction *a : {A_P_ICHIRAN, A_P_LABEL, A_EXCEL}) a->setEnabled(true);
}

void KanaSearchListWindow::A_SQLExecute()
{
    // A cancelled dialog leaves the list, its sort and its rows as they were.
    if (!m_conditions || !m_conditions->Execute()) return;
    // Paints at once, because the query that follows blocks the event loop and the area the dialog
    // covered would stay unpainted until it ends.
    repaint();
    A_EXECSQLExecute();
    for (QAction *a : {A_P_ICHIRAN, A_P_LABEL, A_EXCEL}) a->setEnabled(true);
}

void KanaSearchListWindow::A_EXECSQLExecute()
{
    ds::ClientDataSet &l = list();
    Hourglass wait;
    l.close();
    // A local sort left on the data set would override the query's ORDER BY.
    l.setIndexFieldNames(QString());
    // One copy supplies both the terms here and the values in bindTo(), so text and parameters
    // belong together.
    const SqlConditions c = m_conditions ? m_conditions->Conditions() : SqlConditions();
    // searchStart already holds the WHERE, so later conditions join with AND. Nothing is inserted
    // between the pieces, so each must end in a blank.
    QString sql = declaration().select + m_search.searchStart + c.andTerms();
    const QString row = KanaTabBar::row(TC_KANA);
    const QString kana = KanaRows::condition(m_search.kanaField, QStringLiteral("KANA"), row);
    // An empty condition adds no term, so the tab then does not narrow the rows.
    if (!kana.isEmpty()) sql += QStringLiteral("AND ") + kana + QLatin1Char(' ');
    sql += MainLink::settings().SortByKey() ? declaration().orderByKey : declaration().orderByCode;
    l.setCommandText(sql);
    c.bindTo(l);
    const QStringList letters = KanaRows::kanaOf(row);
    // The letters are numbered from 0: two of them fill KANA0 and KANA1. The prefix has to match
    // the one given to KanaRows::condition().
    for (int i = 0; i < letters.size(); ++i) l.setParam(QStringLiteral("KANA%1").arg(i), letters[i]);
    l.disableControls();
    try {
        l.open();
        l.last();
    } catch (const fb::FbError &e) {
        // Controls are enabled again before the message opens, so the grid is not frozen behind
        // it. The counts are updated too, since the old rows went with close().
        l.enableControls();
        Record_Count();
        RecordCountCheck();
        Msg::Error(e.message(), this);
        return;
    }
    l.enableControls();
    Record_Count();
    RecordCountCheck();
}

void KanaSearchListWindow::A_P_ICHIRANExecute()
{
    if (!m_search.printList || !list().isActive()) return;
    PrintList(m_search.printList);
}

void KanaSearchListWindow::A_P_LABELExecute()
{
    if (!m_search.printLabels || !list().isActive()) return;
    F_label = new TF_label(MainLink::window());
    Msg::Exec(F_label);
    // Without an OK nothing is printed and the dialog is just deleted.
    if (F_label->OkFlg()) {
        ds::ClientDataSet &labels = F_label->CDS_LABEL();
        const bool all = F_label->RB_ALL->isChecked();
        // The step uses the dialog's own data set by reference, so F_label is deleted only after
        // PrintList() has returned.
        PrintList([this, &labels, all] { m_search.printLabels(labels, all); });
    }
    delete F_label;
}

#include "moc_KanaSearchListWindow.cpp"
