/*
 * Builds the button pair of a deletion dialog without a parent, so the caller must put both into
 * the dialog's layout, which then owns them.
 */
#include "maintenance/DeleteDialogButtons.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

DeleteDialogButtons makeDeleteDialogButtons(QDialog *dialog, QAction *commit)
{
    auto *run = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogApplyButton), commit->text());
    run->setObjectName(u"BitBtn2"_s);
    QObject::connect(run, &QPushButton::clicked, commit, &QAction::trigger);
    auto *cancel = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogCancelButton), u"キャンセル"_s);
    cancel->setObjectName(u"BitBtn1"_s);
    cancel->setToolTip(u"キャンセルして画面を閉じます。"_s);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Return in an input field must not press either button and start or abandon a deletion.
    for (QPushButton *b : {cancel, run}) b->setAutoDefault(false);
    return {run, cancel};
}
