#pragma once

#include <QSqlDatabase>

#include "outcome.h"

namespace sumwick {

// The version of the tables this program reads and writes (PRAGMA user_version). A database of
// an older version is brought up to it step by step; each new version adds one step.
inline constexpr int kSchemaVersion = 2;

// Marks the file as this program's database (PRAGMA application_id), "SWCK".
inline constexpr int kApplicationId = 0x5357434B;

// Brings a database of version `from` (0: empty) to kSchemaVersion, inside the caller's
// transaction; sets application_id and user_version.
Outcome<void> UpgradeSchema(QSqlDatabase& db, int from);

// Whether the tables of a database of `version` hold every column this program reads from such a
// database; says what is missing otherwise.
Outcome<void> CheckSchema(QSqlDatabase& db, int version = kSchemaVersion);

}  // namespace sumwick
