// The save of the results (JISSEKI_COMMIT) with the operation-log rows of
// its providers, and the direct delete of one allowance (TEATE_DELETE).
#include "MeisaiFields.h"

#include "control/TDM_db_kansei.h"
#include "core/AmountCheck.h"
#include "core/CodeTables.h"
#include "core/Messages.h"
#include "core/OperationLog.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/AmountRange.h"
#include "core/fb/FbQuery.h"

#include <QHash>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// "2024/04/01(月)"
QString dayText(const QVariant &value)
{
    if (value.isNull()) return QString();
    static const char *const days[] = {"月", "火", "水", "木", "金", "土", "日"};
    const QDate d = value.toDateTime().date();
    return d.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('(') + QString::fromUtf8(days[d.dayOfWeek() - 1]) + QLatin1Char(')');
}

// The first column of a statement (its parameter K bound to key, when
// given) on the save's own transaction; "" when it cannot be read. A failed
// read that ended the transaction fails the save.
QString readText(fb::Connection &c, const QString &sql, const std::optional<QVariant> &key = std::nullopt)
{
    const bool inTransaction = c.inTransaction();
    try {
        fb::Query q(c, sql);
        if (key) q.bind(QStringLiteral("K"), *key);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        if (inTransaction && !c.inTransaction()) throw;
        return QString();
    }
}

QString readName(fb::Connection &c, const QString &sql, const QVariant &key)
{
    if (key.isNull() || key.toString().isEmpty()) return QString();
    return readText(c, sql, key);
}

// The company's own word for a man-day.
QString manDayWord(fb::Connection &c)
{
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        if (const ds::Field *f = DM_db_lookup->CDS_T_KAISYA.findField(QStringLiteral("NINKU_NAME"))) return f->asString();
    return readText(c, QStringLiteral("SELECT NINKU_NAME FROM T_KAISYA"));
}

// A modified row whose written columns all hold what was read changes nothing.
bool changesSomething(const ds::UpdateRow &row)
{
    if (row.kind() != ds::UpdateKind::Modify) return true;
    for (const ds::Field *f : row.dataSet().fields())
        if (f->kind() == ds::FieldKind::Data && f->inResult() && !f->originColumn().isEmpty() && f->inUpdate()
            && row.isChanged(f->name()))
            return true;
    return false;
}

// How one provider logs: its label, the key columns and the summary's day
// column and names (each read by one of the row's columns).
struct LogRule {
    ds::Provider TDM_db_jisseki::*provider;
    QString label;            // "" = "実績入力（" + the man-day word + "）"
    const char *key1, *key2, *key3;
    const char *day;
    QList<QPair<const char *, const char *>> names;   // statement, key column
};

// The operation log's words for the allowances.
const QString kPerJobLog = u"実績入力（業務別手当）"_s;
const QString kPerDayLog = u"実績入力（日別手当）"_s;

const char *const kSiteName = "SELECT GENBA_NAME FROM T_GENBA WHERE GENBA_ID = :K";
const char *const kGuardName = "SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = :K";
const char *const kItemName = "SELECT BETTO_NAME FROM T_BETTO WHERE BETTO_ID = :K";
const char *const kAllowanceName = "SELECT TEATE_NAME FROM T_TEATE WHERE TEATE_ID = :K";

QList<LogRule> logRules()
{
    using D = TDM_db_jisseki;
    return {
        {&D::DSP_KANSEI_MEISAI, QString(), "KANSEI_ID", "MEISAI_ID", nullptr, "MEISAI_DATE",
         {{kSiteName, "GENBA_ID"}, {kGuardName, "SYAIN_ID"}}},
        {&D::DSP_KANSEI_BETTO, u"実績入力（資器材）"_s, "KANSEI_ID", "BETTO1_ID", nullptr, "KANSEI_DATE",
         {{kSiteName, "GENBA_ID"}, {kItemName, "BETTO_ID"}}},
        {&D::DSP_KANSEI_TEATE, kPerJobLog, "KANSEI_ID", "MEISAI_ID", "TEATE1_ID", "MEISAI_DATE",
         {{kSiteName, "GENBA_ID"}, {kGuardName, "SYAIN_ID"}, {kAllowanceName, "TEATE_ID"}}},
        {&D::DSP_KANSEI_TEATE_HI, kPerDayLog, "TEATE2_ID", nullptr, nullptr, "MEISAI_DATE",
         {{kGuardName, "SYAIN_ID"}, {kAllowanceName, "TEATE_ID"}}},
    };
}

}

