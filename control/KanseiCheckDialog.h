#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

// A small settings dialog of the daily control: check boxes over "OK"
// (default) and "キャンセル", fixed size, centred on the main window.
// OkFlg is false until OK succeeded; キャンセル clears it and closes.
class KanseiCheckDialog : public QDialog {
    Q_OBJECT
public:
    bool OkFlg = false;
    QPushButton *Button1;   // "OK"
    QPushButton *Button2;   // "キャンセル"

protected:
    KanseiCheckDialog(const char *objectName, const QString &caption, QWidget *parent);
    QCheckBox *addCheck(const char *name, const QString &caption);
    // Lays the dialog out once every box was added.
    void finish();
    // OK: true when the dialog may close.
    virtual bool commit() = 0;

private:
    QVBoxLayout *m_boxes;
};
