#pragma once
#include "ui/RecordCard.h"

// The card view of one billing or pay pattern: every field of the current
// row of its dataset on a record card. It takes no parameters: the owner
// opens and positions the dataset and shows the card (Msg::Exec).
class PatternCardView : public RecordCard {
    Q_OBJECT
public:
    enum class Kind { Billing, Pay };
    PatternCardView(Kind kind, ds::ClientDataSet &dataSet, QWidget *parent = nullptr);

    Kind CardKind() const { return m_kind; }

private:
    void BuildBilling();
    void BuildPay();

    Kind m_kind;
};
    PatternCardView(Kind kind, ds::ClientDataSet &dataSet, QWidget *parent = nullptr);

    Kind CardKind() const { return m_kind; }
    ds::ClientDataSet &DataSet() const { return *m_ds; }

    QToolBar *ToolBar;
    QAction *A_FIRST;   // F5 "先頭 ［F5］"
    QAction *A_PRI;     // F6
    QAction *A_NEXT;    // F7
    QAction *A_LAST;    // F8
    QAction *A_CLOSE;   // F12
    QAction *A_POST;    // posts the row being edited
    QAction *A_CONT;    // enables the navigation for the current row
    QAction *A_IMEMODE;
    QAction *A_IMEMODE_TRIGGER;

    // Writes the fields into the row and posts it when it is being edited;
    // false when the dataset's rules refused it (their message shown).
    bool PostRow();
    void UpdateNavigation();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void Move(void (*step)(ds::ClientDataSet &));
    void BuildBilling();
    void BuildPay();

    Kind m_kind;
    QPointer<ds::ClientDataSet> m_ds;
};

// The company's card views (over DM_db_m's CDS_S_PATTERN_M / CDS_K_PATTERN_M).
class TF_kaisya_sub_seikyu : public PatternCardView {
    Q_OBJECT
public:
    explicit TF_kaisya_sub_seikyu(QWidget *parent = nullptr);
};
class TF_kaisya_sub_kyuyo : public PatternCardView {
    Q_OBJECT
public:
    explicit TF_kaisya_sub_kyuyo(QWidget *parent = nullptr);
};

// The site's twins (over the site's rows, CDS_S_PATTERN / CDS_K_PATTERN).
class TF_genba_sub_seikyu : public PatternCardView {
    Q_OBJECT
public:
    explicit TF_genba_sub_seikyu(QWidget *parent = nullptr);
};
class TF_genba_sub_kyuyo : public PatternCardView {
    Q_OBJECT
public:
    explicit TF_genba_sub_kyuyo(QWidget *parent = nullptr);
};
