#pragma once
#include "masters/CodeEditDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Vehicle (T_SYARYO): code and name as every code table, the affiliation
// (its code, F4 its picker), class and maker (lists of the stored values,
// any text allowed), registration and inspection dates (F4 the calendar),
// seats, remark of several lines and the out-of-use box. The key is drawn
// by the dataset's first post (DM_db_m->CDS_SYARYO) and kept afterwards.
class TF_syaryo_sub : public CodeEditDialog {
    Q_OBJECT
public:
    explicit TF_syaryo_sub(QWidget *parent = nullptr);
    void SetSyaryoId(const QString &id) { SetId(id); }
    void SetSyaryoCd(const QString &cd) { SetCd(cd); }

    DBComboEdit *DBE_SYOZOKU_ID;
    QLineEdit *DBE_SYOZOKU_NAME;
    QComboBox *DBCB_SYARYO_KUBUN;
    QComboBox *DBCB_MAKER_NAME;
    DBEdit *DBE_SYAMEI, *DBE_SYARYO_NO, *DBE_TEIIN;
    DBComboEdit *DBE_TOROKU_DATE, *DBE_SYAKEN_DATE;
    QPlainTextEdit *DBMemo1;
    QCheckBox *CB_DISABLE_FLG;

    QAction *A_CB_READ, *A_SYOZOKU_LIST, *A_TOROKU_DATE, *A_SYAKEN_DATE;
    void A_CB_READExecute();
    void A_SYOZOKU_LISTExecute();
    void A_TOROKU_DATEExecute();
    void A_SYAKEN_DATEExecute();
    // F4: numbering, affiliation picker or calendar by the focused field.
    void A_LISTByField();

protected:
    // F4 by the focused field.
    void listCommand() override { A_LISTByField(); }
    void showEvent(QShowEvent *e) override;
    void afterDataSetOpen() override;
    void beforeStore() override;

private:
    void pickDate(const QString &field, const QString &caption);
    void showSyozokuName();
};
