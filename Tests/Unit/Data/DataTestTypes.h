/*
 * Gives the data tests components whose loading, waking and calls can be observed from outside.
 * TestSample holds the loaded fields and raises the events, TestReceiver takes the calls, and both
 * write to one static log that tests compare and must clear themselves. RegisterTestTypes ties the
 * names used in JSON to these members, so it has to run before a load that uses them.
 */
#pragma once

// Small component types for the data tests: one field of every supported kind, and a receiver of
// authored calls that records them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Data/Data.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine::datatest {

// The values are 0, 1 and 2, which a file may give in place of the names.
enum class Mood : std::int32_t { CALM, ANGRY, SLEEPY };
ROLLOVER_ENUM_NAMES(Mood, CALM, ANGRY, SLEEPY)

// Every authored call received, as "tag:Method(argument)".
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

class TestReceiver : public Component {
public:
    std::string tag = "receiver";

    void Ping() { Record("Ping()"); }
    void Fail() {
        // Logged before the throw, so the log shows that the call arrived although it failed.
        Record("Fail()");
        throw std::runtime_error("receiver failed on purpose");
    }
    void Count(int n) { Record("Count(" + std::to_string(n) + ")"); }
    void Say(const std::string& text) { Record("Say(" + text + ")"); }
    void Toggle(bool on) { Record(std::string("Toggle(") + (on ? "true" : "false") + ")"); }
    // to_string writes six decimals and the first four characters are kept: 0.5 becomes 0.500000
    // and then 0.50.
    void Volume(float v) { Record("Volume(" + std::to_string(v).substr(0, 4) + ")"); }

private:
    void Record(const std::string& call) { CallLog().push_back(tag + ":" + call); }
};

// Defaults such as 7, 1.5 and {1, 2} are not zero, so a field left alone can be told from one that
// was cleared.
class TestSample : public Component {
public:
    bool flag = false;
    int count = 7;
    float speed = 1.5f;
    std::string label = "default";
    Mood mood = Mood::CALM;
    Mood otherMood = Mood::CALM;
    Float2 offset{};
    Float3 direction{0, 0, 1};
    Int3 cell{};
    Rotation turn = Rotation::Identity();
    Rgba tint = Rgba::White();
    Rgba shade = Rgba::Black();
    Ref<GameObject> buddy;
    Ref<GameObject> outside;
    Ref<TestReceiver> receiver;
    Ref<TestReceiver> outsideReceiver;
    std::vector<Ref<GameObject>> group;
    std::vector<int> numbers{1, 2};
    std::vector<Mood> moods;
    ContentPath notes;
    Ref<TestReceiver> spark;
    AuthoredEvent<> onPing;
    AuthoredEvent<float> onValue;

    float Volume() const { return volume_; }
    void SetVolume(float volume) {
        // Zero is accepted. The check comes before any change, so a refused value leaves the
        // volume and buddyAtSetter as they were.
        if (volume < 0) {
            throw std::invalid_argument("volume below 0");
        }
        volume_ = volume;
        buddyAtSetter = buddy ? buddy->name() : "-";
    }
    void Bump() { CallLog().push_back(label + ":Bump()"); }

    // What Awake saw: fields and references are all set before it.
    bool awoke = false;
    std::string buddyAtAwake;
    std::string buddyAtSetter;
    // SetVolume would refuse -1, so it can stand for an Awake that has not run.
    float volumeAtAwake = -1;

protected:
    void Awake() override {
        awoke = true;
        buddyAtAwake = buddy ? buddy->name() : "-";
        volumeAtAwake = volume_;
        // The failed-load tests rely on this entry to notice a sample that woke.
        CallLog().push_back(label + ":Awake");
    }

private:
    float volume_ = 1.0f;
};

inline void RegisterTestTypes() {
    // The error for an unknown method lists these methods in this order, so a change here also
    // changes the text expected in DataErrorsTest.
    Register<TestReceiver>("TestReceiver")
        .Field("tag", &TestReceiver::tag)
        .Method("Ping", &TestReceiver::Ping)
        .Method("Fail", &TestReceiver::Fail)
        .Method("Count", &TestReceiver::Count)
        .Method("Say", &TestReceiver::Say)
        .Method("Toggle", &TestReceiver::Toggle)
        .Method("Volume", &TestReceiver::Volume);
    // volume goes through its getter and setter, which is how a value can be refused. What Awake
    // and SetVolume note down is not registered as a field.
    Register<TestSample>("TestSample")
        .Field("flag", &TestSample::flag)
        .Field("count", &TestSample::count)
        .Field("speed", &TestSample::speed)
        .Field("label", &TestSample::label)
        .Field("mood", &TestSample::mood)
        .Field("otherMood", &TestSample::otherMood)
        .Field("offset", &TestSample::offset)
        .Field("direction", &TestSample::direction)
        .Field("cell", &TestSample::cell)
        .Field("turn", &TestSample::turn)
        .Field("tint", &TestSample::tint)
        .Field("shade", &TestSample::shade)
        .Field("buddy", &TestSample::buddy)
        .Field("outside", &TestSample::outside)
        .Field("receiver", &TestSample::receiver)
        .Field("outsideReceiver", &TestSample::outsideReceiver)
        .Field("group", &TestSample::group)
        .Field("numbers", &TestSample::numbers)
        .Field("moods", &TestSample::moods)
        .Field("notes", &TestSample::notes)
        .Field("spark", &TestSample::spark)
        .Field("volume", &TestSample::Volume, &TestSample::SetVolume)
        .Field("onPing", &TestSample::onPing)
        .Field("onValue", &TestSample::onValue)
        .Method("Bump", &TestSample::Bump);
}

inline std::string FixturesDir() {
    // The build has to define the macro as a string. The result ends without a slash, so callers
    // add their own.
    return std::string(ROLLOVER_FIXTURES_DIR) + "/Data";
}

}  // namespace rollover::engine::datatest
