/*
 * Builds the small controls and rows that dialogs are put together from, and handles the deletion
 * of a detail row and the stored window size. The control makers return widgets without a parent,
 * so the caller owns them until a layout or parent takes them over. frame puts the finished pieces
 * together and installs the dialog's only layout, so it is called once on a dialog that has none
 * yet. restoreSize and storeSize meet only through the registry key that keyOf builds, so the
 * window needs its objectName before either call.
 */
#include "DialogParts.h"

#include "Attempt.h"
#include "MainLink.h"
#include "Messages.h"
#include "Theme.h"

#include "platform/ImeMode.h"

#include "core/dataset/ClientDataSet.h"

#include "platform/Registry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVariant>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogParts {

QWidget *sized(QWidget *w, int width)
{
    w->setFixedSize(width, RowHeight);
    return w;
}

QLabel *note(const QString &text)
{
    auto *l = new QLabel(text);
    l->setFixedHeight(RowHeight);
    return l;
}

QLineEdit *shownBox(const QString &objectName, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(objectName);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    e->setPalette(p);
    e->setFixedSize(width, RowHeight);
    return e;
}

QLineEdit *codeBox(const QString &objectName, QAction *picker, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(objectName);
    e->setMaxLength(10);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedSize(width, RowHeight);
    Ime::setMode(e, ImeMode::Close);
    QAction *button = e->addAction(e->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    QString buttonName = objectName;
    // The button's name comes from the box's: the first two characters become B_ and a trailing
    // _CD goes, so E_ITEM_CD gives B_ITEM_LIST.
    buttonName.replace(0, 2, QStringLiteral("B_"));
    if (buttonName.endsWith(QStringLiteral("_CD"))) buttonName.chop(3);
    button->setObjectName(buttonName + QStringLiteral("_LIST"));
    QObject::connect(button, &QAction::triggered, picker, &QAction::trigger);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t == t.toUpper()) return;
        // setText moves the caret to the end, so its place is kept and put back; otherwise typing
        // in the middle of a code would jump. setText does not emit textEdited, so this handler
        // does not call itself.
        const int at = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(at);
    });
    return e;
}

QWidget *inRow(const QList<QWidget *> &widgets)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (QWidget *x : widgets) h->addWidget(x);
    h->addStretch(1);
    return w;
}

QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons) {
        b->setFixedSize(110, 28);
        row->addWidget(b);
    }
    return row;
}

void frame(QWidget *dialog, const QList<QWidget *> &bars, QWidget *panel, QWidget *pages,
           const QList<QPushButton *> &buttons)
{
    auto *body = new QHBoxLayout;
    body->setSpacing(6);
    body->addWidget(panel);
    body->addWidget(pages, 1);
    QHBoxLayout *bottom = buttonRow(buttons);
    auto *main = new QVBoxLayout(dialog);
    main->setContentsMargins(4, 2, 4, 6);
    main->setSpacing(4);
    for (QWidget *bar : bars) main->addWidget(bar);
    main->addLayout(body, 1);
    main->addLayout(bottom);
}

bool deleteRow(ds::ClientDataSet &d, const QString &question, QWidget *parent)
{
    if (!Msg::Question(question, parent)) return false;
    return attempt([&] {
        // For a row still being inserted the cancel alone removes it; a delete after it would take
        // a neighbouring row as well.
        if (d.state() == ds::DataSetState::Insert) d.cancel();
        else {
            if (d.state() == ds::DataSetState::Edit) d.cancel();
            d.deleteRecord();
        }
    }, parent);
}

namespace {
Registry keyOf(const QWidget *window)
{
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    return Registry(root + QLatin1Char('\\') + window->objectName());
}
}

void restoreSize(QWidget *window, const QSize &designed)
{
    const Registry reg = keyOf(window);
    const auto w = reg.TryReadInteger(QStringLiteral("Width"));
    const auto h = reg.TryReadInteger(QStringLiteral("Height"));
    // Each side falls back by itself: a stored Width of 900 without a Height, for a design of 800
    // x 600, gives 900 x 600.
    window->resize(w ? *w : designed.width(), h ? *h : designed.height());
}

void storeSize(const QWidget *window)
{
    Registry reg = keyOf(window);
    reg.WriteInteger(QStringLiteral("Width"), window->width());
    reg.WriteInteger(QStringLiteral("Height"), window->height());
}

}
