#include "packages/remote_config/remote_config_server.h"

#include <httplib.h>

#include <chrono>

#include "engine/prefs/small_file.h"

namespace pkg::remote_config {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

}  // namespace

RemoteConfigServer::RemoteConfigServer(RemoteConfigServerDef def)
    : def_(std::move(def)), server_(std::make_unique<httplib::Server>()) {}

RemoteConfigServer::~RemoteConfigServer() {
    Stop();
}

bool RemoteConfigServer::Start(std::string& problem) {
    server_->Get(".*", [this](const httplib::Request&, httplib::Response& response) {
        ++received_;
        {
            std::unique_lock lock(mutex_);
            const auto delay = std::chrono::duration<double>(def_.answerDelay_s);
            if (stopped_.wait_for(lock, delay, [this] { return stopping_; })) {
                response.status = 503;
                return;
            }
        }
        ++answered_;
        if (def_.status != 200) {
            response.status = def_.status;
            return;
        }
        const std::optional<std::string> text = engine::ReadSmallFile(def_.valuesFile);
        if (!text) {
            response.status = 500;
            return;
        }
        response.set_content(*text, "application/json");
    });
    port_ = def_.port == 0 ? server_->bind_to_any_port(kLoopback)
                           : (server_->bind_to_port(kLoopback, def_.port) ? def_.port : -1);
    if (port_ <= 0) {
        problem = "cannot listen on " + std::string(kLoopback) + ":" + std::to_string(def_.port) +
                  " (in use, or not allowed)";
        return false;
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    while (!server_->is_running() && !listenEnded_) std::this_thread::yield();
    if (listenEnded_) problem = "stopped listening on " + std::string(kLoopback);
    return !listenEnded_;
}

void RemoteConfigServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace pkg::remote_config
