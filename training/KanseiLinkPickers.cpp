/*
 * Lets a control record be linked to a training record, a guidance plan or a guidance record, each
 * kind having its own picker and editor but sharing one set of functions switched by Kind.
 * install() hands these functions to the control editor as services, and it has to run before they
 * can be used there. A picker queries its list by date, and for guidance also by the control's
 * site, then leaves its answer in OkFlg and SelectId. New, copy and edit go through openEditor,
 * which presets a new record from the current control row and returns the saved key, or an empty
 * string when nothing was committed.
 */
#include "KanseiLinkPickers.h"

#include "TDM_db_kyoiku.h"
#include "TF_kyoiku_j_sub.h"
#include "TF_shido_j_sub.h"
#include "TF_shido_k_sub.h"

#include "control/TDM_db_kansei.h"
#include "core/TDM_db_list.h"
#include "platform/Registry.h"
#include "ui/CaptionPanel.h"
#include "ui/CheckMark.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/DialogParts.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

// Each points to the first live picker of its class; further instances do not replace it, and a
// QPointer turns null when its object is destroyed.
QPointer<TF_kansei_kyoiku_j_list> F_kansei_kyoiku_j_list;
QPointer<TF_kansei_shido_k_list> F_kansei_shido_k_list;
QPointer<TF_kansei_shido_j_list> F_kansei_shido_j_list;

// ---------------------------------------------------------------------------
// The families

