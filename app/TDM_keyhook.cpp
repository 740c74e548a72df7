/*
 * Sits as an event filter on the whole application and passes Ctrl+C, Ctrl+V and Ctrl+X from a
 * focused grid to the editor of its current cell. Each key press is narrowed down by key, focus
 * widget, active window and watched grid; when a test fails the event goes on untouched. Watched()
 * holds one list shared by all instances.
 */
#include "TDM_keyhook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

TDM_keyhook::TDM_keyhook(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM_keyhook"));
    qApp->installEventFilter(this);
}

TDM_keyhook::~TDM_keyhook()
{
    // The application object may already be gone when this one is destroyed, and then there is no
    // filter to remove.
    if (qApp) qApp->removeEventFilter(this);
}

std::vector<TDM_keyhook::Entry> &TDM_keyhook::Watched()
{
    // Builds grid names from numbers: g({1, 5}) gives RxDBGrid1 and RxDBGrid5.
    auto g = [](std::initializer_list<int> nums, const char *prefix = "RxDBGrid") {
        QStringList l;
        for (int n : nums) l << QString::fromLatin1(prefix) + QString::number(n);
        return l;
    };
    static std::vector<Entry> list = {
        {QStringLiteral("TF_jisseki_genba_sub"), g({1, 2, 3, 4})},
        {QStringLiteral("TF_jisseki_syain_sub"), g({1, 2, 3})},
        {QStringLiteral("TF_jisseki_genba_teate"), g({1, 2})},
        {QStringLiteral("TF_jisseki_syain_teate"), g({1, 2})},
        {QStringLiteral("TF_kansei_sub"), g({1, 5})},
        {QStringLiteral("TF_shido_j_sub"), g({1})},
        {QStringLiteral("TF_kyoiku_j_sub"), g({1, 2})},
        {QStringLiteral("TF_kyuyo_sub"), g({2, 3, 4})},
        {QStringLiteral("TF_seikyu_sub"), g({1, 2, 3})},
        {QStringLiteral("TF_nyukin_sub"), g({1})},
        {QStringLiteral("TF_shido_k_sub"), g({1})},
        {QStringLiteral("TF_kyoiku_k_sub"), g({1})},
        {QStringLiteral("TF_kansei_meisai_ikkatsu"), g({1})},
        {QStringLiteral("TF_genba_sub"), g({1, 2, 3, 4, 7, 8, 9, 10})},
        {QStringLiteral("TF_syain_sub"), g({1, 2, 3, 6})},
        {QStringLiteral("TF_bihin_sub"), g({1, 3})},
        {QStringLiteral("TF_tai_sub"), g({1})},
        {QStringLiteral("TF_kaisya_sub"), g({1, 2, 3, 4, 5}, "DBGrid")},
    };
    return list;
}

void TDM_keyhook::Watch(const QString &dialogClass, const QStringList &grids)
{
    // The entry goes to the end and the search stops at the first match, so a second entry for a
    // dialog already listed is not reached.
    Watched().emplace_back(dialogClass, grids);
}

bool TDM_keyhook::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress) return false;
    auto *k = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers mods = k->modifiers();
    if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier)) return false;
    if (!(mods & Qt::ControlModifier)) return false;
    if (k->key() != Qt::Key_C && k->key() != Qt::Key_V && k->key() != Qt::Key_X) return false;
    // Only once per stroke: at the widget that has the focus.
    if (o != QApplication::focusWidget()) return false;
    QWidget *active = QApplication::activeWindow();
    if (!active) return false;
    for (const Entry &entry : Watched()) {
        if (entry.first != QLatin1String(active->metaObject()->className())
            && entry.first != active->objectName())
            continue;
        for (const QString &name : entry.second) {
            auto *grid = active->findChild<QAbstractItemView *>(name);
            // With an editor open the focus is in the editor, not on the grid.
            if (!grid || !grid->hasFocus()) continue;
            const QModelIndex cur = grid->currentIndex();
            if (!cur.isValid()) return false;
            grid->edit(cur);
            QWidget *editor = QApplication::focusWidget();
            // If no editor opened, or the focus stayed on the grid, the key is left to the grid
            // itself.
            if (!grid->indexWidget(cur) || !editor || editor == grid) return false;
            QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
            // The copy passes through this filter again, but by then the editor has the focus and
            // not the grid, so it is not caught twice. Returning true afterwards keeps the
            // original key from the grid.
            QApplication::sendEvent(editor, &copy);
            return true;
        }
        return false; // the first watched dialog that is active decides
    }
    return false;
}

#include "moc_TDM_keyhook.cpp"
