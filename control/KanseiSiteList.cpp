/*
 * Shows a searchable list of sites and turns the chosen one, or all those listed, into control
 * records of the day being filled. A declaration describes the query, columns and editor to the
 * base picker; the constructor adds the filters, and addConditions turns their state into SQL
 * conditions with bound parameters. Single and bulk loading share one path: lock test,
 * createRecord, then showRecord to bring the daily control up to date. They work on DM_db_kansei,
 * which holds the day, the key of the newest record and the timer flag, so the key has to be read
 * before the next record is created.
 */
#include "KanseiSiteList.h"

#include "KanseiRules.h"
#include "PlacementGuards.h"
#include "TDM_db_kansei.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_genba_sub.h"
#include "ui/SaveTexts.h"
#include "ui/CaptionPanel.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

QString wordOfSite()
{
    return siteWordOrDefault();
}

// The select list is wider than the visible columns because createRecord reads the shift,
// headcount, place and category fields from the current row; a field dropped here is missing
// there. The outer joins keep sites that have no client or work category row.
PickerDeclaration siteListDeclaration(const QString &formName, ds::ClientDataSet *list)
{
    const QString word = wordOfSite();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .formName = formName,
        .caption = word + u"リスト"_s,
        .clientSize = QSize(569, 468),
        .minimumSize = QSize(569, 200),
        .list = list,
        .table = u"T_GENBA"_s,
        .keyField = u"GENBA_ID"_s,
        .codeField = u"GENBA_CD"_s,
        .nameField = u"GENBA_NAME"_s,
        .searchColumns = {{u"コードNo"_s, u"GENBA_CD"_s},
                          {u"業務"_s, u"GENBA_NAME"_s},
                          {u"ふりがな"_s, u"GENBA_NAME_KANA"_s},
                          {u"契約先"_s, u"C.CUST_NAME"_s}},
        .loadOnShow = true,
        .baseQuery = u"SELECT G.CUST_ID, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, G.GENBA_ID, G.GENBA_CD,"
                       " G.GENBA_NAME, G.GENBA_NAME_KANA, G.G_SYOZOKU_ID, S.SYOZOKU_CD AS G_SYOZOKU_CD,"
                       " S.SYOZOKU_NAME AS G_SYOZOKU_NAME, G.SYOZOKU_ID, G.BASYO_ID, G.START_TIME, G.END_TIME,"
                       " G.HITSUYO_SU, G.Y_SYUTSUDO_MIN FROM T_GENBA G"
                       " LEFT OUTER JOIN T_CUSTMOR C ON G.CUST_ID = C.CUST_ID"
                       " LEFT OUTER JOIN T_G_SYOZOKU S ON G.G_SYOZOKU_ID = S.SYOZOKU_ID WHERE 1 = 1"_s,
        .columnPrefix = u"G."_s,
        .leadingOrder = {u"G.CUST_ID"_s, u"C.CUST_CD"_s},
        .kanaField = u"GENBA_NAME_KANA"_s,
        .columns = {{.fieldName = u"GENBA_CD"_s, .title = u"コードNo"_s, .width = 80, .alignment = Qt::AlignCenter},
                    {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 160, .alignment = left},
                    {.fieldName = u"GENBA_NAME"_s, .title = word, .width = 220, .alignment = left},
                    {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 80,
                     .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter}},
        .hintNoun = word,
        .rightAction = u"A_M_GENBA"_s,
        .actions = PickerDeclaration::Actions::BothFromOne,
        .newEditor = [](QWidget *p) -> EditDialog * { return new TF_genba_sub(p); },
        .oneRow = DM_db_m ? &DM_db_m->CDS_GENBA : nullptr,
        .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_GENBA_DELETE(key); },
        .deleteRow = [](const QString &key) { return DM_db_m && DM_db_m->GENBA_DELETE(key); },
        .addKeepsSearch = true,
    };
}

// First column of each row as text; without the data module the list is empty and the filter
// offers only the "all" entry.
QStringList texts(const QString &sql)
{
    QStringList out;
    if (!DM_db_m) return out;
    fb::Query q(DM_db_m->SQLC_DB, sql);
    q.exec();
    while (q.next()) out << q.value(0).toString();
    return out;
}

// The key of the category of that name; "" (no site) when there is none.
QString categoryKey(const char *table, const QString &name)
{
    // Identifiers are our own constants.
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT SYOZOKU_ID FROM %1 WHERE SYOZOKU_NAME = :NAME").arg(QString::fromLatin1(table)));
    // The name is bound as a parameter, so quotes in a category name cannot disturb the statement.
    q.bind(QStringLiteral("NAME"), name);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

}

