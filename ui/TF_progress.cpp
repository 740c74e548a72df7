/*
 * Keeps a cancel flag and a step counter beside a progress bar for a loop that runs on the
 * user-interface thread. The loop moves the counter and bar itself and must process events, or a
 * click on the button never reaches the flag. Closing the window also ends its life, so it must be
 * created with new.
 */
#include "TF_progress.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TF_progress> F_progress;

TF_progress::TF_progress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_progress"));
    setWindowTitle(QStringLiteral("集計中..."));
    setAttribute(Qt::WA_DeleteOnClose);
    // Other windows still take input whenever the loop processes events.
    setModal(false);
    PB_NOW = new QProgressBar(this);
    PB_NOW->setObjectName(QStringLiteral("PB_NOW"));
    PB_NOW->setTextVisible(false);
    PB_NOW->setMinimumWidth(300);
    BB_CANCEL = new QPushButton(QStringLiteral("中止"), this);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    BB_CANCEL->setDefault(true);
    connect(BB_CANCEL, &QPushButton::clicked, this, [this] { m_cancel = true; });
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PB_NOW);
    lay->addWidget(BB_CANCEL, 0, Qt::AlignHCenter);
    lay->setSizeConstraint(QLayout::SetFixedSize);
}

TF_progress::~TF_progress()
{
    if (F_progress == this) F_progress = nullptr;
}

void TF_progress::showEvent(QShowEvent *e)
{
    // Values set before show() are lost here.
    m_cancel = false;
    m_count = 0;
    QDialog::showEvent(e);
    if (QWidget *p = parentWidget()) {
        const QRect pr = p->window()->frameGeometry();
        move(pr.center() - rect().center());
    }
    BB_CANCEL->setFocus();
}

// Esc does not close it: only its caller does.
void TF_progress::keyPressEvent(QKeyEvent *e)
{
    // Swallowed without raising the flag; QDialog would otherwise reject() and hide the window.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void TF_progress::closeEvent(QCloseEvent *e)
{
    // Deletion on close is deferred to the event loop, so the global is cleared now; code testing
    // it right after close() already finds null.
    if (F_progress == this) F_progress = nullptr;
    QDialog::closeEvent(e);
}

#include "moc_TF_progress.cpp"
