#pragma once
#include "ui/StatementGrid.h"

// A grid of the invoice editor (the statement editors' grid).
class TF_seikyu_sub_grid : public StatementGrid {
    Q_OBJECT
public:
    using StatementGrid::StatementGrid;
};
