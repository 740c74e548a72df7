#pragma once
#include <QString>

// Why a save failed, as far as it is known: a row changed or deleted by
// another user (Conflict), another error of the database with its text
// (Error), a refusal that has shown its own message (Shown),
// a value the database refused by one of its rules (a number past the amount
// range, another check, a required column, a key stored twice), told in the
// field's words but not yet shown (Refused), or nothing known (None).
struct SaveFailure {
    enum Kind { None, Conflict, Error, Shown, Refused };
    Kind kind = None;
    QString detail;   // the database's text of an Error; the text of a Refused
};
