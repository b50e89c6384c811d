#pragma once
// Turns the JSON of one configured value into a setter, checking it against the member's type.

#include <vector>

#include "platform/scene/prepare_context.h"

namespace airtime::scene_detail {

// False (with the error recorded in `ctx`) when `value` does not fit `type`.
bool CompileValue(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out);
// The members of a record or component given as a JSON object; unknown names are errors.
bool CompileFields(const RecordDesc& record, const Json& object, PrepareContext& ctx, std::vector<FieldSetter>& out);
// A list of calls for an Event field (binding_compiler.cpp).
bool CompileBindings(const Json& value, PrepareContext& ctx, Setter& out);
// What a value of `type` looks like, for "expected ..." messages.
std::string Expected(const TypeDesc& type);

void ApplyFields(const std::vector<FieldSetter>& fields, void* owner, const InstantiateContext& context);

}  // namespace airtime::scene_detail
