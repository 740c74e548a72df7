#pragma once
#include <QDialog>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
class TMultiTitleRxDBGrid;
namespace ds { class ClientDataSet; }

// "配置パターンリスト": the saved placement patterns of a site
// (DM_db_list->CDS_G_HAICHI_LIST); a double-click or Enter chooses one,
// "削除" deletes one.
class TF_m_haichi_list : public QDialog {
    Q_OBJECT
public:
    explicit TF_m_haichi_list(QWidget *parent = nullptr);
    ~TF_m_haichi_list() override;

    void SetGenbaId(const QString &v);
    bool OkFlg = false;
    QString GHaichiId, HaichiName;

    QToolBar *ToolBar1;
    TMultiTitleRxDBGrid *RxDBGrid1;
    QStatusBar *StatusBar1;
    QLabel *SB_COUNT, *SB_HINT;
    QAction *A_DELETE;

    void A_DATASET_OPENExecute();
    void A_DELETEExecute();
    // The current row chosen ("" from an empty list).
    void Choose();
    ds::ClientDataSet &list() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_genbaId;
};
