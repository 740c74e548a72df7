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

QPointer<TF_genba_list> F_genba_list;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : S("業務"); }

PickerDeclaration genbaListDeclaration()
{
    const QString word = siteWord();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .formName = L("F_genba_list"),
        .caption = word + S("リスト"),
        .clientSize = QSize(569, 460),
        .minimumSize = QSize(569, 150),
        .list = &DM_db_list->CDS_GENBA_LIST,
        .table = L("T_GENBA"),
        .keyField = L("GENBA_ID"),
        .codeField = L("GENBA_CD"),
        .nameField = L("GENBA_NAME"),
        .searchColumns = {{S("コードNo"), L("GENBA_CD")},
                          {S("業務"), L("GENBA_NAME")},
                          {S("ふりがな"), L("GENBA_NAME_KANA")},
                          {S("契約先"), L("C.CUST_NAME")}},
        .baseQuery = TF_genba_list::baseQuery(),
        .columnPrefix = L("G. "),
        .leadingOrder = {L("G. CUST_ID"), L("C. CUST_CD")},
        .kanaField = L("GENBA_NAME_KANA"),
        .columns = {{.fieldName = L("GENBA_CD"), .title = S("コードNo"), .width = 80, .alignment = Qt::AlignCenter},
                    {.fieldName = L("CUST_NAME"), .title = S("契約先"), .width = 160, .alignment = left},
                    {.fieldName = L("GENBA_NAME"), .title = word, .width = 220, .alignment = left},
                    {.fieldName = L("G_SYOZOKU_NAME"), .title = S("業務区分"), .width = 80,
                     .alignment = Qt::AlignCenter}},
        .hintNoun = word,
        .rightAction = L("A_M_GENBA"),
        .actions = PickerDeclaration::Actions::BothFromOne,
        // A new site starts with the picker's client and billing destination.
        .newEditor = [](QWidget *p) -> EditDialog * {
            auto *d = new TF_genba_sub(p);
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
    b->setObjectName(L(name));
    b->setMaxVisibleItems(20);
    b->setToolTip(hint);
    return b;
}

// The texts of a query's column `col`, in its order.
QStringList texts(const QString &sql, int col)
{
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
    if (!DM_db_m) return {};
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT SYOZOKU_ID FROM %1 WHERE SYOZOKU_NAME = :NAME ORDER BY SYOZOKU_ID").arg(table));
        q.bind(L("NAME"), name);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        return {};
    }
}

}

QString TF_genba_list::baseQuery()
{
    return L("SELECT  G. GENBA_ID,  G. GENBA_CD,  G. GENBA_NAME,  G. GENBA_NAME_KANA,  G. G_SYOZOKU_ID,  G. CUST_ID,"
             "  C. CUST_CD,  C. CUST_NAME,  C. CUST_NAME_KANA,  S. SYOZOKU_CD AS G_SYOZOKU_CD,"
             "  S. SYOZOKU_NAME AS G_SYOZOKU_NAME FROM  T_GENBA G, T_CUSTMOR C, T_G_SYOZOKU S WHERE"
             "  G. CUST_ID = C. CUST_ID AND  G. G_SYOZOKU_ID = S. SYOZOKU_ID ");
}

TF_genba_list::TF_genba_list(QWidget *parent) : PickerDialog(genbaListDeclaration(), parent)
{
    if (!F_genba_list) F_genba_list = this;
    const QString word = siteWord();
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    CB_G_SYOZOKU_NAME = filterBox("CB_G_SYOZOKU_NAME", S("業務区分でリストを絞り込みます。"));
    CB_C_SYOZOKU_NAME = filterBox("CB_C_SYOZOKU_NAME", S("契約先区分でリストを絞り込みます。"));
    CB_KADO = filterBox("CB_KADO", S("契約区分でリストを絞り込みます。"));
    CB_KADO->addItems({S("契約期間中"), S("契約終了")});
    CB_KANSEIKAN = filterBox("CB_KANSEIKAN", S("管制担当者でリストを絞り込みます。"));
    const std::pair<const char *, QComboBox *> cells[] = {{"業務区分", CB_G_SYOZOKU_NAME},
                                                          {"契約先区分", CB_C_SYOZOKU_NAME},
                                                          {"契約区分", CB_KADO},
                                                          {"管制担当者", CB_KANSEIKAN}};
    for (int i = 0; i < 4; ++i) {
        auto *caption = new CaptionPanel(S(cells[i].first));
        caption->setFixedWidth(81);
        grid->addWidget(caption, i / 2, (i % 2) * 2);
        grid->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
        grid->setColumnStretch((i % 2) * 2 + 1, 1);
    }
    CB_TAI = new QCheckBox(S("この隊員が所属する警備隊の") + word + S("のみ表示(&T)"));
    CB_TAI->setObjectName(L("CB_TAI"));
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
    const std::pair<QComboBox *, QStringList> lists[] = {
        {CB_C_SYOZOKU_NAME, texts(L("SELECT SYOZOKU_CD, SYOZOKU_NAME FROM T_C_SYOZOKU ORDER BY 1 "), 1)},
        {CB_G_SYOZOKU_NAME, texts(L("SELECT SYOZOKU_NAME FROM T_G_SYOZOKU ORDER BY 1 "), 0)},
        {CB_KANSEIKAN, texts(L("SELECT KANSEIKAN FROM T_KANSEIKAN ORDER BY KANSEIKAN_ID "), 0)}};
    for (const auto &[box, items] : lists) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(allText());
        box->addItems(items);
        box->setCurrentIndex(0);
    }
}

void TF_genba_list::addConditions(QStringList &where, QVariantMap &params)
{
    if (!m_custId.isEmpty()) {
        where << L("G.CUST_ID = :CUST_ID");
        params.insert(L("CUST_ID"), m_custId);
    }
    if (!m_basyoId.isEmpty()) {
        where << L("G.BASYO_ID = :BASYO_ID");
        params.insert(L("BASYO_ID"), m_basyoId);
    }
    if (CB_TAI->isChecked() && !m_syainId.isEmpty()) {
        where << L("EXISTS (SELECT 1 FROM T_TAI T, T_TAI_SYAIN TS WHERE T.GENBA_ID = G.GENBA_ID"
                   " AND TS.TAI_ID = T.TAI_ID AND TS.SYAIN_ID = :SYAIN_ID)");
        params.insert(L("SYAIN_ID"), m_syainId);
    }
    where << L("G.END_FLG = :END_FLG");
    params.insert(L("END_FLG"), CB_KADO->currentIndex() == 1 ? S("契約終了") : S("契約期間中"));
    if (CB_C_SYOZOKU_NAME->currentIndex() > 0) {
        where << L("G.SYOZOKU_ID = :SYOZOKU_ID");
        params.insert(L("SYOZOKU_ID"), categoryKey(L("T_C_SYOZOKU"), CB_C_SYOZOKU_NAME->currentText()));
    }
    if (CB_G_SYOZOKU_NAME->currentIndex() > 0) {
        where << L("G.G_SYOZOKU_ID = :G_SYOZOKU_ID");
        params.insert(L("G_SYOZOKU_ID"), categoryKey(L("T_G_SYOZOKU"), CB_G_SYOZOKU_NAME->currentText()));
    }
    if (CB_KANSEIKAN->currentIndex() > 0) {
        where << L("G.KANSEIKAN = :KANSEIKAN");
        params.insert(L("KANSEIKAN"), CB_KANSEIKAN->currentText());
    }
}
