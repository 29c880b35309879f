// GL names let go where their context is not current, deleted once it is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::gl {

enum class GlObject { Texture, Program };

/// Frees `name`, made in context generation `generation`: at once where
/// that context is current; where none is (a texture released after the
/// surface went, by a thread without the context), at the next
/// `deleteReleasedNames` of the same generation. A name of an earlier
/// generation died with its context and is dropped.
void releaseName(GlObject kind, unsigned name, std::uint64_t generation);

/// Deletes the names queued by `releaseName` that belong to the current
/// generation and forgets the rest. Needs a current context: the renderer
/// calls it at the start of each frame.
void deleteReleasedNames();

/// How many names wait for a context.
std::size_t releasedNameCount();

} // namespace engine::gl
