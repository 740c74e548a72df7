/*
 * Lets the user pick a site from a filtered list and maintain sites from there. The declaration
 * gives the shared picker its query, columns and callbacks; the constructor adds the filter boxes,
 * whose changes go to the base's E_IDChange. addConditions turns those filters and the preset
 * client, billing destination and guard into conditions with named parameters that follow
 * baseQuery. The presets reach a new site through the editor callback.
 */
#include "TF_genba_list.h"
#include "TF_genba_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "ui/CaptionPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

using namespace Qt::StringLiterals;

QPointer<TF_genba_list> F_genba_list;

namespace {

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

PickerDeclaration genbaListDeclaration()
{
    const QString word = siteWord();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Built before the base class is constructed, so it can use globals and static members but
    // nothing of the picker itself. The client name is searched as C.CUST_NAME because it comes
    // from the joined client table, while columnPrefix names the site table.
    return {
        .formName = u"F_genba_list"_s,
        .caption = word + u"リスト"_s,
        .clientSize = QSize(569, 460),
        .minimumSize = QSize(569, 150),
        .list = &DM_db_list->CDS_GENBA_LIST,
        .table = u"T_GENBA"_s,
        .keyField = u"GENBA_ID"_s,
        .codeField = u"GENBA_CD"_s,
        .nameField = u"GENBA_NAME"_s,
        .searchColumns = {{u"コードNo"_s, u"GENBA_CD"_s},
                          {u"業務"_s, u"GENBA_NAME"_s},
                          {u"ふりがな"_s, u"GENBA_NAME_KANA"_s},
                          {u"契約先"_s, u"C.CUST_NAME"_s}},
        .baseQuery = TF_genba_list::baseQuery(),
        .columnPrefix = u"G. "_s,
        .leadingOrder = {u"G. CUST_ID"_s, u"C. CUST_CD"_s},
        .kanaField = u"GENBA_NAME_KANA"_s,
        .columns = {{.fieldName = u"GENBA_CD"_s, .title = u"コードNo"_s, .width = 80, .alignment = Qt::AlignCenter},
                    {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 160, .alignment = left},
                    {.fieldName = u"GENBA_NAME"_s, .title = word, .width = 220, .alignment = left},
                    {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 80,
                     .alignment = Qt::AlignCenter}},
        .hintNoun = word,
        .rightAction = u"A_M_GENBA"_s,
        .actions = PickerDeclaration::Actions::BothFromOne,
        // A new site starts with the picker's client and billing destination.
        .newEditor = [](QWidget *p) -> EditDialog * {
            auto *d = new TF_genba_sub(p);
            // With any other parent the cast gives null and the new site starts without presets.
            if (auto *picker = qobject_cast<TF_genba_list *>(p)) {
                d->SetCustId(picker->CustId());
                d->SetBasyoId(picker->BasyoId());
            }
            return d;
        },
        .oneRow = DM_db_m ? &DM_db_m->CDS_GENBA : nullptr,
        .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_GENBA_DELETE(key); },
        .deleteRow = [](const QString &key) { return DM_db_m && DM_db_m->GENBA_DELETE(key); },
        .addKeepsSearch = true,
    };
}

QComboBox *filterBox(const char *name, const QString &hint)
{
    auto *b = new QComboBox;
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxVisibleItems(20);
    b->setToolTip(hint);
    return b;
}

// The texts of a query's column `col`, in its order.
QStringList texts(const QString &sql, int col)
{
    // A missing module or a database error is not reported: the texts read so far are returned, so
    // the picker still opens, with a shorter filter list.
    QStringList out;
    if (!DM_db_m) return out;
    try {
        fb::Query q(DM_db_m->SQLC_DB, sql);
        q.exec();
        while (q.next()) out << q.value(col).toString();
    } catch (const fb::FbError &) {
    }
    return out;
}