namespace jisseki {

void setUpSaveLog(TDM_db_jisseki &dm)
{
    for (const LogRule &rule : logRules()) {
        ds::Provider &p = dm.*(rule.provider);
        // A value the database refuses is named as the save's own check names it.
        p.refusalWords = [&dm](const ds::Field &f, int rowIndex) {
            return ds::Provider::RefusalWords{dm.amountName(f), dm.rowName({&f.dataSet(), rowIndex})};
        };
        p.beforeUpdateRecord = [&dm, rule](const ds::UpdateRow &row, ds::UpdateKind kind) {
            if (!changesSomething(row)) return;
            fb::Connection &c = dm.connection();
            // Keys, day and names as the row was before the change.
            const auto key = [&row](const char *column) {
                return column ? row.value(QString::fromLatin1(column)).toString() : QString();
            };
            QStringList parts{dayText(row.value(QString::fromLatin1(rule.day)))};
            for (const auto &[sql, column] : rule.names) parts << readName(c, QString::fromLatin1(sql), row.value(QString::fromLatin1(column)));
            parts.removeAll(QString());
            const QString label = rule.label.isEmpty() ? u"実績入力（"_s + manDayWord(c) + u"）"_s : rule.label;
            dm.dm().ADD_LOG(label, key(rule.key1), key(rule.key2), OperationLog::stateText(kind),
                            parts.join(u"　"_s), key(rule.key3));
        };
    }
}

}

// The page ("請求", "給与") and the column of a placement row's number, an
// amount by the hours column it stands under; the allowance and item grids
// by their titles.
QString TDM_db_jisseki::amountName(const ds::Field &f) const
{
    const ds::ClientDataSet *d = &f.dataSet();
    const QString &n = f.name();
    if (d == &CDS_KANSEI_TEATE && n == u"KINGAKU"_s) return u"業務別手当の金額"_s;
    if (d == &CDS_KANSEI_TEATE_HI && n == u"KINGAKU"_s) return u"日別手当の金額"_s;
    if (d == &CDS_KANSEI_BETTO) {
        static const QHash<QString, const char *> items{{u"SU"_s, "数量"}, {u"TANKA"_s, "単価"}, {u"KINGAKU"_s, "金額"},
                                                        {u"G_TANKA"_s, "原価単価"}, {u"G_KINGAKU"_s, "原価"}};
        const char *name = items.value(n);
        return name ? u"資機材の"_s + QString::fromUtf8(name) : QString();
    }
    if (d != &CDS_KANSEI_MEISAI) return QString();
    static const QHash<QString, const char *> placement{
        {u"S_TANKA"_s, "請求の単価"}, {u"S_KIHON_JIKAN"_s, "請求の時間内"}, {u"S_HAYADE_JIKAN"_s, "請求の早出"},
        {u"S_ZANGYO_JIKAN"_s, "請求の残業"}, {u"S_KYUKEI_JIKAN"_s, "請求の休憩時間"},
        {u"S_KIHON_KIN"_s, "請求の時間内の金額"}, {u"S_HAYADE_KIN"_s, "請求の早出の金額"},
        {u"S_ZANGYO_KIN"_s, "請求の残業の金額"}, {u"S_GOKEI_KIN"_s, "請求の合計"},
        {u"K_KYUKEI_JIKAN_D"_s, "給与の日中休憩"}, {u"K_KYUKEI_JIKAN_N"_s, "給与の深夜休憩"},
        {u"K_KYUKEI_JIKAN"_s, "給与の休憩時間"}, {u"K_KIHON_JIKAN"_s, "給与の時間内"},
        {u"K_HAYADE_JIKAN"_s, "給与の早出"}, {u"K_ZANGYO_JIKAN"_s, "給与の残業"},
        {u"K_ZANGYO60_JIKAN"_s, "給与の残業60H超"}, {u"K_SHINYA_JIKAN"_s, "給与の深夜"},
        {u"K_KYUJITSU_JIKAN"_s, "給与の休日"}, {u"K_CHIKOKU_JIKAN"_s, "給与の遅刻"}, {u"K_SOTAI_JIKAN"_s, "給与の早退"},
        {u"K_KIHON_RITSU"_s, "給与の計算方法の率"}, {u"K_TANKA_HI"_s, "給与の日給"}, {u"K_TANKA_JIKAN"_s, "給与の時給"},
        {u"K_KIN_TOTAL"_s, "給与の合計"}, {u"K_KIHON_KIN"_s, "給与の時間内の金額"},
        {u"K_HAYADE_KIN"_s, "給与の早出の金額"}, {u"K_ZANGYO_KIN"_s, "給与の残業の金額"},
        {u"K_ZANGYO60_KIN"_s, "給与の残業60H超の金額"}, {u"K_SHINYA_KIN"_s, "給与の深夜の金額"},
        {u"K_KYUJITSU_KIN"_s, "給与の休日の金額"}, {u"K_CHIKOKU_KIN"_s, "給与の遅刻の金額"},
        {u"K_SOTAI_KIN"_s, "給与の早退の金額"}, {u"K_KEKKIN_KIN"_s, "給与の欠勤の金額"},
        {u"TEATE_KIN"_s, "業務別手当"}};
    const char *name = placement.value(n);
    return name ? QString::fromUtf8(name) : QString();
}

