/*
 * Shows a log table in a read-only grid with a date range, and lets the user refresh, export and
 * clear it. The Declaration supplies what differs between logs: table, command text, columns,
 * sizes, names and the deletion function. The constructor builds the dataset, actions and grid but
 * loads nothing. The first show sets the dates to the current month and schedules the first
 * refresh. Clearing stays disabled until that load has run and left the dataset open. The object
 * name ties a viewer to its stored size and grid layout.
 */
#include "LogViewer.h"

#include "ui/WindowPlace.h"

#include "TF_log_del.h"
#include "core/TDM_db_m.h"
#include "platform/Registry.h"
#include "ui/CaptionPanel.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/FramedGridDelegate.h"
#include "ui/Later.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The key is the settings root, or Registry::Root when the settings name none, followed by the
// widget's object name. The constructor and the destructor both use it, so the name must be set
// first and stay unchanged.
Registry logViewerKey(const QWidget *w)
{
    QString root = MainLink::settings().RegistryRoot;
    if (root.isEmpty()) root = Registry::Root;
    return Registry(root + u'\\' + w->objectName());
}

}

// DM_db_m is used in the initializer list, so the data module must exist before a viewer is made.
LogViewer::LogViewer(const Declaration &declaration, QWidget *parent)
    : QDialog(parent),
      m_provider(DM_db_m->SQLC_DB, declaration.table),
      m_data(declaration.commandText, &m_provider),
      m_declaration(declaration)
{
    // Comes first because the registry key and the .grd file name below are formed from it.
    setObjectName(declaration.objectName);
    setWindowTitle(declaration.caption);
    // With CustomizeWindowHint only the listed parts are asked for, which leaves out the minimize
    // and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(declaration.minimum);

    auto date = [](const char *name, const QString &calendar) {
        auto *d = new DateBox(calendar);
        d->setObjectName(QString::fromLatin1(name));
        d->setAlignment(Qt::AlignCenter);
        d->setToolTip(u"日付を入力します。"_s);
        d->setFixedSize(110, DialogParts::RowHeight);
        return d;
    };
    E_S_DATE = date("E_S_DATE", u"開始日"_s);
    E_E_DATE = date("E_E_DATE", u"終了日"_s);

    auto action = [this](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *a = new QAction(style()->standardIcon(icon), text, this);
        a->setObjectName(QString::fromLatin1(name));
        // A shortcut works only for an action added to a widget. A_LIST has no button, so F4
        // depends on this.
        addAction(a);
        return a;
    };
    A_LOG_CLEAR = action("A_LOG_CLEAR", u"ログクリア(&C)"_s, QStyle::SP_TrashIcon);
    A_SAVE = action("A_SAVE", u"保存(&S)"_s, QStyle::SP_DialogSaveButton);
    A_REFRESH = action("A_REFRESH", u"更新(&R)"_s, QStyle::SP_BrowserReload);
    A_CLOSE = action("A_CLOSE", u"閉じる"_s, QStyle::SP_DialogCloseButton);
    A_LIST = action("A_LIST", QString(), QStyle::SP_FileDialogDetailedView);
    A_LIST->setShortcut(QKeySequence(Qt::Key_F4));
    A_LIST->setShortcutContext(Qt::WindowShortcut);
    connect(A_LOG_CLEAR, &QAction::triggered, this, &LogViewer::A_LOG_CLEARExecute);
    connect(A_SAVE, &QAction::triggered, this, &LogViewer::A_SAVEExecute);
    connect(A_REFRESH, &QAction::triggered, this, [this] {
        A_REFRESHExecute();
        // A refresh by hand before the first scheduled load does not enable clearing. Later ones
        // judge it anew, as the dataset may have opened or closed.
        if (m_loaded) offerClear();
    });
    connect(A_CLOSE, &QAction::triggered, this, &QDialog::close);
    // F4 opens the calendar of the date field that has the focus, and does nothing elsewhere.
    connect(A_LIST, &QAction::triggered, this, [this] {
        if (E_E_DATE->hasFocus()) E_E_DATE->OpenCalendar();
        else if (E_S_DATE->hasFocus()) E_S_DATE->OpenCalendar();
    });

    auto button = [](QAction *a) {
        auto *b = new QPushButton(a->icon(), a->text());
        // The action's prefix is exchanged: A_SAVE gives B_SAVE.
        b->setObjectName(u"B_"_s + a->objectName().mid(2));
        // Return must not press a button, since it moves between the fields here.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    B_LOG_CLEAR = button(A_LOG_CLEAR);
    A_LOG_CLEAR->setEnabled(false);   // until the first load
    // The button is joined to its action only by the click, so its enabled state has to be set
    // separately, here and in offerClear.
    B_LOG_CLEAR->setEnabled(false);
    QPushButton *save = button(A_SAVE);
    B_REFRESH = button(A_REFRESH);
    QPushButton *close = button(A_CLOSE);

    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *delegate = new FramedGridDelegate(RxDBGrid1);
    delegate->readOnly = [](const QModelIndex &) { return true; };
    // The current row is highlighted only while the grid has the focus. Otherwise rows alternate:
    // 0 and 2 take the base colour, 1 and 3 the grid colour.
    delegate->cellColors = [this](const QModelIndex &index, bool, GridCellColors &colors) {
        const QModelIndex cur = RxDBGrid1->currentIndex();
        colors.text = RxDBGrid1->palette().color(QPalette::WindowText);
        if (RxDBGrid1->hasFocus() && cur.isValid() && cur.row() == index.row())
            colors.background = RxDBGrid1->SelectGridColor();
        else
            colors.background = index.row() % 2 == 0 ? RxDBGrid1->palette().color(QPalette::Base)
                                                      : RxDBGrid1->GridColor();
    };
    delegate->framed = [this] { return RxDBGrid1->hasFocus(); };
    delegate->borderColor = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    RxDBGrid1->setItemDelegate(delegate);
    RxDBGrid1->SetDataSet(&m_data);
    RxDBGrid1->SetColumns(declaration.columns);
    // Without a main window no layout is looked for. The file is tested before gridSetup, and
    // showEvent uses the answer to decide about the column widths.
    if (MainLink::window()) {
        m_hadLayout = QFileInfo::exists(MainLink::settings().GRIDPass + u'/' + objectName() + u".grd"_s);
        MainLink::gridSetup(RxDBGrid1, objectName());
    }

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(caption(u"日付"_s));
    top->addWidget(E_S_DATE);
    top->addWidget(new QLabel(u"～"_s));
    top->addWidget(E_E_DATE);
    top->addStretch(1);
    m_conditions = new QHBoxLayout;
    m_conditions->setSpacing(4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(B_LOG_CLEAR);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(B_REFRESH);
    buttons->addWidget(close);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);
    v->addLayout(top);
    v->addLayout(m_conditions);
    v->addWidget(RxDBGrid1, 1);
    v->addLayout(buttons);

    const Registry key = logViewerKey(this);
    // The declared size serves until a size has been stored.
    resize(key.ReadInteger(u"Width"_s, declaration.designed.width()),
           key.ReadInteger(u"Height"_s, declaration.designed.height()));
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);
}

