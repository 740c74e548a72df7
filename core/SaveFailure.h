#pragma once
#include <QString>

// Why a save failed, as far as it is known: a row changed or deleted by
// another user (Conflict), another error of the database with its text
// (Error), a refusal that has shown its own message (Shown), a number past
// the amount range not yet told (OutOfRange), or nothing known (None).
struct SaveFailure {
    enum Kind { None, Conflict, Error, Shown, OutOfRange };
    Kind kind = None;
    QString detail;   // the database's text of an Error; the refusal of an OutOfRange
};
