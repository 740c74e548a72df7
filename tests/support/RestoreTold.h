#pragma once
// What a restore told, for a test's failure message: the outcome, the
// message and the tool's or the database's own lines.
#include "maintenance/DatabaseRestore.h"

#include <string>

inline std::string told(const DatabaseRestore::Result &r)
{
    return "outcome " + std::to_string(int(r.outcome)) + ", data " + std::to_string(int(r.data)) + "\nmessage: "
           + r.message.toStdString() + "\ndetail: " + r.detail.toStdString() + "\nput-back: "
           + r.putBackCause.toStdString() + " " + r.putBackDetail.toStdString();
}