QString KanseiSiteList::lockedText() { return u"このデータはロックされています。\r\nロックを解除しないと配置できません。"_s; }
QString KanseiSiteList::allText() { return u"<すべて>"_s; }

KanseiSiteList::KanseiSiteList(const QString &formName, ds::ClientDataSet *list, QWidget *parent)
    : PickerDialog(siteListDeclaration(formName, list), parent), m_word(wordOfSite())
{
    setObjectName(formName);
    A_ALL = new QAction(u"すべて読込(&A)"_s, this);
    A_ALL->setObjectName(u"A_ALL"_s);
    A_ALL->setToolTip(u"表示しているすべての"_s + m_word + u"を管制に読み込みます。"_s);
    connect(A_ALL, &QAction::triggered, this, &KanseiSiteList::A_ALLExecute);
    // Taken before anything is inserted: both inserts go in front of this action, which gives
    // A_ALL, separator, then the buttons of the base. With an empty bar it is null and the inserts
    // append.
    QAction *first = ToolBar1->actions().value(0);
    ToolBar1->insertAction(first, A_ALL);
    ToolBar1->insertSeparator(first);
    // A copy of the action list, so value(0) still means the base's first entry after A_ALL has
    // been put in front of it.
    const QList<QAction *> menu = RxDBGrid1->actions();
    RxDBGrid1->insertAction(menu.value(0), A_ALL);
    // A plain widget has no insertSeparator, so the divider of the grid's menu is an action marked
    // as separator.
    auto *gap = new QAction(this);
    gap->setSeparator(true);
    RxDBGrid1->insertAction(menu.value(0), gap);

    auto *box = new QWidget;
    // Has to exist before the first addFilter call, which places its widgets in this grid.
    m_grid = new QGridLayout(box);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    const auto list3 = [](const char *name, const QString &hint) {
        auto *b = new QComboBox;
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxVisibleItems(20);
        b->setToolTip(hint);
        return b;
    };
    CB_KANSEIKAN = list3("CB_KANSEIKAN", u"管制担当者でリストを絞り込みます。"_s);
    CB_G_SYOZOKU_NAME = list3("CB_G_SYOZOKU_NAME", u"業務区分でリストを絞り込みます。"_s);
    CB_C_SYOZOKU_NAME = list3("CB_C_SYOZOKU_NAME", u"契約先区分でリストを絞り込みます。"_s);
    addFilter(1, u"管制担当者"_s, CB_KANSEIKAN);
    // Each filter takes two grid columns, caption and control, so the second one in a row starts
    // at column 2.
    addFilter(1, u"業務区分"_s, CB_G_SYOZOKU_NAME, 2);
    addFilter(2, u"契約先区分"_s, CB_C_SYOZOKU_NAME);
    CB_READED = new QCheckBox(u"読込済みの"_s + m_word + u"も表示(&V)"_s);
    CB_READED->setObjectName(u"CB_READED"_s);
    // Spans all four columns, the width of two filters side by side.
    m_grid->addWidget(CB_READED, 4, 0, 1, 4);
    addFilterRow(box);

    const std::pair<QComboBox *, QStringList> lists[] = {
        {CB_KANSEIKAN, texts(u"SELECT KANSEIKAN FROM T_KANSEIKAN ORDER BY KANSEIKAN_ID"_s)},
        {CB_G_SYOZOKU_NAME, texts(u"SELECT SYOZOKU_NAME FROM T_G_SYOZOKU ORDER BY SYOZOKU_CD"_s)},
        {CB_C_SYOZOKU_NAME, texts(u"SELECT SYOZOKU_NAME FROM T_C_SYOZOKU ORDER BY SYOZOKU_CD"_s)}};
    for (const auto &[b, items] : lists) {
        // The "all" entry is always index 0; SetConditions and addConditions rely on this and
        // treat only an index above 0 as a filter.
        b->addItem(allText());
        b->addItems(items);
        b->setCurrentIndex(0);
        // Connected after the list is filled and set. Earlier, the first item would already call
        // E_IDChange, while the derived class that supplies addListConditions is not yet
        // constructed.
        connect(b, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);
    }
    connect(CB_READED, &QCheckBox::toggled, this, &PickerDialog::E_IDChange);
    // Typed letters are searched in upper case.
    connect(E_ID, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString upper = t.toUpper();
        if (upper == t) return;
        const int at = E_ID->cursorPosition();
        // setText does not emit textEdited, so this handler is not entered again; it does move the
        // cursor to the end, hence the saved position for letters typed in the middle.
        E_ID->setText(upper);
        E_ID->setCursorPosition(at);
    });
    // A title sort outlives the runs of the query.
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this] { m_sort = this->list().indexFieldNames(); });
    // Written with this-> because the constructor's parameter list hides the method of that name.
    // Until a title has been clicked m_sort is empty and the order of the query stands.
    this->list().afterOpen = [this](ds::ClientDataSet &l) {
        if (!m_sort.isEmpty()) l.setIndexFieldNames(m_sort);
    };
}

