/*
 * Lets the user choose a guidance plan of one date, optionally narrowed to a site code, and
 * maintain the plans from the same dialog. Callers fill the date and code while it is hidden;
 * showing it resets the result and runs Query, and later changes to either box query again. Query
 * opens the list through the base class, with addConditions supplying the date and site
 * restrictions. Copy and delete check the user's right first, then work on the current row and
 * reread the list after success. Rows live in DM_db_list->CDS_SHIDO_K_LIST, so they outlast the
 * dialog.
 */
#include "TF_shido_k_list.h"

#include "TDM_db_kyoiku.h"
#include "GuidanceLists.h"
#include "TF_shido_k_sub.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_m.h"
#include "masters/CodeTableFields.h"
#include "masters/TF_genba_list.h"
#include "ui/CaptionPanel.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/DialogParts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

QPointer<TF_shido_k_list> F_shido_k_list;

namespace {

QString shidoKListSiteWord()
{
    return siteWordOrDefault();
}

PickerDeclaration shidoKListDeclaration()
{
    // The outer join keeps plans without a matching T_GENBA row in the list, with an empty site
    // name. The aliases K and G are also used by the conditions added in addConditions.
    return {
        .formName = u"F_shido_k_list"_s,
        .caption = u"指導計画リスト"_s,
        .clientSize = QSize(560, 330),
        .minimumSize = QSize(552, 200),
        .list = &DM_db_list->CDS_SHIDO_K_LIST,
        .table = u"T_SHIDO_K"_s,
        .keyField = u"SHIDO_K_ID"_s,
        .nameField = u"GENBA_NAME"_s,
        .keyOrder = true,
        .baseQuery = u"SELECT K.*, G.GENBA_NAME FROM T_SHIDO_K K LEFT OUTER JOIN T_GENBA G ON G.GENBA_ID = K.GENBA_ID"
                     " WHERE K.SHIDO_K_ID IS NOT NULL"_s,
        .columnPrefix = u"K."_s,
        .leadingOrder = {u"K.CUST_ID, K.GENBA_ID"_s, u"K.CUST_ID, K.GENBA_ID"_s},
        .titleSort = {{u"GENBA_NAME"_s, u"GENBA_ID"_s}},
        .fitField = u"SHIDO_JIKOU"_s,
        .columns = {{.fieldName = u"GENBA_NAME"_s, .title = shidoKListSiteWord(), .width = 180},
                    {.fieldName = u"TANTO_GYOMU"_s, .title = u"担当業務"_s, .width = 160},
                    {.fieldName = u"SHIDO_JIKOU"_s, .title = u"指導事項"_s, .width = 200}},
        .hintNoun = u"指導計画"_s,
        .rightAction = u"A_SHIDO_K"_s,
        .actions = PickerDeclaration::Actions::BothFromOne,
        .newEditor = [](QWidget *p) -> EditDialog * { return new TF_shido_k_sub(p); },
        .oneRow = &DM_db_kyoiku->CDS_SHIDO_K,
    };
}

}

