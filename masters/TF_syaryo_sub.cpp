/*
 * Edits one vehicle record in a dialog built on CodeEditDialog. Most fields are bound to the
 * dataset and write themselves, but two are kept in step by hand. The out-of-use box is read in
 * afterDataSetOpen and written back in beforeStore, and the affiliation's name is looked up again
 * whenever the dataset reports a change. List and calendar buttons trigger actions that
 * A_LISTByField also reaches from the focused field, and the picked value goes into the record,
 * which is put into edit first if necessary.
 */
#include "TF_syaryo_sub.h"

#include "core/CodeTables.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_syozoku_list.h"
#include "ui/TF_calendar.h"
#include "ui/Messages.h"
#include "ui/DbTextControls.h"
#include "ui/Theme.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

constexpr int kRowHeight = 22;

// Returns the widget it was given, so it can be used inside the rows().add calls.
QWidget *fit(QWidget *w, int width)
{
    w->setFixedSize(width, kRowHeight);
    return w;
}

// The remark: lines end in CR LF as the other programs of the company
// expect; an empty remark is stored as null.
class RemarkMemo : public DBMemo {
public:
    using DBMemo::DBMemo;
    bool updateRecord() override
    {
        return writePending(this, [this](ds::Field &f) {
            QString t = toPlainText();
            // toPlainText separates lines with a single LF, so no CR is doubled here: "a", LF, "b"
            // becomes four characters.
            t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            f.setValue(t.isEmpty() ? QVariant() : QVariant(t));
        });
    }
};


}

