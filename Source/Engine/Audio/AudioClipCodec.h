#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Data/FieldCodec.h"

namespace rollover::engine {

// An authored clip is the content path of its sound file; the clip is named by the path as
// written. Clones share the clip.
template <>
struct FieldCodec<AudioClipRef> {
    static std::string Describe() {
        return "a sound file's path relative to the content root, or null";
    }
    static void Read(const nlohmann::json& value, AudioClipRef& out, ReadContext& context) {
        ContentPath path;
        FieldCodec<ContentPath>::Read(value, path, context);
        out = path.empty() ? nullptr : MakeAudioClip(path.path);
    }
    static void Copy(AudioClipRef& to, const AudioClipRef& from, const CloneMap&) { to = from; }
};

}  // namespace rollover::engine
