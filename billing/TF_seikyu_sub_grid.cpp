#include "TF_seikyu_sub_grid.h"

#include "moc_TF_seikyu_sub_grid.cpp"
