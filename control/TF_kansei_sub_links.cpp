// The control edit window's vehicle rows, input settings, training and
// guidance links and the mail to the placed guards.
#include "TF_kansei_sub.h"

#include "KanseiRowGrid.h"
#include "KanseiRules.h"
#include "TDM_db_kansei.h"
#include "TF_kansei_sub_option.h"

#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/TF_syaryo_list.h"
#include "masters/TF_syaryo_sub.h"
#include "ui/Attempt.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Starts an edit only from Browse. A row already in Insert or Edit keeps its state, so values
// typed but not yet posted stay part of the same change.
void editRow(ds::ClientDataSet &d)
{
    if (d.state() == ds::DataSetState::Browse) d.edit();
}

// What differs between the three kinds of linked records.
struct Kind {
    // Name handed to MainLink::mayOpen before linking, creating, editing or deleting. Unlinking
    // does not ask for it.
    const char *right;
    // Key field of the kind's data set. It gives the id to cut, edit or delete, and finds the row
    // again after a refresh has moved the cursor.
    const char *key;
    const char *deleteQuestion;
    // Pointers to members rather than to objects: they are applied to DM_db_kansei at the moment
    // of use, so the static table holds nothing that could go stale.
    ds::ClientDataSet TDM_db_kansei::*data;
    // Takes the KANSEI_ID first and the linked record's key second. Both are strings, so swapping
    // them would still compile.
    bool (TDM_db_kansei::*relate)(const QString &, const QString &);
    // Takes only the linked record's key; the control record is not named.
    bool (TDM_db_kansei::*cut)(const QString &);
};
const Kind &kindOf(TF_kansei_sub::LinkKind k)
{
    // The rows stand in the order of the LinkKind values, because the enum value is the index:
    // ShidoJ = 2 picks the third row. A new kind needs its row at the matching place, and the
    // tables in buildLinkActions need one too.
    static const Kind kinds[] = {
        {"A_KYOIKU_J", "JISSHI_ID", "選択している教育実施簿を削除してよろしいですか？", &TDM_db_kansei::CDS_KANSEI_KYOIKU_J,
         &TDM_db_kansei::KYOIKU_J_RELATION, &TDM_db_kansei::KYOIKU_J_RELATION_CUT},
        {"A_SHIDO_K", "SHIDO_K_ID", "選択している指導計画書を削除してよろしいですか？", &TDM_db_kansei::CDS_KANSEI_SHIDO_K,
         &TDM_db_kansei::SHIDO_K_RELATION, &TDM_db_kansei::SHIDO_K_RELATION_CUT},
        {"A_SHIDO_J", "SHIDO_J_ID", "選択している指導実施簿を削除してよろしいですか？", &TDM_db_kansei::CDS_KANSEI_SHIDO_J,
         &TDM_db_kansei::SHIDO_J_RELATION, &TDM_db_kansei::SHIDO_J_RELATION_CUT},
    };
    return kinds[int(k)];
}

// Dereferences DM_db_kansei without a check, so the data module must exist. clearNewLinks tests
// for that before calling.
ds::ClientDataSet &dataOf(TF_kansei_sub::LinkKind k) { return DM_db_kansei->*(kindOf(k).data); }

const TF_kansei_sub::LinkKind kAllKinds[] = {TF_kansei_sub::KyoikuJ, TF_kansei_sub::ShidoK, TF_kansei_sub::ShidoJ};

}

KanseiLinkServices &TF_kansei_sub::linkServices(LinkKind kind) { return control::links().kanseiSubLinks.at(int(kind)); }

QString TF_kansei_sub::noMailProgramText()
{
    return u"メールソフトを起動できませんでした。\r\n既定のメールソフトが設定されているか確認してください。"_s;
}

// ---------------------------------------------------------------------------
// Vehicle rows

