// The ".sam" player node: section clock, frame thresholds, ends and wraps.
#include "engine/animation/SamAnimationNode.h"

#include "engine/actions/IntervalAction.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DumpText.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scheduler/TickGrid.h"

#include <cmath>

namespace engine {

SamAnimationNode* SamAnimationNode::create(const std::string& path, int id, SamSectionListener* listener)
{
    auto* node = new SamAnimationNode();
    if (!node->initWithFile(path, id, listener)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

SamAnimationNode::~SamAnimationNode()
{
    unschedule(kTimerKey);
}

bool SamAnimationNode::initWithFile(const std::string& path, int id, SamSectionListener* listener)
{
    if (animation_) return false;
    SamAnimation* animation = SamAnimationCache::getInstance()->load(path);
    if (!animation) return false;
    animation_ = animation;
    path_ = animation->getPath();
    id_ = id;
    listener_ = listener;
    setContentSize(animation->getSize());
    return true;
}

bool SamAnimationNode::playSection(const std::string& label, bool loop)
{
    const SamSection* section = animation_ ? animation_->findSection(label) : nullptr;
    if (!section) {
        logDiagnostic("sam: no section \"" + printableName(label) + "\" in " +
                      (animation_ ? printableName(path_) : std::string("a node without an animation")));
        return false;
    }
    ++generation_;
    section_ = section;
    label_ = label;
    loop_ = loop;
    playing_ = true;
    elapsed_ = 0;
    cycles_ = 0;
    showFrame(0);
    // A fresh timer: one started during an update counts from the next one.
    unschedule(kTimerKey);
    schedule(
        kTimerKey, [this](double dt) { advance(dt); }, 0);
    return true;
}

void SamAnimationNode::stopSection()
{
    if (!playing_) return;
    ++generation_;
    playing_ = false;
    unschedule(kTimerKey);
}

void SamAnimationNode::cleanup()
{
    // Cleanup stops the timers; the section stops with them, even in the
    // middle of a catch-up whose listener removed the node.
    stopSection();
    Sprite::cleanup();
}

std::string SamAnimationNode::getCurrentFrameName() const
{
    if (!section_) return {};
    return section_->frames[frameIndex_].name;
}

void SamAnimationNode::showFrame(std::size_t index)
{
    frameIndex_ = index;
    setDisplayFrame(section_->frames[index].frame.get());
}

bool SamAnimationNode::announceEnd()
{
    const std::uint64_t generation = generation_;
    // A copy: the listener may start another section and replace the label.
    const std::string label = label_;
    if (listener_) listener_->onSectionEnd(id_, label);
    return generation == generation_;
}

void SamAnimationNode::advance(double dt)
{
    if (!playing_ || !section_ || !(dt > 0)) return;
    RefPtr<SamAnimationNode> hold(this);
    elapsed_ += dt;
    const double length = section_->duration;
    unsigned wraps = 0;
    while (timeReached(elapsed_, static_cast<double>(cycles_ + 1) * length)) {
        if (!loop_) {
            showFrame(section_->frames.size() - 1);
            ++generation_;
            playing_ = false;
            // Before the listener, which may schedule a new section under the same key.
            unschedule(kTimerKey);
            announceEnd();
            return;
        }
        ++cycles_;
        showFrame(0);
        if (!announceEnd()) return;
        // Removed without cleanup by the listener: the rest waits for the next run.
        if (!isRunning()) return;
        if (++wraps >= kMaxTicksPerUpdate) {
            // Drop the rest of a long jump, keeping the phase (the grid starts
            // again when the jump is too long to count).
            if (const auto reached = stepsReached(elapsed_, length)) {
                cycles_ = std::max(cycles_, *reached);
            } else {
                elapsed_ = phaseWithinStep(elapsed_, length);
                cycles_ = 0;
            }
            break;
        }
    }
    const double cycleStart = static_cast<double>(cycles_) * length;
    std::size_t index = 0;
    for (std::size_t k = 1; k < section_->frames.size(); ++k) {
        if (!timeReached(elapsed_, cycleStart + section_->frames[k].start)) break;
        index = k;
    }
    if (index != frameIndex_) showFrame(index);
}

std::string SamAnimationNode::dumpAttributes() const
{
    std::string out = Sprite::dumpAttributes();
    if (playing_) {
        if (!out.empty()) out += ' ';
        out += "section=" + dumpQuoted(label_);
        if (loop_) out += " loop";
    }
    return out;
}

} // namespace engine
