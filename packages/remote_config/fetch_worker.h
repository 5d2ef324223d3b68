#pragma once
// FetchWorker: the remote-settings service's own thread, which makes its HTTP GETs one at a time
// so the main thread never waits on the network. Each answer is handed to the job's callback on
// the worker thread; the service posts it on to the main thread.
//
// Destroying the worker aborts the request in flight (its socket is shut) and drops the jobs not
// started, so quitting waits at most for the connect and read timeouts, usually not at all.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "packages/remote_config/http_address.h"
#include "packages/remote_config/http_get.h"

namespace pkg::remote_config {

struct HttpAnswer {
    bool received = false;  // a whole answer of at most the size limit came back
    int status = 0;         // its HTTP status
    std::string body;
    std::string problem;  // why not received: "connection refused", "timed out after 1.5 s", ...
};

struct FetchJob {
    HttpAddress address;
    double connectTimeout_s = 1;
    double readTimeout_s = 3;
    size_t maxAnswer_bytes = 64 * 1024;
    std::function<void(HttpAnswer)> done;  // called on the worker thread
};

class FetchWorker {
  public:
    FetchWorker() = default;
    ~FetchWorker();
    FetchWorker(const FetchWorker&) = delete;
    FetchWorker& operator=(const FetchWorker&) = delete;

    // Thread-safe; the thread starts with the first job.
    void Submit(FetchJob job);

  private:
    void Run();
    HttpAnswer Fetch(const FetchJob& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<FetchJob> jobs_;
    bool stopping_ = false;
    HttpGet* inFlight_ = nullptr;  // guarded by mutex_, so the destructor can abort it
    std::thread thread_;
};

}  // namespace pkg::remote_config
