#pragma once
// Which of the user's game files the program wrote during a test: every file
// of the game folder dated long ago first, so that a save made after it
// shows.
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

inline const std::filesystem::file_time_type kOld =
    std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);

inline void DateBack(const std::string& folder)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            fs::last_write_time(e.path(), kOld);
}

inline bool WrittenSince(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file) &&
           std::filesystem::last_write_time(file, error) > kOld + std::chrono::hours(1);
}

// The save files (the profile list and the players' slots) written since
// they were dated back.
inline int SavesWritten(const std::string& folder)
{
    int written = 0;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        const bool save = name == "profile_desc.info" || e.path().extension() == ".slot";
        if (save && WrittenSince(e.path()))
            ++written;
    }
    return written;
}
