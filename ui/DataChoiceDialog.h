#pragma once
#include <QDialog>
#include <QList>

class QAction;
class QCheckBox;
class QPushButton;

// "集計するデータの選択": which parts of the open statement a re-aggregation
// rebuilds, one check box per part. A member declares its boxes:
//     DataChoiceDialog(u"F_seikyu_syukei_choice"_s, {{u"CB_NINKU"_s, u"人工データ(&N)"_s}, ...},
//                      DataChoiceDialog::Ticked::No, parent)
// OkFlg is false at every showing and set by "実行(&E)" with at least one
// box ticked; with none ticked it warns and stays open.
class DataChoiceDialog : public QDialog {
    Q_OBJECT
public:
    struct Box {
        QString name;      // object name
        QString caption;
    };
    // Whether every box is ticked when the dialog shows.
    enum class Ticked { No, AtEveryShowing };
    DataChoiceDialog(const QString &name, const QList<Box> &boxes, Ticked ticked, QWidget *parent = nullptr);

    bool OkFlg = false;
    QPushButton *BB_COMMIT;
    QPushButton *BB_CANCEL;
    QAction *A_COMMIT;
    // The boxes in declared order.
    const QList<QCheckBox *> &boxes() const { return m_boxes; }

    void A_COMMITExecute();
    static QString nothingChosenText();   // "集計するデータを選択してください。"

protected:
    void showEvent(QShowEvent *e) override;

private:
    QList<QCheckBox *> m_boxes;
    Ticked m_ticked;
};
