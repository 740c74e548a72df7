/*
 * Fills a two-column grid from the top down, captions on the left and fields in the stretching
 * right column, each call taking row m_row and advancing it, so call order is screen order.
 */
#include "FieldRows.h"
#include "CaptionPanel.h"

#include <QHBoxLayout>

FieldRows::FieldRows(QWidget *parent, int captionWidth)
    : m_layout(new QGridLayout(parent)), m_captionWidth(captionWidth)
{
    m_layout->setHorizontalSpacing(2);
    m_layout->setVerticalSpacing(3);
    m_layout->setColumnStretch(1, 1);
}

FieldRows::FieldRows(QGridLayout *layout, int captionWidth)
    : m_layout(layout), m_captionWidth(captionWidth)
{
    // Starts at the layout's row count, so rows already filled stay untouched.
    m_row = layout->rowCount();
}

CaptionPanel *FieldRows::add(const QString &caption, QWidget *field, bool stretch)
{
    return add(caption, QList<QWidget *>{field}, stretch);
}

CaptionPanel *FieldRows::add(const QString &caption, const QList<QWidget *> &fields, bool stretch)
{
    auto *panel = new CaptionPanel(caption);
    panel->setFixedWidth(m_captionWidth);
    // The caption is as high as the first field, within that field's maximum, but at least 21: a
    // hint of 60 with a maximum of 40 gives 40, a hint of 15 gives 21.
    if (!fields.isEmpty())
        panel->setFixedHeight(qMax(21, qMin(fields.first()->sizeHint().height(), fields.first()->maximumHeight())));
    m_layout->addWidget(panel, m_row, 0, Qt::AlignTop);
    auto *box = new QHBoxLayout;
    box->setSpacing(2);
    for (QWidget *f : fields) box->addWidget(f);
    if (!stretch) box->addStretch(1);
    m_layout->addLayout(box, m_row, 1);
    if (stretch) m_layout->setRowStretch(m_row, 1);
    ++m_row;
    return panel;
}

void FieldRows::addWide(QWidget *w)
{
    m_layout->addWidget(w, m_row++, 0, 1, 2);
}