namespace kanseilinks {

QString keyField(Kind kind)
{
    switch (kind) {
    case Kind::KyoikuJ: return u"JISSHI_ID"_s;
    case Kind::ShidoK: return u"SHIDO_K_ID"_s;
    case Kind::ShidoJ: return u"SHIDO_J_ID"_s;
    }
    return {};
}

// The names are handed to MainLink::mayOpen before a picker changes a record, and the declarations
// below use the same ones.
QString rightAction(Kind kind)
{
    switch (kind) {
    case Kind::KyoikuJ: return u"A_KYOIKU_J"_s;
    case Kind::ShidoK: return u"A_SHIDO_K"_s;
    case Kind::ShidoJ: return u"A_SHIDO_J"_s;
    }
    return {};
}

namespace {

// Dereferences DM_db_kyoiku without a test, so callers must have checked it. KyoikuJ leaves the
// switch and reaches the last return.
ds::ClientDataSet &linkRecordOf(Kind kind)
{
    switch (kind) {
    case Kind::ShidoK: return DM_db_kyoiku->CDS_SHIDO_K;
    case Kind::ShidoJ: return DM_db_kyoiku->CDS_SHIDO_J;
    case Kind::KyoikuJ: break;
    }
    return DM_db_kyoiku->CDS_KYOIKU_J;
}

// Reads the current control row. Without the data module, or with its dataset closed or empty, the
// result is null, which callers turn into an empty string or an invalid date.
QVariant linkControlValue(const char *field)
{
    if (!DM_db_kansei) return {};
    const ds::ClientDataSet &k = DM_db_kansei->CDS_KANSEI;
    if (!k.isActive() || k.isEmpty()) return {};
    const ds::Field &f = k.fieldByName(QString::fromLatin1(field));
    return f.isNull() ? QVariant() : f.value();
}

// Builds the editor for the kind, and only a new record gets defaults from the control. An
// existing one must keep its stored date, site and link, so nothing is preset for it.
std::unique_ptr<EditDialog> linkEditorFor(Kind kind, bool isNew)
{
    QWidget *owner = MainLink::window();
    const QDateTime day = linkControlValue("KANSEI_DATE").toDateTime();
    const QString control = linkControlValue("KANSEI_ID").toString();
    if (kind == Kind::KyoikuJ) {
        auto d = std::make_unique<TF_kyoiku_j_sub>(owner);
        if (isNew) {
            d->SetKanseiId(control);
            // Training takes the control's day and its JOBAN and GEBAN values as start and end,
            // but no site; the guidance branch below passes the site and no times.
            d->SetJisshiDate(day);
            d->SetStartTime(linkControlValue("JOBAN").toDateTime());
            d->SetEndTime(linkControlValue("GEBAN").toDateTime());
        }
        return d;
    }
    std::unique_ptr<GuidanceEditor> d;
    if (kind == Kind::ShidoK) d = std::make_unique<TF_shido_k_sub>(owner);
    else d = std::make_unique<TF_shido_j_sub>(owner);
    if (isNew) {
        d->SetShidoDate(day);
        d->SetGenbaId(linkControlValue("GENBA_ID").toString());
        d->SetKanseiId(control);
    }
    return d;
}

}

// The module test comes first because linkRecordOf would dereference a null pointer.
bool editorOpen(Kind kind) { return DM_db_kyoiku && EditDialog::isOpenFor(linkRecordOf(kind)); }

// An empty key means a new record, and copySource counts only then. The result is the saved key;
// an empty string means that nothing was committed or the data module is absent.
QString openEditor(Kind kind, const QString &key, ds::ClientDataSet *copySource)
{
    if (!DM_db_kyoiku) return {};
    std::unique_ptr<EditDialog> d;
    {
        // The inner block limits the wait cursor to building and running the editor. The normal
        // cursor is put back for the modal run, and the hourglass ends with the block, before the
        // result is read.
        const Hourglass wait;
        d = linkEditorFor(kind, key.isEmpty());
        d->SetId(key);
        if (key.isEmpty() && copySource) {
            if (kind == Kind::KyoikuJ) {
                // The cast relies on linkEditorFor having made this very class for KyoikuJ; the
                // guidance kinds both derive from GuidanceEditor. A new Kind has to be added in
                // both places.
                static_cast<TF_kyoiku_j_sub *>(d.get())->SetCopyFlg(true);
                static_cast<TF_kyoiku_j_sub *>(d.get())->SetCopyDataSet(copySource);
            } else {
                static_cast<GuidanceEditor *>(d.get())->SetCopyFlg(true);
                static_cast<GuidanceEditor *>(d.get())->SetCopyDataSet(copySource);
            }
        }
        // Mode is set last, after key, presets and copy source have been handed over.
        d->SetMode(key.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        NormalCursorWhileModal plain;
        Msg::Exec(d.get());
    }
    if (!d->CommitFlg()) return {};
    const ds::ClientDataSet &record = linkRecordOf(kind);
    // A new record has no key in the argument, so the key is read from the dataset the editor
    // worked on; the argument serves only if that dataset is closed.
    return record.isActive() ? record.fieldByName(keyField(kind)).asString() : key;
}

// False covers an absent data module as well as a delete that reports failure.
bool remove(Kind kind, const QString &key)
{
    if (!DM_db_kyoiku) return false;
    switch (kind) {
    case Kind::KyoikuJ: return DM_db_kyoiku->KYOIKU_J_DELETE(key);
    case Kind::ShidoK: return DM_db_kyoiku->SHIDO_K_DELETE(key);
    case Kind::ShidoJ: return DM_db_kyoiku->SHIDO_J_DELETE(key);
    }
    return false;
}

// Fills the service table of each kind. The lambdas capture kind by value because they outlive the
// loop variable.
void install()
{
    for (Kind kind : {Kind::KyoikuJ, Kind::ShidoK, Kind::ShidoJ}) {
        KanseiLinkServices &s = TF_kansei_sub::linkServices(kind);
        s.pick = [kind](const QString &day) {
            std::unique_ptr<KanseiLinkPicker> p;
            if (kind == Kind::KyoikuJ) p = std::make_unique<TF_kansei_kyoiku_j_list>(MainLink::window());
            else if (kind == Kind::ShidoK) p = std::make_unique<TF_kansei_shido_k_list>(MainLink::window());
            else p = std::make_unique<TF_kansei_shido_j_list>(MainLink::window());
            // The day must be in the box before the dialog runs, as showEvent queries with it.
            p->E_DATE->setText(day);
            Msg::Exec(p.get());
            // A cancelled picker yields an empty string, whatever SelectId holds.
            return p->OkFlg ? p->SelectId : QString();
        };
        s.edit = [kind](const QString &key, const TF_kansei_sub &) { return openEditor(kind, key); };
        s.editorOpen = [kind] { return editorOpen(kind); };
        s.remove = [kind](const QString &key) { return remove(kind, key); };
    }
}

}

// ---------------------------------------------------------------------------
// The picker

KanseiLinkPicker::KanseiLinkPicker(Kind kind, PickerDeclaration decl, const QString &checkCaption, QWidget *parent)
    : MasterPicker(std::move(decl), parent), m_kind(kind),
      m_dateField(kind == Kind::KyoikuJ ? u"JISSHI_DATE"_s : u"SHIDO_DATE"_s)
{
    A_INS_COPY = new QAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), u"複写"_s, this);
    A_INS_COPY->setObjectName(u"A_INS_COPY"_s);
    A_INS_COPY->setShortcut(QKeySequence(Qt::Key_F4));
    A_INS_COPY->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    A_INS_COPY->setToolTip(u"選択している"_s + declaration().hintNoun + u"をコピーして新規作成します。"_s);
    A_INS_COPY->setEnabled(false);
    addAction(A_INS_COPY);
    // The copy button goes before the fourth action of the bar. With fewer actions value(3) is
    // null, and Qt then appends it at the end.
    ToolBar1->insertAction(ToolBar1->actions().value(3), A_INS_COPY);
    RxDBGrid1->addAction(A_DELETE);
    RxDBGrid1->addAction(A_INS_COPY);
    // "複写" is enabled as "編集" is.
    connect(A_LOAD, &QAction::changed, A_INS_COPY, [this] { A_INS_COPY->setEnabled(A_LOAD->isEnabled()); });
    // The base's own new and edit do nothing here (no master editor is
    // declared); the family's editor runs instead. Its delete is the base's.
    connect(A_INSERT, &QAction::triggered, this, [this] { NewRecord(false); });
    connect(A_INS_COPY, &QAction::triggered, this, [this] { NewRecord(true); });
    connect(A_LOAD, &QAction::triggered, this, &KanseiLinkPicker::EditRecord);
    // The single entry for requerying, without shortcut or button; both filters trigger it.
    A_DATA_OPEN = new QAction(this);
    A_DATA_OPEN->setObjectName(u"A_DATA_OPEN"_s);
    connect(A_DATA_OPEN, &QAction::triggered, this, &KanseiLinkPicker::A_DATA_OPENExecute);

    E_DATE = new DateBox(u"実施日"_s);
    E_DATE->setObjectName(u"E_DATE"_s);
    E_DATE->setAlignment(Qt::AlignCenter);
    E_DATE->setToolTip(u"実施日を入力します。"_s);
    CB_SUMI = new QCheckBox(checkCaption);
    CB_SUMI->setObjectName(u"CB_SUMI"_s);
    auto *caption = new CaptionPanel(u"実施日"_s);
    caption->setFixedSize(70, DialogParts::RowHeight);
    auto *filters = new QWidget;
    auto *row = new QHBoxLayout(filters);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);
    row->addWidget(caption);
    row->addWidget(DialogParts::sized(E_DATE, 112));
    row->addSpacing(12);
    row->addWidget(CB_SUMI);
    row->addStretch(1);
    addFilterRow(filters);
    // textChanged also fires when the program sets the text, and at every keystroke, so a
    // half-typed date closes the list until it is valid again. The check box uses clicked, which
    // setChecked does not emit.
    connect(E_DATE, &QLineEdit::textChanged, A_DATA_OPEN, &QAction::trigger);
    connect(CB_SUMI, &QCheckBox::clicked, A_DATA_OPEN, &QAction::trigger);

    RxDBGrid1->setToolTip(u"行ダブルクリックで関連付けます。"_s);
    // The base's hint is found by its exact wording; if that text changes there, the label keeps
    // it and this replacement silently stops.
    for (QLabel *howTo : findChildren<QLabel *>())
        if (howTo->text() == u"行ダブルクリックで書込み"_s) howTo->setText(u"行ダブルクリックで関連付け"_s);
    // "管制": a tick for a linked record instead of its key.
    const int linkColumn = RxDBGrid1->ColumnOf(u"KANSEI_ID"_s);
    auto *tick = new FramedGridDelegate(RxDBGrid1);
    tick->cellColors = [grid = RxDBGrid1](const QModelIndex &index, bool, GridCellColors &c) {
        const bool selected = grid->selectionModel() && grid->selectionModel()->isRowSelected(index.row(), {});
        if (grid->OnDrawColumnCell) grid->OnDrawColumnCell(index, selected, c);
    };
    // Returns true also when there is no key, so an unlinked row shows an empty cell and a linked
    // one the tick, never the key text.
    tick->drawCell = [this](QPainter *p, const QRect &r, const QModelIndex &index) {
        const ds::Field *f = RxDBGrid1->FieldOf(index.column());
        if (f && !list().valueAt(index.row(), *f).toString().isEmpty()) CheckMark::draw(p, r);
        return true;
    };
    // ColumnOf may find no such column, and then no delegate is set.
    if (linkColumn >= 0) RxDBGrid1->setItemDelegateForColumn(linkColumn, tick);
}

