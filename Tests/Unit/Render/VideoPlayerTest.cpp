#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Render/VideoClip.h"
#include "Engine/Render/VideoPlayer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {
namespace {

// A clip of one second that puts a camera and one object on its stage and records the times
// it is shown at.
class RecordingClip final : public VideoClip {
public:
    const std::string& name() const override { return name_; }
    double length() const override { return 1.0; }
    std::unique_ptr<VideoClipPlayback> Stage(Scene& stage) const override {
        stage.CreateObject("Stage Camera").AddComponent<Camera>();
        stage.CreateObject("Actor");
        ++stagings;
        return std::make_unique<Playback>(shown);
    }

    mutable std::vector<double> shown;
    mutable int stagings = 0;

private:
    class Playback final : public VideoClipPlayback {
    public:
        explicit Playback(std::vector<double>& shown) : shown_(shown) {}
        void Show(double seconds) override { shown_.push_back(seconds); }

    private:
        std::vector<double>& shown_;
    };

    std::string name_ = "recording";
};

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        camera = &scene.CreateObject("Main Camera").AddComponent<Camera>();
        player = &scene.CreateObject("Screen").AddComponent<VideoPlayer>();
        player->loopPause = 0.5f;
    }

    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(seconds);
        }
    }

    Scene scene{"Main"};
    Camera* camera = nullptr;
    VideoPlayer* player = nullptr;
    std::shared_ptr<RecordingClip> clip = std::make_shared<RecordingClip>();
};

TEST_F(VideoPlayerTest, WithoutAClipPlayDoesNothing) {
    player->Play();
    Frames(3, 0.1f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->stage(), nullptr);
    EXPECT_TRUE(VideoPlayer::Playing(scene).empty());
}

// The run is shown from the frame loop's time alone, holds its last picture for the pause and
// starts over; the stage is built once, not per run.
TEST_F(VideoPlayerTest, TheClipLoopsAfterItsPauseOnTheFramesTime) {
    player->clip = clip;
    player->Play();
    Frames(7, 0.25f);
    EXPECT_EQ(clip->shown, (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 0.0, 0.25}));
    EXPECT_EQ(clip->stagings, 1);
    EXPECT_EQ(VideoPlayer::Playing(scene), std::vector<VideoPlayer*>{player});

    player->Play();  // again: from the start on a fresh stage
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_EQ(clip->stagings, 2);
}

// The stage is a scene of its own: lookups, the main camera and the scene's objects never see
// what the clip builds.
TEST_F(VideoPlayerTest, TheStageStaysOutOfTheScenesSight) {
    player->clip = clip;
    const std::size_t objects = scene.ObjectCount();
    player->Play();
    ASSERT_NE(player->stage(), nullptr);
    EXPECT_EQ(Scene::Current(), &scene);
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(scene.Find("Actor"), nullptr);
    EXPECT_NE(player->stage()->Find("Actor"), nullptr);
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(Camera::Enabled(scene), std::vector<Camera*>{camera});
    EXPECT_EQ(Camera::Enabled(*player->stage()).size(), 1u);
}

TEST_F(VideoPlayerTest, StoppingOrDestroyingDropsTheStage) {
    player->clip = clip;
    player->Play();
    player->Stop();
    EXPECT_EQ(player->stage(), nullptr);
    Frames(2, 0.25f);
    EXPECT_EQ(clip->shown.size(), 1u) << "a stopped clip is not shown";

    player->Play();
    player->gameObject().SetActive(false);
    EXPECT_TRUE(VideoPlayer::Playing(scene).empty()) << "an inactive player is not drawn";
    player->gameObject().SetActive(true);
    scene.Destroy(player->gameObject());
    scene.RunFrame(0.0f);
    EXPECT_TRUE(VideoPlayer::Playing(scene).empty());
}

}  // namespace
}  // namespace rollover::engine
