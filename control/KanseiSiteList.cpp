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

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

QString wordOfSite()
{
    const QString w = DM_db_m ? DM_db_m->siteWord() : QString();
    return w.isEmpty() ? S("業務") : w;
}

PickerDeclaration siteListDeclaration(const QString &formName, ds::ClientDataSet *list)
{
    const QString word = wordOfSite();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .formName = formName,
        .caption = word + S("リスト"),
        .clientSize = QSize(569, 468),
        .minimumSize = QSize(569, 200),
        .list = list,
        .table = L("T_GENBA"),
        .keyField = L("GENBA_ID"),
        .codeField = L("GENBA_CD"),
        .nameField = L("GENBA_NAME"),
        .searchColumns = {{S("コードNo"), L("GENBA_CD")},
                          {S("業務"), L("GENBA_NAME")},
                          {S("ふりがな"), L("GENBA_NAME_KANA")},
                          {S("契約先"), L("C.CUST_NAME")}},
        .loadOnShow = true,
        .baseQuery = L("SELECT G.CUST_ID, C.CUST_CD, C.CUST_NAME, C.CUST_NAME_KANA, G.GENBA_ID, G.GENBA_CD,"
                       " G.GENBA_NAME, G.GENBA_NAME_KANA, G.G_SYOZOKU_ID, S.SYOZOKU_CD AS G_SYOZOKU_CD,"
                       " S.SYOZOKU_NAME AS G_SYOZOKU_NAME, G.SYOZOKU_ID, G.BASYO_ID, G.START_TIME, G.END_TIME,"
                       " G.HITSUYO_SU, G.Y_SYUTSUDO_MIN FROM T_GENBA G"
                       " LEFT OUTER JOIN T_CUSTMOR C ON G.CUST_ID = C.CUST_ID"
                       " LEFT OUTER JOIN T_G_SYOZOKU S ON G.G_SYOZOKU_ID = S.SYOZOKU_ID WHERE 1 = 1"),
        .columnPrefix = L("G."),
        .leadingOrder = {L("G.CUST_ID"), L("C.CUST_CD")},
        .kanaField = L("GENBA_NAME_KANA"),
        .columns = {{.fieldName = L("GENBA_CD"), .title = S("コードNo"), .width = 80, .alignment = Qt::AlignCenter},
                    {.fieldName = L("CUST_NAME"), .title = S("契約先"), .width = 160, .alignment = left},
                    {.fieldName = L("GENBA_NAME"), .title = word, .width = 220, .alignment = left},
                    {.fieldName = L("G_SYOZOKU_NAME"), .title = S("業務区分"), .width = 80,
                     .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter}},
        .hintNoun = word,
        .rightAction = L("A_M_GENBA"),
        .actions = PickerDeclaration::Actions::BothFromOne,
        .newEditor = [](QWidget *p) -> EditDialog * { return new TF_genba_sub(p); },
        .oneRow = DM_db_m ? &DM_db_m->CDS_GENBA : nullptr,
        .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_GENBA_DELETE(key); },
        .deleteRow = [](const QString &key) { return DM_db_m && DM_db_m->GENBA_DELETE(key); },
        .addKeepsSearch = true,
    };
}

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
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT SYOZOKU_ID FROM %1 WHERE SYOZOKU_NAME = :NAME").arg(L(table)));
    q.bind(QStringLiteral("NAME"), name);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

}

QString KanseiSiteList::lockedText() { return S("このデータはロックされています。\r\nロックを解除しないと配置できません。"); }
QString KanseiSiteList::allText() { return S("<すべて>"); }