QVariant KanseiLinkPicker::controlValue(const char *field) { return kanseilinks::linkControlValue(field); }

// Adds to the query of the list, with values bound as parameters. Training picked for 2024/05/01
// gives "K.JISSHI_DATE = :LINK_DATE" bound to midnight of that day, so the match is by equality,
// not by range.
void KanseiLinkPicker::addConditions(QStringList &where, QVariantMap &params)
{
    const QString pre = declaration().columnPrefix;
    where << pre + m_dateField + u" = :LINK_DATE"_s;
    params.insert(u"LINK_DATE"_s, QDateTime(E_DATE->date(), QTime(0, 0)));
    // Guidance belongs to a site, so only rows of the control's site are offered; training is not
    // narrowed this way.
    if (m_kind != Kind::KyoikuJ) {
        where << pre + u"GENBA_ID = :LINK_GENBA_ID"_s;
        params.insert(u"LINK_GENBA_ID"_s, controlValue("GENBA_ID"));
    }
    // Linked records stay hidden unless the box is ticked, which keeps one from being linked again
    // unnoticed.
    if (!CB_SUMI->isChecked()) where << pre + u"KANSEI_ID IS NULL"_s;
}

// Closes the list before looking at the date, so an invalid date leaves no rows of the former day
// on screen; the count is then refreshed here.
void KanseiLinkPicker::A_DATA_OPENExecute()
{
    list().close();
    if (E_DATE->date().isValid()) {
        LIST_OPEN(QString());
        return;
    }
    Record_Count();
    RecordCountCheck();
}

