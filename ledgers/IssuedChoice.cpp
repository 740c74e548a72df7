/*
 * Lays out the two radio buttons and carries the choice from one use of the dialog to the next,
 * restoring it on construction and storing it on destruction, with no call needed from the dialog.
 */
#include "IssuedChoice.h"

#include "platform/Registry.h"
#include "ui/MainLink.h"

#include <QHBoxLayout>
#include <QRadioButton>

using namespace Qt::StringLiterals;

IssuedChoice::IssuedChoice(const QString &dialogName, QWidget *parent)
    : QGroupBox(u"集計対象"_s, parent), m_dialogName(dialogName)
{
    setObjectName(u"GB_TAISYO"_s);
    RB_SUMI = new QRadioButton(u"発行済みのみ(&H)"_s);
    RB_SUMI->setObjectName(u"RB_SUMI"_s);
    RB_ALL = new QRadioButton(u"すべて(&A)"_s);
    RB_ALL->setObjectName(u"RB_ALL"_s);
    auto *lay = new QHBoxLayout(this);
    lay->addWidget(RB_SUMI);
    lay->addWidget(RB_ALL);
    lay->addStretch(1);
    setIssuedOnly(Registry(MainLink::settingsKey(m_dialogName)).ReadString(u"TAISYO"_s) != u"ALL"_s);
}

IssuedChoice::~IssuedChoice()
{
    // The buttons can still be read here: QObject deletes its children later, in its own
    // destructor.
    Registry(MainLink::settingsKey(m_dialogName)).WriteString(u"TAISYO"_s, issuedOnly() ? u"SUMI"_s : u"ALL"_s);
}

bool IssuedChoice::issuedOnly() const { return RB_SUMI->isChecked(); }

// Buttons with the same parent exclude each other, so checking one clears the other.
void IssuedChoice::setIssuedOnly(bool on)
{
    (on ? RB_SUMI : RB_ALL)->setChecked(true);
}

#include "moc_IssuedChoice.cpp"
