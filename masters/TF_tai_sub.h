#pragma once
#include "ui/EditDialog.h"

#include <QPointer>

class DBComboEdit;
class DBEdit;
class DBMemo;
class DetailGrid;
class QLineEdit;

// The squad edit dialog "警備隊登録": one squad (CDS_TAI) with its members
// (CDS_TAI_SYAIN), saved together by TAI_COMMIT ("登録エラーが発生しました。"
// when it fails, the edits kept). A guard is a member at most once: the
// guard picker, F4 in the code column and a typed code move to the row that
// already holds him. Width and height are remembered.
//
//     TF_tai_sub d(MainLink::window());
//     d.SetTaiId(id); d.SetTaiCd(cd);       // "" and "" for a new squad
//     d.SetGenbaId(genbaId);                // optional: a new squad's site
//     d.SetMode(EditDialog::Mode::Edit);
//     Msg::Exec(&d);
//     if (d.CommitFlg()) key = DM_db_m->CDS_TAI["TAI_ID"].asString();
class TF_tai_sub : public EditDialog {
    Q_OBJECT
public:
    explicit TF_tai_sub(QWidget *parent = nullptr);
    ~TF_tai_sub() override;

    void SetTaiId(const QString &id) { SetId(id); }
    void SetTaiCd(const QString &cd) { SetCd(cd); }
    void SetGenbaId(const QString &id) { GenbaId = id; }
    QString GenbaId;

    // The openers' tests: the squad right (A_M_TAI) and no squad dialog open;
    // false after the warning.
    static bool mayOpen(QWidget *parent = nullptr);

    DBComboEdit *DBE_CD;
    DBEdit *DBE_TAI_NAME, *DBE_KANA;
    DBComboEdit *DBE_SYOZOKU_ID, *DBE_GENBA_ID;
    QLineEdit *E_SYOZOKU_NAME, *E_GENBA_NAME;
    DBMemo *DBM_BIKOU;
    DetailGrid *RxDBGrid1;
    QAction *A_INSERT;       // F1 "追加 ［F1］"
    QAction *A_DELETE;       // F3 " 削除 ［F3］ "
    QAction *A_SYAIN_READ;   // "隊員読込(&R)"
    QAction *A_SYOZOKU_LIST, *A_GENBA_LIST, *A_SYAIN_LIST;

    // A guard chosen in the guard picker joins the members (or the cursor
    // moves to him when he is one already).
    void A_INSERTExecute();
    void A_DELETEExecute();
    // The members of a squad chosen in the squad picker, as saved, that are
    // not in the grid yet.
    void A_SYAIN_READExecute();
    void A_SYOZOKU_LISTExecute();
    void A_GENBA_LISTExecute();
    // F4 or the button of the code column: the guard picker on the cell's code.
    void A_SYAIN_LISTExecute();

    // Adds the guards (keys) not yet in the member rows; the number added.
    int addMembers(const QStringList &syainIds);
    // The saved members of a squad, in the database's order.
    static QStringList savedMembers(const QString &taiId);

    static QString deleteQuestion() { return QStringLiteral("選択している隊員を削除してよろしいですか？"); }

protected:
    void afterDataSetOpen() override;

private:
    void showNames();
    // The current row takes the guard, or goes when another row has him.
    void takeGuard(const QString &syainId);
    QString m_word;
};

extern QPointer<TF_tai_sub> F_tai_sub;
