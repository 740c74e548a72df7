/*
 * Keeps a requested input mode on a widget and, separately, switches its input method through Qt
 * attributes and hints. setMode() merely records the wish; apply() acts on its own argument and
 * records nothing.
 */
#include "ImeMode.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace Ime {

namespace { const char *kProp = "imeMode"; }

ImeMode modeOf(const QWidget *w)
{
    if (!w) return ImeMode::DontCare;
    const QVariant v = w->property(kProp);
    return v.isValid() ? ImeMode(v.toInt()) : ImeMode::DontCare;
}

void setMode(QWidget *w, ImeMode mode)
{
    if (w) w->setProperty(kProp, int(mode));
}

void apply(QWidget *w, ImeMode mode)
{
    // The conversion modes, DontCare and Disable leave the widget as it is.
    if (!w || (mode != ImeMode::Open && mode != ImeMode::Close)) return;
    const bool open = mode == ImeMode::Open;
    w->setAttribute(Qt::WA_InputMethodEnabled, open);
    Qt::InputMethodHints h = w->inputMethodHints();
    if (open) h &= ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    else h |= Qt::ImhLatinOnly | Qt::ImhPreferLatin;
    w->setInputMethodHints(h);
    // The platform input method has to be told to query a focused widget again.
    if (w->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

bool isOpen(const QWidget *w)
{
    return w && w->testAttribute(Qt::WA_InputMethodEnabled)
        && !(w->inputMethodHints() & Qt::ImhLatinOnly);
}

}
