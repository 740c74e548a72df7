/*
 * Base of small check-box dialogs: the constructor makes the buttons and an empty column for the
 * boxes, and finish() puts them into the window. A derived class calls addCheck() for each box and
 * then finish() once. OK asks the derived commit() and leaves the dialog open when it returns
 * false.
 */
#include "KanseiCheckDialog.h"

#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

KanseiCheckDialog::KanseiCheckDialog(const char *objectName, const QString &caption, QWidget *parent)
    : QDialog(parent ? parent : MainLink::window())
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_boxes = new QVBoxLayout;
    m_boxes->setSpacing(8);
    Button1 = new QPushButton(QStringLiteral("OK"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("キャンセル"));
    Button2->setObjectName(QStringLiteral("Button2"));
    // OkFlg is set before accept(), so it already holds the answer when the dialog closes.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (!commit()) return;
        OkFlg = true;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        OkFlg = false;
        reject();
    });
}

QCheckBox *KanseiCheckDialog::addCheck(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    m_boxes->addWidget(box);
    return box;
}

void KanseiCheckDialog::finish()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 12, 10);
    v->addLayout(m_boxes);
    v->addStretch(1);
    v->addSpacing(12);
    v->addLayout(DialogParts::buttonRow({Button1, Button2}));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor);
    // The size is taken from the finished layout, at least 340 wide; boxes added later would not
    // be counted.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

#include "moc_KanseiCheckDialog.cpp"
