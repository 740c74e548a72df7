/*
 * Collects what a bulk placement at one site needs: a period, duty times, head count, options and
 * a list of guards with their weekdays. SetGenbaId() comes first, since it fills the fields from
 * the site and the later queries use its id. The guards live in a dataset of DM_db_kansei, filled
 * by hand, from the site's guard units or from a saved pattern through LoadPattern().
 * A_COMMITExecute() checks the input and sets CommitFlg but places nothing itself; Input() then
 * hands over the checked values. It must be called while the dialog exists, because the destructor
 * closes the dataset.
 */
#include "TF_kansei_meisai_ikkatsu.h"
#include "ui/GridPress.h"

#include "TDM_db_kansei.h"
#include "TF_kansei_meisai_ikkatsu_save.h"
#include "TF_m_haichi_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_k_bikou_list.h"
#include "masters/TF_syain_list.h"
#include "platform/ImeMode.h"
#include "ui/CaptionPanel.h"
#include "ui/DateText.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Points to the first instance created and turns null by itself when that dialog is destroyed.
QPointer<TF_kansei_meisai_ikkatsu> F_kansei_meisai_ikkatsu;

namespace {
// Sunday first. The order must match the column titles in the constructor and the weekday columns
// of the query in LoadPattern(), both of which are paired with it by index.
const char *const Days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// "h:mm" of a time value; "" for null.
QString clockText(const QVariant &v)
{
    // Null gives an empty field, which A_COMMITExecute() refuses, rather than midnight. Otherwise
    // the hour is unpadded and the minute has two digits, as in "9:05".
    if (v.isNull()) return {};
    const QTime t = v.toDateTime().time();
    return QString::number(t.hour()) + QLatin1Char(':') + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
}
// Brings the text into the usual time form first, then parses it. Text that still does not fit
// gives an invalid QTime, which A_COMMITExecute() tests for.
QTime timeOf(const QString &text)
{
    const QString t = MainHelpers::GetTimeStr(text.trimmed());
    return QTime::fromString(t, QStringLiteral("h:mm"));
}
// Empty text, text with other characters and numbers too large for an int all fail; blanks around
// the number do not matter.
bool isInteger(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}
}