void TF_kansei_sub::buildVehicleActions()
{
    auto action = [this](const char *name, const QString &caption, const QString &hint) {
        QAction *a = dialogAction(QString::fromLatin1(name));
        a->setText(caption);
        a->setToolTip(hint);
        return a;
    };
    A_INSERT_SYARYO = action("A_INSERT_SYARYO", u"追加"_s, u"車両を追加します。"_s);
    // No caption, because this action is not put in the menu; it is triggered by the grid's pick
    // request further down.
    A_SYARYO_LIST = action("A_SYARYO_LIST", {}, {});
    A_DELETE_SYARYO = action("A_DELETE_SYARYO", u"削除"_s, u"選択している車両を削除します。"_s);
    A_KH_BIKOU_LIST = action("A_KH_BIKOU_LIST", {}, {});
    connect(A_INSERT_SYARYO, &QAction::triggered, this, &TF_kansei_sub::A_INSERT_SYARYOExecute);
    connect(A_SYARYO_LIST, &QAction::triggered, this, &TF_kansei_sub::A_SYARYO_LISTExecute);
    connect(A_DELETE_SYARYO, &QAction::triggered, this, &TF_kansei_sub::A_DELETE_SYARYOExecute);
    connect(A_KH_BIKOU_LIST, &QAction::triggered, this, &TF_kansei_sub::A_KH_BIKOU_LISTExecute);
    // A_SYARYO_INFO, A_SETTEI and A_MAIL are connected here but not created here, so they must
    // exist before this method runs. The same holds for RxDBGrid5.
    connect(A_SYARYO_INFO, &QAction::triggered, this, &TF_kansei_sub::A_SYARYO_INFOExecute);
    connect(A_SETTEI, &QAction::triggered, this, &TF_kansei_sub::A_SETTEIExecute);
    connect(A_MAIL, &QAction::triggered, this, &TF_kansei_sub::A_MAILExecute);

    PM_KANSEI_HAISYA = new QMenu(this);
    PM_KANSEI_HAISYA->setObjectName(QStringLiteral("PM_KANSEI_HAISYA"));
    PM_KANSEI_HAISYA->addAction(A_INSERT_SYARYO);
    PM_KANSEI_HAISYA->addAction(A_DELETE_SYARYO);
    RxDBGrid5->popupMenu = PM_KANSEI_HAISYA;
    // One pick request serves the whole grid, and the current column decides which picker opens.
    // In other columns the request does nothing.
    connect(RxDBGrid5, &DetailGrid::pickRequested, this, [this] {
        const QString f = RxDBGrid5->currentField();
        if (f == QLatin1String("SYARYO_ID")) A_SYARYO_LIST->trigger();
        else if (f == QLatin1String("BIKOU")) A_KH_BIKOU_LIST->trigger();
    });
    // The action's trigger is wired straight to the grid's own signal, so F4 takes the same path
    // as a pick requested by the grid itself.
    QAction *list = dialogAction(QStringLiteral("A_LIST_SYARYO"));
    connect(list, &QAction::triggered, RxDBGrid5, &DetailGrid::pickRequested);
    onF4(RxDBGrid5, list);
}

// Reads the rows by position instead of moving the cursor, so it can run while a row is being
// edited. Rows without a vehicle yet are skipped and add no empty key to the list.
QString TF_kansei_sub::usedSyaryoIds() const
{
    const ds::ClientDataSet &h = DM_db_kansei->CDS_KANSEI_HAISYA;
    if (!h.isActive()) return QString();
    QStringList keys;
    const ds::Field &f = h.fieldByName(u"SYARYO_ID"_s);
    for (int pos = 0; pos < h.visibleRowCount(); ++pos) {
        const QVariant v = h.valueAt(pos, f);
        if (!v.isNull()) keys << v.toString();
    }
    return kansei::quotedKeys(keys);
}

