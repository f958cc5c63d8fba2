/*
 * Joins a request to the page and its later callback through waiting_: a promise stays there under
 * its number until the answer fills it and the entry goes.
 */
#include "app/web/WorkerProver.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "game/levels/LevelCode.h"

namespace app::web {

namespace {

// clang-format off
EM_JS(void, flightline_page_prove, (int id, const char* code), {
  Module["proveLevel"](id, UTF8ToString(code));
});
// clang-format on

}  // namespace

game::LevelProver WorkerProver::Prover() {
  return [this](game::LevelDescription level) {
    int id = next_++;
    // Stored before the page is called, so even an immediate answer finds it; the lambda holds
    // this, which must outlive it.
    std::future<game::LevelProofResult> answer = waiting_[id].get_future();
    flightline_page_prove(id, game::MakeLevelCode(level).c_str());
    return answer;
  };
}

void WorkerProver::Answer(int id, const std::string& json) {
  auto it = waiting_.find(id);
  if (it == waiting_.end()) return;
  game::LevelProofResult result;
  // Exceptions are off, so malformed text comes back as discarded and still ends the wait with a
  // readable outcome.
  nlohmann::json answer = nlohmann::json::parse(json, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) {
    result.outcome = "the solver's answer could not be read";
  } else if (answer.contains("error")) {
    result.outcome = "the solver failed: " + answer.value("error", std::string("unknown"));
  } else {
    result.found = answer.value("found", false);
    result.proof = answer.value("proof", std::string());
    result.outcome = answer.value("outcome", std::string());
    result.reason = answer.value("reason", std::string());
    result.walledIn = answer.value("walledIn", 0);
    result.budgetLeft = answer.value("budgetLeft", -1.0f);
  }
  // The future shares the result's state, so it stays readable after the promise is erased.
  it->second.set_value(std::move(result));
  waiting_.erase(it);
}

}  // namespace app::web
