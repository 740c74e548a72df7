// The guard dialog's work-category menu, lending, training and site-history
// pages, the photo and the print menu.
#include "TF_syain_sub.h"

#include "core/dataset/ControlsFrozen.h"
#include "masters/GuardPhoto.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syain_picture.h"

#include "core/TDM_db_m.h"
#include "reports/GuardWindowSettings.h"
#include "reports/TF_ap_m.h"
#include "ui/Attempt.h"
#include "ui/DateBox.h"
#include "ui/DbTextControls.h"
#include "ui/DetailGrid.h"
#include "ui/FieldRows.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// A read-only grid of a page.
TMultiTitleRxDBGrid *listGrid(ds::ClientDataSet &data, const char *name, const QList<GridColumn> &columns)
{
    // The grid is created without a parent; each caller adds it to the layout of its page, which
    // makes the page its owner.
    auto *g = new TMultiTitleRxDBGrid;
    g->setObjectName(QString::fromLatin1(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid works on the caller's set through its address, so the set has to outlive the page.
    g->SetDataSet(&data);
    g->SetColumns(columns);
    return g;
}

}

// ------------------------------------------------------------------ pages

void TF_syain_sub::buildLendingPage()
{
    // The page works on two sets. The remark belongs to the guard's own record, while the grid
    // below shows CDS_TAIYOBO, so pending input in one is not settled by posting the other.
    ds::ClientDataSet &d = dataSet();
    auto *v = new QVBoxLayout(TS_TAIYO);
    v->setContentsMargins(6, 6, 6, 6);
    auto *top = new QWidget;
    FieldRows rows(top, 100);
    auto size = [&](const char *field, const QString &hint) {
        DBEdit *e = edit(QString::fromLatin1(field), ImeMode::Close, hint);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFixedSize(60, 22);
        return e;
    };
    DBE_SHINTYO = size("SHINTYO", u"身長を入力します。"_s);
    DBE_TAIJYU = size("TAIJYU", u"体重を入力します。"_s);
    DBE_KOSHI = size("KOSHI", u"ウエストを入力します。"_s);
    DBE_KUTSU = size("KUTSU", u"足のサイズを入力します。"_s);
    auto *sizes = new QWidget;
    auto *sl = new QHBoxLayout(sizes);
    sl->setContentsMargins(0, 0, 0, 0);
    // The list copies the four pointers, so the edits have to be created before it. A further size
    // needs both an edit above and an entry here.
    const QList<std::tuple<QString, QWidget *, QString>> parts{{u"身長"_s, DBE_SHINTYO, u"cm"_s},
                                                              {u"体重"_s, DBE_TAIJYU, u"kg"_s},
                                                              {u"ウエスト"_s, DBE_KOSHI, u"cm"_s},
                                                              {u"足のサイズ"_s, DBE_KUTSU, u"cm"_s}};
    for (const auto &[caption, w, unit] : parts) {
        sl->addWidget(new QLabel(caption));
        sl->addWidget(w);
        sl->addWidget(new QLabel(unit));
        sl->addSpacing(10);
    }
    // The stretch takes the spare width, so the captions, edits and units stay together at the
    // left.
    sl->addStretch(1);
    rows.add(u"サイズ"_s, sizes);
    DBM_TAIYOBO_BIKOU = new DBMemo(d, u"TAIYOBO_BIKOU"_s);
    DBM_TAIYOBO_BIKOU->setObjectName(u"DBM_TAIYOBO_BIKOU"_s);
    DBM_TAIYOBO_BIKOU->setToolTip(u"貸与簿の備考に印刷する内容を入力します。"_s);
    Ime::setMode(DBM_TAIYOBO_BIKOU, ImeMode::Open);
    DBM_TAIYOBO_BIKOU->setFixedHeight(60);
    rows.add(u"貸与簿備考"_s, DBM_TAIYOBO_BIKOU);
    v->addWidget(top);

    RxDBGrid2 = new DetailGrid(DM_db_m->CDS_TAIYOBO);
    RxDBGrid2->setObjectName(u"RxDBGrid2"_s);
    const auto center = Qt::AlignCenter;
    RxDBGrid2->SetColumns({{u"BIHIN_ID"_s, u"コードNo"_s, 70, true, Qt::AlignLeft, center, ImeMode::Close},
                           {u"HINMEI"_s, u"品名"_s, 150},
                           {u"SYUBETSU"_s, u"種別"_s, 80, true, Qt::AlignLeft, center},
                           {u"OUT_DATE"_s, u"貸与日"_s, 90, true, Qt::AlignLeft, center, ImeMode::Close},
                           {u"OUT_SU"_s, u"貸与数"_s, 55, true, Qt::AlignLeft, {}, ImeMode::Close},
                           {u"IN_DATE"_s, u"返却日"_s, 90, true, Qt::AlignLeft, center, ImeMode::Close},
                           {u"IN_SU"_s, u"返却数"_s, 55, true, Qt::AlignLeft, {}, ImeMode::Close},
                           {u"BIKOU"_s, u"備考"_s, 150, true, Qt::AlignLeft, {}, ImeMode::Open}});
    // These two columns are shown but not typed into. The names have to match the field names
    // given to SetColumns above.
    RxDBGrid2->setReadOnlyColumns({u"HINMEI"_s, u"SYUBETSU"_s});
    RxDBGrid2->setKeyColumns({u"BIHIN_ID"_s, u"OUT_DATE"_s, u"IN_DATE"_s});
    // The grid's request goes through A_GRID_LIST, which has to exist before this page is built,
    // because a connection to a null action is never made.
    connect(RxDBGrid2, &DetailGrid::pickRequested, A_GRID_LIST, &QAction::trigger);
    v->addWidget(RxDBGrid2, 1);
}

void TF_syain_sub::buildTrainingPage()
{
    auto *v = new QVBoxLayout(TS_KYOIKU);
    v->setContentsMargins(6, 6, 6, 6);
    const auto center = Qt::AlignCenter;
    RxDBGrid4 = listGrid(DM_db_m->CDS_SYAIN_KYOIKU, "RxDBGrid4",
                         {{u"JISSHI_DATE"_s, u"実施日"_s, 80, true, Qt::AlignLeft, center},
                          {u"SHINNIN"_s, u"区分"_s, 50, true, Qt::AlignLeft, center},
                          {u"KUBUN_NAME"_s, u"教育区分"_s, 110},
                          {u"G_SYOZOKU_NAME"_s, u"業務区分"_s, 100},
                          {u"KOSYU_NAME"_s, u"教育内容"_s, 220},
                          {u"JIKAN"_s, u"時間"_s, 50}});
    // Ascending only; the training kinds by their keys.
    connect(RxDBGrid4, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        // The two name columns are sorted by their key fields: a click on 教育区分 gives the index
        // "KUBUN_ID;JISSHI_ID;JISSHI_SUB_ID", a click on 実施日 gives
        // "JISSHI_DATE;JISSHI_ID;JISSHI_SUB_ID". The last two fields put rows with equal values in
        // a fixed order.
        QString by = field;
        if (field == QLatin1String("KUBUN_NAME")) by = u"KUBUN_ID"_s;
        else if (field == QLatin1String("G_SYOZOKU_NAME")) by = u"G_SYOZOKU_ID"_s;
        ds::ClientDataSet &d = DM_db_m->CDS_SYAIN_KYOIKU;
        // The page is built apart from the load of its rows, so a title can be clicked while the
        // set is closed.
        if (!d.isActive()) return;
        d.setIndexFieldNames(by + u";JISSHI_ID;JISSHI_SUB_ID"_s);
        // Without this the cursor would stay on the record it was on, wherever the new order puts
        // it.
        d.first();
    });
    v->addWidget(RxDBGrid4, 1);
}

