// Every route of the real server on loopback, over SQLite and over PostgreSQL: main paths,
// refusals, the progress merge rule and forged results.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace server_test {
namespace {

using nlohmann::json;

// Follows one account through creation, renaming and linking. The steps build on each other: the
// name left by the table of cases is the one the second device reads later.
TEST_P(ServerTest, AccountsNamesAndLinkCodes) {
  Client ada = NewClient();
  // The blanks around the name are trimmed before it is stored. NewAccount also signs the client
  // in, which the request for /v1/me below relies on.
  json account = NewAccount(ada, "  Ada  ");
  EXPECT_EQ(account["name"], "Ada");
  EXPECT_EQ(account["id"].get<std::string>().size(), 12u);
  EXPECT_EQ(account["secret"].get<std::string>().size(), 64u);
  Reply me = ada.Get("/v1/me");
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.body["id"], account["id"]);
  EXPECT_EQ(me.body["devices"], 1);

  Client anonymous = NewClient();
  Reply unnamed = anonymous.Post("/v1/accounts", json::object());
  EXPECT_EQ(unnamed.status, 201);
  // An account without a name is given one. rfind with position 0 matches only at the start, so
  // this tests the prefix.
  EXPECT_EQ(unnamed.body["name"].get<std::string>().rfind("Pilot ", 0), 0u);

  // An accepted name has an empty error, because error() is compared for every case.
  struct NameCase {
    std::string name;
    int status;
    std::string error;
  };
  // All cases rename the same account. Refused names must leave the old one in place, so after the
  // loop it still has the 24 letters, the longest name accepted here; 25 are refused.
  for (const NameCase& c : std::vector<NameCase>{
           {"Ada Lovelace", 200, ""},
           {"\xc3\x89lodie \xf0\x9f\x9a\x80", 200, ""},  // é and a rocket: code points, not bytes
           {std::string(24, 'x'), 200, ""},
           {std::string(25, 'x'), 400, "bad_name"},
           {"   ", 400, "bad_name"},
           {"tab\there", 400, "bad_name"},
           {"bell\x07", 400, "bad_name"},
           {"\xe2\x80\xaeright to left", 400, "bad_name"},
       }) {
    Reply r = ada.Put("/v1/me/name", {{"name", c.name}});
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body.dump();
    EXPECT_EQ(r.error(), c.error) << c.name;
  }
  // A value of the wrong type is a bad field, not a bad name: the type is checked before the
  // name's content.
  EXPECT_EQ(ada.Put("/v1/me/name", {{"name", 7}}).error(), "bad_field");
  // Sent raw because the JSON library throws when asked to serialise invalid UTF-8, so the bytes
  // would never reach the server through Put.
  EXPECT_EQ(
      ada.Raw("PUT", "/v1/me/name", "{\"name\": \"bad \xff utf-8\"}", "application/json").error(),
      "bad_json");

  // A second device joins with a link code, once.
  Reply code = ada.Post("/v1/me/link-code", json::object());
  ASSERT_EQ(code.status, 201);
  std::string typed = code.body["code"];
  // Changes the code to the way a person might type it, so ABCD2345 would become abcd-2345. The
  // server must ignore both the dash and the case.
  typed.insert(4, "-");
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  Client phone = NewClient();
  Reply joined = phone.Post("/v1/link", {{"code", typed}});
  ASSERT_EQ(joined.status, 201) << joined.body.dump();
  EXPECT_EQ(joined.body["id"], account["id"]);
  // The devices share the account's id but each has its own secret, so the reply to a link is a
  // full set of credentials for SetAuth.
  EXPECT_NE(joined.body["secret"], account["secret"]);
  phone.SetAuth(joined.body);
  EXPECT_EQ(phone.Get("/v1/me").body["devices"], 2);
  EXPECT_EQ(phone.Get("/v1/me").body["name"], std::string(24, 'x'));
  Client third = NewClient();
  // Three different refusals: a real code already spent, a well-formed code nobody was given, and
  // text that can't be a code at all. The last is refused as a field and not looked up.
  EXPECT_EQ(third.Post("/v1/link", {{"code", code.body["code"]}}).error(), "link_code_used");
  EXPECT_EQ(third.Post("/v1/link", {{"code", "ZZZZ2222"}}).status, 404);
  EXPECT_EQ(third.Post("/v1/link", {{"code", "O0I1L"}}).error(), "bad_field");
}

