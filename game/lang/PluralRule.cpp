/*
 * Compiles the plural expression of a catalogue header into a flat list of nodes and evaluates it
 * for a count. PluralRule::Parse cuts the two fields out of the header and runs Reader over the
 * rule; Reader appends operands before the operator that uses them, so the root is the last node
 * made. FormOf then has Eval walk the list from root_, and limits the result to the number of
 * forms.
 */
#include "game/lang/PluralRule.h"

#include <cctype>
#include <charconv>

namespace game {

namespace {

using Node = PluralRule::Node;

// The C operators a plural rule uses, by precedence from the loosest; two-character ones are
// coded as one character.
struct BinaryOp {
  std::string_view token;
  char code;
};
// One row per precedence level, which Binary takes as its `level`. Shorter rows are filled up with
// empty tokens, and Binary has to skip those because an empty token would match anywhere.
constexpr BinaryOp kLevels[][4] = {
    {{"||", '|'}},
    {{"&&", '&'}},
    {{"==", '='}, {"!=", '!'}},
    {{"<=", 'l'}, {">=", 'g'}, {"<", '<'}, {">", '>'}},
    {{"+", '+'}, {"-", '-'}},
    {{"*", '*'}, {"/", '/'}, {"%", '%'}},
};
constexpr int kLevelCount = sizeof(kLevels) / sizeof(kLevels[0]);
constexpr size_t kMaxNodes = 256;
// Bounds the nesting of '(' and '!'. Chains of '?' do not count here, but each link adds nodes, so
// kMaxNodes bounds them.
constexpr int kMaxDepth = 32;

// Recursive descent: each step returns the index of the node it made, or -1 after a fault.
class Reader {
 public:
  Reader(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

  // The part after ':' is a whole expression again, so "a ? 0 : b ? 1 : 2" groups as a ? 0 : (b ?
  // 1 : 2), as in C.
  int Expression() {
    int condition = Binary(0);
    if (condition < 0 || !Take("?")) return condition;
    int yes = Expression();
    if (yes < 0) return -1;
    if (!Take(":")) return Fail("a ':' is missing");
    int no = Expression();
    if (no < 0) return -1;
    return Add({'?', 0, condition, yes, no});
  }
  bool AtEnd() {
    Blank();
    return at_ == text_.size() || text_[at_] == ';';
  }
  size_t at() const { return at_; }
  std::string error;

 private:
  // Operands come from the next tighter level, and the loop folds to the left: "n-1-1" is (n-1)-1.
  // For "n%10==1" the nodes are n, 10, %, 1, ==, and the root is index 4.
  int Binary(int level) {
    if (level == kLevelCount) return Unary();
    int left = Binary(level + 1);
    while (left >= 0) {
      const BinaryOp* found = nullptr;
      for (const BinaryOp& op : kLevels[level]) {
        if (!op.token.empty() && Peek(op.token)) {
          found = &op;
          break;
        }
      }
      if (!found) break;
      at_ += found->token.size();
      int right = Binary(level + 1);
      if (right < 0) return -1;
      left = Add({found->code, 0, left, right});
    }
    return left;
  }
  int Unary() {
    if (++depth_ > kMaxDepth) return Fail("the rule nests too deep");
    int node = UnaryInside();
    --depth_;
    return node;
  }
  int UnaryInside() {
    if (Take("!")) {
      // The operand is a Unary, not an Expression, so "!n==1" means (!n)==1. The node is coded '~'
      // because '!' already stands for "!=".
      int inner = Unary();
      return inner < 0 ? -1 : Add({'~', 0, inner});
    }
    if (Take("(")) {
      int inner = Expression();
      if (inner < 0) return -1;
      return Take(")") ? inner : Fail("a ')' is missing");
    }
    if (Take("n")) return Add({'n'});
    Blank();
    unsigned long value = 0;
    auto [end, ec] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
    // from_chars takes no sign for an unsigned type and reports a number too large for it, so "-1"
    // and overlong numbers both fail here.
    if (ec != std::errc() || end == text_.data() + at_) return Fail("expected n, a number or '('");
    at_ = static_cast<size_t>(end - text_.data());
    return Add({'#', value});
  }
  int Add(Node node) {
    // Real rules take a few dozen; a longer one is no rule, and its evaluation would recurse
    // as deep as it is long.
    if (nodes_.size() >= kMaxNodes) return Fail("the rule is too long");
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size() - 1);
  }
  int Fail(const std::string& what) {
    // Characters are counted from 1 within the rule, that is, after "plural=".
    if (error.empty()) error = what + " at character " + std::to_string(at_ + 1);
    return -1;
  }
  void Blank() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Peek(std::string_view token) {
    Blank();
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" is not "<=", "!" not "!=".
    if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!"))
      return false;
    return true;
  }
  bool Take(std::string_view token) {
    if (!Peek(token)) return false;
    at_ += token.size();
    return true;
  }

