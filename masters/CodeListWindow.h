#pragma once
#include "ui/ListWindow.h"

// What a code-table list window declares besides its table's entry in
// core/CodeTables.h (key, code and name columns).
struct CodeListDeclaration {
    QString formName;              // "F_syozoku"
    QString word;                  // "隊員所属"
    QString table;                 // "T_SYOZOKU"
    QList<GridColumn> columns;
    bool lastRowStays = false;     // the table keeps at least one row
    QSize clientSize{936, 598};
    std::function<EditDialog *(QWidget *parent)> editDialog;
    // Empty: "SELECT * FROM <table> ORDER BY " then the key or code column.
    QString select, orderByKey, orderByCode;
    std::function<void(ds::ClientDataSet &list, int row, const QString &field, bool selected,
                       GridCellColors &colors)> cellColors;
    std::function<bool(QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row,
                       const QString &field)> drawCell;
};

// The list window of a code table (TF_syozoku ... TF_syaryo): its list
// DM_db_m->CDS_Q_<X>, edit dataset DM_db_m->CDS_<X>, lookup copy
// DM_db_lookup->CDS_T_<X> and reference check CHK_<X>_DELETE, the
// code-width change on its code column; loaded once, at its first activation.
class CodeListWindow : public ListWindow {
    Q_OBJECT
public:
    CodeListWindow(const CodeListDeclaration &member, QWidget *parent = nullptr);

    static ListWindowDeclaration declare(const CodeListDeclaration &member);
};
