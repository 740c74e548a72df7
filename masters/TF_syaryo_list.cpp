#include "TF_syaryo_list.h"
#include "TF_syaryo_sub.h"

#include "core/CodeTables.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/CaptionPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

QPointer<TF_syaryo_list> F_syaryo_list;

namespace {
const QString kIs = QStringLiteral("である");
const QString kIsNot = QStringLiteral("でない");

void setGrey(QComboBox *cb, bool grey)
{
    QPalette p = cb->palette();
    p.setColor(QPalette::Base, grey ? p.color(QPalette::Button) : QColor(Qt::white));
    cb->setPalette(p);
}
}

TF_syaryo_list::TF_syaryo_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_syaryo_list"),
                       .caption = QStringLiteral("車両リスト"),
                       .table = QStringLiteral("T_SYARYO"),
                       .searchName = QStringLiteral("車両名"),
                       .nameTitle = QStringLiteral("車両名"),
                       .moreColumns = {{QStringLiteral("SYARYO_NO"), QStringLiteral("ナンバー"), 120, true, Qt::AlignLeft, Qt::AlignCenter}, {QStringLiteral("DISABLE_FLG"), QStringLiteral("状態"), 60, true, Qt::AlignLeft, Qt::AlignCenter}},
                       .hintNoun = QStringLiteral("車両"),
                       .rightAction = QStringLiteral("A_M_SYARYO"),
                       .minimumSize = QSize(440, 100),
                       .clientSize = QSize(424, 419),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_syaryo_sub(p); },
                       .list = &DM_db_list->CDS_SYARYO_LIST},
                      parent)
{
    // The dispatch panel.
    P_HAISYA = new QFrame;
    P_HAISYA->setObjectName(QStringLiteral("P_HAISYA"));
    P_HAISYA->setFixedHeight(23);
    CB_MIHAICHI = new QCheckBox(QStringLiteral("配車済みの車両も表示(&V)"));
    CB_MIHAICHI->setObjectName(QStringLiteral("CB_MIHAICHI"));
    auto *hl = new QHBoxLayout(P_HAISYA);
    hl->setContentsMargins(4, 0, 4, 0);
    hl->addWidget(CB_MIHAICHI);
    hl->addStretch();
    addFilterRow(P_HAISYA);

    // The affiliation row.
    auto *row = new QWidget;
    auto *rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    auto *caption = new CaptionPanel(QStringLiteral("所属"));
    caption->setFixedWidth(81);
    CB_SYOZOKU = new QComboBox;
    CB_SYOZOKU->setObjectName(QStringLiteral("CB_SYOZOKU"));
    CB_SYOZOKU->setMaxVisibleItems(20);
    CB_SYOZOKU->setToolTip(QStringLiteral("所属を選択します。"));
    CB1 = new QComboBox;
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->addItems({kIs, kIsNot});
    CB1->setFixedWidth(69);
    CB1->setToolTip(QStringLiteral("条件の適用方法を選択します。"));
    CB1->setEnabled(false);
    setGrey(CB1, true);
    rl->addWidget(caption);
    rl->addWidget(CB_SYOZOKU, 1);
    rl->addWidget(CB1);
    addFilterRow(row);

    A_CB_READ = new QAction(this);
    connect(A_CB_READ, &QAction::triggered, this, &TF_syaryo_list::A_CB_READExecute);
    A_CB_READExecute();
    connect(CB_SYOZOKU, &QComboBox::currentIndexChanged, this, &TF_syaryo_list::CB_SYOZOKUChange);
    connect(CB1, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);
    connect(CB_MIHAICHI, &QCheckBox::clicked, this, &PickerDialog::E_IDChange);
}

void TF_syaryo_list::A_CB_READExecute()
{
    const QSignalBlocker block(CB_SYOZOKU);
    CB_SYOZOKU->clear();
    CB_SYOZOKU->addItem(allText());
    if (DM_db_lookup) {
        ds::ClientDataSet &copy = DM_db_lookup->CDS_T_SYOZOKU;
        if (copy.isActive()) copy.refresh();
        else copy.open();
        const ds::Field &name = copy.fieldByName(QStringLiteral("SYOZOKU_NAME"));
        for (int r = 0; r < copy.recordCount(); ++r) CB_SYOZOKU->addItem(copy.textAt(r, name, false));
    }
    CB_SYOZOKU->setCurrentIndex(0);
}

void TF_syaryo_list::CB_SYOZOKUChange()
{
    const bool all = CB_SYOZOKU->currentIndex() <= 0;
    if (all) {
        const QSignalBlocker block(CB1);
        CB1->setCurrentIndex(0);
    }
    CB1->setEnabled(!all);
    setGrey(CB1, all);
    E_IDChange();
}

void TF_syaryo_list::addConditions(QStringList &where, QVariantMap &params)
{
    // P_HAISYA counts as shown unless a caller hid it (the picker itself may
    // not be shown yet).
    if (!P_HAISYA->isHidden() && !CB_MIHAICHI->isChecked()) {
        where << QStringLiteral("NOT EXISTS (SELECT 1 FROM T_KANSEI_HAISYA H WHERE H.SYARYO_ID = T_SYARYO.SYARYO_ID "
                                "AND H.HAISYA_DATE = :HAISYA_DATE)");
        params.insert(QStringLiteral("HAISYA_DATE"), QDateTime(HaisyaDate.date(), QTime(0, 0)));
        QStringList names;
        int i = 0;
        for (QString id : UsedSyaryoIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            id = id.trimmed();
            if (id.startsWith(QLatin1Char('\'')) && id.endsWith(QLatin1Char('\'')) && id.size() >= 2)
                id = id.mid(1, id.size() - 2);
            const QString name = QStringLiteral("USED_%1").arg(i++);
            names << QLatin1Char(':') + name;
            params.insert(name, id);
        }
        if (!names.isEmpty())
            where << QStringLiteral("SYARYO_ID NOT IN (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (CB_SYOZOKU->currentIndex() > 0) {
        QString key;
        try {
            fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT SYOZOKU_ID FROM T_SYOZOKU WHERE SYOZOKU_NAME = :NAME"));
            q.bind(QStringLiteral("NAME"), CB_SYOZOKU->currentText());
            q.exec();
            if (q.next()) key = q.value(0).toString();
        } catch (const fb::FbError &) {
        }
        if (CB1->currentText() == kIsNot)
            where << QStringLiteral("SYOZOKU_ID IS NOT NULL AND SYOZOKU_ID <> :SYOZOKU_ID");
        else
            where << QStringLiteral("SYOZOKU_ID = :SYOZOKU_ID");
        params.insert(QStringLiteral("SYOZOKU_ID"), key);
    }
}

QColor TF_syaryo_list::rowTextColor(int row) const
{
    const ds::ClientDataSet &l = list();
    const ds::Field *f = l.isActive() ? l.findField(QStringLiteral("DISABLE_FLG")) : nullptr;
    if (f && l.valueAt(row, *f).toString() == codes::words::OutOfUse) return QColor(Qt::red);
    return {};
}
