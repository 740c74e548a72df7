/*
 * Builds and runs the dialog for one guidance header and its list of target guards, working on two
 * datasets that its declaration points to and that it does not own. The constructor creates the
 * actions, fields and grid but places nothing; a derived class arranges them by passing its rows
 * to layOut(). Header signals lead to showNames(), which fills the site and instructor name boxes.
 * Guards enter the grid by two paths, A_INSERTExecute() for a further row and targetPick() for the
 * current cell, and both treat a guard who is listed already in their own way.
 */
#include "GuidanceEditor.h"
#include "TF_ap_kyoiku.h"

#include "KyoikuRows.h"
#include "TF_kyoiku_syain_list.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_syain_list.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/WaitCursor.h"
#include "ui/DetailGrid.h"
#include "ui/DialogParts.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Makes the current row writable before a value is set. A dataset already in Edit or Insert is
// left as it is, so a half-entered row is kept; an empty one gets a first row, since there is
// nothing to edit.
void guidanceEditRow(ds::ClientDataSet &d)
{
    if (d.state() != ds::DataSetState::Browse) return;
    if (d.isEmpty()) d.append();
    else d.edit();
}

bool guidanceWithin(const QWidget *outer, const QWidget *w) { return w && (w == outer || outer->isAncestorOf(w)); }

}

QString GuidanceEditor::limitText(int limit) { return QString::number(limit) + u"人までしか登録できません。"_s; }