// Appends a row for a chosen vehicle. The row is created only after the picker was confirmed with
// a selection, so cancelling leaves the grid unchanged. Vehicles already on the record are passed
// to the picker as used.
void TF_kansei_sub::A_INSERT_SYARYOExecute()
{
    ds::ClientDataSet &h = DM_db_kansei->CDS_KANSEI_HAISYA;
    if (!h.isActive() || !hasRecord()) return;
    // Pending placement rows are posted first. If that fails, the picker does not open and the
    // user stays with the faulty row.
    if (!attempt([&] {
        postRows(DM_db_kansei->CDS_KANSEI_MEISAI);
    }, this)) return;
    RxDBGrid5->setFocus();
    TF_syaryo_list picker(this);
    picker.SetHaisyaDate(QDateTime(recordDay(), QTime(0, 0)));
    picker.SetUsedSyaryoIds(usedSyaryoIds());
    picker.SYARYO_LIST_OPEN(QString());
    Msg::Exec(&picker);
    update();
    if (!picker.OkFlg || picker.SelectId.isEmpty()) return;
    // An Abort ends quietly, while a DataSetError is shown. In both cases a row still in Insert is
    // cancelled, so no half-filled vehicle row stays behind.
    try {
        h.append();
        h.fieldByName(u"SYARYO_ID"_s).setValue(picker.SelectId);
        h.post();
    } catch (const ds::Abort &) {
        if (h.state() == ds::DataSetState::Insert) h.cancel();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        if (h.state() == ds::DataSetState::Insert) h.cancel();
    }
}

// Sets the vehicle of the current row, unlike A_INSERT_SYARYOExecute, which adds a row. Only an
// empty grid gets a new one.
void TF_kansei_sub::A_SYARYO_LISTExecute()
{
    ds::ClientDataSet &h = DM_db_kansei->CDS_KANSEI_HAISYA;
    if (!h.isActive() || !hasRecord()) return;
    const ds::Field *codeField = h.findField(u"SYARYO_CD"_s);
    // Stays empty when there is no row or no SYARYO_CD field, and the second, narrowed opening of
    // the list is then skipped.
    const QString code = !h.isEmpty() && codeField ? codeField->asString() : QString();
    RxDBGrid5->setFocus();
    TF_syaryo_list picker(this);
    picker.SetHaisyaDate(QDateTime(recordDay(), QTime(0, 0)));
    picker.SetUsedSyaryoIds(usedSyaryoIds());
    picker.SYARYO_LIST_OPEN(QString());
    // The row's own vehicle is hidden as used: list it by its code.
    if (!code.isEmpty() && picker.list().lookup(u"SYARYO_CD"_s, code, u"SYARYO_CD"_s).isNull()) {
        picker.SYARYO_LIST_OPEN(code);
        picker.E_ID->setText(code);
    }
    Msg::Exec(&picker);
    update();
    if (!picker.OkFlg || picker.SelectId.isEmpty()) return;
    if (!attempt([&] {
        // editRow leaves a row that is already being inserted in Insert, so its other cells are
        // kept and the post below completes it.
        if (h.isEmpty()) h.append();
        else editRow(h);
        h.fieldByName(u"SYARYO_ID"_s).setValue(picker.SelectId);
        h.post();
    }, this)) return;
    // Reached only after a successful post; a refused value leaves the cursor on the cell to be
    // corrected.
    RxDBGrid5->setFocus();
    RxDBGrid5->moveToNextCell();
}

void TF_kansei_sub::A_DELETE_SYARYOExecute()
{
    ds::ClientDataSet &h = DM_db_kansei->CDS_KANSEI_HAISYA;
    if (!h.isActive() || h.isEmpty()) return;
    RxDBGrid5->setFocus();
    const ds::Field *name = h.findField(u"SYARYO_NAME"_s);
    if (!Msg::Question((name ? name->asString() : QString()) + u" を削除してよろしいですか？"_s, this)) {
        update();
        return;
    }
    attempt([&] {
        // A row never posted is dropped by cancel alone. Calling deleteRecord after that would hit
        // the row the cursor falls back to, which the user did not choose.
        if (h.state() == ds::DataSetState::Insert) h.cancel();
        else {
            // Pending changes are discarded first, so the delete starts from Browse and does not
            // post them.
            if (h.state() == ds::DataSetState::Edit) h.cancel();
            h.deleteRecord();
        }
    }, this);
}

