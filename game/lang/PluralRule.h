#pragma once
// A catalogue's plural rule, read from its "Plural-Forms" header
// ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"): which form a count takes.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PluralRule {
 public:
  // English's: the first form for 1, the second for every other count.
  PluralRule();
  // Reads the header's value; on a fault returns false, says what in `error` and keeps the
  // rule it had.
  bool Parse(std::string_view header, std::string& error);
  int forms() const { return forms_; }
  // The form for `n`, always below forms().
  int FormOf(unsigned long n) const;

  // One step of the expression: the count, a number, or an operator over one to three others.
  struct Node {
    char op = 'n';  // 'n' the count, '#' a number, else the operator (see PluralRule.cpp)
    unsigned long value = 0;
    int a = -1, b = -1, c = -1;
  };

 private:
  std::vector<Node> nodes_;
  int root_ = -1;
  int forms_ = 2;
};

}  // namespace game
