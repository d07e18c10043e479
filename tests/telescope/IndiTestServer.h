// IndiTestServer: a real indiserver with its simulators on a free local
// port, started by a test and ended by it (its own process group, killed by
// id, and killed with the test); and a local listener that speaks no INDI.
//
//   IndiTestServer server({"indi_simulator_telescope"});
//   if (!server.Available()) GTEST_SKIP() << server.Why();
//   ... connect to 127.0.0.1:server.Port() ...
//   server.Kill();   // the server dies (SIGKILL), as in a crash
//
// The drivers run with HOME in a temporary folder, so that their saved
// settings neither come from nor reach the user's.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace IndiTest {

inline std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

// Binds fd to a local port of the kernel's choice; returns the port.
inline int BindLoopback(int fd)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A port nobody listens on now.
inline int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int port = BindLoopback(fd);
    ::close(fd);
    return port;
}

inline bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

class IndiTestServer {
public:
    explicit IndiTestServer(std::vector<std::string> drivers)
    {
        const std::string server = FindProgram("indiserver");
        for (const std::string& driver : drivers) {
            if (FindProgram(driver).empty()) {
                why_ = driver + " is not installed (package indi-bin)";
                return;
            }
        }
        if (server.empty()) {
            why_ = "indiserver is not installed (package indi-bin)";
            return;
        }
        home_ = std::filesystem::temp_directory_path() /
                ("vorla-indi-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(home_);
        port_ = FreePort();
        std::vector<std::string> args{server, "-p", std::to_string(port_)};
        args.insert(args.end(), drivers.begin(), drivers.end());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> env{"HOME=" + home_.string()};
        for (char** e = environ; *e != nullptr; ++e) {
            if (std::string(*e).rfind("HOME=", 0) != 0) {
                env.emplace_back(*e);
            }
        }
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        const std::string log = (home_ / "indiserver.log").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server dies with the test, even when the test is killed.
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execve(server.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        if (pid_ < 0) {
            why_ = "indiserver could not be started";
            return;
        }
        // Generous: on a loaded two-core machine the server and its driver
        // start slowly, and a wait cut short would hide the test as skipped.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Accepts(port_)) {
            if (std::chrono::steady_clock::now() > end) {
                why_ = "indiserver did not listen within 60 s";
                Kill();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The drivers define their devices just after the server listens
        // (later on a busy machine).
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }

    ~IndiTestServer()
    {
        Kill();
        std::error_code ignored;
        if (!home_.empty()) {
            std::filesystem::remove_all(home_, ignored);
        }
    }

    IndiTestServer(const IndiTestServer&) = delete;
    IndiTestServer& operator=(const IndiTestServer&) = delete;

    bool Available() const { return pid_ > 0 && why_.empty(); }
    const std::string& Why() const { return why_; }
    int Port() const { return port_; }

    // The server and its drivers die at once (their process group).
    void Kill()
    {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

private:
    static inline std::atomic<int> counter_{0};
    std::filesystem::path home_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string why_;
};

// A listener on a free local port that accepts one client, sends it reply
// and then either hangs up or keeps silent until it is destroyed.
class NonIndiServer {
public:
    NonIndiServer(std::string reply, bool hangUp) : reply_(std::move(reply)), hangUp_(hangUp)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        port_ = BindLoopback(fd_);
        ::listen(fd_, 4);
        thread_ = std::thread([this] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            if (!reply_.empty()) {
                ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            }
            if (hangUp_) {
                // After the client's connection is set up (an immediate
                // hang-up looks like a refusal).
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ::close(client);
                return;
            }
            client_ = client;
        });
    }
    ~NonIndiServer()
    {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
        if (client_ >= 0) {
            ::close(client_);
        }
    }
    NonIndiServer(const NonIndiServer&) = delete;
    NonIndiServer& operator=(const NonIndiServer&) = delete;

    int Port() const { return port_; }

private:
    std::string reply_;
    bool hangUp_ = false;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<int> client_{-1};
    std::thread thread_;
};

} // namespace IndiTest
