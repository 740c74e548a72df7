#pragma once
#include "ui/SearchListWindow.h"

#include "Openers.h"

#include <QDate>
#include <QPointer>

class QLabel;
class QLineEdit;
class TF_teate_kakunin_sql;

// "手当確認表": every per-job and per-day allowance of a period with its
// guard, affiliation, client, site, type, kind and amount, and their total.
// "編集" opens the result entry by guard on the row's guard for the listed
// period; "削除" deletes one allowance unless payroll has locked it. Opened
// by the main window's A_TEATE_KAKUNIN and by the two results lists (their
// current site or guard, period and a kind; no dialog then).
class TF_teate_kakunin : public SearchListWindow {
    Q_OBJECT
public:
    explicit TF_teate_kakunin(QWidget *parent = nullptr);
    ~TF_teate_kakunin() override;

    TF_teate_kakunin_sql *Conditions() const;

    QLabel *L_KIKAN;
    QLineEdit *E_SUM_KINGAKU;   // "合計"

    // The period of the listed rows.
    QDate ListedStart() const { return m_listedStart; }
    QDate ListedEnd() const { return m_listedEnd; }

    // The union statement of the two kinds with the terms of the ticked
    // lines; empty when neither kind is asked for ("月別").
    static QString statement(const TF_teate_kakunin_sql &conditions, const QString &andTerms, bool byKey);

    // A results list asks for its row: by site (the site code) or by guard
    // (the guard code), its period and a kind ("すべて", "日別", "業務別").
    void FromResultsList(bool bySite, const QString &code, const QDate &from, const QDate &to, const QString &kind);

    void A_ALLExecute() override;
    void RecordCountCheck() override;
    void A_DELETE_TEATEExecute();

    // The result entry by guard (modal); replaced in tests.
    std::function<bool(const results::GuardResults &)> openEntry = &results::openGuardResults;

    static QString lockedText();     // "ロックされているので削除できません。"
    static QString questionText();   // "この手当を削除します。よろしいですか？"

protected:
    // F3 deletes the allowance row.
    void deleteCommand() override { A_DELETE_TEATEExecute(); }
    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void Load() override;
    void FormActivate() override;
    bool offerConditions() const override { return !m_fromList; }

private:
    void showTotal();
    QDate m_listedStart, m_listedEnd;
    bool m_fromList = false;
};

extern QPointer<QWidget> F_teate_kakunin;
