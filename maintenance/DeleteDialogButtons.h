#pragma once
class QAction;
class QDialog;
class QPushButton;

// The two buttons of the deletion dialogs: BitBtn2 runs the dialog's
// "実行(&E)" action, BitBtn1 "キャンセル" closes the dialog.
struct DeleteDialogButtons {
    QPushButton *commit;
    QPushButton *cancel;
};
DeleteDialogButtons makeDeleteDialogButtons(QDialog *dialog, QAction *commit);