TF_syaryo_sub::TF_syaryo_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("車両登録"),
                      .clientSize = {328, 462},
                      .table = QStringLiteral("T_SYARYO"),
                      .hintWord = QStringLiteral("車両"),
                      .nameLabel = QStringLiteral("車両名"),
                      .nameMessage = QStringLiteral("車両名を入力してください。")},
                     parent)
{
    setObjectName(QStringLiteral("F_syaryo_sub"));
    // The dataset draws the key at its first post and keeps it.
    setKeyRule({});
    ds::ClientDataSet &d = dataSet();

    A_CB_READ = new QAction(this);
    A_SYOZOKU_LIST = new QAction(this);
    A_TOROKU_DATE = new QAction(this);
    A_SYAKEN_DATE = new QAction(this);
    connect(A_CB_READ, &QAction::triggered, this, &TF_syaryo_sub::A_CB_READExecute);
    connect(A_SYOZOKU_LIST, &QAction::triggered, this, &TF_syaryo_sub::A_SYOZOKU_LISTExecute);
    connect(A_TOROKU_DATE, &QAction::triggered, this, &TF_syaryo_sub::A_TOROKU_DATEExecute);
    connect(A_SYAKEN_DATE, &QAction::triggered, this, &TF_syaryo_sub::A_SYAKEN_DATEExecute);

    // 328 is the client width given to the base above and has to change with it. The result is
    // 218, which leaves 218 - 70 - 4 = 144 for the affiliation's name.
    const int wide = 328 - 100 - 2 - 8;
    // Affiliation: its code, and beside it its name.
    DBE_SYOZOKU_ID = new DBComboEdit(d, QStringLiteral("SYOZOKU_ID"));
    DBE_SYOZOKU_ID->setObjectName(QStringLiteral("DBE_SYOZOKU_ID"));
    DBE_SYOZOKU_ID->setUpperCase(true);
    Ime::setMode(DBE_SYOZOKU_ID, ImeMode::Close);
    DBE_SYOZOKU_ID->setToolTip(QStringLiteral("所属のコード番号を入力します。　[F4]キーでリストを表示します。"));
    connect(DBE_SYOZOKU_ID, &DBComboEdit::buttonClicked, A_SYOZOKU_LIST, &QAction::trigger);
    // A plain line edit, not bound to the dataset, because the record holds only the affiliation's
    // key. It takes no focus, and showSyozokuName fills it.
    DBE_SYOZOKU_NAME = new QLineEdit;
    DBE_SYOZOKU_NAME->setObjectName(QStringLiteral("DBE_SYOZOKU_NAME"));
    DBE_SYOZOKU_NAME->setReadOnly(true);
    DBE_SYOZOKU_NAME->setFocusPolicy(Qt::NoFocus);
    QPalette pal = DBE_SYOZOKU_NAME->palette();
    pal.setColor(QPalette::Base, ui::Theme::current().readOnly);
    DBE_SYOZOKU_NAME->setPalette(pal);
    rows().add(QStringLiteral("所属"), {fit(DBE_SYOZOKU_ID, 70), fit(DBE_SYOZOKU_NAME, wide - 70 - 4)});
    // All three signals are needed, as the key can change by a reload, by an edit of the row or by
    // a move to another one.
    connect(&d, &ds::ClientDataSet::reset, this, &TF_syaryo_sub::showSyozokuName);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_syaryo_sub::showSyozokuName);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_syaryo_sub::showSyozokuName);

    DBCB_SYARYO_KUBUN = suggestionBox(edit(QStringLiteral("SYARYO_KUBUN"), ImeMode::Open, QStringLiteral("車両区分を入力します。")));
    rows().add(QStringLiteral("車両区分"), fit(DBCB_SYARYO_KUBUN, wide));
    DBCB_MAKER_NAME = suggestionBox(edit(QStringLiteral("MAKER_NAME"), ImeMode::Open, QStringLiteral("メーカーを入力します。")));
    rows().add(QStringLiteral("メーカー"), fit(DBCB_MAKER_NAME, wide));
    DBE_SYAMEI = edit(QStringLiteral("SYAMEI"), ImeMode::Open, QStringLiteral("車名を入力します。"));
    rows().add(QStringLiteral("車名"), fit(DBE_SYAMEI, wide));
    DBE_SYARYO_NO = edit(QStringLiteral("SYARYO_NO"), ImeMode::Open, QStringLiteral("ナンバーを入力します。"));
    rows().add(QStringLiteral("ナンバー"), fit(DBE_SYARYO_NO, wide));
    DBE_TEIIN = edit(QStringLiteral("TEIIN"), ImeMode::Close, QStringLiteral("定員を入力します。"));
    DBE_TEIIN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows().add(QStringLiteral("定員"), {fit(DBE_TEIIN, 50), new QLabel(QStringLiteral("人"))});

    // Field and object names are plain ASCII, but the hint is Japanese text in a narrow literal
    // and has to be read as UTF-8.
    auto dateEdit = [&](const char *field, const char *name, const char *hint, QAction *pick) {
        auto *e = new DBComboEdit(d, QString::fromLatin1(field));
        e->setObjectName(QString::fromLatin1(name));
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(QString::fromUtf8(hint));
        connect(e, &DBComboEdit::buttonClicked, pick, &QAction::trigger);
        return e;
    };
    DBE_TOROKU_DATE = dateEdit("TOROKU_DATE", "DBE_TOROKU_DATE", "登録日を入力します。　[F4]キーでカレンダーを表示します。",
                               A_TOROKU_DATE);
    rows().add(QStringLiteral("登録日"), fit(DBE_TOROKU_DATE, 100));
    DBE_SYAKEN_DATE = dateEdit("SYAKEN_DATE", "DBE_SYAKEN_DATE", "次回車検日を入力します。　[F4]キーでカレンダーを表示します。",
                               A_SYAKEN_DATE);
    rows().add(QStringLiteral("次回車検日"), fit(DBE_SYAKEN_DATE, 100));

    auto *memo = new RemarkMemo(d, QStringLiteral("BIKOU"));
    DBMemo1 = memo;
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    Ime::setMode(DBMemo1, ImeMode::Open);
    DBMemo1->setToolTip(QStringLiteral("備考欄です。"));
    DBMemo1->setFixedSize(wide, 120);
    rows().add(QStringLiteral("備考"), DBMemo1);

    // Not bound to the dataset, so a click alone does not put the record into edit; the state
    // reaches the field in beforeStore.
    CB_DISABLE_FLG = new QCheckBox(QStringLiteral("使用不可(&D)"));
    CB_DISABLE_FLG->setObjectName(QStringLiteral("CB_DISABLE_FLG"));
    CB_DISABLE_FLG->setToolTip(QStringLiteral("使用不可の場合、チェックします。"));
    addBesideCode(CB_DISABLE_FLG);
}

void TF_syaryo_sub::showEvent(QShowEvent *e)
{
    // The suggestions are read again at every showing, so they include makers and kinds stored
    // since the last one.
    A_CB_READExecute();
    CodeEditDialog::showEvent(e);
}

void TF_syaryo_sub::A_CB_READExecute()
{
    readSuggestions(DBCB_MAKER_NAME, DM_db_m->SQLC_DB, QStringLiteral("SELECT DISTINCT MAKER_NAME FROM T_SYARYO ORDER BY 1 "));
    readSuggestions(DBCB_SYARYO_KUBUN, DM_db_m->SQLC_DB, QStringLiteral("SELECT DISTINCT SYARYO_KUBUN FROM T_SYARYO ORDER BY 1 "));
}

