#pragma once
// Mapping between a record's list field and a .NET list in a graph, shared by the record mappings.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collections/List.h"
#include "engine/log/Log.h"
#include "engine/serial/GraphBuilder.h"
#include "engine/serial/NrbfList.h"
#include "engine/serial/ObjectView.h"
#include "persistence/SaveAssembly.h"

namespace Korvel {

class RecordListMapping {
 public:
  // The most entries a record list may hold: far above any catalog (tens of missions, skins,
  // achievements). A longer list is not a record of this game, and reading it (every entry,
  // null or not, becomes a record, and `korvel save dump` prints each) would take memory no
  // save file justifies.
  static constexpr int32_t kMaxEntries = 16384;

  // Reads `owner.member` into `out` with `fill(view, element)` per element. A missing member keeps
  // `out` as it is; a null one leaves it empty. A null entry (which a .NET list may hold, but the
  // game cannot use) becomes a fresh entry of its kind, with a warning naming it; the rest of the
  // record is kept.
  template <class T, class Fill>
  static bool Read(const engine::serial::Graph& graph, const engine::serial::ObjectView& owner, std::string_view member,
                   std::string_view elementClass, engine::List<T>& out, std::string& error, Fill fill) {
    const engine::serial::Value* slot = owner.Member(member);
    if (!slot) return true;
    // Kept from one list to the next (at most kMaxEntries pointers): a load allocates only the
    // record's own lists. Not re-entrant: no element of the records holds a list of its own.
    thread_local engine::serial::NrbfList::Contents contents;
    // "Class.member", for messages: on the stack when it fits (it does for every record's lists).
    char buffer[128];
    std::string long_;
    std::string_view where;
    const std::string& owning = owner.ClassName();
    if (owning.size() + 1 + member.size() <= sizeof buffer) {
      std::copy(owning.begin(), owning.end(), buffer);
      buffer[owning.size()] = '.';
      std::copy(member.begin(), member.end(), buffer + owning.size() + 1);
      where = std::string_view(buffer, owning.size() + 1 + member.size());
    } else {
      long_ = owning + "." + std::string(member);
      where = long_;
    }
    if (!engine::serial::NrbfList::Read(graph, *slot, where, elementClass, kMaxEntries, contents, error)) return false;
    std::vector<T> items(contents.elements.size());
    size_t nulls = 0, firstNull = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!contents.elements[i]) {
        if (nulls++ == 0) firstNull = i;
        continue;
      }
      engine::serial::ObjectView element(graph, *contents.elements[i], error);
      if (!fill(element, items[i])) return false;
    }
    if (nulls == 1)
      engine::log::Warning(where, "[", firstNull, "] is null: read as a fresh entry");
    else if (nulls > 1)
      engine::log::Warning(where, ": ", nulls, " entries are null (the first is [", firstNull,
                           "]): read as fresh entries");
    out.Restore(std::move(items), contents.capacity, contents.version);
    return true;
  }

  // Adds the list's elements (members from `values(element)`) and the list; returns the list's id.
  template <class T, class Values>
  static int32_t Add(engine::serial::GraphBuilder& builder, int32_t library, const std::string& elementClass,
                     int elementLayout, const engine::List<T>& list, Values values) {
    std::vector<int32_t> ids;
    ids.reserve(list.size());
    for (const T& e : list) ids.push_back(builder.AddClass(elementLayout, values(e)));
    return engine::serial::NrbfList::Add(builder, elementClass, library, kSaveAssembly, ids, list.Capacity(),
                                         list.Version());
  }

  static engine::serial::TypeInfo ListType(const std::string& elementClass) {
    return engine::serial::TypeInfo::OfSystemClass(engine::serial::NrbfList::ClassName(elementClass, kSaveAssembly));
  }
};

}  // namespace Korvel
