#pragma once
#include "ui/EditDialog.h"

#include <QPointer>

class DBEdit;
class DBMemo;
class DBWordComboBox;
class DetailGrid;
class QCheckBox;
class QTabWidget;
class QToolButton;

// The equipment edit dialog "被服・装備品登録": one item (CDS_BIHIN) with its
// purchases (CDS_BIHIN_SUB, tab "仕入(&S)") and its lendings (CDS_BIHIN_TAIYO,
// tab "貸与(&K)"). The quantities ①, ② and ①-② follow every posted or deleted
// row; the save goes through BIHIN_COMMIT ("登録エラーが発生しました。" when it
// fails, the edits kept). Width and height are remembered.
//
//     TF_bihin_sub d(MainLink::window());
//     d.SetBihinId(id); d.SetBihinCd(cd);    // "" and "" for a new item
//     d.SetMode(EditDialog::Mode::Edit);
//     Msg::Exec(&d);
//     if (d.CommitFlg()) key = DM_db_m->CDS_BIHIN["BIHIN_ID"].asString();
class TF_bihin_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_bihin_sub(QWidget *parent = nullptr);
    ~TF_bihin_sub() override;   // stores Width and Height

    void SetBihinId(const QString &id) { SetId(id); }
    void SetBihinCd(const QString &cd) { SetCd(cd); }

    DBEdit *DBE_BIHIN_CD, *DBE_NAME, *DBE_KANA, *DBE_SYUBETSU;
    DBWordComboBox *DBCB_HINMOKU, *DBCB_TANI;
    DBMemo *DBE_BIKOU;
    QCheckBox *CB_TODOKEDE_FLG;
    DBEdit *DBE_SU, *DBE_KASHI_SU, *DBE_ZAIKO_SU;
    QTabWidget *PageControl1;
    QWidget *TS_SHIIRE, *TS_TAIYO;
    DetailGrid *RxDBGrid3;   // purchases
    DetailGrid *RxDBGrid1;   // lendings
    QAction *A_DELETE;       // F3 "行削除"
    QAction *A_EXCEL;        // F8
    QAction *A_PRINT;        // F10, the ledger "受払帳"
    QAction *A_CELL_BUTTON;  // F4 in a grid: the current cell's button

    void A_DELETEExecute();
    void A_EXCELExecute();
    // Posts the pending rows and prints the ledger of the rows as edited.
    void A_PRINTExecute();
    // The cell buttons and F4 in a grid: the calendars of the dates and the
    // guard picker, for the grid's current cell.
    void CellButton(DetailGrid *grid);

    // The distinct values of a column that are not blank, in the database's
    // order (the suggestion lists; our own identifiers only).
    static QStringList distinctValues(const QString &table, const QString &column);

    static QString purchaseDeleteQuestion() { return QStringLiteral("選択している仕入内訳を削除してよろしいですか？"); }
    static QString lendingDeleteQuestion() { return QStringLiteral("選択している貸与内訳を削除してよろしいですか？"); }

protected:
    void afterDataSetOpen() override;
    void beforeStore() override;
    void showEvent(QShowEvent *e) override;

private:
    void fillSuggestions();
    void tabChanged(int index);
    DetailGrid *focusedGrid() const;
    int m_tab = 0;
};

extern QPointer<TF_bihin_sub> F_bihin_sub;
