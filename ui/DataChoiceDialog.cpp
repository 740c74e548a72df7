/*
 * Lets the user tick parts from a list of check boxes and reports through OkFlg whether the choice
 * was confirmed; the caller then reads the ticks from boxes(). Showing the dialog clears OkFlg,
 * and a successful commit sets it, so cancelling leaves it false. The commit button triggers
 * A_COMMIT, so both share one handler and its check.
 */
#include "DataChoiceDialog.h"

#include "Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

QString DataChoiceDialog::nothingChosenText() { return u"集計するデータを選択してください。"_s; }

DataChoiceDialog::DataChoiceDialog(const QString &name, const QList<Box> &boxes, Ticked ticked, QWidget *parent)
    : QDialog(parent), m_ticked(ticked)
{
    setObjectName(name);
    setWindowTitle(u"集計するデータの選択"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox(u" データ "_s);
    auto *g = new QVBoxLayout(group);
    for (const Box &b : boxes) {
        // The group becomes the parent through its layout and owns the box; m_boxes merely points
        // to it.
        auto *c = new QCheckBox(b.caption);
        c->setObjectName(b.name);
        g->addWidget(c);
        m_boxes << c;
    }

    A_COMMIT = new QAction(u"実行(&E)"_s, this);
    A_COMMIT->setObjectName(QStringLiteral("A_COMMIT"));
    connect(A_COMMIT, &QAction::triggered, this, &DataChoiceDialog::A_COMMITExecute);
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
    // The size is taken from the finished layout, so widgets have to be added before this.
    setFixedSize(sizeHint().expandedTo(QSize(300, 170)));
}

void DataChoiceDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, such as a restore after minimising, and must
    // not reset the user's ticks. With Ticked::No a reused dialog keeps its earlier ticks.
    if (!e->spontaneous()) {
        OkFlg = false;
        if (m_ticked == Ticked::AtEveryShowing)
            for (QCheckBox *c : m_boxes) c->setChecked(true);
        if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    }
}

void DataChoiceDialog::A_COMMITExecute()
{
    // none_of is true for an empty list, so a dialog declared without boxes cannot be committed.
    if (std::none_of(m_boxes.cbegin(), m_boxes.cend(), [](const QCheckBox *c) { return c->isChecked(); })) {
        Msg::Warning(nothingChosenText(), this);
        return;
    }
    // Set before accept so that handlers of its signals already see the result.
    OkFlg = true;
    accept();
}

#include "moc_DataChoiceDialog.cpp"