// The key of the first row of `table` whose SYOZOKU_NAME is `name` ("" when none).
QString categoryKey(const QString &table, const QString &name)
{
    // The filter boxes hold names only, so the key is looked up when a condition is built. When
    // two categories share a name, the order decides: of keys 3 and 7, 3 is taken. The table name
    // goes in as text and must be a constant.
    if (!DM_db_m) return {};
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT SYOZOKU_ID FROM %1 WHERE SYOZOKU_NAME = :NAME ORDER BY SYOZOKU_ID").arg(table));
        q.bind(u"NAME"_s, name);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        return {};
    }
}

}

QString TF_genba_list::baseQuery()
{
    // The statement ends inside its WHERE, after the join conditions, so filters can follow as AND
    // terms. The alias G_SYOZOKU_NAME has to match the grid column of that name.
    return u"SELECT  G. GENBA_ID,  G. GENBA_CD,  G. GENBA_NAME,  G. GENBA_NAME_KANA,  G. G_SYOZOKU_ID,  G. CUST_ID,"
             "  C. CUST_CD,  C. CUST_NAME,  C. CUST_NAME_KANA,  S. SYOZOKU_CD AS G_SYOZOKU_CD,"
             "  S. SYOZOKU_NAME AS G_SYOZOKU_NAME FROM  T_GENBA G, T_CUSTMOR C, T_G_SYOZOKU S WHERE"
             "  G. CUST_ID = C. CUST_ID AND  G. G_SYOZOKU_ID = S. SYOZOKU_ID "_s;
}

TF_genba_list::TF_genba_list(QWidget *parent) : PickerDialog(genbaListDeclaration(), parent)
{
    // Only the first picker takes the global pointer; one opened while it exists leaves it alone.
    if (!F_genba_list) F_genba_list = this;
    const QString word = siteWord();
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    CB_G_SYOZOKU_NAME = filterBox("CB_G_SYOZOKU_NAME", u"業務区分でリストを絞り込みます。"_s);
    CB_C_SYOZOKU_NAME = filterBox("CB_C_SYOZOKU_NAME", u"契約先区分でリストを絞り込みます。"_s);
    CB_KADO = filterBox("CB_KADO", u"契約区分でリストを絞り込みます。"_s);
    // addConditions tests the index, so the order of these two entries must stay. This box has no
    // entry for all sites.
    CB_KADO->addItems({u"契約期間中"_s, u"契約終了"_s});
    CB_KANSEIKAN = filterBox("CB_KANSEIKAN", u"管制担当者でリストを絞り込みます。"_s);
    const std::pair<const char *, QComboBox *> cells[] = {{"業務区分", CB_G_SYOZOKU_NAME},
                                                          {"契約先区分", CB_C_SYOZOKU_NAME},
                                                          {"契約区分", CB_KADO},
                                                          {"管制担当者", CB_KANSEIKAN}};
    // Places two pairs of caption and box in a row: i = 3 goes to row 1, with the caption in
    // column 2 and the box in column 3. Only the box columns stretch.
    for (int i = 0; i < 4; ++i) {
        auto *caption = new CaptionPanel(QString::fromUtf8(cells[i].first));
        caption->setFixedWidth(81);
        grid->addWidget(caption, i / 2, (i % 2) * 2);
        grid->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
        grid->setColumnStretch((i % 2) * 2 + 1, 1);
    }
    CB_TAI = new QCheckBox(u"この隊員が所属する警備隊の"_s + word + u"のみ表示(&T)"_s);
    CB_TAI->setObjectName(u"CB_TAI"_s);
    // Ticked although hidden: it has no effect until SetSyainId has given a guard, because
    // addConditions needs both.
    CB_TAI->setChecked(true);
    CB_TAI->setVisible(false);
    grid->addWidget(CB_TAI, 2, 0, 1, 4);
    addFilterRow(box);
    A_CB_READ();
    for (QComboBox *b : {CB_G_SYOZOKU_NAME, CB_C_SYOZOKU_NAME, CB_KADO, CB_KANSEIKAN})
        connect(b, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);
    connect(CB_TAI, &QCheckBox::toggled, this, &PickerDialog::E_IDChange);
}

