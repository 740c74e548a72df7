#pragma once
#include <QDate>
#include <QDialog>

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <functional>

class CaptionPanel;
class DateBox;
class QAction;
class QHBoxLayout;
class QPushButton;

// The frame the log viewers share: the period of the current month with
// calendar buttons, a row-selection grid over the viewer's own dataset (on
// the business connection, closed with the window), and
// "ログクリア(&C)" (the deletion dialog, then deleteBefore with its day;
// offered only while the log is read),
// "保存(&S)" (text export named after the caption), "更新(&R)" and "閉じる".
// One second after it shows, the first refresh runs and the clear button is
// enabled. Width and Height come from the window's key; Top, Left, Width and
// Height go back to it when it is destroyed.
class LogViewer : public QDialog {
    Q_OBJECT
public:
    ~LogViewer() override;

    DateBox *E_S_DATE;
    DateBox *E_E_DATE;
    TMultiTitleRxDBGrid *RxDBGrid1;
    QAction *A_LOG_CLEAR;
    QAction *A_SAVE;
    QAction *A_REFRESH;
    QAction *A_CLOSE;
    QAction *A_LIST;   // F4: the calendar of the focused date
    QPushButton *B_LOG_CLEAR;
    QPushButton *B_REFRESH;

    virtual void A_REFRESHExecute() = 0;
    void A_LOG_CLEARExecute();
    void A_SAVEExecute();

    // Both dates of the period, or false when one is not a date.
    bool Period(QDate &from, QDate &to) const;

protected:
    struct Declaration {
        QString objectName;
        QString caption;
        QSize minimum;
        QSize designed;
        QString table;
        QString commandText;
        QList<GridColumn> columns;
        // Deletes the rows before the day; false when refused.
        std::function<bool(const QDate &)> deleteBefore;
    };
    LogViewer(const Declaration &declaration, QWidget *parent);

    // The row of conditions under the period, for the viewer's own controls.
    QHBoxLayout *conditionRow() const { return m_conditions; }
    static CaptionPanel *caption(const QString &text);
    // The newest row current after an open.
    void showNewest();

    void showEvent(QShowEvent *e) override;

    ds::Provider m_provider;
    ds::ClientDataSet m_data;

private:
    void offerClear();

    Declaration m_declaration;
    QHBoxLayout *m_conditions;
    bool m_shown = false;
    bool m_loaded = false;
    bool m_hadLayout = false;
};
