// The guard dialog's work-category menu, lending, training and site-history
// pages, the photo and the print menu.
#include "TF_syain_sub.h"

#include "masters/GuardPhoto.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syain_picture.h"

#include "core/TDM_db_m.h"
#include "platform/Registry.h"
#include "reports/TF_ap_m.h"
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

namespace {

#define S QStringLiteral

QString settingsKey() { return MainLink::settingsKey(S("F_syain_sub")); }

// A read-only grid of a page.
TMultiTitleRxDBGrid *listGrid(ds::ClientDataSet &data, const char *name, const QList<GridColumn> &columns)
{
    auto *g = new TMultiTitleRxDBGrid;
    g->setObjectName(QString::fromLatin1(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->SetDataSet(&data);
    g->SetColumns(columns);
    return g;
}

}

// ------------------------------------------------------------------ pages

void TF_syain_sub::buildLendingPage()
{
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
    DBE_SHINTYO = size("SHINTYO", S("身長を入力します。"));
    DBE_TAIJYU = size("TAIJYU", S("体重を入力します。"));
    DBE_KOSHI = size("KOSHI", S("ウエストを入力します。"));
    DBE_KUTSU = size("KUTSU", S("足のサイズを入力します。"));
    auto *sizes = new QWidget;
    auto *sl = new QHBoxLayout(sizes);
    sl->setContentsMargins(0, 0, 0, 0);
    const QList<std::tuple<QString, QWidget *, QString>> parts{{S("身長"), DBE_SHINTYO, S("cm")},
                                                              {S("体重"), DBE_TAIJYU, S("kg")},
                                                              {S("ウエスト"), DBE_KOSHI, S("cm")},
                                                              {S("足のサイズ"), DBE_KUTSU, S("cm")}};
    for (const auto &[caption, w, unit] : parts) {
        sl->addWidget(new QLabel(caption));
        sl->addWidget(w);
        sl->addWidget(new QLabel(unit));
        sl->addSpacing(10);
    }
    sl->addStretch(1);
    rows.add(S("サイズ"), sizes);
    DBM_TAIYOBO_BIKOU = new DBMemo(d, S("TAIYOBO_BIKOU"));
    DBM_TAIYOBO_BIKOU->setObjectName(S("DBM_TAIYOBO_BIKOU"));
    DBM_TAIYOBO_BIKOU->setToolTip(S("貸与簿の備考に印刷する内容を入力します。"));
    Ime::setMode(DBM_TAIYOBO_BIKOU, ImeMode::Open);
    DBM_TAIYOBO_BIKOU->setFixedHeight(60);
    rows.add(S("貸与簿備考"), DBM_TAIYOBO_BIKOU);
    v->addWidget(top);

    RxDBGrid2 = new DetailGrid(DM_db_m->CDS_TAIYOBO);
    RxDBGrid2->setObjectName(S("RxDBGrid2"));
    const auto center = Qt::AlignCenter;
    RxDBGrid2->SetColumns({{S("BIHIN_ID"), S("コードNo"), 70, true, Qt::AlignLeft, center, ImeMode::Close},
                           {S("HINMEI"), S("品名"), 150},
                           {S("SYUBETSU"), S("種別"), 80, true, Qt::AlignLeft, center},
                           {S("OUT_DATE"), S("貸与日"), 90, true, Qt::AlignLeft, center, ImeMode::Close},
                           {S("OUT_SU"), S("貸与数"), 55, true, Qt::AlignLeft, {}, ImeMode::Close},
                           {S("IN_DATE"), S("返却日"), 90, true, Qt::AlignLeft, center, ImeMode::Close},
                           {S("IN_SU"), S("返却数"), 55, true, Qt::AlignLeft, {}, ImeMode::Close},
                           {S("BIKOU"), S("備考"), 150, true, Qt::AlignLeft, {}, ImeMode::Open}});
    RxDBGrid2->setReadOnlyColumns({S("HINMEI"), S("SYUBETSU")});
    RxDBGrid2->setKeyColumns({S("BIHIN_ID"), S("OUT_DATE"), S("IN_DATE")});
    connect(RxDBGrid2, &DetailGrid::pickRequested, A_GRID_LIST, &QAction::trigger);
    v->addWidget(RxDBGrid2, 1);
}

void TF_syain_sub::buildTrainingPage()
{
    auto *v = new QVBoxLayout(TS_KYOIKU);
    v->setContentsMargins(6, 6, 6, 6);
    const auto center = Qt::AlignCenter;
    RxDBGrid4 = listGrid(DM_db_m->CDS_SYAIN_KYOIKU, "RxDBGrid4",
                         {{S("JISSHI_DATE"), S("実施日"), 80, true, Qt::AlignLeft, center},
                          {S("SHINNIN"), S("区分"), 50, true, Qt::AlignLeft, center},
                          {S("KUBUN_NAME"), S("教育区分"), 110},
                          {S("G_SYOZOKU_NAME"), S("業務区分"), 100},
                          {S("KOSYU_NAME"), S("教育内容"), 220},
                          {S("JIKAN"), S("時間"), 50}});
    // Ascending only; the training kinds by their keys.
    connect(RxDBGrid4, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        QString by = field;
        if (field == QLatin1String("KUBUN_NAME")) by = S("KUBUN_ID");
        else if (field == QLatin1String("G_SYOZOKU_NAME")) by = S("G_SYOZOKU_ID");
        ds::ClientDataSet &d = DM_db_m->CDS_SYAIN_KYOIKU;
        if (!d.isActive()) return;
        d.setIndexFieldNames(by + S(";JISSHI_ID;JISSHI_SUB_ID"));
        d.first();
    });
    v->addWidget(RxDBGrid4, 1);
}

void TF_syain_sub::buildHistoryPage()
{
    auto *v = new QVBoxLayout(TS_GYOMU);
    v->setContentsMargins(6, 6, 6, 6);
    const QString word = DM_db_m->siteWord();
    const auto center = Qt::AlignCenter;
    RxDBGrid5 = listGrid(DM_db_m->CDS_SYAIN_GENBA, "RxDBGrid5",
                         {{S("GENBA_CD"), S("コードNo"), 70, true, Qt::AlignLeft, center},
                          {S("GENBA_NAME"), word, 220},
                          {S("G_SYOZOKU_NAME"), S("業務区分"), 100},
                          {S("S_DATE"), S("開始"), 80, true, Qt::AlignLeft, center},
                          {S("E_DATE"), S("終了"), 80, true, Qt::AlignLeft, center},
                          {S("NISSU"), S("日数"), 50}});
    // The first click descending, then the other way, across the columns too.
    connect(RxDBGrid5, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        m_historyDescending = !m_historyDescending;
        RxDBGrid5->SortBy(field, S("GENBA_ID"), m_historyDescending);
    });
    v->addWidget(RxDBGrid5, 1);