// Clears the former answer on every showing, so a choice from an earlier run cannot be returned
// after a cancel, then queries with the date and filter as they stand.
void KanseiLinkPicker::showEvent(QShowEvent *e)
{
    MasterPicker::showEvent(e);
    OkFlg = false;
    SelectId.clear();
    A_DATA_OPENExecute();
    RxDBGrid1->setFocus();
}

// Warns by itself when the right is missing, so callers just return.
bool KanseiLinkPicker::mayChange()
{
    if (MainLink::mayOpen(kanseilinks::rightAction(m_kind))) return true;
    Msg::Warning(noRightText(), this);
    return false;
}

// The right is checked after the list, so a closed list, or an empty one for a copy, ends quietly
// without a warning. An editor already open on the same record dataset blocks a second one, since
// both would share it.
void KanseiLinkPicker::NewRecord(bool copy)
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || (copy && l.isEmpty()) || !mayChange()) return;
    if (kanseilinks::editorOpen(m_kind)) {
        Msg::Warning(editorOpenText(), this);
        return;
    }
    // The list itself is the copy source, so the row it stands on is what gets copied.
    const QString saved = kanseilinks::openEditor(m_kind, QString(), copy ? &l : nullptr);
    update();
    if (!saved.isEmpty()) {
        // A saved new record counts as the choice: the picker closes with its key at once, without
        // passing through the date question in Choose.
        SelectId = saved;
        OkFlg = true;
        accept();
        return;
    }
    Record_Count();
    RecordCountCheck();
}

