/*
 * Checks the typed preferences that lie over the platform's store. A read takes the provider's
 * cached value if there is one and asks the store otherwise; only a write fills the cache, after
 * which it goes on to the store and raises OnSet. The tests change the store directly, behind the
 * provider, to tell which of the two answered.
 */
#include "Flow/PlayerDataProvider.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Engine/Scene/Scene.h"

namespace rollover {
namespace {

class PlayerDataProviderTest : public ::testing::Test {
protected:
    // The order matters: store refers into the platform and data into the scene, so each owner is
    // declared before its reference.
    engine::ScopedPlatform platform;
    engine::PreferenceStore& store = platform.platform().preferences();
    engine::Scene scene;
    PlayerDataProvider& data =
        scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
    std::vector<PlayerPrefKey> sets;

    void SetUp() override {
        data.OnSet.Subscribe([this](PlayerPrefKey key) { sets.push_back(key); });
    }
};

// With nothing stored, each read returns the default given by its caller. Adding the component
// also makes it the instance that the static Get returns.
TEST_F(PlayerDataProviderTest, FirstStartReadsDefaults) {
    EXPECT_EQ(data.Get<std::string>(PlayerPrefKey::LANGUAGE, ""), "");
    EXPECT_TRUE(data.Get<bool>(PlayerPrefKey::DIALOGUES, true));
    EXPECT_EQ(data.Get(PlayerPrefKey::LAST_CUBE, "1-1"), "1-1");
    EXPECT_FLOAT_EQ(data.Get<float>(PlayerPrefKey::MUSIC_VOLUME, 1.0f), 1.0f);
    EXPECT_EQ(&PlayerDataProvider::Get(), &data);
}

TEST_F(PlayerDataProviderTest, BoolIsStoredAsOneOrZeroAndServedFromTheCache) {
    data.Set(PlayerPrefKey::DIALOGUES, false);
    EXPECT_EQ(store.GetInt("DIALOGUES"), 0);
    // Changes the store behind the provider. The value written through Set still answers, so such
    // a change goes unseen for the rest of the run.
    store.SetInt("DIALOGUES", 1);
    EXPECT_FALSE(data.Get<bool>(PlayerPrefKey::DIALOGUES, true)) << "the cache wins";
}

TEST_F(PlayerDataProviderTest, OnlyTheIntegerOneReadsAsTrue) {
    store.SetInt("PRIVACY_POLICY_ACCEPTED", 2);
    EXPECT_FALSE(data.Get<bool>(PlayerPrefKey::PRIVACY_POLICY_ACCEPTED, false));
    // Reading does not fill the cache, so this change is seen, unlike one made after a Set.
    store.SetInt("PRIVACY_POLICY_ACCEPTED", 1);
    EXPECT_TRUE(data.Get<bool>(PlayerPrefKey::PRIVACY_POLICY_ACCEPTED, false))
        << "reads the store again until written in this run";
}

TEST_F(PlayerDataProviderTest, EveryWriteRaisesOnSetAlsoForTheSameValue) {
    data.Set(PlayerPrefKey::LANGUAGE, "de");
    data.Set(PlayerPrefKey::LANGUAGE, "de");
    data.Set(PlayerPrefKey::MUSIC_VOLUME, 0.5f);
    EXPECT_EQ(sets, (std::vector<PlayerPrefKey>{PlayerPrefKey::LANGUAGE, PlayerPrefKey::LANGUAGE,
                                                PlayerPrefKey::MUSIC_VOLUME}));
    EXPECT_EQ(store.GetString("LANGUAGE"), "de");
    // The store now says 0.1, but the read must still give the 0.5 written through the provider.
    store.SetFloat("MUSIC_VOLUME", 0.1f);
    EXPECT_FLOAT_EQ(data.Get<float>(PlayerPrefKey::MUSIC_VOLUME, 1.0f), 0.5f);
}

TEST_F(PlayerDataProviderTest, UnsupportedKindsFailAndACachedKindIsNotConverted) {
    // The inner catch checks the message and throws again, so that EXPECT_THROW can check the type
    // as well.
    EXPECT_THROW(
        {
            try {
                data.Get<double>(PlayerPrefKey::MUSIC_VOLUME, 1.0);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Unsupported data type!");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(
        {
            try {
                // Without an f suffix 0.5 is a double, a kind that cannot be stored, whereas the
                // float 0.5f can.
                data.Set(PlayerPrefKey::MUSIC_VOLUME, 0.5);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Cannot save! Unsupported type!");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_TRUE(sets.empty()) << "a refused write raises nothing";
    EXPECT_FALSE(store.HasKey("MUSIC_VOLUME"));
    // The cached value is a double, and std::any_cast needs the exact type, so it neither converts
    // to float nor falls back to the default.
    EXPECT_THROW(data.Get<float>(PlayerPrefKey::MUSIC_VOLUME, 1.0f), std::bad_any_cast)
        << "the refused value entered the cache";
}

}  // namespace
}  // namespace rollover
