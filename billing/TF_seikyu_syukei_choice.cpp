/*
 * Builds the dialog from a list of two captioned boxes, which the base class holds, and exposes
 * them as named members.
 */
#include "TF_seikyu_syukei_choice.h"

using namespace Qt::StringLiterals;

// The indexes 0 and 1 follow the order of the box list, so the two must change together.
TF_seikyu_syukei_choice::TF_seikyu_syukei_choice(QWidget *parent)
    : DataChoiceDialog(u"F_seikyu_syukei_choice"_s,
                       {{u"CB_NINKU"_s, u"人工データ(&N)"_s}, {u"CB_BUZAI"_s, u"資機材データ(&S)"_s}}, Ticked::No,
                       parent),
      CB_NINKU(boxes().at(0)),
      CB_BUZAI(boxes().at(1))
{
}

#include "moc_TF_seikyu_syukei_choice.cpp"
