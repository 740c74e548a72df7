#pragma once
#include "ClientDataSet.h"

namespace ds {

// The dataset's attached views get no signals while this lives; they are
// reset when it ends, on every way out.
class ControlsFrozen {
public:
    explicit ControlsFrozen(ClientDataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~ControlsFrozen() { m_dataSet.enableControls(); }
    ControlsFrozen(const ControlsFrozen &) = delete;
    ControlsFrozen &operator=(const ControlsFrozen &) = delete;

private:
    ClientDataSet &m_dataSet;
};

}
