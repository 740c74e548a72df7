#include "Attempt.h"

#include "Messages.h"
#include "core/dataset/DataSetError.h"

bool attempt(const std::function<void()> &step, QWidget *parent)
{
    try {
        step();
        return true;
    } catch (const ShownError &e) {
        Msg::Error(e.message(), parent);
    } catch (const ds::Abort &) {
    }
    return false;
}