void TF_kansei_sub::A_KH_BIKOU_LISTExecute()
{
    pickRowRemark(DM_db_kansei->CDS_KANSEI_HAISYA, RxDBGrid5);
}

// Opens the vehicle master for the current row's vehicle. The right is checked before the data, so
// a user without it gets no further whatever the grid holds.
void TF_kansei_sub::A_SYARYO_INFOExecute()
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_SYARYO"))) return;
    ds::ClientDataSet &h = DM_db_kansei->CDS_KANSEI_HAISYA;
    if (!h.isActive() || h.isEmpty()) return;
    TF_syaryo_sub d(this);
    d.SetSyaryoId(h.fieldByName(u"SYARYO_ID"_s).asString());
    const ds::Field *code = h.findField(u"SYARYO_CD"_s);
    d.SetSyaryoCd(code ? code->asString() : QString());
    d.SetMode(Mode::Edit);
    Msg::Exec(&d);
}

// ---------------------------------------------------------------------------
// Input settings

void TF_kansei_sub::A_SETTEIExecute()
{
    TF_kansei_sub_option o(this);
    // Passes in the current setting as the starting state. This method does not read the dialog's
    // result back.
    o.CB_COPY->setChecked(DM_db_kansei->KANSEI_SUB_TIME_COPY);
    Msg::Exec(&o);
    update();
}

// ---------------------------------------------------------------------------
// Training and guidance links

TMultiTitleRxDBGrid *TF_kansei_sub::linkGrid(LinkKind kind) const
{
    switch (kind) {
    case KyoikuJ: return RxDBGrid2;
    case ShidoK: return RxDBGrid3;
    case ShidoJ: return RxDBGrid4;
    }
    // Reached only with a value outside the enum. The callers here use the result unchecked, so a
    // new kind needs its own case above.
    return nullptr;
}

