/*
 * Builds the two pieces that sit around the grids of an advance window: a strip with a bold label,
 * and a strip with a read-only total. The label strip comes back without a parent, so the caller
 * places it, while the total puts itself into the window's own layout. From then on the total
 * follows the dataset's signals and reads SUM_KINGAKU afresh each time.
 */
#include "AdvanceListParts.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/CaptionPanel.h"
#include "ui/ListWindow.h"
#include "ui/MainLink.h"
#include "ui/NumberFit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace advances {

QWidget *periodStrip(QLabel *&label)
{
    label = new QLabel;
    label->setObjectName(u"L_KIKAN"_s);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto *strip = new QWidget;
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(label);
    h->addStretch(1);
    return strip;
}

QLineEdit *totalBelowGrids(ListWindow &window, ds::ClientDataSet &list)
{
    auto *box = new QLineEdit;
    box->setObjectName(u"E_SUM_KINGAKU"_s);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedSize(100, 22);
    NumberFit::keepWhole(box);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    box->setPalette(p);
    auto *caption = new CaptionPanel(u"合計"_s);
    caption->setFixedSize(60, 22);
    auto *strip = new QWidget;
    strip->setObjectName(u"P_TOTAL"_s);
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(4, 2, 4, 2);
    h->setSpacing(2);
    h->addStretch(1);
    h->addWidget(caption);
    h->addWidget(box);
    // The strip goes directly above SB_SHITA. Were SB_SHITA not in this layout, indexOf would give
    // -1 and insertWidget would append the strip at the end.
    if (auto *v = qobject_cast<QVBoxLayout *>(window.layout())) v->insertWidget(v->indexOf(window.SB_SHITA), strip);
    auto show = [&list, box] {
        box->setText(list.isActive() ? list.fieldByName(u"SUM_KINGAKU"_s).displayText() : QString());
    };
    // With the box as context object, both connections end when it is destroyed.
    QObject::connect(&list, &ds::ClientDataSet::reset, box, show);
    QObject::connect(&list, &ds::ClientDataSet::rowChanged, box, show);
    return box;
}

}
