#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/VideoClip.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {

// Plays a clip into a named render target, looping: the renderer draws the clip's stage through
// its camera into `targetTexture` before each frame, where a raw image naming it shows it. The
// stage is a scene of its own that service lookups, the main camera and raycasts never search.
// Time comes from the frame loop only; each run is followed by `loopPause` on its last picture.
class VideoPlayer : public Component {
public:
    // Set by code: what Play starts.
    VideoClipRef clip;
    // Authored.
    std::string targetTexture = "video";
    int width = 512;   // pixels of the target
    int height = 512;  // pixels of the target
    float loopPause = 1.0f;

    ~VideoPlayer() override;

    // Starts `clip` from its beginning on a fresh stage; without a clip, only stops.
    void Play();
    // Drops the stage; the target keeps its last picture.
    void Stop();

    bool isPlaying() const { return playback_ != nullptr; }
    // Seconds into the current run, 0 .. the clip's length.
    double time() const;
    // The stage of the playing clip, or none.
    Scene* stage() const { return stage_.get(); }

    // The players that play on active objects of that scene, in the order they woke.
    static std::vector<VideoPlayer*> Playing(const Scene& scene);
    // The same into a list the caller keeps, so that its room is reused frame after frame.
    static void Playing(const Scene& scene, std::vector<VideoPlayer*>& into);

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void ShowCurrent();

    // Declared before the playback, which poses the stage's objects, so it goes last.
    std::unique_ptr<Scene> stage_;
    std::unique_ptr<VideoClipPlayback> playback_;
    VideoClipRef playing_;
    double elapsed_ = 0.0;
};

}  // namespace rollover::engine