// Builds actions, menu and grid handlers for the three kinds in one loop. The tables run in
// parallel: the first index is the kind, the second is link, unlink, new, edit, delete. For
// example, k = 1 and i = 3 is A_SHIDO_K_LOAD. The link grids must already exist.
void TF_kansei_sub::buildLinkActions()
{
    struct Names { const char *on, *off, *insert, *load, *del, *menu; };
    const Names names[] = {
        {"A_KYOIKU_J_ON", "A_KYOIKU_J_OFF", "A_KYOIKU_J_INSERT", "A_KYOIKU_J_LOAD", "A_KYOIKU_J_DELETE", "PM_KYOIKU_J"},
        {"A_SHIDO_K_ON", "A_SHIDO_K_OFF", "A_SHIDO_K_INSERT", "A_SHIDO_K_LOAD", "A_SHIDO_K_DELETE", "PM_SHIDO_K"},
        {"A_SHIDO_J_ON", "A_SHIDO_J_OFF", "A_SHIDO_J_INSERT", "A_SHIDO_J_LOAD", "A_SHIDO_J_DELETE", "PM_SHIDO_J"},
    };
    // Addresses of the member pointers, so the loop can assign the members themselves and later
    // code can read them through the same table.
    QAction **actions[3][5] = {
        {&A_KYOIKU_J_ON, &A_KYOIKU_J_OFF, &A_KYOIKU_J_INSERT, &A_KYOIKU_J_LOAD, &A_KYOIKU_J_DELETE},
        {&A_SHIDO_K_ON, &A_SHIDO_K_OFF, &A_SHIDO_K_INSERT, &A_SHIDO_K_LOAD, &A_SHIDO_K_DELETE},
        {&A_SHIDO_J_ON, &A_SHIDO_J_OFF, &A_SHIDO_J_INSERT, &A_SHIDO_J_LOAD, &A_SHIDO_J_DELETE},
    };
    QMenu **menus[3] = {&PM_KYOIKU_J, &PM_SHIDO_K, &PM_SHIDO_J};
    const char *captions[] = {"関連付け", "関連付けの解除", "新規", "編集", "削除"};
    for (LinkKind kind : kAllKinds) {
        const int k = int(kind);
        const char *ids[] = {names[k].on, names[k].off, names[k].insert, names[k].load, names[k].del};
        for (int i = 0; i < 5; ++i) {
            QAction *a = dialogAction(QString::fromLatin1(ids[i]));
            a->setText(QString::fromUtf8(captions[i]));
            *actions[k][i] = a;
        }
        connect(*actions[k][0], &QAction::triggered, this, [this, kind] { LinkOn(kind); });
        connect(*actions[k][1], &QAction::triggered, this, [this, kind] { LinkOff(kind); });
        connect(*actions[k][2], &QAction::triggered, this, [this, kind] { LinkInsert(kind); });
        connect(*actions[k][3], &QAction::triggered, this, [this, kind] { LinkLoad(kind); });
        connect(*actions[k][4], &QAction::triggered, this, [this, kind] { LinkDelete(kind); });
        // Link, new, edit and delete need the services of the training and guidance area.
        auto enable = [this, kind, k, actions] {
            // This lambda outlives the method, so it holds its own copy of the address table; a
            // reference to the local array would dangle. Unlinking is left out because it goes
            // through the data module and needs no service.
            const KanseiLinkServices &s = linkServices(kind);
            (*actions[k][0])->setEnabled(bool(s.pick));
            (*actions[k][2])->setEnabled(bool(s.edit));
            (*actions[k][3])->setEnabled(bool(s.edit));
            (*actions[k][4])->setEnabled(bool(s.remove));
        };
        // Sets the state once now; the menu handler repeats it before each popup, so services
        // registered in between are picked up.
        enable();
        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(names[k].menu));
        menu->addAction(*actions[k][0]);
        menu->addAction(*actions[k][1]);
        menu->addSeparator();
        for (int i = 2; i < 5; ++i) menu->addAction(*actions[k][i]);
        *menus[k] = menu;
        TMultiTitleRxDBGrid *g = linkGrid(kind);
        // Without this policy the grid would not emit customContextMenuRequested.
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [g, menu, enable](const QPoint &at) {
            enable();
            // For a scroll area the signal's position is relative to the viewport, so it is mapped
            // from there and not from the grid.
            menu->popup(g->viewport()->mapToGlobal(at));
        });
        QAction *load = *actions[k][3];
        connect(g, &QAbstractItemView::doubleClicked, this, [load] {
            if (load->isEnabled()) load->trigger();
        });
        // The grid's events go to this window's eventFilter as well.
        g->installEventFilter(this);
    }
}

// Computes the width from the row count instead of asking whether the scroll bar is visible. With
// 240 pixels inside the frame, a 20 pixel row header, a 16 pixel scroll bar and three rows, the
// column gets 204; with one row it gets 220. Call it after each refresh, since the row count may
// have changed.
void TF_kansei_sub::FitLinkColumn(LinkKind kind)
{
    TMultiTitleRxDBGrid *g = linkGrid(kind);
    ds::ClientDataSet &d = dataOf(kind);
    int width = g->contentsRect().width();
    if (g->verticalHeader()->isVisible()) width -= g->verticalHeader()->width();
    if (d.isActive() && d.visibleRowCount() > 1) width -= g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    // The lower bound keeps the column usable when the grid is very narrow and the subtraction
    // would give a tiny or negative width.
    g->setColumnWidth(0, qMax(20, width));
}

// Links an existing record to this control record. The link is made at once and not with the
// window's save, which is why clearNewLinks has to cut it again when a new record is dropped.
void TF_kansei_sub::LinkOn(LinkKind kind)
{
    const KanseiLinkServices &s = linkServices(kind);
    if (!s.pick || !hasRecord()) return;
    if (!MainLink::mayOpen(QString::fromLatin1(kindOf(kind).right))) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    // The picker receives the record's day as text, such as 2000/01/31. An empty result means
    // nothing was chosen.
    const QString chosen = s.pick(recordDay().toString(QStringLiteral("yyyy/MM/dd")));
    update();
    if (chosen.isEmpty()) return;
    const Kind &k = kindOf(kind);
    // A failure is reported but does not return, so the refresh below still brings the grid in
    // line with what is stored.
    if (!(DM_db_kansei->*k.relate)(recordValue("KANSEI_ID").toString(), chosen)) Msg::Error(saveErrorText(), this);
    ds::ClientDataSet &d = dataOf(kind);
    d.refresh();
    d.locate(QString::fromLatin1(k.key), chosen);
    FitLinkColumn(kind);
}

