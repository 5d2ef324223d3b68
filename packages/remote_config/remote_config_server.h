#pragma once
// RemoteConfigServer: a small HTTP server that answers every GET with a values file, for testers
// and tests (`parking remote-config-server --port N --values FILE`). It listens on 127.0.0.1 only.
// It can be told to answer late or with another status, to see how the game copes.
//
// The file is read again for every answer, so a tester can edit it while the server runs, and
// served as it is, so a test can serve a malformed or oversized answer on purpose.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pkg::remote_config {

struct RemoteConfigServerDef {
    int port = 0;  // 0: any free port (port() tells which)
    std::filesystem::path valuesFile;
    double answerDelay_s = 0;  // each answer waits this long first
    int status = 200;          // another status answers with an empty body
};

class RemoteConfigServer {
  public:
    explicit RemoteConfigServer(RemoteConfigServerDef def);
    ~RemoteConfigServer();  // Stop()
    RemoteConfigServer(const RemoteConfigServer&) = delete;
    RemoteConfigServer& operator=(const RemoteConfigServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; false (with `problem`) when the port
    // can't be had.
    bool Start(std::string& problem);
    // Ends the delays of answers in progress and stops serving.
    void Stop();

    int port() const { return port_; }
    int received() const { return received_; }  // requests that came in
    int answered() const { return answered_; }  // answers sent after their delay

  private:
    void Accept();
    // Reads one request from `fd`, waits the delay and answers; closes `fd`.
    void Answer(int fd);

    RemoteConfigServerDef def_;
    int listen_fd_ = -1;
    int wake_fd_ = -1;  // an eventfd: Stop() ends every wait on the sockets
    std::thread acceptThread_;
    std::vector<std::thread> answerThreads_;  // one per connection; guarded by mutex_
    int port_ = 0;
    std::atomic<int> received_{0};
    std::atomic<int> answered_{0};
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace pkg::remote_config
