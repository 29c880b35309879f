// What the seat classes reach outside the table: the user's profile, the table data, posting, sizing a
// picture.
#pragma once

#include "engine/base/Geometry.h"

class GameData;
class ProfileParam;
namespace engine {
class Node;
class RefCounted;
} // namespace engine

namespace seat_support {

/// The user's own profile, or null while the registry is not there.
ProfileParam* ownProfile();
/// The table data, or null while the registry is not there.
GameData* tableData();
/// Posts `name` with `object` (kept alive for the post; the centre does not retain it).
void post(const char* name, engine::RefCounted* object = nullptr);
/// Scales the node so that its content shows at `size` (an empty side keeps its scale).
void scaleToSize(engine::Node& node, engine::Size size);

} // namespace seat_support
