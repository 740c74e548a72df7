#pragma once
#include <QString>

namespace fb { class Connection; }

// The demonstration database: the base schema plus invented records dated
// January 2011 (company row marked "サンプルデータ", accounts, code tables,
// guards, clients, billing destinations and sites). Each area adds its own
// records in a function of its own, called from fill().
namespace SampleData {

// Creates the file at path and fills it. Throws fb::FbError.
void create(const QString &path);
// Fills an empty database that has the base schema.
void fill(fb::Connection &db);

}