// Cuts the link of the current row; the linked record itself is not deleted here. It needs neither
// a service nor a right, only an active data set with a row.
void TF_kansei_sub::LinkOff(LinkKind kind)
{
    ds::ClientDataSet &d = dataOf(kind);
    if (!d.isActive() || d.isEmpty()) return;
    if (!Msg::Question(u"関連付けを解除します。よろしいですか？"_s, this)) {
        update();
        return;
    }
    const Kind &k = kindOf(kind);
    // As in LinkOn, a failed cut still runs into the refresh, so the row stays visible if the link
    // remains.
    if (!(DM_db_kansei->*k.cut)(d.fieldByName(QString::fromLatin1(k.key)).asString())) {
        Msg::Error(saveErrorText(), this);
        update();
    }
    d.refresh();
    FitLinkColumn(kind);
}

// Creates a linked record through the editor service. Placement rows are posted first, because the
// editor is given this window and should meet finished rows.
void TF_kansei_sub::LinkInsert(LinkKind kind)
{
    if (!attempt([&] {
        postRows(DM_db_kansei->CDS_KANSEI_MEISAI);
    }, this)) return;
    ds::ClientDataSet &d = dataOf(kind);
    const KanseiLinkServices &s = linkServices(kind);
    if (!d.isActive() || !s.edit) return;
    if (!MainLink::mayOpen(QString::fromLatin1(kindOf(kind).right))) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    // editorOpen is optional. Where it is provided and reports an open editor, the user is warned
    // and no second one is started.
    if (s.editorOpen && s.editorOpen()) {
        Msg::Warning(PickerDialog::editorOpenText(), this);
        return;
    }
    // An empty key asks for a new record. The service returns the saved key, or an empty string,
    // in which case the grid is left as it is.
    const QString saved = s.edit(QString(), *this);
    update();
    if (saved.isEmpty()) return;
    d.refresh();
    d.locate(QString::fromLatin1(kindOf(kind).key), saved);
    FitLinkColumn(kind);
}

void TF_kansei_sub::LinkLoad(LinkKind kind)
{
    ds::ClientDataSet &d = dataOf(kind);
    const KanseiLinkServices &s = linkServices(kind);
    if (!d.isActive() || d.isEmpty() || !s.edit) return;
    if (!MainLink::mayOpen(QString::fromLatin1(kindOf(kind).right))) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    if (s.editorOpen && s.editorOpen()) {
        Msg::Warning(PickerDialog::editorOpenText(), this);
        return;
    }
    // The key is copied before the editor runs, so the row can be found again after the refresh
    // even if the cursor has moved meanwhile.
    const QString key = d.fieldByName(QString::fromLatin1(kindOf(kind).key)).asString();
    const QString saved = s.edit(key, *this);
    update();
    if (saved.isEmpty()) return;
    d.refresh();
    d.locate(QString::fromLatin1(kindOf(kind).key), key);
    FitLinkColumn(kind);
}

// Deletes the linked record itself through the remove service, whereas LinkOff only cuts the link.
void TF_kansei_sub::LinkDelete(LinkKind kind)
{
    ds::ClientDataSet &d = dataOf(kind);
    const KanseiLinkServices &s = linkServices(kind);
    if (!d.isActive() || d.isEmpty() || !s.remove) return;
    const Kind &k = kindOf(kind);
    if (!MainLink::mayOpen(QString::fromLatin1(k.right))) {
        Msg::Warning(PickerDialog::noRightText(), this);
        return;
    }
    if (!Msg::Question(QString::fromUtf8(k.deleteQuestion), this)) return;
    update();
    // Created after the question, so the wait cursor does not cover the user's decision; it lasts
    // until the method ends.
    Hourglass wait;
    // The grid is refreshed only after a successful removal; otherwise the row stays and the error
    // is shown.
    if (s.remove(d.fieldByName(QString::fromLatin1(k.key)).asString())) {
        d.refresh();
        FitLinkColumn(kind);
    } else {
        Msg::Error(PickerDialog::deleteErrorText(), this);
    }
}

