/*
 * Keeps one render target per name and reuses it while it serves the format asked for. Otherwise
 * it is erased and rebuilt, which ends earlier references to it; references to other names stay
 * valid.
 */
#include "Engine/Render/RenderPass.h"

namespace rollover::engine {

gl::RenderTarget& RenderTargets::Acquire(const std::string& name,
                                         const gl::RenderTarget::Format& format) {
    const auto found = targets_.find(name);
    if (found != targets_.end()) {
        if (found->second.Serves(format)) {
            return found->second;
        }
        targets_.erase(found);
    }
    return targets_.emplace(name, gl::RenderTarget(format)).first->second;
}

const gl::RenderTarget* RenderTargets::Find(const std::string& name) const {
    const auto found = targets_.find(name);
    return found != targets_.end() ? &found->second : nullptr;
}

}  // namespace rollover::engine
