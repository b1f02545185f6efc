/*
 * Encodes short tones with sox and lame, loads the results through AudioFileRequest and checks
 * what a playing source makes of them. Make writes a fixture into the process's own folder, Load
 * polls a request until it is done, TakeClip hands over the clip, and pulling frames moves
 * playback forward. In the headless tests nothing plays between pulls, so positions and ends can
 * be checked almost to the frame; one test uses a real device thread instead. Fixtures are kept by
 * name and shared between tests, so tests that damage a file work on a copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/audio/AudioFileRequest.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/Subprocess.h"

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// The shell's "command -v" exits with 0 when it finds the tool, so nothing has to be run to learn
// whether it is there.
bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Fixture files made once per run with sox and lame.
class Mp3Files : public ::testing::Test {
  protected:
    // Test processes run side by side (and whole runs too): each has a folder of its own, so none
    // reads a fixture another is still writing.
    static fs::path Dir() {
        return fs::path(::testing::TempDir()) / ("auralume_mp3-" + std::to_string(getpid()));
    }
    // Mp3Encodings inherits this, so the folder goes at the end of either suite and SetUp makes it
    // again for the next one. The error_code overload keeps a failed removal from throwing.
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(Dir(), ignored);
    }

    // A skip raised here returns before the folder is made and keeps the test body from running,
    // so no test has to check for the tools itself.
    void SetUp() override {
        if (!HaveTool("sox") || !HaveTool("lame")) GTEST_SKIP() << "sox and lame are needed";
        fs::create_directories(Dir());
    }

    // `synth` is the sox effect chain after "synth"; `lameArgs` picks the encoding.
    static fs::path Make(const std::string& name, int rate, int channels, const std::string& synth,
                         const std::string& lameArgs) {
        const fs::path mp3 = Dir() / (name + ".mp3");
        // The name alone decides whether a fixture is reused; rate, channels and arguments are not
        // compared. One name must therefore stand for one recipe, as "for_truncation" does in the
        // three tests that share it.
        if (fs::exists(mp3)) return mp3;
        const fs::path wav = Dir() / (name + ".wav");
        // With -n sox reads no input and synthesizes the sound itself. The && keeps lame from
        // running on a WAV that sox failed to write, and the exit status then covers both steps.
        const std::string cmd = "sox -n -r " + std::to_string(rate) + " -c " +
                                std::to_string(channels) + " '" + wav.string() + "' synth " +
                                synth + " && lame --quiet " + lameArgs + " '" + wav.string() +
                                "' '" + mp3.string() + "'";
        // ASSERT macros return without a value, so they cannot be used in a function that returns
        // a path. After a failure the test goes on and Load reports the unusable file as well.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return mp3;
    }

    // Passing 0 for exactScanBytes makes even a tiny fixture take the path of a long file, whose
    // length is counted only later.
    static std::shared_ptr<engine::AudioFileRequest> Load(
        const fs::path& path, uint64_t exactScanBytes = engine::AudioFileRequest::kExactScanBytes) {
        auto request = engine::AudioFileRequest::Start("file://" + path.string(), exactScanBytes);
        // The deadline turns a request that never finishes into a failed expectation instead of a
        // hung test run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(request->isDone()) << path;
        return request;
    }

    // The sum is kept in double so that thousands of small squares do not lose precision. An empty
    // vector gives 0 / 0, which is NaN. A sine of amplitude 0.5 gives 0.5 / sqrt(2), about 0.354.
    static float Rms(const std::vector<float>& v) {
        double sum = 0.0;
        for (float x : v) sum += static_cast<double>(x) * x;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(v.size())));
    }
};

// The name is used three times: as the fixture's file name, as the name expected of the clip and
// as the suffix of the test's name. It must be unique and hold only letters, digits and
// underscores.
struct EncodingCase {
    const char* name;
    int rate;
    int channels;
    const char* lameArgs;
};

class Mp3Encodings : public Mp3Files, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(Mp3Encodings, DecodesWithExactLengthAndPlaysTheTone) {
    const EncodingCase& c = GetParam();
    const auto path = Make(c.name, c.rate, c.channels, "2 sine 1000 vol 0.5", c.lameArgs);
    auto request = Load(path);
    ASSERT_FALSE(request->failed()) << request->error();
    auto clip = request->TakeClip();
    ASSERT_TRUE(clip);
    // A request gives its clip away once; asking again yields null.
    EXPECT_EQ(request->TakeClip(), nullptr);
    // The clip is named after the file without folder or extension.
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    // Gapless decoding strips the encoder's delay and padding: the length is the source's.
    EXPECT_EQ(clip->samples(), 2 * c.rate);

    HeadlessAudio a;
    a.source.clip = clip;
    a.source.Play();
    // The mix runs at 48000 frames a second, so 24000 frames are half a second whatever the clip's
    // own rate is.
    a.audio->Pull(24000);
    EXPECT_NEAR(a.source.time(), 0.5, 1e-3);
    std::vector<float> bins(1024);
    a.source.GetSpectrumData(bins, 1, engine::FFTWindow::BlackmanHarris);
    // 1024 bins cover 0 to 24000 Hz, about 23.44 Hz each. 1000 / 23.44 is 42.67, so the tone lies
    // between bins 42 and 43 and either may be the highest. A clip played at the wrong rate would
    // move the peak.
    const auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
    EXPECT_TRUE(peak == 42 || peak == 43) << peak;
    EXPECT_NEAR(Rms(a.Output(4800, 1)), 0.5f / std::sqrt(2.0f), 0.05f);

    // Plays to its exact end.
    a.audio->Pull(96000 - 24000 - 2);
    // 95998 of the 96000 frames have been pulled by now, so the source must still be playing; the
    // four frames after this cross the end.
    EXPECT_TRUE(a.source.isPlaying());
    a.audio->Pull(4);
    EXPECT_FALSE(a.source.isPlaying());
}

// The cases cover constant and variable bit rate, mono and stereo, and both sample rates. The last
// one puts an ID3v2 tag ahead of the audio, which must change neither the length nor the sound.
INSTANTIATE_TEST_SUITE_P(Files, Mp3Encodings,
                         ::testing::Values(EncodingCase{"cbr_stereo_44k", 44100, 2, "-b 128"},
                                           EncodingCase{"vbr_stereo_44k", 44100, 2, "-V 4"},
                                           EncodingCase{"cbr_mono_48k", 48000, 1, "-b 96"},
                                           EncodingCase{"vbr_mono_48k", 48000, 1, "-V 2"},
                                           EncodingCase{
                                               "id3v2_stereo_48k", 48000, 2,
                                               "-b 160 --id3v2-only --tt Title --ta Artist"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Mp3Files, SeeksLandOnTheRightPartOfTheFile) {
    // 1 s of silence, then 2 s of tone.
    const auto path = Make("silence_then_tone", 44100, 2, "2 sine 1000 vol 0.5 pad 1 0", "-V 4");
    auto request = Load(path);
    ASSERT_FALSE(request->failed()) << request->error();
    HeadlessAudio a;
    a.source.clip = request->TakeClip();
    // The second of silence added by pad counts towards the length, so the clip has three seconds.
    EXPECT_EQ(a.source.clip->samples(), 3 * 44100);

    struct SeekCase {
        float seconds;
        bool loud;
    };
    // The times jump forwards and backwards across the border at 1 s, so a stream that merely read
    // on would be caught. The first seek is made before Play.
    for (SeekCase s : {SeekCase{2.0f, true}, SeekCase{0.3f, false}, SeekCase{1.5f, true},
                       SeekCase{0.0f, false}, SeekCase{2.5f, true}}) {
        a.source.SetTime(s.seconds);
        if (!a.source.isPlaying()) a.source.Play();
        // 2400 frames are 0.05 s, which is why the expected time is the target plus 0.05. The 2000
        // frames measured below fit into them, so no sound from before the seek is included.
        a.audio->Pull(2400);
        EXPECT_NEAR(a.source.time(), s.seconds + 0.05f, 1e-3f) << s.seconds;
        const float rms = Rms(a.Output(2000, 0));
        if (s.loud)
            EXPECT_GT(rms, 0.3f) << s.seconds;
        else
            EXPECT_LT(rms, 0.01f) << s.seconds;
    }

    // Looping restarts the stream at the top.
    a.source.loop = true;
    // From 2.9 s a pull of 0.2 s reaches 3.1 s, which wraps to 0.1 s in a clip of 3 s. The 2000
    // frames measured then began at about 0.058 s, wholly inside the silence.
    a.source.SetTime(2.9f);
    a.audio->BeginFrame(0.0);
    a.audio->Pull(48000 / 5);
    EXPECT_TRUE(a.source.isPlaying());
    EXPECT_NEAR(a.source.time(), 0.1f, 2e-3f);
    EXPECT_LT(Rms(a.Output(2000, 0)), 0.01f);
}

TEST_F(Mp3Files, BrokenFilesFailCleanly) {
    const auto good = Make("for_truncation", 44100, 2, "2 sine 440", "-b 128");
    const fs::path empty = Dir() / "empty.mp3";
    const fs::path text = Dir() / "text.mp3";
    const fs::path header = Dir() / "header_only.mp3";
    std::ofstream(empty).close();
    std::ofstream(text) << "this is not music, only words in a file named like a song\n";
    {
        // 200 bytes are less than one frame: at 128 kbit/s and 44.1 kHz a frame takes 144 * 128000
        // / 44100, about 417 bytes. The block closes the input before the files are loaded.
        std::ifstream in(good, std::ios::binary);
        std::vector<char> bytes(200);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(header, std::ios::binary).write(bytes.data(), in.gcount());
    }
    for (const fs::path& p : {Dir() / "missing.mp3", empty, text, header}) {
        auto request = Load(p);
        EXPECT_TRUE(request->failed()) << p;
        EXPECT_FALSE(request->error().empty()) << p;
        EXPECT_EQ(request->TakeClip(), nullptr) << p;
    }
    auto notFile = engine::AudioFileRequest::Start("http://example.invalid/a.mp3");
    notFile->Wait();
    EXPECT_TRUE(notFile->failed());
}

TEST_F(Mp3Files, TruncatedFilePlaysWhatIsThereToItsEnd) {
    const auto good = Make("for_truncation", 44100, 2, "2 sine 440", "-b 128");
    const fs::path half = Dir() / "half.mp3";
    const auto size = fs::file_size(good);
    // The cut is made on a copy because other tests use the whole fixture under the same name.
    fs::copy_file(good, half, fs::copy_options::overwrite_existing);
    // At a constant bit rate bytes are proportional to time, so half of the two-second file holds
    // about one second. The bounds of 0.8 and 1.2 s leave room for the frame at the cut.
    fs::resize_file(half, size / 2);
    auto request = Load(half);
    ASSERT_FALSE(request->failed()) << request->error();
    auto clip = request->TakeClip();
    EXPECT_GT(clip->length(), 0.8f);
    EXPECT_LT(clip->length(), 1.2f);
    HeadlessAudio a;
    a.source.clip = clip;
    a.source.Play();
    // The length is turned into output frames, and two more carry playback over the end despite
    // rounding.
    a.audio->Pull(static_cast<int64_t>(clip->length() * 48000) + 2);
    EXPECT_FALSE(a.source.isPlaying());
}

// Long files are not walked before their first sound: the length comes from the header and is
// counted on the worker afterwards. The encoder's header is exact for a whole file; a file cut
// short keeps the header's length until the count, and then plays to its real end.
TEST_F(Mp3Files, LongFilesStartFromTheHeaderLengthAndAreCountedAfterwards) {
    const auto good = Make("for_truncation", 44100, 2, "2 sine 440", "-b 128");
    auto whole = Load(good, 0);
    ASSERT_FALSE(whole->failed()) << whole->error();
    EXPECT_EQ(whole->TakeClip()->samples(), 2 * 44100);

    const fs::path half = Dir() / "half_long.mp3";
    fs::copy_file(good, half, fs::copy_options::overwrite_existing);
    fs::resize_file(half, fs::file_size(good) / 2);
    auto request = Load(half, 0);
    ASSERT_FALSE(request->failed()) << request->error();
    auto clip = request->TakeClip();
    request.reset();  // the count goes on without the request
    HeadlessAudio a;
    a.source.clip = clip;
    a.source.Play();
    // Nothing is pulled during this wait, so playback still stands at the start and the pulls
    // below measure the whole clip.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!clip->lengthExact() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(clip->lengthExact());
    EXPECT_GT(clip->length(), 0.8f);
    EXPECT_LT(clip->length(), 1.2f);
    a.audio->BeginFrame(0.0);  // the source tells the mixer the counted length
    // This stops 480 frames, or 10 ms, before the counted end, and the next pull goes 10 ms past
    // it. The header's two seconds would leave the source playing after both.
    a.audio->Pull(static_cast<int64_t>(clip->length() * 48000) - 480);
    EXPECT_TRUE(a.source.isPlaying());
    a.audio->Pull(960);
    EXPECT_FALSE(a.source.isPlaying()) << "ends at the counted length, not the header's";
}

// Seeking before anything was decoded walks the file first and still lands on the right frame.
TEST_F(Mp3Files, SeekInAnUncountedFileLandsOnTheRightPart) {
    const auto path = Make("silence_then_tone", 44100, 2, "2 sine 1000 vol 0.5 pad 1 0", "-V 4");
    auto request = Load(path, 0);
    ASSERT_FALSE(request->failed()) << request->error();
    HeadlessAudio a;
    a.source.clip = request->TakeClip();
    // The first target lies in the tone and the second in the silence before it, so the second
    // seek also has to go backwards.
    for (float seconds : {1.5f, 0.5f}) {
        a.source.SetTime(seconds);
        if (!a.source.isPlaying()) a.source.Play();
        a.audio->Pull(2400);
        const float rms = Rms(a.Output(2000, 0));
        if (seconds > 1.0f)
            EXPECT_GT(rms, 0.3f) << seconds;
        else
            EXPECT_LT(rms, 0.01f) << seconds;
    }
}

// The device thread reads the stream while its decoder runs ahead; under ThreadSanitizer this
// checks the block handoff and the seek restarts.
TEST_F(Mp3Files, StreamsOnTheDeviceThread) {
    const auto path = Make("vbr_stereo_44k", 44100, 2, "2 sine 1000 vol 0.5", "-V 4");
    auto request = Load(path);
    ASSERT_FALSE(request->failed()) << request->error();
    // The driver is chosen while the audio system is created, so the variable is set only around
    // Create. It is cleared before the possible skip, or it would stay set for later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Scene scene;
    auto audio = engine::AudioSystem::Create(scene, false);
    unsetenv("SDL_AUDIODRIVER");
    if (!audio->hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver";
    auto& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = request->TakeClip();
    // Looping keeps the two-second clip playing however long a slow run takes.
    source.loop = true;
    source.Play();
    float heard = 0.0f;
    std::vector<float> samples(2048);
    for (int frame = 0; frame < 40; ++frame) {
        audio->BeginFrame(1.0 / 60);
        // Frames 9, 19, 29 and 39 seek to 0, 0.2, 0.4 and 0.6 s, so the decoder is restarted while
        // the device thread reads.
        if (frame % 10 == 9) source.SetTime(0.2f * static_cast<float>(frame / 10));
        source.GetOutputData(samples, 0);
        // The loudest sample of the whole run is kept, since a single window may be silent at the
        // start or just after a seek.
        heard = std::max(heard, *std::max_element(samples.begin(), samples.end()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(heard, 0.3f);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioFileUrl, NamesThePath) {
    struct Case {
        std::string url;
        std::string path;
    };
    // An escape such as %20 is decoded, while a percent sign without two hex digits after it stays
    // as it is. A plain path passes through unchanged.
    for (const Case& c : {Case{"file:///music/a b.mp3", "/music/a b.mp3"},
                          Case{"file:///music/a%20b.mp3", "/music/a b.mp3"},
                          Case{"file:///music/100%.mp3", "/music/100%.mp3"},
                          Case{"/plain/path.mp3", "/plain/path.mp3"}})
        EXPECT_EQ(engine::AudioFileRequest::PathFromUrl(c.url), c.path) << c.url;
}

}  // namespace

// A file damaged after it was opened must end the song: before, a failed seek left the decoder
// idle and every mixed frame waited seconds for a block that never came.
TEST_F(Mp3Files, FileCutToNothingWhilePlayingEndsTheSongWithoutWaiting) {
    const auto good = Make("for_cutting", 44100, 2, "20 sine 440", "-b 128");
    const fs::path cut = Dir() / "cut_while_playing.mp3";
    fs::copy_file(good, cut, fs::copy_options::overwrite_existing);
    auto request = Load(cut);
    ASSERT_FALSE(request->failed()) << request->error();
    HeadlessAudio a;
    a.source.clip = request->TakeClip();
    a.source.Play();
    a.audio->Pull(48000 / 2);
    fs::resize_file(cut, 0);
    // Half a second has been played, so 12 s lies far ahead and the decoder has to go back to the
    // file, which is now empty.
    a.source.SetTime(12.0f);
    const auto start = std::chrono::steady_clock::now();
    // Sixty pulls of 800 frames are one second, far less than the 8 s left after the seek. The
    // source can therefore stop only because its stream ended, not because the song ran out.
    for (int frame = 0; frame < 60 && a.source.isPlaying(); ++frame) a.audio->Pull(800);
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// mpg123 gives up resyncing after a kilobyte by default; a run of zeros inside a song then cut
// its length to what came before the damage and the rest never played.
TEST_F(Mp3Files, RunOfZerosInsideASongKeepsItsLengthAndPlaysOn) {
    const auto good = Make("for_zero_run", 44100, 2, "8 sine 660 vol 0.5", "-b 128");
    std::string bytes = auralume::testing::ReadFile(good);
    // Eight seconds at 128 kbit/s are about 128000 bytes, so the zeros start near 4 s. They take
    // the room of about 2.5 s of music, so the bounds below reject both a length cut at the damage
    // and one that counts the zeros as sound.
    bytes.insert(bytes.size() / 2, std::string(40 * 1024, '\0'));
    const fs::path damaged = Dir() / "zero_run.mp3";
    std::ofstream(damaged, std::ios::binary) << bytes;
    auto request = Load(damaged);
    ASSERT_FALSE(request->failed()) << request->error();
    auto clip = request->TakeClip();
    EXPECT_GT(clip->length(), 7.5f);
    EXPECT_LT(clip->length(), 8.5f);
    HeadlessAudio a;
    a.source.clip = clip;
    a.source.Play();
    // Six seconds lead well past the damage near 4 s, so the level measured below comes from the
    // part behind it.
    a.audio->Pull(48000 * 6);
    EXPECT_TRUE(a.source.isPlaying());
    EXPECT_GT(Rms(a.Output(1024, 0)), 0.1f);
}