void TF_syain_sub::buildHistoryPage()
{
    auto *v = new QVBoxLayout(TS_GYOMU);
    v->setContentsMargins(6, 6, 6, 6);
    // The word is read once, for the column title and the check box caption alike; a later change
    // of it does not reach a page already built.
    const QString word = DM_db_m->siteWord();
    const auto center = Qt::AlignCenter;
    RxDBGrid5 = listGrid(DM_db_m->CDS_SYAIN_GENBA, "RxDBGrid5",
                         {{u"GENBA_CD"_s, u"コードNo"_s, 70, true, Qt::AlignLeft, center},
                          {u"GENBA_NAME"_s, word, 220},
                          {u"G_SYOZOKU_NAME"_s, u"業務区分"_s, 100},
                          {u"S_DATE"_s, u"開始"_s, 80, true, Qt::AlignLeft, center},
                          {u"E_DATE"_s, u"終了"_s, 80, true, Qt::AlignLeft, center},
                          {u"NISSU"_s, u"日数"_s, 50}});
    // The first click descending, then the other way, across the columns too.
    connect(RxDBGrid5, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        // One flag serves all the columns and is flipped before it is used: if a click on 開始
        // sorted descending, the next click on 終了 sorts ascending.
        m_historyDescending = !m_historyDescending;
        RxDBGrid5->SortBy(field, u"GENBA_ID"_s, m_historyDescending);
    });
    v->addWidget(RxDBGrid5, 1);

    E_S_DATE = new DateBox(u"開始日"_s);
    E_S_DATE->setObjectName(u"E_S_DATE"_s);
    E_E_DATE = new DateBox(u"終了日"_s);
    E_E_DATE->setObjectName(u"E_E_DATE"_s);
    CB_JYUJI_GYOMU = new QCheckBox(word + u"ごとに１行にまとめる(&S)"_s);
    CB_JYUJI_GYOMU->setObjectName(u"CB_JYUJI_GYOMU"_s);
    CB_JYUJI_GYOMU->setChecked(guardsettings::perSite.read());
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"集計期間"_s));
    for (DateBox *b : {E_S_DATE, E_E_DATE}) {
        b->setFixedWidth(110);
        Ime::setMode(b, ImeMode::Close);
        b->setToolTip(u"集計期間を入力します。　[F4]キーでカレンダーを表示します。"_s);
        // Leaving either box reloads the history, and GenbaOpen reads both dates and the check box
        // each time, so no box has to pass its value on.
        connect(b, &DateBox::left, this, &TF_syain_sub::GenbaOpen);
        // Each box gets an action of its own, because the action opens the calendar of just the
        // box it is connected to.
        auto *calendar = new QAction(this);
        connect(calendar, &QAction::triggered, b, &DateBox::OpenCalendar);
        onF4(b, calendar);
    }
    row->addWidget(E_S_DATE);
    row->addWidget(new QLabel(u"～"_s));
    row->addWidget(E_E_DATE);
    row->addSpacing(16);
    row->addWidget(CB_JYUJI_GYOMU);
    row->addStretch(1);
    // QCheckBox emits clicked for the user's action but not for setChecked, so restoring the
    // stored setting above starts no load.
    connect(CB_JYUJI_GYOMU, &QCheckBox::clicked, this, [this] {
        if (isActiveWindow()) GenbaOpen();
    });
    v->addLayout(row);
}

