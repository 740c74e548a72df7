/*
 * Lists the guards available on a day and either returns the chosen one or inserts it into the
 * current control record. A_CB_READExecute fills the filter rows from the site and work ids set
 * beforehand, and addConditions turns their state into SQL conditions with bound values for the
 * picker's query. Choose branches on Caller: the placing caller writes through DM_db_kansei and
 * keeps the dialog open while guards are short, others get SelectId and OkFlg. placementTyping
 * uses the same dialog to resolve a typed code and shows it only when the lookup fails.
 * installPickers hands this and the master pickers to the data module.
 */
#include "TF_kansei_syain_list.h"

#include "KanseiRules.h"
#include "PlacementGuards.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_cust_list.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_syaryo_list.h"
#include "ui/SaveTexts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerFilterRow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The alias S in the base query is also used by every condition in addConditions, so the two must
// change together. Both joined tables have a SYOZOKU_ID, which is why columns need the prefix.
// Dataset pointers become null when their data module does not exist.
PickerDeclaration kanseiSyainListDeclaration()
{
    return {
        .formName = u"F_kansei_syain_list"_s,
        .caption = u"隊員リスト"_s,
        .clientSize = QSize(380, 560),
        .minimumSize = QSize(370, 380),
        .list = DM_db_list ? &DM_db_list->CDS_KANSEI_SYAIN_LIST : nullptr,
        .table = u"T_SYAIN"_s,
        .keyField = u"SYAIN_ID"_s,
        .codeField = u"SYAIN_CD"_s,
        .nameField = u"SYAIN_NAME"_s,
        .searchColumns = {{u"コードNo"_s, u"SYAIN_CD"_s}, {u"氏名"_s, u"SYAIN_NAME"_s},
                          {u"ふりがな"_s, u"SYAIN_NAME_KANA"_s}},
        .loadOnShow = true,
        .baseQuery = u"SELECT S.SYAIN_ID, S.SYAIN_CD, S.SYAIN_NAME, S.SYAIN_NAME_KANA, S.MINARAI_FLG, S.SYOZOKU_ID,"
                       " Z.SYOZOKU_CD, Z.SYOZOKU_NAME FROM T_SYAIN S"
                       " LEFT OUTER JOIN T_SYOZOKU Z ON S.SYOZOKU_ID = Z.SYOZOKU_ID WHERE 1 = 1"_s,
        .columnPrefix = u"S."_s,
        .leadingOrder = {u"S.SYOZOKU_ID"_s, u"Z.SYOZOKU_CD"_s},
        .kanaField = u"SYAIN_NAME_KANA"_s,
        .titleSort = {{u"SYAIN_NAME"_s, u"SYAIN_NAME_KANA"_s}},
        .columns = {{.fieldName = u"SYAIN_CD"_s, .title = u"コードNo"_s, .width = 80, .alignment = Qt::AlignCenter},
                    {.fieldName = u"SYAIN_NAME"_s, .title = u"氏名"_s, .width = 130,
                     .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                    {.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 100, .alignment = Qt::AlignCenter},
                    {.fieldName = u"MINARAI_FLG"_s, .title = u"見習"_s, .width = 30, .alignment = Qt::AlignCenter}},
        .hintNoun = u"隊員"_s,
        .rightAction = u"A_M_SYAIN"_s,
        .actions = PickerDeclaration::Actions::BothFromOne,
        .newEditor = [](QWidget *p) -> EditDialog * { return new TF_syain_sub(p); },
        .oneRow = DM_db_m ? &DM_db_m->CDS_SYAIN : nullptr,
        .lookupCopy = DM_db_lookup ? &DM_db_lookup->CDS_T_SYAIN : nullptr,
        .deleteCheck = [](const QString &key) { return !DM_db_delete || DM_db_delete->CHK_SYAIN_DELETE(key); },
    };
}

QStringList namesOf(ds::ClientDataSet &copy, const char *field, bool refresh)
{
    // A closed copy is loaded by opening it, so the refresh request matters only for one that is
    // already open.
    if (!copy.isActive()) copy.open();
    else if (refresh) copy.refresh();
    QStringList out;
    const ds::Field &f = copy.fieldByName(QString::fromLatin1(field));
    for (int r = 0; r < copy.recordCount(); ++r) out << copy.textAt(r, f, false);
    return out;
}

// "[NOT] EXISTS" of a row linking the guard to the key; a key that matches
// nothing lists nobody ("である") or leaves the filter out ("でない").
void membership(QStringList &where, QVariantMap &params, bool negated, const QString &key, const char *table,
                const char *keyColumn, const char *param)
{
    if (key.isEmpty()) {
        if (!negated) where << u"1 = 0"_s;
        return;
    }
    where << QStringLiteral("%1EXISTS (SELECT 1 FROM %2 X WHERE X.SYAIN_ID = S.SYAIN_ID AND X.%3 = :%4)")
                 .arg(negated ? u"NOT "_s : QString(), QString::fromLatin1(table), QString::fromLatin1(keyColumn), QString::fromLatin1(param));
    // The parameter name is passed apart from the key column because the filters share one map.
    // T_SYAIN_G_SYOZOKU.SYOZOKU_ID is bound as :G_SYOZOKU_ID, since the affiliation filter uses
    // :SYOZOKU_ID; with one name, the later insert would replace the earlier key.
    params.insert(QString::fromLatin1(param), key);
}

}

