/*
 * Asks for a source site and the groups of data wanted, and copies those groups into the site open
 * in DM_db_m. Each change of the code looks up the site's name, and an empty name stops the
 * commit. The commit only sets OkFlg and closes; the caller then passes SourceId to the static
 * Copy. Copy reads the source with its own queries and writes into the open datasets, so the
 * target site and its pattern, equipment and allowance datasets must be open by then.
 */
#include "TF_genba_copy.h"
#include "TF_genba_list.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "ui/CaptionPanel.h"
#include "ui/Theme.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

// The one value of a bound query ("" when no row).
QString siteByCode(const QString &code, int column)
{
    // Column 0 gives the key and column 1 the name. A missing module, an unknown code and a
    // database error all end in the same empty text, which the callers treat as no site.
    if (!DM_db_m || code.isEmpty()) return {};
    try {
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT GENBA_ID, GENBA_NAME FROM T_GENBA WHERE GENBA_CD = :GENBA_CD"_s);
        q.bind(u"GENBA_CD"_s, code);
        q.exec();
        return q.next() ? q.value(column).toString() : QString();
    } catch (const fb::FbError &) {
        return {};
    }
}

// Rows of a table of the source site, each as column name -> value.
QList<QVariantMap> sourceRows(const QString &table, const QString &sourceId, const QString &order = {})
{
    // Unlike in siteByCode, an FbError is not caught here; it passes through Copy to the caller.
    QList<QVariantMap> rows;
    // Identifiers cannot be bound as parameters, so the table and the order go in as text and must
    // be constants of the code. The site key is bound.
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT * FROM %1 WHERE GENBA_ID = :GENBA_ID%2")
                                      .arg(table, order.isEmpty() ? QString() : u" ORDER BY "_s + order));
    q.bind(u"GENBA_ID"_s, sourceId);
    q.exec();
    while (q.next()) {
        QVariantMap row;
        // Keyed by name, so copying does not depend on the column order of SELECT *. The map is
        // case-sensitive: the names in the lists below must be spelled as the database reports
        // them.
        for (int i = 0; i < q.columnCount(); ++i) row.insert(q.columns()[i].name, q.value(i));
        rows << row;
    }
    return rows;
}

void editRow(ds::ClientDataSet &d)
{
    // A row already being edited or inserted is left in that state with its pending changes, so
    // this can be called repeatedly on the same row.
    if (d.state() == ds::DataSetState::Browse) d.edit();
}

// Each row of `patterns` takes the columns of the source row with its PATTERN_ID.
void pairPatterns(ds::ClientDataSet &patterns, const QList<QVariantMap> &source, const QStringList &columns)
{
    // Patterns are neither added nor removed. With source patterns 1, 3 and 9 and target patterns
    // 1, 2 and 3, rows 1 and 3 are overwritten, row 2 stays as it is and source row 9 is not used.
    QHash<QString, QVariantMap> byKey;
    for (const QVariantMap &r : source) byKey.insert(r.value(u"PATTERN_ID"_s).toString(), r);
    patterns.first();
    while (!patterns.eof()) {
        const auto it = byKey.constFind(patterns.fieldByName(u"PATTERN_ID"_s).asString());
        if (it != byKey.constEnd()) {
            editRow(patterns);
            for (const QString &c : columns) patterns.fieldByName(c).setValue(it->value(c));
            patterns.post();
        }
        patterns.next();
    }
}

// Replaces every row of `items` by the source rows, with new keys.
void replaceRows(ds::ClientDataSet &items, const QList<QVariantMap> &source, const QStringList &columns)
{
    items.first();
    // Deleting shifts the current row, so each pass goes back to the first until none is left. An
    // empty source therefore leaves `items` empty.
    while (!items.isEmpty()) {
        items.first();
        items.deleteRecord();
    }
    for (const QVariantMap &r : source) {
        // The callers' column lists name neither the row's key nor its site, so those values are
        // not carried over from the source and must come from the dataset itself.
        items.append();
        for (const QString &c : columns) items.fieldByName(c).setValue(r.value(c));
        items.post();
    }
}

}

QString TF_genba_copy::noSiteText() { return u"コピーする"_s + siteWord() + u"を選択してください。"_s; }
QString TF_genba_copy::noDataText() { return u"コピーするデータを選択してください。"_s; }