void TF_syain_sub::buildMenus()
{
    // Work categories: "追加", "削除" and a double-click.
    A_G_SYOZOKU_ADD = new QAction(u"追加"_s, this);
    A_G_SYOZOKU_ADD->setObjectName(u"A_G_SYOZOKU_ADD"_s);
    A_G_SYOZOKU_DELETE = new QAction(u"削除"_s, this);
    A_G_SYOZOKU_DELETE->setObjectName(u"A_G_SYOZOKU_DELETE"_s);
    connect(A_G_SYOZOKU_ADD, &QAction::triggered, this, &TF_syain_sub::A_G_SYOZOKU_ADDExecute);
    connect(A_G_SYOZOKU_DELETE, &QAction::triggered, this, &TF_syain_sub::A_G_SYOZOKU_DELETEExecute);
    // With this policy Qt builds the context menu from the widget's own actions, in the order they
    // are added below.
    RxDBGrid7->setContextMenuPolicy(Qt::ActionsContextMenu);
    RxDBGrid7->addAction(A_G_SYOZOKU_ADD);
    RxDBGrid7->addAction(A_G_SYOZOKU_DELETE);
    // The mouse events of a scroll area's contents arrive at its viewport, so a filter on the grid
    // itself would not see the double-click.
    RxDBGrid7->viewport()->installEventFilter(this);

    // The photo, under "写真 ［F7］" and the frame's right click.
    PM_PHOTO = new QMenu(this);
    A_PHOTO_OPEN = PM_PHOTO->addAction(u"画像をファイルから開く"_s, this, &TF_syain_sub::A_PHOTO_OPENExecute);
    A_PHOTO_SAVE = PM_PHOTO->addAction(u"画像をファイルに保存"_s, this, &TF_syain_sub::A_PHOTO_SAVEExecute);
    A_PHOTO_DELETE = PM_PHOTO->addAction(u"画像を削除"_s, this, &TF_syain_sub::A_PHOTO_DELETEExecute);
    A_PHOTO_OPEN->setObjectName(u"A_PHOTO_OPEN"_s);
    A_PHOTO_SAVE->setObjectName(u"A_PHOTO_SAVE"_s);
    A_PHOTO_DELETE->setObjectName(u"A_PHOTO_DELETE"_s);
    // Saving and deleting need a picture. Both stay off until showPhoto or A_PHOTO_OPENExecute has
    // one in the frame, and A_PHOTO_DELETEExecute turns them off again.
    A_PHOTO_SAVE->setEnabled(false);
    A_PHOTO_DELETE->setEnabled(false);
    IMG_PHOTO->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in the frame's own coordinates, while popup expects screen
    // coordinates.
    connect(IMG_PHOTO, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PM_PHOTO->popup(IMG_PHOTO->mapToGlobal(at)); });
    connect(A_PHOTO_POPUP, &QAction::triggered, this, [this] { popUnder(A_PHOTO_POPUP, PM_PHOTO); });

    // The prints.
    PM_PRINT = new QMenu(this);
    A_P_MEIBO = PM_PRINT->addAction(u"警備員名簿"_s, this, &TF_syain_sub::A_P_MEIBOExecute);
    A_P_RODOSYA = PM_PRINT->addAction(u"労働者名簿"_s, this, &TF_syain_sub::A_P_RODOSYAExecute);
    A_P_TAIYOBO = PM_PRINT->addAction(u"被服・装備品貸与簿"_s, this, &TF_syain_sub::A_P_TAIYOBOExecute);
    A_P_MEIBO->setObjectName(u"A_P_MEIBO"_s);
    A_P_RODOSYA->setObjectName(u"A_P_RODOSYA"_s);
    A_P_TAIYOBO->setObjectName(u"A_P_TAIYOBO"_s);
    // By now PM_PRINT holds its entries, so the button has a menu to open.
    A_PRINT->setEnabled(true);
    connect(A_PRINT, &QAction::triggered, this, [this] { popUnder(A_PRINT, PM_PRINT); });
}