TF_shido_k_list::TF_shido_k_list(QWidget *parent) : MasterPicker(shidoKListDeclaration(), parent)
{
    if (!F_shido_k_list) F_shido_k_list = this;
    A_INS_COPY = new QAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), u"複写"_s, this);
    A_INS_COPY->setObjectName(u"A_INS_COPY"_s);
    A_INS_COPY->setShortcut(QKeySequence(Qt::Key_F4));
    A_INS_COPY->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    A_INS_COPY->setToolTip(u"選択している指導計画を複写して新規登録します。"_s);
    // Starts disabled because the connection below reacts to changes of A_LOAD and does not copy
    // its present state.
    A_INS_COPY->setEnabled(false);
    addAction(A_INS_COPY);
    connect(A_INS_COPY, &QAction::triggered, this, &TF_shido_k_list::A_INS_COPYExecute);
    // Placed before the fourth toolbar action. With fewer than four, value(3) yields null and
    // insertAction appends instead.
    ToolBar1->insertAction(ToolBar1->actions().value(3), A_INS_COPY);
    RxDBGrid1->addAction(A_DELETE);
    RxDBGrid1->addAction(A_INS_COPY);
    // "複写" is enabled as "編集" is.
    connect(A_LOAD, &QAction::changed, A_INS_COPY, [this] { A_INS_COPY->setEnabled(A_LOAD->isEnabled()); });

    const QString word = shidoKListSiteWord();
    E_SHIDO_DATE = new DateBox(u"実施日"_s);
    E_SHIDO_DATE->setObjectName(u"E_SHIDO_DATE"_s);
    E_SHIDO_DATE->setToolTip(u"実施日を入力します。"_s);
    A_GENBA_LIST = new QAction(this);
    connect(A_GENBA_LIST, &QAction::triggered, this, &TF_shido_k_list::A_GENBA_LISTExecute);
    E_GENBA_CD = DialogParts::codeBox(u"E_GENBA_CD"_s, A_GENBA_LIST, 100);
    E_GENBA_CD->setToolTip(word + u"のコード番号を入力します。"_s);
    E_GENBA_NAME = DialogParts::shownBox(u"E_GENBA_NAME"_s, 200);
    const auto caption = [](const QString &text) {
        auto *c = new CaptionPanel(text);
        c->setFixedSize(70, DialogParts::RowHeight);
        return c;
    };
    auto *filters = new QWidget;
    auto *row = new QHBoxLayout(filters);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);
    row->addWidget(caption(u"実施日"_s));
    row->addWidget(DialogParts::sized(E_SHIDO_DATE, 112));
    row->addSpacing(8);
    row->addWidget(caption(word));
    row->addWidget(E_GENBA_CD);
    row->addWidget(E_GENBA_NAME, 1);
    addFilterRow(filters);
    // Text set before showing must not query, since showEvent does so once both boxes are filled.
    connect(E_SHIDO_DATE, &QLineEdit::textChanged, this, [this] {
        if (isVisible()) Query();
    });
    connect(E_GENBA_CD, &QLineEdit::textChanged, this, &TF_shido_k_list::siteCodeChanged);
    // Needed for the Enter handling of the code box in eventFilter.
    E_GENBA_CD->installEventFilter(this);
}

TF_shido_k_list::~TF_shido_k_list()
{
    if (F_shido_k_list == this) F_shido_k_list = nullptr;
}

void TF_shido_k_list::addConditions(QStringList &where, QVariantMap &params)
{
    where << u"K.SHIDO_DATE = :SHIDO_DATE"_s;
    // The date is compared for equality with midnight: 2011/01/20 matches a stored 2011-01-20
    // 00:00. Query has already turned away an invalid date.
    params.insert(u"SHIDO_DATE"_s, QDateTime(E_SHIDO_DATE->date(), QTime(0, 0)));
    const QString code = E_GENBA_CD->text().trimmed();
    // Without a code the date alone restricts the list. With one, plans lacking a site drop out,
    // because their G.GENBA_CD is null.
    if (code.isEmpty()) return;
    where << u"G.GENBA_CD = :GENBA_CD"_s;
    params.insert(u"GENBA_CD"_s, code);
}

void TF_shido_k_list::Query()
{
    // Closed first so that rows of the previous date do not stay visible when the new date is
    // invalid; the count and action states are then refreshed for the closed list.
    list().close();
    if (!E_SHIDO_DATE->date().isValid()) {
        Record_Count();
        RecordCountCheck();
        return;
    }
    LIST_OPEN(QString());
}

void TF_shido_k_list::siteCodeChanged()
{
    const QString code = E_GENBA_CD->text().trimmed();
    // An empty code clears the name without a lookup. An empty name beside a filled code is what
    // makes Enter open the site picker.
    E_GENBA_NAME->setText(code.isEmpty() ? QString() : codefields::siteByCode(code, u"GENBA_NAME"_s));
    if (isVisible()) Query();
}