TEST_P(ServerTest, RefusalsCarryAStatusAndAReason) {
  Client a = NewClient();
  json alice = NewAccount(a, "Alice");
  Client b = NewClient();
  json bob = NewAccount(b, "Bob");
  Client forged = NewClient();
  // Alice's id with Bob's secret, a secret of the wrong shape, another scheme.
  forged.SetAuth(alice["id"], bob["secret"]);
  // Both halves are real but belong to different accounts, so the secret has to be checked against
  // the id it came with.
  EXPECT_EQ(forged.Get("/v1/me").status, 401);
  forged.SetAuth(alice["id"], "00");
  EXPECT_EQ(forged.Get("/v1/me").error(), "unauthorized");
  // No credentials at all give the same error as wrong ones.
  forged.ClearAuth();
  EXPECT_EQ(forged.Get("/v1/me").error(), "unauthorized");
  EXPECT_EQ(forged.Get("/v1/progress").status, 401);

  // An empty type goes with the requests that have no body.
  struct Case {
    std::string method, path, body, type;
    int status;
    std::string error;
  };
  // Sent with Alice's valid credentials, so each refusal comes from the request itself and not
  // from a missing sign-in. The limit of 51 is just above the 50 that lists accept. One cursor
  // comes without the sort it would need, the other has a letter where a number belongs. The last
  // two dates are a month that doesn't exist and a real day too far ahead.
  for (const Case& c : std::vector<Case>{
           {"GET", "/v1/nowhere", "", "", 404, "not_found"},
           {"GET", "/elsewhere", "", "", 404, "not_found"},
           {"DELETE", "/v1/accounts", "", "", 405, "method_not_allowed"},
           {"PATCH", "/v1/me", "{}", "application/json", 405, "method_not_allowed"},
           {"POST", "/v1/accounts", "{}", "text/plain", 415, "not_json"},
           {"POST", "/v1/accounts", "{\"name\": ", "application/json", 400, "bad_json"},
           {"POST", "/v1/accounts", "[1, 2]", "application/json", 400, "bad_json"},
           {"POST", "/v1/accounts", "{\"name\": \"" + std::string(70000, 'x') + "\"}",
            "application/json", 413, "body_too_large"},
           {"GET", "/v1/" + std::string(9000, 'a'), "", "", 414, "head_too_large"},
           {"GET", "/v1/levels?sort=loudest", "", "", 400, "bad_field"},
           {"GET", "/v1/levels?limit=51", "", "", 400, "bad_field"},
           {"GET", "/v1/levels?cursor=p.1.2.ABCDEF", "", "", 400, "bad_cursor"},
           {"GET", "/v1/levels?sort=played&cursor=p.1.x.ABCDEF", "", "", 400, "bad_cursor"},
           {"GET", "/v1/levels/NOSUCH", "", "", 404, "not_found"},
           {"GET", "/v1/levels/../../etc", "", "", 404, "not_found"},
           {"GET", "/v1/daily/2027-13-01", "", "", 400, "bad_date"},
           {"GET", "/v1/daily/2027-01-20", "", "", 400, "bad_date"},
       }) {
    Reply r = a.Raw(c.method, c.path, c.body, c.type);
    // Only the start of the path is printed, since one of them is 9,000 characters long.
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path.substr(0, 60);
    EXPECT_EQ(r.error(), c.error) << c.method << " " << c.path.substr(0, 60);
    EXPECT_TRUE(r.body.contains("message")) << c.path.substr(0, 60);
  }
}

