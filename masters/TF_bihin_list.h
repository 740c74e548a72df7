#pragma once
#include "ui/PickerDialog.h"

#include <QPointer>

class QComboBox;

// Equipment picker: every item with its total, lent and in-stock quantities,
// narrowed by category (CB_HINMOKU), code, name (anywhere in it) or reading,
// and by the kana-row tabs. Only the placement is remembered; the search
// column starts at "コードNo".
//
//     TF_bihin_list p(MainLink::window());
//     p.BIHIN_LIST_OPEN(code);
//     Msg::Exec(&p);
//     if (p.OkFlg) key = p.SelectId;
class TF_bihin_list : public PickerDialog {
    Q_OBJECT
public:
    explicit TF_bihin_list(QWidget *parent = nullptr);
    void BIHIN_LIST_OPEN(const QString &text) { LIST_OPEN(text); }

    QComboBox *CB_HINMOKU;   // "<すべて>" and the categories

    // One row per item with the sums of its lendings, OUT_SU and IN_SU.
    static QString itemsWithLendings();
    static QString allText() { return QStringLiteral("<すべて>"); }

protected:
    void addConditions(QStringList &where, QVariantMap &params) override;

private:
    void fillCategories();
};

extern QPointer<TF_bihin_list> F_bihin_list;
