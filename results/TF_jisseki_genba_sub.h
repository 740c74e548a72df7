#pragma once
#include "JissekiEntryDialog.h"

#include <QPointer>

#include <functional>

class QComboBox;

// "<site word>別実績入力": the results of one site over a period, every
// placement row of the site whose day lies in it, with the billing and pay
// columns, the per-job allowances of the rows, the per-day allowances of
// the guards and the site's equipment items, all edited in DM_db_jisseki's
// datasets and saved together by JISSEKI_COMMIT.
//
// Calling protocol (every opener):
//     TF_jisseki_genba_sub d(MainLink::window());
//     d.SetGenbaId(id); d.SetStartDate(from); d.SetEndDate(to);
//     d.SetKanseiId(k);                       // optional: that record's first row
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                  // reload
//
// - "登録 ［F11］": DB_CONNECT_CHK, pending edits posted, JISSEKI_COMMIT; on
//   success CommitFlg is set and the window closes, a conflict keeps it open
//   with every edit.
// - "中止 ［F12］" asks only when something is pending; the close box always
//   asks "内容を保存しますか？" (Yes with a failed save keeps the window);
//   Esc does nothing.
// - the guard filter hides placement rows only; the save applies them all.
class TF_jisseki_genba_sub : public JissekiEntryDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_genba_sub(QWidget *parent = nullptr);
    ~TF_jisseki_genba_sub() override;

    void SetGenbaId(const QString &v) { m_genbaId = v; }
    // True from the showing until a save or a confirmed cancel.
    bool EditFlg() const { return CloseChkFlg(); }
    bool EnterKeyCopyFlg() const { return m_options.EnterKeyCopy; }
    bool TeateReadFlg() const { return m_options.TeateRead; }
    bool SeikyuCopyFlg() const { return m_options.SeikyuCopy; }
    bool KyukeiCopyFlg() const { return m_options.KyukeiCopy; }
    bool TeatePanelFlg() const { return m_options.TeatePanel; }

    DBEdit *DBE_CUST_NAME, *DBE_BASYO_NAME, *DBE_GENBA_NAME, *DBE_START_DATE, *DBE_END_DATE;
    DBEdit *DBE_START_TIME, *DBE_END_TIME, *DBE_KADO_JIKAN, *DBE_HITSUYO_SU, *DBE_SHIMEBI, *DBE_BIKOU;
    QLabel *L_GENBA;
    QComboBox *CB_SYAIN1;                 // "<すべて>", then each guard of the rows
    JissekiGrid *RxDBGrid4;               // 資機材
    QMenu *PM_GRID1, *PM_GRID2, *PM_GRID3, *PM_GRID4;

    QAction *A_IKKATSU_CLEAR, *A_CALC_TANKA_NUKI;
    // Behind the cell buttons and F4 of the equipment grid.
    QAction *A_BETTO_DATE, *A_BETTO_LIST, *A_LIST_BETTO;

    // The six queries, the site's columns on the rows, the cursor on the
    // first row of the record asked for.
    void A_DATA_OPENExecute();
    // The guard filter's entries, "<すべて>" chosen.
    void A_CB_READExecute();
    // The rows of the guard chosen (his SYAIN_ID), or all of them.
    void A_SYAIN_FILTERExecute();
    // Equipment grid's vertical scroll bar only from 2 rows.
    void A_SCROLLBAR_CONTROL2Execute();
    // The guard of the entry (empty: "<すべて>").
    QString filterSyainId() const;

    static QString allEntry();   // "<すべて>"

    // Editing tools (results/TF_jisseki_genba_sub_rows.cpp).
    // The site dialog ("修正") for the window's site; a save refreshes the header.
    void A_GENBA_INFOExecute() override;
    // The guard dialog ("修正") for the current row's guard; nothing reloaded.
    void A_SYAIN_INFOExecute() override;
    // The day of the current equipment row from the calendar "稼働日".
    void A_BETTO_DATEExecute();
    // The equipment picker for the typed code.
    void A_BETTO_LISTExecute();
    // F4 and the buttons of the equipment grid, by the column.
    void A_LIST_BETTOExecute();
    // The price of the current equipment row without tax (company's prices
    // "税抜き" only), after a question.
    void A_CALC_TANKA_NUKIExecute();
    // The button of the price column only while prices are "税抜き".
    void A_CALC_TANKA_NUKI_ONOFFExecute();

    // Bulk input (results/TF_jisseki_genba_sub_bulk.cpp): the overview page,
    // 150 ms later the conditions, then the run.
    void A_IKKATSUExecute();
    // Over the rows the guard filter shows, skipping locked and cancelled
    // rows: empty billing and pay sides filled (times, weekday code), the
    // standing and site allowances, each preset item once a day. Reads the
    // conditions dialog while F_jisseki_genba_ikkatsu is set.
    void IKKATSU_EXEC(bool billing, bool pay, bool allowances, bool items);
    // Runs after each row of the bulk input (tests press the progress's cancel).
    std::function<void()> afterBulkRow;
    static QString bulkAllowanceQuestion();   // "に設定されている手当を一括計上しますか？"

    // Bulk clear (results/TF_jisseki_genba_sub_bulk.cpp): the columns and rows
    // the dialog names, of the rows the guard filter shows; locked sides,
    // allowances and items stay.
    void A_IKKATSU_CLEARExecute();

    static QString rowDeleteText();        // "この隊員とその手当を削除してよろしいですか？"
    static QString itemDeleteText();       // "この資機材を削除してよろしいですか？"
    static QString priceQuestionText();    // "単価を税抜金額に変換します。よろしいですか？"

protected:
    void afterDataSetOpen() override;
    std::unique_ptr<TF_jisseki_syain_sub_option> createOptionDialog() override;
    QString rowDeleteQuestion() const override;
    bool guardWorksElsewhere(const QString &SYAIN_ID, const QDate &day) const override;
    bool deleteInOwnGrid(QWidget *focus) override;
    void bindQueries() override;
    void changeEvent(QEvent *e) override;

private:
    void buildGrids();
    void buildItemActions();
    void runBulkInput();
    void fitColumns();

    QString m_genbaId;
    QString m_syainShown;   // the guard whose rows the filter shows (empty: all)
    // The guard list names the guard whose rows the filter shows (<すべて>
    // when the rows are not filtered), whatever changed the list or the rows.
    void showSyainFilter();
    // The rows read again show their filter in the list (ends with the window's own part).
    QMetaObject::Connection m_showFilterOnReset;
};

extern QPointer<TF_jisseki_genba_sub> F_jisseki_genba_sub;
