/*
 * Answers each request for an editor with nullptr, ignoring the parent.
 */
#include "SyainSubOpener.h"

EditDialog *newSyainSub(QWidget *parent)
{
    (void)parent;
    return nullptr;
}
