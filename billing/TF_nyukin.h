#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class TF_nyukin_sql;

// "入金": the payment lines chosen in TF_nyukin_sql, two grids; new and
// edited slips through TF_nyukin_sub, whole slips deleted, the report
// "入金一覧表".
class TF_nyukin : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_nyukin(QWidget *parent = nullptr);
    ~TF_nyukin() override;

    TF_nyukin_sql *Sql() const;
    QLabel *L_KIKAN;
    QLineEdit *E_SUM_NYUKIN_TOTAL;

    static QString baseQuery();
    // "No. <n>　の入金伝票をすべて削除してよろしいですか？…"
    static QString deleteQuestionText(const QString &slip);
    static QString deleteErrorText();   // "入金伝票削除に失敗しました。"
    void A_DELETEExecute();

protected:
    // F3 deletes the payment slip.
    void deleteCommand() override { A_DELETEExecute(); }
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void Load() override;
};

extern QPointer<QWidget> F_nyukin;