KanseiSiteList::~KanseiSiteList()
{
    // The data set comes from outside and the handler captures this dialog; left in place, the
    // next open would call into a destroyed object.
    list().afterOpen = nullptr;
}

void KanseiSiteList::addFilter(int row, const QString &caption, QWidget *w, int column)
{
    auto *c = new CaptionPanel(caption);
    c->setFixedWidth(81);
    m_grid->addWidget(c, row, column);
    m_grid->addWidget(w, row, column + 1);
    // The caption keeps its fixed width and the control's column takes the stretch, so controls
    // side by side share the remaining width.
    m_grid->setColumnStretch(column + 1, 1);
}

void KanseiSiteList::SetConditions(const QString &clientCategory, const QString &workCategory,
                                   const QString &controller)
{
    const std::pair<QComboBox *, QString> choices[] = {
        {CB_C_SYOZOKU_NAME, clientCategory}, {CB_G_SYOZOKU_NAME, workCategory}, {CB_KANSEIKAN, controller}};
    for (const auto &[b, text] : choices) {
        // A name that is not in the list gives -1 and ends on the "all" entry like an empty
        // choice, so that filter stays open to the user instead of being fixed.
        const int at = text == allText() ? -1 : b->findText(text);
        // Holds until the end of this pass of the loop, so setting the three lists does not start
        // a search for each of them.
        const QSignalBlocker quiet(b);
        b->setCurrentIndex(at > 0 ? at : 0);
        const bool fixed = b->currentIndex() > 0;
        b->setEnabled(!fixed);
        QPalette p = b->palette();
        // The colour is taken from the dialog's palette, not from the list's own, so a later call
        // with "all" brings the normal background back.
        p.setColor(QPalette::Base, palette().color(fixed ? QPalette::Button : QPalette::Base));
        b->setPalette(p);
    }
}

// The time of day is cut off because the day is compared with KANSEI_DATE by equality in
// addConditions and stored in new records by createRecord. Without the data module the result is
// an invalid date-time.
QDateTime KanseiSiteList::fillDay() const
{
    return DM_db_kansei ? QDateTime(DM_db_kansei->D_KANSEI_DATE.date(), QTime(0, 0)) : QDateTime();
}

// Each condition names its parameter and puts the value into params under the same name; the two
// have to be changed together.
void KanseiSiteList::addConditions(QStringList &where, QVariantMap &params)
{
    addListConditions(where, params);
    // With the box unticked, sites that already have a record on the day are left out, so a site
    // disappears from the list once it is loaded and the list run again.
    if (!CB_READED->isChecked()) {
        where << u"NOT EXISTS (SELECT 1 FROM T_KANSEI K WHERE K.GENBA_ID = G.GENBA_ID AND K.KANSEI_DATE = :FILL_DAY)"_s;
        params.insert(u"FILL_DAY"_s, fillDay());
    }
    if (CB_C_SYOZOKU_NAME->currentIndex() > 0) {
        where << u"G.SYOZOKU_ID = :C_SYOZOKU_ID"_s;
        params.insert(u"C_SYOZOKU_ID"_s, categoryKey("T_C_SYOZOKU", CB_C_SYOZOKU_NAME->currentText()));
    }
    if (CB_G_SYOZOKU_NAME->currentIndex() > 0) {
        where << u"G.G_SYOZOKU_ID = :G_SYOZOKU_ID"_s;
        params.insert(u"G_SYOZOKU_ID"_s, categoryKey("T_G_SYOZOKU", CB_G_SYOZOKU_NAME->currentText()));
    }
    if (CB_KANSEIKAN->currentIndex() > 0) {
        where << u"G.KANSEIKAN = :KANSEIKAN"_s;
        // Sites are matched on the controller's name itself, so unlike the two categories no key
        // is looked up.
        params.insert(u"KANSEIKAN"_s, CB_KANSEIKAN->currentText());
    }
}

// Works on the current row of the list and uses DM_db_kansei untested; both callers check it
// first. After success they find the new key in NEW_KANSEI_ID.
bool KanseiSiteList::createRecord()
{
    ds::ClientDataSet &l = list();
    const auto R = [&l](const char *name) { return l.fieldByName(QString::fromLatin1(name)).value(); };
    // A site running 20:00 to 5:00 gets an end on the day after the one being filled.
    const kansei::DutyTimes shift = kansei::siteShift(fillDay().date(), R("START_TIME"), R("END_TIME"));
    return DM_db_kansei->KANSEI_GENBA_INSERT(fillDay(), R("CUST_ID").toString(), R("SYOZOKU_ID").toString(),
                                             R("G_SYOZOKU_ID").toString(), R("GENBA_ID").toString(),
                                             R("BASYO_ID").toString(), R("HITSUYO_SU"), 0, shift.on, shift.off,
                                             R("Y_SYUTSUDO_MIN"));
}