// The base is initialised before m_guidance, so the declaration is still whole while its parts are
// copied for EditDialog and is moved from afterwards. The body must therefore read m_guidance and
// not the parameter.
GuidanceEditor::GuidanceEditor(GuidanceEditorDeclaration guidance, QWidget *parent)
    : EditDialog({.master = guidance.header,
                  .keyField = guidance.keyField,
                  .details = {guidance.targets},
                  .save = guidance.save,
                  .failureText = conflictText(),
                  .ownLayout = true},
                 parent),
      m_guidance(std::move(guidance))
{
    setObjectName(m_guidance.formName);
    setWindowTitle(m_guidance.caption);
    setMinimumSize(m_guidance.minimumSize);
    A_COMMIT->setText(u"登録 ［F11］"_s);
    BB_COMMIT->setText(A_COMMIT->text());
    A_CANCEL->setText(u"中止 ［F12］"_s);
    BB_CANCEL->setText(A_CANCEL->text());

    const auto action = [this](const QString &name, const QString &text, const QKeySequence &key, const QString &hint) {
        QAction *a = dialogAction(name, key);
        a->setText(text);
        a->setToolTip(hint);
        return a;
    };
    A_INSERT = action(u"A_INSERT"_s, u"追加 ［F1］"_s, Qt::Key_F1, u"隊員を追加します。"_s);
    A_DELETE = action(u"A_DELETE"_s, u"削除 ［F3］"_s, Qt::Key_F3, u"選択している隊員を削除します。"_s);
    A_READ = action(m_guidance.readName, m_guidance.readCaption, Qt::Key_F5, m_guidance.readHint);
    A_PRINT = action(u"A_PRINT"_s, u" 印刷 ［F9］ "_s, Qt::Key_F9, m_guidance.printHint);
    connect(A_PRINT, &QAction::triggered, this, [this] {
        // Pending entries are posted; nothing is saved.
        RxDBGrid1->postPending();
        ds::ClientDataSet &h = *m_guidance.header;
        if (h.isEditing()) h.post();
        ToolBar1->setFocus();
        const Hourglass wait;
        TF_ap_kyoiku::Run(m_guidance.printName, m_guidance.printAction);
    });
    A_SHIDO_DATE = dialogAction(u"A_SHIDO_DATE"_s);
    A_GENBA_LIST = dialogAction(u"A_GENBA_LIST"_s);
    A_S_SYAIN_LIST = dialogAction(u"A_S_SYAIN_LIST"_s);
    A_TARGET_LIST = dialogAction(u"A_TARGET_LIST"_s);
    connect(A_INSERT, &QAction::triggered, this, &GuidanceEditor::A_INSERTExecute);
    connect(A_DELETE, &QAction::triggered, this, &GuidanceEditor::A_DELETEExecute);
    connect(A_SHIDO_DATE, &QAction::triggered, this, [this] { pickDate(DBE_SHIDO_DATE, u"実施日"_s); });
    connect(A_GENBA_LIST, &QAction::triggered, this, [this] {
        TF_genba_list p(this);
        pickCode(DBE_GENBA_ID, p);
    });
    connect(A_S_SYAIN_LIST, &QAction::triggered, this, [this] {
        TF_kyoiku_syain_list p(this);
        pickCode(DBE_S_SYAIN_ID, p);
    });
    connect(A_TARGET_LIST, &QAction::triggered, this, &GuidanceEditor::targetPick);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addActions({A_INSERT, A_DELETE, A_READ, A_PRINT});

    const QString site = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    DBE_SHIDO_DATE = buttonEdit(u"SHIDO_DATE"_s, A_SHIDO_DATE, u"実施日を入力します。"_s);
    DBE_SHIDO_DATE->setObjectName(u"DBE_SHIDO_DATE"_s);
    DBE_GENBA_ID = buttonEdit(u"GENBA_ID"_s, A_GENBA_LIST,
                              site + u"のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_GENBA_ID->setObjectName(u"DBE_GENBA_ID"_s);
    DBE_GENBA_NAME = nameBox(u"DBE_GENBA_NAME"_s);
    DBE_S_SYAIN_ID = buttonEdit(u"S_SYAIN_ID"_s, A_S_SYAIN_LIST,
                                u"指導担当者のコード番号を入力します。　[F4]キーでリストを表示します。"_s);
    DBE_S_SYAIN_ID->setObjectName(u"DBE_S_SYAIN_ID"_s);
    DBE_S_SYAIN_NAME = nameBox(u"DBE_S_SYAIN_NAME"_s);
    ds::ClientDataSet &h = header();
    // The name boxes get their text from showNames(), so it has to run on a changed row, on a move
    // to another row and on a reset; otherwise a box could keep the name of an earlier code.
    for (auto signal : {&ds::ClientDataSet::rowChanged, &ds::ClientDataSet::currentChanged})
        connect(&h, signal, this, &GuidanceEditor::showNames);
    connect(&h, &ds::ClientDataSet::reset, this, &GuidanceEditor::showNames);

    RxDBGrid1 = new DetailGrid(targets());
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->setToolTip(u"ダブルクリックで対象者を追加します。"_s);
    RxDBGrid1->SetColumns({{.fieldName = u"SYAIN_ID"_s, .title = u"CodeNo"_s, .width = 75,
                            .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter, .imeMode = ImeMode::Close},
                           {.fieldName = u"SYAIN_NAME"_s, .title = u"氏名"_s, .width = 248,
                            .titleAlignment = Qt::AlignCenter, .imeMode = ImeMode::DontCare}});
    RxDBGrid1->setReadOnlyColumns({u"SYAIN_NAME"_s});
    RxDBGrid1->setKeyColumns({u"SYAIN_ID"_s});
    connect(RxDBGrid1, &DetailGrid::pickRequested, this, &GuidanceEditor::targetPick);
    MainLink::gridSetup(RxDBGrid1, m_guidance.formName);
    onF4(RxDBGrid1, A_TARGET_LIST);
    RxDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *add = new QAction(u"隊員追加"_s, RxDBGrid1);
    // The menu entries trigger the tool bar's actions, so both ways run the same handler.
    connect(add, &QAction::triggered, A_INSERT, &QAction::trigger);
    auto *remove = new QAction(u"隊員削除"_s, RxDBGrid1);
    connect(remove, &QAction::triggered, A_DELETE, &QAction::trigger);
    RxDBGrid1->addActions({add, remove});
    // Two filters are needed: double clicks arrive at the viewport, while the resize that
    // eventFilter() looks for is the grid's own.
    RxDBGrid1->viewport()->installEventFilter(this);
    RxDBGrid1->installEventFilter(this);
    setFirstField(DBE_SHIDO_DATE);
}

GuidanceEditor::~GuidanceEditor()
{
    // The header dataset can outlive the dialog. QObject drops connections only in its own
    // destructor, so without this a signal raised while the base classes are torn down would reach
    // showNames() after this class's part is gone.
    disconnect(&header(), nullptr, this, nullptr);
}

ds::ClientDataSet &GuidanceEditor::header() const { return dataSet(); }

ShidoNewRecord GuidanceEditor::newRecord() const
{
    // The copy source is held in a QPointer and read at the time of the call, so a list destroyed
    // since SetCopyDataSet() comes out as null and not as a dangling pointer.
    ShidoNewRecord r = m_new;
    r.copySource = m_copySource;
    return r;
}

ds::ClientDataSet &GuidanceEditor::targets() const { return *m_guidance.targets; }

DBMemo *GuidanceEditor::memo(const QString &field, const QString &hint)
{
    auto *m = new DBMemo(header(), field);
    m->setObjectName(u"DBM_"_s + field);
    m->setToolTip(hint);
    Ime::setMode(m, ImeMode::Open);
    return m;
}

// Puts the rows into a two-column grid between the tool bar and the buttons; a row without a
// caption spans both columns. To be called once per dialog, because a Qt widget accepts one layout
// and this creates it.
void GuidanceEditor::layOut(const QList<Row> &rows)
{
    auto *fields = new QGridLayout;
    fields->setSpacing(3);
    int r = 0;
    for (const Row &row : rows) {
        if (!row.caption.isEmpty()) {
            auto *c = new CaptionPanel(row.caption);
            c->setFixedWidth(90);
            // A caption with a line break gets the height of two rows. A one-line caption is fixed
            // to one row unless its row stretches; then it grows along with the field.
            if (row.caption.contains(u'\n')) c->setFixedHeight(2 * DialogParts::RowHeight);
            else if (row.stretch == 0) c->setFixedHeight(DialogParts::RowHeight);
            fields->addWidget(c, r, 0);
            fields->addWidget(row.field, r, 1);
        } else {
            fields->addWidget(row.field, r, 0, 1, 2);
        }
        fields->setRowStretch(r, row.stretch);
        ++r;
    }
    fields->setColumnStretch(1, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(modeBar({ToolBar1}));
    main->addLayout(fields, 1);
    main->addLayout(DialogParts::buttonRow({BB_COMMIT, BB_CANCEL}));
    keepSize(m_guidance.designedSize);
}

QWidget *GuidanceEditor::siteRow()
{
    return DialogParts::inRow({DialogParts::sized(DBE_GENBA_ID, 90), DialogParts::sized(DBE_GENBA_NAME, 220)});
}

QWidget *GuidanceEditor::instructorRow()
{
    return DialogParts::inRow({DialogParts::sized(DBE_S_SYAIN_ID, 90), DialogParts::sized(DBE_S_SYAIN_NAME, 220)});
}

void GuidanceEditor::afterDataSetOpen() { showNames(); }

void GuidanceEditor::showEvent(QShowEvent *e)
{
    EditDialog::showEvent(e);
    // On showing, the name column is fitted only if no layout file is stored, which leaves stored
    // widths alone at this point. A resize of the grid fits the column in either case.
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFile::exists(RxDBGrid1->LayoutFile())) fitNameColumn();
}

void GuidanceEditor::fitNameColumn() { MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"SYAIN_NAME"_s); }

