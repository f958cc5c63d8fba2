/*
 * Lends a bounded set of connections to threads and runs work on them, retrying failures marked
 * transient. Acquire hands out an idle connection or opens one while fewer than the capacity are
 * open, and otherwise waits. Release returns it, or frees its slot when given null. Transact wraps
 * work in a transaction, and Read runs a single query without one. The mutex guards the idle list
 * and the open count, while a second one lets SQLite writes through one at a time.
 */
#include "server/Database.h"

#include <chrono>
#include <thread>

#include "server/DatabaseDrivers.h"

namespace server {

// There is no conversion: a number stored as text throws too, as an error that is not retried.
int64_t Row::Int(size_t i) const {
  const Value& v = cells_.at(i);
  if (const int64_t* n = std::get_if<int64_t>(&v)) return *n;
  throw DatabaseError("column " + std::to_string(i) + " is not an integer", false);
}

const std::string& Row::Text(size_t i) const {
  const Value& v = cells_.at(i);
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  throw DatabaseError("column " + std::to_string(i) + " is not text", false);
}

std::unique_ptr<Database> Database::OpenSqlite(const std::string& path, size_t connections) {
  std::unique_ptr<Database> db(new Database(
      Dialect::Sqlite, [path] { return ConnectSqlite(path); }, connections));
  db->Release(db->Acquire());  // the file opens now, or the error shows at start
  return db;
}

std::unique_ptr<Database> Database::OpenPostgres(const std::string& url, size_t connections) {
  std::unique_ptr<Database> db(new Database(
      Dialect::Postgres, [url] { return ConnectPostgres(url); }, connections));
  db->Release(db->Acquire());
  return db;
}

// Zero connections becomes one, since with a capacity of zero Acquire would wait forever.
Database::Database(Dialect dialect, Factory factory, size_t connections)
    : dialect_(dialect), factory_(std::move(factory)), capacity_(connections ? connections : 1) {}

Database::~Database() = default;

std::unique_ptr<Connection> Database::Acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [&] { return !idle_.empty() || open_ < capacity_; });
  if (!idle_.empty()) {
    std::unique_ptr<Connection> c = std::move(idle_.back());
    idle_.pop_back();
    return c;
  }
  // The slot is taken before unlocking, so other threads cannot exceed the capacity while this one
  // connects. If connecting fails, the slot is given back and a waiter is woken.
  ++open_;
  lock.unlock();
  try {
    return factory_();
  } catch (...) {
    lock.lock();
    --open_;
    freed_.notify_one();
    throw;
  }
}

void Database::Release(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  if (connection) {
    idle_.push_back(std::move(connection));
  } else {
    --open_;  // broken: the next Acquire opens a new one
  }
  freed_.notify_one();
}

// `work` may run up to five times, so it must set its outputs afresh and leave other side effects
// outside. It must use the connection it is given: a nested write on the same SQLite database
// would wait for the mutex this thread already holds.
void Database::Transact(bool write, const std::function<void(Connection&)>& work) {
  constexpr int kTries = 5;
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<Connection> c = Acquire();
    std::unique_lock<std::mutex> writer;
    if (write && dialect_ == Dialect::Sqlite) writer = std::unique_lock(sqliteWriter_);
    bool began = false;
    // A failed transaction is rolled back; a connection that cannot roll back is dropped.
    auto abandon = [&] {
      // When Begin itself failed there is nothing to roll back, and the connection is kept.
      bool keep = true;
      if (began) {
        try {
          c->Rollback();
        } catch (const DatabaseError&) {
          keep = false;
        }
      }
      Release(keep ? std::move(c) : nullptr);
    };
    try {
      c->Begin(write);
      began = true;
      work(*c);
      c->Commit();
      Release(std::move(c));
      return;
    } catch (const DatabaseError& e) {
      abandon();
      if (!e.transient || attempt == kTries) throw;
    } catch (...) {
      abandon();
      throw;
    }
    // Unlocks the SQLite writer before sleeping so that others can write meanwhile. The pauses are
    // 5, 10, 15 and 20 ms; the fifth failure is rethrown.
    writer = {};
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt));
  }
}

// Makes up to three tries with no pause. The connection is dropped after a database error, so the
// next try uses another one. The statement may run more than once, so it should only read.
Rows Database::Read(const std::string& sql, const std::vector<Value>& params) {
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<Connection> c = Acquire();
    try {
      Rows rows = c->Query(sql, params);
      Release(std::move(c));
      return rows;
    } catch (const DatabaseError& e) {
      Release(nullptr);
      if (!e.transient || attempt == 3) throw;
    }
  }
}

}  // namespace server
