#pragma once

#include <memory>
#include <string>

namespace rollover::engine {

class Scene;

// A clip's objects on their stage, posed at one moment of the run at a time.
class VideoClipPlayback {
public:
    virtual ~VideoClipPlayback() = default;
    // Poses the stage as the clip shows it `seconds` into its run (0 .. the clip's length).
    virtual void Show(double seconds) = 0;
};

// What a video player plays. Not recorded frames: a clip builds a small scene of its own and
// poses it from the time alone, so a run looks the same however the frames fall.
class VideoClip {
public:
    virtual ~VideoClip() = default;

    virtual const std::string& name() const = 0;
    // Seconds of one run.
    virtual double length() const = 0;
    // Builds the clip's objects and its camera on `stage`, an empty scene of its own. The
    // playback poses them and must be dropped before the stage.
    virtual std::unique_ptr<VideoClipPlayback> Stage(Scene& stage) const = 0;
};

using VideoClipRef = std::shared_ptr<const VideoClip>;

}  // namespace rollover::engine