    E_S_DATE = new DateBox(S("開始日"));
    E_S_DATE->setObjectName(S("E_S_DATE"));
    E_E_DATE = new DateBox(S("終了日"));
    E_E_DATE->setObjectName(S("E_E_DATE"));
    CB_JYUJI_GYOMU = new QCheckBox(word + S("ごとに１行にまとめる(&S)"));
    CB_JYUJI_GYOMU->setObjectName(S("CB_JYUJI_GYOMU"));
    CB_JYUJI_GYOMU->setChecked(Registry(settingsKey()).ReadString(S("JYUJI_GYOMU")) == S("True"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(S("集計期間")));
    for (DateBox *b : {E_S_DATE, E_E_DATE}) {
        b->setFixedWidth(110);
        Ime::setMode(b, ImeMode::Close);
        b->setToolTip(S("集計期間を入力します。　[F4]キーでカレンダーを表示します。"));
        connect(b, &DateBox::left, this, &TF_syain_sub::GenbaOpen);
        auto *calendar = new QAction(this);
        connect(calendar, &QAction::triggered, b, &DateBox::OpenCalendar);
        onF4(b, calendar);
    }
    row->addWidget(E_S_DATE);
    row->addWidget(new QLabel(S("～")));
    row->addWidget(E_E_DATE);
    row->addSpacing(16);
    row->addWidget(CB_JYUJI_GYOMU);
    row->addStretch(1);
    connect(CB_JYUJI_GYOMU, &QCheckBox::clicked, this, [this] {
        if (isActiveWindow()) GenbaOpen();
    });
    v->addLayout(row);
}

void TF_syain_sub::buildMenus()
{
    // Work categories: "追加", "削除" and a double-click.
    A_G_SYOZOKU_ADD = new QAction(S("追加"), this);
    A_G_SYOZOKU_ADD->setObjectName(S("A_G_SYOZOKU_ADD"));
    A_G_SYOZOKU_DELETE = new QAction(S("削除"), this);
    A_G_SYOZOKU_DELETE->setObjectName(S("A_G_SYOZOKU_DELETE"));
    connect(A_G_SYOZOKU_ADD, &QAction::triggered, this, &TF_syain_sub::A_G_SYOZOKU_ADDExecute);
    connect(A_G_SYOZOKU_DELETE, &QAction::triggered, this, &TF_syain_sub::A_G_SYOZOKU_DELETEExecute);
    RxDBGrid7->setContextMenuPolicy(Qt::ActionsContextMenu);
    RxDBGrid7->addAction(A_G_SYOZOKU_ADD);
    RxDBGrid7->addAction(A_G_SYOZOKU_DELETE);
    RxDBGrid7->viewport()->installEventFilter(this);

    // The photo, under "写真 ［F7］" and the frame's right click.
    PM_PHOTO = new QMenu(this);
    A_PHOTO_OPEN = PM_PHOTO->addAction(S("画像をファイルから開く"), this, &TF_syain_sub::A_PHOTO_OPENExecute);
    A_PHOTO_SAVE = PM_PHOTO->addAction(S("画像をファイルに保存"), this, &TF_syain_sub::A_PHOTO_SAVEExecute);
    A_PHOTO_DELETE = PM_PHOTO->addAction(S("画像を削除"), this, &TF_syain_sub::A_PHOTO_DELETEExecute);
    A_PHOTO_OPEN->setObjectName(S("A_PHOTO_OPEN"));
    A_PHOTO_SAVE->setObjectName(S("A_PHOTO_SAVE"));
    A_PHOTO_DELETE->setObjectName(S("A_PHOTO_DELETE"));
    A_PHOTO_SAVE->setEnabled(false);
    A_PHOTO_DELETE->setEnabled(false);
    IMG_PHOTO->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(IMG_PHOTO, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PM_PHOTO->popup(IMG_PHOTO->mapToGlobal(at)); });
    connect(A_PHOTO_POPUP, &QAction::triggered, this, [this] { popUnder(A_PHOTO_POPUP, PM_PHOTO); });