TF_genba_copy::TF_genba_copy(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_genba_copy"_s);
    setWindowTitle(u"設定コピー"_s);
    const QString word = siteWord();

    auto *source = new QGroupBox(u" コピー元の業務 "_s);
    auto *sl = new QHBoxLayout(source);
    auto *label = new CaptionPanel(word);
    label->setFixedWidth(70);
    E_GENBA_CD = new QLineEdit;
    E_GENBA_CD->setObjectName(u"E_GENBA_CD"_s);
    E_GENBA_CD->setMaxLength(10);
    E_GENBA_CD->setFixedWidth(90);
    E_GENBA_CD->setToolTip(word + u"のコード番号を入力します。"_s);
    B_GENBA = new QToolButton;
    B_GENBA->setObjectName(u"B_GENBA"_s);
    B_GENBA->setText(u"…"_s);
    E_GENBA_NAME = new QLineEdit;
    E_GENBA_NAME->setObjectName(u"E_GENBA_NAME"_s);
    E_GENBA_NAME->setReadOnly(true);
    E_GENBA_NAME->setFocusPolicy(Qt::NoFocus);
    QPalette readOnly = E_GENBA_NAME->palette();
    // A read-only line edit keeps its normal background, so the colour is set through the palette.
    readOnly.setColor(QPalette::Base, ui::Theme::current().readOnly);
    E_GENBA_NAME->setPalette(readOnly);
    E_GENBA_NAME->setMinimumWidth(240);
    sl->addWidget(label);
    sl->addWidget(E_GENBA_CD);
    sl->addWidget(B_GENBA);
    sl->addWidget(E_GENBA_NAME, 1);

    auto *groups = new QGroupBox(u" コピーするデータ "_s);
    auto *gl = new QVBoxLayout(groups);
    CB_KIHON = new QCheckBox(u"基本データ(&L)"_s);
    CB_SEIKYU = new QCheckBox(u"請求データ（資機材データを含む）(&M)"_s);
    CB_KYUYO = new QCheckBox(u"給与データ（手当データを含む）(&N)"_s);
    for (QCheckBox *b : {CB_KIHON, CB_SEIKYU, CB_KYUYO}) {
        b->setChecked(true);
        gl->addWidget(b);
    }
    CB_KIHON->setObjectName(u"CB_KIHON"_s);
    CB_SEIKYU->setObjectName(u"CB_SEIKYU"_s);
    CB_KYUYO->setObjectName(u"CB_KYUYO"_s);

    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_COMMIT = new QPushButton(u"実行(&E)"_s);
    // Push buttons in a QDialog are auto-default, which would let Enter press one of them. With
    // this off, Enter is left to the fields and to keyPressEvent.
    BB_CANCEL->setAutoDefault(false);
    BB_COMMIT->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BB_CANCEL);
    buttons->addWidget(BB_COMMIT);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(source);
    lay->addWidget(groups);
    lay->addLayout(buttons);

    A_COMMIT = new QAction(this);
    A_COMMIT->setObjectName(u"A_COMMIT"_s);
    A_COMMIT->setShortcut(Qt::Key_F8);
    A_COMMIT->setShortcutContext(Qt::WindowShortcut);
    // The action sits in no menu or toolbar, so its shortcut works only once it has been added to
    // the dialog.
    addAction(A_COMMIT);
    A_LIST = new QAction(this);
    A_LIST->setObjectName(u"A_LIST"_s);
    A_LIST->setShortcut(Qt::Key_F4);
    A_LIST->setShortcutContext(Qt::WindowShortcut);
    addAction(A_LIST);
    connect(A_COMMIT, &QAction::triggered, this, &TF_genba_copy::A_COMMITExecute);
    connect(BB_COMMIT, &QPushButton::clicked, this, &TF_genba_copy::A_COMMITExecute);
    connect(BB_CANCEL, &QPushButton::clicked, this, &QDialog::reject);
    connect(A_LIST, &QAction::triggered, this, [this] {
        // F4 works for the whole window but opens the picker only from the code field.
        if (E_GENBA_CD->hasFocus()) A_GENBA_LISTExecute();
    });
    connect(B_GENBA, &QToolButton::clicked, this, &TF_genba_copy::A_GENBA_LISTExecute);
    // Typed letters in upper case; the name of the site with that code.
    connect(E_GENBA_CD, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up == t) return;
        // setText moves the cursor to the end. Typing b between A and C leaves the cursor at 2,
        // and it must still be at 2 once the text is ABC. setText does not emit textEdited, so
        // this handler is not entered again.
        const int pos = E_GENBA_CD->cursorPosition();
        E_GENBA_CD->setText(up);
        E_GENBA_CD->setCursorPosition(pos);
    });
    // textChanged also fires for setText, so a code filled in by the picker or turned to upper
    // case gets its name too.
    connect(E_GENBA_CD, &QLineEdit::textChanged, this,
            [this](const QString &t) { E_GENBA_NAME->setText(siteByCode(t, 1)); });
    Ime::setMode(E_GENBA_CD, ImeMode::Close);
    FieldBehaviour::install(this, FieldBehaviour::All);
}

