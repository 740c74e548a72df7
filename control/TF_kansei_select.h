#pragma once
#include <QDateTime>
#include <QDialog>

#include <optional>

class QLabel;
class QStatusBar;
class TMultiTitleRxDBGrid;

// "配置データの選択": the control records of one site on one day
// (DM_db_kansei's CDS_KANSEI_SELECT); a double-click or Enter returns the
// record. Shared by the control sheet and the monthly control.
//
//     TF_kansei_select d(MainLink::window());
//     d.SetGenbaId(site); d.SetKanseiDate(day);
//     Msg::Exec(&d);
//     if (d.OkFlg) use(d.KanseiId);            // otherwise the action ends
class TF_kansei_select : public QDialog {
    Q_OBJECT
public:
    explicit TF_kansei_select(QWidget *parent = nullptr);
    ~TF_kansei_select() override;

    QString GenbaId;
    QDateTime KanseiDate;
    bool OkFlg = false;
    QString KanseiId;
    void SetGenbaId(const QString &v) { GenbaId = v; }
    void SetKanseiDate(const QDateTime &v) { KanseiDate = v; }
    void SetOkFlg(bool v) { OkFlg = v; }
    void SetKanseiId(const QString &v) { KanseiId = v; }

    // The chooser for the site's records of the day: the chosen key, or
    // nothing when it was closed without a choice.
    static std::optional<QString> Choose(const QString &genbaId, const QDate &day, QWidget *parent = nullptr);

    QLabel *Label1;
    TMultiTitleRxDBGrid *RxDBGrid1;
    QStatusBar *StatusBar1;
    QLabel *SB_COUNT;

    void A_DATASET_OPENExecute();
    // The current row chosen (nothing while the list is empty).
    void Choose();
    void TitleBtnClick(const QString &fieldName);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
