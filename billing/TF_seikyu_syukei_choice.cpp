#include "TF_seikyu_syukei_choice.h"

#include "ui/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
}

QString TF_seikyu_syukei_choice::nothingChosenText() { return u"集計するデータを選択してください。"_s; }

TF_seikyu_syukei_choice::TF_seikyu_syukei_choice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_seikyu_syukei_choice"));
    setWindowTitle(u"集計するデータの選択"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    CB_NINKU = new QCheckBox(u"人工データ(&N)"_s);
    CB_NINKU->setObjectName(QStringLiteral("CB_NINKU"));
    CB_BUZAI = new QCheckBox(u"資機材データ(&S)"_s);
    CB_BUZAI->setObjectName(QStringLiteral("CB_BUZAI"));
    auto *group = new QGroupBox(u" データ "_s);
    auto *g = new QVBoxLayout(group);
    g->addWidget(CB_NINKU);
    g->addWidget(CB_BUZAI);

    A_COMMIT = new QAction(u"実行(&E)"_s, this);
    A_COMMIT->setObjectName(QStringLiteral("A_COMMIT"));
    connect(A_COMMIT, &QAction::triggered, this, &TF_seikyu_syukei_choice::A_COMMITExecute);
    BB_COMMIT = new QPushButton(u"実行(&E)"_s);
    BB_COMMIT->setObjectName(QStringLiteral("BB_COMMIT"));
    connect(BB_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    BB_CANCEL->setToolTip(u"キャンセルして画面を閉じます。"_s);
    connect(BB_CANCEL, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"集計するデータを指定してください。"_s));
    v->addWidget(group);
    v->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(300, 170)));
}

void TF_seikyu_syukei_choice::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        OkFlg = false;
        if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    }
}

void TF_seikyu_syukei_choice::A_COMMITExecute()
{
    if (!CB_NINKU->isChecked() && !CB_BUZAI->isChecked()) {
        Msg::Warning(nothingChosenText(), this);
        return;
    }
    OkFlg = true;
    accept();
}

#include "moc_TF_seikyu_syukei_choice.cpp"
