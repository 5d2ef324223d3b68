/*
 * Runs the game as a child process and collects how it ended. The constructor spawns it with both
 * output streams sent to files, and Wait reaps it and reads those files back. pid_ ties the
 * methods together: it is positive only while there is a child to signal or reap, and the others
 * do nothing once it is -1.
 */
#include "tests/app/parking_process_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ParkingProcess::ParkingProcess(const std::vector<std::string>& args,
                               const std::filesystem::path& outputDir)
    : out_(outputDir / "out.txt"), err_(outputDir / "err.txt") {
    std::vector<std::string> all{PARKING_EXE};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers point into the strings of `all`, which must stay alive and unchanged until
    // the spawn. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // O_TRUNC makes a second run in the same folder replace the first one's output, so a test must
    // take its ProcessEnd before starting another.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns an error number and leaves the pid unspecified on failure, so pid_ is
    // set back by hand.
    if (posix_spawn(&pid_, PARKING_EXE, &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
}

ParkingProcess::~ParkingProcess() {
    if (pid_ <= 0) return;
    // SIGKILL cannot be caught, so the waitpid that follows does not hang on a child that ignores
    // signals, and it leaves no zombie.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void ParkingProcess::Kill(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

ProcessEnd ParkingProcess::Wait() {
    ProcessEnd end;
    if (pid_ <= 0) return end;
    int status = 0;
    waitpid(pid_, &status, 0);
    // Once reaped, the pid may be reused by the system. Forgetting it keeps Kill and the
    // destructor from hitting a stranger, and a second Wait returns a default ProcessEnd.
    pid_ = -1;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    end.out = ReadAll(out_);
    end.err = ReadAll(err_);
    return end;
}

ProcessEnd RunParking(const std::vector<std::string>& args,
                      const std::filesystem::path& outputDir) {
    ParkingProcess process(args, outputDir);
    return process.Wait();
}

// The pid in the name keeps test processes that run side by side apart. Two live objects with the
// same name in one process would share a folder, and the second would empty it.
TestFolder::TestFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}