TF_kansei_meisai_ikkatsu::TF_kansei_meisai_ikkatsu(QWidget *parent) : QDialog(parent)
{
    if (!F_kansei_meisai_ikkatsu) F_kansei_meisai_ikkatsu = this;
    setObjectName(u"F_kansei_meisai_ikkatsu"_s);
    setWindowTitle(u"一括配置"_s);
    setMinimumSize(618, 375);
    resize(602, 449);

    // Adding the action to the dialog is what makes its shortcut work, also for actions that have
    // no button, such as A_LIST on F4. An empty key leaves the action without a shortcut.
    const auto action = [this](const char *name, const QString &caption, const QKeySequence &key, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    A_INSERT = action("A_INSERT", u"隊員追加"_s, Qt::Key_F1, u"隊員を追加します。"_s);
    A_DELETE = action("A_DELETE", u"隊員削除"_s, Qt::Key_F3, u"選択している隊員を削除します。"_s);
    A_SYAIN_READ = action("A_SYAIN_READ", u"警備隊(&R)"_s, QKeySequence(QStringLiteral("Alt+R")),
                          u"警備隊から隊員を読込みます。"_s);
    A_ZENKAI = action("A_ZENKAI", u"読込"_s, Qt::Key_F5, u"保存した配置パターンを配置します。"_s);
    A_SAVE = action("A_SAVE", u"保存"_s, Qt::Key_F6, u"配置パターンを保存します。"_s);
    A_GENBA_INFO = action("A_GENBA_INFO", u"業務情報(&G)"_s, QKeySequence(QStringLiteral("Alt+G")),
                          u"業務の登録画面を表示します。"_s);
    A_SYAIN_LIST = action("A_SYAIN_LIST", QString(), {}, QString());
    A_LIST = action("A_LIST", QString(), Qt::Key_F4, QString());
    for (QAction *a : {A_LIST, A_DELETE}) GridPress::keepsCell(a);
    A_COMMIT = action("A_COMMIT", u"配置実行(&E)"_s, QKeySequence(QStringLiteral("Alt+E")), QString());
    A_CANCEL = action("A_CANCEL", u"キャンセル"_s, Qt::Key_F12, u"キャンセルして画面を閉じます。"_s);
    connect(A_INSERT, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_INSERTExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_DELETEExecute);
    connect(A_SYAIN_READ, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_SYAIN_READExecute);
    connect(A_ZENKAI, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_ZENKAIExecute);
    connect(A_SAVE, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_SAVEExecute);
    connect(A_GENBA_INFO, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_GENBA_INFOExecute);
    connect(A_SYAIN_LIST, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_SYAIN_LISTExecute);
    connect(A_LIST, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_LISTExecute);
    connect(A_COMMIT, &QAction::triggered, this, &TF_kansei_meisai_ikkatsu::A_COMMITExecute);
    connect(A_CANCEL, &QAction::triggered, this, &QDialog::reject);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(u"ToolBar1"_s);
    // The buttons trigger the action, so click and shortcut run the same code. They take no focus,
    // which leaves the field or grid cell being edited active, and without autoDefault the dialog
    // does not choose one of them for Enter.
    const auto button = [this](QAction *a, const QString &caption) {
        auto *b = new QPushButton(caption);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(a->toolTip());
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        ToolBar1->addWidget(b);
    };
    button(A_INSERT, u"追加 ［F1］"_s);
    button(A_DELETE, u"削除 ［F3］"_s);
    button(A_SYAIN_READ, u"警備隊(&R)"_s);
    ToolBar1->addSeparator();
    button(A_ZENKAI, u"読込 ［F5］"_s);
    button(A_SAVE, u"保存 ［F6］"_s);
    ToolBar1->addSeparator();
    button(A_GENBA_INFO, u"業務情報(&G)"_s);

    L_MODE = new QLabel(u"編集"_s);
    L_MODE->setObjectName(u"L_MODE"_s);
    L_MODE->setStyleSheet(QStringLiteral("QLabel { color: #FF0000; font-weight: bold; padding: 0 8px; }"));

    const auto field = [](const char *name, int width, const QString &hint) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(10);
        e->setToolTip(hint);
        e->setFixedWidth(width);
        return e;
    };
    const auto pickButton = [](const char *name) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    E_S_DATE = field("E_S_DATE", 90, u"配置開始日を入力します。"_s);
    E_E_DATE = field("E_E_DATE", 90, u"配置終了日を入力します。"_s);
    E_JOBAN = field("E_JOBAN", 60, u"開始時刻を入力します。"_s);
    E_GEBAN = field("E_GEBAN", 60, u"終了時刻を入力します。"_s);
    E_HAICHI_SU = field("E_HAICHI_SU", 50, u"予定人数を入力します。"_s);
    E_Y_SYUTSUDO_MIN = field("E_Y_SYUTSUDO_MIN", 50,
                             u"業務開始時刻の何分前までに家出（出動）の確認を行うか入力します。"_s);
    E_BIKOU = field("E_BIKOU", 300, QString());
    E_BIKOU->setMaxLength(10);
    for (QLineEdit *e : {E_S_DATE, E_E_DATE, E_JOBAN, E_GEBAN, E_HAICHI_SU, E_Y_SYUTSUDO_MIN})
        Ime::setMode(e, ImeMode::Close);
    Ime::setMode(E_BIKOU, ImeMode::Open);
    // The pattern limits which characters can be typed, not whether they form a time. Even empty
    // or partial text matches it, so editingFinished still arrives and the text can be put into
    // form; the real check is in A_COMMITExecute().
    const QRegularExpression timeKeys(QStringLiteral("[0-9:/]*"));
    for (QLineEdit *e : {E_JOBAN, E_GEBAN}) e->setValidator(new QRegularExpressionValidator(timeKeys, e));
    BT_S_DATE = pickButton("BT_S_DATE");
    BT_E_DATE = pickButton("BT_E_DATE");
    BT_BIKOU = pickButton("BT_BIKOU");
    connect(BT_S_DATE, &QToolButton::clicked, this, [this] { pickDate(E_S_DATE, u"開始日"_s); });
    connect(BT_E_DATE, &QToolButton::clicked, this, [this] { pickDate(E_E_DATE, u"終了日"_s); });
    // The focus must move first, because A_LISTExecute() decides what to open by the focused
    // widget.
    connect(BT_BIKOU, &QToolButton::clicked, this, [this] {
        E_BIKOU->setFocus();
        A_LISTExecute();
    });
    // Dates and times are brought into form when the field is left. A shortcut can run while the
    // field still has the focus, so A_COMMITExecute() repeats this step.
    for (QLineEdit *e : {E_S_DATE, E_E_DATE})
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(MainHelpers::GetDateStr(e->text())); });
    for (QLineEdit *e : {E_JOBAN, E_GEBAN})
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(MainHelpers::GetTimeStr(e->text())); });

    CB_YOTEI = new QCheckBox(u"勤務予定表で休みでも配置する(&K)"_s);
    CB_YOTEI->setObjectName(u"CB_YOTEI"_s);
    CB_OTHER = new QCheckBox(u"配置済でも配置する(&G)"_s);
    CB_OTHER->setObjectName(u"CB_OTHER"_s);
    auto *group = new QGroupBox(u" 配置オプション "_s);
    auto *gl = new QVBoxLayout(group);
    gl->addWidget(CB_YOTEI);
    gl->addWidget(CB_OTHER);

    const auto caption = [](const QString &text) {
        auto *c = new CaptionPanel(text);
        c->setFixedSize(80, DialogParts::RowHeight);
        return c;
    };
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(4);
    fields->setVerticalSpacing(3);
    fields->addWidget(caption(u"配置期間"_s), 0, 0);
    fields->addWidget(DialogParts::inRow({E_S_DATE, BT_S_DATE, DialogParts::note(u"～"_s), E_E_DATE, BT_E_DATE}), 0, 1);
    fields->addWidget(caption(u"勤務時間"_s), 1, 0);
    fields->addWidget(DialogParts::inRow({E_JOBAN, DialogParts::note(u"～"_s), E_GEBAN}), 1, 1);
    fields->addWidget(caption(u"予定人数"_s), 2, 0);
    fields->addWidget(DialogParts::inRow({E_HAICHI_SU, DialogParts::note(u"人/回"_s)}), 2, 1);
    fields->addWidget(caption(u"出動確認"_s), 3, 0);
    fields->addWidget(DialogParts::inRow({E_Y_SYUTSUDO_MIN, DialogParts::note(u"分前まで"_s)}), 3, 1);
    fields->addWidget(caption(u"備考"_s), 4, 0);
    fields->addWidget(DialogParts::inRow({E_BIKOU, BT_BIKOU}), 4, 1);
    fields->addWidget(group, 0, 2, 4, 1, Qt::AlignTop);
    fields->setColumnStretch(3, 1);

    // The dataset belongs to the data module and not to the dialog, so it may already be open. It
    // is emptied so that each dialog starts without guards.
    ds::ClientDataSet &d = rows();
    if (!d.isActive()) d.open();
    d.emptyDataSet();
    RxDBGrid1 = new DetailGrid(d);
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    QList<GridColumn> columns{{.fieldName = u"SYAIN_ID"_s, .title = u"コードNo"_s, .width = 87, .imeMode = ImeMode::Close},
                              {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 125},
                              {.fieldName = u"JOBAN"_s, .title = u"上番"_s, .width = 56, .imeMode = ImeMode::Close},
                              {.fieldName = u"GEBAN"_s, .title = u"下番"_s, .width = 56, .imeMode = ImeMode::Close}};
    // Same order as Days, starting with Sunday: index 0 pairs "日" with SUN and index 6 pairs "土"
    // with SAT.
    const char *const titles[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < 7; ++i)
        columns << GridColumn{.fieldName = QString::fromLatin1(Days[i]), .title = QString::fromUtf8(titles[i]), .width = 35, .alignment = Qt::AlignCenter};
    RxDBGrid1->SetColumns(columns);
    RxDBGrid1->setReadOnlyColumns({u"SYAIN_NAME"_s});
    RxDBGrid1->setKeyColumns({u"SYAIN_ID"_s});
    // The pick list of a weekday cell offers "○" as its single entry.
    for (const char *day : Days) RxDBGrid1->setPickList(QString::fromLatin1(day), {u"○"_s});
    MainLink::gridSetup(RxDBGrid1, u"F_kansei_meisai_ikkatsu"_s);
    connect(RxDBGrid1, &DetailGrid::pickRequested, this, &TF_kansei_meisai_ikkatsu::A_SYAIN_LISTExecute);

    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_CANCEL->setObjectName(u"BB_CANCEL"_s);
    BB_CANCEL->setToolTip(u"キャンセルして画面を閉じます。"_s);
    BB_COMMIT = new QPushButton(u"配置実行(&E)"_s);
    BB_COMMIT->setObjectName(u"BB_COMMIT"_s);
    for (QPushButton *b : {BB_CANCEL, BB_COMMIT}) {
        b->setAutoDefault(false);
        b->setFixedSize(110, 28);
    }
    connect(BB_CANCEL, &QPushButton::clicked, this, &QDialog::reject);
    connect(BB_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);

    auto *top = new QHBoxLayout;
    top->addWidget(ToolBar1, 1);
    top->addWidget(L_MODE);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 0, 4, 6);
    lay->addLayout(top);
    lay->addLayout(fields);
    lay->addWidget(RxDBGrid1, 1);
    lay->addLayout(DialogParts::buttonRow({BB_CANCEL, BB_COMMIT}));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
    // Centres the dialog on the main window by subtracting half of its own size from that window's
    // centre.
    if (QWidget *main = MainLink::window()) move(main->geometry().center() - rect().center());
}