QString TDM_db_jisseki::rowName(const amounts::Row &row) const
{
    const auto date = [&row](const QString &field) {
        const QDate d = row.value(field).toDateTime().date();
        return d.isValid() ? d.toString(u"yyyy/MM/dd"_s) : QString();
    };
    // A guard's name from his placement rows (hidden ones too).
    const auto guardName = [this](const QString &field, const QVariant &key) {
        const ds::ClientDataSet &m = CDS_KANSEI_MEISAI;
        if (!m.isActive()) return QString();
        for (int index : m.rowsInOrder()) {
            const amounts::Row placement{&m, index};
            if (placement.value(field) == key) return placement.value(u"SYAIN_NAME"_s).toString();
        }
        return QString();
    };
    QStringList parts;
    const ds::ClientDataSet *d = row.dataSet;
    if (d == &CDS_KANSEI_MEISAI) {
        parts << date(u"MEISAI_DATE"_s) << row.value(u"SYAIN_NAME"_s).toString();
    } else if (d == &CDS_KANSEI_TEATE) {
        parts << date(u"MEISAI_DATE"_s) << guardName(u"MEISAI_ID"_s, row.value(u"MEISAI_ID"_s))
              << row.value(u"TEATE_NAME"_s).toString();
    } else if (d == &CDS_KANSEI_TEATE_HI) {
        parts << date(u"MEISAI_DATE"_s) << guardName(u"SYAIN_ID"_s, row.value(u"SYAIN_ID"_s))
              << row.value(u"TEATE_NAME"_s).toString();
    } else if (d == &CDS_KANSEI_BETTO) {
        parts << date(u"KANSEI_DATE"_s) << row.value(u"BETTO_NAME"_s).toString();
    } else if (d == &CDS_KANSEI) {
        parts << date(u"KANSEI_DATE"_s);
    }
    parts.removeAll(QString());
    return parts.join(u"　"_s);
}

