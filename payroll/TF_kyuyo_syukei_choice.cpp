/*
 * Declares the six boxes of the re-aggregation choice to the base dialog and then binds each
 * member by position, so the indexes must follow the order of the list.
 */
#include "TF_kyuyo_syukei_choice.h"

using namespace Qt::StringLiterals;

// Inserting an entry shifts the boxes after it and their indexes below.
TF_kyuyo_syukei_choice::TF_kyuyo_syukei_choice(QWidget *parent)
    : DataChoiceDialog(u"F_kyuyo_syukei_choice"_s,
                       {{u"CB_KANSEI"_s, u"実績データ(&K)"_s},
                        {u"CB_HI_TEATE"_s, u"日別・業務別手当データ(&G)"_s},
                        {u"CB_KARI"_s, u"前払金データ(&M)"_s},
                        {u"CB_YUKYU"_s, u"有休日数データ(&Y)"_s},
                        {u"CB_TSUKI_TEATE"_s, u"月別手当データ(&T)"_s},
                        {u"CB_KOJO"_s, u"控除データ(&J)"_s}},
                       Ticked::AtEveryShowing, parent),
      CB_KANSEI(boxes().at(0)),
      CB_HI_TEATE(boxes().at(1)),
      CB_KARI(boxes().at(2)),
      CB_YUKYU(boxes().at(3)),
      CB_TSUKI_TEATE(boxes().at(4)),
      CB_KOJO(boxes().at(5))
{
}

#include "moc_TF_kyuyo_syukei_choice.cpp"
