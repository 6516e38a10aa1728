// libFuzzer target for the settings file: any bytes either fail to read with a message or give a
// record; a record that was read must write and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/GameSettings.h"
#include "persistence/DataSaver_JSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Korvel::GameSettings settings;
  std::string error;
  if (!Korvel::DataSaver_JSON::Parse(std::span(data, size), settings, error)) {
    if (error.empty()) std::abort();  // a failure must say why
    return 0;
  }
  const std::string text = Korvel::DataSaver_JSON::Format(settings);
  Korvel::GameSettings back;
  if (!Korvel::DataSaver_JSON::Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), back,
                                     error) ||
      !(back == settings))
    std::abort();
  return 0;
}