QString TDM_db_jisseki::dayAndGuard(const amounts::Row &perDay) const
{
    // As a placement row of that guard and day is named.
    const ds::ClientDataSet &m = CDS_KANSEI_MEISAI;
    const QDate day = perDay.value(u"MEISAI_DATE"_s).toDateTime().date();
    if (m.isActive())
        for (int index : m.rowsInOrder()) {
            const amounts::Row placement{&m, index};
            if (placement.value(u"SYAIN_ID"_s) == perDay.value(u"SYAIN_ID"_s)
                && placement.value(u"MEISAI_DATE"_s).toDateTime().date() == day)
                return rowName(placement);
        }
    return day.toString(u"yyyy/MM/dd"_s);
}

void TDM_db_jisseki::SHOW_REFUSED_ROW(const amounts::Row &row)
{
    try {
        // An allowance shows with its placement row (the allowance grids follow it).
        if (row.dataSet == &CDS_KANSEI_TEATE || row.dataSet == &CDS_KANSEI_TEATE_HI) {
            const bool perJob = row.dataSet == &CDS_KANSEI_TEATE;
            ds::ClientDataSet &m = CDS_KANSEI_MEISAI;
            for (int index : m.rowsInOrder()) {
                const amounts::Row placement{&m, index};
                const bool same = perJob ? placement.value(u"MEISAI_ID"_s) == row.value(u"MEISAI_ID"_s)
                                         : placement.value(u"SYAIN_ID"_s) == row.value(u"SYAIN_ID"_s)
                                               && placement.value(u"MEISAI_DATE"_s).toDateTime().date() == row.value(u"MEISAI_DATE"_s).toDateTime().date();
                if (!same) continue;
                amounts::showRow(placement);
                break;
            }
            // Within the rows of the placement row only: its own filter stays.
            auto *d = const_cast<ds::ClientDataSet *>(row.dataSet);
            if (d->isActive() && row.index >= 0 && d->positionOfRow(row.index) >= 0) amounts::showRow(row);
            return;
        }
        amounts::showRow(row);
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &) {
    }
}

bool TDM_db_jisseki::JISSEKI_COMMIT()
{
    if (connection().inTransaction()) return false;
    const QList<ds::ClientDataSet *> order{&CDS_KANSEI_BETTO, &CDS_KANSEI_TEATE, &CDS_KANSEI_TEATE_HI,
                                           &CDS_KANSEI_MEISAI, &CDS_KANSEI};
    // Edits still open are posted first: their checks may refuse them, and a
    // posted allowance changes its placement row.
    try {
        for (ds::ClientDataSet *d : order)
            if (d->isActive() && d->state() != ds::DataSetState::Browse) d->post();
    } catch (const ds::Abort &) {
        return false;
    } catch (const ds::DataSetError &e) {
        messages::showMessage(messages::Kind::Error, e.message());
        return false;
    } catch (const fb::FbError &) {
        return false;
    }
    // Typed and computed numbers alike, the lines before the rows made of them.
    // Every row written is checked, the rows a filter hides too.
    const amounts::Refusal refusal = amounts::firstPast(
        {&CDS_KANSEI_BETTO, &CDS_KANSEI_TEATE, &CDS_KANSEI_TEATE_HI, &CDS_KANSEI_MEISAI, &CDS_KANSEI},
        [this](const ds::Field &f, const amounts::Row &) { return amountName(f); }, {u"K_KIN_TOTAL"_s, u"S_GOKEI_KIN"_s},
        [this](const amounts::Row &row) { return rowName(row); });
    if (!refusal.isEmpty()) {
        SHOW_REFUSED_ROW(refusal.row);
        amounts::accepted(refusal.text);
        m_dm.LastSaveFailure = {SaveFailure::Shown, QString()};
        return false;
    }
    // A guard's per-day allowances of a day, as the per-job ones of a row, add
    // up within the range: named by the day and the guard.
    if (const amounts::Row day = perDayTotalPast(); day.dataSet) {
        SHOW_REFUSED_ROW(day);
        amounts::accepted(amounts::tooLargeText(u"日別手当"_s, dayAndGuard(day)));
        m_dm.LastSaveFailure = {SaveFailure::Shown, QString()};
        return false;
    }
    amounts::Row refusedRow;
    const bool saved = m_dm.LOGGED_TRANSACTION([this, &order, &refusedRow] {
        for (ds::ClientDataSet *d : order) {
            if (!d->isActive() || d->applyUpdates(0) == 0) continue;
            // A number the database refused past the range is told by name, on its row.
            if (const SaveFailure why = TDM_db_m::failureOf(*d); why.kind == SaveFailure::Refused) {
                m_dm.LastSaveFailure = why;
                refusedRow = {d, d->applyErrors().value(0).row};
            }
            return false;
        }
        for (const QString &KANSEI_ID : std::as_const(m_recount)) {
            fb::Query q(connection(), QStringLiteral("UPDATE T_KANSEI SET HAICHI_SU = (SELECT COUNT(*) FROM"
                                                     " T_KANSEI_MEISAI M WHERE M.KANSEI_ID = :K) WHERE KANSEI_ID = :K"));
            q.bind(QStringLiteral("K"), KANSEI_ID);
            q.exec();
        }
        return true;
    });
    if (!saved) {
        if (refusedRow.dataSet && refusedRow.index >= 0) SHOW_REFUSED_ROW(refusedRow);
        return false;
    }
    m_recount.clear();
    for (ds::ClientDataSet *d : order)
        if (d->isActive()) d->mergeChangeLog();
    if (DM_db_kansei) DM_db_kansei->FLG_MODIFY();
    return true;
}