void TF_genba_copy::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Cleared on each showing, so a dialog shown again does not keep an earlier commit; cancelling
    // leaves it false.
    OkFlg = false;
    E_GENBA_CD->setFocus();
}

void TF_genba_copy::keyPressEvent(QKeyEvent *e)
{
    // Enter in a code without a name opens the picker; Esc cancels.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && E_GENBA_CD->hasFocus()
        && !E_GENBA_CD->text().isEmpty() && E_GENBA_NAME->text().isEmpty()) {
        A_GENBA_LISTExecute();
        return;
    }
    QDialog::keyPressEvent(e);
}

QString TF_genba_copy::SourceId() const { return siteByCode(E_GENBA_CD->text(), 0); }

void TF_genba_copy::A_GENBA_LISTExecute()
{
    TF_genba_list picker(this);
    const auto pick = picker.PickForCode(E_GENBA_CD->text().toUpper());
    // Cancelling the picker keeps the typed code.
    if (!pick.chosen) return;
    // Reads the code from the current row of the picker's dataset, which is still open here. An
    // empty list gives an empty code, and the name is then cleared through textChanged.
    E_GENBA_CD->setText(DM_db_list->CDS_GENBA_LIST.isActive() && !DM_db_list->CDS_GENBA_LIST.isEmpty()
                            ? DM_db_list->CDS_GENBA_LIST.fieldByName(u"GENBA_CD"_s).asString()
                            : QString());
    E_GENBA_CD->setFocus();
    E_GENBA_CD->setCursorPosition(E_GENBA_CD->text().size());
}

void TF_genba_copy::A_COMMITExecute()
{
    // When the connection check fails, the dialog stays open with its input.
    if (DM_db_m && !DM_db_m->DB_CONNECT_CHK()) return;
    if (E_GENBA_NAME->text().isEmpty()) {
        Msg::Warning(noSiteText(), this);
        E_GENBA_CD->setFocus();
        return;
    }
    if (!CB_KIHON->isChecked() && !CB_SEIKYU->isChecked() && !CB_KYUYO->isChecked()) {
        Msg::Warning(noDataText(), this);
        return;
    }
    SetOkFlg(true);
    accept();
}

