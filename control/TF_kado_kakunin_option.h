#pragma once
#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;
class QSpinBox;

// "設定": the board's settings row (DM_db_lookup->CDS_T_KADO_KAKUNIN). OK
// writes every control into the row and saves it; CommitFlg tells the board
// whether it was saved. A row changed elsewhere since it was read is not
// saved: the message shows and the dialog stays open.
class TF_kado_kakunin_option : public QDialog {
    Q_OBJECT
public:
    explicit TF_kado_kakunin_option(QWidget *parent = nullptr);

    QSpinBox *E_DISP_HOUR, *E_SYUTSUDO_LIST_MIN, *E_JOBAN_LIST_MIN, *E_ALERT_MIN, *E_CAUTION_MIN;
    QCheckBox *CB_MIDASHI_VISIBLE_FLG, *CB_TYUSHI_VISIBLE_FLG, *CB_JOBAN_SUMI_VISIBLE_FLG, *CB_PAST_DAY_VISIBLE_FLG,
        *CB_TYUSHI_COUNT_FLG, *CB_YOTEI_DAKOKU_FLG, *CB_TYUSHI_JOBAN_VISIBLE_FLG;
    QFrame *P_OVERTIME_COLOR, *P_ALERT_COLOR, *P_CAUTION_COLOR, *P_GEBAN_CAUTION_COLOR;
    QPushButton *Button1;   // "OK"
    QPushButton *Button2;   // "キャンセル"
    bool CommitFlg = false;

    // The colour of a panel ($00BBGGRR) and setting it.
    static int PanelColor(const QFrame *panel);
    static void SetPanelColor(QFrame *panel, int bgr);
    // A click on a panel: the colour dialog, the panel takes its choice.
    void PanelClick(QFrame *panel);

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The controls by their columns.
    struct Numbers {
        QSpinBox *edit;
        const char *column;
    };
    struct Flags {
        QCheckBox *box;
        const char *column;
    };
    struct Colours {
        QFrame *panel;
        const char *column;
    };
    QList<Numbers> numbers() const;
    QList<Flags> flags() const;
    QList<Colours> colours() const;
    QList<QFrame *> m_panels;
};
