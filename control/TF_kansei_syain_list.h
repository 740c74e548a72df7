#pragma once
#include "TDM_db_kansei.h"

#include "ui/PickerDialog.h"

#include <QDateTime>
#include <QPointer>

class QCheckBox;
class PickerFilterRow;

// The placement picker "隊員リスト": the guards who can still be placed on
// one site on one day. It hides guards placed that day (any record, cancelled
// rows too) and those of the used list unless CB_MIHAICHI is ticked, guards
// with a day mark unless CB_YASUMI is ticked, and guards who have left by the
// day; it filters by the site's squads, work category, affiliation,
// employment kind and qualification ("である"/"でない").
//
// Caller "管制" places each chosen guard at once on the daily control's
// current record (DM_db_kansei->CDS_D_KANSEI) and closes when the record needs
// no more guards; any other caller gets OkFlg and SelectId. The setters come
// after creation and before A_CB_READ, A_DATA_OPEN or the modal loop.
class TF_kansei_syain_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_kansei_syain_list(QWidget *parent = nullptr);

    void SetCaller(const QString &v) { Caller = v; }
    void SetKanseiDate(const QDateTime &v) { KanseiDate = v; }
    void SetGenbaId(const QString &v) { GenbaId = v; }
    void SetGSyozokuId(const QString &v) { GSyozokuId = v; }
    // Keys each in single quotes, separated by commas.
    void SetUsedSyainIds(const QString &v) { UsedSyainIds = v; }
    QString Caller;
    QDateTime KanseiDate;
    QString GenbaId;
    QString GSyozokuId;
    QString UsedSyainIds;

    QCheckBox *CB_MIHAICHI;
    QCheckBox *CB_YASUMI;
    QComboBox *CB_TAI, *CB5;
    QComboBox *CB_G_SYOZOKU, *CB4;
    QComboBox *CB_SYOZOKU, *CB1;
    QComboBox *CB_KOYO_KUBUN, *CB2;
    QComboBox *CB_SHIKAKU, *CB3;
    QAction *A_CB_READ;
    QAction *A_DATA_OPEN;

    // Fills the filter lists (squads of the site, categories, affiliations,
    // qualifications) with their first choices.
    void A_CB_READExecute();
    // Runs the list query with the present filters and search text.
    void A_DATA_OPENExecute();
    // Double-click or Enter on a row; nothing on an empty list.
    void Choose() override;
    // The guard has a locked pay statement over the daily control's day while
    // the company's pay lock is in use.
    bool K_LOCK_CHK(const QString &SYAIN_ID);

    static QString placingCaller();   // "管制"
    static QString payLockedText();   // "給与ロックした隊員です。配置できません。"
    static QString allText();         // "<すべて>"
    static QString anyText();         // "<指定なし>"

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;
    void showEvent(QShowEvent *e) override;

private:
    void place();
    QDateTime day() const;
    QString keyOf(const QString &sql, const QVariantMap &params) const;

    PickerFilterRow *m_squad, *m_work, *m_affiliation, *m_kind, *m_qualification;
    bool m_filled = false;
};

// The picker's part of the placement rows' guard typing: the guard whose code
// is exactly the text in the filtered list, else the one chosen in the
// picker (nothing when cancelled).
TypedCode placementTyping(const PlacementPickerContext &context, const QString &code);

namespace control {
// Fills the module's picker hooks with the control area's pickers.
void installPickers(TDM_db_kansei &dm);
}
