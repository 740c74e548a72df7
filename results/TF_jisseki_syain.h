#pragma once
#include "ui/SearchListWindow.h"

#include <QDate>
#include <QPointer>

class QLabel;
class QMenu;
class QTabBar;
class TF_jisseki_syain_sql;

// "隊員別実績": every guard with placement rows in the period of
// TF_jisseki_syain_sql, one line each with his days, placements and the
// placements still without billing or pay results (in red bold), narrowed
// by the dialog's rows and the kana tabs; "編集 ［F2］" (double-click,
// Enter) opens the entry window by guard for the listed period and re-reads
// the list afterwards.
class TF_jisseki_syain : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_jisseki_syain(QWidget *parent = nullptr);
    ~TF_jisseki_syain() override;

    TF_jisseki_syain_sql *Conditions() const;

    QLabel *L_KIKAN;
    QTabBar *TC_KANA;
    QAction *A_TEATE_KAKUNIN, *A_TEATE_KAKUNIN_A, *A_TEATE_KAKUNIN_D, *A_TEATE_KAKUNIN_G;
    QMenu *PM_TEATE_KAKUNIN;

    // Read by the allowance check table while it takes the list's guard.
    bool TeateKakuninFlg() const { return m_teateKakuninFlg; }
    QString TeateKakuninKubun() const { return m_teateKakuninKubun; }
    // The period of the listed rows (the list's S_DATE and E_DATE).
    QDate ListedStart() const { return m_listedStart; }
    QDate ListedEnd() const { return m_listedEnd; }

    void A_ALLExecute() override;
    void RecordCountCheck() override;

    // The list's statement: the conditions' terms (with AND) and the kana
    // condition go between the period and the grouping.
    static QString statement(const QString &terms, bool byKey);
    // The entry window on the current guard for the listed period.
    // Replaced in tests (the window is modal).
    std::function<void(const QString &syainId, const QDate &from, const QDate &to)> openEntry;

protected:
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void Load() override;

private:
    bool m_teateKakuninFlg = false;
    QString m_teateKakuninKubun;
    QDate m_listedStart, m_listedEnd;
};

extern QPointer<QWidget> F_jisseki_syain;