  std::string_view text_;
  std::vector<Node>& nodes_;
  size_t at_ = 0;
  int depth_ = 0;
};

// Ends for every list Reader makes, since a node's operands have lower indexes than the node. The
// arithmetic is unsigned: n-1 for a count of 0 wraps to the largest value, and FormOf has to cope
// with it.
unsigned long Eval(const std::vector<Node>& nodes, int i, unsigned long n) {
  const Node& x = nodes[static_cast<size_t>(i)];
  auto a = [&] { return Eval(nodes, x.a, n); };
  auto b = [&] { return Eval(nodes, x.b, n); };
  switch (x.op) {
    case 'n':
      return n;
    case '#':
      return x.value;
    case '?':
      return a() ? b() : Eval(nodes, x.c, n);
    case '~':
      return !a();
    case '|':
      return a() || b();
    case '&':
      return a() && b();
    case '=':
      return a() == b();
    case '!':
      return a() != b();
    case 'l':
      return a() <= b();
    case 'g':
      return a() >= b();
    case '<':
      return a() < b();
    case '>':
      return a() > b();
    case '+':
      return a() + b();
    case '-':
      return a() - b();
    case '*':
      return a() * b();
    case '/': {
      // The divisor is evaluated first, so a rule that divides by zero yields 0 instead of
      // undefined behaviour. '%' does the same.
      unsigned long d = b();
      return d == 0 ? 0 : a() / d;
    }
    case '%': {
      unsigned long d = b();
      return d == 0 ? 0 : a() % d;
    }
    default:
      return 0;
  }
}

// The text after `key` and '=' in the header's value, up to its ';'.
std::string_view Field(std::string_view header, std::string_view key) {
  size_t at = header.find(key);
  if (at == std::string_view::npos) return {};
  at = header.find('=', at + key.size());
  if (at == std::string_view::npos) return {};
  size_t end = header.find(';', at);
  return header.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
}

}  // namespace

// The expression n != 1: node 2 compares node 0 (n) with node 1 (the number 1). A count of 1 gives
// form 0; 0 or 5 gives form 1.
PluralRule::PluralRule() : nodes_{{'n'}, {'#', 1}, {'!', 0, 0, 1}}, root_(2) {}

bool PluralRule::Parse(std::string_view header, std::string& error) {
  std::string_view count = Field(header, "nplurals");
  // "nplurals=" holds no "plural=", so the first one is the rule's.
  std::string_view rule;
  if (size_t at = header.find("plural="); at != std::string_view::npos) {
    rule = header.substr(at + 7);
    rule = rule.substr(0, rule.find(';'));
  }
  int forms = 0;
  // from_chars does not skip blanks, so "nplurals= 3" needs them removed first. A missing field
  // leaves `count` empty and fails below.
  while (!count.empty() && std::isspace(static_cast<unsigned char>(count.front())))
    count.remove_prefix(1);
  auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), forms);
  (void)end;
  if (ec != std::errc() || forms < 1 || forms > 6) {
    error = "Plural-Forms: nplurals is not a count of 1 to 6";
    return false;
  }
  std::vector<Node> nodes;
  Reader reader(rule, nodes);
  int root = reader.Expression();
  // Expression stops at the first thing it cannot use, so "n 1" would pass as "n" without this
  // check.
  if (root >= 0 && !reader.AtEnd()) {
    reader.error = "unexpected text at character " + std::to_string(reader.at() + 1);
    root = -1;
  }
  if (root < 0) {
    error = "Plural-Forms: " + reader.error;
    return false;
  }
  // The members change only here, after every check, so a failed Parse leaves the old rule whole.
  nodes_ = std::move(nodes);
  root_ = root;
  forms_ = forms;
  return true;
}

int PluralRule::FormOf(unsigned long n) const {
  unsigned long form = Eval(nodes_, root_, n);
  // Compared before narrowing to int, so even a wrapped, huge result becomes the last form: with
  // three forms, a result of 7 gives 2.
  return form < static_cast<unsigned long>(forms_) ? static_cast<int>(form) : forms_ - 1;
}

}  // namespace game
