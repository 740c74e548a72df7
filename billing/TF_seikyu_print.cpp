/*
 * Supplies the general marking dialog with the print list's dataset, columns and empty-selection
 * message, and publishes the window through F_seikyu_print while it exists. The list's query comes
 * from the caller's prepare function.
 */
#include "TF_seikyu_print.h"

#include "TDM_db_seikyu.h"

using namespace Qt::StringLiterals;

QPointer<TF_seikyu_print> F_seikyu_print;

namespace {

// The fixed columns hold the mark and the identifying fields; the others scroll beside them.
// SEIKYU_ID is the row key and is not shown as a column.
MarkPickGrids::Declaration seikyuPickColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        .layoutName = u"F_seikyu_print"_s,
        .keyField = u"SEIKYU_ID"_s,
        .fixed = {{.fieldName = u"CHOICE"_s, .title = u"選択"_s, .width = 35, .alignment = centre},
                  {.fieldName = u"SUMI_FLG"_s, .title = u"発行"_s, .width = 35, .alignment = centre},
                  {.fieldName = u"SEIKYU_NO"_s, .title = u"No"_s, .width = 60, .alignment = centre},
                  {.fieldName = u"HAKKO_DATE"_s, .title = u"発行日"_s, .width = 80, .alignment = centre},
                  {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 180}},
        .scrolling = {{.fieldName = u"BASYO_NAME"_s, .title = u"請求先"_s, .width = 180},
                      {.fieldName = u"SEIKYUSAKI"_s, .title = u"宛先"_s, .width = 180},
                      {.fieldName = u"S_DATE"_s, .title = u"自"_s, .width = 50, .alignment = centre},
                      {.fieldName = u"E_DATE"_s, .title = u"至"_s, .width = 50, .alignment = centre},
                      {.fieldName = u"S_GOKEI"_s, .title = u"請求金額"_s, .width = 80}},
    };
}

}

QString TF_seikyu_print::nothingMarkedText() { return u"印刷する請求書を選択してください。"_s; }

// The data module is used while the base is being built, so DM_db_seikyu must exist before this
// window.
TF_seikyu_print::TF_seikyu_print(std::function<void(ds::ClientDataSet &)> prepare, QWidget *parent)
    : MarkPickDialog(u"F_seikyu_print"_s, DM_db_seikyu->CDS_SEIKYU_PRINT, seikyuPickColumns(), std::move(prepare),
                     nothingMarkedText(), parent)
{
    // The first window keeps the pointer; a second one does not replace it.
    if (!F_seikyu_print) F_seikyu_print = this;
}

TF_seikyu_print::~TF_seikyu_print()
{
    // Cleared at once, so nobody reaches a half-destroyed window while the base destructors run.
    if (F_seikyu_print == this) F_seikyu_print = nullptr;
}

#include "moc_TF_seikyu_print.cpp"
