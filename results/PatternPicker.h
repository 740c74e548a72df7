#pragma once
#include "ui/TMultiTitleRxDBGrid.h"

#include <QDialog>
#include <QPointer>
#include <QSize>

class FramedGridDelegate;
class QAction;
class QLabel;
namespace ds { class ClientDataSet; }

// What a pattern picker declares.
struct PatternPickerDeclaration {
    QString formName;                      // "F_k_pattern_list": placement key and layout file
    QString caption;                       // "給与コードリスト"
    QSize minimumSize;
    ds::ClientDataSet *list = nullptr;     // DM_db_list->CDS_K_PATTERN_LIST (parameter GENBA_ID)
    QList<GridColumn> columns;
};

// The pickers of a site's pay or billing patterns (TF_k_pattern_list,
// TF_s_pattern_list): the site's patterns in PATTERN_ID order, read again
// at every showing; a double-click or Enter in the grid chooses the current
// row (also from an empty list), Esc and the close button leave OkFlg
// false. A title click sorts ascending by the column, ties by PATTERN_ID.
// Position and size are kept (Top, Left, Width, Height, read until the
// first missing one), the grid layout in its file.
//
//     TF_k_pattern_list p(MainLink::window());
//     p.SetGenbaId(site);
//     Msg::Exec(&p);
//     if (p.OkFlg) code = list.fieldByName("PATTERN_CD")  // of the list's current row
class PatternPicker : public QDialog {
    Q_OBJECT
public:
    PatternPicker(PatternPickerDeclaration decl, QWidget *parent = nullptr);
    ~PatternPicker() override;   // closes the list, writes the placement

    void SetGenbaId(const QString &id) { m_genbaId = id; }
    bool OkFlg = false;
    TMultiTitleRxDBGrid *RxDBGrid1;
    QAction *A_DATA_OPEN;

    ds::ClientDataSet &list() const { return *m_decl.list; }
    void A_DATA_OPENExecute();
    // The current row is chosen (nothing while the list is closed).
    void Choose();
    // The list's PATTERN_CD of the current row ("" when there is none).
    QString chosenCode() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void readPlacement();
    void writePlacement();

    PatternPickerDeclaration m_decl;
    QString m_genbaId;
    FramedGridDelegate *m_delegate;
};

class TF_k_pattern_list : public PatternPicker {
    Q_OBJECT
public:
    explicit TF_k_pattern_list(QWidget *parent = nullptr);
};

class TF_s_pattern_list : public PatternPicker {
    Q_OBJECT
public:
    explicit TF_s_pattern_list(QWidget *parent = nullptr);
};