void TF_genba_list::A_CB_READ()
{
    // ORDER BY 1 sorts by the first selected column. That is the code for the client categories,
    // whose name is therefore read from column 1, and the name itself for the work categories.
    const std::pair<QComboBox *, QStringList> lists[] = {
        {CB_C_SYOZOKU_NAME, texts(u"SELECT SYOZOKU_CD, SYOZOKU_NAME FROM T_C_SYOZOKU ORDER BY 1 "_s, 1)},
        {CB_G_SYOZOKU_NAME, texts(u"SELECT SYOZOKU_NAME FROM T_G_SYOZOKU ORDER BY 1 "_s, 0)},
        {CB_KANSEIKAN, texts(u"SELECT KANSEIKAN FROM T_KANSEIKAN ORDER BY KANSEIKAN_ID "_s, 0)}};
    for (const auto &[box, items] : lists) {
        // Clearing and filling change the current index; with signals blocked, a later call does
        // not start a search at each step.
        const QSignalBlocker block(box);
        box->clear();
        // This entry must stay at index 0, since addConditions reads an index above 0 as a chosen
        // filter.
        box->addItem(allText());
        box->addItems(items);
        box->setCurrentIndex(0);
    }
}

void TF_genba_list::addConditions(QStringList &where, QVariantMap &params)
{
    // Each condition is added together with the parameter it names, so the statement never refers
    // to a value that was not supplied.
    if (!m_custId.isEmpty()) {
        where << u"G.CUST_ID = :CUST_ID"_s;
        params.insert(u"CUST_ID"_s, m_custId);
    }
    if (!m_basyoId.isEmpty()) {
        where << u"G.BASYO_ID = :BASYO_ID"_s;
        params.insert(u"BASYO_ID"_s, m_basyoId);
    }
    // EXISTS instead of a join keeps a site to one row even when the guard belongs to two of its
    // squads.
    if (CB_TAI->isChecked() && !m_syainId.isEmpty()) {
        where << u"EXISTS (SELECT 1 FROM T_TAI T, T_TAI_SYAIN TS WHERE T.GENBA_ID = G.GENBA_ID"
                   " AND TS.TAI_ID = T.TAI_ID AND TS.SYAIN_ID = :SYAIN_ID)"_s;
        params.insert(u"SYAIN_ID"_s, m_syainId);
    }
    where << u"G.END_FLG = :END_FLG"_s;
    // This condition is added on every search. Any index other than 1 means the current contracts.
    params.insert(u"END_FLG"_s, CB_KADO->currentIndex() == 1 ? u"契約終了"_s : u"契約期間中"_s);
    // The client category is compared with the site's own SYOZOKU_ID, not with a column of the
    // client table.
    if (CB_C_SYOZOKU_NAME->currentIndex() > 0) {
        where << u"G.SYOZOKU_ID = :SYOZOKU_ID"_s;
        params.insert(u"SYOZOKU_ID"_s, categoryKey(u"T_C_SYOZOKU"_s, CB_C_SYOZOKU_NAME->currentText()));
    }
    if (CB_G_SYOZOKU_NAME->currentIndex() > 0) {
        where << u"G.G_SYOZOKU_ID = :G_SYOZOKU_ID"_s;
        params.insert(u"G_SYOZOKU_ID"_s, categoryKey(u"T_G_SYOZOKU"_s, CB_G_SYOZOKU_NAME->currentText()));
    }
    if (CB_KANSEIKAN->currentIndex() > 0) {
        where << u"G.KANSEIKAN = :KANSEIKAN"_s;
        // The site holds the controller as text, so the chosen entry is the value and no key is
        // looked up.
        params.insert(u"KANSEIKAN"_s, CB_KANSEIKAN->currentText());
    }
}

#include "moc_TF_genba_list.cpp"
