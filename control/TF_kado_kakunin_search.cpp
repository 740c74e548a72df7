#include "TF_kado_kakunin_search.h"

#include "KanseiBoard.h"

#include "core/dataset/ClientDataSet.h"
#include "platform/FontMap.h"
#include "platform/ImeMode.h"
#include "ui/DialogParts.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString MeisaiId = QStringLiteral("MEISAI_ID");
}

TF_kado_kakunin_search::TF_kado_kakunin_search(ds::ClientDataSet &list, QWidget *parent)
    : QDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("F_kado_kakunin_search"));
    setWindowTitle(u"検索"_s);
    setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));

    CB_NAME = new QComboBox;
    CB_NAME->setObjectName(QStringLiteral("CB_NAME"));
    CB_NAME->setEditable(true);
    CB_NAME->setCompleter(nullptr);
    CB_NAME->setInsertPolicy(QComboBox::NoInsert);
    CB_NAME->setMinimumWidth(200);
    Ime::setMode(CB_NAME, ImeMode::Open);
    CB_NAME->installEventFilter(this);

    B_SERCH = new QPushButton(u"先頭から検索(&F)"_s);
    B_SERCH->setObjectName(QStringLiteral("B_SERCH"));
    B_NEXT = new QPushButton(u"次を検索(&N)"_s);
    B_NEXT->setObjectName(QStringLiteral("B_NEXT"));
    B_CLOSE = new QPushButton(u"閉じる(&C)"_s);
    B_CLOSE->setObjectName(QStringLiteral("B_CLOSE"));
    for (QPushButton *b : {B_SERCH, B_NEXT, B_CLOSE}) b->setAutoDefault(false);
    connect(B_SERCH, &QPushButton::clicked, this, &TF_kado_kakunin_search::B_SERCHClick);
    connect(B_NEXT, &QPushButton::clicked, this, &TF_kado_kakunin_search::B_NEXTClick);
    connect(B_CLOSE, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"隊員名　："_s));
    row->addWidget(CB_NAME, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addSpacing(6);
    v->addLayout(DialogParts::buttonRow({B_SERCH, B_NEXT, B_CLOSE}));
    setFixedSize(380, 110);
}

QString TF_kado_kakunin_search::emptyText() { return u"検索文字列を入力して下さい。"_s; }
QString TF_kado_kakunin_search::endText() { return u"検索終了しました。"_s; }

void TF_kado_kakunin_search::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    FoundMeisaiId.clear();
    m_foundRow = 0;
    if (m_list.isActive() && !m_list.isEmpty()) {
        FoundMeisaiId = m_list.fieldByName(MeisaiId).asString();
        m_foundRow = m_list.recNo();
    }
    CB_NAME->setFocus();
}

void TF_kado_kakunin_search::B_SERCHClick() { search(true); }
void TF_kado_kakunin_search::B_NEXTClick() { search(false); }

void TF_kado_kakunin_search::search(bool fromTop)
{
    const QString text = CB_NAME->currentText();
    if (text.isEmpty()) {
        CB_NAME->setFocus();
        Msg::Warning(emptyText(), this);
        return;
    }
    if (CB_NAME->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        CB_NAME->addItem(text);
        CB_NAME->setCurrentIndex(CB_NAME->count() - 1);
    }
    if (!m_list.isActive()) return;
    m_list.disableControls();
    const auto resume = qScopeGuard([this] { m_list.enableControls(); });
    const int hit = kansei::board::findGuard(m_list, text, fromTop ? 1 : m_list.recNo() + 1);
    if (hit > 0) {
        m_list.moveTo(hit);
        FoundMeisaiId = m_list.fieldByName(MeisaiId).asString();
        m_foundRow = hit;
        return;
    }
    if (FoundMeisaiId.isEmpty() || !m_list.locate(MeisaiId, FoundMeisaiId))
        if (m_foundRow > 0 && m_foundRow <= m_list.recordCount()) m_list.moveTo(m_foundRow);
    Msg::Information(endText(), this);
}

bool TF_kado_kakunin_search::eventFilter(QObject *watched, QEvent *e)
{
    // Enter moves on to the buttons; Down and Up move between the controls
    // unless the list is dropped down.
    if (watched == CB_NAME && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::AltModifier)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
