#pragma once
#include "masters/CodeTablePicker.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QFrame;
class SyozokuFilterRow;

// Picker of the vehicles (T_SYARYO). Besides the family's search it filters
// by affiliation ("である"/"でない" the chosen one) and, while P_HAISYA is
// shown and "配車済みの車両も表示(&V)" is off, leaves out the vehicles
// dispatched on HaisyaDate and those already on the record (UsedSyaryoIds).
// Vehicles out of use are listed in red.
//
// Callers set the inputs after creation and before the first load:
//     TF_syaryo_list p(MainLink::window());
//     p.SetHaisyaDate(date); p.SetUsedSyaryoIds("'0000000001','0000000002'");
//     // or p.P_HAISYA->hide() for no date exclusion
//     p.SYARYO_LIST_OPEN(text);
class TF_syaryo_list : public CodeTablePicker {
    Q_OBJECT
public:
    explicit TF_syaryo_list(QWidget *parent = nullptr);
    void SYARYO_LIST_OPEN(const QString &text) { LIST_OPEN(text); }

    void SetHaisyaDate(const QDateTime &date) { HaisyaDate = date; }
    // Keys each in single quotes, separated by commas without blanks.
    void SetUsedSyaryoIds(const QString &ids) { UsedSyaryoIds = ids; }
    QDateTime HaisyaDate;
    QString UsedSyaryoIds;

    QFrame *P_HAISYA;
    QCheckBox *CB_MIHAICHI;
    QComboBox *CB_SYOZOKU;
    QComboBox *CB1;
    QAction *A_CB_READ;

    // Fills CB_SYOZOKU: "<すべて>" and the affiliations of the lookup copy.
    void A_CB_READExecute();

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;
    QColor rowTextColor(int row) const override;

private:
    SyozokuFilterRow *m_affiliation;
};

extern QPointer<TF_syaryo_list> F_syaryo_list;