// Two devices of one account report their own counts. The server keeps the counts apart by device
// and adds them up, while for the other values the better one wins.
TEST_P(ServerTest, ProgressMergesWithoutLosingAnything) {
  Client laptop = NewClient();
  json account = NewAccount(laptop);
  Reply code = laptop.Post("/v1/me/link-code", json::object());
  Client phone = NewClient();
  // Links the phone in one step: the reply to the link holds the id and the new secret that
  // SetAuth needs.
  phone.SetAuth(phone.Post("/v1/link", {{"code", code.body["code"]}}).body);

  std::string level = "FL1 00000000 #1 E332";  // check digits that do not match
  std::string dailyCode = TodaysCode();

  Reply first = laptop.Post(
      "/v1/progress", {{"levels",
                        {{{"level", 0}, {"state", 2}, {"stars", 3}, {"tries", 3}, {"best", 500}},
                         {{"level", 1}, {"state", 1}, {"tries", 4}}}},
                       {"stats", {{"strokes", 10}}},
                       {"daily", {"2027-01-01"}},
                       {"myLevels", {{{"code", dailyCode}, {"cleared", false}}}}});
  ASSERT_EQ(first.status, 200) << first.body.dump();
  // The phone knows less of level 0 and more of level 1.
  Reply second = phone.Post(
      "/v1/progress", {{"levels",
                        {{{"level", 0}, {"state", 1}, {"stars", 1}, {"tries", 2}, {"best", 400}},
                         {{"level", 1}, {"state", 2}, {"tries", 1}, {"best", 300}}}},
                       {"stats", {{"strokes", 5}, {"bombs", 1}}},
                       {"daily", {"2027-01-02"}},
                       {"myLevels", {{{"code", dailyCode}, {"cleared", true}}}}});
  ASSERT_EQ(second.status, 200) << second.body.dump();
  json merged = second.body;
  // The tries are summed over the devices, 3 + 2 = 5; state, stars and best each keep the higher
  // value, which here all come from the laptop.
  EXPECT_EQ(merged["levels"][0],
            json({{"level", 0}, {"state", 2}, {"stars", 3}, {"tries", 5}, {"best", 500}}));
  // Here the phone is ahead in state and has the only best, and the tries are 4 + 1 = 5. Stars
  // were never sent and read as 0.
  EXPECT_EQ(merged["levels"][1],
            json({{"level", 1}, {"state", 2}, {"stars", 0}, {"tries", 5}, {"best", 300}}));
  // Stats add up by name, 10 + 5 strokes, and a name only one device sent is kept. The days are
  // joined into one list, and a level cleared on either device stays cleared.
  EXPECT_EQ(merged["stats"], json({{"bombs", 1}, {"strokes", 15}}));
  EXPECT_EQ(merged["daily"], json({"2027-01-01", "2027-01-02"}));
  EXPECT_EQ(merged["myLevels"], json({{{"code", dailyCode}, {"cleared", true}}}));

  // The same store sent again counts nothing twice; a device's count only grows.
  laptop.Post("/v1/progress", {{"levels", {{{"level", 0}, {"state", 2}, {"tries", 3}}}}});
  // The laptop now reports fewer tries and a lower state. Its count stays at 3, so the total is
  // still 3 + 2 = 5, and the state stays at 2.
  Reply again =
      laptop.Post("/v1/progress", {{"levels", {{{"level", 0}, {"tries", 1}, {"state", 0}}}}});
  EXPECT_EQ(again.body["levels"][0]["tries"], 5);
  EXPECT_EQ(again.body["levels"][0]["state"], 2);
  Reply more = laptop.Post("/v1/progress", {{"levels", {{{"level", 0}, {"tries", 7}}}}});
  // The laptop's count rises from 3 to 7 and replaces its old one; with the phone's 2 that makes
  // 9. Adding 7 to the old total would give 12.
  EXPECT_EQ(more.body["levels"][0]["tries"], 9);
  EXPECT_EQ(laptop.Get("/v1/progress").body, more.body);

  // A refused merge writes nothing, not even its good parts.
  struct Bad {
    json body;
    std::string error;
  };
  // The first five break a rule within levels: a level past 87, a state or best too high, a level
  // listed twice, a negative count. The last three pair a valid level 2 with a fault in another
  // part. Level 2 has never been stored, so it would show up if a part were written before the
  // rest was checked.
  for (const Bad& bad : std::vector<Bad>{
           {{{"levels", {{{"level", 88}}}}}, "bad_field"},
           {{{"levels", {{{"level", 2}, {"state", 3}}}}}, "bad_field"},
           {{{"levels", {{{"level", 2}, {"best", 1001}}}}}, "bad_field"},
           {{{"levels", {{{"level", 2}}, {{"level", 2}}}}}, "bad_field"},
           {{{"levels", {{{"level", 2}, {"tries", -1}}}}}, "bad_field"},
           {{{"levels", {{{"level", 2}, {"state", 2}}}}, {"stats", {{"Bad Name", 1}}}},
            "bad_field"},
           {{{"levels", {{{"level", 2}, {"state", 2}}}}, {"daily", {"yesterday"}}}, "bad_field"},
           {{{"levels", {{{"level", 2}, {"state", 2}}}}, {"myLevels", {{{"code", level}}}}},
            "bad_level"},
       }) {
    Reply r = laptop.Post("/v1/progress", bad.body);
    EXPECT_EQ(r.status, 400) << bad.body.dump();
    EXPECT_EQ(r.error(), bad.error) << bad.body.dump();
  }
  // Compares the whole document, so a partial write from any of the refused bodies would be seen
  // here.
  EXPECT_EQ(laptop.Get("/v1/progress").body, more.body);
}

