#pragma once
#include <QDialog>
#include <QPointer>

class QAction;
class QToolBar;
namespace ds { class ClientDataSet; }

// A small modal window showing the current row of its owner's dataset as a
// form, stepping through the rows with F5..F8 ("先頭", "前", "次", "最後";
// each move first posts the row, and a refused post keeps the card on it)
// and closed with F12, which posts the row too. The row is put in edit when
// the card shows; its edits stay pending in the dataset for the owner to
// save or discard. A member lays out its fields below the tool bar
// (layout() is a QVBoxLayout holding the bar) and words the move hints.
class RecordCard : public QDialog {
    Q_OBJECT
public:
    // hintNoun: "計算方法" gives "先頭の計算方法へ移動します。" and so on.
    RecordCard(ds::ClientDataSet &dataSet, const QString &hintNoun, QWidget *parent = nullptr);

    ds::ClientDataSet &DataSet() const { return *m_ds; }

    QToolBar *ToolBar;
    QAction *A_FIRST;   // F5 "先頭 ［F5］"
    QAction *A_PRI;     // F6
    QAction *A_NEXT;    // F7
    QAction *A_LAST;    // F8
    QAction *A_CLOSE;   // F12
    QAction *A_POST;    // posts the row being edited
    QAction *A_CONT;    // enables the moves for the current row
    QAction *A_IMEMODE;
    QAction *A_IMEMODE_TRIGGER;

    // Writes the fields into the row and posts it when it is being edited;
    // false when the dataset's rules refused it (their message shown).
    bool PostRow();
    // One row: no moves; on the first row no "先頭" and "前"; on the last no
    // "次" and "最後".
    void UpdateNavigation();

protected:
    // An action of the card (shortcut within the window).
    QAction *cardAction(const char *name, const QString &text, const QKeySequence &key, const QString &hint);
    // Enter, Down and Up move between the fields (after the member's layout).
    void fieldsMoveWithKeys();

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void Move(void (*step)(ds::ClientDataSet &));

    QPointer<ds::ClientDataSet> m_ds;
};
