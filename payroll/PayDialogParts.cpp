/*
 * Builds the common parts of payroll dialogs: commands with their shortcuts and buttons, and a
 * two-column grid of captions and fields. The dialog owns the actions, while the buttons and the
 * grid come back without a parent, so the caller has to place them.
 */
#include "PayDialogParts.h"
#include "ui/GridPress.h"

#include "ui/CaptionPanel.h"
#include "ui/DialogParts.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace payroll {

DialogCommands dialogCommands(QDialog *dialog, const QString &caption, const QKeySequence &commitKey)
{
    DialogCommands c;
    c.commit = new QAction(caption, dialog);
    c.commit->setObjectName(u"A_COMMIT"_s);
    // Without a key the action is not added to the dialog and is reached through the commit
    // button.
    if (!commitKey.isEmpty()) {
        c.commit->setShortcut(commitKey);
        // The key works while the focus is in the dialog or its children, which is why the action
        // must be added to the dialog.
        c.commit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        dialog->addAction(c.commit);
    }
    c.list = new QAction(dialog);
    c.list->setObjectName(u"A_LIST"_s);
    c.list->setShortcut(Qt::Key_F4);
    GridPress::keepsCell(c.list);
    c.list->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    dialog->addAction(c.list);
    c.commitButton = new QPushButton(caption);
    c.commitButton->setObjectName(u"BB_COMMIT"_s);
    c.cancelButton = new QPushButton(u"キャンセル"_s);
    c.cancelButton->setObjectName(u"BB_CANCEL"_s);
    for (QPushButton *b : {c.commitButton, c.cancelButton}) {
        b->setMinimumSize(110, 27);
        // Otherwise Enter in a field could press one of these buttons, as push buttons in a dialog
        // are auto-default.
        b->setAutoDefault(false);
    }
    QObject::connect(c.commitButton, &QPushButton::clicked, c.commit, &QAction::trigger);
    QObject::connect(c.cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    return c;
}

QGridLayout *captionRows(const QList<QPair<QString, QWidget *>> &rows)
{
    auto *g = new QGridLayout;
    g->setSpacing(3);
    for (int i = 0; i < rows.size(); ++i) {
        auto *c = new CaptionPanel(rows.at(i).first);
        c->setFixedSize(90, DialogParts::RowHeight);
        g->addWidget(c, i, 0);
        g->addWidget(rows.at(i).second, i, 1);
    }
    return g;
}

}
