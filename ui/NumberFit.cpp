#include "NumberFit.h"

#include "core/dataset/AmountRange.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace NumberFit {

namespace {

// The whole text of a box that shows "###" while it does not fit.
class WholeText : public QObject {
public:
    explicit WholeText(QLineEdit *box) : QObject(box), m_box(box), m_whole(box->text())
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this](const QString &t) {
            if (m_showing) return;
            m_whole = t;
            show();
        });
        show();
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange) show();
        return false;
    }

private:
    void show()
    {
        const QString t = fitted(m_whole, m_box->fontMetrics(), textWidth(m_box));
        if (m_box->text() == t) return;
        m_showing = true;
        m_box->setText(t);
        m_showing = false;
    }

    QLineEdit *m_box;
    QString m_whole;
    bool m_showing = false;
};

}

QString fitted(const QString &text, const QFontMetrics &metrics, int width)
{
    return metrics.horizontalAdvance(text) > width ? ds::amount::notFitting() : text;
}

int textWidth(const QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins m = box->textMargins();
    constexpr int margins = 2 * 2;   // the line edit's own margin beside its text
    return r.width() - m.left() - m.right() - margins;
}

void keepWhole(QLineEdit *box) { new WholeText(box); }

}
