/*
 * Shows the ledger's formulas as fixed text, set out with real fraction lines. Nothing is computed
 * or read here, so a change to how the profit is calculated has to be carried into these texts by
 * hand. The helpers build unparented widgets, which the layouts hand over to the group box.
 */
#include "TF_genba_daityo_shiki.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Set and cleared by the ledger that opens the dialog, not by the constructor.
QPointer<TF_genba_daityo_shiki> F_genba_daityo_shiki;

namespace {

// A numerator over a line over a denominator.
QWidget *shikiFraction(const QString &over, const QString &under)
{
    auto *w = new QWidget;
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    auto *top = new QLabel(over);
    auto *bottom = new QLabel(under);
    top->setAlignment(Qt::AlignHCenter);
    bottom->setAlignment(Qt::AlignHCenter);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    lay->addWidget(top);
    lay->addWidget(line);
    lay->addWidget(bottom);
    return w;
}

// One line of the group: its name right-aligned, then texts and fractions.
void shikiLine(QGridLayout *grid, int row, const QString &name, const QList<QWidget *> &parts)
{
    auto *label = new QLabel(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Names and formulas have a column each, so the equals signs line up down the group.
    grid->addWidget(label, row, 0);
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    for (QWidget *p : parts) line->addWidget(p);
    line->addStretch(1);
    grid->addLayout(line, row, 1);
}

QLabel *shikiText(const QString &text) { return new QLabel(text); }

}

TF_genba_daityo_shiki::TF_genba_daityo_shiki(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"F_genba_daityo_shiki"_s);
    setWindowTitle(u"利益の計算式"_s);

    auto *group = new QGroupBox(u" 計算式 "_s);
    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(10);
    shikiLine(grid, 0, u"①請求金額 ="_s, {shikiText(u"この業務の請求金額（人工と資器材の合計）"_s)});
    // For example, an invoice of 200,000 before a discount of 10,000, with 50,000 billed for this
    // site, gives the site 10,000 × 50,000 / 200,000 = 2,500.
    shikiLine(grid, 1, u"②請求時値引金額 ="_s,
              {shikiText(u"請求書の値引金額 ×"_s), shikiFraction(u"この業務の請求金額"_s, u"請求書の値引前合計金額"_s)});
    shikiLine(grid, 2, u"③給与金額 ="_s,
              {shikiText(u"この業務の給与金額（月給を除く） + 月給 ×"_s),
               shikiFraction(u"この業務の時間内勤務時間"_s, u"時間内勤務時間合計"_s)});
    // The empty name makes this row the continuation of the pay formula above.
    shikiLine(grid, 3, QString(),
              {shikiText(u"+ この業務の業務別手当 + （月別手当 + 日別手当） ×"_s),
               shikiFraction(u"この業務の実働時間"_s, u"実働時間合計"_s)});
    shikiLine(grid, 4, u"④粗利益 ="_s, {shikiText(u"請求金額 - 請求時値引金額 - 給与金額 - 資器材売上原価"_s)});

    auto *note1 = new QLabel(u"※請求の締め日と給与の締め日が異なる場合、月ごとの金額を厳密に比較することはできません。"_s);
    auto *note2 = new QLabel(u"給与明細に勤務実績がなく、手当のみ計上している場合はその金額を集計できません。"_s);
    // Indented by the width of the mark "※", so the second note starts under the text of the
    // first.
    note2->setIndent(note1->fontMetrics().horizontalAdvance(u"※"_s));
    auto *close = new QPushButton(u"閉じる"_s);
    close->setObjectName(u"BB_CLOSE"_s);
    close->setMinimumSize(90, 27);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addWidget(note1);
    lay->addWidget(note2);
    lay->addLayout(buttons);
    // The dialog takes its size from its contents and cannot be resized; longer texts widen it.
    lay->setSizeConstraint(QLayout::SetFixedSize);
}

#include "moc_TF_genba_daityo_shiki.cpp"
