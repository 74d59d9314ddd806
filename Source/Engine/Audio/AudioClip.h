#pragma once

#include <memory>
#include <string>
#include <utility>

namespace rollover::engine {

// A sound as content: authored once and shared by every source and component that plays it.
// Decoding and samples belong to the back end that plays it; the model knows the name only.
class AudioClip {
public:
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeAudioClip(std::string name) {
    return std::make_shared<const AudioClip>(std::move(name));
}

}  // namespace rollover::engine
