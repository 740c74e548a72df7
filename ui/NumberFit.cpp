/*
 * Measures text in a line edit's font and widens the box until the text fits. widthFor adds the
 * text's advance to the room that textWidth finds taken by frame, margins and buttons, and
 * widenFor and WholeDates raise the box's width to that sum. keepWhole and keepDatesWhole attach
 * event filters that are children of the box, so they measure again when font, style or size
 * changes and are deleted with it. fitted does not widen and returns a marker text instead.
 */
#include "NumberFit.h"

#include "core/dataset/AmountRange.h"
#include "core/dataset/DisplayFormat.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace NumberFit {

namespace {

// A box that widens to its whole text.
class WholeText : public QObject {
public:
    explicit WholeText(QLineEdit *box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this](const QString &t) { widenFor(m_box, t); });
        widenFor(box, box->text());
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        // Widening inside a resize causes another resize, which ends there because the width then
        // meets the need.
        if (e->type() == QEvent::Polish || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange
            || e->type() == QEvent::Resize)
            widenFor(m_box, m_box->text());
        return false;
    }

private:
    QLineEdit *m_box;
};

// A date box widened to its widest date.
class WholeDates : public QObject {
public:
    WholeDates(QLineEdit *box, const QString &format) : QObject(box), m_box(box), m_format(format)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Polish: case QEvent::FontChange: case QEvent::StyleChange: case QEvent::Resize: widen(); break;
        default: break;
        }
        return false;
    }

private:
    void widen()
    {
        const QFontMetrics fm = m_box->fontMetrics();
        QChar digit = u'0';
        // Digits may differ in width in a proportional font. On a tie the earlier digit stays.
        for (char16_t c = u'1'; c <= u'9'; ++c)
            if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(digit)) digit = QChar(c);
        // Month, day, hour, minute and second all have two digits here, so no part of the format
        // comes out short; its digits are then replaced by the widest one.
        QString widest = ds::formatDateTime(m_format, QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)));
        for (QChar &c : widest)
            if (c.isDigit()) c = digit;
        const int need = widthFor(m_box, widest);
        if (m_box->minimumWidth() >= need) return;
        // Equal minimum and maximum mean a fixed width, which has to be set again as fixed to keep
        // the box from stretching.
        if (m_box->minimumWidth() == m_box->maximumWidth()) m_box->setFixedWidth(need);
        else m_box->setMinimumWidth(need);
    }

    QLineEdit *m_box;
    QString m_format;
};

// The room the buttons of a line edit (its actions) take beside the text,
// as the line edit lays them out.
int buttonsWidth(const QLineEdit *box)
{
    int shown = 0;
    // isVisibleTo counts a button even while the box itself is not on screen yet. With 16 pixel
    // icons one button takes 16 + 6 + 4 = 26, two take 52.
    for (const QToolButton *b : box->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(box)) ++shown;
    const int icon = box->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, box);
    return shown * (icon + 6 + icon / 4);
}

}

QString fitted(const QString &text, const QFontMetrics &metrics, int width)
{
    return metrics.horizontalAdvance(text) > width ? ds::amount::notFitting() : text;
}

int textWidth(const QLineEdit *box)
{
    // Rebuilds the option a line edit paints itself with, so that the style answers with the
    // contents rectangle it really uses.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins m = box->textMargins();
    constexpr int margins = 2 * 2;   // the line edit's own margin beside its text
    return r.width() - m.left() - m.right() - margins - buttonsWidth(box);
}

int widthFor(const QLineEdit *box, const QString &text)
{
    // A box 100 wide that leaves 88 for text has 12 taken; a text of 95 then needs 107.
    return box->width() - textWidth(box) + box->fontMetrics().horizontalAdvance(text);
}

void widenFor(QLineEdit *box, const QString &text)
{
    if (text.isEmpty()) return;
    const int need = widthFor(box, text);
    if (box->minimumWidth() == box->maximumWidth()) {
        if (need > box->maximumWidth()) box->setFixedWidth(need);
    } else if (need > box->width() && need > box->minimumWidth()) {
        box->setMinimumWidth(need);
    }
}

void keepDatesWhole(QLineEdit *box, const QString &format) { new WholeDates(box, format); }

void keepWhole(QLineEdit *box) { new WholeText(box); }

}
