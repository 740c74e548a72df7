/*
 * Builds one filter row from a caption, a category list and an operator list, and turns a quoted
 * key list into bound parameters. User choices and the silent fill() and select() alike end in
 * follow(), which derives the operator's state from the category's index, so index 0 must stay the
 * "no filter" item.
 */
#include "PickerFilterRow.h"

#include "CaptionPanel.h"
#include "ConditionSql.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

PickerFilterRow::PickerFilterRow(const QString &caption, const QString &categoryName, const QString &operatorName,
                                 QWidget *parent)
    : QWidget(parent)
{
    auto *rl = new QHBoxLayout(this);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    auto *label = new CaptionPanel(caption);
    label->setFixedWidth(81);
    category = new QComboBox;
    category->setObjectName(categoryName);
    category->setMaxVisibleItems(20);
    category->setToolTip(caption + QStringLiteral("を選択します。"));
    op = new QComboBox;
    op->setObjectName(operatorName);
    op->addItems({ConditionOp::Is, ConditionOp::IsNot});
    op->setFixedWidth(69);
    op->setToolTip(QStringLiteral("条件の適用方法を選択します。"));
    rl->addWidget(label);
    rl->addWidget(category, 1);
    rl->addWidget(op);
    // The category list is still empty here (index -1), so the row starts with its operator
    // disabled.
    follow();
    connect(category, &QComboBox::currentIndexChanged, this, [this] {
        // follow() goes first, so a listener to changed() reads an operator that already fits the
        // category.
        follow();
        emit changed();
    });
    connect(op, &QComboBox::currentIndexChanged, this, &PickerFilterRow::changed);
}

bool PickerFilterRow::active() const { return category->currentIndex() > 0; }

bool PickerFilterRow::negated() const { return active() && op->currentText() == ConditionOp::IsNot; }

void PickerFilterRow::fill(const QString &firstItem, const QStringList &items)
{
    const QSignalBlocker block(category);
    category->clear();
    category->addItem(firstItem);
    category->addItems(items);
    category->setCurrentIndex(0);
    follow();
}

void PickerFilterRow::select(const QString &text)
{
    const QSignalBlocker block(category);
    // findText() gives -1 for an absent text; qMax turns that into item 0, no filter.
    category->setCurrentIndex(qMax(0, category->findText(text)));
    follow();
}

void PickerFilterRow::follow()
{
    const bool on = active();
    if (!on) {
        // Unblocked, this reset would emit changed() through op as well, giving two reloads for
        // one choice.
        const QSignalBlocker block(op);
        op->setCurrentIndex(0);
    }
    op->setEnabled(on);
    QPalette p = op->palette();
    p.setColor(QPalette::Base, on ? QColor(Qt::white) : p.color(QPalette::Button));
    op->setPalette(p);
}

QString boundKeyList(const QString &quotedKeys, const QString &prefix, QVariantMap &params)
{
    // "'A1','B2'" with prefix "K" returns ":K0, :K1" and sets K0 = A1, K1 = B2.
    QStringList names;
    for (QString id : quotedKeys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        id = id.trimmed();
        // The size test keeps a single quote character from counting as both opening and closing
        // quote.
        if (id.startsWith(QLatin1Char('\'')) && id.endsWith(QLatin1Char('\'')) && id.size() >= 2)
            id = id.mid(1, id.size() - 2);
        const QString name = prefix + QString::number(names.size());
        names << QLatin1Char(':') + name;
        params.insert(name, id);
    }
    return names.join(QStringLiteral(", "));
}

#include "moc_PickerFilterRow.cpp"
