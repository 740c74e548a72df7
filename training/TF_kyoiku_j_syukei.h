#pragma once
#include "ui/SearchListWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class TF_kyoiku_j_syukei_sql;

// "教育時間集計": every guard still employed in the period chosen in
// TF_kyoiku_j_syukei_sql with his training hours of the period per kind
// (new-hire and incumbent, basic and duty-specific), in a fixed and a
// scrolling grid over DM_db_kyoiku->CDS_KYOIKU_J_SYUKEI, with the totals
// of every column below. The guard dialog opens from a row.
class TF_kyoiku_j_syukei : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_kyoiku_j_syukei(QWidget *parent = nullptr);
    ~TF_kyoiku_j_syukei() override;

    TF_kyoiku_j_syukei_sql *Sql() const;

    QLabel *L_KIKAN, *L_G_SYOZOKU;
    QLineEdit *E_SUM_SHINNIN1, *E_SUM_SHINNIN2, *E_SUM_GENNIN1, *E_SUM_GENNIN2, *E_SUM_SUM_JIKAN;

    // The run: the labels, the guards, then the four hours columns behind
    // the progress window (a cancel leaves the later ones empty).
    void A_ALLExecute() override;
    // The run with its error shown (the guard dialog's save, the refresh).
    void RunSummary();
    bool Running() const { return m_running; }
    void FormActivate() override;
    void RecordCountCheck() override;

    // What the summary report takes: its name and its condition line.
    static QString PrintName();
    QString ConditionLine() const;

    static constexpr int kRefreshDelayMs = 200;

protected:
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void Load() override;

private:
    void fillHours();
    void showTotals();

    bool m_running = false;
};

extern QPointer<QWidget> F_kyoiku_j_syukei;
