/*
 * Keeps one live set of item counts and slot choices in memory and moves it to and from a sealed
 * JSON record. Current loads it on first use; Grant, UseOne and Equip change memory only, so a
 * change outlasts the process only if Save is called afterwards. Load fills a separate object and
 * then swaps it in whole.
 */
#include "persistence/inventory.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "persistence/record_file.h"
#include "platform/core/log.h"
#include "platform/data/json.h"

namespace airtime {
namespace {

const RecordFile& File() {
  static const RecordFile file(Inventory::kFileName, "Inventory");
  return file;
}

}  // namespace

Inventory& Inventory::Current() {
  if (!Instance) Load();
  return *Instance;
}

void Inventory::Load() {
  auto loaded = std::make_shared<Inventory>();
  RecordLoad got = File().Load([&](const std::string& text) -> std::optional<std::string> {
    std::string error;
    if (!FromText(text, *loaded, error)) return error;
    return std::nullopt;
  });
  if (got == RecordLoad::Damaged || got == RecordLoad::Unreadable) {
    *loaded = Inventory();
    Log::Warning("Inventory file could not be used; the store items start empty");
  }
  // This replaces the object, so a reference taken from Current() must not be kept across Load or
  // Reset.
  Instance = loaded;
}

// Going through Current() means that a save before first use loads the file first, instead of
// writing an empty inventory over it.
void Inventory::Save() { File().Write(Current().ToText()); }

void Inventory::Reset() {
  File().Delete();
  Instance = std::make_shared<Inventory>();
}

int32_t Inventory::Count(const std::string& key) const {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const OwnedItem& i) { return i.ItemKey == key; });
  return it == items_.end() ? 0 : it->Amount;
}

void Inventory::Grant(const std::string& key, int32_t amount) {
  // A zero or negative amount changes nothing, so Grant cannot take items away.
  if (amount <= 0) return;
  auto it = std::find_if(items_.begin(), items_.end(), [&](const OwnedItem& i) { return i.ItemKey == key; });
  if (it == items_.end()) {
    items_.push_back({key, amount});
    return;
  }
  // Adding in 64 bits avoids signed overflow: 2147483647 + 5 is held at 2147483647.
  int64_t sum = static_cast<int64_t>(it->Amount) + amount;
  it->Amount = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

bool Inventory::UseOne(const std::string& key) {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const OwnedItem& i) { return i.ItemKey == key; });
  if (it == items_.end() || it->Amount <= 0) return false;
  // An entry that reaches 0 stays in the list, so a later Grant refills it in its old place.
  --it->Amount;
  return true;
}

std::string Inventory::Equipped(const std::string& slot) const {
  auto it = equipped_.find(slot);
  return it == equipped_.end() ? std::string() : it->second;
}

void Inventory::Equip(const std::string& slot, const std::string& key) {
  if (key.empty())
    equipped_.erase(slot);
  else
    equipped_[slot] = key;
}

std::string Inventory::ToText() const {
  Json items = Json::array();
  for (const OwnedItem& i : items_) items.push_back(Json{{"ItemKey", i.ItemKey}, {"Amount", i.Amount}});
  Json slots = Json::object();
  for (const auto& [slot, key] : equipped_) slots[slot] = key;
  Json members = Json::object();
  members["Items"] = std::move(items);
  members["Equipped"] = std::move(slots);
  return SealRecord(kFormatVersion, members);
}

bool Inventory::FromText(const std::string& text, Inventory& into, std::string& error) {
  OpenedRecord opened = OpenSealedRecord(text, kFileName, kFormatVersion);
  if (!opened.Ok()) {
    error = opened.fault;
    return false;
  }
  // Entries gather here and move to the caller's object only after the last check, so a fault in a
  // late slot leaves no half-read inventory behind.
  Inventory read;
  const Json& m = opened.members;
  auto items = m.find("Items");
  auto slots = m.find("Equipped");
  if (items == m.end() || !items->is_array() || slots == m.end() || !slots->is_object()) {
    error = "has no \"Items\" list or no \"Equipped\" object";
    return false;
  }
  for (const Json& i : *items) {
    auto key = i.find("ItemKey");
    auto amount = i.find("Amount");
    // The order of the tests matters: an iterator is dereferenced only once its key is known to be
    // present, and the type is checked before get. Reading 64 bits lets 3000000000 be refused
    // instead of wrapping to a negative int32.
    if (!i.is_object() || key == i.end() || !key->is_string() || amount == i.end() || !amount->is_number_integer() ||
        amount->get<int64_t>() < 0 || amount->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      error = "has an item that is not an \"ItemKey\" text with an \"Amount\" from 0 up";
      return false;
    }
    read.items_.push_back({key->get<std::string>(), static_cast<int32_t>(amount->get<int64_t>())});
  }
  for (const auto& [slot, key] : slots->items()) {
    if (!key.is_string()) {
      error = "has a non-text item in slot \"" + slot + "\"";
      return false;
    }
    read.equipped_[slot] = key.get<std::string>();
  }
  into = std::move(read);
  return true;
}

}  // namespace airtime
