#include "packages/remote_config/fetch_worker.h"

#include <httplib.h>

#include <cmath>

#include "engine/json/json_field.h"

namespace pkg::remote_config {

namespace {

void SetTimeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    const double whole = std::floor(seconds);
    set(static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6));
}

std::string Problem(httplib::Error error, const FetchJob& job, bool oversized) {
    const std::string where = job.address.host + ":" + std::to_string(job.address.port);
    if (oversized) return "answer longer than " + std::to_string(job.maxAnswer_bytes) + " bytes";
    switch (error) {
        case httplib::Error::Connection:
            return "could not connect to " + where + " (nothing listening, or unreachable)";
        case httplib::Error::ConnectionTimeout:
            return "no connection to " + where + " within " +
                   engine::json::ShortNumber(job.connectTimeout_s) + " s";
        case httplib::Error::Read:
            return "no answer from " + where + " within " +
                   engine::json::ShortNumber(job.readTimeout_s) + " s";
        case httplib::Error::Canceled:
            return "cancelled: the game is quitting";
        default:
            return httplib::to_string(error) + " talking to " + where;
    }
}

}  // namespace

FetchWorker::~FetchWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        if (inFlight_) inFlight_->stop();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void FetchWorker::Submit(FetchJob job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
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
        if (job.done) job.done(std::move(answer));
    }
}

HttpAnswer FetchWorker::Fetch(const FetchJob& job) {
    httplib::Client client(job.address.host, job.address.port);
    SetTimeout(job.connectTimeout_s,
               [&](time_t s, time_t us) { client.set_connection_timeout(s, us); });
    SetTimeout(job.readTimeout_s, [&](time_t s, time_t us) { client.set_read_timeout(s, us); });
    client.set_keep_alive(false);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return {false, 0, {}, "cancelled: the game is quitting"};
        inFlight_ = &client;
    }
    HttpAnswer answer;
    bool oversized = false;
    const httplib::Result result =
        client.Get(job.address.path, [&](const char* data, size_t length) {
            if (answer.body.size() + length > job.maxAnswer_bytes) {
                oversized = true;
                return false;
            }
            answer.body.append(data, length);
            return true;
        });
    {
        std::lock_guard lock(mutex_);
        inFlight_ = nullptr;
    }
    if (!result || oversized) {
        answer.body.clear();
        answer.problem = Problem(result.error(), job, oversized);
        return answer;
    }
    answer.received = true;
    answer.status = result->status;
    return answer;
}

}  // namespace pkg::remote_config
