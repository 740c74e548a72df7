/*
 * Creates and recalculates the invoices of many destinations in one run. Run takes the month and
 * the client category from the invoice list, shows the dialog for the closing day, the period and
 * the choices, and gathers the answers in an Options. destinations selects the places, and
 * runDestination recalculates the unissued invoices of each if asked and creates new ones for the
 * days no invoice covers. The work passes through the shared datasets of DM_db_seikyu, one invoice
 * at a time, so nothing else may be using them meanwhile; Run closes them and reads the list again
 * at the end.
 */
#include "TF_seikyu_ikkatsu.h"

#include "TDM_db_seikyu.h"
#include "TF_seikyu.h"
#include "TF_seikyu_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "core/fb/StatementReuse.h"
#include "ui/BulkProgress.h"
#include "ui/CaptionPanel.h"
#include "ui/DateBox.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/Theme.h"
#include "ui/DialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The same text is the combo box entry, the argument of the date calculation and the value
// compared with T_BASYO.SHIMEBI, so it cannot be reworded for display alone.
const QString kMonthEnd = QStringLiteral("末日");
const QString kLocked = QStringLiteral("1");

// A box that only shows a value: read-only, and without focus so that moving through the fields
// passes it by. The caller has to put it in a layout, which then gives it an owner.
QLineEdit *shownBox(const char *name, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    e->setPalette(p);
    e->setFixedSize(width, 22);
    return e;
}

// Midnight of the day, for date parameters. A comparison with <= takes in the last day of a period
// as long as the stored values carry no time of day.
QDateTime day(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

bool companyLocked() { return TF_seikyu::companyLocked(); }

}

// ---------------------------------------------------------------------------
// The dialog