bool GuidanceEditor::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        A_INSERT->trigger();
        // Returning true ends the event here, so the grid does not also act on the double click.
        return true;
    }
    if (o == RxDBGrid1 && e->type() == QEvent::Resize) fitNameColumn();
    return EditDialog::eventFilter(o, e);
}

void GuidanceEditor::showNames()
{
    ds::ClientDataSet &h = header();
    for (auto [box, field] : {std::pair{DBE_GENBA_NAME, "GENBA_NAME"}, std::pair{DBE_S_SYAIN_NAME, "S_SYAIN_NAME"}}) {
        // A closed dataset or an absent field empties the box, so no earlier name stays on
        // display.
        const ds::Field *f = h.isActive() ? h.findField(QString::fromLatin1(field)) : nullptr;
        box->setText(f ? f->asString() : QString());
    }
}

// Adds a guard chosen in the picker as a further row. A cancelled picker or an empty key changes
// nothing more. When addGuardRow() returns false, the cursor moves to the guard's row if the
// declaration asks for it.
void GuidanceEditor::A_INSERTExecute()
{
    ds::ClientDataSet &t = targets();
    if (!t.isActive()) return;
    // Runs before the count, so the limit is tested against the list as this call leaves it. With
    // a limit of 10, nine rows let the picker open and ten give the warning; a limit of 0 skips
    // the test.
    kyoiku::postGuardRow(t);
    if (m_guidance.targetLimit > 0 && t.recordCount() >= m_guidance.targetLimit) {
        Msg::Warning(limitText(m_guidance.targetLimit), this);
        return;
    }
    TF_syain_list p(this);
    const QVariant date = header().fieldByName(u"SHIDO_DATE"_s).value();
    // The picker gets the guidance date as text when there is one; with a null date it opens
    // without this setting.
    if (!date.isNull()) p.SetTaisyaDate(date.toDateTime().date().toString(u"yyyy/MM/dd"_s));
    p.SYAIN_LIST_OPEN(QString());
    Msg::Exec(&p);
    if (!p.OkFlg || p.SelectId.isEmpty()) return;
    RxDBGrid1->setFocus();
    if (kyoiku::addGuardRow(t, p.SelectId)) RxDBGrid1->moveToNextCell();
    else if (m_guidance.addMovesToListed) t.locate(u"SYAIN_ID"_s, p.SelectId);
}

