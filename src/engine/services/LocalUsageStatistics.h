#pragma once
// LocalUsageStatistics: events appended as JSON lines to "analytics.jsonl" in the data folder,
// one object a line: {"time": local ISO time, "kind": "standard" | "custom", "name": ...,
// "parameters": {...}}. The opt-out is remembered across runs by the file
// "analytics.optout" in the same folder. The personal-data page is an address from the
// settings (SetPersonalDataAddress).
#include <filesystem>

#include "engine/services/CallbackQueue.h"
#include "engine/services/UsageStatistics.h"

namespace engine {

class LocalUsageStatistics final : public UsageStatistics {
 public:
  explicit LocalUsageStatistics(CallbackQueue& callbacks);

  bool CustomEvent(const std::string& name, const EventParameters& parameters = {}) override;
  bool StandardEvent(const std::string& name, const EventParameters& parameters = {}) override;
  void SetOptedOut(bool optedOut) override;
  bool optedOut() const override { return optedOut_; }
  void RequestPersonalDataPage(AddressCallback onAddress, FailureCallback onFailure,
                               const Object* owner = nullptr) override;

  void SetPersonalDataAddress(std::string address) { personalDataAddress_ = std::move(address); }
  std::filesystem::path recordPath() const;

 private:
  bool Record(const char* kind, const std::string& name, const EventParameters& parameters);
  std::filesystem::path OptOutPath() const;

  CallbackQueue& callbacks_;
  std::string personalDataAddress_;
  bool optedOut_ = false;
  bool writeFailing_ = false;  // the last write failed: report the next failure only once
};

}  // namespace engine