TF_seikyu_ikkatsu::TF_seikyu_ikkatsu(int y, int m, const QString &category, const QString &categoryOp, QWidget *parent)
    : QDialog(parent), m_y(y), m_m(m)
{
    setObjectName(QStringLiteral("F_seikyu_ikkatsu"));
    setWindowTitle(u"請求書一括作成条件"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    E_Y = shownBox("E_Y", 60);
    E_M = shownBox("E_M", 40);
    E_Y->setText(QString::number(y));
    E_M->setText(QString::number(m));
    E_C_SYOZOKU_NAME = shownBox("E_C_SYOZOKU_NAME", 160);
    E_C_SYOZOKU_NAME->setText(category);
    E1 = shownBox("E1", 60);
    E1->setText(categoryOp);
    CB_SHIMEBI = new QComboBox;
    CB_SHIMEBI->setObjectName(QStringLiteral("CB_SHIMEBI"));
    for (int d = 1; d <= 31; ++d) CB_SHIMEBI->addItem(QString::number(d));
    CB_SHIMEBI->addItem(kMonthEnd);
    CB_SHIMEBI->setMaxVisibleItems(20);
    CB_SHIMEBI->setCurrentText(kMonthEnd);
    CB_SHIMEBI->setFixedSize(70, 22);
    connect(CB_SHIMEBI, &QComboBox::currentTextChanged, this, &TF_seikyu_ikkatsu::CB_SHIMEBIChange);
    E_S_DATE = new DateBox(u"開始日"_s);
    E_S_DATE->setObjectName(QStringLiteral("E_S_DATE"));
    E_E_DATE = new DateBox(u"終了日"_s);
    E_E_DATE->setObjectName(QStringLiteral("E_E_DATE"));
    for (DateBox *d : {E_S_DATE, E_E_DATE}) d->setFixedSize(110, 22);
    CB_NINKU = new QCheckBox(u"人工データ(&A)"_s);
    CB_NINKU->setObjectName(QStringLiteral("CB_NINKU"));
    CB_BUZAI = new QCheckBox(u"資機材データ(&B)"_s);
    CB_BUZAI->setObjectName(QStringLiteral("CB_BUZAI"));
    RB_OVER_WRITE = new QRadioButton(u"未発行のみ再集計する(&L)"_s);
    RB_OVER_WRITE->setObjectName(QStringLiteral("RB_OVER_WRITE"));
    RB_NOT_CALC = new QRadioButton(u"集計しない(&M)"_s);
    RB_NOT_CALC->setObjectName(QStringLiteral("RB_NOT_CALC"));
    // The starting choices are the cautious ones: existing invoices stay as they are, and
    // destinations without results get no invoice.
    RB_NOT_CALC->setChecked(true);
    RB_JISSEKI = new QRadioButton(u"請求書を作成する(&N)"_s);
    RB_JISSEKI->setObjectName(QStringLiteral("RB_JISSEKI"));
    RB_JISSEKI_NOT = new QRadioButton(u"請求書を作成しない(&O)"_s);
    RB_JISSEKI_NOT->setObjectName(QStringLiteral("RB_JISSEKI_NOT"));
    RB_JISSEKI_NOT->setChecked(true);
    BB_COMMIT = new QPushButton(u"実行(&E)"_s);
    BB_COMMIT->setObjectName(QStringLiteral("BB_COMMIT"));
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        b->setMinimumSize(110, 27);
        // A dialog makes its push buttons auto-default, and Enter would then press one; here Enter
        // is meant to move to the next field.
        b->setAutoDefault(false);
    }
    connect(BB_COMMIT, &QPushButton::clicked, this, &TF_seikyu_ikkatsu::A_COMMITExecute);
    connect(BB_CANCEL, &QPushButton::clicked, this, &QDialog::reject);

    auto caption = [](const char *text) {
        auto *c = new CaptionPanel(QString::fromUtf8(text));
        c->setFixedSize(80, 22);
        return c;
    };
    auto group = [](const char *title, QWidget *a, QWidget *b) {
        auto *g = new QGroupBox(QString::fromUtf8(title));
        auto *v = new QHBoxLayout(g);
        v->addWidget(a);
        v->addWidget(b);
        v->addStretch(1);
        return g;
    };
    auto *g = new QGridLayout;
    g->setSpacing(3);
    g->addWidget(caption("請求年月"), 0, 0);
    g->addWidget(DialogParts::inRow({E_Y, new QLabel(u"年"_s), E_M, new QLabel(u"月分"_s)}), 0, 1);
    g->addWidget(caption("契約先区分"), 1, 0);
    g->addWidget(DialogParts::inRow({E_C_SYOZOKU_NAME, E1}), 1, 1);
    g->addWidget(caption("締め日"), 2, 0);
    g->addWidget(DialogParts::inRow({CB_SHIMEBI}), 2, 1);
    g->addWidget(caption("集計期間"), 3, 0);
    g->addWidget(DialogParts::inRow({E_S_DATE, new QLabel(u"～"_s), E_E_DATE}), 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"請求書を一括作成する条件を指定してください。"_s));
    v->addLayout(g);
    v->addWidget(group(" 集計する実績データ ", CB_NINKU, CB_BUZAI));
    // Radio buttons exclude each other among those with the same parent, so each pair needs its
    // own group box. In a shared one, choosing how to treat existing invoices would clear the
    // choice about missing results.
    auto *overwrite = group(" 対象期間で作成済みの請求書の処理 ", RB_OVER_WRITE, RB_NOT_CALC);
    auto *results = group(" 対象期間で実績入力のない請求先の処理 ", RB_JISSEKI, RB_JISSEKI_NOT);
    v->addWidget(overwrite);
    v->addWidget(results);
    v->addLayout(buttons);
    // The dialog keeps to the size of its contents and cannot be resized.
    v->setSizeConstraint(QLayout::SetFixedSize);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
    // 末日 was selected before the change signal was connected, when the date boxes did not exist
    // yet, so the first period has to be filled in by this call.
    CB_SHIMEBIChange();
}

void TF_seikyu_ikkatsu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window, and must not reset the answer.
    if (e->spontaneous()) return;
    CommitFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
}

