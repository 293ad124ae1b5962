// A set of phone numbers asked whether it holds a number, compared as NumbersAgree compares
// them (by their digits, the last seven or more agreeing), found through the last digits so that
// ten thousand numbers are checked against ten thousand at once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelp {

class NumberMatcher {
 public:
  void Add(std::string_view number);
  bool Contains(std::string_view number) const;

 private:
  static std::string KeyOf(const std::string& digits);
  std::unordered_map<std::string, std::vector<std::string>> byLastDigits_;
};

}  // namespace zelp