// The data module may already be gone when the program ends, so it is tested before rows() uses
// it.
TF_kansei_meisai_ikkatsu::~TF_kansei_meisai_ikkatsu()
{
    if (DM_db_kansei) rows().close();
}

// Needs DM_db_kansei to exist; the pointer is not tested here.
ds::ClientDataSet &TF_kansei_meisai_ikkatsu::rows() const { return DM_db_kansei->CDS_KANSEI_MEISAI_IKKATSU; }

// The id is given to the data module as well as kept here. The site's defaults then overwrite the
// duty times, the head count and the minutes for the set-out check.
void TF_kansei_meisai_ikkatsu::SetGenbaId(const QString &genbaId)
{
    GenbaId = genbaId;
    DM_db_kansei->SetM_KANSEI_GENBA_ID(genbaId);
    siteDefaults(true);
}

void TF_kansei_meisai_ikkatsu::SetDates(const QDate &first, const QDate &last)
{
    E_S_DATE->setText(DateText::format(first));
    E_E_DATE->setText(DateText::format(last));
}

// Copies the site's head count and duty times into the fields, and with all also the minutes for
// the set-out check. A null column empties its field, so the user has to enter a value before
// committing instead of getting a silent 0. If the site is not found, the fields stay as they are.
void TF_kansei_meisai_ikkatsu::siteDefaults(bool all)
{
    fb::Query q(DM_db_kansei->connection(), QStringLiteral("SELECT HITSUYO_SU, START_TIME, END_TIME, Y_SYUTSUDO_MIN"
                                                           " FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
    q.bind(QStringLiteral("GENBA_ID"), GenbaId);
    q.exec();
    if (!q.next()) return;
    E_HAICHI_SU->setText(q.value(0).isNull() ? QString() : QString::number(q.value(0).toInt()));
    E_JOBAN->setText(clockText(q.value(1)));
    E_GEBAN->setText(clockText(q.value(2)));
    if (all) E_Y_SYUTSUDO_MIN->setText(q.value(3).isNull() ? QString() : QString::number(q.value(3).toInt()));
}

void TF_kansei_meisai_ikkatsu::setCaption() { setWindowTitle(u"一括配置　-　"_s + HaichiName); }

void TF_kansei_meisai_ikkatsu::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter never presses a button here.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

// Opens the calendar on the date in the field or, if that cannot be read, on today's date, taken
// from the data module where it exists. The field changes only after OK and gets the focus back
// either way.
void TF_kansei_meisai_ikkatsu::pickDate(QLineEdit *field, const QString &title)
{
    TF_calendar calendar(this);
    calendar.setWindowTitle(title);
    const QDate d = DateText::parse(field->text());
    calendar.SetDate(d.isValid() ? d : (DM_db_kansei ? DM_db_kansei->todayDate() : QDate::currentDate()));
    Msg::Exec(&calendar);
    if (calendar.OkFlg()) field->setText(DateText::format(calendar.CalendarDate()));
    field->setFocus();
}

// Opens the list that suits the focused widget. While a cell is being edited the focus is on an
// editor inside the grid, hence the test for an ancestor. With the focus elsewhere nothing
// happens.
void TF_kansei_meisai_ikkatsu::A_LISTExecute()
{
    QWidget *f = QApplication::focusWidget();
    if (f == E_S_DATE) pickDate(E_S_DATE, u"開始日"_s);
    else if (f == E_E_DATE) pickDate(E_E_DATE, u"終了日"_s);
    else if (f == E_BIKOU) {
        TF_k_bikou_list list(this);
        Msg::Exec(&list);
        if (list.OkFlg) E_BIKOU->setText(list.SelectName);
    } else if (f == RxDBGrid1 || RxDBGrid1->isAncestorOf(f)) {
        A_SYAIN_LISTExecute();
    }
}

// Posts a row still being edited first, so that the append starts from a finished one. The picker
// lives in its own block and is gone before the rows change. For a guard already listed, locate()
// has moved the cursor to that row and no second one is added.
void TF_kansei_meisai_ikkatsu::A_INSERTExecute()
{
    RxDBGrid1->postPending();
    RxDBGrid1->setFocus();
    QString chosen;
    {
        TF_syain_list p(this);
        p.SYAIN_LIST_OPEN(QString());
        Msg::Exec(&p);
        if (!p.OkFlg || p.SelectId.isEmpty()) return;
        chosen = p.SelectId;
    }
    ds::ClientDataSet &d = rows();
    if (d.locate(u"SYAIN_ID"_s, chosen)) return;
    d.append();
    d.fieldByName(u"SYAIN_ID"_s).setValue(chosen);
    d.post();
}

// Chooses the guard for the current row, starting from what was typed in the cell. The text is
// taken out of the editor and put in upper case before the picker opens. Leaving the picker
// without a choice ends here, with the rows as they were.
void TF_kansei_meisai_ikkatsu::A_SYAIN_LISTExecute()
{
    ds::ClientDataSet &d = rows();
    const QString text = RxDBGrid1->takeEditingText().toUpper();
    QString chosen;
    {
        TF_syain_list p(this);
        p.SYAIN_LIST_OPEN(QString());
        // An exact code is looked up in the unfiltered list, which then opens with the cursor on
        // that guard. Without text, or when no code matches, the list is opened again with the
        // text as its search and the text is shown in the picker's input field.
        if (text.isEmpty() || !p.list().locate(u"SYAIN_CD"_s, text)) {
            p.SYAIN_LIST_OPEN(text);
            p.E_ID->setText(text);
        }
        Msg::Exec(&p);
        if (!p.OkFlg || p.SelectId.isEmpty()) return;
        chosen = p.SelectId;
    }
    // A guard already listed: the row goes and the cursor moves to his.
    const int current = d.recNo();
    int existing = 0;
    // Walks through all rows to find where the chosen guard stands, then returns the cursor to the
    // row it started from.
    for (int i = 1; i <= d.recordCount(); ++i) {
        d.moveTo(i);
        if (d.fieldByName(u"SYAIN_ID"_s).asString() == chosen) existing = i;
    }
    if (current > 0) d.moveTo(current);
    // Example: the cursor is on row 2 and the chosen guard is on row 5. Row 2 is deleted, which
    // makes his row number 4, so he is found again by id and not by number. If the guard is the
    // one in the current row, the code goes on below and sets the same id again.
    if (existing > 0 && existing != current) {
        if (current > 0) d.deleteRecord();
        d.locate(u"SYAIN_ID"_s, chosen);
        return;
    }
    // An empty list gets a new row. Otherwise the current row is put into edit state, unless it is
    // already being edited or inserted.
    if (d.isEmpty()) d.append();
    else if (d.state() == ds::DataSetState::Browse) d.edit();
    d.fieldByName(u"SYAIN_ID"_s).setValue(chosen);
    d.post();
    RxDBGrid1->moveToNextCell();
}

void TF_kansei_meisai_ikkatsu::A_DELETEExecute()
{
    ds::ClientDataSet &d = rows();
    if (d.isEmpty()) return;
    RxDBGrid1->setFocus();
    DialogParts::deleteRow(d, d.fieldByName(u"SYAIN_NAME"_s).asString() + u" を削除してよろしいですか？"_s, this);
}

// Adds the guards of all units that belong to the site. DISTINCT drops a guard who is in several
// units, and those already listed are skipped, so running it twice adds no one again. Rows already
// present keep their times and weekdays; new ones get only the id set here.
void TF_kansei_meisai_ikkatsu::A_SYAIN_READExecute()
{
    if (!Msg::Question(u"警備隊に所属する隊員を読み込みます。よろしいですか？"_s, this)) return;
    RxDBGrid1->postPending();
    Hourglass wait;
    fb::Query q(DM_db_kansei->connection(),
                QStringLiteral("SELECT DISTINCT S.SYAIN_ID FROM T_TAI_SYAIN S JOIN T_TAI T ON S.TAI_ID = T.TAI_ID"
                               " WHERE T.GENBA_ID = :GENBA_ID ORDER BY S.SYAIN_ID"));
    q.bind(QStringLiteral("GENBA_ID"), GenbaId);
    q.exec();
    ds::ClientDataSet &d = rows();
    while (q.next()) {
        const QString id = q.value(0).toString();
        if (d.locate(u"SYAIN_ID"_s, id)) continue;
        d.append();
        d.fieldByName(u"SYAIN_ID"_s).setValue(id);
        d.post();
    }
}

// Replaces the listed guards with those of a saved pattern and makes it the current one, so the
// caption and a later save refer to it. Returns false when the loading stopped early; the rows
// posted until then stay in the list.
bool TF_kansei_meisai_ikkatsu::LoadPattern(const QString &G_HAICHI_ID, const QString &HAICHI_NAME)
{
    Hourglass wait;
    GHaichiId = G_HAICHI_ID;
    HaichiName = HAICHI_NAME;
    setCaption();
    ds::ClientDataSet &d = rows();
    // The grid is detached while the rows are replaced, so it does not follow each append;
    // enableControls() at the end brings it back with the cursor on the first row.
    d.disableControls();
    d.emptyDataSet();
    fb::Query q(DM_db_kansei->connection(),
                QStringLiteral("SELECT SYAIN_ID, JOBAN, GEBAN, SUN, MON, TUE, WED, THU, FRI, SAT FROM T_G_HAICHI_SUB"
                               " WHERE G_HAICHI_ID = :G_HAICHI_ID ORDER BY G_HAICHI_SUB_ID"));
    q.bind(QStringLiteral("G_HAICHI_ID"), G_HAICHI_ID);
    q.exec();
    bool all = true;
    try {
        while (q.next()) {
            d.append();
            d.fieldByName(u"SYAIN_ID"_s).setValue(q.value(0));
            d.fieldByName(u"JOBAN"_s).setValue(q.value(1));
            d.fieldByName(u"GEBAN"_s).setValue(q.value(2));
            // Columns 0 to 2 of the query are the id and the two times, so the weekdays start at
            // 3: i = 0 reads column 3 into SUN and i = 6 reads column 9 into SAT.
            for (int i = 0; i < 7; ++i) d.fieldByName(QString::fromLatin1(Days[i])).setValue(q.value(3 + i));
            d.post();
        }
    } catch (const ds::Abort &) {
        // A guard the lookup no longer knows: the warning was shown, the loading stops.
        d.cancel();
        all = false;
    }
    d.first();
    d.enableControls();
    return all;
}

// Lets the user pick one of the site's saved patterns. Cancelling leaves the present list alone; a
// choice replaces it.
void TF_kansei_meisai_ikkatsu::A_ZENKAIExecute()
{
    RxDBGrid1->postPending();
    TF_m_haichi_list list(this);
    list.SetGenbaId(GenbaId);
    Msg::Exec(&list);
    if (!list.OkFlg) return;
    LoadPattern(list.GHaichiId, list.HaichiName);
}

// Hands the current pattern's id and name to the save dialog. After a save the dialog takes over
// the id and name that were stored, so the next save starts from that pattern. An empty list is
// refused.
void TF_kansei_meisai_ikkatsu::A_SAVEExecute()
{
    RxDBGrid1->postPending();
    if (rows().isEmpty()) {
        Msg::Warning(u"配置する隊員を選択してください。"_s, this);
        return;
    }
    TF_kansei_meisai_ikkatsu_save save(this);
    save.SetGenbaId(GenbaId);
    save.SetGHaichiId(GHaichiId, HaichiName);
    Msg::Exec(&save);
    if (!save.CommitFlg) return;
    GHaichiId = save.SavedId;
    HaichiName = save.SavedName;
    setCaption();
}

// Fetches the site's code, which the site form takes along with the id, and opens that form. If it
// reports success, the head count and duty times are read again, while the minutes for the set-out
// check keep what the user entered.
void TF_kansei_meisai_ikkatsu::A_GENBA_INFOExecute()
{
    if (GenbaId.isEmpty()) return;
    QString code;
    {
        fb::Query q(DM_db_kansei->connection(), QStringLiteral("SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), GenbaId);
        q.exec();
        if (q.next()) code = q.value(0).toString();
    }
    if (TF_genba_sub::open(GenbaId, code, {}, {}, this)) siteDefaults(false);
}

// Sets the focus before the message, so the user is back in the field at fault once the message
// closes.
bool TF_kansei_meisai_ikkatsu::refuse(QLineEdit *field, const QString &text)
{
    field->setFocus();
    Msg::Warning(text, this);
    return false;
}

// Checks in a fixed order and stops at the first failure, leaving the dialog open: connection,
// dates, period, numbers, times, then the contract period. Only when all have passed does it set
// CommitFlg and close.
void TF_kansei_meisai_ikkatsu::A_COMMITExecute()
{
    if (DM_db_m && !DM_db_m->DB_CONNECT_CHK()) return;
    // Shortcuts and buttons without focus do not leave the field being edited, so the texts are
    // brought into form here before they are checked.
    for (QLineEdit *e : {E_S_DATE, E_E_DATE}) e->setText(MainHelpers::GetDateStr(e->text()));
    for (QLineEdit *e : {E_JOBAN, E_GEBAN}) e->setText(MainHelpers::GetTimeStr(e->text()));
    for (QLineEdit *e : {E_S_DATE, E_E_DATE})
        if (!DateText::parse(e->text()).isValid()) {
            refuse(e, u"日付として認識できません。"_s);
            return;
        }
    const QDate first = DateText::parse(E_S_DATE->text()), last = DateText::parse(E_E_DATE->text());
    // A period of a single day, with both dates equal, is accepted.
    if (last < first) {
        refuse(E_S_DATE, u"期間として正しくありません。"_s);
        return;
    }
    if (!isInteger(E_HAICHI_SU->text())) {
        refuse(E_HAICHI_SU, u"予定人数を入力してください。"_s);
        return;
    }
    if (!isInteger(E_Y_SYUTSUDO_MIN->text())) {
        refuse(E_Y_SYUTSUDO_MIN, u"出動確認時刻を入力してください。"_s);
        return;
    }
    // Each time is checked by itself and the two are not compared, so a night duty from 22:00 to
    // 6:00 passes.
    for (QLineEdit *e : {E_JOBAN, E_GEBAN})
        if (!timeOf(e->text()).isValid()) {
            refuse(e, u"時間として認識できません。"_s);
            return;
        }
    {
        fb::Query q(DM_db_kansei->connection(),
                    QStringLiteral("SELECT START_DATE, END_DATE FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), GenbaId);
        q.exec();
        // Dates outside the contract need the user's consent but are not forbidden. The first and
        // last contract days themselves raise no question: with a start of 1 April, 31 March asks
        // and 1 April does not. A null date leaves that side open. A period that goes beyond both
        // ends asks twice, and a single no returns to the dialog.
        if (q.next()) {
            const QVariant start = q.value(0), end = q.value(1);
            if (!start.isNull() && first < start.toDateTime().date()
                && !Msg::Question(u"契約開始前の日付です。このまま配置しますか？"_s, this))
                return;
            if (!end.isNull() && last > end.toDateTime().date()
                && !Msg::Question(u"契約期間を過ぎた日付です。このまま配置しますか？"_s, this))
                return;
        }
    }
    // Must come before the dialog closes, because Input() reads the guards from the dataset and a
    // cell still being edited would be missing there.
    RxDBGrid1->postPending();
    CommitFlg = true;
    accept();
}

// Reads the fields and rows anew at each call and checks nothing. It relies on A_COMMITExecute()
// having passed: without that, a number that cannot be read would become 0 and a date or time
// invalid.
bulk::Input TF_kansei_meisai_ikkatsu::Input()
{
    return {.GENBA_ID = GenbaId,
            .first = DateText::parse(E_S_DATE->text()),
            .last = DateText::parse(E_E_DATE->text()),
            .JOBAN = timeOf(E_JOBAN->text()),
            .GEBAN = timeOf(E_GEBAN->text()),
            .YOTEI_SU = E_HAICHI_SU->text().trimmed().toInt(),
            .Y_SYUTSUDO_MIN = E_Y_SYUTSUDO_MIN->text().trimmed().toInt(),
            .BIKOU = E_BIKOU->text(),
            .evenOnDayOff = CB_YOTEI->isChecked(),
            .evenIfPlaced = CB_OTHER->isChecked(),
            .guards = bulk::guardsOf(rows())};
}

#include "moc_TF_kansei_meisai_ikkatsu.cpp"