// Choose compares Caller with this text to decide between placing directly and returning the
// guard, so callers must pass exactly this value to place.
QString TF_kansei_syain_list::placingCaller() { return u"管制"_s; }
QString TF_kansei_syain_list::payLockedText() { return u"給与ロックした隊員です。配置できません。"_s; }
QString TF_kansei_syain_list::allText() { return u"<すべて>"_s; }
QString TF_kansei_syain_list::anyText() { return u"<指定なし>"_s; }

TF_kansei_syain_list::TF_kansei_syain_list(QWidget *parent)
    : PickerDialog(kanseiSyainListDeclaration(), parent)
{
    auto *marks = new QWidget;
    auto *ml = new QHBoxLayout(marks);
    ml->setContentsMargins(4, 2, 4, 2);
    CB_MIHAICHI = new QCheckBox(u"配置済みの隊員も表示(&V)"_s);
    CB_MIHAICHI->setObjectName(u"CB_MIHAICHI"_s);
    CB_YASUMI = new QCheckBox(u"休日の隊員も表示(&N)"_s);
    CB_YASUMI->setObjectName(u"CB_YASUMI"_s);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    rows->addWidget(CB_MIHAICHI);
    rows->addWidget(CB_YASUMI);
    ml->addLayout(rows);
    ml->addStretch();
    addFilterRow(marks);

    const auto row = [this](const char *caption, const char *category, const char *op) {
        auto *r = new PickerFilterRow(QString::fromUtf8(caption), QString::fromLatin1(category), QString::fromLatin1(op));
        addFilterRow(r);
        connect(r, &PickerFilterRow::changed, this, &PickerDialog::E_IDChange);
        return r;
    };
    m_squad = row("警備隊", "CB_TAI", "CB5");
    m_work = row("業務区分", "CB_G_SYOZOKU", "CB4");
    m_affiliation = row("所属", "CB_SYOZOKU", "CB1");
    m_kind = row("雇用区分", "CB_KOYO_KUBUN", "CB2");
    m_qualification = row("資格", "CB_SHIKAKU", "CB3");
    // Second names for the widgets inside the rows, not separate state. The numbers of CB1 to CB5
    // do not follow the screen order: the squad row comes first but has CB5.
    CB_TAI = m_squad->category;
    CB5 = m_squad->op;
    CB_G_SYOZOKU = m_work->category;
    CB4 = m_work->op;
    CB_SYOZOKU = m_affiliation->category;
    CB1 = m_affiliation->op;
    CB_KOYO_KUBUN = m_kind->category;
    CB2 = m_kind->op;
    CB_SHIKAKU = m_qualification->category;
    CB3 = m_qualification->op;
    // addConditions binds the selected text itself against S.KOYO_KUBUN, so these entries must
    // match the stored values. The other rows get only their first entry here and their names in
    // A_CB_READExecute.
    m_kind->fill(allText(), {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s});
    m_squad->fill(allText(), {});
    m_work->fill(allText(), {});
    m_affiliation->fill(allText(), {});
    m_qualification->fill(anyText(), {});

    // clicked is not emitted by setChecked, so code can preset these boxes without triggering a
    // reload.
    for (QCheckBox *c : {CB_MIHAICHI, CB_YASUMI}) connect(c, &QCheckBox::clicked, this, &PickerDialog::E_IDChange);

    A_CB_READ = new QAction(this);
    A_CB_READ->setObjectName(u"A_CB_READ"_s);
    connect(A_CB_READ, &QAction::triggered, this, &TF_kansei_syain_list::A_CB_READExecute);
    A_DATA_OPEN = new QAction(this);
    A_DATA_OPEN->setObjectName(u"A_DATA_OPEN"_s);
    connect(A_DATA_OPEN, &QAction::triggered, this, &TF_kansei_syain_list::A_DATA_OPENExecute);
}