void TF_syain_sub::popUnder(QAction *action, QMenu *menu)
{
    // The menu opens at the lower left corner of the action's button: for a button 30 pixels high,
    // at its point (0, 30). If the tool bar has no widget for the action, the mouse position is
    // used instead. popup returns at once, without waiting for a choice.
    QWidget *b = ToolBar1->widgetForAction(action);
    menu->popup(b ? b->mapToGlobal(QPoint(0, b->height())) : QCursor::pos());
}

// ------------------------------------------------------------------ loads

// The loads run in the event loop's thread: no input reaches the dialog meanwhile.
void TF_syain_sub::KyoikuOpen()
{
    const Hourglass wait;
    attempt([this] {
        DM_db_m->SYAIN_KYOIKU_OPEN();
        // Set only after the open has returned. If the first load fails, the flag stays false and
        // PageShown tries again when the page is next shown.
        m_kyoikuLoaded = true;
    }, this);
}

void TF_syain_sub::GenbaOpen()
{
    const Hourglass wait;
    // The controls are off while the set is replaced, so the grid does not follow each step of the
    // load.
    DM_db_m->CDS_SYAIN_GENBA.disableControls();
    attempt([this] {
        DM_db_m->SYAIN_GENBA_OPEN(CB_JYUJI_GYOMU->isChecked(), E_S_DATE->text(), E_E_DATE->text());
        m_genbaLoaded = true;
    }, this);
    // This stands outside the lambda, so that a failed open also gives the grid its controls back.
    // Each disableControls needs its enableControls.
    DM_db_m->CDS_SYAIN_GENBA.enableControls();
}

void TF_syain_sub::PageShown()
{
    // The two pages are loaded when they are first shown, not with the dialog. While the dialog is
    // hidden nothing is loaded and the flags stay false, so this has to be called again once it is
    // visible.
    QWidget *page = PageControl1->currentWidget();
    if (page == TS_KYOIKU && !m_kyoikuLoaded && isVisible()) KyoikuOpen();
    if (page == TS_GYOMU && !m_genbaLoaded && isVisible()) GenbaOpen();
}

// ------------------------------------------------------------------ work categories