// A new record that is not saved leaves no training or guidance record
// pointing to its key.
void TF_kansei_sub::clearNewLinks()
{
    // An existing record keeps its links when its changes are dropped. The module test must come
    // before dataOf, which would dereference a null pointer.
    if (!isNew() || !DM_db_kansei) return;
    for (LinkKind kind : kAllKinds) {
        ds::ClientDataSet &d = dataOf(kind);
        if (!d.isActive()) continue;
        const Kind &k = kindOf(kind);
        const ds::Field &key = d.fieldByName(QString::fromLatin1(k.key));
        // The keys are gathered before the first cut, so the loop does not depend on rows that
        // change underneath it. A failed cut is reported and the remaining keys are still tried.
        QStringList keys;
        for (int pos = 0; pos < d.visibleRowCount(); ++pos) keys << d.valueAt(pos, key).toString();
        for (const QString &id : keys)
            if (!(DM_db_kansei->*k.cut)(id)) Msg::Error(saveErrorText(), this);
        d.refresh();
    }
}

// ---------------------------------------------------------------------------
// Mail

TF_kansei_sub::Mail TF_kansei_sub::mailContent() const
{
    // Rows are read by position, so composing a mail does not move the cursor of the placement or
    // vehicle grid.
    Mail mail;
    const ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (m.isActive()) {
        const ds::Field *email = m.findField(u"EMAIL"_s);
        const ds::Field &id = m.fieldByName(u"MEISAI_ID"_s);
        // Without an EMAIL field the loop does not start, and the mail has neither addresses nor
        // rows to mark.
        for (int pos = 0; email && pos < m.visibleRowCount(); ++pos) {
            const QString address = m.valueAt(pos, *email).toString().trimmed();
            // Skipped before both lists are extended, so addresses and rows stay parallel: the
            // same index means the same guard.
            if (address.isEmpty()) continue;
            mail.addresses << address;
            mail.rows << m.valueAt(pos, id).toString();
        }
    }
    const QDate day = recordDay();
    // Monday first, to match QDate::dayOfWeek, which runs from 1 to 7. Sunday is 7, so index 6
    // gives 日.
    static const char *const days[] = {"月", "火", "水", "木", "金", "土", "日"};
    // Month and day without leading zeros, such as 3/5. An invalid day gives an empty text, and
    // the weekday is left out below as well.
    const QString md = day.isValid() ? QStringLiteral("%1/%2").arg(day.month()).arg(day.day()) : QString();
    auto clock = [this](const char *field) {
        const QVariant v = recordValue(field);
        // A missing time becomes an empty text, so a record with only a start reads like "8:00～".
        return v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("H:mm"));
    };
    auto text = [this](const char *field) { return recordValue(field).toString(); };
    QString header, footer;
    // Header and footer stay empty when the company record is not loaded. Their lines are still
    // added, so the body then begins and ends with a blank line.
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty()) {
        header = DM_db_lookup->CDS_T_KAISYA.fieldByName(u"MAIL_HEADER"_s).asString();
        footer = DM_db_lookup->CDS_T_KAISYA.fieldByName(u"MAIL_FOOTER"_s).asString();
    }
    mail.subject = u"【管制情報】 "_s + md + u" - "_s + text("GENBA_CD");
    QStringList lines;
    lines << header;
    lines << u"日時："_s + md + (day.isValid() ? u"("_s + QString::fromUtf8(days[day.dayOfWeek() - 1]) + u")"_s : QString()) + u" "_s
                 + clock("JOBAN") + u"～"_s + clock("GEBAN");
    lines << u"契約先："_s + text("CUST_NAME");
    lines << u"業務："_s + text("GENBA_NAME");
    lines << u"集合場所："_s + text("SYUGO_BASYO");
    lines << u"人数："_s + text("YOTEI_SU");
    const ds::ClientDataSet &h = DM_db_kansei->CDS_KANSEI_HAISYA;
    // Without vehicles the whole line is left out, unlike the other entries, which appear even
    // when empty.
    if (h.isActive() && h.visibleRowCount() > 0) {
        QString cars = u"車両："_s;
        const ds::Field *name = h.findField(u"SYARYO_NAME"_s);
        for (int pos = 0; name && pos < h.visibleRowCount(); ++pos) cars += h.valueAt(pos, *name).toString() + u"\r\n"_s;
        // Each name was followed by CR LF; this removes the last pair, since the join below adds
        // its own. Vehicles A and B give "車両：A", then "B" on the next line.
        cars.chop(2);
        lines << cars;
    }
    lines << u"備考："_s + text("BIKOU");
    lines << footer;
    QString body = lines.join(u"\r\n"_s) + u"\r\n"_s;
    // Every line break as CR LF, whatever the stored texts hold.
    body.replace(u"\r\n"_s, u"\n"_s);
    // The order matters. CR LF has already become a single LF, so only lone CRs are left here;
    // replacing CR first would turn each CR LF into two line breaks.
    body.replace(u"\r"_s, u"\n"_s);
    body.replace(u"\n"_s, u"\r\n"_s);
    mail.body = body;
    return mail;
}