// Unlike a new record, an edited one is not chosen: the picker stays open and lists again.
void KanseiLinkPicker::EditRecord()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty() || !mayChange()) return;
    if (kanseilinks::editorOpen(m_kind)) {
        Msg::Warning(editorOpenText(), this);
        return;
    }
    const QString key = l.fieldByName(declaration().keyField).asString();
    const QString saved = kanseilinks::openEditor(m_kind, key);
    update();
    if (!saved.isEmpty()) {
        A_DATA_OPENExecute();
        // The editor may have moved the record to another day or site, in which case it is no
        // longer listed; the list can also be closed if the date box is invalid.
        if (l.isActive()) l.locate(declaration().keyField, saved);
    }
    Record_Count();
    RecordCountCheck();
}

// Asks before linking a record of another day, for instance one of 05/02 to a control of 05/01;
// declining keeps the picker open. Only the date parts are compared, so times do not matter.
// Without a control row its date is invalid and differs from any valid day, so the question
// appears then too.
void KanseiLinkPicker::Choose()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    const QDate day = l.fieldByName(m_dateField).value().toDateTime().date();
    if (day != controlValue("KANSEI_DATE").toDateTime().date()
        && !Msg::Question(u"日付が違います。関連付けてよろしいですか？"_s, this)) {
        update();
        return;
    }
    MasterPicker::Choose();
}

// Up on the first row, or in a closed or empty list, moves the focus to the check box above the
// grid. The key is consumed there; other events go on to the base.
bool KanseiLinkPicker::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Up && (!list().isActive() || list().recNo() <= 1)) {
            CB_SUMI->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return MasterPicker::eventFilter(o, e);
}

// ---------------------------------------------------------------------------
// The three pickers

