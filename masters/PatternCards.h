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