QUrl TF_kansei_sub::mailLink(const Mail &mail)
{
    // Each value percent-encoded once: a "&", "?" or "#" in a stored text
    // stays inside its value.
    auto encoded = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    // The guards go into bcc, so recipients do not see each other's addresses, and the link has no
    // direct recipient. The values are already encoded, a line break being %0D%0A, so StrictMode
    // takes the text as it stands without trying to repair it.
    u.setQuery(QStringLiteral("bcc=") + encoded(mail.addresses.join(QLatin1Char(';'))) + QStringLiteral("&subject=")
                   + encoded(mail.subject) + QStringLiteral("&body=") + encoded(mail.body),
               QUrl::StrictMode);
    return u;
}

// Finishes pending input, composes the mail, hands it to the mail program and then marks the
// guards. The marks go into the rows in memory, so they are stored only when the record is saved.
void TF_kansei_sub::A_MAILExecute()
{
    ds::ClientDataSet &m = DM_db_kansei->CDS_KANSEI_MEISAI;
    if (!hasRecord() || !m.isActive()) return;
    if (!attempt([&] {
        postRows(m);
    }, this)) return;
    // Pushes text still being typed in the header controls into the record, because mailContent
    // reads the record and not the controls.
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
    const Mail mail = mailContent();
    // An unset openLink counts as a failure too; no row is marked then.
    if (!openLink || !openLink(mailLink(mail))) {
        Msg::Error(noMailProgramText(), this);
        return;
    }
    // Only a mail handed over marks its guards as told by mail.
    const QString here = m.isEmpty() ? QString() : m.fieldByName(u"MEISAI_ID"_s).asString();
    // The loop moves the cursor through the rows, which would make the grid flicker. The scope
    // guard turns painting on again however the method ends, after the cursor has been put back.
    RxDBGrid1->setUpdatesEnabled(false);
    const auto resume = qScopeGuard([this] { RxDBGrid1->setUpdatesEnabled(true); });
    attempt([&] {
        for (const QString &id : mail.rows) {
            // Rows are found by key, not by position, so a changed row order does no harm; a row
            // no longer there is skipped. If a post fails, marking stops and the rows already
            // marked keep their mark.
            if (!m.locate(u"MEISAI_ID"_s, id)) continue;
            m.edit();
            m.fieldByName(u"Q_FLG"_s).setValue(u"メール"_s);
            m.post();
        }
    }, this);
    // Returns to the row the user was on. The key is empty when the grid had no rows.
    if (!here.isEmpty()) m.locate(u"MEISAI_ID"_s, here);
}