    // The prints.
    PM_PRINT = new QMenu(this);
    A_P_MEIBO = PM_PRINT->addAction(S("警備員名簿"), this, &TF_syain_sub::A_P_MEIBOExecute);
    A_P_RODOSYA = PM_PRINT->addAction(S("労働者名簿"), this, &TF_syain_sub::A_P_RODOSYAExecute);
    A_P_TAIYOBO = PM_PRINT->addAction(S("被服・装備品貸与簿"), this, &TF_syain_sub::A_P_TAIYOBOExecute);
    A_P_MEIBO->setObjectName(S("A_P_MEIBO"));
    A_P_RODOSYA->setObjectName(S("A_P_RODOSYA"));
    A_P_TAIYOBO->setObjectName(S("A_P_TAIYOBO"));
    A_PRINT->setEnabled(true);
    connect(A_PRINT, &QAction::triggered, this, [this] { popUnder(A_PRINT, PM_PRINT); });
}

void TF_syain_sub::popUnder(QAction *action, QMenu *menu)
{
    QWidget *b = ToolBar1->widgetForAction(action);
    menu->popup(b ? b->mapToGlobal(QPoint(0, b->height())) : QCursor::pos());
}

// ------------------------------------------------------------------ loads

// The loads run in the event loop's thread: no input reaches the dialog meanwhile.
void TF_syain_sub::KyoikuOpen()
{
    const Hourglass wait;
    try {
        DM_db_m->SYAIN_KYOIKU_OPEN();
        m_kyoikuLoaded = true;
    } catch (const std::exception &e) {
        Msg::Error(QString::fromUtf8(e.what()), this);
    }
}

void TF_syain_sub::GenbaOpen()
{
    const Hourglass wait;
    try {
        DM_db_m->CDS_SYAIN_GENBA.disableControls();
        DM_db_m->SYAIN_GENBA_OPEN(CB_JYUJI_GYOMU->isChecked(), E_S_DATE->text(), E_E_DATE->text());
        m_genbaLoaded = true;
    } catch (const std::exception &e) {
        Msg::Error(QString::fromUtf8(e.what()), this);
    }
    DM_db_m->CDS_SYAIN_GENBA.enableControls();
}

