#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

// The five options of the result entry by guard (its registry values).
struct JissekiSyainOptions {
    bool EnterKeyCopy = true;   // Enter on an empty cell copies the cell above
    bool TeateRead = false;     // the first activation offers the allowance read
    bool SeikyuCopy = false;    // the billing-to-pay copy also copies the pattern code
    bool KyukeiCopy = false;    // ... and splits the break
    bool TeatePanel = false;    // the allowance side panel instead of the allowance window
};

// "隊員別実績入力設定": the options of the result entry by guard.
//
//     TF_jisseki_syain_sub_option d(MainLink::window());
//     d.SetOptions(current);
//     Msg::Exec(&d);
//     if (d.OkFlg) current = d.Options();
class TF_jisseki_syain_sub_option : public QDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_syain_sub_option(QWidget *parent = nullptr);

    void SetOptions(const JissekiSyainOptions &options);
    JissekiSyainOptions Options() const;
    bool OkFlg = false;

    QCheckBox *CB_COPY;
    QCheckBox *CB_TEATE;
    QCheckBox *CB_S_PATTERN_CD_COPY_FLG;
    QCheckBox *CB_KYUKEI_JIKAN_COPY_FLG;
    QCheckBox *CB_TEATE_PANEL_VISIBLE_FLG;
    QPushButton *BB_OK;
    QPushButton *BB_CANCEL;

    // The break option goes with the pattern-code option: off and disabled without it.
    void CB_S_PATTERN_CD_COPY_FLGClick();

protected:
    void showEvent(QShowEvent *e) override;
};