bool TDM_db_jisseki::TEATE_DELETE(const QString &KANSEI_ID, const QString &MEISAI_ID, const QString &rowId,
                                  const QString &kind, const QString &description)
{
    fb::Connection &c = connection();
    m_dm.LastSaveFailure = {};
    if (c.inTransaction()) return false;
    const QString deleted = OperationLog::stateText(ds::UpdateKind::Delete);
    QString refusal;
    const bool ok = m_dm.LOGGED_TRANSACTION([&] {
        if (kind == codes::words::PerJob) {
            fb::Query del(c, QStringLiteral("DELETE FROM T_KANSEI_TEATE WHERE TEATE1_ID = :TEATE1_ID"));
            del.bind(QStringLiteral("TEATE1_ID"), rowId);
            del.exec();
            fb::Query sum(c, QStringLiteral("SELECT SUM(KINGAKU) FROM T_KANSEI_TEATE WHERE MEISAI_ID = :MEISAI_ID"));
            sum.bind(QStringLiteral("MEISAI_ID"), MEISAI_ID);
            sum.exec();
            const QVariant kin = sum.next() ? sum.value(0) : QVariant();
            sum.close();
            // The lines left may add up past the range: the delete is refused.
            if (!kin.isNull() && !ds::amount::inRange(kin.toDouble())) {
                refusal = amounts::tooLargeText(amountName(CDS_KANSEI_MEISAI.fieldByName(u"TEATE_KIN"_s)), description);
                return false;
            }
            const jisseki::Fixed total = jisseki::nullIfZero(jisseki::orZero(jisseki::fixed(kin)));
            fb::Query upd(c, QStringLiteral("UPDATE T_KANSEI_MEISAI SET TEATE_KIN = :TEATE_KIN WHERE MEISAI_ID = :MEISAI_ID"));
            upd.bind(QStringLiteral("TEATE_KIN"), jisseki::variant(total));
            upd.bind(QStringLiteral("MEISAI_ID"), MEISAI_ID);
            upd.exec();
            m_dm.ADD_LOG(kPerJobLog, KANSEI_ID, MEISAI_ID, deleted, description, rowId);
        } else {
            fb::Query del(c, QStringLiteral("DELETE FROM T_KANSEI_TEATE_HI WHERE TEATE2_ID = :TEATE2_ID"));
            del.bind(QStringLiteral("TEATE2_ID"), rowId);
            del.exec();
            m_dm.ADD_LOG(kPerDayLog, rowId, QString(), deleted, description);
        }
        return true;
    });
    if (!refusal.isEmpty()) {
        amounts::accepted(refusal);
        m_dm.LastSaveFailure = {SaveFailure::Shown, QString()};
    }
    return ok;
}
