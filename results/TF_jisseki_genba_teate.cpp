/*
 * Sets up the shared allowance window for the entry by site and keeps a global pointer to it. The
 * first live window takes the pointer, a later one leaves it alone, and the destructor clears it
 * only if it is its own.
 */
#include "TF_jisseki_genba_teate.h"

QPointer<TF_jisseki_genba_teate> F_jisseki_genba_teate;

TF_jisseki_genba_teate::TF_jisseki_genba_teate(bool &direction, QWidget *parent)
    : TF_jisseki_syain_teate({.formName = QStringLiteral("F_jisseki_genba_teate"),
                              .whoCaption = "隊員：",
                              .whoField = "SYAIN_NAME",
                              .boldBlueHeader = true,
                              .writesCellsWhenLeft = true,
                              .firstPlace = QPoint(120, 120)},
                             direction, parent)
{
    if (!F_jisseki_genba_teate) F_jisseki_genba_teate = this;
}

TF_jisseki_genba_teate::~TF_jisseki_genba_teate()
{
    if (F_jisseki_genba_teate == this) F_jisseki_genba_teate = nullptr;
}

#include "moc_TF_jisseki_genba_teate.cpp"
