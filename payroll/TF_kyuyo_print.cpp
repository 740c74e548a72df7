/*
 * Lets the user mark pay statements for printing in one go and choose whether allowance statements
 * go with them. The list window supplies the query through a callback, the base dialog runs the
 * marking grids, and ChosenKeys() turns the marks into keys. The check box starts from a stored
 * window setting and is written back on destruction.
 */
#include "TF_kyuyo_print.h"

#include "TDM_db_kyuyo.h"
#include "TF_kyuyo.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "ui/WindowSetting.h"

#include <QCheckBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_kyuyo_print> F_kyuyo_print;

namespace {
// "手当明細書も印刷する".
const WindowSetting<bool> kyuyoPrintTeate{.window = u"F_kyuyo_print"_s, .name = u"TEATE"_s, .fallback = true};
}

QString TF_kyuyo_print::nothingMarkedText() { return u"印刷する勤務実績明細書を選択してください。"_s; }

MarkPickGrids::Declaration TF_kyuyo_print::columns(const QString &layoutName)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        .layoutName = layoutName,
        .keyField = u"KYUYO_ID"_s,
        .fixed = {{.fieldName = u"CHOICE"_s, .title = u"選択"_s, .width = 35, .alignment = centre},
                  {.fieldName = u"HAKKO_DATE"_s, .title = u"発行日"_s, .width = 80, .alignment = centre},
                  {.fieldName = u"KYUYO_NO"_s, .title = u"給与No"_s, .width = 60, .alignment = centre},
                  {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 120}},
        .scrolling = TF_kyuyo::scrollingColumns(),
        .redNegatives = true,
    };
}

TF_kyuyo_print::TF_kyuyo_print(const TF_kyuyo &list, QWidget *parent)
    : MarkPickDialog(u"F_kyuyo_print"_s, DM_db_kyuyo->CDS_KYUYO_PRINT, columns(u"F_kyuyo_print"_s),
                     [&list](ds::ClientDataSet &d) { list.PrepareListQuery(d); }, nothingMarkedText(), parent)
{
    if (!F_kyuyo_print) F_kyuyo_print = this;
    CB_TEATE = new QCheckBox(u"手当明細書も印刷する(&T)"_s);
    CB_TEATE->setObjectName(u"CB_TEATE"_s);
    CB_TEATE->setChecked(kyuyoPrintTeate.read());
    BelowGrids()->addWidget(CB_TEATE);
}

TF_kyuyo_print::~TF_kyuyo_print()
{
    // Written here, the choice is kept however the dialog was ended. The check box is still alive,
    // since child widgets are deleted later, in the base destructor.
    kyuyoPrintTeate.write(CB_TEATE->isChecked());
    if (F_kyuyo_print == this) F_kyuyo_print = nullptr;
}

QStringList TF_kyuyo_print::ChosenKeys()
{
    QStringList keys;
    ds::ClientDataSet &l = List();
    if (!l.isActive()) return keys;
    // The walk below moves the current record, so its key is remembered and located again
    // afterwards.
    const QString here = l.isEmpty() ? QString() : l.fieldByName(u"KYUYO_ID"_s).asString();
    {
        // Keeps attached controls from following the walk. The block ends after the return to the
        // old row, so they resume there.
        const ds::ControlsFrozen frozen(l);
        for (l.first(); !l.eof(); l.next())
            if (l.fieldByName(u"CHOICE"_s).asString() == MarkPickGrids::Mark()) keys << l.fieldByName(u"KYUYO_ID"_s).asString();
        if (!here.isEmpty()) l.locate(u"KYUYO_ID"_s, here);
    }
    return keys;
}

#include "moc_TF_kyuyo_print.cpp"