KanseiSiteList::KanseiSiteList(const QString &formName, ds::ClientDataSet *list, QWidget *parent)
    : PickerDialog(siteListDeclaration(formName, list), parent), m_word(wordOfSite())
{
    setObjectName(formName);
    A_ALL = new QAction(S("すべて読込(&A)"), this);
    A_ALL->setObjectName(L("A_ALL"));
    A_ALL->setToolTip(S("表示しているすべての") + m_word + S("を管制に読み込みます。"));
    connect(A_ALL, &QAction::triggered, this, &KanseiSiteList::A_ALLExecute);
    QAction *first = ToolBar1->actions().value(0);
    ToolBar1->insertAction(first, A_ALL);
    ToolBar1->insertSeparator(first);
    const QList<QAction *> menu = RxDBGrid1->actions();
    RxDBGrid1->insertAction(menu.value(0), A_ALL);
    auto *gap = new QAction(this);
    gap->setSeparator(true);
    RxDBGrid1->insertAction(menu.value(0), gap);

    auto *box = new QWidget;
    m_grid = new QGridLayout(box);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    const auto list3 = [](const char *name, const QString &hint) {
        auto *b = new QComboBox;
        b->setObjectName(L(name));
        b->setMaxVisibleItems(20);
        b->setToolTip(hint);
        return b;
    };
    CB_KANSEIKAN = list3("CB_KANSEIKAN", S("管制担当者でリストを絞り込みます。"));
    CB_G_SYOZOKU_NAME = list3("CB_G_SYOZOKU_NAME", S("業務区分でリストを絞り込みます。"));
    CB_C_SYOZOKU_NAME = list3("CB_C_SYOZOKU_NAME", S("契約先区分でリストを絞り込みます。"));
    addFilter(1, S("管制担当者"), CB_KANSEIKAN);
    addFilter(1, S("業務区分"), CB_G_SYOZOKU_NAME, 2);
    addFilter(2, S("契約先区分"), CB_C_SYOZOKU_NAME);
    CB_READED = new QCheckBox(S("読込済みの") + m_word + S("も表示(&V)"));
    CB_READED->setObjectName(L("CB_READED"));
    m_grid->addWidget(CB_READED, 4, 0, 1, 4);
    addFilterRow(box);

    const std::pair<QComboBox *, QStringList> lists[] = {
        {CB_KANSEIKAN, texts(L("SELECT KANSEIKAN FROM T_KANSEIKAN ORDER BY KANSEIKAN_ID"))},
        {CB_G_SYOZOKU_NAME, texts(L("SELECT SYOZOKU_NAME FROM T_G_SYOZOKU ORDER BY SYOZOKU_CD"))},
        {CB_C_SYOZOKU_NAME, texts(L("SELECT SYOZOKU_NAME FROM T_C_SYOZOKU ORDER BY SYOZOKU_CD"))}};
    for (const auto &[b, items] : lists) {
        b->addItem(allText());
        b->addItems(items);
        b->setCurrentIndex(0);
        connect(b, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);
    }
    connect(CB_READED, &QCheckBox::toggled, this, &PickerDialog::E_IDChange);
    // Typed letters are searched in upper case.
    connect(E_ID, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString upper = t.toUpper();
        if (upper == t) return;
        const int at = E_ID->cursorPosition();
        E_ID->setText(upper);
        E_ID->setCursorPosition(at);
    });
    // A title sort outlives the runs of the query.
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this] { m_sort = this->list().indexFieldNames(); });
    this->list().afterOpen = [this](ds::ClientDataSet &l) {
        if (!m_sort.isEmpty()) l.setIndexFieldNames(m_sort);
    };
}

KanseiSiteList::~KanseiSiteList()
{
    list().afterOpen = nullptr;
}

void KanseiSiteList::addFilter(int row, const QString &caption, QWidget *w, int column)
{
    auto *c = new CaptionPanel(caption);
    c->setFixedWidth(81);
    m_grid->addWidget(c, row, column);
    m_grid->addWidget(w, row, column + 1);
    m_grid->setColumnStretch(column + 1, 1);
}

void KanseiSiteList::SetConditions(const QString &clientCategory, const QString &workCategory,
                                   const QString &controller)
{
    const std::pair<QComboBox *, QString> choices[] = {
        {CB_C_SYOZOKU_NAME, clientCategory}, {CB_G_SYOZOKU_NAME, workCategory}, {CB_KANSEIKAN, controller}};
    for (const auto &[b, text] : choices) {
        const int at = text == allText() ? -1 : b->findText(text);
        const QSignalBlocker quiet(b);
        b->setCurrentIndex(at > 0 ? at : 0);
        const bool fixed = b->currentIndex() > 0;
        b->setEnabled(!fixed);
        QPalette p = b->palette();
        p.setColor(QPalette::Base, palette().color(fixed ? QPalette::Button : QPalette::Base));
        b->setPalette(p);
    }
}

