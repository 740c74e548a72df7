#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
namespace ds { class ClientDataSet; }

// "印刷設定": the layouts and print options of one invoice. The invoice
// editor fills it from the invoice (LoadFrom), shows it and, after OK,
// writes the choices back (StoreTo); the invoice keeps them until it is saved.
class TF_seikyu_p_option : public QDialog {
    Q_OBJECT
public:
    explicit TF_seikyu_p_option(QWidget *parent = nullptr);

    bool OkFlg = false;
    QComboBox *CB_SEIKYU_FORMAT, *CB_SEIKYU_MEISAI_FORMAT;
    QRadioButton *RB1, *RB2, *RB3, *RB7, *RB8;
    QCheckBox *CB5_1, *CB5_2, *CB5_3, *CB6_2, *CB6_3, *CB7_1, *CB7_2, *CB7_3, *CB7_4;
    QCheckBox *CB_ADDRESS, *CB_S_TAX_RITSU_PRINT_FLG, *CB_P_OPTION2;
    QPushButton *BB_OK, *BB_CANCEL;

    static const QStringList &SummaryLayouts();   // the nine SEIKYU_FORMAT texts
    static const QStringList &DetailLayouts();    // the seven SEIKYU_MEISAI_FORMAT texts

    // The controls from the invoice record (its current row).
    void LoadFrom(const ds::ClientDataSet &invoice);
    // The choices into the invoice record, which goes into edit; P_OPTION4
    // untouched, a radio group without a checked button leaves its field.
    void StoreTo(ds::ClientDataSet &invoice) const;

protected:
    void showEvent(QShowEvent *e) override;
};