namespace {

using Kind = kanseilinks::Kind;

// The column is bound to the key KANSEI_ID, and the picker's constructor finds it by that field
// name to draw a tick instead.
GridColumn linkTickColumn()
{
    return {.fieldName = u"KANSEI_ID"_s, .title = u"管制"_s, .width = 40, .titleAlignment = Qt::AlignCenter,
            .alignment = Qt::AlignCenter};
}

GridColumn linkColumn(const QString &field, const QString &title, int width, Qt::Alignment align = Qt::AlignCenter)
{
    return {.fieldName = field, .title = title, .width = width, .titleAlignment = Qt::AlignCenter, .alignment = align};
}

// Takes addresses inside DM_db_list, so that module must exist before a picker is built. Both
// affiliation tables have a SYOZOKU_NAME, hence the alias G_SYOZOKU_NAME for one of them. The
// outer joins keep records whose affiliation or category is not set.
PickerDeclaration kyoikuJLinkDeclaration()
{
    return {
        .formName = u"F_kansei_kyoiku_j_list"_s,
        .caption = u"教育実施リスト"_s,
        .clientSize = QSize(723, 330),
        .minimumSize = QSize(723, 200),
        .list = &DM_db_list->CDS_KANSEI_KYOIKU_J_LIST,
        .table = u"T_KYOIKU_J"_s,
        .keyField = u"JISSHI_ID"_s,
        .nameField = u"JISSHI_NAME"_s,
        .keyOrder = true,
        .baseQuery = u"SELECT K.*, G.SYOZOKU_NAME AS G_SYOZOKU_NAME, U.KUBUN_NAME, Z.SYOZOKU_NAME FROM T_KYOIKU_J K"
                     " LEFT OUTER JOIN T_SYOZOKU Z ON Z.SYOZOKU_ID = K.SYOZOKU_ID"
                     " LEFT OUTER JOIN T_G_SYOZOKU G ON G.SYOZOKU_ID = K.G_SYOZOKU_ID"
                     " LEFT OUTER JOIN T_KOSYU_KUBUN U ON U.KUBUN_ID = K.KUBUN_ID"
                     " WHERE K.JISSHI_ID IS NOT NULL"_s,
        .columnPrefix = u"K."_s,
        .titleSort = {{u"G_SYOZOKU_NAME"_s, u"G_SYOZOKU_ID"_s},
                      {u"KUBUN_NAME"_s, u"KUBUN_ID"_s},
                      {u"SYOZOKU_NAME"_s, u"SYOZOKU_ID"_s}},
        .fitField = u"JISSHI_NAME"_s,
        .columns = {linkTickColumn(), linkColumn(u"JISSHI_NAME"_s, u"実施名"_s, 160, Qt::AlignLeft),
                    linkColumn(u"SHINNIN"_s, u"種別"_s, 110), linkColumn(u"KUBUN_NAME"_s, u"区分"_s, 80),
                    linkColumn(u"G_SYOZOKU_NAME"_s, u"業務区分"_s, 100), linkColumn(u"JIKAN"_s, u"時間"_s, 50),
                    linkColumn(u"NINZU"_s, u"人数"_s, 50),
                    linkColumn(u"SYOZOKU_NAME"_s, u"所属"_s, 100, Qt::AlignLeft)},
        .hintNoun = u"教育実施簿"_s,
        .rightAction = u"A_KYOIKU_J"_s,
        .deleteRow = [](const QString &key) { return kanseilinks::remove(Kind::KyoikuJ, key); },
        .deleteQuestion = [](ds::ClientDataSet &l) {
            // Built from the list's current row, so the list must stand on the record to be
            // deleted when this is asked.
            const QDate day = l.fieldByName(u"JISSHI_DATE"_s).value().toDateTime().date();
            return DateText::format(day) + u' ' + l.fieldByName(u"JISSHI_NAME"_s).asString()
                   + u" を削除してよろしいですか？"_s;
        },
    };
}

// One declaration for both guidance lists, differing in dataset, table, texts, widths and the
// middle columns: a plan shows the work in charge, a record its start and end times.
PickerDeclaration shidoLinkDeclaration(Kind kind)
{
    const bool plan = kind == Kind::ShidoK;
    QList<GridColumn> columns{linkTickColumn(), linkColumn(u"S_SYAIN_NAME"_s, u"指導担当者"_s, 90)};
    if (plan) {
        columns << linkColumn(u"TANTO_GYOMU"_s, u"担当業務"_s, 160, Qt::AlignLeft)
                << linkColumn(u"SHIDO_JIKOU"_s, u"指導事項"_s, 290, Qt::AlignLeft);
    } else {
        columns << linkColumn(u"S_TIME"_s, u"開始"_s, 50) << linkColumn(u"E_TIME"_s, u"終了"_s, 50)
                << linkColumn(u"SHIDO_JIKOU"_s, u"指導事項"_s, 330, Qt::AlignLeft);
    }
    // Chosen once and captured by value; unlike the training question it names no date or title,
    // so the row passed in is ignored.
    const QString question = plan ? u"選択している指導計画書を削除してよろしいですか？"_s
                                  : u"選択している指導実施簿を削除してよろしいですか？"_s;
    return {
        .formName = plan ? u"F_kansei_shido_k_list"_s : u"F_kansei_shido_j_list"_s,
        .caption = plan ? u"指導計画リスト"_s : u"指導実施リスト"_s,
        .clientSize = plan ? QSize(612, 330) : QSize(590, 330),
        .minimumSize = plan ? QSize(612, 200) : QSize(590, 200),
        .list = plan ? &DM_db_list->CDS_KANSEI_SHIDO_K_LIST : &DM_db_list->CDS_KANSEI_SHIDO_J_LIST,
        .table = plan ? u"T_SHIDO_K"_s : u"T_SHIDO_J"_s,
        .keyField = kanseilinks::keyField(kind),
        .nameField = u"SHIDO_JIKOU"_s,
        .keyOrder = true,
        .fitField = u"SHIDO_JIKOU"_s,
        .columns = columns,
        .hintNoun = plan ? u"指導計画書"_s : u"指導実施簿"_s,
        .rightAction = kanseilinks::rightAction(kind),
        .deleteRow = [kind](const QString &key) { return kanseilinks::remove(kind, key); },
        .deleteQuestion = [question](ds::ClientDataSet &) { return question; },
    };
}

}

