#pragma once
#include <QDialog>
#include <QHash>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ds { class ClientDataSet; }

// Label-sheet settings "ラベル用紙設定" over the current row of CDS_LABEL.
//   F_label = new TF_label(MainLink::window());                  // opens CDS_LABEL
//   F_label->RB_ALL->setChecked(true);               // optional print-range choice
//   Msg::Exec(F_label);
//   if (F_label->OkFlg()) printLabels(DM_label().CDS_LABEL, F_label->RB_ALL->isChecked());
//   delete F_label;                                  // closes CDS_LABEL
// "OK" saves the edited row only after the fit checks pass; "キャンセル" (and
// closing) discards the edits.
class TF_label : public QDialog {
    Q_OBJECT
public:
    // labels: the layout dataset; DM_label().CDS_LABEL when none is given.
    explicit TF_label(QWidget *parent = nullptr, ds::ClientDataSet *labels = nullptr);
    ~TF_label() override;

    bool OkFlg() const { return m_ok; }
    ds::ClientDataSet &CDS_LABEL() const { return *m_labels; }
    // The input field of a column of T_LABEL (LABEL_SIZE, LABEL_COL, ...).
    QWidget *fieldEdit(const QString &column) const { return m_edits.value(column); }

    QLineEdit *E_LABEL_SIZE;
    QLineEdit *E_LABEL_COL;
    QLineEdit *E_LABEL_WIDTH;
    QLineEdit *E_TOP_MARGIN;
    QLineEdit *E_LABEL_HEIGHT;
    QLineEdit *E_LABEL_ROW;
    QLineEdit *E_LEFT_MARGIN;
    QLineEdit *E_MIDDLE_MARGIN;
    QComboBox *CB_FONT_SIZE;
    QLineEdit *E_WRITE_LEFT;
    QLineEdit *E_WRITE_TOP;
    QRadioButton *RB_SELECT;
    QRadioButton *RB_ALL;
    QPushButton *BB_OK;
    QPushButton *BB_CANCEL;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *) override;

private:
    void onOk();
    void loadFields();
    bool storeFields();

    ds::ClientDataSet *m_labels;
    bool m_openedHere = false;
    bool m_ok = false;
    QHash<QString, QWidget *> m_edits;
};

extern QPointer<TF_label> F_label;
