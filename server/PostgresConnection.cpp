// A PostgreSQL connection through libpq: every statement prepared once (PQprepare) and run
// with its parameters as text (PQexecPrepared); results read back as integers or text.
#include <libpq-fe.h>

#include <charconv>
#include <cstring>
#include <string>
#include <unordered_map>

#include "server/DatabaseDrivers.h"

namespace server {
namespace {

// Classes of SQLSTATE worth trying again: serialization failure, deadlock, and a lost
// connection (08...).
bool TransientState(const char* state) {
  if (!state) return true;  // no result at all: the connection went
  std::string s = state;
  return s == "40001" || s == "40P01" || s.rfind("08", 0) == 0;
}

class PostgresConnection final : public Connection {
 public:
  explicit PostgresConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      std::string what = PQerrorMessage(conn_);
      PQfinish(conn_);
      while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
      throw DatabaseError("postgresql: " + what, false);
    }
    // Notices (an index already there) are the server's business, not the log's.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  Rows Query(const std::string& sql, const std::vector<Value>& params) override {
    PGresult* res = Run(sql, params);
    Rows rows;
    int n = PQntuples(res);
    int columns = PQnfields(res);
    rows.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
      std::vector<Value> cells;
      cells.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(res, r, c)) {
          cells.emplace_back(nullptr);
          continue;
        }
        const char* text = PQgetvalue(res, r, c);
        size_t length = static_cast<size_t>(PQgetlength(res, r, c));
        Oid type = PQftype(res, c);
        // int8, int4, int2, bool (as 0 or 1): the integers SQLite would give.
        if (type == 20 || type == 23 || type == 21) {
          int64_t v = 0;
          std::from_chars(text, text + length, v);
          cells.emplace_back(v);
        } else if (type == 16) {
          cells.emplace_back(static_cast<int64_t>(text[0] == 't'));
        } else {
          cells.emplace_back(std::string(text, length));
        }
      }
      rows.emplace_back(std::move(cells));
    }
    PQclear(res);
    return rows;
  }

  int64_t Execute(const std::string& sql, const std::vector<Value>& params) override {
    PGresult* res = Run(sql, params);
    const char* changed = PQcmdTuples(res);
    int64_t n = 0;
    if (changed && *changed) std::from_chars(changed, changed + std::strlen(changed), n);
    PQclear(res);
    return n;
  }

  void Begin(bool) override { Query("BEGIN", {}); }
  void Commit() override { Query("COMMIT", {}); }
  void Rollback() override { Query("ROLLBACK", {}); }

 private:
  PGresult* Run(const std::string& sql, const std::vector<Value>& params) {
    std::string& name = prepared_[sql];
    if (name.empty()) {
      std::string fresh = "s" + std::to_string(++statements_);
      PGresult* res = PQprepare(conn_, fresh.c_str(), sql.c_str(), 0, nullptr);
      Check(res);
      PQclear(res);
      name = fresh;
    }
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
      if (const int64_t* n = std::get_if<int64_t>(&params[i])) {
        texts[i] = std::to_string(*n);
        values[i] = texts[i].c_str();
      } else if (const std::string* s = std::get_if<std::string>(&params[i])) {
        values[i] = s->c_str();
      }
    }
    PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()),
                                   values.data(), nullptr, nullptr, 0);
    Check(res);
    return res;
  }

  void Check(PGresult* res) {
    ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    // The primary message alone: its detail lines may quote the values of a row.
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string what = primary ? primary : PQerrorMessage(conn_);
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    bool transient = TransientState(state) || PQstatus(conn_) != CONNECTION_OK;
    if (res) PQclear(res);
    while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
    // A statement that failed to prepare is prepared again next time.
    throw DatabaseError("postgresql: " + what, transient);
  }

  PGconn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;
  int statements_ = 0;
};

}  // namespace

std::unique_ptr<Connection> ConnectPostgres(const std::string& url) {
  return std::make_unique<PostgresConnection>(url);
}

}  // namespace server
