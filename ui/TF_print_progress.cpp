/*
 * Shows a bar and a cancel button, and keeps one flag that a click or Esc can raise. Neither input
 * hides the window, so the code that shows it must keep events running, poll the flag and close
 * it. Each showing clears the flag, which lets one window serve job after job.
 */
#include "TF_print_progress.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TF_print_progress> F_print_progress;

TF_print_progress::TF_print_progress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_print_progress"));
    // Shown without waiting, but the other windows take no input meanwhile.
    setWindowModality(Qt::ApplicationModal);
    PB_NOW = new QProgressBar(this);
    PB_NOW->setObjectName(QStringLiteral("PB_NOW"));
    PB_NOW->setTextVisible(false);
    PB_NOW->setMinimumWidth(280);
    BB_CANCEL = new QPushButton(QStringLiteral("キャンセル"), this);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    BB_CANCEL->setDefault(true);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] { m_cancel = true; });
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PB_NOW);
    lay->addWidget(BB_CANCEL, 0, Qt::AlignHCenter);
    lay->setSizeConstraint(QLayout::SetFixedSize);
}

TF_print_progress::~TF_print_progress()
{
    // Clears the global only if it still names this window; a newer one stored there stays
    // reachable.
    if (F_print_progress == this) F_print_progress = nullptr;
}

void TF_print_progress::showEvent(QShowEvent *e)
{
    m_cancel = false;
    QDialog::showEvent(e);
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Goes one level above the parent's window: when that is a dialog with its own parent, the bar
    // is centred on the outer window.
    if (owner && owner->parentWidget()) owner = owner->parentWidget()->window();
    if (owner) move(owner->frameGeometry().center() - rect().center());
    BB_CANCEL->setFocus();
}

// Esc cancels like the button; the window itself is closed by the print job.
void TF_print_progress::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        m_cancel = true;
        // Not passed on: QDialog would reject() and hide the window while the job still runs.
        return;
    }
    QDialog::keyPressEvent(e);
}

#include "moc_TF_print_progress.cpp"
