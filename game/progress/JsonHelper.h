#pragma once
// Arrays as JSON text and back: an object whose single member "items" holds the array.
// Elements convert through nlohmann-json (to_json / from_json for your own types).
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

class JsonHelper {
 public:
  template <typename T>
  struct Wrapper {
    std::vector<T> items;
  };

  template <typename T>
  static std::string ToJson(const std::vector<T>& array) {
    return ToJson(array, false);
  }
  // Indented by four spaces when `prettyPrint`.
  template <typename T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
    Wrapper<T> wrapper{array};
    nlohmann::json j = nlohmann::json::object();
    j["items"] = wrapper.items;
    return prettyPrint ? j.dump(4) : j.dump();
  }

  // Text without "items" gives an empty array. Throws nlohmann::json::exception (with the
  // position) for text that is not JSON or elements of the wrong type, std::invalid_argument
  // for JSON that is not an object.
  template <typename T>
  static std::vector<T> FromJson(const std::string& json) {
    nlohmann::json j = nlohmann::json::parse(json);
    if (!j.is_object()) throw std::invalid_argument("FromJson: the JSON text is not an object");
    Wrapper<T> wrapper;
    if (auto it = j.find("items"); it != j.end() && !it->is_null()) {
      wrapper.items = it->template get<std::vector<T>>();
    }
    return wrapper.items;
  }
};

}  // namespace game
