#pragma once
// What the player bought in the store, kept beside the save record in a file of its own
// ("Inventory.json", sealed and versioned through the record-file service): each item kind by its
// key with the amount held, and which item is in use in each slot (paint, decal, trail...).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace airtime {

struct OwnedItem {
  std::string ItemKey;
  int32_t Amount = 0;  // how many are held; a permanent item is held once
  bool operator==(const OwnedItem&) const = default;
};

class Inventory {
 public:
  static constexpr const char* kFileName = "Inventory.json";
  static constexpr int kFormatVersion = 1;

  // The live inventory: empty until Current() first loads it; dropped by a new process or a reset.
  static inline std::shared_ptr<Inventory> Instance;
  // The live inventory, read from its file on first use.
  static Inventory& Current();
  // Reads the file into a new live inventory. A missing file gives an empty one; a damaged or
  // edited file is kept aside and gives an empty one, with a warning.
  static void Load();
  // Writes the live inventory (atomically; on the save thread in the running game).
  static void Save();
  // Deletes the file and starts an empty live inventory (the main menu's reset).
  static void Reset();

  int32_t Count(const std::string& key) const;
  bool Owns(const std::string& key) const { return Count(key) > 0; }
  // Adds `amount` of `key`; amounts stay within int32.
  void Grant(const std::string& key, int32_t amount);
  // Takes one of `key`; false when none is held.
  bool UseOne(const std::string& key);
  // The key in use in `slot`, or empty.
  std::string Equipped(const std::string& slot) const;
  // Puts `key` in use in `slot`; an empty key clears the slot.
  void Equip(const std::string& slot, const std::string& key);

  const std::vector<OwnedItem>& Items() const { return items_; }
  const std::map<std::string, std::string>& Slots() const { return equipped_; }

  // The file's text for this inventory, and the inventory a text holds (false with `error` set,
  // `into` untouched, when it cannot be used).
  std::string ToText() const;
  static bool FromText(const std::string& text, Inventory& into, std::string& error);

 private:
  std::vector<OwnedItem> items_;                 // in the order first bought
  std::map<std::string, std::string> equipped_;  // slot -> item key
};

}  // namespace airtime