// Returns midnight of the control day, dropping any time part: 14:30 becomes 00:00 of the same
// date. Without a valid KanseiDate it takes the data module's today, or the system date if there
// is no module.
QDateTime TF_kansei_syain_list::day() const
{
    if (KanseiDate.isValid()) return QDateTime(KanseiDate.date(), QTime(0, 0));
    const QDate today = DM_db_kansei ? DM_db_kansei->todayDate() : QDate::currentDate();
    return QDateTime(today, QTime(0, 0));
}

// Returns the first column of the first row as text, and an empty string when no row matches. The
// filters rely on that empty string to recognise a name without a key.
QString TF_kansei_syain_list::keyOf(const QString &sql, const QVariantMap &params) const
{
    fb::Query q(DM_db_m->SQLC_DB, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Reads GenbaId and GSyozokuId, so both must be set before it runs. Refilling also applies the
// preselection again: the site's first squad, and the work category behind GSyozokuId.
void TF_kansei_syain_list::A_CB_READExecute()
{
    QStringList squads;
    {
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT TAI_NAME FROM T_TAI WHERE GENBA_ID = :GENBA_ID"_s);
        q.bind(u"GENBA_ID"_s, GenbaId);
        q.exec();
        while (q.next()) squads << q.value(0).toString();
    }
    m_squad->fill(allText(), squads);
    // A site with squads starts narrowed to the first one read; a site without any keeps the entry
    // for all.
    if (!squads.isEmpty()) m_squad->select(squads.first());

    QString workName;
    if (DM_db_lookup) {
        ds::ClientDataSet &works = DM_db_lookup->CDS_T_G_SYOZOKU;
        m_work->fill(allText(), namesOf(works, "SYOZOKU_NAME", true));
        // The row selects by text, so the id is translated into its name first. An unknown or
        // empty id leaves workName empty and the row unselected.
        if (!GSyozokuId.isEmpty()) workName = works.lookup(u"SYOZOKU_ID"_s, GSyozokuId, u"SYOZOKU_NAME"_s).toString();
        m_affiliation->fill(allText(), namesOf(DM_db_lookup->CDS_T_SYOZOKU, "SYOZOKU_NAME", true));
        // An open qualification copy is used as it stands, unlike the two lists above, which are
        // refreshed each time.
        m_qualification->fill(anyText(), namesOf(DM_db_lookup->CDS_T_SYUBETSU, "SYUBETSU", false));
    }
    if (!workName.isEmpty()) m_work->select(workName);
}

void TF_kansei_syain_list::A_DATA_OPENExecute()
{
    LIST_OPEN(E_ID->text());
}

void TF_kansei_syain_list::addConditions(QStringList &where, QVariantMap &params)
{
    const QDateTime d = day();
    // Bound once and shared by the placement and the day-off conditions below.
    params.insert(u"KANSEI_DATE"_s, d);
    if (!CB_MIHAICHI->isChecked()) {
        where << u"NOT EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.SYAIN_ID = S.SYAIN_ID"
                   " AND M.MEISAI_DATE = :KANSEI_DATE)"_s;
        // Guards named by the caller are excluded in addition to those stored for the day. An
        // empty list must leave the condition out, because NOT IN () is not valid SQL.
        const QString used = boundKeyList(UsedSyainIds, u"USED_"_s, params);
        if (!used.isEmpty()) where << u"S.SYAIN_ID NOT IN ("_s + used + QLatin1Char(')');
    }
    if (!CB_YASUMI->isChecked())
        where << u"NOT EXISTS (SELECT 1 FROM T_YOTEI Y WHERE Y.SYAIN_ID = S.SYAIN_ID AND Y.YOTEI_DATE = :KANSEI_DATE)"_s;
    // The squad name is resolved together with the site, since another site may use the same name.
    if (m_squad->active())
        membership(where, params, m_squad->negated(),
                   keyOf(u"SELECT FIRST 1 TAI_ID FROM T_TAI WHERE TAI_NAME = :NAME AND GENBA_ID = :GENBA_ID"_s,
                         {{u"NAME"_s, CB_TAI->currentText()}, {u"GENBA_ID"_s, GenbaId}}),
                   "T_TAI_SYAIN", "TAI_ID", "TAI_ID");
    if (m_work->active())
        membership(where, params, m_work->negated(),
                   keyOf(u"SELECT FIRST 1 SYOZOKU_ID FROM T_G_SYOZOKU WHERE SYOZOKU_NAME = :NAME"_s,
                         {{u"NAME"_s, CB_G_SYOZOKU->currentText()}}),
                   "T_SYAIN_G_SYOZOKU", "SYOZOKU_ID", "G_SYOZOKU_ID");
    // Affiliation is a column of the guard, so it is compared directly instead of through EXISTS.
    // In SQL, NULL <> key is unknown and not true; the IS NOT NULL used for an unmatched name
    // gives guards without affiliation the same result.
    if (m_affiliation->active()) {
        const QString key = keyOf(u"SELECT FIRST 1 SYOZOKU_ID FROM T_SYOZOKU WHERE SYOZOKU_NAME = :NAME"_s,
                                  {{u"NAME"_s, CB_SYOZOKU->currentText()}});
        // A guard without affiliation passes neither comparison.
        if (key.isEmpty()) {
            where << (m_affiliation->negated() ? u"S.SYOZOKU_ID IS NOT NULL"_s : u"1 = 0"_s);
        } else {
            where << (m_affiliation->negated() ? u"S.SYOZOKU_ID <> :SYOZOKU_ID"_s : u"S.SYOZOKU_ID = :SYOZOKU_ID"_s);
            params.insert(u"SYOZOKU_ID"_s, key);
        }
    }
    // As with affiliation, a guard whose KOYO_KUBUN is NULL passes neither comparison.
    if (m_kind->active()) {
        where << (m_kind->negated() ? u"S.KOYO_KUBUN <> :KOYO_KUBUN"_s : u"S.KOYO_KUBUN = :KOYO_KUBUN"_s);
        params.insert(u"KOYO_KUBUN"_s, CB_KOYO_KUBUN->currentText());
    }
    if (m_qualification->active())
        membership(where, params, m_qualification->negated(),
                   keyOf(u"SELECT FIRST 1 SYUBETSU_ID FROM T_SYUBETSU WHERE SYUBETSU = :NAME"_s,
                         {{u"NAME"_s, CB_SHIKAKU->currentText()}}),
                   "T_SHIKAKU", "SYUBETSU_ID", "SYUBETSU_ID");
    // Leaving on the day or earlier: never listed.
    where << u"(S.TAISYA IS NULL OR S.TAISYA >= :NEXT_DAY)"_s;
    // For 10 May the bound value is 11 May 00:00: a guard leaving on 10 May is dropped, one
    // leaving on 11 May is still listed.
    params.insert(u"NEXT_DAY"_s, d.addDays(1));
}

void TF_kansei_syain_list::showEvent(QShowEvent *e)
{
    // The boxes are filled before the base class handles the event, because the declaration asks
    // for a load on show and that load depends on the filters. Later shows keep the user's
    // choices. placementTyping does not set the flag, so its boxes are filled once more if the
    // dialog appears.
    if (!m_filled) {
        m_filled = true;
        A_CB_READExecute();
    }
    PickerDialog::showEvent(e);
}

void TF_kansei_syain_list::Choose()
{
    // Without a current row there is nothing to choose, and the dialog simply stays open.
    if (!list().isActive() || list().isEmpty()) return;
    SelectId = list().fieldByName(u"SYAIN_ID"_s).asString();
    SelectName = list().fieldByName(u"SYAIN_NAME"_s).asString();
    if (Caller != placingCaller()) {
        OkFlg = true;
        accept();
        return;
    }
    place();
}

bool TF_kansei_syain_list::K_LOCK_CHK(const QString &SYAIN_ID)
{
    // The lock is tested for the date that place() passes to the insert; the dialog's own day
    // serves only when there is no data module.
    const QDateTime when = DM_db_kansei ? DM_db_kansei->D_KANSEI_DATE : day();
    return placement::K_LOCK_CHK(DM_db_m->SQLC_DB, SYAIN_ID, when);
}

// Places SelectId into the current row of CDS_D_KANSEI, then reloads the list and the record. It
// needs an open record and stops quietly without one; a pay-locked guard gets a warning and
// nothing is written.
void TF_kansei_syain_list::place()
{
    if (!DM_db_kansei) return;
    TDM_db_kansei &k = *DM_db_kansei;
    ds::ClientDataSet &record = k.CDS_D_KANSEI, &rows = k.CDS_D_KANSEI_MEISAI;
    if (!record.isActive() || record.isEmpty()) return;
    const QString guard = SelectId;
    if (K_LOCK_CHK(guard)) {
        Msg::Warning(payLockedText(), this);
        return;
    }
    const auto R = [&record](const char *name) { return record.fieldByName(QString::fromLatin1(name)).value(); };
    // Copied out now because refreshing the record may move its cursor; locate() below uses it to
    // return to the same record.
    const QString recordId = R("KANSEI_ID").toString();
    bool hasRows = rows.isActive() && rows.visibleRowCount() > 0;
    // Taken from the last visible row as the base for the new row's sort id. With no rows, an
    // invalid value goes along with hasRows = false.
    const QVariant lastSort =
        hasRows ? rows.valueAt(rows.visibleRowCount() - 1, rows.fieldByName(u"SORT_ID"_s)) : QVariant();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Keeps a second choice from starting another insert while this one is under way.
    setEnabled(false);
    // The guard's own values come from the list's current row, so this must run before LIST_OPEN
    // reloads it. The count passed includes the new guard: 2 already placed gives 3, and an empty
    // count converts to 0 and gives 1.
    const bool ok = k.KANSEI_SYAIN_INSERT(
        recordId, guard, k.D_KANSEI_DATE, list().fieldByName(u"SYOZOKU_ID"_s).asString(), R("CUST_ID").toString(),
        R("C_SYOZOKU_ID").toString(), R("G_SYOZOKU_ID").toString(), R("GENBA_ID").toString(),
        R("BASYO_ID").toString(), list().fieldByName(u"MINARAI_FLG"_s).asString(), R("JOBAN"), R("GEBAN"),
        int(R("HAICHI_SU").toLongLong()) + 1, kansei::nextSortId(hasRows, lastSort), k.D_KANSEI_TIME_COPY);
    bool filled = false;
    if (ok) {
        try {
            // Runs the query again with the same search text, so the list reflects the new
            // placement.
            LIST_OPEN(E_ID->text());
            // The record's rows load at once, then the daily control waits again.
            k.D_KANSEI_TIMER_FLG = false;
            record.refresh();
            record.locate(u"KANSEI_ID"_s, recordId);
            if (rows.isActive()) rows.last();
            k.D_KANSEI_TIMER_FLG = true;
            // Read after the refresh, so it is the shortage including this guard: 1 keeps the
            // dialog open for the next choice, 0 or less closes it.
            filled = record.fieldByName(u"FUSOKU_SU"_s).asInteger() <= 0;
        } catch (...) {
            // The timer flag, enabled state and cursor are put back before the error travels on.
            // Override cursors stack in Qt, so a skipped restore would leave the wait cursor
            // showing.
            k.D_KANSEI_TIMER_FLG = true;
            setEnabled(true);
            QGuiApplication::restoreOverrideCursor();
            throw;
        }
    }
    setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    // Reported only after the cursor is restored, so the message does not appear under a wait
    // cursor.
    if (!ok) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    // OkFlg is not set on this path: the guard is already placed, so there is no selection to hand
    // back.
    if (filled) accept();
}

// Resolves a typed guard code to an id, returning {true, id} for a direct hit or a choice in the
// dialog and an empty TypedCode otherwise. The setters come first because filling the boxes and
// building the conditions read those values.
TypedCode placementTyping(const PlacementPickerContext &context, const QString &code)
{
    TF_kansei_syain_list picker(MainLink::window());
    picker.SetCaller(context.caller);
    picker.SetKanseiDate(context.KANSEI_DATE);
    picker.SetGenbaId(context.GENBA_ID);
    picker.SetGSyozokuId(context.G_SYOZOKU_ID);
    picker.SetUsedSyainIds(context.usedSyainIds);
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            picker.A_CB_READExecute();
            picker.A_DATA_OPENExecute();
        } catch (...) {
            QGuiApplication::restoreOverrideCursor();
            throw;
        }
        // Only guards passing the preset filters are in the list. A valid code belonging to
        // someone already placed that day, or outside the preselected squad, is therefore not
        // found here and leads to the dialog.
        const QVariant found = picker.list().lookup(u"SYAIN_CD"_s, code, u"SYAIN_ID"_s);
        QGuiApplication::restoreOverrideCursor();
        if (!found.isNull()) return {true, found.toString()};
    }
    // Set after the lookup so that the typed text does not narrow the load above.
    picker.E_ID->setText(code);
    Msg::Exec(&picker);
    // Covers cancelling, and also a picker run with the placing caller, where Choose places the
    // guard itself without setting OkFlg.
    if (!picker.OkFlg) return {};
    return {true, picker.SelectId};
}