void TF_genba_copy::Copy(const QString &sourceId, Groups groups)
{
    TDM_db_m &dm = *DM_db_m;
    ds::ClientDataSet &site = dm.CDS_GENBA;
    const QList<QVariantMap> rows = sourceRows(u"T_GENBA"_s, sourceId);
    // A source that can no longer be found ends the copy before the open site is touched.
    if (rows.isEmpty()) return;
    const QVariantMap &src = rows.first();
    // Sets the fields without posting, so the site row stays in edit state with these values
    // pending.
    auto take = [&](const QStringList &columns) {
        editRow(site);
        for (const QString &c : columns) site.fieldByName(c).setValue(src.value(c));
    };
    if (groups.basic) {
        editRow(site);
        site.fieldByName(u"SYOZOKU_ID"_s).setValue(src.value(u"SYOZOKU_ID"_s));
        // Marks the copy by its name: site A becomes "コピー ～ A". The reading is copied unchanged
        // below, and GENBA_CD is in none of the lists, so the open site keeps its own code.
        site.fieldByName(u"GENBA_NAME"_s).setValue(u"コピー ～ "_s + src.value(u"GENBA_NAME"_s).toString());
        // The names are split at single spaces, so each string piece must end in exactly one; a
        // second space would give an empty field name.
        take(QString::fromLatin1("GENBA_NAME_KANA GENBA_WORK G_SYOZOKU_ID CUST_ID BASYO_ID SENPO_KATAGAKI SENPO_NAME "
                                 "SENPO_TEL SENPO_MAIL END_FLG START_DATE END_DATE SUN MON TUE WED THU FRI SAT "
                                 "START_TIME END_TIME HITSUYO_SU KANSEIKAN YUBIN ADDRESS1 ADDRESS2 ADDRESS3 "
                                 "ADDRESS4 ADDRESS5 TEL FAX BIKOU")
                 .split(QLatin1Char(' ')));
    }
    if (groups.billing) {
        take({u"S_TSUKI_TANKA"_s, u"HASU_SYORI"_s});
        // Copied only when set in the source: a source value of 0 leaves a 1 in the open site as
        // it is.
        if (src.value(u"S_KYUKEI_CAL_FLG"_s).toInt() == 1) take({u"S_KYUKEI_CAL_FLG"_s});
        pairPatterns(dm.CDS_S_PATTERN, sourceRows(u"T_S_PATTERN"_s, sourceId, u"PATTERN_ID"_s),
                     QString::fromLatin1("WORK_KUBUN KYUJITSU_KUBUN KIHON_JIKAN KYUKEI_JIKAN TANKA CAL_KUBUN "
                                         "HAYADE_TANKA ZANGYO_TANKA")
                         .split(QLatin1Char(' ')));
        // Both equipment tables, T_G_S_BETTO and T_G_S_BETTO_TSUKI, take the same columns.
        const QStringList items{u"BETTO_ID"_s, u"SU"_s, u"TANKA"_s, u"G_TANKA"_s};
        replaceRows(dm.CDS_G_S_BETTO, sourceRows(u"T_G_S_BETTO"_s, sourceId), items);
        replaceRows(dm.CDS_G_S_BETTO_TSUKI, sourceRows(u"T_G_S_BETTO_TSUKI"_s, sourceId), items);
    }
    if (groups.pay) {
        // Each rate has a second column ending in _F: K_HAYADE_RITSU also gives K_HAYADE_RITSU_F.
        // The eight names become sixteen columns, and take gets eighteen with the two times.
        QStringList rates;
        for (const char *r : {"K_HAYADE_RITSU", "K_ZANGYO_RITSU", "K_ZANGYO60_RITSU", "K_SHINYA_RITSU",
                              "K_KYUJITSU_RITSU", "K_CHIKOKU_RITSU", "K_SOTAI_RITSU", "K_KEKKIN_RITSU"})
            rates << QString::fromLatin1(r) << QString::fromLatin1(r) + u"_F"_s;
        take(rates + QStringList{u"SHINYA_S_TIME"_s, u"SHINYA_E_TIME"_s});
        if (src.value(u"K_KYUKEI_CAL_FLG"_s).toInt() == 1) take({u"K_KYUKEI_CAL_FLG"_s});
        QStringList columns = QString::fromLatin1("WORK_KUBUN KYUJITSU_KUBUN KIHON_JIKAN KYUKEI_JIKAN_D KYUKEI_JIKAN_N "
                                                  "KYUKEI_JIKAN CAL_KUBUN_GEKKYU CAL_KUBUN_NIKKYU CAL_KUBUN_JIKYU "
                                                  "GEKKYU_RITSU NIKKYU_RITSU JIKYU_RITSU")
                                  .split(QLatin1Char(' '));
        // Adds twelve columns to the twelve above, from HI_TANKA1 and JIKAN_TANKA1 up to HI_TANKA6
        // and JIKAN_TANKA6.
        for (int i = 1; i <= 6; ++i) columns << QStringLiteral("HI_TANKA%1").arg(i) << QStringLiteral("JIKAN_TANKA%1").arg(i);
        pairPatterns(dm.CDS_K_PATTERN, sourceRows(u"T_K_PATTERN"_s, sourceId, u"PATTERN_ID"_s), columns);
        replaceRows(dm.CDS_G_K_TEATE, sourceRows(u"T_G_K_TEATE"_s, sourceId),
                    {u"TEATE_ID"_s, u"OUT_KUBUN"_s, u"KIN"_s, u"K_PATTERN_ID"_s});
    }
}

#include "moc_TF_genba_copy.cpp"
