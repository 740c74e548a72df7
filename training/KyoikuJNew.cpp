// The training record editor's record: a new record's defaults and copy, checks and totals.
#include "TDM_db_kyoiku.h"

#include "KyoikuRows.h"
#include "KyoikuRules.h"

#include "control/TDM_db_kansei.h"
#include "core/PatternRules.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace {

bool blank(const QVariant &v) { return v.isNull() || v.toString().isEmpty(); }

// A column the source lacks and a column that is null both come back as a null value, so sources
// with different columns can be copied alike.
QVariant sourceValue(const ds::ClientDataSet &source, const QString &name)
{
    const ds::Field *f = source.findField(name);
    return f && !f->isNull() ? f->value() : QVariant();
}

}

// Fills a new record in layers: date and training year, then the control record's key and guards,
// then the times, and last the copied source. Later layers overwrite earlier ones.
void TDM_db_kyoiku::KYOIKU_J_NEW(const KyoikuJNewRecord &input)
{
    ds::ClientDataSet &header = CDS_KYOIKU_J;
    header.fieldByName(u"JISSHI_DATE"_s).setValue(input.jisshiDate);
    // The training year is derived from the date, so without a valid date NENDO is not set here.
    if (input.jisshiDate.isValid())
        header.fieldByName(u"NENDO"_s).setValue(kyoiku::recordYear(input.jisshiDate.date()));

    if (!input.kanseiId.isEmpty()) {
        header.fieldByName(u"KANSEI_ID"_s).setValue(input.kanseiId);
        // Guards can be taken from the placements only while that dataset is open; the key is
        // stored either way.
        if (DM_db_kansei && DM_db_kansei->CDS_KANSEI_MEISAI.isActive())
            kyoiku::guardsFromPlacements(DM_db_kansei->CDS_KANSEI_MEISAI, CDS_KYOIKU_J_SYAIN);
    }
    // A time that was not supplied is invalid and leaves its field alone.
    for (auto [field, time] : {std::pair{u"S_TIME"_s, input.startTime}, std::pair{u"E_TIME"_s, input.endTime}})
        if (time.isValid()) header.fieldByName(field).setText(time.toString(u"hh:mm:ss"_s));

    // A copy needs the flag and a source, and CDS_Q_KYOIKU_K is never copied from; in the other
    // cases the record ends with the defaults above.
    if (!input.copyFlg || !input.copySource || input.copySource == &CDS_Q_KYOIKU_K) return;
    const ds::ClientDataSet &source = *input.copySource;
    // NENDO is among these columns, so the source's year replaces the one derived from the date,
    // and a null in the source clears it. The date itself is not copied.
    for (const QString &column : {u"JISSHI_NAME"_s, u"SHINNIN"_s, u"KUBUN_ID"_s, u"G_SYOZOKU_ID"_s, u"NENDO"_s,
                                  u"HANKI"_s, u"SYOZOKU_ID"_s, u"S_SYAIN_ID"_s, u"JISSHI_BASYO"_s, u"BIKOU"_s})
        header.fieldByName(column).setValue(sourceValue(source, column));
    const QVariant sourceId = sourceValue(source, u"JISSHI_ID"_s);

    // Lines in order; the course and implementer events run first and the
    // source's own values are set over them. Times are not copied.
    const QStringList lineColumns{u"KOSYU_ID"_s, u"KOSYU_NAME"_s, u"NAIYO"_s, u"HOUHOU"_s,
                                  u"JIKAN"_s,    u"J_SYAIN_ID"_s, u"J_SYAIN_NAME"_s};
    fb::Query lines(connection(), u"SELECT %1 FROM T_KYOIKU_J_SUB WHERE JISSHI_ID = :JISSHI_ID ORDER BY JISSHI_SUB_ID"_s
                                      .arg(lineColumns.join(u", "_s)));
    lines.bind(u"JISSHI_ID"_s, sourceId);
    lines.exec();
    while (lines.next()) {
        CDS_KYOIKU_J_SUB.append();
        // The index ties each field to its place in the SELECT, which is built from the same list.
        // KOSYU_ID and J_SYAIN_ID must stay ahead of the columns their events may fill.
        for (int i = 0; i < lineColumns.size(); ++i) CDS_KYOIKU_J_SUB.fieldByName(lineColumns[i]).setValue(lines.value(i));
        CDS_KYOIKU_J_SUB.post();
    }
    // A record made for a control record has its guards from the placements, so the source's
    // guards are added only without one.
    if (!input.kanseiId.isEmpty()) return;
    kyoiku::addStoredGuards(connection(), CDS_KYOIKU_J_SYAIN, u"T_KYOIKU_J_SYAIN"_s, u"JISSHI_ID"_s, sourceId);
}

// Returns the first rule broken, as the field's name and the message, or nothing when all pass.
// The order of the tests decides which message appears if several fields are blank.
std::optional<KyoikuJCheck> TDM_db_kyoiku::KYOIKU_J_CHECK() const
{
    const auto value = [this](const QString &name) { return CDS_KYOIKU_J.fieldByName(name).value(); };
    if (blank(value(u"JISSHI_NAME"_s))) return KyoikuJCheck{u"JISSHI_NAME"_s, u"実施名を入力して下さい。"_s};
    if (blank(value(u"SHINNIN"_s))) return KyoikuJCheck{u"SHINNIN"_s, u"種別を選択して下さい。"_s};
    const QVariant kubun = value(u"KUBUN_ID"_s);
    // Only KUBUN_ID 1 demands a work category; a null category passes.
    if (!kubun.isNull() && kubun.toInt() == 1 && blank(value(u"G_SYOZOKU_ID"_s)))
        return KyoikuJCheck{u"G_SYOZOKU_ID"_s, u"業務別教育の業務区分を選択して下さい。"_s};
    return std::nullopt;
}

void TDM_db_kyoiku::KYOIKU_J_TOTALS(int kubunId, const QVariant &hanki)
{
    // A line and a guard still being typed are posted first, so that the sum of hours and the head
    // count below include them.
    if (CDS_KYOIKU_J_SUB.state() != ds::DataSetState::Browse) CDS_KYOIKU_J_SUB.post();
    kyoiku::postGuardRow(CDS_KYOIKU_J_SYAIN);
    ds::ClientDataSet &header = CDS_KYOIKU_J;
    if (header.state() == ds::DataSetState::Browse) header.edit();
    header.fieldByName(u"KUBUN_ID"_s).setValue(kubunId);
    header.fieldByName(u"HANKI"_s).setValue(blank(hanki) ? QVariant() : hanki);
    header.fieldByName(u"NINZU"_s).setValue(CDS_KYOIKU_J_SYAIN.recordCount());
    // The sum passes through a fixed-point value with four decimals; when there is no sum, JIKAN
    // is stored as null, not as 0.
    const std::optional<qint64> hours = patterns::toFixed4(CDS_KYOIKU_J_SUB.fieldByName(u"SUM_JIKAN"_s).value());
    header.fieldByName(u"JIKAN"_s).setValue(hours ? QVariant(patterns::fromFixed4(*hours)) : QVariant());
    header.post();
}

bool TDM_db_kyoiku::KYOIKU_J_SYAIN_ADD(const QString &SYAIN_ID)
{
    return kyoiku::addGuardRow(CDS_KYOIKU_J_SYAIN, SYAIN_ID);
}
