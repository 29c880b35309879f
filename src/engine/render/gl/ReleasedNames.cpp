// The queue of names freed without a current context.
#include "engine/render/gl/ReleasedNames.h"

#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/ProgramBuild.h"
#include "engine/render/gl/TextureUpload.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine::gl {
namespace {

// Deletes a GL name at once when a context is current and otherwise queues it with the generation
// it was made in, until deleteReleasedNames() empties the queue. The generation matters because a
// new context hands out the same numbers again: deleting an old name there could destroy an
// unrelated object.
struct ReleasedName {
    GlObject kind;
    unsigned name;
    std::uint64_t generation;
};

/// Guarded: a texture's last reference may go on a worker thread.
struct ReleasedQueue {
    std::mutex mutex;
    std::vector<ReleasedName> names;
};

ReleasedQueue& releasedQueue()
{
    static ReleasedQueue queue;
    return queue;
}

void deleteNow(GlObject kind, unsigned name)
{
    if (kind == GlObject::Texture)
        deleteTexture(name);
    else
        deleteProgram(name);
}

} // namespace

void releaseName(GlObject kind, unsigned name, std::uint64_t generation)
{
    if (name == 0 || generation != contextGeneration()) return;
    if (hasCurrentContext()) {
        deleteNow(kind, name);
        return;
    }
    ReleasedQueue& queue = releasedQueue();
    const std::lock_guard lock(queue.mutex);
    queue.names.push_back({kind, name, generation});
}

void deleteReleasedNames()
{
    std::vector<ReleasedName> names;
    {
        ReleasedQueue& queue = releasedQueue();
        const std::lock_guard lock(queue.mutex);
        if (queue.names.empty()) return;
        // Taken out under the lock and deleted after it, so GL calls do not hold up a thread that
        // is releasing a name.
        names = std::exchange(queue.names, {});
    }
    const std::uint64_t generation = contextGeneration();
    for (const ReleasedName& released : names) {
        // Compared again, as the context may have been lost while the name waited.
        if (released.generation == generation) deleteNow(released.kind, released.name);
    }
}

std::size_t releasedNameCount()
{
    ReleasedQueue& queue = releasedQueue();
    const std::lock_guard lock(queue.mutex);
    return queue.names.size();
}

} // namespace engine::gl
