#pragma once
// Reads the object tree of a parsed scene file into prepared objects, checking every key.

#include "platform/scene/prepare_context.h"

namespace airtime::scene_detail {

// False (with the error in `ctx`) when the document is not a valid scene.
bool ReadSceneDocument(const Json& root, PrepareContext& ctx);

}  // namespace airtime::scene_detail
