/*
 * Builds a strip with a period label and a read-only total that follows the list's signals. The
 * total is blank until the first reset or rowChanged arrives.
 */
#include "TotalStrip.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/CaptionPanel.h"
#include "ui/MainLink.h"
#include "ui/MainSettings.h"
#include "ui/NumberFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace billing {

TotalStrip makeTotalStrip(QLabel *period, ds::ClientDataSet &list, const QString &sumField, QObject *context)
{
    auto *total = new QLineEdit;
    total->setObjectName(QStringLiteral("E_") + sumField);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setFixedSize(120, 22);
    NumberFit::keepWhole(total);
    QPalette p = total->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    total->setPalette(p);
    auto *strip = new QWidget;
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(period);
    h->addStretch(1);
    auto *caption = new CaptionPanel(QStringLiteral("合計"));
    caption->setFixedSize(60, 22);
    h->addWidget(caption);
    h->addWidget(total);
    // The lambda holds the list by reference and the field as a raw pointer, so context must not
    // outlive the total field. A closed list shows an empty text instead of having its field read.
    auto show = [&list, total, sumField] {
        total->setText(list.isActive() ? list.fieldByName(sumField).displayText() : QString());
    };
    QObject::connect(&list, &ds::ClientDataSet::reset, context, show);
    QObject::connect(&list, &ds::ClientDataSet::rowChanged, context, show);
    return {strip, total};
}

}
