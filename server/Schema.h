#pragma once
// The database's schema as numbered migrations, applied in order at start. A migration is
// never changed once it has shipped: a change to the schema is a new one at the end.
#include "server/Database.h"

namespace server {

// Applies every migration the database has not had, each in its own transaction (PostgreSQL:
// under an advisory lock, so servers started together migrate once). Returns the version.
int Migrate(Database& db);
// The newest version this server knows.
int SchemaVersion();

}  // namespace server