// The counts build up from step to step: each expected number of plays, clears and likes depends
// on the requests before it and on which account sent them.
TEST_P(ServerTest, HubPublishesListsAndCounts) {
  Client author = NewClient();
  json ada = NewAccount(author, "Ada");
  std::string code = TodaysCode();
  // A level is published together with a stroke that clears it as proof.
  Reply published =
      author.Post("/v1/levels", {{"code", code}, {"name", "Day one"}, {"proof", Clearing()}});
  ASSERT_EQ(published.status, 201) << published.body.dump();
  EXPECT_TRUE(published.body["new"].get<bool>());
  std::string id = published.body["id"];
  ASSERT_EQ(id.size(), 6u);
  // Ids leave out characters that are easily confused when read or typed.
  EXPECT_EQ(id.find_first_of("01OIL"), std::string::npos);
  // The same level again, from anyone, with blanks around its code: the same id.
  Client other = NewClient();
  NewAccount(other, "Bo");
  // The proof is a different stroke that also clears the level. Only the trimmed code decides
  // whether the level is the same; the first publisher's name for it stays, and the status is 200
  // instead of 201.
  Reply again = other.Post(
      "/v1/levels", {{"code", "  " + code + "\n"}, {"name", "Mine"}, {"proof", Clearing(20)}});
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["id"], id);
  EXPECT_EQ(again.body["name"], "Day one");
  EXPECT_FALSE(again.body["new"].get<bool>());

  // Refused publications say why.
  json away = {{"wait", 0}, {"points", {{10.3, 5.4}, {10.3, 4.4}, {10.3, 3.4}}}};
  // Tomorrow's level has not been published in this test, so its stroke must really be judged. The
  // default of an empty string lets a failed request show up as a wrong error below instead of an
  // exception.
  std::string tomorrow = other.Get("/v1/daily/2027-01-05").body.value("code", "");
  for (const auto& [body, error] : std::vector<std::pair<json, std::string>>{
           {{{"code", "FL1 12345678 #1 E332"}, {"name", "x"}, {"proof", Clearing()}}, "bad_level"},
           {{{"code", "not a code"}, {"name", "x"}, {"proof", Clearing()}}, "bad_level"},
           {{{"code", code}, {"name", ""}, {"proof", Clearing()}}, "bad_name"},
           {{{"code", code}, {"name", "x"}}, "bad_field"},
           {{{"code", tomorrow}, {"name", "x"}, {"proof", away}}, "stroke_does_not_clear"},
       }) {
    // Each body has one fault. The empty name and the missing proof come with a code that is
    // already published and are still refused, so a known level doesn't bypass the checks on the
    // fields.
    Reply r = other.Post("/v1/levels", body);
    EXPECT_EQ(r.error(), error) << body.dump().substr(0, 80);
  }

  // Plays and clears count once an account; likes once, and can be taken back.
  Client player = NewClient();
  json pat = NewAccount(player, "Pat");
  EXPECT_EQ(player.Post("/v1/levels/" + id + "/play", json::object()).body["plays"], 1);
  // The same account playing again leaves the count at 1.
  EXPECT_EQ(player.Post("/v1/levels/" + id + "/play", json::object()).body["plays"], 1);
  Reply clear =
      player.Post("/v1/levels/" + id + "/clear", {{"stroke", Clearing()}, {"best", Budget()}});
  ASSERT_EQ(clear.status, 200) << clear.body.dump();
  EXPECT_EQ(clear.body["level"]["clears"], 1);
  // The player's play was counted before, so the clear adds no second one.
  EXPECT_EQ(clear.body["level"]["plays"], 1);
  // Ids are read case-blind.
  std::string lower = id;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The first like uses the lower-case id and the second the original. The count staying at 1
  // shows that both reach the same level and that an account likes it once.
  EXPECT_EQ(player.Put("/v1/levels/" + lower + "/like", json::object()).body["likes"], 1);
  EXPECT_EQ(player.Put("/v1/levels/" + id + "/like", json::object()).body["likes"], 1);
  Reply page = player.Get("/v1/levels/" + id);
  ASSERT_EQ(page.status, 200);
  EXPECT_EQ(page.body["code"], code);
  // Ada remains the author, though Bo sent the same level later.
  EXPECT_EQ(page.body["author"], json({{"id", ada["id"]}, {"name", "Ada"}}));
  EXPECT_TRUE(page.body["liked"].get<bool>());
  EXPECT_TRUE(page.body["cleared"].get<bool>());
  EXPECT_EQ(player.Delete("/v1/levels/" + id + "/like").body["likes"], 0);
  // A play by a second account does count, so the number goes to 2.
  EXPECT_EQ(other.Post("/v1/levels/" + id + "/play", json::object()).body["plays"], 2);
  Client anonymous = NewClient();
  // Reading needs no account, but the reply then leaves the liked field out instead of saying
  // false. Counting a play does need one.
  EXPECT_FALSE(anonymous.Get("/v1/levels/" + id).body.contains("liked"));
  EXPECT_EQ(anonymous.Post("/v1/levels/" + id + "/play", json::object()).status, 401);
  EXPECT_EQ(player.Post("/v1/levels/ZZZZZZ/play", json::object()).status, 404);
  (void)pat;
}