// F4 opens the calendar of the date box that has the focus and is swallowed anywhere else in the
// dialog.
void TF_seikyu_ikkatsu::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4) {
        if (focusWidget() == E_S_DATE) E_S_DATE->OpenCalendar();
        else if (focusWidget() == E_E_DATE) E_E_DATE->OpenCalendar();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Replaces both dates with the period of the chosen closing day, so dates typed by hand are lost
// when the closing day changes. With a month that does not exist, such as 0 of year 0, the boxes
// stay as they are.
void TF_seikyu_ikkatsu::CB_SHIMEBIChange()
{
    if (!QDate(m_y, m_m, 1).isValid()) return;
    const QString closing = CB_SHIMEBI->currentText();
    E_S_DATE->setText(DM_db_m->CALC_START_DATE(quint16(m_y), quint16(m_m), closing).toString(QStringLiteral("yyyy/MM/dd")));
    E_E_DATE->setText(DM_db_m->CALC_END_DATE(quint16(m_y), quint16(m_m), closing).toString(QStringLiteral("yyyy/MM/dd")));
}

// Every failed check returns with the dialog still open and CommitFlg unset, and Run starts only
// when it finds CommitFlg true.
void TF_seikyu_ikkatsu::A_COMMITExecute()
{
    if (!DM_db_m->DB_CONNECT_CHK()) return;
    if (!CB_NINKU->isChecked() && !CB_BUZAI->isChecked()) {
        Msg::Warning(u"集計するデータを選択してください。"_s, this);
        return;
    }
    const QDate from = QDate::fromString(E_S_DATE->text().trimmed(), QStringLiteral("yyyy/MM/dd"));
    const QDate to = QDate::fromString(E_E_DATE->text().trimmed(), QStringLiteral("yyyy/MM/dd"));
    for (const auto &[date, box] : {std::pair{from, E_S_DATE}, std::pair{to, E_E_DATE}}) {
        if (!date.isValid()) {
            box->setFocus();
            Msg::Warning(u"日付として認識できません。"_s, this);
            return;
        }
    }
    // Equal dates pass, giving a period of one day.
    if (to < from) {
        E_S_DATE->setFocus();
        Msg::Warning(u"期間として正しくありません。"_s, this);
        return;
    }
    CommitFlg = true;
    accept();
}

// ---------------------------------------------------------------------------
// The run

namespace seikyu_ikkatsu {

QString noDestinationText() { return u"集計対象となる請求先はありませんでした。"_s; }
QString failedText() { return BulkProgress::failedText(u"請求先"_s); }
QString doneText(int n) { return BulkProgress::doneText(n); }

// Walks the period day by day and joins neighbouring free days into ranges. For 1 to 30 April with
// an existing invoice of 10 to 15 April, days 1 to 9 grow the first range; day 16 does not follow
// day 9, so it opens a second one, and the result is 1 to 9 and 16 to 30. The existing ranges may
// overlap and come in any order.
QList<Range> uncoveredRanges(const QDate &from, const QDate &to, const QList<Range> &existing)
{
    QList<Range> out;
    for (QDate d = from; d.isValid() && d <= to; d = d.addDays(1)) {
        bool covered = false;
        for (const Range &r : existing)
            if (r.first <= d && d <= r.second) covered = true;
        if (covered) continue;
        if (!out.isEmpty() && out.last().second.addDays(1) == d) out.last().second = d;
        else out.append({d, d});
    }
    return out;
}

QList<QPair<QString, QString>> destinations(const Options &o)
{
    QString sql = u"SELECT B.CUST_ID, B.BASYO_ID FROM T_BASYO B WHERE B.SHIMEBI = :SHIMEBI"_s;
    QVariantMap params{{u"SHIMEBI"_s, o.closingDay}};
    if (o.categoryUsed) {
        // Every operator text other than でない is taken as "is".
        const bool is = o.categoryOp != u"でない"_s;
        // A condition in use with an empty code asks about destinations that have no category at
        // all.
        if (o.categoryCode.isEmpty()) {
            sql += is ? u" AND B.SYOZOKU_ID IS NULL"_s : u" AND B.SYOZOKU_ID IS NOT NULL"_s;
        } else {
            QString key;
            if (DM_db_lookup && DM_db_lookup->CDS_T_C_SYOZOKU.isActive())
                key = DM_db_lookup->CDS_T_C_SYOZOKU.lookup(u"SYOZOKU_CD"_s, o.categoryCode, u"SYOZOKU_ID"_s).toString();
            // In SQL a comparison with NULL is not true, so the <> form also leaves out
            // destinations without a category.
            sql += is ? u" AND B.SYOZOKU_ID = :SYOZOKU_ID"_s : u" AND B.SYOZOKU_ID <> :SYOZOKU_ID"_s;
            params.insert(u"SYOZOKU_ID"_s, key);
        }
    }
    if (o.onlyWithResults) {
        // EXISTS keeps one row per destination however many result rows fall in the period; a join
        // would repeat it and the run would handle it several times.
        sql += u" AND (EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.BASYO_ID = B.BASYO_ID"
                 " AND M.MEISAI_DATE >= :S_DATE AND M.MEISAI_DATE <= :E_DATE)"
                 " OR EXISTS (SELECT 1 FROM T_KANSEI_BETTO K WHERE K.BASYO_ID = B.BASYO_ID"
                 " AND K.KANSEI_DATE >= :S_DATE2 AND K.KANSEI_DATE <= :E_DATE2))"_s;
        params.insert(u"S_DATE"_s, day(o.from));
        params.insert(u"E_DATE"_s, day(o.to));
        params.insert(u"S_DATE2"_s, day(o.from));
        params.insert(u"E_DATE2"_s, day(o.to));
    }
    sql += u" ORDER BY B.CUST_ID, B.BASYO_ID"_s;
    // CDS_TMP stays open after the rows are copied out; Run closes it on each of its paths.
    ds::ClientDataSet &t = DM_db_seikyu->CDS_TMP;
    t.close();
    t.setCommandText(sql);
    for (auto it = params.begin(); it != params.end(); ++it) t.setParam(it.key(), it.value());
    t.open();
    QList<QPair<QString, QString>> out;
    const ds::Field &c = t.fieldByName(u"CUST_ID"_s), &b = t.fieldByName(u"BASYO_ID"_s);
    for (int pos = 0; pos < t.visibleRowCount(); ++pos) out.append({t.valueAt(pos, c).toString(), t.valueAt(pos, b).toString()});
    return out;
}

namespace {

QString destinationName(const QString &basyoId)
{
    // The name serves the failure message only, so it is read when a save fails; a destination
    // that is not found gives an empty name.
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT BASYO_NAME FROM T_BASYO WHERE BASYO_ID = :BASYO_ID"));
    q.bind(QStringLiteral("BASYO_ID"), basyoId);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Saves the open invoice; false (after failed()) when it could not.
bool save(const QString &basyoId, const std::function<void(const QString &)> &failed)
{
    // A number past the amount range is told by the run, with the
    // destination's name, above its progress window.
    if (const QString refusal = DM_db_seikyu->amountPastRangeText(); !refusal.isEmpty())
        DM_db_m->LastSaveFailure = {SaveFailure::Refused, refusal};
    else if (DM_db_seikyu->SEIKYU_COMMIT())
        return true;
    // Run's callback takes the reason from LastSaveFailure, so the refusal above has to be stored
    // before this call.
    failed(destinationName(basyoId));
    return false;
}

}

// Handles one destination and returns how many invoices were saved. A failed save is reported
// through failed and not counted, and the next invoice is still tried.
int runDestination(const Options &o, const QString &custId, const QString &basyoId,
                   const std::function<void(const QString &basyoName)> &failed)
{
    TDM_db_seikyu &k = *DM_db_seikyu;
    // The invoices of the destination sharing a day with the period, read now.
    std::optional<fb::SharedReads> reads(std::in_place, k.connection());
    ds::ClientDataSet &a = k.CDS_ALREADY;
    a.close();
    // Three cases make up the overlap. For a period of 1 to 30 April, an invoice of 10 April to 10
    // May starts inside it, one of 20 March to 5 April ends inside it, and one of 20 March to 10
    // May surrounds it.
    a.setCommandText(u"SELECT SEIKYU_ID, SUMI_FLG, LOCK_FLG, S_DATE, E_DATE, GENBA_ID FROM T_SEIKYU"
                       " WHERE BASYO_ID = :BASYO_ID AND ((S_DATE >= :S1 AND S_DATE <= :E1)"
                       " OR (E_DATE >= :S2 AND E_DATE <= :E2) OR (S_DATE < :S3 AND E_DATE > :E3))"
                       " ORDER BY S_DATE, E_DATE, SEIKYU_ID"_s);
    a.setParam(u"BASYO_ID"_s, basyoId);
    for (const char *n : {"S1", "S2", "S3"}) a.setParam(QString::fromLatin1(n), day(o.from));
    for (const char *n : {"E1", "E2", "E3"}) a.setParam(QString::fromLatin1(n), day(o.to));
    a.open();
    struct Existing {
        QString id, issued, lock, site;
        QDate from, to;
    };
    // The rows are copied to plain values, so the loop below does not depend on CDS_ALREADY, which
    // is closed first.
    QList<Existing> existing;
    for (int pos = 0; pos < a.visibleRowCount(); ++pos) {
        auto v = [&a, pos](const char *f) { return a.valueAt(pos, a.fieldByName(QString::fromLatin1(f))); };
        existing.append({v("SEIKYU_ID").toString(), v("SUMI_FLG").toString(), v("LOCK_FLG").toString(),
                         v("GENBA_ID").toString(), v("S_DATE").toDateTime().date(), v("E_DATE").toDateTime().date()});
    }
    a.close();

    // Each invoice is read and built in one transaction (the first one also
    // read the list above), then saved in its own.
    int saved = 0;
    QList<Range> covered;
    for (const Existing &e : existing) {
        // Noted before the invoice can be skipped: locked, issued and untouched invoices also
        // cover their days, and without this the second loop would create another invoice for
        // them.
        covered.append({e.from, e.to});
        if (e.lock == kLocked && companyLocked()) continue;
        // Any text in SUMI_FLG counts as issued, and an issued invoice is never recalculated here.
        if (!o.reaggregate || !e.issued.isEmpty()) continue;
        // The first invoice handled may still use the transaction that read the list; after each
        // reset a new one is needed.
        if (!reads) reads.emplace(k.connection());
        k.SEIKYU_OPEN(e.id, u"編集"_s);
        // The totals use the invoice's own site and dates, not the run's period. An invoice of 20
        // March to 5 April met by an April run is recalculated over its whole span.
        k.S_KANSEI_SYUKEI(custId, basyoId, e.site, e.from, e.to, o.ninku, o.betto);
        reads.reset();
        if (save(basyoId, failed)) ++saved;
    }
    // One new invoice for each free range: the whole period when nothing exists yet, and none when
    // every day is covered.
    for (const Range &r : uncoveredRanges(o.from, o.to, covered)) {
        if (!reads) reads.emplace(k.connection());
        k.SEIKYU_OPEN(QString(), u"新規"_s);
        k.INS_INI(custId, basyoId, r.first, r.second, o.y, o.m);
        const ds::ClientDataSet &s = k.CDS_SEIKYU;
        // The site and dates are read back from the record after INS_INI, so the totals are worked
        // out for the values the new invoice holds.
        k.S_KANSEI_SYUKEI(custId, basyoId, s.fieldByName(u"GENBA_ID"_s).asString(),
                          s.fieldByName(u"S_DATE"_s).asDateTime().date(), s.fieldByName(u"E_DATE"_s).asDateTime().date(),
                          o.ninku, o.betto);
        reads.reset();
        if (save(basyoId, failed)) ++saved;
    }
    return saved;
}

void Run(TF_seikyu &list)
{
    // The month is the one the list was last read for, not the one now standing in the search
    // dialog's boxes.
    const int y = list.ListYear(), m = list.ListMonth();
    TF_seikyu_sql *sql = list.Sql();
    const bool used = sql->isUsed(TF_seikyu_sql::CategoryRow);
    const ConditionDialog::Row &row = sql->row(TF_seikyu_sql::CategoryRow);
    Options o;
    o.y = y;
    o.m = m;
    o.categoryUsed = used;
    // The category, in contrast, comes from the search dialog as it stands now; the code is put in
    // upper case for the lookup in destinations.
    o.categoryCode = used ? row.edit->text().trimmed().toUpper() : QString();
    o.categoryOp = used ? row.op->currentText() : QString();
    {
        // The dialog lives only in this block: its answers are copied into o, and it is gone
        // before the progress window opens.
        TF_seikyu_ikkatsu d(y, m, used && row.name ? row.name->text() : QString(), o.categoryOp, &list);
        Msg::Exec(&d);
        if (!d.CommitFlg) return;
        o.closingDay = d.CB_SHIMEBI->currentText();
        o.from = d.E_S_DATE->date();
        o.to = d.E_E_DATE->date();
        o.ninku = d.CB_NINKU->isChecked();
        o.betto = d.CB_BUZAI->isChecked();
        o.reaggregate = d.RB_OVER_WRITE->isChecked();
        // The choice not to create invoices without results becomes a filter on the destinations,
        // so such places are not visited at all, not even to recalculate an invoice they already
        // have.
        o.onlyWithResults = d.RB_JISSEKI_NOT->isChecked();
    }
    QList<QPair<QString, QString>> places;
    try {
        // If the selection throws, nothing has been changed yet, so closing CDS_TMP and showing
        // the error is enough.
        places = destinations(o);
    } catch (...) {
        DM_db_seikyu->CDS_TMP.close();
        showCaughtError(&list);
        return;
    }
    if (places.isEmpty()) {
        DM_db_seikyu->CDS_TMP.close();
        Msg::Information(noDestinationText(), &list);
        return;
    }
    BulkProgress run(&list, u"請求書集計中"_s, int(places.size()));
    int count = 0;
    QString error;
    try {
        // Every destination runs the same statements: each is prepared once.
        const fb::StatementReuse reuse(DM_db_seikyu->connection());
        for (const auto &[cust, place] : places) {
            count += runDestination(o, cust, place, [&run](const QString &name) {
                const QString text = BulkProgress::notSavedText(u"請求先"_s, name, DM_db_m->LastSaveFailure);
                if (!text.isEmpty()) Msg::Error(text, run.messageParent());
            });
            // A false step ends the run early. What was saved up to then stays, because each
            // invoice is committed by itself.
            if (!run.step()) break;
        }
    } catch (...) {
        // The text is kept and shown only after the end steps, so an error neither skips them nor
        // covers the progress window.
        error = caughtErrorText();
    }
    // The end steps, always.
    run.closeProgress();
    TDM_db_seikyu &k = *DM_db_seikyu;
    // The last invoice handled is still loaded in these datasets; the three S_ datasets are closed
    // before CDS_SEIKYU.
    for (ds::ClientDataSet *d : {&k.CDS_S_BETTO, &k.CDS_S_NINKU, &k.CDS_S_MIDASHI, &k.CDS_SEIKYU}) d->close();
    list.RefreshList();
    k.CDS_ALREADY.close();
    k.CDS_TMP.close();
    run.finish();
    // Lets waiting window events be handled before the message boxes open. After an error the
    // count is still told, as a second message.
    QCoreApplication::processEvents();
    if (!error.isEmpty()) Msg::Error(error, &list);
    Msg::Information(doneText(count), &list);
}

}

#include "moc_TF_seikyu_ikkatsu.cpp"