// The grid is deleted by hand because the base class would delete its children only after the
// member m_data is gone.
LogViewer::~LogViewer()
{
    // The grid goes before the dataset it shows.
    delete RxDBGrid1;
    m_data.close();
    Registry key = logViewerKey(this);
    WindowPlace::write(key, this);
}

CaptionPanel *LogViewer::caption(const QString &text)
{
    auto *p = new CaptionPanel(text);
    p->setFixedSize(70, DialogParts::RowHeight);
    return p;
}

void LogViewer::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; the dates, the position and the first load are set up
    // only the first time, so the user's entries survive.
    if (m_shown) return;
    m_shown = true;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // Skipped when a layout file was found, so the widths saved there are kept.
    if (!m_hadLayout) MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"ACCOUNT_NAME"_s);
    if (QWidget *main = MainLink::window())
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    {
        // The preset dates must not set off handlers that react to a change of the fields.
        const QSignalBlocker a(E_S_DATE), b(E_E_DATE);
        E_S_DATE->setText(DateText::format(first));
        // The day before the first of the next month is the month's last day, whether it has 28 or
        // 31.
        E_E_DATE->setText(DateText::format(first.addMonths(1).addDays(-1)));
    }
    B_REFRESH->setFocus();
    // The delay lets the window appear before the query runs. m_loaded is set even when the log
    // could not be read, so a later refresh by hand can still enable clearing.
    Later::run(this, 1000, [this] {
        A_REFRESHExecute();
        m_loaded = true;
        offerClear();
    });
}

// Both dates are written even when the result is false, so a caller must test it before using
// them. Only their validity is judged, not their order.
bool LogViewer::Period(QDate &from, QDate &to) const
{
    from = E_S_DATE->date();
    to = E_E_DATE->date();
    return from.isValid() && to.isValid();
}

// Takes the last record as the newest, so the command text has to sort by ascending time. Record
// numbers start at 1 and grid rows at 0: record 5 is row 4, and a record number of 0 gives -1,
// which leaves the selection alone.
void LogViewer::showNewest()
{
    m_data.last();
    const int row = m_data.recNo() - 1;
    if (row >= 0) RxDBGrid1->setCurrentIndex(RxDBGrid1->model()->index(row, 0));
}

void LogViewer::offerClear()
{
    // The deletion needs the log the refresh read: none over a database it could not read.
    const bool readable = m_data.isActive();
    A_LOG_CLEAR->setEnabled(readable);
    B_LOG_CLEAR->setEnabled(readable);
}

void LogViewer::A_LOG_CLEARExecute()
{
    // Guards a trigger that comes while no log is open.
    if (!m_data.isActive()) return;
    TF_log_del dialog(this);
    F_log_del = &dialog;
    Msg::Exec(&dialog);
    // Redraws the area the dialog covered at once, as the deletion below keeps the event loop from
    // doing it.
    repaint();
    if (!dialog.OkFlg()) return;
    Hourglass wait;
    if (!m_declaration.deleteBefore(dialog.E_E_DATE->date())) {
        // The normal cursor must be back before the message box waits for the user.
        wait.restore();
        Msg::Error(u"削除エラーが発生しました。"_s, this);
        return;
    }
    // Tested again because the dialog and the deletion have run since the first test.
    if (m_data.isActive()) {
        m_data.refresh();
        showNewest();
    }
}

void LogViewer::A_SAVEExecute() { MainLink::csvExport(windowTitle(), RxDBGrid1); }

#include "moc_LogViewer.cpp"
