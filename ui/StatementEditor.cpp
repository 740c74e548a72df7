/*
 * Gives a dialog its frame and takes its size from the settings, while the deriving editor
 * supplies the content. The object name set in the constructor forms the settings key, which
 * layOutFrame reads and the destructor writes, so it must stay the same in between. Showing
 * bypasses EditDialog's own showEvent and calls statementShown() instead; m_shown limits that to
 * one call until the window is hidden.
 */
#include "StatementEditor.h"

#include "WindowPlace.h"

#include "DialogParts.h"
#include "MainLink.h"
#include "Theme.h"
#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "platform/Registry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StatementEditor::StatementEditor(EditDialogDeclaration declaration, const QString &formName, QWidget *parent)
    : EditDialog(std::move(declaration), parent)
{
    setObjectName(formName);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Created without a parent; the header that takes it in becomes its owner.
    L_LOCK = new QLabel(u"【ロック】"_s);
    L_LOCK->setObjectName(QStringLiteral("L_LOCK"));
    QFont big = L_LOCK->font();
    big.setBold(true);
    big.setPointSize(16);
    L_LOCK->setFont(big);
    QPalette red = L_LOCK->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    L_LOCK->setPalette(red);
    L_LOCK->hide();
}

StatementEditor::~StatementEditor()
{
    Registry reg(MainLink::settingsKey(objectName()));
    WindowPlace::write(reg, this);
}

bool StatementEditor::hasRecord(const ds::ClientDataSet &d)
{
    // A row being inserted counts even while the dataset still reports itself empty.
    return d.isActive() && (!d.isEmpty() || d.state() == ds::DataSetState::Insert);
}

bool StatementEditor::editing(const ds::ClientDataSet &d)
{
    return d.isActive() && d.isEditing();
}

QString StatementEditor::companyText(const char *field)
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty())
        return QString();
    const ds::Field *f = DM_db_lookup->CDS_T_KAISYA.findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}

void StatementEditor::paintBase(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

bool StatementEditor::within(const QWidget *area, const QWidget *w)
{
    // isAncestorOf() is false for the widget itself, hence the separate comparison.
    return w && area && (w == area || area->isAncestorOf(w));
}

bool StatementEditor::shiftedOnInsert(const ds::Field *f)
{
    return f->kind() == ds::FieldKind::Data || f->kind() == ds::FieldKind::Internal;
}

QAction *StatementEditor::captionedAction(const char *name, const QString &caption, const QKeySequence &key,
                                          const QString &hint)
{
    QAction *a = dialogAction(QString::fromLatin1(name), key);
    a->setText(caption);
    a->setToolTip(hint);
    return a;
}

void StatementEditor::layOutFrame(QToolBar *tools, QWidget *header, QTabWidget *pages, const QSize &designed)
{
    BB_COMMIT->setText(u"登録 ［F11］"_s);
    BB_COMMIT->setToolTip(u"内容を登録して画面を閉じます。"_s);
    BB_CANCEL->setText(u"中止 ［F12］"_s);
    BB_CANCEL->setToolTip(u"編集を中止して画面を閉じます。"_s);
    QHBoxLayout *buttons = DialogParts::buttonRow({BB_COMMIT, BB_CANCEL});
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(modeBar({tools}));
    main->addWidget(header);
    main->addWidget(pages, 1);
    main->addLayout(buttons);

    // Width, then Height: a missing Width keeps the designed size whole.
    resize(designed);
    Registry reg(MainLink::settingsKey(objectName()));
    if (const auto w = reg.TryReadInteger(QStringLiteral("Width"))) {
        // With a designed size of 800 by 600, a stored Width of 900 alone gives 900 by 600, while
        // a stored Height alone changes nothing.
        resize(*w, height());
        if (const auto h = reg.TryReadInteger(QStringLiteral("Height"))) resize(width(), *h);
    }
}

void StatementEditor::showEvent(QShowEvent *e)
{
    // The statement is open already: nothing of the dialog's own opening runs.
    QDialog::showEvent(e);
    if (e->spontaneous() || m_shown) return;
    // Lays the two centres on each other: a main window of 1000 by 800 at (100, 50) has its centre
    // at (599, 449), a dialog of 600 by 400 has its own at (299, 199), so it moves to (300, 250).
    if (QWidget *main = MainLink::window()) move(main->geometry().center() - rect().center());
    statementShown();
    // Set only after statementShown(), so shown() is still false while that runs.
    m_shown = true;
}

void StatementEditor::hideEvent(QHideEvent *e)
{
    // Minimising hides the window spontaneously and keeps the flag, so restoring it does not run
    // statementShown() again.
    if (!e->spontaneous()) m_shown = false;
    EditDialog::hideEvent(e);
}

#include "moc_StatementEditor.cpp"
