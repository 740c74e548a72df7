#pragma once
#include "TDM_db_kyoiku.h"

#include "ui/EditDialog.h"

#include <QPointer>
#include <QSize>

class DBComboEdit;
class DBMemo;
class DetailGrid;
class QLineEdit;
class QToolBar;
class TF_ap_kyoiku;

// What a guidance editor declares besides its datasets and save.
struct GuidanceEditorDeclaration {
    ds::ClientDataSet *header = nullptr;    // DM_db_kyoiku->CDS_SHIDO_K
    QString keyField;                       // "SHIDO_K_ID"
    ds::ClientDataSet *targets = nullptr;   // DM_db_kyoiku->CDS_SHIDO_K_SYAIN
    std::function<bool()> save;             // SHIDO_K_COMMIT
    QString formName;          // "F_shido_k_sub": settings key, grid layout file
    QString caption;           // "指導計画"
    QSize designedSize;
    QSize minimumSize;
    // The reading action of F5: its name, caption and hint.
    QString readName, readCaption, readHint;
    QString printHint;
    // " 印刷 ［F9］ ": the report of the training report host printing what the editor holds.
    QString printName;
    QAction *TF_ap_kyoiku::*printAction = nullptr;
    // "追加 ［F1］" refuses more targets than this ("10人までしか登録できません。"); 0: no limit.
    int targetLimit = 0;
    // "追加 ［F1］" on a guard listed already moves to his row (otherwise nothing happens).
    bool addMovesToListed = false;
};

// The editor of a guidance plan or record: a header on a site, with an
// instructor and texts, and the target guards in an editable grid. The base
// builds the tool bar (追加, 削除, the reading action, 印刷 disabled), the
// date, site and instructor fields with their pickers and names, the
// target grid with its pop-up menu, and the rows of captions and fields a
// member passes to layOut(). The close box asks "内容を保存しますか？" until the
// record was saved or cancelled; Esc does not close.
class GuidanceEditor : public EditDialog {
    Q_OBJECT
public:
    GuidanceEditor(GuidanceEditorDeclaration guidance, QWidget *parent);
    ~GuidanceEditor() override;

    // A new record's date, site, control record and copy source.
    void SetShidoDate(const QDateTime &date) { m_new.shidoDate = date; }
    void SetGenbaId(const QString &id) { m_new.genbaId = id; }
    void SetKanseiId(const QString &id) { m_new.kanseiId = id; }
    void SetCopyFlg(bool on) { m_new.copyFlg = on; }
    void SetCopyDataSet(ds::ClientDataSet *source) { m_copySource = source; }

    // Raised while the close box asks whether to save.
    bool EditFlg() const { return CloseChkFlg(); }
    void SetEditFlg(bool on) { SetCloseChkFlg(on); }

    QToolBar *ToolBar1;
    QAction *A_INSERT;    // F1
    QAction *A_DELETE;    // F3
    QAction *A_READ;      // F5, named by the declaration
    QAction *A_PRINT;     // F9: the sheet of what the editor holds, saved or not
    QAction *A_SHIDO_DATE, *A_GENBA_LIST, *A_S_SYAIN_LIST, *A_TARGET_LIST;
    DBComboEdit *DBE_SHIDO_DATE;
    DBComboEdit *DBE_GENBA_ID;
    QLineEdit *DBE_GENBA_NAME;
    DBComboEdit *DBE_S_SYAIN_ID;
    QLineEdit *DBE_S_SYAIN_NAME;
    DetailGrid *RxDBGrid1;

    void A_INSERTExecute();
    void A_DELETEExecute();
    // The target cell's picker: the chosen guard replaces the row's, or,
    // when another saved row holds him, the row goes and the cursor moves there.
    void targetPick();

    static QString limitText(int limit);   // "10人までしか登録できません。"

protected:
    // What the setters gave for a new record.
    ShidoNewRecord newRecord() const;
    ds::ClientDataSet &header() const;
    ds::ClientDataSet &targets() const;
    // A multi-line text of the header (input method on).
    DBMemo *memo(const QString &field, const QString &hint);
    // The field rows under the tool bar: caption (empty: none) and field;
    // the rows with stretch share the height.
    struct Row {
        QString caption;
        QWidget *field = nullptr;
        int stretch = 0;
    };
    void layOut(const QList<Row> &rows);
    // The site code with its name, the instructor's code with his name.
    QWidget *siteRow();
    QWidget *instructorRow();
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void afterDataSetOpen() override;

private:
    void showNames();
    void fitNameColumn();

    GuidanceEditorDeclaration m_guidance;
    ShidoNewRecord m_new;
    QPointer<ds::ClientDataSet> m_copySource;
};
