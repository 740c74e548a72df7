/*
 * Offers two ways to start a new entry and reports the choice as the caption of the clicked
 * button. A click stores the text and accepts, and each showing clears it first, so Result() is
 * empty when the dialog was closed in another way.
 */
#include "TF_uriagetyo_insert.h"

#include <QHBoxLayout>
#include <QPushButton>

TF_uriagetyo_insert::TF_uriagetyo_insert(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_uriagetyo_insert"));
    setWindowTitle(QStringLiteral("入力伝票の選択"));
    // The table holds references to the member pointers, so the loop below fills BB_SEIKYU and
    // BB_NYUKIN themselves.
    const struct {
        QPushButton *&button;
        const char *name, *caption, *hint;
    } buttons[] = {{BB_SEIKYU, "BB_SEIKYU", "請求書", "請求書を新規作成します。"},
                   {BB_NYUKIN, "BB_NYUKIN", "入金伝票", "入金伝票を新規作成します。"}};
    auto *h = new QHBoxLayout(this);
    for (const auto &b : buttons) {
        b.button = new QPushButton(QString::fromUtf8(b.caption));
        b.button->setObjectName(QString::fromLatin1(b.name));
        b.button->setToolTip(QString::fromUtf8(b.hint));
        b.button->setMinimumSize(120, 48);
        b.button->setAutoDefault(false);
        h->addWidget(b.button);
        const QString result = b.button->text();
        connect(b.button, &QPushButton::clicked, this, [this, result] {
            m_result = result;
            accept();
        });
    }
}

void TF_uriagetyo_insert::showEvent(QShowEvent *e)
{
    // One instance can be shown repeatedly; without this a cancelled second use would return the
    // first answer.
    m_result.clear();
    QDialog::showEvent(e);
}

#include "moc_TF_uriagetyo_insert.cpp"
