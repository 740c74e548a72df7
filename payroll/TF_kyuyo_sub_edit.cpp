/*
 * Builds the card that edits the current day line of the open pay statement and runs its two
 * pickers. Its fields bind by name to the one dataset CDS_KYUYO_MEISAI, so they share that row and
 * the card keeps no copy of it. The constructor creates the list actions first, then the fields,
 * then lays them out with a table of hours, rates and amounts. A picker first flushes the typed
 * text of its field, lets the user choose, puts the row into edit, writes the value and reloads
 * the controls.
 */
#include "TF_kyuyo_sub_edit.h"

#include "TDM_db_kyuyo.h"

#include "core/TDM_db_m.h"
#include "masters/TF_genba_list.h"
#include "ui/Attempt.h"
#include "ui/CaptionPanel.h"
#include "ui/DbControls.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/Theme.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Dereferences DM_db_kyuyo on each call, and the constructor calls it as early as its base class
// initialiser, so the data module must exist before the card is created.
ds::ClientDataSet &kyuyoEditLines() { return DM_db_kyuyo->CDS_KYUYO_MEISAI; }

// The field name serves twice, as the binding and as the object name: "NIKKYU" gives a control
// named DBE_NIKKYU. Numbers are right-aligned unless the caller passes false.
DBEdit *kyuyoLineField(const char *name, int width, ImeMode ime, const QString &hint, bool number = true)
{
    auto *e = new DBEdit(kyuyoEditLines(), QString::fromLatin1(name));
    e->setObjectName(u"DBE_"_s + QString::fromLatin1(name));
    e->setFixedSize(width, 22);
    Ime::setMode(e, ime);
    e->setToolTip(hint);
    if (number) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// Read-only stops typing, and NoFocus also keeps Tab and mouse clicks from landing here, so
// keyboard entry passes straight over the displayed values.
DBEdit *kyuyoLineShown(const char *name, int width, bool number = true)
{
    DBEdit *e = kyuyoLineField(name, width, ImeMode::Close, {}, number);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    e->setPalette(p);
    return e;
}

DBComboBox *kyuyoLineWords(const char *name, const QStringList &words, int width, const QString &hint)
{
    auto *c = new DBComboBox(kyuyoEditLines(), QString::fromLatin1(name), words);
    c->setObjectName(u"DBCB_"_s + QString::fromLatin1(name));
    c->setFixedSize(width, 22);
    c->setToolTip(hint);
    return c;
}

// The button triggers the action instead of opening a list itself, so a click and F4 end in the
// same code. The action must already exist when this runs, as the connection is made here.
DBComboEdit *kyuyoLineButton(const char *name, int width, QAction *action, const QString &hint)
{
    auto *e = new DBComboEdit(kyuyoEditLines(), QString::fromLatin1(name));
    e->setObjectName(u"DBE_"_s + QString::fromLatin1(name));
    e->setFixedSize(width, 22);
    e->setUpperCase(true);
    Ime::setMode(e, ImeMode::Close);
    e->setToolTip(hint);
    QObject::connect(e, &DBComboEdit::buttonClicked, action, &QAction::trigger);
    return e;
}

CaptionPanel *kyuyoEditCaption(const QString &text, int width = 90)
{
    auto *c = new CaptionPanel(text);
    c->setFixedSize(width, 22);
    return c;
}

// The line in edit for a chosen value; false when it has none.
bool kyuyoLineInEdit(ds::ClientDataSet &d, QWidget *parent)
{
    try {
        // An inactive or empty dataset has no row to write to, so the caller drops the chosen
        // value.
        if (!d.isActive() || d.isEmpty()) return false;
        // Only a browsing dataset is switched to edit; a row already being edited or inserted
        // keeps its state and its pending values.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        // An Abort ends silently while a DataSetError is shown to the user; both then reach the
        // false below, so callers need only test the result.
        return true;
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), parent);
    }
    return false;
}

}

const QStringList &TF_kyuyo_sub_edit::payKinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList words = {
        u"隊員の月給"_s, u"隊員の日給"_s, u"隊員の時給"_s, u"日額A"_s, u"日額B"_s, u"日額C"_s, u"日額D"_s, u"日額E"_s,
        u"日額F"_s, u"時間額A"_s, u"時間額B"_s, u"時間額C"_s, u"時間額D"_s, u"時間額E"_s, u"時間額F"_s};
    return words;
}

