/*
 * Writes usage events to a local file and keeps the player's opt-out. Both public event calls end
 * in Record, which builds one JSON line and opens the file anew to append it, so no handle is held
 * between events. The opt-out is a flag, set at construction from the presence of a marker file
 * and checked before an event is written. Page requests do not call back directly: they post their
 * answer to the shared queue.
 */
#include "engine/services/LocalUsageStatistics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

namespace engine {

LocalUsageStatistics::LocalUsageStatistics(CallbackQueue& callbacks) : callbacks_(callbacks) {
  std::error_code ec;
  optedOut_ = std::filesystem::exists(OptOutPath(), ec);
}

std::filesystem::path LocalUsageStatistics::recordPath() const { return app::DataFolder() / "analytics.jsonl"; }
std::filesystem::path LocalUsageStatistics::OptOutPath() const { return app::DataFolder() / "analytics.optout"; }

bool LocalUsageStatistics::CustomEvent(const std::string& name, const EventParameters& parameters) {
  return Record("custom", name, parameters);
}

bool LocalUsageStatistics::StandardEvent(const std::string& name, const EventParameters& parameters) {
  return Record("standard", name, parameters);
}

bool LocalUsageStatistics::Record(const char* kind, const std::string& name, const EventParameters& parameters) {
  if (optedOut_) return false;
  if (name.empty()) {
    log::Warning("usage statistics: a ", kind, " event without a name was not recorded");
    return false;
  }
  // Starting from an explicit object makes an event without parameters write {} instead of null.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // A key given twice keeps its first position and takes the last value: a=1, b=2, a=3 is written
  // as a=3, b=2.
  for (const auto& [key, value] : parameters) std::visit([&, k = key](const auto& v) { params[k] = v; }, value);
  nlohmann::ordered_json line;
  line["time"] = DateTime::Now().ToIsoText();
  line["kind"] = kind;
  line["name"] = name;
  line["parameters"] = std::move(params);
  // Invalid UTF-8 in a name must not lose the event: it is written with replacement characters.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  const auto path = recordPath();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << text;
  // Flushing first brings a failed write to light in the stream state tested below, which also
  // covers a failed open.
  out.flush();
  if (!out) {
    // Only the first failure in a row is logged; a successful append clears the flag, so a later
    // failure is reported again.
    if (!writeFailing_) log::Error("usage statistics: cannot append to ", path.string(), "; events are dropped");
    writeFailing_ = true;
    return false;
  }
  writeFailing_ = false;
  return true;
}

void LocalUsageStatistics::SetOptedOut(bool optedOut) {
  optedOut_ = optedOut;
  std::error_code ec;
  if (optedOut) {
    std::ofstream(OptOutPath()) << "opted out\n";
    if (!std::filesystem::exists(OptOutPath(), ec))
      log::Error("usage statistics: cannot remember the opt-out in ", OptOutPath().string(),
                 "; it holds for this run only");
  } else {
    std::filesystem::remove(OptOutPath(), ec);
  }
}

void LocalUsageStatistics::RequestPersonalDataPage(AddressCallback onAddress, FailureCallback onFailure,
                                                   const Object* owner) {
  // The queued lambda holds its own copy, so changing the address before delivery does not alter
  // the answer.
  const std::string address = personalDataAddress_;
  if (address.empty()) {
    callbacks_.Post(
        [onFailure] {
          if (onFailure) onFailure("no personal-data page address is set");
        },
        owner);
  } else if (!Application::IsOpenableAddress(address)) {
    callbacks_.Post(
        [onFailure, address] {
          if (onFailure)
            onFailure("the personal-data page address \"" + address + "\" is not an http or https address");
        },
        owner);
  } else {
    callbacks_.Post(
        [onAddress, address] {
          if (onAddress) onAddress(address);
        },
        owner);
  }
}

}  // namespace engine
