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

    // ---- Actions (the row operations come with their own commands)
    QAction *A_TO_ZANGYO60;
    // The six queries, the site names and the cursor on the row asked for.
    void A_DATA_OPENExecute();

    // Over-60 overtime, and the two master dialogs (results/TF_jisseki_syain_sub_rows.cpp).
    void A_TO_ZANGYO60Execute();
    void A_GENBA_INFOExecute() override;
    void A_SYAIN_INFOExecute() override;

    // Bulk input (results/TF_jisseki_syain_sub_bulk.cpp): the conditions,
    // then the run over every open row; times from the conditions (null:
    // the guards' own times).
    void A_IKKATSUExecute();
    void IKKATSU_EXEC(bool billing, bool pay, bool allowances, const TF_jisseki_syain_ikkatsu *conditions = nullptr);
    // Runs after each row of the bulk input (tests press the progress's cancel).
    std::function<void()> afterBulkRow;
    static QString bulkAllowanceQuestion();   // "設定されている手当を一括計上しますか？"
protected:
    std::unique_ptr<TF_jisseki_syain_sub_option> createOptionDialog() override;
    QString rowDeleteQuestion() const override;
    void afterDataSetOpen() override;
    void bindQueries() override;
    void changeEvent(QEvent *e) override;

private:
    void buildGrids();
    void showHeader();

    QString m_syainId;
    QDateTime m_meisaiDate;
    int m_focusCol = 0;
};

extern QPointer<TF_jisseki_syain_sub> F_jisseki_syain_sub;
