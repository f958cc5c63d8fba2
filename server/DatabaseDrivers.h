#pragma once
// The two connection kinds behind Database (SqliteConnection.cpp, PostgresConnection.cpp).
#include <memory>
#include <string>

#include "server/Database.h"

namespace server {

std::unique_ptr<Connection> ConnectSqlite(const std::string& path);
std::unique_ptr<Connection> ConnectPostgres(const std::string& url);

}  // namespace server
