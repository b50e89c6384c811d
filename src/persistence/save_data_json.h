#pragma once
// The save record as JSON text, both ways.

#include <cstdint>
#include <string>

#include "persistence/save_data.h"

namespace airtime {

// Pretty-printed JSON of `record`, members in declaration order. Equal records give identical bytes,
// which the digest relies on.
std::string SaveDataToJson(const SaveData& record);

// Far above any level count a scene can hold, far below where level arithmetic overflows.
inline constexpr int32_t kMaxSavedLevel = 10000;

// Reads `text` over `record`: members present overwrite their field, absent members keep the field,
// unknown members are ignored. On any fault (not JSON, not an object, a member of the wrong type, a
// level outside 1 to kMaxSavedLevel, negative coins) `record` is left exactly as it was and `error`
// says what was wrong.
bool ReadSaveDataOver(SaveData& record, const std::string& text, std::string& error);

}  // namespace airtime
