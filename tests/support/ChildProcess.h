#pragma once
// A program of the build run as a child process, its standard output and error into a file,
// for tests of what a process does as a whole: its exit status, its refusals, its signals.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace support {

class ChildProcess {
public:
    // Starts argv[0] with the arguments; output (both streams) goes to outputFile.
    // In a cross build the program runs under the emulator the tests run under (CMake's
    // CMAKE_CROSSCOMPILING_EMULATOR, as CASINO_EMULATOR): the kernel cannot start it itself.
    ChildProcess(const std::vector<std::string>& argv, const std::string& outputFile)
        : output(outputFile), command(Emulated(argv)) {
        // Built before the fork: the child of a threaded test may only make system calls.
        std::vector<char*> args;
        for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid = ::fork();
        if (pid == 0) {
            int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
    }
    ~ChildProcess() {
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return pid; }
    void Signal(int signal) const { ::kill(pid, signal); }

    // The exit status (128 + signal for a killed child), or -1 when still running at the
    // deadline.
    int Wait(std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + deadline;
        while (!exited) {
            int status = 0;
            pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                exited = true;
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return code;
    }

    // What it wrote so far.
    std::string Output() const {
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs to its end (at most `deadline`): the exit status and the output.
    struct Result {
        int status = -1;
        std::string output;
    };
    static Result Run(const std::vector<std::string>& argv, const std::string& outputFile,
                      std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
        ChildProcess child(argv, outputFile);
        Result result;
        result.status = child.Wait(deadline);
        result.output = child.Output();
        return result;
    }

private:
    static std::vector<std::string> Emulated(const std::vector<std::string>& argv) {
        std::vector<std::string> words;
#ifdef CASINO_EMULATOR
        std::istringstream emulator(CASINO_EMULATOR);
        for (std::string word; emulator >> word;) words.push_back(word);
#endif
        words.insert(words.end(), argv.begin(), argv.end());
        return words;
    }

    pid_t pid = -1;
    bool exited = false;
    int code = -1;
    std::string output;
    std::vector<std::string> command;
};

}  // namespace support
