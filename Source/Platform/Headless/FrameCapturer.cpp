/*
 * Builds a capturer in stages, the offscreen context first and the game's renderer second, and
 * turns a failure of either into a null result with a reason.
 */
#include "Platform/Headless/FrameCapturer.h"

#include <exception>
#include <utility>

namespace rollover::headless {

std::unique_ptr<FrameCapturer> FrameCapturer::Create(const std::filesystem::path& content,
                                                     int width, int height, std::string& problem,
                                                     int samples) {
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(problem);
    if (!context) {
        return nullptr;
    }
    std::unique_ptr<GameRenderer> game;
    try {
        // Stands after the context because OffscreenContext::Create leaves it current, ready for a
        // renderer's GL calls.
        game = std::make_unique<GameRenderer>(content, engine::RendererSettings{samples});
    } catch (const std::exception& failure) {
        problem = failure.what();
        return nullptr;
    }
    return std::unique_ptr<FrameCapturer>(
        new FrameCapturer(std::move(context), std::move(game), width, height));
}

// Members are destroyed in reverse order of declaration, so capture_ and game_ go while context_
// still exists.
FrameCapturer::FrameCapturer(std::unique_ptr<OffscreenContext> context,
                             std::unique_ptr<GameRenderer> game, int width, int height)
    : context_(std::move(context)), game_(std::move(game)), capture_(width, height) {}

}  // namespace rollover::headless