void TF_syain_sub::A_G_SYOZOKU_ADDExecute()
{
    ds::ClientDataSet &d = DM_db_m->CDS_SYAIN_G_SYOZOKU;
    if (!d.isActive()) return;
    // The grid's page is brought to the front first, so the user sees where the category will
    // appear and the grid can take the focus.
    PageControl1->setCurrentWidget(TS_KIHON);
    RxDBGrid7->setFocus();
    TF_g_syozoku_list picker(this);
    picker.G_SYOZOKU_LIST_OPEN(QString());
    Msg::Exec(&picker);
    if (!picker.OkFlg || picker.SelectId.isEmpty()) return;
    attempt([&] {
        // A row still being typed is settled before locate and append move away from it. If that
        // fails, nothing is added.
        RxDBGrid7->postPending();
        // A category already held: its row, nothing added.
        if (d.locate(u"SYOZOKU_ID"_s, picker.SelectId)) return;
        // Only the key is filled in here, and the row is posted at once, so no half-made row is
        // left in the grid.
        d.append();
        d.fieldByName(u"SYOZOKU_ID"_s).setValue(picker.SelectId);
        d.post();
    }, this);
}

void TF_syain_sub::A_G_SYOZOKU_DELETEExecute()
{
    ds::ClientDataSet &d = DM_db_m->CDS_SYAIN_G_SYOZOKU;
    if (!d.isActive()) return;
    attempt([&] {
        RxDBGrid7->postPending();
        // Tested after postPending, so that it judges the rows as they stand once pending input is
        // settled. The user is not asked about a row that does not exist.
        if (d.isEmpty()) return;
        PageControl1->setCurrentWidget(TS_KIHON);
        RxDBGrid7->setFocus();
        if (!Msg::Question(u"選択している業務区分を削除してよろしいですか？"_s, this)) return;
        d.deleteRecord();
    }, this);
}

// ------------------------------------------------------------------ photo

void TF_syain_sub::showPhoto()
{
    // Cleared first, so that a closed set, a set without rows, a null field or a picture that
    // cannot be read all end with an empty frame.
    IMG_PHOTO->clear();
    ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(u"PICTURE1"_s) : nullptr;
    // The frame is given the bytes only if the field holds some, and its answer decides both
    // actions: a stored value it cannot read leaves them off.
    const bool shown = f && !f->isNull() && IMG_PHOTO->setJpeg(f->value().toByteArray());
    A_PHOTO_SAVE->setEnabled(shown);
    A_PHOTO_DELETE->setEnabled(shown);
}

void TF_syain_sub::A_PHOTO_OPENExecute()
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({u"JPEG イメージファイル (*.jpg)"_s, u"JPEG イメージファイル (*.jpeg)"_s});
    if (Msg::Exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const Hourglass wait;
    QFile file(dialog.selectedFiles().constFirst());
    if (!file.open(QIODevice::ReadOnly)) {
        Msg::Error(file.errorString(), this);
        return;
    }
    const QByteArray bytes = file.readAll();
    // Taken before the frame gets the new picture, because it is needed to put the old one back if
    // the record refuses the write.
    const QByteArray before = IMG_PHOTO->jpeg();
    // The frame is the test for a JPEG and runs before the record is touched, so a file of another
    // kind changes no data.
    if (!IMG_PHOTO->setJpeg(bytes)) {
        Msg::Error(u"JPEG イメージとして読み込めません。"_s, this);
        return;
    }
    // The file's bytes as read go into the record; a refused write leaves
    // frame and actions as they were.
    ds::ClientDataSet &d = dataSet();
    const bool written = attempt([&] {
        // A field can be set only in an edited record. An edit or insert already under way is
        // continued; from browsing, an empty set gets a new record and any other goes into edit.
        // Nothing is posted here, so the picture waits with the other changes until the record is
        // posted.
        if (d.state() == ds::DataSetState::Browse) {
            if (d.isEmpty()) d.append();
            else d.edit();
        }
        d.fieldByName(u"PICTURE1"_s).setValue(bytes);
    }, this);
    if (!written) {
        // The former picture goes back into the frame. If there was none, or it cannot be shown
        // again, the frame is emptied.
        if (before.isEmpty() || !IMG_PHOTO->setJpeg(before)) IMG_PHOTO->clear();
        return;
    }
    A_PHOTO_SAVE->setEnabled(true);
    A_PHOTO_DELETE->setEnabled(true);
}