TEST_P(ServerTest, ListsSortAndPageWithACursor) {
  Client author = NewClient();
  NewAccount(author, "Ada");
  // Three levels: the daily levels of three days, each published with its stroke in the book.
  std::vector<std::string> ids;
  // Published in date order, so ids[0] is the oldest and ids[2] the newest. The expected orders
  // below are written in terms of these indexes.
  for (const char* date : {"2027-01-03", "2027-01-04", "2027-01-05"}) {
    Client day = NewClient();
    Reply level = day.Get(std::string("/v1/daily/") + date);
    ASSERT_EQ(level.status, 200) << date;
    Reply r = author.Post(
        "/v1/levels", {{"code", level.body["code"]}, {"name", date}, {"proof", BookStroke(date)}});
    ASSERT_EQ(r.status, 201) << date << ": " << r.body.dump();
    ids.push_back(r.body["id"]);
  }
  // Played: 01-04 by two, 01-05 by one; cleared: 01-04 by one of its two, 01-03 by none.
  std::vector<Client> players;
  // Both players play ids[1], and one of them then plays ids[2], giving 0, 2 and 1 plays in the
  // order of ids.
  for (int i = 0; i < 2; ++i) {
    players.push_back(NewClient());
    NewAccount(players.back());
    players.back().Post("/v1/levels/" + ids[1] + "/play", json::object());
  }
  players[0].Post("/v1/levels/" + ids[2] + "/play", json::object());
  // ids[1] is today's level, the one that Clearing() and Budget() fit; the other two would need
  // strokes of their own.
  Reply clear = players[1].Post("/v1/levels/" + ids[1] + "/clear",
                                {{"stroke", Clearing()}, {"best", Budget()}});
  ASSERT_EQ(clear.status, 200) << clear.body.dump();

  Client reader = NewClient();
  // Reads a whole list one level at a time, so every step after the first depends on the cursor. A
  // null next ends it, and the bound of five pages stops a cursor that never runs out. It uses
  // EXPECT because ASSERT can't be used in a function that returns a value.
  auto order = [&](const std::string& sort) {
    std::vector<std::string> seen;
    std::string cursor;
    for (int page = 0; page < 5; ++page) {
      Reply r = reader.Get("/v1/levels?sort=" + sort + "&limit=1" +
                           (cursor.empty() ? "" : "&cursor=" + cursor));
      EXPECT_EQ(r.status, 200) << r.body.dump();
      for (const json& l : r.body["levels"]) seen.push_back(l["id"]);
      if (r.body["next"].is_null()) break;
      cursor = r.body["next"];
    }
    return seen;
  };
  EXPECT_EQ(order("newest"), (std::vector<std::string>{ids[2], ids[1], ids[0]}));
  EXPECT_EQ(order("played"), (std::vector<std::string>{ids[1], ids[2], ids[0]}));
  // Only ids[1] has a clear. The other two tie at none, and the newer one comes first.
  EXPECT_EQ(order("cleared"), (std::vector<std::string>{ids[1], ids[2], ids[0]}));
  // Clear rates: 01-05 none of one (hardest), 01-04 one of two; 01-03 nobody played (last).
  EXPECT_EQ(order("hardest"), (std::vector<std::string>{ids[2], ids[1], ids[0]}));
  // The largest limit allowed puts all three on one page, so there is no cursor to follow.
  Reply all = reader.Get("/v1/levels?sort=played&limit=50");
  EXPECT_EQ(all.body["levels"].size(), 3u);
  EXPECT_TRUE(all.body["next"].is_null());
  EXPECT_EQ(all.body["levels"][0]["plays"], 2);
}

