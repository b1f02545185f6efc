/*
 * Holds the fixed catalogue of songs as plain data: six full songs and three short intro clips,
 * each a Song filled in by hand. No sound is made here; the program's main joins both lists and
 * passes each Song to Render on its own thread. A song's arrangement is a list of Section values,
 * written as chained Sec calls that turn into Sections as the list is stored. Since main writes
 * each result to a path made from `file`, that name must be unique across both lists, or two
 * threads would write the same file.
 */
#include "tools/songsynth/Score.h"

namespace songsynth {
namespace {

using G = Groove;

// Every level not set later keeps Section's default of 0, so a part is silent until the song table
// names it.
Section Part(int bars, G groove) {
    Section s;
    s.bars = bars;
    s.groove = groove;
    return s;
}

// Fluent set-up of a section's levels, so the song tables below read like an arrangement.
struct Sec {
    // The Section being built. Each setter writes one field of it and returns the same object, so
    // calls can come in any order and a repeated call overwrites the earlier value.
    Section s;
    Sec(int bars, G groove) : s(Part(bars, groove)) {}
    Sec& kick(double v) { return s.kick = v, *this; }
    Sec& snare(double v) { return s.snare = v, *this; }
    Sec& hats(double v) { return s.hats = v, *this; }
    Sec& bass(double v) { return s.bass = v, *this; }
    Sec& pad(double v) { return s.pad = v, *this; }
    Sec& keys(double v) { return s.keys = v, *this; }
    Sec& arp(double v) { return s.arp = v, *this; }
    Sec& lead(double v) { return s.lead = v, *this; }
    // The four switches can only be turned on; leaving the call out keeps the default false.
    // wobble() does not touch the bass level, so a wobbling part needs bass() as well.
    Sec& wobble() { return s.wobble = true, *this; }
    Sec& crash() { return s.crash = true, *this; }
    Sec& riser() { return s.riser = true, *this; }
    Sec& roll() { return s.snareRoll = true, *this; }
    // Must stay implicit: the `sections` lists hold Sec expressions, and this copies out the
    // finished Section before the temporary Sec is gone.
    operator Section() const { return s; }
};

}  // namespace

std::vector<Song> SampleSongs() {
    std::vector<Song> songs;

    Song neon;  // synthwave night drive
    neon.file = "sample_song_0";
    neon.bpm = 110;
    neon.root = 57;
    neon.minor = true;
    neon.progression = {0, 5, 2, 6};
    neon.leadWave = 1;
    neon.leadDensity = 0.55;
    neon.reverb = 0.4;
    neon.padCutoff = 2200;
    neon.seed = 11;
    // Part lengths of 4 or 8 bars are whole passes through the four-chord progression, so each
    // part begins on its first chord. The riser fills the last two bars of the 4-bar break and
    // leads into the crash that opens the next part.
    neon.sections = {
        Sec(4, G::FourOnTheFloor).pad(0.8).arp(0.6),
        Sec(8, G::FourOnTheFloor).kick(0.9).hats(0.6).bass(0.9).pad(0.6).arp(0.6),
        Sec(8, G::FourOnTheFloor)
            .kick(1)
            .snare(0.8)
            .hats(0.7)
            .bass(1)
            .pad(0.7)
            .arp(0.5)
            .lead(0.9)
            .crash(),
        Sec(4, G::FourOnTheFloor).pad(0.8).keys(0.5).riser(),
        Sec(8, G::FourOnTheFloor)
            .kick(1)
            .snare(0.8)
            .hats(0.8)
            .bass(1)
            .pad(0.7)
            .arp(0.6)
            .lead(1)
            .crash(),
        Sec(4, G::FourOnTheFloor).pad(0.8).arp(0.5),
    };
    // Stores a copy, so a field changed after this line would not reach the returned list.
    songs.push_back(neon);

    Song voltage;  // the energetic demo song: 145.6 BPM, the drop at 11.55 s
    voltage.file = "sample_song_1";
    voltage.bpm = 145.6;
    // The first-launch demo cuts to a new picture 11.55 s into this song and then every
    // 3.296 s, two bars at this tempo: a lead-in of 4.028 beats puts the downbeat of bar 7, the
    // drop, on the first cut and every later cut on a downbeat.
    voltage.pickupBeats = 4.028;
    voltage.root = 53;
    voltage.minor = true;
    voltage.progression = {0, 3, 5, 4};
    voltage.leadWave = 0;
    voltage.leadDensity = 0.75;
    voltage.reverb = 0.3;
    voltage.padCutoff = 2600;
    voltage.seed = 23;
    // The lead-in relies on the 2 + 4 bars before the first drop: 11.55 s is 28.028 beats at 145.6
    // BPM, less 24 beats for six bars leaves 4.028. Changing the tempo or either length means
    // working out pickupBeats again. The second drop starts 20 bars after the first, which is ten
    // two-bar cuts later.
    voltage.sections = {
        Sec(2, G::FourOnTheFloor).pad(0.8).arp(0.7),
        Sec(4, G::FourOnTheFloor).kick(0.8).snare(0.7).hats(0.6).pad(0.6).arp(0.8).roll().riser(),
        Sec(8, G::HalfTime).kick(1).snare(1).hats(0.8).bass(1).wobble().lead(0.8).crash(),
        Sec(8, G::Ambient).pad(0.9).keys(0.6).lead(0.6).hats(0.4),
        Sec(4, G::FourOnTheFloor).kick(0.8).snare(0.7).hats(0.7).pad(0.6).arp(0.8).roll().riser(),
        Sec(16, G::HalfTime).kick(1).snare(1).hats(0.9).bass(1).wobble().lead(0.9).arp(0.4).crash(),
        Sec(4, G::Ambient).pad(0.8).arp(0.5),
    };
    songs.push_back(voltage);

    Song lanterns;  // lo-fi, swung and warm
    lanterns.file = "sample_song_2";
    lanterns.bpm = 86;
    lanterns.root = 51;
    lanterns.minor = false;
    lanterns.progression = {1, 4, 0, 5};
    lanterns.leadWave = 2;
    lanterns.leadDensity = 0.35;
    // A 16th at 86 BPM lasts about 174 ms, so the off 16ths come about 61 ms late. The other songs
    // keep the default of 0 and play straight.
    lanterns.swing = 0.35;
    lanterns.reverb = 0.35;
    lanterns.padCutoff = 1200;
    lanterns.seed = 37;
    lanterns.sections = {
        Sec(4, G::LoFi).keys(0.8).hats(0.3),
        Sec(8, G::LoFi).kick(0.9).snare(0.7).hats(0.6).bass(0.9).keys(0.8),
        Sec(8, G::LoFi).kick(0.9).snare(0.7).hats(0.6).bass(0.9).keys(0.7).lead(0.8).pad(0.3),
        Sec(8, G::LoFi).kick(0.9).snare(0.7).hats(0.6).bass(0.9).keys(0.8).arp(0.3).lead(0.6),
        Sec(4, G::LoFi).keys(0.8).pad(0.4),
    };
    songs.push_back(lanterns);

    Song still;  // the calm one: 75 BPM, a bar every 3.2 s
    still.file = "sample_song_3";
    still.bpm = 75;
    // The demo cuts 13.15 s into this song and then every bar: a lead-in of 0.35 s puts the
    // downbeat of bar 5, where the beat comes in, on the first cut.
    still.pickupBeats = 0.4375;
    still.root = 50;
    still.minor = false;
    still.progression = {0, 4, 5, 3};
    still.leadWave = 2;
    still.leadDensity = 0.15;
    still.reverb = 0.6;
    still.padCutoff = 1500;
    still.tailSeconds = 3.0;
    still.seed = 41;
    // The first part must stay 4 bars long for the cut to land: 13.15 s is 16.4375 beats at 75
    // BPM, and 16 of those are these four bars.
    still.sections = {
        Sec(4, G::Ambient).pad(0.9).arp(0.3),
        Sec(8, G::Ambient).kick(0.6).hats(0.5).bass(0.7).pad(0.8).keys(0.5),
        Sec(8, G::Ambient).kick(0.6).snare(0.4).hats(0.6).bass(0.7).pad(0.7).arp(0.5).lead(0.7),
        Sec(4, G::Ambient).pad(0.9).keys(0.4),
    };
    songs.push_back(still);

    Song garden;  // deep house
    garden.file = "sample_song_4";
    garden.bpm = 124;
    garden.root = 55;
    garden.minor = true;
    garden.progression = {0, 6, 5, 6};
    garden.leadWave = 0;
    garden.leadDensity = 0.6;
    garden.reverb = 0.3;
    garden.padCutoff = 1900;
    garden.seed = 53;
    // The parts stack up from kick and hats alone, then the 4-bar break drops both along with the
    // bass before the crash brings them back.
    garden.sections = {
        Sec(8, G::FourOnTheFloor).kick(1).hats(0.7),
        Sec(8, G::FourOnTheFloor).kick(1).hats(0.7).bass(0.9).keys(0.6),
        Sec(16, G::FourOnTheFloor)
            .kick(1)
            .snare(0.8)
            .hats(0.8)
            .bass(1)
            .keys(0.5)
            .arp(0.5)
            .lead(0.8)
            .crash(),
        Sec(4, G::FourOnTheFloor).pad(0.9).keys(0.4).riser(),
        Sec(8, G::FourOnTheFloor)
            .kick(1)
            .snare(0.8)
            .hats(0.8)
            .bass(1)
            .pad(0.4)
            .arp(0.6)
            .lead(0.9)
            .crash(),
        Sec(4, G::FourOnTheFloor).kick(0.8).hats(0.6).pad(0.6),
    };
    songs.push_back(garden);

    Song lights;  // broken-beat trance
    lights.file = "sample_song_5";
    lights.bpm = 132;
    lights.root = 52;
    lights.minor = true;
    lights.progression = {0, 5, 2, 6};
    lights.leadWave = 1;
    lights.leadDensity = 0.7;
    lights.reverb = 0.45;
    lights.padCutoff = 2400;
    lights.seed = 67;
    // The third part leaves out kick and bass while the roll and riser build, so the 16-bar part
    // after it enters at full weight.
    lights.sections = {
        Sec(4, G::Breakbeat).pad(0.9).arp(0.5),
        Sec(8, G::Breakbeat).kick(0.9).snare(0.7).hats(0.6).bass(0.9).pad(0.6).arp(0.6),
        Sec(8, G::Breakbeat).pad(0.8).arp(0.7).hats(0.4).roll().snare(0.5).riser(),
        Sec(16, G::Breakbeat)
            .kick(1)
            .snare(0.9)
            .hats(0.8)
            .bass(1)
            .pad(0.6)
            .arp(0.5)
            .lead(1)
            .crash(),
        Sec(4, G::Breakbeat).pad(0.8).arp(0.4),
    };
    songs.push_back(lights);

    return songs;
}

// Clips have no lead-in and a short tail, so their length is close to two bars: the first runs
// 3.75 s at 128 BPM plus 0.2 s of tail.
std::vector<Song> IntroClips() {
    std::vector<Song> clips;

    Song glow;
    glow.file = "intro_0";
    glow.bpm = 128;
    glow.tailSeconds = 0.2;
    glow.root = 57;
    // Two chords for two bars, so each is heard once. `minor` is left at its default of true here
    // and in the next clip.
    glow.progression = {5, 0};
    glow.reverb = 0.5;
    glow.seed = 101;
    // With only two bars in the part, the riser sweeps through the whole clip.
    glow.sections = {Sec(2, G::Ambient).pad(1).arp(0.7).riser().crash()};
    clips.push_back(glow);

    Song pulse;
    pulse.file = "intro_1";
    pulse.bpm = 140;
    pulse.tailSeconds = 0.3;
    pulse.root = 53;
    pulse.progression = {0, 3};
    pulse.reverb = 0.45;
    pulse.seed = 103;
    pulse.sections = {Sec(2, G::Ambient).kick(0.8).pad(0.9).keys(0.6).hats(0.5)};
    clips.push_back(pulse);

    Song bloom;
    bloom.file = "intro_2";
    bloom.bpm = 150;
    bloom.tailSeconds = 0.4;
    bloom.root = 50;
    bloom.minor = false;
    bloom.progression = {3, 4};
    bloom.leadWave = 2;
    bloom.reverb = 0.55;
    bloom.seed = 107;
    bloom.sections = {Sec(2, G::FourOnTheFloor).pad(0.9).arp(0.8).lead(0.6).crash()};
    clips.push_back(bloom);

    return clips;
}

}  // namespace songsynth
