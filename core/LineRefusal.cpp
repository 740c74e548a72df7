/*
 * Links a refused save to the screen: position first, message second.
 */
#include "LineRefusal.h"

#include "Messages.h"
#include "dataset/LineRule.h"

namespace lines {

void say(const ds::LineRefused &refusal)
{
    ds::showRefusedLine(refusal);
    messages::showMessage(messages::Kind::Warning, refusal.message());
}

}
