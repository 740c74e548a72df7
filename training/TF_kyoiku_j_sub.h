#pragma once
#include "platform/xlsreport/XlsReport.h"
#include "ui/EditDialog.h"

#include <QDateTime>
#include <QPointer>

#include <optional>

class DetailGrid;
class DBComboEdit;
class DBEdit;
class DBWordComboBox;
class PickerDialog;
class QComboBox;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolBar;
class TF_kyoiku_naiyo;

// "教育実施": the modal editor of one training record with its course lines
// (RxDBGrid1) and attendees (RxDBGrid2) over CDS_KYOIKU_J, CDS_KYOIKU_J_SUB
// and CDS_KYOIKU_J_SYAIN of DM_db_kyoiku, saved by KYOIKU_J_COMMIT.
//     if (EditDialog::isOpenFor(DM_db_kyoiku->CDS_KYOIKU_J)) refuse with PickerDialog::editorOpenText();
//     TF_kyoiku_j_sub d(MainLink::window());
//     d.SetJisshiId(id);                        // "" for a new record
//     d.SetJisshiDate(date);                    // a new record's date
//     d.SetKanseiId(k); d.SetStartTime(s); d.SetEndTime(e);   // for a control record
//     d.SetCopyFlg(true); d.SetCopyDataSet(&list);            // a copy of list's current record
//     d.SetMode(EditDialog::Mode::Edit);        // "修正"; "新規" is the default
//     Msg::Exec(&d);
//     if (d.CommitFlg()) relocate on DM_db_kyoiku->CDS_KYOIKU_J["JISSHI_ID"];
// Closing by the close box asks "内容を保存しますか？" until the record was
// saved or the edit cancelled; Esc does not close it.
class TF_kyoiku_j_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_j_sub(QWidget *parent = nullptr);
    ~TF_kyoiku_j_sub() override;

    void SetJisshiId(const QString &id) { SetId(id); }
    void SetJisshiDate(const QDateTime &date) { m_date = date; }
    void SetKanseiId(const QString &id) { m_kanseiId = id; }
    void SetStartTime(const QDateTime &t) { m_start = t; }
    void SetEndTime(const QDateTime &t) { m_end = t; }
    void SetCopyFlg(bool on) { m_copy = on; }
    void SetCopyDataSet(ds::ClientDataSet *source) { m_copySource = source; }
    // Raised while the close box asks whether to save.
    bool EditFlg() const { return CloseChkFlg(); }

    static QString basicCategory();   // "基本教育"

    QToolBar *ToolBar1;
    QAction *A_SYAIN_INSERT;   // F1
    QAction *A_DELETE;         // F3
    QAction *A_KEIKAKU_READ;   // F5
    QAction *A_NAIYO;          // the button of "具体的内容" and F4 there
    QAction *A_PRINT;          // F9: the print menu under its button
    QMenu *PM_PRINT;
    QAction *A_P_JISSHIBO, *A_P_JISSHIBO2, *A_P_JYOKYO;
    QAction *A_DATE_LIST, *A_G_SYOZOKU_LIST, *A_SYOZOKU_LIST, *A_S_SYAIN_LIST;

    DBWordComboBox *DBCB_JISSHI_NAME;
    DBComboEdit *DBE_JISSHI_DATE;
    DBEdit *DBE_S_TIME, *DBE_E_TIME;
    DBWordComboBox *DBCB_SHINNIN;
    QComboBox *CB_KUBUN;
    DBComboEdit *DBE_G_SYOZOKU_ID;
    QLineEdit *DBE_G_SYOZOKU_NAME;
    QSpinBox *SE_NENDO;
    QComboBox *CB_HANKI;
    DBComboEdit *DBE_SYOZOKU_ID;
    QLineEdit *DBE_SYOZOKU_NAME;
    DBComboEdit *DBE_S_SYAIN_ID;
    QLineEdit *DBE_S_SYAIN_NAME;
    DBWordComboBox *DBCB_JISSHI_BASYO;
    DBEdit *DBE_BIKOU;
    DetailGrid *RxDBGrid1;
    DetailGrid *RxDBGrid2;
    TF_kyoiku_naiyo *F_kyoiku_naiyo;

    void A_CB_READExecute();
    void A_SYAIN_INSERTExecute();
    // A plan chosen in the plan picker (the record's year and half preset) read into the record.
    void A_KEIKAKU_READExecute();
    // The plan of the dataset's current row read into the record (no question asked).
    void A_KEIKAKU_COPYExecute(const ds::ClientDataSet &plan);
    void A_DELETEExecute();
    // The training status of the attendees: asked, checked and saved first
    // (the mode becomes "修正"; CommitFlg stays as it was), then printed.
    void A_P_JYOKYOExecute();
    // The record book "教育実施簿" or "教育実施簿2" of what the editor holds;
    // nothing is saved.
    void printBook(const QString &printName);

    // Handed to the report writers (tests record the engine calls).
    XlsReport::Recorder Recorder;

protected:
    void afterDataSetOpen() override;
    void beforeStore() override;
    bool applyChanges() override;

private:
    void categoryChosen();
    void showNames();
    void linePick();
    void attendeePick();
    void createPrintMenu();
    // The status print's save: HANKI from the half list's position.
    bool saveForStatus();
    // Line and attendee displays suspended while run prints; the line current before is current again.
    void printOnLines(const std::function<void()> &run);
    // The picker on the cell's text (else the row's code), upper-cased; the chosen key or nothing.
    std::optional<QString> pickInGrid(DetailGrid *grid, PickerDialog &picker);

    QDateTime m_date;
    QString m_kanseiId;
    QDateTime m_start, m_end;
    bool m_copy = false;
    QPointer<ds::ClientDataSet> m_copySource;
    // The status print's HANKI: the half list's position + 1 (0: nothing chosen).
    std::optional<int> m_statusHalf;
};

extern QPointer<TF_kyoiku_j_sub> F_kyoiku_j_sub;