void TF_syain_sub::PageShown()
{
    QWidget *page = PageControl1->currentWidget();
    if (page == TS_KYOIKU && !m_kyoikuLoaded && isVisible()) KyoikuOpen();
    if (page == TS_GYOMU && !m_genbaLoaded && isVisible()) GenbaOpen();
}

// ------------------------------------------------------------------ work categories

void TF_syain_sub::A_G_SYOZOKU_ADDExecute()
{
    ds::ClientDataSet &d = DM_db_m->CDS_SYAIN_G_SYOZOKU;
    if (!d.isActive()) return;
    PageControl1->setCurrentWidget(TS_KIHON);
    RxDBGrid7->setFocus();
    TF_g_syozoku_list picker(this);
    picker.G_SYOZOKU_LIST_OPEN(QString());
    Msg::Exec(&picker);
    if (!picker.OkFlg || picker.SelectId.isEmpty()) return;
    try {
        RxDBGrid7->postPending();
        // A category already held: its row, nothing added.
        if (d.locate(S("SYOZOKU_ID"), picker.SelectId)) return;
        d.append();
        d.fieldByName(S("SYOZOKU_ID")).setValue(picker.SelectId);
        d.post();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    } catch (const ds::Abort &) {
    }
}

void TF_syain_sub::A_G_SYOZOKU_DELETEExecute()
{
    ds::ClientDataSet &d = DM_db_m->CDS_SYAIN_G_SYOZOKU;
    if (!d.isActive()) return;
    try {
        RxDBGrid7->postPending();
        if (d.isEmpty()) return;
        PageControl1->setCurrentWidget(TS_KIHON);
        RxDBGrid7->setFocus();
        if (!Msg::Question(S("選択している業務区分を削除してよろしいですか？"), this)) return;
        d.deleteRecord();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    } catch (const ds::Abort &) {
    }
}

// ------------------------------------------------------------------ photo