// Registers itself only when no other instance is registered, then sets its own size and position.
TF_kansei_kyoiku_j_list::TF_kansei_kyoiku_j_list(QWidget *parent)
    : KanseiLinkPicker(Kind::KyoikuJ, kyoikuJLinkDeclaration(), u"関連付け済みの教育実施簿も表示する(&V)"_s, parent)
{
    if (!F_kansei_kyoiku_j_list) F_kansei_kyoiku_j_list = this;
    // Only the size is kept; the window stands at 120, 120.
    QString root = MainLink::settings().RegistryRoot;
    // An empty RegistryRoot in the settings falls back to the default root.
    if (root.isEmpty()) root = Registry::Root;
    Registry reg(root + u"\\F_kansei_kyoiku_j_list"_s);
    const auto width = reg.TryReadInteger(u"Width"_s);
    const auto height = reg.TryReadInteger(u"Height"_s);
    // The stored size is used only if both numbers can be read; a lone width or height gives way
    // to the declared 723 by 330.
    resize(width && height ? QSize(*width, *height) : declaration().clientSize);
    move(120, 120);
}

// Clears the pointer only if it is this window, so closing a second instance leaves the first one
// registered.
TF_kansei_kyoiku_j_list::~TF_kansei_kyoiku_j_list()
{
    if (F_kansei_kyoiku_j_list == this) F_kansei_kyoiku_j_list = nullptr;
}

// Calls QDialog::done directly and so passes over any handling in the classes between; the result
// code still ends the dialog as usual.
void TF_kansei_kyoiku_j_list::done(int r)
{
    // The grid layout is read, never written.
    QDialog::done(r);
}

// Sets no size or position of its own, unlike the training picker; the shared declaration supplies
// the sizes.
TF_kansei_shido_k_list::TF_kansei_shido_k_list(QWidget *parent)
    : KanseiLinkPicker(Kind::ShidoK, shidoLinkDeclaration(Kind::ShidoK), u"関連付け済みの指導計画書も表示する(&V)"_s,
                       parent)
{
    if (!F_kansei_shido_k_list) F_kansei_shido_k_list = this;
}

TF_kansei_shido_k_list::~TF_kansei_shido_k_list()
{
    if (F_kansei_shido_k_list == this) F_kansei_shido_k_list = nullptr;
}

TF_kansei_shido_j_list::TF_kansei_shido_j_list(QWidget *parent)
    : KanseiLinkPicker(Kind::ShidoJ, shidoLinkDeclaration(Kind::ShidoJ), u"関連付け済みの指導実施簿も表示する(&V)"_s,
                       parent)
{
    if (!F_kansei_shido_j_list) F_kansei_shido_j_list = this;
}

// As with the other two pickers, a later instance going away does not unregister the first.
TF_kansei_shido_j_list::~TF_kansei_shido_j_list()
{
    if (F_kansei_shido_j_list == this) F_kansei_shido_j_list = nullptr;
}

#include "moc_KanseiLinkPickers.cpp"
