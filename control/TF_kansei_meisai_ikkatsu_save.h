#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "配置パターンの保存": the name of the bulk placement's guard list saved as
// a new pattern of the site, or over the pattern last loaded or saved.
class TF_kansei_meisai_ikkatsu_save : public QDialog {
    Q_OBJECT
public:
    explicit TF_kansei_meisai_ikkatsu_save(QWidget *parent = nullptr);

    void SetGenbaId(const QString &v) { m_genbaId = v; }
    // The pattern to replace and its name ("" : none, only a new one).
    void SetGHaichiId(const QString &id, const QString &name);

    QLineEdit *E_NAME;
    QRadioButton *RB_NEW, *RB_OVERWRITE;
    QPushButton *Button1, *Button2;

    bool CommitFlg = false;
    QString SavedId, SavedName;

    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_genbaId, m_gHaichiId;
};