// The daily control refreshed and on the record, its rows loaded at once.
void KanseiSiteList::showRecord(const QString &kanseiId)
{
    TDM_db_kansei &k = *DM_db_kansei;
    ds::ClientDataSet &d = k.CDS_D_KANSEI;
    // Held off while the refresh and the search move the current record. It is switched on again
    // on the normal path and in the catch block, otherwise a failed refresh would leave it off.
    k.SetD_KANSEI_TIMER_FLG(false);
    try {
        if (k.CDS_D_TYUSHI_COUNT.isActive()) k.CDS_D_TYUSHI_COUNT.refresh();
        d.refresh();
        // An empty key means nothing was created; the refresh alone decides where the daily
        // control stands.
        if (!kanseiId.isEmpty()) d.locate(u"KANSEI_ID"_s, kanseiId);
        k.CDS_D_KANSEIAfterScroll();
    } catch (...) {
        k.SetD_KANSEI_TIMER_FLG(true);
        throw;
    }
    k.SetD_KANSEI_TIMER_FLG(true);
    k.FLG_MODIFY();
}

void KanseiSiteList::Choose()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) {
        reject();
        return;
    }
    if (!DM_db_kansei || !DM_db_kansei->CDS_D_KANSEI.isActive()) return;
    const QString site = l.fieldByName(u"GENBA_ID"_s).asString();
    // Tested before anything is written, on lockDay(), which a derived list may set to another day
    // than the one being filled.
    if (placement::S_LOCK_CHK(DM_db_m->SQLC_DB, site, lockDay())) {
        Msg::Warning(lockedText(), this);
        return;
    }
    bool ok;
    {
        Hourglass wait;
        // A second Enter or double-click during the write would create another record of the same
        // site.
        setEnabled(false);
        ok = createRecord();
        if (ok) {
            const QString key = DM_db_kansei->NEW_KANSEI_ID;
            try {
                // Runs the list again with the same search text, so the loaded site drops out
                // unless loaded sites are shown too.
                LIST_OPEN(E_ID->text());
                showRecord(key);
            } catch (...) {
                // The window has to become usable again before the exception leaves, since nobody
                // outside would enable it.
                setEnabled(true);
                throw;
            }
        }
        setEnabled(true);
    }
    // Shown after the inner block, when the hourglass is gone and the window enabled again.
    if (!ok) Msg::Error(SaveTexts::error(), this);
    // Disabling the window took the focus from the grid; giving it back lets the user go on to the
    // next site by keyboard.
    RxDBGrid1->setFocus();
}

void KanseiSiteList::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty() || !DM_db_kansei || !DM_db_kansei->CDS_D_KANSEI.isActive()) return;
    if (!Msg::Question(u"表示しているすべての"_s + m_word + u"を読み込みます。よろしいですか？"_s, this)) return;
    QString last;
    bool failed = false;
    {
        Hourglass wait;
        setEnabled(false);
        // Not switched on again in the normal path here: showRecord does that at its end. Only the
        // catch block has to do it itself.
        DM_db_kansei->SetD_KANSEI_TIMER_FLG(false);
        // Keeps the grid from following the loop row by row; released after showRecord.
        l.disableControls();
        try {
            // The list is not run again inside the loop, because createRecord reads the current
            // row and loaded sites would drop out under the cursor.
            for (l.first(); !l.eof(); l.next()) {
                // A billing-locked site is skipped without a word.
                if (placement::S_LOCK_CHK(DM_db_m->SQLC_DB, l.fieldByName(u"GENBA_ID"_s).asString(), lockDay()))
                    continue;
                if (!createRecord()) {
                    // The first failed write ends the run; records made before it stay, and last
                    // still names the newest of them.
                    failed = true;
                    break;
                }
                last = DM_db_kansei->NEW_KANSEI_ID;
            }
        } catch (...) {
            l.enableControls();
            setEnabled(true);
            DM_db_kansei->SetD_KANSEI_TIMER_FLG(true);
            throw;
        }
        setEnabled(true);
    }
    if (failed) Msg::Error(SaveTexts::error(), this);
    // If every site was skipped, last is empty and the daily control is only refreshed.
    showRecord(last);
    l.enableControls();
    accept();
}

#include "moc_KanseiSiteList.cpp"