TEST_P(ServerTest, ForgedResultsAreRefused) {
  Client author = NewClient();
  NewAccount(author, "Ada");
  // If publishing fails, the id is empty and the test stops at the assertion, instead of building
  // paths without an id.
  std::string id =
      author
          .Post("/v1/levels", {{"code", TodaysCode()}, {"name", "Day one"}, {"proof", Clearing()}})
          .body.value("id", "");
  ASSERT_FALSE(id.empty());
  Client cheat = NewClient();
  json mallory = NewAccount(cheat, "Mallory");
  json away = {{"wait", 0}, {"points", {{10.3, 5.4}, {10.3, 4.4}, {10.3, 3.4}}}};
  int budget = Budget();
  std::string today = std::string("/v1/daily/") + kToday + "/results";
  // A level's clears and the day's results must apply the same checks, so every forgery is tried
  // on both routes. Both concern today's level, so Clearing() and budget are right for each.
  for (const std::string& route : {"/v1/levels/" + id + "/clear", today}) {
    // A stroke that does not clear; a clear with a budget it did not leave; a stroke too long.
    Reply miss = cheat.Post(route, {{"stroke", away}, {"best", 900}});
    EXPECT_EQ(miss.status, 422) << route;
    EXPECT_EQ(miss.error(), "stroke_does_not_clear") << route;
    // The stroke is genuine and only the claim is one too high. The server works out the budget
    // itself and names the true one in its message.
    Reply inflated = cheat.Post(route, {{"stroke", Clearing()}, {"best", budget + 1}});
    EXPECT_EQ(inflated.error(), "budget_mismatch") << route;
    EXPECT_NE(inflated.body["message"].get<std::string>().find(std::to_string(budget)),
              std::string::npos);
    // 1,501 points are too many, and so is a wait of 601 below. Both send a best of 0, yet the
    // error is about the length, so that is checked before the budget.
    json longStroke = Clearing();
    longStroke["points"] = json::array();
    for (int i = 0; i < 1501; ++i) longStroke["points"].push_back({10.0, 5.0});
    EXPECT_EQ(cheat.Post(route, {{"stroke", longStroke}, {"best", 0}}).error(), "stroke_too_long");
    json waited = Clearing();
    waited["wait"] = 601;
    EXPECT_EQ(cheat.Post(route, {{"stroke", waited}, {"best", 0}}).error(), "stroke_too_long");
    json nan = Clearing();
    // A text in place of a coordinate is refused as a field, before the stroke is played.
    nan["points"][0] = {"x", 1};
    EXPECT_EQ(cheat.Post(route, {{"stroke", nan}, {"best", 0}}).error(), "bad_field");
    // Another account's id with the cheat's secret.
    Client impostor = NewClient();
    impostor.SetAuth(author.Get("/v1/me").body["id"], mallory["secret"]);
    // Stroke and budget are both right here, so only the mismatched credentials can cause the
    // refusal.
    EXPECT_EQ(impostor.Post(route, {{"stroke", Clearing()}, {"best", budget}}).status, 401);
  }
  Client reader = NewClient();
  // After all the refusals on both routes, no clear was counted and nobody entered the board.
  EXPECT_EQ(reader.Get("/v1/levels/" + id).body["clears"], 0);
  EXPECT_EQ(reader.Get(std::string("/v1/daily/") + kToday + "/board").body["players"], 0);
}