void TF_syain_sub::A_PHOTO_SAVEExecute()
{
    ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(u"PICTURE1"_s) : nullptr;
    if (!f || f->isNull()) return;
    // The field can hold a value while the frame is empty, when showPhoto could not read it. The
    // frame's bytes are what gets written below, so there is nothing to save then.
    if (IMG_PHOTO->isEmpty()) {
        Msg::Warning(u"画像が登録されていません。"_s, this);
        return;
    }
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({u"JPEG イメージファイル (*.jpg)"_s, u"JPEG イメージファイル (*.jpeg)"_s});
    dialog.selectFile(guardText(u"SYAIN_NAME"_s) + u".jpg"_s);
    if (Msg::Exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QFile file(dialog.selectedFiles().constFirst());
    // QFile::write returns the number of bytes taken, or -1 on an error, and any difference from
    // the picture's size brings up the message. An existing file is emptied on opening.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(IMG_PHOTO->jpeg()) != IMG_PHOTO->jpeg().size())
        Msg::Error(file.errorString(), this);
}

void TF_syain_sub::A_PHOTO_DELETEExecute()
{
    ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(u"PICTURE1"_s) : nullptr;
    if (!f || f->isNull()) return;
    if (!Msg::Question(u"画像をデータベースから消去してよろしいですか？"_s, this)) return;
    if (!attempt([&] {
        // An edit already under way is continued. The post below then settles the whole record, so
        // other changes pending in it go along with the removal, unlike the loading of a picture,
        // which leaves the post to later.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(u"PICTURE1"_s).clear();
        d.post();
    }, this)) return;
    // Reached only once the post has succeeded; after a failure the frame still shows the picture
    // that is in the record.
    IMG_PHOTO->clear();
    A_PHOTO_SAVE->setEnabled(false);
    A_PHOTO_DELETE->setEnabled(false);
}

// ------------------------------------------------------------------ rosters

void TF_syain_sub::A_P_MEIBOExecute()
{
    // Takes the focus from the field being typed in, so that its focus-out handling comes before
    // the post and the print.
    ToolBar1->setFocus();
    if (!attempt([&] {
        RxDBGrid1->postPending();
    }, this)) return;
    // The options take the history page's period, read-only, and live
    // until the roster is built.
    TF_syain_picture options(this);
    options.SetPeriod(E_S_DATE->text(), E_E_DATE->text(), true);
    Msg::Exec(&options);
    if (!options.OkFlg) return;
    TF_ap_m::Run({.printName = u"警備員名簿"_s,
                  .action = &TF_ap_m::A_MEIBOExecute,
                  .frozen = {&DM_db_m->CDS_SYAIN_KYOIKU},
                  .prepare = [&](TF_ap_m &writer) {
                      DM_db_m->SYAIN_KYOIKU_OPEN();
                      m_kyoikuLoaded = true;
                      // The training rows are read again for every roster, but the history only if
                      // it was never loaded. Otherwise its rows are used as they stand, since
                      // leaving a date box or clicking the check box already reloads them.
                      if (!m_genbaLoaded) {
                          DM_db_m->SYAIN_GENBA_OPEN(CB_JYUJI_GYOMU->isChecked(), E_S_DATE->text(), E_E_DATE->text());
                          m_genbaLoaded = true;
                      }
                      writer.Meibo = options.Options();
                      // Has to follow the assignment above, which replaces the whole of Meibo and
                      // would drop a photo set before it. The frame's picture is used, so one not
                      // yet posted is printed too.
                      if (!IMG_PHOTO->isEmpty()) writer.Meibo.photo = IMG_PHOTO->jpeg();
                  }});
}

void TF_syain_sub::A_P_RODOSYAExecute()
{
    // The page shows the guard as edited, saved or not.
    ToolBar1->setFocus();
    ds::ClientDataSet &guard = dataSet();
    if (!attempt([&] {
        // Outside an edit there is nothing to post. A refused post ends the command before the
        // print starts.
        if (guard.isEditing()) guard.post();
    }, this)) return;
    TF_ap_m::Run({.printName = u"労働者名簿"_s, .action = &TF_ap_m::A_RODOSYAMEIBOExecute});
}

// ------------------------------------------------------------------ lending register

void TF_syain_sub::A_P_TAIYOBOExecute()
{
    ds::ClientDataSet &rows = DM_db_m->CDS_TAIYOBO;
    if (!attempt([&] {
        RxDBGrid2->postPending();
    }, this)) return;
    {
        // The block destroys the dialog before the print starts. Only its OkFlg is read here,
        // whereas the roster's options have to live on because prepare still reads them.
        TF_syain_taiyobo_print options(this);
        Msg::Exec(&options);
        if (!options.OkFlg) return;
    }
    TF_ap_m::Run({.printName = u"貸与簿"_s, .action = &TF_ap_m::A_TAIYOBOExecute, .dataset = &rows,
                  .keyFields = {u"TAIYO_ID"_s}});
}
