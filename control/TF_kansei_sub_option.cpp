/*
 * Runs a modal settings dialog whose two values live in different places: the start tab is an
 * integer in the registry, while the copy flag is held by DM_db_kansei. Showing the dialog loads
 * only the tab, so the caller sets the check box beforehand. OK writes both values and accepts;
 * cancelling rejects and writes neither.
 */
#include "TF_kansei_sub_option.h"

#include "TDM_db_kansei.h"

#include "platform/Registry.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_kansei_sub_option> F_kansei_sub_option;

namespace {

Registry windowKey()
{
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    return Registry(root + QStringLiteral("\\F_kansei_sub"));
}

}

TF_kansei_sub_option::TF_kansei_sub_option(QWidget *parent) : QDialog(parent)
{
    // The first living dialog keeps the global; a later one leaves it alone, and the destructor
    // clears it only if it points to the dialog being destroyed.
    if (!F_kansei_sub_option) F_kansei_sub_option = this;
    setObjectName(QStringLiteral("F_kansei_sub_option"));
    setWindowTitle(u"入力設定"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(339, 133);

    CB_COPY = new QCheckBox(u"隊員配置時に予定時刻を上番・下番時刻へ複写する(&C)"_s);
    CB_COPY->setObjectName(QStringLiteral("CB_COPY"));
    CB_TAB = new QComboBox;
    CB_TAB->setObjectName(QStringLiteral("CB_TAB"));
    // Button1Click stores the index and not the text, so reordering these entries changes what a
    // saved setting means.
    CB_TAB->addItems({u"隊員"_s, u"車両"_s, u"教育・指導"_s, u"すべて"_s});
    CB_TAB->setFixedWidth(120);
    auto *label = new QLabel(u"起動時のタブ(&T)"_s);
    label->setBuddy(CB_TAB);
    Button1 = new QPushButton(u"OK"_s);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(u"キャンセル"_s);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setFixedSize(80, 26);
    }
    connect(Button1, &QPushButton::clicked, this, &TF_kansei_sub_option::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto *tab = new QHBoxLayout;
    tab->addWidget(label);
    tab->addWidget(CB_TAB);
    tab->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 10);
    v->addWidget(CB_COPY);
    v->addLayout(tab);
    v->addStretch(1);
    v->addLayout(buttons);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor);
}

TF_kansei_sub_option::~TF_kansei_sub_option()
{
    if (F_kansei_sub_option == this) F_kansei_sub_option = nullptr;
}

void TF_kansei_sub_option::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example after minimising; reloading
    // then would discard a choice not yet saved.
    if (e->spontaneous()) return;
    const auto tab = windowKey().TryReadInteger(QStringLiteral("Tab"));
    // A missing, negative or too large value selects the first entry: with four entries, 3 is kept
    // and 4 becomes 0.
    CB_TAB->setCurrentIndex(tab && *tab >= 0 && *tab < CB_TAB->count() ? *tab : 0);
}

void TF_kansei_sub_option::Button1Click()
{
    windowKey().WriteInteger(QStringLiteral("Tab"), CB_TAB->currentIndex());
    if (DM_db_kansei) DM_db_kansei->SetKANSEI_SUB_TIME_COPY(CB_COPY->isChecked());
    accept();
}

#include "moc_TF_kansei_sub_option.cpp"
