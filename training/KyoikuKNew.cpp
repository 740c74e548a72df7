// The copy of a training plan into a new plan or into a training record.
#include "TDM_db_kyoiku.h"

#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbQuery.h"

#include <QList>
#include <QVariantMap>

using namespace Qt::StringLiterals;

// Fills the open plan record from source and appends its course lines to CDS_KYOIKU_K_SUB. Only
// the header comes from source; the lines are read from the table by the source's KEIKAKU_ID, so
// unsaved line edits do not come along. The key and KEIKAKU_DATE are left out of the copy, which
// keeps the new plan's own values. The header is left unposted.
void TDM_db_kyoiku::KYOIKU_K_COPY(const ds::ClientDataSet &source)
{
    // A missing column and a null one both give an invalid QVariant, so the target field is
    // emptied instead of keeping an older value.
    const auto sourceValue = [&source](const QString &name) {
        const ds::Field *f = source.findField(name);
        return f && !f->isNull() ? f->value() : QVariant();
    };
    ds::ClientDataSet &header = CDS_KYOIKU_K;
    if (header.state() == ds::DataSetState::Browse) header.edit();
    for (const QString &column : {u"KEIKAKU_NAME"_s, u"SHINNIN"_s, u"KUBUN_ID"_s, u"G_SYOZOKU_ID"_s, u"NENDO"_s,
                                  u"HANKI"_s, u"SYOZOKU_ID"_s, u"S_SYAIN_ID"_s, u"JIKI"_s, u"BIKOU"_s, u"J_SYAIN_NAME"_s})
        header.fieldByName(column).setValue(sourceValue(column));

    // The line's stored implementer name is not taken: setting the code reads it.
    const QStringList lineColumns{u"KOSYU_ID"_s, u"KOSYU_NAME"_s, u"NAIYO"_s,  u"HOUHOU"_s,
                                  u"JIKAN1"_s,   u"JIKAN2"_s,     u"JIKAN3"_s, u"J_SYAIN_ID"_s};
    fb::Query lines(connection(), u"SELECT %1 FROM T_KYOIKU_K_SUB WHERE KEIKAKU_ID = :KEIKAKU_ID ORDER BY KEIKAKU_SUB_ID"_s
                                      .arg(lineColumns.join(u", "_s)));
    lines.bind(u"KEIKAKU_ID"_s, sourceValue(u"KEIKAKU_ID"_s));
    lines.exec();
    ds::ClientDataSet &sub = CDS_KYOIKU_K_SUB;
    while (lines.next()) {
        sub.append();
        // The order of lineColumns matters. Setting KOSYU_ID loads the course's default texts,
        // implementer and hours, and the later columns then overwrite them with what the source
        // plan holds.
        for (int i = 0; i < lineColumns.size(); ++i) sub.fieldByName(lineColumns[i]).setValue(lines.value(i));
        sub.post();
    }
    sub.first();
}

// Fills the training record's header from the plan and replaces its course lines with the plan's.
void TDM_db_kyoiku::KYOIKU_J_FROM_PLAN(const ds::ClientDataSet &plan)
{
    const auto planValue = [&plan](const QString &name) {
        const ds::Field *f = plan.findField(name);
        return f && !f->isNull() ? f->value() : QVariant();
    };
    ds::ClientDataSet &header = CDS_KYOIKU_J;
    if (header.state() == ds::DataSetState::Browse) header.edit();
    header.fieldByName(u"JISSHI_NAME"_s).setValue(planValue(u"KEIKAKU_NAME"_s));
    for (const QString &column : {u"SHINNIN"_s, u"KUBUN_ID"_s, u"G_SYOZOKU_ID"_s, u"NENDO"_s, u"HANKI"_s,
                                  u"SYOZOKU_ID"_s, u"S_SYAIN_ID"_s, u"BIKOU"_s})
        header.fieldByName(column).setValue(planValue(column));
    const QString kind = planValue(u"SHINNIN"_s).toString();
    // A plan line keeps hours for three kinds of training, a record line for one. With 現任教育 as the
    // kind, JIKAN3 of the plan goes into JIKAN.
    const QString hoursColumn = kind == u"新任教育（一般）"_s   ? u"JIKAN1"_s
                                : kind == u"新任教育（特例）"_s ? u"JIKAN2"_s
                                : kind == u"現任教育"_s         ? u"JIKAN3"_s
                                                                : QString();

    const QStringList planColumns{u"KOSYU_ID"_s, u"KOSYU_NAME"_s, u"NAIYO"_s,  u"HOUHOU"_s,     u"JIKAN1"_s,
                                  u"JIKAN2"_s,   u"JIKAN3"_s,     u"J_SYAIN_ID"_s, u"J_SYAIN_NAME"_s};
    fb::Query q(connection(), u"SELECT %1 FROM T_KYOIKU_K_SUB WHERE KEIKAKU_ID = :KEIKAKU_ID ORDER BY KEIKAKU_SUB_ID"_s
                                  .arg(planColumns.join(u", "_s)));
    q.bind(u"KEIKAKU_ID"_s, planValue(u"KEIKAKU_ID"_s));
    q.exec();
    // The plan's lines are read in full before the record's own lines are removed below.
    QList<QVariantMap> planLines;
    while (q.next()) {
        QVariantMap line;
        for (int i = 0; i < planColumns.size(); ++i) line.insert(planColumns[i], q.value(i));
        planLines << line;
    }
    ds::ClientDataSet &lines = CDS_KYOIKU_J_SUB;
    const ds::ControlsFrozen frozen(lines);
    // A line still being edited is given up first, as it is about to be deleted with the rest.
    if (lines.state() != ds::DataSetState::Browse) lines.cancel();
    while (!lines.isEmpty()) {
        lines.first();
        lines.deleteRecord();
    }
    for (const QVariantMap &line : planLines) {
        lines.append();
        for (const QString &column : {u"KOSYU_ID"_s, u"KOSYU_NAME"_s, u"NAIYO"_s, u"HOUHOU"_s})
            lines.fieldByName(column).setValue(line.value(column));
        // For another kind the hours stay as the course change set them.
        if (!hoursColumn.isEmpty()) lines.fieldByName(u"JIKAN"_s).setValue(line.value(hoursColumn));
        // The name follows the code because setting the code fills in the guard's present name;
        // the name stored in the plan then replaces it.
        for (const QString &column : {u"J_SYAIN_ID"_s, u"J_SYAIN_NAME"_s})
            lines.fieldByName(column).setValue(line.value(column));
        lines.post();
    }
    lines.first();
}