void TF_syaryo_sub::afterDataSetOpen()
{
    const ds::Field *f = dataSet().findField(QStringLiteral("DISABLE_FLG"));
    // A null or missing field counts as usable and leaves the box unchecked.
    CB_DISABLE_FLG->setChecked(f && f->asString() == codes::words::OutOfUse);
    showSyozokuName();
}

void TF_syaryo_sub::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    // A field can be set only in an edited record; a new record or one already being edited is
    // left in its state.
    if (d.state() == ds::DataSetState::Browse) d.edit();
    // A usable vehicle is stored as null, not as a word of its own, which matches the reading in
    // afterDataSetOpen.
    d.fieldByName(QStringLiteral("DISABLE_FLG"))
        .setValue(CB_DISABLE_FLG->isChecked() ? QVariant(codes::words::OutOfUse) : QVariant());
}

void TF_syaryo_sub::showSyozokuName()
{
    QString name;
    ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() ? d.findField(QStringLiteral("SYOZOKU_ID")) : nullptr;
    // The name comes from the lookup copy, so no query runs at each change of row. Without a key,
    // or while the copy is not open, the box is emptied and does not keep the name of the previous
    // record.
    if (f && !f->isNull() && DM_db_lookup && DM_db_lookup->CDS_T_SYOZOKU.isActive())
        name = DM_db_lookup->CDS_T_SYOZOKU.lookup(QStringLiteral("SYOZOKU_ID"), f->asString(),
                                                  QStringLiteral("SYOZOKU_NAME")).toString();
    DBE_SYOZOKU_NAME->setText(name);
}

void TF_syaryo_sub::A_LISTByField()
{
    QWidget *f = QApplication::focusWidget();
    // The focus may lie on a part inside a combined control, so a child of the field counts as
    // well. Without a focused widget nothing matches and nothing is triggered.
    auto in = [f](QWidget *w) { return f && (f == w || w->isAncestorOf(f)); };
    if (in(DBE_CD)) A_MAX_CODENO->trigger();
    else if (in(DBE_SYOZOKU_ID)) A_SYOZOKU_LIST->trigger();
    else if (in(DBE_TOROKU_DATE)) A_TOROKU_DATE->trigger();
    else if (in(DBE_SYAKEN_DATE)) A_SYAKEN_DATE->trigger();
}

void TF_syaryo_sub::A_SYOZOKU_LISTExecute()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    const ds::Field &field = d.fieldByName(QStringLiteral("SYOZOKU_ID"));
    const QString code = field.isNull() ? QString() : field.displayText();
    TF_syozoku_list picker(this);
    const PickerDialog::Pick pick = picker.PickForCode(code);
    // Cancelling leaves the record alone. A choice with an empty key is a choice too: it sets the
    // field to null below.
    if (!pick.chosen) return;
    // Checked only after the picker has closed, so cancelling it does not leave the record in
    // edit.
    if (d.state() == ds::DataSetState::Browse) {
        if (d.isEmpty()) d.append(); else d.edit();
    }
    d.fieldByName(QStringLiteral("SYOZOKU_ID")).setValue(pick.key.isEmpty() ? QVariant() : QVariant(pick.key));
    // The control is told to show the new value, and the cursor goes behind it so that typing
    // continues at the end.
    DBE_SYOZOKU_ID->reload();
    DBE_SYOZOKU_ID->setCursorPosition(DBE_SYOZOKU_ID->text().size());
}

void TF_syaryo_sub::A_TOROKU_DATEExecute() { pickDate(QStringLiteral("TOROKU_DATE"), QStringLiteral("登録日")); }
void TF_syaryo_sub::A_SYAKEN_DATEExecute() { pickDate(QStringLiteral("SYAKEN_DATE"), QStringLiteral("次回車検日")); }

void TF_syaryo_sub::pickDate(const QString &field, const QString &caption)
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    // Text typed but not yet written goes into the record first, so the calendar opens on the date
    // seen in the field and not on an older one.
    for (DataControl *c : DataControl::controlsIn(this))
        if (c->fieldName() == field) c->updateRecord();
    TF_calendar cal(this);
    cal.setWindowTitle(caption);
    const QDateTime current = d.fieldByName(field).value().toDateTime();
    // An empty date opens the calendar on today.
    cal.SetDate(current.isValid() ? current.date() : QDate::currentDate());
    Msg::Exec(&cal);
    if (!cal.OkFlg()) return;
    // The write above may already have started an edit, so the state is tested here and not at the
    // beginning.
    if (d.state() == ds::DataSetState::Browse) {
        if (d.isEmpty()) d.append(); else d.edit();
    }
    // Stored as midnight of the chosen day, without a time of day.
    d.fieldByName(field).setValue(QDateTime(cal.CalendarDate(), QTime(0, 0)));
}

#include "moc_TF_syaryo_sub.cpp"
