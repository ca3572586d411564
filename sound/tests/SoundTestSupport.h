#pragma once
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PlatAudio.h"
#include "PlatPath.h"
#include "TempFolder.h"
#include "cDSVoice.h"
#include "cMemoryStream.h"
#include "cResourceManager.h"
#include "cSnd.h"
#include "cSoundStreamWindow.h"

// A sound system on a headless output that moves only when told, with its
// sounds in a mounted temporary folder. The thread is not started unless a
// test starts it.
class SoundSystemTest
{
public:
    SoundSystemTest()
    {
        auto output = std::make_unique<plat::HeadlessAudioDevice>(false);
        mOutput = output.get();
        mOutput->SetCapture(true);
        mSnd = std::make_unique<cSnd>(std::move(output));
    }
    ~SoundSystemTest()
    {
        mSnd.reset();
        if (!mMounted.empty())
            cResourceManager::Instance()->RemoveContainer(mMounted);
    }

    // Writes the files (name with extension -> bytes) and mounts them.
    void Mount(const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& [name, bytes] : files)
            mDir.Write("sounds/" + name, bytes);
        mMounted = plat::ToEnginePath(mDir.File("sounds"));
        cResourceManager::Instance()->AddContainer(mMounted);
    }
    cSndResourcePtr Sound(const char* name)
    {
        cSndResourcePtr p;
        SetSoundByName(p, cName(name));
        return p;
    }
    static cDSVoice* DS(cSndVoice* v) { return static_cast<cDSVoice*>(v); }
    std::string Heard(cSndVoice* v)
    {
        std::vector<uint8_t> bytes = mOutput->Captured(DS(v)->GetBuffer());
        return std::string(bytes.begin(), bytes.end());
    }
    // `seconds` of playback in steps of the thread's period: the output
    // moves, the frame runs, then the refill pass.
    void PlayFor(double seconds, double step = 0.2)
    {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            mOutput->Advance(step);
            mSnd->Update(float(step));
            mSnd->RefillPass();
        }
    }

    LogCapture mLog;
    TempFolder mDir;
    std::string mMounted;
    plat::HeadlessAudioDevice* mOutput = nullptr;
    std::unique_ptr<cSnd> mSnd;
};

// A window over a memory stream that owns the bytes.
struct MemoryWindow
{
    MemoryWindow(const MemoryWindow&) = delete;
    explicit MemoryWindow(const std::string& bytes)
    {
        stream.Write(bytes.data(), uint32_t(bytes.size()));
        stream.Seek(0, cStream::Begin);
        window = cSoundStreamWindow(&stream, nullptr, 0, int32_t(bytes.size()));
    }
    cMemoryStream stream;
    cSoundStreamWindow window;
};