namespace control {

// Stores callbacks in the data module, which can then open pickers without knowing their classes.
// Each factory builds a new dialog per call and passes its ownership to the caller through
// unique_ptr.
void installPickers(TDM_db_kansei &dm)
{
    dm.placementPicker = placementTyping;
    dm.syainPicker = [] { return std::make_unique<TF_syain_list>(); };
    // Client and site codes typed into a record: the masters' own pickers.
    dm.clientPicker = [] { return std::make_unique<TF_cust_list>(MainLink::window()); };
    dm.sitePicker = [] { return std::make_unique<TF_genba_list>(MainLink::window()); };
    // Vehicle typing: the vehicles dispatched that day and those on the record are not offered.
    dm.vehiclePicker = [](const QDateTime &haisyaDate, const QString &usedSyaryoIds) -> std::unique_ptr<PickerDialog> {
        auto p = std::make_unique<TF_syaryo_list>();
        if (haisyaDate.isValid()) {
            p->SetHaisyaDate(haisyaDate);
            p->SetUsedSyaryoIds(usedSyaryoIds);
        } else {
            // Without a valid date there is no day to check dispatches against, so the used
            // vehicle ids are not applied either.
            p->P_HAISYA->hide();
        }
        return p;
    };
}

}

#include "moc_TF_kansei_syain_list.cpp"
