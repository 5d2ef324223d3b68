// `parking remote-config-server` as a tester runs it: it serves the values file (or the status it
// is told to) on 127.0.0.1 until stopped, and refuses a file that is not a values object.

#include "packages/remote_config/remote_config_server.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "packages/remote_config/fetch_worker.h"
#include "tests/app/parking_process_support.h"

namespace {

namespace fs = std::filesystem;
using pkg::remote_config::HttpAnswer;

// A file that does not exist yet reads as empty, which lets the test poll the server's output from
// the moment it is spawned.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A port nothing listens on: one a server had a moment ago.
int FreePort() {
    pkg::remote_config::RemoteConfigServer probe({});
    std::string problem;
    // ASSERT_ needs a function returning void, so a failed start is only recorded here.
    EXPECT_TRUE(probe.Start(problem)) << problem;
    return probe.port();
}

HttpAnswer Get(int port) {
    // Declared outside the worker's block so that it outlives the worker, whose callback refers to
    // it.
    std::promise<HttpAnswer> answer;
    {
        pkg::remote_config::FetchWorker worker;
        worker.Submit({{"127.0.0.1", port, "/remote-config"}, 2, 5, 4096, [&](HttpAnswer a) {
                           answer.set_value(std::move(a));
                       }});
        // Blocks until the callback has delivered the answer. The worker is destroyed only after
        // the result has been taken.
        return answer.get_future().get();
    }
}

TEST(RemoteConfigServerCommand, ServesTheFileOrTheStatusItIsToldUntilStopped) {
    struct Case {
        std::vector<std::string> extra;
        int status;
    };
    const Case cases[] = {{{}, 200}, {{"--status", "503"}, 503}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        TestFolder dir("remote_config_server");
        const std::string values = R"({"showStart": false})";
        // The temporary stream closes at the end of the statement, so the values are on disk
        // before the server starts.
        std::ofstream(dir / "values.json") << values;
        const int port = FreePort();
        std::vector<std::string> args{"remote-config-server", "--port", std::to_string(port),
                                      "--values", (dir / "values.json").string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ParkingProcess server(args, dir.path());
        ASSERT_TRUE(server.started());
        // The server runs until it is stopped, so its output is polled instead of waited for: at
        // most 1000 rounds of 10 ms, about ten seconds. Connecting to test for readiness could add
        // to the answers counted at the end.
        for (int i = 0; i < 1000 && ReadFile(dir / "out.txt").find("serving") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If this fails, the test returns early and the ParkingProcess destructor kills the
        // server.
        ASSERT_NE(ReadFile(dir / "out.txt").find("on http://127.0.0.1:" + std::to_string(port)),
                  std::string::npos)
            << ReadFile(dir / "out.txt") << ReadFile(dir / "err.txt");

        const HttpAnswer answer = Get(port);
        // A 503 still counts as received. This fails only when no HTTP answer came back at all.
        ASSERT_TRUE(answer.received) << answer.problem;
        EXPECT_EQ(answer.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(answer.body, values);
        }

        server.Kill(SIGTERM);
        const ProcessEnd end = server.Wait();
        // Exit code 0 means the server handled SIGTERM and left by itself. Death by the signal
        // would leave exitCode at -1.
        EXPECT_EQ(end.exitCode, 0) << end.err;
        // The single answer is the one Get above.
        EXPECT_NE(end.out.find("stopped after 1 answers"), std::string::npos) << end.out;
    }
}

TEST(RemoteConfigServerCommand, RefusesAFileThatIsNotAValuesObject) {
    TestFolder dir("remote_config_server_bad");
    // This is valid JSON of the wrong shape, so the refusal comes from the check for an object and
    // not from the parser.
    std::ofstream(dir / "values.json") << "[true]";
    // RunParking has no time limit, so this returns only because the command refuses the file and
    // exits instead of serving.
    const ProcessEnd end = RunParking({"remote-config-server", "--port", std::to_string(FreePort()),
                                       "--values", (dir / "values.json").string()},
                                      dir.path());
    EXPECT_EQ(end.exitCode, 2);
    EXPECT_NE(end.err.find((dir / "values.json").string() + ": the answer is array, not an object"),
              std::string::npos)
        << end.err;
}

}  // namespace
