/*
 * Plays a clip by building a scene for it and posing that scene from accumulated frame time. Play
 * creates the stage and its playback, Update adds to the elapsed time and poses again, and Stop
 * tears both down. Awake also enters the player in one list shared by all scenes, which Playing
 * filters in waking order.
 */
#include "Engine/Render/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/GameObject.h"

namespace rollover::engine {
namespace {

std::vector<VideoPlayer*>& LivePlayers() {
    static std::vector<VideoPlayer*> players;
    return players;
}

}  // namespace

VideoPlayer::~VideoPlayer() {
    auto& players = LivePlayers();
    // A player that never woke is not listed, and the erase then removes an empty range.
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
}

void VideoPlayer::Awake() {
    LivePlayers().push_back(this);
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::Play() {
    Stop();
    if (!clip) {
        return;
    }
    // Holding the running clip separately lets `clip` be reassigned mid-run without changing the
    // length that time() reads.
    playing_ = clip;
    stage_ = std::make_unique<Scene>(clip->name(), Scene::Offstage{});
    playback_ = playing_->Stage(*stage_);
    elapsed_ = 0.0;
    ShowCurrent();
}

void VideoPlayer::Stop() {
    playback_.reset();
    stage_.reset();
    playing_.reset();
    elapsed_ = 0.0;
}

double VideoPlayer::time() const {
    if (!playing_) {
        return 0.0;
    }
    const double length = std::max(playing_->length(), 0.0);
    const double period = length + std::max(static_cast<double>(loopPause), 0.0);
    if (period <= 0.0) {
        return 0.0;
    }
    // With a length of 4 and a pause of 1 the period is 5: elapsed 4.6 is held at 4, and 5.5 wraps
    // to 0.5.
    return std::min(std::fmod(elapsed_, period), length);
}

void VideoPlayer::Update(float deltaTime) {
    if (!playback_) {
        return;
    }
    elapsed_ += static_cast<double>(std::max(deltaTime, 0.0f));
    ShowCurrent();
}

void VideoPlayer::ShowCurrent() {
    playback_->Show(time());
}

std::vector<VideoPlayer*> VideoPlayer::Playing(const Scene& scene) {
    std::vector<VideoPlayer*> playing;
    Playing(scene, playing);
    return playing;
}

void VideoPlayer::Playing(const Scene& scene, std::vector<VideoPlayer*>& into) {
    into.clear();
    for (VideoPlayer* player : LivePlayers()) {
        if (&player->scene() == &scene && player->isPlaying() && player->isActiveAndEnabled()) {
            into.push_back(player);
        }
    }
}

}  // namespace rollover::engine
