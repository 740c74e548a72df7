/*
 * One event filter on the application object gives input fields their focus colour and input mode,
 * moves the focus with Enter and the arrow keys, closes windows on Esc and suppresses tool tips.
 * Settings are dynamic properties on widgets, looked up through the parents at each event, so
 * fields added to a window later are covered too. Setting either property first makes sure that
 * the filter exists. Focus and key handling do nothing where no option is found, while tool tips
 * show unless switched off.
 */
#include "FieldBehaviour.h"
#include "Theme.h"

#include "platform/ImeMode.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const char *kOptions = "fieldBehaviour";
const char *kSavedPalette = "fieldBehaviourPalette";
const char *kShowHint = "showHint";

int optionsOf(const QWidget *w)
{
    // The nearest setting wins, even 0, so a panel can switch off what its window turned on. The
    // walk ends at the window after reading it, so a dialog takes nothing from its parent window.
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QVariant v = p->property(kOptions);
        if (v.isValid()) return v.toInt();
        if (p->isWindow()) break;
    }
    return 0;
}

bool isMultiLine(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// The field that owns w (a spin box's or combo box's inner line edit).
QWidget *fieldOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        // A line edit directly inside another field is passed over: from a spin box's inner edit
        // the walk goes on and returns the spin box.
        if (FieldBehaviour::isInputField(p)
            && !(qobject_cast<QLineEdit *>(p) && p->parentWidget()
                 && FieldBehaviour::isInputField(p->parentWidget())))
            return p;
        if (p->isWindow()) break;
    }
    return nullptr;
}

// Moves the focus like Tab and Shift+Tab within the window.
void moveFocus(QWidget *from, bool next)
{
    QWidget *win = from->window();
    QWidget *w = from;
    // The focus chain is a ring, so coming back to the start means no other widget qualifies and
    // the focus stays. The guard bounds the loop in any case.
    for (int guard = 0; guard < 10000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return;
        if (w->window() == win && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(win)
            && w->isEnabled() && !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

class Filter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::ToolTip:
            if (auto *w = qobject_cast<QWidget *>(o); w && !Hints::showHint(w)) return true;
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (auto *w = qobject_cast<QWidget *>(o)) focus(w, e->type() == QEvent::FocusIn);
            break;
        case QEvent::KeyPress:
            // Qt offers an unaccepted key to the parents in turn, and the filter sees each
            // attempt. Handling it for the focus widget alone keeps one key press from acting
            // twice.
            if (auto *w = qobject_cast<QWidget *>(o); w && w == QApplication::focusWidget())
                return key(w, static_cast<QKeyEvent *>(e));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void focus(QWidget *w, bool in)
    {
        const int opts = optionsOf(w);
        if (!opts) return;
        QWidget *f = fieldOf(w);
        if (!f || f != w) return;
        if (in) {
            if (opts & FieldBehaviour::EnterColor) {
                // Saved once until restored; a second FocusIn without a FocusOut would otherwise
                // store the highlight as the field's own palette.
                if (!f->property(kSavedPalette).isValid())
                    f->setProperty(kSavedPalette, QVariant::fromValue(f->palette()));
                QPalette p = f->palette();
                p.setColor(QPalette::Base, ui::Theme::current().enter);
                f->setPalette(p);
            }
            Ime::apply(f, Ime::modeOf(f));
        } else if (opts & FieldBehaviour::EnterColor) {
            const QVariant saved = f->property(kSavedPalette);
            if (saved.isValid()) {
                f->setPalette(saved.value<QPalette>());
                // An invalid QVariant removes the property, so the next FocusIn saves the palette
                // afresh.
                f->setProperty(kSavedPalette, QVariant());
            }
        }
    }

    bool key(QWidget *w, QKeyEvent *k)
    {
        const int opts = optionsOf(w);
        if (!opts) return false;
        QWidget *win = w->window();
        const bool grid = qobject_cast<QAbstractItemView *>(w) != nullptr;
        // Shift and the keypad flag still count as plain, so keypad Enter moves on and Shift+Enter
        // also goes forward.
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!(opts & FieldBehaviour::EnterMoves) || !plain || grid || isMultiLine(w)
                || qobject_cast<QAbstractButton *>(w))
                return false;
            // An open drop-down list keeps the key for choosing its entry.
            if (auto *cb = qobject_cast<QComboBox *>(fieldOf(w)); cb && cb->view()->isVisible())
                return false;
            moveFocus(w, true);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up: {
            if (!(opts & FieldBehaviour::ArrowsMove) || !plain || grid || isMultiLine(w)) return false;
            if (auto *cb = qobject_cast<QComboBox *>(fieldOf(w)); cb && cb->view()->isVisible())
                return false;
            moveFocus(w, k->key() == Qt::Key_Down);
            return true;
        }
        case Qt::Key_Escape:
            if (!(opts & FieldBehaviour::EscCloses) || k->modifiers() != Qt::NoModifier) return false;
            if (auto *cb = qobject_cast<QComboBox *>(fieldOf(w)); cb && cb->view()->isVisible())
                return false;
            // close() goes through the window's closeEvent, which may refuse; the key is consumed
            // either way.
            win->close();
            return true;
        default:
            return false;
        }
    }
};

void ensureFilter()
{
    static Filter *f = nullptr;
    // Without an application object nothing is created, and a later call tries again.
    if (!f && qApp) {
        f = new Filter(qApp);
        qApp->installEventFilter(f);
    }
}

}

namespace FieldBehaviour {

void install(QWidget *window, int options)
{
    ensureFilter();
    window->setProperty(kOptions, options);
}

bool isInputField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || isMultiLine(w);
}

}

namespace Hints {

void setShowHint(QWidget *w, bool show)
{
    ensureFilter();
    w->setProperty(kShowHint, show);
}

bool showHint(const QWidget *w)
{
    // Unlike the options lookup this does not stop at the window, so a dialog without its own
    // setting follows its parent window.
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QVariant v = p->property(kShowHint);
        if (v.isValid()) return v.toBool();
    }
    return true;
}

}