void TF_syain_sub::showPhoto()
{
    IMG_PHOTO->clear();
    ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(S("PICTURE1")) : nullptr;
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
    dialog.setNameFilters({S("JPEG イメージファイル (*.jpg)"), S("JPEG イメージファイル (*.jpeg)")});
    if (Msg::Exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const Hourglass wait;
    QFile file(dialog.selectedFiles().constFirst());
    if (!file.open(QIODevice::ReadOnly)) {
        Msg::Error(file.errorString(), this);
        return;
    }
    const QByteArray bytes = file.readAll();
    const QByteArray before = IMG_PHOTO->jpeg();
    if (!IMG_PHOTO->setJpeg(bytes)) {
        Msg::Error(S("JPEG イメージとして読み込めません。"), this);
        return;
    }
    // The file's bytes as read go into the record; a refused write leaves
    // frame and actions as they were.
    ds::ClientDataSet &d = dataSet();
    QString refusal;
    try {
        if (d.state() == ds::DataSetState::Browse) {
            if (d.isEmpty()) d.append();
            else d.edit();
        }
        d.fieldByName(S("PICTURE1")).setValue(bytes);
    } catch (const ds::DataSetError &e) {
        refusal = e.message();
    } catch (const std::exception &e) {
        refusal = QString::fromUtf8(e.what());
    }
    if (!refusal.isEmpty()) {
        if (before.isEmpty() || !IMG_PHOTO->setJpeg(before)) IMG_PHOTO->clear();
        Msg::Error(refusal, this);
        return;
    }
    A_PHOTO_SAVE->setEnabled(true);
    A_PHOTO_DELETE->setEnabled(true);
}

void TF_syain_sub::A_PHOTO_SAVEExecute()
{
    ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(S("PICTURE1")) : nullptr;
    if (!f || f->isNull()) return;
    if (IMG_PHOTO->isEmpty()) {
        Msg::Warning(S("画像が登録されていません。"), this);
        return;
    }
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({S("JPEG イメージファイル (*.jpg)"), S("JPEG イメージファイル (*.jpeg)")});
    dialog.selectFile(guardText(S("SYAIN_NAME")) + S(".jpg"));
    if (Msg::Exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QFile file(dialog.selectedFiles().constFirst());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(IMG_PHOTO->jpeg()) != IMG_PHOTO->jpeg().size())
        Msg::Error(file.errorString(), this);
}

void TF_syain_sub::A_PHOTO_DELETEExecute()
{
    ds::ClientDataSet &d = dataSet();
    const ds::Field *f = d.isActive() && d.visibleRowCount() > 0 ? d.findField(S("PICTURE1")) : nullptr;
    if (!f || f->isNull()) return;
    if (!Msg::Question(S("画像をデータベースから消去してよろしいですか？"), this)) return;
    try {
        if (d.state() == ds::DataSetState::Browse) d.edit();
        d.fieldByName(S("PICTURE1")).clear();
        d.post();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    } catch (const ds::Abort &) {
        return;
    }
    IMG_PHOTO->clear();
    A_PHOTO_SAVE->setEnabled(false);
    A_PHOTO_DELETE->setEnabled(false);
}

// ------------------------------------------------------------------ rosters

void TF_syain_sub::A_P_MEIBOExecute()
{
    ToolBar1->setFocus();
    try {
        RxDBGrid1->postPending();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    } catch (const ds::Abort &) {
        return;
    }
    // The options take the history page's period, read-only, and live
    // until the roster is built.
    TF_syain_picture options(this);
    options.SetPeriod(E_S_DATE->text(), E_E_DATE->text(), true);
    Msg::Exec(&options);
    if (!options.OkFlg) return;
    const Hourglass wait;
    ds::ClientDataSet &training = DM_db_m->CDS_SYAIN_KYOIKU;
    training.disableControls();
    try {
        DM_db_m->SYAIN_KYOIKU_OPEN();
        m_kyoikuLoaded = true;
        if (!m_genbaLoaded) {
            DM_db_m->SYAIN_GENBA_OPEN(CB_JYUJI_GYOMU->isChecked(), E_S_DATE->text(), E_E_DATE->text());
            m_genbaLoaded = true;
        }
        std::unique_ptr<TF_ap_m> writer(new TF_ap_m);
        F_ap_m = writer.get();
        writer->SetPrintName(S("警備員名簿"));
        writer->Meibo = options.Options();
        if (!IMG_PHOTO->isEmpty()) writer->Meibo.photo = IMG_PHOTO->jpeg();
        writer->A_MEIBOExecute();
    } catch (const std::exception &e) {
        Msg::Error(QString::fromUtf8(e.what()), this);
    }
    training.enableControls();
}

void TF_syain_sub::A_P_RODOSYAExecute()
{
    // The page shows the guard as edited, saved or not.
    ToolBar1->setFocus();
    ds::ClientDataSet &guard = dataSet();
    try {
        if (guard.state() == ds::DataSetState::Edit || guard.state() == ds::DataSetState::Insert) guard.post();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    } catch (const ds::Abort &) {
        return;
    }
    const Hourglass wait;
    try {
        TF_ap_m::Run(S("労働者名簿"), &TF_ap_m::A_RODOSYAMEIBOExecute);
    } catch (const std::exception &e) {
        Msg::Error(QString::fromUtf8(e.what()), this);
    }
}

// ------------------------------------------------------------------ lending register

void TF_syain_sub::A_P_TAIYOBOExecute()
{
    ds::ClientDataSet &rows = DM_db_m->CDS_TAIYOBO;
    try {
        RxDBGrid2->postPending();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    } catch (const ds::Abort &) {
        return;
    }
    {
        TF_syain_taiyobo_print options(this);
        Msg::Exec(&options);
        if (!options.OkFlg) return;
    }
    const Hourglass wait;
    rows.disableControls();
    const QString current = rows.isActive() && !rows.isEmpty() ? rows.fieldByName(S("TAIYO_ID")).asString() : QString();
    try {
        std::unique_ptr<TF_ap_m> writer(new TF_ap_m);
        F_ap_m = writer.get();
        writer->SetPrintName(S("貸与簿"));
        writer->A_TAIYOBOExecute();
    } catch (const std::exception &e) {
        Msg::Error(QString::fromUtf8(e.what()), this);
    }
    if (!current.isEmpty()) rows.locate(S("TAIYO_ID"), current);
    rows.enableControls();
}