void GuidanceEditor::A_DELETEExecute()
{
    if (!targets().isActive() || targets().isEmpty()) return;
    DialogParts::deleteRow(targets(), u"選択している隊員を削除してよろしいですか？"_s, this);
}

void GuidanceEditor::targetPick()
{
    TF_syain_list p(this);
    const QVariant date = header().fieldByName(u"SHIDO_DATE"_s).value();
    if (!date.isNull()) p.SetTaisyaDate(date.toDateTime().date().toString(u"yyyy/MM/dd"_s));
    // Text typed in the open cell becomes the picker's starting code, trimmed and in upper case: "
    // ab12 " is passed as "AB12".
    const PickerDialog::Pick chosen = p.PickForCode(RxDBGrid1->takeEditingText().trimmed().toUpper());
    if (!chosen.chosen || chosen.key.isEmpty()) return;
    ds::ClientDataSet &t = targets();
    // Row numbers count from 1. An inserted row gives 0, which equals no r + 1, so the loop below
    // then skips no row.
    const int current = t.state() == ds::DataSetState::Insert ? 0 : t.recNo();
    int holder = 0;
    // Looks for the chosen guard in rows other than the current one. With the cursor on row 3 and
    // the guard on row 1, r = 0 sets holder to 1; finding him on row 3 itself does not count.
    for (int r = 0; r < t.visibleRowCount(); ++r)
        if (r + 1 != current && t.valueAt(r, t.fieldByName(u"SYAIN_ID"_s)).toString() == chosen.key) holder = r + 1;
    if (holder) {
        // An inserted row is not posted yet, so it is cancelled; a posted one is deleted, here
        // without the question that A_DELETEExecute() asks.
        if (t.state() == ds::DataSetState::Insert) t.cancel();
        else if (!t.isEmpty()) t.deleteRecord();
        // Located by key and not by holder, because a deletion shifts the rows below it: after row
        // 2 goes, a guard from row 5 is on row 4.
        t.locate(u"SYAIN_ID"_s, chosen.key);
        return;
    }
    // The new code is set on the row but not posted here.
    guidanceEditRow(t);
    t.fieldByName(u"SYAIN_ID"_s).setValue(chosen.key);
    RxDBGrid1->moveToNextCell();
}

#include "moc_GuidanceEditor.cpp"