QDateTime KanseiSiteList::fillDay() const
{
    return DM_db_kansei ? QDateTime(DM_db_kansei->D_KANSEI_DATE.date(), QTime(0, 0)) : QDateTime();
}

void KanseiSiteList::addConditions(QStringList &where, QVariantMap &params)
{
    addListConditions(where, params);
    if (!CB_READED->isChecked()) {
        where << L("NOT EXISTS (SELECT 1 FROM T_KANSEI K WHERE K.GENBA_ID = G.GENBA_ID AND K.KANSEI_DATE = :FILL_DAY)");
        params.insert(L("FILL_DAY"), fillDay());
    }
    if (CB_C_SYOZOKU_NAME->currentIndex() > 0) {
        where << L("G.SYOZOKU_ID = :C_SYOZOKU_ID");
        params.insert(L("C_SYOZOKU_ID"), categoryKey("T_C_SYOZOKU", CB_C_SYOZOKU_NAME->currentText()));
    }
    if (CB_G_SYOZOKU_NAME->currentIndex() > 0) {
        where << L("G.G_SYOZOKU_ID = :G_SYOZOKU_ID");
        params.insert(L("G_SYOZOKU_ID"), categoryKey("T_G_SYOZOKU", CB_G_SYOZOKU_NAME->currentText()));
    }
    if (CB_KANSEIKAN->currentIndex() > 0) {
        where << L("G.KANSEIKAN = :KANSEIKAN");
        params.insert(L("KANSEIKAN"), CB_KANSEIKAN->currentText());
    }
}

bool KanseiSiteList::createRecord()
{
    ds::ClientDataSet &l = list();
    const auto R = [&l](const char *name) { return l.fieldByName(L(name)).value(); };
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
    k.SetD_KANSEI_TIMER_FLG(false);
    try {
        if (k.CDS_D_TYUSHI_COUNT.isActive()) k.CDS_D_TYUSHI_COUNT.refresh();
        d.refresh();
        if (!kanseiId.isEmpty()) d.locate(L("KANSEI_ID"), kanseiId);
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
    const QString site = l.fieldByName(L("GENBA_ID")).asString();
    if (placement::S_LOCK_CHK(DM_db_m->SQLC_DB, site, lockDay())) {
        Msg::Warning(lockedText(), this);
        return;
    }
    bool ok;
    {
        Hourglass wait;
        setEnabled(false);
        ok = createRecord();
        if (ok) {
            const QString key = DM_db_kansei->NEW_KANSEI_ID;
            try {
                LIST_OPEN(E_ID->text());
                showRecord(key);
            } catch (...) {
                setEnabled(true);
                throw;
            }
        }
        setEnabled(true);
    }
    if (!ok) Msg::Error(SaveTexts::error(), this);
    RxDBGrid1->setFocus();
}

void KanseiSiteList::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty() || !DM_db_kansei || !DM_db_kansei->CDS_D_KANSEI.isActive()) return;
    if (!Msg::Question(S("表示しているすべての") + m_word + S("を読み込みます。よろしいですか？"), this)) return;
    QString last;
    bool failed = false;
    {
        Hourglass wait;
        setEnabled(false);
        DM_db_kansei->SetD_KANSEI_TIMER_FLG(false);
        l.disableControls();
        try {
            for (l.first(); !l.eof(); l.next()) {
                // A billing-locked site is skipped without a word.
                if (placement::S_LOCK_CHK(DM_db_m->SQLC_DB, l.fieldByName(L("GENBA_ID")).asString(), lockDay()))
                    continue;
                if (!createRecord()) {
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
    showRecord(last);
    l.enableControls();
    accept();
}
