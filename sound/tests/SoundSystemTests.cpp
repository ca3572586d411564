/*
 * Drives the whole sound system through the SoundSystemTest helpers. Sounds are mounted as WAV or
 * Ogg bytes, looked up as resources and played through voices in the sound and music groups.
 * PlayFor advances the output while passes refill each voice's buffer. Heard gives the bytes
 * captured from a voice, so tests compare them with the source PCM and with silence. The tests pin
 * down buffer sizing and streaming, fades and cross-fades, volume levels, pausing on deactivation,
 * refusal of bad files, settings binding, and that output loss and return are each logged once.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "PackFixture.h"
#include "PlatKeptAudioDevice.h"
#include "SoundFixtures.h"
#include "SoundTestSupport.h"
#include "cDirectSound.h"
#include "cSettings.h"
#include "win32.h"

namespace {

// 8 kHz mono 16-bit: 16000 bytes per second.
constexpr uint32_t kRate = 8000;
constexpr int32_t kSecond = 16000;

// Builds a ramp of the given length as a WAV file. Seed is added to every byte so two sounds of
// the same length differ.
std::string Wav(double seconds, uint32_t seed = 0)
{
    std::string pcm = PcmRamp(uint32_t(seconds * kRate), 1, 16);
    for (char& c : pcm)
        c = char(c + seed);
    return WriteWavFixture(1, kRate, 16, pcm);
}

// The raw PCM that Wav(seconds) wraps with seed 0, used to compare against what was heard.
std::string Pcm(double seconds)
{
    return PcmRamp(uint32_t(seconds * kRate), 1, 16);
}

float SettingFloat(cSettings& settings, const char* key)
{
    // Starts at -1, so a value GetFloat leaves unwritten reads as -1 rather than a plausible
    // volume.
    float value = -1.0f;
    settings.GetProperties().Get(cName(key))->GetFloat(value);
    return value;
}

// Combines the gtest fixture with SoundSystemTest so TEST_F bodies can call its helpers and
// members.
class SoundSystem : public ::testing::Test, public SoundSystemTest
{
};

} // namespace

TEST_F(SoundSystem, ShortOneShotFitsItsBufferPlaysOnceAndIsRemoved)
{
    Mount({{"short.wav", Wav(0.5)}});
    cSndResourcePtr sound = Sound("short");
    ASSERT_TRUE(sound);
    cSndGroup& group = mSnd->GetSoundGroup();
    group.Play(sound, false);
    ASSERT_EQ(group.GetVoiceCount(), 1u);
    cDSVoice* v = DS(group.GetVoices().front().get());
    // A 0.5 s sound fits, so its buffer is exactly its 8000 bytes and the whole decode is written
    // at once. That is why the cursor has already ended.
    EXPECT_EQ(v->GetBufferBytes(), kSecond / 2);
    EXPECT_EQ(v->GetState(), kVoicePlaying);
    // Plain playing status: a buffer holding the whole sound plays once instead of looping.
    EXPECT_EQ(v->GetBuffer()->GetStatus(), plat::kAudioPlaying); // not looping
    EXPECT_TRUE(v->GetCursor().ended);

    // At 0.4 s the voice is still listed. By 0.6 s its 0.5 s has played and the group has removed
    // it.
    PlayFor(0.4);
    EXPECT_EQ(group.GetVoiceCount(), 1u);
    PlayFor(0.2);
    EXPECT_EQ(group.GetVoiceCount(), 0u);
    // Played exactly once: the capture went with the buffer, so check it
    // through a voice kept alive.
    cSndVoice* kept = group.CreateVoice(sound);
    ASSERT_TRUE(kept);
    // A kept voice stays in the group after it stops, so its capture can still be read after the
    // end.
    kept->SetKept(true);
    kept->Play();
    PlayFor(1.0);
    EXPECT_EQ(Heard(kept), Pcm(0.5));
    EXPECT_EQ(kept->GetState(), kVoiceStopped);
    EXPECT_TRUE(group.IsPlaying(sound)); // stopped but still listed
    kept->Release();
    // Release alone does not unlist the voice; the next Update removes it.
    mSnd->Update(0.01f);
    EXPECT_FALSE(group.IsPlaying(sound));
}

TEST_F(SoundSystem, LongOneShotStreamsThroughThreeSecondsThenSilenceThenStops)
{
    Mount({{"long.wav", Wav(10.0)}});
    cSndResourcePtr sound = Sound("long");
    cSndVoice* v = mSnd->GetSoundGroup().CreateVoice(sound);
    ASSERT_TRUE(v);
    v->SetKept(true);
    v->Play();
    // A 10 s sound gets a 3 s ring that loops on the device while passes keep writing into it, so
    // the cursor has not ended.
    EXPECT_EQ(DS(v)->GetBufferBytes(), 3 * kSecond);
    EXPECT_EQ(DS(v)->GetBuffer()->GetStatus(), plat::kAudioPlaying | plat::kAudioLooping);
    EXPECT_FALSE(v->GetCursor().ended);
    PlayFor(9.0);
    EXPECT_EQ(v->GetState(), kVoicePlaying);
    // playedBytes tracks what the output consumed: 9 s at 16000 bytes a second.
    EXPECT_EQ(v->GetCursor().playedBytes, 9 * kSecond);
    PlayFor(1.0);
    EXPECT_TRUE(v->GetCursor().ended);
    // The cursor ended at 10 s, but the voice stops only once the data still in the ring has been
    // played out.
    PlayFor(1.4);
    EXPECT_EQ(v->GetState(), kVoiceStopped); // all written data has been heard
    std::string heard = Heard(v);
    ASSERT_GE(heard.size(), size_t(10 * kSecond));
    EXPECT_EQ(heard.substr(0, 10 * kSecond), Pcm(10.0));
    // Everything heard after the 10 s of sound is silence, not stale ring contents.
    EXPECT_EQ(heard.substr(10 * kSecond), std::string(heard.size() - 10 * kSecond, '\0'));
}

// Starting a sound decodes no more than its first half second when it runs
// past its buffer; each pass then writes what was played and half a second
// more until the buffer is ahead whole. A sound that fits is written whole.
TEST_F(SoundSystem, LongSoundStartsWithHalfASecondAndCatchesUpPassByPass)
{
    Mount({{"long.wav", Wav(10.0)}, {"fits.wav", Wav(2.0)}});
    cSndGroup& group = mSnd->GetSoundGroup();
    cSndVoice* fits = group.CreateVoice(Sound("fits"));
    ASSERT_TRUE(fits);
    fits->Play();
    EXPECT_EQ(DS(fits)->GetBufferBytes(), 2 * kSecond);
    EXPECT_EQ(DS(fits)->GetPendingBytes(), 2 * kSecond);
    EXPECT_TRUE(fits->GetCursor().ended);

    cSndVoice* v = group.CreateVoice(Sound("long"));
    ASSERT_TRUE(v);
    v->SetKept(true);
    v->Play();
    EXPECT_EQ(DS(v)->GetBufferBytes(), 3 * kSecond);
    // Only 0.5 s of the 3 s ring is written at the start.
    EXPECT_EQ(DS(v)->GetPendingBytes(), kSecond / 2);
    EXPECT_EQ(DS(v)->GetAheadBytes(), kSecond / 2);
    std::vector<int32_t> ahead;
    // Each 0.2 s pass writes what was played plus half a second, so the lead grows by 0.5 s per
    // pass. It runs 1, 1.5, 2, 2.5 and 3 s, then stays at the ring size.
    for (int pass = 0; pass < 6; ++pass) {
        PlayFor(0.2);
        ahead.push_back(DS(v)->GetAheadBytes());
    }
    EXPECT_EQ(ahead, (std::vector<int32_t>{kSecond, kSecond * 3 / 2, 2 * kSecond, kSecond * 5 / 2, 3 * kSecond,
                         3 * kSecond}));
    PlayFor(10.0);
    EXPECT_EQ(v->GetState(), kVoiceStopped);
    const std::string heard = Heard(v);
    ASSERT_GE(heard.size(), size_t(10 * kSecond));
    EXPECT_EQ(heard.substr(0, 10 * kSecond), Pcm(10.0));
    EXPECT_EQ(heard.substr(10 * kSecond), std::string(heard.size() - 10 * kSecond, '\0'));
}

// A long sound played again starts with half a second written; the rest of
// its buffer still holds what the last play wrote there. When the sound
// thread stalls past the written half second (a busy machine), the output
// must play silence there, not the old play's audio.
TEST_F(SoundSystem, ReplayedLongSoundStalledPastItsLeadPlaysSilence)
{
    Mount({{"long.wav", Wav(10.0)}});
    cSndVoice* v = mSnd->GetSoundGroup().CreateVoice(Sound("long"));
    ASSERT_TRUE(v);
    v->SetKept(true);
    v->Play();
    PlayFor(4.0); // the buffer is ahead whole: seconds 4 to 7 in it
    const size_t before = Heard(v).size();
    // Replaying restarts with only half a second written, while the rest of the ring still holds
    // audio from the previous play.
    v->Play();
    ASSERT_EQ(DS(v)->GetAheadBytes(), kSecond / 2);
    mOutput->Advance(1.0); // no pass: the thread stalls for a second
    // The next passes go on with the sound where it was.
    PlayFor(0.4);
    const std::string heard = Heard(v).substr(before);
    // 1 s of stall plus 0.4 s of passes makes 22400 bytes.
    ASSERT_EQ(heard.size(), size_t(kSecond * 7 / 5));
    const std::string pcm = Pcm(1.0);
    // The 1.4 s should read as follows: the sound's first 0.5 s, then 0.7 s of silence, then the
    // 0.2 s that follows in the sound from offset 0.5 s.
    const std::string silence = heard.substr(kSecond / 2, kSecond * 7 / 10);
    EXPECT_TRUE(heard.substr(0, kSecond / 2) == pcm.substr(0, kSecond / 2)) << "not the sound's first half second";
    EXPECT_EQ(std::count(silence.begin(), silence.end(), '\0'), std::ptrdiff_t(silence.size()))
        << "bytes not silent past the first half second";
    EXPECT_TRUE(heard.substr(kSecond * 6 / 5) == pcm.substr(kSecond / 2, kSecond / 5)) << "the sound did not go on";
}

TEST_F(SoundSystem, LoopingSoundNeverEndsAndFadesInFromSilence)
{
    Mount({{"loop.wav", Wav(0.3)}});
    cSndResourcePtr sound = Sound("loop");
    cSndGroup& group = mSnd->GetSoundGroup();
    group.SetVolume(1.0f);
    group.Play(sound, true);
    cDSVoice* v = DS(group.GetVoices().front().get());
    // A looping sound starts fading in from silence with its fade timer at 1.
    EXPECT_EQ(v->GetState(), kVoiceFadingIn);
    EXPECT_EQ(v->GetBuffer()->GetVolume(), plat::kAudioSilence);
    EXPECT_FLOAT_EQ(v->GetFadeTimer(), 1.0f);
    mSnd->Update(0.1f);
    // After a 0.1 s update the timer is 0.9. The fade-in volume is group volume times (1 −
    // timer/1.5), so 1 × (1 − 0.6) = 0.4.
    EXPECT_NEAR(v->GetDeviceVolume(), 1.0f * (1.0f - 0.9f / 1.5f), 1e-5);
    PlayFor(1.0, 0.1);
    EXPECT_EQ(v->GetState(), kVoicePlaying);
    // Level 0 is full volume once the fade has finished.
    EXPECT_EQ(v->GetBuffer()->GetVolume(), 0);
    PlayFor(2.0);
    EXPECT_FALSE(v->GetCursor().ended);
    std::string heard = Heard(v);
    std::string pcm = Pcm(0.3);
    // About 3 s of a 0.3 s loop has played, so there are at least nine laps, and each must repeat
    // the PCM exactly.
    ASSERT_GE(heard.size(), pcm.size() * 9);
    for (size_t i = 0; i + pcm.size() <= heard.size(); i += pcm.size())
        ASSERT_EQ(heard.substr(i, pcm.size()), pcm) << "lap at " << i;
}

TEST_F(SoundSystem, MusicLoopsIsNotRestartedAndCrossFades)
{
    Mount({{"theme.wav", Wav(1.0)}, {"other.wav", Wav(1.0, 7)}});
    cSndResourcePtr theme = Sound("theme"), other = Sound("other");
    cSndGroup& music = mSnd->GetMusicGroup();
    music.Play(theme, false);
    ASSERT_EQ(music.GetVoiceCount(), 1u);
    cSndVoice* first = music.GetVoices().front().get();
    // Music loops even when played with loop set to false.
    EXPECT_TRUE(first->GetCursor().loop);
    EXPECT_EQ(first->GetState(), kVoiceFadingIn);
    // Playing the same music again, looped or not, keeps the one voice instead of restarting it.
    music.Play(theme, false);
    EXPECT_EQ(music.GetVoiceCount(), 1u);
    PlayFor(1.2, 0.1);
    EXPECT_EQ(first->GetState(), kVoicePlaying);
    music.Play(theme, true);
    EXPECT_EQ(music.GetVoiceCount(), 1u);

    // A different piece fades the current one out while the new one fades in.
    music.Play(other, false);
    ASSERT_EQ(music.GetVoiceCount(), 2u);
    cSndVoice* second = music.GetVoices().back().get();
    EXPECT_EQ(first->GetState(), kVoiceFadingOut);
    EXPECT_EQ(second->GetState(), kVoiceFadingIn);
    // Fade-out runs on a 1.5 s timer. After 1.4 s the old voice is still listed, and after 1.6 s
    // it is gone.
    PlayFor(1.4, 0.1);
    EXPECT_EQ(music.GetVoiceCount(), 2u); // still fading out
    PlayFor(0.2, 0.1);
    ASSERT_EQ(music.GetVoiceCount(), 1u);
    EXPECT_EQ(music.GetVoices().front().get(), second);
    EXPECT_EQ(second->GetState(), kVoicePlaying);

    // StopAll fades the music out instead of cutting it off.
    music.StopAll();
    EXPECT_EQ(second->GetState(), kVoiceFadingOut);
    PlayFor(1.6, 0.1);
    EXPECT_EQ(music.GetVoiceCount(), 0u);
}

TEST_F(SoundSystem, FadeStepIsClampedToATenthOfASecond)
{
    Mount({{"theme.wav", Wav(1.0)}});
    cSndGroup& music = mSnd->GetMusicGroup();
    music.SetVolume(1.0f);
    music.Play(Sound("theme"), false);
    cDSVoice* v = DS(music.GetVoices().front().get());
    // A 2 s step is clamped to 0.1, taking the timer from 1 to 0.9, so the voice is still fading
    // in.
    music.Update(2.0f);
    EXPECT_FLOAT_EQ(v->GetFadeTimer(), 0.9f);
    EXPECT_EQ(v->GetState(), kVoiceFadingIn);
    v->FadeOut();
    // FadeOut sets the timer to 1.5. A negative step leaves it there, with the volume still at
    // full.
    music.Update(-1.0f);
    EXPECT_FLOAT_EQ(v->GetFadeTimer(), 1.5f);
    EXPECT_FLOAT_EQ(v->GetDeviceVolume(), 1.0f);
    // 0.75 s is clamped to 0.1 again, giving a timer of 1.4 and a fade-out volume of timer/1.5.
    music.Update(0.75f);
    EXPECT_NEAR(v->GetDeviceVolume(), 1.4f / 1.5f, 1e-5);
}

TEST_F(SoundSystem, VolumeLevels)
{
    struct Case
    {
        float volume;
        int32_t level;
    };
    // Levels follow −4500 × (1 − volume), so 0.7 gives −1350 and 0.05 gives −4275. At 0.04 the
    // level drops to −10000, as do zero, negatives, NaN and −infinity. Values above 1, and
    // +infinity, clamp to 0.
    for (Case c : std::vector<Case>{{1.0f, 0}, {0.7f, -1350}, {0.5f, -2250}, {0.05f, -4275}, {0.04f, -10000},
                                    {0.0f, -10000}, {-1.0f, -10000}, {2.0f, 0},
                                    {std::nanf(""), -10000}, {INFINITY, 0}, {-INFINITY, -10000}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(cDSVoice::VolumeLevel(c.volume), c.level);
    }
}

TEST_F(SoundSystem, InactiveApplicationPausesAndDelaysNewSounds)
{
    Mount({{"long.wav", Wav(5.0)}, {"click.wav", Wav(0.5, 3)}});
    cSndGroup& group = mSnd->GetSoundGroup();
    group.Play(Sound("long"), false);
    cDSVoice* v = DS(group.GetVoices().front().get());
    v->SetKept(true); // heard after it ends
    float volume = v->GetDeviceVolume();
    PlayFor(1.0);
    // Records the device play position after 1 s, to show below that it does not move while
    // inactive.
    uint32_t play = 0;
    v->GetBuffer()->GetCurrentPosition(&play, nullptr);

    // Deactivating pauses the playing voice and stops its buffer. A sound started meanwhile is
    // created paused.
    mSnd->OnActivate(false);
    EXPECT_EQ(v->GetState(), kVoicePaused);
    EXPECT_EQ(v->GetBuffer()->GetStatus(), 0u);
    group.Play(Sound("click"), false);
    ASSERT_EQ(group.GetVoiceCount(), 2u);
    cDSVoice* click = DS(group.GetVoices().back().get());
    EXPECT_EQ(click->GetState(), kVoicePaused);
    // Nothing moves or is refilled or removed while inactive.
    PlayFor(3.0);
    uint32_t after = 0;
    v->GetBuffer()->GetCurrentPosition(&after, nullptr);
    EXPECT_EQ(after, play);
    EXPECT_EQ(group.GetVoiceCount(), 2u);
    EXPECT_TRUE(Heard(click).empty());

    // Reactivation restores the volume from before the pause and starts the delayed click as well.
    mSnd->OnActivate(true);
    EXPECT_EQ(v->GetState(), kVoicePlaying);
    EXPECT_FLOAT_EQ(v->GetDeviceVolume(), volume);
    EXPECT_EQ(click->GetState(), kVoicePlaying);
    // 1 s before the pause plus 4.2 s after covers the 5 s sound. The click was not kept, so it
    // has been removed.
    PlayFor(4.2);
    EXPECT_EQ(Heard(v).substr(0, 5 * kSecond), Pcm(5.0)); // continued where it paused
    EXPECT_EQ(v->GetState(), kVoiceStopped);
    EXPECT_EQ(group.GetVoiceCount(), 1u); // the click has gone
}

TEST_F(SoundSystem, ResumeDoesNotRestartStoppedOrOneShotBuffers)
{
    Mount({{"short.wav", Wav(0.5)}});
    cSndGroup& group = mSnd->GetSoundGroup();
    cSndVoice* stopped = group.CreateVoice(Sound("short"));
    stopped->SetKept(true);
    stopped->Play();
    stopped->Stop();
    cSndVoice* oneShot = group.CreateVoice(Sound("short"));
    oneShot->SetKept(true);
    oneShot->Play();
    PlayFor(0.2);
    mSnd->OnActivate(false);
    mSnd->OnActivate(true);
    // A voice stopped before deactivation stays stopped. The one-shot buffer resumes without the
    // looping flag.
    EXPECT_EQ(stopped->GetState(), kVoiceStopped);
    EXPECT_EQ(DS(stopped)->GetBuffer()->GetStatus(), 0u);
    EXPECT_EQ(DS(oneShot)->GetBuffer()->GetStatus(), plat::kAudioPlaying);
    PlayFor(1.0);
    EXPECT_EQ(Heard(oneShot), Pcm(0.5));
    EXPECT_TRUE(Heard(stopped).empty());
}

TEST_F(SoundSystem, RewindStartsOverFromTheBeginning)
{
    Mount({{"long.wav", Wav(5.0)}});
    cSndVoice* v = mSnd->GetSoundGroup().CreateVoice(Sound("long"));
    v->Play();
    PlayFor(1.1);
    // Rewind, then one refill pass writes the start of the sound. The buffer is restarted
    // directly, so the next second heard is the sound's first second.
    v->Rewind();
    mSnd->RefillPass();
    DS(v)->GetBuffer()->Play(true);
    size_t before = Heard(v).size();
    PlayFor(1.0);
    EXPECT_EQ(Heard(v).substr(before, kSecond), Pcm(1.0));
}

TEST_F(SoundSystem, SoundFilesBecomeSoundResourcesAndBadOnesAreRefused)
{
    // The bad WAV is RIFF/WAVE with nothing usable after the header, and text.ogg is plain text.
    // Both still load as resources.
    Mount({{"good.ogg", WriteOggFixture(1, 8000, 4000)}, {"bad.wav", "RIFF....WAVEjunk"},
           {"text.ogg", "hello"}});
    cSndResourcePtr good = Sound("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->TypeName().GetString(), "sound");
    ASSERT_NE(good->GetDecoder(), nullptr);
    mSnd->GetSoundGroup().Play(good, false);
    EXPECT_EQ(mSnd->GetSoundGroup().GetVoiceCount(), 1u);

    for (const char* name : {"bad", "text"}) {
        SCOPED_TRACE(name);
        cSndResourcePtr p = Sound(name);
        ASSERT_TRUE(p);
        // A refused file gives a resource without a decoder, and no voice can be made from it.
        EXPECT_EQ(p->GetDecoder(), nullptr);
        EXPECT_EQ(mSnd->GetSoundGroup().CreateVoice(p), nullptr);
    }
    // One log line per refused file.
    EXPECT_EQ(mLog.Count("is neither Ogg Vorbis nor a playable WAV"), 2);
    mSnd->GetSoundGroup().Play(cSndResourcePtr(), false); // nothing happens
    EXPECT_EQ(mSnd->GetSoundGroup().GetVoiceCount(), 1u);
}

TEST_F(SoundSystem, ProbesKeepTheirOrderAndTheWindowIsRewound)
{
    // Probe returns null for a bare RIFF/WAVE header and must leave the window at 2, where it was
    // set.
    MemoryWindow neither("RIFF\x04\x00\x00\x00WAVE");
    neither.window.Seek(2, cStream::Begin);
    EXPECT_EQ(mSnd->Probe(neither.window), nullptr);
    EXPECT_EQ(neither.window.Tell(), 2);
}

TEST(SoundSettings, VolumesAreBoundToTheGroups)
{
    LogCapture log;
    TempFolder user;
    std::string previous = GetUserDataFolder();
    // Points the user data folder at a temporary one holding a config with both volumes. The
    // previous folder is restored at the end.
    SetUserDataFolder(plat::ToEnginePath(user.Path()));
    user.Write("velkorine/Ostrid_Morvance/config.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n\t<sound.volume value=\"0.25\"/>\n"
               "\t<music.volume value=\"0.5\"/>\n</config>\n");
    {
        auto settings = std::make_unique<cSettings>("velkorine", "Ostrid_Morvance", true);
        // A headless device is enough to check that the groups read their volumes from the
        // settings.
        auto snd = std::make_unique<cSnd>(std::make_unique<plat::HeadlessAudioDevice>(false));
        EXPECT_FLOAT_EQ(snd->GetSoundGroup().GetVolume(), 0.25f);
        EXPECT_FLOAT_EQ(snd->GetMusicGroup().GetVolume(), 0.5f);
        // Binding works both ways: a settings change reaches the music group, and a group change
        // is written back to the settings.
        settings->GetProperties().Get(cName("music.volume"))->SetFloat(0.125f);
        EXPECT_FLOAT_EQ(snd->GetMusicGroup().GetVolume(), 0.125f);
        snd->GetSoundGroup().SetVolume(0.75f);
        EXPECT_FLOAT_EQ(SettingFloat(*settings, "sound.volume"), 0.75f);
        snd.reset();
        // Unbound: the settings keep the last value.
        EXPECT_FLOAT_EQ(SettingFloat(*settings, "sound.volume"), 0.75f);
    }
    SetUserDataFolder(previous);
}

TEST_F(SoundSystem, OggAndWavStreamFromAPackAsFromTheDecoder)
{
    std::string ogg = WriteOggFixture(2, 11025, 11025 * 4); // 4 s: longer than the ring
    std::string wav = Wav(3.5);
    std::vector<PackFixtureEntry> entries = {{"p_music", "sound", ogg}, {"p_voice", "sound", wav}};
    mDir.Write("sounds.pak", WritePackFixture(entries));
    mMounted = plat::ToEnginePath(mDir.File("sounds.pak"));
    ASSERT_TRUE(cResourceManager::Instance()->AddContainer(mMounted));

    struct Case
    {
        const char* name;
        std::string bytes;
    };
    std::vector<cSndVoice*> voices;
    for (const Case& c : {Case{"p_music", ogg}, Case{"p_voice", wav}}) {
        cSndResourcePtr sound = Sound(c.name);
        ASSERT_TRUE(sound);
        ASSERT_NE(sound->GetDecoder(), nullptr) << c.name;
        cSndVoice* v = mSnd->GetSoundGroup().CreateVoice(sound);
        ASSERT_TRUE(v);
        v->SetKept(true);
        v->Play();
        voices.push_back(v);
    }
    // 5 s covers both the 4 s Ogg and the 3.5 s WAV, so both voices have stopped.
    PlayFor(5.0);
    for (size_t i = 0; i < voices.size(); ++i) {
        SCOPED_TRACE(i);
        cSndVoice* v = voices[i];
        EXPECT_EQ(v->GetState(), kVoiceStopped);
        // What was heard is the whole decode, then silence.
        MemoryWindow m(i == 0 ? ogg : wav);
        std::unique_ptr<cSoundDecoder> d(cSnd::ProbeDecoder(m.window));
        ASSERT_TRUE(d);
        // The reference is a direct decode of the same bytes. The capture must start with it and
        // hold only zero bytes after it.
        std::string decoded(size_t(d->Length()), '\0');
        cSoundCursor cursor;
        ASSERT_EQ(d->Read(cursor, decoded.data(), d->Length()), d->Length());
        std::string heard = Heard(v);
        ASSERT_GE(heard.size(), decoded.size());
        EXPECT_TRUE(heard.compare(0, decoded.size(), decoded) == 0);
        EXPECT_EQ(heard.find_first_not_of('\0', decoded.size()), std::string::npos);
    }
}

TEST(SoundOutput, SdlOutputPlaysAVoiceToItsEnd)
{
    std::string error;
    auto output = plat::CreateAudioDevice(plat::AudioBackend::Sdl, &error);
    // The test is skipped where no SDL output can be opened.
    if (!output)
        GTEST_SKIP() << "no SDL audio output: " << error;
    LogCapture log;
    TempFolder dir;
    dir.Write("sdl_sounds/beep.wav", WriteWavFixture(2, 22050, 8, PcmRamp(22050 / 4, 2, 8)));
    std::string path = plat::ToEnginePath(dir.File("sdl_sounds"));
    {
        cSnd snd(std::move(output));
        ASSERT_TRUE(cResourceManager::Instance()->AddContainer(path));
        cSndResourcePtr beep;
        SetSoundByName(beep, cName("beep"));
        snd.GetSoundGroup().Play(beep, false);
        ASSERT_EQ(snd.GetSoundGroup().GetVoiceCount(), 1u);
        // With the device thread running, Update is called every 10 ms until the one-shot voice is
        // removed or 10 s pass.
        snd.GetDevice()->StartThread();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (snd.GetSoundGroup().GetVoiceCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            snd.Update(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(snd.GetSoundGroup().GetVoiceCount(), 0u);
        snd.GetDevice()->StopThread();
        // The resource handle is reset while cSnd still exists. The container is removed only
        // after cSnd is gone.
        beep.Reset();
    }
    cResourceManager::Instance()->RemoveContainer(path);
}

namespace {

// An output whose server is up or not as the test says.
class ServerOutput : public plat::AudioOutput
{
public:
    // State shared between the test and the output: whether the server answers, and how many times
    // Open was tried.
    struct Server
    {
        std::atomic<bool> up{true};
        std::atomic<int> opens{0};
    };
    explicit ServerOutput(std::shared_ptr<Server> server) : mServer(std::move(server)) {}
    const char* Name() const override { return "server"; }
    // Counts each attempt and succeeds only while the server is up, giving a detail line either
    // way.
    bool Open(const plat::AudioFormat&, plat::AudioPull, std::string* detail) override
    {
        ++mServer->opens;
        const bool up = mServer->up; // once: the test may turn it meanwhile
        *detail = up ? "the test's server" : "no server answers";
        return up;
    }
    // Reports a reason while the server is down and an empty string while it is up.
    std::string Lost() override { return mServer->up ? "" : "its server went away"; }
    void Close() override {}

private:
    std::shared_ptr<Server> mServer;
};

} // namespace

// What the output has to say reaches the log once: no output at the start;
// an output lost, tried again and again, and back.
TEST(SoundOutput, TheOutputsNewsReachTheLogOnce)
{
    using State = plat::AudioOutputState;
    LogCapture log;
    auto server = std::make_shared<ServerOutput::Server>();
    server->up = false;
    {
        auto output = std::make_unique<plat::KeptAudioDevice>(std::make_unique<ServerOutput>(server));
        // With the server down from the start, opening settles in None, and creating cDirectSound
        // must log the missing output once.
        ASSERT_EQ(output->WaitWhile(State::Opening, 30000), State::None);
        cDirectSound sound(nullptr, std::move(output));
    }
    EXPECT_EQ(log.Count("No sound output (no server answers): sounds play silently"), 1) << log.Text();

    server->up = true;
    auto output = std::make_unique<plat::KeptAudioDevice>(std::make_unique<ServerOutput>(server),
                                                          plat::AudioKeeperPace{5, 5, 1000, 600000});
    plat::KeptAudioDevice* kept = output.get();
    ASSERT_EQ(kept->WaitWhile(State::Opening, 30000), State::Open);
    cDirectSound sound(nullptr, std::move(output));
    // Open attempts so far, used to count the retries after the loss.
    const int opens = server->opens;
    server->up = false;
    ASSERT_EQ(kept->WaitWhile(State::Open, 30000), State::Lost);
    // Waits up to 30 s for at least three more opens, showing that the lost output is retried.
    for (int i = 0; i < 3000 && server->opens < opens + 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(server->opens, opens + 3) << "not tried again";
    // Notes are reported once while lost and twice after the return. Each change must reach the
    // log only once, however often notes are reported or opens retried.
    sound.ReportOutputNotes();
    server->up = true;
    ASSERT_EQ(kept->WaitWhile(State::Lost, 30000), State::Open);
    sound.ReportOutputNotes();
    sound.ReportOutputNotes();
    EXPECT_EQ(log.Count("The sound output was lost (its server went away): sounds play silently until it comes back"),
              1)
        << log.Text();
    EXPECT_EQ(log.Count("The sound output is back (the test's server)"), 1) << log.Text();
}

TEST_F(SoundSystem, PlayingAStoppedVoiceAgainStartsFromTheBeginning)
{
    Mount({{"long.wav", Wav(4.0)}});
    cSndVoice* v = mSnd->GetSoundGroup().CreateVoice(Sound("long"));
    v->SetKept(true);
    v->Play();
    PlayFor(1.0);
    // Stopped after 1 s; playing again must start at the sound's beginning, not where it stopped.
    v->Stop();
    PlayFor(0.4);
    size_t before = Heard(v).size();
    v->Play();
    EXPECT_EQ(v->GetState(), kVoicePlaying);
    PlayFor(1.0);
    EXPECT_EQ(Heard(v).substr(before, kSecond), Pcm(1.0));
}

TEST_F(SoundSystem, SoundHandlesByTextAndVoiceLengths)
{
    Mount({{"half.wav", Wav(0.5)}, {"bad.wav", "RIFF....WAVEjunk"}});
    cSndResourcePtr handle;
    SetSoundResourceByName(handle, "half");
    ASSERT_TRUE(handle);
    cSndResourcePtr byId;
    SetSoundResource(byId, cName("half"));
    // Lookup by text and by cName give the same resource.
    EXPECT_EQ(byId.Get(), handle.Get());
    // An unknown name empties the handle instead of keeping the old resource.
    SetSoundResourceByName(handle, "no_such_sound");
    EXPECT_FALSE(handle);
    SetSoundResourceByName(byId, ""); // empties, interns nothing
    EXPECT_FALSE(byId);

    // Length of what a voice plays: the decoded seconds, 0 without a sound.
    cSndVoice* voice = mSnd->GetSoundGroup().CreateVoice(Sound("half"));
    ASSERT_NE(voice, nullptr);
    // 0.5 s of decoded sound; a null voice gives 0.
    EXPECT_NEAR(GetVoiceLength(voice), 0.5f, 1e-3f);
    EXPECT_EQ(GetVoiceLength(nullptr), 0.0f);
    // No voice can be made for a sound that failed to decode.
    EXPECT_EQ(mSnd->GetSoundGroup().CreateVoice(Sound("bad")), nullptr);
}
