#pragma once
#include "MasterDialogs.h"

#include "control/TF_kansei_sub.h"

#include <QPointer>

class DateBox;
class QCheckBox;

// What the control edit window's links do with training records, guidance
// plans and guidance records: the editor of a family opened for the control
// record open in that window (the current row of DM_db_kansei->CDS_KANSEI),
// its delete, and the registration of the link services.
namespace kanseilinks {

using Kind = TF_kansei_sub::LinkKind;

// "JISSHI_ID", "SHIDO_K_ID", "SHIDO_J_ID".
QString keyField(Kind kind);
// The main window's action whose right the family needs: "A_KYOIKU_J", "A_SHIDO_K", "A_SHIDO_J".
QString rightAction(Kind kind);
// An editor of the family is open.
bool editorOpen(Kind kind);
// The family's editor, modal, owned by the main window: key "" opens a new
// record of the control record (its date, its shift times or its site, its
// key), copied from the current row of copySource when given. The saved
// record's key, or "" when it was not saved.
QString openEditor(Kind kind, const QString &key, ds::ClientDataSet *copySource = nullptr);
// Deletes the record with its rows and log row; false on error.
bool remove(Kind kind, const QString &key);
// Fills TF_kansei_sub::linkServices for the three families.
void install();

}

// The link pickers of the control edit window: the records of a family on
// the date of E_DATE (at the control record's site for guidance), by default
// only those not linked to any control record, the linked ones ticked in
// "管制". The user may create (chosen at once when saved), copy, edit and
// delete records through the family's editor when he has its right.
//     TF_kansei_kyoiku_j_list p(MainLink::window());
//     p.E_DATE->setText("2024/05/10");    // runs the query
//     Msg::Exec(&p);
//     if (p.OkFlg) link p.SelectId;
// A text that is no date leaves the list closed: choosing and the row
// actions then do nothing.
class KanseiLinkPicker : public masterparts::MasterPicker {
    Q_OBJECT
public:
    using Kind = kanseilinks::Kind;
    KanseiLinkPicker(Kind kind, PickerDeclaration declaration, const QString &checkCaption, QWidget *parent);

    DateBox *E_DATE;
    QCheckBox *CB_SUMI;
    QAction *A_INS_COPY;    // F4 "複写"
    QAction *A_DATA_OPEN;

    void SetOkFlg(bool on) { OkFlg = on; }
    void SetSelectId(const QString &id) { SelectId = id; }

    // The list of the date (closed when E_DATE holds no date).
    void A_DATA_OPENExecute();
    void NewRecord(bool copy);
    void EditRecord();
    // Asks "日付が違います。関連付けてよろしいですか？" for a record of another date.
    void Choose() override;

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // The control record's value (null without one).
    static QVariant controlValue(const char *field);

private:
    bool mayChange();
    Kind m_kind;
    QString m_dateField;
};

// "教育実施リスト": training records of the date. Keeps only its size and
// never writes its grid layout.
class TF_kansei_kyoiku_j_list : public KanseiLinkPicker {
    Q_OBJECT
public:
    explicit TF_kansei_kyoiku_j_list(QWidget *parent = nullptr);
    ~TF_kansei_kyoiku_j_list() override;

protected:
    void done(int r) override;
};

// "指導計画リスト": guidance plans of the date at the control record's site.
class TF_kansei_shido_k_list : public KanseiLinkPicker {
    Q_OBJECT
public:
    explicit TF_kansei_shido_k_list(QWidget *parent = nullptr);
    ~TF_kansei_shido_k_list() override;
};

// "指導実施リスト": guidance records of the date at the control record's site.
class TF_kansei_shido_j_list : public KanseiLinkPicker {
    Q_OBJECT
public:
    explicit TF_kansei_shido_j_list(QWidget *parent = nullptr);
    ~TF_kansei_shido_j_list() override;
};

extern QPointer<TF_kansei_kyoiku_j_list> F_kansei_kyoiku_j_list;
extern QPointer<TF_kansei_shido_k_list> F_kansei_shido_k_list;
extern QPointer<TF_kansei_shido_j_list> F_kansei_shido_j_list;
