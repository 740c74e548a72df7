#pragma once
#include "JissekiEntryDialog.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

class TF_jisseki_syain_ikkatsu;
class TF_jisseki_syain_teate;

// "隊員別実績入力": the results of one guard over a period, every placement
// row of his whose day lies in it (any site), with the billing and pay
// columns, the per-job allowances of the rows and his per-day allowances,
// all edited in DM_db_jisseki's datasets (the field events compute as the
// user types) and saved together by JISSEKI_COMMIT.
//
// Calling protocol:
//     TF_jisseki_syain_sub d(MainLink::window());
//     d.SetSyainId(id); d.SetStartDate(from); d.SetEndDate(to);
//     d.SetKanseiId(k); d.SetMeisaiDate(day); d.SetFocusCol(16);   // optional
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                                      // reload
//
// - "登録 ［F11］": DB_CONNECT_CHK, pending edits posted, JISSEKI_COMMIT; on
//   success CommitFlg is set and the window closes, a conflict keeps it open
//   with every edit.
// - "中止 ［F12］" asks only when something is pending; the close box always
//   asks "内容を保存しますか？" (Yes with a failed save keeps the window).
// - the five options and the sizes live in the registry under the window's
//   name; the option dialog ("設定(&C)") changes them.
class TF_jisseki_syain_sub : public JissekiEntryDialog {
    Q_OBJECT
public:
    explicit TF_jisseki_syain_sub(QWidget *parent = nullptr);
    ~TF_jisseki_syain_sub() override;

    void SetSyainId(const QString &v) { m_syainId = v; }
    void SetMeisaiDate(const QDateTime &v) { m_meisaiDate = v; }
    void SetFocusCol(int v) { m_focusCol = v; }

    // ---- Frame
    DBEdit *DBE_SYAIN_NAME, *DBE_SYOZOKU_NAME, *DBE_KIHON_HOU, *DBE_SHIKYU_KUBUN, *DBE_BIKOU, *DBE_TAISYA;
    QLabel *L_TAISYA;
    QMenu *PM_GRID1, *PM_GRID2, *PM_GRID3;
    TF_jisseki_syain_teate *TeateWindow;   // the allowance window, created with this one

    // ---- Actions (the row operations come with their own commands)
    QAction *A_TO_ZANGYO60;
    // The lists behind the ellipsis buttons and F4.
    QAction *A_S_PATTERN_LIST, *A_K_PATTERN_LIST, *A_F_KIHON_KYU, *A_KM_BIKOU_LIST;
    QAction *A_LIST_MEISAI, *A_LIST_TEATE_HI, *A_LIST_TEATE;

    // The six queries, the site names and the cursor on the row asked for.
    void A_DATA_OPENExecute();
    void A_CONFIGExecute();
    // The allowance window, not modal.
    void A_TEATEExecute();

    // Row operations (results/TF_jisseki_syain_sub_rows.cpp).
    void A_S_COPYExecute();
    void A_RECALCExecute();
    void A_RECALC_SExecute();
    void A_RECALC_KExecute();
    void A_TO_ZANGYO60Execute();
    void A_DEL_LINEExecute();
    void A_S_PATTERN_LISTExecute();
    void A_K_PATTERN_LISTExecute();
    void A_F_KIHON_KYUExecute();
    void A_KM_BIKOU_LISTExecute();
    // The allowance picker of the per-day or the per-job grid.
    void pickAllowance(bool perDay, JissekiGrid *grid = nullptr);
    // F4 and the ellipsis button of a placement grid, by the column.
    void A_LIST_MEISAIExecute();
    void A_GENBA_INFOExecute();
    void A_SYAIN_INFOExecute();

    // Bulk input (results/TF_jisseki_syain_sub_bulk.cpp): the conditions,
    // then the run over every open row; times from the conditions (null:
    // the guards' own times).
    void A_IKKATSUExecute();
    void IKKATSU_EXEC(bool billing, bool pay, bool allowances, const TF_jisseki_syain_ikkatsu *conditions = nullptr);
    // Runs after each row of the bulk input (tests press the progress's cancel).
    std::function<void()> afterBulkRow;
    static QString bulkAllowanceQuestion();   // "設定されている手当を一括計上しますか？"
    // The kinds of basic pay offered: "隊員の月給" first for a guard paid monthly.
    static QStringList basicPayKinds(bool monthly);
    static QString lockedText();         // "このデータはロックされています。"
    static QString lockedDeleteText();   // "…\r\nロックを解除しないと削除できません。"
    static QString overwriteText();      // "給与データを上書きしますか？"
protected:
    void afterDataSetOpen() override;
    void bindQueries() override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void buildGrids();
    void showHeader();
    void buildRowActions();

    QString m_syainId;
    QDateTime m_meisaiDate;
    int m_focusCol = 0;
};

extern QPointer<TF_jisseki_syain_sub> F_jisseki_syain_sub;