TF_kyuyo_sub_edit::TF_kyuyo_sub_edit(QWidget *parent) : RecordCard(kyuyoEditLines(), u"計算方法"_s, parent)
{
    setObjectName(QStringLiteral("F_kyuyo_sub_edit"));
    setWindowTitle(u"明細の編集"_s);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Only A_LIST carries F4. The other two have no key of their own, which lets one key serve
    // both fields according to the focus.
    A_LIST = cardAction("A_LIST", {}, Qt::Key_F4, {});
    A_DATE_LIST = cardAction("A_DATE_LIST", {}, {}, {});
    A_GENBA_LIST = cardAction("A_GENBA_LIST", {}, {}, {});
    connect(A_LIST, &QAction::triggered, this, &TF_kyuyo_sub_edit::A_LISTExecute);
    connect(A_DATE_LIST, &QAction::triggered, this, &TF_kyuyo_sub_edit::A_DATE_LISTExecute);
    connect(A_GENBA_LIST, &QAction::triggered, this, &TF_kyuyo_sub_edit::A_GENBA_LISTExecute);

    // Read once here, so the caption and hint of the site field keep this word for as long as the
    // card exists.
    const QString site = DM_db_m->siteWord();
    DBE_MEISAI_DATE = kyuyoLineButton("MEISAI_DATE", 110, A_DATE_LIST,
                                      u"日付を入力します。　[F4]キーでカレンダーを表示します。"_s);
    DBCB_TYUSHI_FLG = kyuyoLineWords("TYUSHI_FLG", {u"中止"_s}, 70, u"中止の場合に選択します。"_s);
    DBE_GENBA_ID = kyuyoLineButton("GENBA_ID", 90, A_GENBA_LIST,
                                   site + u"のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_GENBA_NAME = kyuyoLineShown("GENBA_NAME", 300, false);
    DBE_NIKKYU = kyuyoLineField("NIKKYU", 90, ImeMode::Close, u"日給を入力します。"_s);
    DBE_JIKYU = kyuyoLineField("JIKYU", 90, ImeMode::Close, u"時給を入力します。"_s);
    DBE_TEATE_TANKA = kyuyoLineShown("TEATE_TANKA", 90);
    DBE_TEATE_TANKA->setToolTip(u"手当のうち、賃金に含めるものの時間単価です。"_s);
    DBE_JOBAN = kyuyoLineField("JOBAN", 60, ImeMode::Close, u"開始時刻を入力します。"_s);
    DBE_GEBAN = kyuyoLineField("GEBAN", 60, ImeMode::Close, u"終了時刻を入力します。"_s);
    DBE_WORK_KUBUN = kyuyoLineField("WORK_KUBUN", 120, ImeMode::Open, u"勤務区分を入力します。"_s, false);
    DBCB_KYUJITSU_KUBUN = kyuyoLineWords("KYUJITSU_KUBUN", {u"平日"_s, u"休日"_s}, 70, u"就労区分を入力します。"_s);
    DBCB_CAL_KUBUN = kyuyoLineWords("CAL_KUBUN", payKinds(), 120, u"計算方法を入力します。"_s);
    DBCB_NISSU_KUBUN = kyuyoLineWords("NISSU_KUBUN",
                                      {QString(), u"日勤"_s, u"夜勤"_s, u"当勤"_s, u"巡回"_s, u"研修"_s, u"その他"_s}, 80,
                                      u"日数計算の区分を入力します。"_s);
    DBE_NISSU = kyuyoLineField("NISSU", 50, ImeMode::Close, u"日数を入力します。"_s);
    DBCB_NISSU_TANI = kyuyoLineWords("NISSU_TANI", {QString(), u"日"_s, u"勤"_s, u"回"_s}, 50, u"日数の単位を入力します。"_s);
    DBE_KYUKEI_JIKAN_D = kyuyoLineField("KYUKEI_JIKAN_D", 60, ImeMode::Close, u"深夜以外の休憩時間を入力します。"_s);
    DBE_KYUKEI_JIKAN_N = kyuyoLineField("KYUKEI_JIKAN_N", 60, ImeMode::Close, u"深夜の休憩時間を入力します。"_s);
    DBE_KYUKEI_JIKAN = kyuyoLineShown("KYUKEI_JIKAN", 60);

    // The widgets have no parent yet; they get one when the row is added to the grid of the body.
    // The closing stretch keeps them packed to the left.
    auto row = [](const QList<QWidget *> &ws) {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget *w : ws) h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    auto note = [](const QString &t) { return new QLabel(t); };
    auto *body = new QWidget;
    auto *g = new QGridLayout(body);
    g->setContentsMargins(8, 6, 8, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    int n = 0;
    // The counter advances only in the second call, so a caption and its fields share a row. The
    // seven calls fill rows 0 to 6, leaving row 7 for the table, row 8 for the formula and row 9
    // for the stretch.
    auto add = [&](const QString &caption, QHBoxLayout *fields) {
        g->addWidget(kyuyoEditCaption(caption), n, 0);
        g->addLayout(fields, n++, 1);
    };
    add(u"日付"_s, row({DBE_MEISAI_DATE, kyuyoEditCaption(u"中止"_s, 50), DBCB_TYUSHI_FLG}));
    add(site, row({DBE_GENBA_ID, DBE_GENBA_NAME}));
    add(u"日給"_s, row({DBE_NIKKYU, kyuyoEditCaption(u"時給"_s, 50), DBE_JIKYU, kyuyoEditCaption(u"手当単価"_s, 70),
                        DBE_TEATE_TANKA}));
    add(u"勤務時間"_s, row({DBE_JOBAN, note(u"～"_s), DBE_GEBAN, kyuyoEditCaption(u"勤務区分"_s, 70), DBE_WORK_KUBUN}));
    add(u"就労区分"_s, row({DBCB_KYUJITSU_KUBUN, kyuyoEditCaption(u"計算方法"_s, 70), DBCB_CAL_KUBUN}));
    add(u"日数計算"_s, row({DBCB_NISSU_KUBUN, DBE_NISSU, DBCB_NISSU_TANI}));
    add(u"休憩時間(H)"_s, row({note(u"日中"_s), DBE_KYUKEI_JIKAN_D, note(u"深夜"_s), DBE_KYUKEI_JIKAN_N, note(u"合計"_s),
                              DBE_KYUKEI_JIKAN}));

    // Hours, multipliers and amounts of the buckets.
    auto *table = new QGridLayout;
    table->setHorizontalSpacing(4);
    table->setVerticalSpacing(2);
    int col = 1;
    for (const QString &t : {u"時間(H)"_s, u"割増率"_s, u"金額"_s}) {
        auto *l = new QLabel(t);
        l->setAlignment(Qt::AlignHCenter);
        table->addWidget(l, 0, col++);
    }
    // Caption, then the fields for hours, rate and amount. A null hours name leaves that cell
    // empty, as for 欠勤. These controls have no members and can be found only by object name, such
    // as DBE_ZANGYO_KIN.
    const std::tuple<const char *, const char *, const char *, const char *> buckets[] = {
        {"時間内", "KIHON_JIKAN", "KIHON_RITSU", "KIHON_KIN"},
        {"早出", "HAYADE_JIKAN", "HAYADE_RITSU", "HAYADE_KIN"},
        {"残業", "ZANGYO_JIKAN", "ZANGYO_RITSU", "ZANGYO_KIN"},
        {"残60H超", "ZANGYO60_JIKAN", "ZANGYO60_RITSU", "ZANGYO60_KIN"},
        {"うち深夜", "SHINYA_JIKAN", "SHINYA_RITSU", "SHINYA_KIN"},
        {"うち休日", "KYUJITSU_JIKAN", "KYUJITSU_RITSU", "KYUJITSU_KIN"},
        {"遅刻", "CHIKOKU_JIKAN", "CHIKOKU_RITSU", "CHIKOKU_KIN"},
        {"早退", "SOTAI_JIKAN", "SOTAI_RITSU", "SOTAI_KIN"},
        {"欠勤", nullptr, "KEKKIN_RITSU", "KEKKIN_KIN"},
    };
    int r = 1;
    for (const auto &[caption, hours, rate, amount] : buckets) {
        const QString text = QString::fromUtf8(caption);
        table->addWidget(kyuyoEditCaption(text, 80), r, 0);
        if (hours) table->addWidget(kyuyoLineField(hours, 80, ImeMode::Close, text + u"の時間を入力します。"_s), r, 1);
        table->addWidget(kyuyoLineField(rate, 80, ImeMode::Close, text + u"の割増率を入力します。"_s), r, 2);
        // Amounts are display only; the user changes the hours and the rate.
        table->addWidget(kyuyoLineShown(amount, 100), r, 3);
        ++r;
    }
    table->setColumnStretch(4, 1);
    g->addLayout(table, n++, 0, 1, 2);
    // By this formula an hourly wage of 1,000 with an allowance of 50, for 2 hours at a rate of
    // 1.25, gives 2,625.
    g->addWidget(note(u"割増賃金 ＝ （時給 ＋ 手当単価） × 時間 × 割増率"_s), n++, 0, 1, 2);
    g->setRowStretch(n, 1);
    layout()->addWidget(body);

    fieldsMoveWithKeys();
    // The size is fixed, so a further row in the body needs a larger height here as well.
    setFixedSize(648, 444 + ToolBar->sizeHint().height());
}

void TF_kyuyo_sub_edit::A_LISTExecute()
{
    QWidget *f = QApplication::focusWidget();
    // The focus may sit on a widget inside the combo edit, so descendants count too. With no focus
    // widget, or focus in another field, F4 does nothing.
    auto within = [f](const QWidget *w) { return f && w && (f == w || w->isAncestorOf(f)); };
    if (within(DBE_MEISAI_DATE)) A_DATE_LIST->trigger();
    else if (within(DBE_GENBA_ID)) A_GENBA_LIST->trigger();
}

void TF_kyuyo_sub_edit::A_DATE_LISTExecute()
{
    ds::ClientDataSet &d = DataSet();
    if (!d.isActive() || d.isEmpty()) return;
    // Puts typed but unsaved text into the row first, so the calendar opens on the date the user
    // sees.
    DBE_MEISAI_DATE->updateRecord();
    const QVariant v = d.fieldByName(u"MEISAI_DATE"_s).value();
    TF_calendar calendar(this);
    calendar.setWindowTitle(u"請求日"_s);
    // A line without a date starts the calendar at today.
    calendar.SetDate(v.isNull() ? QDate::currentDate() : v.toDateTime().date());
    Msg::Exec(&calendar);
    // The choice is tested first, so a cancelled calendar does not switch the row to edit.
    if (!calendar.OkFlg() || !kyuyoLineInEdit(d, this)) return;
    attempt([&] {
        // The field holds a date with time, so the chosen day is stored at midnight.
        d.fieldByName(u"MEISAI_DATE"_s).setValue(QDateTime(calendar.CalendarDate(), QTime(0, 0)));
    }, this);
    DBE_MEISAI_DATE->reload();
}

void TF_kyuyo_sub_edit::A_GENBA_LISTExecute()
{
    ds::ClientDataSet &d = DataSet();
    if (!d.isActive() || d.isEmpty()) return;
    DBE_GENBA_ID->updateRecord();
    const QString text = d.fieldByName(u"GENBA_CD"_s).asString().trimmed();
    // Declared outside the block because the result must outlive the picker, which is destroyed
    // together with the wait cursor before anything is written.
    PickerDialog::Pick pick;
    {
        Hourglass wait;
        TF_genba_list picker(this);
        picker.SetCustId(d.fieldByName(u"CUST_ID"_s).asString());
        picker.SetBasyoId(d.fieldByName(u"BASYO_ID"_s).asString());
        // The hourglass covers the preparation of the list; this gives the normal cursor back
        // while the user is choosing.
        NormalCursorWhileModal plain;
        pick = picker.PickForCode(text);
    }
    if (!pick.chosen || !kyuyoLineInEdit(d, this)) return;
    // If the write fails, the controls are not reloaded and the focus stays where it was.
    if (!attempt([&] {
        d.fieldByName(u"GENBA_ID"_s).setValue(pick.key);
    }, this)) return;
    // Reloads all the controls, not just the code, because the site name and other fields on the
    // card show the same row.
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    // focusNextChild moves on from the current focus, so it is set here first. The site name takes
    // no focus, and entry continues at the next field that does.
    DBE_GENBA_ID->setFocus();
    focusNextChild();
}

#include "moc_TF_kyuyo_sub_edit.cpp"
