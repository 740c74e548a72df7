#pragma once
#include "ui/MainSettings.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// "環境設定": the workstation's settings (display and colours, automatic
// backup, database server). OK validates, hands the values to the main
// window and writes them below the settings root; the grid and window
// position resets act at once. Server settings take effect at the next start.
class TF_kankyo : public QDialog {
    Q_OBJECT
public:
    explicit TF_kankyo(QWidget *parent = nullptr);
    ~TF_kankyo() override;

    bool OkFlg = false;

    QTabWidget *PageControl1;
    QWidget *TS_DISPLAY, *TS_BACKUP, *TS_SERVER;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QFrame *P_C_TITLE_FROM, *P_C_TITLE, *P_C_TITLE_FONT, *P_C_119, *P_C_LOCK, *P_C_MARK, *P_C_201, *P_C_READONLY,
        *P_C_JISSEKI_SUMI;
    QCheckBox *CB_HINT, *CB_GRID, *CB_MENU, *CB_RVDATA, *CB_REFRESH, *CB_SECONDTRUNC, *CB_BACKUP;
    QComboBox *CB_ORDER, *CB_AUTOBACKUPDISPLAY, *CB_SV_NAME, *CB_CONNECT, *CB_SERVER, *CB_PROTOCOL, *CB_OS;
    QLineEdit *E_BACKUP_PASS, *VNE_MAX_SU, *VNE_IP1, *VNE_IP2, *VNE_IP3, *VNE_IP4;
    QToolButton *B_BACKUP_PASS;
    QLabel *L_SETSUZOKU, *L_PROTOCOL;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void E_BACKUP_PASSButtonClick();
    void PanelClick(QFrame *panel);

    int PanelColor(const QFrame *panel) const;
    void SetPanelColor(QFrame *panel, int bgr);

    // A database path for the chosen OS_BIT ("32bit"/"64bit"): the Program
    // Files folder names of the other one replaced, exact case.
    static QString PathForOsBit(const QString &path, const QString &osBit);
    // The windows whose Top and Left the form reset deletes, in its order.
    static const QStringList &FormNames();
    // The grid layout files of the folder (".grd" directly in it).
    static QStringList GridLayoutFiles(const QString &folder);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The panel of each colour setting, in the order of the colour table.
    struct ColourPanel {
        QFrame **panel;
        int MainSettings::*setting;
        std::optional<int> initial;
    };
    QList<ColourPanel> colourPanels();
    // Fails with the page, the field (or none) and the warning.
    bool Refuse(QWidget *page, QWidget *field, const QString &text);
    QStringList m_customColors;
};

extern QPointer<TF_kankyo> F_kankyo;
