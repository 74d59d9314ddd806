/*
 * Runs one set of tests over two kinds of store, one in memory and one in a file, so that both
 * answer alike. The suite is a template over a maker type: each test gets a new maker, which
 * builds an empty store, and then works through the PreferenceStore interface alone. A new kind of
 * store joins by adding a maker to the list of types.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Prefs/FilePreferenceStore.h"
#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Unit/Prefs/PrefsTestSupport.h"

// What every store promises, whatever keeps its entries.
namespace rollover::engine {
namespace {

class MemoryStoreMaker {
public:
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

// Owns the directory as well as making the store, because the store needs its file's directory for
// as long as it is used.
class FileStoreMaker {
public:
    std::unique_ptr<PreferenceStore> Make() {
        return std::make_unique<FilePreferenceStore>(directory_.Path() / "prefs.json");
    }

private:
    testing::TemporaryDirectory directory_;
};

template <typename Maker>
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Declared before the store: it must exist to make it, and it is destroyed after it, so the
    // directory outlives the store.
    Maker maker_;
    std::unique_ptr<PreferenceStore> store_ = maker_.Make();
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, FileStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreTest, StoreMakers);

TYPED_TEST(PreferenceStoreTest, AnAbsentKeyReadsAsNothingOrTheDefault) {
    // The fixture is a template, so its members are found only through this->.
    PreferenceStore& store = *this->store_;
    EXPECT_FALSE(store.HasKey("LANGUAGE"));
    EXPECT_EQ(store.GetInt("LANGUAGE"), std::nullopt);
    EXPECT_EQ(store.GetFloat("LANGUAGE"), std::nullopt);
    EXPECT_EQ(store.GetString("LANGUAGE"), std::nullopt);
    EXPECT_EQ(store.GetInt("LANGUAGE", 7), 7);
    EXPECT_EQ(store.GetFloat("LANGUAGE", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("LANGUAGE", "en"), "en");
}

TYPED_TEST(PreferenceStoreTest, EachEntryReadsBackAsItsOwnKindOnly) {
    PreferenceStore& store = *this->store_;
    store.SetInt("whole", 1);
    store.SetFloat("real", 1.0f);
    store.SetString("text", "1");

    EXPECT_EQ(store.GetInt("whole"), 1);
    EXPECT_EQ(store.GetFloat("whole"), std::nullopt);
    EXPECT_EQ(store.GetString("whole"), std::nullopt);

    EXPECT_EQ(store.GetFloat("real"), 1.0f);
    // An entry of another kind counts as absent, so the default is returned and the 1.0f is not
    // converted.
    EXPECT_EQ(store.GetInt("real", -1), -1);
    EXPECT_EQ(store.GetString("real"), std::nullopt);

    EXPECT_EQ(store.GetString("text"), "1");
    EXPECT_EQ(store.GetInt("text"), std::nullopt);
    EXPECT_EQ(store.GetFloat("text"), std::nullopt);

    for (const char* key : {"whole", "real", "text"}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
    }
}

TYPED_TEST(PreferenceStoreTest, WritingAnotherKindReplacesTheEntry) {
    PreferenceStore& store = *this->store_;
    store.SetInt("DIALOGUES", 1);
    store.SetString("DIALOGUES", "yes");
    // A key holds one entry whatever its kind; the int does not survive beside the text.
    EXPECT_EQ(store.GetInt("DIALOGUES"), std::nullopt);
    EXPECT_EQ(store.GetString("DIALOGUES"), "yes");
}

TYPED_TEST(PreferenceStoreTest, DeletingRemovesOnlyThatKey) {
    PreferenceStore& store = *this->store_;
    store.SetString("LANGUAGE", "de");
    store.SetFloat("SFX_VOLUME", 0.5f);
    store.DeleteKey("LANGUAGE");
    // Deleting an absent key is allowed and changes nothing.
    store.DeleteKey("never written");
    EXPECT_FALSE(store.HasKey("LANGUAGE"));
    EXPECT_EQ(store.GetString("LANGUAGE", "en"), "en");
    EXPECT_EQ(store.GetFloat("SFX_VOLUME"), 0.5f);
}

TYPED_TEST(PreferenceStoreTest, KeysAreExactAndAnEmptyTextIsAValue) {
    PreferenceStore& store = *this->store_;
    store.SetString("LANGUAGE", "");
    EXPECT_TRUE(store.HasKey("LANGUAGE"));
    // The default is for absent keys; an empty text that was stored comes back as it is.
    EXPECT_EQ(store.GetString("LANGUAGE", "en"), "");
    EXPECT_FALSE(store.HasKey("language"));
    EXPECT_FALSE(store.HasKey("LANGUAGE "));
}

}  // namespace
}  // namespace rollover::engine