// The results are sent in an order that matters: each expected rank is the player's place at that
// moment, and later results move the earlier ones down.
TEST_P(ServerTest, DailyBoardRanksByBudgetThenFirstTime) {
  Client reader = NewClient();
  Reply level = reader.Get("/v1/daily/today");
  ASSERT_EQ(level.status, 200);
  EXPECT_EQ(level.body["date"], kToday);
  EXPECT_EQ(level.body["difficulty"], 1);  // a Monday
  EXPECT_EQ(level.body["code"], TodaysCode());

  // Four players: the best budget first; the same budget in the order it was first sent.
  std::vector<Client> players;
  std::vector<json> accounts;
  for (int i = 0; i < 4; ++i) {
    players.push_back(NewClient());
    accounts.push_back(NewAccount(players.back(), "P" + std::to_string(i)));
  }
  std::string route = std::string("/v1/daily/") + kToday + "/results";
  // Sends a clearing stroke with the budget that belongs to it. A higher still leaves less budget,
  // so 0 beats 20 and 20 beats 60.
  auto send = [&](int player, int still) {
    return players[static_cast<size_t>(player)].Post(
        route, {{"stroke", Clearing(still)}, {"best", Budget(still)}});
  };
  Reply r0 = send(0, 60);
  ASSERT_EQ(r0.status, 200) << r0.body.dump();
  EXPECT_TRUE(r0.body["improved"].get<bool>());
  // Player 1 passes player 0 at once. Player 2 ties with player 1 but came later, and player 3
  // then goes ahead of them all, leaving the order 3, 1, 2, 0.
  EXPECT_EQ(send(1, 20).body["rank"], 1);
  EXPECT_EQ(send(2, 20).body["rank"], 2);
  Reply best = send(3, 0);
  EXPECT_EQ(best.body["rank"], 1);
  // A worse result keeps the best; the same budget again keeps the time it was first sent.
  Reply worse = send(3, 60);
  EXPECT_FALSE(worse.body["improved"].get<bool>());
  // The reply gives the best that is kept, not the worse one just sent.
  EXPECT_EQ(worse.body["best"], Budget());
  Reply same = send(1, 20);
  EXPECT_FALSE(same.body["improved"].get<bool>());
  // Had the repeat renewed its time, player 1 would have dropped behind player 2, to third.
  EXPECT_EQ(same.body["rank"], 2);
  // Player 0 betters its result to player 3's budget, sent later: second.
  EXPECT_EQ(send(0, 0).body["rank"], 2);

  // Read as player 2, who is last, so the player's own rank is 4 and its row is the last of those
  // around it. With four players, those rows cover the whole board.
  Reply board = players[2].Get(std::string("/v1/daily/") + kToday + "/board");
  ASSERT_EQ(board.status, 200);
  EXPECT_EQ(board.body["players"], 4);
  std::vector<std::string> names;
  for (const json& row : board.body["top"]) names.push_back(row["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"P3", "P0", "P1", "P2"}));
  EXPECT_EQ(board.body["me"]["rank"], 4);
  EXPECT_EQ(board.body["around"].size(), 4u);
  EXPECT_EQ(board.body["around"][3]["name"], "P2");
  EXPECT_EQ(board.body["around"][0]["rank"], 1);
  Client nobody = NewClient();
  Reply open = nobody.Get(std::string("/v1/daily/") + kToday + "/board");
  // The board is open to readers without an account, who simply have no row of their own.
  EXPECT_TRUE(open.body["me"].is_null());
  // Results are taken from yesterday to tomorrow only; older boards stay readable.
  EXPECT_EQ(players[0]
                .Post("/v1/daily/2027-01-02/results", {{"stroke", Clearing()}, {"best", 0}})
                .error(),
            "bad_date");
  EXPECT_EQ(nobody.Get("/v1/daily/2026-12-25/board").status, 200);
  // For the same past day the level is no longer served, though boards that are older still can be
  // read.
  EXPECT_EQ(nobody.Get("/v1/daily/2027-01-02").error(), "bad_date");
}

TEST_P(ServerTest, RateLimitsAreKeptPerAddress) {
  // Account creation is limited to 20 an hour per address.
  Client crowd = NewClient();
  int created = 0;
  Reply refused;
  // All 21 requests come from one client and so from one address: the first 20 succeed and the
  // last is kept in refused. If none were refused, its status would not be 429 and the test would
  // fail.
  for (int i = 0; i < 21; ++i) {
    Reply r = crowd.Post("/v1/accounts", json::object());
    if (r.status == 201) {
      ++created;
    } else {
      refused = r;
    }
  }
  EXPECT_EQ(created, 20);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.error(), "rate_limited");
  // The refusal must also tell the client when to try again.
  EXPECT_FALSE(refused.retryAfter.empty());
  // Another address is not held back.
  Client next = NewClient();
  // NewClient has an address of its own, so this succeeds while the first address is still
  // blocked.
  EXPECT_EQ(next.Post("/v1/accounts", json::object()).status, 201);
}

// Runs each ServerTest case above once for each backend, so an expectation may not rely on the
// behaviour of just one database.
INSTANTIATE_TEST_SUITE_P(Storage, ServerTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace server_test
