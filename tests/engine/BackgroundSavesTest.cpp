#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/BackgroundWork.h"
#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An engine whose stores are written by the background writer, stepped as an offline run is:
// the workers run between two frames. The data directory goes with the fixture.
class BackgroundSaves : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "auralume-saves-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        BackgroundWork::SetOffline(true);
    }
    void TearDown() override {
        engine.reset();
        BackgroundWork::SetOffline(false);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Start() {
        engine = std::make_unique<Engine>(
            Engine::Options{.dataDir = dir, .seed = 1, .headless = true, .backgroundSaves = true});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(BackgroundWork::WaitIdle(std::chrono::seconds(10)));
            engine->RunFrame(1.0f / 60.0f);
        }
    }
    int Stored(const std::string& key) {
        EnginePrefs reread(Engine::EnginePrefsFile(dir));
        reread.Load();
        return reread.GetInt(key, -1);
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
};

// A change is written between its frame and the next, and that next frame sees it written; a
// change made while a write is under way stays to be written by the next one.
TEST_F(BackgroundSaves, AWriteLandsBeforeTheNextFrameAndALaterChangeIsNotLost) {
    Start();
    engine->prefs().SetInt("k", 1);
    Frames(1);
    EXPECT_TRUE(engine->prefs().dirty()) << "handed to the writer, not yet back";
    engine->prefs().SetInt("k", 2);
    Frames(1);
    EXPECT_EQ(Stored("k"), 1);
    EXPECT_TRUE(engine->prefs().dirty()) << "the 2 came after the text that was written";
    Frames(30);
    EXPECT_EQ(Stored("k"), 2);
    EXPECT_FALSE(engine->prefs().dirty());
}

TEST_F(BackgroundSaves, QuitWritesTheLastChangeWhileAWriteIsUnderWay) {
    Start();
    engine->prefs().SetInt("k", 1);
    Frames(1);
    engine->prefs().SetInt("k", 3);
    engine->Shutdown();
    EXPECT_EQ(Stored("k"), 3);
}

// The data directory turned into a file while the app ran: the background writes fail, the user
// is told once that settings will not be kept, and the store stays dirty.
TEST_F(BackgroundSaves, AFailedWriteIsToldOnceAndTheStoreStaysDirty) {
    Start();
    fs::remove_all(dir);
    std::ofstream(dir) << "in the way";
    engine->prefs().SetInt("k", 1);
    Frames(3);
    engine->prefs().SetInt("k", 2);
    Frames(90);
    EXPECT_TRUE(engine->prefs().dirty());
    const std::vector<std::string>& toasts = engine->platform().toasts.shown();
    EXPECT_EQ(std::count_if(toasts.begin(), toasts.end(),
                            [](const std::string& t) {
                                return t.rfind("Settings will not be kept", 0) == 0;
                            }),
              1);
}

}  // namespace
}  // namespace engine
