#pragma once
#include "EditDialog.h"

class QHideEvent;
class QLabel;
class QTabWidget;
class QToolBar;
namespace ds { class ClientDataSet; class Field; }

// The frame the statement editors share (the invoice, the pay statement):
// an edit dialog over a statement that its opener has opened already, laid
// out as tool bar, header, tab pages and the buttons "登録 ［F11］" and
// "中止 ［F12］"; the red "【ロック】" label for the header; the window's
// place and size kept under its settings key (Top, Left, Width, Height);
// centred on the main window when shown, where the member's statementShown()
// runs once per showing instead of the dialog's own opening.
class StatementEditor : public EditDialog {
    Q_OBJECT
public:
    StatementEditor(EditDialogDeclaration declaration, const QString &formName, QWidget *parent = nullptr);
    ~StatementEditor() override;

    QLabel *L_LOCK;

    // A dataset holding a row (or one being inserted), and one being edited.
    static bool hasRecord(const ds::ClientDataSet &d);
    static bool editing(const ds::ClientDataSet &d);
    // A column of the company row as text ("" without one).
    static QString companyText(const char *field);
    static void paintBase(QWidget *w, const QColor &c);
    // The widget w is area or lies inside it.
    static bool within(const QWidget *area, const QWidget *w);
    // A field whose value moves with its row when rows are shifted to make
    // room for an inserted one: stored values; lookups and computed ones not.
    static bool shiftedOnInsert(const ds::Field *f);

protected:
    // Lays the frame out; the size is the designed one unless the settings
    // keep another.
    void layOutFrame(QToolBar *tools, QWidget *header, QTabWidget *pages, const QSize &designed);
    // An action of the window with its caption, shortcut and hint.
    QAction *captionedAction(const char *name, const QString &caption, const QKeySequence &key = {},
                             const QString &hint = {});
    // True from the showing until the window is hidden.
    bool shown() const { return m_shown; }
    virtual void statementShown() = 0;

    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    bool m_shown = false;
};