void TF_shido_k_list::showEvent(QShowEvent *e)
{
    MasterPicker::showEvent(e);
    // Clears an earlier choice, so a dialog shown again and then cancelled does not report the old
    // plan.
    OkFlg = false;
    SelectId.clear();
    Query();
    RxDBGrid1->setFocus();
}

void TF_shido_k_list::A_GENBA_LISTExecute()
{
    TF_genba_list p(this);
    const PickerDialog::Pick chosen = p.PickForCode(E_GENBA_CD->text().trimmed());
    // Both a cancelled picker and a choice without a key leave the typed code as it is.
    if (!chosen.chosen) return;
    if (chosen.key.isEmpty()) return;
    // Setting the text triggers siteCodeChanged, which looks up the name and rereads the plans.
    E_GENBA_CD->setText(p.list().fieldByName(u"GENBA_CD"_s).asString());
    E_GENBA_CD->setCursorPosition(int(E_GENBA_CD->text().size()));
}

bool TF_shido_k_list::mayChangePlans()
{
    if (MainLink::mayOpen(u"A_SHIDO_K"_s)) return true;
    Msg::Warning(noRightText(), this);
    return false;
}

void TF_shido_k_list::A_INS_COPYExecute()
{
    ds::ClientDataSet &l = list();
    // The right is tested last, so an empty or closed list returns without a warning.
    if (!l.isActive() || l.isEmpty() || !mayChangePlans()) return;
    // Plan editors share the single CDS_SHIDO_K, so a second one would work on the record being
    // edited in the first.
    if (EditDialog::isOpenFor(DM_db_kyoiku->CDS_SHIDO_K)) {
        Msg::Warning(editorOpenText(), this);
        return;
    }
    // Carries the result out of the block; the editor is destroyed before the list it copied from
    // is closed and reread.
    bool saved;
    {
        TF_shido_k_sub editor(this);
        editor.SetShidoKId(QString());
        editor.SetCopyFlg(true);
        editor.SetCopyDataSet(&l);
        editor.SetMode(EditDialog::Mode::New);
        Msg::Exec(&editor);
        saved = editor.CommitFlg();
    }
    if (saved) {
        const QString key = DM_db_kyoiku->CDS_SHIDO_K.fieldByName(u"SHIDO_K_ID"_s).asString();
        Query();
        // Moves to the new plan. If it was saved under another date or site than the filter, it is
        // not among the rows and cannot be located.
        if (!key.isEmpty() && l.isActive()) l.locate(u"SHIDO_K_ID"_s, key);
    }
    Record_Count();
    RecordCountCheck();
    RxDBGrid1->setFocus();
}

void TF_shido_k_list::A_DELETEExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty() || !mayChangePlans()) return;
    if (!Msg::Question(GuidanceListWindow::deleteQuestionOf(l), this)) return;
    update();
    bool ok;
    {
        // The hourglass ends with the block, before an error message is shown. After a failed
        // delete the list is not reread and keeps its rows.
        const Hourglass wait;
        ok = DM_db_kyoiku->SHIDO_K_DELETE(l.fieldByName(u"SHIDO_K_ID"_s).asString());
        if (ok) Query();
    }
    if (!ok) Msg::Error(deleteErrorText(), this);
    Record_Count();
    RecordCountCheck();
}

bool TF_shido_k_list::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter on a code with no name beside it opens the site picker, seeded with that code, and
        // is consumed. An empty code or one with a name passes on to the base class.
        if (o == E_GENBA_CD && enter && !E_GENBA_CD->text().trimmed().isEmpty() && E_GENBA_NAME->text().isEmpty()) {
            A_GENBA_LISTExecute();
            return true;
        }
        // Up on the first row, or in an empty or closed list, leaves the grid for the site code
        // box; from row 2 downwards the key goes on as usual.
        if (o == RxDBGrid1 && k->key() == Qt::Key_Up && (!list().isActive() || list().recNo() <= 1)) {
            E_GENBA_CD->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return MasterPicker::eventFilter(o, e);
}

#include "moc_TF_shido_k_list.cpp"
