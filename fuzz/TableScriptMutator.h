// Structure-aware mutation of table scripts: whole real messages, edge values in their fields, reordering.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

/// The fuzzer's own byte-level mutation (libFuzzer's LLVMFuzzerMutate in the
/// fuzz build): mutates `size` bytes in place within `maxSize`, returns the new size.
using ByteMutator = std::size_t (*)(std::uint8_t* data, std::size_t size, std::size_t maxSize);

/// One mutation of the script in `data` (see TableScript.h), chosen by `seed`:
/// a real message inserted or put in place of a line's text, a number or a
/// quoted text of a line replaced by an edge value, a line dropped, repeated,
/// moved or retimed, or the bytes of one line or of the whole script mutated
/// by `bytes`. Returns the new size (at most `maxSize`).
std::size_t mutateTableScript(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              ByteMutator bytes);

} // namespace fuzz
