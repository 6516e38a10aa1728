#pragma once
// Transaction notices: a message, a credit amount, or both. The queue is class-wide and outlives
// scenes, so what a mission books waits until the menu's banner shows it, oldest first; the banner
// removes a notice once it has been shown. Nothing here is stored: notices still queued when the
// application ends are lost.
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Korvel {

enum class FeedbackType { MessageOnly = 0, TransactionOnly = 1, Transaction = 2 };

class Feedback {
  FeedbackType type_;

 public:
  Feedback(FeedbackType type, std::string message, int transactionValue)
      : type_(type), Message(std::move(message)), TransactionValue(transactionValue) {}

  FeedbackType _FeedbackType() const { return type_; }
  bool HasMessage() const { return type_ != FeedbackType::TransactionOnly; }
  bool HasTransaction() const { return type_ != FeedbackType::MessageOnly; }

  std::string Message;
  int TransactionValue = 0;  // credits gained; negative for credits spent
};

class GameFeedback {
 public:
  // Raised after every addition.
  static inline engine::Event<> OnAddFeedback;

  static void AddFeedback(const std::string& message) {
    AddNewFeedback(Feedback(FeedbackType::MessageOnly, message, 0));
  }
  static void AddFeedback(int transactionValue) {
    AddNewFeedback(Feedback(FeedbackType::TransactionOnly, "", transactionValue));
  }
  static void AddFeedback(const std::string& message, int transactionValue) {
    AddNewFeedback(Feedback(FeedbackType::Transaction, message, transactionValue));
  }
  // Removes the oldest notice, if any.
  static void ReleaseFeedback();

  static const std::vector<Feedback>& Feedbacks() { return feedbacks_; }
  static void Clear() { feedbacks_.clear(); }

 private:
  static void AddNewFeedback(Feedback feedback);

  static std::vector<Feedback> feedbacks_;
  static const bool reset_;
};

}  // namespace Korvel
