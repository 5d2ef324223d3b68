/*
 * Runs HTTP GETs on one background thread in the order they were submitted. Submit queues a job
 * and wakes the thread, Run takes the jobs one at a time, and Fetch turns each result into the
 * HttpAnswer given to the job's callback. mutex_ guards the queue, the stop flag and the pointer
 * to the running request; it is not held during a request or a callback, so Submit does not wait
 * on the network.
 */
#include "packages/remote_config/fetch_worker.h"

#include "engine/json/json_field.h"

namespace pkg::remote_config {

namespace {

std::string Problem(HttpGetError error, const FetchJob& job) {
    const std::string where = job.address.host + ":" + std::to_string(job.address.port);
    switch (error) {
        case HttpGetError::Oversized:
            return "answer longer than " + std::to_string(job.maxAnswer_bytes) + " bytes";
        case HttpGetError::Connection:
            return "could not connect to " + where + " (nothing listening, or unreachable)";
        case HttpGetError::ConnectionTimeout:
            return "no connection to " + where + " within " +
                   engine::json::ShortNumber(job.connectTimeout_s) + " s";
        case HttpGetError::Read:
            return "no answer from " + where + " within " +
                   engine::json::ShortNumber(job.readTimeout_s) + " s";
        case HttpGetError::Canceled:
            return "cancelled: the game is quitting";
        default:
            return "not an HTTP answer (or one cut short) from " + where;
    }
}

}  // namespace

FetchWorker::~FetchWorker() {
    {
        // Flag and cancel share one lock, so Fetch either sees stopping_ before it starts or has
        // already published its request to be cancelled.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        if (inFlight_) inFlight_->Cancel();
    }
    wake_.notify_all();
    // The lock must be released by now, since the worker needs it to leave Fetch and Run. The
    // thread does not exist if no job was ever submitted.
    if (thread_.joinable()) thread_.join();
}

void FetchWorker::Submit(FetchJob job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        // Starting the thread under the lock keeps two first calls from each starting one.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void FetchWorker::Run() {
    for (;;) {
        FetchJob job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpAnswer answer = Fetch(job);
        // No lock is held here, so a callback may call Submit without a deadlock.
        if (job.done) job.done(std::move(answer));
    }
}

HttpAnswer FetchWorker::Fetch(const FetchJob& job) {
    HttpGet request;
    {
        std::lock_guard lock(mutex_);
        // The destructor may have run its locked part since Run took this job. The callback still
        // gets an answer, unlike those of jobs dropped from the queue.
        if (stopping_) return {false, 0, {}, "cancelled: the game is quitting"};
        inFlight_ = &request;
    }
    HttpGetResult result =
        request.Run({job.address, job.connectTimeout_s, job.readTimeout_s, job.maxAnswer_bytes});
    {
        // The destructor must not call Cancel on a request that has gone out of scope, so the
        // pointer is cleared under the lock first.
        std::lock_guard lock(mutex_);
        inFlight_ = nullptr;
    }
    HttpAnswer answer;
    if (result.error != HttpGetError::None) {
        answer.problem = Problem(result.error, job);
        return answer;
    }
    // Received says nothing about success: a complete 404 answer counts too, with its status
    // passed on.
    answer.received = true;
    answer.status = result.status;
    answer.body = std::move(result.body);
    return answer;
}

}  // namespace pkg::remote_config
