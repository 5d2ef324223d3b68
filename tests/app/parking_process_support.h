#pragma once
// The game's executable run as a child process (posix_spawn, no shell), its output kept in files.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

struct ProcessEnd {
    int exitCode = -1;  // -1 when killed by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

class ParkingProcess {
  public:
    // Starts PARKING_EXE with `args`; stdout and stderr go to files in `outputDir`.
    ParkingProcess(const std::vector<std::string>& args, const std::filesystem::path& outputDir);
    ~ParkingProcess();  // kills a child still running
    ParkingProcess(const ParkingProcess&) = delete;
    ParkingProcess& operator=(const ParkingProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Kill(int signal);
    ProcessEnd Wait();

  private:
    pid_t pid_ = -1;
    std::filesystem::path out_, err_;
};

// Runs the game to its end.
ProcessEnd RunParking(const std::vector<std::string>& args, const std::filesystem::path& outputDir);

// A fresh folder for one test under the temp folder, removed with the object.
class TestFolder {
  public:
    explicit TestFolder(const std::string& name);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};
