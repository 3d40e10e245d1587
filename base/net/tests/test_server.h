#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// A throw-away CA and server certificate made with the openssl command, and the HTTPS test
// server script on a free 127.0.0.1 port. Everything, keys included, is removed by stop().
class TestHttpsServer {
public:
    bool start() {
        dir_ = std::filesystem::temp_directory_path() /
               ("vimo-net-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        {
            std::ofstream ext(dir_ / "ext.cnf");
            ext << "subjectAltName=DNS:localhost,DNS:test-localhost,IP:127.0.0.1\n";
        }
        const std::string d = dir_.string();
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
        const std::string quiet = " >/dev/null 2>&1";
        if (!run("openssl req -x509" + ec + "-keyout " + d + "/ca.key -out " + d +
                 "/ca.pem -days 2 -subj /CN=VimoTestCA -addext basicConstraints=critical,CA:TRUE"
                 " -addext keyUsage=critical,keyCertSign,cRLSign" +
                 quiet) ||
            !run("openssl req" + ec + "-keyout " + d + "/server.key -out " + d +
                 "/server.csr -subj /CN=localhost" + quiet) ||
            !run("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
                 "/ca.key -CAcreateserial -out " + d + "/server.pem -days 2 -extfile " + d +
                 "/ext.cnf" + quiet))
            return false;
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string script =
            std::string(VIMO_RESOURCES_DIR) + "/../base/net/tests/https_server.py";
        const std::string cert = d + "/server.pem", key = d + "/server.key", log = d + "/log";
        const char* argv[] = {"python3",   script.c_str(), cert.c_str(),
                              key.c_str(), log.c_str(),    nullptr};
        const int rc = posix_spawnp(&pid_, "python3", &actions, nullptr,
                                    const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            pid_ = 0;
            return false;
        }
        std::string line;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(fds[0]);
        port_ = std::atoi(line.c_str());
        if (const size_t sp = line.find(' '); sp != std::string::npos)
            proxyPort_ = std::atoi(line.c_str() + sp + 1);
        return port_ > 0;
    }

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    ~TestHttpsServer() { stop(); }

    int port() const { return port_; }
    // A plain HTTP proxy on 127.0.0.1 that answers every tunnel request with 407.
    int refusingProxyPort() const { return proxyPort_; }
    std::u16string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        const std::string u = "https://" + host + ":" + std::to_string(port_) + path;
        return std::u16string(u.begin(), u.end());
    }
    std::u16string caFile() const {
        const std::string f = (dir_ / "ca.pem").string();
        return std::u16string(f.begin(), f.end());
    }
    // The paths requested so far, one a line.
    std::string log() const {
        std::ifstream f(dir_ / "log");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

private:
    static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }
    static int& counter() {
        static int n = 0;
        return n;
    }

    std::filesystem::path dir_;
    pid_t pid_ = 0;
    int port_ = 0;
    int proxyPort_ = 0;
};

// The one server of the test program, started at its first use and stopped at exit: making the
// certificates and starting the interpreter cost seconds on a loaded machine, and the suites only
// ask it for pages, so they share it. Its port is 0 when it did not start.
inline TestHttpsServer& sharedTestHttpsServer() {
    static TestHttpsServer server;
    static const bool started = server.start();
    (void)started;
    return server;
}
