#pragma once
// Transaction notices shown on the menu after a run. Mission play books them here; the notice
// screen comes with the economy work.
#include <string>
#include <vector>

namespace Korvel {

class GameFeedback {
 public:
  struct Feedback {
    std::string message;  // empty: a transaction-only notice
    int amount = 0;
  };

  static void AddFeedback(const std::string& message, int amount) { feedbacks_.push_back({message, amount}); }
  static void AddFeedback(int amount) { feedbacks_.push_back({"", amount}); }
  static const std::vector<Feedback>& Feedbacks() { return feedbacks_; }
  static void Clear() { feedbacks_.clear(); }

 private:
  static std::vector<Feedback> feedbacks_;
  static const bool reset_;
};

}  // namespace Korvel
